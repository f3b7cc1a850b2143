// The outline builder over a section: the segment graph and its contours.
#include "section/SectionFixture.h"

#include "element/ElementTypes.h"
#include "edit/Outline.h"
#include "edit/OwnStep.h"
#include "edit/PickAsWhole.h"

#include <cmath>

namespace {

class OutlineContours : public sectiontest::Drawing {
protected:
    void Rectangle(double x1, double y1, double x2, double y2)
    {
        Line(x1, y1, x2, y1);
        Line(x2, y1, x2, y2);
        Line(x2, y2, x1, y2);
        Line(x1, y2, x1, y1);
    }
    // Twice the signed area of the segments in their order (negative:
    // clockwise), checking that each starts where the one before ends.
    static double SignedArea(const OutlineBuilder& b)
    {
        double sum = 0.0;
        for (int s = 0; s < b.Count(); ++s) {
            const OutlineBuilder::Segment& seg = b.GetSegment(s);
            const OutlineBuilder::Segment& next = b.GetSegment((s + 1) % b.Count());
            EXPECT_LT(die::distance(seg.to, next.from), 0.01) << s;
            sum += seg.from.x * seg.to.y - seg.to.x * seg.from.y;
        }
        return sum;
    }

    SectionOutline source{section};
    OutlineBuilder builder{&source};
    void SetUp() override { builder.SetTakeAll(true); }
};

TEST_F(OutlineContours, ARectangleIsItsOwnContourClockwise)
{
    Rectangle(0, 0, 10, 10);
    ASSERT_EQ(builder.CollectContours(-1), 4);
    ASSERT_TRUE(builder.FindContour(1, 2));
    EXPECT_EQ(builder.Contours().Row(0).value, 1);
    builder.ApplyContour();
    EXPECT_EQ(builder.ContourKind(), 1);
    ASSERT_EQ(builder.Count(), 4);
    EXPECT_EQ(builder.Contours().Count(), 0);
    EXPECT_DOUBLE_EQ(SignedArea(builder), -200.0);
}

TEST_F(OutlineContours, TwoRectanglesSharingAnEdgeGiveTheirOuterBoundary)
{
    Rectangle(0, 0, 10, 10);
    Rectangle(10, 0, 20, 10);
    // The shared edge is there twice: one goes.
    ASSERT_EQ(builder.CollectContours(-1), 7);
    ASSERT_TRUE(builder.FindContour(1, 2));
    builder.ApplyContour();
    EXPECT_EQ(builder.ContourKind(), 2);
    ASSERT_EQ(builder.Count(), 6);
    EXPECT_DOUBLE_EQ(std::abs(SignedArea(builder)), 400.0);
}

TEST_F(OutlineContours, OpenChainsGoAndCrossingsSplit)
{
    Rectangle(0, 0, 10, 10);
    Line(10, 5, 20, 5);  // sticking out: the right edge splits where it starts
    Line(5, -5, 5, 5);   // crossing the bottom edge in its middle
    Line(0, 10.01, -5, 15); // touching a corner within 0.02 of its own end
    EXPECT_EQ(builder.CollectContours(-1), 6);
    for (const OutlineBuilder::Segment& s : builder.Segments()) {
        EXPECT_FALSE(s.from.x > 10.5 || s.to.x > 10.5);
        EXPECT_FALSE(s.from.y < -0.5 || s.to.y < -0.5);
        EXPECT_FALSE(s.from.x < -0.5 || s.to.x < -0.5);
        EXPECT_GE(s.sourceSlot, 0);
    }
}

// Each segment carries whether its owner is an arc, through the splits at
// crossings and the contour's reordering: the offset reads no owner again.
TEST_F(OutlineContours, EachSegmentTellsWhetherItsOwnerIsAnArc)
{
    Rectangle(0, 0, 10, 10);
    Arc(5, 10, 0, 10, 10, 10); // the upper half circle over the top side
    Line(6.3, 5, 6.3, 20);     // through the top side and a chord of the arc
    const auto expectFlags = [&] {
        int arcs = 0;
        for (const OutlineBuilder::Segment& s : builder.Segments()) {
            ASSERT_NE(s.owner, nullptr);
            EXPECT_EQ(s.ownerArc, s.owner->GetTypeId() == ElementTypeId::Arc) << s.sourceSlot;
            arcs += s.ownerArc ? 1 : 0;
        }
        EXPECT_GT(arcs, 1);
    };
    ASSERT_GT(builder.CollectContours(-1), 6);
    expectFlags();
    ASSERT_TRUE(builder.FindContour(1, 2));
    builder.ApplyContour();
    expectFlags();
}

TEST_F(OutlineContours, OnlyWhatTheFilterAndTheSelectionGiveIsFed)
{
    Rectangle(0, 0, 10, 10);
    CLine* other = Line(20, 0, 30, 0);
    other->SetLineType(2);
    builder.SetTakeAll(false);
    EXPECT_EQ(builder.CollectContours(-1), 0);
    EXPECT_FALSE(builder.FindContour(1, 2));
    builder.SetTakeAll(true);
    EXPECT_EQ(builder.CollectContours(2), 0); // one line of type 2: no closed path
    EXPECT_EQ(builder.CollectContours(1), 4);
}

TEST_F(OutlineContours, WithPlacementsEachInstanceIsFed)
{
    Rectangle(0, 0, 10, 10);
    section.NewInstance(20, 0, 0);
    builder.SetUsePlacements(true);
    EXPECT_EQ(builder.CollectContours(-1), 8);
}

TEST_F(OutlineContours, APickedPointGivesTheSmallestContourAroundIt)
{
    Rectangle(0, 0, 30, 30);
    Rectangle(10, 10, 20, 20);
    ASSERT_EQ(builder.CollectContours(-1), 8);
    EXPECT_FALSE(builder.PickContourAt(50, 5));
    EXPECT_FALSE(builder.PickContourAt(5, 40));
    ASSERT_TRUE(builder.PickContourAt(15, 15));
    EXPECT_EQ(builder.Contours().Row(0).value, 1);
    builder.ApplyContour();
    ASSERT_EQ(builder.Count(), 4);
    EXPECT_DOUBLE_EQ(SignedArea(builder), 200.0); // counter-clockwise
    for (const OutlineBuilder::Segment& s : builder.Segments())
        EXPECT_TRUE(s.from.x >= 10 && s.from.x <= 20 && s.from.y >= 10 && s.from.y <= 20);
}

TEST_F(OutlineContours, TheSegmentTableKeepsItsLinksThroughRemovalAndSwaps)
{
    Rectangle(0, 0, 10, 10);
    ASSERT_EQ(builder.CollectContours(-1), 4);
    // Every segment is linked at each end to exactly its neighbour.
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(builder.GetSegment(s).startNeighbours.size(), 1u);
        EXPECT_EQ(builder.GetSegment(s).endNeighbours.size(), 1u);
    }
    builder.SwapSegments(0, 2);
    const auto linked = [&](int a, int b) {
        const auto& s = builder.GetSegment(a);
        return std::count(s.startNeighbours.begin(), s.startNeighbours.end(), b)
               + std::count(s.endNeighbours.begin(), s.endNeighbours.end(), b);
    };
    for (int s = 0; s < 4; ++s) {
        for (int t = 0; t < 4; ++t)
            EXPECT_EQ(linked(s, t), linked(t, s)) << s << t;
    }
    builder.RemoveSegmentAndLinks(1, false);
    ASSERT_EQ(builder.Count(), 3);
    for (const OutlineBuilder::Segment& s : builder.Segments()) {
        for (int n : s.startNeighbours)
            EXPECT_LT(n, 3);
        for (int n : s.endNeighbours)
            EXPECT_LT(n, 3);
    }
}

} // namespace

