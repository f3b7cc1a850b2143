// The kernel's box grid against a plain scan: a query gives every item whose
// box meets the window, each exactly once, and nothing more than a cell away
// from it; through boxes laid out by Build and boxes inserted and removed
// after it, with the cell size given or chosen, and with boxes the grid
// cannot place in cells (not a number, or over very many cells). The bulk
// build from the caller's boxes against inserting them one by one. The
// pairs of items against every two held boxes.
#include "geometry/BoxGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

BoundingBox Box(double minX, double minY, double maxX, double maxY)
{
    return BoundingBox{minX, minY, maxX, maxY, false};
}

bool Meet(const BoundingBox& a, const BoundingBox& b)
{
    return a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY;
}

TEST(BoxGrid, AWindowFindsWhatItMeetsAndWhatTheGridCannotPlace)
{
    spatial::BoxGrid<int> grid(1.0);
    grid.Insert(4, Box(0.2, 0.2, 2.5, 0.4)); // three cells along x
    grid.Insert(2, Box(10.5, 10.5, 10.5, 10.5));
    grid.Insert(7, Box(-1e6, -1e6, 1e6, 1e6)); // too many cells
    grid.Insert(9, Box(kNaN, 1.0, kNaN, 1.0)); // not a number
    grid.Insert(1, Box(-0.5, -0.5, 0.1, 0.1)); // across cell borders at 0
    grid.Insert(3, BoundingBox());             // empty: never found
    grid.Build();
    std::vector<int> found;

    const struct {
        BoundingBox window;
        std::vector<int> expected;
    } cases[] = {
        {Box(2.1, 0.1, 2.2, 0.2), {4, 7, 9}},
        {Box(0.05, 0.05, 0.05, 0.05), {1, 4, 7, 9}},
        {Box(10.0, 10.0, 11.0, 11.0), {2, 7, 9}},
        {Box(50.0, 50.0, 50.5, 50.5), {7, 9}},
        {Box(-3.0, -3.0, 30.0, 30.0), {1, 2, 4, 7, 9}}, // over more cells than there are
        {Box(5.0, 5.0, 100.0, 100.0), {2, 7, 9}},
        {Box(kNaN, kNaN, kNaN, kNaN), {1, 2, 4, 7, 9}}, // not a number: everything
        {BoundingBox(), {}},
    };
    for (const auto& c : cases) {
        grid.Query(c.window, found);
        EXPECT_EQ(found, c.expected) << c.window.minX << ", " << c.window.minY;
    }
    // Items come and go after the build; a far item shares the border cells.
    grid.Remove(4, Box(0.2, 0.2, 2.5, 0.4));
    grid.Remove(9, Box(kNaN, 1.0, kNaN, 1.0));
    grid.Insert(5, Box(2.0, 0.0, 2.9, 0.9));
    grid.Insert(6, Box(1e300, 1e300, 1e300, 1e300));
    grid.Query(Box(2.1, 0.1, 2.2, 0.2), found);
    EXPECT_EQ(found, (std::vector<int>{5, 7}));
    grid.Query(Box(1e299, 1e299, 1e301, 1e301), found);
    EXPECT_EQ(found, (std::vector<int>{6}));
}

// Thousands of boxes, some added after the build and some taken out again,
// every cell size way: each query gives exactly once every held box that
// meets it, and none that lies more than a cell away from it.
TEST(BoxGrid, EveryHeldBoxThatMeetsAWindowIsFoundOnce)
{
    for (const double cellSize : {0.0, 0.37, 1.0, 25.0}) {
        std::mt19937 random(7);
        std::uniform_real_distribution<double> at(-200.0, 200.0);
        std::uniform_real_distribution<double> size(0.0, 3.0);
        const auto box = [&] {
            const double x = at(random), y = at(random);
            return Box(x, y, x + size(random), y + size(random));
        };
        spatial::BoxGrid<int> grid(cellSize);
        std::map<int, BoundingBox> held;
        for (int round = 0; round < 2; ++round) {
            // A second round on the same grid after Clear: reused buffers.
            grid.Clear();
            held.clear();
            for (int item = 0; item < 3000; ++item) {
                held[item] = box();
                grid.Insert(item, held[item]);
            }
            grid.Build();
            const double cell = grid.CellSize();
            ASSERT_GT(cell, 0.0);
            for (int step = 0; step < 600; ++step) {
                const int item = static_cast<int>(random() % 4000);
                if (step % 3 == 0 && held.count(item)) {
                    grid.Remove(item, held[item]);
                    held.erase(item);
                } else if (step % 3 == 1 && !held.count(item)) {
                    held[item] = box();
                    grid.Insert(item, held[item]);
                }
                const BoundingBox window = box();
                std::vector<int> given;
                grid.ForEach(window, [&](int found) { given.push_back(found); });
                std::sort(given.begin(), given.end());
                ASSERT_EQ(std::adjacent_find(given.begin(), given.end()), given.end()) << "cell " << cellSize;
                for (const auto& [i, b] : held) {
                    if (Meet(b, window)) {
                        ASSERT_TRUE(std::binary_search(given.begin(), given.end(), i))
                            << "cell " << cellSize << " step " << step << " item " << i;
                    }
                }
                const BoundingBox around = Box(window.minX - cell, window.minY - cell, window.maxX + cell, window.maxY + cell);
                for (int i : given) {
                    ASSERT_TRUE(held.count(i) && Meet(held[i], around)) << "cell " << cellSize << " item " << i;
                }
            }
        }
    }
}

