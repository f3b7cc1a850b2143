#include "platform/FixedSix.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace platform {

namespace {

// Below this magnitude v·10^6 as an integer fits 64 bits with room to spare.
constexpr double kShortPathBelow = 1e12;
constexpr std::uint64_t kMillion = 1000000;
__extension__ using Wide = unsigned __int128;

// The exact v·10^6 rounded half to even, for 0 <= v < kShortPathBelow.
std::uint64_t Micro(double v)
{
    const auto bits = std::bit_cast<std::uint64_t>(v);
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
    int exponent = 0;
    if (biased == 0) {
        exponent = -1074; // subnormal
    } else {
        mantissa |= std::uint64_t{1} << 52;
        exponent = biased - 1075;
    }
    // v·10^6 = mantissa·10^6·2^exponent, and mantissa·10^6 < 2^73.
    const Wide scaled = static_cast<Wide>(mantissa) * kMillion;
    if (exponent >= 0)
        return static_cast<std::uint64_t>(scaled << exponent);
    const int shift = -exponent;
    if (shift >= 80)
        return 0; // below 2^-7 of a millionth: rounds to nothing
    const Wide whole = scaled >> shift;
    const Wide rest = scaled - (whole << shift);
    const Wide half = static_cast<Wide>(1) << (shift - 1);
    std::uint64_t q = static_cast<std::uint64_t>(whole);
    if (rest > half || (rest == half && (q & 1) != 0))
        ++q;
    return q;
}

} // namespace

std::to_chars_result toCharsFixedSix(char* first, char* last, double v)
{
    if (!(std::abs(v) < kShortPathBelow))
        return std::to_chars(first, last, v, std::chars_format::fixed, 6);
    const bool negative = std::signbit(v);
    const std::uint64_t micro = Micro(std::abs(v));
    // The longest short result: a sign, 12 digits, the point and 6 decimals.
    if (last - first < 20)
        return std::to_chars(first, last, v, std::chars_format::fixed, 6);
    char* p = first;
    if (negative)
        *p++ = '-';
    p = std::to_chars(p, last, micro / kMillion).ptr;
    *p++ = '.';
    std::uint64_t decimals = micro % kMillion;
    for (int i = 5; i >= 0; --i) {
        p[i] = static_cast<char>('0' + decimals % 10);
        decimals /= 10;
    }
    return {p + 6, std::errc{}};
}

} // namespace platform
