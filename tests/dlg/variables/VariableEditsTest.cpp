// The variables dialog's edits on a drawing: the Used filter, Modify,
// Delete and Rename with their refusals and undo items, and the one step a
// showing leaves; and the dialog wired to them.
#include "dlg/variables/VariableDlg.h"
#include "dlg/variables/VariablePropScript.h"
#include "forms/variables/VariableEdits.h"

#include "common/LanguageTestSupport.h"
#include "document/MorvekDoc.h"
#include "element/NodePoint.h"
#include "element/NodeTable.h"
#include "formula/FormulaTable.h"
#include "platform/Prompt.h"
#include "section/UndoManager.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

using dlg::VariableEdits;
using Outcome = VariableEdits::Outcome;
using platform::PromptResult;

class VariableEditsTest : public testing::Test {
protected:
    void SetUp() override
    {
        FormulaTable& t = doc.GetDrawing().Variables();
        ASSERT_TRUE(t.AddVariable(QStringLiteral("X"), QStringLiteral("3"), QStringLiteral("free"), 1000, true));
        ASSERT_TRUE(t.AddVariable(QStringLiteral("Y"), QStringLiteral("X*2"), QStringLiteral("used"), 1000, true));
        ASSERT_TRUE(t.AddVariable(QStringLiteral("Z"), QStringLiteral("7"), QStringLiteral("spare"), 1000, true));
        // A node 'Y' mm right of another: Y and, through it, X are used.
        NodeTable& nodes = doc.GetDrawing().Nodes();
        base = nodes.AddPoint(10, 10, false);
        placed = nodes.AddPoint(30, 10, false);
        nodes.GetNode(placed)->MakeOffset(nodes.GetNode(base), QStringLiteral("Y"), QStringLiteral("0"));
        edits.emplace(doc);
    }
    QStringList Names(bool usedOnly)
    {
        QStringList names;
        for (const VariableEdits::Row& row : edits->Rows(usedOnly, usedOnly))
            names << row.name;
        return names;
    }
    double PlacedX()
    {
        doc.GetDrawing().Nodes().SetCacheValid(false);
        return doc.GetDrawing().Nodes().GetNode(placed)->GetX();
    }

    test::ScopedTestEnvironment env;
    test::ScopedLanguage language{env, "[375]\nENG=protected\n[377]\nENG=no value %1\n[378]\nENG=refused %1\n"
                                       "[2160]\nENG=used %1\n[411]\nENG=ok\n[412]\nENG=bad\n[2166]\nENG=no %1\n"
                                       "[2171]\nENG=%1 no power\n[2172]\nENG=%1 unreadable\n"
                                       "[2173]\nENG=constant %1\n[201]\nENG=nothing\n[2174]\nENG=added, no value %1\n"};
    platform::ScriptedPrompt prompt;
    platform::ScopedOverride<platform::Prompt*> installed = platform::installPrompt(prompt);
    CMorvekDoc doc;
    int base = -1;
    int placed = -1;
    std::optional<VariableEdits> edits;
};

TEST_F(VariableEditsTest, UsedFilterListsOnlyWhatFormulasUse)
{
    EXPECT_EQ(Names(false).join(u' '), QStringLiteral("A B E H MatThick PI X Y Z"));
    EXPECT_EQ(Names(true).join(u' '), QStringLiteral("X Y"));
    const std::vector<VariableEdits::Row> rows = edits->Rows(false, false);
    EXPECT_EQ(rows[6].value, QStringLiteral("3.000000"));
    EXPECT_EQ(rows[6].validity, QStringLiteral("ok"));
}

