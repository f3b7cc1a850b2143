#include "edit/IdleNodes.h"

#include "drawing/Drawing.h"
#include "edit/NodesUsedBy.h"
#include "element/Element.h"
#include "element/NodePoint.h"
#include "section/Section.h"

#include <cstddef>

void DeleteIdleNodes(Drawing& drawing, int n, UndoTransaction&)
{
    NodeTable& nodes = drawing.Nodes();
    const int originNode = drawing.GetOriginNode();
    if (n >= 0) {
        if (n >= nodes.GetCount())
            return;
        CNodePoint* target = nodes.GetNode(n);
        if (target == nullptr)
            return;
        int count = n == originNode ? 100 : 0;
        for (const auto& s : drawing.Sections()) {
            for (const CElement* e : *s)
                count += e->UsesNode(n, false) ? 1 : 0;
        }
        for (int i = 0; i < nodes.GetCount(); ++i) {
            CNodePoint* node = nodes.GetNode(i);
            if (node != nullptr && node->IsInUse() && node->DependsOn(target, false))
                ++count;
        }
        if (count == 0)
            nodes.RemoveNode(n);
        return;
    }
    for (const auto& s : drawing.Sections())
        s->ClearNullLengthLines();
    for (int i : FindIdleNodes(drawing))
        nodes.RemoveNode(i);
}

namespace {

// The slots of the nodes in use that no element passing `counts` uses,
// directly or through the nodes it is built on, ascending; never the origin
// node.
template <class Counts>
std::vector<int> NodesNoneUses(Drawing& drawing, Counts counts)
{
    NodeTable& nodes = drawing.Nodes();
    const std::vector<bool> used = NodesUsedBy(nodes, drawing.Sections(), counts);
    const int originNode = drawing.GetOriginNode();
    std::vector<int> idle;
    for (int i = 0; i < nodes.GetCount(); ++i) {
        const CNodePoint* node = nodes.GetNode(i);
        if (node != nullptr && node->IsInUse() && !used[static_cast<std::size_t>(i)] && i != originNode)
            idle.push_back(i);
    }
    return idle;
}

} // namespace

std::vector<int> FindIdleNodes(Drawing& drawing)
{
    // The null lines the sweep keeps (an end placed by formulas) use their nodes.
    return NodesNoneUses(drawing, [](const Section& s, const CElement& e) {
        return !s.IsNullLengthLine(e) || !s.IsLeftOutOfFile(e);
    });
}

std::vector<int> FindNodesLeftOutOfFile(Drawing& drawing)
{
    return NodesNoneUses(drawing, [](const Section& s, const CElement& e) { return !s.IsLeftOutOfFile(e); });
}
