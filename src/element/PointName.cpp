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

// Each number 0 to 999 as the UTF-16LE bytes a file holds its three decimal
// digits in, zeros in front, after two bytes that give how many digits it
// has without them: a name is written three digits at a time, each group
// with one store of eight bytes ending where its digits end (the two bytes
// in front land where the next group, written after it, goes).
struct DigitTriples {
    char bytes[1000][8];
    constexpr DigitTriples() : bytes{}
    {
        for (int i = 0; i < 1000; ++i) {
            bytes[i][0] = static_cast<char>(i >= 100 ? 3 : i >= 10 ? 2 : 1);
            bytes[i][1] = 0;
            for (int k = 0; k < 3; ++k) {
                const int digit = k == 0 ? i / 100 : k == 1 ? i / 10 % 10 : i % 10;
                bytes[i][2 + 2 * k] = static_cast<char>('0' + digit);
                bytes[i][3 + 2 * k] = 0;
            }
        }
    }
};
constexpr DigitTriples kDigitTriples;

// One ASCII character as UTF-16LE bytes.
char* PutChar(char* p, char c)
{
    p[0] = c;
    p[1] = 0;
    return p + 2;
}

// A number below 1000 as three digits, zeros in front, ending at `end`;
// the two bytes before them are overwritten too.
[[gnu::always_inline]] inline void PutTripleBefore(char* end, uint32_t group)
{
    std::memcpy(end - 8, kDigitTriples.bytes[group], 8);
}

// What toCharsFixedSix writes for um / 1000.0, as UTF-16LE bytes ending at
// `end`, written backwards from the last group of digits so that no digit
// needs counting first; returns where they begin. The two bytes before
// them may be overwritten. That double lies within 2^-32 of the decimal, so
// its six decimals are the micrometres' three and three zeros, with a sign
// below zero only. In 32 bits without a sign, the lowest micrometre value
// too: nearly every node of a drawing read is named so to be compared, and
// nearly every node saved is written so; inline in both, a few instructions
// a group of three digits beside the call.
[[gnu::always_inline]] inline char* PutMicrometresBefore(char* end, int32_t um)
{
    uint32_t v = static_cast<uint32_t>(um);
    if (um < 0)
        v = 0u - v;
    uint32_t whole = v / 1000u;
    const uint32_t decimals = v - whole * 1000u;
    end -= 6;
    std::memcpy(end, "0\0" "0\0" "0\0", 6);
    PutTripleBefore(end, decimals);
    end -= 8;
    (void)PutChar(end, '.');
    // The whole millimetres without a leading zero: at most the seven
    // digits of 2147483, in groups of three from the last.
    for (; whole >= 1000u; whole /= 1000u) {
        PutTripleBefore(end, whole % 1000u);
        end -= 6;
    }
    PutTripleBefore(end, whole);
    end -= 2 * kDigitTriples.bytes[whole][0];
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
// The longest name and the six bytes its first group of digits may write
// before it.
static_assert(PointNameBytes::kRoom >= 2 * kMaxNameChars + 6);

} // namespace

bool IsPointNameAt(QByteArrayView utf16, int32_t xUm, int32_t yUm)
{
    // The name the micrometres give, compared whole: nearly every node of a
    // drawing opened is asked, and writing three digits at a time costs
    // less than reading the name one character at a time.
    if (utf16.size() < 2 * kMinNameChars || utf16.size() > 2 * kMaxNameChars)
        return false; // an empty name among them
    std::array<char, PointNameBytes::kRoom> bytes; // written before it is read: no clearing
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
