// Edge on layouts of more segments than the first strip's feed holds before
// it first drops what lies left of the strip (about a thousand), added in
// orders that move the rightmost end on while the feed runs, on a long
// closed figure of short rules that runs on past the first strip, and on
// long closed figures whose first strip already holds a large share of them
// (a ring, which Edge builds as one whole graph at once): the outline must
// be the one the whole graph gives, the same bytes and the same result.
#include "edit/OutlineLayouts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

using edittest::AddFigure;
using edittest::CompareEdgeWithWholeGraph;
using edittest::EdgeAndWhole;
using edittest::LayoutAdds;

constexpr double kPi = 3.14159265358979323846;

void AddLine(LayoutAdds& adds, double x1, double y1, double x2, double y2)
{
    adds.push_back([=](Section& s) { (void)s.AddLine3(x1, y1, x2, y2, true, 1); });
}

// 24 columns of 12 squares (1,152 lines), a column at a time from the left
// or from the right; now and then two neighbours share a side or a bar
// joins them, so that groups run on past a strip.
LayoutAdds Squares(bool fromLeft, std::mt19937& engine)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    LayoutAdds adds;
    const auto line = [&adds](double x1, double y1, double x2, double y2) { AddLine(adds, x1, y1, x2, y2); };
    for (int k = 0; k < 24; ++k) {
        const int c = fromLeft ? k : 23 - k;
        for (int r = 0; r < 12; ++r) {
            const double left = 60.0 * c;
            const double bottom = 60.0 * r;
            const double pick = unit(engine);
            const double right = left + (pick < 0.1 ? 60.0 : 40.0); // touching the next one
            AddFigure(adds, line, left, bottom, right, bottom + 40.0, pick > 0.9);
            if (pick > 0.8 && pick <= 0.9)
                line(right, bottom + 20.0, right + 20.0, bottom + 20.0);
        }
    }
    return adds;
}

// A ring whose radius waves seven times round, of n corners, drawn from its
// leftmost corner (the rightmost end comes last); with `beside`, a square
// right of it, clear of it.
LayoutAdds Ring(int n, bool beside)
{
    LayoutAdds adds;
    const double radius = 100.0 * std::sqrt(n / 40.0);
    const auto corner = [&](int i) {
        const double a = kPi + 2.0 * kPi * i / n;
        const double r = radius + 20.0 * std::sin(7.0 * a);
        return die::coord{r * std::cos(a), r * std::sin(a)};
    };
    for (int i = 0; i < n; ++i) {
        const die::coord a = corner(i);
        const die::coord b = corner((i + 1) % n);
        AddLine(adds, a.x, a.y, b.x, b.y);
    }
    if (beside) {
        const auto line = [&adds](double x1, double y1, double x2, double y2) { AddLine(adds, x1, y1, x2, y2); };
        AddFigure(adds, line, radius + 60.0, -20.0, radius + 100.0, 20.0, false);
    }
    return adds;
}

// A band 2 m long and 30 mm high, its long sides waving rules of 2 mm,
// drawn from its left end, and a square across its right end: the first
// strip holds too small a share of it for the whole graph at once, and the
// band runs on past the strip's left side.
LayoutAdds Band()
{
    LayoutAdds adds;
    constexpr int kSteps = 1000;
    const auto wave = [](int i) { return 2.0 * std::sin(i * 0.05); };
    for (int i = 0; i < kSteps; ++i)
        AddLine(adds, 2.0 * i, wave(i), 2.0 * (i + 1), wave(i + 1));
    AddLine(adds, 2.0 * kSteps, wave(kSteps), 2.0 * kSteps, 30.0 + wave(kSteps));
    for (int i = kSteps; i > 0; --i)
        AddLine(adds, 2.0 * i, 30.0 + wave(i), 2.0 * (i - 1), 30.0 + wave(i - 1));
    AddLine(adds, 0.0, 30.0, 0.0, 0.0);
    // A square across its right end, which alone would close a contour.
    const auto line = [&adds](double x1, double y1, double x2, double y2) { AddLine(adds, x1, y1, x2, y2); };
    AddFigure(adds, line, 2.0 * kSteps - 10.0, 5.0, 2.0 * kSteps + 30.0, 25.0, false);
    return adds;
}

TEST(OutlineLargeEdge, EdgeGivesTheOutlineOfTheWholeGraph)
{
    std::mt19937 engine(2718);
    struct Case {
        std::string name;
        LayoutAdds adds;
    };
    std::vector<Case> cases{
        {"squares from the left", Squares(true, engine)},
        {"squares from the right", Squares(false, engine)},
        {"squares shuffled", Squares(true, engine)},
        {"band", Band()},
        {"ring", Ring(1500, false)},
        {"ring and a square beside it", Ring(1500, true)},
    };
    std::shuffle(cases[2].adds.begin(), cases[2].adds.end(), engine);
    for (const Case& c : cases) {
        for (const double distance : {-5.0, 3.0}) {
            const EdgeAndWhole outlines = CompareEdgeWithWholeGraph(c.adds, distance);
            EXPECT_EQ(outlines.edge, 0.0) << c.name << ", distance " << distance;
            EXPECT_EQ(outlines.edge, outlines.whole) << c.name << ", distance " << distance;
            EXPECT_EQ(outlines.edgeBytes, outlines.wholeBytes) << c.name << ", distance " << distance;
        }
    }
}

} // namespace
