#include "element/Element.h"
#include "element/NodePoint.h"
#include "element/NodeTable.h"
#include "formula/VariableList.h"
#include "geometry/Instance.h"

#include "NodeTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using nodetest::Drawing;
using nodetest::RecordingUndo;

TEST(NodeTable, MergesWithinTheBoxAndNotBeyond)
{
    const struct {
        double x, y;
        bool merges;
    } cases[] = {
        // Stored at the nearest micrometre: 10 and 20.004, 9.998 and 20.002,
        // 9.996 and 20.
        {10.002, 19.998, true}, {10.004, 20, false}, {10, 20.0036, false},
        {9.9984, 20.0016, true}, {9.9964, 20, false}, {10.002, 19.996, false},
    };
    for (const auto& c : cases) {
        Drawing d;
        const int existing = d.Absolute(c.x, c.y);
        const int got = d.nodes.AddPoint(10, 20, true);
        EXPECT_EQ(got == existing, c.merges) << c.x << ", " << c.y;
        EXPECT_EQ(d.nodes.AddPoint(10, 20, false) == existing, false);
    }
}

TEST(NodeTable, NeverMergesWithTheOriginNode)
{
    Drawing d;
    const int n = d.nodes.AddPoint(0, 0, true);
    EXPECT_NE(n, d.origin);
    EXPECT_EQ(d.nodes.AddPoint(0.001, 0, true), n);
}

TEST(NodeTable, TheFirstCoincidentNodeInSlotOrderWins)
{
    Drawing d;
    const int first = d.Absolute(5, 5);
    const int second = d.Absolute(5.002, 5);
    for (int i = 0; i < 40; ++i)
        (void)d.Absolute(100 + i, 0);
    d.nodes.RemoveNode(first);
    // The later of two coincident nodes wins while the earlier slot is a hole...
    EXPECT_EQ(d.nodes.AddPoint(5.001, 5, true), second);
    // ...and the earlier one again once a node fills the hole; the point
    // lies within the box of both.
    EXPECT_EQ(d.nodes.AddPoint(5, 5, false), first);
    EXPECT_EQ(d.nodes.AddPoint(5.001, 5, true), first);
}

// A point asked again is answered as the first time only while no node
// came since in a lower slot within its reach: the import asks the shared
// ends of its figures again and again.
TEST(NodeTable, APointAskedAgainMergesWithANodeAddedSinceInALowerSlot)
{
    Drawing d;
    const int hole = d.Absolute(50, 50);
    const int beside = d.Absolute(10, 10);
    d.nodes.RemoveNode(hole);
    EXPECT_EQ(d.nodes.AddPoint(10.002, 10, true), beside);
    // 4 micrometres from that node, 2 from the point: a node of its own, in the hole.
    EXPECT_EQ(d.nodes.AddPoint(10.004, 10, true), hole);
    EXPECT_EQ(d.nodes.AddPoint(10.002, 10, true), hole);
    EXPECT_EQ(d.nodes.AddPoint(10.004, 10, true), hole);
}

TEST(NodeTable, GrowsByThirtyAndReusesHoles)
{
    Drawing d;
    for (int i = 1; i < 30; ++i)
        ASSERT_EQ(d.Absolute(i, 0), i);
    EXPECT_EQ(d.nodes.GetCount(), 30);
    EXPECT_EQ(d.Absolute(0, 5), 30);
    EXPECT_EQ(d.nodes.GetCount(), 60);

    d.nodes.RemoveNode(7);
    EXPECT_EQ(d.nodes.GetNode(7), nullptr);
    EXPECT_EQ(d.Absolute(77, 77), 7);
    EXPECT_DOUBLE_EQ(d.Node(8).GetX(), 8);
    // A node no longer in use frees its slot too: a point on it does not
    // merge but takes the slot as a new node.
    d.Node(9).SetInUse(false);
    EXPECT_EQ(d.nodes.AddPoint(9, 0, true), 9);
    EXPECT_TRUE(d.Node(9).IsInUse());
    EXPECT_EQ(d.Absolute(99, 99), 31);
}

