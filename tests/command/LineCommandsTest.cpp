// Line and Line continuous through the engine and the view's input rules:
// points given by the free-point key or by clicks on nodes, one undo step
// per line, and the tangent cases of the finish.
#include "command/LineCommands.h"
#include "command/MeasureCommands.h"
#include "command/ModifyApply.h"

#include "command/CommandTestSupport.h"
#include "document/DocumentPaths.h"
#include "element/Arc.h"
#include "element/Line.h"
#include "options/KeyBinding.h"
#include "options/LanguageTable.h"
#include "platform/Registry.h"
#include "view/AutosaveTimer.h"

#include <QFile>

#include <cmath>
#include <vector>

namespace {

using namespace commandtest;

class LineCommandTest : public CommandTest {
protected:
    void SetUp() override
    {
        BindFreePointKey();
        Show();
    }
    CArc* Circle(double cx, double cy, double r)
    {
        return static_cast<CArc*>(Layer().AddArc3(cx, cy, cx + r, cy, cx + r, cy, true, 1).Get());
    }
    // The line drawn last runs from (x1, y1) to (x2, y2).
    void ExpectLastLine(double x1, double y1, double x2, double y2)
    {
        const std::vector<CLine*> lines = All<CLine>();
        ASSERT_FALSE(lines.empty());
        const die::coord a = Layer().Point(lines.back()->GetStartNode());
        const die::coord b = Layer().Point(lines.back()->GetEndNode());
        EXPECT_NEAR(a.x, x1, 0.002);
        EXPECT_NEAR(a.y, y1, 0.002);
        EXPECT_NEAR(b.x, x2, 0.002);
        EXPECT_NEAR(b.y, y2, 0.002);
    }
};

TEST_F(LineCommandTest, TwoPointsDrawOneLineAndEachLineIsItsOwnUndoStep)
{
    linecommands::StartLine(input_);
    CInputRequest& r = Request();
    EXPECT_EQ(r.CommandCode(), linecommands::kCodeLine);
    EXPECT_EQ(ui_.status, Translate(linecommands::kTextFirstPoint) + input_.FreePointHint());
    FreePoint(10, 20);
    EXPECT_EQ(ui_.status, Translate(linecommands::kTextNextPoint));
    EXPECT_TRUE(All<CLine>().empty());
    FreePoint(60, 20);
    ASSERT_EQ(All<CLine>().size(), 1u);
    EXPECT_TRUE(doc_.IsModified());
    EXPECT_TRUE(r.IsRunning()) << "the command restarts at the first point";
    EXPECT_EQ(r.CurrentIndex(), 0);

    Click(60, 20); // on the end node of the first line
    FreePoint(60, 70);
    const std::vector<CLine*> lines = All<CLine>();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]->GetStartNode(), lines[0]->GetEndNode());
    EXPECT_EQ(Layer().Point(lines[1]->GetEndNode()).y, 70.0);

    input_.CancelCommand();
    EXPECT_FALSE(r.IsRunning());
    EXPECT_EQ(doc_.GetDrawing().Undo().GetUndoCount(), 2) << "no empty step is left behind";
    doc_.GetDrawing().Undo().Undo();
    EXPECT_EQ(All<CLine>().size(), 1u);
    doc_.GetDrawing().Undo().Undo();
    EXPECT_TRUE(All<CLine>().empty());
}

// The autosave copy is written while the line command waits for its next
// line, and each line stays an undo step of its own.
TEST_F(LineCommandTest, TheAutosaveWritesWhileTheCommandRunsAndEachLineStaysItsOwnStep)
{
    const QString path = env_.dir().file(QStringLiteral("box.n"));
    ASSERT_TRUE(doc_.SetTempFileName(path));
    const QString copy = docpath::AutosaveName(path);
    AutosaveTimer timer;
    timer.Enable(true);
    linecommands::StartLine(input_);
    FreePoint(10, 20);
    FreePoint(60, 20);
    ASSERT_TRUE(Request().IsRunning());
    EXPECT_TRUE(timer.OnTimer(doc_));
    EXPECT_TRUE(QFile::exists(copy));
    FreePoint(60, 20);
    FreePoint(60, 70);
    input_.CancelCommand();
    ASSERT_EQ(All<CLine>().size(), 2u);
    EXPECT_EQ(doc_.GetDrawing().Undo().GetUndoCount(), 2);
    doc_.GetDrawing().Undo().Undo();
    EXPECT_EQ(All<CLine>().size(), 1u);
}

