/*
 * Tests of the drawing as a whole: what a new drawing holds, the cap on sections and how
 * appending, inserting and deleting move indices and the current section, extents over visible
 * sections, the selection as script text, and the pass that brings every section's display lists
 * to a mode in one walk. Each test builds its own Drawing, so nothing carries over between them.
 * The display tests build two drawings the same way and check that the one-walk pass leaves the
 * same figures, bridges and output mode as a full rebuild followed by a change of mode.
 */
#include "drawing/Drawing.h"

#include "display/DisplayList.h"
#include "element/Element.h"
#include "element/NodePoint.h"
#include "options/LanguageTable.h"
#include "section/Section.h"

#include <gtest/gtest.h>

#include <tuple>
#include <utility>
#include <vector>

namespace {

// The origin is a node in the drawing's own node table, so its index must be non-negative before
// GetNode is asked for it; the section's name is compared with the translated text, not with a
// fixed string.
TEST(Drawing, NewDrawingHoldsOneSectionTheOriginAndTheDefaultVariables)
{
    Drawing drawing;
    ASSERT_EQ(drawing.GetSectionCount(), 1);
    EXPECT_EQ(drawing.GetCurrentSection(), drawing.GetSection(0));
    EXPECT_EQ(drawing.GetSection(0)->getName(), Translate(Drawing::kTextNewSection));
    ASSERT_GE(drawing.GetOriginNode(), 0);
    CNodePoint* origin = drawing.Nodes().GetNode(drawing.GetOriginNode());
    ASSERT_NE(origin, nullptr);
    EXPECT_TRUE(origin->IsInUse());
    EXPECT_EQ(origin->GetX(), 0.0);
    EXPECT_EQ(origin->GetY(), 0.0);
    EXPECT_EQ(drawing.Variables().GetCount(), 6);
    EXPECT_EQ(drawing.GetFileVersion(), 15);
}

// The drawing starts with one section, so kMaxSections - 1 appends fill it and the next append
// returns null without changing the count. Sections appended as L1, L2 and so on sit at indices 1,
// 2 and so on; deleting index 5, which is also the current one, leaves no current section (-1) and
// moves L6 down into index 5.
TEST(Drawing, SectionsStopAtTheirLimit)
{
    Drawing drawing;
    for (int i = 1; i < Drawing::kMaxSections; ++i)
        ASSERT_NE(drawing.AppendSection(QStringLiteral("L%1").arg(i)), nullptr);
    EXPECT_EQ(drawing.AppendSection(QStringLiteral("one too many")), nullptr);
    EXPECT_EQ(drawing.GetSectionCount(), Drawing::kMaxSections);
    drawing.SetCurrentSection(5);
    EXPECT_EQ(drawing.GetCurrentSectionIndex(), 5);
    drawing.DeleteSection(5);
    EXPECT_EQ(drawing.GetCurrentSectionIndex(), -1);
    EXPECT_EQ(drawing.GetSection(5)->getName(), QStringLiteral("L6"));
}

// The first line spans x 10..30 and y 20..40, the second x -5..0 and y 0..100, so together they
// give left -5, right 30, bottom 0, top 100; top is the larger y. With the second hidden only the
// first counts, and with both hidden every side is 0, even with instances and board included.
TEST(Drawing, ExtentsCoverTheVisibleSectionsOnly)
{
    Drawing drawing;
    Section* first = drawing.GetSection(0);
    Section* second = drawing.AppendSection(QStringLiteral("B"));
    ASSERT_NE(second, nullptr);
    (void)first->AddLine3(10, 20, 30, 40, true, 1);
    (void)second->AddLine3(-5, 0, 0, 100, true, 1);
    // Out parameters, filled in the order left, top, right, bottom.
    double l, t, r, b;
    drawing.GetExtents(l, t, r, b, false, false);
    EXPECT_EQ(l, -5.0);
    EXPECT_EQ(t, 100.0);
    EXPECT_EQ(r, 30.0);
    EXPECT_EQ(b, 0.0);
    second->SetVisible(false);
    drawing.GetExtents(l, t, r, b, false, false);
    EXPECT_EQ(l, 10.0);
    EXPECT_EQ(b, 20.0);
    first->SetVisible(false);
    drawing.GetExtents(l, t, r, b, true, true);
    EXPECT_EQ(l, 0.0);
    EXPECT_EQ(t, 0.0);
    EXPECT_EQ(r, 0.0);
    EXPECT_EQ(b, 0.0);
}

// A layer made and not drawn on yet has no extent: fitting the view or a
// printed page to the drawing does not reach out to the origin for it.
TEST(Drawing, AnEmptyVisibleLayerAddsNothingToTheExtents)
{
    // The line spans x 200..260 and y 300..340; the appended empty "Rubber" section is visible,
    // yet the extents stay exactly that box, with or without instances and board, instead of
    // stretching to (0, 0).
    Drawing drawing;
    (void)drawing.GetSection(0)->AddLine3(200, 300, 260, 340, true, 1);
    ASSERT_NE(drawing.AppendSection(QStringLiteral("Rubber")), nullptr);
    for (const bool withInstancesAndBoard : {false, true}) {
        double l, t, r, b;
        drawing.GetExtents(l, t, r, b, withInstancesAndBoard, withInstancesAndBoard);
        EXPECT_EQ(l, 200.0);
        EXPECT_EQ(t, 340.0);
        EXPECT_EQ(r, 260.0);
        EXPECT_EQ(b, 300.0);
    }
}

// The text is empty while no element is selected; once only the 12.5-long line is selected, it is
// exactly that element's script text: one line ending ";\n", and the unselected line adds nothing.
TEST(Drawing, SelectionAsTextHoldsTheSelectedElementsScriptLines)
{
    Drawing drawing;
    EXPECT_EQ(drawing.GetSelectionAsText(), QString());
    auto chosen = drawing.GetSection(0)->AddLine3(0, 0, 12.5, 0, true, 1);
    (void)drawing.GetSection(0)->AddLine3(0, 0, 0, 40, true, 1);
    EXPECT_EQ(drawing.GetSelectionAsText(), QString()) << "nothing selected";
    chosen.Get()->SetSelection(1);
    const QString text = drawing.GetSelectionAsText();
    EXPECT_EQ(text, chosen.Get()->GetScriptText());
    EXPECT_TRUE(text.endsWith(QStringLiteral(";\n")));
    EXPECT_EQ(text.count(QLatin1Char('\n')), 1);
    EXPECT_TRUE(text.contains(QStringLiteral("12.5"))) << qPrintable(text);
}

// After inserts, the current section is still the same object, target, even though its index moves
// from 1 to 2. A position must lie within the array: at five sections, 6 and -2 are refused, and
// once the drawing is full any position is refused.
TEST(Drawing, InsertPlacesTheLayerAndKeepsTheCurrentOne)
{
    Drawing drawing;
    Section* source = drawing.GetSection(0);
    source->setName(QStringLiteral("source"));
    Section* target = drawing.AppendSection(QStringLiteral("target"));
    ASSERT_NE(target, nullptr);
    // Reads every section's name in order, so the whole order can be checked in one comparison.
    const auto names = [&] {
        QStringList list;
        for (int i = 0; i < drawing.GetSectionCount(); ++i)
            list << drawing.GetSection(i)->getName();
        return list;
    };
    ASSERT_NE(drawing.AppendSection(QStringLiteral("third")), nullptr);
    drawing.SetCurrentSection(1);
    // -1 appends at the end and returns the new index: 3, after source, target and third.
    EXPECT_EQ(drawing.InsertSection(QStringLiteral("last"), -1), 3);
    EXPECT_EQ(drawing.InsertSection(QStringLiteral("second"), 1), 1);
    EXPECT_EQ(names(), (QStringList{"source", "second", "target", "third", "last"}));
    EXPECT_EQ(drawing.GetCurrentSection(), target);
    // A position outside the array adds nothing.
    EXPECT_EQ(drawing.InsertSection(QStringLiteral("far"), 6), -1);
    EXPECT_EQ(drawing.InsertSection(QStringLiteral("before"), -2), -1);
    EXPECT_EQ(drawing.GetSectionCount(), 5);
    // Filling up to the cap makes the later insert at 0 fail because of the cap alone, since
    // position 0 is otherwise valid.
    while (drawing.GetSectionCount() < Drawing::kMaxSections)
        ASSERT_NE(drawing.AppendSection(QStringLiteral("filler")), nullptr);
    EXPECT_EQ(drawing.InsertSection(QStringLiteral("one too many"), 0), -1);
    EXPECT_EQ(drawing.GetSectionCount(), Drawing::kMaxSections);
    EXPECT_EQ(drawing.GetSection(0), source);
}

} // namespace

