/*
 * Holds the variable dialog's edits of one drawing's formula table, all recorded in one undo
 * transaction opened on construction and committed by Finish. Rows and Definition feed the list
 * and its detail text. Add, Modify, Delete and Rename each run their checks first, showing a
 * message and returning Refused, Protected or Unchanged when one fails. Only then do they change
 * the table and record an undo item whose old or new side is null for an addition or a removal.
 * Finish must come last: it rebuilds the drawing from the changed variables and commits once.
 */
#include "forms/variables/VariableEdits.h"

#include "document/MorvekDoc.h"
#include "element/NodeTable.h"
#include "formula/FormulaError.h"
#include "formula/FormulaParser.h"
#include "formula/FormulaTable.h"
#include "forms/variables/FormulaTokens.h"
#include "options/LanguageTable.h"
#include "platform/CFormat.h"
#include "platform/Prompt.h"
#include "section/UndoManager.h"

#include <algorithm>

namespace dlg {

// The transaction stays open for the object's whole life, so every item recorded before Finish
// falls in this one step.
VariableEdits::VariableEdits(CMorvekDoc& doc, int undoTitle) : doc_(doc), tx_(doc.GetDrawing().Undo(), undoTitle) {}

std::vector<VariableEdits::Row> VariableEdits::Rows(bool usedOnly, bool checkUsed)
{
    FormulaTable& table = doc_.GetDrawing().Variables();
    // Marking is needed for the used filter and also when only the used check is asked for, since
    // IsUsed reads the marks it sets.
    if (checkUsed || usedOnly)
        doc_.GetDrawing().Nodes().MarkUsedVariables();
    std::vector<int> indices;
    for (int i = 0; i < table.GetCount(); ++i)
        if (!usedOnly || table.IsUsed(i))
            indices.push_back(i);
    // Sorting by QString's operator< compares code units, so "B" sorts before "a"; the stable sort
    // keeps equal names in table order.
    std::stable_sort(indices.begin(), indices.end(),
                     [&table](int a, int b) { return table.GetName(a) < table.GetName(b); });
    std::vector<Row> rows;
    for (int i : indices) {
        const double value = table.GetValue(i);
        // A formula that parsed but does not evaluate now (a division by
        // zero once another variable changed) reads 0: not valid either.
        const bool valid = table.IsValid(i) && table.VariableAt(i)->error == 0;
        // "%f" gives six decimals, so a value of 2.5 reads "2.500000".
        rows.push_back(
            {table.GetName(i), platform::cformat("%f", value), Translate(valid ? kTextValid : kTextInvalid)});
    }
    return rows;
}

QString VariableEdits::Definition(const QString& name, bool checkUsed)
{
    QString second;
    if (checkUsed) {
        doc_.GetDrawing().Nodes().MarkUsedVariables();
        second = Translate(doc_.GetDrawing().Nodes().IsVariableUsedByName(name) ? kTextUsed : kTextNotUsed);
    }
    // Without checkUsed the second line is empty but the newline still separates it.
    return Formula(name) + u'\n' + second;
}

bool VariableEdits::IsModifiable(const QString& name) const
{
    const int i = doc_.GetDrawing().Variables().FindIndex(name);
    // An unknown name (index -1) counts as not modifiable, the same as a constant.
    return i >= 0 && doc_.GetDrawing().Variables().GetCategory(i) != kCategoryConstant;
}

bool VariableEdits::ModifiableOrSay(const QString& name) const
{
    if (IsModifiable(name))
        return true;
    // Only an existing name can fail here as a constant; a name the table lacks is refused without
    // a message.
    if (doc_.GetDrawing().Variables().Exists(name))
        (void)platform::ask(Translate(kTextConstant).arg(name), QString(), platform::PromptButtons::Ok,
                            platform::PromptIcon::Information);
    return false;
}

FormulaTable* VariableEdits::Table() const
{
    return &doc_.GetDrawing().Variables();
}

QString VariableEdits::Formula(const QString& name) const
{
    return doc_.GetDrawing().Variables().GetFormula(doc_.GetDrawing().Variables().FindIndex(name));
}

QString VariableEdits::Description(const QString& name) const
{
    return doc_.GetDrawing().Variables().GetDescription(doc_.GetDrawing().Variables().FindIndex(name));
}

void VariableEdits::ShowError(int textId, int error) const
{
    platform::warn(Translate(textId).arg(error));
}

bool VariableEdits::TakesNamesOf(const QString& formula, const QString& name) const
{
    // The variable's own name is the self reference that Add and Modify
    // report on their own.
    QStringList unknown = formulatokens::UnknownNames(formula, doc_.GetDrawing().Variables());
    // For example, with name "A" and formula "A+B" where neither exists, only "B" is asked about.
    unknown.removeAll(name);
    return formulatokens::TakeUnknownNames(unknown);
}

bool VariableEdits::ReadableOrSay(const QString& name) const
{
    const FormulaTable& table = doc_.GetDrawing().Variables();
    // An existing name passes here so that Add's AddVariable and Rename's Exists check report it
    // as taken instead.
    if (table.Exists(name) || table.FormulasCanName(name))
        return true; // a taken name is refused as such
    platform::warn(Translate(kTextUnreadableName).arg(name));
    return false;
}

VariableEdits::Outcome VariableEdits::Add(const QString& name, const QString& formula, const QString& description)
{
    FormulaTable& table = doc_.GetDrawing().Variables();
    // A variable without a name could not be written in a formula, nor
    // chosen in the list to be deleted again: refused as Rename refuses it.
    if (name.trimmed().isEmpty()) {
        ShowError(kTextRefused, FormulaError::NameExists);
        return Outcome::Refused;
    }
    if (!ReadableOrSay(name))
        return Outcome::Refused;
    // A formula that does not parse is refused as Modify refuses it: the
    // variable would read 0 and had to be typed again through Modify.
    if (const ParsedFormula parsed = ParseFormula(formula, table.Functions()); !parsed.Parsed()) {
        ShowError(kTextRefused, parsed.error);
        return Outcome::Refused;
    }
    if (!formulatokens::PowerOrSay(formula) || !TakesNamesOf(formula, name))
        return Outcome::Refused;
    if (!table.AddVariable(name, formula, description, kCategoryUser, true)) {
        ShowError(kTextRefused, table.LastError());
        return Outcome::Refused;
    }
    // Read right after the addition succeeded: a nonzero error means the variable was added but
    // does not evaluate, which is reported below without undoing it.
    const int error = table.LastError();
    // A null old side marks an addition, so undo removes the variable.
    doc_.GetDrawing().Undo().AddVariableItem(nullptr, CUndoManager::CreateVarBackup(name, formula, description, kCategoryUser, true),
                                UndoItem::Added);
    changed_ = true;
    if (error != 0)
        ShowError(kTextAddedNotEvaluated, error);
    return Outcome::Changed;
}

VariableEdits::Outcome VariableEdits::Modify(const QString& name, const QString& formula,
                                             const QString& description)
{
    FormulaTable& table = doc_.GetDrawing().Variables();
    const int i = table.FindIndex(name);
    // A missing or constant variable is left alone without a message; ModifiableOrSay is the check
    // that speaks.
    if (i < 0 || table.GetCategory(i) == kCategoryConstant)
        return Outcome::Unchanged;
    if (!formulatokens::PowerOrSay(formula) || !TakesNamesOf(formula, name))
        return Outcome::Refused;
    // The backup is taken before SetFormula, since it is also what restores the variable on
    // refusal.
    auto old = CUndoManager::CreateVarBackup(name, table.GetFormula(i), table.GetDescription(i), table.GetCategory(i),
                                             table.IsDeletable(i));
    const bool parsed = table.SetFormula(name, formula, description);
    // Read before the restoring SetFormula below could replace it.
    int error = table.LastError();
    // The circularity check can only run after the new formula is in the table, which is why a
    // refusal has to put the old one back.
    const bool circular = parsed && table.HasCircularReference(name);
    if (!parsed || circular) {
        // Refused: the variable keeps what it had.
        if (circular)
            error = FormulaError::Circular;
        (void)table.SetFormula(name, old->formula, old->description);
        ShowError(kTextRefused, error);
        return Outcome::Refused;
    }
    doc_.GetDrawing().Undo().AddVariableItem(std::move(old),
                                CUndoManager::CreateVarBackup(name, formula, description, table.GetCategory(i),
                                                              table.IsDeletable(i)),
                                UndoItem::Replaced);
    changed_ = true;
    // The formula parsed and is kept; an evaluation error, such as a division by zero, is only
    // reported.
    if (error != 0)
        ShowError(kTextNotEvaluated, error);
    return Outcome::Changed;
}

bool VariableEdits::NamedByAnotherVariable(const QString& name) const
{
    const FormulaTable& table = doc_.GetDrawing().Variables();
    for (int j = 0; j < table.GetCount(); ++j) {
        if (table.GetName(j) == name)
            continue;
        // Only the names each other variable's parsed program references count; the variable
        // itself is skipped, so a self reference does not count as a use.
        for (const FormulaReference& reference : table.VariableAt(j)->Program().references)
            if (reference.name == name)
                return true;
    }
    return false;
}

VariableEdits::Outcome VariableEdits::Delete(const QString& name)
{
    FormulaTable& table = doc_.GetDrawing().Variables();
    const int i = table.FindIndex(name);
    if (i < 0 || !table.IsDeletable(i)) {
        platform::warn(Translate(kTextProtected));
        return Outcome::Protected;
    }
    // The marks must be fresh, since earlier edits in this dialog may have changed what the nodes
    // use.
    doc_.GetDrawing().Nodes().MarkUsedVariables();
    // Only a use prompts the question; an unused variable is deleted without asking.
    if ((doc_.GetDrawing().Nodes().IsVariableUsedByName(name) || NamedByAnotherVariable(name))
        && platform::ask(Translate(kTextDeleteUsed).arg(name), QString(), platform::PromptButtons::YesNo,
                         platform::PromptIcon::Question)
               != platform::PromptResult::Yes)
        return Outcome::Unchanged;
    auto old = CUndoManager::CreateVarBackup(name, table.GetFormula(i), table.GetDescription(i), table.GetCategory(i),
                                             table.IsDeletable(i));
    if (!table.DeleteVariable(name, false))
        return Outcome::Protected; // checked above
    // A null new side marks a removal, so undo adds the variable back.
    doc_.GetDrawing().Undo().AddVariableItem(std::move(old), nullptr, UndoItem::Removed);
    changed_ = true;
    return Outcome::Changed;
}

VariableEdits::Outcome VariableEdits::Rename(const QString& oldName, const QString& newName)
{
    FormulaTable& table = doc_.GetDrawing().Variables();
    const int i = table.FindIndex(oldName);
    if (i < 0 || !table.IsDeletable(i)) {
        platform::warn(Translate(kTextProtected));
        return Outcome::Protected;
    }
    // Checked after the protection check, so renaming a constant to its own name still reports it
    // as protected.
    if (newName == oldName)
        return Outcome::Unchanged;
    // Two variables of one name would make every lookup ambiguous, and an
    // empty name cannot be written in a formula.
    if (newName.trimmed().isEmpty() || table.Exists(newName)) {
        ShowError(kTextRefused, FormulaError::NameExists);
        return Outcome::Refused;
    }
    if (!ReadableOrSay(newName))
        return Outcome::Refused;
    if (!table.RenameVariable(i, newName)) {
        ShowError(kTextRefused, table.LastError());
        return Outcome::Refused;
    }
    // The nodes' formulas take the new name too, so their references keep pointing at the renamed
    // variable.
    doc_.GetDrawing().Nodes().RenameVariable(oldName, newName);
    // One item whose sides carry the two names: undo renames back.
    doc_.GetDrawing().Undo().AddVariableItem(CUndoManager::CreateVarBackup(oldName, table.GetFormula(i), table.GetDescription(i),
                                                              table.GetCategory(i), table.IsDeletable(i)),
                                CUndoManager::CreateVarBackup(newName, table.GetFormula(i), table.GetDescription(i),
                                                              table.GetCategory(i), table.IsDeletable(i)),
                                UndoItem::Replaced);
    changed_ = true;
    return Outcome::Changed;
}

void VariableEdits::Finish()
{
    // A second call does nothing, so the transaction is committed at most once.
    if (finished_)
        return;
    finished_ = true;
    // The node cache is invalidated even without a change, while elements are only recalculated
    // when an edit was recorded.
    doc_.GetDrawing().Nodes().SetCacheValid(false);
    if (changed_)
        doc_.GetDrawing().UpdateAllElements();
    doc_.GetDrawing().RefreshAllBridges();
    tx_.commit();
}

} // namespace dlg
