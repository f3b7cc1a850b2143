// AddPoint against the rule it keeps, on random drawings: the first node in
// use in slot order within 0.003 mm in X and in Y (never the origin node,
// compared at rotated positions), else a new absolute node named "%4f;%4f"
// in the first free slot. The grid and the table without caching (which
// scans every slot) must both give what a plain scan of the slots gives.
#include "element/NodePoint.h"
#include "element/NodeTable.h"
#include "platform/BinaryStream.h"
#include "platform/CFormat.h"

#include "NodeTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

// The plain rule, written out here: the slot AddPoint must return.
int ExpectedSlot(nodetest::Drawing& d, double x, double y, bool merge)
{
    const double ax = std::round(x * 1000.0) / 1000.0, ay = std::round(y * 1000.0) / 1000.0;
    int firstFree = -1;
    for (int i = 0; i < d.nodes.GetCount(); ++i) {
        CNodePoint* n = d.nodes.GetNode(i);
        if (n == nullptr || !n->IsInUse()) {
            if (firstFree < 0)
                firstFree = i;
            continue;
        }
        if (merge && i != d.origin && std::fabs(n->GetX() - ax) <= 0.003 && std::fabs(n->GetY() - ay) <= 0.003)
            return i;
    }
    return firstFree >= 0 ? firstFree : d.nodes.GetCount();
}

QByteArray Saved(const NodeTable& nodes)
{
    platform::BinaryWriter out;
    nodes.Save(out);
    return out.take();
}

} // namespace

TEST(NodeTableAddPoint, MergesAndPlacesAsAPlainScanOfTheSlots)
{
    for (unsigned seed = 1; seed <= 6; ++seed) {
        std::mt19937 random(seed);
        nodetest::Drawing withGrid, scanning;
        scanning.nodes.SetCaching(false);
        withGrid.undo.open = true;
        // A rotated node and one built on another: the merge compares where
        // they are drawn, not where they are stored.
        for (nodetest::Drawing* d : {&withGrid, &scanning}) {
            const int base = d->Absolute(4.0, 4.0);
            d->Node(base).SetRotationFormulas(QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("90"));
            const int anchor = d->Absolute(1.0, 1.0);
            (void)d->Parametric([&](CNodePoint& n) {
                n.MakeOffset(&d->Node(anchor), QStringLiteral("2"), QStringLiteral("1"));
            });
            d->nodes.SetCacheValid(false);
        }
        std::uniform_int_distribution<int> cell(-6, 6), jitter(-5, 5), op(0, 19);
        for (int step = 0; step < 400; ++step) {
            const int what = op(random);
            if (what == 0 && withGrid.nodes.GetCount() > 2) {
                const int slot = 1 + static_cast<int>(random() % static_cast<unsigned>(withGrid.nodes.GetCount() - 1));
                withGrid.nodes.RemoveNode(slot);
                scanning.nodes.RemoveNode(slot);
                continue;
            }
            // Whole millimetres, and every third step multiples of the
            // grid's cell width (0.0507 mm), where merges cross a cell border.
            const double unit = step % 3 == 0 ? 3 * 0.0507 : 1.0;
            const double x = cell(random) * unit + jitter(random) * 0.0007;
            const double y = cell(random) * unit + jitter(random) * 0.0007;
            const bool merge = what != 1;
            const int expected = ExpectedSlot(scanning, x, y, merge);
            const std::size_t items = withGrid.undo.items.size();
            const int got = withGrid.nodes.AddPoint(x, y, merge);
            ASSERT_EQ(got, expected) << "seed " << seed << " step " << step;
            ASSERT_EQ(scanning.nodes.AddPoint(x, y, merge), expected) << "seed " << seed << " step " << step;
            if (withGrid.undo.items.size() == items)
                continue; // merged
            const CNodePoint& made = withGrid.Node(got);
            EXPECT_EQ(made.GetName(), platform::cformat("%4f;%4f", x, y));
            EXPECT_EQ(withGrid.undo.items.back().index, got);
            EXPECT_EQ(withGrid.undo.items.back().op, NodeUndoRecorder::Added);
        }
        EXPECT_EQ(Saved(withGrid.nodes), Saved(scanning.nodes)) << "seed " << seed;
    }
}

