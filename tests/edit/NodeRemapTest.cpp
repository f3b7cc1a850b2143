/*
 * Tests re-mapping nodes across a drawing's layers: counting node usage, merging one node into
 * another, and replacing a node only in the elements of either the locked or the open layers. The
 * fixture builds two lines meeting at one shared node, one on an open layer and one on a locked
 * layer. It also adds free nodes and offset nodes that refer to them. Each re-mapping runs in its
 * own undo transaction, committed before the checks, so a test can undo it and read the lines back
 * from their slots. A refused call returns false and leaves no undo step.
 */
#include "edit/NodeRemap.h"

#include "drawing/Drawing.h"

#include "element/Line.h"
#include "element/NodePoint.h"
#include "section/Section.h"
#include "section/UndoTransaction.h"

#include <gtest/gtest.h>

namespace {

// Two layers sharing the node at (20, 0): line a (10, 0)–(20, 0) on the open
// first layer, line b (20, 0)–(30, 0) on a locked second one. A free node at
// (50, 50) is the drop target; one offset node is built on the shared node
// and another on a node no element uses.
class NodeRemap : public ::testing::Test {
protected:
    void SetUp() override
    {
        Section* open = drawing.GetSection(0);
        Section* locked = drawing.AppendSection(QStringLiteral("locked"));
        ASSERT_NE(locked, nullptr);
        a = static_cast<CLine*>(open->AddLine3(10, 0, 20, 0, true, 1).Get());
        b = static_cast<CLine*>(locked->AddLine3(20, 0, 30, 0, true, 1).Get());
        ASSERT_TRUE(a && b);
        // Locking comes only after both lines are drawn, so b sits on a layer that is locked for
        // every test.
        locked->SetLocked(true);
        shared = a->GetEndNode();
        // Both lines must hold the same node index, not two coincident nodes, because every test
        // re-maps that one index.
        ASSERT_EQ(b->GetStartNode(), shared);
        target = drawing.Nodes().AddPoint(50, 50, false);
        base = drawing.Nodes().AddPoint(70, 70, false);
        onShared = OffsetFrom(shared);
        onBase = OffsetFrom(base);
    }

    int OffsetFrom(int node)
    {
        CNodePoint offset(&drawing.Variables(), &drawing.Nodes());
        // The offset is "1", "2" from its base node. On the shared node at x = 20 it lies at x =
        // 21, and after a merge onto (50, 50) it lies at x = 51, as the merge test checks.
        offset.MakeOffset(drawing.Nodes().GetNode(node), QStringLiteral("1"), QStringLiteral("2"));
        return drawing.Nodes().AddNode(offset, false);
    }
    int ReferenceOf(int node) { return drawing.Nodes().GetNode(node)->GetReference1(); }
    // The lines as the slots hold them now (undo puts other objects back).
    CLine* LineA() { return static_cast<CLine*>(drawing.GetSection(0)->GetElement(0)); }
    CLine* LineB() { return static_cast<CLine*>(drawing.GetSection(1)->GetElement(0)); }
    // A re-mapping in a step of its own, as a node drag's.
    bool Merge(int from, int to)
    {
        // The step is committed right away, so no step stays open, and each accepted call adds
        // exactly one undo step titled kTextNodeRemap.
        UndoTransaction tx(drawing.Undo(), kTextNodeRemap, drawing.GetCurrentSection());
        const bool done = MergeNode(drawing, from, to, tx);
        tx.commit();
        return done;
    }
    bool Replace(int from, int to, bool lockedOnly)
    {
        UndoTransaction tx(drawing.Undo(), kTextNodeRemap, drawing.GetCurrentSection());
        const bool done = ReplaceNodeInSections(drawing, from, to, lockedOnly, tx);
        tx.commit();
        return done;
    }

