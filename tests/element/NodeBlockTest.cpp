#include "element/NodePoint.h"
#include "element/NodeRecord.h"
#include "element/NodeTable.h"
#include "element/PointName.h"
#include "formula/VariableList.h"
#include "platform/BinaryStream.h"

#include "NodeTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <random>

using nodetest::Drawing;

namespace {

struct RecordFields {
    QString name = "n";
    QString dx, dy, distance, angle;
    int32_t ref1 = -1, ref2 = -1, kind = 600, inUse = 1;
    double x = 0, y = 0;
    QString rcx, rcy, ra;
    int32_t separate = 0;
};

// A record as a file of that version holds it.
void WriteRecord(platform::BinaryWriter& out, const RecordFields& r, int version)
{
    for (const QString* t : {&r.name, &r.dx, &r.dy, &r.distance, &r.angle})
        out.writeWString(*t);
    out.writeInt32(r.ref1);
    out.writeInt32(r.ref2);
    out.writeInt32(r.kind);
    out.writeInt32(r.inUse);
    out.writeDouble(r.x);
    out.writeDouble(r.y);
    if (version > 1) {
        for (const QString* t : {&r.rcx, &r.rcy, &r.ra})
            out.writeWString(*t);
    }
    if (version >= 14)
        out.writeInt32(r.separate);
}

// A block of the current layout from (slot, record) pairs.
QByteArray Block(int32_t slotCount, const std::vector<std::pair<int32_t, RecordFields>>& records, int version = 15)
{
    platform::BinaryWriter out;
    out.writeInt32(slotCount);
    out.writeInt32(static_cast<int32_t>(records.size()));
    for (const auto& [slot, r] : records) {
        out.writeInt32(slot);
        WriteRecord(out, r, version);
    }
    return out.take();
}

RecordFields Offset(int32_t ref, QString dx, QString dy)
{
    RecordFields r;
    r.kind = 601;
    r.ref1 = ref;
    r.dx = std::move(dx);
    r.dy = std::move(dy);
    return r;
}

RecordFields At(double xUm, double yUm)
{
    RecordFields r;
    r.x = xUm;
    r.y = yUm;
    return r;
}

} // namespace

TEST(NodeBlock, ATableWithHolesRoundTripsByteForByte)
{
    Drawing d;
    d.SetVariable("Flap", "12.5");
    const int a = d.Absolute(10, 20);
    const int b = d.Absolute(-30.0005, 40);
    const int p1 = d.Absolute(0, 0);
    const int p2 = d.Absolute(50, 0);
    const int two = d.Parametric([&](CNodePoint& n) { n.MakeAtTwoDistances(&d.Node(p1), &d.Node(p2), "30", "Flap"); });
    const int pol = d.Parametric([&](CNodePoint& n) { n.MakePolar(&d.Node(a), "Flap", "45"); });
    d.Node(pol).SetRotationFormulas("1", "2", "30");
    for (int i = 0; i < 40; ++i)
        (void)d.Absolute(100 + i, 0);
    d.nodes.RemoveNode(b);
    d.nodes.RemoveNode(35);

    platform::BinaryWriter first;
    d.nodes.Save(first);

    Drawing e;
    platform::BinaryReader in(first.data());
    ASSERT_TRUE(e.nodes.Load(in)) << in.error().toStdString();
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(e.nodes.GetCount(), d.nodes.GetCount());
    EXPECT_EQ(e.nodes.GetNode(b), nullptr);
    EXPECT_EQ(e.nodes.GetNode(35), nullptr);
    EXPECT_TRUE(e.Node(two).HasSeparateSecondDistance());
    e.variables.AddVariable("Flap", "12.5", QString(), 2, true);
    e.nodes.SetCacheValid(false);
    for (int i : {a, two, pol, 36}) {
        EXPECT_DOUBLE_EQ(e.Node(i).GetX(), d.Node(i).GetX()) << i;
        EXPECT_DOUBLE_EQ(e.Node(i).GetY(), d.Node(i).GetY()) << i;
    }
    platform::BinaryWriter second;
    e.nodes.Save(second);
    EXPECT_EQ(second.data(), first.data());
}