TEST_F(LineCommandTest, LineContinuousStartsEachLineWhereTheLastEnded)
{
    linecommands::StartLineContinuous(input_);
    EXPECT_EQ(Request().CommandCode(), linecommands::kCodeLineContinuous);
    FreePoint(10, 10);
    FreePoint(50, 10);
    FreePoint(50, 40);
    FreePoint(10, 40);
    const std::vector<CLine*> lines = All<CLine>();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1]->GetStartNode(), lines[0]->GetEndNode());
    EXPECT_EQ(lines[2]->GetStartNode(), lines[1]->GetEndNode());
    EXPECT_EQ(Request().CurrentIndex(), 1) << "only the next end point is asked";

    // A click on the last point makes no line and keeps the chain's end.
    Click(10, 40);
    FreePoint(10, 10);
    ASSERT_EQ(All<CLine>().size(), 4u);
    EXPECT_EQ(All<CLine>()[3]->GetStartNode(), lines[2]->GetEndNode());
    EXPECT_EQ(All<CLine>()[3]->GetEndNode(), lines[0]->GetStartNode()) << "the rectangle closes on its first node";

    input_.CancelCommand();
    EXPECT_EQ(doc_.GetDrawing().Undo().GetUndoCount(), 4);
    doc_.GetDrawing().Undo().Undo();
    EXPECT_EQ(All<CLine>().size(), 3u);
}

// The modify sheet applied while the line command waits (its OK opens and
// closes an undo step of its own): the line given next is still one undo
// step of its own and marks the drawing modified.
TEST_F(LineCommandTest, ALineAfterAModifyInBetweenIsItsOwnUndoStep)
{
    CElement* moved = Layer().AddLine3(0, 0, 10, 0, true, 1).Get();
    ASSERT_NE(moved, nullptr);
    doc_.GetDrawing().Undo().Reset();
    moved->SetSelection(1);
    linecommands::StartLine(input_);
    FreePoint(50, 50);
    modifyapply::ModifyPlan plan;
    plan.move = true;
    plan.dx = 5.0;
    ASSERT_TRUE(modifyapply::Apply(doc_, plan, false));
    moved->SetSelection(0);
    doc_.SetModifiedFlag(false); // saved after the move
    FreePoint(80, 50);
    ASSERT_EQ(All<CLine>().size(), 2u);
    EXPECT_TRUE(doc_.IsModified());
    input_.CancelCommand();
    ASSERT_EQ(doc_.GetDrawing().Undo().GetUndoCount(), 2);
    doc_.GetDrawing().Undo().Undo();
    EXPECT_EQ(All<CLine>().size(), 1u) << "the undo takes the new line";
    EXPECT_EQ(Layer().Point(All<CLine>()[0]->GetStartNode()), (die::coord{5, 0})) << "the move stays";
}

// A line continuous whose end was given by the tangent key goes on from
// where it touched the arc: the next line starts there, not at a new
// tangent from its own end.
TEST_F(LineCommandTest, LineContinuousGoesOnFromWhereALineTouchedAnArc)
{
    CArc* circle = Circle(0, 0, 10);
    const double h = 10 * std::sqrt(3.0) / 2; // the touching point from (20, 0) lies at (5, h)
    linecommands::StartLineContinuous(input_);
    CInputRequest& r = Request();
    FreePoint(20, 0);
    InputStep& end = r.Step(1);
    end.resultKind = InputElement;
    end.element = circle;
    end.x = 0;
    end.y = 10;
    ASSERT_EQ(r.Advance(false), 1);
    FreePoint(40, 30);
    const std::vector<CLine*> lines = All<CLine>();
    ASSERT_EQ(lines.size(), 2u);
    const die::coord touch = Layer().Point(lines[0]->GetEndNode());
    EXPECT_NEAR(touch.x, 5.0, 0.002);
    EXPECT_NEAR(touch.y, h, 0.002);
    EXPECT_EQ(lines[1]->GetStartNode(), lines[0]->GetEndNode());
    EXPECT_EQ(Layer().Point(lines[1]->GetEndNode()), (die::coord{40, 30}));
    input_.CancelCommand();
}

// The steps as the tangent key or a point leaves them.
struct Answer {
    bool element;
    int arc; // index into the circles; −1 a line
    double x, y;
};

