#include "element/PointName.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace nodenames {

namespace {

constexpr char* kNoRoom = nullptr;

// "%f" of v from its millionths when they are certain. Below 10⁷ the product
// v·10⁶ lies below 2⁴⁴, so its rounding error is below 2⁻⁹ and the nearest
// whole millionth is plain unless the product lies near a half; there the
// exact binary value decides between two neighbours, and the general
// conversion answers (kNoRoom), as it does for larger values.
char* Millionths(char* p, double v)
{
    const double a = std::fabs(v);
    if (!(a < 1e7)) // also not a number
        return kNoRoom;
    const double product = a * 1e6;
    const auto truncated = static_cast<uint64_t>(product); // the floor: not negative
    const double rest = product - static_cast<double>(truncated); // exact: both lie below 2⁴⁴
    if (std::fabs(rest - 0.5) < 0.01)
        return kNoRoom;
    const uint64_t n = truncated + (rest > 0.5 ? 1 : 0);
    if (std::signbit(v))
        *p++ = '-';
    auto units = static_cast<uint32_t>(n / 1000000);
    auto fraction = static_cast<uint32_t>(n % 1000000);
    char digits[10];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + units % 10);
        units /= 10;
    } while (units != 0);
    while (count > 0)
        *p++ = digits[--count];
    *p++ = '.';
    for (int i = 5; i >= 0; --i) {
        p[i] = static_cast<char>('0' + fraction % 10);
        fraction /= 10;
    }
    return p + 6;
}

} // namespace

char* FixedSix(char* p, double v)
{
    if (char* end = Millionths(p, v))
        return end;
    return std::to_chars(p, p + 330, v, std::chars_format::fixed, 6).ptr;
}

QString PointName(double x, double y)
{
    std::array<char, 720> buf; // written before it is read: no clearing
    char* p = FixedSix(buf.data(), x);
    *p++ = ';';
    p = FixedSix(p, y);
    // Straight into the string's own characters (all ASCII).
    const auto length = static_cast<qsizetype>(p - buf.data());
    QString name(length, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(name.data());
    for (qsizetype i = 0; i < length; ++i)
        out[i] = static_cast<char16_t>(static_cast<unsigned char>(buf[static_cast<std::size_t>(i)]));
    return name;
}

} // namespace nodenames
