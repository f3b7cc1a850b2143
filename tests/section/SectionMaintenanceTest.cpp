/*
 * Tests how a section keeps its elements in step with its shared node table. UpdateElements
 * recomputes the geometry an element caches once its nodes have moved. RefreshElement either
 * replaces an element with a copy set on new coordinates, handing back the old object, or refuses
 * bad values and leaves everything as it was. ReplaceNode re-points elements from one node to
 * another; with an undo step open it records each changed element as a replacement and leaves the
 * selected ones alone, and without one it changes the elements in place.
 */
#include "section/SectionFixture.h"

namespace {

using sectiontest::Drawing;
using SectionMaintenance = Drawing;

TEST_F(SectionMaintenance, UpdatingBringsCachedGeometryInStepWithMovedNodes)
{
    CArc* circle = Arc(0, 0, 10, 0, 10, 0);
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->GetRadius(), 10);
    // The move is an offset: the start goes from (10, 0) to (15, 0), so the radius becomes 15, but
    // only after UpdateElements runs.
    NodeRemap remap(static_cast<size_t>(nodes.GetCount()), NodeTable::kMoveInPlace);
    (void)nodes.MoveNode(circle->GetStartNode(), remap, 5, 0, false);
    (void)nodes.SetCacheValid(false); // positions computed afresh, as after every move
    EXPECT_EQ(circle->GetRadius(), 10);
    section.UpdateElements();
    EXPECT_EQ(circle->GetRadius(), 15);
}

TEST_F(SectionMaintenance, RefreshingALineReplacesItWithACopyOnTheNewEnds)
{
    CLine* line = Line(0, 0, 10, 0);
    CLine edited(*line);
    edited.SetLineType(4);
    edited.SetSelection(1);
    // The values are the new start and end, (5, 5) and (6, 5); the new element takes its line type
    // and selection from the edited copy.
    Section::Refresh r = section.RefreshElement(0, edited, {5, 5, 6, 5});
    ASSERT_EQ(r.outcome, Section::Refresh::Replaced);
    EXPECT_EQ(r.old.get(), line); // the caller's undo item gets the old object
    auto* now = dynamic_cast<CLine*>(section.GetElement(0));
    ASSERT_NE(now, nullptr);
    EXPECT_NE(now, line);
    EXPECT_EQ(At(now->GetStartNode()).x, 5);
    EXPECT_EQ(At(now->GetEndNode()).x, 6);
    EXPECT_EQ(now->GetLineType(), 4);
    EXPECT_TRUE(now->IsSelected());
}

TEST_F(SectionMaintenance, ARefreshThatMakesNoRuleIsRefusedAndChangesNothing)
{
    CLine* line = Line(0, 0, 10, 0);
    const int start = line->GetStartNode();
    const struct {
        std::vector<double> values;
    } cases[] = {{{5, 5, 5, 5}}, {{5, 5, 5.001, 5}}, {{1, 2, 3}}};
    for (const auto& c : cases) {
        Section::Refresh r = section.RefreshElement(0, *line, c.values);
        EXPECT_EQ(r.outcome, Section::Refresh::Refused);
        EXPECT_EQ(r.old, nullptr);
        EXPECT_EQ(section.GetElement(0), line);
        EXPECT_EQ(line->GetStartNode(), start);
    }
}

TEST_F(SectionMaintenance, RefreshingAnArcSetsItsThreeNodes)
{
    CArc* arc = Arc(0, 0, 10, 0, 0, 10);
    // The values give the start (20, 0), the end (0, 20) and the centre (0, 0), so the radius
    // becomes 20.
    Section::Refresh r = section.RefreshElement(0, *arc, {20, 0, 0, 20, 0, 0});
    ASSERT_EQ(r.outcome, Section::Refresh::Replaced);
    auto* now = dynamic_cast<CArc*>(section.GetElement(0));
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->GetRadius(), 20);
    EXPECT_EQ(At(now->GetEndNode()).y, 20);
}

TEST_F(SectionMaintenance, ReplacingANodeRecordsEachChangedElementOnce)
{
    CLine* a = Line(0, 0, 10, 0);
    CLine* b = Line(10, 0, 10, 10);
    CLine* c = Line(50, 50, 60, 50);
    CLine* d = Line(10, 0, 20, 0);
    d->SetSelection(1);
    const int from = a->GetEndNode();
    const int to = nodes.AddPoint(11, 0, false);

    undo.Open(1, &section);
    // a and b share the node at (10, 0), and so does d, since lines merge; c does not touch it.
    section.ReplaceNode(from, to, true);
    const UndoStep* step = undo.GetOpenStep();
    // Only a and b are recorded: c does not use the node, and d is selected, so it is skipped.
    ASSERT_EQ(step->items.size(), 2u);
    for (const UndoItem& item : step->items) {
        EXPECT_EQ(item.operation, UndoItem::Replaced);
        EXPECT_EQ(item.section, &section);
        auto* now = dynamic_cast<CLine*>(item.newElement);
        ASSERT_NE(now, nullptr);
        EXPECT_TRUE(now->GetStartNode() == to || now->GetEndNode() == to);
    }
    EXPECT_EQ(section.GetElement(2), c); // untouched elements keep their objects
    EXPECT_EQ(section.GetElement(3), d); // selected, skipped
    EXPECT_EQ(d->GetStartNode(), from);
    undo.Close();
    // Undoing puts the original objects back in slots 0 and 1.
    undo.Undo();
    EXPECT_EQ(section.GetElement(0), a);
    EXPECT_EQ(section.GetElement(1), b);

    // Without a step the elements change in place.
    section.ReplaceNode(from, to, false);
    EXPECT_EQ(section.GetElement(0), a);
    EXPECT_EQ(a->GetEndNode(), to);
    EXPECT_EQ(d->GetStartNode(), to);
}

TEST_F(SectionMaintenance, WithoutADieBoardThereIsNothingToDelete)
{
    Line(0, 0, 10, 0);
    EXPECT_FALSE(section.DelWood());
    EXPECT_EQ(Elements().size(), 1u);
}

} // namespace
