// The merge grid against a plain scan, on random points: every node within
// the merge tolerance (0.003 mm in X and in Y) of a query is among the
// candidates the grid gives, through insertions, erasures and moves, for
// points on and about cell borders, at the tolerance's edge, far out (past
// the grid's reach) and at positions that are not numbers; and no slot out
// of the grid is among them.
#include "element/NodeMergeIndex.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <vector>

namespace {

constexpr double kTolerance = 0.003;

struct Point {
    double x = 0.0, y = 0.0;
    bool in = false;
};

// A coordinate of one of a few kinds: near a multiple of the cell width, a
// whole or odd millimetre, far out, or not a number.
double Coordinate(std::mt19937& random)
{
    std::uniform_int_distribution<int> kind(0, 19), step(-40, 40), jitter(-6, 6);
    const int k = kind(random);
    if (k == 0)
        return (random() % 2 ? 1.0 : -1.0) * 3e8; // beyond the grid
    if (k == 1)
        return std::numeric_limits<double>::quiet_NaN();
    if (k < 10)
        return step(random) * 0.0507 + jitter(random) * 0.0005; // about a cell border
    if (k < 15)
        return step(random) * 1.0 + jitter(random) * 0.0005;
    return std::nextafter(step(random) * 0.0507, random() % 2 ? 1.0 : -1.0);
}

bool Within(const Point& p, double x, double y)
{
    return std::fabs(p.x - x) <= kTolerance && std::fabs(p.y - y) <= kTolerance;
}

} // namespace

TEST(NodeMergeIndex, GivesEveryNodeWithinTheToleranceAsAPlainScanFindsIt)
{
    for (unsigned seed = 1; seed <= 8; ++seed) {
        std::mt19937 random(seed);
        NodeMergeIndex index;
        if (seed % 2 == 0)
            index.Reserve(500, 500);
        std::vector<Point> nodes(300);
        for (int step = 0; step < 4000; ++step) {
            const int slot = static_cast<int>(random() % nodes.size());
            Point& p = nodes[static_cast<std::size_t>(slot)];
            switch (random() % 4) {
            case 0:
                index.Erase(slot);
                p.in = false;
                break;
            case 1: { // a node near another one, at or about the tolerance's edge
                const Point& other = nodes[random() % nodes.size()];
                const double edge = kTolerance * (1.0 + (static_cast<int>(random() % 5) - 2) * 1e-3);
                p = {other.x + (random() % 2 ? edge : -edge), other.y + (random() % 3) * 0.001, true};
                index.Insert(slot, p.x, p.y);
                break;
            }
            default:
                p = {Coordinate(random), Coordinate(random), true};
                index.Insert(slot, p.x, p.y); // a slot entered again moves
                break;
            }
            // A query about a point on one of the nodes' tolerance edges, or anywhere.
            const Point& near = nodes[random() % nodes.size()];
            const double qx = random() % 2 ? near.x + kTolerance : Coordinate(random);
            const double qy = random() % 2 ? near.y - kTolerance : Coordinate(random);
            std::set<int> given;
            index.ForEachNear(qx, qy, [&](int s) { given.insert(s); });
            for (int s = 0; s < static_cast<int>(nodes.size()); ++s) {
                const Point& n = nodes[static_cast<std::size_t>(s)];
                if (n.in && Within(n, qx, qy)) {
                    ASSERT_TRUE(given.count(s)) << "seed " << seed << " step " << step << " slot " << s;
                }
            }
            // Nor does it give a slot erased or moved to a position that is
            // not a number: an insert takes the slot out of its old cell.
            for (int s : given) {
                const Point& n = nodes[static_cast<std::size_t>(s)];
                ASSERT_TRUE(n.in && !std::isnan(n.x) && !std::isnan(n.y))
                    << "seed " << seed << " step " << step << " slot " << s;
            }
        }
    }
}