// A variable whose formula parses but does not evaluate (a division by zero
// after another variable changed, a chain through such a variable) reads 0:
// the list says it is not valid instead of passing that 0 off as its value.
TEST_F(VariableEditsTest, AVariableThatDoesNotEvaluateIsListedNotValid)
{
    ASSERT_EQ(edits->Add(QStringLiteral("W"), QStringLiteral("12/(X-4)"), {}), Outcome::Changed);
    ASSERT_EQ(edits->Add(QStringLiteral("V"), QStringLiteral("W+1"), {}), Outcome::Changed);
    auto row = [this](const QString& name) {
        for (const VariableEdits::Row& r : edits->Rows(false, false))
            if (r.name == name)
                return r;
        return VariableEdits::Row{};
    };
    EXPECT_EQ(row(QStringLiteral("W")).value, QStringLiteral("-12.000000"));
    EXPECT_EQ(row(QStringLiteral("W")).validity, QStringLiteral("ok"));
    ASSERT_EQ(edits->Modify(QStringLiteral("X"), QStringLiteral("4"), QStringLiteral("free")), Outcome::Changed);
    for (const QString& name : {QStringLiteral("W"), QStringLiteral("V")}) {
        EXPECT_EQ(row(name).value, QStringLiteral("0.000000")) << name.toStdString();
        EXPECT_EQ(row(name).validity, QStringLiteral("bad")) << name.toStdString();
    }
    EXPECT_EQ(row(QStringLiteral("X")).validity, QStringLiteral("ok"));
    ASSERT_EQ(edits->Modify(QStringLiteral("X"), QStringLiteral("6"), QStringLiteral("free")), Outcome::Changed);
    EXPECT_EQ(row(QStringLiteral("V")).value, QStringLiteral("7.000000"));
    EXPECT_EQ(row(QStringLiteral("V")).validity, QStringLiteral("ok"));
}

TEST_F(VariableEditsTest, ModifyLeavesConstantsAndRefusesSelfReference)
{
    EXPECT_EQ(edits->Modify(QStringLiteral("PI"), QStringLiteral("3"), {}), Outcome::Unchanged);
    EXPECT_EQ(edits->Modify(QStringLiteral("E"), QStringLiteral("3"), {}), Outcome::Unchanged);
    EXPECT_EQ(edits->Modify(QStringLiteral("X"), QStringLiteral("X + 1"), QStringLiteral("new")), Outcome::Refused);
    EXPECT_EQ(edits->Formula(QStringLiteral("X")), QStringLiteral("3"));
    EXPECT_EQ(edits->Description(QStringLiteral("X")), QStringLiteral("free"));
    EXPECT_EQ(edits->Modify(QStringLiteral("X"), QStringLiteral("(1"), {}), Outcome::Refused); // does not parse
    EXPECT_EQ(edits->Formula(QStringLiteral("X")), QStringLiteral("3"));
    EXPECT_EQ(prompt.texts(), QStringList({QStringLiteral("refused 8"), QStringLiteral("refused 7")}));
    EXPECT_FALSE(edits->Changed());
    EXPECT_EQ(edits->Modify(QStringLiteral("A"), QStringLiteral("500"), {}), Outcome::Changed);
    EXPECT_EQ(doc.GetDrawing().Variables().Evaluate(QStringLiteral("A")), 500.0);
    // A comment that names the variable is no self reference.
    EXPECT_EQ(edits->Modify(QStringLiteral("Z"), QStringLiteral("8 // the spare Z"), {}), Outcome::Changed);
    EXPECT_EQ(doc.GetDrawing().Variables().Evaluate(QStringLiteral("Z")), 8.0);
}

// An added variable whose formula does not evaluate is told as added, not
// as changed.
TEST_F(VariableEditsTest, AnAddThatDoesNotEvaluateSaysAdded)
{
    EXPECT_EQ(edits->Add(QStringLiteral("W"), QStringLiteral("X/(Z-7)"), {}), Outcome::Changed);
    EXPECT_EQ(prompt.texts(), QStringList({QStringLiteral("added, no value 2")}));
}

TEST_F(VariableEditsTest, AChangeThatDoesNotEvaluateIsStillUndone)
{
    EXPECT_EQ(edits->Modify(QStringLiteral("Z"), QStringLiteral("1/0"), {}), Outcome::Changed);
    EXPECT_EQ(prompt.texts(), QStringList({QStringLiteral("no value 2")}));
    edits->Finish();
    doc.GetDrawing().Undo().Undo();
    EXPECT_EQ(doc.GetDrawing().Variables().GetFormula(doc.GetDrawing().Variables().FindIndex(QStringLiteral("Z"))), QStringLiteral("7"));
}

