#include "document/MorvekDoc.h"

#include "element/Element.h"
#include "element/NodePoint.h"
#include "section/Section.h"
#include "options/LanguageTable.h"
#include "options/Options.h"

#include <algorithm>

CMorvekDoc::CMorvekDoc() : options_(COptions::Current())
{
    // Every committed step that changed the drawing marks it modified.
    drawing_.Undo().SetCommitListener([this] { NoteChange(); });
    drawing_.SetAvoidLayoutSource(&avoidLayout);
    ResetCursor();
}

CMorvekDoc::~CMorvekDoc()
{
    // A command's open step is closed, not rolled back, and the command goes
    // before the elements; the undo steps and the node table outlive them.
    drawing_.Undo().Close();
    commandSlot_.reset();
    drawing_.ClearSections();
}

// --- idle nodes ----------------------------------------------------------------

void CMorvekDoc::DeleteIdleNodes(int n, UndoTransaction* outer)
{
    if (n >= 0) {
        if (n >= drawing_.Nodes().GetCount())
            return;
        CNodePoint* target = drawing_.Nodes().GetNode(n);
        if (target == nullptr)
            return;
        int count = n == drawing_.GetOriginNode() ? 100 : 0;
        drawing_.ForEachElement([&](CElement& e) { count += e.UsesNode(n, false) ? 1 : 0; });
        for (int i = 0; i < drawing_.Nodes().GetCount(); ++i) {
            CNodePoint* node = drawing_.Nodes().GetNode(i);
            if (node != nullptr && node->IsInUse() && node->DependsOn(target, false))
                ++count;
        }
        if (count == 0) {
            UndoTransaction tx = UndoTransaction::Join(outer, &drawing_.Undo(), kTextIdleNodes, drawing_.GetCurrentSection());
            drawing_.Nodes().RemoveNode(n);
            tx.commit();
        }
        return;
    }
    UndoTransaction tx = UndoTransaction::Join(outer, &drawing_.Undo(), kTextIdleNodes, drawing_.GetCurrentSection());
    for (const auto& s : drawing_.Sections())
        s->ClearNullLengthLines();
    for (int i = 0; i < drawing_.Nodes().GetCount(); ++i) {
        if (CNodePoint* node = drawing_.Nodes().GetNode(i))
            node->SetUseCount(0);
    }
    if (drawing_.GetOriginNode() >= 0 && drawing_.GetOriginNode() < drawing_.Nodes().GetCount()) {
        if (CNodePoint* origin = drawing_.Nodes().GetNode(drawing_.GetOriginNode()))
            origin->SetUseCount(100);
    }
    drawing_.ForEachElement([](CElement& e) { e.AddRefNodes(); });
    for (int i = 0; i < drawing_.Nodes().GetCount(); ++i) {
        CNodePoint* node = drawing_.Nodes().GetNode(i);
        if (node != nullptr && node->IsInUse() && node->GetUseCount() == 0)
            drawing_.Nodes().RemoveNode(i);
    }
    tx.commit();
}

// --- edit modes -----------------------------------------------------------------

bool CMorvekDoc::BeginModifyState(int state, bool closeOther)
{
    if (closeOther && state != modifyState_)
        EndModifyState();
    modifyState_ = state;
    return true;
}

void CMorvekDoc::EndModifyState()
{
    drawing_.Undo().Close();
    modifyState_ = 0;
}

CElement* CMorvekDoc::GetEditElement() const
{
    // Only the address is compared until the element is found in the table.
    if (!editElement_ || !drawing_.GetCurrentSection() || drawing_.GetCurrentSection()->GetIdx(editElement_) < 0)
        return nullptr;
    return editElement_;
}

void CMorvekDoc::ResetCursor()
{
    const double x = cursor_.modelX;
    const double y = cursor_.modelY;
    const int px = cursor_.pixelX;
    const int py = cursor_.pixelY;
    cursor_ = CursorRecord{};
    cursor_.modelX = x;
    cursor_.modelY = y;
    cursor_.pixelX = px;
    cursor_.pixelY = py;
}

// --- the failed-load state ----------------------------------------------------

void CMorvekDoc::ResetAfterFailedLoad()
{
    drawing_.Reset();
    remembered_.penX = 0.0;
    remembered_.penY = 0.0;
}
