// Fillets of two lines, the half circle of two parallel lines and the
// fillet of two arcs: the trimmed elements, the arc, refusals that change
// nothing, the undo step.
#include "section/EditGeometry.h"
#include "section/SectionFixture.h"
#include "section/UndoTransaction.h"

#include "element/ElementTypes.h"
#include "edit/Fillets.h"
#include "edit/OwnStep.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

using sectiontest::Ends;
using sectiontest::ExpectAt;
using sectiontest::ExpectLine;
using sectiontest::ExpectSmooth;
using Fillets = sectiontest::Drawing;

// One row of the line-fillet table: the two lines, the pick on each, the radius, and the two lines
// expected afterwards. When arc is true, the row also gives the centre and radius the added arc
// must have. When arc is false, both lines must end on one shared corner node, and centre and
// arcRadius go unread.
struct LineCase {
    const char* name;
    Ends first;
    Ends second;
    die::coord pick1;
    die::coord pick2;
    double radius;
    Ends first2; // the lines afterwards
    Ends second2;
    bool arc;
    die::coord centre;
    double arcRadius;
};

// The arc in the section, if there is one.
CArc* FindArc(const Section& section)
{
    // Returns the first arc met in slot order, or nullptr. In the line tests the section holds
    // only lines at first, so any arc found is the one the fillet added.
    for (CElement* e : section) {
        if (auto* arc = dynamic_cast<CArc*>(e))
            return arc;
    }
    return nullptr;
}

// Counts the items of an undo step that have the given kind and operation, so a test can check how
// a fillet recorded its changes, such as two Replaced element items and one Added.
std::size_t ItemsOf(const UndoStep& step, int kind, UndoItem::Operation op)
{
    // count_if yields a signed count, and the cast lets it compare with the unsigned literals the
    // tests use.
    return static_cast<std::size_t>(std::count_if(step.items.begin(), step.items.end(), [&](const UndoItem& i) {
        return i.kind == kind && i.operation == op;
    }));
}

