// Edge builds the graph only of the groups of touching segments at the
// rightmost end (OutlineBuilder::CollectRightmostContours). On random
// layouts of figures, some touching or crossed by bars, some sharing their
// rightmost x, some with rules sticking out to the right that the graph
// prunes or open chains farthest right, the outline must be the one the
// whole graph gives: the same bytes and the same result.
#include "edit/OutlineLayouts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <vector>

namespace {

using edittest::AddFigure;
using edittest::CompareEdgeWithWholeGraph;
using edittest::EdgeAndWhole;
using edittest::LayoutAdds;

// The elements of a random layout, each a call that adds it, in the order
// they are to be added.
LayoutAdds Layout(std::mt19937& engine)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    LayoutAdds adds;
    const auto line = [&adds](double x1, double y1, double x2, double y2) {
        adds.push_back([=](Section& s) { (void)s.AddLine3(x1, y1, x2, y2, true, 1); });
    };
    const int figures = 3 + static_cast<int>(engine() % 8);
    for (int f = 0; f < figures; ++f) {
        // Right sides on a few columns, so that figures share them.
        const double right = 1000.0 + 150.0 * static_cast<double>(engine() % 3);
        const double width = 20.0 + 200.0 * unit(engine);
        const double bottom = 120.0 * static_cast<double>(engine() % 6) + 10.0 * unit(engine);
        const double height = 20.0 + 100.0 * unit(engine);
        const double left = right - width;
        const double top = bottom + height;
        AddFigure(adds, line, left, bottom, right, top, unit(engine) < 0.4);
        const double pick = unit(engine);
        if (pick < 0.2) // a rule sticking out to the right
            line(right - 10.0, bottom + height / 2, right + 30.0, bottom + height / 2);
        else if (pick < 0.35) // a bar across into the next figure up
            line(left + width / 2, bottom + height / 2, left + width / 2, bottom + 200.0);
        else if (pick < 0.45) // an open chain farthest right
            line(1400.0, bottom, 1420.0, bottom + 30.0);
    }
    std::shuffle(adds.begin(), adds.end(), engine);
    return adds;
}

TEST(OutlineRightmost, EdgeGivesTheOutlineOfTheWholeGraph)
{
    std::mt19937 engine(1234);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int made = 0;
    for (int round = 0; round < 150; ++round) {
        const LayoutAdds adds = Layout(engine);
        const double distance = (unit(engine) < 0.5 ? -1.0 : 1.0) * (1.0 + 8.0 * unit(engine));
        const EdgeAndWhole outlines = CompareEdgeWithWholeGraph(adds, distance);
        EXPECT_EQ(outlines.edge, outlines.whole) << "round " << round;
        EXPECT_EQ(outlines.edgeBytes, outlines.wholeBytes) << "round " << round;
        made += outlines.edge == 0.0;
        if (::testing::Test::HasFailure())
            return;
    }
    EXPECT_GT(made, 100);
}

} // namespace
