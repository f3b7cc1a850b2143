// The records of the symbols on one node: round trips, the common record's
// gate, damaged records, and the values a record may carry out of range.
#include "SymbolFixture.h"

#include "element/BobstAsm.h"
#include "element/BobstHoles.h"
#include "element/Cuir.h"
#include "element/ElementBaseRecord.h"
#include "element/Holder.h"
#include "element/Martin.h"
#include "element/SideSymbol.h"

#include <functional>
#include <limits>

namespace {

using elementtest::RecordOf;

// Fixture that builds one symbol of each record class and reads its record back through that
// class's own Load.
class SymbolRecord : public elementtest::Symbols {
protected:
    // A symbol of each class on node (10, 20), and how to read one back.
    struct Kind {
        const char* name;
        std::function<std::unique_ptr<CNodeSymbol>()> make;
        // Reads a record body, the part after the type number, into an existing symbol of the
        // kind.
        std::function<bool(CNodeSymbol&, platform::BinaryReader&, int version, int nodeBase)> load;
    };

    // Binds a class's Load to the common signature; the dynamic_cast to a reference throws
    // std::bad_cast if the symbol belongs to another class.
    template <typename Class>
    static bool LoadAs(CNodeSymbol& e, platform::BinaryReader& in, int version, int nodeBase)
    {
        return dynamic_cast<Class&>(e).Load(in, version, nodeBase);
    }

    // A kind whose symbol has nothing set but its node; the maker captures this, so a Kind must
    // not outlive the fixture.
    template <typename Class>
    Kind Plain(const char* name, int at)
    {
        return {name,
                [this, at] {
                    auto s = std::make_unique<Class>(&nodes, nullptr, 0);
                    s->SetNode(at);
                    return std::unique_ptr<CNodeSymbol>(std::move(s));
                },
                LoadAs<Class>};
    }

