#pragma once
// What the component dialog edits: one component of an extended standard
// (name, drawing file, X, Y and rotation texts) and the variables of its
// drawing that the extended standard gives other expressions. The drawing's
// variable table is read once per chosen file; Modify, Reset and Restore
// work on the rows, and nothing reaches the component before Commit.
#include "formula/FormulaTable.h"
#include "formula/SpecStandardComponent.h"

#include <QString>

#include <memory>
#include <vector>

namespace dlg {

// One offered variable of the component's drawing.
struct VariableOverrideRow {
    QString name;
    QString ownFormula;      // as the drawing has it
    QString overrideFormula; // the extended standard's expression
    bool overridden = false;

    bool operator==(const VariableOverrideRow&) const = default;
};

// A formula as the list shows it: runs of white space made one blank, none
// at either end.
QString CompactWhiteSpace(const QString& formula);

class ComponentOverrides {
public:
    static constexpr int kTextOverridden = 435;
    static constexpr int kTextRestore = 672;
    static constexpr int kTextTooManyOverrides = 3000;
    static constexpr int kTextRefused = 378; // %1: the formula's error code
    static constexpr int kTextNoFile = 3003;
    static constexpr int kTextDrawingUnread = 3004; // %1 the drawing, %2 why

    // `standardFile` is the extended standard's absolute path, against which
    // the component's file text is relative.
    ComponentOverrides(const SpecStandardComponent& component, const QString& standardFile);

    QString name, file, x, y, rotation; // the dialog's five texts

    // The drawing's absolute path; empty for an empty file text.
    QString DrawingPath() const;
    // The drawing's variable table; null when the drawing could not be read.
    FormulaTable* Table() const { return table_.get(); }

    // Rebuilds the rows from the drawing (read again with `reread`, or when
    // nothing was read yet) and applies the stored overrides; a stored
    // override of a variable the drawing lacks is dropped. A drawing that
    // cannot be read gives no rows and leaves the stored overrides alone.
    void LoadVariables(bool reread);
    // Another drawing picked: the file text becomes the path relative to the
    // extended standard, and the variables are read from it.
    void ChooseDrawing(const QString& absolutePath);
    // A file name typed: the file text becomes it as typed (without blanks
    // at its ends), and the variables are read from it when it changed.
    void TypeDrawing(const QString& text);
    // False, after telling the user why (3003), when the file text is empty:
    // a component needs its drawing.
    bool HasDrawing() const;
    // True when the drawing was read; else asks (3004) whether to keep a
    // file that cannot be read: the standard would be built without it.
    bool DrawingReadsOrAsk() const;
    // False, after naming it (2164), when the X, Y or rotation text does not
    // parse: the component would be placed as if it read 0; so too (2171)
    // for a "^" after a value, which negates instead of raising. A name the
    // drawing has no variable of is asked about (2166); false on No.
    bool PlaceReadsOrSay() const;

    const std::vector<VariableOverrideRow>& Rows() const { return rows_; }
    // Row n's list texts: the shown formula (the override when overridden)
    // compacted, and the mark (text 435 or empty).
    QString ShownFormula(int n) const;
    QString Mark(int n) const;

    // The formula the variable dialog starts from for row n.
    QString FormulaToEdit(int n) const;
    // False, with a message and nothing changed, when row n is not yet
    // overridden and kMaxPairs rows already are.
    bool Override(int n, const QString& formula);
    void Reset(int n);
    // Asks (672) and, on Yes, goes back to the stored overrides. Nothing
    // happens when the rows already show them. True when the rows changed.
    bool Restore();

    // The component as the dialog leaves it: the five texts and the
    // overridden rows' (name, formula) pairs in row order. With no readable
    // drawing the stored overrides stay as they were.
    SpecStandardComponent Result() const;

private:
    bool ReadDrawing();
    std::vector<VariableOverrideRow> StoredRows() const;

    SpecStandardComponent component_;
    QString standardFile_;
    std::unique_ptr<FormulaTable> table_;
    bool read_ = false; // the drawing of the current file text was read (or tried)
    QString readError_; // why it could not be read
    bool olderLayout_ = false; // it is in the older text layout
    std::vector<VariableOverrideRow> rows_;
};

} // namespace dlg
