// Edge on layouts of figures that touch, so that every rule is connected to
// every other and the group at the rightmost end is the whole layout: the
// contour there runs along the outside of everything, and Edge builds the
// graph of what lies along the outside alone. On random lattices of
// touching figures (each drawn whole, so that shared sides lie twice), with
// holes and flaps along the outside, rounded corners, creases, open chains,
// rules sticking out that the graph prunes and slanted rules across it all,
// the outline must be the one the whole graph gives: the same bytes and the
// same result.
#include "edit/OutlineLayouts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

using edittest::AddFigure;
using edittest::CompareEdgeWithWholeGraph;
using edittest::EdgeAndWhole;
using edittest::LayoutAdds;

// Figures in columns and rows of at least these counts and up to 7 more,
// with a hole in the lattice at this share of the places.
struct LatticeSize {
    int columns = 30;
    int rows = 16;
    double holes = 0.12;
};

LayoutAdds TouchingLayout(std::mt19937& engine, const LatticeSize& least = LatticeSize{})
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    LayoutAdds adds;
    const auto line = [&adds](double x1, double y1, double x2, double y2) {
        adds.push_back([=](Section& s) { (void)s.AddLine3(x1, y1, x2, y2, true, 1); });
    };
    // Wider than the strips Edge feeds first, so that it follows the group
    // on demand, and large against what lies along the outside.
    const int columns = least.columns + static_cast<int>(engine() % 8);
    const int rows = least.rows + static_cast<int>(engine() % 8);
    const std::vector<double> xs = edittest::LatticeLines(engine, columns, 60.0, 90.0);
    const std::vector<double> ys = edittest::LatticeLines(engine, rows, 50.0, 80.0);
    const double width = xs.back();
    const double height = ys.back();
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) {
            const double x1 = xs[static_cast<std::size_t>(c)];
            const double x2 = xs[static_cast<std::size_t>(c) + 1];
            const double y1 = ys[static_cast<std::size_t>(r)];
            const double y2 = ys[static_cast<std::size_t>(r) + 1];
            if (unit(engine) < least.holes)
                continue; // a hole, a notch where it is on the outside
            AddFigure(adds, line, x1, y1, x2, y2, unit(engine) < 0.2);
            const double pick = unit(engine);
            if (pick < 0.2) // a crease across
                line(x1, (y1 + y2) / 2, x2, (y1 + y2) / 2);
            else if (pick < 0.3) // an open chain inside
                line(x1 + 3.0, y1 + 3.0, (x1 + x2) / 2, (y1 + y2) / 2);
            // A flap on the outside, or a rule sticking out there.
            const double out = unit(engine);
            if (r + 1 == rows && out < 0.3) {
                line(x2, y2, x2 - 4.0, y2 + 12.0);
                line(x2 - 4.0, y2 + 12.0, x1 + 4.0, y2 + 12.0);
                line(x1 + 4.0, y2 + 12.0, x1, y2);
            } else if (c + 1 == columns && out < 0.3) {
                line(x2, y1, x2 + 15.0, y1 + 4.0);
                line(x2 + 15.0, y1 + 4.0, x2 + 15.0, y2 - 4.0);
                line(x2 + 15.0, y2 - 4.0, x2, y2);
            } else if (r == 0 && out < 0.15) {
                line((x1 + x2) / 2, y1, (x1 + x2) / 2, y1 - 20.0);
            } else if (c == 0 && out < 0.15) {
                line(x1, (y1 + y2) / 2, x1 - 20.0, (y1 + y2) / 2);
            }
        }
    }
    // Slanted rules across, past the lattice at both ends.
    const int slanted = static_cast<int>(engine() % 4);
    for (int k = 0; k < slanted; ++k)
        line(-10.0 + (width + 20.0) * unit(engine), -10.0, -10.0 + (width + 20.0) * unit(engine), height + 10.0);
    std::shuffle(adds.begin(), adds.end(), engine);
    return adds;
}

TEST(OutlineTouchingEdge, EdgeGivesTheOutlineOfTheWholeGraph)
{
    std::mt19937 engine(2468);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int made = 0;
    constexpr int kRounds = 24;
    for (int round = 0; round < kRounds; ++round) {
        const LayoutAdds adds = TouchingLayout(engine);
        const double distance = (unit(engine) < 0.5 ? -1.0 : 1.0) * (1.0 + 4.0 * unit(engine));
        // Every other round with the index a click makes.
        const EdgeAndWhole outlines = CompareEdgeWithWholeGraph(adds, distance, round % 2 == 1);
        EXPECT_EQ(outlines.edge, outlines.whole) << "round " << round;
        EXPECT_EQ(outlines.edgeBytes, outlines.wholeBytes) << "round " << round;
        made += outlines.edge == 0.0;
        if (::testing::Test::HasFailure())
            return;
    }
    EXPECT_GT(made, kRounds / 2);
}


// A layout so tall, with no hole to part its right column, that the group in
// the first strip Edge feeds is larger than a figure already: Edge follows
// it on demand from that strip, with no index made before.
TEST(OutlineTouchingEdge, ATallLayoutGivesTheOutlineOfTheWholeGraph)
{
    std::mt19937 engine(1357);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    constexpr int kRounds = 3;
    for (int round = 0; round < kRounds; ++round) {
        const LayoutAdds adds = TouchingLayout(engine, LatticeSize{8, 72, 0.0});
        const double distance = (unit(engine) < 0.5 ? -1.0 : 1.0) * (1.0 + 4.0 * unit(engine));
        const EdgeAndWhole outlines = CompareEdgeWithWholeGraph(adds, distance);
        EXPECT_EQ(outlines.edge, outlines.whole) << "round " << round;
        EXPECT_EQ(outlines.edgeBytes, outlines.wholeBytes) << "round " << round;
        if (::testing::Test::HasFailure())
            return;
    }
}

} // namespace