// An export's display pass in one walk leaves every section's lists as the
// rebuild and the change of mode one after the other do: the lists marked
// for it rebuilt (a line given another line type), all of them in the mode.
TEST(Drawing, DisplayListsBroughtUpToAModeInOneWalkAreAsRebuiltThenSetToIt)
{
    // Builds two sections with lines of line types 1 and 2, makes their lists in mode 0, and then
    // gives every element line type 7, so the lists made by the rebuild no longer match the
    // elements.
    const auto make = [](Drawing& drawing) {
        Section* second = drawing.AppendSection(QStringLiteral("B"));
        (void)drawing.GetSection(0)->AddLine3(0, 0, 10, 0, true, 1);
        (void)second->AddLine3(0, 0, 0, 10, true, 2);
        drawing.RebuildAllDisplayLists();
        drawing.SetDisplayMode(0);
        for (int s = 0; s < 2; ++s) {
            for (CElement* element : *drawing.GetSection(s))
                element->SetLineType(7);
        }
    };
    // apart takes the two-step path to mode 2 and serves as the reference; together takes the
    // one-walk pass.
    Drawing apart, together;
    make(apart);
    make(together);
    apart.RebuildAllDisplayLists();
    apart.SetDisplayMode(2);
    together.BringDisplayListsUpTo(2);
    EXPECT_EQ(together.GetDisplayMode(), 2);
    for (int s = 0; s < 2; ++s) {
        // Records each figure of section s as its line type, output kind and output size, so that
        // both content and mode are compared without comparing geometry point by point.
        const auto figures = [s](Drawing& drawing) {
            std::vector<std::tuple<int, int, std::size_t>> seen;
            for (CElement* element : *drawing.GetSection(s)) {
                for (const DisplayFigure& figure : element->GetDisplayList().Figures())
                    seen.emplace_back(figure.lineType, figure.outputKind, figure.output.size());
            }
            return seen;
        };
        const auto expected = figures(apart);
        ASSERT_FALSE(expected.empty());
        // A leading line type of 7 shows that the reference picked up the retype, so equality
        // shows that the one walk picked it up too.
        EXPECT_EQ(std::get<0>(expected.front()), 7);
        EXPECT_EQ(figures(together), expected) << s;
    }
}

