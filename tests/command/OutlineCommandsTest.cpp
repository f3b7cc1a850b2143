// Construct > Geometry > Edge and Die > Stripper > Outline by Click with a
// scripted edge dialog: the refusals (nothing selected, no contour), the
// side the distance's sign gives, one undo step per outline and the
// modified flag only when an outline was made.
#include "command/CommandTestSupport.h"

#include "command/OutlineCommands.h"
#include "element/Line.h"
#include "options/LanguageTable.h"
#include "platform/Prompt.h"
#include "section/UndoManager.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace commandtest;

constexpr int kRule = 5; // the new rule's line type

// The edge dialog: answers with its settings (Cancel when none) and
// records the modes it was asked in.
struct ScriptedEdge {
    std::optional<OutlineSettings> answer;
    std::vector<bool> asked;
    outlinecommands::EdgeAsker Asker()
    {
        return [this](bool restricted) {
            asked.push_back(restricted);
            return answer;
        };
    }
};

OutlineSettings Distance(double d)
{
    OutlineSettings s;
    s.distance = d;
    s.newLineType = kRule;
    s.lineTypeFilter = -1;
    s.resolveCrossings = true;
    return s;
}

class OutlineCommands : public CommandTest {
protected:
    void SetUp() override
    {
        BindFreePointKey();
        Show();
    }
    // Selected: with everything else in the layer.
    void Rectangle(double x0, double y0, double x1, double y1, bool select)
    {
        for (const auto& [a, b] : std::vector<std::pair<die::coord, die::coord>>{
                 {{x0, y0}, {x1, y0}}, {{x1, y0}, {x1, y1}}, {{x1, y1}, {x0, y1}}, {{x0, y1}, {x0, y0}}})
            (void)Layer().AddLine3(a.x, a.y, b.x, b.y, true, 1);
        if (select)
            Layer().SelectElements(1);
    }
    // The new rule's lines as ordered end pairs, rounded to 0.01 (the builder works
    // to a few micrometres), sorted.
    std::vector<std::array<double, 4>> Rule()
    {
        std::vector<std::array<double, 4>> lines;
        const auto round = [](double v) { return std::round(v * 100.0) / 100.0 + 0.0; };
        for (CLine* line : All<CLine>()) {
            if (line->GetLineType() != kRule)
                continue;
            const die::coord a = Layer().Point(line->GetStartNode());
            const die::coord b = Layer().Point(line->GetEndNode());
            std::array<double, 4> l{round(a.x), round(a.y), round(b.x), round(b.y)};
            if (std::make_pair(l[2], l[3]) < std::make_pair(l[0], l[1]))
                l = {l[2], l[3], l[0], l[1]};
            lines.push_back(l);
        }
        std::sort(lines.begin(), lines.end());
        return lines;
    }
    // The new rule's lines and arcs.
    std::size_t RuleParts()
    {
        std::size_t parts = 0;
        for (CElement* e : Layer())
            parts += e->GetLineType() == kRule;
        return parts;
    }
    static std::vector<std::array<double, 4>> Box(double x0, double y0, double x1, double y1)
    {
        std::vector<std::array<double, 4>> lines{
            {x0, y0, x1, y0}, {x1, y0, x1, y1}, {x0, y1, x1, y1}, {x0, y0, x0, y1}};
        std::sort(lines.begin(), lines.end());
        return lines;
    }

    platform::ScriptedPrompt prompt_;
    platform::ScopedOverride<platform::Prompt*> installed_ = platform::installPrompt(prompt_);
    ScriptedEdge edge_;
};

TEST_F(OutlineCommands, EdgeWithNothingSelectedShowsTheMessageAndNoDialog)
{
    Rectangle(0, 0, 100, 50, false);
    edge_.answer = Distance(5);
    EXPECT_FALSE(outlinecommands::RunEdge(input_, edge_.Asker()));
    EXPECT_TRUE(edge_.asked.empty());
    ASSERT_EQ(prompt_.texts().size(), 1u);
    EXPECT_EQ(prompt_.texts()[0], Translate(outlinecommands::kTextNothingSelected));
    EXPECT_FALSE(doc_.IsModified());
}

