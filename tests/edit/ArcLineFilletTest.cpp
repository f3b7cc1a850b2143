// The fillet of an arc and a line: where the fillet lies for each way the
// line can pass the circle, in either pick order, and the refusals.
#include "section/EditGeometry.h"
#include "section/SectionFixture.h"
#include "edit/Fillets.h"
#include "edit/OwnStep.h"

#include <cmath>

namespace {

using sectiontest::Ends;
using sectiontest::ExpectAt;
using sectiontest::ExpectLine;
using sectiontest::ExpectSmooth;
using ArcLineFillet = sectiontest::Drawing;

// An arc given by its centre, start point and end point, passed to AddArc3 in that order.
struct ArcShape {
    die::coord centre;
    die::coord start;
    die::coord end;
};

// The top half of the circle of radius 10 about the origin, and nearly all
// of it above the x axis (from 170° clockwise to 10°).
const ArcShape kTopHalf{{0, 0}, {-10, 0}, {10, 0}};
// Both ends are 10 from the origin at 10° above the x axis, at 10·(cos 10°, sin 10°) on either
// side.
const ArcShape kUpperCap{{0, 0}, {-9.8481, 1.7365}, {9.8481, 1.7365}};

// Worked case: the line y = 14 with radius 3 puts the fillet centre 13 from the origin at y = 11,
// so x = √(169 − 121) = 6.9282, and the circle's tangent point is that centre scaled by 10/13,
// giving (5.3294, 8.4615). Inside the circle the centre lies 10 − r away: for the line y = 5 with
// r = 2 the centre is at y = 7 and x = √(64 − 49) = 3.8730, and the tangent point is the centre
// scaled by 10/8.
TEST_F(ArcLineFillet, TheFilletTouchesTheCircleAndTheLineWhereThePicksSay)
{
    // onLine and onCircle are the fillet's tangent points; line2 is the line after trimming, which
    // keeps the side of the line pick; arcStartMoved says whether the arc's start node or its end
    // node went to onCircle.
    const struct {
        const char* name;
        ArcShape arc;
        Ends line;
        die::coord arcPick;
        die::coord linePick;
        double radius;
        die::coord centre;
        die::coord onLine;   // tangent points
        die::coord onCircle;
        Ends line2;          // the line afterwards
        bool arcStartMoved;
    } cases[] = {
        {"line clear of the circle", kTopHalf, {{-30, 14}, {30, 14}}, {0, 10}, {20, 14}, 3, {6.9282, 11},
         {6.9282, 14}, {5.3294, 8.4615}, {{6.9282, 14}, {30, 14}}, true},
        {"line clear, picked on the other side", kTopHalf, {{-30, 14}, {30, 14}}, {0, 10}, {-20, 14}, 3,
         {-6.9282, 11}, {-6.9282, 14}, {-5.3294, 8.4615}, {{-30, 14}, {-6.9282, 14}}, false},
        {"line cuts the circle, fillet in the cap", kTopHalf, {{-30, 5}, {30, 5}}, {0, 10}, {3, 5}, 2,
         {3.8730, 7}, {3.8730, 5}, {4.8412, 8.75}, {{-30, 5}, {3.8730, 5}}, false},
        {"line cuts the circle, fillet on the centre's side", kTopHalf, {{-30, 5}, {30, 5}}, {9.9, 1.4}, {3, 5}, 2,
         {7.4162, 3}, {7.4162, 5}, {9.2702, 3.75}, {{-30, 5}, {7.4162, 5}}, true},
        {"line through the centre, picked outside", kUpperCap, {{-30, 0}, {30, 0}}, {0, 10}, {20, 0}, 3,
         {12.6491, 3}, {12.6491, 0}, {9.7301, 2.3077}, {{12.6491, 0}, {30, 0}}, false},
    };
    // Both pick orders must give the same result; FilletTitle and DoFillet take the two elements
    // in pick order, with the picks following them.
    for (const bool lineFirst : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(lineFirst ? "line picked first" : "arc picked first");
            // A fresh node table, undo manager and section for each pass, so that no nodes or undo
            // steps carry over between cases.
            NodeTable nodes2;
            CUndoManager undo2(&nodes2);
            Section s(&nodes2, nullptr, &undo2);
            CElement* arc =
                s.AddArc3(c.arc.centre.x, c.arc.centre.y, c.arc.start.x, c.arc.start.y, c.arc.end.x, c.arc.end.y,
                          true, 1)
                    .Get();
            CElement* line = s.AddLine3(c.line.start.x, c.line.start.y, c.line.end.x, c.line.end.y, true, 1).Get();
            ASSERT_TRUE(arc && line);
            // InOwnStep runs the fillet in a step of its own under the given title, so the one
            // step it leaves can be checked afterwards.
            const bool made =
                lineFirst ? edittest::InOwnStep(edit::FilletTitle(s, line, arc), edit::DoFillet, s, line, arc,
                                                c.linePick.x, c.linePick.y, c.arcPick.x, c.arcPick.y, c.radius, false)
                          : edittest::InOwnStep(edit::FilletTitle(s, arc, line), edit::DoFillet, s, arc, line,
                                                c.arcPick.x, c.arcPick.y, c.linePick.x, c.linePick.y, c.radius, false);
            ASSERT_TRUE(made);
            // The arc stays element 0 and the line element 1, and the fillet is appended as
            // element 2.
            ExpectLine(s, 1, c.line2);
            const auto* arc2 = dynamic_cast<const CArc*>(s.GetElement(0));
            const auto* fillet = dynamic_cast<const CArc*>(s.GetElement(2));
            ASSERT_TRUE(arc2 && fillet);
            // Exactly one end of the arc moves to the tangent point on the circle; the other end
            // keeps its original position.
            ExpectAt(s.Point(arc2->GetStartNode()), c.arcStartMoved ? c.onCircle : c.arc.start, "arc start");
            ExpectAt(s.Point(arc2->GetEndNode()), c.arcStartMoved ? c.arc.end : c.onCircle, "arc end");
            ExpectAt(s.Point(fillet->GetCenterNode()), c.centre, "fillet centre");
            // The tolerance covers the four-decimal expected values; the radius is measured from
            // the fillet's centre node to its start node.
            EXPECT_NEAR(die::distance(s.Point(fillet->GetCenterNode()), s.Point(fillet->GetStartNode())), c.radius,
                        2e-3);
            // The fillet must meet the trimmed line and the trimmed arc tangentially at the
            // expected tangent points.
            ExpectSmooth(s, *s.GetElement(1), *fillet, c.onLine);
            ExpectSmooth(s, *arc2, *fillet, c.onCircle);
            ASSERT_NE(undo2.NextUndo(), nullptr);
            // The step's title is the one FilletTitle gave, and it is the same in both pick
            // orders.
            EXPECT_EQ(undo2.NextUndo()->title, 181);
        }
    }
}

