#include "platform/LargeTable.h"

#include <gtest/gtest.h>

#include <cstdint>

// Tables below and above a huge page, and one large enough to be zeroed on
// two threads, start all zero (also when made again after one of the same
// size was filled and freed), hold what is written to every entry, and hand
// their memory over on a move.
TEST(LargeTable, StartsZeroedHoldsItsEntriesAndMoves)
{
    struct Entry {
        int64_t key;
        int32_t value;
    };
    for (const std::size_t size : {std::size_t{1}, std::size_t{1000}, std::size_t{300'000}, std::size_t{1'200'000},
                                   std::size_t{1'200'000}}) {
        platform::LargeTable<Entry> table(size);
        ASSERT_EQ(table.size(), size);
        for (std::size_t i = 0; i < size; ++i) {
            ASSERT_EQ(table[i].key, 0) << i;
            ASSERT_EQ(table[i].value, 0) << i;
            table[i] = {static_cast<int64_t>(i) * 3, static_cast<int32_t>(i)};
        }
        platform::LargeTable<Entry> moved = std::move(table);
        EXPECT_TRUE(table.empty()); // NOLINT(bugprone-use-after-move): a move leaves it empty
        ASSERT_EQ(moved.size(), size);
        for (std::size_t i = 0; i < size; ++i)
            ASSERT_EQ(moved[i].key, static_cast<int64_t>(i) * 3) << i;
    }
    EXPECT_TRUE(platform::LargeTable<int>().empty());
}