TEST_F(OutlineCommands, EdgeSideFollowsTheSignOfTheDistance)
{
    struct Case {
        double distance;
        std::vector<std::array<double, 4>> rule;
    };
    const Case cases[] = {
        {5.0, Box(5, 5, 95, 45)},      // a simple closed figure: inwards
        {-5.0, Box(-5, -5, 105, 55)}, // and outwards
    };
    Rectangle(0, 0, 100, 50, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        edge_.answer = Distance(c.distance);
        EXPECT_TRUE(outlinecommands::RunEdge(input_, edge_.Asker()));
        EXPECT_EQ(edge_.asked.back(), false) << "Edge asks the dialog in its full mode";
        EXPECT_EQ(Rule(), c.rule);
        EXPECT_EQ(doc_.GetDrawing().Undo().GetUndoCount(), 1);
        EXPECT_TRUE(doc_.IsModified());
        EXPECT_TRUE(prompt_.texts().isEmpty());
        doc_.GetDrawing().Undo().Undo();
        doc_.SetModifiedFlag(false);
    }
}

TEST_F(OutlineCommands, EdgeThatMakesNothingShowsTheMessageAndLeavesNoStep)
{
    // One selected open line: no closed contour.
    (void)Layer().AddLine3(0, 0, 100, 0, true, 1);
    Layer().SelectElements(1);
    edge_.answer = Distance(5);
    EXPECT_FALSE(outlinecommands::RunEdge(input_, edge_.Asker()));
    ASSERT_EQ(prompt_.texts().size(), 1u);
    EXPECT_EQ(prompt_.texts()[0], Translate(outlinecommands::kTextNoOutline));
    EXPECT_EQ(doc_.GetDrawing().Undo().GetUndoCount(), 0);
    EXPECT_FALSE(doc_.IsModified());
    EXPECT_TRUE(Rule().empty());
}

// Moved inwards by more than a figure has room for, the rule came out
// inside out (a 100 x 50 rectangle by 30 gave a 40 x 10 one), or as a
// doubled line (by 25): nothing is made and the user is told as for no
// contour, by Edge and by Outline by Click alike.
TEST_F(OutlineCommands, AnInsideDistanceBeyondTheFiguresRoomMakesNothing)
{
    const QString noOutline = Translate(outlinecommands::kTextNoOutline);
    Rectangle(0, 0, 100, 50, true);
    for (const double distance : {30.0, 25.0}) {
        SCOPED_TRACE(distance);
        edge_.answer = Distance(distance);
        EXPECT_FALSE(outlinecommands::RunEdge(input_, edge_.Asker()));
        EXPECT_EQ(prompt_.texts(), QStringList(distance == 30.0 ? 1 : 2, noOutline));
        EXPECT_TRUE(Rule().empty());
    }
    outlinecommands::StartOutlineByClick(input_, edge_.Asker());
    FreePoint(50, 25);
    EXPECT_EQ(prompt_.texts(), QStringList(3, noOutline));
    EXPECT_TRUE(Rule().empty());
    input_.CancelCommand();
    EXPECT_EQ(doc_.GetDrawing().Undo().GetUndoCount(), 0);
    EXPECT_FALSE(doc_.IsModified());

    // Just within its room the thin rule is made.
    edge_.answer = Distance(24);
    EXPECT_TRUE(outlinecommands::RunEdge(input_, edge_.Asker()));
    EXPECT_EQ(Rule(), Box(24, 24, 76, 26));
}

