/*
 * Exercises the element slot table of a section through the shared Drawing fixture, which supplies
 * the section, its node table, its undo manager and the Line and Arc helpers. The tests cover what
 * a new section starts with, how GetFirstNullElement hands out slots and grows the capacity, how
 * holes left by deletion are reused and skipped, and how iterators compare. They also check that
 * Section::CreateElement copies an element without placing it in a table, and that deletion with
 * no open undo step destroys the element.
 */
#include "section/SectionFixture.h"

namespace {

using sectiontest::Drawing;
using SectionTable = Drawing;

TEST_F(SectionTable, ANewSectionIsEmptyWithInstanceZeroAndDefaultLayoutRecords)
{
    EXPECT_EQ(section.GetSlotsInUse(), 0);
    EXPECT_EQ(section.begin(), section.end());
    ASSERT_EQ(section.GetInstanceCount(), 1);
    const CInstance& zero = section.GetInstance(0);
    EXPECT_FALSE(zero.identity);
    // Instance zero has its identity flag false, yet its Transform still returns the point
    // unchanged: (12.5, -3) comes back as (12.5, -3).
    EXPECT_EQ(zero.Transform({12.5, -3}).x, 12.5);
    EXPECT_EQ(zero.Transform({12.5, -3}).y, -3);
    EXPECT_TRUE(section.IsVisible());
    EXPECT_FALSE(section.IsLocked());
    for (const AutoInstance* record : {&section.GetRows(), &section.GetColumns()}) {
        EXPECT_EQ(record->angle, 180.0);
        EXPECT_EQ(record->count, 1);
        EXPECT_FALSE(record->rotateAlternate);
    }
}

TEST_F(SectionTable, SlotsAreHandedOutInOrderAndTheCapacityGrowsAtTheTenth)
{
    const struct {
        int slot;
        int capacityAfter;
    } allocations[] = {{0, 10}, {1, 10}, {2, 10}, {3, 10}, {4, 10}, {5, 10}, {6, 10}, {7, 10}, {8, 10}, {9, 510}};
    for (const auto& a : allocations) {
        // Asking only reports a free slot and reserves it; ExchangeSlot then fills it.
        const int slot = section.GetFirstNullElement();
        EXPECT_EQ(slot, a.slot);
        EXPECT_EQ(section.GetElementCapacity(), a.capacityAfter) << a.slot;
        EXPECT_LT(section.GetSlotsInUse(), section.GetElementCapacity());
        (void)section.ExchangeSlot(slot, std::make_unique<CLine>(&nodes, nullptr, 0));
    }
}

TEST_F(SectionTable, HolesAreReusedLowestFirstAndSkippedByIteration)
{
    std::vector<CLine*> lines;
    for (int i = 0; i < 10; ++i)
        lines.push_back(Line(0, i, 100, i));
    section.DeleteElement(lines[7]);
    section.DeleteElement(lines[3]);

    std::vector<int> visited;
    // Iteration visits occupied slots only, so the holes at 3 and 7 are skipped.
    for (ElementIterator it = section.begin(); it.NotEqual(section.end()); it.Next())
        visited.push_back(it.GetIndex());
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 4, 5, 6, 8, 9}));

    EXPECT_EQ(section.GetFirstNullElement(), 3);
    // A slot the caller leaves empty stays a hole and comes back next time.
    EXPECT_EQ(section.GetFirstNullElement(), 3);
    CLine* refill = Line(0, 20, 100, 20);
    EXPECT_EQ(section.GetElement(3), refill);
    // With slot 3 refilled, the lowest hole is now 7.
    EXPECT_EQ(section.GetFirstNullElement(), 7);
    // Slots in use counts up to the highest slot handed out, holes included, so it stays at 10
    // while slot 7 is empty.
    EXPECT_EQ(section.GetSlotsInUse(), 10);
    EXPECT_EQ(section.GetFirstNullElement(), 7);
    (void)section.ExchangeSlot(7, std::make_unique<CLine>(&nodes, nullptr, 0));
    EXPECT_EQ(section.GetFirstNullElement(), 10);
    // Handing out slot 10 raised the count to 11 even though the slot is still empty.
    EXPECT_EQ(section.GetSlotsInUse(), 11);
    // The empty slot left at the end is the lowest free one: a new element
    // goes there, not after it.
    CLine* last = Line(0, 30, 100, 30);
    EXPECT_EQ(section.GetElement(10), last);
    EXPECT_EQ(section.GetSlotsInUse(), 11);
}

