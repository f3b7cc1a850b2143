/*
 * Saves lines and arcs and loads them back, and feeds hand-built records to LoadBase and Load to
 * check versions, limits and failures. BaseRecord writes the part common to all elements: line
 * type, bridge count, each stored bridge as two int32 values and two doubles, a double read back
 * as the ptg, the bridge mode, the auto count, another double, and the not-instanced flag. Load
 * reads a line's start and end node indices, each added to a node base, then that common part.
 * Save writes a type id first, but Load does not read it, so the caller reads it before calling
 * Load.
 */
#include "ElementFixture.h"

#include "platform/BinaryStream.h"

namespace {

class ElementRecord : public elementtest::Elements {};

// A common record with the given bridge count and as many bridges.
QByteArray BaseRecord(int32_t count, int32_t storedBridges, int32_t autoCount = 2)
{
    platform::BinaryWriter out;
    out.writeInt32(5); // line type
    out.writeInt32(count);
    for (int32_t i = 0; i < storedBridges; ++i) {
        out.writeInt32(0);
        out.writeInt32(0);
        out.writeDouble(10.0 * i);
        out.writeDouble(2.0);
    }
    out.writeDouble(3.0);
    out.writeInt32(BridgeMode::ByHand);
    out.writeInt32(autoCount);
    out.writeDouble(4.0);
    out.writeInt32(1);
    return out.take();
}

TEST_F(ElementRecord, LinesAndArcsGoThroughTheirRecords)
{
    auto line = MakeLine(0, 0, 100, 0);
    line->SetLineType(7);
    line->SetPtg(3.0);
    line->SetAutoBridges(2, 4);
    line->SetNotInstanced(1);
    platform::BinaryWriter out;
    // Both records go into one stream back to back, each after its type id.
    line->Save(out);
    auto arc = MakeArc(0, 0, 10, 0, 0, 10);
    arc->CountAutoBridges(3, 2, true);
    arc->Save(out);

    platform::BinaryReader in(out.data());
    EXPECT_EQ(in.readInt32(), ElementTypeNumber(ElementTypeId::Line));
    CLine lineBack(&nodes, nullptr, 0);
    // With node base 0, the stored indices come back as they were saved.
    ASSERT_TRUE(lineBack.Load(in, 15, 0));
    EXPECT_EQ(in.readInt32(), ElementTypeNumber(ElementTypeId::Arc));
    CArc arcBack(&nodes, nullptr, 0);
    ASSERT_TRUE(arcBack.Load(in, 15, 0));
    // The two loads between them consume every byte the two saves wrote.
    EXPECT_TRUE(in.atEnd());

    EXPECT_EQ(lineBack.GetStartNode(), line->GetStartNode());
    EXPECT_EQ(lineBack.GetEndNode(), line->GetEndNode());
    EXPECT_EQ(lineBack.GetLineType(), 7);
    EXPECT_EQ(lineBack.GetPtg(), 3.0);
    // The line was saved after SetAutoBridges, and it loads back in ByCount mode.
    EXPECT_EQ(lineBack.GetBridgeMode(), BridgeMode::ByCount);
    EXPECT_EQ(lineBack.GetAutoCount(), 2);
    EXPECT_EQ(lineBack.GetNotInstanced(), 1);
    EXPECT_EQ(elementtest::BridgesOf(lineBack), elementtest::BridgesOf(*line));
    EXPECT_EQ(arcBack.GetCenterNode(), arc->GetCenterNode());
    EXPECT_DOUBLE_EQ(arcBack.GetFullLength(), arc->GetFullLength());
    EXPECT_EQ(elementtest::BridgesOf(arcBack), elementtest::BridgesOf(*arc));
}

TEST_F(ElementRecord, VersionThreeRecordsKeepTheConstructorsNotInstancedValue)
{
    QByteArray record = BaseRecord(0, 0);
    record.chop(4); // version 3 has no not-instanced field
    CLine line(&nodes, nullptr, 0);
    platform::BinaryReader in(record);
    // LoadBase reads only the common part, with no node indices.
    ASSERT_TRUE(line.LoadBase(in, 3));
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(line.GetNotInstanced(), 0);
    EXPECT_EQ(line.GetLineType(), 5);
}

TEST_F(ElementRecord, DamagedBaseRecordsFailAndChangeNothing)
{
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"101 bridges", BaseRecord(101, 101)},
        {"negative bridge count", BaseRecord(-1, 0)},
        {"count beyond the data", BaseRecord(3, 1)},
        {"negative auto count", BaseRecord(0, 0, -5)},
    };
    for (const auto& c : cases) {
        CLine line(&nodes, nullptr, 0);
        line.SetLineType(9);
        // This state is set before the load; after a refused load it must be unchanged, so a
        // failed read leaves no partial result.
        line.SetBridges({{0, 5.0, 1.0}});
        platform::BinaryReader in(c.bytes);
        EXPECT_FALSE(line.LoadBase(in, 15)) << c.what;
        EXPECT_FALSE(in.ok()) << c.what;
        EXPECT_EQ(line.GetLineType(), 9) << c.what;
        EXPECT_EQ(elementtest::BridgesOf(line), (std::vector<std::pair<double, double>>{{5.0, 1.0}})) << c.what;
    }
}