// Undo and redo put nodes straight into slots: one held already, the next
// above the held ones, or one past a gap, which the table grows to take;
// the slots between stay empty and the node that sat there comes back.
TEST(NodeTable, ExchangeSlotPlacesANodeInAnySlot)
{
    struct Case {
        int slot;
        bool heldBefore;
    };
    const Case cases[] = {{1, true}, {2, false}, {45, false}};
    for (const Case& c : cases) {
        Drawing d;
        ASSERT_EQ(d.Absolute(5, 5), 1);
        auto node = std::make_unique<CNodePoint>(d.Node(1));
        CNodePoint* placed = node.get();
        std::unique_ptr<CNodePoint> old = d.nodes.ExchangeSlot(c.slot, std::move(node));
        EXPECT_EQ(old != nullptr, c.heldBefore) << c.slot;
        EXPECT_EQ(d.nodes.GetNode(c.slot), placed) << c.slot;
        EXPECT_GT(d.nodes.GetCount(), c.slot);
        EXPECT_EQ(d.nodes.GetNode(c.slot - 1) != nullptr, c.slot <= 2) << c.slot;
        EXPECT_EQ(d.nodes.ExchangeSlot(c.slot, nullptr).get(), placed) << c.slot;
        EXPECT_EQ(d.nodes.GetNode(c.slot), nullptr) << c.slot;
    }
}

// The undo of a large edit hands back whole runs of slots at once: the run
// must leave the table as the same nodes put back one slot at a time would
// (nodes, generations, the free slot found next, the merge grid), over
// emptied, replaced and fresh slots, with and without the grid built.
TEST(NodeTable, ExchangeRunDoesWhatExchangeSlotDoesSlotBySlot)
{
    struct Case {
        int first;
        const char* put; // per slot of the run: 'n' a new node, '-' none
        bool grid;
        bool taken, replaced;
    };
    const Case cases[] = {
        {1, "--", false, true, false},  {3, "nn", false, true, true},    {5, "nnn", false, false, false},
        {4, "-n-", false, true, false}, {2, "n-n", false, true, true},   {1, "--", true, true, false},
        {3, "nnn", true, true, true},   {7, "n", false, false, false},
    };
    for (const Case& c : cases) {
        Drawing bulk;
        Drawing single;
        for (Drawing* d : {&bulk, &single}) {
            for (int i = 1; i <= 4; ++i)
                ASSERT_EQ(d->Absolute(2.0 * i - 1, 2.0 * i), i);
            if (c.grid) {
                ASSERT_EQ(d->nodes.AddPoint(1, 2, true), 1); // builds the grid, merged
            }
        }
        const int count = static_cast<int>(std::strlen(c.put));
        const auto nodesFor = [&](Drawing& d) {
            std::vector<std::unique_ptr<CNodePoint>> nodes(static_cast<std::size_t>(count));
            for (int k = 0; k < count; ++k) {
                if (c.put[k] == 'n') {
                    nodes[static_cast<std::size_t>(k)] = std::make_unique<CNodePoint>(d.Node(1));
                    EXPECT_TRUE(nodes[static_cast<std::size_t>(k)]->SetPlain(100 + k, 200, false));
                }
            }
            return nodes;
        };
        std::vector<std::unique_ptr<CNodePoint>> run = nodesFor(bulk);
        std::vector<std::unique_ptr<CNodePoint>> one = nodesFor(single);
        const auto generations = [](Drawing& d) {
            return std::pair{d.nodes.Generation(), d.nodes.PlacesGeneration()};
        };
        const auto bulkBefore = generations(bulk);
        const auto singleBefore = generations(single);
        const NodeTable::RunExchange got = bulk.nodes.ExchangeRun(c.first, run);
        for (int k = 0; k < count; ++k) {
            auto& node = one[static_cast<std::size_t>(k)];
            node = single.nodes.ExchangeSlot(c.first + k, std::move(node));
        }
        const std::string name = std::to_string(c.first) + c.put + (c.grid ? " grid" : "");
        EXPECT_EQ(got.taken, c.taken) << name;
        EXPECT_EQ(got.replaced, c.replaced) << name;
        EXPECT_EQ(bulk.nodes.GetCount(), single.nodes.GetCount()) << name;
        EXPECT_EQ(generations(bulk).first - bulkBefore.first, generations(single).first - singleBefore.first)
            << name;
        EXPECT_EQ(generations(bulk).second - bulkBefore.second, generations(single).second - singleBefore.second)
            << name;
        for (int k = 0; k < count; ++k)
            EXPECT_EQ(run[static_cast<std::size_t>(k)] != nullptr, one[static_cast<std::size_t>(k)] != nullptr)
                << name << " slot " << c.first + k;
        for (int i = 0; i < bulk.nodes.GetCount(); ++i) {
            ASSERT_EQ(bulk.nodes.GetNode(i) != nullptr, single.nodes.GetNode(i) != nullptr) << name << " " << i;
            if (bulk.nodes.GetNode(i) != nullptr) {
                EXPECT_EQ(bulk.Node(i).GetX(), single.Node(i).GetX()) << name << " " << i;
            }
        }
        for (int k = 0; k < count; ++k) // a node put back is found at its place
            EXPECT_EQ(bulk.nodes.AddPoint(100 + k, 200, true), single.nodes.AddPoint(100 + k, 200, true)) << name;
        EXPECT_EQ(bulk.Absolute(50, 50), single.Absolute(50, 50)) << name; // the lowest free slot
    }
}