TEST_F(SectionTable, IteratorsCompareByTableAndPosition)
{
    // This second section shares the same node table and undo manager, but iterators of one never
    // equal those of the other.
    Section other(&nodes, nullptr, &undo);
    // A default iterator has index -1 and is not at the end of any table.
    ElementIterator unset;
    EXPECT_EQ(unset.GetIndex(), -1);
    EXPECT_FALSE(unset.AtEnd());
    EXPECT_EQ(section.end(), section.end());
    EXPECT_TRUE(section.end().NotEqual(other.end()));

    Line(0, 0, 10, 0);
    Line(0, 5, 10, 5);
    ElementIterator first = section.begin();
    ElementIterator copy = first;
    EXPECT_EQ(first, copy);
    copy.Next();
    EXPECT_TRUE(first.NotEqual(copy));
    EXPECT_EQ(copy.GetIndex(), 1);
    copy.Next();
    EXPECT_EQ(copy, section.end());
    EXPECT_EQ(copy.GetIndex(), -1);
    // An end iterator taken before the table grows still ends it.
    const ElementIterator oldEnd = section.end();
    Line(0, 9, 10, 9);
    // The end iterator does not remember the table's size, so one taken before a line is added
    // still equals the new end.
    EXPECT_EQ(oldEnd, section.end());
}

TEST_F(SectionTable, TheCopyFactoryMakesAnEqualObjectOfTheSameClass)
{
    CLine* line = Line(1, 2, 30, 4);
    CArc* arc = Arc(0, 0, 10, 0, 0, 10);
    ASSERT_NE(line, nullptr);
    ASSERT_NE(arc, nullptr);
    line->SetLineType(7);

    // The copy keeps the class, nodes, line type and section of the source but sits in no slot.
    std::unique_ptr<CElement> lineCopy = Section::CreateElement(*line);
    auto* l = dynamic_cast<CLine*>(lineCopy.get());
    ASSERT_NE(l, nullptr);
    EXPECT_NE(l, line);
    EXPECT_EQ(l->GetStartNode(), line->GetStartNode());
    EXPECT_EQ(l->GetEndNode(), line->GetEndNode());
    EXPECT_EQ(l->GetLineType(), 7);
    EXPECT_EQ(l->GetSection(), &section);

    std::unique_ptr<CElement> arcCopy = Section::CreateElement(*arc);
    auto* a = dynamic_cast<CArc*>(arcCopy.get());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetCenterNode(), arc->GetCenterNode());
    EXPECT_EQ(a->GetEndNode(), arc->GetEndNode());
    EXPECT_EQ(section.GetIdx(a), -1); // in no table
}

TEST_F(SectionTable, TheFullNameOfALayerIsItsName)
{
    section.setName(QStringLiteral("Cut/Crease"));
    EXPECT_EQ(section.GetFullName(), QStringLiteral("Cut/Crease"));
}

TEST_F(SectionTable, DeletingWithoutAStepDestroysTheElementAndIgnoresStrangers)
{
    CLine* line = Line(0, 0, 100, 0);
    // This line was never added to the section, so deleting it leaves the table unchanged.
    CLine stranger(&nodes, nullptr, 0);
    section.DeleteElement(&stranger);
    EXPECT_EQ(section.GetIdx(line), 0);
    section.DeleteElement(line); // no step open: the leak checker sees it go
    EXPECT_EQ(section.begin(), section.end());
    EXPECT_EQ(undo.GetUndoCount(), 0);
}

} // namespace
