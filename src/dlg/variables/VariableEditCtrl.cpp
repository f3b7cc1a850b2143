/*
 * Keeps the formula field's token list and parentheses state current, and drives colouring,
 * placeholder snapping, the context menu and pasting from them. Each change of the text runs
 * Rescan, which scans the whole text once, stores the tokens and the parentheses state, then has
 * FormulaHighlighter recolour from those stored results rather than scan each block itself. Each
 * move of the caret or selection goes through SnapSelection, which adjusts it with Snap and
 * remembers the result for the next move. The busy_ flag keeps the recolouring and the widget's
 * own cursor moves from running either handler again.
 */
#include "dlg/variables/VariableEditCtrl.h"

#include "options/LanguageTable.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTextCursor>

namespace dlg {

using namespace formulatokens;

// Formats the tokens of each block from the field's last scan of the whole
// text (the parentheses colour needs the whole text).
class FormulaHighlighter : public QSyntaxHighlighter {
public:
    // Holds the field by reference and formats the field's own document, so the field must outlive
    // it.
    FormulaHighlighter(CVariableEditCtrl& field) : QSyntaxHighlighter(field.document()), field_(field) {}

protected:
    void highlightBlock(const QString& text) override
    {
        // Token offsets count from the start of the whole text: each token is clipped to this
        // block and shifted to block-relative. Example: a block at 10 of length 5 and a token
        // 8..12 give s=10, e=12, so setFormat(0, 2); a token wholly outside gives e <= s and is
        // skipped.
        const int blockStart = currentBlock().position();
        const int blockEnd = blockStart + static_cast<int>(text.size());
        for (const Token& t : field_.Tokens()) {
            const int s = std::max(t.start, blockStart);
            const int e = std::min(t.end, blockEnd);
            if (e > s)
                setFormat(s - blockStart, e - s, FormatOf(t.kind));
        }
    }

private:
    QTextCharFormat FormatOf(int kind) const
    {
        QTextCharFormat f;
        switch (kind) {
        case kFunction: f.setFontWeight(QFont::Bold); break;
        case kNumber: f.setFontItalic(false); break;
        case kVariable: f.setForeground(QColor(128, 128, 0)); break;
        case kPlaceholder: f.setForeground(QColor(0, 128, 128)); break;
        case kOperator: f.setForeground(QColor(125, 125, 125)); break;
        case kParenthesis:
            // Green only for a state of exactly 0; any other value, including the 1 that
            // parentheses_ holds before any scan, is red.
            f.setForeground(field_.ParenthesesState() == 0 ? QColor(0, 255, 0) : QColor(255, 0, 0));
            break;
        case kComparison: f.setForeground(QColor(0, 0, 255)); break;
        default: break;
        }
        // Numbers keep the weight they inherit, and functions keep the bold set above; every other
        // kind is reset to normal weight.
        if (kind != kFunction && kind != kNumber)
            f.setFontWeight(QFont::Normal);
        return f;
    }

    CVariableEditCtrl& field_;
};

CVariableEditCtrl::CVariableEditCtrl(FormulaTable* table, QWidget* parent) : QPlainTextEdit(parent), table_(table)
{
    // Tab moves focus out of the field instead of typing a tab into the formula.
    setTabChangesFocus(true);
    highlighter_ = new FormulaHighlighter(*this);
    connect(document(), &QTextDocument::contentsChanged, this, [this] {
        if (!busy_)
            Rescan();
    });
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, [this] { SnapSelection(); });
    connect(this, &QPlainTextEdit::selectionChanged, this, [this] { SnapSelection(); });
}

CVariableEditCtrl::~CVariableEditCtrl() = default;

// Scan takes the table, so token kinds can change with it and the text is scanned again at once.
void CVariableEditCtrl::SetFormulaTable(FormulaTable* table)
{
    table_ = table;
    Rescan();
}

void CVariableEditCtrl::SetText(const QString& text)
{
    setPlainText(text);
    Rescan();
}

void CVariableEditCtrl::Rescan()
{
    const QString text = toPlainText();
    tokens_ = Scan(text, table_);
    parentheses_ = CheckParentheses(text);
    // busy_ is raised around rehighlight so that signals it may raise start neither another Rescan
    // nor a snap.
    busy_ = true;
    highlighter_->rehighlight();
    busy_ = false;
}