TEST_F(Fillets, TwoLinesAreTrimmedToTheTangentPointsOfTheArc)
{
    // k is √0.5. At the right-angle corner at the origin, with lines along the two diagonals, a
    // fillet of radius r touches each line r from the corner, at (±r·k, r·k), and its centre on
    // the y axis lies r·√2 = 2r·k away. For example, radius 10 gives tangents (±7.071, 7.071) and
    // centre (0, 14.142). In the obtuse case the lines meet at 135°, so the tangents lie 5 / tan
    // 67.5° = 2.0711 from the corner, at (2.0711, 0) and (−1.4645, 1.4645).
    const double k = std::sqrt(0.5);
    const LineCase cases[] = {
        {"right angle, neither line vertical", {{-5, -5}, {20, 20}}, {{5, -5}, {-20, 20}}, {15, 15}, {-15, 15}, 10,
         {{10 * k, 10 * k}, {20, 20}}, {{-10 * k, 10 * k}, {-20, 20}}, true, {0, 20 * k}, 10},
        {"radius below 0.001 joins at the corner", {{-5, -5}, {20, 20}}, {{5, -5}, {-20, 20}}, {15, 15}, {-15, 15},
         0.0005, {{0, 0}, {20, 20}}, {{0, 0}, {-20, 20}}, false, {}, 0},
        {"lines short of the corner are extended", {{5, 5}, {20, 20}}, {{-5, 5}, {-20, 20}}, {15, 15}, {-15, 15}, 2,
         {{2 * k, 2 * k}, {20, 20}}, {{-2 * k, 2 * k}, {-20, 20}}, true, {0, 4 * k}, 2},
        {"obtuse corner, the second line keeps its start", {{0, 0}, {30, 0}}, {{-10, 10}, {0, 0}}, {25, 0}, {-8, 8},
         5, {{2.0711, 0}, {30, 0}}, {{-10, 10}, {-1.4645, 1.4645}}, true, {2.0711, 5}, 5},
        {"the same corner picked the other way round", {{-10, 10}, {0, 0}}, {{0, 0}, {30, 0}}, {-8, 8}, {25, 0}, 5,
         {{-10, 10}, {-1.4645, 1.4645}}, {{2.0711, 0}, {30, 0}}, true, {2.0711, 5}, 5},
        // A vertical line keeps its direction: the corner is the true one.
        {"vertical line meets a far line", {{0, 10}, {0, 11}}, {{5, -1000}, {100, -1000}}, {0, 10.5}, {50, -1000},
         0.0005, {{0, -1000}, {0, 11}}, {{0, -1000}, {100, -1000}}, false, {}, 0},
    };
    // Each case builds its own node table, undo manager and section, so no case sees another's
    // nodes or steps, and the two lines take slots 0 and 1.
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        NodeTable nodes2;
        CUndoManager undo2(&nodes2);
        Section s(&nodes2, nullptr, &undo2);
        CElement* a = s.AddLine3(c.first.start.x, c.first.start.y, c.first.end.x, c.first.end.y, true, 1).Get();
        CElement* b = s.AddLine3(c.second.start.x, c.second.start.y, c.second.end.x, c.second.end.y, true, 1).Get();
        ASSERT_TRUE(a && b);
        // In every row each pick lies on the part of its line that is kept; for example, (15, 15)
        // lies between the tangent (7.071, 7.071) and the end (20, 20).
        ASSERT_TRUE(edittest::InOwnStep(edit::FilletTitle(s, a, b), edit::DoFillet, s, a, b, c.pick1.x, c.pick1.y,
                                        c.pick2.x, c.pick2.y, c.radius, false));
        // Ends are compared in order: a trimmed line keeps its direction, with only the end nearer
        // the corner moved.
        ExpectLine(s, 0, c.first2);
        ExpectLine(s, 1, c.second2);
        CArc* arc = FindArc(s);
        ASSERT_EQ(arc != nullptr, c.arc);
        if (!arc) {
            const auto* l1 = dynamic_cast<const CLine*>(s.GetElement(0));
            const auto* l2 = dynamic_cast<const CLine*>(s.GetElement(1));
            // With no arc, take the end each line moved to the corner, which is the end node if
            // the start stayed put. In the small-radius case both starts move from (∓5, −5) to (0,
            // 0). In the vertical case the first line's start drops from (0, 10) to (0, −1000).
            const int moved1 = c.first2.start == die::coord(c.first.start) ? l1->GetEndNode() : l1->GetStartNode();
            const int moved2 = c.second2.start == die::coord(c.second.start) ? l2->GetEndNode() : l2->GetStartNode();
            EXPECT_EQ(moved1, moved2); // one shared node at the corner
            continue;
        }
        ExpectAt(s.Point(arc->GetCenterNode()), c.centre, "arc centre");
        // The tolerance of 2e-3 covers expected values such as 2.0711, which are given to four
        // places.
        EXPECT_NEAR(arc->GetRadius(), c.arcRadius, 2e-3);
        // Smoothness is checked where each line now meets the arc, which is the end it lost.
        ExpectSmooth(s, *s.GetElement(0), *arc, c.first2.start == c.first.start ? c.first2.end : c.first2.start);
        ExpectSmooth(s, *s.GetElement(1), *arc, c.second2.start == c.second.start ? c.second2.end : c.second2.start);
    }
}