// A name no formula could read (a blank, an operator, a '.', a leading
// digit, "if" inside it as in "Lift") is refused with its reason, not with
// the code that reads as "the name exists".
TEST_F(VariableEditsTest, ANameNoFormulaCanReadIsRefusedWithTheReason)
{
    for (const char* name : {"Lift", "Flap width", "2Flap", "Flap.L", "W*2"}) {
        EXPECT_EQ(edits->Add(QString::fromLatin1(name), QStringLiteral("1"), {}), Outcome::Refused) << name;
        EXPECT_EQ(prompt.texts().back(), QString::fromLatin1(name) + QStringLiteral(" unreadable"));
    }
    EXPECT_EQ(edits->Rename(QStringLiteral("Y"), QStringLiteral("Shift")), Outcome::Refused);
    EXPECT_EQ(prompt.texts().back(), QStringLiteral("Shift unreadable"));
    EXPECT_EQ(edits->Add(QStringLiteral("X"), QStringLiteral("1"), {}), Outcome::Refused); // taken
    EXPECT_EQ(prompt.texts().back(), QStringLiteral("refused 4"));
    EXPECT_EQ(doc.GetDrawing().Variables().GetCount(), 9);
}

// A formula that does not parse is refused by Add as Modify refuses it: the
// dialog comes back with the text as typed, and no variable that reads 0 is
// left in the drawing.
TEST_F(VariableEditsTest, AddRefusesAFormulaThatDoesNotParse)
{
    for (const char* formula : {"(X+1", "X+1)", "if A>B then A-10 else 0"}) {
        EXPECT_EQ(edits->Add(QStringLiteral("W"), QString::fromLatin1(formula), {}), Outcome::Refused) << formula;
        EXPECT_FALSE(doc.GetDrawing().Variables().Exists(QStringLiteral("W"))) << formula;
    }
    EXPECT_EQ(prompt.texts(), (QStringList{QStringLiteral("refused 7"), QStringLiteral("refused 6"),
                                           QStringLiteral("refused 9")}));
    EXPECT_FALSE(edits->Changed());
    EXPECT_EQ(edits->Add(QStringLiteral("W"), QStringLiteral("(X+1)"), {}), Outcome::Changed);
    EXPECT_EQ(doc.GetDrawing().Variables().Evaluate(QStringLiteral("W")), 4.0);
}

// "^" negates what follows it: typed for a power ("A^2") it would give the
// variable a wrong value without a word, so Add and Modify refuse it.
TEST_F(VariableEditsTest, ACaretTypedForAPowerIsRefused)
{
    EXPECT_EQ(edits->Add(QStringLiteral("W"), QStringLiteral("X^2"), {}), Outcome::Refused);
    EXPECT_FALSE(doc.GetDrawing().Variables().Exists(QStringLiteral("W")));
    EXPECT_EQ(edits->Modify(QStringLiteral("Z"), QStringLiteral("(X+1)^2"), {}), Outcome::Refused);
    EXPECT_EQ(edits->Formula(QStringLiteral("Z")), QStringLiteral("7"));
    EXPECT_EQ(prompt.texts(), (QStringList{QStringLiteral("X^2 no power"), QStringLiteral("(X+1)^2 no power")}));
    EXPECT_EQ(edits->Modify(QStringLiteral("Z"), QStringLiteral("(X+1)**2"), {}), Outcome::Changed);
    EXPECT_EQ(doc.GetDrawing().Variables().Evaluate(QStringLiteral("Z")), 16.0);
}

// A name no variable has counts as 0, so a misspelt one gives the variable a
// wrong value: Add and Modify ask first, and No refuses the edit (the dialog
// then shows the text again).
TEST_F(VariableEditsTest, AFormulaNamingNoVariableIsAskedFirst)
{
    FormulaTable& table = doc.GetDrawing().Variables();
    prompt.push(PromptResult::No);
    EXPECT_EQ(edits->Add(QStringLiteral("Flap"), QStringLiteral("Wdth*2+Dpth+Wdth"), {}), Outcome::Refused);
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("no Wdth, Dpth")});
    EXPECT_FALSE(table.Exists(QStringLiteral("Flap")));
    prompt.push(PromptResult::No);
    EXPECT_EQ(edits->Modify(QStringLiteral("Y"), QStringLiteral("Xx*2"), {}), Outcome::Refused);
    EXPECT_EQ(table.GetFormula(table.FindIndex(QStringLiteral("Y"))), QStringLiteral("X*2"));
    EXPECT_EQ(PlacedX(), 16.0);
    prompt.push(PromptResult::Yes);
    EXPECT_EQ(edits->Add(QStringLiteral("Flap"), QStringLiteral("Wdth*2"), {}), Outcome::Changed);
    EXPECT_EQ(table.Evaluate(QStringLiteral("Flap")), 0.0);
    EXPECT_EQ(prompt.texts().size(), 3);
}