TEST(NodeBlock, VersionFourBlockHasARecordForEverySlot)
{
    constexpr int kVersion = 4;
    platform::BinaryWriter out;
    out.writeInt32(4);
    WriteRecord(out, At(0, 0), kVersion);
    RecordFields unused = At(7000, 7000);
    unused.inUse = 0;
    WriteRecord(out, unused, kVersion);
    WriteRecord(out, At(25000.9, -1000), kVersion);
    RecordFields off = Offset(2, "5", "A/100");
    off.rcx = "0";
    off.rcy = "0";
    off.ra = "90";
    WriteRecord(out, off, kVersion);

    Drawing d;
    d.SetVariable("A", "400");
    d.version = kVersion;
    platform::BinaryReader in(out.data());
    ASSERT_TRUE(d.nodes.Load(in)) << in.error().toStdString();
    EXPECT_TRUE(in.atEnd());
    ASSERT_EQ(d.nodes.GetCount(), 4);
    EXPECT_EQ(d.nodes.GetNode(1), nullptr);
    EXPECT_EQ(d.Node(2).GetStoredXUm(), 25000);
    EXPECT_FALSE(d.Node(3).HasSeparateSecondDistance());
    // Plain (25 + 5, -1 + 4), turned by 90 degrees about the origin node.
    EXPECT_NEAR(d.Node(3).GetX(), -3, 1e-9);
    EXPECT_NEAR(d.Node(3).GetY(), 30, 1e-9);
}

TEST(NodeBlock, VersionGatesOfTheRecord)
{
    const struct {
        int version;
        bool hasRotation;
        bool hasSeparate;
    } cases[] = {{1, false, false}, {2, true, false}, {13, true, false}, {14, true, true}, {15, true, true}};
    for (const auto& c : cases) {
        RecordFields r = At(1000, 2000);
        r.kind = 603;
        r.ref1 = 0;
        r.ref2 = 0;
        r.rcx = "1";
        r.ra = "2";
        r.separate = 1;
        platform::BinaryWriter out;
        WriteRecord(out, r, c.version);
        platform::BinaryReader in(out.data());
        const auto got = ReadNodeRecord(in, c.version);
        ASSERT_TRUE(got) << c.version << " " << in.error().toStdString();
        EXPECT_TRUE(in.atEnd()) << c.version;
        EXPECT_EQ(got->rotationCenterXFormula.isEmpty(), !c.hasRotation) << c.version;
        EXPECT_EQ(got->separateSecondDistance, c.hasSeparate) << c.version;
        const int texts = 2 + (c.hasRotation ? 4 : 0); // "n", "1" and "2"
        EXPECT_EQ(out.data().size(), NodeRecordMinBytes(c.version) + texts) << c.version;
    }
}

// The records of a block are read one after the other into one record: a
// node not in use, which is not taken, leaves none of its texts or flags to
// the node after it, whichever fields the version holds.
TEST(NodeBlock, ARecordNotTakenLeavesNothingToTheNext)
{
    for (const int version : {1, 4, 13, 15}) {
        RecordFields unused = At(7000, 7000);
        unused.inUse = 0;
        unused.name = "gone";
        unused.dx = unused.dy = unused.distance = unused.angle = "1";
        unused.rcx = unused.rcy = unused.ra = "2";
        unused.separate = 1;
        RecordFields plain = At(3000, 4000);
        plain.name = QString();
        QByteArray bytes;
        if (version < 5) {
            platform::BinaryWriter out;
            out.writeInt32(3);
            for (const RecordFields* r : {&plain, &unused, &plain})
                WriteRecord(out, *r, version);
            bytes = out.take();
        } else {
            bytes = Block(3, {{0, plain}, {1, unused}, {2, plain}}, version);
        }
        Drawing d;
        d.version = version;
        LoadedNodes nodes(d.nodes);
        platform::BinaryReader in(bytes);
        const auto block = ReadNodeBlock(in, version, &nodes);
        ASSERT_TRUE(block) << version << " " << in.error().toStdString();
        d.nodes.Load(*block, std::move(nodes));
        ASSERT_EQ(d.nodes.GetNode(1), nullptr) << version;
        const CNodePoint& node = d.Node(2);
        EXPECT_EQ(node.GetName(), QString()) << version;
        for (const QString& f : {node.GetDxFormula(), node.GetDyFormula(), node.GetDistanceFormula(),
                                 node.GetAngleFormula(), node.GetRotationCenterXFormula(),
                                 node.GetRotationCenterYFormula(), node.GetRotationAngleFormula()})
            EXPECT_TRUE(f.isEmpty()) << version << " " << f.toStdString();
        EXPECT_FALSE(node.HasSeparateSecondDistance()) << version;
        EXPECT_EQ(node.GetStoredXUm(), 3000) << version;
    }
}