TEST(NodeTable, GridFollowsPositionChanges)
{
    Drawing d;
    d.SetVariable("A", "10");
    const int base = d.Absolute(1, 1);
    const int p = d.Parametric([&](CNodePoint& n) { n.MakeOffset(&d.Node(base), "A", "0"); });
    EXPECT_EQ(d.nodes.AddPoint(11, 1, true), p);
    d.SetVariable("A", "20");
    EXPECT_NE(d.nodes.AddPoint(11, 1, true), p);
    EXPECT_EQ(d.nodes.AddPoint(21, 1, true), p);
    ASSERT_TRUE(d.Node(base).SetPlain(50, 50, true));
    EXPECT_EQ(d.nodes.AddPoint(50, 50, true), base);
    d.nodes.SetCaching(false);
    EXPECT_EQ(d.nodes.AddPoint(70, 50, true), p);
}

TEST(NodeTable, RecordsChangesOnlyInAnOpenStep)
{
    Drawing d;
    const int n = d.Absolute(1, 2);
    EXPECT_TRUE(d.undo.items.empty());
    d.undo.open = true;
    const int m = d.Absolute(3, 4);
    d.nodes.RemoveNode(n);
    ASSERT_EQ(d.undo.items.size(), 2u);
    EXPECT_EQ(d.undo.items[0].op, NodeUndoRecorder::Added);
    EXPECT_EQ(d.undo.items[0].now, d.nodes.GetNode(m));
    EXPECT_EQ(d.undo.items[1].op, NodeUndoRecorder::Removed);
    EXPECT_EQ(d.undo.items[1].index, n);
    ASSERT_TRUE(d.undo.items[1].old);
    EXPECT_DOUBLE_EQ(d.undo.items[1].old->GetX(), 1);
}

// Under an AddedRun the nodes added to free slots one after the other are
// one run item; a slot out of the run's line starts another, and any other
// record ends the run first, so the items keep the order of the changes.
TEST(NodeTable, AddedNodesInARunAreOneItemInTheOrderOfTheChanges)
{
    Drawing d;
    const int a = d.Absolute(1, 1);
    const int hole = d.Absolute(2, 2);
    const int c = d.Absolute(3, 3);
    d.nodes.RemoveNode(hole); // no step: nothing recorded
    d.undo.open = true;
    {
        const NodeTable::AddedRun run(d.nodes);
        {
            const NodeTable::AddedRun inner(d.nodes); // ends nothing: the outer run goes on
            EXPECT_EQ(d.Absolute(10, 0), hole);
        }
        EXPECT_EQ(d.Absolute(11, 0), c + 1);
        EXPECT_EQ(d.Absolute(12, 0), c + 2);
        d.nodes.RemoveNode(a);
        EXPECT_EQ(d.Absolute(13, 0), a);
        EXPECT_EQ(d.Absolute(14, 0), c + 3);
    }
    EXPECT_EQ(d.Absolute(15, 0), c + 4); // after the run: an item of its own
    const struct {
        int index, count;
        NodeUndoRecorder::Operation op;
    } expected[] = {
        {hole, 1, NodeUndoRecorder::Added}, {c + 1, 2, NodeUndoRecorder::Added}, {a, 1, NodeUndoRecorder::Removed},
        {a, 1, NodeUndoRecorder::Added},    {c + 3, 1, NodeUndoRecorder::Added}, {c + 4, 1, NodeUndoRecorder::Added},
    };
    ASSERT_EQ(d.undo.items.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(d.undo.items[i].index, expected[i].index) << i;
        EXPECT_EQ(d.undo.items[i].count, expected[i].count) << i;
        EXPECT_EQ(d.undo.items[i].op, expected[i].op) << i;
    }
    EXPECT_EQ(d.undo.items.back().now, d.nodes.GetNode(c + 4));
}