// A variable that another variable's formula names is used as well, though
// no node names either: deleting it would make that formula count it as 0.
TEST_F(VariableEditsTest, DeleteAsksForAVariableAnotherFormulaNames)
{
    ASSERT_EQ(edits->Add(QStringLiteral("Lid"), QStringLiteral("Z*2 // twice the spare"), {}), Outcome::Changed);
    prompt.push(PromptResult::No);
    EXPECT_EQ(edits->Delete(QStringLiteral("Z")), Outcome::Unchanged);
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("used Z")});
    EXPECT_TRUE(doc.GetDrawing().Variables().Exists(QStringLiteral("Z")));
    ASSERT_EQ(edits->Modify(QStringLiteral("Lid"), QStringLiteral("14 // was Z*2"), {}), Outcome::Changed);
    EXPECT_EQ(edits->Delete(QStringLiteral("Z")), Outcome::Changed); // a comment names nothing
    EXPECT_EQ(prompt.texts().size(), 1);
}

TEST_F(VariableEditsTest, DeleteRefusesProtectedAndAsksForUsed)
{
    for (const char* name : {"A", "B", "H", "MatThick", "PI", "E"}) {
        EXPECT_EQ(edits->Delete(QString::fromLatin1(name)), Outcome::Protected) << name;
        EXPECT_EQ(prompt.texts().back(), QStringLiteral("protected"));
    }
    prompt.push(PromptResult::No);
    EXPECT_EQ(edits->Delete(QStringLiteral("Y")), Outcome::Unchanged);
    EXPECT_TRUE(doc.GetDrawing().Variables().Exists(QStringLiteral("Y")));
    EXPECT_EQ(prompt.texts().back(), QStringLiteral("used Y"));
    prompt.push(PromptResult::Yes);
    EXPECT_EQ(edits->Delete(QStringLiteral("Y")), Outcome::Changed);
    EXPECT_FALSE(doc.GetDrawing().Variables().Exists(QStringLiteral("Y")));
    EXPECT_EQ(doc.GetDrawing().Nodes().GetNode(placed)->GetDxFormula(), QStringLiteral("Y")); // now counts as 0
    EXPECT_EQ(PlacedX(), 10.0);
    const int asked = static_cast<int>(prompt.texts().size());
    EXPECT_EQ(edits->Delete(QStringLiteral("Z")), Outcome::Changed); // unused: no question
    EXPECT_EQ(static_cast<int>(prompt.texts().size()), asked);

    // One Undo brings both back with formula, description, category and flag.
    edits->Finish();
    doc.GetDrawing().Undo().Undo();
    FormulaTable& t = doc.GetDrawing().Variables();
    const int y = t.FindIndex(QStringLiteral("Y"));
    ASSERT_GE(y, 0);
    EXPECT_EQ(t.GetFormula(y), QStringLiteral("X*2"));
    EXPECT_EQ(t.GetDescription(y), QStringLiteral("used"));
    EXPECT_EQ(t.GetCategory(y), 1000);
    EXPECT_TRUE(t.IsDeletable(y));
    EXPECT_TRUE(t.Exists(QStringLiteral("Z")));
    EXPECT_EQ(PlacedX(), 16.0);
}

TEST_F(VariableEditsTest, RenameRefusesEmptyAndTakenNamesAndIsUndone)
{
    const struct {
        const char* from;
        const char* to;
        Outcome outcome;
    } cases[] = {
        {"Y", "Y", Outcome::Unchanged}, {"Y", "", Outcome::Refused},    {"Y", "  ", Outcome::Refused},
        {"Y", "X", Outcome::Refused},   {"Y", "A", Outcome::Refused},   {"A", "Width", Outcome::Protected},
        {"PI", "Q", Outcome::Protected},
    };
    for (const auto& c : cases)
        EXPECT_EQ(edits->Rename(QString::fromLatin1(c.from), QString::fromLatin1(c.to)), c.outcome) << c.to;
    EXPECT_FALSE(edits->Changed());
    EXPECT_EQ(doc.GetDrawing().Variables().GetCount(), 9);

    EXPECT_EQ(edits->Rename(QStringLiteral("X"), QStringLiteral("Width")), Outcome::Changed);
    EXPECT_EQ(edits->Rename(QStringLiteral("Y"), QStringLiteral("Offset")), Outcome::Changed);
    EXPECT_EQ(edits->Formula(QStringLiteral("Offset")), QStringLiteral("Width*2"));
    EXPECT_EQ(doc.GetDrawing().Nodes().GetNode(placed)->GetDxFormula(), QStringLiteral("Offset"));
    EXPECT_EQ(PlacedX(), 16.0);
    edits->Finish();
    doc.GetDrawing().Undo().Undo();
    EXPECT_EQ(Names(false).join(u' '), QStringLiteral("A B E H MatThick PI X Y Z"));
    EXPECT_EQ(doc.GetDrawing().Variables().GetFormula(doc.GetDrawing().Variables().FindIndex(QStringLiteral("Y"))), QStringLiteral("X*2"));
    EXPECT_EQ(doc.GetDrawing().Nodes().GetNode(placed)->GetDxFormula(), QStringLiteral("Y"));
    EXPECT_EQ(PlacedX(), 16.0);
}

