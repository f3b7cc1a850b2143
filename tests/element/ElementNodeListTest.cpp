/*
 * Checks that each element class lists its node indices in the order its record stores them, and
 * that Move and Rotate work through that list. EveryClass builds one element of every class and
 * notes the list it expects. The tests compare Nodes() with that list and move elements with a
 * NodeRemap filled with NodeTable::kSplitOff. They then read the moved coordinates back through
 * the fixture's At.
 */
#include "ElementFixture.h"

#include "element/Cuir.h"
#include "element/Measure.h"
#include "element/Text.h"

#include <string>
#include <vector>

namespace {

class ElementNodeList : public elementtest::Elements {
protected:
    // Every class, each on nodes of its own at distinct points, with the
    // node indices it was given in the order of its record.
    struct Made {
        // Printed with each failed expectation, so a failure names the class it came from.
        const char* name;
        std::unique_ptr<CElement> element;
        // The expected Nodes() contents, with -1 kept where the element has no node in that place.
        std::vector<int> record;
    };

    // Each element gets nodes of its own at distinct points, so moving one element cannot show up
    // in another element's coordinates.
    std::vector<Made> EveryClass()
    {
        std::vector<Made> made;
        const int l1 = Node(1, 1), l2 = Node(9, 1);
        auto line = std::make_unique<CLine>(&nodes, nullptr, 0);
        line->SetNodes(l1, l2);
        made.push_back({"line", std::move(line), {l1, l2}});
        const int a1 = Node(20, 0), a2 = Node(30, 0), a3 = Node(25, 0);
        auto arc = std::make_unique<CArc>(&nodes, nullptr, 0);
        arc->SetNodes(a1, a2, a3);
        made.push_back({"arc", std::move(arc), {a1, a2, a3}});
        // The ellipse is given its start, end, centre, major and minor nodes in that order, but
        // its record lists centre, major, minor, start, end, so the list follows the record and
        // not the order of the setters.
        const int c = Node(50, 0), ma = Node(60, 0), mi = Node(50, 4), s = Node(40, 0), e = Node(50, -4);
        auto ellipse = std::make_unique<CEllipse>(&nodes, nullptr, 0);
        ellipse->SetStartNode(s);
        ellipse->SetEndNode(e);
        ellipse->SetCentreNode(c);
        ellipse->SetMajorNode(ma);
        ellipse->SetMinorNode(mi);
        made.push_back({"ellipse", std::move(ellipse), {c, ma, mi, s, e}});
        const int h = Node(70, 5), b = Node(70, 0), t = Node(90, 0);
        auto text = std::make_unique<CText>(&nodes, nullptr, 0);
        text->SetNodes(h, b, t);
        made.push_back({"text", std::move(text), {h, b, t}});
        const int p1 = Node(100, 0), p2 = Node(110, 0), lp = Node(105, 7);
        auto measure = std::make_unique<CMeasure>(&nodes, nullptr, 0);
        measure->SetNodes(p1, p2, -1, lp);
        // The third node is passed as -1, and the record keeps that -1 in third place.
        made.push_back({"dimension", std::move(measure), {p1, p2, -1, lp}});
        std::vector<int> through;
        auto spline = std::make_unique<CSpline>(&nodes, nullptr, 0);
        // Spline nodes are appended one at a time through AddNode, so the record is the points in
        // the order given.
        for (const die::coord& p : {die::coord{120, 0}, die::coord{125, 3}, die::coord{130, 0}, die::coord{135, -2}}) {
            through.push_back(Node(p.x, p.y));
            spline->AddNode(through.back());
        }
        made.push_back({"spline", std::move(spline), through});
        const int at = Node(150, 0);
        auto cuir = std::make_unique<CCuir>(&nodes, nullptr, 0);
        cuir->SetNode(at);
        made.push_back({"cuir", std::move(cuir), {at}});
        return made;
    }
};

TEST_F(ElementNodeList, TheListHoldsTheNodesInRecordOrder)
{
    // Nodes() is copied into a vector so it can be compared with the whole record at once.
    for (const Made& m : EveryClass())
        EXPECT_EQ(std::vector<int>(m.element->Nodes().begin(), m.element->Nodes().end()), m.record) << m.name;
}

// An unselected element moves nothing; a selected one moves each node of its
// list once, in place in the list, and uses every one of them (never -1, a
// dimension's missing centre; a spline's even while it is selected).
TEST_F(ElementNodeList, MoveShiftsEveryNodeOfASelectedElementOnce)
{
    std::vector<Made> made = EveryClass();
    for (Made& m : made) {
        CElement& e = *m.element;
        std::vector<die::coord> before;
        // A -1 entry gets a placeholder coordinate, so that before[i] stays aligned with list[i].
        for (int index : e.Nodes())
            before.push_back(index < 0 ? die::coord{} : At(index));
        // One remap entry per node in the table, each starting as kSplitOff.
        NodeRemap remap(static_cast<std::size_t>(nodes.GetCount()), NodeTable::kSplitOff);
        e.Move(remap, 5, -3);
        EXPECT_EQ(std::vector<int>(e.Nodes().begin(), e.Nodes().end()), m.record) << m.name;
        e.SetSelection(1);
        // The remap is refilled at the table's current size, so the second move starts from an
        // all-kSplitOff map again.
        remap.assign(static_cast<std::size_t>(nodes.GetCount()), NodeTable::kSplitOff);
        e.Move(remap, 5, -3);
        const auto list = e.Nodes();
        ASSERT_EQ(list.size(), before.size()) << m.name;
        for (std::size_t i = 0; i < list.size(); ++i) {
            // A missing node has no coordinate to check.
            if (list[i] < 0)
                continue;
            EXPECT_EQ(At(list[i]), (before[i] + die::coord{5, -3})) << m.name << " " << i;
            EXPECT_TRUE(e.UsesNode(list[i], false)) << m.name;
            EXPECT_EQ(e.UsesNode(list[i], true), m.name == std::string("spline")) << m.name;
        }
        // -1 is never counted as a node in use.
        EXPECT_FALSE(e.UsesNode(-1, false)) << m.name;
    }
}

// A node a selected text shares with an unselected dimension is split off
// for the text; the dimension keeps it where it was.
TEST_F(ElementNodeList, ASharedNodeIsSplitOffForTheMovedElement)
{
    // The shared node is also the centre of rotation, so its coordinates would stay at (0, 0)
    // either way. The split therefore shows in the text's base index, not in a position.
    const int shared = Node(0, 0);
    CText text(&nodes, nullptr, 0);
    text.SetNodes(Node(0, 5), shared, Node(20, 0));
    CMeasure measure(&nodes, nullptr, 0);
    measure.SetNodes(shared, Node(30, 0), -1, Node(15, 8));
    text.SetSelection(1);
    NodeRemap remap(static_cast<std::size_t>(nodes.GetCount()), NodeTable::kSplitOff);
    text.Rotate(remap, 0, 0, 90);
    EXPECT_NE(text.GetBaseNode(), shared);
    EXPECT_EQ(measure.GetP1(), shared);
    EXPECT_EQ(At(shared), (die::coord{0, 0}));
    // Turning (20, 0) by 90 degrees about the origin gives (0, 20).
    EXPECT_NEAR(At(text.GetEndNode()).x, 0.0, 1e-9);
    EXPECT_NEAR(At(text.GetEndNode()).y, 20.0, 1e-9);
}

} // namespace