// A node made at a point is named "%4f;%4f" of the point given, whether the
// point is its stored micrometres exactly (the name then waits until asked
// for) or not: after the node moves, in a copy, in an assigned node and in
// the saved record, the name stays the one it was made with.
TEST(NodeTableAddPoint, NamesTheNodeAfterThePointGivenHoweverItMovesOrIsCopied)
{
    std::mt19937 random(17);
    std::vector<double> values = {0.0, -0.0, 1.0, -1.0, 0.001, -0.001, 29.999, 2147483.647, -2147483.648,
                                  0.0005, 1.0 / 3.0, 1e-9, -1e-9, 123.4567891, 0.1 + 0.2};
    for (int i = 0; i < 200; ++i) {
        const int micrometres = static_cast<int>(random() % 4'000'001) - 2'000'000;
        values.push_back(micrometres / 1000.0);                                  // exact
        values.push_back(std::nextafter(micrometres / 1000.0, 1e300));           // an ulp off
        values.push_back(micrometres / 1000.0 + (random() % 1000) * 1e-7);      // beyond the micrometre
    }
    nodetest::Drawing d;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double x = values[i], y = values[values.size() - 1 - i];
        const int slot = d.nodes.AddPoint(x, y, false);
        ASSERT_GE(slot, 0) << x << ' ' << y;
        const QString expected = platform::cformat("%4f;%4f", x, y);
        CNodePoint& made = d.Node(slot);
        ASSERT_EQ(made.GetName(), expected);
        ASSERT_TRUE(made.MoveXUm(x > 0 ? -7 : 7));
        ASSERT_TRUE(made.SetPlain(x / 2, y / 2, true));
        EXPECT_EQ(made.GetName(), expected);
        const CNodePoint copy(made);
        EXPECT_EQ(copy.GetName(), expected);
        CNodePoint assigned;
        assigned.Assign(made);
        EXPECT_EQ(assigned.GetName(), expected);
        EXPECT_EQ(made.ToRecord().name, expected);
        assigned.SetName(QStringLiteral("P1"));
        EXPECT_EQ(assigned.GetName(), QStringLiteral("P1"));
        CNodePoint fromRecord;
        fromRecord.FromRecord(made.ToRecord());
        EXPECT_EQ(fromRecord.GetName(), expected);
    }
}

// The cached read the merge look-up and the outline's corners use gives what
// GetPosition gives: for a plain, a rotated and a referencing node, with the
// cache filled or dropped, in a table that keeps a cache and in one that
// does not.
TEST(NodeTableAddPoint, PositionOfReadsWhatGetPositionGives)
{
    for (const bool caching : {true, false}) {
        for (const bool dropped : {false, true}) {
            nodetest::Drawing d;
            const int plain = d.Absolute(2.5, -1.25);
            const int rotated = d.Absolute(4.0, 4.0);
            d.Node(rotated).SetRotationFormulas(QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("90"));
            const int offset = d.Parametric([&](CNodePoint& n) {
                n.MakeOffset(&d.Node(plain), QStringLiteral("2"), QStringLiteral("1"));
            });
            for (int slot : {plain, rotated, offset})
                (void)d.Node(slot).GetPosition(); // fills the cache
            d.nodes.SetCaching(caching);
            // Without caching the table reads no node's old cache: the
            // offset node follows its base, moved since its cache was filled.
            if (!caching)
                d.Node(plain).SetXUm(7000);
            if (dropped)
                d.nodes.SetCacheValid(false);
            for (int slot : {plain, rotated, offset}) {
                const die::coord read = NodeTable::PositionOf(d.Node(slot));
                const die::coord expected = d.Node(slot).GetPosition();
                EXPECT_EQ(read, expected) << "slot " << slot << " caching " << caching << " dropped " << dropped;
            }
        }
    }
}