TEST(NodeTable, MoveInPlaceOnceForSharedNodes)
{
    Drawing d;
    const int n = d.Absolute(10, 10);
    NodeRemap remap(static_cast<size_t>(d.nodes.GetCount()), NodeTable::kMoveInPlace);
    d.undo.open = true;
    EXPECT_EQ(d.nodes.MoveNode(n, remap, 1.5, -2, false), n);
    EXPECT_EQ(remap[static_cast<size_t>(n)], n);
    EXPECT_EQ(d.nodes.MoveNode(n, remap, 1.5, -2, false), n);
    EXPECT_EQ(d.Node(n).GetStoredXUm(), 11500);
    EXPECT_EQ(d.Node(n).GetStoredYUm(), 8000);
    ASSERT_EQ(d.undo.items.size(), 1u);
    EXPECT_EQ(d.undo.items[0].op, NodeUndoRecorder::Replaced);
    EXPECT_EQ(d.undo.items[0].old->GetStoredXUm(), 10000);
}

TEST(NodeTable, MoveInPlaceOfARotatedNodeMovesWhereItIsShown)
{
    // A node of a drawing inserted at an angle carries its rotation: the
    // move's offset is in the drawing's directions, not the node's own.
    Drawing d;
    const int n = d.Absolute(10, 0);
    d.Node(n).SetRotationFormulas("0", "0", "90"); // shown at (0, 10)
    (void)d.nodes.SetCacheValid(false);
    int entry = NodeTable::kMoveInPlace;
    EXPECT_EQ(d.nodes.MoveNode(n, &entry, 5, 0, false), n);
    (void)d.nodes.SetCacheValid(false);
    EXPECT_NEAR(d.Node(n).GetX(), 5, 1e-3);
    EXPECT_NEAR(d.Node(n).GetY(), 10, 1e-3);
    EXPECT_EQ(d.Node(n).GetRotationAngleFormula(), "90");
    EXPECT_EQ(d.Node(n).GetStoredXUm(), 10000);
    EXPECT_EQ(d.Node(n).GetStoredYUm(), -5000);
}

TEST(NodeTable, SplitOffLeavesTheOldNodeAndSharesTheNewOne)
{
    Drawing d;
    const int n = d.Absolute(10, 10);
    NodeRemap remap(static_cast<size_t>(d.nodes.GetCount()), NodeTable::kSplitOff);
    const int made = d.nodes.MoveNode(n, remap, 5, 0, false);
    EXPECT_NE(made, n);
    EXPECT_EQ(d.nodes.MoveNode(n, remap, 5, 0, false), made);
    EXPECT_DOUBLE_EQ(d.Node(n).GetX(), 10);
    EXPECT_DOUBLE_EQ(d.Node(made).GetX(), 15);
}

TEST(NodeTable, MovesParametricNodesOnlyWhenAllowed)
{
    Drawing d;
    const int base = d.Absolute(1, 1);
    const int p = d.Parametric([&](CNodePoint& n) { n.MakeOffset(&d.Node(base), "2", "0"); });
    int entry = NodeTable::kMoveInPlace;
    EXPECT_EQ(d.nodes.MoveNode(p, &entry, 1, 0, false), p);
    EXPECT_EQ(entry, NodeTable::kMoveInPlace);
    EXPECT_EQ(d.Node(p).GetKind(), NodeKind::Offset);
    EXPECT_EQ(d.nodes.MoveNode(p, &entry, 1, 0, true), p);
    EXPECT_EQ(d.Node(p).GetKind(), NodeKind::Absolute);
    EXPECT_EQ(d.Node(p).GetStoredXUm(), 4000);
}

TEST(NodeTable, RefusesAMoveOutOfTheMicrometreRange)
{
    Drawing d;
    const int n = d.Absolute(2000000, 0);
    for (int start : {NodeTable::kMoveInPlace, NodeTable::kSplitOff}) {
        int entry = start;
        EXPECT_EQ(d.nodes.MoveNode(n, &entry, 200000, 0, false), n);
        EXPECT_EQ(entry, start);
        EXPECT_EQ(d.Node(n).GetStoredXUm(), 2000000000);
    }
}

TEST(NodeTable, ReplaceReferenceRepointsEveryReference)
{
    Drawing d;
    const int a = d.Absolute(0, 10);
    const int b = d.Absolute(0, 20);
    const int p = d.Parametric([&](CNodePoint& n) { n.MakeEquidistant(&d.Node(a), &d.Node(a), "3"); });
    d.undo.open = true;
    d.nodes.ReplaceReference(a, b);
    EXPECT_EQ(d.Node(p).GetReference1(), b);
    EXPECT_EQ(d.Node(p).GetReference2(), b);
    ASSERT_EQ(d.undo.items.size(), 1u);
    EXPECT_EQ(d.undo.items[0].old->GetReference1(), a);
    d.nodes.SetCacheValid(false);
    EXPECT_NEAR(d.Node(p).GetY(), 20, 1e-9);
}

