#include "section/SectionFixture.h"

#include "element/Wood.h"
#include "formula/FormulaTable.h"

namespace {

using sectiontest::Drawing;
using Undo = Drawing;

TEST_F(Undo, TwentySixStepsLeaveTwentyFiveAndTheFirstIsGone)
{
    CLine* first = Line(0, 0, 10, 0);
    undo.Open(1, &section);
    section.DeleteElement(first);
    undo.Close();
    for (int i = 1; i < 26; ++i) {
        undo.Open(100 + i, &section);
        Line(0, i, 10, i);
        undo.Close();
    }
    EXPECT_EQ(undo.GetUndoCount(), CUndoManager::MaxSteps);
    for (int i = 0; i < 26; ++i)
        undo.Undo();
    EXPECT_EQ(undo.GetUndoCount(), 0);
    EXPECT_EQ(undo.GetRedoCount(), 25);
    EXPECT_EQ(section.begin(), section.end()); // the deleted line did not come back
}

TEST_F(Undo, TheSameObjectGoesBackIntoTheSameSlot)
{
    Line(0, 0, 10, 0);
    CLine* line = Line(0, 5, 10, 5);
    Line(0, 9, 10, 9);
    undo.Open(1, &section);
    section.DeleteElement(line);
    undo.Close();
    EXPECT_EQ(section.GetElement(1), nullptr);
    undo.Undo();
    EXPECT_EQ(section.GetElement(1), line);

    undo.Open(170, &section);
    CLine* added = Line(50, 0, 60, 0);
    undo.Close();
    const int slot = section.GetIdx(added);
    undo.Undo();
    EXPECT_EQ(section.GetElement(slot), nullptr);
    undo.Redo();
    EXPECT_EQ(section.GetElement(slot), added);
    undo.Undo();
    EXPECT_EQ(section.GetElement(slot), nullptr);
}

TEST_F(Undo, ItemsAreUndoneLastFirstAndRedoneFirstFirst)
{
    // A adds a line, B replaces it by a copy, C deletes the copy: applied
    // in any other order the slot would not end empty.
    undo.Open(1, &section);
    CLine* line = Line(0, 0, 10, 0);
    section.SelectElements(1);
    section.PrepareSelElements();
    CElement* copy = section.GetElement(0);
    section.AddSelElementsToUndo(false);
    section.DeleteElement(0);
    undo.Close();
    ASSERT_NE(copy, line);

    undo.Undo();
    EXPECT_EQ(section.begin(), section.end());
    EXPECT_EQ(nodes.GetNode(line->GetStartNode()), nullptr);
    undo.Redo();
    EXPECT_EQ(section.begin(), section.end());
    undo.Undo();
    undo.Open(2, &section);
    Line(0, 50, 10, 50);
    undo.Close();
    EXPECT_EQ(undo.GetRedoCount(), 0); // a new step clears what could be redone
}

TEST_F(Undo, AStepThatChangedNothingLeavesNoTrace)
{
    undo.Open(1, &section);
    Line(0, 0, 10, 0);
    undo.Close();
    undo.Open(2, &section);
    Line(0, 5, 10, 5);
    undo.Close();
    undo.Undo();
    ASSERT_EQ(undo.GetRedoCount(), 1);
    undo.Open(3, &section);
    undo.Close();
    EXPECT_EQ(undo.GetUndoCount(), 1);
    EXPECT_EQ(undo.NextUndo()->title, 1);
    // Nor does it cost what could be redone: a dialog looked at and left
    // with no change, or a command started and cancelled, keeps Redo.
    ASSERT_EQ(undo.GetRedoCount(), 1);
    undo.Open(4, &section);
    undo.Redo(); // closes the empty step first
    EXPECT_EQ(undo.GetUndoCount(), 2);
    EXPECT_EQ(undo.NextUndo()->title, 2);
    undo.Undo();
    undo.Open(5, &section);
    Line(0, 9, 10, 9);
    undo.Close();
    EXPECT_EQ(undo.GetRedoCount(), 0); // a step that changed something does
}

TEST_F(Undo, AnEmptyStepOnAFullStackKeepsTheOldestStep)
{
    for (int i = 0; i < CUndoManager::MaxSteps; ++i) {
        undo.Open(100 + i, &section);
        Line(0, i, 10, i);
        undo.Close();
    }
    // A command that changes nothing (twice, the second through ReOpen).
    undo.Open(7, &section);
    undo.ReOpen();
    undo.Close();
    EXPECT_EQ(undo.GetUndoCount(), CUndoManager::MaxSteps);
    for (int i = 0; i < CUndoManager::MaxSteps; ++i)
        undo.Undo();
    EXPECT_EQ(section.begin(), section.end()); // the first line went too
}

TEST_F(Undo, UndoWhileAStepIsOpenClosesItFirst)
{
    undo.Open(170, &section);
    CLine* line = Line(0, 0, 10, 0);
    undo.Undo();
    EXPECT_FALSE(undo.HasOpenStep());
    EXPECT_EQ(section.begin(), section.end());
    // Nothing records into the step that was undone.
    undo.AddNodeItem(std::make_unique<CNodePoint>(), nullptr, 999, UndoItem::Removed);
    EXPECT_EQ(undo.GetUndoCount(), 0);
    EXPECT_EQ(undo.GetRedoCount(), 1);
    undo.Redo();
    EXPECT_EQ(section.GetElement(0), line);

    undo.Open(171, &section);
    Line(0, 9, 10, 9);
    undo.Redo(); // nothing to redo: the open step is still closed
    EXPECT_FALSE(undo.HasOpenStep());
    EXPECT_EQ(undo.NextUndo()->title, 171);
}

TEST_F(Undo, ReOpenWithoutAStepOpensOneWithTheLastTitle)
{
    undo.ReOpen();
    EXPECT_TRUE(undo.HasOpenStep());
    undo.Open(170, &section);
    Line(0, 0, 10, 0);
    undo.ReOpen();
    EXPECT_EQ(undo.GetUndoCount(), 2); // the step kept and the one open
    EXPECT_EQ(undo.GetOpenStep()->title, 170);
    undo.Close();
    undo.ReOpen();
    ASSERT_TRUE(undo.HasOpenStep());
    EXPECT_EQ(undo.GetOpenStep()->title, 170);
    EXPECT_EQ(undo.GetOpenStep()->section, &section);
}

TEST_F(Undo, ItemsWithoutAnOpenStepAreDestroyed)
{
    undo.AddElementItem(std::make_unique<CLine>(&nodes, nullptr, 0), nullptr, 0, UndoItem::Removed, &section);
    undo.AddNodeItem(std::make_unique<CNodePoint>(), nullptr, 0, UndoItem::Removed);
    undo.AddVariableItem(CUndoManager::CreateVarBackup("A", "1", "", 0, true), nullptr, UndoItem::Removed);
    EXPECT_EQ(undo.GetUndoCount(), 0); // and the leak checker finds nothing
}

TEST_F(Undo, EverySectionsElementsReattachAfterUndo)
{
    Section other(&nodes, nullptr, &undo);
    CLine* there = dynamic_cast<CLine*>(other.AddLine3(0, 0, 10, 0, true, 1).Get());
    ASSERT_NE(there, nullptr);
    there->RebuildContour();
    ASSERT_FALSE(there->IsDisplayDirty());
    undo.Open(1, &section);
    Line(0, 50, 10, 50);
    ASSERT_TRUE(nodes.PlaceNodeAt(there->GetNode(1), 10, 5)); // the step of another section moves its node
    undo.Close();
    undo.Undo();
    EXPECT_TRUE(there->IsDisplayDirty());
}

// Which figures an undo and a redo mark for redrawing, beside those of the
// elements the step puts back: a line the step leaves alone is redrawn when
// the node under it changed, and the die board always (it frames the layout
// the step gave back).
TEST_F(Undo, AStepRedoesTheFiguresOfTheNodesItChangedAndTheBoard)
{
    enum class Change { AddLine, AddRun, MoveNode, TakeNodeAndRefillSlot };
    const struct {
        Change change;
        bool bystanderRedrawn;
    } cases[] = {
        {Change::AddLine, false}, // new nodes only: no element left alone stands on them
        {Change::AddRun, false},
        {Change::MoveNode, true},
        {Change::TakeNodeAndRefillSlot, true}, // its slot holds another node afterwards
    };
    for (const auto& c : cases) {
        const int name = static_cast<int>(c.change);
        NodeTable table;
        CUndoManager manager{&table};
        Section layer(&table, nullptr, &manager);
        auto* bystander = dynamic_cast<CLine*>(layer.AddLine3(0, 0, 10, 0, true, 1).Get());
        ASSERT_NE(bystander, nullptr);
        auto* board = dynamic_cast<CWood*>(layer.AddWood(10, 10, 10, 10, 0).Get());
        ASSERT_NE(board, nullptr);
        const int end = bystander->GetNode(1);

        manager.Open(1, &layer);
        switch (c.change) {
        case Change::AddLine: (void)layer.AddLine3(0, 50, 10, 50, true, 1); break;
        case Change::AddRun: {
            const NodeTable::AddedRun run(table);
            (void)layer.AddLine3(0, 60, 10, 60, false, 1);
            break;
        }
        case Change::MoveNode: ASSERT_TRUE(table.PlaceNodeAt(end, 10, 5)); break;
        case Change::TakeNodeAndRefillSlot:
            table.RemoveNode(end);
            ASSERT_EQ(table.AddPoint(10, 5, false), end) << "the lowest free slot";
            break;
        }
        manager.Close();

        for (const bool undoing : {true, false, true}) {
            bystander->RebuildContour();
            board->RebuildContour();
            ASSERT_FALSE(bystander->IsDisplayDirty()) << name;
            ASSERT_FALSE(board->IsDisplayDirty()) << name;
            if (undoing)
                manager.Undo();
            else
                manager.Redo();
            EXPECT_EQ(bystander->IsDisplayDirty(), c.bystanderRedrawn) << name << (undoing ? " undo" : " redo");
            EXPECT_TRUE(board->IsDisplayDirty()) << name << (undoing ? " undo" : " redo");
            EXPECT_EQ(layer.Point(end), (die::coord{10.0, undoing ? 0.0 : (c.bystanderRedrawn ? 5.0 : 0.0)})) << name;
        }
    }
}

TEST_F(Undo, ASectionThatGoesTakesTheStepsThatNeedIt)
{
    auto other = std::make_unique<Section>(&nodes, nullptr, &undo);
    undo.Open(1, &section);
    Line(0, 0, 10, 0);
    undo.Close();
    undo.Open(2, other.get());
    (void)other->AddLine3(0, 5, 10, 5, true, 1);
    undo.Close();
    undo.Open(3, &section);
    Line(0, 9, 10, 9);
    undo.Close();
    undo.Undo();
    other.reset();
    // Step 3 can still be redone; steps 1 and 2 are gone.
    EXPECT_EQ(undo.GetUndoCount(), 0);
    EXPECT_EQ(undo.GetRedoCount(), 1);
    undo.Redo();
    EXPECT_EQ(Elements().size(), 2u);
}

// A layout step puts a section's placements and records back, and goes with
// its section: an undo after that touches no section that is gone.
TEST_F(Undo, ALayoutStepGivesThePlacementsBackAndGoesWithItsSection)
{
    Line(0, 0, 10, 5);
    auto other = std::make_unique<Section>(&nodes, nullptr, &undo);
    (void)other->AddLine3(0, 0, 10, 5, true, 1);
    AutoInstance two;
    two.count = 2;
    two.gap1 = 3.0;
    for (Section* s : {other.get(), &section}) {
        const SectionLayout before = KeepLayout(*s);
        undo.Open(1, s);
        ASSERT_TRUE(s->AddAutoInstances(two, AutoInstance{}));
        undo.AddLayout(before);
        undo.Close();
    }
    const SectionLayout laidOut = KeepLayout(section);
    other.reset();
    ASSERT_EQ(undo.GetUndoCount(), 1);
    undo.Undo();
    EXPECT_EQ(section.GetInstanceCount(), 1);
    EXPECT_EQ(section.GetRows().count, 1);
    undo.Redo();
    EXPECT_TRUE(IsLayoutOf(section, laidOut));
}

// A bulk edit after a large step was dropped records into that step's room:
// what the step held before the edit made room must stay in it, and the
// dropped step's objects must not come back.
TEST_F(Undo, ABulkEditInTheRoomOfADroppedStepKeepsTheItemsBeforeIt)
{
    undo.Open(1, &section);
    for (int i = 0; i < 40; ++i)
        Line(0, i, 10, i, false);
    undo.Close();
    undo.Reset(); // the 40 lines stay, without undo
    const std::vector<CElement*> before = Elements();

    section.SelectElements(1);
    undo.Open(2, &section);
    CLine* added = Line(20, 0, 30, 0, false); // recorded before the room is made
    ASSERT_FALSE(added->IsSelected());
    section.PrepareSelElements();
    for (CElement* e : section) {
        if (e->IsSelected())
            e->SetLineType(2);
    }
    section.AddSelElementsToUndo(false);
    undo.Close();

    undo.Undo();
    EXPECT_EQ(Elements(), before); // the added line gone, the others back
    for (CElement* e : section)
        EXPECT_EQ(e->GetLineType(), 1);
    undo.Redo();
    ASSERT_EQ(Elements().size(), 41u);
    EXPECT_EQ(Elements().back(), added);
    for (CElement* e : section)
        EXPECT_EQ(e->GetLineType(), e == added ? 1 : 2);
    EXPECT_EQ(undo.GetUndoCount(), 1);
}

// Nodes recorded as a run of slots: undo empties the slots and gives back
// the slot count, redo puts the very nodes back, and so again, with the
// node item recorded after the run undone before it.
TEST_F(Undo, ARunOfAddedNodesLeavesItsSlotsAndTheSameNodesComeBack)
{
    const int kept = nodes.AddPoint(1, 1, false);
    const int slotsBefore = nodes.GetCount();
    undo.Open(1, &section);
    std::vector<int> added;
    {
        const NodeTable::AddedRun run(nodes);
        for (int i = 0; i < 40; ++i) // past the 30 slots the table had
            added.push_back(nodes.AddPoint(10 + i, 0, false));
    }
    ASSERT_TRUE(nodes.PlaceNodeAt(kept, 5, 5));
    undo.Close();
    ASSERT_EQ(undo.NextUndo()->items.size(), 2u); // the run and the replaced node
    const int slotsAfter = nodes.GetCount();
    std::vector<CNodePoint*> objects;
    for (int slot : added)
        objects.push_back(nodes.GetNode(slot));
    for (int round = 0; round < 2; ++round) {
        undo.Undo();
        EXPECT_EQ(nodes.GetCount(), slotsBefore);
        for (int slot : added)
            EXPECT_TRUE(slot >= nodes.GetCount() || nodes.GetNode(slot) == nullptr) << slot;
        EXPECT_EQ(nodes.GetNode(kept)->GetStoredXUm(), 1000);
        undo.Redo();
        EXPECT_EQ(nodes.GetCount(), slotsAfter);
        for (std::size_t i = 0; i < added.size(); ++i)
            EXPECT_EQ(nodes.GetNode(added[i]), objects[i]) << added[i];
        EXPECT_EQ(nodes.GetNode(kept)->GetStoredXUm(), 5000);
    }
}

TEST(UndoVariables, AddedVariablesAreDeletedAndComeBackWhole)
{
    FormulaTable variables;
    NodeTable nodes;
    CUndoManager undo(&nodes, &variables);
    undo.Open(1);
    ASSERT_TRUE(variables.AddVariable("Flap", "A/2", "flap width", 3, false));
    undo.AddVariableItem(nullptr, CUndoManager::CreateVarBackup("Flap", "A/2", "flap width", 3, false),
                         UndoItem::Added);
    undo.Close();
    undo.Open(2);
    ASSERT_TRUE(variables.SetFormula("Flap", "A/3", "third"));
    undo.AddVariableItem(CUndoManager::CreateVarBackup("Flap", "A/2", "flap width", 3, false),
                         CUndoManager::CreateVarBackup("Flap", "A/3", "third", 3, false), UndoItem::Replaced);
    undo.Close();

    undo.Undo();
    const int n = variables.FindIndex("Flap");
    ASSERT_GE(n, 0);
    EXPECT_EQ(variables.GetFormula(n), "A/2");
    undo.Undo();
    EXPECT_EQ(variables.FindIndex("Flap"), -1);
    undo.Redo();
    const int m = variables.FindIndex("Flap");
    ASSERT_GE(m, 0);
    EXPECT_EQ(variables.GetDescription(m), "flap width");
    EXPECT_EQ(variables.GetCategory(m), 3);
    EXPECT_FALSE(variables.IsDeletable(m));
    undo.Redo();
    EXPECT_EQ(variables.GetFormula(variables.FindIndex("Flap")), "A/3");
}

} // namespace