TEST(NodeBlock, DamagedBlocksFailCleanly)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"index beyond the slot count", Block(3, {{0, At(0, 0)}, {3, At(0, 0)}})},
        {"indices not ascending", Block(5, {{2, At(0, 0)}, {1, At(0, 0)}})},
        {"index repeated", Block(5, {{2, At(0, 0)}, {2, At(0, 0)}})},
        {"negative index", Block(5, {{-1, At(0, 0)}})},
        {"record count above the slot count", Block(1, {{0, At(0, 0)}, {1, At(0, 0)}})},
        {"negative slot count", Block(-1, {})},
        {"slot count above the limit", Block(kMaxNodeSlots + 1, {})},
        {"coordinate not a number", Block(1, {{0, At(nan, 0)}})},
        {"coordinate beyond int32", Block(1, {{0, At(0, 3e9)}})},
        {"reference beyond the slots", Block(2, {{0, At(0, 0)}, {1, Offset(2, "1", "1")}})},
        {"reference to a hole", Block(3, {{0, At(0, 0)}, {2, Offset(1, "1", "1")}})},
        {"reference missing", Block(2, {{0, At(0, 0)}, {1, Offset(-1, "1", "1")}})},
        {"truncated record", Block(2, {{0, At(0, 0)}, {1, At(1, 1)}}).chopped(3)},
        {"truncated count", QByteArray("\x02\x00\x00\x00\x01\x00", 6)},
    };
    for (const auto& c : cases) {
        Drawing d;
        const int kept = d.Absolute(4, 4);
        platform::BinaryReader in(c.bytes);
        EXPECT_FALSE(d.nodes.Load(in)) << c.what;
        EXPECT_FALSE(in.ok()) << c.what;
        EXPECT_DOUBLE_EQ(d.Node(kept).GetX(), 4) << c.what; // the table is left as it was
        platform::BinaryReader again(c.bytes);
        VariableList renames;
        EXPECT_EQ(d.nodes.Append(again, 0, renames), -1) << c.what;
        EXPECT_EQ(d.nodes.GetCount(), 30) << c.what;
    }

    // An old block whose slot count the bytes left cannot hold.
    platform::BinaryWriter old;
    old.writeInt32(1000000);
    WriteRecord(old, At(0, 0), 4);
    platform::BinaryReader in(old.data());
    EXPECT_FALSE(ReadNodeBlock(in, 4));
    EXPECT_FALSE(in.ok());
}

