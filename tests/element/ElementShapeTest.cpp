// The shapes a transform keeps for undo: lines and arcs kept one after the
// other into one list of worked-out values, each arc's own entry, so that
// exchanging them back gives every element its nodes, angles and radius as
// they were, and exchanging again the changed ones.
#include "ElementFixture.h"

#include "element/ElementNodes.h"

#include <span>
#include <vector>

namespace elementtest {
namespace {

class ElementShape : public Elements {};

struct ArcState {
    std::vector<int> nodes;
    double start, end, radius;
};

ArcState StateOf(const CArc& arc)
{
    const std::span<const int> nodes = static_cast<const CElement&>(arc).Nodes();
    return {{nodes.begin(), nodes.end()}, arc.GetStartAngle(), arc.GetEndAngle(), arc.GetRadius()};
}

void ExpectState(const CArc& arc, const ArcState& want, const char* what)
{
    const ArcState got = StateOf(arc);
    EXPECT_EQ(got.nodes, want.nodes) << what;
    EXPECT_EQ(got.start, want.start) << what;
    EXPECT_EQ(got.end, want.end) << what;
    EXPECT_EQ(got.radius, want.radius) << what;
}

TEST_F(ElementShape, LinesAndArcsKeptInOneListGetEachTheirOwnShapeBack)
{
    auto line1 = MakeLine(0, 0, 10, 0);
    auto arc1 = MakeArc(0, 0, 5, 0, 0, 5);
    auto line2 = MakeLine(0, 0, 0, 10);
    auto arc2 = MakeArc(20, 20, 30, 20, 20, 10);
    std::vector<CElement*> kept{line1.get(), arc1.get(), line2.get(), arc2.get()};

    const ArcState arc1Before = StateOf(*arc1);
    const ArcState arc2Before = StateOf(*arc2);
    const std::vector<int> line1Before(line1->Nodes().begin(), line1->Nodes().end());
    platform::LargeVector<CElement::ShapeCache> caches;
    std::vector<CElement::Shape> shapes;
    for (CElement* e : kept)
        shapes.push_back(e->KeepShape(caches));
    ASSERT_EQ(caches.size(), 2u) << "the arcs keep their worked-out values, the lines none";

    // Each element given other nodes and worked out there, as a move does.
    line1->SetNodes(Node(1, 1), Node(11, 1));
    arc1->SetNodes(Node(9, 3), Node(4, 8), Node(4, 3));
    arc1->Recalculate();
    arc2->SetNodes(Node(33, 20), Node(20, 7), Node(20, 20));
    arc2->Recalculate();
    const ArcState arc1Moved = StateOf(*arc1);
    const ArcState arc2Moved = StateOf(*arc2);
    ASSERT_NE(arc2Moved.radius, arc2Before.radius);

    for (std::size_t i = 0; i < kept.size(); ++i)
        kept[i]->ExchangeShape(shapes[i], caches);
    ExpectState(*arc1, arc1Before, "the first arc undone");
    ExpectState(*arc2, arc2Before, "the second arc undone");
    EXPECT_EQ(std::vector<int>(line1->Nodes().begin(), line1->Nodes().end()), line1Before);

    for (std::size_t i = 0; i < kept.size(); ++i)
        kept[i]->ExchangeShape(shapes[i], caches);
    ExpectState(*arc1, arc1Moved, "the first arc redone");
    ExpectState(*arc2, arc2Moved, "the second arc redone");
}

} // namespace
} // namespace elementtest
