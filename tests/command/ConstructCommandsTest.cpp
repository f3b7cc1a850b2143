// The Construct commands through the engine and the view's input rules:
// typed values, free points and clicks on elements, the objects they add
// and one undo step per object.
#include "command/ConstructCommands.h"
#include "command/QuickDimensionCommands.h"

#include "command/CommandTestSupport.h"
#include "element/Arc.h"
#include "element/ElementTypes.h"
#include "element/Ellipse.h"
#include "element/Line.h"
#include "element/Measure.h"
#include "element/Spline.h"
#include "element/Text.h"
#include "options/KeyBinding.h"
#include "options/LanguageTable.h"
#include "platform/Prompt.h"
#include "platform/Registry.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace {

using namespace commandtest;
namespace cc = constructcommands;

// Binds F as the free-point key and shows the view before each test, so FreePoint and Click work
// from the first line.
class ConstructCommandTest : public CommandTest {
protected:
    void SetUp() override
    {
        BindFreePointKey();
        Show();
    }
    int Count()
    {
        int n = 0;
        for (CElement* e : Layer())
            n += e ? 1 : 0;
        return n;
    }
    // The model coordinates of a node of layer 0.
    die::coord P(int node) { return Layer().Point(node); }
    // Undoes every step, checking that each takes away one object.
    void ExpectOneStepPerObject(int objects, int elementsPerObject)
    {
        // Undoes newest first; for example 2 objects of 6 lines each count 12, then 6, then 0
        // after the last undo.
        ASSERT_EQ(doc_.GetDrawing().Undo().GetUndoCount(), objects);
        for (int i = objects; i > 0; --i) {
            EXPECT_EQ(Count(), i * elementsPerObject);
            doc_.GetDrawing().Undo().Undo();
        }
        EXPECT_EQ(Count(), 0);
    }
};

TEST_F(ConstructCommandTest, CircleTakesTheTypedRadiusAndKeepsItForFurtherCentres)
{
    // Only one answer is queued: the radius dialog comes once and later centres reuse the radius.
    ui_.values = {QStringLiteral("25")};
    cc::StartCircle(input_);
    // A fresh document has no remembered radius, so 100 is offered.
    EXPECT_EQ(Request().Step(0).defaultValue, 100.0) << "the first circle offers 100";
    EXPECT_EQ(ui_.valueLabels.back(), Translate(cc::kTextRadius));
    // The centre is the first point asked, after the radius: its prompt
    // names the free-point key, a click in an empty drawing finding nothing.
    EXPECT_EQ(ui_.status, Translate(cc::kTextCircle) + input_.FreePointHint());
    FreePoint(50, 50);
    // Each finish adds a circle and restarts at the centre step, so the second free point makes a
    // second circle.
    FreePoint(150, 50);
    const std::vector<CArc*> circles = All<CArc>();
    ASSERT_EQ(circles.size(), 2u);
    for (CArc* c : circles) {
        EXPECT_EQ(c->GetStartNode(), c->GetEndNode()) << "a full circle";
        EXPECT_NEAR(c->GetRadius(), 25.0, 1e-9);
        // The start node lies the radius above the centre: 50 + 25 = 75.
        EXPECT_NEAR(P(c->GetStartNode()).y, 75.0, 1e-9) << "it starts above the centre";
    }
    EXPECT_EQ(ui_.valueLabels.size(), 1u) << "the radius is asked once";
    input_.CancelCommand();
    // The radius is remembered after the cancel, for the next start.
    EXPECT_EQ(doc_.Remembered().circleRadius, 25.0);
    ExpectOneStepPerObject(2, 1);

    // A radius of 0 adds nothing and leaves the drawing unchanged; it says
    // so and asks for the radius again.
    doc_.SetModifiedFlag(false);
    // The scripted prompt answers Ok and records each message; it stays installed until the end of
    // the test.
    platform::ScriptedPrompt prompt{platform::PromptResult::Ok};
    const auto installed = platform::installPrompt(prompt);
    // "0" is refused with the message and "10" answers the repeated dialog, so the request waits
    // at the centre step.
    ui_.values = {QStringLiteral("0"), QStringLiteral("10")};
    ui_.valueLabels.clear();
    cc::StartCircle(input_);
    FreePoint(50, 50);
    EXPECT_EQ(Count(), 0);
    EXPECT_FALSE(doc_.IsModified());
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("No circle was made: the radius is 0.000 mm.\n"
                                                         "Type a radius greater than 0.")});
    EXPECT_EQ(ui_.valueLabels.size(), 2u) << "the radius is asked again";
    EXPECT_EQ(Request().CurrentIndex(), 1);
    input_.CancelCommand();
}