// A damaged record is reported at its first bad field, whether it holds
// formulas or not. Offsets by hand: name length 0 and "n" 4, four formula
// lengths 6, references, kind and in-use flag 22, x 38, y 46, three rotation
// lengths 54, the separate flag 66 (70 bytes).
TEST(NodeBlock, TheReasonNamesTheFirstBadFieldOfARecord)
{
    const auto bytes = [](const RecordFields& r) {
        platform::BinaryWriter out;
        WriteRecord(out, r, 15);
        return out.take();
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    RecordFields withFormula = At(0, 3e9);
    withFormula.dx = "1"; // two bytes more before the fixed fields
    ASSERT_EQ(bytes(At(0, 0)).size(), 70);
    const struct {
        QByteArray bytes;
        const char* reason;
    } cases[] = {
        {bytes(At(0, 3e9)), "node y coordinate out of range at offset 46"},
        {bytes(At(nan, 0)), "node x coordinate out of range at offset 38"},
        {bytes(withFormula), "node y coordinate out of range at offset 48"},
        {bytes(At(0, 0)).first(68), "unexpected end of data reading a 32-bit value at offset 66"},
        {bytes(At(0, 0)).first(40), "unexpected end of data reading a node's references, kind and position at offset 22"},
    };
    for (const auto& c : cases) {
        platform::BinaryReader in(c.bytes);
        EXPECT_FALSE(ReadNodeRecord(in, 15));
        EXPECT_EQ(in.error().toStdString(), c.reason);
    }
}

// Within a block the reason names the record's field at its offset in the
// block, as for a record alone. Offsets by hand: the slot and record counts
// 0, the first index 8 and its record 12 (70 bytes, as above), the second
// index 82 and its record 86: its x at 124, y at 132, the flag at 152.
TEST(NodeBlock, TheReasonNamesTheFirstBadFieldOfABlock)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    RecordFields withFormula = At(0, 3e9);
    withFormula.dx = "1"; // two bytes more before the fixed fields
    const QByteArray whole = Block(2, {{0, At(0, 0)}, {1, At(0, 0)}});
    ASSERT_EQ(whole.size(), 156);
    const struct {
        QByteArray bytes;
        const char* reason;
    } cases[] = {
        {Block(3, {{0, At(0, 0)}, {0, At(0, 0)}}), "node slot 0 at offset 82 is out of order or beyond the 3 slots"},
        {Block(3, {{0, At(0, 0)}, {3, At(0, 0)}}), "node slot 3 at offset 82 is out of order or beyond the 3 slots"},
        {Block(2, {{0, At(0, 0)}, {1, At(0, 3e9)}}), "node y coordinate out of range at offset 132"},
        {Block(2, {{0, At(0, 0)}, {1, At(nan, 0)}}), "node x coordinate out of range at offset 124"},
        {Block(2, {{0, At(0, 0)}, {1, withFormula}}), "node y coordinate out of range at offset 134"},
        {whole.chopped(1), "unexpected end of data reading a 32-bit value at offset 152"},
    };
    for (const auto& c : cases) {
        for (const bool made : {false, true}) {
            Drawing d;
            LoadedNodes nodes(d.nodes);
            platform::BinaryReader in(c.bytes);
            EXPECT_FALSE(ReadNodeBlock(in, kNodeFileVersion, made ? &nodes : nullptr)) << c.reason;
            EXPECT_EQ(in.error().toStdString(), c.reason) << made;
        }
    }
}

// A block may declare far more slots than it fills: the empty ones above
// the last node still count for the save, for the slot a merged block starts
// at and for the free slots new nodes take.
TEST(NodeBlock, DeclaredSlotsAboveTheLastNodeStillCount)
{
    const QByteArray declared = Block(1000, {{0, At(0, 0)}, {5, At(1000, 2000)}});
    Drawing d;
    platform::BinaryReader in(declared);
    ASSERT_TRUE(d.nodes.Load(in)) << in.error().toStdString();
    EXPECT_EQ(d.nodes.GetCount(), 1000);
    EXPECT_EQ(d.nodes.GetNode(999), nullptr);
    platform::BinaryWriter saved;
    d.nodes.Save(saved);
    Drawing e;
    platform::BinaryReader again(saved.data());
    ASSERT_TRUE(e.nodes.Load(again)) << again.error().toStdString();
    platform::BinaryWriter resaved;
    e.nodes.Save(resaved);
    EXPECT_EQ(resaved.data(), saved.data());
    EXPECT_EQ(saved.data().left(4), declared.left(4)); // the slot count as declared

    // New nodes fill the holes, then the declared slots above the last node.
    for (int expected : {1, 2, 3, 4, 6, 7})
        EXPECT_EQ(d.Absolute(expected, 1), expected);
    EXPECT_EQ(d.nodes.GetCount(), 1000);

    VariableList renames;
    const QByteArray mergedBytes = Block(3, {{2, At(7000, 0)}});
    platform::BinaryReader merged(mergedBytes);
    ASSERT_EQ(d.nodes.Append(merged, FormulaTable::MergeRename, renames), 1000) << merged.error().toStdString();
    ASSERT_EQ(d.nodes.GetCount(), 1003);
    EXPECT_EQ(d.nodes.GetNode(1001), nullptr);
    ASSERT_NE(d.nodes.GetNode(1002), nullptr);
    EXPECT_NEAR(d.Node(1002).GetX(), 7, 1e-9);
    d.nodes.DropAppended(1000);
    EXPECT_EQ(d.nodes.GetCount(), 1000);
    platform::BinaryWriter dropped;
    d.nodes.Save(dropped);
    Drawing f;
    platform::BinaryReader back(dropped.data());
    ASSERT_TRUE(f.nodes.Load(back)) << back.error().toStdString();
    EXPECT_EQ(f.nodes.GetCount(), 1000);
    EXPECT_NEAR(f.Node(7).GetX(), 7, 1e-9);
}

