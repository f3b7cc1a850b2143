// Modify > Scale of rules with bridges by hand and of ellipses, run as the
// modify command runs it (one step around the selection's working copies).
#include "edit/SelectionTransforms.h"

#include "drawing/Drawing.h"
#include "element/Bridge.h"
#include "element/Ellipse.h"
#include "element/NodePoint.h"
#include "section/Section.h"
#include "section/UndoTransaction.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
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
        // Three quarters clockwise from the end of the 50 mm axis to the
        // end of the 30 mm one.
        const int slot = layer->AddEllipse4(0, 0, 50, 0, 0, 30, 50, 0, 0, 30, true, 1).GetIndex();
        BridgeByHand(*layer->GetElement(slot));
        const double before = layer->GetElement(slot)->GetFullLength();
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
        const int slot = layer->AddEllipse4(0, 0, 50, 0, 0, 30, 50, 0, 0, 30, true, 1).GetIndex();
        BridgeByHand(*layer->GetElement(slot));
        const double before = layer->GetElement(slot)->GetFullLength();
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
        EXPECT_THAT(BridgesOf(*ellipse), ElementsAre(Pair(DoubleNear((before - 63) * k, 1e-6), DoubleNear(3 * k, 1e-6)),
                                                     Pair(DoubleNear((before - 23) * k, 1e-6), DoubleNear(3 * k, 1e-6))));
        layer->DeleteElement(ellipse);
    }
}

} // namespace