TEST_F(Fillets, OneStepOfTwoReplacedLinesAndTheAddedArcThatUndoTakesBack)
{
    CLine* a = Line(-5, -5, 20, 20);
    CLine* b = Line(5, -5, -20, 20);
    ASSERT_TRUE(edittest::InOwnStep(edit::FilletTitle(section, a, b), edit::DoFillet, section, a, b, 15, 15, -15, 15,
                                    10, true));
    // NextUndo is the step Undo would take back; the fillet must have left one with both lines
    // replaced and the arc added.
    const UndoStep* step = undo.NextUndo();
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->title, 181);
    // The lines are replaced, not changed in place: a trimmed copy takes each line's slot. This is
    // why slot 0 no longer holds a, and why Undo can put a and b themselves back.
    EXPECT_EQ(ItemsOf(*step, UndoItem::Element, UndoItem::Replaced), 2u);
    EXPECT_EQ(ItemsOf(*step, UndoItem::Element, UndoItem::Added), 1u);
    ASSERT_NE(FindArc(section), nullptr);
    EXPECT_EQ(FindArc(section)->GetNotInstanced(), 1);
    EXPECT_NE(section.GetElement(0), a); // a copy took the slot

    // One Undo takes back all three items: the original objects return to their slots with their
    // first coordinates, and the arc is gone.
    undo.Undo();
    EXPECT_EQ(section.GetElement(0), a);
    EXPECT_EQ(section.GetElement(1), b);
    EXPECT_EQ(FindArc(section), nullptr);
    ExpectLine(section, 0, {{-5, -5}, {20, 20}});
    ExpectLine(section, 1, {{5, -5}, {-20, 20}});
}

TEST_F(Fillets, WithATransactionPassedInTheItemsGoIntoTheCallersStep)
{
    CLine* a = Line(-5, -5, 20, 20);
    CLine* b = Line(5, -5, -20, 20);
    CLine* c = Line(30, 0, 40, 0);
    CLine* d = Line(30, 5, 40, 15);
    // The transaction opens a step titled 999 before either fillet runs. Given tx, DoFilletAt and
    // DoFillet add their items to that step instead of opening steps of their own.
    UndoTransaction tx(undo, 999, &section);
    // DoFilletAt names the lines by slot, found here with GetIdx, while the second fillet names
    // them by pointer.
    ASSERT_TRUE(edit::DoFilletAt(section, section.GetIdx(a), section.GetIdx(b), 15, 15, -15, 15, 2, false, tx));
    ASSERT_TRUE(edit::DoFillet(section, c, d, 38, 0, 38, 13, 1, false, tx));
    ASSERT_NE(undo.GetOpenStep(), nullptr);
    EXPECT_EQ(undo.GetOpenStep()->title, 999);
    // Two fillets make four Replaced items, two lines each.
    EXPECT_EQ(ItemsOf(*undo.GetOpenStep(), UndoItem::Element, UndoItem::Replaced), 4u);
    // Only commit closes the step, which leaves a single undo step holding both fillets.
    tx.commit();
    EXPECT_EQ(undo.GetUndoCount(), 1);
    // That one Undo reverses both fillets: slot 0 and slot 3, one line from each fillet, get their
    // first ends back.
    undo.Undo();
    ExpectLine(section, 0, {{-5, -5}, {20, 20}});
    ExpectLine(section, 3, {{30, 5}, {40, 15}});
}

