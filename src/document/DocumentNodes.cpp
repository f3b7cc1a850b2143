// Node re-mapping of the whole drawing: after a node drag the view merges
// the dragged node into the one it was dropped on, or re-points elements
// from one node to another, and asks first who uses a node.
#include "document/MorvekDoc.h"

#include "element/Element.h"
#include "section/Section.h"

int CMorvekDoc::GetNodeUsage(int node) const
{
    bool unlocked = false;
    bool locked = false;
    for (const auto& s : drawing_.Sections()) {
        bool& found = s->IsLocked() ? locked : unlocked;
        for (auto it = s->begin(); !found && it.NotEqual(s->end()); it.Next())
            found = it.Get()->UsesNode(node, false);
    }
    return (unlocked ? 1 : 0) | (locked ? 2 : 0);
}

bool CMorvekDoc::CanRepoint(int from, int to, bool withReferences)
{
    const int count = drawing_.Nodes().GetCount();
    if (from == to || from < 0 || to < 0 || from >= count || to >= count)
        return false;
    if (drawing_.Nodes().GetNode(from) == nullptr || drawing_.Nodes().GetNode(to) == nullptr)
        return false;
    return !withReferences || !drawing_.Nodes().NodeDependsOn(to, from);
}

bool CMorvekDoc::MergeNode(int from, int to, UndoTransaction* outer)
{
    if (from == drawing_.GetOriginNode() || !CanRepoint(from, to, true))
        return false;
    UndoTransaction tx = UndoTransaction::Join(outer, &drawing_.Undo(), kTextNodeRemap, drawing_.GetCurrentSection());
    for (const auto& s : drawing_.Sections())
        s->ReplaceNode(from, to, false);
    drawing_.Nodes().ReplaceReference(from, to);
    drawing_.Nodes().RemoveNode(from);
    (void)drawing_.Nodes().SetCacheValid(false); // the slot count is of no use here
    tx.commit();
    return true;
}

bool CMorvekDoc::ReplaceNodeInSections(int from, int to, bool lockedOnly, UndoTransaction* outer)
{
    if (!CanRepoint(from, to, !lockedOnly))
        return false;
    UndoTransaction tx = UndoTransaction::Join(outer, &drawing_.Undo(), kTextNodeRemap, drawing_.GetCurrentSection());
    for (const auto& s : drawing_.Sections()) {
        if (s->IsLocked() == lockedOnly)
            s->ReplaceNode(from, to, false);
    }
    if (!lockedOnly)
        drawing_.Nodes().ReplaceReference(from, to);
    (void)drawing_.Nodes().SetCacheValid(false); // the slot count is of no use here
    tx.commit();
    return true;
}
