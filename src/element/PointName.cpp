#include "element/PointName.h"

#include "platform/FixedSix.h"

#include <array>
#include <charconv>
#include <cstring>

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

// What toCharsFixedSix writes for um / 1000.0, from the whole micrometres:
// that double lies within 2^-32 of the decimal, so its six decimals are the
// micrometres' three and three zeros, with a sign below zero only.
char* MicrometreChars(char* p, int32_t um)
{
    // In 32 bits without a sign, the lowest micrometre value too: nearly
    // every node of a drawing read is named so to be compared.
    uint32_t v = static_cast<uint32_t>(um);
    if (um < 0) {
        *p++ = '-';
        v = 0u - v;
    }
    p = std::to_chars(p, p + 16, v / 1000u).ptr;
    *p++ = '.';
    const auto decimals = static_cast<int>(v % 1000u);
    p[0] = static_cast<char>('0' + decimals / 100);
    p[1] = static_cast<char>('0' + decimals / 10 % 10);
    p[2] = static_cast<char>('0' + decimals % 10);
    p[3] = p[4] = p[5] = '0';
    return p + 6;
}

} // namespace

PointNameBytes::PointNameBytes(int32_t xUm, int32_t yUm)
{
    std::array<char, 32> chars; // written before it is read: no clearing
    char* p = MicrometreChars(chars.data(), xUm);
    *p++ = ';';
    const auto length = static_cast<qsizetype>(MicrometreChars(p, yUm) - chars.data());
    for (qsizetype i = 0; i < length; ++i) {
        bytes_[static_cast<std::size_t>(2 * i)] = chars[static_cast<std::size_t>(i)];
        bytes_[static_cast<std::size_t>(2 * i + 1)] = 0;
    }
    size_ = 2 * length;
}

bool IsPointNameAt(QByteArrayView utf16, int32_t xUm, int32_t yUm)
{
    const PointNameBytes name(xUm, yUm);
    return utf16.size() == name.View().size()
           && std::memcmp(utf16.data(), name.View().data(), static_cast<std::size_t>(utf16.size())) == 0;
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