TEST_F(Fillets, RefusalsChangeNothing)
{
    // A second section, with its own nodes and undo manager, supplies a line that does not belong
    // to section.
    NodeTable otherNodes;
    CUndoManager otherUndo(&otherNodes);
    Section other(&otherNodes, nullptr, &otherUndo);
    CLine* stranger = dynamic_cast<CLine*>(other.AddLine3(0, 0, 0, 30, true, 1).Get());
    CLine* a = Line(-5, -5, 20, 20);
    CLine* b = Line(5, -5, -20, 20);
    CArc* arc1 = Arc(50, 0, 40, 0, 60, 0);
    CArc* arc2 = Arc(50, 50, 40, 50, 60, 50);
    CElement* ellipse = section.AddEllipse3(0, 80, 20, 10, 0, true, 1).Get();
    CLine* flat = Line(0, 100, 10, 100);
    CLine* flatBeside = Line(20, 100, 30, 100); // on the same line: no gap
    CLine* upright = Line(0, 110, 0, 130);
    // Parallel, the second wholly behind the first's free end (10, 200).
    CLine* staggered = Line(10, 200, 20, 200);
    CLine* behind = Line(0, 192, 8, 192);
    // NaN compares false with every number, so it is a case of its own beside 0 and −1.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* name;
        CElement* first;
        CElement* second;
        double radius;
    } cases[] = {
        {"radius 0", a, b, 0},
        {"negative radius", a, b, -1},
        {"radius not a number", a, b, nan},
        {"the same line twice", a, a, 5},
        // The tangent points would lie beyond the kept ends (28.3 from the corner).
        {"radius too large for the lines", a, b, 30},
        {"an ellipse", ellipse, a, 5},
        {"a line of another section", stranger, a, 5},
        {"no element", nullptr, a, 5},
        {"parallel lines without a gap", flat, flatBeside, 5},
    };
    // Each refusal is checked against a snapshot: the same element pointers in the same order, the
    // same node count, and still no undo step. So a refusal neither edits, nor leaves nodes
    // behind, nor records an empty step.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<CElement*> before = Elements();
        const int nodesBefore = nodes.GetCount();
        EXPECT_FALSE(edittest::InOwnStep(edit::FilletTitle(section, c.first, c.second), edit::DoFillet, section,
                                         c.first, c.second, 15, 15, -15, 15, c.radius, false));
        EXPECT_EQ(Elements(), before);
        EXPECT_EQ(nodes.GetCount(), nodesBefore);
        EXPECT_EQ(undo.GetUndoCount(), 0);
    }
    // The perpendicular through the free end never meets a perpendicular line.
    EXPECT_FALSE(
        edittest::InOwnStep(edit::kTextParallelFillet, edit::DoParallelFillet, section, flat, upright, 0, 100));
    // Slot 99 lies past the ten elements of this section.
    EXPECT_FALSE(edittest::InOwnStep(edit::FilletTitle(section, section.GetElement(0), section.GetElement(99)),
                                     edit::DoFilletAt, section, 0, 99, 0, 0, 0, 0, 5, false));
    // With radius 5 no circle fits the two radius-10 arcs about (50, 0) and (50, 50). Touching
    // both from outside needs a centre within 15 of each, but the centres are 50 apart. Holding
    // either arc inside needs a radius above 10.
    const die::coord pick(0, 0);
    EXPECT_FALSE(
        edittest::InOwnStep(edit::kTextFillet, edit::DoArcArcFillet, section, arc1, arc2, &pick, &pick, 5, false));
    // A half circle there would meet the second line head on.
    const std::vector<CElement*> before = Elements();
    EXPECT_FALSE(edittest::InOwnStep(edit::FilletTitle(section, staggered, behind), edit::DoFillet, section, staggered,
                                     behind, 11, 200, 0, 0, 5, false));
    EXPECT_EQ(Elements(), before);
    EXPECT_EQ(undo.GetUndoCount(), 0);
}