TEST(NodeTable, ConvertAllKeepsUnchangedNodesAndRecordsChangedOnes)
{
    Drawing d;
    const int base = d.Absolute(10, 0);
    const int p = d.Parametric([&](CNodePoint& n) { n.MakeOffset(&d.Node(base), "5", "0"); });
    const int q = d.Parametric([&](CNodePoint& n) { n.MakeOffset(&d.Node(p), "5", "0"); });
    d.Node(q).SetRotationFormulas("0", "0", "90");
    CNodePoint* const baseBefore = d.nodes.GetNode(base);
    d.undo.open = true;
    d.nodes.ConvertAll(CNodePoint::ToPlain);
    EXPECT_EQ(d.nodes.GetNode(base), baseBefore);
    EXPECT_EQ(d.Node(p).GetKind(), NodeKind::Absolute);
    EXPECT_EQ(d.Node(q).GetStoredXUm(), 20000);
    EXPECT_EQ(d.undo.items.size(), 2u);

    d.nodes.ConvertAll(CNodePoint::ToRotated);
    EXPECT_EQ(d.Node(q).GetStoredXUm(), 0);
    EXPECT_EQ(d.Node(q).GetStoredYUm(), 20000);
    EXPECT_TRUE(d.Node(q).GetRotationAngleFormula().isEmpty());
}

TEST(NodeTable, ExtentsInWholeMillimetres)
{
    Drawing d;
    (void)d.Absolute(12.9, -3.7);
    (void)d.Absolute(-3.7, 8.2);
    const NodeTable::WholeExtents extents = d.nodes.GetExtents();
    EXPECT_EQ(extents.maxX, 12);
    EXPECT_EQ(extents.minX, -3);
    EXPECT_EQ(extents.maxY, 8);
    EXPECT_EQ(extents.minY, -3);
}

TEST(NodeTable, ExtentsRoundEachSideToMicrometresBeforeTruncating)
{
    // A side within half a micrometre of a whole millimetre is that
    // millimetre, not the one truncation of the raw position would give.
    Drawing d;
    const int base = d.Absolute(0, 0);
    (void)d.Parametric([&](CNodePoint& n) { n.MakeOffset(&d.Node(base), "12.9999996", "-3.9999996"); });
    (void)d.Parametric([&](CNodePoint& n) { n.MakeOffset(&d.Node(base), "-1.9999994", "7.9999996"); });
    const NodeTable::WholeExtents extents = d.nodes.GetExtents();
    EXPECT_EQ(extents.maxX, 13);
    EXPECT_EQ(extents.minX, -2);
    EXPECT_EQ(extents.maxY, 8);
    EXPECT_EQ(extents.minY, -4);
}

TEST(NodeTable, FindsNodesWithinThePickTolerance)
{
    Drawing d;
    const int near = d.Absolute(102.4, 0);
    (void)d.Absolute(200, 2.5); // 2.5 mm from the second probe: not below the tolerance
    CNodePoint probe1(&d.variables, &d.nodes);
    probe1.SetXUm(100000);
    EXPECT_EQ(d.nodes.FindNodeNear(probe1, 2.0, -1), near);
    EXPECT_EQ(d.nodes.FindNodeNear(probe1, 2.0, near), -1);
    CNodePoint probe2(&d.variables, &d.nodes);
    probe2.SetXUm(200000);
    EXPECT_EQ(d.nodes.FindNodeNear(probe2, 2.0, -1), -1);

    CInstance shifted;
    shifted.dx = 100;
    const CInstance* placements[] = {nullptr, &shifted};
    int which = -1;
    CNodePoint probe3(&d.variables, &d.nodes);
    probe3.SetXUm(202400);
    EXPECT_EQ(d.nodes.FindNodeNearInInstances(probe3, 2.0, -1, placements, 2, which), near);
    EXPECT_EQ(which, 1);
}

