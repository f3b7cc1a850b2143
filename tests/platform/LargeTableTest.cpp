#include "platform/LargeTable.h"

#include "platform/LargePages.h"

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

// A block of large pages of its own is aligned to one, zero, writable to its
// last byte and counted while it is held; a large table takes its memory so,
// in whole large pages, and gives it back when it goes.
TEST(LargeTable, LargePagesAreMappedAlignedAndCountedUntilGivenBack)
{
    const std::size_t before = platform::largePagesMapped();
    for (const std::size_t pages : {std::size_t{1}, std::size_t{3}}) {
        const std::size_t bytes = pages * platform::kLargePageBytes;
        auto* block = static_cast<unsigned char*>(platform::mapLargePages(bytes));
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % platform::kLargePageBytes, 0u);
        EXPECT_EQ(platform::largePagesMapped(), before + bytes);
        EXPECT_EQ(block[0], 0);
        EXPECT_EQ(block[bytes - 1], 0);
        block[0] = 1;
        block[bytes - 1] = 2;
        EXPECT_EQ(block[bytes - 1], 2);
        platform::unmapLargePages(block, bytes);
        EXPECT_EQ(platform::largePagesMapped(), before);
    }
    {
        const platform::LargeTable<std::int64_t> table(platform::kLargePageBytes / 8 + 1);
        EXPECT_EQ(platform::largePagesMapped(), before + 2 * platform::kLargePageBytes);
    }
    EXPECT_EQ(platform::largePagesMapped(), before);
}
