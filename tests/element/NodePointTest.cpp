/*
 * Tests of CNodePoint built on nodetest::Drawing, which makes absolute nodes with Absolute and
 * parametric ones with Parametric and a maker callback, and gives access to the node table,
 * variables and origin slot. Each test builds nodes, marks the table's cache invalid where
 * evaluated positions are read, then checks positions, stored micrometres, use counts or names.
 * The cases cover each kind's formula, circle intersection, rotation, micrometre rounding and
 * range limits, Convert, reference loops, long chains, use counting, placed positions and names
 * written on first read. A randomized test compares every node against a recursive restatement of
 * its kind.
 */
#include "element/Micrometres.h"
#include "element/NodeEvaluation.h"
#include "element/NodeRecord.h"
#include "element/NodePoint.h"
#include "element/NodeTable.h"
#include "geometry/Instance.h"
#include "platform/CFormat.h"

#include "NodeTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <numbers>
#include <random>
#include <vector>

using nodetest::Drawing;

TEST(NodePoint, KindsLieWhereTheirFormulasPutThem)
{
    struct Case {
        const char* what;
        int kind;
        QString f1, f2; // dx/dy, distance/angle, d1/d2
        bool separate;
        double wantX, wantY;
    };
    // Worked values: the offset adds A/10 = 50 and -B/100 = -3 to base (10, 20), giving (60, 17).
    // The two distances 30 and 40 from (0,0) and (50,0) give x = (900 - 1600 + 2500) / 100 = 18
    // and |y| = 24. With 10 and 10 the circles cover 0..10 and 40..50 on X, so the wanted point is
    // 25. One distance 30 for both gives x = 25 and y = -sqrt(900 - 625).
    const Case cases[] = {
        {"offset", NodeKind::Offset, "A/10", "-B/100", false, 10 + 50, 20 - 3},
        {"polar 90 degrees", NodeKind::Polar, "5", "90", false, 10, 25},
        {"polar 180 degrees", NodeKind::Polar, "H", "180", false, 10 - 100, 20},
        {"two distances right of p1->p2", NodeKind::TwoDistances, "30", "40", true, 18, -24},
        {"negative first distance: left", NodeKind::TwoDistances, "-30", "40", true, 18, 24},
        {"circles apart: middle of the gap", NodeKind::TwoDistances, "10", "10", true, 25, 0},
        {"one distance for both", NodeKind::TwoDistances, "30", "99", false, 25, -std::sqrt(900.0 - 625.0)},
    };
    // Each case gets a fresh drawing, so the slots and variables of one case never reach another.
    for (const Case& c : cases) {
        Drawing d;
        d.SetVariable("A", "500");
        d.SetVariable("B", "300");
        d.SetVariable("H", "100");
        const int base = d.Absolute(10, 20);
        const int p1 = d.Absolute(0, 0);
        const int p2 = d.Absolute(50, 0);
        const int n = d.Parametric([&](CNodePoint& node) {
            if (c.kind == NodeKind::Offset)
                node.MakeOffset(&d.Node(base), c.f1, c.f2);
            else if (c.kind == NodeKind::Polar)
                node.MakePolar(&d.Node(base), c.f1, c.f2);
            else if (c.separate)
                node.MakeAtTwoDistances(&d.Node(p1), &d.Node(p2), c.f1, c.f2);
            else
                node.MakeEquidistant(&d.Node(p1), &d.Node(p2), c.f1);
        });
        // The node is marked invalid after it is made, so the reads below evaluate its formulas.
        d.nodes.SetCacheValid(false);
        EXPECT_NEAR(d.Node(n).GetX(), c.wantX, 1e-9) << c.what;
        EXPECT_NEAR(d.Node(n).GetY(), c.wantY, 1e-9) << c.what;
    }
}

