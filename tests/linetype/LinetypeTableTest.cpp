/*
 * Tests LinetypeTable in memory without files. The cases cover adding records, the current record,
 * and the pens that selection puts on a RecordingDevice, whose pen() returns the last pen
 * selected. Further cases cover fallback pens for unknown rules, the special selections, pattern
 * pens and the pattern cache, text conversion of kinds, styles and colours, and LineTypeMapKey
 * ordering. Most calls act on the current record, which AddLinetype, SetCurrent, SetRuleCurrent
 * and the Select calls change, so the order of calls in each test matters.
 */
#include "linetype/LinetypeTable.h"
#include "platform/RecordingDevice.h"

#include "common/DisplayTestSupport.h"

#include <gtest/gtest.h>

namespace {

using platform::Pen;
using platform::PenStyle;
using platform::rgb;

class LinetypeTableTest : public testing::Test {
protected:
    LinetypeTableTest()
    {
        displaytest::RegisterSpecialNames(table);
    }

    // AddLinetype makes the new record current, so the kind set next applies to it, with both
    // subtypes -1.
    void Add(int number, int kind, int width = 1, platform::ColorRef colour = 0, int style = 0)
    {
        table.AddLinetype(number, style, width, colour);
        table.SetCurrentTypeAndSubtypes(kind, -1, -1);
    }

    // Runs one selection on the table, then returns the pen it puts on a fresh device.
    Pen Selected(void (*select)(LinetypeTable&))
    {
        select(table);
        platform::RecordingDevice dc;
        table.SelectCurrentPen(dc);
        return dc.pen();
    }

    LinetypeTable table;
};

TEST_F(LinetypeTableTest, AddLinetypeMakesTheRecordCurrentWithItsPen)
{
    table.AddLinetype(5, LinetypeStyle::Dash, 2, rgb(1, 2, 3));
    // A freshly added record has kind None until it is typed.
    EXPECT_EQ(table.GetCurrentType(), LinetypeKind::None);
    table.SetCurrentTypeAndSubtypes(LinetypeKind::Tear, 7, 8);
    table.SetCurrentData(1.5, 2.5, 3.5);
    table.SetCurrentName(QStringLiteral("Tear"));
    const Linetype* t = table.Find(5);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->kind, LinetypeKind::Tear);
    EXPECT_EQ(table.GetCurrentSubtype(), 7);
    EXPECT_EQ(table.GetCurrentData(2), 3.5);
    EXPECT_EQ(t->name, QStringLiteral("Tear"));
    platform::RecordingDevice dc;
    table.SelectCurrentPen(dc);
    EXPECT_EQ(dc.pen(), Pen::make(PenStyle::Dash, 2, rgb(1, 2, 3)));
}

TEST_F(LinetypeTableTest, WithoutACurrentLineTypeNothingIsDrawn)
{
    // SetCurrent with a missing number leaves no current record. The getters then give -1, 0 and
    // 0.0, and only the null pen is selected.
    table.SetCurrent(99);
    EXPECT_EQ(table.GetCurrentType(), -1);
    EXPECT_EQ(table.GetCurrentSubtype(), 0);
    EXPECT_EQ(table.GetCurrentData(0), 0.0);
    platform::RecordingDevice dc;
    table.SelectCurrentPen(dc);
    EXPECT_EQ(dc.pen(), Pen::null());
    table.SetCurrentData(1, 2, 3); // changes nothing, and does not crash
    EXPECT_EQ(table.GetCurrentData(0), 0.0);
    EXPECT_EQ(table.Find(99), nullptr);
}

TEST_F(LinetypeTableTest, RemovingTheCurrentLineTypeLeavesNoneCurrent)
{
    Add(3, LinetypeKind::Standard);
    table.Remove(3);
    EXPECT_EQ(table.Find(3), nullptr);
    EXPECT_EQ(table.GetCurrentType(), -1);
    // A second Remove of the same number must not fail.
    table.Remove(3);
}

TEST_F(LinetypeTableTest, ListNamesLeavesOutTheMaskedKinds)
{
    Add(1, LinetypeKind::Standard);
    Add(8, LinetypeKind::Wave);
    Add(122, LinetypeKind::Internal);
    Add(1000, LinetypeKind::Display);
    // ListNames clears the map first, so the stale entry 77 goes. The mask leaves out Internal and
    // Display, so only 1 and 8 remain.
    std::map<int, QString> names{{77, QStringLiteral("stale")}};
    table.ListNames(names, LinetypeKind::Internal | LinetypeKind::Display);
    EXPECT_EQ(names.size(), 2u);
    EXPECT_TRUE(names.count(1) && names.count(8));
    // A mask of 0 lists all four.
    table.ListNames(names, 0);
    EXPECT_EQ(names.size(), 4u);
}