TEST_F(VariableEditsTest, AShowingIsOneStepKeptHoweverItEnds)
{
    edits->Finish(); // nothing changed: no step, not modified
    EXPECT_EQ(doc.GetDrawing().Undo().GetUndoCount(), 0);
    EXPECT_FALSE(doc.IsModified());

    edits.emplace(doc);
    EXPECT_EQ(edits->Add(QStringLiteral("X"), QStringLiteral("1"), {}), Outcome::Refused); // taken
    EXPECT_EQ(prompt.texts().back(), QStringLiteral("refused 4"));
    // No formula could name it, and no row of the list could be chosen to
    // take it away again.
    for (const char* blank : {"", "  "}) {
        EXPECT_EQ(edits->Add(QString::fromLatin1(blank), QStringLiteral("5"), {}), Outcome::Refused);
        EXPECT_EQ(prompt.texts().back(), QStringLiteral("refused 4"));
    }
    EXPECT_EQ(doc.GetDrawing().Variables().GetCount(), 9);
    EXPECT_EQ(edits->Add(QStringLiteral("W"), QStringLiteral("Y+1"), QStringLiteral("w")), Outcome::Changed);
    EXPECT_EQ(edits->Modify(QStringLiteral("Y"), QStringLiteral("10"), {}), Outcome::Changed);
    edits->Finish();
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.GetDrawing().Undo().GetUndoCount(), 1);
    EXPECT_EQ(doc.GetDrawing().Undo().NextUndo()->title, VariableEdits::kTextUndoTitle);
    EXPECT_EQ(PlacedX(), 20.0);
    doc.GetDrawing().Undo().Undo();
    EXPECT_FALSE(doc.GetDrawing().Variables().Exists(QStringLiteral("W")));
    EXPECT_EQ(PlacedX(), 16.0);
}

// A refused Modify (a formula that does not parse, or one that refers to
// the variable itself) shows the variable dialog again with the text typed.
TEST_F(VariableEditsTest, ARefusedModifyComesBackAsTyped)
{
    dlg::CVariableDlg dialog(nullptr, *edits);
    dialog.Select(QStringLiteral("X"));
    const test::VariablePropScript script({QStringLiteral("2*(4"), QStringLiteral("Y+1"), QStringLiteral("2*4")});
    dialog.findChild<QPushButton*>(QStringLiteral("Modify"))->click();
    EXPECT_EQ(script.Shown(), (QStringList{QStringLiteral("3"), QStringLiteral("2*(4"), QStringLiteral("Y+1")}));
    EXPECT_EQ(prompt.texts(), (QStringList{QStringLiteral("refused 7"), QStringLiteral("refused 8")}));
    EXPECT_EQ(doc.GetDrawing().Variables().GetFormula(doc.GetDrawing().Variables().FindIndex(QStringLiteral("X"))),
              QStringLiteral("2*4"));
    EXPECT_EQ(PlacedX(), 26.0);
}

// A refused Rename (the name is taken, or no formula could read it) shows
// the rename dialog again with the name as typed, as Add does.
TEST_F(VariableEditsTest, ARefusedRenameComesBackAsTyped)
{
    dlg::CVariableDlg dialog(nullptr, *edits);
    dialog.Select(QStringLiteral("Y"));
    const QStringList typed{QStringLiteral("X"), QStringLiteral("Off.set"), QStringLiteral("Offset")};
    QStringList shown;
    std::function<void()> answer = [&] {
        auto* rename = qobject_cast<dlg::CChangeNameDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(rename, nullptr);
        auto* field = rename->findChild<QLineEdit*>(QStringLiteral("NewName"));
        shown << field->text();
        field->setText(typed.value(shown.size() - 1));
        if (shown.size() < typed.size())
            QTimer::singleShot(0, &dialog, answer);
        rename->accept();
    };
    QTimer::singleShot(0, &dialog, answer);
    dialog.findChild<QPushButton*>(QStringLiteral("Rename"))->click();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Y"), QStringLiteral("X"), QStringLiteral("Off.set")}));
    EXPECT_EQ(prompt.texts(), (QStringList{QStringLiteral("refused 4"), QStringLiteral("Off.set unreadable")}));
    EXPECT_EQ(doc.GetDrawing().Nodes().GetNode(placed)->GetDxFormula(), QStringLiteral("Offset"));
    EXPECT_EQ(PlacedX(), 16.0);
}