TEST(NodeBlock, AppendPlacesMergedNodesAfterTheExistingSlots)
{
    Drawing d;
    d.SetVariable("Flap", "1");
    d.SetVariable("Flap_1", "7");
    (void)d.Absolute(1, 1);
    const QByteArray merged = Block(3, {{0, At(0, 0)}, {1, At(10000, 0)}, {2, Offset(1, "Flap", "Flap")}});
    VariableList renames;
    renames.Add("Flap", "Flap_1");
    d.nodes.SetOriginRotation("100", "0", "0");
    d.nodes.SetApplyOriginRotation(true);
    platform::BinaryReader in(merged);
    const int offset = d.nodes.Append(in, FormulaTable::MergeRename, renames);
    d.nodes.SetApplyOriginRotation(false);
    ASSERT_EQ(offset, 30) << in.error().toStdString();
    ASSERT_EQ(d.nodes.GetCount(), 33);
    EXPECT_EQ(d.Node(32).GetReference1(), 31);
    EXPECT_EQ(d.Node(32).GetDxFormula(), "Flap_1");
    d.nodes.SetCacheValid(false);
    // Every merged node, the merged origin included, is placed about (100, 0).
    EXPECT_NEAR(d.Node(30).GetX(), 100, 1e-9);
    EXPECT_NEAR(d.Node(32).GetX(), 117, 1e-9);
    EXPECT_NEAR(d.Node(32).GetY(), 7, 1e-9);
    EXPECT_NEAR(d.Node(1).GetX(), 1, 1e-9);
}

TEST(NodeBlock, AMergedNodesRotationFollowsTheRenamedVariables)
{
    Drawing d;
    d.SetVariable("Flap", "1");
    d.SetVariable("Flap_1", "7");
    RecordFields turned = Offset(0, "10", "0");
    turned.rcx = "Flap";
    turned.rcy = "Flap*2";
    turned.ra = "Flap+90";
    const QByteArray merged = Block(2, {{0, At(0, 0)}, {1, turned}});
    VariableList renames;
    renames.Add("Flap", "Flap_1");
    platform::BinaryReader in(merged);
    const int offset = d.nodes.Append(in, FormulaTable::MergeRename, renames);
    ASSERT_GE(offset, 0) << in.error().toStdString();
    const CNodePoint& node = d.Node(offset + 1);
    EXPECT_EQ(node.GetRotationCenterXFormula(), "Flap_1");
    EXPECT_EQ(node.GetRotationCenterYFormula(), "Flap_1*2");
    EXPECT_EQ(node.GetRotationAngleFormula(), "Flap_1+90");
}

TEST(NodeBlock, LoadTurnsEveryNodeButTheOriginWhileAsked)
{
    Drawing d;
    d.nodes.SetOriginRotation("50", "0", "0");
    d.nodes.SetApplyOriginRotation(true);
    const QByteArray bytes = Block(2, {{0, At(0, 0)}, {1, At(10000, 0)}});
    platform::BinaryReader in(bytes);
    ASSERT_TRUE(d.nodes.Load(in)) << in.error().toStdString();
    EXPECT_TRUE(d.Node(0).GetRotationCenterXFormula().isEmpty());
    EXPECT_EQ(d.Node(1).GetRotationCenterXFormula(), "50");
    EXPECT_NEAR(d.Node(1).GetX(), 60, 1e-9);
}

