// The ellipse, dimension and relative line dialogs without their windows:
// the ellipse's rotation, fresh start and picked semi-axes; the dimension's
// controls per kind, OK's rule and the dimension it adds; the relative
// line's clamps, lengths and pen.
#include "forms/construct/DimensionFields.h"
#include "forms/construct/EllipseFields.h"
#include "forms/construct/RelativeLineFields.h"

#include "document/MorvekDoc.h"
#include "element/Arc.h"
#include "element/Ellipse.h"
#include "element/Line.h"
#include "element/Measure.h"
#include "element/NodeTable.h"
#include "platform/Prompt.h"
#include "section/Section.h"

#include "common/TempDir.h"

#include <gtest/gtest.h>

namespace {

class ConstructFieldsTest : public testing::Test {
protected:
    // The elements these tests count and look up all live in the drawing's current section.
    Section& Layer() { return *doc_.GetDrawing().GetCurrentSection(); }
    // Keeps the section's elements of type T in iteration order; the tests take back() as the
    // element added last.
    template <class T> std::vector<T*> All()
    {
        std::vector<T*> found;
        for (CElement* e : Layer())
            if (auto* t = dynamic_cast<T*>(e))
                found.push_back(t);
        return found;
    }
    test::ScopedTestEnvironment env_;
    platform::ScriptedPrompt prompt_;
    // Members are built in declaration order, so the environment and the installed prompt exist
    // before doc_ is constructed; the override stays in place for the whole test and is undone
    // only after doc_ is destroyed.
    platform::ScopedOverride<platform::Prompt*> installed_ = platform::installPrompt(prompt_);
    CMorvekDoc doc_;
};

// --- ellipse ---------------------------------------------------------------------

TEST(EllipseFields, RotationIsBroughtIntoZeroTo360)
{
    // Traced: -30 + 360 = 330, 725 - 720 = 5, -725 + 1080 = 355. A positive whole turn gives 360
    // (360 and 720), while 0 and -360 give 0.
    const std::pair<double, double> cases[] = {{-30, 330}, {725, 5}, {360, 360}, {720, 360}, {0, 0},
                                               {-360, 0},  {90, 90}, {-725, 355}};
    for (const auto& [in, out] : cases)
        EXPECT_DOUBLE_EQ(dlg::NormaliseRotation(in), out) << in;
}

TEST(EllipseFields, OkNeedsBothSemiAxesAboveZero)
{
    // OK needs both semi-axes strictly above zero; a zero or negative value in either one refuses.
    const struct {
        double first, second;
        bool ok;
    } cases[] = {{10, 5, true}, {0, 5, false}, {10, 0, false}, {-10, 5, false}, {10, -5, false}};
    for (const auto& c : cases) {
        dlg::EllipseValues v;
        v.first = c.first;
        v.second = c.second;
        EXPECT_EQ(dlg::EllipseOkEnabled(v), c.ok) << c.first << " " << c.second;
    }
}

// Open fills a semi-axis from the distance between the centre and a picked point, only while that
// semi-axis is still zero. Side point (4, 5) from centre (1, 1) is sqrt(9 + 16) = 5 for first.
// Axis point (1, 4) is 3 for second.
TEST(EllipseFields, APickedPointFillsItsSemiAxisOnlyWhileItIsZero)
{
    dlg::EllipseState state;
    state.Open();
    state.values.cx = 1;
    state.values.cy = 1;
    state.values.sideX = 4;
    state.values.sideY = 5;
    // In side-pick mode only first is filled; second stays 0 until an axis point is picked.
    state.pickMode = dlg::EllipseState::PickSide;
    state.Open();
    EXPECT_DOUBLE_EQ(state.values.first, 5.0);
    EXPECT_EQ(state.values.second, 0.0);
    state.values.first = 7; // typed
    state.values.sideX = 11;
    // The side point has moved to (11, 5), but first already holds 7, so Open leaves it.
    state.Open();
    EXPECT_EQ(state.values.first, 7.0) << "a typed value is not overwritten";
    state.values.axisX = 1;
    state.values.axisY = 4;
    state.pickMode = dlg::EllipseState::PickAxis;
    state.Open();
    EXPECT_DOUBLE_EQ(state.values.second, 3.0);
}

// A refused add changes nothing. A successful add stores the rotation normalised in the state,
// adds one ellipse and exactly one undo step, and leaves the state so that the next Open starts
// from zeros.
TEST_F(ConstructFieldsTest, EllipseOkAddsOneStepAndTheNextCommandStartsFromZeros)
{
    dlg::EllipseState state;
    state.StartCommand();
    state.Open();
    state.values.first = 0;
    state.values.second = 5;
    // Because this call is refused, the undo count below is 1, not 2.
    EXPECT_FALSE(dlg::AddEllipseFromValues(doc_, state)) << "a semi-axis of 0";
    state.values.first = 10;
    state.values.rotation = -30;
    state.values.cx = 3;
    ASSERT_TRUE(dlg::AddEllipseFromValues(doc_, state));
    // The normalised rotation is written back into the state: -30 becomes 330.
    EXPECT_EQ(state.values.rotation, 330.0);
    ASSERT_EQ(All<CEllipse>().size(), 1u);
    EXPECT_EQ(doc_.GetDrawing().Undo().GetUndoCount(), 1);
    EXPECT_EQ(doc_.GetDrawing().Undo().NextUndo()->title, dlg::kTextEllipseTitle);
    // After a successful add, reopening the same state shows zeros for centre, semi-axis and
    // rotation, not the values just used.
    state.Open();
    EXPECT_EQ(state.values.first, 0.0);
    EXPECT_EQ(state.values.cx, 0.0);
    EXPECT_EQ(state.values.rotation, 0.0);
}

// --- dimension -------------------------------------------------------------------

TEST(DimensionFields, EachKindUsesItsControls)
{
    // Horizontal, vertical and aligned kinds use the two point pickers. Angle also uses the centre
    // picker, and radius uses only the circle picker. Each picker's coordinate fields follow the
    // picker itself.
    const struct {
        int kind;
        bool points, centre, circle;
    } cases[] = {
        {dlg::kDimHorizontal, true, false, false}, {dlg::kDimVertical, true, false, false},
        {dlg::kDimAligned, true, false, false},    {dlg::kDimAngle, true, true, false},
        {dlg::kDimRadius, false, false, true},
    };
    for (const auto& c : cases) {
        const dlg::DimensionControls controls = dlg::ControlsFor(c.kind);
        EXPECT_EQ(controls.points, c.points) << c.kind;
        EXPECT_EQ(controls.pointCoords, c.points) << c.kind;
        EXPECT_EQ(controls.centre, c.centre) << c.kind;
        EXPECT_EQ(controls.centreCoords, c.centre) << c.kind;
        EXPECT_EQ(controls.circle, c.circle) << c.kind;
    }
}

// OK for radius needs the circle's centre and start nodes. Aligned needs the first and second
// nodes, and angle needs the centre as well. StartCommand followed by Open clears the nodes to -1
// and the position to 0, and takes the kind passed to StartCommand.
TEST(DimensionFields, OkNeedsTheKindsNodesOrCircle)
{
    dlg::DimensionState s;
    s.StartCommand(dlg::kDimRadius);
    s.Open();
    EXPECT_EQ(s.kind, dlg::kDimRadius);
    EXPECT_FALSE(dlg::DimensionOkEnabled(s));
    // Setting the circle's two nodes is enough for radius; no point node is needed.
    s.circleCentre = 1;
    s.circleStart = 2;
    EXPECT_TRUE(dlg::DimensionOkEnabled(s));

    s.StartCommand(dlg::kDimAligned);
    s.Open();
    EXPECT_FALSE(s.HasCircle()) << "a new command starts empty";
    s.first.node = 3;
    EXPECT_FALSE(dlg::DimensionOkEnabled(s));
    s.second.node = 4;
    EXPECT_TRUE(dlg::DimensionOkEnabled(s));
    s.kind = dlg::kDimAngle;
    EXPECT_FALSE(dlg::DimensionOkEnabled(s));
    s.centre.node = 5;
    EXPECT_TRUE(dlg::DimensionOkEnabled(s));
    // Kind changes leave the node fields alone; aligned simply does not ask for the centre.
    s.kind = dlg::kDimAligned; // switching kinds keeps the nodes
    EXPECT_EQ(s.centre.node, 5);
    EXPECT_TRUE(dlg::DimensionOkEnabled(s));

    s.StartCommand(dlg::kDimAngle);
    s.Open();
    EXPECT_EQ(s.first.node, -1);
    EXPECT_EQ(s.posX, 0.0);
    EXPECT_EQ(s.kind, dlg::kDimAngle);
}

// Nodes are a at (0, 0), b at (40, 0) and c at (0, 30). Every kind gets the same three nodes and
// the arc, so each case shows which of them its kind actually uses. The arc's own undo steps are
// counted first, in arcs, so the loop's steps can be checked on top of them.
TEST_F(ConstructFieldsTest, DimensionsGetTheDialogsCharacterSizeAndTheirKindsTitle)
{
    const int a = doc_.GetDrawing().Nodes().AddPoint(0, 0, true);
    const int b = doc_.GetDrawing().Nodes().AddPoint(40, 0, true);
    const int c = doc_.GetDrawing().Nodes().AddPoint(0, 30, true);
    const CArc* arc = static_cast<CArc*>(Layer().AddArc3(100, 0, 110, 0, 110, 0, true, 1).Get());
    ASSERT_NE(arc, nullptr);
    const int arcs = doc_.GetDrawing().Undo().GetUndoCount();

    const struct {
        int kind;
        int title;
    } cases[] = {{dlg::kDimAligned, 48}, {dlg::kDimHorizontal, 117}, {dlg::kDimAngle, 49}, {dlg::kDimRadius, 192}};
    for (const auto& k : cases) {
        dlg::DimensionState s;
        s.StartCommand(k.kind);
        s.Open();
        // Kind is set again after Open, as a choice in the combo box would do.
        s.kind = k.kind; // chosen in the combo
        s.first.node = c;
        s.second.node = b;
        s.centre.node = a;
        // TakeCircle stores the arc's nodes, which the radius kind uses as P1 and P2 below.
        ASSERT_TRUE(s.TakeCircle(arc, 0));
        if (k.kind == dlg::kDimHorizontal) {
            s.posX = 20;
            s.posY = -5;
        }
        ASSERT_TRUE(dlg::AddDimensionFromState(doc_, s)) << k.kind;
        CMeasure* m = All<CMeasure>().back();
        EXPECT_EQ(m->GetKind(), k.kind);
        // The character width 15 and height 12 come from the dialog, whatever the kind.
        EXPECT_EQ(m->CharWidthRef(), 15);
        EXPECT_EQ(m->CharHeightRef(), 12);
        // Each kind's undo step carries its own title id from the cases table.
        EXPECT_EQ(doc_.GetDrawing().Undo().NextUndo()->title, k.title);
        const die::coord at = Layer().Point(m->GetLinePoint());
        // Only the horizontal case picks a line position, (20, -5); the other kinds never pick one
        // and land at (0, 0).
        EXPECT_EQ(at.x, k.kind == dlg::kDimHorizontal ? 20.0 : 0.0) << "never picked: (0, 0)";
        EXPECT_EQ(at.y, k.kind == dlg::kDimHorizontal ? -5.0 : 0.0);
        if (k.kind == dlg::kDimRadius) {
            EXPECT_EQ(m->GetP1(), arc->GetCenterNode());
            EXPECT_EQ(m->GetP2(), arc->GetStartNode());
        } else {
            EXPECT_EQ(m->GetP1(), c);
            // The centre node reaches the measure only for the angle kind; the other kinds store
            // -1.
            EXPECT_EQ(m->GetCentre(), k.kind == dlg::kDimAngle ? a : -1);
        }
    }
    // Exactly one undo step for each of the four kinds added.
    EXPECT_EQ(doc_.GetDrawing().Undo().GetUndoCount(), arcs + 4);

    // A fresh state holding only a first node is refused, and no undo step is added.
    dlg::DimensionState missing;
    missing.Open();
    missing.first.node = a;
    EXPECT_FALSE(dlg::AddDimensionFromState(doc_, missing));
    EXPECT_EQ(doc_.GetDrawing().Undo().GetUndoCount(), arcs + 4);
}

// --- relative line ----------------------------------------------------------------

// A direction beyond ±180 is turned back by whole turns: it keeps pointing
// the same way (a clamp would draw 270, straight down, to the left).
TEST(RelativeLineFields, DirectionsAreHeldToAHalfTurnEitherWayAndShownInTheirFormat)
{
    // Traced: 200 - 360 = -160, 270 - 360 = -90, -190 + 360 = 170, and 720 turns to 0. 180 and
    // -180 are kept as given. DirectionText pads to a fixed width, so 0 shows as " 0.000", and
    // PenText pads to eight characters.
    EXPECT_EQ(dlg::DirectionText(dlg::ClampDirection(200)), QStringLiteral("-160.000"));
    EXPECT_EQ(dlg::DirectionText(dlg::ClampDirection(270)), QStringLiteral("-90.000"));
    EXPECT_EQ(dlg::DirectionText(dlg::ClampDirection(-190)), QStringLiteral("170.000"));
    EXPECT_EQ(dlg::DirectionText(dlg::ClampDirection(180)), QStringLiteral("180.000"));
    EXPECT_EQ(dlg::DirectionText(dlg::ClampDirection(-180)), QStringLiteral("-180.000"));
    EXPECT_EQ(dlg::DirectionText(dlg::ClampDirection(720)), QStringLiteral(" 0.000"));
    EXPECT_EQ(dlg::DirectionText(dlg::ClampDirection(180 + 1)), QStringLiteral("-179.000")) << "spinning down at 180";
    EXPECT_EQ(dlg::PenText(8.660254), QStringLiteral("   8.660"));
    // DialDirection takes a point relative to the dial centre, with y growing downwards. (0, 20)
    // below the centre is 270, and (-5, -5) up and to the left is 135. Its results are not brought
    // into ±180.
    EXPECT_EQ(dlg::DirectionText(dlg::DialDirection(0, 20)), QStringLiteral("270.000")) << "below the centre";
    EXPECT_EQ(dlg::DirectionText(dlg::DialDirection(20, 0)), QStringLiteral(" 0.000"));
    EXPECT_EQ(dlg::DirectionText(dlg::DialDirection(-5, -5)), QStringLiteral("135.000"));
}

// A typed length wins outright. With length 0, the length comes from the extent: dX / cos(angle)
// or dY / sin(angle), with the sign dropped. Traced: 5 / cos 60 = 10, 5 / sin 30 = 10, and |-20| /
// cos 0 = 20. A negative length is refused, and so is an extent the angle cannot reach: dX at ±90,
// or dY at 0 or 180. All zeros is Nothing, not Refused.
TEST(RelativeLineFields, TheLengthComesFromTheLengthOrAnExtent)
{
    using D = dlg::DirectionLength;
    const struct {
        double angle, length, dX, dY;
        D::Outcome outcome;
        double result;
    } cases[] = {
        {30, 10, 0, 0, D::Length, 10},
        {0, 0, -20, 0, D::Length, 20}, // the sign of dX dropped
        {60, 0, 5, 0, D::Length, 10},
        {30, 0, 0, 5, D::Length, 10},
        {0, 0, 0, 0, D::Nothing, 0},
        {30, -4, 0, 0, D::Refused, 0},
        {90, 0, 10, 0, D::Refused, 0},
        {-90, 0, 10, 0, D::Refused, 0},
        {180, 0, 0, 10, D::Refused, 0},
        {0, 0, 0, 10, D::Refused, 0},
    };
    for (const auto& c : cases) {
        const D d = dlg::LengthAlong(c.angle, c.length, c.dX, c.dY);
        EXPECT_EQ(d.outcome, c.outcome) << c.angle << " " << c.length << " " << c.dX << " " << c.dY;
        if (c.outcome == D::Length) {
            EXPECT_NEAR(d.length, c.result, 1e-9);
        }
    }
}

// The pen starts at (0, 0). 30° over 10 moves it to (8.660254, 5). The second line, 0° with dX
// -20, goes +20, because the sign is dropped. The offset (0, -5) then brings y back to 0. Each
// created line is one undo step and marks the document modified.
TEST_F(ConstructFieldsTest, EachCreateIsOneStepFromThePenWhichMovesToTheEnd)
{
    ASSERT_TRUE(dlg::CreateByDirection(doc_, 30, 10, 0, 0));
    EXPECT_NEAR(doc_.Remembered().penX, 8.660254, 1e-6);
    EXPECT_NEAR(doc_.Remembered().penY, 5.0, 1e-9);
    EXPECT_EQ(dlg::PenText(doc_.Remembered().penX), QStringLiteral("   8.660"));
    EXPECT_EQ(dlg::PenText(doc_.Remembered().penY), QStringLiteral("   5.000"));
    ASSERT_TRUE(dlg::CreateByDirection(doc_, 0, 0, -20, 0));
    EXPECT_NEAR(doc_.Remembered().penX, 28.660254, 1e-6);
    ASSERT_TRUE(dlg::CreateByOffset(doc_, 0, -5));
    EXPECT_EQ(All<CLine>().size(), 3u);
    EXPECT_EQ(doc_.GetDrawing().Undo().GetUndoCount(), 3);
    EXPECT_TRUE(doc_.IsModified());
    const die::coord end = Layer().Point(All<CLine>().back()->GetEndNode());
    EXPECT_NEAR(end.x, 28.660, 1e-3);
    EXPECT_NEAR(end.y, 0.0, 1e-3);

    // Nothing given, a zero offset, dX alone at 90°: no line, no step, the pen stays.
    const double penX = doc_.Remembered().penX;
    // Of these three refusals, the first shows no message; the three together leave one prompt
    // text. None of them moves the pen or adds a step.
    EXPECT_FALSE(dlg::CreateByDirection(doc_, 45, 0, 0, 0));
    EXPECT_TRUE(prompt_.texts().isEmpty()) << "nothing given shows nothing";
    EXPECT_FALSE(dlg::CreateByOffset(doc_, 0, 0));
    EXPECT_FALSE(dlg::CreateByDirection(doc_, 90, 0, 10, 0));
    ASSERT_EQ(prompt_.texts().size(), 1);
    EXPECT_EQ(doc_.Remembered().penX, penX);
    EXPECT_EQ(doc_.GetDrawing().Undo().GetUndoCount(), 3);
    EXPECT_EQ(All<CLine>().size(), 3u);
}

} // namespace
