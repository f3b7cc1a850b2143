// The crossing search's sweep for boxes that meet: every pair of boxes that
// meet, each once, checked against comparing every pair on random boxes
// (some touching exactly, some sharing a left side, a stack of long boxes
// over one x range), and its giving up when a corner is not finite or the
// comparisons run out.
#include "element/OutlineBoxes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <utility>
#include <vector>

namespace {

using Pairs = std::vector<std::pair<int, int>>;

Pairs AllMeeting(const std::vector<OutlineBox>& boxes)
{
    Pairs pairs;
    for (int a = 0; a < static_cast<int>(boxes.size()); ++a) {
        for (int b = a + 1; b < static_cast<int>(boxes.size()); ++b) {
            const auto& [lowA, highA] = boxes[static_cast<std::size_t>(a)];
            const auto& [lowB, highB] = boxes[static_cast<std::size_t>(b)];
            if (!(lowA.x > highB.x || lowB.x > highA.x || lowA.y > highB.y || lowB.y > highA.y))
                pairs.emplace_back(a, b);
        }
    }
    return pairs;
}

// Boxes on a coarse lattice, so that sides often coincide and boxes touch.
std::vector<OutlineBox> RandomBoxes(std::mt19937& engine, int count, int stacked)
{
    std::uniform_int_distribution<int> at(0, 40);
    std::uniform_int_distribution<int> size(0, 4);
    std::vector<OutlineBox> boxes;
    for (int i = 0; i < count; ++i) {
        const double x = 0.5 * at(engine);
        const double y = 0.5 * at(engine);
        boxes.push_back({{x, y}, {x + 0.5 * size(engine), y + 0.5 * size(engine)}});
    }
    for (int i = 0; i < stacked; ++i)
        boxes.push_back({{0.0, 1.0 * i}, {20.0, 1.0 * i + 0.5}});
    std::shuffle(boxes.begin(), boxes.end(), engine);
    return boxes;
}

TEST(OutlineBoxes, TheSweepGivesThePairsOfComparingAll)
{
    std::mt19937 engine(7);
    for (int round = 0; round < 200; ++round) {
        const std::vector<OutlineBox> boxes = RandomBoxes(engine, round % 60, round % 3 == 0 ? 10 : 0);
        Pairs pairs;
        ASSERT_TRUE(MeetingBoxPairs(boxes, std::numeric_limits<std::size_t>::max(), pairs));
        std::sort(pairs.begin(), pairs.end());
        EXPECT_EQ(pairs, AllMeeting(boxes)) << "round " << round;
    }
}

TEST(OutlineBoxes, TheSweepGivesUpOnACornerNotFiniteOrTooManyComparisons)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    Pairs pairs;
    EXPECT_FALSE(MeetingBoxPairs(std::vector<OutlineBox>{{{0, 0}, {1, 1}}, {{nan, 0}, {1, 1}}}, 100, pairs));
    EXPECT_FALSE(MeetingBoxPairs(std::vector<OutlineBox>{{{0, 0}, {1, inf}}}, 100, pairs));
    // Ten boxes over one x range: 45 comparisons.
    std::vector<OutlineBox> stack;
    for (int i = 0; i < 10; ++i)
        stack.push_back({{0.0, 2.0 * i}, {5.0, 2.0 * i + 1.0}});
    EXPECT_FALSE(MeetingBoxPairs(stack, 44, pairs));
    ASSERT_TRUE(MeetingBoxPairs(stack, 45, pairs));
    EXPECT_TRUE(pairs.empty());
}

} // namespace