// Calls IntersectCircles directly with centres p1, p2 and signed distances a, b. The expected
// points cover crossing circles, separate circles, nested circles, touching circles and shared
// centres.
TEST(NodePoint, TwoDistanceConstructionCases)
{
    const struct {
        die::coord p1, p2;
        double a, b;
        die::coord want;
    } cases[] = {
        {{0, 0}, {50, 0}, 30, 40, {18, -24}},
        {{0, 0}, {50, 0}, -30, 40, {18, 24}},
        {{0, 0}, {500, 0}, 100, 100, {250, 0}},     // apart: the middle of the gap
        {{0, 0}, {50, 0}, 100, 20, {65, 0}},        // one inside the other
        {{0, 0}, {50, 0}, 20, 30, {20, 0}},         // touching
        {{3, 4}, {3, 4}, 10, 6, {11, 4}},           // same centre
        {{3, 4}, {3, 4}, -10, 6, {5, 4}},
    };
    for (const auto& c : cases) {
        const die::coord got = NodeEvaluation::IntersectCircles(c.p1, c.p2, c.a, c.b);
        EXPECT_NEAR(got.x, c.want.x, 1e-9) << c.a << " " << c.b;
        EXPECT_NEAR(got.y, c.want.y, 1e-9) << c.a << " " << c.b;
    }
}

// A node may reference itself. The reference then stands for the node's stored position, so 10 mm
// + 5 gives 15 and -2.5 mm + 1 gives -1.5.
TEST(NodePoint, SelfReferenceUsesTheStoredPosition)
{
    Drawing d;
    const int n = d.Parametric([&](CNodePoint& node) {
        node.SetXUm(10000);
        node.SetYUm(-2500);
    });
    // GetPlain reads are checked directly after Make, with no cache drop.
    d.Node(n).MakeOffset(&d.Node(n), "5", "1");
    EXPECT_DOUBLE_EQ(d.Node(n).GetPlainX(), 15.0);
    EXPECT_DOUBLE_EQ(d.Node(n).GetPlainY(), -1.5);
    // Kind 603 takes its own stored position in whole millimetres.
    const int p2 = d.Absolute(60, 0);
    d.Node(n).SetXUm(10999);
    d.Node(n).SetYUm(0);
    d.Node(n).MakeEquidistant(&d.Node(n), &d.Node(p2), "100");
    EXPECT_DOUBLE_EQ(d.Node(n).GetPlainX(), 10 + 25.0); // the middle of the gap from 10 to 60
}

// A node stored at (10, 0) and turned 90 degrees about (0, 0) is drawn at (0, 10). GetPlainX still
// gives the unturned 10.
TEST(NodePoint, RotationTurnsAboutTheCentreAndSetPlainTurnsBack)
{
    Drawing d;
    const int n = d.Absolute(10, 0);
    CNodePoint& node = d.Node(n);
    node.SetRotationFormulas("0", "0", "90");
    d.nodes.SetCacheValid(false);
    EXPECT_NEAR(node.GetX(), 0.0, 1e-9);
    EXPECT_NEAR(node.GetY(), 10.0, 1e-9);
    EXPECT_DOUBLE_EQ(node.GetPlainX(), 10.0);
    EXPECT_TRUE(node.IsRotated());

    // Given the drawn position (0, 10) with false, SetPlain turns it back and stores (10000, 0)
    // µm. The rotation formula is kept.
    ASSERT_TRUE(node.SetPlain(0, 10, false));
    EXPECT_EQ(node.GetStoredXUm(), 10000);
    EXPECT_EQ(node.GetStoredYUm(), 0);
    EXPECT_EQ(node.GetRotationAngleFormula(), "90");

    // The origin node is the point that lands on the centre.
    d.Node(d.origin).SetXUm(5000);
    node.SetRotationFormulas("100", "0", "180");
    d.nodes.SetCacheValid(false);
    EXPECT_NEAR(node.GetX(), 95.0, 1e-9);
    EXPECT_NEAR(node.GetY(), 0.0, 1e-9);
}

