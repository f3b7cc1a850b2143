// The modify commands without a window: the driver shows a scripted sheet,
// whose answers set the pages as a user would, and applies what they hold
// to the selection in one undo step. Points picked from the drawing go
// through the command engine and reopen the sheet.
#include "app/ModifyDriver.h"
#include "command/ModifyApply.h"

#include "command/CommandTestSupport.h"
#include "element/Arc.h"
#include "element/Line.h"
#include "element/NodePoint.h"
#include "options/LanguageTable.h"
#include "platform/Prompt.h"
#include "shell/CommandId.h"
#include "view/EditCommands.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>

namespace {

using shell::CommandId;
using shell::ToInt;

using namespace commandtest;
using app::ModifyDriver;
using Answer = std::function<int(dlg::ModifyPages&)>;

struct ScriptedSheet : app::ModifySheetUi {
    std::deque<Answer> answers;
    std::vector<int> kinds;
    std::vector<QString> captions;

    int ShowModifySheet(dlg::ModifyPages& pages, int kind, const QString& caption) override
    {
        kinds.push_back(kind);
        captions.push_back(caption);
        // What the sheet's pages do when they are shown.
        pages.move.Show();
        pages.rotate.Show();
        pages.scale.Show();
        if (answers.empty())
            return ModifyDriver::kSheetCancel;
        const Answer answer = answers.front();
        answers.pop_front();
        return answer(pages);
    }
};

struct Ends {
    double x1, y1, x2, y2;
};

class ModifyDriverTest : public CommandTest {
protected:
    void SetUp() override
    {
        Show();
        // a: selected; b: not selected, sharing a's end node (10, 0).
        (void)AddLine(0, 0, 10, 0);
        (void)AddLine(10, 0, 10, 10);
        A()->SetSelection(1);
    }
    CLine* AddLine(double x1, double y1, double x2, double y2)
    {
        return static_cast<CLine*>(Layer().AddLine3(x1, y1, x2, y2, true, 1).Get());
    }
    Ends EndsOf(const CLine* line)
    {
        const die::coord s = Layer().Point(line->GetStartNode());
        const die::coord e = Layer().Point(line->GetEndNode());
        return {s.x, s.y, e.x, e.y};
    }
    static void ExpectEnds(const Ends& got, const Ends& want, const char* what)
    {
        // Nodes hold whole micrometres; a turn may round either way.
        constexpr double kTolerance = 1.5e-3;
        EXPECT_NEAR(got.x1, want.x1, kTolerance) << what;
        EXPECT_NEAR(got.y1, want.y1, kTolerance) << what;
        EXPECT_NEAR(got.x2, want.x2, kTolerance) << what;
        EXPECT_NEAR(got.y2, want.y2, kTolerance) << what;
    }
    void Click(double x, double y)
    {
        input_.OnMouseMove(Pixel(x, y), {});
        input_.OnLButtonDown(Pixel(x, y), {});
        input_.OnLButtonUp(Pixel(x, y), {});
    }
    int ElementCount()
    {
        int n = 0;
        for (CElement* e : Layer()) {
            (void)e;
            ++n;
        }
        return n;
    }
    static Answer Ok(std::function<void(dlg::ModifyPages&)> set)
    {
        return [set](dlg::ModifyPages& p) {
            set(p);
            return ModifyDriver::kSheetOk;
        };
    }

    // The lines in their slots (a run replaces the selected ones by copies
    // and keeps the old objects in its undo step).
    CLine* A() { return static_cast<CLine*>(Layer().GetElement(0)); }
    CLine* B() { return static_cast<CLine*>(Layer().GetElement(1)); }

