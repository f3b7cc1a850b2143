#include "element/PointName.h"

#include "platform/FixedSix.h"

#include <QSysInfo>
#include <QtEndian>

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

namespace {

// The fewest and the most characters a name holds: "0.000000;0.000000";
// two signs, 2 × 7 digits of whole millimetres, 2 × 7 more and the ';'.
constexpr qsizetype kMinNameChars = 17;
constexpr qsizetype kMaxNameChars = 31;

bool IsDigit(char16_t c)
{
    return static_cast<unsigned>(c - u'0') < 10u;
}

// Whether the characters from p on, up to the next character that is not
// part of it, are what MicrometreChars writes for um; p is moved past them.
// The characters end with a zero, so no character is read twice nor beyond.
bool MatchMicrometres(const char16_t*& p, int32_t um)
{
    const bool negative = *p == u'-';
    if (negative != (um < 0))
        return false;
    p += negative ? 1 : 0;
    // Whole millimetres without a leading zero, at most the seven digits of
    // 2147483: the value read cannot wrap.
    if (!IsDigit(*p))
        return false;
    const bool zero = *p == u'0';
    uint64_t value = static_cast<uint64_t>(*p++ - u'0');
    int digits = 1;
    for (; IsDigit(*p); ++p) {
        if (zero || ++digits > 7)
            return false;
        value = value * 10u + static_cast<uint64_t>(*p - u'0');
    }
    if (*p++ != u'.')
        return false;
    for (int i = 0; i < 3; ++i, ++p) {
        if (!IsDigit(*p))
            return false;
        value = value * 10u + static_cast<uint64_t>(*p - u'0');
    }
    for (int i = 0; i < 3; ++i) {
        if (*p++ != u'0')
            return false;
    }
    const uint32_t magnitude = um < 0 ? 0u - static_cast<uint32_t>(um) : static_cast<uint32_t>(um);
    return value == magnitude;
}

} // namespace

bool IsPointNameAt(QByteArrayView utf16, int32_t xUm, int32_t yUm)
{
    // Read against the micrometres instead of the name being written and
    // compared: nearly every node of a drawing opened is asked, and reading
    // digits costs no division.
    if (utf16.size() % 2 != 0 || utf16.size() < 2 * kMinNameChars || utf16.size() > 2 * kMaxNameChars)
        return false; // an empty name among them, which holds no bytes to copy
    std::array<char16_t, kMaxNameChars + 1> chars{}; // the zero after the last
    std::memcpy(chars.data(), utf16.data(), static_cast<std::size_t>(utf16.size()));
    if constexpr (QSysInfo::ByteOrder != QSysInfo::LittleEndian) {
        for (char16_t& c : chars)
            c = qFromLittleEndian(c);
    }
    const char16_t* p = chars.data();
    if (!MatchMicrometres(p, xUm) || *p++ != u';' || !MatchMicrometres(p, yUm))
        return false;
    return p - chars.data() == utf16.size() / 2;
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
