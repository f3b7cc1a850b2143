// CElement's node list: the setters, the transforms of the nodes, the
// references, UsesNode and the checks of a record's node indices.
#include "element/Element.h"

#include "element/ElementNodes.h"
#include "element/NodeTable.h"
#include "element/NodeTransforms.h"
#include "platform/BinaryStream.h"

#include <QStringLiteral>

#include <algorithm>
#include <type_traits>

void CElement::SetNode(int i, int index)
{
    int& slot = MutableNodes()[static_cast<std::size_t>(i)];
    ElementNodes::Detach(nodeTable, slot, this);
    ElementNodes::Attach(nodeTable, index, this);
    slot = index;
    SetGeometryDirty();
}

void CElement::AssignNodes(std::span<const int> indices)
{
    const std::span<int> list = MutableNodes();
    Q_ASSERT(indices.size() <= list.size());
    std::size_t i = 0;
    for (int index : indices) {
        ElementNodes::Detach(nodeTable, list[i], this);
        ElementNodes::Attach(nodeTable, index, this);
        list[i++] = index;
    }
    SetGeometryDirty();
}

void CElement::CopyNodes(const CElement& source)
{
    const std::span<int> list = MutableNodes();
    const std::span<const int> from = source.Nodes();
    Q_ASSERT(from.size() == list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        ElementNodes::Detach(nodeTable, list[i], this);
        ElementNodes::Attach(nodeTable, from[i], this);
        list[i] = from[i];
    }
    SetGeometryDirty();
}

void CElement::UsePreviewNodes(std::initializer_list<CNodePoint*> nodes)
{
    preview = 1;
    int i = 0;
    for (CNodePoint* node : nodes)
        SetPreviewNode(i++, node);
    SetGeometryDirty();
}

void CElement::AddRefNodes()
{
    for (int index : Nodes())
        ElementNodes::AddRef(nodeTable, index);
}

void CElement::ReattachNodes()
{
    for (int index : Nodes())
        ElementNodes::Attach(nodeTable, index, this);
}

CElement::Shape CElement::KeepShape(platform::LargeVector<ShapeCache>& caches) const
{
    Shape shape;
    // Two or three indices, for every element a transform keeps: a loop,
    // where a copy of a length known only now is a call to memmove.
    const std::span<const int> list = Nodes();
    Q_ASSERT(list.size() <= shape.nodes.size());
    const std::size_t count = std::min(list.size(), shape.nodes.size());
    for (std::size_t i = 0; i < count; ++i)
        shape.nodes[i] = list[i];
    shape.bridges = bridges;
    shape.autoWidth = lBridges;
    shape.geometryChanged = geometryChanged;
    shape.bridgesStale = bridgesStale;
    if (HasCached()) {
        shape.cache = static_cast<int>(caches.size());
        KeepCached(caches.emplace_back());
    }
    return shape;
}

void CElement::ExchangeShape(Shape& shape, std::span<ShapeCache> caches)
{
    Q_ASSERT(HasShape());
    const std::span<int> list = MutableNodes();
    for (std::size_t i = 0; i < list.size() && i < shape.nodes.size(); ++i)
        std::swap(list[i], shape.nodes[i]);
    bridges.swap(shape.bridges);
    std::swap(lBridges, shape.autoWidth);
    const bool changed = geometryChanged;
    const bool stale = bridgesStale;
    geometryChanged = shape.geometryChanged;
    bridgesStale = shape.bridgesStale;
    shape.geometryChanged = changed;
    shape.bridgesStale = stale;
    Q_ASSERT(HasCached() == (shape.cache >= 0 && static_cast<std::size_t>(shape.cache) < caches.size()));
    if (shape.cache >= 0 && static_cast<std::size_t>(shape.cache) < caches.size())
        ExchangeCached(caches[static_cast<std::size_t>(shape.cache)]);
    displayDirty = true; // the figures are of the other shape
}

bool CElement::UsesNode(int node, bool onlyIfUnselected) const
{
    if (onlyIfUnselected && selected)
        return false;
    const std::span<const int> nodes = Nodes();
    return node != -1 && std::find(nodes.begin(), nodes.end(), node) != nodes.end();
}

template <typename Offset>
void CElement::MoveNodes(NodeRemap& remap, Offset offset)
{
    for (int& index : MutableNodes()) {
        // A node an element before this one moved or split off already: its
        // entry names the slot to use, and nothing needs working out (a
        // selection's nodes are mostly shared by two of its elements).
        if (index >= 0 && static_cast<std::size_t>(index) < remap.size()) {
            if (const int now = remap[static_cast<std::size_t>(index)]; now >= 0) {
                index = now;
                continue;
            }
        }
        CNodePoint* node = ElementNodes::NodeOf(nodeTable, index);
        if (!node)
            continue;
        // A move's offset is the same for every node: no position is
        // worked out for it.
        die::coord d;
        if constexpr (std::is_invocable_v<Offset>)
            d = offset();
        else
            d = offset(ElementNodes::Position(*node));
        index = ElementNodes::MoveNode(nodeTable, index, remap, d.x, d.y);
        // The element measures itself where it now lies (a scale keeps the
        // bridges' share of the new length), not where the cache holds it.
        if (CNodePoint* moved = ElementNodes::NodeOf(nodeTable, index))
            ElementNodes::ClearCache(*moved);
    }
    SetGeometryDirty();
    NodesMoved();
}

void CElement::Move(NodeRemap& remap, double dx, double dy)
{
    if (selected)
        MoveNodes(remap, [&] { return die::coord{dx, dy}; });
}

void CElement::Rotate(NodeRemap& remap, double cx, double cy, double degrees)
{
    if (selected)
        MoveNodes(remap, [&](const die::coord& p) { return NodeTransforms::RotateOffset(p, cx, cy, degrees); });
}

void CElement::Scale(NodeRemap& remap, double cx, double cy, double fx, double fy)
{
    if (selected)
        MoveNodes(remap, [&](const die::coord& p) { return NodeTransforms::ScaleOffset(p, cx, cy, fx, fy); });
}

void CElement::Mirror(NodeRemap& remap, double x1, double y1, double x2, double y2)
{
    if (selected)
        MoveNodes(remap, [&](const die::coord& p) { return NodeTransforms::MirrorOffset(p, x1, y1, x2, y2); });
}

namespace {

// Fails the reader for a record on a missing node; apart, so that the test
// of every node of every element read stays a few instructions.
[[gnu::cold]] [[gnu::noinline]] void RefuseMissingNode(platform::BinaryReader& in, const char* what)
{
    in.fail(QStringLiteral("%1 on a missing node").arg(QLatin1String(what)));
}

// The table's own test, inline: every node of every element read is
// checked so.
inline int StoredIndex(const NodeTable* table, int32_t stored, int nodeBase)
{
    return table ? table->StoredNodeIndex(stored, nodeBase) : -1;
}

} // namespace

int CElement::CheckNode(platform::BinaryReader& in, int32_t stored, int nodeBase, const char* what) const
{
    const int index = StoredIndex(nodeTable, stored, nodeBase);
    if (index < 0) [[unlikely]]
        RefuseMissingNode(in, what);
    return index;
}

bool CElement::CheckNodes(platform::BinaryReader& in, std::initializer_list<int32_t> stored, int nodeBase,
                          const char* what) const
{
    for (const int32_t index : stored) {
        if (StoredIndex(nodeTable, index, nodeBase) < 0) [[unlikely]] {
            RefuseMissingNode(in, what);
            return false;
        }
    }
    return true;
}
