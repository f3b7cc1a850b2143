/*
 * Tests CInputRequest's step engine on the CommandTest fixture, where prompts are recorded and
 * value dialogs answer from the scripted queue. Each test builds a RequestDescription, starts it
 * on the view input, and drives it with queued answers, clicks or direct Advance calls. Finishes
 * are CallbackCommand lambdas, most adding a line so that their effect shows in the layer and the
 * undo history. The tests cover cancelling the first dialog, restarting for more objects, the
 * result Advance passes on, clearing of results between runs, the bound on the point-step search
 * and keepResult.
 */
#include "command/CInputRequest.h"

#include "command/CommandTestSupport.h"
#include "element/Line.h"
#include "element/ElementTypes.h"
#include "options/LanguageTable.h"

namespace {

using namespace commandtest;

constexpr int kTitle = 400;
constexpr int kPrompt = 365;

// One typed-value step; each finish adds a horizontal line as long as the
// typed value.
void StartValueCommand(CInputRequest& r, ViewInput& view, int restart, std::vector<double>* finished)
{
    RequestDescription d;
    d.commandCode = 77;
    // With a title each finish is an undo step that marks the document modified; the untitled
    // request below leaves it unmodified.
    d.title = kTitle;
    // −1 ends the request after its finish; 0 starts again at the value step, as the restart test
    // relies on.
    d.restartStep = restart;
    InputStep& value = d.Add();
    value.prompt = kPrompt;
    value.accepted = InputValue;
    value.defaultValue = 2.5;
    r.Start(view, d, std::make_unique<CallbackCommand>([finished](CInputRequest& q) {
        // Records the value, then adds a line from (0, v) to (v, v); returns 1 when the line was
        // added, else 0.
        finished->push_back(q.Step(0).value);
        const double v = q.Step(0).value;
        return q.GetDocument()->GetDrawing().GetCurrentSection()->AddLine3(0, v, v, v, true, 1).Get() != nullptr ? 1 : 0;
    }));
}

TEST_F(CommandTest, AValueStepAsksAtOnceAndCancelLeavesTheStepOpen)
{
    Show();
    std::vector<double> finished;
    // A nullopt answer makes AskValue return false, as Cancel does.
    ui_.values = {std::nullopt};
    StartValueCommand(Request(), input_, -1, &finished);
    ASSERT_EQ(ui_.valueLabels.size(), 1u); // asked as soon as the step became current
    EXPECT_TRUE(finished.empty());
    EXPECT_FALSE(Request().IsRunning());
    EXPECT_EQ(Request().CurrentIndex(), 0);
    EXPECT_TRUE(doc_.GetDrawing().Undo().HasOpenStep()); // stays open until the next step opens or closes
    // The command has ended: no prompt of it stays in the bars.
    EXPECT_EQ(ui_.status, QString());
    EXPECT_EQ(ui_.state, QString());

    // The second start runs the whole command in one call, the finish included.
    ui_.values = {QStringLiteral("12,5")};
    StartValueCommand(Request(), input_, -1, &finished);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0], 12.0); // the leading number, as the run-time converts it
    EXPECT_FALSE(Request().IsRunning());
    // By now neither the step left open by the cancelled run nor this run's step stays open.
    EXPECT_FALSE(doc_.GetDrawing().Undo().HasOpenStep());
    EXPECT_TRUE(doc_.IsModified());
}

TEST_F(CommandTest, RestartWithATitleLeavesOneUndoStepPerObject)
{
    Show();
    std::vector<double> finished;
    // Three values make three lines; the restart then asks a fourth time and the nullopt cancels
    // it.
    ui_.values = {QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("30"), std::nullopt};
    StartValueCommand(Request(), input_, 0, &finished);
    EXPECT_EQ(finished, (std::vector<double>{10, 20, 30}));
    EXPECT_EQ(ui_.valueLabels.size(), 4u); // one dialog per object, none twice
    input_.CancelCommand();                // closes the last, empty step
    // One undo step per line; the cancelled fourth round adds none.
    EXPECT_EQ(doc_.GetDrawing().Undo().GetUndoCount(), 3);
    // Undoing the last step takes away the line of length 30, leaving 2.
    doc_.GetDrawing().Undo().Undo();
    int lines = 0;
    // Counts only the non-null entries of the layer's iteration.
    for (CElement* e : Layer())
        lines += e ? 1 : 0;
    EXPECT_EQ(lines, 2);
}