TEST_F(Fillets, ParallelLinesAreClosedByAHalfCircleAtThePickedEnd)
{
    const struct {
        const char* name;
        Ends first;
        Ends second;
        die::coord pick;
        Ends first2;
        Ends second2;
        die::coord centre;
    } cases[] = {
        {"second line below", {{0, 0}, {10, 0}}, {{0, -8}, {10, -8}}, {1, 0}, {{4, 0}, {10, 0}}, {{4, -8}, {10, -8}},
         {4, -4}},
        {"second line above", {{0, 0}, {10, 0}}, {{0, 8}, {10, 8}}, {1, 0}, {{4, 0}, {10, 0}}, {{4, 8}, {10, 8}},
         {4, 4}},
        {"picked at the end", {{0, 0}, {10, 0}}, {{0, -8}, {10, -8}}, {9, 0}, {{0, 0}, {6, 0}}, {{0, -8}, {6, -8}},
         {6, -4}},
        {"free end away from the axis", {{5, 0}, {15, 0}}, {{5, -8}, {15, -8}}, {6, 0}, {{9, 0}, {15, 0}},
         {{9, -8}, {15, -8}}, {9, -4}},
        {"vertical lines of different lengths", {{0, 0}, {0, 10}}, {{8, 0}, {8, 20}}, {0, 1}, {{0, 4}, {0, 10}},
         {{8, 4}, {8, 20}}, {4, 4}},
        {"second line shorter and further on", {{0, 0}, {10, 0}}, {{6, -8}, {10, -8}}, {1, 0}, {{4, 0}, {10, 0}},
         {{4, -8}, {10, -8}}, {4, -4}},
        // Its end behind the free end is the farther from the half circle,
        // and yet the one that goes.
        {"second line reaching back past the free end", {{10, 0}, {20, 0}}, {{0, -8}, {26, -8}}, {11, 0},
         {{14, 0}, {20, 0}}, {{14, -8}, {26, -8}}, {14, -4}},
    };
    // The half circle's radius is half the gap, and its far point reaches the picked free end. In
    // "second line below" the gap is 8 and the free end is (0, 0), so the centre is (4, −4) and
    // both lines are cut back to start at x = 4. Picking (9, 0) takes the end (10, 0) instead and
    // gives centre (6, −4).
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NodeTable nodes2;
        CUndoManager undo2(&nodes2);
        Section s(&nodes2, nullptr, &undo2);
        CElement* a = s.AddLine3(c.first.start.x, c.first.start.y, c.first.end.x, c.first.end.y, true, 1).Get();
        CElement* b = s.AddLine3(c.second.start.x, c.second.start.y, c.second.end.x, c.second.end.y, true, 1).Get();
        ASSERT_TRUE(a && b);
        // The radius plays no part.
        ASSERT_TRUE(edittest::InOwnStep(edit::FilletTitle(s, a, b), edit::DoFillet, s, a, b, c.pick.x, c.pick.y, 0, 0,
                                        1, false));
        ExpectLine(s, 0, c.first2);
        ExpectLine(s, 1, c.second2);
        CArc* arc = FindArc(s);
        ASSERT_NE(arc, nullptr);
        ExpectAt(s.Point(arc->GetCenterNode()), c.centre, "centre");
        // The end that moved is where each line meets the half circle, so that is the point passed
        // to ExpectSmooth.
        const bool firstStartMoved = !(c.first2.start == c.first.start);
        const bool secondStartMoved = !(c.second2.start == c.second.start);
        ExpectSmooth(s, *s.GetElement(0), *arc, firstStartMoved ? c.first2.start : c.first2.end);
        ExpectSmooth(s, *s.GetElement(1), *arc, secondStartMoved ? c.second2.start : c.second2.end);
        ASSERT_NE(undo2.NextUndo(), nullptr);
        // The half circle is recorded under title 182, which differs from the 181 the corner
        // fillets get.
        EXPECT_EQ(undo2.NextUndo()->title, 182);
    }
}

struct ArcShape {
    die::coord centre;
    die::coord start; // the arc runs clockwise from its start to its end
    die::coord end;
};

// Adds the shape through AddArc3 and returns the new element; callers assert that it is not null.
CElement* AddArc(Section& section, const ArcShape& a)
{
    return section.AddArc3(a.centre.x, a.centre.y, a.start.x, a.start.y, a.end.x, a.end.y, true, 1).Get();
}

// Two arcs picked for a fillet.
struct ArcPair {
    const char* name;
    ArcShape first;
    ArcShape second;
    die::coord pick1;
    die::coord pick2;
    double radius;
};

// The two arcs in a drawing of their own.
struct ArcPairDrawing {
    // Members are initialised in declaration order, so nodes, undo and s exist before the
    // initialisers of a and b add the arcs. Declaring a or b above s would add arcs to an unbuilt
    // section.
    explicit ArcPairDrawing(const ArcPair& pair) : a(AddArc(s, pair.first)), b(AddArc(s, pair.second)) {}

    NodeTable nodes;
    CUndoManager undo{&nodes};
    Section s{&nodes, nullptr, &undo};
    CElement* a;
    CElement* b;
};

