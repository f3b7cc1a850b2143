/*
 * Records in an open undo step how the variable table changed since a snapshot taken by the
 * constructor. RecordChanges compares the table now with that copy position by position. The
 * leading run of variables with the same name, category and deletable flag gets a Replaced item
 * wherever its formula or description changed. Everything after that run is recorded as removed
 * from the snapshot and added from the table.
 */
#include "document/VariableUndo.h"

#include "formula/FormulaTable.h"
#include "section/UndoManager.h"

#include <memory>

namespace {

VarBackup BackupOf(const FormulaTable& table, int i)
{
    return {table.GetName(i), table.GetFormula(i), table.GetDescription(i), table.GetCategory(i),
            table.IsDeletable(i)};
}

// Formula and description are left out, so a variable that changed only those stays in the kept
// run.
bool SamePlace(const VarBackup& a, const VarBackup& b)
{
    return a.name == b.name && a.category == b.category && a.deletable == b.deletable;
}

std::unique_ptr<VarBackup> Copy(const VarBackup& v)
{
    return CUndoManager::CreateVarBackup(v.name, v.formula, v.description, v.category, v.deletable);
}

} // namespace

VariableSnapshot::VariableSnapshot(const FormulaTable& table)
{
    before_.reserve(static_cast<std::size_t>(table.GetCount()));
    for (int i = 0; i < table.GetCount(); ++i)
        before_.push_back(BackupOf(table, i));
}

void VariableSnapshot::RecordChanges(CUndoManager& undo, const FormulaTable& table) const
{
    if (!undo.HasOpenStep())
        return;
    std::vector<VarBackup> after;
    after.reserve(static_cast<std::size_t>(table.GetCount()));
    for (int i = 0; i < table.GetCount(); ++i)
        after.push_back(BackupOf(table, i));
    std::size_t kept = 0;
    // With A,B,C before and A,X,C after, kept is 1: B and C are removed and X and C are added,
    // even though C did not change.
    while (kept < before_.size() && kept < after.size() && SamePlace(before_[kept], after[kept]))
        ++kept;
    for (std::size_t i = 0; i < kept; ++i) {
        const VarBackup& was = before_[i];
        const VarBackup& now = after[i];
        if (was.formula != now.formula || was.description != now.description)
            undo.AddVariableItem(Copy(was), Copy(now), UndoItem::Replaced);
    }
    // Undo applies the items from the last: the table's variables go, then
    // the snapshot's come back from the first on; redo the other way round.
    for (std::size_t i = before_.size(); i-- > kept;)
        undo.AddVariableItem(Copy(before_[i]), nullptr, UndoItem::Removed);
    for (std::size_t i = kept; i < after.size(); ++i)
        undo.AddVariableItem(nullptr, Copy(after[i]), UndoItem::Added);
}