// The record's bridges replace the three set beforehand, even when the record has none.
TEST_F(ElementRecord, ARecordReadOverBridgesLeavesItsOwn)
{
    const struct {
        int32_t stored;
        std::vector<std::pair<double, double>> bridges;
    } cases[] = {
        {0, {}},
        {2, {{0.0, 2.0}, {10.0, 2.0}}},
    };
    for (const auto& c : cases) {
        CLine line(&nodes, nullptr, 0);
        line.SetBridges({{0, 5.0, 1.0}, {0, 30.0, 1.0}, {0, 50.0, 1.0}});
        const QByteArray record = BaseRecord(c.stored, c.stored); // the reader views it
        platform::BinaryReader in(record);
        ASSERT_TRUE(line.LoadBase(in, 15)) << c.stored;
        EXPECT_TRUE(in.atEnd()) << c.stored;
        EXPECT_EQ(elementtest::BridgesOf(line), c.bridges) << c.stored;
    }
}

TEST_F(ElementRecord, TruncatedRecordsFailCleanly)
{
    auto line = MakeLine(0, 0, 100, 0);
    line->SetAutoBridges(3, 4);
    auto arc = MakeArc(0, 0, 10, 0, 0, 10);
    for (CElement* e : {static_cast<CElement*>(line.get()), static_cast<CElement*>(arc.get())}) {
        platform::BinaryWriter out;
        e->Save(out);
        // mid(4) drops the type id that Save writes first, because Load starts after it.
        const QByteArray whole = out.data().mid(4); // after the type id
        // Every strict prefix is tried, including the empty one, and each must be refused.
        for (qsizetype n = 0; n < whole.size(); ++n) {
            platform::BinaryReader in(QByteArrayView(whole).first(n));
            bool loaded = false;
            if (e == line.get()) {
                CLine back(&nodes, nullptr, 0);
                loaded = back.Load(in, 15, 0);
            } else {
                CArc back(&nodes, nullptr, 0);
                loaded = back.Load(in, 15, 0);
            }
            EXPECT_FALSE(loaded) << ElementTypeNumber(e->GetTypeId()) << " cut at " << n;
        }
    }
}

