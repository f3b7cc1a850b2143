#pragma once
// Runs an edit as the user's action of its own, as the command that starts
// it does: in an undo step of the edit's title on the section's undo
// manager, kept when the edit reports a change and rolled back otherwise
// (an outline keeps what it made, even part-way). NoStep() is the
// transaction of an edit that opens no step of its own: it holds nothing,
// and what the edit changes goes into whatever step is open.
#include "edit/Chamfer.h"
#include "section/Section.h"
#include "section/UndoTransaction.h"

#include <utility>

namespace edittest {

inline bool Kept(bool changed)
{
    return changed;
}
inline bool Kept(edit::ChamferOutcome outcome)
{
    return outcome == edit::ChamferOutcome::Made;
}
inline bool Kept(double /*outline*/)
{
    return true;
}

template <class Edit, class... Args>
auto InOwnStep(int title, Edit edit, Section& section, Args&&... args)
{
    UndoTransaction tx(section.GetUndoManager(), title, &section);
    auto result = edit(section, std::forward<Args>(args)..., tx);
    if (Kept(result))
        (void)tx.commit();
    return result;
}

inline UndoTransaction& NoStep()
{
    static UndoTransaction none;
    return none;
}

} // namespace edittest
