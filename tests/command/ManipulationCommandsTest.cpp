// The manipulation commands through the engine and the view's input rules:
// typed values from the scripted value dialog, elements and crossings
// picked by clicks, then the drawing and the undo step they leave.
#include "command/BridgeMoveCommand.h"
#include "command/ManipulationCommands.h"
#include "command/SectorCommands.h"

#include "command/CommandTestSupport.h"
#include "common/LanguageTestSupport.h"
#include "element/Arc.h"
#include "element/ElementTypes.h"
#include "element/Line.h"
#include "options/LanguageTable.h"
#include "platform/Prompt.h"

#include <climits>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace commandtest;

class ManipulationTest : public CommandTest {
protected:
    void SetUp() override { Show(); }
    void Line(double x1, double y1, double x2, double y2) { Layer().AddLine3(x1, y1, x2, y2, true, 1); }
    // A fresh drawing with one copy of the layout, moved by dx after a turn
    // by the angle (degrees) about the origin.
    void LaidOut(double dx, double angle, const std::function<void(Section&)>& draw)
    {
        for (CElement* e : Layer())
            Layer().DeleteElement(e);
        Layer().ClearInstances();
        Layer().NewInstance(0.0, 0.0, 0.0);
        Layer().NewInstance(dx, 0.0, angle);
        draw(Layer());
        doc_.GetDrawing().RebuildAllDisplayLists();
        Layer().recreate_replicas();
    }
    // The drawing as sorted texts: "L x1 y1 x2 y2" (the lower end first,
    // whole millimetres) for lines, "A" for anything else, and the line type
    // of a line other than 1.
    std::vector<std::string> Drawing()
    {
        std::vector<std::string> out;
        for (CElement* e : Layer()) {
            auto* line = dynamic_cast<CLine*>(e);
            if (!line) {
                out.push_back(e->GetTypeId() == ElementTypeId::Arc ? "A" : "other");
                continue;
            }
            die::coord a = Layer().Point(line->GetStartNode());
            die::coord b = Layer().Point(line->GetEndNode());
            if (std::make_pair(b.x, b.y) < std::make_pair(a.x, a.y))
                std::swap(a, b);
            const auto r = [](double v) { return std::to_string(static_cast<long>(std::lround(v))); };
            std::string text = "L " + r(a.x) + " " + r(a.y) + " " + r(b.x) + " " + r(b.y);
            if (line->GetLineType() != 1)
                text += " t" + std::to_string(line->GetLineType());
            out.push_back(text);
        }
        std::sort(out.begin(), out.end());
        return out;
    }
};

// A crossing step takes the crossing nearest to the click, also when the
// click lies right on it.
struct Case {
    const char* name;
    std::function<void(Section&)> draw;                      // the drawing before
    std::vector<const char*> values;                        // answers of the value dialog
    std::function<void(ViewInput&)> start;
    std::vector<std::pair<double, double>> clicks;
    std::vector<std::string> after;                         // the drawing after
    int title;                                              // the undo step's title
};

const manipcommands::ChamferAsk kFiveAndFive = [](double (&v)[5]) {
    const double given[5] = {5, 5, 0, 0, 0};
    std::copy(std::begin(given), std::end(given), v);
    return true;
};

void AddLine(Section& s, double x1, double y1, double x2, double y2)
{
    s.AddLine3(x1, y1, x2, y2, true, 1);
}

// Two lines meeting at the origin.
void Corner(Section& s)
{
    AddLine(s, 0, 0, 100, 0);
    AddLine(s, 0, 0, 0, 100);
}

// A line from (0, 0) to (100, 0) crossed by two uprights at 30 and 70.
void Crossed(Section& s)
{
    AddLine(s, 0, 0, 100, 0);
    AddLine(s, 30, -20, 30, 20);
    AddLine(s, 70, -20, 70, 20);
}

const std::vector<std::string> kUprights = {"L 30 -20 30 20", "L 70 -20 70 20"};

std::vector<std::string> With(std::vector<std::string> lines)
{
    lines.insert(lines.end(), kUprights.begin(), kUprights.end());
    std::sort(lines.begin(), lines.end());
    return lines;
}

