#pragma once
// The digits of small whole numbers as "%d" writes them, inline: the places
// and plotter units of a die are such numbers, and the export writes
// millions of them, more often than a call costs to make.
#include <array>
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

// The digits of a whole number below kSmallWhole at out: its length found by
// comparisons, then two digits at a time from the right; the end of what
// was written.
inline char* Small(char* out, std::uint32_t value)
{
    const int length = value < 10000 ? (value < 100 ? (value < 10 ? 1 : 2) : (value < 1000 ? 3 : 4))
                                     : (value < 1000000 ? (value < 100000 ? 5 : 6) : (value < 10000000 ? 7 : 8));
    char* const end = out + length;
    char* at = end;
    for (; value >= 100; value /= 100) {
        at -= 2;
        std::memcpy(at, &kPairs[2 * (value % 100)], 2);
    }
    if (value >= 10)
        std::memcpy(at - 2, &kPairs[2 * value], 2);
    else
        at[-1] = static_cast<char>('0' + value);
    return end;
}

} // namespace Export::decimal