// A whole circle (clockwise from its top) keeps, from the tangent point on,
// the part up to where the trimmed line crosses it, which holds the pick,
// wherever its top lies; with no crossing it stays whole from the tangent
// point.
TEST_F(ArcLineFillet, AWholeCircleKeepsThePartUpToTheLine)
{
    // A whole circle is made with start and end both at (0, 10); the cases differ in the line and
    // in where the circle is picked.
    const struct {
        const char* name;
        Ends line;
        die::coord arcPick;
        die::coord linePick;
        die::coord start; // the circle afterwards
        die::coord end;
    } cases[] = {
        // The line y = 5 crosses the circle of radius 10 at (±8.6603, 5).
        {"fillet on the centre's side, picked at the bottom", {{-30, 5}, {30, 5}}, {1, -9.9}, {3, 5},
         {9.2702, 3.75}, {-8.6603, 5}},
        {"fillet in the cap, picked left of the top", {{-30, 5}, {30, 5}}, {-5, 8.66}, {3, 5}, {-8.6603, 5},
         {4.8412, 8.75}},
        {"line clear of the circle", {{-30, 14}, {30, 14}}, {0, -9.9}, {20, 14}, {5.3294, 8.4615}, {5.3294, 8.4615}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NodeTable nodes2;
        CUndoManager undo2(&nodes2);
        Section s(&nodes2, nullptr, &undo2);
        CElement* circle = s.AddArc3(0, 0, 0, 10, 0, 10, true, 1).Get();
        CElement* line = s.AddLine3(c.line.start.x, c.line.start.y, c.line.end.x, c.line.end.y, true, 1).Get();
        // The radius is 2 for the lines at y = 5 and 3 for the line at y = 14, because the
        // comparison adds 1 only when the line starts above 10.
        ASSERT_TRUE(edittest::InOwnStep(edit::kTextFillet, edit::DoFillet, s, circle, line, c.arcPick.x, c.arcPick.y,
                                        c.linePick.x, c.linePick.y, 2.0 + (c.line.start.y > 10), false));
        const auto* arc = dynamic_cast<const CArc*>(s.GetElement(0));
        const auto* fillet = dynamic_cast<const CArc*>(s.GetElement(2));
        ASSERT_TRUE(arc && fillet);
        ExpectAt(s.Point(arc->GetStartNode()), c.start, "circle start");
        ExpectAt(s.Point(arc->GetEndNode()), c.end, "circle end");
        // The circle keeps one shared node for its start and end exactly when the expected start
        // and end coincide, which happens only in the case with no crossing.
        EXPECT_EQ(arc->GetStartNode() == arc->GetEndNode(), c.start == c.end) << "whole exactly without a crossing";
    }
}

// Worked refusals: the line y = 14 lies 4 from the circle, so a radius of 1.5 (diameter 3) cannot
// reach it; the cap above y = 5 is 5 high, below a diameter of 6; on the centre's side a radius of
// 8 needs a centre at y = −3 within 10 − 8 = 2 of the origin; through the centre, a radius of 6 is
// more than half of 10.
TEST_F(ArcLineFillet, RefusedFilletsChangeNothing)
{
    const struct {
        const char* name;
        ArcShape arc;
        Ends line;
        die::coord arcPick;
        die::coord linePick;
        double radius;
    } cases[] = {
        {"radius cannot bridge the gap", kTopHalf, {{-30, 14}, {30, 14}}, {0, 10}, {20, 14}, 1.5},
        {"cap too small for the radius", kTopHalf, {{-30, 5}, {30, 5}}, {0, 10}, {3, 5}, 3},
        {"radius beyond the centre's side", kTopHalf, {{-30, 5}, {30, 5}}, {9.9, 1.4}, {3, 5}, 8},
        {"through the centre, picked inside, radius over half", kUpperCap, {{-30, 0}, {30, 0}}, {0, 10}, {3, 0}, 6},
        {"tangent point beyond the line's end", kTopHalf, {{-30, 14}, {5, 14}}, {0, 10}, {2, 14}, 3},
        {"tangent point off the arc's sweep", kTopHalf, {{-30, -14}, {30, -14}}, {0, 10}, {20, -14}, 3},
        {"zero radius", kTopHalf, {{-30, 14}, {30, 14}}, {0, 10}, {20, 14}, 0},
        // Picked at the foot of the perpendicular from the centre: the
        // fillet goes towards the end, past it.
        {"picked at the foot, tangent point past the end", kTopHalf, {{-30, 14}, {5, 14}}, {0, 10}, {0, 14}, 3},
        // The arc ends 0.002 past the tangent point (at 57.8°): trimmed, both
        // its ends would be one node, the full circle.
        {"the arc would shrink to nothing", {{0, 0}, {-10, 0}, {5.3323, 8.4597}}, {{-30, 14}, {30, 14}}, {0, 10},
         {20, 14}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NodeTable nodes2;
        CUndoManager undo2(&nodes2);
        Section s(&nodes2, nullptr, &undo2);
        CElement* arc = s.AddArc3(c.arc.centre.x, c.arc.centre.y, c.arc.start.x, c.arc.start.y, c.arc.end.x,
                                  c.arc.end.y, true, 1)
                            .Get();
        CElement* line = s.AddLine3(c.line.start.x, c.line.start.y, c.line.end.x, c.line.end.y, true, 1).Get();
        // The node count is taken after both elements are added, so any node a refused fillet
        // leaves behind would show.
        const int nodesBefore = nodes2.GetCount();
        // DoArcLineFillet takes the picks as points, with the arc first; a refusal must leave both
        // elements in place, no third element, no new nodes and no undo step.
        EXPECT_FALSE(edittest::InOwnStep(edit::kTextFillet, edit::DoArcLineFillet, s, arc, line, c.arcPick, c.linePick,
                                         c.radius, false));
        EXPECT_EQ(s.GetElement(0), arc);
        EXPECT_EQ(s.GetElement(1), line);
        EXPECT_EQ(s.GetElement(2), nullptr);
        EXPECT_EQ(nodes2.GetCount(), nodesBefore);
        EXPECT_EQ(undo2.GetUndoCount(), 0);
        // The same call with the line first and the arc second is refused for every case, even
        // with radius 3.
        EXPECT_FALSE(edittest::InOwnStep(edit::kTextFillet, edit::DoArcLineFillet, s, line, arc, c.linePick, c.arcPick,
                                         3, false)); // kinds swapped
    }
}

// Both source elements are not instanced, so the new arc's flag shows that it follows the argument
// alone.
TEST_F(ArcLineFillet, TheNewArcIsNotInstancedExactlyWhenAskedAndUndoPutsBothBack)
{
    for (const bool notInstanced : {false, true}) {
        NodeTable nodes2;
        CUndoManager undo2(&nodes2);
        Section s(&nodes2, nullptr, &undo2);
        CElement* arc = s.AddArc3(0, 0, -10, 0, 10, 0, true, 1).Get();
        CElement* line = s.AddLine3(-30, 14, 30, 14, true, 1).Get();
        arc->SetNotInstanced(1);
        line->SetNotInstanced(1);
        ASSERT_TRUE(edittest::InOwnStep(edit::kTextFillet, edit::DoArcLineFillet, s, arc, line, die::coord{0, 10},
                                        die::coord{20, 14}, 3, notInstanced));
        EXPECT_EQ(s.GetElement(2)->GetNotInstanced(), notInstanced ? 1 : 0);
        // One undo puts back both originals as the same objects: the line whole again, and the
        // arc's start back at (-10, 0).
        undo2.Undo();
        EXPECT_EQ(s.GetElement(0), arc);
        EXPECT_EQ(s.GetElement(1), line);
        EXPECT_EQ(s.GetElement(2), nullptr);
        ExpectLine(s, 1, {{-30, 14}, {30, 14}});
        ExpectAt(s.Point(static_cast<CArc*>(arc)->GetStartNode()), {-10, 0}, "arc start");
    }
}

} // namespace
