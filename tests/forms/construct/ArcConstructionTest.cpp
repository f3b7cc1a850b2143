// The arc dialog's case analysis without a window: which combinations
// enable OK, which case wins, the centre each case finds, the messages of
// the refused ones, and OK's one undo step.
#include "forms/construct/ArcConstruction.h"

#include "document/MorvekDoc.h"
#include "element/Arc.h"
#include "platform/Prompt.h"
#include "section/Section.h"

#include "common/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using dlg::ArcGeometry;
using dlg::ArcInputs;
using In = ArcInputs::Input;

// Marks each listed input as given, without setting any value.
ArcInputs Given(const std::vector<In>& inputs)
{
    ArcInputs a;
    for (In i : inputs)
        a.Give(i);
    return a;
}

// Holds one run of the case analysis: the number of the case that built the arc (0 when none did),
// the geometry that case offered, and the message numbers raised along the way, in order.
struct Solved {
    int number = 0;
    ArcGeometry arc;
    std::vector<int> messages;
};

// The callback keeps the first geometry offered and accepts it by returning true. Messages from
// refused cases stay in run.messages even when a later case builds, as the collinear-with-radius
// row shows.
Solved Solve(ArcInputs& inputs)
{
    Solved run;
    run.number = dlg::RunArcCases(
        inputs,
        [&run](const ArcGeometry& g) {
            run.arc = g;
            return true;
        },
        run.messages);
    return run;
}

