// The arc, ellipse and dimension commands without a window: the driver
// shows a scripted dialog; a pick button's code hands over to the command
// engine for one point (or arc) from the drawing, which is stored and the
// dialog shown again with everything kept.
#include "app/ConstructDriver.h"
#include "dlg/construct/ConstructDialogs.h"

#include "command/CommandTestSupport.h"
#include "element/Arc.h"
#include "element/Line.h"
#include "element/Measure.h"
#include "shell/CommandId.h"

#include <deque>
#include <functional>

namespace {

using shell::CommandId;
using shell::ToInt;

using namespace commandtest;
using app::ConstructDriver;

// Answers the driver's three dialog calls from scripts: each showing counts itself, then runs the
// next queued answer for its kind against the live state, and the int it returns is the code the
// driver acts on (0 for Cancel, or a pick button's code).
struct ScriptedDialogs : app::ConstructDialogUi {
    std::deque<std::function<int(dlg::ArcInputs&)>> arc;
    std::deque<std::function<int(dlg::EllipseState&)>> ellipse;
    std::deque<std::function<int(dlg::DimensionState&)>> dimension;
    // Counts showings of all three kinds together, so a test can tell whether the driver has
    // reopened the dialog or is still waiting for a pick in the drawing.
    int shown = 0;

    // An empty queue answers 0, the same code Keep returns for Cancel, so a showing the test did
    // not script ends quietly.
    template <class Queue, class State> static int Next(Queue& queue, State& state)
    {
        if (queue.empty())
            return 0;
        // The answer is copied before pop_front, because popping destroys the queued function and
        // calling it afterwards would use a destroyed object.
        const auto answer = queue.front();
        queue.pop_front();
        return answer(state);
    }
    int ShowArcDialog(dlg::ArcInputs& inputs, CMorvekDoc&) override
    {
        ++shown;
        return Next(arc, inputs);
    }
    int ShowEllipseDialog(dlg::EllipseState& state, CMorvekDoc&) override
    {
        ++shown;
        state.Open(); // what the dialog does when it opens
        return Next(ellipse, state);
    }
    int ShowDimensionDialog(dlg::DimensionState& state, CMorvekDoc&) override
    {
        ++shown;
        state.Open();
        return Next(dimension, state);
    }
};

class ConstructDriverTest : public CommandTest {
protected:
    // The two lines leave nodes at (0, 0), (40, 0) and (40, 30), which the tests' clicks aim at so
    // that picks snap to exact values.
    void SetUp() override
    {
        Show();
        (void)Layer().AddLine3(0, 0, 40, 0, true, 1);
        (void)Layer().AddLine3(40, 0, 40, 30, true, 1);
    }
    // Ends a showing with the given code and leaves the inputs as they are.
    static std::function<int(dlg::ArcInputs&)> ArcEnds(int code)
    {
        return [code](dlg::ArcInputs&) { return code; };
    }
    // A showing that keeps what the dialog holds and ends with Cancel.
    template <class State> static std::function<int(State&)> Keep(State& kept)
    {
        // Copies the whole state at that showing; kept is held by reference, so it must outlive
        // the command, which is why each test declares it before RunCommand.
        return [&kept](State& s) {
            kept = s;
            return 0;
        };
    }

