#pragma once
// The variables of a drawing as they were before a change that recorded no
// undo items of its own (a merge reading a file's variables, a standard's
// dimensions), so that the change can be recorded afterwards.
#include "section/UndoItem.h"

#include <vector>

class CUndoManager;
class FormulaTable;

class VariableSnapshot {
public:
    explicit VariableSnapshot(const FormulaTable& table);

    // Records in the undo manager's open step (nothing without one) what
    // takes the table back to the snapshot: a variable whose formula or
    // description changed in its place as replaced; from the first place on
    // where a name, category or protection differs, or a variable was added
    // or taken away, the snapshot's variables as removed and the table's as
    // added, so that undo gives the table back in its order.
    void RecordChanges(CUndoManager& undo, const FormulaTable& table) const;

private:
    std::vector<VarBackup> before_;
};
