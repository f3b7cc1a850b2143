// The kernel's point grid against a plain scan, on random points: every item
// within the reach of a query (in X and in Y) is among the candidates the
// grid gives, through insertions, erasures and moves, for points on and
// about cell borders, at the reach's edge, far out (past the grid's cell
// numbers) and at positions that are not numbers; no item out of the grid
// is among them; and a grid cleared and filled again behaves the same.
#include "geometry/PointGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <tuple>
#include <vector>

namespace {

struct Point {
    double x = 0.0, y = 0.0;
    bool in = false;
};

} // namespace

TEST(PointGrid, GivesEveryItemWithinTheReachAsAPlainScanFindsIt)
{
    const struct {
        double cell;
        double reach;
    } grids[] = {{0.0507, 0.0035}, {1e-3, 1e-6}, {10.0, 4.0}};
    for (const auto& g : grids) {
        for (unsigned seed = 1; seed <= 4; ++seed) {
            std::mt19937 random(seed);
            // A coordinate near a cell border, a whole unit, far out (past
            // 2^31 cells), or not a number.
            const auto coordinate = [&] {
                std::uniform_int_distribution<int> kind(0, 19), step(-40, 40), jitter(-6, 6);
                const int k = kind(random);
                if (k == 0)
                    return (random() % 2 ? 1.0 : -1.0) * g.cell * 3e9;
                if (k == 1)
                    return std::numeric_limits<double>::quiet_NaN();
                if (k < 10)
                    return step(random) * g.cell + jitter(random) * g.reach / 6.0;
                if (k < 15)
                    return step(random) * 1.0 + jitter(random) * g.reach / 6.0;
                return std::nextafter(step(random) * g.cell, random() % 2 ? 1.0 : -1.0);
            };
            const auto within = [&](const Point& p, double x, double y) {
                return std::fabs(p.x - x) <= g.reach && std::fabs(p.y - y) <= g.reach;
            };
            spatial::PointGrid<int> grid(g.cell);
            std::vector<Point> points(300);
            for (int round = 0; round < 2; ++round) {
                grid.Clear();
                points.assign(points.size(), Point{});
                if (seed % 2 == 0)
                    grid.Reserve(500, 500);
                for (int step = 0; step < 3000; ++step) {
                    const int item = static_cast<int>(random() % points.size());
                    Point& p = points[static_cast<std::size_t>(item)];
                    switch (random() % 4) {
                    case 0:
                        grid.Erase(item);
                        p.in = false;
                        break;
                    case 1: { // near another one, at or about the reach's edge
                        const Point& other = points[random() % points.size()];
                        const double edge = g.reach * (1.0 + (static_cast<int>(random() % 5) - 2) * 1e-3);
                        p = {other.x + (random() % 2 ? edge : -edge), other.y + (random() % 3) * g.reach / 3.0, true};
                        grid.Insert(item, p.x, p.y);
                        break;
                    }
                    default:
                        p = {coordinate(), coordinate(), true};
                        grid.Insert(item, p.x, p.y); // an item entered again moves
                        break;
                    }
                    const Point& near = points[random() % points.size()];
                    const double qx = random() % 2 ? near.x + g.reach : coordinate();
                    const double qy = random() % 2 ? near.y - g.reach : coordinate();
                    grid.Prefetch(qx, qy, g.reach);
                    std::set<int> given;
                    grid.ForEachNear(qx, qy, g.reach, [&](int s) { given.insert(s); });
                    for (int s = 0; s < static_cast<int>(points.size()); ++s) {
                        const Point& n = points[static_cast<std::size_t>(s)];
                        if (n.in && within(n, qx, qy)) {
                            ASSERT_TRUE(given.count(s)) << g.cell << " seed " << seed << " step " << step << " item " << s << " at " << n.x << "," << n.y << " q " << qx << "," << qy;
                        }
                    }
                    for (int s : given) {
                        const Point& n = points[static_cast<std::size_t>(s)];
                        ASSERT_TRUE(n.in && !std::isnan(n.x) && !std::isnan(n.y) && grid.Contains(s))
                            << g.cell << " seed " << seed << " step " << step << " item " << s;
                    }
                }
            }
        }
    }
}

// A point just inside the grid's last cells is found by a square that
// reaches past them, and one just beyond them (kept apart) by a square on
// this side.
TEST(PointGrid, ASquareAcrossTheGridsEdgeFindsThePointsOnBothSides)
{
    const double cell = 0.0507, reach = 0.0035;
    const double edge = 1e9 * cell; // past this many cells a point is far
    spatial::PointGrid<int> grid(cell);
    grid.Insert(1, edge - 0.001, -(edge - 0.001));
    grid.Insert(2, edge + 0.001, 0.0);
    for (const auto& [x, y, item] : {std::tuple{edge - 0.001, -(edge - 0.001), 1}, std::tuple{edge - 0.002, 0.0, 2}}) {
        std::set<int> given;
        grid.ForEachNear(x, y, reach, [&](int s) { given.insert(s); });
        EXPECT_TRUE(given.count(item)) << item;
    }
}

