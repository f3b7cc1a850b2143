#pragma once
// What the formula field knows without a widget: the tokens it colours,
// the parentheses check, where a selection snaps to the "<INSERT>"
// placeholders of an inserted template, the entries and texts of its
// Insert Function and Insert Variable menus, and the checks of a typed
// formula that the dialogs taking one share (a form that does not parse,
// names no variable has).
#include <QString>
#include <QStringList>

#include <vector>

class FormulaTable;

namespace dlg::formulatokens {

// Token kinds, as the field colours them.
enum Kind : int {
    kFunction = 1,    // a function name or "then"/"else": bold
    kNumber = 2,      // not italic
    kVariable = 3,    // olive
    kPlaceholder = 4, // "<INSERT>": teal
    kOperator = 5,    // "+ - * / ^" and "**": grey
    kParenthesis = 6, // green when they balance, red otherwise
    kComparison = 7,  // "< <= = > >= !=": blue
};

struct Token {
    int kind = 0;
    int start = 0; // character positions, end excluded
    int end = 0;
    bool operator==(const Token&) const = default;
};

inline constexpr int kPlaceholderLength = 8;
QString Placeholder(); // "<INSERT>"

// The tokens of the text from its start. Without a table, names (functions,
// keywords, variables) are not recognised; everything else is.
std::vector<Token> Scan(const QString& text, const FormulaTable* table);

// 0 when the parentheses balance (and for an empty text), -1 when a ")"
// comes before its "(", 1 when a "(" is not closed.
int CheckParentheses(const QString& text);

// The error code (FormulaError) of a text whose form is wrong whatever its
// names stand for: an operator or a part missing, unbalanced parentheses, a
// text too long. 0 otherwise, also for a blank text and for one that fails
// only by its values (a division by zero, a name no variable has).
int FormError(const QString& text);
inline constexpr int kTextFormError = 2164; // %1 the formula, %2 the error
// False, after naming the text and its error (2164), when FormError finds one.
bool FormOrSay(const QString& text);
// True when a "^" stands after a value ("A^2", "(A+B)^2"): "^" makes what
// follows it negative, so such a text reads as no power ("A^2" is -2).
bool CaretAfterValue(const QString& text);
inline constexpr int kTextCaretNoPower = 2171; // %1 the formula
// False, after naming the text (2171), when CaretAfterValue finds one.
bool PowerOrSay(const QString& text);
// The names the text reads as variables that the table does not have (they
// count as 0), each once, in the order they first appear.
QStringList UnknownNames(const QString& text, const FormulaTable& table);
inline constexpr int kTextUnknownNames = 2166; // %1 the names
// True when there are no such names, or when the user, told that they are
// no variables and count as 0 (2166), takes them anyway.
bool TakeUnknownNames(const QStringList& names);

// A selection after the caret or a boundary moved: a caret strictly inside
// a placeholder selects it whole; a range boundary inside one moves to its
// end when it moved right since the previous selection, else to its start.
struct Selection {
    int start = 0;
    int end = 0;
    bool caretAtStart = false; // the end that moved last
    bool operator==(const Selection&) const = default;
};
Selection Snap(const QString& text, const Selection& previous, int start, int end);

// The Insert Function menu: the built-in functions in their groups (a
// separator between groups), then "sqr" and "sqrt". A function the table
// does not know is left out; without a table the menu is empty.
struct FunctionItem {
    bool separator = false;
    QString label;       // the function's name as the table spells it
    QString insertText;  // what the entry puts in place of the selection
};
std::vector<FunctionItem> FunctionEntries(const FormulaTable* table);
// The text a function entry inserts.
QString FunctionTemplate(const QString& name);

// The Insert Variable menu: every variable sorted by name (code units,
// case-sensitive), labelled "name<TAB>(value = formula)" with the formula
// cut to 13 characters and " ..." when longer than 16. With more than
// kMaxFlatVariables variables the entries are grouped in submenus by their
// first character.
struct VariableItem {
    QString name;
    QString label;
};
struct VariableGroup {
    QString title; // empty for the one flat group
    std::vector<VariableItem> entries;
};
inline constexpr int kMaxFlatVariables = 30;
std::vector<VariableGroup> VariableEntries(FormulaTable* table);
QString VariableLabel(const QString& name, double value, const QString& formula);

} // namespace dlg::formulatokens