// A die with figures far apart (so that a click's window has to grow, and
// the column above a click far below a figure is searched further up),
// touching and crossing figures, an arc, a loose rule below a figure, and
// long rules of a grid across one part of it: the contour picked from the
// groups near a point is the one picked from the whole layer's graph,
// segment for segment.
class PickNearThePoint : public OutlineContours {
protected:
    void SetUp() override
    {
        OutlineContours::SetUp();
        Rectangle(0, 0, 30, 30);
        Rectangle(10, 10, 20, 20);
        Rectangle(30, 0, 60, 30);  // shares a side with the first
        Line(-5, 15, 70, 15);      // crosses both
        Line(-5, -3.3, 70, 27.1);  // and again, askew
        Rectangle(900, 900, 930, 960);
        Line(905, 850, 925, 850); // loose: it closes no contour
        Arc(1500, 100, 1520, 100, 1520, 100); // a circle
        // The grid: rules 40 mm apart, 20 mm past the outer ones.
        for (int k = 0; k <= 6; ++k) {
            Line(2000 + 40 * k, -20, 2000 + 40 * k, 260);
            Line(1980, 40 * k, 2260, 40 * k);
        }
    }
};

TEST_F(PickNearThePoint, TheContourIsTheOneOfTheWholeGraph)
{
    const die::coord points[] = {{15, 15}, {5, 5}, {5, 20}, {45, 5}, {45, 25}, {915, 930}, {1500, 100},
                                 {1510, 150}, {2020, 20}, {2100, 130}, {2040, 130}, {2100, 120}, {2270, 100},
                                 {500, 500}, {-100, 10},
                                 // The rectangle 100, 400 (the rule first)
                                 // and 600 mm above the point, the circle
                                 // 380 mm.
                                 {915, 800}, {915, 500}, {915, 300}, {1505, -300}};
    for (const die::coord& p : points)
        edittest::ExpectPickAsWhole(source, p);
}

// A click exactly on a rule of the grid: the ray runs along the rule and
// meets the crossing rules only at their ends, so there is no contour; the
// outline is refused and the layer keeps what it had.
TEST_F(PickNearThePoint, AClickOnAGridRuleMakesNoOutline)
{
    const int before = section.GetSlotsInUse();
    EXPECT_EQ(edittest::InOwnStep(edit::kTextOutline, edit::DoOutlineByPoint, section, 5.0, -1, 2, 0.0, true, true,
                                  false, 2080.0, 100.0),
              -1.0);
    EXPECT_EQ(section.GetSlotsInUse(), before);
}