// Two arcs of radius 10 crossing at (7.5, 6.6144): the first from 60° to 0°
// about the origin, the second from 180° to 120° about (15, 0).
const ArcShape kRightOfOrigin{{0, 0}, {5, 8.6603}, {10, 0}};
// Both arcs lie on circles of radius 10 with centres 15 apart, so the circles cross at x = 7.5, y
// = ±√(100 − 7.5²) = ±6.6144.
const ArcShape kLeftOf15{{15, 0}, {5, 0}, {10, 8.6603}};

TEST_F(Fillets, TwoArcsAreTrimmedToTheTangentPointsOfTheFilletArc)
{
    // Take "meeting from outside". A radius-2 circle touching both radius-10 circles from outside
    // has its centre 12 from (0, 0) and from (15, 0), at (7.5, √(144 − 56.25)) = (7.5, 9.3675). It
    // touches each circle 10/12 of the way out from that circle's centre, at (6.25, 7.8062) and
    // (8.75, 7.8062). Inside each other, the fillet centre is 8 from both centres, at (7.5,
    // 2.7839), and the tangents lie 10/8 of the way out.
    const struct {
        ArcPair in;
        die::coord centre;
        die::coord t1; // tangent points
        die::coord t2;
        bool startMoves1;
        bool startMoves2;
    } cases[] = {
        // Once refused; the circle of radius 30 touches the first from
        // outside and holds the second. Of its two places, the one on the
        // right would loop round three quarters of a turn.
        {{"two arcs", {{50, 0}, {40, 0}, {60, 0}}, {{50, 50}, {40, 50}, {60, 50}}, {15, 15}, {-15, 15}, 30},
         {34.8013, 37}, {46.2003, 9.25}, {57.5993, 56.5}, false, false},
        {{"meeting from outside", kRightOfOrigin, kLeftOf15, {5.7358, 8.1915}, {9.2642, 8.1915}, 2}, {7.5, 9.3675},
         {6.25, 7.8062}, {8.75, 7.8062}, false, true},
        {{"meeting inside each other", kRightOfOrigin, kLeftOf15, {9.3969, 3.4202}, {5.6031, 3.4202}, 2},
         {7.5, 2.7839}, {9.375, 3.4799}, {5.625, 3.4799}, true, false},
        // Arcs of radius 10 about (∓20, 0), the first from 180° to 270°,
        // the second from 270° to 0°: the fillet is a half circle.
        {{"a half circle between them", {{-20, 0}, {-30, 0}, {-20, -10}}, {{20, 0}, {20, -10}, {30, 0}}, {-20, 10},
          {20, 10}, 10},
         {0, 0}, {-10, 0}, {10, 0}, false, true},
        {{"inside the larger arc, outside the smaller", {{0, 0}, {-20, 0}, {20, 0}}, {{15, 0}, {5, 0}, {25, 0}},
          {0, 20}, {10, 8.6603}, 2},
         {13.5, 11.9059}, {15, 13.2288}, {13.75, 9.9216}, false, false},
    };
    // Every case runs twice; the second run passes the arcs in the other order, with the picks
    // swapped to match. The expectations are keyed by slot, so the result must not depend on which
    // arc was picked first.
    for (const bool swapped : {false, true}) {
        for (const auto& c : cases) {
            const ArcPair& in = c.in;
            SCOPED_TRACE(in.name);
            SCOPED_TRACE(swapped ? "second arc picked first" : "first arc picked first");
            ArcPairDrawing d(in);
            Section& s = d.s;
            CElement* a = d.a;
            CElement* b = d.b;
            ASSERT_TRUE(a && b);
            const bool made = swapped
                                  ? edittest::InOwnStep(edit::FilletTitle(s, b, a), edit::DoFillet, s, b, a, in.pick2.x,
                                                        in.pick2.y, in.pick1.x, in.pick1.y, in.radius, false)
                                  : edittest::InOwnStep(edit::FilletTitle(s, a, b), edit::DoFillet, s, a, b, in.pick1.x,
                                                        in.pick1.y, in.pick2.x, in.pick2.y, in.radius, false);
            ASSERT_TRUE(made);
            // Slots 0 and 1 take the trimmed arcs, and the fillet goes into slot 2.
            const auto* fillet = dynamic_cast<const CArc*>(s.GetElement(2));
            ASSERT_NE(fillet, nullptr);
            ExpectAt(s.Point(fillet->GetCenterNode()), c.centre, "fillet centre");
            EXPECT_NEAR(die::distance(s.Point(fillet->GetCenterNode()), s.Point(fillet->GetStartNode())), in.radius,
                        2e-3);
            // It rounds the corner: clockwise from its start to its end it
            // turns by at most half a circle.
            const die::coord fromCentre = s.Point(fillet->GetStartNode()) - s.Point(fillet->GetCenterNode());
            const die::coord toCentre = s.Point(fillet->GetEndNode()) - s.Point(fillet->GetCenterNode());
            // The clockwise sweep is the start angle less the end angle, lifted into [0, 2π) when
            // negative. A start at 90° and an end at 0° give π/2, whereas the same ends taken the
            // other way round would give 3π/2 and fail.
            const double turn = std::atan2(fromCentre.y, fromCentre.x) - std::atan2(toCentre.y, toCentre.x);
            EXPECT_LE(turn < 0.0 ? turn + 2.0 * std::numbers::pi : turn, std::numbers::pi);
            const struct {
                int slot;
                const ArcShape& was;
                die::coord t;
                bool startMoves;
            } arcs[] = {{0, in.first, c.t1, c.startMoves1}, {1, in.second, c.t2, c.startMoves2}};
            for (const auto& arc : arcs) {
                const auto* now = dynamic_cast<const CArc*>(s.GetElement(arc.slot));
                ASSERT_NE(now, nullptr);
                ExpectAt(s.Point(now->GetStartNode()), arc.startMoves ? arc.t : arc.was.start, "arc start");
                ExpectAt(s.Point(now->GetEndNode()), arc.startMoves ? arc.was.end : arc.t, "arc end");
                ExpectAt(s.Point(now->GetCenterNode()), arc.was.centre, "arc centre");
                ExpectSmooth(s, *now, *fillet, arc.t);
            }
            // Arcs are recorded as lines are: two Replaced items, one Added item and title 181.
            // One Undo returns a and b to their slots and empties slot 2.
            const UndoStep* step = d.undo.NextUndo();
            ASSERT_NE(step, nullptr);
            EXPECT_EQ(step->title, 181);
            EXPECT_EQ(ItemsOf(*step, UndoItem::Element, UndoItem::Replaced), 2u);
            EXPECT_EQ(ItemsOf(*step, UndoItem::Element, UndoItem::Added), 1u);
            d.undo.Undo();
            EXPECT_EQ(s.GetElement(0), a);
            EXPECT_EQ(s.GetElement(1), b);
            EXPECT_EQ(s.GetElement(2), nullptr);
        }
    }
}