// Before Build the waiting items are found one by one; a grid of boxes all
// at one point still has a cell size.
TEST(BoxGrid, WaitingItemsAndPointBoxesAreFound)
{
    spatial::BoxGrid<unsigned> grid;
    grid.Insert(3u, Box(5.0, 5.0, 5.0, 5.0));
    grid.Insert(1u, Box(5.0, 5.0, 5.0, 5.0));
    std::vector<unsigned> found;
    grid.Query(Box(4.0, 4.0, 6.0, 6.0), found);
    EXPECT_EQ(found, (std::vector<unsigned>{1u, 3u}));
    grid.Remove(3u, Box(5.0, 5.0, 5.0, 5.0));
    grid.Build();
    EXPECT_GT(grid.CellSize(), 0.0);
    grid.Query(Box(5.0, 5.0, 5.0, 5.0), found);
    EXPECT_EQ(found, (std::vector<unsigned>{1u}));
    grid.Query(Box(6.0, 6.0, 7.0, 7.0), found);
    EXPECT_TRUE(found.empty());
}

// A grid laid out by BuildFrom from boxes held by the caller is the grid
// Insert and Build make of the same boxes: each window gives the same items
// in the same order, with boxes that are empty, over too many cells, far
// away, infinite or not a number among them, on a grid built before and
// after items join and leave it.
TEST(BoxGrid, BuildingFromTheCallersBoxesLaysOutWhatInsertingDoes)
{
    constexpr double kInf = std::numeric_limits<double>::infinity();
    for (const double cellSize : {0.0, 0.5, 7.0}) {
        std::mt19937 random(11);
        std::uniform_real_distribution<double> at(-100.0, 100.0);
        std::uniform_real_distribution<double> size(0.0, 4.0);
        std::vector<BoundingBox> boxes;
        for (int i = 0; i < 4000; ++i) {
            const double x = at(random), y = at(random);
            switch (i % 50) {
            case 7: boxes.push_back(BoundingBox()); break;                        // empty
            case 13: boxes.push_back(Box(x, y, x + 900.0, y + 900.0)); break;     // over too many cells
            case 21: boxes.push_back(Box(x * 1e12, y, x * 1e12 + 1.0, y)); break; // far
            case 29: boxes.push_back(Box(-kInf, y, kInf, y + 1.0)); break;        // infinite
            case 37: boxes.push_back(Box(x, kNaN, x + 1.0, y)); break;            // not a number
            default: boxes.push_back(Box(x, y, x + size(random), y + size(random)));
            }
        }
        spatial::BoxGrid<int> inserted(cellSize), built(cellSize);
        // A grid that held other boxes before is laid out afresh.
        built.Insert(5, Box(1.0, 1.0, 2.0, 2.0));
        built.Build();
        for (int pass = 0; pass < 2; ++pass) {
            inserted.Clear();
            for (std::size_t i = 0; i < boxes.size(); ++i)
                inserted.Insert(static_cast<int>(i), boxes[i]);
            inserted.Build();
            built.BuildFrom(boxes.size(), [&boxes](std::size_t i) -> const BoundingBox& { return boxes[i]; });
            ASSERT_EQ(built.CellSize(), inserted.CellSize());
            for (int step = 0; step < 300; ++step) {
                if (step % 3 == 0) { // the same changes to both after the build
                    const auto item = static_cast<std::size_t>(random() % boxes.size());
                    for (spatial::BoxGrid<int>* grid : {&inserted, &built})
                        grid->Remove(static_cast<int>(item), boxes[item]);
                    boxes[item] = Box(at(random), at(random), at(random) + 150.0, at(random) + 150.0);
                    for (spatial::BoxGrid<int>* grid : {&inserted, &built})
                        grid->Insert(static_cast<int>(item), boxes[item]);
                }
                const double x = at(random), y = at(random), side = step % 10 == 0 ? 120.0 : size(random);
                const BoundingBox window = step == 1 ? Box(kNaN, 0.0, 1.0, 1.0) : Box(x, y, x + side, y + side);
                std::vector<int> fromInserted, fromBuilt;
                inserted.ForEach(window, [&](int i) { fromInserted.push_back(i); });
                built.ForEach(window, [&](int i) { fromBuilt.push_back(i); });
                ASSERT_EQ(fromBuilt, fromInserted) << "cell " << cellSize << " pass " << pass << " step " << step;
            }
        }
    }
}

