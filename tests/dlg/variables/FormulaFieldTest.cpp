// The formula field: its tokens and colours, the parentheses check, the
// placeholder snapping and the entries of its two menus.
#include "forms/variables/FormulaTokens.h"
#include "dlg/variables/VariableEditCtrl.h"
#include "formula/FormulaTable.h"

#include <QAction>
#include <QMenu>
#include <QTextCharFormat>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace dlg::formulatokens;

// Tests the formula field's pieces: Scan splits text into tokens, CheckParentheses reports
// balance, CaretAfterValue spots a "^" written as a power, Snap widens selections onto "<INSERT>"
// placeholders, and FunctionEntries and VariableEntries build the two menus. The last test drives
// CVariableEditCtrl itself, whose colours, parentheses state and template insertion rest on the
// same pieces. The fixture loads the default variables before each test; a failed load stops that
// test in SetUp.
struct TableWithDefaults : ::testing::Test {
    void SetUp() override { ASSERT_TRUE(table.AddDefaultVariables()); }
    FormulaTable table;
};

TEST_F(TableWithDefaults, TokensOfFormulas)
{
    // Each token is its kind with a start and an end offset into the text; the lists are compared
    // whole, so a name that is no variable, a lone "!" or "x" yields no token at all.
    const struct {
        const char* text;
        bool withTable;
        std::vector<Token> tokens;
    } cases[] = {
        {"(A+B)*2", true,
         {{kParenthesis, 0, 1}, {kVariable, 1, 2}, {kOperator, 2, 3}, {kVariable, 3, 4}, {kParenthesis, 4, 5},
          {kOperator, 5, 6}, {kNumber, 6, 7}}},
        {"x**2", true, {{kOperator, 1, 3}, {kNumber, 3, 4}}},
        {"!=", true, {{kComparison, 0, 1}, {kComparison, 1, 2}}},
        {"!", true, {}},
        {"A<=B", true, {{kVariable, 0, 1}, {kComparison, 1, 2}, {kComparison, 2, 3}, {kVariable, 3, 4}}},
        {"sin( <INSERT> )", true,
         {{kFunction, 0, 3}, {kParenthesis, 3, 4}, {kPlaceholder, 5, 13}, {kParenthesis, 14, 15}}},
        {"if A>1 then 2 else MatThick", true,
         {{kFunction, 0, 2}, {kVariable, 2, 4}, {kComparison, 4, 5}, {kNumber, 5, 7}, {kFunction, 7, 11},
          {kNumber, 12, 14}, {kFunction, 14, 18}, {kVariable, 18, 27}}},
        {"1.5 + 2", true, {{kNumber, 0, 4}, {kOperator, 4, 5}, {kNumber, 6, 7}}},
        // Without a table names stay plain; the rest still colours.
        {"(A+1)", false, {{kParenthesis, 0, 1}, {kOperator, 2, 3}, {kNumber, 3, 4}, {kParenthesis, 4, 5}}},
        {"Q", true, {}}, // no variable of that name
    };
    // With a null table Scan has no names to look up, so no variable tokens appear.
    for (const auto& c : cases) {
        EXPECT_EQ(Scan(QString::fromLatin1(c.text), c.withTable ? &table : nullptr), c.tokens) << c.text;
    }
}