// Modify, Delete and Rename work on the selected row: with none selected
// they say so instead of doing nothing.
TEST_F(VariableEditsTest, ButtonsWithoutARowSaySo)
{
    dlg::CVariableDlg dialog(nullptr, *edits);
    dialog.findChild<QTreeWidget*>(QStringLiteral("List"))->clearSelection();
    for (const char* button : {"Modify", "Delete", "Rename"})
        dialog.findChild<QPushButton*>(QString::fromLatin1(button))->click();
    EXPECT_EQ(prompt.texts(), QStringList(3, QStringLiteral("nothing")));
    EXPECT_EQ(doc.GetDrawing().Variables().GetCount(), 9);
}

// PI and E are constants that Modify leaves alone: it says so instead of
// doing nothing at all.
TEST_F(VariableEditsTest, ModifyOnAConstantSaysSo)
{
    dlg::CVariableDlg dialog(nullptr, *edits);
    dialog.Select(QStringLiteral("PI"));
    dialog.findChild<QPushButton*>(QStringLiteral("Modify"))->click();
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("constant PI")});
    EXPECT_FALSE(edits->Changed());
}

// The dialog: the list, the filter that holds Check Used, Delete through
// the selected row, and Escape ending it with the changes kept.
// Modify opens in the formula: what is typed at once replaces it, as in
// the first field of any dialog. The caret stood before the formula, so 9
// typed over 3 made X 93; the name of a new variable typed again over one
// refused replaces it too.
TEST_F(VariableEditsTest, AFormulaTypedAtOnceReplacesTheOneShown)
{
    const struct {
        bool nameEditable;
        const char* field;
    } cases[] = {{false, "Expression"}, {true, "Name"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        dlg::CVariablePropDlg prop(nullptr, &doc.GetDrawing().Variables(), c.nameEditable);
        prop.SetTexts(QStringLiteral("X"), QStringLiteral("3"), QStringLiteral("free"));
        prop.show();
        QApplication::setActiveWindow(&prop);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&prop));
        ASSERT_EQ(prop.focusWidget(), prop.findChild<QWidget*>(QString::fromLatin1(c.field)));
        QTest::keyClicks(prop.focusWidget(), QStringLiteral("9"));
        EXPECT_EQ(c.nameEditable ? prop.Name() : prop.Expression(), QStringLiteral("9"));
    }
}

TEST_F(VariableEditsTest, DialogIsWired)
{
    dlg::CVariableDlg dialog(nullptr, *edits);
    auto* list = dialog.findChild<QTreeWidget*>(QStringLiteral("List"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->topLevelItemCount(), 9);
    dialog.findChild<QAbstractButton*>(QStringLiteral("Used"))->click();
    EXPECT_EQ(list->topLevelItemCount(), 2);
    auto* checkUsed = dialog.findChild<QAbstractButton*>(QStringLiteral("CheckUsed"));
    EXPECT_TRUE(checkUsed->isChecked());
    checkUsed->click();
    EXPECT_TRUE(checkUsed->isChecked());
    dialog.findChild<QAbstractButton*>(QStringLiteral("All"))->click();
    dialog.Select(QStringLiteral("Z"));
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("Definition"))->text().section(u'\n', 0, 0),
              QStringLiteral("7"));
    dialog.findChild<QPushButton*>(QStringLiteral("Delete"))->click();
    EXPECT_EQ(list->topLevelItemCount(), 8);
    QTimer::singleShot(0, &dialog, [&dialog] { dialog.reject(); });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    edits->Finish();
    EXPECT_TRUE(doc.IsModified());
    EXPECT_FALSE(doc.GetDrawing().Variables().Exists(QStringLiteral("Z")));
}

} // namespace
