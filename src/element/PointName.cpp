#include "element/PointName.h"

#include "platform/FixedSix.h"

#include <array>

namespace nodenames {

QString PointName(double x, double y)
{
    std::array<char, 720> buf; // written before it is read: no clearing
    char* const end = buf.data() + buf.size();
    char* p = platform::toCharsFixedSix(buf.data(), end, x).ptr;
    *p++ = ';';
    p = platform::toCharsFixedSix(p, end, y).ptr;
    // Straight into the string's own characters (all ASCII).
    const auto length = static_cast<qsizetype>(p - buf.data());
    QString name(length, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(name.data());
    for (qsizetype i = 0; i < length; ++i)
        out[i] = static_cast<char16_t>(static_cast<unsigned char>(buf[static_cast<std::size_t>(i)]));
    return name;
}

} // namespace nodenames