// 0 means balanced, a positive value counts the openers left unclosed, and -1 means a closer came
// first; ")(" counts as balanced in number yet still gives -1.
TEST(FormulaTokens, ParenthesesCheck)
{
    const struct {
        const char* text;
        int state;
    } cases[] = {{"", 0}, {"(A+B)*2", 0}, {"(A+B*2", 1}, {"A+B)*2", -1}, {")(", -1}, {"((1)", 1}, {"2", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(CheckParentheses(QString::fromLatin1(c.text)), c.state) << c.text;
}

// A typed "^" negates what follows it: after a value it is a power the
// user meant, which the formula would read as something else ("A^2" is -2).
TEST(FormulaTokens, CaretAfterAValueIsNoPower)
{
    // True only where the caret follows a name, number or closing parenthesis; after an operator,
    // an opening parenthesis, "then", inside a "//" comment, or on empty text it is false.
    const struct {
        const char* text;
        bool afterValue;
    } cases[] = {
        {"A^2", true},           {"(A+B) ^ 2", true},        {"2^3", true},     {"MatThick*2^2", true},
        {"A**2", false},         {"-A", false},              {"2*^3", false},   {"(^A)", false},
        {"A // x^2", false},     {"if A>B then ^5 else 2", false}, {"if A>B then 1 else B^2", true},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CaretAfterValue(QString::fromLatin1(c.text)), c.afterValue) << c.text;
}

// The placeholder spans offsets 1 to 9; a caret exactly at either edge is left alone.
TEST(FormulaTokens, SelectionSnapsToPlaceholders)
{
    const QString text = QStringLiteral("a<INSERT>b");
    // The previous selection tells Snap which edge moved: from 0-0 to 0-4 the end went right and
    // runs on to 9, from 0-10 to 0-5 it went left and falls back to 1. The third field is set only
    // in the row where the start moved.
    const struct {
        Selection previous;
        int start, end;
        Selection expected;
    } cases[] = {
        {{0, 0}, 3, 3, {1, 9, false}}, // between "I" and "N": the whole placeholder
        {{0, 0}, 1, 1, {1, 1, false}}, // just before "<": stays
        {{0, 0}, 9, 9, {9, 9, false}}, // just after ">": stays
        {{0, 0}, 0, 4, {0, 9, false}}, // the end moved right into it: to its end
        {{0, 10}, 0, 5, {0, 1, false}}, // the end moved left into it: to its start
        {{0, 10}, 4, 10, {9, 10, true}}, // the start moved right into it
    };
    for (const auto& c : cases)
        EXPECT_EQ(Snap(text, c.previous, c.start, c.end), c.expected) << c.start << "-" << c.end;
}

// Separator entries show as "|" so the expected string also pins down where the groups break.
TEST_F(TableWithDefaults, FunctionMenuHoldsTheGroupsAndTemplates)
{
    const std::vector<FunctionItem> entries = FunctionEntries(&table);
    QStringList labels;
    for (const FunctionItem& e : entries)
        labels << (e.separator ? QStringLiteral("|") : e.label);
    EXPECT_EQ(labels.join(u' '),
              QStringLiteral("sin cos tg ctg | asin acos atg actg | abs round trunc | rad deg | if | ** sqr sqrt"));
    EXPECT_EQ(FunctionTemplate(QStringLiteral("if")),
              QStringLiteral("if( <INSERT> then <INSERT> else <INSERT> )"));
    // "sqr" reuses the power template with the exponent filled in as 2.
    EXPECT_EQ(FunctionTemplate(QStringLiteral("**")), QStringLiteral("( <INSERT> )**( <INSERT> )"));
    EXPECT_EQ(FunctionTemplate(QStringLiteral("sqr")), QStringLiteral("( <INSERT> )**( 2 )"));
    // Without a table both menus are empty.
    EXPECT_TRUE(FunctionEntries(nullptr).empty());
    EXPECT_TRUE(VariableEntries(nullptr).empty());
}

// Both variables are added on top of the defaults, giving eight names in one group.
TEST_F(TableWithDefaults, VariableMenuSortsAndShortensFormulas)
{
    ASSERT_TRUE(table.AddVariable(QStringLiteral("Long"), QStringLiteral("1+1+1+1+1+1+1+1+1+1"), {}, 1000, true));
    ASSERT_TRUE(table.AddVariable(QStringLiteral("b"), QStringLiteral("3"), {}, 1000, true));
    const std::vector<VariableGroup> groups = VariableEntries(&table);
    ASSERT_EQ(groups.size(), 1u);
    QStringList names;
    for (const VariableItem& e : groups[0].entries)
        names << e.name;
    // Names compare case-sensitively, so every capital sorts before "b".
    EXPECT_EQ(names.join(u' '), QStringLiteral("A B E H Long MatThick PI b")); // capitals first
    // The value shows with two decimals; the 19-character formula is cut to its first 13
    // characters and " ...", while the 16-character one below stays whole.
    EXPECT_EQ(groups[0].entries[4].label, QStringLiteral("Long\t(10.00 = 1+1+1+1+1+1+1 ...)"));
    EXPECT_EQ(VariableLabel(QStringLiteral("X"), 2.0, QStringLiteral("1234567890123456")),
              QStringLiteral("X\t(2.00 = 1234567890123456)"));
}

// Forty more variables make 46, which splits the menu into groups titled by initial; the total
// checks no entry is lost in the split.
TEST_F(TableWithDefaults, ManyVariablesAreGroupedByInitial)
{
    for (int i = 0; i < 40; ++i)
        ASSERT_TRUE(table.AddVariable(QStringLiteral("W%1").arg(i), QStringLiteral("1"), {}, 1000, true));
    const std::vector<VariableGroup> groups = VariableEntries(&table);
    QStringList titles;
    size_t total = 0;
    for (const VariableGroup& g : groups) {
        titles << g.title;
        total += g.entries.size();
    }
    EXPECT_EQ(titles.join(u' '), QStringLiteral("A B E H M P W"));
    EXPECT_EQ(total, 46u);
}

// The field colours what is typed and inserts a template over the selection.
TEST_F(TableWithDefaults, FieldColoursAndInsertsTemplates)
{
    dlg::CVariableEditCtrl field(&table);
    field.SetText(QStringLiteral("(A+B)*2"));
    // Turns a document position into an offset within its block and returns the foreground of the
    // format range holding it, or an invalid colour if none does.
    auto colourAt = [&field](int pos) {
        const QTextBlock block = field.document()->findBlock(pos);
        for (const QTextLayout::FormatRange& r : block.layout()->formats())
            if (pos - block.position() >= r.start && pos - block.position() < r.start + r.length)
                return r.format.foreground().color();
        return QColor();
    };
    // Position 0 is "(", 1 is "A", 2 is "+".
    EXPECT_EQ(colourAt(0), QColor(0, 255, 0));
    EXPECT_EQ(colourAt(1), QColor(128, 128, 0));
    EXPECT_EQ(colourAt(2), QColor(125, 125, 125));
    QTextCursor cursor(field.document());
    cursor.setPosition(4);
    // Deleting the ")" at 4 leaves one opener unclosed, and the field recolours it red on the
    // edit.
    cursor.deleteChar(); // the closing parenthesis
    EXPECT_EQ(field.ParenthesesState(), 1);
    EXPECT_EQ(colourAt(0), QColor(255, 0, 0));

    field.SetText(QStringLiteral("xyz"));
    QTextCursor one(field.document());
    // Selects "y" alone, so the template below replaces just that character.
    one.setPosition(1);
    one.setPosition(2, QTextCursor::KeepAnchor);
    field.setTextCursor(one);
    // Built with no parent, so the unique_ptr owns and deletes the menu.
    std::unique_ptr<QMenu> menu(field.BuildContextMenu(nullptr));
    QMenu* functions = menu->findChild<QMenu*>(QStringLiteral("InsertFunction"));
    ASSERT_NE(functions, nullptr);
    QAction* sqrt = nullptr;
    for (QAction* a : functions->actions())
        if (a->text() == u"sqrt")
            sqrt = a;
    ASSERT_NE(sqrt, nullptr);
    // The sqrt template comes through as "( <INSERT> )**( 1/2 )".
    sqrt->trigger();
    EXPECT_EQ(field.Text(), QStringLiteral("x( <INSERT> )**( 1/2 )z"));

    // A caret put inside a placeholder selects it whole.
    QTextCursor inside(field.document());
    // In "x( <INSERT> )..." the placeholder runs from 3 to 11, so 5 lies inside it and setting the
    // cursor widens it to the whole placeholder.
    inside.setPosition(5);
    field.setTextCursor(inside);
    EXPECT_EQ(field.textCursor().selectedText(), QStringLiteral("<INSERT>"));
}

} // namespace