    // The order is relied on: OutOfRangeValues takes cuir at 0, holder at 1, separation rule at 2
    // and stripper wood at 3. The makers set chosen values, such as side 1 and Martin counts 3 and
    // -4, so a round trip shows that they are written and read.
    std::vector<Kind> Kinds()
    {
        // All kinds share one node, added once for each call to Kinds.
        const int at = Node(10, 20);
        return {
            {"cuir",
             [this, at] {
                 auto c = std::make_unique<CCuir>(&nodes, nullptr, 0);
                 c->SetNode(at);
                 c->SetRadius(30);
                 c->SetAngle(1.25);
                 c->SetWingLength(7);
                 return std::unique_ptr<CNodeSymbol>(std::move(c));
             },
             LoadAs<CCuir>},
            {"holder",
             [this, at] {
                 auto h = std::make_unique<CHolder>(&nodes, nullptr, 0);
                 h->SetNode(at);
                 h->SetVertical(true);
                 h->SetSize(95, 25);
                 return std::unique_ptr<CNodeSymbol>(std::move(h));
             },
             LoadAs<CHolder>},
            {"separation rule",
             [this, at] {
                 auto s = std::make_unique<CSeparationRule>(&nodes, nullptr, 0);
                 s->SetNode(at);
                 s->SetSide(true);
                 return std::unique_ptr<CNodeSymbol>(std::move(s));
             },
             LoadAs<CSeparationRule>},
            {"stripper wood",
             [this, at] {
                 auto s = std::make_unique<CStripperWood>(&nodes, nullptr, 0);
                 s->SetNode(at);
                 s->SetSide(true);
                 return std::unique_ptr<CNodeSymbol>(std::move(s));
             },
             LoadAs<CStripperWood>},
            {"Martin holes",
             [this, at] {
                 auto m = std::make_unique<CMartin>(&nodes, nullptr, 0);
                 m->SetNode(at);
                 m->SetCounts(3, -4);
                 return std::unique_ptr<CNodeSymbol>(std::move(m));
             },
             LoadAs<CMartin>},
            Plain<CBobst>("Bobst holes", at),
            Plain<CBobstSP>("Bobst SP holes", at),
            {"assembly hole",
             [this, at] {
                 auto h = std::make_unique<CBobstAsm>(&nodes, nullptr, 0);
                 h->SetNode(at);
                 BobstAsmParams p;
                 // The kind starts from the first preset and then sets the rotation by hand, so
                 // the record carries a value of its own.
                 p.SetPreset1();
                 p.rotation = 1.25;
                 h->SetParams(p);
                 return std::unique_ptr<CNodeSymbol>(std::move(h));
             },
             LoadAs<CBobstAsm>},
        };
    }
};

TEST_F(SymbolRecord, RoundTripsByteForByteAndKeepsTheNextRecord)
{
    for (const Kind& k : Kinds()) {
        SCOPED_TRACE(k.name);
        auto made = k.make();
        // Line type and bridge mode belong to the common part every symbol writes; setting them
        // checks that part too.
        made->SetLineType(122);
        made->SetBridgeMode(BridgeMode::ByHand);
        // RecordOf gives the whole record with the type number first; the loop reads that number
        // itself before calling Load.
        const QByteArray saved = RecordOf(*made);
        // Two records in a row: the first read leaves the second whole.
        const QByteArray twice = saved + saved;
        platform::BinaryReader in(twice);
        for (int i = 0; i < 2; ++i) {
            ASSERT_EQ(in.readInt32(), ElementTypeNumber(made->GetTypeId()));
            auto back = k.make();
            // The node is -1 before loading, so the equality below shows that Load set it.
            back->SetNode(-1);
            ASSERT_TRUE(k.load(*back, in, 15, 0));
            EXPECT_EQ(RecordOf(*back), saved);
            EXPECT_EQ(back->GetNode(), made->GetNode());
        }
        // Both records were consumed, and nothing more.
        EXPECT_TRUE(in.atEnd());
    }
}

// Before the common record carried the not-instanced flag, a symbol read
// stays not instanced, as a new one is.
TEST_F(SymbolRecord, OlderFilesLeaveThemNotInstanced)
{
    for (const Kind& k : Kinds()) {
        SCOPED_TRACE(k.name);
        auto made = k.make();
        EXPECT_EQ(made->GetNotInstanced(), 1);
        // mid(4) drops the type number; chop removes the last four bytes, where the flag is
        // written.
        QByteArray old = RecordOf(*made).mid(4);
        old.chop(4); // the flag
        platform::BinaryReader in(old);
        auto back = k.make();
        back->SetNotInstanced(0);
        // A version before kNotInstancedVersion makes Load stop before the flag, and atEnd shows
        // it read exactly the shortened body.
        ASSERT_TRUE(k.load(*back, in, kNotInstancedVersion - 1, 0));
        EXPECT_TRUE(in.atEnd());
        EXPECT_EQ(back->GetNotInstanced(), 0) << "the element's own value stays";
        // The same bytes read into a freshly made symbol leave its default of 1.
        platform::BinaryReader again(old);
        auto fresh = k.make();
        ASSERT_TRUE(k.load(*fresh, again, kNotInstancedVersion - 1, 0));
        EXPECT_EQ(fresh->GetNotInstanced(), 1);
    }
}

TEST_F(SymbolRecord, DamagedRecordsFailAndChangeNothing)
{
    for (const Kind& k : Kinds()) {
        SCOPED_TRACE(k.name);
        // The record body without its type number; its first four bytes are the node index, which
        // the replacements below rely on.
        const QByteArray whole = RecordOf(*k.make()).mid(4);
        // Every proper prefix, from empty up to one byte short, must fail and leave the node at
        // -1.
        for (qsizetype n = 0; n < whole.size(); ++n) {
            platform::BinaryReader in(QByteArrayView(whole).first(n));
            auto back = k.make();
            back->SetNode(-1);
            EXPECT_FALSE(k.load(*back, in, 15, 0)) << "cut at " << n;
            EXPECT_EQ(back->GetNode(), -1);
        }
        // Node indices the fixture's store does not hold, one negative, one small and one large,
        // copied in from the int32's bytes; each must fail with an error naming the missing node.
        for (int32_t missing : {-1, 29, 1 << 30}) {
            QByteArray broken = whole;
            broken.replace(0, 4, QByteArray(reinterpret_cast<const char*>(&missing), 4));
            platform::BinaryReader in(broken);
            auto back = k.make();
            EXPECT_FALSE(k.load(*back, in, 15, 0)) << missing;
            EXPECT_TRUE(in.error().contains(QStringLiteral("missing node"))) << in.error().toStdString();
        }
        // A merged file's node base cannot carry an index beyond the range.
        QByteArray last = whole;
        // INT32_MAX plus a node base of 1 does not fit in an int32; the load must refuse it as a
        // missing node.
        const int32_t highest = std::numeric_limits<int32_t>::max();
        last.replace(0, 4, QByteArray(reinterpret_cast<const char*>(&highest), 4));
        platform::BinaryReader merged(last);
        auto back = k.make();
        EXPECT_FALSE(k.load(*back, merged, 15, 1));
        EXPECT_TRUE(merged.error().contains(QStringLiteral("missing node"))) << merged.error().toStdString();
    }
}

// Sizes that are no numbers are refused; a holder too short for its width
// reads with the default length; any side but 0 reads as 1.
TEST_F(SymbolRecord, OutOfRangeValues)
{
    // Kinds' order gives the indices used below: 0 cuir, 1 holder, 2 separation rule, 3 stripper
    // wood.
    const auto kinds = Kinds();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        std::size_t kind;
        qsizetype offset; // of a double after the node index
        double value;
    } refused[] = {{0, 4, nan}, {0, 12, inf}, {0, 20, -inf}, {1, 8, nan}, {1, 16, inf}};
    for (const auto& r : refused) {
        QByteArray bytes = RecordOf(*kinds[r.kind].make()).mid(4);
        bytes.replace(r.offset, 8, QByteArray(reinterpret_cast<const char*>(&r.value), 8));
        platform::BinaryReader in(bytes);
        auto back = kinds[r.kind].make();
        EXPECT_FALSE(kinds[r.kind].load(*back, in, 15, 0)) << kinds[r.kind].name << ' ' << r.offset;
    }

    // A length of 60 at offset 8 with width 25 is read as the default length 75, and the width is
    // kept.
    QByteArray holder = RecordOf(*kinds[1].make()).mid(4);
    const double shortLength = 60; // width 25: not above 65
    holder.replace(8, 8, QByteArray(reinterpret_cast<const char*>(&shortLength), 8));
    platform::BinaryReader in(holder);
    CHolder back(&nodes, nullptr, 0);
    ASSERT_TRUE(back.Load(in, 15, 0));
    EXPECT_EQ(back.GetLength(), 75);
    EXPECT_EQ(back.GetWidth(), 25);

    // The side is the int32 right after the node index; a 5 there reads as side 1 for both side
    // symbols.
    for (std::size_t kind : {2u, 3u}) {
        QByteArray side = RecordOf(*kinds[kind].make()).mid(4);
        const int32_t five = 5;
        side.replace(4, 4, QByteArray(reinterpret_cast<const char*>(&five), 4));
        platform::BinaryReader sideIn(side);
        auto symbol = kinds[kind].make();
        ASSERT_TRUE(kinds[kind].load(*symbol, sideIn, 15, 0));
        EXPECT_EQ(dynamic_cast<CSideSymbol&>(*symbol).GetSide(), 1);
    }
}

} // namespace