    Drawing drawing;
    CLine* a = nullptr;
    CLine* b = nullptr;
    int shared = -1;
    int target = -1;
    int base = -1;
    int onShared = -1;
    int onBase = -1;
};

TEST_F(NodeRemap, UsageCountsElementsOfOpenAndLockedLayersApart)
{
    // These counts give an element on the locked layer a weight of 2 and one on the open layer a
    // weight of 1: shared, used by a and b, gives 3, and a node referenced only by an offset node
    // gives 0.
    EXPECT_EQ(GetNodeUsage(drawing, a->GetStartNode()), 1);
    EXPECT_EQ(GetNodeUsage(drawing, b->GetEndNode()), 2);
    EXPECT_EQ(GetNodeUsage(drawing, shared), 3);
    EXPECT_EQ(GetNodeUsage(drawing, target), 0);
    EXPECT_EQ(GetNodeUsage(drawing, base), 0) << "a node referring to it is no element";
}

TEST_F(NodeRemap, MergeMovesEveryUserOntoTheTargetAndUndoPutsThemBack)
{
    ASSERT_TRUE(Merge(shared, target));
    EXPECT_FALSE(drawing.Undo().HasOpenStep());
    ASSERT_EQ(drawing.Undo().GetUndoCount(), 1);
    EXPECT_EQ(drawing.Undo().NextUndo()->title, kTextNodeRemap);
    EXPECT_EQ(LineA()->GetEndNode(), target);
    EXPECT_EQ(LineB()->GetStartNode(), target) << "locked layers follow a merge too";
    EXPECT_EQ(ReferenceOf(onShared), target);
    EXPECT_EQ(drawing.Nodes().GetNode(shared), nullptr);
    EXPECT_DOUBLE_EQ(drawing.Nodes().GetNode(onShared)->GetX(), 51.0);

    drawing.Undo().Undo();
    ASSERT_NE(drawing.Nodes().GetNode(shared), nullptr);
    EXPECT_EQ(LineA()->GetEndNode(), shared);
    EXPECT_EQ(LineB()->GetStartNode(), shared);
    EXPECT_EQ(ReferenceOf(onShared), shared);
    EXPECT_DOUBLE_EQ(drawing.Nodes().GetNode(onShared)->GetX(), 21.0);
}

TEST_F(NodeRemap, ReplacingInSectionsTakesTheLockedOrTheOpenLayers)
{
    struct Case {
        bool lockedOnly;
        bool aMoves, bMoves, referenceMoves;
    };
    // With lockedOnly true, only b on the locked layer moves and the offset node keeps its
    // reference. With false, a and the reference move while b stays.
    for (const Case c : {Case{true, false, true, false}, Case{false, true, false, true}}) {
        SCOPED_TRACE(c.lockedOnly);
        ASSERT_TRUE(Replace(shared, target, c.lockedOnly));
        EXPECT_EQ(LineA()->GetEndNode(), c.aMoves ? target : shared);
        EXPECT_EQ(LineB()->GetStartNode(), c.bMoves ? target : shared);
        EXPECT_EQ(ReferenceOf(onShared), c.referenceMoves ? target : shared);
        EXPECT_NE(drawing.Nodes().GetNode(shared), nullptr) << "the node stays";
        // Undoing after each case puts shared back, so the next case starts from the fixture's
        // layout.
        drawing.Undo().Undo();
        EXPECT_EQ(LineA()->GetEndNode(), shared);
        EXPECT_EQ(LineB()->GetStartNode(), shared);
    }
}

TEST_F(NodeRemap, RefusedRemappingsChangeNothing)
{
    // Adding and then removing a node leaves an index that names no node.
    const int hole = drawing.Nodes().AddPoint(90, 90, false);
    drawing.Nodes().RemoveNode(hole);
    const int origin = drawing.GetOriginNode();
    // A node built on the dragged one would end up referring to itself.
    struct Case {
        int from, to;
        bool merge, replace;
    };
    // The refused cases are a node onto itself, onto a node built on it, onto or from a removed
    // index, an index past the table, and -1. The origin node cannot be merged away, but replacing
    // it is accepted.
    for (const Case c : {Case{shared, shared, false, false}, Case{shared, onShared, false, false},
                         Case{shared, hole, false, false}, Case{hole, target, false, false},
                         Case{shared, 9999, false, false}, Case{-1, target, false, false},
                         Case{origin, target, false, true}}) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        EXPECT_EQ(Merge(c.from, c.to), c.merge);
        EXPECT_EQ(LineA()->GetEndNode(), shared);
        EXPECT_EQ(ReferenceOf(onShared), shared);
        EXPECT_NE(drawing.Nodes().GetNode(origin), nullptr);
        EXPECT_EQ(Replace(c.from, c.to, false), c.replace);
        EXPECT_EQ(LineA()->GetEndNode(), shared);
        EXPECT_EQ(ReferenceOf(onShared), shared);
        if (!c.replace) {
            // The accepted origin replacement adds a step, so the count is checked only for
            // refusals.
            EXPECT_EQ(drawing.Undo().GetUndoCount(), 0) << "a refusal leaves no step";
        }
        EXPECT_FALSE(drawing.Undo().HasOpenStep());
    }
    // Only elements move: a node built on the old one is no obstacle.
    EXPECT_TRUE(Replace(shared, onShared, true));
    EXPECT_EQ(LineB()->GetStartNode(), onShared);
}

} // namespace
