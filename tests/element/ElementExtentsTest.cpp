// The extremes of an element folded in one pass are those its four extent
// calls give, under every placement, with and without a starting value.
#include "ElementFixture.h"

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

} // namespace
} // namespace elementtest
