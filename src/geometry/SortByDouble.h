#pragma once
// Sorts items by a number each gives (a coordinate), ties in any order.
// A few items are sorted by comparing; more by the high half of the
// number's bits in radix passes (SortByHighHalf), then by the number itself
// within each run that shares that half: a run holds the items at one
// place, or a few very close together, which a sweep along the numbers
// has anyway.
#include "geometry/SortByHighHalf.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace spatial {

namespace sortbydouble {

// From this many items on, they are sorted by radix.
inline constexpr std::size_t kRadixItems = 256;
// A run up to this long is sorted by insertion.
inline constexpr std::size_t kShortRun = 16;

// A word whose high half never falls as the number grows: the high half of
// its bits taken as an unsigned number in the order of the doubles. The low
// half is the item's place.
inline std::uint64_t Word(double number, std::size_t place)
{
    constexpr std::uint64_t kSign = std::uint64_t{1} << 63;
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(number);
    const std::uint64_t ordered = (bits & kSign) != 0 ? ~bits : bits | kSign;
    return (ordered >> 32 << 32) | static_cast<std::uint64_t>(place);
}

} // namespace sortbydouble

// items ascending by number(item), which must be finite for every item
// (not a NaN); there are fewer than 2^32 items.
template <class Item, class Number>
void SortByDouble(std::vector<Item>& items, Number number)
{
    const auto less = [&](const Item& a, const Item& b) { return number(a) < number(b); };
    if (items.size() < sortbydouble::kRadixItems) {
        std::sort(items.begin(), items.end(), less);
        return;
    }
    std::vector<std::uint64_t> words(items.size());
    std::vector<std::uint64_t> scratch(items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        words[i] = sortbydouble::Word(number(items[i]), i);
    SortByHighHalf(words, scratch);
    std::vector<Item> sorted;
    sorted.reserve(items.size());
    for (const std::uint64_t word : words)
        sorted.push_back(std::move(items[static_cast<std::size_t>(word & 0xffffffffu)]));
    for (std::size_t begin = 0; begin < words.size();) {
        std::size_t end = begin + 1;
        while (end < words.size() && words[end] >> 32 == words[begin] >> 32)
            ++end;
        if (end - begin > sortbydouble::kShortRun) {
            std::sort(sorted.begin() + static_cast<std::ptrdiff_t>(begin),
                      sorted.begin() + static_cast<std::ptrdiff_t>(end), less);
        } else {
            for (std::size_t i = begin + 1; i < end; ++i) {
                Item item = std::move(sorted[i]);
                std::size_t j = i;
                for (; j > begin && less(item, sorted[j - 1]); --j)
                    sorted[j] = std::move(sorted[j - 1]);
                sorted[j] = std::move(item);
            }
        }
        begin = end;
    }
    items = std::move(sorted);
}

} // namespace spatial
