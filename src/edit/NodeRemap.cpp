/*
 * Repoints node uses. GetNodeUsage reports which kinds of section use a node. MergeNode moves
 * every section's uses and the node table's references from one node to another, then removes the
 * first. ReplaceNodeInSections moves the uses of only locked or only unlocked sections. CanRepoint
 * checks both repoints before anything changes.
 */
#include "edit/NodeRemap.h"

#include "drawing/Drawing.h"
#include "element/Element.h"
#include "section/Section.h"
#include "section/UndoTransaction.h"

namespace {

// Both are nodes, two of them, and (when references move) to is not
// built on from.
bool CanRepoint(Drawing& drawing, int from, int to, bool withReferences)
{
    NodeTable& nodes = drawing.Nodes();
    const int count = nodes.GetCount();
    if (from == to || from < 0 || to < 0 || from >= count || to >= count)
        return false;
    if (nodes.GetNode(from) == nullptr || nodes.GetNode(to) == nullptr)
        return false;
    return !withReferences || !nodes.NodeDependsOn(to, from);
}

} // namespace

int GetNodeUsage(const Drawing& drawing, int node)
{
    bool unlocked = false;
    bool locked = false;
    for (const auto& s : drawing.Sections()) {
        // Each kind stops searching once a use is found, so later sections of that kind are passed
        // over.
        bool& found = s->IsLocked() ? locked : unlocked;
        for (auto it = s->begin(); !found && it.NotEqual(s->end()); it.Next())
            found = it.Get()->UsesNode(node, false);
    }
    // Bit 1 is unlocked and bit 2 is locked; a node used in both kinds of section gives 3.
    return (unlocked ? 1 : 0) | (locked ? 2 : 0);
}

bool MergeNode(Drawing& drawing, int from, int to, UndoTransaction&)
{
    // The origin node is never merged away.
    if (from == drawing.GetOriginNode() || !CanRepoint(drawing, from, to, true))
        return false;
    NodeTable& nodes = drawing.Nodes();
    for (const auto& s : drawing.Sections())
        s->ReplaceNode(from, to, false);
    nodes.ReplaceReference(from, to);
    // The node is removed only after every use and reference points at `to`.
    nodes.RemoveNode(from);
    (void)nodes.SetCacheValid(false); // the slot count is of no use here
    return true;
}

bool ReplaceNodeInSections(Drawing& drawing, int from, int to, bool lockedOnly, UndoTransaction&)
{
    if (!CanRepoint(drawing, from, to, !lockedOnly))
        return false;
    for (const auto& s : drawing.Sections()) {
        // With lockedOnly set, only locked sections change; without it, only unlocked ones.
        if (s->IsLocked() == lockedOnly)
            s->ReplaceNode(from, to, false);
    }
    if (!lockedOnly)
        drawing.Nodes().ReplaceReference(from, to);
    (void)drawing.Nodes().SetCacheValid(false); // the slot count is of no use here
    return true;
}