// A whole circle (clockwise from its top) runs on from its tangent point
// the way the fillet leaves it, up to where the other crosses it, wherever
// its top lies; with no crossing it stays whole from the tangent point.
TEST_F(Fillets, AWholeCircleKeepsThePartUpToTheOtherArc)
{
    // Start equal to end, at the top of each circle, gives a whole circle.
    const ArcShape wholeAtOrigin{{0, 0}, {0, 10}, {0, 10}};
    const ArcShape wholeAt15{{15, 0}, {15, 10}, {15, 10}};
    const struct {
        ArcPair in;
        Ends first; // the two afterwards
        Ends second;
    } cases[] = {
        // The circles cross at (7.5, ±6.6144); the fillet rounds the upper
        // notch between them, and each keeps its outer part.
        {{"two whole circles", wholeAtOrigin, wholeAt15, {5.7358, 8.1915}, {9.2642, 8.1915}, 2},
         {{7.5, -6.6144}, {6.25, 7.8062}}, {{8.75, 7.8062}, {7.5, -6.6144}}},
        // The arc left of (15, 0) is trimmed to end above the crossing.
        {{"a whole circle and an arc", wholeAtOrigin, kLeftOf15, {5.7358, 8.1915}, {9.2642, 8.1915}, 2},
         {{6.25, 7.8062}, {6.25, 7.8062}}, {{8.75, 7.8062}, {10, 8.6603}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in.name);
        ArcPairDrawing d(c.in);
        ASSERT_TRUE(edittest::InOwnStep(edit::kTextFillet, edit::DoFillet, d.s, d.a, d.b, c.in.pick1.x, c.in.pick1.y,
                                        c.in.pick2.x, c.in.pick2.y, c.in.radius, false));
        const auto* fillet = dynamic_cast<const CArc*>(d.s.GetElement(2));
        ASSERT_NE(fillet, nullptr);
        // Both cases use circles of radius 10 about (0, 0) and (15, 0) with radius 2, so the
        // fillet centre is the (7.5, 9.3675) of "meeting from outside".
        ExpectAt(d.s.Point(fillet->GetCenterNode()), {7.5, 9.3675}, "fillet centre");
        // In the second case the arc about (15, 0) covers 120° to 180°. That holds the upper
        // crossing but not the lower one, which lies at about 221° from (15, 0). So the whole
        // circle meets no crossing on the part it keeps, and it starts and ends at its tangent
        // point (6.25, 7.8062).
        for (const auto& [slot, ends] : {std::pair{0, c.first}, std::pair{1, c.second}}) {
            const auto* now = dynamic_cast<const CArc*>(d.s.GetElement(slot));
            ASSERT_NE(now, nullptr);
            ExpectAt(d.s.Point(now->GetStartNode()), ends.start, "start");
            ExpectAt(d.s.Point(now->GetEndNode()), ends.end, "end");
        }
    }
}

TEST_F(Fillets, TwoArcsAreRefusedWithNothingChangedWhereNoFilletFits)
{
    // In the concentric case the arcs lie on circles of radius 10 and 20 about the origin. A
    // radius-2 circle touching both would need a centre 10 ± 2 and 20 ± 2 from the origin at once,
    // and no such centre exists.
    const ArcPair cases[] = {
        // Every circle of radius 40 touches the circles off the arcs.
        {"radius too large", kRightOfOrigin, kLeftOf15, {5.7358, 8.1915}, {9.2642, 8.1915}, 40},
        // Short arcs on the far sides of circles that cross at (7.5, ±6.6).
        {"tangent point off a sweep", {{0, 0}, {-9.8481, -1.7365}, {-9.8481, 1.7365}},
         {{15, 0}, {24.8481, 1.7365}, {24.8481, -1.7365}}, {-10, 0}, {25, 0}, 2},
        {"concentric arcs", {{0, 0}, {-10, 0}, {10, 0}}, {{0, 0}, {-20, 0}, {20, 0}}, {0, 10}, {0, 20}, 2},
    };
    for (const ArcPair& c : cases) {
        SCOPED_TRACE(c.name);
        ArcPairDrawing d(c);
        ASSERT_TRUE(d.a && d.b);
        // Counts are taken after the arcs were added, so only what the refused fillet could have
        // added is compared. Slots 0 and 1 must still hold the very same objects, and slot 2 must
        // hold nothing.
        const int nodesBefore = d.nodes.GetCount();
        const int steps = d.undo.GetUndoCount();
        EXPECT_FALSE(edittest::InOwnStep(edit::FilletTitle(d.s, d.a, d.b), edit::DoFillet, d.s, d.a, d.b, c.pick1.x,
                                         c.pick1.y, c.pick2.x, c.pick2.y, c.radius, false));
        EXPECT_EQ(d.s.GetElement(0), d.a);
        EXPECT_EQ(d.s.GetElement(1), d.b);
        EXPECT_EQ(d.s.GetElement(2), nullptr);
        EXPECT_EQ(d.nodes.GetCount(), nodesBefore);
        EXPECT_EQ(d.undo.GetUndoCount(), steps);
    }
}

} // namespace
