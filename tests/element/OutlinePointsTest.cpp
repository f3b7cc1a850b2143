// The outline builder's sweep over segment ends: every pair of items whose
// points lie within reach in x and in y, each once, and every pair with a
// point that is not finite. Checked against comparing every pair on figures
// where the sweep compares one by one and where many ends share an x and
// it looks them up by y (a comb of vertical rules).
#include "element/OutlinePoints.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <utility>
#include <vector>

namespace {

using Pairs = OutlinePoints::Pairs;

// Each pair with its smaller item first, in order.
Pairs Normalised(Pairs pairs)
{
    for (auto& [a, b] : pairs) {
        if (a > b)
            std::swap(a, b);
    }
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

Pairs AllPairsWithin(const std::vector<die::coord>& points, double reach)
{
    Pairs pairs;
    const auto finite = [](const die::coord& c) { return std::isfinite(c.x) && std::isfinite(c.y); };
    for (int a = 0; a < static_cast<int>(points.size()); ++a) {
        for (int b = a + 1; b < static_cast<int>(points.size()); ++b) {
            const die::coord& p = points[static_cast<std::size_t>(a)];
            const die::coord& q = points[static_cast<std::size_t>(b)];
            if (!finite(p) || !finite(q) || (std::abs(p.x - q.x) <= reach && std::abs(p.y - q.y) <= reach))
                pairs.emplace_back(a, b);
        }
    }
    return pairs;
}

// Ends of rules that stand in a few columns: in each, rules of one length
// one after the other with gaps now and then, their ends jittered by less
// and by more than the reach; a few ends lie apart or are not finite.
std::vector<die::coord> Comb(std::mt19937& engine, int rules, int columns, double columnGap)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<die::coord> points;
    for (int r = 0; r < rules; ++r) {
        const double x = (r % columns) * columnGap;
        const double y = 2.0 * (r / columns) + (unit(engine) < 0.1 ? 0.5 : 0.0);
        const auto jitter = [&]() { return unit(engine) < 0.3 ? 0.03 * (unit(engine) - 0.5) : 0.0; };
        points.push_back({x + jitter(), y + jitter()});
        points.push_back({x + jitter(), y + 2.0 + jitter()});
    }
    points.push_back({1e9, -1e9});
    points.push_back({std::numeric_limits<double>::quiet_NaN(), 0.0});
    return points;
}

TEST(OutlinePoints, NearPairsAreThoseOfComparingEveryPair)
{
    constexpr double kReach = 0.02;
    struct Case {
        int rules;
        int columns;
        double columnGap;
    };
    // A scattered figure's few ends per x, one column of ends at one x, two
    // columns closer than the reach, and columns the sweep passes one by one,
    // right and left of x = 0.
    const Case cases[] = {{60, 60, 0.5}, {600, 1, 0.0}, {600, 2, 0.01}, {600, 3, 0.05}, {600, 40, -0.7}};
    std::mt19937 engine(5);
    for (const Case& c : cases) {
        const std::vector<die::coord> points = Comb(engine, c.rules, c.columns, c.columnGap);
        OutlinePoints sweep;
        for (int i = 0; i < static_cast<int>(points.size()); ++i)
            sweep.Add(i, points[static_cast<std::size_t>(i)]);
        const Pairs found = Normalised(sweep.NearPairs(kReach));
        EXPECT_EQ(found, AllPairsWithin(points, kReach)) << c.rules << " rules in " << c.columns << " columns";
        EXPECT_EQ(std::adjacent_find(found.begin(), found.end()), found.end()) << "each pair once";
    }
}

} // namespace
