// The kernel's slot blocks: growth by whole blocks and groups, the blocks a
// window meets (edges touching, a window beside in one axis, an empty window,
// a window of NaN, a marked block, a group left unopened), the stop of a
// visit, and the groups' boxes and marks through FoldGroups and Reset.
#include "geometry/SlotBlockBoxes.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <limits>
#include <vector>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

BoundingBox Box(double minX, double minY, double maxX, double maxY)
{
    return BoundingBox{minX, minY, maxX, maxY, false};
}

struct Visited {
    std::vector<std::size_t> blocks;
    std::size_t opened = 0;
};

constexpr std::size_t kNever = std::numeric_limits<std::size_t>::max();

Visited Visit(const spatial::SlotBlockBoxes& boxes, const BoundingBox& window, std::size_t stopAt = kNever)
{
    Visited v;
    v.opened = boxes.ForEachMeeting(window, [&](std::size_t b) {
        v.blocks.push_back(b);
        return b == stopAt;
    });
    return v;
}

TEST(SlotBlockBoxes, GrowsByWholeBlocksAndGroupsAndNeverShrinks)
{
    struct Case {
        std::size_t count, blocks, groups; // slots, blocks and groups
    };
    spatial::SlotBlockBoxes boxes;
    for (const Case& c : {Case{0, 0, 0}, Case{1, 1, 1}, Case{64, 1, 1}, Case{65, 2, 1}, Case{4096, 64, 1},
                          Case{4097, 65, 2}, Case{10, 65, 2}}) {
        boxes.GrowTo(c.count);
        EXPECT_EQ(boxes.Blocks(), c.blocks) << c.count;
        EXPECT_EQ(boxes.Groups(), c.groups) << c.count;
    }
    boxes.Clear();
    EXPECT_EQ(boxes.Blocks(), 0u);
    EXPECT_EQ(boxes.Groups(), 0u);
}

// Blocks 0 and 3 of group 0, block 65 of group 1; block 10 marked.
spatial::SlotBlockBoxes TwoGroups()
{
    spatial::SlotBlockBoxes boxes;
    boxes.GrowTo(66 * 64);
    boxes.Widen(0, Box(0, 0, 1, 1));
    boxes.Widen(3, 2.0, 2.0);
    boxes.Widen(3, 3.0, 3.0);
    boxes.Widen(65, Box(0.5, 0.5, 1, 1));
    boxes.MarkEverywhere(10);
    return boxes;
}

TEST(SlotBlockBoxes, VisitsTheBlocksAWindowMeetsAscending)
{
    struct Case {
        const char* what;
        BoundingBox window;
        std::vector<std::size_t> blocks;
        std::size_t opened;
    };
    const spatial::SlotBlockBoxes boxes = TwoGroups();
    for (const Case& c : {
             Case{"inside", Box(0, 0, 1, 1), {0, 10, 65}, 2},
             Case{"edges touching", Box(1, 1, 2, 2), {0, 3, 10, 65}, 2},
             Case{"far: the marked block alone", Box(10, 10, 11, 11), {10}, 1},
             Case{"beside in y only", Box(0, 5, 3, 6), {10}, 1},
             Case{"empty window", BoundingBox{}, {10}, 1},
             Case{"window of NaN", Box(kNaN, kNaN, kNaN, kNaN), {0, 3, 10, 65}, 2},
         }) {
        const Visited v = Visit(boxes, c.window);
        EXPECT_EQ(v.blocks, c.blocks) << c.what;
        EXPECT_EQ(v.opened, c.opened) << c.what;
    }
    // A box of NaN meets every window.
    EXPECT_TRUE(spatial::SlotBlockBoxes::Meets(Box(kNaN, kNaN, kNaN, kNaN), Box(5, 5, 6, 6)));
    EXPECT_FALSE(spatial::SlotBlockBoxes::Meets(BoundingBox{}, Box(-1e9, -1e9, 1e9, 1e9)));
}

TEST(SlotBlockBoxes, AVisitStopsWhereItsCallbackSays)
{
    const Visited v = Visit(TwoGroups(), Box(0, 0, 1, 1), 10);
    EXPECT_EQ(v.blocks, (std::vector<std::size_t>{0, 10}));
    EXPECT_EQ(v.opened, 1u); // group 1 is never opened
}

TEST(SlotBlockBoxes, GroupsLearnAFoldAtFoldGroupsAndForgetAResetBlocksMark)
{
    spatial::SlotBlockBoxes boxes = TwoGroups();
    boxes.BlockBox(65).Extend(7, 7); // the block alone
    EXPECT_TRUE(Visit(boxes, Box(7, 7, 8, 8)).blocks == std::vector<std::size_t>{10});
    boxes.FoldGroups();
    EXPECT_EQ(Visit(boxes, Box(7, 7, 8, 8)).blocks, (std::vector<std::size_t>{10, 65}));

    boxes.Reset(10);
    EXPECT_FALSE(boxes.IsEverywhere(10));
    const Visited far = Visit(boxes, Box(20, 20, 21, 21));
    EXPECT_TRUE(far.blocks.empty());
    EXPECT_EQ(far.opened, 0u);
    // The group keeps its box: its other blocks are still found.
    EXPECT_EQ(Visit(boxes, Box(2.5, 2.5, 2.5, 2.5)).blocks, (std::vector<std::size_t>{3, 65}));
}

} // namespace
