// Modify > Scale of rules with bridges by hand and of ellipses, run as the
// modify command runs it (one step around the selection's working copies).
#include "edit/SelectionTransforms.h"

#include "drawing/Drawing.h"
#include "element/Bridge.h"
#include "element/Ellipse.h"
#include "element/NodePoint.h"
#include "element/Spline.h"
#include "section/Section.h"
#include "section/UndoTransaction.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <utility>
#include <vector>

namespace {

using ::testing::DoubleNear;
using ::testing::ElementsAre;
using ::testing::Pair;

class ScaledShapes : public ::testing::Test {
protected:
    void SetUp() override { layer = drawing.GetSection(0); }

    // Scales the selection about (0, 0) as Modify > Scale does.
    void Scale(double fx, double fy)
    {
        UndoTransaction tx(drawing.Undo(), kTextTransformSelection, layer);
        layer->PrepareSelElements();
        (void)drawing.Nodes().SetCacheValid(false);
        ASSERT_TRUE(ScaleSelectionDetached(drawing, 0, 0, fx, fy, tx));
        (void)drawing.Nodes().SetCacheValid(false);
        drawing.RefreshAllBridges();
        layer->AddSelElementsToUndo(false);
        tx.commit();
    }

    // Two bridges by hand, 3 wide, at 20 and 60 along the element.
    static void BridgeByHand(CElement& e)
    {
        e.SetBridgeMode(BridgeMode::ByHand);
        e.SetBridges({{0, 20.0, 3.0}, {0, 60.0, 3.0}});
        e.RefreshBridges();
        e.SetSelection(1);
    }

    // Three quarters of an ellipse clockwise from the end of its 50 mm axis
    // (50, 0) to the end of its 30 mm one (0, 30), bridged by hand, selected;
    // its slot and its length.
    std::pair<int, double> BridgedThreeQuarters()
    {
        const int slot = layer->AddEllipse4(0, 0, 50, 0, 0, 30, 50, 0, 0, 30, true, 1).GetIndex();
        BridgeByHand(*layer->GetElement(slot));
        return {slot, layer->GetElement(slot)->GetFullLength()};
    }

    static std::vector<std::pair<double, double>> BridgesOf(const CElement& e)
    {
        std::vector<std::pair<double, double>> list;
        for (const Bridge& b : e.GetBridges())
            list.emplace_back(b.position, b.width);
        return list;
    }

