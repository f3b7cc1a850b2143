#include "element/PointName.h"

#include "platform/FixedSix.h"

#include <array>

namespace nodenames {

namespace {

using Chars = std::array<char, 720>;

// The name's characters (all ASCII); returns their count.
qsizetype NameChars(Chars& buf, double x, double y)
{
    char* const end = buf.data() + buf.size();
    char* p = platform::toCharsFixedSix(buf.data(), end, x).ptr;
    *p++ = ';';
    p = platform::toCharsFixedSix(p, end, y).ptr;
    return static_cast<qsizetype>(p - buf.data());
}

} // namespace

bool IsPointNameAt(QByteArrayView utf16, int32_t xUm, int32_t yUm)
{
    Chars buf; // written before it is read: no clearing
    const qsizetype length = NameChars(buf, xUm / 1000.0, yUm / 1000.0);
    if (utf16.size() != 2 * length)
        return false;
    const char* in = utf16.data();
    for (qsizetype i = 0; i < length; ++i) {
        if (in[2 * i] != buf[static_cast<std::size_t>(i)] || in[2 * i + 1] != 0)
            return false;
    }
    return true;
}

QString PointName(double x, double y)
{
    Chars buf; // written before it is read: no clearing
    const qsizetype length = NameChars(buf, x, y);
    // Straight into the string's own characters (all ASCII).
    QString name(length, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(name.data());
    for (qsizetype i = 0; i < length; ++i)
        out[i] = static_cast<char16_t>(static_cast<unsigned char>(buf[static_cast<std::size_t>(i)]));
    return name;
}

} // namespace nodenames
