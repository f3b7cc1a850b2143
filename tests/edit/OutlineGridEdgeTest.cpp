// Edge on layouts of a grid of long rules across figures (as a die's rules
// between its cartons run across the sheet): the group at the rightmost end
// runs far past the strip Edge feeds first and is grown whole from the
// section's outline index (made before Edge or not). On random such
// layouts, some rules slanted, overhanging or left short, figures between
// them or crossing them, rounded corners, two line types and a line type
// filter, the outline must be the one the whole graph gives: the same bytes
// and the same result.
#include "edit/Outline.h"
#include "edit/OutlineLayer.h"
#include "edit/OutlineLayouts.h"
#include "section/OutlineIndex.h"
#include "section/UndoTransaction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <vector>

namespace {

using edittest::AddFigure;
using edittest::Layer;
using edittest::LayoutAdds;
using edittest::WholeGraphOutline;

// The elements of a random grid layout, each a call that adds it, in the
// order they are to be added.
LayoutAdds GridLayout(std::mt19937& engine)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    LayoutAdds adds;
    const auto line = [&](double x1, double y1, double x2, double y2) {
        const int type = unit(engine) < 0.8 ? 1 : 2;
        adds.push_back([=](Section& s) { (void)s.AddLine3(x1, y1, x2, y2, true, type); });
    };
    const int columns = 4 + static_cast<int>(engine() % 7);
    const int rows = 2 + static_cast<int>(engine() % 6);
    const double pitchX = 120.0 + 60.0 * unit(engine);
    const double pitchY = 100.0 + 60.0 * unit(engine);
    const double width = columns * pitchX;
    const double height = rows * pitchY;
    // The rules: past the outer ones by an overhang (none: the corners
    // meet), some slanted a little, some stopping short of the far side.
    const double overhang = unit(engine) < 0.3 ? 0.0 : 20.0 * unit(engine);
    const auto end = [&](double full) { return unit(engine) < 0.15 ? full * (0.4 + 0.5 * unit(engine)) : full; };
    for (int c = 0; c <= columns; ++c) {
        const double x = c * pitchX;
        const double lean = unit(engine) < 0.2 ? 10.0 * (unit(engine) - 0.5) : 0.0;
        line(x, -overhang, x + lean, end(height + overhang));
    }
    for (int r = 0; r <= rows; ++r) {
        const double y = r * pitchY;
        const double lean = unit(engine) < 0.2 ? 10.0 * (unit(engine) - 0.5) : 0.0;
        line(-overhang, y, end(width + overhang), y + lean);
    }
    // Figures in the cells: clear of the rules, touching one, or across one.
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) {
            const double pick = unit(engine);
            if (pick < 0.3)
                continue;
            const double margin = pick < 0.8 ? 6.0 : (pick < 0.9 ? 0.0 : -15.0);
            const double left = c * pitchX + margin;
            const double bottom = r * pitchY + margin;
            const double right = (c + 1) * pitchX - 6.0 - 20.0 * unit(engine);
            const double top = (r + 1) * pitchY - 6.0 - 20.0 * unit(engine);
            AddFigure(adds, line, left, bottom, right, top, unit(engine) < 0.3);
        }
    }
    // Now and then a figure right of the grid, level with a row.
    if (unit(engine) < 0.3) {
        const double left = width + overhang + 5.0 + 40.0 * unit(engine);
        const double bottom = pitchY * static_cast<double>(engine() % static_cast<unsigned>(rows));
        line(left, bottom, left + 30.0, bottom);
        line(left + 30.0, bottom, left + 30.0, bottom + 40.0);
        line(left + 30.0, bottom + 40.0, left, bottom + 40.0);
        line(left, bottom + 40.0, left, bottom);
    }
    std::shuffle(adds.begin(), adds.end(), engine);
    return adds;
}

TEST(OutlineGridEdge, EdgeGivesTheOutlineOfTheWholeGraph)
{
    std::mt19937 engine(4321);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int made = 0;
    constexpr int kRounds = 120;
    for (int round = 0; round < kRounds; ++round) {
        const LayoutAdds adds = GridLayout(engine);
        const double distance = (unit(engine) < 0.5 ? -1.0 : 1.0) * (1.0 + 8.0 * unit(engine));
        const int filter = unit(engine) < 0.7 ? -1 : 1 + static_cast<int>(engine() % 2);
        const double fillet = unit(engine) < 0.2 ? 2.0 : 0.0;
        Layer edge;
        Layer whole;
        edittest::AddSelected(edge, adds);
        edittest::AddSelected(whole, adds);
        if (round % 2 == 1) {
            // The layer's outline index made first, as a click makes it:
            // Edge then feeds its groups on demand from the first strip.
            std::vector<int> found;
            edge.section.GetOutlineIndex().Query(edge.section, BoundingBox{}, found);
        }
        UndoTransaction edgeStep(edge.undo, edit::kTextOutline, &edge.section);
        const double result = edit::DoOutline(edge.section, distance, filter, 3, fillet, true, true, false,
                                              OutlineClipWindow{}, edgeStep);
        UndoTransaction wholeStep(whole.undo, edit::kTextOutline, &whole.section);
        EXPECT_EQ(result, WholeGraphOutline(whole.section, distance, filter, 3, fillet, wholeStep)) << "round " << round;
        EXPECT_EQ(edge.Bytes(), whole.Bytes()) << "round " << round;
        made += result == 0.0;
        if (::testing::Test::HasFailure())
            return;
    }
    EXPECT_GT(made, kRounds / 2);
}

} // namespace