    Drawing drawing;
    Section* layer = nullptr;
};

// A scale by -2 in both axes is a half turn that doubles the die: each rule
// still runs from its start, so its bridges keep their order and take twice
// their distance and width, as for +2.
TEST_F(ScaledShapes, BridgesByHandGrowWithANegativeScaleInBothAxes)
{
    const int line = layer->AddLine3(0, 0, 100, 0, true, 1).GetIndex();
    const int arc = layer->AddArc3(0, 50, 50, 50, 0, 100, true, 1).GetIndex();
    for (int slot : {line, arc})
        BridgeByHand(*layer->GetElement(slot));
    Scale(-2, -2);
    for (int slot : {line, arc}) {
        SCOPED_TRACE(slot == line ? "line" : "arc");
        EXPECT_THAT(BridgesOf(*layer->GetElement(slot)),
                    ElementsAre(Pair(DoubleNear(40, 1e-9), DoubleNear(6, 1e-9)),
                                Pair(DoubleNear(120, 1e-9), DoubleNear(6, 1e-9))));
    }
}

// A line scaled by unequal factors keeps its bridges by hand where they
// were along it: a 100 mm line along x scaled by 2 in x alone is 200 long,
// its bridges at 40 and 120 and 6 wide; one along y keeps them as they were.
TEST_F(ScaledShapes, ALinesBridgesByHandFollowUnequalFactors)
{
    const int along = layer->AddLine3(0, 0, 100, 0, true, 1).GetIndex();
    const int across = layer->AddLine3(0, 10, 0, 110, true, 1).GetIndex();
    for (int slot : {along, across})
        BridgeByHand(*layer->GetElement(slot));
    Scale(2, 1);
    EXPECT_THAT(BridgesOf(*layer->GetElement(along)),
                ElementsAre(Pair(DoubleNear(40, 1e-9), DoubleNear(6, 1e-9)),
                            Pair(DoubleNear(120, 1e-9), DoubleNear(6, 1e-9))));
    EXPECT_THAT(BridgesOf(*layer->GetElement(across)),
                ElementsAre(Pair(DoubleNear(20, 1e-9), DoubleNear(3, 1e-9)),
                            Pair(DoubleNear(60, 1e-9), DoubleNear(3, 1e-9))));
}

// An elliptical rule grows with its bridges placed by hand as a line or an
// arc does: scaled by 2, the bridges at 20 and 60 stand at 40 and 120 and are
// twice as wide; scaled by 2 in x alone, each keeps its share of the length.
TEST_F(ScaledShapes, AnEllipsesBridgesByHandGrowWithIt)
{
    const struct {
        double fx, fy;
    } cases[] = {{2, 2}, {-2, -2}, {2, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fx << ", " << c.fy);
        const auto [slot, before] = BridgedThreeQuarters();
        Scale(c.fx, c.fy);
        CElement& ellipse = *layer->GetElement(slot);
        const double grown = ellipse.GetFullLength() / before;
        EXPECT_THAT(BridgesOf(ellipse), ElementsAre(Pair(DoubleNear(20 * grown, 1e-6), DoubleNear(3 * grown, 1e-6)),
                                                    Pair(DoubleNear(60 * grown, 1e-6), DoubleNear(3 * grown, 1e-6))));
        layer->DeleteElement(&ellipse);
    }
}

// A factor below 0 in one axis alone mirrors an elliptical arc: the three
// quarters clockwise from (50, 0) to (0, 30) scaled by -1 in x are the three
// quarters from (0, 30) to (-50, 0), not the quarter between those points,
// and its bridges lie at the same places along the die, now counted from
// the other end.
TEST_F(ScaledShapes, AnEllipticalArcScaledByANegativeFactorInOneAxisIsItsMirrorImage)
{
    const struct {
        double fx, fy;
        die::coord start, end;
    } cases[] = {{-1, 1, {0, 30}, {-50, 0}}, {2, -2, {0, -60}, {100, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fx << ", " << c.fy);
        const auto [slot, before] = BridgedThreeQuarters();
        Scale(c.fx, c.fy);
        auto* ellipse = dynamic_cast<CEllipse*>(layer->GetElement(slot));
        ASSERT_NE(ellipse, nullptr);
        const double k = std::abs(c.fx);
        EXPECT_NEAR(ellipse->GetFullLength(), before * k, 1e-6);
        CNodePoint* start = drawing.Nodes().GetNode(ellipse->GetStartNode());
        CNodePoint* end = drawing.Nodes().GetNode(ellipse->GetEndNode());
        EXPECT_NEAR(start->GetX(), c.start.x, 1e-3);
        EXPECT_NEAR(start->GetY(), c.start.y, 1e-3);
        EXPECT_NEAR(end->GetX(), c.end.x, 1e-3);
        EXPECT_NEAR(end->GetY(), c.end.y, 1e-3);
        EXPECT_THAT(BridgesOf(*ellipse),
                    ElementsAre(Pair(DoubleNear((before - 63) * k, 1e-6), DoubleNear(3 * k, 1e-6)),
                                Pair(DoubleNear((before - 23) * k, 1e-6), DoubleNear(3 * k, 1e-6))));
        layer->DeleteElement(ellipse);
    }
}

// Scaled by 2 in x alone, an ellipse turned by 30 degrees is the ellipse the
// scale makes of it: every point of the new curve, halved in x again, lies
// on the old one (a = 50 along 30 degrees, b = 30 across), and an elliptical
// arc's ends stay on its curve. The axes of the old ellipse scaled as they
// stood are no longer at right angles and gave another ellipse.
TEST_F(ScaledShapes, AnEllipseTurnedAndScaledByUnequalFactorsIsTheScaledCurve)
{
    const double phi = 30.0 * std::numbers::pi / 180.0;
    // How far a point of the old ellipse is off it: 0 on the curve.
    const auto offOld = [phi](double x, double y) {
        const double along = (x * std::cos(phi) + y * std::sin(phi)) / 50.0;
        const double across = (-x * std::sin(phi) + y * std::cos(phi)) / 30.0;
        return along * along + across * across - 1.0;
    };
    // Every point of the ellipse, its x divided by fx, lies on the old one.
    const auto expectOnOld = [&](CEllipse& ellipse, double fx, int stepDegrees) {
        for (int degrees = 0; degrees < 360; degrees += stepDegrees) {
            double x = 0;
            double y = 0;
            ASSERT_TRUE(ellipse.PointAtAngle(degrees * std::numbers::pi / 180.0, x, y));
            EXPECT_NEAR(offOld(x / fx, y), 0.0, 1e-4) << degrees;
        }
    };
    const int whole = layer->AddEllipse3(0, 0, 50, 30, 30, true, 1).GetIndex();
    // From the polar angle 80 degrees clockwise to -60 degrees.
    const auto onOld = [&](double degrees) {
        double x = 0;
        double y = 0;
        EXPECT_TRUE(CEllipse::PointAtPolarAngle(phi, 50, 30, {0, 0}, degrees * std::numbers::pi / 180.0, x, y));
        return die::coord{x, y};
    };
    const die::coord from = onOld(80);
    const die::coord to = onOld(-60);
    const die::coord major = onOld(30);
    const die::coord minor = onOld(120);
    const int arc =
        layer->AddEllipse4(0, 0, from.x, from.y, to.x, to.y, major.x, major.y, minor.x, minor.y, true, 1).GetIndex();
    for (int slot : {whole, arc})
        layer->GetElement(slot)->SetSelection(1);
    Scale(2, 1);
    for (int slot : {whole, arc}) {
        SCOPED_TRACE(slot == whole ? "whole" : "arc");
        auto* ellipse = dynamic_cast<CEllipse*>(layer->GetElement(slot));
        ASSERT_NE(ellipse, nullptr);
        expectOnOld(*ellipse, 2.0, 15);
        for (int node : {ellipse->GetStartNode(), ellipse->GetEndNode()}) {
            CNodePoint* n = drawing.Nodes().GetNode(node);
            EXPECT_NEAR(offOld(n->GetX() / 2.0, n->GetY()), 0.0, 1e-4);
        }
    }
    CNodePoint* start = drawing.Nodes().GetNode(dynamic_cast<CEllipse*>(layer->GetElement(arc))->GetStartNode());
    EXPECT_NEAR(start->GetX(), 2 * from.x, 1e-3);
    EXPECT_NEAR(start->GetY(), from.y, 1e-3);
    // Undo gives back the ellipse as it was.
    drawing.Undo().Undo();
    (void)drawing.Nodes().SetCacheValid(false);
    auto* back = dynamic_cast<CEllipse*>(layer->GetElement(whole));
    ASSERT_NE(back, nullptr);
    expectOnOld(*back, 1.0, 45);
}

// The scaled ellipse's new axis ends are nodes of its own: a selected line
// that starts, before the scale, where the new end of the first axis will
// lie keeps its node to itself and goes with its own scale.
TEST_F(ScaledShapes, AScaledEllipsesNewAxisEndTakesNoOtherRulesNode)
{
    const int ellipse = layer->AddEllipse3(0, 0, 50, 30, 30, true, 1).GetIndex();
    // Where the scale by 2 in x puts the end of the first axis.
    double x = 0;
    double y = 0;
    {
        Drawing probe;
        Section* s = probe.GetSection(0);
        auto* e = dynamic_cast<CEllipse*>(s->GetElement(s->AddEllipse3(0, 0, 50, 30, 30, true, 1).GetIndex()));
        e->SetSelection(1);
        UndoTransaction tx(probe.Undo(), kTextTransformSelection, s);
        ASSERT_TRUE(ScaleSelectionDetached(probe, 0, 0, 2, 1, tx));
        (void)probe.Nodes().SetCacheValid(false);
        CNodePoint* major = probe.Nodes().GetNode(e->GetMajorNode());
        x = major->GetX();
        y = major->GetY();
    }
    const int line = layer->AddLine3(x, y, x + 20, y, true, 1).GetIndex();
    for (int slot : {ellipse, line})
        layer->GetElement(slot)->SetSelection(1);
    Scale(2, 1);
    auto* e = dynamic_cast<CEllipse*>(layer->GetElement(ellipse));
    ASSERT_NE(e, nullptr);
    CNodePoint* major = drawing.Nodes().GetNode(e->GetMajorNode());
    EXPECT_NEAR(major->GetX(), x, 1e-3);
    EXPECT_NEAR(major->GetY(), y, 1e-3);
    EXPECT_NEAR(layer->GetElement(line)->GetFullLength(), 40.0, 1e-3);
}

// A spline (an exploded outline's curve, say) keeps its bridges placed by
// hand where they were along it when scaled, as a line does.
TEST_F(ScaledShapes, ASplinesBridgesByHandGrowWithIt)
{
    for (const double f : {2.0, -2.0}) {
        SCOPED_TRACE(f);
        const int slot = layer->AddSpline1(0, 0, 50, 30, 100, 0, true, 1).GetIndex();
        BridgeByHand(*layer->GetElement(slot));
        Scale(f, f);
        EXPECT_THAT(BridgesOf(*layer->GetElement(slot)),
                    ElementsAre(Pair(DoubleNear(40, 1e-9), DoubleNear(6, 1e-9)),
                                Pair(DoubleNear(120, 1e-9), DoubleNear(6, 1e-9))));
        layer->DeleteElement(slot);
    }
}

} // namespace