TEST_F(ManipulationTest, EachCommandChangesTheDrawingInOneUndoStep)
{
    using namespace manipcommands;
    using namespace sectorcommands;
    const Case cases[] = {
        {"fillet with a typed radius", Corner, {"10"}, StartFillet, {{50, 0}, {0, 50}},
         {"A", "L 0 10 0 100", "L 10 0 100 0"}, 181},
        {"chamfer 5 by 5", Corner, {}, [](ViewInput& v) { StartChamfer(v, kFiveAndFive); }, {{50, 0}, {0, 50}},
         {"L 0 5 0 100", "L 0 5 5 0", "L 5 0 100 0"}, 385},
        {"length: the end nearer the pick grows", [](Section& s) { AddLine(s, 0, 0, 100, 0); },
         {"20"}, StartLength, {{90, 0}}, {"L 0 0 120 0"}, kTextLengthTitle},
        {"length of an arc", [](Section& s) { s.AddArc3(0, 0, 0, 50, 50, 0, true, 1); }, {"10"}, StartLength,
         {{49, 8}}, {"A"}, kTextLengthTitle},
        {"extend up to the boundary",
         [](Section& s) {
             AddLine(s, 100, -50, 100, 50);
             AddLine(s, 0, 0, 50, 0);
         },
         {}, StartExtend, {{100, 30}, {40, 0}}, {"L 0 0 100 0", "L 100 -50 100 50"}, 382},
        {"intersection of two lines apart",
         [](Section& s) {
             AddLine(s, 0, 0, 50, 0);
             AddLine(s, 80, -50, 80, -10);
         },
         {}, StartIntersection, {{40, 0}, {80, -20}}, {"L 0 0 80 0", "L 80 -50 80 0"}, 181},
        {"split 3.9 makes three parts", [](Section& s) { AddLine(s, 0, 0, 90, 0); },
         {"3.9"}, StartSplit, {{45, 0}}, {"L 0 0 30 0", "L 30 0 60 0", "L 60 0 90 0"}, 383},
        {"sector between two crossings", Crossed, {}, [](ViewInput& v) { StartSector(v, false); },
         {{50, 0}, {34, 1}, {66, -1}}, With({"L 0 0 30 0", "L 70 0 100 0"}), 384},
        {"sector clicked right on its two crossings", Crossed, {}, [](ViewInput& v) { StartSector(v, false); },
         {{50, 0}, {30, 0}, {70.5, 0.5}}, With({"L 0 0 30 0", "L 70 0 100 0"}), 384},
        {"sector line type keeps the stretch in the current type", Crossed, {},
         [](ViewInput& v) { StartSector(v, true); }, {{50, 0}, {34, 1}, {66, -1}},
         With({"L 0 0 30 0", "L 30 0 70 0", "L 70 0 100 0"}), 384},
        {"quick delete sector", Crossed, {}, StartQuickDeleteSector, {{45, 0}},
         With({"L 0 0 30 0", "L 70 0 100 0"}), 384},
        {"cut element at a crossing", Crossed, {}, StartCutElement, {{50, 0}, {34, 0}},
         With({"L 0 0 30 0", "L 30 0 100 0"}), 384},
        {"delete one picked element", Corner, {}, StartDeleteElement, {{50, 0}}, {"L 0 0 0 100"},
         kTextDeleteElement},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc_.GetDrawing().Undo().Reset();
        for (CElement* e : Layer())
            Layer().DeleteElement(e);
        c.draw(Layer());
        const std::vector<std::string> before = Drawing();
        const QByteArray bytesBefore = doc_.WriteDrawing();
        doc_.SetModifiedFlag(false);
        for (const char* v : c.values)
            ui_.values.push_back(QString::fromLatin1(v));
        c.start(input_);
        ASSERT_TRUE(Request().IsRunning());
        for (const auto& [x, y] : c.clicks)
            Click(x, y);
        EXPECT_EQ(Drawing(), c.after);
        EXPECT_TRUE(doc_.IsModified()) << "a change of the drawing must be saved";
        EXPECT_TRUE(Request().IsRunning()) << "the command waits for the next object";
        input_.CancelCommand();
        ASSERT_EQ(doc_.GetDrawing().Undo().GetUndoCount(), 1);
        EXPECT_EQ(doc_.GetDrawing().Undo().NextUndo()->title, c.title);
        doc_.GetDrawing().Undo().Undo();
        EXPECT_EQ(Drawing(), before);
        // Every node the edit made goes with it: the drawing saves as before.
        EXPECT_TRUE(doc_.WriteDrawing() == bytesBefore) << "the undone edit leaves something behind";
    }
}

TEST_F(ManipulationTest, FilletAndSplitRememberTheirValuesForTheNextStart)
{
    Line(0, 0, 100, 0);
    Line(0, 0, 0, 100);
    Line(200, 0, 290, 0);
    ui_.values.push_back(QStringLiteral("10"));
    manipcommands::StartFillet(input_);
    EXPECT_EQ(ui_.valueLabels.back(), Translate(manipcommands::kTextRadius));
    Click(50, 0);
    Click(0, 50);
    EXPECT_EQ(doc_.Remembered().filletRadius, 10.0);
    EXPECT_EQ(Request().CurrentIndex(), 1) << "the radius is kept: the next two lines are asked";

    ui_.values.push_back(QStringLiteral("3.9"));
    manipcommands::StartSplit(input_);
    Click(245, 0);
    EXPECT_EQ(doc_.Remembered().splitParts, 3);
    ui_.values.push_back(std::nullopt); // Cancel
    manipcommands::StartSplit(input_);
    EXPECT_EQ(Request().Step(0).defaultValue, 3.0) << "3 is offered next time";
}

