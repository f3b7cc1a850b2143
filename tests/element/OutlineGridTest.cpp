// The outline builder's hash grid: a query returns every item whose box
// meets the query's, each once and in ascending order; boxes it cannot
// place in cells (not finite, or over very many cells) meet every query.
#include "element/OutlineGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

TEST(OutlineGrid, AQueryFindsWhatItsBoxMeetsAndWhatTheGridCannotPlace)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    OutlineGrid grid(1.0);
    grid.Add(4, {0.2, 0.2}, {2.5, 0.4});        // three cells along x
    grid.AddPoint(2, {10.5, 10.5});
    grid.Add(7, {-1e6, -1e6}, {1e6, 1e6});      // too many cells
    grid.AddPoint(9, {nan, 1.0});                // not finite
    grid.Add(1, {-0.5, -0.5}, {0.1, 0.1});      // across cell borders at 0
    std::vector<int> found;

    grid.Query({2.1, 0.1}, {2.2, 0.2}, found);
    EXPECT_EQ(found, (std::vector<int>{4, 7, 9}));
    grid.Query({0.05, 0.05}, {0.05, 0.05}, found);
    EXPECT_EQ(found, (std::vector<int>{1, 4, 7, 9}));
    grid.Query({10.0, 10.0}, {11.0, 11.0}, found);
    EXPECT_EQ(found, (std::vector<int>{2, 7, 9}));
    grid.Query({50.0, 50.0}, {50.5, 50.5}, found);
    EXPECT_EQ(found, (std::vector<int>{7, 9}));
    // A query box the grid cannot place meets everything.
    grid.Query({nan, nan}, {nan, nan}, found);
    EXPECT_EQ(found, (std::vector<int>{1, 2, 4, 7, 9}));
}

// Thousands of boxes over many cells make the table grow several times;
// every query still finds exactly the boxes that meet it, plus at most
// some that share a cell with it, and never loses one.
TEST(OutlineGrid, AGrowingGridFindsEveryBoxThatMeetsTheQuery)
{
    struct Box {
        die::coord low;
        die::coord high;
    };
    std::mt19937 random(5);
    std::uniform_real_distribution<double> at(-200.0, 200.0);
    std::uniform_real_distribution<double> size(0.0, 3.0);
    const auto box = [&] {
        const die::coord low{at(random), at(random)};
        return Box{low, {low.x + size(random), low.y + size(random)}};
    };
    const auto meet = [](const Box& a, const Box& b) {
        return a.low.x <= b.high.x && b.low.x <= a.high.x && a.low.y <= b.high.y && b.low.y <= a.high.y;
    };
    OutlineGrid grid(1.0);
    std::vector<Box> boxes;
    for (int item = 0; item < 3000; ++item) {
        boxes.push_back(box());
        grid.Add(item, boxes.back().low, boxes.back().high);
    }
    std::vector<int> found;
    for (int q = 0; q < 300; ++q) {
        const Box query = box();
        grid.Query(query.low, query.high, found);
        ASSERT_TRUE(std::is_sorted(found.begin(), found.end()));
        ASSERT_EQ(std::adjacent_find(found.begin(), found.end()), found.end());
        for (int item = 0; item < static_cast<int>(boxes.size()); ++item) {
            if (meet(boxes[static_cast<std::size_t>(item)], query)) {
                ASSERT_TRUE(std::binary_search(found.begin(), found.end(), item)) << "query " << q << " item " << item;
            }
        }
        // A cell of side 1 around a box at most 3 long: nothing found lies
        // more than a cell away from the query.
        for (int item : found) {
            const Box& b = boxes[static_cast<std::size_t>(item)];
            ASSERT_TRUE(meet(b, {{query.low.x - 1.0, query.low.y - 1.0}, {query.high.x + 1.0, query.high.y + 1.0}}));
        }
    }
}

} // namespace
