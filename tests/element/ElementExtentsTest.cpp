// The extremes of an element folded in one pass are those its four extent
// calls give, under every placement, with and without a starting value.
#include "ElementFixture.h"

#include "element/ElementNodes.h"
#include "geometry/Instance.h"

#include <random>

namespace elementtest {
namespace {

class ElementExtents : public Elements {};

void ExpectFoldMatchesTheFourCalls(CElement& e, const ElementExtremes& start, bool init, const char* what)
{
    ElementExtremes folded = start;
    e.FoldExtents(folded, init);
    EXPECT_EQ(folded.minX, e.GetMinX(start.minX, init)) << what;
    EXPECT_EQ(folded.minY, e.GetMinY(start.minY, init)) << what;
    EXPECT_EQ(folded.maxX, e.GetMaxX(start.maxX, init)) << what;
    EXPECT_EQ(folded.maxY, e.GetMaxY(start.maxY, init)) << what;
}

TEST_F(ElementExtents, FoldedExtremesAreTheFourCallsOnRandomLinesAndArcs)
{
    std::mt19937 rng(35);
    std::uniform_real_distribution<double> coord(-50.0, 50.0);
    const auto point = [&] { return die::coord(coord(rng), coord(rng)); };
    CInstance turned;
    turned.angle = 33.0;
    turned.dx = 7.5;
    turned.dy = -3.25;
    turned.centreX = 4.0;
    turned.centreY = 1.0;
    CInstance quarter;
    quarter.angle = 90.0;
    quarter.dx = 100.0;
    const CInstance* placements[] = {nullptr, &turned, &quarter};

    std::vector<std::unique_ptr<CElement>> elements;
    elements.push_back(std::make_unique<CLine>(&nodes, nullptr, 0)); // no nodes: nothing changes
    elements.push_back(std::make_unique<CArc>(&nodes, nullptr, 0));
    elements.push_back(MakeArc(0, 0, 10, 0, 10, 0)); // full circle
    for (int i = 0; i < 150; ++i) {
        const die::coord a = point();
        const die::coord b = point();
        elements.push_back(MakeLine(a.x, a.y, b.x, b.y));
        const die::coord c = point();
        const double r = 1.0 + std::abs(coord(rng)) / 5.0;
        const double from = coord(rng) / 10.0;
        const double to = coord(rng) / 10.0;
        elements.push_back(MakeArc(c.x, c.y, c.x + r * std::cos(from), c.y + r * std::sin(from), c.x + r * std::cos(to),
                                   c.y + r * std::sin(to)));
    }
    for (const CInstance* placement : placements) {
        nodes.SetCurrentPlacement(placement);
        for (std::size_t i = 0; i < elements.size(); ++i) {
            CElement& e = *elements[i];
            e.SetNotInstanced(static_cast<int>(i % 3 == 0));
            const ElementExtremes start{coord(rng), coord(rng), coord(rng), coord(rng)};
            ExpectFoldMatchesTheFourCalls(e, start, true, "init");
            ExpectFoldMatchesTheFourCalls(e, start, false, "combined");
        }
    }
    nodes.SetCurrentPlacement(nullptr);
}

// An arc folds its extremes with the angles of its last recalculation only
// while its nodes lie where they lay then: here the end has gone from
// (10, 0) to (-10, 0) without one, turning the quarter from (0, 10)
// clockwise to (10, 0) into three quarters down to (-10, 0), whose lowest
// point (0, -10) the stale end angle would leave out.
TEST_F(ElementExtents, AnArcFoldsTheExtremesOfWhereItsNodesLieNow)
{
    const ElementExtremes threeQuarters{-10.0, -10.0, 10.0, 10.0};
    const auto expectThreeQuarters = [&](CArc& arc, const char* what) {
        ElementExtremes x;
        arc.FoldExtents(x, true);
        EXPECT_EQ(x.minX, threeQuarters.minX) << what;
        EXPECT_EQ(x.minY, threeQuarters.minY) << what;
        EXPECT_EQ(x.maxX, threeQuarters.maxX) << what;
        EXPECT_EQ(x.maxY, threeQuarters.maxY) << what;
        ExpectFoldMatchesTheFourCalls(arc, {1.0, 2.0, 3.0, 4.0}, false, what);
    };

    // Another end node set.
    const std::unique_ptr<CArc> renoded = MakeArc(0, 0, 0, 10, 10, 0);
    renoded->SetNode(1, Node(-10, 0));
    expectThreeQuarters(*renoded, "another end node");

    // The end node moved where it is.
    const std::unique_ptr<CArc> moved = MakeArc(20, 0, 20, 10, 30, 0);
    CNodePoint* end = nodes.NodeInUse(moved->GetEndNode());
    ASSERT_NE(end, nullptr);
    ASSERT_TRUE(ElementNodes::MakeAbsoluteAt(*end, {10, 0}));
    ElementExtremes x;
    moved->FoldExtents(x, true);
    EXPECT_EQ(x.minY, -10.0) << "the end node moved";
    ExpectFoldMatchesTheFourCalls(*moved, {1.0, 2.0, 3.0, 4.0}, true, "the end node moved");

    // Recalculated there, then given back the quarter's kept shape (its
    // angles) while the node still lies at the new place, as an undo does
    // before it puts the node back.
    const std::unique_ptr<CArc> undone = MakeArc(0, 40, 0, 50, 10, 40);
    platform::LargeVector<CElement::ShapeCache> caches;
    CElement::Shape quarter = undone->KeepShape(caches);
    ASSERT_EQ(caches.size(), 1u) << "an arc keeps its angles";
    CNodePoint* undoneEnd = nodes.NodeInUse(undone->GetEndNode());
    ASSERT_NE(undoneEnd, nullptr);
    ASSERT_TRUE(ElementNodes::MakeAbsoluteAt(*undoneEnd, {-10, 40}));
    undone->Recalculate();
    undone->ExchangeShape(quarter, caches);
    x = {};
    undone->FoldExtents(x, true);
    EXPECT_EQ(x.minY, 30.0) << "the shape given back";
    ExpectFoldMatchesTheFourCalls(*undone, {1.0, 2.0, 3.0, 4.0}, true, "the shape given back");
}

} // namespace
} // namespace elementtest
