// The symbols on one node (cuir holes, holders, separation rules, stripper
// boards, the hole patterns and the assembly hole) made from coordinates and
// node indices, copied, and moved to another node.
#include "section/SectionFixture.h"

#include "display/DisplayList.h"
#include "element/BobstAsm.h"
#include "element/BobstHoles.h"
#include "element/Cuir.h"
#include "element/Holder.h"
#include "element/Martin.h"
#include "element/SideSymbol.h"
#include "platform/BinaryStream.h"

#include <limits>

namespace {

// Each symbol sits on one node, so symbols made at the same point share that node.
class SectionSymbols : public sectiontest::Drawing {
protected:
    // One symbol of each class at (x, y).
    std::vector<ElementIterator> EachAt(double x, double y)
    {
        // Every call in EachAt uses the same (x, y), so all eight symbols end up on a single node.
        BobstAsmParams p;
        p.SetPreset1();
        return {
            section.AddCuirAt(x, y, 30, 1, 10, true),   section.AddHolder(x, y, true, 90, 20, true),
            section.AddSeparationRule(x, y, true, true), section.AddStripperWood(x, y, true, true),
            section.AddMartinHole(x, y, 3, 2, true),     section.AddBobstHole(x, y, 2, 4, true),
            section.AddBobstSPHole(x, y, 2, 4, true),    section.AddBobstAt(x, y, p, true),
        };
    }

    // Serialises an element through Save, so a copy and its source can be compared by their saved
    // bytes.
    static QByteArray RecordOf(const CElement& e)
    {
        platform::BinaryWriter out;
        e.Save(out);
        return out.take();
    }
};

TEST_F(SectionSymbols, EachSymbolTakesItsOwnLineTypeAndStaysNotInstanced)
{
    // With the layout source set to false, a new element would be instanced; the assertions show
    // that symbols are still marked not instanced.
    const bool avoidLayout = false; // new elements would be instanced
    section.SetAvoidLayoutSource(&avoidLayout);
    undo.Open(1, nullptr);
    const struct {
        ElementIterator made;
        ElementTypeId type;
        int lineType;
    } cases[] = {
        {section.AddCuirAt(10, 20, 21, 0.5, 10, true), ElementTypeId::Cuir, 126},
        {section.AddHolder(10, 20, true, 80, 20, true), ElementTypeId::Holder, 126},
        {section.AddSeparationRule(10, 20, true, true), ElementTypeId::SeparationRule, 122},
        {section.AddStripperWood(10, 20, false, true), ElementTypeId::StripperWood, 122},
        {section.AddMartinHole(10, 20, 2, 4, true), ElementTypeId::Martin, 122},
        {section.AddBobstHole(10, 20, 2, 4, true), ElementTypeId::Bobst, 122},
        {section.AddBobstSPHole(10, 20, 3, 1, true), ElementTypeId::BobstSP, 122},
        {section.AddBobstAt(10, 20, BobstAsmParams{}, true), ElementTypeId::BobstAsm, 127},
    };
    // Holds the node of the first symbol, so each later symbol at (10, 20) is checked to reuse it
    // rather than add its own.
    int node = -1;
    for (const auto& c : cases) {
        ASSERT_TRUE(c.made.NotEqual(section.end())) << ElementTypeNumber(c.type);
        CElement* e = c.made.Get();
        EXPECT_EQ(e->GetTypeId(), c.type);
        EXPECT_EQ(e->GetLineType(), c.lineType);
        EXPECT_EQ(e->GetNotInstanced(), 1);
        EXPECT_EQ(e->GetBridgeMode(), BridgeMode::ByRule);
        EXPECT_TRUE(e->GetBridges().Count() == 0);
        EXPECT_EQ(e->GetPtg(), 2.0);
        EXPECT_EQ(e->GetSection(), &section);
        const int at = dynamic_cast<CNodeSymbol&>(*e).GetNode();
        EXPECT_EQ(At(at), (die::coord{10, 20}));
        if (node >= 0) {
            EXPECT_EQ(at, node) << "merged onto the first symbol's node";
        }
        node = at;
    }
    // Nine items: the single node the first symbol added, then one item for each of the eight
    // elements; the later symbols merged onto that node and added none.
    EXPECT_EQ(undo.GetOpenStep()->items.size(), 9u); // one node, eight elements
    undo.Close();
    // The stored values follow the arguments: vertical true with length 80, side true as 1 and
    // false as 0, and cuir angle 0.5 with wing length 10.
    const auto* holder = dynamic_cast<const CHolder*>(cases[1].made.Get());
    EXPECT_TRUE(holder->IsVertical());
    EXPECT_EQ(holder->GetLength(), 80);
    EXPECT_EQ(dynamic_cast<const CSideSymbol*>(cases[2].made.Get())->GetSide(), 1);
    EXPECT_EQ(dynamic_cast<const CSideSymbol*>(cases[3].made.Get())->GetSide(), 0);
    const auto* cuir = dynamic_cast<const CCuir*>(cases[0].made.Get());
    EXPECT_EQ(cuir->GetAngle(), 0.5);
    EXPECT_EQ(cuir->GetWingLength(), 10);
}

TEST_F(SectionSymbols, AHolderTooShortForItsWidthGetsTheDefaultLength)
{
    // A length of 65 is refused for a width of 30, so the holder falls back to 80; the width is
    // kept.
    const auto* holder = dynamic_cast<const CHolder*>(section.AddHolder(0, 0, false, 65, 30, true).Get());
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->GetLength(), 80);
    EXPECT_EQ(holder->GetWidth(), 30);
}

