#include "platform/LargeTable.h"

#include "platform/LargePages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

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

// A vector given room in large pages keeps the items it held, in order and
// whole (move-only ones too), below room and above the large-page size,
// and room it has already is left as it is.
TEST(LargeTable, RoomInLargePagesKeepsTheItemsHeld)
{
    for (const std::size_t held : {std::size_t{0}, std::size_t{3}, std::size_t{400'000}}) {
        std::vector<std::unique_ptr<int>> items;
        for (std::size_t i = 0; i < held; ++i)
            items.push_back(std::make_unique<int>(static_cast<int>(i)));
        platform::reserveInLargePages(items, 2 * held + 1, held);
        ASSERT_GE(items.capacity(), 2 * held + 1);
        ASSERT_EQ(items.size(), held);
        for (std::size_t i = 0; i < held; ++i)
            ASSERT_EQ(*items[i], static_cast<int>(i)) << i;
        const auto* data = items.data();
        platform::reserveInLargePages(items, held);
        EXPECT_EQ(items.data(), data);
    }
}

// A large vector's room of half a large page or more is a block of whole
// large pages of its own, counted while held and given back as the vector
// grows and goes; smaller room is not; its items survive each growth.
TEST(LargeTable, LargeVectorsHoldWholeLargePagesOnceLarge)
{
    const std::size_t before = platform::largePagesMapped();
    {
        platform::LargeVector<int> small(1000, 7);
        EXPECT_EQ(platform::largePagesMapped(), before);
        platform::LargeVector<std::int64_t> items;
        for (std::int64_t i = 0; i < 600'000; ++i)
            items.push_back(i);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(items.data()) % platform::kLargePageBytes, 0u);
        const std::size_t held = items.capacity() * sizeof(std::int64_t);
        EXPECT_EQ(platform::largePagesMapped(),
                  before + (held + platform::kLargePageBytes - 1) / platform::kLargePageBytes * platform::kLargePageBytes);
        for (std::int64_t i = 0; i < 600'000; ++i)
            ASSERT_EQ(items[static_cast<std::size_t>(i)], i);
        EXPECT_EQ(small.back(), 7);
    }
    EXPECT_EQ(platform::largePagesMapped(), before);
}