// A grid built sorted over a fixed set of points gives, for every item, each
// other item within the reach as a plain scan finds it, and never the item
// itself nor one out of the grid; queries at any place find what a scan
// finds too. The points lie on and about cell borders (of cells that begin
// at a fraction of a cell), several at one place (cells of more than two),
// in pairs, far out, infinite and not at numbers; after Clear the grid takes
// items one by one again.
TEST(PointGrid, BuiltSortedGivesEveryItemWithinTheReachAsAPlainScanFindsIt)
{
    const struct {
        double cell;
        double shift;
        double reach;
    } grids[] = {{1e-3, 0.5, 1e-6}, {0.0507, 0.0, 0.0035}, {10.0, 0.25, 4.0}};
    for (const auto& g : grids) {
        for (unsigned seed = 1; seed <= 3; ++seed) {
            std::mt19937 random(seed);
            std::uniform_int_distribution<int> kind(0, 19), step(-40, 40), jitter(-6, 6);
            // A cell border exactly, a whole unit give or take a little, far
            // out, infinite, or not a number.
            const auto coordinate = [&] {
                const int k = kind(random);
                if (k == 0)
                    return (random() % 2 ? 1.0 : -1.0) * (random() % 4 ? g.cell * 3e9 : std::numeric_limits<double>::infinity());
                if (k == 1)
                    return std::numeric_limits<double>::quiet_NaN();
                if (k < 8)
                    return (step(random) - g.shift) * g.cell;
                if (k < 12)
                    return std::nextafter((step(random) - g.shift) * g.cell, random() % 2 ? 1.0 : -1.0);
                return step(random) * 1.0 + jitter(random) * g.reach / 6.0;
            };
            std::vector<Point> points;
            while (points.size() < 400) {
                if (!points.empty() && random() % 4 == 0) {
                    // Again at a place taken, or at the reach's edge from it.
                    const Point& other = points[random() % points.size()];
                    const double edge = random() % 2 ? 0.0 : g.reach * (1.0 + (static_cast<int>(random() % 5) - 2) * 1e-3);
                    points.push_back({other.x + edge, other.y - edge, true});
                } else {
                    points.push_back({coordinate(), coordinate(), true});
                }
            }
            const auto within = [&](const Point& p, double x, double y) {
                return std::fabs(p.x - x) <= g.reach && std::fabs(p.y - y) <= g.reach;
            };
            const auto number = [](const Point& p) { return !std::isnan(p.x) && !std::isnan(p.y); };
            spatial::PointGrid<int> grid(g.cell, g.shift);
            grid.Insert(7, 0.0, 0.0); // what was held before goes
            grid.BuildSorted(points.size(), g.reach, [&](int i) { return points[static_cast<std::size_t>(i)]; });
            for (int i = 0; i < static_cast<int>(points.size()); ++i) {
                const Point& p = points[static_cast<std::size_t>(i)];
                ASSERT_EQ(grid.Contains(i), number(p)) << i;
                std::set<int> given;
                grid.ForEachNearItem(i, [&](int s) { given.insert(s); });
                EXPECT_FALSE(given.count(i)) << g.cell << " seed " << seed << " item " << i;
                for (int s = 0; s < static_cast<int>(points.size()); ++s) {
                    const Point& n = points[static_cast<std::size_t>(s)];
                    if (s != i && number(p) && number(n) && within(n, p.x, p.y)) {
                        ASSERT_TRUE(given.count(s)) << g.cell << " seed " << seed << " item " << i << " at " << p.x << ","
                                                    << p.y << " misses " << s << " at " << n.x << "," << n.y;
                    }
                }
                for (int s : given)
                    ASSERT_TRUE(number(points[static_cast<std::size_t>(s)])) << s;
                // A query about the place, or a little off it.
                const double qx = p.x + (random() % 2 ? g.reach : 0.0), qy = p.y;
                given.clear();
                grid.ForEachNear(qx, qy, g.reach, [&](int s) { given.insert(s); });
                for (int s = 0; s < static_cast<int>(points.size()); ++s) {
                    const Point& n = points[static_cast<std::size_t>(s)];
                    if (number(n) && within(n, qx, qy)) {
                        ASSERT_TRUE(given.count(s)) << g.cell << " seed " << seed << " query " << qx << "," << qy << " misses " << s;
                    }
                }
            }
            grid.Clear();
            grid.Insert(3, 1.0, 1.0);
            std::set<int> given;
            grid.ForEachNear(1.0, 1.0, g.reach, [&](int s) { given.insert(s); });
            EXPECT_EQ(given, std::set<int>{3});
        }
    }
}

// Items at one place, as many as a short run keeps with it and more: each
// gets every other one, once, and not itself nor an item one cell away.
TEST(PointGrid, BuiltSortedGivesEachItemOfACrowdedCellTheOthersOnce)
{
    for (const int crowd : {3, 6, 7, 12}) {
        std::vector<Point> points(static_cast<std::size_t>(crowd), Point{2.0, 3.0, true});
        points.push_back({2.0 + 1e-3, 3.0, true});
        spatial::PointGrid<int> grid(1e-3, 0.5);
        grid.BuildSorted(points.size(), 1e-6, [&](int i) { return points[static_cast<std::size_t>(i)]; });
        for (int i = 0; i < crowd; ++i) {
            std::vector<int> given;
            grid.ForEachNearItem(i, [&](int s) { given.push_back(s); });
            std::sort(given.begin(), given.end());
            std::vector<int> others;
            for (int s = 0; s < crowd; ++s) {
                if (s != i)
                    others.push_back(s);
            }
            EXPECT_EQ(given, others) << crowd << " item " << i;
        }
    }
}