TEST_F(LinetypeTableTest, StatePensAreWiderInTheSpecialColours)
{
    Add(SpecialLinetype::Highlight, LinetypeKind::Display, 1, rgb(255, 255, 0));
    Add(SpecialLinetype::Selected, LinetypeKind::Display, 1, rgb(255, 0, 0));
    Add(SpecialLinetype::HighSelect, LinetypeKind::Display, 1, rgb(0, 0, 255));
    Add(1, LinetypeKind::Standard, 2, rgb(9, 9, 9), LinetypeStyle::Dot);
    // CreatePens builds each rule's state pens from the special line types' colours. Here they are
    // solid and 6 wide, although the specials have width 1 and the rule width 2; the normal pen
    // keeps the rule's own style, width and colour.
    table.CreatePens();
    const Linetype* t = table.Find(1);
    ASSERT_TRUE(t->highlightPen && t->selectedPen && t->bothPen);
    EXPECT_EQ(*t->highlightPen, Pen::make(PenStyle::Solid, 6, rgb(255, 255, 0)));
    EXPECT_EQ(*t->selectedPen, Pen::make(PenStyle::Solid, 6, rgb(255, 0, 0)));
    EXPECT_EQ(*t->bothPen, Pen::make(PenStyle::Solid, 6, rgb(0, 0, 255)));
    EXPECT_EQ(*t->normalPen, Pen::make(PenStyle::Dot, 2, rgb(9, 9, 9)));
}

// A rule of a line type the table lacks still draws: with the contrast line
// type, or the cut line type when there is no contrast line type.
TEST_F(LinetypeTableTest, RuleOfAnUnknownLineTypeTakesAFallbackPen)
{
    const auto rulePen = [this](int number) {
        table.SetRuleCurrent(number);
        platform::RecordingDevice dc;
        table.SelectCurrentPen(dc);
        return dc.pen();
    };
    // With neither a contrast line type nor line type 1, an unknown rule gets the null pen.
    EXPECT_EQ(rulePen(50), Pen::null()); // nothing to fall back on
    Add(1, LinetypeKind::Standard, 2, rgb(255, 255, 255));
    Add(3, LinetypeKind::Standard, 1, rgb(255, 0, 0));
    EXPECT_EQ(rulePen(3), Pen::make(PenStyle::Solid, 1, rgb(255, 0, 0)));
    // With no contrast line type, unknown rule 50 takes line type 1's pen: width 2, white.
    EXPECT_EQ(rulePen(50), Pen::make(PenStyle::Solid, 2, rgb(255, 255, 255)));
    table.CreateContrastLinetype(rgb(10, 20, 30));
    EXPECT_EQ(rulePen(50), Pen::make(PenStyle::Solid, 1, rgb(10, 20, 30)));
    // The contrast line type changes the pen only for unknown rules; known rule 3 keeps its own.
    EXPECT_EQ(rulePen(3), Pen::make(PenStyle::Solid, 1, rgb(255, 0, 0)));
    // The table itself is unchanged.
    EXPECT_EQ(table.Find(50), nullptr);
}

TEST_F(LinetypeTableTest, SpecialSelectionsPickTheirLineTypes)
{
    Add(SpecialLinetype::Crosshair, LinetypeKind::Display, 1, rgb(0, 255, 0));
    Add(SpecialLinetype::Highlight, LinetypeKind::Display, 3, rgb(255, 255, 0));
    EXPECT_EQ(Selected([](LinetypeTable& t) { t.SelectCrosshair(); }), Pen::make(PenStyle::Solid, 1, rgb(0, 255, 0)));
    EXPECT_EQ(Selected([](LinetypeTable& t) { t.SelectHighlight(); }), Pen::make(PenStyle::Solid, 3, rgb(255, 255, 0)));
    // The highlight also sets both pattern pens to its pen.
    platform::RecordingDevice dc;
    // Pattern pen 1 after SelectHighlight is the highlight pen.
    table.SelectPatternPen(dc, 1);
    EXPECT_EQ(dc.pen(), Pen::make(PenStyle::Solid, 3, rgb(255, 255, 0)));
    // Missing special line types select the null pen.
    EXPECT_EQ(Selected([](LinetypeTable& t) { t.SelectMeasure(); }), Pen::null());
    EXPECT_EQ(Selected([](LinetypeTable& t) { t.SelectContrast(); }), Pen::null());
    table.CreateContrastLinetype(rgb(10, 20, 30));
    EXPECT_EQ(Selected([](LinetypeTable& t) { t.SelectContrast(); }), Pen::make(PenStyle::Solid, 1, rgb(10, 20, 30)));
    // SelectContrast leaves the contrast record current, and its kind is Internal.
    EXPECT_EQ(table.GetCurrentType(), LinetypeKind::Internal);
}

