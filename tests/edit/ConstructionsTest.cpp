// The angle bisector, the polygon, the rectangle by its centre and the side
// a parallel's offset takes.
#include "section/EditGeometry.h"
#include "section/SectionFixture.h"

#include "element/Ellipse.h"
#include "edit/Constructions.h"
#include "edit/OwnStep.h"

#include <cmath>
#include <numbers>

namespace {

using sectiontest::Ends;
using sectiontest::ExpectAt;
using sectiontest::ExpectLine;
using sectiontest::ExpectSmooth;
using Constructions = sectiontest::Drawing;

// Half the square root of two is the x and y step of a 45° direction, so 10 * kRoot is each
// component of a bisector ten long at 45°.
constexpr double kRoot = std::numbers::sqrt2 / 2.0;

TEST_F(Constructions, TheBisectorRunsFromTheCornerIntoThePickedAngle)
{
    // Each case gives two lines by their ends, one pick on each and the bisector's expected ends.
    // The bisector starts at the lines' crossing and runs ten long between the picked arms.
    const struct {
        const char* name;
        Ends first;
        Ends second;
        die::coord pick1;
        die::coord pick2;
        Ends bisector;
    } cases[] = {
        {"lines from one node", {{0, 0}, {10, 10}}, {{0, 0}, {-10, 10}}, {8, 8}, {-8, 8}, {{0, 0}, {0, 10}}},
        {"picked on the near halves of crossing lines", {{-10, -10}, {10, 10}}, {{10, -10}, {-10, 10}}, {-8, -8},
         {8, -8}, {{0, 0}, {0, -10}}},
        // A vertical line keeps its direction: the corner is the true one.
        {"vertical line and a far one", {{0, 10}, {0, 11}}, {{5, -1000}, {100, -1000}}, {0, 10.5}, {50, -1000},
         {{0, -1000}, {10 * kRoot, -1000 + 10 * kRoot}}},
    };
    // A fresh node table, undo manager and section for each case keep the slots starting at 0. The
    // two lines take slots 0 and 1, so the bisector is checked in slot 2.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NodeTable nodes2;
        CUndoManager undo2(&nodes2);
        Section s(&nodes2, nullptr, &undo2);
        CElement* a = s.AddLine3(c.first.start.x, c.first.start.y, c.first.end.x, c.first.end.y, true, 1).Get();
        CElement* b = s.AddLine3(c.second.start.x, c.second.start.y, c.second.end.x, c.second.end.y, true, 1).Get();
        // The 10 is the bisector's length. In the third case the corner is (0, -1000), and the
        // picks lie up the vertical line and right along the horizontal one. The bisector
        // therefore heads at 45° to about (7.071, -992.929).
        edit::AddAngleBisector(s, a, b, c.pick1.x, c.pick1.y, c.pick2.x, c.pick2.y, 10, edittest::NoStep());
        ExpectLine(s, 2, c.bisector);
    }
}

TEST_F(Constructions, NoBisectorWithoutALengthTwoLinesOrACorner)
{
    // These six elements fill slots 0 to 5, so any bisector drawn below lands in slot 6.
    CLine* a = Line(0, 0, 10, 0);
    CLine* parallel = Line(0, 5, 10, 5);
    CLine* nearlyParallel = Line(0, 8, 10, 8.0104); // nodes keep the nearest micrometre: 8.010
    CLine* upright = Line(30, 0, 30, 10);
    CLine* uprightLonger = Line(40, 0, 40, 30);
    CArc* arc = Arc(0, 50, 10, 50, -10, 50);
    // Each of these adds nothing: parallel lines, two upright lines, a line with an arc, a line
    // with itself, and a zero length.
    edit::AddAngleBisector(section, a, parallel, 5, 0, 5, 5, 10, edittest::NoStep());
    edit::AddAngleBisector(section, upright, uprightLonger, 30, 5, 40, 5, 10, edittest::NoStep());
    edit::AddAngleBisector(section, a, arc, 5, 0, 0, 60, 10, edittest::NoStep());
    edit::AddAngleBisector(section, a, a, 5, 0, 5, 0, 10, edittest::NoStep());
    edit::AddAngleBisector(section, a, nearlyParallel, 5, 0, 5, 8, 0, edittest::NoStep());
    // None of the five calls above added an element.
    EXPECT_EQ(section.GetElement(6), nullptr);
    // The stored end 8.010 gives a slope of 0.001. The line y = 8 + 0.001x therefore meets y = 0
    // at x = -8000, where the bisector starts.
    edit::AddAngleBisector(section, a, nearlyParallel, 5, 0, 5, 8, 10, edittest::NoStep()); // they meet, far away
    ASSERT_NE(section.GetElement(6), nullptr);
    EXPECT_NEAR(sectiontest::LineEnds(section, 6).start.x, -8000, 1e-2);
}