TEST(NodeTable, DependencyThroughSeveralNodes)
{
    Drawing d;
    for (int i = 1; i < 5; ++i)
        (void)d.Absolute(i, 0);
    const int five = d.Absolute(5, 5);
    ASSERT_EQ(five, 5);
    const int other = d.Absolute(9, 9);
    const int off = d.Parametric([&](CNodePoint& n) { n.MakeOffset(&d.Node(five), "1", "1"); });
    const int two = d.Parametric([&](CNodePoint& n) { n.MakeEquidistant(&d.Node(other), &d.Node(off), "3"); });
    EXPECT_TRUE(d.nodes.NodeDependsOn(two, five));
    EXPECT_FALSE(d.nodes.NodeDependsOn(five, two));
    EXPECT_FALSE(d.nodes.NodeDependsOn(two, 1));
    EXPECT_TRUE(d.nodes.NodeDependsOn(1000, 1));
}

TEST(NodeTable, MarksVariablesUsedByNodesAndThroughOtherVariables)
{
    Drawing d;
    d.SetVariable("Width", "A+Flap");
    d.SetVariable("Flap", "15");
    d.SetVariable("Unused", "Flap*2");
    d.SetVariable("Lid", "3");
    const int base = d.Absolute(0, 0);
    const int p = d.Parametric([&](CNodePoint& n) { n.MakeOffset(&d.Node(base), "Width/2", "Lid_2"); });
    d.nodes.MarkUsedVariables();
    EXPECT_TRUE(d.nodes.IsVariableUsedByName("Width"));
    EXPECT_TRUE(d.nodes.IsVariableUsedByName("Flap"));
    EXPECT_TRUE(d.nodes.IsVariableUsedByName("A"));
    EXPECT_FALSE(d.nodes.IsVariableUsedByName("Unused"));
    EXPECT_FALSE(d.nodes.IsVariableUsedByName("Lid"));

    d.nodes.RenameVariable("Width", "W");
    EXPECT_EQ(d.Node(p).GetDxFormula(), "W/2");
    d.nodes.RenameVariable("Flap", "F");
    EXPECT_EQ(d.variables.GetFormula(d.variables.FindIndex("Width")), "A+F");
    EXPECT_EQ(d.variables.GetFormula(d.variables.FindIndex("Unused")), "F*2");
}

// A name is read as the formula reads it: after a line break or a tab (a
// formula typed over several lines) and before "!=". Such a name counts as
// used and follows a rename, in node and variable formulas alike.
TEST(NodeTable, NamesAfterALineBreakOrBeforeNotEqualAreUsedAndFollowARename)
{
    const std::pair<QString, QString> formulaAndRenamed[] = {
        {"A/2+\nFlap", "A/2+\nF"},
        {"Flap\t*2", "F\t*2"},
        {"if Flap!=0 then (A/Flap) else 0", "if F!=0 then (A/F) else 0"}};
    for (const auto& [formula, renamed] : formulaAndRenamed) {
        Drawing d;
        d.SetVariable("Flap", "15");
        d.SetVariable("Width", formula);
        const int base = d.Absolute(0, 0);
        const int p = d.Parametric([&](CNodePoint& n) { n.MakeOffset(&d.Node(base), formula, "0"); });
        d.nodes.MarkUsedVariables();
        EXPECT_TRUE(d.nodes.IsVariableUsedByName("Flap")) << formula.toStdString();
        d.nodes.RenameVariable("Flap", "F");
        EXPECT_EQ(d.Node(p).GetDxFormula(), renamed);
        EXPECT_EQ(d.variables.GetFormula(d.variables.FindIndex("Width")), renamed);
    }
}

TEST(NodeTable, TheRelativeOriginAndRotationUseAndFollowVariables)
{
    Drawing d;
    d.SetVariable("OrgX", "100");
    d.SetVariable("OrgY", "20");
    d.SetVariable("Turn", "30");
    const int base = d.Absolute(0, 0);
    const int p = d.Parametric([&](CNodePoint& n) {
        n.MakeOffset(&d.Node(base), "10", "0");
        n.SetRotationFormulas("OrgX", "OrgY*2", "Turn+15");
    });
    d.nodes.MarkUsedVariables();
    for (const char* name : {"OrgX", "OrgY", "Turn"})
        EXPECT_TRUE(d.nodes.IsVariableUsedByName(name)) << name;

    d.nodes.RenameVariable("OrgX", "X0");
    d.nodes.RenameVariable("OrgY", "Y0");
    d.nodes.RenameVariable("Turn", "T");
    EXPECT_EQ(d.Node(p).GetRotationCenterXFormula(), "X0");
    EXPECT_EQ(d.Node(p).GetRotationCenterYFormula(), "Y0*2");
    EXPECT_EQ(d.Node(p).GetRotationAngleFormula(), "T+15");
}
