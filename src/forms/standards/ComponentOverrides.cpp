/*
 * Holds the component dialog's edits apart from the stored component until Result builds the new
 * one. ReadDrawing loads the chosen drawing's variable table. LoadVariables drops stored pairs
 * whose variable the drawing lacks, then StoredRows turns the drawing's own variables into rows
 * with the stored overrides applied. Override, Reset and Restore change only the rows, and the
 * check methods warn or ask before the dialog accepts. Without a readable table the stored pairs
 * pass through Result as they were.
 */
#include "forms/standards/ComponentOverrides.h"

#include "exchange/native/NativeDrawing.h"
#include "forms/variables/FormulaTokens.h"
#include "options/LanguageTable.h"
#include "platform/BinaryStream.h"
#include "platform/CFormat.h"
#include "platform/FileStart.h"
#include "platform/Prompt.h"
#include "support/StoredPath.h"

#include <algorithm>

namespace dlg {

namespace {

// The variables of these categories (A, B, H, MatThick; PI, E) belong to
// every drawing and are set by the extended standard itself.
constexpr int kFirstOwnCategory = 2;

// A drawing larger than this is not read for its variables.
constexpr qint64 kMaxDrawingBytes = qint64(256) << 20;

bool ValidRow(const std::vector<VariableOverrideRow>& rows, int n)
{
    return n >= 0 && n < static_cast<int>(rows.size());
}

} // namespace

QString CompactWhiteSpace(const QString& formula)
{
    return formula.simplified();
}

ComponentOverrides::ComponentOverrides(const SpecStandardComponent& component, const QString& standardFile)
    : name(component.name), file(component.file), x(component.x), y(component.y), rotation(component.rotation),
      component_(component), standardFile_(standardFile)
{
    // The count is clamped so the pair loops below never index past kMaxPairs, whatever count the
    // stored component carries.
    component_.pairCount = std::clamp(component_.pairCount, 0, SpecStandardComponent::kMaxPairs);
}

QString ComponentOverrides::DrawingPath() const
{
    // An empty file text stays empty rather than being resolved against standardFile_.
    return file.isEmpty() ? QString() : support::MakeAbsolutePath(file, standardFile_);
}

bool ComponentOverrides::ReadDrawing()
{
    QByteArray bytes;
    // The error and the layout flag are reset first, so a failed read never reports the previous
    // file's state.
    readError_.clear();
    olderLayout_ = false;
    if (file.isEmpty() || !platform::readWholeFile(DrawingPath(), kMaxDrawingBytes, u"drawing", bytes, readError_))
        return false;
    // The standard merges a drawing in the older text layout as a layer of
    // its own; it has no variables to offer.
    olderLayout_ = bytes.startsWith("D]");
    native::Drawing drawing;
    if (!native::ReadDrawing(bytes, drawing, &readError_))
        return false;
    // The table is built aside and moved into table_ only after Load succeeds, so a failed load
    // leaves table_ as it was.
    auto table = std::make_unique<FormulaTable>();
    platform::BinaryReader block(drawing.variableBlock);
    if (!table->Load(block)) {
        readError_ = block.error();
        return false;
    }
    table_ = std::move(table);
    return true;
}

// Variables below kFirstOwnCategory are skipped. Each row starts with overrideFormula equal to
// ownFormula, so a row that was reset compares equal to a fresh row without an override.
std::vector<VariableOverrideRow> ComponentOverrides::StoredRows() const
{
    std::vector<VariableOverrideRow> rows;
    if (!table_)
        return rows;
    for (int i = 0; i < table_->GetCount(); ++i) {
        if (table_->GetCategory(i) < kFirstOwnCategory)
            continue;
        VariableOverrideRow row;
        row.name = table_->GetName(i);
        row.ownFormula = table_->GetFormula(i);
        row.overrideFormula = row.ownFormula;
        if (const QString* stored = component_.FindOverride(row.name)) {
            row.overrideFormula = *stored;
            row.overridden = true;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

void ComponentOverrides::LoadVariables(bool reread)
{
    // read_ lets a later call without reread reuse the result, even when the first read failed.
    if (reread) {
        table_.reset();
        read_ = false;
    }
    if (!read_) {
        read_ = true;
        ReadDrawing();
    }
    if (table_) {
        // Overrides of variables the drawing lacks go: the last pair takes
        // the dropped one's place.
        for (int i = 0; i < component_.pairCount;) {
            const QString& variable = component_.pairs[static_cast<size_t>(i)].variable;
            const int index = table_->FindIndex(variable);
            // A pair is kept only when the drawing has its variable in one of its own categories;
            // a pair naming a variable of the first categories is dropped like an unknown one.
            if (index >= 0 && table_->GetCategory(index) >= kFirstOwnCategory) {
                ++i;
                continue;
            }
            // Example with three pairs where pair 0 is unknown: the count becomes 2, pair 2 moves
            // to slot 0 and slot 2 is cleared. i stays 0, so the moved pair is checked too.
            --component_.pairCount;
            component_.pairs[static_cast<size_t>(i)] = component_.pairs[static_cast<size_t>(component_.pairCount)];
            component_.pairs[static_cast<size_t>(component_.pairCount)] = SpecStandardAssignment();
        }
    }
    // The rows are rebuilt even after a failed read; StoredRows gives none without table_.
    rows_ = StoredRows();
}

void ComponentOverrides::ChooseDrawing(const QString& absolutePath)
{
    // The path is stored relative to the standard file, and DrawingPath resolves it back.
    file = support::MakeRelativePath(absolutePath, standardFile_);
    LoadVariables(true);
}

void ComponentOverrides::TypeDrawing(const QString& text)
{
    const QString typed = text.trimmed();
    // An unchanged file text keeps the table and the rows, so retyping the same name loses no
    // edits.
    if (typed == file)
        return;
    file = typed;
    LoadVariables(true);
}

bool ComponentOverrides::HasDrawing() const
{
    if (!file.isEmpty())
        return true;
    platform::warn(Translate(kTextNoFile));
    return false;
}

bool ComponentOverrides::DrawingReadsOrAsk() const
{
    // There is nothing to ask when the table was read, when no file is named, or when the drawing
    // is in the older layout, which offers no variables even when it reads.
    if (table_ || file.isEmpty() || olderLayout_)
        return true;
    return platform::ask(Translate(kTextDrawingUnread).arg(DrawingPath(), readError_), QString(),
                         platform::PromptButtons::YesNo, platform::PromptIcon::Question)
           == platform::PromptResult::Yes;
}

bool ComponentOverrides::PlaceReadsOrSay() const
{
    using formulatokens::FormOrSay;
    using formulatokens::PowerOrSay;
    // The form and caret checks come first, so a text that does not parse is named before any
    // question about unknown names.
    for (const QString* text : {&x, &y, &rotation}) {
        if (!FormOrSay(*text) || !PowerOrSay(*text))
            return false;
    }
    if (!table_)
        return true;
    // A misspelt name counts as 0 and the component lands elsewhere; a
    // name of another component's drawing may still be taken.
    QStringList unknown;
    // Unknown names from all three texts are gathered without repeats and asked about in one
    // question.
    for (const QString* text : {&x, &y, &rotation}) {
        for (const QString& n : formulatokens::UnknownNames(*text, *table_)) {
            if (!unknown.contains(n))
                unknown << n;
        }
    }
    return formulatokens::TakeUnknownNames(unknown);
}

QString ComponentOverrides::ShownFormula(int n) const
{
    if (!ValidRow(rows_, n))
        return QString();
    const VariableOverrideRow& row = rows_[static_cast<size_t>(n)];
    // Compacting changes only what the list shows; FormulaToEdit gives the text unchanged.
    return CompactWhiteSpace(row.overridden ? row.overrideFormula : row.ownFormula);
}

QString ComponentOverrides::Mark(int n) const
{
    return ValidRow(rows_, n) && rows_[static_cast<size_t>(n)].overridden ? Translate(kTextOverridden) : QString();
}

QString ComponentOverrides::FormulaToEdit(int n) const
{
    if (!ValidRow(rows_, n))
        return QString();
    const VariableOverrideRow& row = rows_[static_cast<size_t>(n)];
    return row.overridden ? row.overrideFormula : row.ownFormula;
}

bool ComponentOverrides::Override(int n, const QString& formula)
{
    if (!ValidRow(rows_, n))
        return false;
    // Without a table the formula is taken unchecked. Only LastError matters here; the value
    // Evaluate returns is not used.
    if (table_) {
        // An expression that does not work here would give the variable 0
        // in the drawing built from the standard, without a word.
        (void)table_->Evaluate(formula);
        if (const int error = table_->LastError(); error != 0) {
            platform::warn(Translate(kTextRefused).arg(error));
            return false;
        }
    }
    VariableOverrideRow& row = rows_[static_cast<size_t>(n)];
    // Only a row becoming overridden counts against kMaxPairs, so editing a row that is already
    // overridden passes this check.
    if (!row.overridden) {
        const auto overridden = std::count_if(rows_.begin(), rows_.end(),
                                              [](const VariableOverrideRow& r) { return r.overridden; });
        if (overridden >= SpecStandardComponent::kMaxPairs) {
            platform::warn(platform::cformat(Translate(kTextTooManyOverrides).toUtf8().constData(),
                                             SpecStandardComponent::kMaxPairs));
            return false;
        }
    }
    // The row is marked overridden even when the formula equals its own, so it still becomes a
    // pair in Result.
    row.overridden = true;
    row.overrideFormula = formula;
    return true;
}

void ComponentOverrides::Reset(int n)
{
    if (!ValidRow(rows_, n))
        return;
    VariableOverrideRow& row = rows_[static_cast<size_t>(n)];
    row.overridden = false;
    row.overrideFormula = row.ownFormula;
}

bool ComponentOverrides::Restore()
{
    std::vector<VariableOverrideRow> stored = StoredRows();
    // Every row field is compared, including the overridden flag, so edits that were reset leave
    // nothing to restore.
    if (stored == rows_)
        return false;
    if (platform::ask(Translate(kTextRestore), QString(), platform::PromptButtons::YesNo,
                      platform::PromptIcon::Question) != platform::PromptResult::Yes)
        return false;
    rows_ = std::move(stored);
    return true;
}

SpecStandardComponent ComponentOverrides::Result() const
{
    // Starting from component_ keeps its other fields. Without a table its clamped pairs go out
    // unchanged, since no rows could show them.
    SpecStandardComponent c = component_;
    c.name = name;
    c.file = file;
    c.x = x;
    c.y = y;
    c.rotation = rotation;
    if (!table_)
        return c;
    c.pairs = {};
    c.pairCount = 0;
    // Pairs are written in row order. The count test caps them again, in addition to the cap in
    // Override.
    for (const VariableOverrideRow& row : rows_) {
        if (!row.overridden || c.pairCount >= SpecStandardComponent::kMaxPairs)
            continue;
        c.pairs[static_cast<size_t>(c.pairCount++)] = {row.name, row.overrideFormula};
    }
    return c;
}

} // namespace dlg