TEST_F(Constructions, APolygonStartsWithItsBottomEdge)
{
    // The arguments are centre (0, 0), four sides ten long and no turn. The true leaves the new
    // edges selected, as the selection count checks.
    edit::AddPolygon(section, 0, 0, 4, 10, 0, true, edittest::NoStep());
    // The square is drawn anticlockwise from its bottom edge.
    ExpectLine(section, 0, {{-5, -5}, {5, -5}});
    ExpectLine(section, 1, {{5, -5}, {5, 5}});
    ExpectLine(section, 2, {{5, 5}, {-5, 5}});
    ExpectLine(section, 3, {{-5, 5}, {-5, -5}});
    EXPECT_EQ(section.GetElement(4), nullptr);
    EXPECT_EQ(section.GetSelectedCount(), 4);
    for (int i = 0; i < 4; ++i) // closed on shared nodes
        EXPECT_EQ(static_cast<CLine*>(section.GetElement(i))->GetEndNode(),
                  static_cast<CLine*>(section.GetElement((i + 1) % 4))->GetStartNode());

    // A second section on the fixture's nodes and undo manager starts its own slots at 0.
    Section turned(&nodes, nullptr, &undo);
    // A hexagon of side 10 about (100, 0) is turned by 90°. Its bottom edge becomes the right one,
    // and its six edges total 60.
    edit::AddPolygon(turned, 100, 0, 6, 10, 90, false, edittest::NoStep());
    const Ends first = sectiontest::LineEnds(turned, 0);
    // The tolerance of a few micrometres allows for nodes rounding coordinates.
    EXPECT_NEAR(first.start.x, first.end.x, 2e-3); // the first edge now stands on the right
    EXPECT_GT(first.start.x, 100);
    EXPECT_NEAR(turned.GetLineLength(-1, 0), 60, 1e-2);
    EXPECT_EQ(turned.GetSelectedCount(), 0);

    Section none(&nodes, nullptr, &undo);
    // Each of these draws nothing: two sides, a zero side length and a NaN turn.
    edit::AddPolygon(none, 0, 0, 2, 10, 0, false, edittest::NoStep());
    edit::AddPolygon(none, 0, 0, 5, 0, 0, false, edittest::NoStep());
    edit::AddPolygon(none, 0, 0, 5, 10, std::nan(""), false, edittest::NoStep());
    EXPECT_EQ(none.begin(), none.end());
}

TEST_F(Constructions, ARectangleHasItsSidesAndCornerArcsInOneStep)
{
    const struct {
        const char* name;
        double width;
        double height;
        double radius;
        int lines;
        int arcs;
        // Cases that leave out the angle draw the rectangle unturned.
        double angle = 0.0;
    } cases[] = {
        {"square corners", 100, 50, 0, 4, 0},
        {"rounded corners", 100, 50, 10, 4, 4},
        // The radius is held to 25: the short sides vanish.
        {"radius larger than half a side", 100, 50, 40, 2, 4},
        {"negative radius", 100, 50, -5, 4, 0},
        {"rounded corners turned by 30 degrees", 100, 50, 10, 4, 4, 30},
        {"rounded corners turned by -120 degrees", 100, 50, 10, 4, 4, -120},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NodeTable nodes2;
        CUndoManager undo2(&nodes2);
        Section s(&nodes2, nullptr, &undo2);
        // InOwnStep runs the call inside one undo step titled kTextRectangle. The checks below
        // expect exactly one step, with title 59.
        edittest::InOwnStep(edit::kTextRectangle, edit::AddRectByCenter, s, die::coord{10, 20}, c.width, c.height,
                            c.radius, c.angle);
        int lines = 0;
        int arcs = 0;
        for (CElement* e : s)
            (dynamic_cast<CArc*>(e) ? arcs : lines) += 1;
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(arcs, c.arcs);
        ASSERT_EQ(undo2.GetUndoCount(), 1);
        EXPECT_EQ(undo2.NextUndo()->title, 59);
        // Each rounded corner trades 2r of straight side for a quarter circle of length πr/2, so
        // four corners take (8 - 2π)r off the perimeter. For r = 10 that gives 300 - 17.17 =
        // 282.83. The radius is clamped to 0..25, half the 50 height, so -5 counts as 0 and 40 as
        // 25.
        EXPECT_NEAR(s.GetLineLength(-1, 0),
                    2 * (c.width + c.height) - (8 - 2 * std::numbers::pi) * std::clamp(c.radius, 0.0, 25.0), 1e-2);
        // Every corner arc runs on from the side before it into the next.
        for (CElement* e : s) {
            auto* arc = dynamic_cast<CArc*>(e);
            // Once the short sides are gone, arcs meet arcs and there is no line to compare.
            if (arc == nullptr || c.lines < 4)
                continue;
            for (CElement* side : s) {
                auto* line = dynamic_cast<CLine*>(side);
                if (line != nullptr && line->GetEndNode() == arc->GetStartNode())
                    ExpectSmooth(s, *line, *arc, s.Point(arc->GetStartNode()));
                if (line != nullptr && line->GetStartNode() == arc->GetEndNode())
                    ExpectSmooth(s, *line, *arc, s.Point(arc->GetEndNode()));
            }
        }
        // The first side runs along the turned height, from the centre
        // half the width away.
        if (c.lines < 4)
            continue;
        // The first element must be one of the sides, not a corner arc.
        const auto* first = dynamic_cast<CLine*>(*s.begin());
        ASSERT_NE(first, nullptr);
        const die::coord a = s.Point(first->GetStartNode());
        const die::coord b = s.Point(first->GetEndNode());
        const double turn = c.angle * std::numbers::pi / 180.0;
        // std::remainder folds the expected direction into the range atan2 returns. For example,
        // -120° plus 90° gives -30°.
        EXPECT_NEAR(std::atan2(b.y - a.y, b.x - a.x), std::remainder(turn + std::numbers::pi / 2, 2 * std::numbers::pi),
                    1e-4);
        // The side's midpoint is taken relative to the centre (10, 20).
        const die::coord mid{(a.x + b.x) / 2 - 10, (a.y + b.y) / 2 - 20};
        // With no turn the midpoint is (-50, 0), so the side lies half the width to the left of
        // the centre.
        EXPECT_NEAR(mid.x, -c.width / 2 * std::cos(turn), 2e-3);
        EXPECT_NEAR(mid.y, -c.width / 2 * std::sin(turn), 2e-3);
    }
    // A zero width or a negative height draws nothing, and the fixture's undo manager records no
    // step.
    edittest::InOwnStep(edit::kTextRectangle, edit::AddRectByCenter, section, die::coord{0, 0}, 0, 50, 0, 0.0);
    edittest::InOwnStep(edit::kTextRectangle, edit::AddRectByCenter, section, die::coord{0, 0}, 100, -1, 0, 0.0);
    EXPECT_EQ(section.begin(), section.end());
    EXPECT_EQ(undo.GetUndoCount(), 0);
}

