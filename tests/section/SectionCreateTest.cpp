#include "section/SectionFixture.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <utility>

namespace {

using sectiontest::Drawing;
using SectionCreate = Drawing;

// AddPlainLine (an import's) refuses what AddLine3 refuses, each point
// checked before any node is added.
TEST_F(SectionCreate, LinesThatMakeNoRuleAreRefusedAndAddNothing)
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double x1, y1, x2, y2;
        bool made;
    } cases[] = {
        {0, 0, 100, 0, true},
        {10, 10, 10, 10, false},     // zero length
        {20, 20, 20.002, 20, false}, // both ends merge into one node
        {30, 30, 30.004, 30, true},
        {40, 40, inf, 40, false},    // no node can hold the end
        {50, 50, 1e12, 50, false},
        {3e6, 60, 60, 60, false},    // nor the start, beyond the micrometres an int32 holds
    };
    for (const bool plain : {false, true}) {
        const double dy = plain ? 1000 : 0; // apart from the first pass's nodes
        for (const auto& c : cases) {
            const int nodesBefore = nodes.GetCount();
            const int slotsBefore = section.GetSlotsInUse();
            const bool made = plain ? section.AddPlainLine(c.x1, c.y1 + dy, c.x2, c.y2 + dy, 1) >= 0
                                    : section.AddLine3(c.x1, c.y1 + dy, c.x2, c.y2 + dy, true, 1).NotEqual(section.end());
            EXPECT_EQ(made, c.made) << c.x1 << " plain " << plain;
            if (!c.made) {
                EXPECT_EQ(section.GetSlotsInUse(), slotsBefore) << c.x1;
            }
            if (!c.made && c.y1 >= 40) {
                EXPECT_EQ(nodes.GetCount(), nodesBefore) << c.x1 << " plain " << plain;
            }
        }
    }
    EXPECT_EQ(Elements().size(), 4u);
}

TEST_F(SectionCreate, PlainElementsHaveNoBridgesAndTheGivenLineType)
{
    const int line = section.AddPlainLine(0, 0, 100, 0, 5);
    const int arc = section.AddPlainArc(0, 0, 10, 0, 0, 10, 6);
    ASSERT_GE(line, 0);
    ASSERT_GE(arc, 0);
    for (const auto& [slot, lineType] : {std::pair{line, 5}, std::pair{arc, 6}}) {
        const CElement* e = section.GetElement(slot);
        EXPECT_EQ(e->GetLineType(), lineType);
        EXPECT_EQ(e->GetPtg(), 2.0);
        EXPECT_EQ(e->GetBridgeMode(), BridgeMode::ByCount);
        EXPECT_EQ(e->GetAutoCount(), 0);
        EXPECT_EQ(e->GetBridges().Count(), 0);
        EXPECT_EQ(e->GetSection(), &section);
    }
    // The arc's centre merged with the line's start node; a centre no node
    // can hold is refused.
    EXPECT_EQ(section.GetElement(arc)->GetNode(2), section.GetElement(line)->GetNode(0));
    EXPECT_LT(section.AddPlainArc(3e6, 0, 10, 0, 0, 10, 6), 0);
}

TEST_F(SectionCreate, ANewLineTakesTheGivenLineTypeAndItsBridgesByRule)
{
    CElement* e = section.AddLine3(0, 0, 100, 0, true, 5).Get();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->GetLineType(), 5);
    EXPECT_EQ(e->GetPtg(), 2.0);
    EXPECT_EQ(e->GetBridgeMode(), BridgeMode::ByRule);
    EXPECT_EQ(e->GetSection(), &section);
}

TEST_F(SectionCreate, MergingSharesTheJointNode)
{
    CLine* a = Line(0, 0, 50, 0);
    CLine* b = Line(50, 0, 50, 50);
    CLine* c = Line(50, 50, 0, 50, false);
    CLine* d = Line(0, 50, 0, 100, false);
    ASSERT_TRUE(a && b && c && d);
    EXPECT_EQ(a->GetEndNode(), b->GetStartNode());
    EXPECT_NE(c->GetEndNode(), d->GetStartNode());
    EXPECT_EQ(At(c->GetEndNode()).x, At(d->GetStartNode()).x);
}