TEST_F(LineCommandTest, TheFinishDrawsTangentsWhereAStepReceivedAnArc)
{
    CArc* circles[] = {Circle(0, 0, 10), Circle(50, 0, 10)};
    CElement* line = Layer().AddLine3(0, -40, 50, -40, true, 1).Get();
    const double h = 10 * std::sqrt(3.0) / 2; // the touching points from (20, 0) lie at (5, ±h)
    const struct {
        const char* name;
        Answer first, second;
        bool drawn;
        double x1, y1, x2, y2;
    } cases[] = {
        {"two points", {false, 0, 20, 30}, {false, 0, 40, 30}, true, 20, 30, 40, 30},
        {"from a point to the arc of the first step", {true, 0, 0, 10}, {false, 0, 20, 0}, true, 20, 0, 5, h},
        {"picked below, touching below", {true, 0, 0, -10}, {false, 0, 20, 0}, true, 20, 0, 5, -h},
        {"from the first point to the arc of the second", {false, 0, 20, 0}, {true, 0, 0, -10}, true, 20, 0, 5, -h},
        {"the common tangent of two arcs", {true, 0, 0, 10}, {true, 1, 50, 10}, true, 50, 10, 0, 10},
        {"from inside the circle", {true, 0, 0, 10}, {false, 0, 3, 0}, false, 0, 0, 0, 0},
        {"the element is no arc", {true, -1, 25, -40}, {false, 0, 20, 0}, false, 0, 0, 0, 0},
        {"no length", {false, 0, 30, 30}, {false, 0, 30, 30}, false, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        doc_.SetModifiedFlag(false);
        const std::size_t before = All<CLine>().size();
        linecommands::StartLine(input_);
        CInputRequest& r = Request();
        for (const Answer* a : {&c.first, &c.second}) {
            InputStep* step = r.Current();
            ASSERT_NE(step, nullptr);
            step->resultKind = a->element ? InputElement : InputPoint;
            step->element = a->element ? (a->arc >= 0 ? circles[a->arc] : line) : nullptr;
            step->x = a->x;
            step->y = a->y;
            const int result = r.Advance(false);
            if (a == &c.second) {
                EXPECT_EQ(result, c.drawn ? 1 : 0);
            }
        }
        EXPECT_EQ(doc_.IsModified(), c.drawn) << "a finish that adds nothing changes nothing";
        ASSERT_EQ(All<CLine>().size(), before + (c.drawn ? 1 : 0));
        if (c.drawn)
            ExpectLastLine(c.x1, c.y1, c.x2, c.y2);
        input_.CancelCommand();
    }
}

// The tangent key over an arc before any point takes the arc itself, so the
// finish above is reached by the keys: a point next gives the tangent from
// it, the key over a second arc the common tangent.
TEST_F(LineCommandTest, TheTangentKeyOverAnArcAtTheFirstPointTakesTheArc)
{
    EXPECT_TRUE(platform::Registry::writeBinary(QStringLiteral("Keyboard"), KeyBindingName(DEF_TANGENT),
                                                KeyBinding{0, 0, 0, 0, 'T'}.ToBytes()));
    options_.LoadKeyboard();
    (void)Circle(0, 0, 10);
    (void)Circle(50, 0, 10);
    const double h = 10 * std::sqrt(3.0) / 2;
    const auto tangentKey = [this](double x, double y) {
        input_.OnMouseMove(Pixel(x, y), {});
        input_.OnKeyDown('T', {});
    };
    const struct {
        const char* name;
        bool secondOnArc;
        double x, y; // where the second answer is given
        double x1, y1, x2, y2;
    } cases[] = {
        {"a free point next: the tangent from it", false, 20, 0, 20, 0, 5, -h},
        {"the key over the second arc: the common tangent", true, 50, -10, 50, -10, 0, -10},
    };
    // The arcs as shown `along` mm to the right.
    const auto drawCases = [&](double along) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            const std::size_t before = All<CLine>().size();
            linecommands::StartLine(input_);
            tangentKey(along, -10);
            ASSERT_EQ(Request().CurrentIndex(), 1);
            EXPECT_EQ(Request().Step(0).resultKind, InputElement);
            if (c.secondOnArc)
                tangentKey(c.x + along, c.y);
            else
                FreePoint(c.x + along, c.y);
            ASSERT_EQ(All<CLine>().size(), before + 1);
            ExpectLastLine(c.x1 + along, c.y1, c.x2 + along, c.y2);
            input_.CancelCommand();
        }
    };
    drawCases(0);
    // A command that draws no line touching an arc takes no point from it.
    measurecommands::StartDistance(input_);
    tangentKey(0, -10);
    EXPECT_EQ(Request().CurrentIndex(), 0);
    input_.CancelCommand();

    // On a copy of the layout 200 along, the line touches the arcs where the
    // copy shows them; it ran to the design's circle, 200 mm away.
    Layer().NewInstance(200.0, 0.0, 0.0);
    doc_.GetDrawing().RebuildAllDisplayLists();
    Layer().recreate_replicas();
    drawCases(200);
}

} // namespace
