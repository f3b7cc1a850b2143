/*
 * Wrappers that route element code to node positions and node-table operations. Each function
 * taking a table pointer gives a neutral result (null, -1 or the index unchanged) when the table
 * is null. Moves go through the table with a remap that records where each node went.
 */
#include "element/ElementNodes.h"

#include "element/NodePoint.h"
#include "element/NodeTable.h"

namespace ElementNodes {

die::coord Position(CNodePoint& node)
{
    return NodeTable::PositionOf(node);
}

die::coord PositionIn(CNodePoint& node, const CInstance* instance)
{
    // GetXInInstance and GetYInInstance, with the one transform both make.
    return instance ? NodeTable::PlacedPosition(node, *instance) : Position(node);
}

die::coord ExtentPosition(const CElement& element, CNodePoint& node)
{
    const NodeTable* table = element.GetNodeTable();
    // A nonzero GetNotInstanced makes the table measure the node without its placement.
    return table ? table->ExtentPositionOf(node, element.GetNotInstanced() != 0) : Position(node);
}

double Distance(CNodePoint& a, CNodePoint& b)
{
    return a.DistanceTo(b);
}

double Direction(CNodePoint& from, CNodePoint& to)
{
    return to.AngleFrom(from);
}

CNodePoint* NodeOf(NodeTable* table, int index)
{
    return table ? table->NodeInUse(index) : nullptr;
}

int AddPoint(NodeTable* table, const die::coord& p)
{
    return table ? table->AddPoint(p.x, p.y, true) : -1;
}

int MoveNode(NodeTable* table, int index, NodeRemap& remap, double dx, double dy)
{
    if (!NodeOf(table, index))
        return index;
    // The remap is grown to the table's size, new entries kSplitOff, before the table records
    // where this node goes.
    if (remap.size() < static_cast<std::size_t>(table->GetCount()))
        remap.resize(static_cast<std::size_t>(table->GetCount()), NodeTable::kSplitOff);
    return table->MoveNode(index, remap, dx, dy, true);
}

bool MakeAbsoluteAt(CNodePoint& node, const die::coord& p)
{
    // The cache is invalidated whether or not SetPlain accepts p.
    node.SetCacheValid(false);
    return node.SetPlain(p.x, p.y, false);
}

bool IsAt(CNodePoint& node, const die::coord& p)
{
    return node.IsAt(p.x, p.y);
}

void ClearCache(CNodePoint& node)
{
    node.SetCacheValid(false);
}

bool IsInRect(CNodePoint& node, double x1, double y1, double x2, double y2)
{
    // y2 is passed before y1, so the y bounds reach IsInRect in the reverse order of the corners.
    return node.IsInRect(x1, y2, x2, y1);
}

void AddRef(NodeTable* table, int index)
{
    // A missing node or a null table leaves nothing to count.
    if (CNodePoint* node = NodeOf(table, index))
        node->AddRef();
}

} // namespace ElementNodes