// SetPlain rounds to the nearest micrometre, so -1.0009 becomes -1001 and not -1000.
TEST(NodePoint, StoresTheNearestMicrometreAndRefusesWhatDoesNotFit)
{
    Drawing d;
    CNodePoint& node = d.Node(d.Absolute(1, 1));
    ASSERT_TRUE(node.SetPlain(1.0009, -1.0009, true));
    EXPECT_EQ(node.GetStoredXUm(), 1001);
    EXPECT_EQ(node.GetStoredYUm(), -1001);
    // A stored position read back in millimetres is stored where it was,
    // though 1.001 · 1000 is a hair under 1001.
    ASSERT_TRUE(node.SetPlain(node.GetX(), 1.0004, true));
    EXPECT_EQ(node.GetStoredXUm(), 1001);
    EXPECT_EQ(node.GetStoredYUm(), 1000);

    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // 2147483.648 mm is one micrometre past the int32 maximum, and -2147483.649 is one below the
    // minimum. SetPlain must return false and AddPoint must return -1 for each value, in either
    // axis.
    for (double bad : {nan, inf, -inf, 2147483.648, -2147483.649, 1e300}) {
        EXPECT_FALSE(node.SetPlain(bad, 0, true)) << bad;
        EXPECT_FALSE(node.SetPlain(0, bad, true)) << bad;
        EXPECT_EQ(d.nodes.AddPoint(bad, 0, true), -1) << bad;
        EXPECT_EQ(d.nodes.AddPoint(0, bad, false), -1) << bad;
    }
    // The refused values left the stored X as it was.
    EXPECT_EQ(node.GetStoredXUm(), 1001);
    // The exact int32 limits in micrometres are still accepted.
    EXPECT_TRUE(node.SetPlain(2147483.647, -2147483.648, true));

    // MoveXUm refuses a move that would pass the int32 maximum, and accepts one that lands exactly
    // on it.
    node.SetXUm(std::numeric_limits<int32_t>::max() - 5);
    EXPECT_FALSE(node.MoveXUm(6));
    EXPECT_TRUE(node.MoveXUm(5));
    EXPECT_EQ(node.GetStoredXUm(), std::numeric_limits<int32_t>::max());
}

// The checks below show the use count at 0 after DropRotation. After ToRotated it is 1, and
// ToRotated bakes (10, 0) turned 90 degrees into stored (0, 10000) µm.
TEST(NodePoint, ConvertRaisesTheUseCountOnlyWhenTheNodeChanges)
{
    Drawing d;
    CNodePoint& node = d.Node(d.Absolute(10, 0));
    node.SetRotationFormulas("0", "0", "90");
    d.nodes.SetCacheValid(false);
    node.SetUseCount(0);
    node.Convert(CNodePoint::DropRotation);
    EXPECT_EQ(node.GetUseCount(), 0);
    EXPECT_TRUE(node.GetRotationAngleFormula().isEmpty());

    node.SetRotationFormulas("0", "0", "90");
    d.nodes.SetCacheValid(false);
    node.Convert(CNodePoint::ToRotated);
    EXPECT_EQ(node.GetUseCount(), 1);
    EXPECT_EQ(node.GetStoredXUm(), 0);
    EXPECT_EQ(node.GetStoredYUm(), 10000);

    const int base = d.Absolute(3, 4);
    const int p = d.Parametric([&](CNodePoint& n) { n.MakeOffset(&d.Node(base), "1", "1"); });
    // ToPlain turns the offset (3, 4) + (1, 1) into an absolute node stored at 4000 µm in X,
    // raising its use count to 1.
    d.Node(p).Convert(CNodePoint::ToPlain);
    EXPECT_EQ(d.Node(p).GetKind(), NodeKind::Absolute);
    EXPECT_EQ(d.Node(p).GetStoredXUm(), 4000);
    EXPECT_EQ(d.Node(p).GetUseCount(), 1);
}