// The true rows are the eleven combinations, in the order of the case numbers RunArcCases returns.
// Each false row lacks one input of a combination, for example centre, radius and a single angle.
TEST(ArcCases, OkNeedsOneOfTheElevenCombinations)
{
    const struct {
        std::vector<In> given;
        bool enough;
    } cases[] = {
        {{}, false},
        {{In::Start}, false}, // typing start x alone
        {{In::Start, In::End}, false},
        {{In::Start, In::Through, In::End}, true},
        {{In::Start, In::End, In::Centre}, true},
        {{In::Start, In::End, In::StartAngle}, true},
        {{In::Start, In::End, In::EndAngle}, true},
        {{In::Start, In::End, In::Radius}, true},
        {{In::Start, In::EndAngle, In::Centre}, true},
        {{In::StartAngle, In::End, In::Centre}, true},
        {{In::End, In::Through, In::StartAngle, In::Radius}, true},
        {{In::Start, In::Through, In::EndAngle, In::Radius}, true},
        {{In::Through, In::Centre, In::StartAngle, In::EndAngle}, true},
        {{In::Centre, In::Radius, In::StartAngle, In::EndAngle}, true},
        {{In::Centre, In::Radius, In::StartAngle}, false},
        {{In::Through, In::Centre, In::Radius, In::EndAngle}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dlg::HasEnoughInput(Given(c.given)), c.enough) << c.given.size();
}

TEST(ArcCases, ThreePointsGiveTheCircleThroughThemAndWriteTheCentreBack)
{
    // A through point level with the start is handled like any other.
    ArcInputs a = Given({In::Start, In::Through, In::End});
    // With start (0, 0), through (10, 0) and end (10, 10), the circle through the three points has
    // centre (5, 5) and radius √50. Case 1 writes that centre back into the inputs.
    a.sx = 0, a.sy = 0, a.tx = 10, a.ty = 0, a.ex = 10, a.ey = 10;
    const Solved run = Solve(a);
    ASSERT_EQ(run.number, 1);
    EXPECT_NEAR(a.cx, 5.0, 1e-9);
    EXPECT_NEAR(a.cy, 5.0, 1e-9);
    // The through point lies below the chord, off the clockwise way from
    // the start to the end: the arc runs from the end to the start.
    EXPECT_EQ(run.arc.sx, 10.0);
    EXPECT_EQ(run.arc.sy, 10.0);
    EXPECT_EQ(run.arc.ex, 0.0);
    EXPECT_EQ(run.arc.ey, 0.0);
}

TEST(ArcCases, WhatEachCaseBuilds)
{
    // This value is for the rows with a chord of 10 and radius 6: the half chord is 5, so the
    // centre lies √(36 − 25) = √11 from the chord's midpoint.
    const double r11 = std::sqrt(11.0);
    // In cases 3 and 4 the centre is where the line through the start or end point at the given
    // angle meets the chord's perpendicular bisector. For example, from (10, 0) to (0, 10) at
    // start angle 90, the line x = 10 meets y = x at (10, 10). From (0, 0) to (10, 10) at 135, the
    // line is parallel to the bisector x + y = 10, and message 2101 refuses it. When a centre is
    // given (cases 6, 7, 10 and 11), the angles are directions from that centre.
    const struct {
        const char* what;
        std::vector<In> given;
        // Case 5 refuses with message 157 once the chord is longer than 2r. Two rows show this:
        // 10.01 against 10, and (8, 8), whose length √128 ≈ 11.31 is over 10 even though each
        // difference is below it. When cases 2 and 5 both apply, case 2 wins and the radius is
        // ignored.
        ArcInputs values;
        // Case 10 takes its radius from the through point: from (2, 0) to (2, 5) is 5, so angles 0
        // and 180 give (7, 0) and (−3, 0). Equal angles in case 11 give the full circle, with
        // start and end both at 10·(cos 30°, sin 30°) ≈ (8.66, 5).
        int number;
        // The geometry reads as cx, cy, sx, sy, ex, ey, in that order.
        ArcGeometry arc;
        std::vector<int> messages;
    } cases[] = {
        {"S, E, centre and radius: case 2, the radius ignored",
         {In::Start, In::End, In::Centre, In::Radius},
         [] { ArcInputs v; v.sx = 10; v.ex = -10; v.radius = 3; return v; }(),
         2, {0, 0, 10, 0, -10, 0}, {}},
        {"chord equal to the diameter: the half circle", {In::Start, In::End, In::Radius},
         [] { ArcInputs v; v.ex = 10; v.radius = 5; return v; }(), 5, {5, 0, 0, 0, 10, 0}, {}},
        {"upright chord equal to the diameter", {In::Start, In::End, In::Radius},
         [] { ArcInputs v; v.ey = -10; v.radius = 5; return v; }(), 5, {0, -5, 0, 0, 0, -10}, {}},
        {"chord just longer than the diameter", {In::Start, In::End, In::Radius},
         [] { ArcInputs v; v.ex = 10.01; v.radius = 5; return v; }(), 0, {}, {157}},
        {"radius 6: centre right of S→E at h = √11", {In::Start, In::End, In::Radius},
         [] { ArcInputs v; v.ex = 10; v.radius = 6; return v; }(), 5, {5, -r11, 0, 0, 10, 0}, {}},
        {"chord of 11.3 with differences below 2r", {In::Start, In::End, In::Radius},
         [] { ArcInputs v; v.ex = 8; v.ey = 8; v.radius = 5; return v; }(), 0, {}, {157}},
        {"start angle 90: the centre straight above the start", {In::Start, In::End, In::StartAngle},
         [] { ArcInputs v; v.sx = 10; v.ex = 0; v.ey = 10; v.startAngle = 90; return v; }(), 3,
         {10, 10, 10, 0, 0, 10}, {}},
        {"chord straight up, start angle 45", {In::Start, In::End, In::StartAngle},
         [] { ArcInputs v; v.sx = 400; v.sy = 300; v.ex = 400; v.ey = 400; v.startAngle = 45; return v; }(), 3,
         {450, 350, 400, 300, 400, 400}, {}},
        {"chord straight up, start angle 90: the half circle", {In::Start, In::End, In::StartAngle},
         [] { ArcInputs v; v.ey = 10; v.startAngle = 90; return v; }(), 3, {0, 5, 0, 0, 0, 10}, {}},
        {"level chord, end angle 45", {In::Start, In::End, In::EndAngle},
         [] { ArcInputs v; v.ex = 10; v.endAngle = 45; return v; }(), 4, {5, -5, 0, 0, 10, 0}, {}},
        {"start angle 0 from (10, 0) to (0, 10): centre (0, 0)", {In::Start, In::End, In::StartAngle},
         [] { ArcInputs v; v.sx = 10; v.ey = 10; v.startAngle = 0; return v; }(), 3, {0, 0, 10, 0, 0, 10}, {}},
        {"end angle 270 from (10, 0) to (0, 10): centre (0, 0)", {In::Start, In::End, In::EndAngle},
         [] { ArcInputs v; v.sx = 10; v.ey = 10; v.endAngle = 270; return v; }(), 4, {0, 0, 10, 0, 0, 10}, {}},
        {"angle line parallel to the bisector", {In::Start, In::End, In::StartAngle},
         [] { ArcInputs v; v.sx = 0; v.sy = 0; v.ex = 10; v.ey = 10; v.startAngle = 135; return v; }(), 0, {},
         {2101}},
        {"three collinear points", {In::Start, In::Through, In::End},
         [] { ArcInputs v; v.tx = 5; v.ty = 5; v.ex = 10; v.ey = 10; return v; }(), 0, {}, {2100}},
        {"collinear points fall through to the radius", {In::Start, In::Through, In::End, In::Radius},
         [] { ArcInputs v; v.tx = 5; v.ex = 10; v.radius = 6; return v; }(), 5, {5, -r11, 0, 0, 10, 0}, {2100}},
        {"S, end angle, centre", {In::Start, In::EndAngle, In::Centre},
         [] { ArcInputs v; v.cx = 1; v.sx = 3; v.endAngle = 90; return v; }(), 6, {1, 0, 3, 0, 1, 2}, {}},
        {"start angle, E, centre", {In::StartAngle, In::End, In::Centre},
         [] { ArcInputs v; v.ey = 4; v.startAngle = 180; return v; }(), 7, {0, 0, -4, 0, 0, 4}, {}},
        {"through, centre and both angles: radius from the through point",
         {In::Through, In::Centre, In::StartAngle, In::EndAngle},
         [] { ArcInputs v; v.cx = 2; v.tx = 2; v.ty = 5; v.startAngle = 0; v.endAngle = 180; return v; }(), 10,
         {2, 0, 7, 0, -3, 0}, {}},
        {"centre, radius, angles 30 and 30: the full circle", {In::Centre, In::Radius, In::StartAngle, In::EndAngle},
         [] { ArcInputs v; v.radius = 10; v.startAngle = 30; v.endAngle = 30; return v; }(), 11,
         {0, 0, 10 * std::cos(std::numbers::pi / 6), 5, 10 * std::cos(std::numbers::pi / 6), 5}, {}},
    };
    for (const auto& c : cases) {
        ArcInputs a = c.values;
        for (In i : c.given)
            a.Give(i);
        const Solved run = Solve(a);
        EXPECT_EQ(run.number, c.number) << c.what;
        EXPECT_EQ(run.messages, c.messages) << c.what;
        // A missing or wrong case has already failed above, and its geometry is not the expected
        // case's to compare.
        if (run.number == 0 || run.number != c.number)
            continue;
        EXPECT_NEAR(run.arc.cx, c.arc.cx, 1e-9) << c.what;
        EXPECT_NEAR(run.arc.cy, c.arc.cy, 1e-9) << c.what;
        EXPECT_NEAR(run.arc.sx, c.arc.sx, 1e-9) << c.what;
        EXPECT_NEAR(run.arc.sy, c.arc.sy, 1e-9) << c.what;
        EXPECT_NEAR(run.arc.ex, c.arc.ex, 1e-9) << c.what;
        EXPECT_NEAR(run.arc.ey, c.arc.ey, 1e-9) << c.what;
    }
}

// Cases 8 and 9 in every quadrant: the centre lies on the chord's
// perpendicular, h from its midpoint, right of the chord's direction, at
// distance r from both ends.
TEST(ArcCases, TwoPointsAndARadiusPutTheCentreOnThePerpendicular)
{
    const double r = 10.0;
    for (int number : {8, 9}) {
        // A chord of (±6, ±8) is 10 long. With r = 10 the half chord is 5 and h = √(100 − 25) ≈
        // 8.66, and the four sign pairs put the chord in each quadrant.
        for (const auto& [dx, dy] : {std::pair{6.0, 8.0}, {-6.0, 8.0}, {-6.0, -8.0}, {6.0, -8.0}}) {
            ArcInputs a;
            double px = 3, py = -2; // the chord's first end
            a.radius = r;
            if (number == 8) {
                // Case 8 takes its chord from the through point to the end, and case 9 from the
                // start to the through point; both chords begin at (3, −2).
                a.Give(In::End), a.Give(In::Through), a.Give(In::StartAngle), a.Give(In::Radius);
                a.tx = px, a.ty = py, a.ex = px + dx, a.ey = py + dy;
            } else {
                a.Give(In::Start), a.Give(In::Through), a.Give(In::EndAngle), a.Give(In::Radius);
                a.sx = px, a.sy = py, a.tx = px + dx, a.ty = py + dy;
            }
            const Solved run = Solve(a);
            ASSERT_EQ(run.number, number) << dx << " " << dy;
            const double mx = px + dx / 2, my = py + dy / 2;
            const double h = std::sqrt(r * r - 25.0);
            // On the perpendicular: (C − M) · chord = 0; right of it: cross < 0.
            EXPECT_NEAR((run.arc.cx - mx) * dx + (run.arc.cy - my) * dy, 0.0, 1e-9) << number << " " << dx << " " << dy;
            EXPECT_NEAR(std::hypot(run.arc.cx - mx, run.arc.cy - my), h, 1e-9);
            // The cross product of the chord with C − M being below zero means the centre lies
            // right of the chord's direction.
            EXPECT_LT(dx * (run.arc.cy - my) - dy * (run.arc.cx - mx), 0.0);
            EXPECT_NEAR(std::hypot(run.arc.cx - px, run.arc.cy - py), r, 1e-9);
        }
    }
    // A chord that case 5 refuses is refused here too.
    ArcInputs a = Given({In::End, In::Through, In::StartAngle, In::Radius});
    // The chord ending at (10, 0) is longer than the diameter of 9.8.
    a.ex = 10, a.radius = 4.9;
    EXPECT_EQ(Solve(a).messages, std::vector<int>{157});
}

// Runs the real OK path on a document. Prompts are scripted, so warnings are recorded in
// prompt_.texts() and can be counted.
class ArcOkTest : public testing::Test {
protected:
    int Arcs()
    {
        int n = 0;
        for (CElement* e : *doc_.GetDrawing().GetCurrentSection())
            n += dynamic_cast<CArc*>(e) != nullptr;
        return n;
    }
    // The arc OK made, and its start and end points.
    struct Made {
        CArc* arc = nullptr;
        die::coord start, end;
    };
    // Takes the last arc in the current section and resolves its start and end nodes to points in
    // that section. The tests undo each arc before making the next, so only one is ever found.
    Made MadeArc()
    {
        Made made;
        for (CElement* e : *doc_.GetDrawing().GetCurrentSection())
            if (auto* found = dynamic_cast<CArc*>(e))
                made.arc = found;
        if (made.arc != nullptr) {
            const Section& layer = *doc_.GetDrawing().GetCurrentSection();
            made.start = layer.Point(made.arc->GetStartNode());
            made.end = layer.Point(made.arc->GetEndNode());
        }
        return made;
    }
    // Members are built in declaration order. The scripted prompt exists before installed_
    // installs it, and the document is built last, while that prompt is installed. Destruction
    // runs in reverse order, so the document goes first.
    test::ScopedTestEnvironment env_;
    platform::ScriptedPrompt prompt_;
    platform::ScopedOverride<platform::Prompt*> installed_ = platform::installPrompt(prompt_);
    CMorvekDoc doc_;
};

TEST_F(ArcOkTest, AnArcIsOneUndoStepAndARefusalLeavesNone)
{
    ArcInputs a = Given({In::Start, In::Through, In::End});
    // Start (−10, 0), through (0, 10) and end (10, 0) give a half circle over the top.
    a.sx = -10, a.tx = 0, a.ty = 10, a.ex = 10;
    ASSERT_TRUE(dlg::AddArcFromInputs(doc_, a));
    EXPECT_EQ(Arcs(), 1);
    // OK records the arc as exactly one undo step, titled kTextArcTitle, and closes that step.
    ASSERT_EQ(doc_.GetDrawing().Undo().GetUndoCount(), 1);
    EXPECT_EQ(doc_.GetDrawing().Undo().NextUndo()->title, dlg::kTextArcTitle);
    EXPECT_FALSE(doc_.GetDrawing().Undo().HasOpenStep());
    EXPECT_TRUE(doc_.IsModified());

    ArcInputs refused = Given({In::Start, In::End, In::StartAngle});
    // From (0, 0) to (10, 10), the line at 135° through the start is parallel to the bisector x +
    // y = 10, so no centre exists.
    refused.sx = 0, refused.ex = 10, refused.ey = 10, refused.startAngle = 135;
    EXPECT_FALSE(dlg::AddArcFromInputs(doc_, refused));
    EXPECT_EQ(Arcs(), 1);
    EXPECT_EQ(doc_.GetDrawing().Undo().GetUndoCount(), 1) << "no empty step";
    EXPECT_FALSE(doc_.GetDrawing().Undo().HasOpenStep());
    EXPECT_EQ(prompt_.texts().size(), 1) << "the angle's line never meets the bisector: one warning";
    EXPECT_EQ(refused.ey, 10.0) << "the values stay";
}

// Centre, radius and both angles: the arc runs clockwise from the start
// angle's point to the end angle's point, as the dialog's sketch draws it
// (start point top left at 135, end point top right at 45, the arc over the
// top between them). Checked on the element made: its nodes, its sweep and
// the point halfway along it.
TEST_F(ArcOkTest, CentreRadiusAndAnglesRunClockwiseFromTheStartAngleAsTheSketchShows)
{
    // q = 40·cos 45° ≈ 28.28, the offset of a 45° point on the radius-40 circle around (200, 200).
    const double q = 40.0 / std::numbers::sqrt2; // 28.28
    const struct {
        const char* what;
        double startAngle, endAngle;
        die::coord start, end, middle;
        double sweep;
    } cases[] = {
        {"the sketch's arc: 135 to 45 over the top", 135, 45, {200 - q, 200 + q}, {200 + q, 200 + q}, {200, 240},
         std::numbers::pi / 2},
        {"0 to 90: three quarters through the bottom left", 0, 90, {240, 200}, {200, 240}, {200 - q, 200 - q},
         3 * std::numbers::pi / 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ArcInputs a = Given({In::Centre, In::Radius, In::StartAngle, In::EndAngle});
        a.cx = 200, a.cy = 200, a.radius = 40, a.startAngle = c.startAngle, a.endAngle = c.endAngle;
        ASSERT_TRUE(dlg::AddArcFromInputs(doc_, a));
        const auto [arc, s, e] = MadeArc();
        ASSERT_NE(arc, nullptr);
        EXPECT_NEAR(s.x, c.start.x, 1e-3);
        EXPECT_NEAR(s.y, c.start.y, 1e-3);
        EXPECT_NEAR(e.x, c.end.x, 1e-3);
        EXPECT_NEAR(e.y, c.end.y, 1e-3);
        // Clockwise from 135 to 45 is a quarter over the top. From 0 clockwise to 90 passes 270,
        // which is three quarters, 3π/2.
        EXPECT_NEAR(arc->GetSweepAngle(), c.sweep, 1e-6);
        // Clockwise means decreasing angle, so the middle lies half the sweep below the start's
        // angle: 0 − 3π/4 gives (200 − q, 200 − q).
        const double half = std::atan2(s.y - 200, s.x - 200) - arc->GetSweepAngle() / 2; // clockwise
        EXPECT_NEAR(200 + 40 * std::cos(half), c.middle.x, 1e-3);
        EXPECT_NEAR(200 + 40 * std::sin(half), c.middle.y, 1e-3);
        // Undoing this arc leaves MadeArc only the next case's arc to find.
        doc_.GetDrawing().Undo().Undo();
    }
}

// Start and end point a diameter apart with the radius: the half circle
// between them, for a level chord as for any other.
TEST_F(ArcOkTest, APointPairADiameterApartGivesTheHalfCircle)
{
    ArcInputs a = Given({In::Start, In::End, In::Radius});
    // The chord of 10 with radius 5 is exactly the diameter, and case 5 builds the half circle
    // instead of refusing it.
    a.sx = 100, a.sy = 50, a.ex = 110, a.ey = 50, a.radius = 5;
    ASSERT_TRUE(dlg::AddArcFromInputs(doc_, a));
    const auto [arc, s, e] = MadeArc();
    ASSERT_NE(arc, nullptr);
    EXPECT_NEAR(s.x, 100, 1e-3);
    EXPECT_NEAR(e.x, 110, 1e-3);
    EXPECT_NEAR(arc->GetSweepAngle(), std::numbers::pi, 1e-6);
    EXPECT_TRUE(prompt_.texts().isEmpty());
}

// Start, through and end point: the arc made passes the through point on
// either side of the chord (an arc runs clockwise from its start, so one on
// the other side runs from the end to the start).
TEST_F(ArcOkTest, ThreePointsGiveTheArcThatPassesTheThroughPoint)
{
    const struct {
        const char* what;
        die::coord through, start, end;
    } cases[] = {
        {"through the top: clockwise from the start", {0, 10}, {-10, 0}, {10, 0}},
        {"through the bottom: clockwise from the end", {0, -10}, {10, 0}, {-10, 0}},
        {"through the left, near the start", {-6, -8}, {10, 0}, {-10, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ArcInputs a = Given({In::Start, In::Through, In::End});
        a.sx = -10, a.sy = 0, a.ex = 10, a.ey = 0, a.tx = c.through.x, a.ty = c.through.y;
        ASSERT_TRUE(dlg::AddArcFromInputs(doc_, a));
        const auto [arc, s, e] = MadeArc();
        ASSERT_NE(arc, nullptr);
        EXPECT_NEAR(s.x, c.start.x, 1e-9);
        EXPECT_NEAR(e.x, c.end.x, 1e-9);
        EXPECT_NEAR(arc->GetSweepAngle(), std::numbers::pi, 1e-9) << "a half circle either way";
        // The through point lies within the clockwise sweep from the start.
        const double fromStart = std::atan2(s.y, s.x) - std::atan2(c.through.y, c.through.x);
        const double within = std::fmod(fromStart + 4 * std::numbers::pi, 2 * std::numbers::pi);
        EXPECT_LT(within, arc->GetSweepAngle());
        doc_.GetDrawing().Undo().Undo();
    }
}

} // namespace