// A fillet that cannot be made changes nothing: it says why, where it used
// to leave the die maker with a click that seemed to be missed.
TEST_F(ManipulationTest, ARefusedFilletSaysWhy)
{
    const struct {
        const char* radius;
        const char* said; // the start of the warning, or none
    } cases[] = {
        {"0", "No fillet was made: the radius is 0.000 mm."},
        {"200", "No fillet of radius 200.000 mm fits between the two elements"},
        {"10", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.radius);
        for (CElement* e : Layer())
            Layer().DeleteElement(e);
        Corner(Layer());
        platform::ScriptedPrompt prompt{platform::PromptResult::Ok};
        const auto installed = platform::installPrompt(prompt);
        ui_.values.push_back(QString::fromLatin1(c.radius));
        ui_.values.push_back(QStringLiteral("5")); // if the radius is asked again
        ui_.valueLabels.clear();
        manipcommands::StartFillet(input_);
        Click(50, 0);
        Click(0, 50);
        if (c.said) {
            ASSERT_EQ(prompt.texts().size(), 1);
            EXPECT_TRUE(prompt.texts().front().startsWith(QString::fromLatin1(c.said)))
                << prompt.texts().front().toStdString();
            EXPECT_EQ(Drawing(), (std::vector<std::string>{"L 0 0 0 100", "L 0 0 100 0"}));
        } else {
            EXPECT_TRUE(prompt.texts().isEmpty());
            EXPECT_EQ(Drawing(), (std::vector<std::string>{"A", "L 0 10 0 100", "L 10 0 100 0"}));
        }
        // A radius of 0 is asked again at once, another radius kept for the
        // next two elements.
        const bool again = c.radius == std::string("0");
        EXPECT_EQ(ui_.valueLabels.size(), again ? 2u : 1u);
        EXPECT_EQ(Request().CurrentIndex(), 1) << "the next two elements are asked";
        EXPECT_EQ(doc_.Remembered().filletRadius, again ? 5.0 : QString::fromLatin1(c.radius).toDouble());
        ui_.values.clear();
        input_.CancelCommand();
    }
}

