// A copy of a bridge list shares its source's bridges until one of them
// changes: whichever list changes, the other keeps the bridges it had.
#include "element/Bridge.h"

#include "platform/BinaryStream.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Positions and widths, in order.
std::vector<double> Figures(const BridgeList& list)
{
    std::vector<double> out;
    for (const Bridge& b : list) {
        out.push_back(b.position);
        out.push_back(b.width);
    }
    return out;
}

// Out of order, the last reaching into the next one once sorted.
BridgeList Unordered()
{
    BridgeList list;
    for (const Bridge& b : {Bridge{0, 10.0, 2.0}, Bridge{0, 20.0, 3.0}, Bridge{0, 5.0, 8.0}})
        EXPECT_TRUE(list.Append(b));
    return list;
}

TEST(BridgeList, AChangeLeavesTheListsSharingItsBridgesAsTheyWere)
{
    const std::vector<double> before{10, 2, 20, 3, 5, 8};
    const struct {
        const char* what;
        std::function<void(BridgeList&)> change;
        std::vector<double> after;
    } cases[] = {
            {"append", [](BridgeList& l) { EXPECT_TRUE(l.Append(Bridge{0, 40.0, 1.0})); }, {10, 2, 20, 3, 5, 8, 40, 1}},
            {"remove", [](BridgeList& l) { l.RemoveAt(1); }, {10, 2, 5, 8}},
            {"reverse", [](BridgeList& l) { l.Reverse(); }, {5, 8, 20, 3, 10, 2}},
            {"edit", [](BridgeList& l) { l.Edit()[2].width = 1.0; }, {10, 2, 20, 3, 5, 1}},
            {"normalize", [](BridgeList& l) { l.Normalize(); }, {5, 5, 10, 2, 20, 3}},
            {"clear", [](BridgeList& l) { l.Clear(); }, {}},
            {"assign", [](BridgeList& l) { l = BridgeList{}; }, {}},
    };
    for (const auto& c : cases) {
        for (const bool changeCopy : {true, false}) {
            BridgeList source = Unordered();
            BridgeList copy = source;
            BridgeList assigned;
            assigned = source;
            c.change(changeCopy ? copy : source);
            EXPECT_EQ(Figures(changeCopy ? copy : source), c.after) << c.what;
            EXPECT_EQ(Figures(changeCopy ? source : copy), before) << c.what;
            EXPECT_EQ(Figures(assigned), before) << c.what;
        }
    }
}

TEST(BridgeList, GrowsToTheLimitAndRefusesMore)
{
    BridgeList list;
    for (int i = 0; i < BridgeList::MaxCount; ++i) {
        const BridgeList earlier = list; // shared at every size
        ASSERT_TRUE(list.Append(Bridge{i, 2.0 * i, 1.0}));
        ASSERT_EQ(earlier.Count(), i);
    }
    EXPECT_FALSE(list.Append(Bridge{0, 500.0, 1.0}));
    ASSERT_EQ(list.Count(), BridgeList::MaxCount);
    for (int i = 0; i < BridgeList::MaxCount; ++i)
        EXPECT_EQ(list[i].tag, i);
}

// Bridges read onto a list that shares its bridges leave the other list as
// it was; past the limit the records are read but not kept, and the reader
// stands after the last one.
TEST(BridgeList, AppendReadKeepsWhatFitsAndReadsEveryRecord)
{
    platform::BinaryWriter out;
    for (int i = 0; i < 3; ++i) {
        out.writeInt32(100 + i);
        out.writeInt32(-1); // padding: not read
        out.writeDouble(40.0 + i);
        out.writeDouble(0.5);
    }
    out.writeInt32(77); // what follows the records
    const QByteArray bytes = out.take();

    const struct {
        int held;
        int kept;
    } cases[] = {{0, 3}, {3, 3}, {BridgeList::MaxCount - 2, 2}, {BridgeList::MaxCount, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.held);
        BridgeList list;
        for (int i = 0; i < c.held; ++i)
            ASSERT_TRUE(list.Append(Bridge{i, 0.1 * i, 0.05}));
        const BridgeList before = list;
        platform::BinaryReader in(bytes);
        ASSERT_TRUE(list.AppendRead(in, 3));
        EXPECT_EQ(in.readInt32(), 77);
        EXPECT_EQ(before.Count(), c.held);
        ASSERT_EQ(list.Count(), c.held + c.kept);
        for (int i = 0; i < c.kept; ++i) {
            EXPECT_EQ(list[c.held + i].tag, 100 + i);
            EXPECT_EQ(list[c.held + i].position, 40.0 + i);
            EXPECT_EQ(list[c.held + i].width, 0.5);
        }
    }

    const QByteArray cut = bytes.first(2 * BridgeList::RecordBytes + 10); // the reader only views its bytes
    platform::BinaryReader shortOne(cut);
    BridgeList list;
    EXPECT_FALSE(list.AppendRead(shortOne, 3));
    EXPECT_FALSE(shortOne.ok());
}

} // namespace
