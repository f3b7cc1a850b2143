#include "geometry/SortByHighHalf.h"

#include <array>
#include <memory>
#include <utility>
#include <vector>

namespace spatial {

namespace {

constexpr int kDigitBits = 8;
constexpr std::size_t kDigits = std::size_t{1} << kDigitBits;

// Sorts from[begin, end) by `passes` digits of their high half from the
// lowest, keeping the order of equal digits: each pass moves the words to
// the other array, so an odd number of passes leaves them in `to`, an even
// number in `from`.
void SortByDigits(std::uint64_t* from, std::uint64_t* to, std::size_t begin, std::size_t end, std::size_t passes)
{
    // Positions in the arrays fit in 32 bits (words are numbered in 32);
    // only the digits sorted by are counted.
    std::array<std::array<std::uint32_t, kDigits + 1>, 4> count;
    for (std::size_t d = 0; d < passes; ++d)
        count[d].fill(0);
    for (std::size_t i = begin; i < end; ++i) {
        for (std::size_t d = 0; d < passes; ++d)
            ++count[d][((from[i] >> (32 + kDigitBits * d)) & (kDigits - 1)) + 1];
    }
    for (std::size_t d = 0; d < passes; ++d) {
        auto& at = count[d];
        at[0] = static_cast<std::uint32_t>(begin);
        for (std::size_t k = 1; k < at.size(); ++k)
            at[k] += at[k - 1];
        const int shift = 32 + kDigitBits * static_cast<int>(d);
        for (std::size_t i = begin; i < end; ++i)
            to[at[(from[i] >> shift) & (kDigits - 1)]++] = from[i];
        std::swap(from, to);
    }
}

} // namespace

void SortByHighHalf(std::span<std::uint64_t> words)
{
    // Every word of the scratch is written before it is read.
    const auto scratch = std::make_unique_for_overwrite<std::uint64_t[]>(words.size());
    SortByHighHalf(words, std::span<std::uint64_t>(scratch.get(), words.size()));
}

void SortByHighHalf(std::span<std::uint64_t> words, std::span<std::uint64_t> scratch)
{
    constexpr int kTopBits = 32 - 3 * kDigitBits;
    constexpr std::size_t kFew = std::size_t{1} << 16;
    constexpr std::size_t kShort = 16;
    const auto high = [](std::uint64_t word) { return word >> 32; };
    if (words.size() <= kFew) {
        SortByDigits(words.data(), scratch.data(), 0, words.size(), 4);
        return;
    }
    std::vector<std::size_t> starts((std::size_t{1} << kTopBits) + 1, 0);
    for (const std::uint64_t word : words)
        ++starts[(word >> (64 - kTopBits)) + 1];
    for (std::size_t r = 1; r < starts.size(); ++r)
        starts[r] += starts[r - 1];
    {
        std::vector<std::size_t> at(starts.begin(), starts.end() - 1);
        for (const std::uint64_t word : words)
            scratch[at[word >> (64 - kTopBits)]++] = word;
    }
    for (std::size_t r = 0; r + 1 < starts.size(); ++r) {
        const std::size_t begin = starts[r];
        const std::size_t end = starts[r + 1];
        if (end - begin > kShort) {
            SortByDigits(scratch.data(), words.data(), begin, end, 3);
            continue;
        }
        for (std::size_t i = begin; i < end; ++i) {
            const std::uint64_t word = scratch[i];
            std::size_t j = i;
            for (; j > begin && high(words[j - 1]) > high(word); --j)
                words[j] = words[j - 1];
            words[j] = word;
        }
    }
}

} // namespace spatial