namespace {

// A block of random nodes: absolute, offset, polar and two-distance ones on
// earlier slots, some turned, some not in use, holes between them.
QByteArray RandomBlock(std::mt19937& random)
{
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    const QStringList texts = {"", "", "", "5", "Flap*2", "-3.25", "(1"};
    auto text = [&] { return texts[pick(static_cast<int>(texts.size()))]; };
    std::vector<std::pair<int32_t, RecordFields>> records;
    std::vector<int32_t> inUse; // the slots a node may be built on
    int32_t slot = 0;
    for (int i = 0; i < 40; ++i) {
        slot += 1 + (pick(4) == 0 ? pick(3) : 0);
        RecordFields r = At(pick(200001) - 100000, pick(200001) - 100000);
        // No name, a name of its own, or the name of where it stands.
        const int named = pick(3);
        r.name = named == 0   ? QString()
                 : named == 1 ? QStringLiteral("n%1").arg(pick(1000))
                              : nodenames::PointName(r.x / 1000.0, r.y / 1000.0);
        r.separate = pick(2);
        if (!inUse.empty() && pick(2) == 0) {
            r.kind = 601 + pick(3);
            r.ref1 = inUse[static_cast<size_t>(pick(static_cast<int>(inUse.size())))];
            r.ref2 = inUse[static_cast<size_t>(pick(static_cast<int>(inUse.size())))];
            r.dx = text();
            r.dy = text();
            r.distance = text();
            r.angle = text();
        }
        if (pick(4) == 0) {
            r.rcx = text();
            r.rcy = text();
            r.ra = text();
        }
        r.inUse = pick(8) == 0 ? 0 : 1;
        if (r.inUse == 1)
            inUse.push_back(slot);
        records.push_back({slot, r});
    }
    return Block(slot + 1 + pick(3), records);
}

} // namespace

// The nodes made as the block is read hold what the table loads from the
// block read whole: the same slots, positions and saved bytes, and the same
// verdict on a block cut short anywhere.
TEST(NodeBlock, NodesMadeWhileReadingAreTheNodesOfTheBlock)
{
    std::mt19937 random(20261212);
    for (int round = 0; round < 40; ++round) {
        const QByteArray bytes = RandomBlock(random);
        for (const bool turned : {false, true}) {
            Drawing plain, made;
            for (Drawing* d : {&plain, &made}) {
                d->SetVariable("Flap", "12.5");
                d->nodes.SetOriginRotation("4", "-2", "30");
                d->nodes.SetApplyOriginRotation(turned);
            }
            platform::BinaryReader in(bytes);
            const auto block = ReadNodeBlock(in, kNodeFileVersion);
            ASSERT_TRUE(block) << in.error().toStdString();
            plain.nodes.Load(*block);

            LoadedNodes nodes(made.nodes);
            platform::BinaryReader again(bytes);
            const auto counted = ReadNodeBlock(again, kNodeFileVersion, &nodes);
            ASSERT_TRUE(counted) << again.error().toStdString();
            EXPECT_TRUE(counted->entries.empty());
            made.nodes.Load(*counted, std::move(nodes));

            ASSERT_EQ(made.nodes.GetCount(), plain.nodes.GetCount());
            for (int i = 0; i < plain.nodes.GetCount(); ++i) {
                ASSERT_EQ(made.nodes.GetNode(i) == nullptr, plain.nodes.GetNode(i) == nullptr) << i;
                if (plain.nodes.GetNode(i) == nullptr)
                    continue;
                EXPECT_EQ(made.Node(i).GetX(), plain.Node(i).GetX()) << round << " " << i;
                EXPECT_EQ(made.Node(i).GetY(), plain.Node(i).GetY()) << round << " " << i;
            }
            platform::BinaryWriter a, b;
            plain.nodes.Save(a);
            made.nodes.Save(b);
            EXPECT_EQ(b.data(), a.data()) << round;
        }
        for (int cut = 0; cut < 4; ++cut) {
            const QByteArray part = bytes.left(std::uniform_int_distribution<int>(0, int(bytes.size()) - 1)(random));
            Drawing d;
            platform::BinaryReader whole(part), taken(part);
            LoadedNodes nodes(d.nodes);
            EXPECT_FALSE(ReadNodeBlock(whole, kNodeFileVersion));
            EXPECT_FALSE(ReadNodeBlock(taken, kNodeFileVersion, &nodes));
            EXPECT_EQ(taken.error(), whole.error());
        }
    }
}