// Figures moved in past their inner circle: a triangle's sides meet in a
// triangle turned about its middle, which runs the same way round, and a
// barrel's sides cross over between its shrunk ends. No rule either; a
// little less makes one.
TEST_F(OutlineCommands, FiguresMovedInPastTheirInnerCircleMakeNothing)
{
    struct Case {
        const char* figure;
        double beyond, within;
    };
    const Case cases[] = {{"triangle", 20, 13}, {"barrel", 30, 24}}; // inner circles 13.85 and 25
    for (const Case& c : cases) {
        SCOPED_TRACE(c.figure);
        if (c.figure == std::string("triangle")) {
            for (const auto& [a, b] : std::vector<std::pair<die::coord, die::coord>>{
                     {{0, 0}, {100, 0}}, {{100, 0}, {50, 30}}, {{50, 30}, {0, 0}}})
                (void)Layer().AddLine3(a.x, a.y, b.x, b.y, true, 1);
        } else {
            // 100 x 50, its ends arcs of radius 100 bulging out (arcs run
            // clockwise from their start).
            const double off = std::sqrt(100.0 * 100.0 - 25.0 * 25.0);
            (void)Layer().AddLine3(200, 0, 300, 0, true, 1);
            (void)Layer().AddArc3(300 - off, 25, 300, 50, 300, 0, true, 1);
            (void)Layer().AddLine3(300, 50, 200, 50, true, 1);
            (void)Layer().AddArc3(200 + off, 25, 200, 0, 200, 50, true, 1);
        }
        Layer().SelectElements(1);
        const qsizetype told = prompt_.texts().size();
        edge_.answer = Distance(c.beyond);
        EXPECT_FALSE(outlinecommands::RunEdge(input_, edge_.Asker()));
        EXPECT_EQ(prompt_.texts(), QStringList(told + 1, Translate(outlinecommands::kTextNoOutline)));
        EXPECT_EQ(RuleParts(), 0u) << "nothing made";
        edge_.answer = Distance(c.within);
        EXPECT_TRUE(outlinecommands::RunEdge(input_, edge_.Asker()));
        EXPECT_GT(RuleParts(), 0u);
        doc_.GetDrawing().Undo().Undo();
    }
}

TEST_F(OutlineCommands, EdgeCancelledChangesNothing)
{
    Rectangle(0, 0, 100, 50, true);
    edge_.answer.reset();
    EXPECT_FALSE(outlinecommands::RunEdge(input_, edge_.Asker()));
    EXPECT_EQ(edge_.asked.size(), 1u);
    EXPECT_TRUE(prompt_.texts().isEmpty());
    EXPECT_EQ(doc_.GetDrawing().Undo().GetUndoCount(), 0);
    EXPECT_FALSE(doc_.IsModified());
}

TEST_F(OutlineCommands, OutlineByClickTakesOnlyTheFreePointKeyAndRunsOn)
{
    Rectangle(0, 0, 100, 50, false);
    Rectangle(200, 0, 260, 40, false);
    edge_.answer = Distance(-5);
    outlinecommands::StartOutlineByClick(input_, edge_.Asker());
    Click(50, 25);
    EXPECT_TRUE(edge_.asked.empty()) << "a plain click gives no point";

    FreePoint(230, 20);
    ASSERT_EQ(edge_.asked, std::vector<bool>{true}) << "the dialog in its restricted mode";
    EXPECT_EQ(Rule(), Box(195, -5, 265, 45)) << "the contour around the point, not the other";
    EXPECT_TRUE(doc_.IsModified());
    EXPECT_EQ(doc_.commandActive, 1) << "the command runs on";

    // A point inside no contour: the message, nothing made, still running.
    FreePoint(150, 25);
    ASSERT_EQ(prompt_.texts().size(), 1u);
    EXPECT_EQ(prompt_.texts()[0], Translate(outlinecommands::kTextNoOutline));
    EXPECT_EQ(Rule().size(), 4u);
    EXPECT_EQ(doc_.commandActive, 1);

    input_.CancelCommand();
    EXPECT_EQ(doc_.GetDrawing().Undo().GetUndoCount(), 1) << "one step for the one outline";
}

} // namespace
