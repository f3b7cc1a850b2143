// Move, rotate, scale and mirror of the current section's selection. The
// elements move their own nodes through a remap vector (one entry per node
// slot, NodeTable::MoveNode): kMoveInPlace moves the node itself, kSplitOff
// gives the moving elements a new node, and an entry set during the walk is
// the node every later element re-uses, so selected elements that shared a
// node still share one.
#include "edit/SelectionTransforms.h"

#include "drawing/Drawing.h"
#include "edit/NodesUsedBy.h"

#include "element/Element.h"
#include "element/NodePoint.h"
#include "platform/LargePages.h"
#include "section/Section.h"

#include <cmath>
#include <initializer_list>

namespace {

bool AllFinite(std::initializer_list<double> values)
{
    for (double v : values) {
        if (!std::isfinite(v))
            return false;
    }
    return true;
}

bool UsedBySelection(const Section& section, int node)
{
    for (CElement* e : section) {
        if (e->IsSelected() && e->UsesNode(node, false))
            return true;
    }
    return false;
}

// The memory of the last transform's remap, taken by the next: a large
// selection moved again reuses it instead of megabytes of fresh pages, each
// faulted in as the entries are first written. One for all the transforms.
NodeRemap& RemapRoom()
{
    thread_local NodeRemap room;
    return room;
}

// How a transform of the selection treats the nodes it uses: all copied
// (detached move and rotate), copied where anything else uses them
// (detached scale and mirror), or moved in place unless a locked section
// uses them, the others following (connected).
enum class NodeRule { CopyAll, CopyShared, Connected };

// Builds the node remap by the rule, runs apply on every element of the
// current section in table order, and re-points followers (connected).
template <class Apply>
void TransformSelection(Drawing& drawing, NodeRule rule, Apply apply)
{
    Section* current = drawing.GetCurrentSection();
    if (current == nullptr || !current->AnySelected())
        return;
    const int count = drawing.Nodes().GetCount();
    NodeRemap remap = std::move(RemapRoom());
    // Each slot gives the selection one new node at most, and the entries
    // grow with the table (ElementNodes::MoveNode): room for that at once,
    // in large pages, the entries set now mapped before they are written.
    platform::reserveInLargePages(remap, 2 * static_cast<std::size_t>(count) + NodeTable::kGrowBy, count);
    remap.assign(static_cast<std::size_t>(count), NodeTable::kSplitOff);
    if (rule != NodeRule::CopyAll) {
        const std::vector<bool> kept =
            rule == NodeRule::Connected
                ? NodesUsedBy(drawing.Nodes(), drawing.Sections(), [](const Section& s, const CElement&) { return s.IsLocked(); })
                : NodesUsedBy(drawing.Nodes(), drawing.Sections(), [current](const Section& s, const CElement& e) {
                      return &s != current || s.IsLocked() || !e.IsSelected();
                  });
        for (int i = 0; i < count; ++i) {
            if (!kept[static_cast<std::size_t>(i)] && i != drawing.GetOriginNode())
                remap[static_cast<std::size_t>(i)] = NodeTable::kMoveInPlace;
        }
        // A node built on other nodes is fixed where it stands before any
        // node moves, so it moves once by its own offset and not again with
        // a base that moved before it.
        const auto selected = [current](const Section& s, const CElement& e) { return &s == current && e.IsSelected(); };
        const std::vector<bool> reached = NodesUsedBy(drawing.Nodes(), drawing.Sections(), selected);
        for (int i = 0; i < count; ++i) {
            CNodePoint* n = drawing.Nodes().GetNode(i);
            if (remap[static_cast<std::size_t>(i)] != NodeTable::kMoveInPlace || !reached[static_cast<std::size_t>(i)]
                || n == nullptr || !n->IsParametric() || !UsedBySelection(*current, i))
                continue;
            int fix = NodeTable::kMoveInPlace;
            (void)drawing.Nodes().MoveNode(i, &fix, 0.0, 0.0, true); // the slot stays the node's
        }
    }
    {
        // The new nodes fill free slots one after the other: one undo item
        // for each run of them.
        const NodeTable::AddedRun run(drawing.Nodes());
        current->ForEachAhead([&](CElement& e) { apply(e, remap); });
    }
    if (rule == NodeRule::Connected) {
        // The others of unlocked sections follow the nodes the selection
        // left behind (those of locked sections and the origin).
        for (int j = 0; j < count; ++j) {
            const int now = remap[static_cast<std::size_t>(j)];
            if (now < 0 || now == j)
                continue;
            for (const auto& s : drawing.Sections()) {
                if (!s->IsLocked())
                    s->ReplaceNode(j, now, true);
            }
        }
    }
    // A node moved in place leaves the kept positions of the nodes built on
    // it behind. Copied nodes move none: the new ones know their places.
    if (rule != NodeRule::CopyAll)
        (void)drawing.Nodes().SetCacheValid(false); // the slot count is of no use here
    RemapRoom() = std::move(remap);
}

} // namespace