// Two rules picked on different copies of a layout cannot be joined: the
// commands worked on the two design rules as if both were picked there, a
// fillet or an extension where nothing was clicked. They now say so and
// change nothing.
TEST_F(ManipulationTest, RulesPickedOnDifferentCopiesAreNotJoined)
{
    using namespace manipcommands;
    const struct {
        const char* name;
        std::vector<const char*> values;
        void (*start)(ViewInput&);
        std::vector<std::pair<double, double>> clicks; // the first on the design, the second on the copy
    } cases[] = {
        {"fillet", {"10"}, StartFillet, {{50, 0}, {150, 50}}},
        {"extend", {}, StartExtend, {{0, 50}, {200, 0}}},
        {"intersection", {}, StartIntersection, {{50, 0}, {150, 50}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LaidOut(150.0, 0.0, [](Section& s) {
            AddLine(s, 10, 0, 100, 0);
            AddLine(s, 0, 10, 0, 100);
        });
        platform::ScriptedPrompt prompt{platform::PromptResult::Ok};
        const auto installed = platform::installPrompt(prompt);
        for (const char* v : c.values)
            ui_.values.push_back(QString::fromLatin1(v));
        c.start(input_);
        for (const auto& [x, y] : c.clicks)
            Click(x, y);
        ASSERT_EQ(prompt.texts().size(), 1);
        EXPECT_TRUE(prompt.texts().front().startsWith(QStringLiteral("The two elements were picked on different")));
        EXPECT_EQ(Drawing(), (std::vector<std::string>{"L 0 10 0 100", "L 10 0 100 0"}));
        EXPECT_EQ(doc_.GetDrawing().Undo().GetUndoCount(), 0);
        input_.CancelCommand();
    }
}

// A length the rule cannot take (shortened by its whole length or more)
// changes nothing and says why; it used to leave a click that seemed missed.
TEST_F(ManipulationTest, ALengthTheRuleCannotTakeSaysWhy)
{
    const struct {
        const char* length;
        bool said;
        std::vector<std::string> after;
    } cases[] = {
        {"-150", true, {"L 0 0 100 0"}},
        {"-100", true, {"L 0 0 100 0"}},
        {"-20", false, {"L 0 0 80 0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        for (CElement* e : Layer())
            Layer().DeleteElement(e);
        Line(0, 0, 100, 0);
        platform::ScriptedPrompt prompt{platform::PromptResult::Ok};
        const auto installed = platform::installPrompt(prompt);
        ui_.values.push_back(QString::fromLatin1(c.length));
        manipcommands::StartLength(input_);
        Click(90, 0);
        EXPECT_EQ(Drawing(), c.after);
        if (c.said) {
            ASSERT_EQ(prompt.texts().size(), 1);
            EXPECT_TRUE(prompt.texts().front().startsWith(QStringLiteral(
                "The length was not changed: the element is 100.000 mm long, and taking")))
                << prompt.texts().front().toStdString();
        } else {
            EXPECT_TRUE(prompt.texts().isEmpty());
        }
        EXPECT_EQ(Request().CurrentIndex(), 1) << "the next element is asked";
        input_.CancelCommand();
    }
}

// A rule picked on a copy of a step-and-repeat layout is changed in the
// design as the clicks on the copy say: they are read in the design's frame.
// Picked near the copy's start, Length grew the design's end, as the click
// lay nearer to it where the design lies; the crossing a click on a copy
// took was the design's crossing nearest to where the copy lies.
TEST_F(ManipulationTest, APickOnALayoutCopyActsWhereTheCopyWasClicked)
{
    const auto rule = [](Section& s) { AddLine(s, 0, 0, 100, 0); };
    const auto crossed = [](Section& s) {
        AddLine(s, 0, 0, 100, 0);
        AddLine(s, 50, -20, 50, 20);
    };
    const struct {
        const char* name;
        double dx;
        double angle;
        std::function<void(Section&)> draw;
        std::vector<const char*> values;
        void (*start)(ViewInput&);
        std::vector<std::pair<double, double>> clicks; // on the copy
        std::vector<std::string> after;
    } cases[] = {
        {"length on a copy moved 150 along", 150.0, 0.0, rule, {"20"}, manipcommands::StartLength, {{160, 0}},
         {"L -20 0 100 0"}},
        {"length on a copy turned round and moved 300 along", 300.0, 180.0, rule, {"20"},
         manipcommands::StartLength, {{290, 0}}, {"L -20 0 100 0"}},
        {"cut at a copy's crossing", 150.0, 0.0, crossed, {}, sectorcommands::StartCutElement,
         {{180, 0}, {199, 1}}, {"L 0 0 50 0", "L 50 -20 50 20", "L 50 0 100 0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LaidOut(c.dx, c.angle, c.draw);
        for (const char* v : c.values)
            ui_.values.push_back(QString::fromLatin1(v));
        c.start(input_);
        for (const auto& [x, y] : c.clicks)
            Click(x, y);
        EXPECT_EQ(Drawing(), c.after);
        input_.CancelCommand();
    }
}

// A value typed and the command cancelled before its elements were picked
// was lost: the next start offered the value from before.
TEST_F(ManipulationTest, ATypedValueIsOfferedNextTimeAlsoWhenNothingWasPicked)
{
    const struct {
        const char* name;
        void (*start)(ViewInput&);
        const char* typed;
        double offered;
    } cases[] = {
        {"Fillet", manipcommands::StartFillet, "7.5", 7.5},
        {"Length", manipcommands::StartLength, "12.5", 12.5},
        {"Split", manipcommands::StartSplit, "4.9", 4.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui_.values.push_back(QString::fromLatin1(c.typed));
        c.start(input_);
        input_.CancelCommand();
        ui_.values.push_back(std::nullopt); // Cancel
        c.start(input_);
        EXPECT_EQ(Request().Step(0).defaultValue, c.offered);
    }
}

// A split into fewer than two parts splits nothing: it says so and asks for
// the count again. Into one part it replaced the rule by a copy of itself,
// an undo step that changed nothing.
TEST_F(ManipulationTest, ASplitIntoFewerThanTwoPartsSaysSoAndAsksAgain)
{
    Line(0, 0, 90, 0);
    for (const char* typed : {"1", "0.5", "-3"}) {
        SCOPED_TRACE(typed);
        platform::ScriptedPrompt prompt{platform::PromptResult::Ok};
        const auto installed = platform::installPrompt(prompt);
        ui_.values.push_back(QString::fromLatin1(typed));
        ui_.values.push_back(QStringLiteral("3"));
        ui_.valueLabels.clear();
        manipcommands::StartSplit(input_);
        Click(45, 0);
        ASSERT_EQ(prompt.texts().size(), 1);
        EXPECT_TRUE(prompt.texts().front().startsWith(QStringLiteral("No split was made")));
        EXPECT_EQ(Drawing(), std::vector<std::string>{"L 0 0 90 0"});
        EXPECT_EQ(doc_.GetDrawing().Undo().GetUndoCount(), 0);
        EXPECT_EQ(ui_.valueLabels.size(), 2u) << "the count is asked again";
        EXPECT_EQ(Request().CurrentIndex(), 1);
        ui_.values.clear();
        input_.CancelCommand();
    }
}

TEST_F(ManipulationTest, AHugeSplitValueIsHeldToTheIntRange)
{
    Line(0, 0, 90, 0);
    platform::ScriptedPrompt prompt{platform::PromptResult::Ok};
    const auto installed = platform::installPrompt(prompt);
    ui_.values.push_back(QStringLiteral("1e12"));
    manipcommands::StartSplit(input_);
    Click(45, 0);
    EXPECT_EQ(doc_.Remembered().splitParts, INT_MAX);
    EXPECT_EQ(Drawing(), std::vector<std::string>{"L 0 0 90 0"}) << "parts too short to tell apart: unchanged";
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("No split was made: the element cannot be split into "
                                                         "2147483647 parts.")});
}

// An ellipse is offered with the rules but stays whole, and says so.
TEST_F(ManipulationTest, AnEllipsePickedForSplitSaysItIsNotSplit)
{
    Layer().AddEllipse3(0, 0, 40, 20, 0, true, 1);
    platform::ScriptedPrompt prompt{platform::PromptResult::Ok};
    const auto installed = platform::installPrompt(prompt);
    ui_.values.push_back(QStringLiteral("2"));
    manipcommands::StartSplit(input_);
    Click(40, 0);
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("No split was made: an ellipse is not split into parts.")});
    EXPECT_EQ(Drawing(), std::vector<std::string>{"other"});
    EXPECT_EQ(doc_.GetDrawing().Undo().GetUndoCount(), 0);
}

TEST_F(ManipulationTest, ExtendKeepsTheBoundaryForFurtherLines)
{
    Line(100, -50, 100, 50);
    Line(0, 0, 50, 0);
    Line(0, 20, 60, 20);
    Line(0, 40, 70, 40);
    manipcommands::StartExtend(input_);
    Click(100, 40);
    Click(40, 0);
    Click(50, 20);
    EXPECT_EQ(Drawing(),
              (std::vector<std::string>{"L 0 0 100 0", "L 0 20 100 20", "L 0 40 70 40", "L 100 -50 100 50"}));
    EXPECT_EQ(doc_.GetDrawing().Undo().GetUndoCount(), 2) << "each extension is its own step";

    // The boundary deleted while the command waits: nothing is extended to
    // where it was; the command asks for a boundary again.
    Layer().GetElement(0)->SetSelection(1);
    sectorcommands::StartDeleteElement(input_); // the selection goes at once
    ASSERT_TRUE(Request().IsRunning());
    Click(60, 40);
    EXPECT_EQ(Drawing(), (std::vector<std::string>{"L 0 0 100 0", "L 0 20 100 20", "L 0 40 70 40"}));
    EXPECT_EQ(Request().CurrentIndex(), 0);
    EXPECT_EQ(ui_.status, Translate(manipcommands::kTextExtendBoundary));
    input_.CancelCommand();
}

// Bridges placed by hand stay where they are on the die when a command
// grows or cuts a rule at its start: only the measure from the new start
// changes, and a bridge on the part cut off goes with it. The rule from
// (0, 0) to (100, 0) carries bridges by hand at 20 and 60, the quarter arc
// about (0, 0) from (0, 50) to (50, 0) one at 20.
TEST_F(ManipulationTest, ChangesAtTheStartLeaveBridgesPlacedByHandOnTheirSpot)
{
    const auto nothing = [](Section&) {};
    using namespace manipcommands;
    const struct {
        const char* name;
        std::function<void(Section&)> other; // what the rule meets
        std::vector<const char*> values;
        std::function<void(ViewInput&)> start;
        std::vector<std::pair<double, double>> clicks;
        std::vector<double> after; // positions from the new start
        bool arc = false;
    } cases[] = {
        {"length 20 at the start", nothing, {"20"}, StartLength, {{40, 0}}, {40, 80}},
        {"length -30 at the start", nothing, {"-30"}, StartLength, {{40, 0}}, {30}},
        {"length 0", nothing, {"0"}, StartLength, {{40, 0}}, {20, 60}},
        {"length 10 at an arc's start", nothing, {"10"}, StartLength, {{8, 49.35}}, {30}, true},
        {"fillet of radius 10", [](Section& s) { AddLine(s, 0, 0, 0, 100); }, {"10"}, StartFillet,
         {{50, 0}, {0, 50}}, {10, 50}},
        {"chamfer 5 by 5", [](Section& s) { AddLine(s, 0, 0, 0, 100); }, {},
         [](ViewInput& v) { StartChamfer(v, kFiveAndFive); }, {{50, 0}, {0, 50}}, {15, 55}},
        {"extend to a boundary", [](Section& s) { AddLine(s, -20, -50, -20, 50); }, {}, StartExtend,
         {{-20, 30}, {10, 0}}, {40, 80}},
        {"intersection cutting the start", [](Section& s) { AddLine(s, 30, -20, 30, 20); }, {}, StartIntersection,
         {{40, 0}, {30, 10}}, {30}},
        // The start moves 50 asin(0.2) along the arc.
        {"intersection cutting an arc's start", [](Section& s) { AddLine(s, 10, 30, 10, 70); }, {},
         StartIntersection, {{20, 45.83}, {10, 65}}, {9.932}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (CElement* e : Layer())
            Layer().DeleteElement(e);
        CElement* rule = c.arc ? Layer().AddArc3(0, 0, 0, 50, 50, 0, true, 1).Get()
                               : Layer().AddLine3(0, 0, 100, 0, true, 1).Get();
        ASSERT_NE(rule, nullptr);
        rule->SetBridgeMode(BridgeMode::ByHand);
        rule->SetBridges(c.arc ? std::vector<Bridge>{{0, 20, 4}} : std::vector<Bridge>{{0, 20, 4}, {0, 60, 4}});
        c.other(Layer());
        for (const char* v : c.values)
            ui_.values.push_back(QString::fromLatin1(v));
        c.start(input_);
        for (const auto& [x, y] : c.clicks)
            Click(x, y);
        input_.CancelCommand();
        CElement* now = Layer().GetElement(0);
        ASSERT_NE(now, nullptr);
        std::vector<double> positions;
        for (const Bridge& b : now->GetBridges())
            positions.push_back(std::round(b.position * 1000) / 1000);
        EXPECT_EQ(positions, c.after);
        EXPECT_EQ(now->GetBridgeMode(), BridgeMode::ByHand);
    }
}

TEST_F(ManipulationTest, ChamferCancelledInItsDialogStartsNothing)
{
    Line(0, 0, 100, 0);
    manipcommands::StartChamfer(input_, [](double (&)[5]) { return false; });
    EXPECT_FALSE(Request().IsRunning());
}

TEST_F(ManipulationTest, DeleteWithASelectionDeletesItAllInOneStep)
{
    Line(0, 0, 100, 0);
    Line(0, 0, 0, 100);
    Line(0, 100, 100, 100);
    int i = 0;
    for (CElement* e : Layer())
        if (i++ < 2)
            e->SetSelection(1);
    sectorcommands::StartDeleteElement(input_);
    EXPECT_FALSE(Request().IsRunning()) << "no request with a selection";
    EXPECT_EQ(Drawing(), std::vector<std::string>{"L 0 100 100 100"});
    EXPECT_EQ(doc_.GetDrawing().Undo().GetUndoCount(), 1);
    EXPECT_TRUE(doc_.IsModified());

    // Without a selection each click deletes one element in a step of its own.
    Line(0, 0, 100, 0);
    sectorcommands::StartDeleteElement(input_);
    Click(50, 100);
    Click(50, 0);
    EXPECT_TRUE(Drawing().empty());
    input_.CancelCommand();
    EXPECT_EQ(doc_.GetDrawing().Undo().GetUndoCount(), 3);
}

TEST_F(ManipulationTest, SplitUpTakesOnlyDieParts)
{
    Line(0, 0, 100, 0);
    Layer().AddSeparationRule(200, 0, false, true);
    sectorcommands::StartSplitUp(input_);
    Click(50, 0);
    EXPECT_EQ(Request().CurrentIndex(), 0) << "a line is not accepted";
    CElement* rule = nullptr;
    for (CElement* e : Layer())
        if (e->GetTypeId() == ElementTypeId::SeparationRule)
            rule = e;
    ASSERT_NE(rule, nullptr);
    InputStep& step = *Request().Current();
    step.element = rule;
    step.resultKind = InputElement;
    Request().Advance(false);
    EXPECT_FALSE(Request().IsRunning()) << "split up ends after one part";
    for (CElement* e : Layer())
        EXPECT_NE(e->GetTypeId(), ElementTypeId::SeparationRule);
    EXPECT_GT(Drawing().size(), 1u);
    ASSERT_EQ(doc_.GetDrawing().Undo().GetUndoCount(), 1);
    EXPECT_EQ(doc_.GetDrawing().Undo().NextUndo()->title, sectorcommands::kTextSplitUpTitle);
    doc_.GetDrawing().Undo().Undo();
    EXPECT_EQ(Drawing(), (std::vector<std::string>{"L 0 0 100 0", "other"}));
}

// A click on a rule or a holder does nothing in Split up, so its prompt
// names the parts it takes instead of asking for any element.
TEST_F(ManipulationTest, SplitUpPromptNamesTheDiePartsItTakes)
{
    test::ScopedLanguage english(env_, test::EnglishTexts());
    sectorcommands::StartSplitUp(input_);
    for (const char* part : {"die board", "hole pattern", "separating rule", "stripper board"})
        EXPECT_TRUE(ui_.state.contains(QLatin1String(part))) << part << " in: " << ui_.state.toStdString();
}

// A whole circle has two stretches between two crossings: Sector and Sector
// Line Type take the one on which the circle was picked. (Its arcs run
// clockwise from the top, where its start is.)
TEST_F(ManipulationTest, SectorOfAWholeCircleTakesTheStretchWhereItWasPicked)
{
    // Each arc left, by its middle point and its line type.
    const auto arcs = [this] {
        std::vector<std::string> out;
        for (CElement* e : Layer()) {
            auto* arc = dynamic_cast<CArc*>(e);
            SnapRecord middle;
            if (!arc || arc->GetSnapPoint(2, 0, 0, 1, 0, 0, nullptr, &middle) != 1)
                continue;
            const auto r = [](double v) { return std::to_string(static_cast<long>(std::lround(v))); };
            out.push_back(r(middle.x) + " " + r(middle.y) + " t" + std::to_string(arc->GetLineType()));
        }
        std::sort(out.begin(), out.end());
        return out;
    };
    const struct {
        const char* name;
        double pickX, pickY;
        bool keepSector;
        std::vector<std::string> after;
    } cases[] = {
        {"picked at the top: the top half goes", 10, 49, false, {"0 -50 t5"}},
        {"picked at the bottom: the bottom half goes", 10, -49, false, {"-35 35 t5", "35 35 t5"}},
        {"line type of the top half", 10, 49, true, {"0 -50 t5", "0 50 t1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (CElement* e : Layer())
            Layer().DeleteElement(e);
        Layer().AddArc3(0, 0, 0, 50, 0, 50, true, 5); // a whole circle
        Line(-80, 0, 80, 0);
        sectorcommands::StartSector(input_, c.keepSector);
        Click(c.pickX, c.pickY);
        Click(-48, 2);
        Click(48, -2);
        EXPECT_EQ(arcs(), c.after);
        input_.CancelCommand();
    }
}

// Cut element asks for one crossing, not the first of two as Sector does.
TEST_F(ManipulationTest, CutElementAsksForOneCrossing)
{
    Line(0, 0, 100, 0);
    Line(30, -20, 30, 20);
    sectorcommands::StartCutElement(input_);
    Click(50, 0);
    ASSERT_EQ(Request().CurrentIndex(), 1);
    EXPECT_FALSE(ui_.status.isEmpty());
    EXPECT_NE(ui_.status, Translate(sectorcommands::kTextFirstPoint));
    input_.CancelCommand();
}

// Quick Delete Sector takes the stretch between the crossings next to the
// click on either side, also near an end of the rule (within the crossing
// snap of it) or where other crossings lie nearer on one side; the top of a
// whole circle is no crossing.
TEST_F(ManipulationTest, QuickDeleteSectorTakesTheStretchAroundTheClick)
{
    const auto closeUprights = [](Section& s) {
        AddLine(s, 0, 0, 100, 0);
        AddLine(s, 30, -20, 30, 20);
        AddLine(s, 34, -20, 34, 20);
    };
    const auto circle = [](Section& s) {
        s.AddArc3(0, 0, 0, 50, 0, 50, true, 1);
        AddLine(s, -80, 0, 80, 0);
    };
    const struct {
        const char* name;
        std::function<void(Section&)> draw;
        double x, y;
        die::coord from, to; // the crossings marked
        std::vector<std::string> after;
        die::coord middle{}; // of the arc left, when one is
    } cases[] = {
        {"next to the start", Crossed, 1, 0, {0, 0}, {30, 0}, With({"L 30 0 100 0"})},
        {"next to the end", Crossed, 99.5, 0.5, {70, 0}, {100, 0}, With({"L 0 0 70 0"})},
        {"two crossings nearer on one side", closeUprights, 20, 0, {0, 0}, {30, 0},
         {"L 30 -20 30 20", "L 30 0 100 0", "L 34 -20 34 20"}},
        {"whole circle near its top", circle, 35, 35.7, {-50, 0}, {50, 0}, {"A", "L -80 0 80 0"}, {0, -50}},
    };
    const auto crossed = [this](const die::coord& p) {
        const platform::DevicePoint at = Pixel(p.x, p.y);
        bool found = false;
        for (const platform::RecordedLine& line : overlay_.lines())
            found = found || (line.from == platform::DevicePoint{at.x - 5, at.y - 5} &&
                              line.to == platform::DevicePoint{at.x + 6, at.y + 6});
        return found;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (CElement* e : Layer())
            Layer().DeleteElement(e);
        c.draw(Layer());
        sectorcommands::StartQuickDeleteSector(input_);
        input_.OnMouseMove(Pixel(c.x, c.y), {});
        overlay_.clear();
        input_.DrawOverlay(overlay_);
        EXPECT_TRUE(crossed(c.from) && crossed(c.to)) << "a cross over each of the two crossings";
        Click(c.x, c.y);
        EXPECT_EQ(Drawing(), c.after);
        for (CElement* e : Layer()) {
            SnapRecord middle;
            if (auto* arc = dynamic_cast<CArc*>(e); arc && arc->GetSnapPoint(2, 0, 0, 1, 0, 0, nullptr, &middle) == 1) {
                EXPECT_NEAR(middle.x, c.middle.x, 1e-6);
                EXPECT_NEAR(middle.y, c.middle.y, 1e-6);
            }
        }
        input_.CancelCommand();
    }
}

TEST_F(ManipulationTest, SectorDrawMarksTheCrossingTheNextClickTakes)
{
    Line(0, 0, 100, 0);
    Line(30, -20, 30, 20);
    // A copy of the layout 150 along: picked there, the crossing is marked
    // on the copy, where the next click takes it.
    Layer().NewInstance(150.0, 0.0, 0.0);
    doc_.GetDrawing().RebuildAllDisplayLists();
    Layer().recreate_replicas();
    for (const double copy : {0.0, 150.0}) {
        sectorcommands::StartSector(input_, false);
        Click(copy + 50, 0);
        // Near the crossing and right over it.
        for (const auto& [x, y] : {std::pair{33.0, 2.0}, {30.5, 0.5}}) {
            input_.OnMouseMove(Pixel(copy + x, y), {});
            overlay_.clear();
            input_.DrawOverlay(overlay_);
            const platform::DevicePoint at = Pixel(copy + 30, 0);
            bool crossed = false;
            for (const platform::RecordedLine& line : overlay_.lines())
                crossed = crossed || (line.from == platform::DevicePoint{at.x - 5, at.y - 5} &&
                                      line.to == platform::DevicePoint{at.x + 6, at.y + 6});
            EXPECT_TRUE(crossed) << "a cross over the crossing at " << copy + 30 << ", cursor at " << copy + x;
        }
        input_.CancelCommand();
    }
}

} // namespace

namespace {

using namespace commandtest;

class BridgeMoveTest : public ManipulationTest {};

TEST_F(BridgeMoveTest, ADraggedBridgeMovesByHandInAStepOfItsOwn)
{
    Layer().AddLine3(0, 0, 100, 0, true, 1);
    CElement* line = *Layer().begin();
    line->SetBridges({Bridge{0, 40.0, 4.0}});
    input_.popupElement = line;
    bridgemove::StartBridgeMove(input_, input_.popupElement);
    ASSERT_TRUE(Request().IsRunning());

    input_.OnMouseMove(Pixel(42, 0), {});
    input_.OnLButtonDown(Pixel(42, 0), {});
    EXPECT_EQ(Request().CurrentIndex(), 1) << "the press took the bridge";
    input_.OnMouseMove(Pixel(70, 1), {});
    overlay_.clear();
    input_.DrawOverlay(overlay_);
    EXPECT_FALSE(overlay_.calls().empty()) << "the bridge is drawn where it is dragged";
    input_.OnLButtonUp(Pixel(70, 1), {});

    CElement* moved = Layer().GetElement(0);
    ASSERT_NE(moved, line) << "a copy replaces the element";
    ASSERT_EQ(moved->GetBridges().Count(), 1);
    EXPECT_NEAR(moved->GetBridges()[0].position, 68.0, 0.01) << "the bridge's middle at the release";
    EXPECT_EQ(moved->GetBridgeMode(), BridgeMode::ByHand);
    EXPECT_TRUE(doc_.IsModified());
    EXPECT_EQ(Request().CurrentIndex(), 0) << "the next bridge of the same element";
    EXPECT_EQ(Request().Step(0).elementGiven, moved);

    input_.CancelCommand();
    ASSERT_EQ(doc_.GetDrawing().Undo().GetUndoCount(), 1);
    EXPECT_EQ(doc_.GetDrawing().Undo().NextUndo()->title, bridgemove::kTextTitle);
    doc_.GetDrawing().Undo().Undo();
    EXPECT_EQ(Layer().GetElement(0), line) << "the element as it was comes back from the step";
    EXPECT_NEAR(line->GetBridges()[0].position, 40.0, 0.01);
}

} // namespace