TEST_F(CommandTest, AdvancePastTheLastStepPassesOnTheFinishResult)
{
    Show();
    // Both a failing (0) and a succeeding (1) finish are passed through unchanged.
    for (int result : {0, 1}) {
        CInputRequest& r = Request();
        RequestDescription d;
        d.Add().accepted = InputPoint;
        r.Start(input_, d, std::make_unique<CallbackCommand>([result](CInputRequest&) { return result; }));
        // The only step is the last, so advancing runs the finish and returns its result.
        EXPECT_EQ(r.Advance(false), result);
        EXPECT_FALSE(r.IsRunning());
        EXPECT_FALSE(doc_.IsModified()); // untitled: never marks the drawing modified
    }
}

TEST_F(CommandTest, ANewCommandStartsWithNothingLeftFromTheLastOne)
{
    (void)Layer().AddLine3(0, 0, 100, 0, true, 1);
    Show();
    CInputRequest& r = Request();
    RequestDescription d;
    InputStep& element = d.Add();
    element.accepted = InputElement;
    element.SetAllowedTypes({ElementTypeId::Line});
    InputStep& point = d.Add();
    point.accepted = InputPoint;
    point.snapFlags = SnapNode;
    r.Start(input_, d, nullptr);
    // The click at (50, 0) lies on the line, fills step 0 and moves on to step 1.
    input_.OnLButtonDown(Pixel(50, 0), {});
    ASSERT_EQ(r.CurrentIndex(), 1);
    ASSERT_NE(r.Step(0).element, nullptr);
    // Snapping to the node at (100, 0) completes the point step and ends the request.
    input_.OnLButtonDown(Pixel(100, 0), {}); // the line's end node
    ASSERT_FALSE(r.IsRunning());

    RequestDescription next;
    next.Add();
    next.Add().accepted = InputPoint;
    r.Start(input_, next, nullptr);
    // Every slot of the table is checked, not only the two used, since the earlier run set an
    // element, a node and allowed types.
    for (int i = 0; i < CInputRequest::kMaxSteps; ++i) {
        const InputStep& s = r.Step(i);
        EXPECT_EQ(s.resultKind, InputNone);
        EXPECT_EQ(s.element, nullptr);
        EXPECT_EQ(s.nodeIndex, -1);
        EXPECT_EQ(s.allowedTypeCount, -1);
    }
    // −1 means no step holds a point.
    EXPECT_EQ(r.GetLastPointStep(), -1);
}

// Counts beyond the step table look at the table's steps only.
TEST_F(CommandTest, TheLastPointStepIsSoughtWithinTheStepTable)
{
    Show();
    CInputRequest& r = Request();
    RequestDescription d;
    // Only the table's last slot holds a point result; the count claims four steps beyond the
    // table.
    d.steps[CInputRequest::kMaxSteps - 1].resultKind = InputPoint;
    d.stepCount = CInputRequest::kMaxSteps + 4;
    r.Start(input_, d, nullptr);
    // Advancing up to index kMaxSteps + 3, the last counted step, does not finish; the search
    // still answers the table's last slot.
    while (r.CurrentIndex() < CInputRequest::kMaxSteps + 3)
        r.Advance(false);
    EXPECT_EQ(r.GetLastPointStep(), CInputRequest::kMaxSteps - 1);
}

TEST_F(CommandTest, KeepResultShowsNoPromptAfterTheFirstResult)
{
    Show();
    CInputRequest& r = Request();
    RequestDescription d;
    d.restartStep = 0;
    // Together with the restart at step 0, the status the finish set stays in place of the step's
    // prompt.
    d.keepResult = true;
    InputStep& step = d.Add();
    step.prompt = 5000;
    step.accepted = InputPoint;
    step.snapFlags = SnapKeys;
    r.Start(input_, d, std::make_unique<CallbackCommand>([this](CInputRequest&) {
        ui_.SetStatusText(QStringLiteral("result"));
        return 1;
    }));
    // Before any result the step's prompt, text 5000 translated, is shown.
    EXPECT_EQ(ui_.status, Translate(5000));
    // Advancing the single step runs the finish; the restart keeps the request running and the
    // prompt is not shown again.
    r.Advance(false);
    EXPECT_TRUE(r.IsRunning());
    EXPECT_EQ(ui_.status, QStringLiteral("result"));
}

} // namespace