TEST(NodePoint, AssignCopiesTheSecondDistanceFlag)
{
    Drawing d;
    const int p1 = d.Absolute(0, 0);
    const int p2 = d.Absolute(50, 0);
    const int n = d.Parametric([&](CNodePoint& node) { node.MakeAtTwoDistances(&d.Node(p1), &d.Node(p2), "30", "40"); });
    // If the separate-second-distance flag were lost, the copy would use 30 for both distances and
    // lie at (25, -sqrt(275)) instead of (18, -24).
    CNodePoint copy(&d.Node(n));
    EXPECT_TRUE(copy.HasSeparateSecondDistance());
    EXPECT_NEAR(copy.GetX(), 18, 1e-9);
    EXPECT_NEAR(copy.GetY(), -24, 1e-9);
}

TEST(NodePoint, ReferenceLoopsGiveADefinedPositionAndAreReported)
{
    Drawing d;
    // a -> b -> c -> a, each 1 mm further along X.
    const int a = d.Absolute(100, 0);
    const int b = d.Absolute(200, 0);
    const int c = d.Absolute(300, 0);
    d.Node(a).MakeOffset(&d.Node(c), "1", "0");
    d.Node(b).MakeOffset(&d.Node(a), "1", "0");
    d.Node(c).MakeOffset(&d.Node(b), "1", "0");
    d.nodes.SetCacheValid(false);
    // Before any evaluation, no loop is reported.
    EXPECT_EQ(d.nodes.ReferenceLoopNode(), -1);
    // Evaluated from a: b's reference closes the loop, so b stands on its
    // own stored position.
    EXPECT_DOUBLE_EQ(d.Node(a).GetX(), 200 + 1 + 1 + 1);
    EXPECT_GE(d.nodes.ReferenceLoopNode(), a);
    EXPECT_TRUE(std::isfinite(d.Node(b).GetX()));
    EXPECT_TRUE(std::isfinite(d.Node(c).GetX()));

    // A loop through both references of a two-distance node.
    const int t = d.Parametric([&](CNodePoint& node) { node.MakeAtTwoDistances(&d.Node(a), &d.Node(b), "5", "5"); });
    d.Node(a).MakeOffset(&d.Node(t), "1", "0");
    d.nodes.SetCacheValid(false);
    EXPECT_TRUE(std::isfinite(d.Node(t).GetX()));
    EXPECT_NE(d.nodes.ReferenceLoopNode(), -1);
    d.Node(t).AddRef(); // must end too
    EXPECT_GE(d.Node(t).GetUseCount(), 1);
}

// Each node is an offset (0.001, 1) of the one before it, starting from the origin node.
// Evaluation, AddRef and NodeDependsOn must all finish on a chain 200000 nodes deep.
TEST(NodePoint, LongChainsEvaluateWithoutDeepRecursion)
{
    Drawing d;
    constexpr int kLength = 200000;
    int previous = d.origin;
    for (int i = 0; i < kLength; ++i)
        previous = d.Parametric([&](CNodePoint& node) { node.MakeOffset(&d.Node(previous), "0.001", "1"); });
    d.nodes.SetCacheValid(false);
    // The expected end point is 200000 · 0.001 = 200 in X and 200000 in Y.
    EXPECT_NEAR(d.Node(previous).GetX(), kLength * 0.001, 1e-6);
    EXPECT_DOUBLE_EQ(d.Node(previous).GetY(), kLength);
    d.Node(previous).AddRef();
    // On this single path, AddRef reaches the origin node exactly once.
    EXPECT_EQ(d.Node(d.origin).GetUseCount(), 1);
    EXPECT_TRUE(d.nodes.NodeDependsOn(previous, d.origin));
}