// A node named where it stands need not hold its name: whatever a record
// names it, the node gives that name back and saves it as it was read, also
// once it has moved.
TEST(NodeBlock, NamesComeBackAsReadWhereverTheNodeStands)
{
    const struct Case {
        const char16_t* name;
        double xUm, yUm;
    } cases[] = {
        {u"12.000000;24.000000", 12000, 24000}, // the name of its position
        {u"12.000000;24.000000", 12001, 24000}, // made elsewhere, then moved
        {u"-0.500000;0.000000", -500, 0},       {u"-0.000000;0.000000", 0, 0},
        {u"0.000000;0.000000", 0, 0},           {u"", 0, 0},
        {u"12.000;24.000", 12000, 24000},       {u"12.000000;24.000000 ", 12000, 24000},
        {u"2147483.647000;-2147483.648000", 2147483647, -2147483648.0},
        {u"1.000000;2.00000\u0130", 1000, 2000}, {u"Ursprung", 0, 0},
    };
    std::vector<std::pair<int32_t, RecordFields>> records;
    for (const Case& c : cases) {
        RecordFields r = At(c.xUm, c.yUm);
        r.name = QString::fromUtf16(c.name);
        records.push_back({static_cast<int32_t>(records.size()), r});
    }
    const QByteArray bytes = Block(static_cast<int32_t>(records.size()), records);
    Drawing d;
    platform::BinaryReader in(bytes);
    ASSERT_TRUE(d.nodes.Load(in)) << in.error().toStdString();
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(d.Node(static_cast<int>(i)).GetName(), QString::fromUtf16(cases[i].name)) << i;
    platform::BinaryWriter saved;
    d.nodes.Save(saved);
    EXPECT_EQ(saved.data(), bytes);

    d.Node(0).SetXUm(99000);
    d.Node(0).SetYUm(-7000);
    EXPECT_EQ(d.Node(0).GetName(), QStringLiteral("12.000000;24.000000"));
    CNodePoint copy(d.Node(0));
    EXPECT_EQ(copy.GetName(), QStringLiteral("12.000000;24.000000"));
    d.Node(0).SetName(QStringLiteral("A"));
    EXPECT_EQ(d.Node(0).GetName(), QStringLiteral("A"));
    platform::BinaryWriter moved;
    copy.Save(moved);
    platform::BinaryReader back(moved.data());
    auto record = ReadNodeRecord(back, kNodeFileVersion);
    ASSERT_TRUE(record);
    CNodePoint read;
    read.FromRecord(std::move(*record));
    EXPECT_EQ(read.GetName(), QStringLiteral("12.000000;24.000000"));
}

// A drawing read folds the merge blocks, and the nodes an edit adds with
// merge after it find the node they merge with (the lowest slot of a
// coincident pair, never the origin), or take the first slot free, as the
// merge grid of the same table finds them: over blocks with holes, nodes at
// the same place far apart in the table, and a node of formulas, whose
// block is searched whole.
TEST(NodeBlock, MergesAfterAReadAsTheGridFindsThem)
{
    std::vector<std::pair<int32_t, RecordFields>> records;
    std::mt19937 random(7);
    std::uniform_int_distribution<int> um(-50000, 50000);
    for (int32_t slot = 0; slot < 600; ++slot) {
        if (slot % 37 == 5)
            continue; // a hole
        if (slot == 300)
            records.emplace_back(slot, Offset(2, QStringLiteral("1"), QStringLiteral("2")));
        else if (slot % 97 == 50)
            records.emplace_back(slot, At(1000.0 * (slot % 3), 4000)); // coincident far apart
        else
            records.emplace_back(slot, At(um(random), um(random)));
    }
    const QByteArray bytes = Block(700, records);
    Drawing read;
    LoadedNodes loaded(read.nodes);
    platform::BinaryReader in(bytes);
    const auto block = ReadNodeBlock(in, kNodeFileVersion, &loaded);
    ASSERT_TRUE(block) << in.error().toStdString();
    read.nodes.Load(*block, std::move(loaded));
    Drawing grid;
    platform::BinaryReader again(bytes);
    ASSERT_TRUE(grid.nodes.Load(again)) << again.error().toStdString();
    std::vector<die::coord> points;
    for (const auto& [slot, r] : records)
        points.push_back({r.x / 1000.0 + (slot % 2 == 0 ? 0.002 : 0.0), r.y / 1000.0});
    points.push_back({1.0, 4.0});
    points.push_back({0.0, 0.0}); // the origin's place
    points.push_back({1001.0, 1002.0});
    for (int k = 0; k < 40; ++k)
        points.push_back({um(random) / 1000.0, um(random) / 1000.0});
    for (const die::coord& p : points)
        ASSERT_EQ(read.nodes.AddPoint(p.x, p.y, true), grid.nodes.AddPoint(p.x, p.y, true)) << p.x << " " << p.y;
}