TEST_F(Constructions, TheParallelDistanceTakesTheSideOfTheClick)
{
    // The slots hold a rightward line, a line drawn leftwards, an upright line, a circle of radius
    // 5 about (50, 0), an ellipse with semi-axes 20 and 10 about (100, 0), and a spline.
    CLine* right = Line(0, 0, 10, 0);
    CLine* left = Line(10, 10, 0, 10);
    CLine* up = Line(20, 0, 20, 10);
    CArc* arc = Arc(50, 0, 55, 0, 45, 0);
    CElement* ellipse = section.AddEllipse3(100, 0, 20, 10, 0, true, 1).Get();
    CElement* spline = section.AddSpline1(0, 50, 10, 55, 20, 50, true, 1).Get();
    ASSERT_TRUE(ellipse && spline);
    // Mode 1 signs the distance by which side of the element's direction the click lies, with left
    // positive. Mode 2 signs it by x, with right positive, and mode 3 by y, with above positive.
    // The given sign is ignored, and mode 7 returns the magnitude. Inside a curve gives a negative
    // result, unless the distance reaches past the circle's centre or the ellipse's minor
    // semi-axis, when it stays positive.
    const struct {
        const char* name;
        CElement* element;
        die::coord q;
        double distance;
        int mode;
        double result;
    } cases[] = {
        {"left of a line", right, {5, 2}, -3, 1, 3},
        {"right of a line", right, {5, -2}, -3, 1, -3},
        {"right of a line drawn backwards", left, {5, 12}, 3, 1, -3},
        {"left of a line drawn backwards", left, {5, 8}, 3, 1, 3},
        {"left of an upright line", up, {18, 5}, 3, 1, 3},
        {"right of an upright line", up, {22, 5}, 3, 1, -3},
        {"x: right of an upright line", up, {22, 5}, 3, 2, 3},
        {"x: left of an upright line", up, {18, 5}, 3, 2, -3},
        {"y: above a line drawn backwards", left, {5, 12}, 3, 3, 3},
        {"y: below a line", right, {5, -2}, 3, 3, -3},
        {"unknown mode", right, {5, -2}, -3, 7, 3},
        {"inside an arc", arc, {50, 2}, 3, 1, -3},
        {"outside an arc", arc, {50, 8}, 3, 1, 3},
        {"inside an arc, past its centre", arc, {50, 2}, 8, 1, 8},
        {"inside an ellipse", ellipse, {105, 0}, 4, 1, -4},
        {"outside an ellipse", ellipse, {130, 0}, 4, 1, 4},
        {"inside an ellipse, past its minor axis", ellipse, {105, 0}, 12, 1, 12},
        {"left of a spline", spline, {10, 60}, 2, 1, 2},
        {"right of a spline", spline, {10, 50}, 2, 1, -2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The result is compared for exact equality, since it is the given distance with only its
        // sign chosen.
        EXPECT_DOUBLE_EQ(edit::GetParDist(section, c.element, c.q.x, c.q.y, c.distance, c.mode), c.result);
    }
}

} // namespace
