#include "document/MergeUndo.h"

#include "drawing/Drawing.h"
#include "element/NodePoint.h"
#include "element/NodeTable.h"
#include "section/Section.h"
#include "section/UndoManager.h"

MergeUndo::MergeUndo(Drawing& drawing) : sections_(drawing.GetSectionCount()), variables_(drawing.Variables())
{
    const NodeTable& nodes = drawing.Nodes();
    used_.reserve(static_cast<std::size_t>(nodes.GetCount()));
    for (int i = 0; i < nodes.GetCount(); ++i) {
        const CNodePoint* node = nodes.GetNode(i);
        used_.push_back(node != nullptr && node->IsInUse() ? 1 : 0);
    }
}

void MergeUndo::Record(Drawing& drawing) const
{
    CUndoManager& undo = drawing.Undo();
    if (!undo.HasOpenStep())
        return;
    // Undo goes from the last item: the elements first, then the nodes they
    // stand on, then the variables the nodes' formulas name.
    variables_.RecordChanges(undo, drawing.Variables());
    NodeTable& nodes = drawing.Nodes();
    const int known = static_cast<int>(used_.size());
    // A file in the older layout puts its nodes into free slots, which may
    // lie among the drawing's own.
    for (int i = 0; i < known && i < nodes.GetCount(); ++i) {
        CNodePoint* now = nodes.GetNode(i);
        if (now != nullptr && now->IsInUse() && used_[static_cast<std::size_t>(i)] == 0)
            undo.AddNodeItem(nullptr, now, i, UndoItem::Added);
    }
    if (nodes.GetCount() > known)
        undo.AddAddedRun(known, nodes.GetCount() - known);
    undo.SetOpenNodeSlots(known);
    for (int n = sections_; n < drawing.GetSectionCount(); ++n) {
        Section* section = drawing.GetSection(n);
        for (int slot = 0; slot < section->GetSlotsInUse(); ++slot) {
            if (CElement* element = section->GetElement(slot))
                undo.AddElementItem(nullptr, element, slot, UndoItem::Added, section);
        }
    }
}