// top references left and right, and each of them references base. AddRef from top therefore
// counts base once per path, giving 2, and every other node 1.
TEST(NodePoint, AddRefCountsEveryWayToANode)
{
    Drawing d;
    const int base = d.Absolute(10, 10);
    const int left = d.Parametric([&](CNodePoint& n) { n.MakeOffset(&d.Node(base), "-5", "0"); });
    const int right = d.Parametric([&](CNodePoint& n) { n.MakeOffset(&d.Node(base), "5", "0"); });
    const int top = d.Parametric([&](CNodePoint& n) { n.MakeEquidistant(&d.Node(left), &d.Node(right), "8"); });
    d.Node(top).AddRef();
    EXPECT_EQ(d.Node(top).GetUseCount(), 1);
    EXPECT_EQ(d.Node(left).GetUseCount(), 1);
    EXPECT_EQ(d.Node(right).GetUseCount(), 1);
    EXPECT_EQ(d.Node(base).GetUseCount(), 2);

    // A node re-pointed at itself counts once and stops.
    const int self = d.Parametric([&](CNodePoint& n) { n.MakeOffset(&d.Node(base), "1", "1"); });
    // With the node re-pointed at its own slot, AddRef counts it once and does not follow the
    // reference again.
    d.Node(self).SetReference1(self);
    d.Node(self).AddRef();
    EXPECT_EQ(d.Node(self).GetUseCount(), 1);
}

TEST(NodePoint, PositionQueries)
{
    Drawing d;
    CNodePoint& a = d.Node(d.Absolute(3, 4));
    CNodePoint& b = d.Node(d.Absolute(0.0004, 0));
    // b is given 0.0004 mm but stored at 0 µm, so the distance from (3, 4) is exactly 5.
    EXPECT_DOUBLE_EQ(a.DistanceTo(b), 5.0); // from whole micrometres
    EXPECT_NEAR(a.AngleFrom(b), std::atan2(4.0, 3.0), 1e-12); // b is stored at 0
    // IsAt accepts a point 0.002 mm off in each axis and refuses one 0.0021 mm off.
    EXPECT_TRUE(a.IsAt(3.002, 3.998));
    EXPECT_FALSE(a.IsAt(3.0021, 4));
    EXPECT_EQ(a.GetXUm(), 3000);
    CInstance moved;
    moved.dx = 10;
    moved.angle = 90;
    // The instance turns (3, 4) by 90 degrees to (-4, 3), then shifts X by 10, giving (6, 3).
    EXPECT_NEAR(a.GetXInInstance(&moved), -4 + 10, 1e-9);
    EXPECT_NEAR(a.GetYInInstance(&moved), 3, 1e-9);
    // Once the placement is current, IsInRect tests the placed point (6, 3). The rectangle 5..7 by
    // 2..4 holds it, while 2..4 by 3..5 holds only the stored (3, 4).
    d.nodes.SetCurrentPlacement(&moved);
    EXPECT_TRUE(a.IsInRect(5, 4, 7, 2));
    EXPECT_FALSE(a.IsInRect(2, 5, 4, 3));
}

// A node made at a point writes its name when it is first read; every way a
// node is copied, recorded or renamed gives what the name written at once
// would give.
TEST(NodePoint, ANameWrittenWhenFirstReadIsTheNameWrittenAtOnce)
{
    Drawing d;
    const int slot = d.nodes.AddPoint(12.3456789, -0.5, false);
    ASSERT_GE(slot, 0);
    // The name is each coordinate written with six decimals, so 12.3456789 becomes 12.345679.
    const QString name = QStringLiteral("12.345679;-0.500000");
    const CNodePoint& made = d.Node(slot);
    // Copied before any read of the name, yet the copy must still give the name.
    const CNodePoint copied(made); // copied before the name is written
    CNodePoint assigned;
    assigned.Assign(made);
    EXPECT_EQ(copied.GetName(), name);
    EXPECT_EQ(assigned.GetName(), name);
    EXPECT_EQ(made.ToRecord().name, name);
    EXPECT_EQ(made.GetName(), name);
    CNodePoint renamed(made);
    renamed.SetName(QStringLiteral("P1"));
    EXPECT_EQ(renamed.GetName(), QStringLiteral("P1"));
    renamed.FromRecord(made.ToRecord());
    EXPECT_EQ(renamed.GetName(), name);
    // Init clears the name back to an empty string.
    renamed.Init();
    EXPECT_EQ(renamed.GetName(), QString());
}

