/*
 * Checks UndoTransaction, a scoped guard over one undo step of the fixture's undo manager.
 * Constructing the guard opens a titled step for a section, and commit keeps that step. Leaving
 * scope without a commit rolls the step back. The tests cover the commit listener and steps with
 * no change, and rollback putting back both stacks and node use. They also cover rollback at the
 * step limit, moving a guard, and a step the manager closed by itself.
 */
#include "section/SectionFixture.h"
#include "section/UndoTransaction.h"

#include "element/Line.h"
#include "element/NodePoint.h"

#include <type_traits>

namespace {

using sectiontest::Drawing;
using Transaction = Drawing;

// Counts only the non-null entries the section yields while iterating; a null entry adds 0.
int ElementCount(Section& section)
{
    int n = 0;
    for (CElement* e : section)
        n += e ? 1 : 0;
    return n;
}

// Copying is refused at compile time, so only one guard can ever end a given step. Moving must not
// throw, which lets a guard be handed on as in the moved-transaction test.
static_assert(!std::is_copy_constructible_v<UndoTransaction> && !std::is_copy_assignable_v<UndoTransaction>);
static_assert(std::is_nothrow_move_constructible_v<UndoTransaction>);

TEST_F(Transaction, CommitKeepsOneStepAndTellsTheListenerOnlyWhenSomethingChanged)
{
    int commits = 0;
    // The listener counts commits: the first block must raise the count to 1, and the empty block
    // must leave it there.
    undo.SetCommitListener([&commits] { ++commits; });
    {
        UndoTransaction tx(undo, 170, &section);
        Line(0, 0, 10, 0);
        EXPECT_TRUE(tx.commit());
        EXPECT_FALSE(tx.IsOpen());
    }
    EXPECT_EQ(undo.GetUndoCount(), 1);
    EXPECT_EQ(undo.NextUndo()->title, 170);
    EXPECT_EQ(ElementCount(section), 1);
    EXPECT_EQ(commits, 1);
    {
        // A guard committed with no change returns false, leaving the undo count and the listener
        // count unchanged.
        UndoTransaction empty(undo, 171, &section);
        EXPECT_FALSE(empty.commit()); // nothing changed: no step, no modified mark
    }
    EXPECT_EQ(undo.GetUndoCount(), 1);
    EXPECT_EQ(commits, 1);
}

TEST_F(Transaction, ScopeExitRollsBackAndLeavesBothStacksAsTheyWere)
{
    Line(0, 0, 10, 0); // no step open: stays without undo
    undo.Open(1, &section);
    Line(0, 5, 10, 5);
    undo.Close();
    undo.Open(2, &section);
    Line(0, 9, 10, 9);
    undo.Close();
    // After two steps and one undo, the undo stack holds step 1 and the redo stack holds step 2.
    // The rolled-back guard must leave exactly this state behind.
    undo.Undo(); // one step to redo
    // Nodes in use are counted before the guard opens, so any nodes its line takes into use must
    // be out of use again after rollback.
    const int nodesBefore = [this] {
        int n = 0;
        for (int i = 0; i < nodes.GetCount(); ++i)
            n += nodes.GetNode(i) && nodes.GetNode(i)->IsInUse();
        return n;
    }();
    {
        UndoTransaction tx(undo, 3, &section);
        Line(20, 20, 30, 30);
        // The deletion inside the step must be undone too. Afterwards two elements remain: the
        // line drawn outside any step and step 1's line.
        section.DeleteElement(0);
        EXPECT_EQ(undo.GetRedoCount(), 0); // hidden while the step is open
    }
    EXPECT_FALSE(undo.HasOpenStep());
    EXPECT_EQ(undo.GetUndoCount(), 1);
    EXPECT_EQ(undo.GetRedoCount(), 1);
    EXPECT_EQ(ElementCount(section), 2);
    int nodesAfter = 0;
    for (int i = 0; i < nodes.GetCount(); ++i)
        nodesAfter += nodes.GetNode(i) && nodes.GetNode(i)->IsInUse();
    EXPECT_EQ(nodesAfter, nodesBefore);
    // Redo reapplies step 2, giving three elements, which shows that the rollback kept the redo
    // stack.
    undo.Redo(); // the redo step still applies
    EXPECT_EQ(ElementCount(section), 3);
}

TEST_F(Transaction, ARollbackAtTheStepLimitGivesTheOldestStepBack)
{
    // Fills the undo stack with exactly MaxSteps committed steps, each drawing one line.
    for (int i = 0; i < CUndoManager::MaxSteps; ++i) {
        UndoTransaction tx(undo, 100 + i, &section);
        Line(0, i, 10, i);
        tx.commit();
    }
    {
        // Opening one more step at the limit pushes out the oldest. The rollback on leaving this
        // scope must restore it, so the count stays MaxSteps and undoing every step removes every
        // line.
        UndoTransaction tx(undo, 999, &section);
        Line(50, 50, 60, 60);
    }
    ASSERT_EQ(undo.GetUndoCount(), CUndoManager::MaxSteps);
    for (int i = 0; i < CUndoManager::MaxSteps; ++i)
        undo.Undo();
    EXPECT_EQ(ElementCount(section), 0); // the first step came back with the others
}

TEST_F(Transaction, AMovedTransactionCommitsOnceAndTheSourceHoldsNothing)
{
    UndoTransaction a(undo, 170, &section);
    Line(0, 0, 10, 0);
    // After the move a holds nothing, and its commit returns false. Only b can commit, and then c
    // after move assignment into a default-constructed guard, giving exactly one step.
    UndoTransaction b = std::move(a);
    EXPECT_FALSE(a.IsOpen()); // moved from on purpose
    EXPECT_FALSE(a.commit());
    EXPECT_TRUE(b.IsOpen());
    UndoTransaction c;
    c = std::move(b);
    EXPECT_TRUE(c.commit());
    EXPECT_EQ(undo.GetUndoCount(), 1);
}

TEST_F(Transaction, AStepClosedBehindItsBackIsLeftAlone)
{
    UndoTransaction tx(undo, 170, &section);
    Line(0, 0, 10, 0);
    // Opening another step closes and keeps tx's step. tx's rollback must then leave the new open
    // step (171) untouched, and closing it yields two steps.
    undo.Open(171, &section); // closes tx's step, keeping it
    Line(0, 5, 10, 5);
    tx.rollback();
    EXPECT_TRUE(undo.HasOpenStep());
    EXPECT_EQ(undo.GetOpenStep()->title, 171);
    undo.Close();
    EXPECT_EQ(undo.GetUndoCount(), 2);
}

} // namespace