TEST_F(SectionSymbols, PointsNoNodeCanHoldAreRefused)
{
    // 1e12, NaN and infinity are all points no node can hold, so each creation must return end().
    const double far = 1e12;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(section.AddCuirAt(far, 0, 21, 0, 10, true).NotEqual(section.end()));
    EXPECT_FALSE(section.AddHolder(0, nan, false, 80, 20, true).NotEqual(section.end()));
    EXPECT_FALSE(section.AddSeparationRule(far, far, false, true).NotEqual(section.end()));
    EXPECT_FALSE(section.AddStripperWood(-far, 0, false, true).NotEqual(section.end()));
    EXPECT_FALSE(section.AddMartinHole(std::numeric_limits<double>::infinity(), 0, 2, 3, true).NotEqual(section.end()));
    EXPECT_FALSE(section.AddBobstHole(0, far, 2, 3, true).NotEqual(section.end()));
    EXPECT_FALSE(section.AddBobstSPHole(nan, 0, 2, 3, true).NotEqual(section.end()));
    EXPECT_FALSE(section.AddBobstAt(far, 0, BobstAsmParams{}, true).NotEqual(section.end()));
    // The node forms refuse a node the table lacks: a symbol on it could
    // not be read back from the file.
    EXPECT_FALSE(section.AddCuir1(77, 21, 0, 10).NotEqual(section.end()));
    // Node 77 is absent from the table, so the node-index forms are refused as well.
    EXPECT_FALSE(section.AddBobst2(77, BobstAsmParams{}).NotEqual(section.end()));
    // None of the refused calls left an element behind.
    EXPECT_TRUE(Elements().empty());
}