TEST_F(LinetypeTableTest, PatternPensFollowTheSubtypes)
{
    Add(1, LinetypeKind::Standard, 1, rgb(255, 255, 255));
    Add(3, LinetypeKind::Standard, 1, rgb(255, 0, 0));
    // 6 is mixed from 1 and 3, 7 is a tear on 3, and 8 is mixed with a second half, 42, that does
    // not exist.
    table.AddLinetype(6, 0, 1, 0);
    table.SetCurrentTypeAndSubtypes(LinetypeKind::Mixed, 1, 3);
    table.AddLinetype(7, 0, 1, 0);
    table.SetCurrentTypeAndSubtypes(LinetypeKind::Tear, 3, -1);
    table.AddLinetype(8, 0, 1, 0);
    table.SetCurrentTypeAndSubtypes(LinetypeKind::Mixed, 1, 42);

    platform::RecordingDevice dc;
    table.SetCurrent(6);
    table.SetPatternPens();
    // Pattern pen 0 takes subtype 1's line type and pen 1 takes subtype 2's.
    table.SelectPatternPen(dc, 0);
    EXPECT_EQ(dc.pen().colour, rgb(255, 255, 255));
    table.SelectPatternPen(dc, 1);
    EXPECT_EQ(dc.pen().colour, rgb(255, 0, 0));

    // A tear hands over to its subtype's line type.
    table.SetCurrent(7);
    table.SetPatternPens();
    table.SelectCurrentPen(dc);
    EXPECT_EQ(dc.pen().colour, rgb(255, 0, 0));

    // A mixed line type with a missing half has no pattern pens.
    table.SetCurrent(8);
    table.SetPatternPens();
    table.SelectPatternPen(dc, 0);
    EXPECT_EQ(dc.pen(), Pen::null());
}

TEST_F(LinetypeTableTest, PatternCacheGivesTheTwoHalves)
{
    table.AddLinetype(6, 0, 1, 0);
    table.SetCurrentTypeAndSubtypes(LinetypeKind::Mixed, 1, 3);
    // Data 4 and 2 are the lengths of the two halves. The expectations below show 3 falling within
    // the first half (length 4), 4 answered with the second subtype, and 5 giving length 0.
    table.SetCurrentData(4, 2, 0);
    table.CachePatternValues();
    EXPECT_EQ(table.GetPatternLength(3), 4.0);
    EXPECT_EQ(table.GetPatternSubtype(4), 3);
    EXPECT_EQ(table.GetPatternLength(5), 0.0);
    table.SetCurrent(99);
    // With no current record, the cache gives 0.
    table.CachePatternValues();
    EXPECT_EQ(table.GetPatternLength(3), 0.0);
}

TEST(LinetypeTextTest, KindsStylesAndColours)
{
    // kind selects the table: 0 for the kind bits, 1 for styles, 2 for colours.
    struct Case {
        int value;
        int kind;
        const char* text;
    } cases[] = {
        {1, 0, "standard"}, {2, 0, "internal"}, {4, 0, "display"}, {8, 0, "wave"}, {16, 0, "tear"},
        {32, 0, "mixed"}, {0, 1, "solid"}, {1, 1, "dash"}, {2, 1, "dot"}, {3, 1, "dashdot"},
        {static_cast<int>(rgb(0x12, 0xAB, 0xF0)), 2, "#12ABF0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LinetypeTable::ToText(c.value, c.kind), QLatin1String(c.text));
        // FromText is checked on the upper-case text, so it must ignore case.
        EXPECT_EQ(LinetypeTable::FromText(QLatin1String(c.text).toString().toUpper(), c.kind), c.value) << c.text;
    }
    // 3 sets two kind bits, and 7 is past the last style, so neither has a text.
    EXPECT_EQ(LinetypeTable::ToText(3, 0), QString()); // not a single bit
    EXPECT_EQ(LinetypeTable::ToText(7, 1), QString());
    EXPECT_EQ(LinetypeTable::FromText(QStringLiteral("zigzag"), 0), 0);
    EXPECT_EQ(LinetypeTable::FromText(QStringLiteral("wavy"), 1), 0);
    EXPECT_EQ(LinetypeTable::FromText(QStringLiteral("#12abf0"), 2), static_cast<int>(rgb(0x12, 0xAB, 0xF0)));
    // A colour needs the leading # and exactly six hex digits; otherwise it reads as 0.
    EXPECT_EQ(LinetypeTable::FromText(QStringLiteral("12ABF0"), 2), 0);
    EXPECT_EQ(LinetypeTable::FromText(QStringLiteral("#12ABF"), 2), 0);
    EXPECT_EQ(LinetypeTable::FromText(QStringLiteral("#GG0000"), 2), 0); // unknown digits count 0
}

TEST(LineTypeMapKeyTest, OrdersByFlagsThenValues)
{
    // Comparison goes by the third and fourth fields before the first two. a < b holds although 5
    // > -3, because a's third field is 0 and b's is 1.
    const LineTypeMapKey a{5, 1.0, 0, 0};
    const LineTypeMapKey b{-3, 0.5, 1, 0};
    const LineTypeMapKey c{-3, 0.5, 1, 1};
    const LineTypeMapKey d{-3, 0.7, 1, 1};
    EXPECT_TRUE(a < b);
    // With the third fields equal, the fourth decides b < c, and with both of those equal, the
    // second decides c < d (0.5 < 0.7).
    EXPECT_TRUE(b < c);
    EXPECT_TRUE(c < d);
    EXPECT_FALSE(d < c);
    // With the last two fields equal, the first field (1 < 2) decides before the second (9.0
    // against 0.0).
    EXPECT_TRUE((LineTypeMapKey{1, 9.0, 0, 0} < LineTypeMapKey{2, 0.0, 0, 0}));
}

} // namespace
