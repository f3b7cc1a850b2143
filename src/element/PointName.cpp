#include "element/PointName.h"

#include "platform/FixedSix.h"

#include <array>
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

// Each pair of decimal digits "00" to "99" as the four UTF-16LE bytes a
// file holds them in: a name is written two digits at a time.
struct DigitPairs {
    char bytes[100][4];
    constexpr DigitPairs() : bytes{}
    {
        for (int i = 0; i < 100; ++i) {
            bytes[i][0] = static_cast<char>('0' + i / 10);
            bytes[i][1] = 0;
            bytes[i][2] = static_cast<char>('0' + i % 10);
            bytes[i][3] = 0;
        }
    }
};
constexpr DigitPairs kDigitPairs;

// One ASCII character as UTF-16LE bytes.
char* PutChar(char* p, char c)
{
    p[0] = c;
    p[1] = 0;
    return p + 2;
}

// What toCharsFixedSix writes for um / 1000.0, as UTF-16LE bytes ending at
// `end`, written backwards from the last pair of digits so that no digit
// needs counting first; returns where they begin. That double lies within
// 2^-32 of the decimal, so its six decimals are the micrometres' three and
// three zeros, with a sign below zero only. In 32 bits without a sign, the
// lowest micrometre value too: nearly every node of a drawing read is named
// so to be compared, and nearly every node saved is written so; inline in
// both, a few instructions a digit pair beside the call.
[[gnu::always_inline]] inline char* PutMicrometresBefore(char* end, int32_t um)
{
    uint32_t v = static_cast<uint32_t>(um);
    if (um < 0)
        v = 0u - v;
    uint32_t whole = v / 1000u;
    const uint32_t decimals = v - whole * 1000u;
    end -= 6;
    std::memcpy(end, "0\0" "0\0" "0\0", 6);
    end -= 4;
    std::memcpy(end, kDigitPairs.bytes[decimals % 100u], 4);
    end -= 4;
    (void)PutChar(PutChar(end, '.'), static_cast<char>('0' + decimals / 100u));
    // The whole millimetres without a leading zero: at most the seven
    // digits of 2147483.
    for (; whole >= 100u; whole /= 100u) {
        end -= 4;
        std::memcpy(end, kDigitPairs.bytes[whole % 100u], 4);
    }
    if (whole >= 10u) {
        end -= 4;
        std::memcpy(end, kDigitPairs.bytes[whole], 4);
    } else {
        end -= 2;
        (void)PutChar(end, static_cast<char>('0' + whole));
    }
    if (um < 0) {
        end -= 2;
        (void)PutChar(end, '-');
    }
    return end;
}

// The name's bytes, written backwards to end at `end`; returns where they
// begin.
[[gnu::always_inline]] inline char* PutNameBefore(char* end, int32_t xUm, int32_t yUm)
{
    char* p = PutMicrometresBefore(end, yUm);
    p -= 2;
    (void)PutChar(p, ';');
    return PutMicrometresBefore(p, xUm);
}

} // namespace

PointNameBytes::PointNameBytes(int32_t xUm, int32_t yUm)
{
    first_ = static_cast<qsizetype>(PutNameBefore(bytes_.data() + bytes_.size(), xUm, yUm) - bytes_.data());
}

namespace {

// The fewest and the most characters a name holds: "0.000000;0.000000";
// two signs, 2 × 7 digits of whole millimetres, 2 × 7 more and the ';'.
constexpr qsizetype kMinNameChars = 17;
constexpr qsizetype kMaxNameChars = 31;

} // namespace

bool IsPointNameAt(QByteArrayView utf16, int32_t xUm, int32_t yUm)
{
    // The name the micrometres give, compared whole: nearly every node of a
    // drawing opened is asked, and writing two digits at a time costs less
    // than reading the name one character at a time.
    if (utf16.size() < 2 * kMinNameChars || utf16.size() > 2 * kMaxNameChars)
        return false; // an empty name among them
    std::array<char, 64> bytes; // written before it is read: no clearing
    const char* const end = bytes.data() + bytes.size();
    const char* const name = PutNameBefore(bytes.data() + bytes.size(), xUm, yUm);
    const qsizetype size = end - name;
    // Every name is at least kCompared bytes long: its first and its last
    // kCompared bytes, overlapping, are the whole name, and a compare of a
    // fixed size is a few loads inline instead of a call.
    constexpr std::size_t kCompared = 32;
    static_assert(2 * kMinNameChars >= static_cast<qsizetype>(kCompared));
    return size == utf16.size() && std::memcmp(name, utf16.data(), kCompared) == 0
           && std::memcmp(end - kCompared, utf16.data() + size - kCompared, kCompared) == 0;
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