// The display pass of a plain export (mode 0) leaves lines and arcs to be
// read from their nodes: it makes no list for them, yet lays out again the
// bridges of one whose end moved, as the rebuild does, and brings the list of
// any other element up to date in the mode.
TEST(Drawing, DisplayPassInModeZeroMakesNoListsForLinesAndArcs)
{
    // The three elements of one drawing, held so that the same kind can be compared across the two
    // drawings.
    struct Made {
        CElement* line;
        CElement* arc;
        CElement* ellipse;
    };
    // The line is made 100 long and asked for 3 auto bridges, and then its end node is moved to a
    // new point at (40, 0), so the bridges were laid out for a length the line no longer has.
    const auto make = [](Drawing& drawing) {
        Section& s = *drawing.GetSection(0);
        Made made{s.AddLine3(0, 0, 100, 0, true, 1).Get(), s.AddArc3(5, 5, 5, 10, 10, 5, true, 2).Get(),
                  s.AddEllipse3(3, 4, 2.5, 1.5, 30, true, 1).Get()};
        made.line->SetAutoBridges(3, 2.0);
        const int end = drawing.Nodes().AddPoint(40, 0, false);
        EXPECT_GE(end, 0);
        made.line->SetNode(1, end);
        return made;
    };
    Drawing passed, rebuilt;
    const Made p = make(passed);
    const Made r = make(rebuilt);
    // passed gets the one-walk pass in mode 0; rebuilt gets the rebuild and then the change of
    // mode, as the reference.
    passed.BringDisplayListsUpTo(0);
    rebuilt.RebuildAllDisplayLists();
    rebuilt.SetDisplayMode(0);
    // In mode 0 the line and the arc are left with no list, while the ellipse gets a clean list in
    // mode 0 with as many figures as the reference.
    EXPECT_FALSE(p.line->HasDisplayList());
    EXPECT_FALSE(p.arc->HasDisplayList());
    ASSERT_TRUE(p.ellipse->HasDisplayList());
    EXPECT_FALSE(p.ellipse->IsDisplayDirty());
    EXPECT_EQ(p.ellipse->GetDisplayList().GetOutputMode(), 0);
    EXPECT_EQ(p.ellipse->GetDisplayList().Figures().size(), r.ellipse->GetDisplayList().Figures().size());
    // Lists each bridge as its position and width, so the layouts can be compared exactly.
    const auto bridges = [](const CElement& e) {
        std::vector<std::pair<double, double>> laid;
        for (const Bridge& b : e.GetBridges())
            laid.emplace_back(b.position, b.width);
        return laid;
    };
    ASSERT_EQ(bridges(*r.line).size(), 3u);
    // A last bridge before 40 shows the layout used the 40-long line, not the 100 it had when the
    // bridges were asked for.
    EXPECT_LT(bridges(*r.line).back().first, 40.0); // laid out over the line's new length
    EXPECT_EQ(bridges(*p.line), bridges(*r.line));
}

