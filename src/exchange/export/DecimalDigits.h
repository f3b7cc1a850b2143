#pragma once
// The digits of small whole numbers as "%d" writes them, inline: the places
// and plotter units of a die are such numbers, and the export writes
// millions of them, more often than a call costs to make.
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace Export::decimal {

// "00" to "99", side by side.
inline constexpr std::array<char, 200> kPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
        pairs[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// Below this a whole number is written by Small.
inline constexpr std::uint64_t kSmallWhole = 100000000;

// The digits of a whole number below kSmallWhole at out; the end of what
// was written. A single digit (a line type, a count of bridges) is written
// as it is. Else all eight places are made at once in one 64-bit word, a
// byte each, most significant first (the halves of four places, the pairs
// in them and the digits in those split by multiplications), the leading
// zeros found by counting zero bytes and shifted out: no branch on the
// number's length, which varies from one plotter unit to the next. The word
// is stored whole, so that out needs room for eight bytes; those after the
// end are left for the next bytes to overwrite.
inline char* Small(char* out, std::uint32_t value)
{
    static_assert(std::endian::native == std::endian::little);
    if (value < 10) {
        *out = static_cast<char>('0' + value);
        return out + 1;
    }
    const std::uint64_t halves = (value / 10000) | (std::uint64_t{value % 10000} << 32);
    // x·10486 >> 20 is x / 100 below 10,000; x·103 >> 10 is x / 10 below 100.
    const std::uint64_t hundreds = ((halves * 10486) >> 20) & 0x0000007F0000007FULL;
    const std::uint64_t pairs = hundreds | ((halves - hundreds * 100) << 16);
    const std::uint64_t tens = ((pairs * 103) >> 10) & 0x000F000F000F000FULL;
    const std::uint64_t places = tens | ((pairs - tens * 10) << 8);
    // Ten and more: at most six of the eight places are leading zeros.
    const int leading = std::countr_zero(places) / 8;
    const std::uint64_t text = (places + 0x3030303030303030ULL) >> (8 * leading);
    std::memcpy(out, &text, sizeof text);
    return out + (8 - leading);
}

} // namespace Export::decimal