    ScriptedDialogs dialogs_;
    // Declared after dialogs_ and so constructed after it; the driver is given both input_ and
    // dialogs_ at construction.
    ConstructDriver driver_{input_, dialogs_};
};

// Snapping turns the click at (40.8, 0.6) into exactly (40, 0); the radius typed before the pick
// and its flag must survive the round trip through the command engine.
TEST_F(ConstructDriverTest, TheCentrePickTakesOneSnappedPointAndReopensWithItsFlag)
{
    dialogs_.arc.push_back([](dlg::ArcInputs& a) {
        a.radius = 7; // typed before the pick, flag and all
        a.Give(dlg::ArcInputs::Radius);
        return dlg::CArcDlg::kPickCentre;
    });
    dlg::ArcInputs reopened;
    dialogs_.arc.push_back(Keep(reopened));
    ASSERT_TRUE(driver_.RunCommand(ToInt(CommandId::Arc)));
    EXPECT_EQ(dialogs_.shown, 1) << "the dialog waits for the point";
    Click(40.8, 0.6); // near the node (40, 0)
    ASSERT_EQ(dialogs_.shown, 2);
    EXPECT_EQ(reopened.cx, 40.0);
    EXPECT_EQ(reopened.cy, 0.0);
    EXPECT_TRUE(reopened.Has(dlg::ArcInputs::Centre));
    EXPECT_TRUE(reopened.Has(dlg::ArcInputs::Radius));
    EXPECT_EQ(reopened.radius, 7.0);
    EXPECT_FALSE(reopened.Has(dlg::ArcInputs::Through));
}

TEST_F(ConstructDriverTest, EachArcPickFillsItsOwnPoint)
{
    const struct {
        int code;
        dlg::ArcInputs::Input input;
    } cases[] = {{dlg::CArcDlg::kPickStart, dlg::ArcInputs::Start},
                 {dlg::CArcDlg::kPickEnd, dlg::ArcInputs::End},
                 {dlg::CArcDlg::kPickThrough, dlg::ArcInputs::Through}};
    for (const auto& c : cases) {
        dialogs_.arc.push_back(ArcEnds(c.code));
        dlg::ArcInputs reopened;
        dialogs_.arc.push_back(Keep(reopened));
        ASSERT_TRUE(driver_.RunCommand(ToInt(CommandId::Arc)));
        Click(40, 30);
        // Gives only c.input to an empty ArcInputs, so any other flag the pick set, such as
        // Centre, makes the comparison fail.
        EXPECT_EQ(reopened.given, [&] {
            dlg::ArcInputs only;
            only.Give(c.input);
            return only.given;
        }()) << c.code;
        const double x = c.input == dlg::ArcInputs::Start ? reopened.sx
                       : c.input == dlg::ArcInputs::End   ? reopened.ex
                                                          : reopened.tx;
        EXPECT_EQ(x, 40.0) << c.code;
        EXPECT_EQ(reopened.cx, 0.0) << "the centre is not the through point";
    }
}

// The picks (0, 0), (40, 30) and (40, 0) form a right angle at (40, 0), so the arc's circle has
// the hypotenuse as diameter and its centre at the midpoint (20, 15).
TEST_F(ConstructDriverTest, ArcThroughThreePickedPointsIsOneUndoStep)
{
    dialogs_.arc.push_back(ArcEnds(dlg::CArcDlg::kPickStart));
    dialogs_.arc.push_back(ArcEnds(dlg::CArcDlg::kPickThrough));
    dialogs_.arc.push_back(ArcEnds(dlg::CArcDlg::kPickEnd));
    dialogs_.arc.push_back([this](dlg::ArcInputs& a) { return dlg::AddArcFromInputs(doc_, a) ? 1 : 0; });
    ASSERT_TRUE(driver_.RunCommand(ToInt(CommandId::Arc)));
    // Read after the command starts but before the clicks, so the single extra step counts the
    // picks and the final add together.
    const int steps = doc_.GetDrawing().Undo().GetUndoCount();
    Click(0, 0);
    Click(40, 30);
    Click(40, 0);
    ASSERT_EQ(All<CArc>().size(), 1u);
    EXPECT_EQ(doc_.GetDrawing().Undo().GetUndoCount(), steps + 1);
    const die::coord centre = Layer().Point(All<CArc>()[0]->GetCenterNode());
    EXPECT_NEAR(centre.x, 20.0, 1e-3);
    EXPECT_NEAR(centre.y, 15.0, 1e-3);
    // A new command starts from nothing.
    dlg::ArcInputs fresh;
    // The 1 shows that Keep's copy really happened; HasEnoughInput then shows that the points
    // picked for the finished arc are not carried into the new command.
    fresh.sx = 1;
    dialogs_.arc.push_back(Keep(fresh));
    ASSERT_TRUE(driver_.RunCommand(ToInt(CommandId::Arc)));
    EXPECT_EQ(fresh.sx, 0.0);
    EXPECT_FALSE(dlg::HasEnoughInput(fresh));
}

// Centre (40, 0) and side point (40, 30) are 30 apart, so the first semi-axis becomes 30 while the
// second stays 0, and the reopened dialog keeps the side pick mode.
TEST_F(ConstructDriverTest, TheEllipsesSidePointFillsTheFirstSemiAxis)
{
    dialogs_.ellipse.push_back([](dlg::EllipseState&) { return dlg::CAddEllipseDlg::kPickCentre; });
    dialogs_.ellipse.push_back([](dlg::EllipseState&) { return dlg::CAddEllipseDlg::kPickSide; });
    dlg::EllipseState reopened;
    dialogs_.ellipse.push_back(Keep(reopened));
    ASSERT_TRUE(driver_.RunCommand(ToInt(CommandId::Ellipse)));
    Click(40, 0);
    Click(40, 30);
    EXPECT_EQ(reopened.values.cx, 40.0);
    EXPECT_EQ(reopened.pickMode, dlg::EllipseState::PickSide);
    EXPECT_NEAR(reopened.values.first, 30.0, 1e-9);
    EXPECT_EQ(reopened.values.second, 0.0);
}

// The click at (0.5, 0.5) snaps to the node (0, 0); OK is enabled only once both nodes are set,
// and the position needs the free-point key because nothing lies near (20, 60).
TEST_F(ConstructDriverTest, LinearDimensionFromTwoPickedNodesAndAPickedPosition)
{
    using D = dlg::CAddMeasureDlg;
    dialogs_.dimension.push_back([](dlg::DimensionState& s) {
        EXPECT_EQ(s.kind, dlg::kDimAligned);
        return D::kPickFirst;
    });
    dialogs_.dimension.push_back([](dlg::DimensionState& s) {
        EXPECT_FALSE(dlg::DimensionOkEnabled(s)) << "one node";
        return D::kPickSecond;
    });
    dialogs_.dimension.push_back([](dlg::DimensionState& s) {
        EXPECT_TRUE(dlg::DimensionOkEnabled(s));
        return D::kPickPosition;
    });
    dialogs_.dimension.push_back([this](dlg::DimensionState& s) { return dlg::AddDimensionFromState(doc_, s) ? 1 : 0; });
    // Bound before the command starts, so that FreePoint can hand over a point that has no node
    // under it.
    BindFreePointKey();
    ASSERT_TRUE(driver_.RunCommand(ToInt(CommandId::DimensionLinear)));
    Click(0.5, 0.5);
    Click(40, 30);
    Click(20, 60); // nothing to snap to: the pick waits
    EXPECT_TRUE(All<CMeasure>().empty());
    FreePoint(20, 60);
    ASSERT_EQ(All<CMeasure>().size(), 1u);
    const CMeasure* m = All<CMeasure>()[0];
    EXPECT_EQ(m->GetKind(), dlg::kDimAligned);
    EXPECT_EQ(Layer().Point(m->GetP1()), die::coord(0, 0));
    EXPECT_EQ(Layer().Point(m->GetP2()), die::coord(40, 30));
    EXPECT_EQ(Layer().Point(m->GetLinePoint()), die::coord(20, 60));
}

TEST_F(ConstructDriverTest, RadiusDimensionTakesThePickedArc)
{
    (void)Layer().AddArc3(100, 0, 120, 0, 120, 0, true, 1);
    dialogs_.dimension.push_back([](dlg::DimensionState& s) {
        EXPECT_EQ(s.kind, dlg::kDimRadius);
        EXPECT_FALSE(dlg::DimensionOkEnabled(s));
        return dlg::CAddMeasureDlg::kPickCircle;
    });
    dialogs_.dimension.push_back([this](dlg::DimensionState& s) {
        EXPECT_TRUE(s.HasCircle());
        return dlg::AddDimensionFromState(doc_, s) ? 1 : 0;
    });
    ASSERT_TRUE(driver_.RunCommand(ToInt(CommandId::DimensionRadius)));
    Click(100, 20);
    ASSERT_EQ(All<CMeasure>().size(), 1u);
    // A radius dimension's first point is the picked arc's own centre node, not a copy of its
    // coordinates.
    EXPECT_EQ(All<CMeasure>()[0]->GetP1(), All<CArc>()[0]->GetCenterNode());
}

} // namespace