// A rebuild followed by a change of mode stands for the export's display
// pass only while nothing changed between or since: an edit at either point,
// or another mode, still reaches the lists the pass leaves.
TEST(Drawing, DisplayPassAfterARebuildAndAChangeOfModeSeesEveryChange)
{
    // retype changes the first element's line type, and none leaves the drawing alone; each case
    // puts one of them before the change of mode and one after it.
    const auto retype = [](Drawing& drawing) { drawing.GetSection(0)->GetElement(0)->SetLineType(7); };
    const auto none = [](Drawing&) {};
    const struct {
        const char* name;
        void (*beforeMode)(Drawing&);
        int viewMode;
        void (*afterMode)(Drawing&);
    } cases[] = {
        {"nothing changed", none, 2, none},
        {"edit between the rebuild and the mode", retype, 2, none},
        {"edit after the mode", none, 2, retype},
        {"another mode", none, 0, none},
    };
    // Besides the figures, it expects no element to be left dirty, and it records each list's
    // output mode, so a list left in mode 0 shows up as a difference.
    const auto figures = [](Drawing& drawing) {
        std::vector<std::tuple<int, int, int, std::size_t>> seen;
        for (CElement* element : *drawing.GetSection(0)) {
            EXPECT_FALSE(element->IsDisplayDirty());
            const DisplayList& list = element->GetDisplayList();
            for (const DisplayFigure& figure : list.Figures())
                seen.emplace_back(list.GetOutputMode(), figure.lineType, figure.outputKind, figure.output.size());
        }
        return seen;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Drawing passed, apart;
        // Both drawings go through the same history: a line and an arc, a rebuild, the case's
        // edits, and the case's mode.
        for (Drawing* drawing : {&passed, &apart}) {
            (void)drawing->GetSection(0)->AddLine3(0, 0, 10, 0, true, 1);
            (void)drawing->GetSection(0)->AddArc3(5, 5, 5, 10, 10, 5, true, 2);
            drawing->RebuildAllDisplayLists();
            c.beforeMode(*drawing);
            drawing->SetDisplayMode(c.viewMode);
            c.afterMode(*drawing);
        }
        // The pass to mode 2 must match a fresh rebuild and switch to mode 2, whatever edits or
        // mode came before.
        passed.BringDisplayListsUpTo(2);
        apart.RebuildAllDisplayLists();
        apart.SetDisplayMode(2);
        EXPECT_EQ(figures(passed), figures(apart));
    }
}
