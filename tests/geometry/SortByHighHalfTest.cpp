#include "geometry/SortByHighHalf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

TEST(SortByHighHalf, AgreesWithAStableSortOfTheHighHalves)
{
    // Sizes sorted in cache and dealt to runs first; keys spread over all
    // 32 bits, most under one top byte (one long run) and the others of few
    // values under each (short runs), and few distinct ones: equal halves,
    // whose order must stay.
    std::mt19937 random(5);
    const std::size_t sizes[] = {0, 1, 17, 65536, 65537, 300000};
    for (const std::size_t size : sizes) {
        for (const int keys : {0, 1, 2}) {
            std::vector<std::uint64_t> words(size);
            for (std::size_t i = 0; i < size; ++i) {
                std::uint32_t key = random();
                if (keys == 1)
                    key = key % 20 != 0 ? 0x5A000000u | (key & 0xFFFFFu) : (key & 0xFF000000u) | (key & 3u);
                else if (keys == 2)
                    key %= 97;
                words[i] = std::uint64_t{key} << 32 | (random() & 0xFFFFFFFFu);
            }
            std::vector<std::uint64_t> expected = words;
            std::stable_sort(expected.begin(), expected.end(),
                             [](std::uint64_t a, std::uint64_t b) { return a >> 32 < b >> 32; });
            spatial::SortByHighHalf(words);
            EXPECT_EQ(words, expected) << "size " << size << " keys " << keys;
        }
    }
}

} // namespace