TEST_F(ConstructCommandTest, SplineGrowsByOnePointPerClickUntilCancelled)
{
    cc::StartSpline(input_);
    const double xs[] = {0, 20, 40, 60, 80};
    for (double x : xs)
        FreePoint(x, std::fmod(x, 40.0) == 0 ? 0 : 15);
    ASSERT_EQ(All<CSpline>().size(), 1u);
    // All five points go into one spline.
    EXPECT_EQ(All<CSpline>()[0]->GetNodeCount(), 5);
    EXPECT_TRUE(Request().IsRunning());
    EXPECT_EQ(ui_.status, Translate(cc::kTextNextPoint));
    input_.CancelCommand();
    // Five points in three steps: the first step carries three of them, each later point one.
    ASSERT_EQ(doc_.GetDrawing().Undo().GetUndoCount(), 3) << "the spline, then one step per further point";
    doc_.GetDrawing().Undo().Undo();
    // Undoing the last step takes away the last point, 5 to 4.
    EXPECT_EQ(All<CSpline>()[0]->GetNodeCount(), 4);
}

TEST_F(ConstructCommandTest, ParallelCopiesGoToThePickedSideAndEachCommandKeepsItsDistance)
{
    // The vertical line lies on x = 0 from y 0 to 100; the horizontal one on y = 0 from x 100 to
    // 200.
    Layer().AddLine3(0, 0, 0, 100, true, 1);   // vertical
    Layer().AddLine3(100, 0, 200, 0, true, 1); // horizontal
    const struct {
        const char* name;
        cc::ParallelKind kind;
        const char* typed;
        double pickX, pickY;
        double x1, y1, x2, y2; // the copy
    } cases[] = {
        {"Parallel X, left of the line", cc::ParallelX, "20", -1, 50, -20, 0, -20, 100},
        {"Parallel X, right", cc::ParallelX, "20", 1, 50, 20, 0, 20, 100},
        {"Parallel Y, below", cc::ParallelY, "30", 150, -1, 100, -30, 200, -30},
        {"Parallel of a line, above it", cc::ParallelAlong, "5", 150, 1, 100, 5, 200, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Counting before each case checks that exactly one line was added.
        const std::size_t before = All<CLine>().size();
        ui_.values = {QString::fromLatin1(c.typed)};
        cc::StartParallel(input_, c.kind);
        Click(c.pickX, c.pickY);
        // The command restarts after the copy; the cancel ends it before the next case starts.
        input_.CancelCommand();
        const std::vector<CLine*> lines = All<CLine>();
        ASSERT_EQ(lines.size(), before + 1);
        const die::coord a = P(lines.back()->GetStartNode());
        const die::coord b = P(lines.back()->GetEndNode());
        // Minimum and maximum per axis let the copy run in either direction.
        EXPECT_NEAR(std::min(a.x, b.x), std::min(c.x1, c.x2), 1e-9);
        EXPECT_NEAR(std::max(a.x, b.x), std::max(c.x1, c.x2), 1e-9);
        EXPECT_NEAR(std::min(a.y, b.y), std::min(c.y1, c.y2), 1e-9);
        EXPECT_NEAR(std::max(a.y, b.y), std::max(c.y1, c.y2), 1e-9);
    }
    // Four cases, one undo step each.
    EXPECT_EQ(doc_.GetDrawing().Undo().GetUndoCount(), 4);
    // Each command offers the distance it used last.
    cc::StartParallel(input_, cc::ParallelX);
    EXPECT_EQ(Request().Step(0).defaultValue, 20.0);
    input_.CancelCommand();
    cc::StartParallel(input_, cc::ParallelY);
    EXPECT_EQ(Request().Step(0).defaultValue, 30.0);
    input_.CancelCommand();
    cc::StartParallel(input_, cc::ParallelAlong);
    EXPECT_EQ(Request().Step(0).defaultValue, 5.0);
    input_.CancelCommand();
}

// A parallel at a distance of 0 would lie on the picked rule, unseen, and be
// cut twice: it is refused with a word, and the distance asked again.
TEST_F(ConstructCommandTest, AParallelAtNoDistanceIsRefusedAndTheDistanceAskedAgain)
{
    Layer().AddLine3(0, 0, 0, 100, true, 1);
    for (const cc::ParallelKind kind : {cc::ParallelAlong, cc::ParallelX, cc::ParallelY}) {
        SCOPED_TRACE(static_cast<int>(kind));
        platform::ScriptedPrompt prompt{platform::PromptResult::Ok};
        const auto installed = platform::installPrompt(prompt);
        // "0" is refused before any pick; "5" answers the repeated dialog, and no click follows,
        // so no copy is made.
        ui_.values = {QStringLiteral("0"), QStringLiteral("5")};
        ui_.valueLabels.clear();
        cc::StartParallel(input_, kind);
        Click(1, 50);
        // A fresh prompt per kind, so each run shows one message.
        ASSERT_EQ(prompt.texts().size(), 1);
        EXPECT_TRUE(prompt.texts().front().startsWith(QStringLiteral("No parallel was made")));
        EXPECT_EQ(All<CLine>().size(), 1u);
        EXPECT_EQ(ui_.valueLabels.size(), 2u) << "the distance is asked again";
        EXPECT_EQ(Request().CurrentIndex(), 1);
        input_.CancelCommand();
    }
}

// A value typed and the command ended before its point or element was
// given was lost: the next start offered the value from before.
TEST_F(ConstructCommandTest, ATypedValueIsOfferedNextTimeAlsoWhenNothingWasPicked)
{
    const struct {
        const char* name;
        std::function<void(ViewInput&)> start;
    } cases[] = {
        {"Circle", [](ViewInput& v) { cc::StartCircle(v); }},
        {"Parallel", [](ViewInput& v) { cc::StartParallel(v, cc::ParallelAlong); }},
        {"Parallel X", [](ViewInput& v) { cc::StartParallel(v, cc::ParallelX); }},
        {"Parallel Y", [](ViewInput& v) { cc::StartParallel(v, cc::ParallelY); }},
        {"Angle bisector", [](ViewInput& v) { cc::StartAngleBisector(v); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A value is typed and the command cancelled before anything is picked.
        ui_.values = {QStringLiteral("12.5")};
        c.start(input_);
        input_.CancelCommand();
        // The nullopt cancels the dialog of the next start, leaving its offered default to be
        // checked.
        ui_.values = {std::nullopt};
        c.start(input_);
        EXPECT_EQ(Request().Step(0).defaultValue, 12.5);
        input_.CancelCommand();
    }
}

TEST_F(ConstructCommandTest, ParallelOfACircleIsAFullCircleOnOneNodeAndRestartsForMore)
{
    // Start and end at one point close the arc into a circle.
    Layer().AddArc3(100, 100, 100, 120, 100, 120, true, 1); // radius 20
    ui_.values = {QStringLiteral("10")};
    cc::StartParallel(input_, cc::ParallelAlong);
    // A pick 1 outside the radius 20 gives 20 + 10 = 30; the next, 1 inside, gives 20 − 10 = 10.
    Click(121, 100); // outside
    Click(119, 100); // inside
    input_.CancelCommand();
    const std::vector<CArc*> arcs = All<CArc>();
    // The original and two copies in slot order, each on a single node.
    ASSERT_EQ(arcs.size(), 3u);
    EXPECT_NEAR(arcs[1]->GetRadius(), 30.0, 1e-9);
    EXPECT_NEAR(arcs[2]->GetRadius(), 10.0, 1e-9);
    for (CArc* arc : arcs)
        EXPECT_EQ(arc->GetStartNode(), arc->GetEndNode());
    // One undo step per copy.
    EXPECT_EQ(doc_.GetDrawing().Undo().GetUndoCount(), 2);
}

// The finish run on steps filled as the engine leaves them.
int FinishParallel(CInputRequest& r, CElement* element, double distance, double x, double y)
{
    // Fills the distance step and the element pick as the engine leaves them and calls Finish
    // directly; the pick point decides the side of the copy.
    r.Step(0).value = distance;
    r.Step(0).resultKind = InputValue;
    r.Step(1).element = element;
    r.Step(1).resultKind = InputElement;
    r.Step(1).x = x;
    r.Step(1).y = y;
    return r.Command()->Finish(r);
}

TEST_F(ConstructCommandTest, ParallelOfAPartOfAnEllipseStaysAPartAndOfASplineFollowsIt)
{
    // A half ellipse: semi-axes 40 (x) and 20 (y), from (140, 100) over the top to (60, 100).
    CElement* half = Layer().AddEllipse4(100, 100, 60, 100, 140, 100, 140, 100, 100, 120, true, 1).Get();
    ASSERT_NE(half, nullptr);
    // A spline through (0, 0), (20, 10) and (40, 0).
    CElement* spline = Layer().AddSpline1(0, 0, 20, 10, 40, 0, true, 1).Get();
    ASSERT_NE(spline, nullptr);
    CInputRequest& r = Request();
    cc::StartParallel(input_, cc::ParallelAlong); // its value dialog cancelled: the steps stay
    // The pick at (100, 121) is just above the top (100, 120), so the copy goes outward: semi-axes
    // 40 + 5 = 45 and 20 + 5 = 25.
    ASSERT_EQ(FinishParallel(r, half, 5, 100, 121), 1);
    auto* copy = All<CEllipse>().back();
    ASSERT_NE(copy, half);
    EXPECT_NE(copy->GetStartNode(), copy->GetEndNode()) << "not a whole ellipse";
    double phi = 0, a = 0, b = 0;
    die::coord c;
    ASSERT_TRUE(copy->GetGeometry(phi, a, b, c));
    EXPECT_NEAR(std::max(a, b), 45.0, 1e-6);
    EXPECT_NEAR(std::min(a, b), 25.0, 1e-6);
    EXPECT_NEAR(copy->GetSweepAngle(), static_cast<CEllipse*>(half)->GetSweepAngle(), 1e-6);
    // Its ends lie on the copy, 5 further out along the major axis.
    EXPECT_NEAR(P(copy->GetStartNode()).x, 55.0, 1e-6);
    // The ends move 5 outward along the major axis: 60 − 5 = 55 and 140 + 5 = 145.
    EXPECT_NEAR(P(copy->GetStartNode()).y, 100.0, 1e-6);
    EXPECT_NEAR(P(copy->GetEndNode()).x, 145.0, 1e-6);
    EXPECT_NEAR(P(copy->GetEndNode()).y, 100.0, 1e-6);

    // The pick at (20, 11) is above the top point (20, 10), so a distance of 3 moves it to 13.
    ASSERT_EQ(FinishParallel(r, spline, 3, 20, 11), 1);
    const auto* moved = All<CSpline>().back();
    ASSERT_EQ(moved->GetNodeCount(), 3);
    EXPECT_NEAR(P(moved->GetNodes()[1]).y, 13.0, 1e-6) << "the top moves up by the distance";

    // An element without a parallel: the message, nothing added.
    CElement* cuir = Layer().AddCuirAt(300, 300, 21, 0, 10, true).Get();
    platform::ScriptedPrompt prompt{platform::PromptResult::Ok};
    const auto installed = platform::installPrompt(prompt);
    const int before = Count();
    // The finish returns 0 for the refused element.
    EXPECT_EQ(FinishParallel(r, cuir, 3, 300, 300), 0);
    EXPECT_EQ(prompt.texts(), QStringList{Translate(cc::kTextParallelRefused)});
    EXPECT_EQ(Count(), before);
}

TEST_F(ConstructCommandTest, AngleBisectorRunsFromTheCornerBetweenThePickedLines)
{
    // Two lines meeting at the origin at a right angle, so the bisector runs at 45°.
    Layer().AddLine3(0, 0, 100, 0, true, 1);
    Layer().AddLine3(0, 0, 0, 100, true, 1);
    ui_.values = {QStringLiteral("50")};
    cc::StartAngleBisector(input_);
    EXPECT_EQ(ui_.status, Translate(cc::kTextBisectorFirst));
    // Picks on the first line, then on the second.
    Click(60, 0);
    EXPECT_EQ(ui_.status, Translate(cc::kTextBisectorSecond));
    Click(0, 60);
    input_.CancelCommand();
    ASSERT_EQ(All<CLine>().size(), 3u);
    const CLine* bisector = All<CLine>().back();
    const die::coord a = P(bisector->GetStartNode());
    const die::coord b = P(bisector->GetEndNode());
    // The end farther from the corner is the one the length is measured to: 50 / √2 ≈ 35.355 on
    // each axis.
    const die::coord far = std::hypot(a.x, a.y) > std::hypot(b.x, b.y) ? a : b;
    EXPECT_NEAR(far.x, 50 / std::sqrt(2.0), 0.001);
    EXPECT_NEAR(far.y, 50 / std::sqrt(2.0), 0.001);
    // The length is remembered for the next start, with one undo step for the one bisector.
    EXPECT_EQ(doc_.Remembered().bisectorLength, 50.0);
    EXPECT_EQ(doc_.GetDrawing().Undo().GetUndoCount(), 1);
}

// An angle bisector that cannot be drawn says why; a length of 0 is asked
// again. Both used to leave nothing and no word.
TEST_F(ConstructCommandTest, AnAngleBisectorThatCannotBeDrawnSaysWhy)
{
    // Two lines on y = 0 and y = 20, parallel.
    Layer().AddLine3(0, 0, 100, 0, true, 1);
    Layer().AddLine3(0, 20, 100, 20, true, 1); // parallel to the first
    const struct {
        const char* length;
        double secondY;
        const char* said;
        std::size_t asked; // value dialogs shown
    } cases[] = {
        {"0", 20, "No bisector was made: the length is 0.000 mm.", 2},
        {"50", 20, "No bisector was made: the two lines are parallel", 1},
        {"50", 0, "No bisector was made: the same line was picked twice.", 1},
    };
    // Length 0 is refused before any pick and asked again (two dialogs); picks on y = 20 meet the
    // parallel line; two picks on y = 0 hit the same line.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        platform::ScriptedPrompt prompt{platform::PromptResult::Ok};
        const auto installed = platform::installPrompt(prompt);
        // The second answer serves only the repeated dialog of the zero-length case.
        ui_.values = {QString::fromLatin1(c.length), QStringLiteral("50")};
        ui_.valueLabels.clear();
        cc::StartAngleBisector(input_);
        Click(60, 0);
        Click(60, c.secondY);
        ASSERT_EQ(prompt.texts().size(), 1);
        EXPECT_TRUE(prompt.texts().front().startsWith(QString::fromLatin1(c.said)))
            << prompt.texts().front().toStdString();
        EXPECT_EQ(All<CLine>().size(), 2u);
        EXPECT_EQ(ui_.valueLabels.size(), c.asked);
        // After a refusal the request goes back to the first line pick.
        EXPECT_EQ(Request().CurrentIndex(), 1) << "the next two lines are asked";
        input_.CancelCommand();
    }
}

TEST_F(ConstructCommandTest, ShapesAtTheClickedCentreOneUndoStepEach)
{
    // Set before the starts, so each shape takes its size from these options.
    options_.SetNamedInt("polygon_edges", 6);
    options_.SetNamedDouble("polygon_length", 10.0);
    options_.SetNamedDouble("rectangle_width", 40.0);
    options_.SetNamedDouble("rectangle_height", 20.0);
    options_.SetNamedDouble("rectangle_radius", 5.0);
    const struct {
        const char* name;
        void (*start)(ViewInput&);
        int elementsPerObject;
        ElementTypeId typeId; // of the first element
    } cases[] = {
        {"hexagon", cc::StartPolygon, 6, ElementTypeId::Line},
        {"rounded rectangle", cc::StartRectangle, 8, ElementTypeId::Line},
        {"holder", cc::StartHolders, 1, ElementTypeId::Holder},
        {"cuir", cc::StartCuir, 1, ElementTypeId::Cuir},
        {"storage spacer", cc::StartStorageSpacer, 1, ElementTypeId::BobstAsm},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.start(input_);
        EXPECT_EQ(ui_.status, Translate(cc::kTextCentre) + input_.FreePointHint()) << "the first prompt names the free-point key";
        // Two centres, two objects.
        FreePoint(100, 100);
        FreePoint(300, 100);
        EXPECT_TRUE(Request().IsRunning());
        input_.CancelCommand();
        ASSERT_GT(Count(), 0);
        // The first element in slot order has the type each case expects.
        EXPECT_EQ(Layer().begin().Get()->GetTypeId(), c.typeId);
        // Undoing every step empties the layer, so each case starts from nothing.
        ExpectOneStepPerObject(2, c.elementsPerObject);
    }
}

TEST_F(ConstructCommandTest, ARectangleTurnsByItsAngleAboutTheClick)
{
    options_.SetNamedDouble("rectangle_width", 100.0);
    options_.SetNamedDouble("rectangle_height", 50.0);
    // Radius 0 gives plain corners, four lines.
    options_.SetNamedDouble("rectangle_radius", 0.0);
    options_.SetNamedDouble("rectangle_angle", 30.0);
    cc::StartRectangle(input_);
    FreePoint(200, 100);
    input_.CancelCommand();
    // Each corner at (±50, ±25) from the click, turned by 30°; saved with
    // the drawing and read back.
    CMorvekDoc read;
    QString error;
    // Written to bytes and loaded back, so the turned corners are checked in the read copy too.
    ASSERT_TRUE(read.LoadFile(QStringLiteral("turned.n"), doc_.WriteFile(), &error)) << error.toStdString();
    // For example the corner (50, 25) turns to (200 + 43.30 − 12.5, 100 + 25 + 21.65) = (230.80,
    // 146.65).
    const double c = std::cos(std::numbers::pi / 6), s = std::sin(std::numbers::pi / 6);
    for (CMorvekDoc* doc : {&doc_, &read}) {
        std::vector<die::coord> starts;
        for (CElement* e : *doc->GetDrawing().GetCurrentSection())
            if (auto* line = dynamic_cast<CLine*>(e))
                starts.push_back(doc->GetDrawing().GetCurrentSection()->Point(line->GetStartNode()));
        ASSERT_EQ(starts.size(), 4u);
        for (const auto& [x, y] : {std::pair{-50.0, -25.0}, {50.0, -25.0}, {50.0, 25.0}, {-50.0, 25.0}}) {
            const die::coord corner(200 + x * c - y * s, 100 + x * s + y * c);
            // Any start point within 2e-3 of the corner will do, since the order and direction of
            // the lines are not fixed.
            EXPECT_TRUE(std::any_of(starts.begin(), starts.end(), [&](const die::coord& p) {
                return std::hypot(p.x - corner.x, p.y - corner.y) < 2e-3;
            })) << x << " " << y;
        }
    }
}

TEST_F(ConstructCommandTest, QuickTextAsksItsTextFirstAndCancelStartsNothing)
{
    // Cancelling the text dialog starts nothing.
    ui_.values = {std::nullopt};
    cc::StartQuickText(input_);
    EXPECT_FALSE(Request().IsRunning());
    // An empty text would place nothing at each click: refused at once.
    platform::ScriptedPrompt prompt{platform::PromptResult::Ok};
    {
        const auto installed = platform::installPrompt(prompt);
        ui_.values = {QString()};
        cc::StartQuickText(input_);
    }
    EXPECT_FALSE(Request().IsRunning());
    EXPECT_EQ(prompt.texts(), QStringList{Translate(cc::kTextQuickTextEmpty)});

    ui_.values = {QStringLiteral("Grain")};
    cc::StartQuickText(input_);
    EXPECT_EQ(ui_.valueLabels.back(), Translate(cc::kTextQuickTextLabel));
    EXPECT_EQ(ui_.status, Translate(cc::kTextQuickTextPoint) + input_.FreePointHint());
    // One text placed at (10, 10), then the command is ended.
    FreePoint(10, 10);
    input_.CancelCommand();
    ASSERT_EQ(All<CText>().size(), 1u);
    EXPECT_EQ(All<CText>()[0]->GetText(), QStringLiteral("Grain"));
    // The text is remembered for the next start, in one undo step.
    EXPECT_EQ(doc_.Remembered().quickText, QStringLiteral("Grain"));
    EXPECT_EQ(doc_.GetDrawing().Undo().GetUndoCount(), 1);
}

TEST_F(ConstructCommandTest, QuickDimensionsFromPicksOneUndoStepEach)
{
    // A circle of radius 20 about (100, 100).
    Layer().AddArc3(100, 100, 100, 120, 100, 120, true, 1);
    quickdimensions::StartRadial(input_);
    EXPECT_EQ(ui_.status, Translate(quickdimensions::kTextPickArc));
    // A free point finds no arc, so the request stays at the pick step.
    FreePoint(300, 300); // no arc there: still the first step
    EXPECT_EQ(Request().CurrentIndex(), 0);
    // A click 1 outside the circle picks it.
    Click(121, 100);
    EXPECT_EQ(ui_.status, Translate(quickdimensions::kTextPosition) + input_.FreePointHint())
        << "the position is the first point asked";
    FreePoint(150, 150);
    input_.CancelCommand();

    platform::ScriptedPrompt prompt{platform::PromptResult::Ok};
    {
        const auto installed = platform::installPrompt(prompt);
        quickdimensions::StartParallel(input_);
        FreePoint(0, 0);
        FreePoint(50, 0);
        // The first three points make one aligned measure, (25, 10) placing it.
        FreePoint(25, 10);
        FreePoint(60, 0);
        // The repeated point is refused, so this run adds no second aligned measure before the
        // cancel.
        FreePoint(60, 0); // one point twice measures nothing, and says so
        FreePoint(60, 10);
        input_.CancelCommand();
    }
    EXPECT_EQ(prompt.texts(), QStringList{CMeasure::OnePointRefusal()});

    const std::vector<CMeasure*> measures = All<CMeasure>();
    ASSERT_EQ(measures.size(), 2u);
    EXPECT_EQ(measures[0]->GetKind(), DimensionKind::Radial);
    EXPECT_EQ(measures[1]->GetKind(), DimensionKind::Aligned);
    // One undo step per measure.
    EXPECT_EQ(doc_.GetDrawing().Undo().GetUndoCount(), 2);
}

} // namespace