bool MoveSelectionDetached(Drawing& drawing, double dx, double dy, UndoTransaction&)
{
    if (!AllFinite({dx, dy}))
        return false;
    TransformSelection(drawing, NodeRule::CopyAll, [&](CElement& e, NodeRemap& r) { e.Move(r, dx, dy); });
    return true;
}

bool MoveSelectionConnected(Drawing& drawing, double dx, double dy, UndoTransaction&)
{
    if (!AllFinite({dx, dy}))
        return false;
    TransformSelection(drawing, NodeRule::Connected, [&](CElement& e, NodeRemap& r) { e.Move(r, dx, dy); });
    return true;
}

bool RotateSelectionDetached(Drawing& drawing, double cx, double cy, double angle, UndoTransaction&)
{
    if (!AllFinite({cx, cy, angle}))
        return false;
    TransformSelection(drawing, NodeRule::CopyAll, [&](CElement& e, NodeRemap& r) { e.Rotate(r, cx, cy, angle); });
    return true;
}

bool RotateSelectionConnected(Drawing& drawing, double cx, double cy, double angle, UndoTransaction&)
{
    if (!AllFinite({cx, cy, angle}))
        return false;
    TransformSelection(drawing, NodeRule::Connected, [&](CElement& e, NodeRemap& r) { e.Rotate(r, cx, cy, angle); });
    return true;
}

bool CanMoveOrRotate(double a, double b, double c)
{
    return AllFinite({a, b, c});
}

// A factor of 0 would fold the selection onto a line or a point.
bool CanScale(double cx, double cy, double fx, double fy)
{
    return AllFinite({cx, cy, fx, fy}) && fx != 0.0 && fy != 0.0;
}

// Two equal points give no axis.
bool CanMirror(double x1, double y1, double x2, double y2)
{
    return AllFinite({x1, y1, x2, y2}) && (x1 != x2 || y1 != y2);
}

bool ScalesItsArcs(const Section& section, double fx, double fy)
{
    if (fx == fy)
        return true;
    for (const CElement* e : section) {
        if (e->IsSelected() && e->GetTypeId() == ElementTypeId::Arc)
            return false;
    }
    return true;
}

bool ScaleSelectionDetached(Drawing& drawing, double cx, double cy, double fx, double fy, UndoTransaction&)
{
    const Section* current = drawing.GetCurrentSection();
    if (!CanScale(cx, cy, fx, fy) || (current != nullptr && !ScalesItsArcs(*current, fx, fy)))
        return false;
    TransformSelection(drawing, NodeRule::CopyShared, [&](CElement& e, NodeRemap& r) { e.Scale(r, cx, cy, fx, fy); });
    return true;
}

bool ScaleSelectionConnected(Drawing& drawing, double cx, double cy, double fx, double fy, UndoTransaction&)
{
    const Section* current = drawing.GetCurrentSection();
    if (!CanScale(cx, cy, fx, fy) || (current != nullptr && !ScalesItsArcs(*current, fx, fy)))
        return false;
    TransformSelection(drawing, NodeRule::Connected, [&](CElement& e, NodeRemap& r) { e.Scale(r, cx, cy, fx, fy); });
    return true;
}

bool MirrorSelectionDetached(Drawing& drawing, double x1, double y1, double x2, double y2, UndoTransaction&)
{
    if (!CanMirror(x1, y1, x2, y2))
        return false;
    TransformSelection(drawing, NodeRule::CopyShared,
                       [&](CElement& e, NodeRemap& r) { e.Mirror(r, x1, y1, x2, y2); });
    return true;
}

bool MirrorSelectionConnected(Drawing& drawing, double x1, double y1, double x2, double y2, UndoTransaction&)
{
    if (!CanMirror(x1, y1, x2, y2))
        return false;
    TransformSelection(drawing, NodeRule::Connected, [&](CElement& e, NodeRemap& r) { e.Mirror(r, x1, y1, x2, y2); });
    return true;
}
