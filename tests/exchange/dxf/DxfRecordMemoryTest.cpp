#include "exchange/dxf/DxfBlock.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace dxf::recordpages;

// Sizes no list of another test is likely to leave behind (memory kept
// from those lies outside them).
constexpr std::size_t kLarge = (std::size_t{3} << 20) + 12'345;
constexpr std::size_t kSmall = kLarge - 16;

} // namespace

TEST(DxfRecordMemory, GivesTheNextListWhatTheLastOneGaveBack)
{
    void* const first = Take(kLarge);
    std::memset(first, 0x5a, kLarge); // all of it is there to write
    Give(first, kLarge);
    // A smaller list takes it whole, and its whole size comes back with it:
    // a list as large as the first takes it again.
    void* const smaller = Take(kSmall);
    EXPECT_EQ(smaller, first);
    Give(smaller, kSmall);
    void* const again = Take(kLarge);
    EXPECT_EQ(again, first);
    std::memset(again, 0, kLarge);
    // Taken, it is nobody else's.
    void* const other = Take(kLarge);
    EXPECT_NE(other, again);
    Give(other, kLarge);
    Give(again, kLarge);
}

TEST(DxfRecordMemory, RecordListsKeepTheirRecordsAcrossGrowth)
{
    dxf::Records<dxf::Line> lines;
    for (int i = 0; i < 100'000; ++i) // past kKeptFrom, grown a few times
        lines.push_back({die::coord(i, 0.5), die::coord(-i, 1.5), static_cast<dxf::LayerIndex>(i % 7)});
    ASSERT_EQ(lines.size(), 100'000u);
    for (int i : {0, 4'095, 50'000, 99'999}) {
        EXPECT_EQ(lines[static_cast<std::size_t>(i)].start.x, i);
        EXPECT_EQ(lines[static_cast<std::size_t>(i)].end.x, -i);
        EXPECT_EQ(lines[static_cast<std::size_t>(i)].layer, static_cast<dxf::LayerIndex>(i % 7));
    }
}
