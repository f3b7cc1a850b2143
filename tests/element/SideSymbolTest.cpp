/*
 * Tests the two side symbols, the separation rule and the stripper wood, each built on one node
 * through Make: the figures drawn for side 0 and side 1, switching the side with the shift wheel,
 * extents that stay at the node whatever the figure covers, and edits that move only the node.
 * Expected figures are written once with a sign s, 1 for side 0 and -1 for side 1, so one list
 * serves both sides.
 */
#include "SymbolFixture.h"

#include "element/SideSymbol.h"

namespace {

using elementtest::Circle;
using elementtest::Figure;
using elementtest::Line;

class SideSymbol : public elementtest::Symbols {
protected:
    // Builds a symbol of the given class on a node added to the fixture's store at (x, y), with
    // the side already set.
    template <typename Class>
    std::unique_ptr<Class> Make(double x, double y, bool side)
    {
        auto s = std::make_unique<Class>(&nodes, nullptr, 0);
        s->SetNode(Node(x, y));
        s->SetSide(side);
        return s;
    }
};

TEST_F(SideSymbol, SeparationRuleFiguresOnBothSides)
{
    // Side 1 mirrors the separation rule in x only: the open rectangle and the two radius 3
    // circles change sides, while the circles at y -15 and -55 keep their y and move from x 100 to
    // -100.
    for (const double s : {1.0, -1.0}) {
        auto rule = Make<CSeparationRule>(0, 0, s < 0);
        ExpectFigures(*rule, {Line({1.5 * s, 1}, {31.5 * s, 1}), Line({31.5 * s, 1}, {31.5 * s, -1}),
                              Line({31.5 * s, -1}, {1.5 * s, -1}), Circle({23.5 * s, 12.5}, 3),
                              Circle({23.5 * s, -12.5}, 3), Circle({100 * s, -15}, 2.8),
                              Circle({100 * s, -55}, 2.8)});
    }
}

TEST_F(SideSymbol, StripperWoodFiguresOnBothSides)
{
    // A rectangle 14 wide and 19 tall starting at height k; for k = 130 on side 1 it spans y -130
    // to -149.
    const auto rectangle = [](double k, double s) {
        return std::vector<Figure>{Line({-7, k * s}, {7, k * s}), Line({7, k * s}, {7, (k + 19) * s}),
                                   Line({7, (k + 19) * s}, {-7, (k + 19) * s}), Line({-7, (k + 19) * s}, {-7, k * s})};
    };
    // Side 1 mirrors the stripper wood in y: one circle, then three rectangles, each followed by
    // its circle, 1 + 3 × 5 = 16 figures.
    for (const double s : {1.0, -1.0}) {
        std::vector<Figure> expected{Circle({0, 12.5 * s}, 0.5)};
        for (const auto& [k, hole] : {std::pair{130.0, 314.0}, std::pair{479.0, 663.0}, std::pair{828.0, 993.0}}) {
            const std::vector<Figure> r = rectangle(k, s);
            expected.insert(expected.end(), r.begin(), r.end());
            expected.push_back(Circle({0, hole * s}, 0.5));
        }
        auto board = Make<CStripperWood>(0, 0, s < 0);
        ExpectFigures(*board, expected);
    }
    // Side 1: the last circle at (0, −993), the first rectangle from y −130
    // to −149.
    auto down = Make<CStripperWood>(0, 0, true);
    const auto figures = FiguresOf(*down);
    ASSERT_EQ(figures.size(), 16u);
    EXPECT_EQ(figures.back().points[0], (die::coord{0, -993}));
    EXPECT_EQ(figures[1].points[0], (die::coord{-7, -130}));
    // figures[1] is the first rectangle's first edge and figures[2] its second, which ends at the
    // corner (7, -149).
    EXPECT_EQ(figures[2].points[1], (die::coord{7, -149}));
}

TEST_F(SideSymbol, ShiftWheelSwitchesTheSide)
{
    auto rule = Make<CSeparationRule>(0, 0, false);
    auto board = Make<CStripperWood>(0, 0, false);
    for (CSideSymbol* s : std::initializer_list<CSideSymbol*>{rule.get(), board.get()}) {
        // The display is built once before the wheel turns, so the dirty flag checked afterwards
        // follows the wheel.
        s->RebuildContour();
        // A positive shift-wheel step sets side 1 and a negative one sets side 0, and the value
        // returned matches the side reached; the ctrl wheel leaves the side alone.
        EXPECT_EQ(s->OnShiftWheel(120, 0, 0), 1.0);
        EXPECT_EQ(s->GetSide(), 1);
        EXPECT_TRUE(s->IsDisplayDirty());
        EXPECT_EQ(s->OnShiftWheel(-120, 0, 0), 0.0);
        EXPECT_EQ(s->GetSide(), 0);
        EXPECT_EQ(s->OnCtrlWheel(120, 0, 0), 0.0);
        EXPECT_EQ(s->GetSide(), 0);
    }
}

TEST_F(SideSymbol, ExtentsAreTheNodeWhateverTheFigure)
{
    auto board = Make<CStripperWood>(3, 4, false);
    // With these arguments every extent is the node (3, 4) itself, so the figure never widens the
    // box; GetMinY(1, false) and GetMaxY(1, false) are pinned at 1 and 4.
    EXPECT_EQ(board->GetMinX(0, true), 3);
    EXPECT_EQ(board->GetMaxX(0, true), 3);
    EXPECT_EQ(board->GetMinY(0, true), 4);
    EXPECT_EQ(board->GetMaxY(0, true), 4);
    EXPECT_EQ(board->GetMinY(1, false), 1);
    EXPECT_EQ(board->GetMaxY(1, false), 4);
    EXPECT_EQ(board->GetFullLength(), 0.0);
    // The last argument chooses the rectangle test: mode 2 fails once the rectangle starts right
    // of the node's x 3, and modes 3 and 4 disagree on the same rectangle around the node.
    EXPECT_TRUE(board->IsInRect(0, 0, 5, 5, 1));
    EXPECT_FALSE(board->IsInRect(4, 0, 5, 5, 2));
    EXPECT_TRUE(board->IsInRect(2, 3, 5, 5, 3));
    EXPECT_FALSE(board->IsInRect(2, 3, 5, 5, 4));
}

TEST_F(SideSymbol, EditsMoveOnlyTheNode)
{
    const struct {
        const char* edit;
        die::coord at;
    } cases[] = {{"move", {11, 12}}, {"rotate", {-20, 10}}, {"scale", {20, 40}}, {"mirror", {-10, 20}}};
    for (const auto& c : cases) {
        // Node (10, 20) on side 1. Moving by (1, -8) gives (11, 12), a 90 degree turn about the
        // origin gives (-20, 10), scaling by 2 gives (20, 40), and mirroring in the y axis through
        // (0, 0) and (0, 5) gives (-10, 20).
        auto rule = Make<CSeparationRule>(10, 20, true);
        rule->SetSelection(1);
        NodeRemap remap;
        const std::string edit = c.edit;
        if (edit == "move")
            rule->Move(remap, 1, -8);
        else if (edit == "rotate")
            rule->Rotate(remap, 0, 0, 90);
        else if (edit == "scale")
            rule->Scale(remap, 0, 0, 2, 2);
        else
            rule->Mirror(remap, 0, 0, 0, 5);
        EXPECT_NEAR(At(rule->GetNode()).x, c.at.x, 1e-3) << edit;
        EXPECT_NEAR(At(rule->GetNode()).y, c.at.y, 1e-3) << edit;
        // The side stays 1 even after a mirror, and the first figure point stays 1.5 left of the
        // node, as it was on side 1 before the edit.
        EXPECT_EQ(rule->GetSide(), 1) << edit;
        EXPECT_NEAR(FiguresOf(*rule)[0].points[0].x, c.at.x - 1.5, 1e-3) << edit; // the figure keeps its direction
    }
}

} // namespace