    ScriptedSheet sheet_;
    ModifyDriver driver_{input_, sheet_};
};

TEST_F(ModifyDriverTest, EachPageAppliesItsTransformInOneUndoStep)
{
    struct Case {
        const char* what;
        int command;
        bool detached;
        std::function<void(dlg::ModifyPages&)> set;
        Ends a;
        Ends b;
    };
    const Case cases[] = {
        {"move by a typed distance", ToInt(CommandId::Move), true, [](auto& p) { p.move.SetDistance(10, 5); },
         {10, 5, 20, 5}, {10, 0, 10, 10}},
        {"connected move drags the shared node", ToInt(CommandId::Move), false,
         [](auto& p) { p.move.SetDistance(10, 5); }, {10, 5, 20, 5}, {20, 5, 10, 10}},
        {"rotate about the grid's centre", ToInt(CommandId::Rotate), true,
         [this](auto& p) {
             p.rotate.Choose(dlg::kCentreMiddle, Layer().GetSelectedBorders());
             p.rotate.angle = 90;
         },
         {5, -5, 5, 5}, {10, 0, 10, 10}},
        {"scale about a static point", ToInt(CommandId::Scale), true,
         [](auto& p) {
             p.scale.SetStatic(0, 0);
             p.scale.SetFx(2);
         },
         {0, 0, 20, 0}, {10, 0, 10, 10}},
        {"mirror about a vertical axis", ToInt(CommandId::Mirror), true,
         [](auto& p) {
             p.scale.axisX1 = 20;
             p.scale.ChooseAxis(dlg::ScalePage::kAxisVertical);
         },
         {40, 0, 30, 0}, {10, 0, 10, 10}},
        {"mirror about two points", ToInt(CommandId::Mirror), true,
         [](auto& p) {
             p.scale.axisX1 = 0; // the page kept the last run's point
             p.scale.axisX2 = 10;
             p.scale.axisY2 = 10;
             p.scale.ChooseAxis(dlg::ScalePage::kAxisTwoPoints);
         },
         {0, 0, 0, 10}, {10, 0, 10, 10}},
    };
    for (const Case& c : cases) {
        doc_.moveDetached = c.detached;
        const Ends a0 = EndsOf(A());
        const Ends b0 = EndsOf(B());
        const int steps = doc_.GetDrawing().Undo().GetUndoCount();
        sheet_.answers.push_back(Ok(c.set));
        ASSERT_TRUE(driver_.RunCommand(c.command));
        ExpectEnds(EndsOf(A()), c.a, c.what);
        ExpectEnds(EndsOf(B()), c.b, c.what);
        EXPECT_EQ(doc_.GetDrawing().Undo().GetUndoCount(), steps + 1) << c.what;
        EXPECT_TRUE(doc_.IsModified());
        UndoOneStep(doc_);
        ExpectEnds(EndsOf(A()), a0, c.what);
        ExpectEnds(EndsOf(B()), b0, c.what);
        ASSERT_TRUE(A()->IsSelected());
    }
}

TEST_F(ModifyDriverTest, MoveByTwoPointsPickedThroughTheEngine)
{
    ASSERT_GE(doc_.GetDrawing().Nodes().AddPoint(3, 4, false), 0);
    ASSERT_GE(doc_.GetDrawing().Nodes().AddPoint(13, 8, false), 0);
    sheet_.answers.push_back([](auto&) { return ModifyDriver::kEndMoveStart; });
    sheet_.answers.push_back([](auto&) { return ModifyDriver::kEndMoveEnd; });
    double dx = 0, dy = 0;
    sheet_.answers.push_back([&](dlg::ModifyPages& p) {
        dx = p.move.dx;
        dy = p.move.dy;
        return ModifyDriver::kSheetOk;
    });
    ASSERT_TRUE(driver_.RunCommand(ToInt(CommandId::Move)));
    EXPECT_TRUE(Request().IsRunning()) << "the sheet handed over to a point pick";
    EXPECT_EQ(driver_.Pages().move.startX, 0.0);
    Click(3, 4);
    EXPECT_EQ(sheet_.kinds.size(), 2u) << "the pick reopens the sheet";
    Click(13, 8);
    ASSERT_EQ(sheet_.kinds, (std::vector<int>{111, 111, 111}));
    EXPECT_NEAR(dx, 10.0, 1e-9);
    EXPECT_NEAR(dy, 4.0, 1e-9);
    ExpectEnds(EndsOf(A()), {10, 4, 20, 4}, "moved by the picked points");
    EXPECT_FALSE(Request().IsRunning());
}

TEST_F(ModifyDriverTest, RotateAboutAPickedCentre)
{
    ASSERT_GE(doc_.GetDrawing().Nodes().AddPoint(20, 0, false), 0);
    sheet_.answers.push_back([](auto&) { return ModifyDriver::kEndRotateCentre; });
    sheet_.answers.push_back(Ok([](auto& p) { p.rotate.angle = 180; }));
    ASSERT_TRUE(driver_.RunCommand(ToInt(CommandId::Rotate)));
    Click(20, 0);
    ASSERT_EQ(sheet_.kinds, (std::vector<int>{112, 112}));
    EXPECT_EQ(driver_.Pages().rotate.centreX, 20.0);
    ExpectEnds(EndsOf(A()), {40, 0, 30, 0}, "turned half round (20, 0)");
}

// Scale and Mirror both ticked: a point picked for one of them brings the
// sheet back with both still ticked, and OK runs both. The pick of the axis
// point unticked Scale (and the fixed point's pick Mirror), so OK dropped the
// scale the user had typed.
TEST_F(ModifyDriverTest, APickLeavesBothScaleAndMirrorTicked)
{
    ASSERT_GE(doc_.GetDrawing().Nodes().AddPoint(30, 0, false), 0);
    const struct {
        const char* what;
        int command;
        int pick;
    } cases[] = {
        {"axis point picked from Modify > Scale", ToInt(CommandId::Scale), ModifyDriver::kEndFlipAxis},
        {"fixed point picked from Modify > Mirror", ToInt(CommandId::Mirror), ModifyDriver::kEndScaleCentre},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sheet_.answers.push_back([&](dlg::ModifyPages& p) {
            p.scale.scaleOn = p.scale.flipOn = true; // the user ticks the other group too
            p.scale.SetStatic(30, 0);
            p.scale.SetFx(2);
            p.scale.axisX1 = 30;
            p.scale.ChooseAxis(dlg::ScalePage::kAxisVertical);
            return c.pick;
        });
        bool scaleOn = false, flipOn = false;
        sheet_.answers.push_back([&](dlg::ModifyPages& p) {
            scaleOn = p.scale.scaleOn;
            flipOn = p.scale.flipOn;
            return ModifyDriver::kSheetOk;
        });
        ASSERT_TRUE(driver_.RunCommand(c.command));
        Click(30, 0);
        EXPECT_TRUE(scaleOn);
        EXPECT_TRUE(flipOn);
        // Scaled by 2 about (30, 0): (-30, 0)-(-10, 0); mirrored about x = 30.
        ExpectEnds(EndsOf(A()), {90, 0, 70, 0}, c.what);
        UndoOneStep(doc_);
    }
}

// Keep the scale ratio switched off and a Y factor of its own: a point
// picked from the sheet brings it back so, and OK scales by both factors.
// The ratio came back switched on with Y made equal to X, so a die scaled
// in X alone was scaled in Y as well.
TEST_F(ModifyDriverTest, APickKeepsTheRatioSwitchedOffAndTheYFactor)
{
    B()->SetSelection(1);
    sheet_.answers.push_back([](dlg::ModifyPages& p) {
        p.scale.SetKeepRatio(false);
        p.scale.SetFx(2);
        p.scale.fy = 1;
        return ModifyDriver::kEndScaleCentre;
    });
    bool keepRatio = true;
    double fy = 0;
    sheet_.answers.push_back([&](dlg::ModifyPages& p) {
        keepRatio = p.scale.keepRatio;
        fy = p.scale.fy;
        return ModifyDriver::kSheetOk;
    });
    ASSERT_TRUE(driver_.RunCommand(ToInt(CommandId::Scale)));
    Click(0, 0);
    EXPECT_FALSE(keepRatio);
    EXPECT_EQ(fy, 1.0);
    ExpectEnds(EndsOf(B()), {20, 0, 20, 10}, "twice as far in X, as long in Y");
    // A new run from the menu keeps the ratio again.
    sheet_.answers.push_back([&](dlg::ModifyPages& p) {
        keepRatio = p.scale.keepRatio;
        return ModifyDriver::kSheetCancel;
    });
    ASSERT_TRUE(driver_.RunCommand(ToInt(CommandId::Scale)));
    EXPECT_TRUE(keepRatio);
}

TEST_F(ModifyDriverTest, CopyLeavesUnselectedCopiesAndMovesTheSelectionDetached)
{
    doc_.moveDetached = false; // the copy flag forces the detached form
    const int steps = doc_.GetDrawing().Undo().GetUndoCount();
    sheet_.answers.push_back(Ok([](auto& p) { p.move.SetDistance(10, 0); }));
    ASSERT_TRUE(driver_.RunCommand(ToInt(CommandId::Copy)));
    EXPECT_EQ(sheet_.captions.back(), Translate(ModifyDriver::kTextCaptionCopy));
    EXPECT_TRUE(driver_.copy);
    ASSERT_EQ(ElementCount(), 3);
    ExpectEnds(EndsOf(A()), {10, 0, 20, 0}, "the selected line moved");
    ExpectEnds(EndsOf(B()), {10, 0, 10, 10}, "the neighbour kept its node");
    auto* copy = static_cast<CLine*>(Layer().GetElement(2));
    ExpectEnds(EndsOf(copy), {0, 0, 10, 0}, "the copy stays");
    EXPECT_FALSE(copy->IsSelected());
    EXPECT_EQ(doc_.GetDrawing().Undo().GetUndoCount(), steps + 1);
    UndoOneStep(doc_);
    EXPECT_EQ(ElementCount(), 2) << "one undo takes copy and move back";
    // The next command is a plain move again.
    sheet_.answers.push_back(Ok([](auto&) {}));
    ASSERT_TRUE(driver_.RunCommand(ToInt(CommandId::Move)));
    EXPECT_FALSE(driver_.copy);
    EXPECT_EQ(sheet_.captions.back(), Translate(ModifyDriver::kTextCaptionModify));
}

TEST_F(ModifyDriverTest, OneOkAppliesEveryPageAndOneUndoTakesAllBack)
{
    driver_.Pages().rotate.angle = 90; // kept from an earlier Rotate run
    sheet_.answers.push_back(Ok([](auto& p) { p.move.SetDistance(5, 0); }));
    ASSERT_TRUE(driver_.RunCommand(ToInt(CommandId::Rotate)));
    ExpectEnds(EndsOf(A()), {5, 0, 5, 10}, "turned a quarter about (0, 0), then moved");
    UndoOneStep(doc_);
    ExpectEnds(EndsOf(A()), {0, 0, 10, 0}, "undone at once");
}

TEST_F(ModifyDriverTest, OpeningAPageClearsTheOthersAndKeepsItsOwn)
{
    dlg::ModifyPages& p = driver_.Pages();
    p.move.SetDistance(3, 0);
    p.rotate.angle = 30;
    p.scale.SetFx(2);
    dlg::ModifyPages seen;
    sheet_.answers.push_back([&](dlg::ModifyPages& shown) {
        seen = shown;
        return ModifyDriver::kSheetCancel;
    });
    ASSERT_TRUE(driver_.RunCommand(ToInt(CommandId::Rotate)));
    EXPECT_EQ(seen.rotate.angle, 30.0);
    EXPECT_EQ(seen.move.dx, 0.0);
    EXPECT_EQ(seen.scale.fx, 1.0);
    EXPECT_FALSE(seen.scale.scaleOn);
    EXPECT_FALSE(seen.scale.flipOn);
    ExpectEnds(EndsOf(A()), {0, 0, 10, 0}, "Cancel changes nothing");
    EXPECT_FALSE(driver_.IsSheetOpen());
}

TEST_F(ModifyDriverTest, WithNothingSelectedThePickedElementAloneMoves)
{
    A()->SetSelection(0);
    sheet_.answers.push_back(Ok([](auto& p) { p.move.SetDistance(0, 20); }));
    ASSERT_TRUE(driver_.RunCommand(ToInt(CommandId::Move)));
    EXPECT_EQ(Request().CommandCode(), ModifyDriver::kCodeElementPick);
    EXPECT_EQ(ui_.status, Translate(ModifyDriver::kTextPickElement));
    Click(10, 5);
    ExpectEnds(EndsOf(B()), {10, 20, 10, 30}, "the picked line moved");
    ExpectEnds(EndsOf(A()), {0, 0, 10, 0}, "the other stays");
}

// Nothing selected, a point of the selection's box chosen on the Rotate or
// Scale/Mirror page, then the element picked: the point is the picked
// element's. It was taken from the empty selection, so the line turned or
// scaled about the origin, far from where the user asked.
TEST_F(ModifyDriverTest, WithNothingSelectedTheBoxPointIsThePickedElements)
{
    A()->SetSelection(0);
    const struct {
        const char* what;
        int command;
        std::function<void(dlg::ModifyPages&, const SectionBorders&)> set;
        Ends b;
    } cases[] = {
        {"turned half round its middle", ToInt(CommandId::Rotate),
         [](dlg::ModifyPages& p, const SectionBorders& box) {
             p.rotate.Choose(dlg::kCentreMiddle, box);
             p.rotate.angle = 180;
         },
         {10, 10, 10, 0}},
        {"doubled about its top end", ToInt(CommandId::Scale),
         [](dlg::ModifyPages& p, const SectionBorders& box) {
             p.scale.Choose(dlg::kCentreTop, box);
             p.scale.SetFx(2);
         },
         {10, -10, 10, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The sheet's radio takes the box of the selection as it is: none.
        sheet_.answers.push_back(Ok([&](dlg::ModifyPages& p) { c.set(p, Layer().GetSelectedBorders()); }));
        ASSERT_TRUE(driver_.RunCommand(c.command));
        ASSERT_EQ(Request().CommandCode(), ModifyDriver::kCodeElementPick);
        Click(10, 5);
        ExpectEnds(EndsOf(B()), c.b, c.what);
        UndoOneStep(doc_);
        B()->SetSelection(0);
    }
}

TEST_F(ModifyDriverTest, DirectMoveTakesTheWholeSelection)
{
    driver_.quickStart = {0, 0};
    driver_.quickEnd = {0, -5};
    driver_.DoModifyDlg(ModifyDriver::kKindMove, false, B(), true);
    EXPECT_TRUE(sheet_.kinds.empty());
    ExpectEnds(EndsOf(A()), {0, -5, 10, -5}, "the selection moved");
    ExpectEnds(EndsOf(B()), {10, 0, 10, 10}, "not the element under the cursor");
}

TEST_F(ModifyDriverTest, NoToTheRotatedNodesQuestionChangesNothing)
{
    doc_.GetDrawing().Nodes().GetNode(B()->GetEndNode())->SetRotationFormulas("0", "0", "45");
    ASSERT_TRUE(doc_.GetDrawing().Nodes().AnyNodeRotated());
    platform::ScriptedPrompt prompt{platform::PromptResult::No};
    auto guard = platform::installPrompt(prompt);
    const int steps = doc_.GetDrawing().Undo().GetUndoCount();
    sheet_.answers.push_back(Ok([](auto& p) { p.move.SetDistance(10, 0); }));
    ASSERT_TRUE(driver_.RunCommand(ToInt(CommandId::Move)));
    EXPECT_EQ(prompt.texts(), QStringList{Translate(modifyapply::kTextConvertRotated)});
    ExpectEnds(EndsOf(A()), {0, 0, 10, 0}, "nothing moved");
    EXPECT_EQ(doc_.GetDrawing().Undo().GetUndoCount(), steps);
    EXPECT_FALSE(doc_.GetDrawing().Undo().HasOpenStep());
}

// A scale factor of 0, a mirror axis through one point or a value that
// would take the selection beyond the ±2147 m a drawing holds is refused:
// the user is told why, and the other pages of the same OK do not go ahead.
TEST_F(ModifyDriverTest, ARefusedValueIsToldAndLeavesTheWholeRunUndone)
{
    const struct {
        const char* what;
        CommandId command;
        std::function<void(dlg::ModifyPages&)> set;
        QString told;
    } cases[] = {
        {"scale factor 0", CommandId::Scale, [](dlg::ModifyPages& p) { p.scale.SetFx(0); },
         QStringLiteral("scale factor of 0")},
        {"axis of one point", CommandId::Mirror,
         [](dlg::ModifyPages& p) {
             p.scale.ChooseAxis(dlg::ScalePage::kAxisTwoPoints);
             p.scale.axisX1 = p.scale.axisX2 = 3;
             p.scale.axisY1 = p.scale.axisY2 = 4;
         },
         QStringLiteral("same point")},
        {"a move farther than a drawing holds a point", CommandId::Move,
         [](dlg::ModifyPages& p) { p.move.SetDistance(1e7, 0); }, QStringLiteral("farther")},
        {"a copy farther than a drawing holds a point", CommandId::Copy,
         [](dlg::ModifyPages& p) { p.move.SetDistance(1e7, 0); }, QStringLiteral("farther")},
        {"a scale that takes the selection past the limit", CommandId::Scale,
         [](dlg::ModifyPages& p) { p.scale.SetFx(1e6); }, QStringLiteral("farther")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int steps = doc_.GetDrawing().Undo().GetUndoCount();
        const int nodes = doc_.GetDrawing().Nodes().GetCount();
        platform::ScriptedPrompt prompt{platform::PromptResult::Ok};
        auto guard = platform::installPrompt(prompt);
        sheet_.answers.push_back(Ok([&c](auto& p) {
            p.move.SetDistance(5, 0);
            c.set(p);
        }));
        ASSERT_TRUE(driver_.RunCommand(ToInt(c.command)));
        ASSERT_EQ(prompt.texts().size(), 1);
        EXPECT_TRUE(prompt.texts().front().contains(c.told)) << prompt.texts().front().toStdString();
        EXPECT_EQ(prompt.unexpected(), 0);
        ExpectEnds(EndsOf(A()), {0, 0, 10, 0}, "nothing moved");
        EXPECT_EQ(doc_.GetDrawing().Undo().GetUndoCount(), steps);
        EXPECT_EQ(doc_.GetDrawing().Nodes().GetCount(), nodes);
        EXPECT_FALSE(doc_.IsModified());
    }
}

// Unequal X and Y factors would make ellipses of arcs and circles, which an
// arc cannot be: with one in the selection the scale is refused, told why,
// and nothing changes; equal factors, or unequal ones on lines, go ahead.
TEST_F(ModifyDriverTest, UnequalFactorsAreRefusedForArcsAndCircles)
{
    ASSERT_NE(Layer().AddArc3(50, 0, 50, 10, 50, 10, true, 1).Get(), nullptr); // slot 2
    const struct {
        const char* what;
        bool withCircle;
        double fx, fy;
        bool scales;
    } cases[] = {
        {"a circle, x doubled", true, 2, 1, false},
        {"a circle, y mirrored", true, 1, -1, false},
        {"a circle, both doubled", true, 2, 2, true},
        {"lines only, x doubled", false, 2, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        modifyapply::Deselect(doc_);
        A()->SetSelection(1);
        Layer().GetElement(2)->SetSelection(c.withCircle ? 1 : 0);
        const int steps = doc_.GetDrawing().Undo().GetUndoCount();
        platform::ScriptedPrompt prompt{platform::PromptResult::Ok};
        auto guard = platform::installPrompt(prompt);
        sheet_.answers.push_back(Ok([&c](auto& p) {
            p.scale.SetKeepRatio(false);
            p.scale.SetStatic(0, 0);
            p.scale.fx = c.fx;
            p.scale.fy = c.fy;
        }));
        ASSERT_TRUE(driver_.RunCommand(ToInt(CommandId::Scale)));
        if (c.scales) {
            EXPECT_TRUE(prompt.texts().isEmpty());
            ExpectEnds(EndsOf(A()), {0, 0, 10 * c.fx, 0}, "scaled");
            EXPECT_EQ(doc_.GetDrawing().Undo().GetUndoCount(), steps + 1);
            doc_.GetDrawing().Undo().Undo();
        } else {
            ASSERT_EQ(prompt.texts().size(), 1);
            EXPECT_TRUE(prompt.texts().front().contains(QStringLiteral("arcs or circles")));
            ExpectEnds(EndsOf(A()), {0, 0, 10, 0}, "nothing scaled");
            EXPECT_EQ(doc_.GetDrawing().Undo().GetUndoCount(), steps);
        }
        const auto* now = dynamic_cast<CArc*>(Layer().GetElement(2));
        ASSERT_NE(now, nullptr);
        const die::coord centre = Layer().Point(now->GetCenterNode());
        EXPECT_NEAR(centre.x, 50, 1e-9) << "the circle as it was";
        EXPECT_NEAR(centre.y, 0, 1e-9);
    }
}

// What counts is where the selection goes, not how far the drawing reaches:
// with a line c out near the +2147.48 m a node holds, a selection that
// stays in range moves, and one that would leave it, even in part, is
// refused whole (no node moved, no step to undo).
TEST_F(ModifyDriverTest, ARunIsWeighedByWhereTheSelectionGoesNotByTheDrawing)
{
    (void)AddLine(2147000, 0, 2147400, 0);
    const auto C = [this] { return static_cast<CLine*>(Layer().GetElement(2)); };
    const struct {
        const char* what;
        bool selectA, selectC;
        double dx;
        bool moves;
    } cases[] = {
        {"a near the origin, 1 m on", true, false, 1000, true},
        {"c back towards the origin", false, true, -1000, true},
        {"c 1 m on, past the limit", false, true, 1000, false},
        {"a and c 1 m on: a could go, c could not", true, true, 1000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        modifyapply::Deselect(doc_);
        A()->SetSelection(c.selectA ? 1 : 0);
        C()->SetSelection(c.selectC ? 1 : 0);
        const int steps = doc_.GetDrawing().Undo().GetUndoCount();
        platform::ScriptedPrompt prompt{platform::PromptResult::Ok};
        auto guard = platform::installPrompt(prompt);
        sheet_.answers.push_back(Ok([&c](auto& p) { p.move.SetDistance(c.dx, 0); }));
        ASSERT_TRUE(driver_.RunCommand(ToInt(CommandId::Move)));
        const double a = c.moves && c.selectA ? c.dx : 0;
        const double k = c.moves && c.selectC ? c.dx : 0;
        ExpectEnds(EndsOf(A()), {a, 0, 10 + a, 0}, "a");
        ExpectEnds(EndsOf(C()), {2147000 + k, 0, 2147400 + k, 0}, "c");
        EXPECT_EQ(doc_.GetDrawing().Undo().GetUndoCount(), steps + (c.moves ? 1 : 0));
        EXPECT_EQ(prompt.texts().size(), c.moves ? 0 : 1);
        if (c.moves)
            UndoOneStep(doc_);
    }
}

// A node built on another, or turned by its rotation formulas, does not
// stand at the place it stores: a line reaching out near the limit through
// such a node is refused all the same, before anything is asked. One such
// node to a test: either makes the stored places no bound of the drawing.
class FarNodeTest : public ModifyDriverTest {
protected:
    void ExpectAMoveOnIsRefused()
    {
        NodeTable& nodes = doc_.GetDrawing().Nodes();
        (void)nodes.SetCacheValid(false);
        const Ends before = EndsOf(A());
        ASSERT_GT(std::max(before.x2, before.y2), 2147000) << before.x2 << " " << before.y2;
        platform::ScriptedPrompt prompt{platform::PromptResult::Ok};
        auto guard = platform::installPrompt(prompt);
        const int steps = doc_.GetDrawing().Undo().GetUndoCount();
        sheet_.answers.push_back(Ok([](auto& p) { p.move.SetDistance(1000, 1000); }));
        ASSERT_TRUE(driver_.RunCommand(ToInt(CommandId::Move)));
        ASSERT_EQ(prompt.texts().size(), 1);
        EXPECT_TRUE(prompt.texts().front().contains(QStringLiteral("farther")))
            << prompt.texts().front().toStdString();
        ExpectEnds(EndsOf(A()), before, "nothing moved");
        EXPECT_EQ(doc_.GetDrawing().Undo().GetUndoCount(), steps);
    }
    CNodePoint& End() { return *doc_.GetDrawing().Nodes().GetNode(A()->GetEndNode()); }
};

TEST_F(FarNodeTest, AnOffsetNode)
{
    End().MakeOffset(doc_.GetDrawing().Nodes().GetNode(A()->GetStartNode()), QStringLiteral("2147400"),
                     QStringLiteral("0"));
    ExpectAMoveOnIsRefused();
}

TEST_F(FarNodeTest, ARotatedNode)
{
    End().SetRotationFormulas("2147400", "0", "90");
    ExpectAMoveOnIsRefused();
}

// The quick commands: the points (or the angle and the centre) are given
// once, then every click transforms the element it picks, each click its
// own undo step, until cancelled.
class QuickModifyTest : public ModifyDriverTest {
protected:
    void SetUp() override
    {
        ModifyDriverTest::SetUp();
        BindFreePointKey();
        A()->SetSelection(0);
        // c and d stand apart from a and b.
        (void)AddLine(50, 50, 60, 50);
        (void)AddLine(50, 80, 60, 80);
    }
    CLine* C() { return static_cast<CLine*>(Layer().GetElement(2)); }
    CLine* D() { return static_cast<CLine*>(Layer().GetElement(3)); }
    std::vector<Ends> AllEnds()
    {
        std::vector<Ends> ends;
        for (CElement* e : Layer())
            ends.push_back(EndsOf(static_cast<CLine*>(e)));
        return ends;
    }
};

TEST_F(QuickModifyTest, QuickMoveAndCopyRepeatTheDisplacementForEveryClickedElement)
{
    for (const int command : {ToInt(CommandId::QuickMove), ToInt(CommandId::QuickCopy)}) {
        SCOPED_TRACE(command);
        const bool copies = command == ToInt(CommandId::QuickCopy);
        const Ends c = EndsOf(C());
        const Ends d = EndsOf(D());
        const int elements = ElementCount();
        const int steps = doc_.GetDrawing().Undo().GetUndoCount();
        ASSERT_TRUE(driver_.StartQuick(command));
        FreePoint(0, 0);
        FreePoint(10, 5);
        Click(55, c.y1);
        Click(55, d.y1);
        EXPECT_TRUE(Request().IsRunning());
        input_.CancelCommand();

        const std::vector<Ends> now = AllEnds();
        ASSERT_EQ(static_cast<int>(now.size()), elements + (copies ? 2 : 0));
        const auto has = [&now](const Ends& want) {
            return std::any_of(now.begin(), now.end(), [&want](const Ends& e) {
                return std::abs(e.x1 - want.x1) + std::abs(e.y1 - want.y1) + std::abs(e.x2 - want.x2)
                           + std::abs(e.y2 - want.y2)
                       < 1e-6;
            });
        };
        for (const Ends& e : {c, d}) {
            EXPECT_TRUE(has({e.x1 + 10, e.y1 + 5, e.x2 + 10, e.y2 + 5})) << "moved by (10, 5)";
            EXPECT_EQ(has(e), copies) << "only a copy leaves one where it was";
        }
        ExpectEnds(EndsOf(A()), {0, 0, 10, 0}, "a is not clicked");
        EXPECT_EQ(doc_.GetDrawing().Undo().GetUndoCount(), steps + 2) << "one step per click";
        EXPECT_EQ(modifyapply::SelectedCount(doc_), 0);
    }
}

// An element clicked on a copy of the layout turned round (180 degrees
// about the origin, then 200 along and up) turns about the design's point
// that the centre given on the copy stands for, and moves the way the copy
// was shown to move: c about (50, 50), d by -10 as the copy shows +10. It
// turned about the point given, 140 mm away, and moved the other way.
TEST_F(QuickModifyTest, QuickRotateAndMoveOnALayoutCopyActAsShownThere)
{
    const struct {
        int command;
        std::vector<std::pair<double, double>> points; // on the copy
        double clickX, clickY;                         // the element on the copy
        int slot;
        Ends after;
    } cases[] = {
        {ToInt(CommandId::QuickRotate), {{150, 150}}, 145, 150, 2, {50, 50, 50, 60}},
        {ToInt(CommandId::QuickMove), {{150, 150}, {160, 150}}, 145, 120, 3, {40, 80, 50, 80}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        Layer().ClearInstances();
        Layer().NewInstance(0.0, 0.0, 0.0);
        Layer().NewInstance(200.0, 200.0, 180.0);
        doc_.GetDrawing().RebuildAllDisplayLists();
        Layer().recreate_replicas();
        ui_.values = {QStringLiteral("90")};
        ASSERT_TRUE(driver_.StartQuick(c.command));
        for (const auto& [x, y] : c.points)
            FreePoint(x, y);
        Click(c.clickX, c.clickY);
        input_.CancelCommand();
        ExpectEnds(EndsOf(static_cast<CLine*>(Layer().GetElement(c.slot))), c.after, "as shown on the copy");
    }
}

TEST_F(QuickModifyTest, QuickRotateTurnsAboutTheCentreAndOffersItsAngleNextTime)
{
    doc_.Remembered().quickRotateAngle = 30.0;
    (void)AddLine(10, 0, 20, 0); // e, on the node a and b share
    ui_.values = {QStringLiteral("90")};
    ASSERT_TRUE(driver_.StartQuick(ToInt(CommandId::QuickRotate)));
    EXPECT_EQ(Request().Step(0).defaultValue, 30.0) << "the last angle is offered";
    EXPECT_EQ(ui_.valueLabels.back(), Translate(ModifyDriver::kTextAngleLabel));
    FreePoint(0, 0);
    Click(15, 0);
    ExpectEnds(EndsOf(static_cast<CLine*>(Layer().GetElement(4))), {0, 10, 0, 20}, "e turned by 90 about (0, 0)");
    ExpectEnds(EndsOf(A()), {0, 0, 10, 0}, "a keeps the node e had");
    Click(55, 50);
    ExpectEnds(EndsOf(C()), {-50, 50, -50, 60}, "c turned by the same angle about the same centre");
    input_.CancelCommand();
    EXPECT_EQ(doc_.Remembered().quickRotateAngle, 90.0);

    ui_.values = {std::nullopt};
    ASSERT_TRUE(driver_.StartQuick(ToInt(CommandId::QuickRotate)));
    EXPECT_EQ(Request().Step(0).defaultValue, 90.0);
    input_.CancelCommand();

    // An angle typed and the command ended before the centre was given is
    // offered next time, as the other commands keep their typed values.
    ui_.values = {QStringLiteral("45"), std::nullopt};
    ASSERT_TRUE(driver_.StartQuick(ToInt(CommandId::QuickRotate)));
    input_.CancelCommand();
    ASSERT_TRUE(driver_.StartQuick(ToInt(CommandId::QuickRotate)));
    EXPECT_EQ(Request().Step(0).defaultValue, 45.0);
    input_.CancelCommand();
}

} // namespace