// Every two held items whose boxes meet are paired exactly once, as they
// wait for Build, once built, and after items joined and left the built
// grid; boxes that are empty, over too many cells, far away, infinite or
// not a number among them.
TEST(BoxGrid, EveryTwoItemsWhoseBoxesMeetArePairedOnce)
{
    constexpr double kInf = std::numeric_limits<double>::infinity();
    const auto meet = [](const BoundingBox& a, const BoundingBox& b) {
        return std::isnan(a.minX + a.minY + a.maxX + a.maxY) || std::isnan(b.minX + b.minY + b.maxX + b.maxY)
               || Meet(a, b);
    };
    for (const double cellSize : {0.0, 0.5, 7.0}) {
        std::mt19937 random(5);
        std::uniform_real_distribution<double> at(-60.0, 60.0);
        std::uniform_real_distribution<double> size(0.0, 4.0);
        std::map<int, BoundingBox> held;
        const auto box = [&](int i) {
            const double x = at(random), y = at(random);
            switch (i % 40) {
            case 7: return BoundingBox();                             // empty
            case 13: return Box(x, y, x + 900.0, y + 900.0);          // over too many cells
            case 21: return Box(x * 1e12, y, x * 1e12 + 1.0, y);      // far
            case 29: return Box(-kInf, y, kInf, y + 1.0);             // infinite
            case 37: return Box(x, kNaN, x + 1.0, y);                 // not a number
            default: return Box(x, y, x + size(random), y + size(random));
            }
        };
        spatial::BoxGrid<int> grid(cellSize);
        for (int i = 0; i < 600; ++i) {
            const BoundingBox b = box(i);
            grid.Insert(i, b);
            if (!b.IsEmpty())
                held[i] = b;
        }
        for (const char* stage : {"waiting", "built", "changed"}) {
            if (stage == std::string("built"))
                grid.Build();
            if (stage == std::string("changed")) {
                for (int step = 0; step < 300; ++step) {
                    const int item = static_cast<int>(random() % 800);
                    if (held.count(item)) {
                        grid.Remove(item, held[item]);
                        held.erase(item);
                    } else if (const BoundingBox b = box(item); !b.IsEmpty()) {
                        held[item] = b;
                        grid.Insert(item, b);
                    }
                }
            }
            std::vector<std::pair<int, int>> given;
            grid.ForEachPair([&](int a, int b) { given.emplace_back(std::min(a, b), std::max(a, b)); });
            std::sort(given.begin(), given.end());
            ASSERT_EQ(std::adjacent_find(given.begin(), given.end()), given.end()) << stage << " cell " << cellSize;
            for (const auto& [a, b] : given)
                ASSERT_TRUE(a != b && held.count(a) && held.count(b)) << stage << " cell " << cellSize;
            for (auto i = held.begin(); i != held.end(); ++i) {
                for (auto j = std::next(i); j != held.end(); ++j) {
                    if (meet(i->second, j->second)) {
                        ASSERT_TRUE(std::binary_search(given.begin(), given.end(), std::pair{i->first, j->first}))
                            << stage << " cell " << cellSize << " items " << i->first << ", " << j->first;
                    }
                }
            }
        }
    }
}

} // namespace
