/*
 * Checks DeleteIdleNodes, which deletes nodes left without use. Each sweep runs through Sweep in
 * an undo transaction of its own. Passed −1, the tests expect every idle node to go. Passed a
 * node's index, they check that node alone. The origin node, a node that another node's formula
 * refers to, and the nodes of a line that is null-length only for the present variable values are
 * all expected to stay.
 */
#include "edit/IdleNodes.h"

#include "drawing/Drawing.h"
#include "element/Line.h"
#include "element/NodePoint.h"
#include "element/NodeTable.h"
#include "formula/FormulaTable.h"
#include "section/Section.h"
#include "section/UndoTransaction.h"

#include <gtest/gtest.h>

namespace {

// The sweep in a step of its own, as Edit > Delete Idle Nodes runs it.
void Sweep(Drawing& drawing, int n)
{
    // The step is titled kTextIdleNodes, and commit closes it so that the whole sweep is one undo
    // step.
    UndoTransaction tx(drawing.Undo(), kTextIdleNodes, drawing.GetCurrentSection());
    DeleteIdleNodes(drawing, n, tx);
    tx.commit();
}

TEST(IdleNodes, IdleNodesGoSharedAndOriginNodesStay)
{
    Drawing drawing;
    Section* s = drawing.GetCurrentSection();
    auto a = s->AddLine3(0, 0, 10, 0, true, 1);
    auto b = s->AddLine3(10, 0, 10, 10, true, 1);
    auto c = s->AddLine3(50, 50, 60, 60, true, 1);
    ASSERT_NE(c.Get(), nullptr);
    const auto* lineA = static_cast<CLine*>(a.Get());
    const auto* lineC = static_cast<CLine*>(c.Get());
    // The node where a ends and b starts is still in use after the sweep, while c's start node is
    // used only by c, which is deleted next.
    const int shared = lineA->GetEndNode();
    const int lonely = lineC->GetStartNode();
    s->DeleteElement(c.Get()); // no undo step: the line goes at once
    Sweep(drawing, -1);
    EXPECT_NE(drawing.Nodes().GetNode(shared), nullptr);
    EXPECT_NE(drawing.Nodes().GetNode(drawing.GetOriginNode()), nullptr);
    EXPECT_EQ(drawing.Nodes().GetNode(lonely), nullptr);
    EXPECT_NE(b.Get(), nullptr);
}

TEST(IdleNodes, ANodeAnotherNodeRefersToStays)
{
    Drawing drawing;
    // The dependent node is placed from base by the offset formulas 1 and 1, so base is referred
    // to and must survive a sweep aimed at it until the dependent node has gone.
    const int base = drawing.Nodes().AddPoint(5, 5, false);
    CNodePoint offset(&drawing.Variables(), &drawing.Nodes());
    offset.MakeOffset(drawing.Nodes().GetNode(base), QStringLiteral("1"), QStringLiteral("1"));
    const int dependent = drawing.Nodes().AddNode(offset, false);
    ASSERT_GE(dependent, 0);
    Sweep(drawing, base);
    EXPECT_NE(drawing.Nodes().GetNode(base), nullptr);
    Sweep(drawing, dependent);
    EXPECT_EQ(drawing.Nodes().GetNode(dependent), nullptr);
    Sweep(drawing, base);
    EXPECT_EQ(drawing.Nodes().GetNode(base), nullptr);
    Sweep(drawing, drawing.GetOriginNode());
    EXPECT_NE(drawing.Nodes().GetNode(drawing.GetOriginNode()), nullptr);
}

// A line that only the variables' present values make null-length (a flap
// of width 0: its end placed by a formula on its start) stays with its
// nodes: another width gives it its length back. A plain null line goes.
TEST(IdleNodes, ALineNullOnlyForTheVariablesValuesStays)
{
    Drawing drawing;
    ASSERT_TRUE(drawing.Variables().AddVariable(QStringLiteral("Flap"), QStringLiteral("0"), {}, 1000, true));
    Section* s = drawing.GetCurrentSection();
    auto* flap = static_cast<CLine*>(s->AddLine3(0, 0, 5, 0, true, 1).Get());
    NodeTable& nodes = drawing.Nodes();
    // The end is placed by Flap along x and 0 along y from the start, so with Flap at 0 it lies on
    // the start. The plain line's two nodes are separate points, both at (20, 20).
    nodes.GetNode(flap->GetEndNode())
        ->MakeOffset(nodes.GetNode(flap->GetStartNode()), QStringLiteral("Flap"), QStringLiteral("0"));
    const int plainStart = nodes.AddPoint(20, 20, false);
    const int plainEnd = nodes.AddPoint(20, 20, false);
    const int plain = s->AddLine0(plainStart, plainEnd);
    // Cached positions are dropped so that the formulas are evaluated again before the null-length
    // check.
    nodes.SetCacheValid(false);
    ASSERT_TRUE(s->IsNullLengthLine(*flap));
    const int start = flap->GetStartNode();
    const int end = flap->GetEndNode();
    Sweep(drawing, -1);
    EXPECT_EQ(s->GetElement(plain), nullptr);
    EXPECT_EQ(nodes.GetNode(plainStart), nullptr);
    ASSERT_NE(s->GetIdx(flap), -1);
    ASSERT_NE(nodes.GetNode(start), nullptr);
    ASSERT_NE(nodes.GetNode(end), nullptr);
    // With Flap at 30 the end is recomputed to 0 + 30, so the kept line still follows its formula.
    ASSERT_TRUE(drawing.Variables().SetFormula(QStringLiteral("Flap"), QStringLiteral("30"), {}));
    nodes.SetCacheValid(false);
    EXPECT_DOUBLE_EQ(nodes.GetNode(end)->GetX(), 30.0);
}

} // namespace