// Random drawings of absolute nodes and nodes of every kind built on earlier
// ones: every node lies where the recursive definition of its kind puts it,
// with the table caching and without, also after absolute nodes move (the
// nodes built on them follow) and after a node changes kind.
TEST(NodePoint, RandomNodeGraphsLieWhereTheirDefinitionPutsThem)
{
    std::mt19937 random(29);
    // Gives an integer from -range to range, from the one generator seeded with 29.
    auto number = [&](int range) { return static_cast<int>(random() % static_cast<unsigned>(2 * range + 1)) - range; };
    for (int round = 0; round < 40; ++round) {
        Drawing d;
        struct Made {
            int slot, kind, ref1, ref2;
            double f1, f2;
            bool separate;
        };
        std::vector<Made> made;
        for (int i = 0; i < 60; ++i) {
            // The first three nodes are absolute, so every later node has earlier slots to
            // reference.
            const int kind = made.size() < 3 ? NodeKind::Absolute : NodeKind::Absolute + static_cast<int>(random() % 4);
            if (kind == NodeKind::Absolute) {
                made.push_back({d.Absolute(number(500000) / 1000.0, number(500000) / 1000.0), kind, -1, -1, 0, 0, false});
                continue;
            }
            // Gives f1 from -90 to 90 and f2 from -360 to 360 in steps of 0.01. The references are
            // drawn from earlier slots only, so the graph has no loops.
            Made m{-1, kind, made[random() % made.size()].slot, made[random() % made.size()].slot,
                   number(9000) / 100.0, number(36000) / 100.0, random() % 2 == 0};
            // A two-distance node whose references coincide is given the origin node as its second
            // reference instead.
            if (kind == NodeKind::TwoDistances && m.ref1 == m.ref2)
                m.ref2 = d.origin;
            // Seventeen significant digits write the double so that it reads back as the same
            // value, which keeps the formula equal to m.f1 and m.f2.
            const QString f1 = QString::number(m.f1, 'g', 17), f2 = QString::number(m.f2, 'g', 17);
            m.slot = d.Parametric([&](CNodePoint& node) {
                if (kind == NodeKind::Offset)
                    node.MakeOffset(&d.Node(m.ref1), f1, f2);
                else if (kind == NodeKind::Polar)
                    node.MakePolar(&d.Node(m.ref1), f1, f2);
                else if (m.separate)
                    node.MakeAtTwoDistances(&d.Node(m.ref1), &d.Node(m.ref2), f1, f2);
                else
                    node.MakeEquidistant(&d.Node(m.ref1), &d.Node(m.ref2), f1);
            });
            made.push_back(m);
        }
        // The definition, written out recursively over the slots made before.
        std::map<int, die::coord> want;
        auto expected = [&](const Made& m) {
            CNodePoint& n = d.Node(m.slot);
            switch (m.kind) {
            case NodeKind::Offset: return want.at(m.ref1) + die::coord(m.f1, m.f2);
            case NodeKind::Polar: {
                const double a = m.f2 * std::numbers::pi / 180.0;
                return want.at(m.ref1) + die::coord(m.f1 * std::cos(a), m.f1 * std::sin(a));
            }
            case NodeKind::TwoDistances:
                return NodeEvaluation::IntersectCircles(want.at(m.ref1), want.at(m.ref2), m.f1,
                                                        m.separate ? m.f2 : m.f1);
            // Absolute nodes, including those turned absolute in a later pass, are expected at
            // their stored micrometres.
            default: return die::coord(n.GetStoredXUm() / 1000.0, n.GetStoredYUm() / 1000.0);
            }
        };
        for (int pass = 0; pass < 3; ++pass) {
            want.clear();
            want[d.origin] = {0.0, 0.0};
            for (const Made& m : made)
                want[m.slot] = expected(m);
            for (bool caching : {true, false}) {
                d.nodes.SetCaching(caching);
                d.nodes.SetCacheValid(false);
                // Reading later slots first lets their evaluation fill or read the earlier ones
                // while caching is on.
                for (std::size_t i = made.size(); i-- > 0;) { // the later ones first: they evaluate the earlier
                    const die::coord at = want.at(made[i].slot);
                    ASSERT_NEAR(d.Node(made[i].slot).GetPlainX(), at.x, 1e-6) << round << ' ' << pass << ' ' << i;
                    ASSERT_NEAR(d.Node(made[i].slot).GetPlainY(), at.y, 1e-6) << round << ' ' << pass << ' ' << i;
                }
            }
            // Absolute nodes move; one node built on others becomes absolute
            // where it stands.
            for (Made& m : made) {
                if (m.kind != NodeKind::Absolute || random() % 2 != 0)
                    continue;
                // Each chosen absolute node moves up to 20 mm in each axis. want is rebuilt in the
                // next pass, so the nodes built on them must follow.
                ASSERT_TRUE(d.Node(m.slot).MoveXUm(number(20000)) && d.Node(m.slot).MoveYUm(number(20000)));
            }
            // One node past the first three is made absolute where it was wanted. Nodes built on
            // it must then follow its stored, rounded position.
            Made& turned = made[3 + random() % (made.size() - 3)];
            const die::coord at = want.at(turned.slot);
            ASSERT_TRUE(d.Node(turned.slot).SetPlain(at.x, at.y, true));
            turned.kind = NodeKind::Absolute;
        }
    }
}