// A copy is of the same class with an equal record and figure; a node
// replaced under a symbol carries it along (one left on the old node would
// be on a missing one once that node goes).
TEST_F(SectionSymbols, SymbolsCopyAndFollowAReplacedNode)
{
    const std::vector<ElementIterator> made = EachAt(5, 5);
    const int other = nodes.AddPoint(50, 50, true);
    // A copy must match its source in class, saved bytes, section and not-instanced flag. Its
    // figures are compared only after both contours are rebuilt, so the copy is checked against a
    // freshly built source.
    for (const ElementIterator& it : made) {
        ASSERT_TRUE(it.NotEqual(section.end()));
        const int slot = section.CopyElement(*it.Get());
        ASSERT_GE(slot, 0) << ElementTypeNumber(it.Get()->GetTypeId());
        CElement* copy = section.GetElement(slot);
        EXPECT_NE(copy, it.Get());
        EXPECT_EQ(copy->GetTypeId(), it.Get()->GetTypeId());
        EXPECT_EQ(RecordOf(*copy), RecordOf(*it.Get())) << ElementTypeNumber(copy->GetTypeId());
        EXPECT_EQ(copy->GetSection(), &section);
        EXPECT_EQ(copy->GetNotInstanced(), 1);
        copy->RebuildContour();
        it.Get()->RebuildContour();
        ASSERT_EQ(copy->GetDisplayList().Figures().size(), it.Get()->GetDisplayList().Figures().size());
        EXPECT_EQ(copy->GetDisplayList().Figures().back().points,
                  it.Get()->GetDisplayList().Figures().back().points);
    }
    // All the originals and copies share this one node, so replacing it must move every symbol to
    // the node at (50, 50).
    const int from = dynamic_cast<CNodeSymbol&>(*made[0].Get()).GetNode();
    section.ReplaceNode(from, other, false);
    // Elements() now holds all sixteen symbols, the eight originals and their eight copies.
    for (CElement* e : Elements())
        EXPECT_EQ(dynamic_cast<CNodeSymbol&>(*e).GetNode(), other) << ElementTypeNumber(e->GetTypeId());
    // Only the cuir holes count for the centre.
    EXPECT_EQ(section.GetCenterX(), 25); // (0 + 50) / 2
}

// The hole patterns with the menu's counts: a horizontal count of 0 or less
// leaves the class's own (2 for Martin holes, 0 for the Bobst patterns).
TEST_F(SectionSymbols, PatternsTakeTheirCounts)
{
    // Columns h and v hold the counts each pattern must report. Martin holes turn 0 or -1
    // horizontally into their own 2, while the Bobst pattern keeps 0.
    const struct {
        ElementTypeId type;
        int horizontal, vertical;
        int h, v;
    } cases[] = {
        {ElementTypeId::Martin, 2, 4, 2, 4},    {ElementTypeId::Martin, 0, 3, 2, 3},
        {ElementTypeId::Martin, -1, 3, 2, 3},   {ElementTypeId::Bobst, 2, 4, 2, 4},
        {ElementTypeId::Bobst, 0, 0, 0, 0},     {ElementTypeId::BobstSP, 3, 1, 3, 1},
    };
    for (const auto& c : cases) {
        ElementIterator it = c.type == ElementTypeId::Martin ? section.AddMartinHole(100, 50, c.horizontal, c.vertical, true)
            : c.type == ElementTypeId::Bobst ? section.AddBobstHole(100, 50, c.horizontal, c.vertical, true)
                                             : section.AddBobstSPHole(100, 50, c.horizontal, c.vertical, true);
        ASSERT_TRUE(it.NotEqual(section.end()));
        auto* pattern = dynamic_cast<HolePattern*>(it.Get());
        ASSERT_NE(pattern, nullptr);
        EXPECT_EQ(pattern->GetTypeId(), c.type);
        EXPECT_EQ(pattern->GetHorizontalCount(), c.h) << ElementTypeNumber(c.type) << " " << c.horizontal;
        EXPECT_EQ(pattern->GetVerticalCount(), c.v);
    }
}

// The preset parameters must be returned equal to those passed in.
TEST_F(SectionSymbols, AssemblyHoleKeepsItsRecord)
{
    BobstAsmParams p;
    p.SetPreset1();
    const auto* hole = dynamic_cast<CBobstAsm*>(section.AddBobstAt(10, 20, p, true).Get());
    ASSERT_NE(hole, nullptr);
    EXPECT_EQ(hole->GetParams(), p);
}

} // namespace
