#include "element/PointName.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace nodenames {

namespace {

constexpr char* kNoRoom = nullptr;

// "%f" of v from its millionths when they are certain: v·10⁶ is split exactly
// into a double and its rounding error (the product of two doubles and its
// error are both doubles), so the distance to the nearest whole millionth is
// known to far better than needed. Near a half, where the exact binary value
// decides between two neighbours, and for values whose millionths exceed the
// range of exact integers, the general conversion answers (kNoRoom).
char* Millionths(char* p, double v)
{
    const double a = std::fabs(v);
    if (!(a < 4.0e9)) // also not a number
        return kNoRoom;
    const double product = a * 1e6;
    const double error = std::fma(a, 1e6, -product);
    const double whole = std::nearbyint(product); // below 2^53: exact
    const double rest = (product - whole) + error; // product − whole is exact
    if (std::fabs(std::fabs(rest) - 0.5) < 1e-6)
        return kNoRoom;
    uint64_t n = static_cast<uint64_t>(whole);
    if (rest > 0.5)
        ++n;
    else if (rest < -0.5)
        --n;
    if (std::signbit(v))
        *p++ = '-';
    char digits[24];
    int count = 0;
    for (uint64_t m = n; count < 7 || m != 0; m /= 10)
        digits[count++] = static_cast<char>('0' + m % 10);
    while (count > 6)
        *p++ = digits[--count];
    *p++ = '.';
    while (count > 0)
        *p++ = digits[--count];
    return p;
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
    std::array<char, 720> buf{};
    char* p = FixedSix(buf.data(), x);
    *p++ = ';';
    p = FixedSix(p, y);
    return QString::fromLatin1(buf.data(), p - buf.data());
}

} // namespace nodenames