// A node's formula texts and its name text or named point are held apart
// together: setting or clearing one leaves the other, and every copy, assign
// and record keeps both.
TEST(NodePoint, FormulasAndNameHeldApartStayIndependent)
{
    Drawing d;
    const int base = d.Absolute(10, 20);
    const int slot = d.Parametric([&](CNodePoint& n) { n.MakeOffset(&d.Node(base), "3", "-4"); });
    CNodePoint& node = d.Node(slot);
    // The node is named after a point off the micrometre grid, so the expected name is formatted
    // from the same unrounded values.
    const QString oddPoint = platform::cformat("%4f;%4f", 0.1 + 0.2, 1.0 / 3.0);
    struct Step {
        const char* what;
        std::function<void()> change;
        QString name;
    };
    const Step steps[] = {
        {"a text", [&] { node.SetName(QStringLiteral("P7")); }, QStringLiteral("P7")},
        {"no text", [&] { node.SetName(QString()); }, QString()},
        {"a point off the micrometres", [&] { node.NameAfterPoint(0.1 + 0.2, 1.0 / 3.0); }, oddPoint},
        {"a point on them", [&] { node.NameAfterPoint(1.5, -2.25); }, QStringLiteral("1.500000;-2.250000")},
        {"a text again", [&] { node.SetName(QStringLiteral("Q")); }, QStringLiteral("Q")},
    };
    for (const Step& step : steps) {
        step.change();
        CNodePoint assigned;
        assigned.Assign(node);
        // fromRecord is built with the drawing's variables and node table, unlike the
        // default-constructed assigned node.
        CNodePoint fromRecord(&d.variables, &d.nodes);
        fromRecord.FromRecord(node.ToRecord());
        // The name and both formulas are checked on the node, an assigned node and a node rebuilt
        // from the record, and on a copy of each.
        for (const CNodePoint* n : std::initializer_list<const CNodePoint*>{&node, &assigned, &fromRecord}) {
            const CNodePoint copy(*n);
            for (const CNodePoint* m : std::initializer_list<const CNodePoint*>{n, &copy}) {
                EXPECT_EQ(m->GetName(), step.name) << step.what;
                EXPECT_EQ(m->GetDxFormula(), QStringLiteral("3")) << step.what;
                EXPECT_EQ(m->GetDyFormula(), QStringLiteral("-4")) << step.what;
            }
        }
        d.nodes.SetCacheValid(false);
        // Whatever the name, the offset still puts the node at (10 + 3, 20 - 4).
        EXPECT_DOUBLE_EQ(node.GetX(), 13.0) << step.what;
        EXPECT_DOUBLE_EQ(node.GetY(), 16.0) << step.what;
    }
    node.SetDxFormula(QString());
    node.SetDyFormula(QString());
    // Clearing both formulas leaves the last name set.
    EXPECT_EQ(node.GetName(), QStringLiteral("Q"));
}