void CVariableEditCtrl::SnapSelection()
{
    if (busy_)
        return;
    // Raised before setTextCursor below, whose own cursor and selection signals would otherwise
    // call this again.
    busy_ = true;
    QTextCursor cursor = textCursor();
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    const Selection snapped = Snap(toPlainText(), previous_, start, end);
    if (snapped.start != start || snapped.end != end) {
        // A plain caret never counts as at the start, so it ends after the snapped range. Example:
        // a caret at 7 snapped to 5..13 puts the anchor at 5 and the caret at 13, selecting the
        // stretch.
        const bool caretAtStart = start == end ? false : snapped.caretAtStart;
        cursor.setPosition(caretAtStart ? snapped.end : snapped.start);
        cursor.setPosition(caretAtStart ? snapped.start : snapped.end, QTextCursor::KeepAnchor);
        setTextCursor(cursor);
    }
    // Stored even when nothing changed, since Snap compares the next move with this one.
    previous_ = snapped;
    busy_ = false;
}

void CVariableEditCtrl::InsertText(const QString& text)
{
    QTextCursor cursor = textCursor();
    // insertText replaces any selection and is one undoable edit; setting the cursor back leaves
    // the caret after the inserted text.
    cursor.insertText(text);
    setTextCursor(cursor);
}

QMenu* CVariableEditCtrl::BuildContextMenu(QWidget* parent)
{
    // Built fresh from the table on each call, so it lists the current functions and variables; it
    // is parented to the given widget and the caller deletes it.
    auto* menu = new QMenu(parent);
    menu->addAction(Translate(kTextCut), this, &QPlainTextEdit::cut);
    menu->addAction(Translate(kTextCopy), this, &QPlainTextEdit::copy);
    menu->addAction(Translate(kTextPaste), this, &QPlainTextEdit::paste);
    menu->addSeparator();
    menu->addAction(Translate(kTextSelectAll), this, &QPlainTextEdit::selectAll);
    menu->addSeparator();
    QMenu* functions = menu->addMenu(Translate(kTextInsertFunction));
    functions->setObjectName(QStringLiteral("InsertFunction"));
    for (const FunctionItem& entry : FunctionEntries(table_)) {
        if (entry.separator) {
            functions->addSeparator();
            continue;
        }
        // Copied out so the action's lambda keeps its own text after the loop moves on.
        const QString insert = entry.insertText;
        functions->addAction(entry.label, this, [this, insert] { InsertText(insert); });
    }
    QMenu* variables = menu->addMenu(Translate(kTextInsertVariable));
    variables->setObjectName(QStringLiteral("InsertVariable"));
    for (const VariableGroup& group : VariableEntries(table_)) {
        // A group without a title puts its variables straight into the Insert Variable menu; a
        // titled group gets a submenu.
        QMenu* target = group.title.isEmpty() ? variables : variables->addMenu(group.title);
        for (const VariableItem& entry : group.entries) {
            const QString name = entry.name;
            target->addAction(entry.label, this, [this, name] { InsertText(name); });
        }
    }
    return menu;
}

void CVariableEditCtrl::insertFromMimeData(const QMimeData* source)
{
    // Fields more than one line high, and data without text, take the plain paste.
    if (!singleLine_ || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    // A value copied from a table ends with a line break: on a field one
    // line high it would put the caret on a second line out of sight, the
    // field would look empty and a value typed again would join the pasted
    // one. The breaks at the end go, those within become blanks (which a
    // formula ignores).
    QString text = source->text();
    while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    // "\r\n" is replaced before the single characters, so a Windows break becomes one blank, not
    // two. Example: "1.5\r\n" becomes "1.5", and "a\r\nb" becomes "a b".
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    InsertText(text);
}

void CVariableEditCtrl::contextMenuEvent(QContextMenuEvent* event)
{
    // exec blocks until the menu closes, so the menu can be deleted straight after.
    QMenu* menu = BuildContextMenu(this);
    menu->exec(event->globalPos());
    delete menu;
}

} // namespace dlg