TEST_F(SectionCreate, AnArcsEndGoesOntoTheCircleThroughTheStart)
{
    CArc* arc = Arc(0, 0, 10, 0, 0, 5);
    ASSERT_NE(arc, nullptr);
    EXPECT_NEAR(At(arc->GetEndNode()).x, 0, 1e-9);
    EXPECT_NEAR(At(arc->GetEndNode()).y, 10, 1e-9);

    CArc* circle = Arc(100, 0, 110, 0, 110, 0);
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->GetEndNode(), circle->GetStartNode());
    EXPECT_EQ(circle->GetBridgeMode(), BridgeMode::ByRule);
}

// The creation takes the end's direction it worked out for placing the end
// when the end node lies at that offset: on random arcs (whole micrometres,
// points off them, ends on the axes, whole circles, ends merged with other
// nodes) the arc holds bit for bit what working it out on its nodes gives.
TEST_F(SectionCreate, AnArcHoldsTheAnglesItsNodesGive)
{
    std::mt19937 random(5);
    std::uniform_int_distribution<int> micrometres(-20000, 20000), kind(0, 5);
    auto value = [&] {
        const int k = kind(random);
        const double mm = micrometres(random) / 1000.0;
        return k == 0 ? 0.0 : k == 1 ? mm + 0.0004 : k == 2 ? std::round(mm) : mm;
    };
    int made = 0;
    for (int i = 0; i < 3000; ++i) {
        const double cx = value(), cy = value(), sx = value(), sy = value();
        const bool circle = i % 10 == 0;
        const double ex = circle ? sx : value(), ey = circle ? sy : value();
        CArc* arc = Arc(cx, cy, sx, sy, ex, ey);
        if (arc == nullptr)
            continue;
        ++made;
        const double r = arc->GetRadius(), a = arc->GetStartAngle(), b = arc->GetEndAngle();
        arc->Recalculate();
        ASSERT_EQ(std::bit_cast<uint64_t>(arc->GetRadius()), std::bit_cast<uint64_t>(r)) << i;
        ASSERT_EQ(std::bit_cast<uint64_t>(arc->GetStartAngle()), std::bit_cast<uint64_t>(a)) << i;
        ASSERT_EQ(std::bit_cast<uint64_t>(arc->GetEndAngle()), std::bit_cast<uint64_t>(b)) << i;
    }
    EXPECT_GT(made, 2000);
}

TEST_F(SectionCreate, EveryCreationIsOneItemUnlessRecordingIsOff)
{
    undo.Open(170, &section);
    CLine* line = Line(0, 0, 100, 0);
    int elementItems = 0;
    for (const UndoItem& item : undo.GetOpenStep()->items) {
        if (item.kind == UndoItem::Element) {
            ++elementItems;
            EXPECT_EQ(item.newElement, line);
            EXPECT_EQ(item.operation, UndoItem::Added);
            EXPECT_EQ(item.index, 0);
        }
    }
    EXPECT_EQ(elementItems, 1);

    section.SetUndoRecording(false);
    const std::size_t before = undo.GetOpenStep()->items.size();
    Line(0, 10, 100, 10);
    EXPECT_EQ(undo.GetOpenStep()->items.size(), before + 2); // its two new nodes only
    // A copy into the section is recorded whatever the flag says.
    const int slot = section.CopyElement(*line);
    EXPECT_EQ(slot, 2);
    EXPECT_EQ(undo.GetOpenStep()->items.back().newElement, section.GetElement(2));
    undo.Close();
}

TEST_F(SectionCreate, TheNodeIndexFormsLinkAndRecordOnly)
{
    const int a = nodes.AddPoint(0, 0, true);
    const int b = nodes.AddPoint(10, 0, true);
    const int c = nodes.AddPoint(0, 10, true);
    undo.Open(1, &section);
    const int lineSlot = section.AddLine0(a, b);
    const int arcSlot = section.AddArc0(b, c, a);
    auto* line = dynamic_cast<CLine*>(section.GetElement(lineSlot));
    auto* arc = dynamic_cast<CArc*>(section.GetElement(arcSlot));
    ASSERT_TRUE(line && arc);
    EXPECT_EQ(line->GetStartNode(), a);
    EXPECT_EQ(line->GetEndNode(), b);
    EXPECT_EQ(arc->GetStartNode(), b);
    EXPECT_EQ(arc->GetEndNode(), c);
    EXPECT_EQ(arc->GetCenterNode(), a);
    EXPECT_EQ(arc->GetSection(), &section);
    EXPECT_EQ(undo.GetOpenStep()->items.size(), 2u);
    undo.Close();
}

} // namespace
