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
    UndoTransaction::EndOpenStep(drawing_.Undo());
    commandSlot_.reset();
    drawing_.ClearSections();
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
    UndoTransaction::EndOpenStep(drawing_.Undo());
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

// --- the relative-line pen ---------------------------------------------------

void CommandMemory::NotePenStep(int serial, double fromX, double fromY)
{
    // Both stacks together never hold more steps than this.
    if (penSteps.size() >= 2 * static_cast<std::size_t>(CUndoManager::MaxSteps))
        penSteps.erase(penSteps.begin());
    penSteps.push_back({serial, fromX, fromY, penX, penY});
}

void CommandMemory::PenFollows(int serial, bool undone)
{
    const auto step = std::find_if(penSteps.begin(), penSteps.end(), [serial](const PenStep& s) {
        return s.serial == serial;
    });
    if (step == penSteps.end())
        return;
    penX = undone ? step->fromX : step->toX;
    penY = undone ? step->fromY : step->toY;
}

// --- the failed-load state ----------------------------------------------------

void CMorvekDoc::ResetAfterFailedLoad()
{
    drawing_.Reset();
    remembered_.penX = 0.0;
    remembered_.penY = 0.0;
    remembered_.penSteps.clear();
}
