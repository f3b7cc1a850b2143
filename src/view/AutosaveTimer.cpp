#include "view/AutosaveTimer.h"

#include "document/MorvekDoc.h"

bool AutosaveTimer::OnTimer(CMorvekDoc& doc, bool dragging)
{
    if (!enabled_ || !doc.IsModified() || doc.GetModifyState() != 0 || dragging)
        return false;
    // The copy's file dialog-free write may still pump messages: no second
    // tick inside it.
    Pause pause(*this);
    // A running command keeps the step of the object it waits for; a step
    // no command owns (left open by a cancelled value entry) is ended.
    if (doc.commandActive == 0)
        UndoTransaction::EndOpenStep(doc.GetDrawing().Undo());
    doc.AutoSave();
    return true;
}