// A line's record is taken at once when it is whole and usual, and field by
// field otherwise: either way the fields, the bytes stepped over and the
// reason a record is refused are the record's. Each record is followed by
// the next one's type id, which the read must leave.
TEST_F(ElementRecord, LineRecordsReadTheSameWhetherUsualOrNot)
{
    const int a = Node(0, 0);
    const int b = Node(100, 0);
    const auto record = [](int32_t start, int32_t end, QByteArray base) {
        platform::BinaryWriter out;
        out.writeInt32(start);
        out.writeInt32(end);
        out.writeBytes(base);
        out.writeInt32(ElementTypeNumber(ElementTypeId::Arc)); // the next record
        return out.take();
    };
    QByteArray version3 = BaseRecord(0, 0);
    version3.chop(4); // no not-instanced flag
    const qsizetype plainBytes = 2 * 4 + BaseRecord(0, 0).size(); // 52
    const struct {
        const char* what;
        QByteArray bytes;
        int version;
        int nodeBase;
        int start; // -1: refused
        int notInstanced;
        qsizetype read;
        const char* error;
    } cases[] = {
        {"usual", record(a, b, BaseRecord(0, 0)), 15, 0, a, 1, plainBytes, ""},
        {"version 3", record(a, b, version3), 3, 0, a, 0, plainBytes - 4, ""},
        {"merged", record(0, b - a, BaseRecord(0, 0)), 15, a, a, 1, plainBytes, ""},
        {"bridges", record(a, b, BaseRecord(1, 1)), 15, 0, a, 1, plainBytes + BridgeList::RecordBytes, ""},
        {"negative auto count", record(a, b, BaseRecord(0, 0, -1)), 15, 0, -1, 0, 0, "negative bridge count -1"},
        {"missing node", record(a, nodes.GetCount() + 5, BaseRecord(0, 0)), 15, 0, -1, 0, 0,
         "line on a missing node"},
        {"negative node", record(-1, b, BaseRecord(0, 0)), 15, 0, -1, 0, 0, "line on a missing node"},
        {"negative bridge count", record(a, b, BaseRecord(-1, 0)), 15, 0, -1, 0, 0,
         "invalid count -1 at offset 12"},
        {"cut in the tail", record(a, b, BaseRecord(0, 0)).first(40), 15, 0, -1, 0, 0,
         "unexpected end of data reading the fields after the bridges at offset 16"},
    };
    // A case loads exactly when it names a start node. A refused line keeps -1 as its start, and a
    // successful read leaves the reader's error empty.
    for (const auto& c : cases) {
        CLine line(&nodes, nullptr, 0);
        platform::BinaryReader in(c.bytes);
        const bool loaded = line.Load(in, c.version, c.nodeBase);
        EXPECT_EQ(loaded, c.start >= 0) << c.what;
        EXPECT_EQ(in.error(), QString::fromLatin1(c.error)) << c.what;
        EXPECT_EQ(line.GetStartNode(), c.start) << c.what;
        if (!loaded)
            continue;
        // The position stops before the trailing arc type id, so Load reads no further than its
        // own record.
        EXPECT_EQ(in.position(), c.read) << c.what;
        EXPECT_EQ(line.GetEndNode(), b) << c.what;
        EXPECT_EQ(line.GetLineType(), 5) << c.what;
        EXPECT_EQ(line.GetPtg(), 3.0) << c.what;
        EXPECT_EQ(line.GetBridgeMode(), BridgeMode::ByHand) << c.what;
        EXPECT_EQ(line.GetAutoCount(), 2) << c.what;
        EXPECT_EQ(line.GetNotInstanced(), c.notInstanced) << c.what;
    }
}

TEST_F(ElementRecord, ARecordOnAMissingNodeFails)
{
    platform::BinaryWriter out;
    out.writeInt32(Node(0, 0));
    out.writeInt32(nodes.GetCount() + 5);
    out.writeBytes(BaseRecord(0, 0));
    CLine line(&nodes, nullptr, 0);
    platform::BinaryReader in(out.data());
    EXPECT_FALSE(line.Load(in, 15, 0));
    // The start index is valid, but it is still not set when the end index is refused.
    EXPECT_EQ(line.GetStartNode(), -1);
}

} // namespace
