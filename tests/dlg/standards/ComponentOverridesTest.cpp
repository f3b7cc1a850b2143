// The component dialog's rows: the drawing's own variables, the stored
// overrides applied and dropped, Modify, Reset and Restore, the cap of 50;
// and the window wired to them.
#include "forms/standards/ComponentOverrides.h"
#include "dlg/standards/SpecStdPropDlg.h"
#include "dlg/variables/VariableDlg.h"
#include "dlg/variables/VariableEditCtrl.h"

#include "StandardEditingFixture.h"
#include "dlg/variables/VariablePropScript.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <optional>

namespace {

using dlg::ComponentOverrides;
using platform::PromptResult;

class ComponentOverridesTest : public testing::Test {
protected:
    void SetUp() override { standardFile = dir().file(QStringLiteral("std/box.nst")); }
    const test::TempDir& dir() const { return env.dir(); }

    // The box drawing: Flap with blanks around its plus sign, and Tab.
    QString WriteBox()
    {
        return test::WriteDrawingWith(dir(), QStringLiteral("std/parts/box.n"),
                                      {{QStringLiteral("Flap"), QStringLiteral("A  +   B ")},
                                       {QStringLiteral("Tab"), QStringLiteral("15")}});
    }
    SpecStandardComponent Component(std::vector<std::pair<QString, QString>> pairs)
    {
        SpecStandardComponent c;
        c.name = QStringLiteral("Lid");
        c.file = QStringLiteral(".\\parts\\box.n");
        for (const auto& [variable, expression] : pairs)
            c.pairs[static_cast<size_t>(c.pairCount++)] = {variable, expression};
        return c;
    }
    static QString Pairs(const SpecStandardComponent& c)
    {
        QStringList out;
        for (int i = 0; i < c.pairCount; ++i)
            out << c.pairs[static_cast<size_t>(i)].variable + u'=' + c.pairs[static_cast<size_t>(i)].expression;
        return out.join(u' ');
    }

    // The box drawing's component without overrides, in its dialog.
    dlg::CSpecStdPropDlg& OpenPlainBox()
    {
        WriteBox();
        plainBox.emplace(Component({}), standardFile);
        plainBox->LoadVariables(false);
        return plainDialog.emplace(nullptr, *plainBox, plainFiles, dir().path());
    }

    test::ScopedTestEnvironment env;
    test::ScopedLanguage language{env, test::EnglishTexts()};
    platform::ScriptedPrompt prompt;
    platform::ScopedOverride<platform::Prompt*> installed = platform::installPrompt(prompt);
    QString standardFile;
    std::optional<ComponentOverrides> plainBox;
    test::ScriptedFileAsker plainFiles;
    std::optional<dlg::CSpecStdPropDlg> plainDialog;
};

TEST_F(ComponentOverridesTest, OnlyTheDrawingsOwnVariablesAreOfferedWithFormulasCompacted)
{
    test::WriteDrawingWith(dir(), QStringLiteral("std/parts/plain.n"), {});
    SpecStandardComponent plain = Component({});
    plain.file = QStringLiteral(".\\parts\\plain.n");
    ComponentOverrides defaults(plain, standardFile);
    defaults.LoadVariables(false);
    ASSERT_NE(defaults.Table(), nullptr);
    EXPECT_TRUE(defaults.Rows().empty());

    WriteBox();
    ComponentOverrides box(Component({{QStringLiteral("Tab"), QStringLiteral(" 20\t+  H ")}}), standardFile);
    box.LoadVariables(false);
    ASSERT_EQ(box.Rows().size(), 2u);
    EXPECT_EQ(box.Rows()[0].name, QStringLiteral("Flap"));
    EXPECT_EQ(box.ShownFormula(0), QStringLiteral("A + B"));
    EXPECT_EQ(box.Mark(0), QString());
    EXPECT_EQ(box.ShownFormula(1), QStringLiteral("20 + H"));
    EXPECT_EQ(box.Mark(1), QStringLiteral("Changed"));
    EXPECT_EQ(box.FormulaToEdit(1), QStringLiteral(" 20\t+  H "));
}

TEST_F(ComponentOverridesTest, ModifyResetOkLeavesNoOverride)
{
    WriteBox();
    ComponentOverrides box(Component({{QStringLiteral("Tab"), QStringLiteral("20")}}), standardFile);
    box.LoadVariables(false);
    EXPECT_TRUE(box.Override(0, QStringLiteral("A*2")));
    box.Reset(0);
    box.Reset(1);
    box.x = QStringLiteral("A+10");
    const SpecStandardComponent result = box.Result();
    EXPECT_EQ(result.pairCount, 0);
    EXPECT_EQ(result.x, QStringLiteral("A+10"));

    EXPECT_TRUE(box.Override(1, QStringLiteral("25")));
    EXPECT_TRUE(box.Override(0, QStringLiteral("A*2")));
    EXPECT_EQ(Pairs(box.Result()), QStringLiteral("Flap=A*2 Tab=25")); // row order
}

TEST_F(ComponentOverridesTest, RestoreWithYesShowsTheStoredOverrideAgain)
{
    WriteBox();
    ComponentOverrides box(Component({{QStringLiteral("Tab"), QStringLiteral("20")}}), standardFile);
    box.LoadVariables(false);
    EXPECT_FALSE(box.Restore()); // nothing changed: nothing asked
    EXPECT_TRUE(prompt.texts().isEmpty());

    ASSERT_TRUE(box.Override(1, QStringLiteral("99")));
    box.Reset(0);
    prompt.push(PromptResult::No);
    EXPECT_FALSE(box.Restore());
    EXPECT_EQ(box.ShownFormula(1), QStringLiteral("99"));

    prompt.push(PromptResult::Yes);
    EXPECT_TRUE(box.Restore());
    EXPECT_EQ(box.ShownFormula(1), QStringLiteral("20"));
    EXPECT_EQ(box.Mark(1), QStringLiteral("Changed"));

    // A stored override reset here comes back too.
    box.Reset(1);
    prompt.push(PromptResult::Yes);
    EXPECT_TRUE(box.Restore());
    EXPECT_EQ(Pairs(box.Result()), QStringLiteral("Tab=20"));
}

TEST_F(ComponentOverridesTest, AnotherFileDropsOverridesItsDrawingLacks)
{
    WriteBox();
    const QString other = test::WriteDrawingWith(dir(), QStringLiteral("other/tray.n"),
                                                 {{QStringLiteral("Tab"), QStringLiteral("8")}});
    ComponentOverrides box(Component({{QStringLiteral("Flap"), QStringLiteral("12")},
                                      {QStringLiteral("Tab"), QStringLiteral("20")},
                                      {QStringLiteral("A"), QStringLiteral("1")}}),
                           standardFile);
    box.LoadVariables(false);
    EXPECT_EQ(Pairs(box.Result()), QStringLiteral("Flap=12 Tab=20")); // A is the standard's own

    box.ChooseDrawing(other);
    EXPECT_EQ(box.file, QStringLiteral("..\\other\\tray.n"));
    ASSERT_EQ(box.Rows().size(), 1u);
    EXPECT_EQ(box.ShownFormula(0), QStringLiteral("20"));
    EXPECT_EQ(Pairs(box.Result()), QStringLiteral("Tab=20"));
}

TEST_F(ComponentOverridesTest, AnUnreadableDrawingShowsNoRowsAndKeepsTheStoredOverrides)
{
    dir().write(QStringLiteral("std/parts/broken.n"), QByteArray("\xff\xff\x00\x00garbage", 11));
    for (const QString& file : {QStringLiteral(".\\parts\\missing.n"), QStringLiteral(".\\parts\\broken.n"), QString()}) {
        SpecStandardComponent c = Component({{QStringLiteral("Flap"), QStringLiteral("12")}});
        c.file = file;
        ComponentOverrides box(c, standardFile);
        box.LoadVariables(false);
        EXPECT_TRUE(box.Rows().empty()) << file.toStdString();
        EXPECT_EQ(box.Table(), nullptr) << file.toStdString();
        EXPECT_EQ(Pairs(box.Result()), QStringLiteral("Flap=12")) << file.toStdString();
    }
}

// A file name typed wrong (or a file that is no drawing) would give an
// extended standard without that component, told only when it is opened:
// OK asks first, No keeps the dialog, Yes takes the file as typed. A
// drawing in the older text layout has no variables to offer, but the
// standard takes it as a layer of its own: nothing is asked for it.
TEST_F(ComponentOverridesTest, OkAsksBeforeTakingADrawingThatCannotBeRead)
{
    dir().write(QStringLiteral("std/parts/broken.n"), QByteArray("\xff\xff\x00\x00garbage", 11));
    dir().write(QStringLiteral("std/parts/old.n"), "D]41111]old.n]\r\nU]M]\r\nS]1]]b]2]1]0]0]0]0]\r\nI]1]]]]1]1]\r\n");
    const std::pair<const char*, bool> cases[] = {
        {".\\parts\\missing.n", true}, {".\\parts\\broken.n", true}, {".\\parts\\old.n", false}};
    for (const auto& [file, asks] : cases) {
        SCOPED_TRACE(file);
        SpecStandardComponent c = Component({});
        c.file = QString::fromLatin1(file);
        ComponentOverrides box(c, standardFile);
        box.LoadVariables(false);
        test::ScriptedFileAsker files;
        dlg::CSpecStdPropDlg dialog(nullptr, box, files, dir().path());
        dialog.show();
        const qsizetype asked = prompt.texts().size();
        dialog.accept();
        EXPECT_EQ(dialog.isVisible(), asks);
        ASSERT_EQ(prompt.texts().size(), asked + (asks ? 1 : 0));
        if (asks) {
            EXPECT_TRUE(prompt.texts().back().startsWith(QStringLiteral("The drawing ") + box.DrawingPath()
                                                         + QStringLiteral(" cannot be read: ")));
            prompt.push(PromptResult::Yes);
            dialog.accept();
            EXPECT_FALSE(dialog.isVisible());
        }
        EXPECT_EQ(box.Result().file, QString::fromLatin1(file));
    }
}

// An override whose expression does not work in the drawing is refused with
// its error, as the variables dialog refuses such a formula; the row keeps
// what it had.
TEST_F(ComponentOverridesTest, AnOverrideThatDoesNotWorkIsRefused)
{
    WriteBox();
    ComponentOverrides box(Component({{QStringLiteral("Tab"), QStringLiteral("20")}}), standardFile);
    box.LoadVariables(false);
    ASSERT_EQ(box.Rows().size(), 2u);
    const struct {
        const char* formula;
        int error;
    } refused[] = {{"B/4 +", 9}, {"(A", 7}, {"A)", 6}, {"A/0", 2}};
    for (const auto& c : refused) {
        SCOPED_TRACE(c.formula);
        EXPECT_FALSE(box.Override(0, QString::fromLatin1(c.formula)));
        EXPECT_FALSE(box.Override(1, QString::fromLatin1(c.formula)));
        EXPECT_EQ(prompt.texts().back(), QStringLiteral("The variable cannot be added or changed (error %1).").arg(c.error));
    }
    EXPECT_FALSE(box.Rows()[0].overridden);
    EXPECT_EQ(Pairs(box.Result()), QStringLiteral("Tab=20"));
    const qsizetype told = prompt.texts().size();
    EXPECT_TRUE(box.Override(0, QStringLiteral("B/4 + Unknown")));
    EXPECT_EQ(prompt.texts().size(), told);
    EXPECT_EQ(Pairs(box.Result()), QStringLiteral("Flap=B/4 + Unknown Tab=20"));
}

TEST_F(ComponentOverridesTest, AtMostFiftyOverridesAndTheFiftyFirstSaysSo)
{
    std::vector<std::pair<QString, QString>> variables;
    for (int i = 0; i < 51; ++i)
        variables.emplace_back(QStringLiteral("V%1").arg(i), QStringLiteral("1"));
    test::WriteDrawingWith(dir(), QStringLiteral("std/parts/box.n"), variables);
    ComponentOverrides box(Component({}), standardFile);
    box.LoadVariables(false);
    ASSERT_EQ(box.Rows().size(), 51u);
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE(box.Override(i, QStringLiteral("2")));
    EXPECT_FALSE(box.Override(50, QStringLiteral("2")));
    EXPECT_FALSE(box.Rows()[50].overridden);
    EXPECT_EQ(prompt.texts().back(),
              QStringLiteral("A component keeps at most 50 variable overrides. Reset another variable first."));
    EXPECT_TRUE(box.Override(49, QStringLiteral("3"))); // an overridden row still changes
    EXPECT_EQ(box.Result().pairCount, 50);
}

// An X, Y or rotation that does not parse would place the component as if
// it read 0, and a "^" after a value negates instead of raising ("A^2"
// reads as -2): OK names it and the dialog stays with what was typed.
TEST_F(ComponentOverridesTest, OkRefusesAPlaceThatDoesNotParse)
{
    dlg::CSpecStdPropDlg& dialog = OpenPlainBox();
    for (const char* field : {"X", "Y", "Rotation"}) {
        for (const char* typed : {"A/2+", "(A+B)^2"}) {
            SCOPED_TRACE(std::string(field) + ' ' + typed);
            dialog.show();
            auto* edit = dialog.findChild<QLineEdit*>(QString::fromLatin1(field));
            ASSERT_NE(edit, nullptr);
            edit->setText(QString::fromLatin1(typed));
            const qsizetype asked = prompt.texts().size();
            dialog.accept();
            EXPECT_TRUE(dialog.isVisible());
            ASSERT_EQ(prompt.texts().size(), asked + 1);
            EXPECT_TRUE(prompt.texts().back().contains(QString::fromLatin1(typed)));
            EXPECT_EQ(edit->text(), QString::fromLatin1(typed));
            edit->setText(QStringLiteral("A/2+Flap"));
            dialog.accept();
            EXPECT_FALSE(dialog.isVisible());
            EXPECT_EQ(prompt.texts().size(), asked + 1);
        }
    }
    EXPECT_EQ(plainBox->Result().rotation, QStringLiteral("A/2+Flap"));
}

// A name in X, Y or rotation that the drawing has no variable of counts as
// 0 when the standard is built, so a misspelt one moves the component: OK
// asks first, No keeps the dialog, Yes takes it (another component's name).
TEST_F(ComponentOverridesTest, APlaceNamingNoVariableOfTheDrawingIsAskedAbout)
{
    dlg::CSpecStdPropDlg& dialog = OpenPlainBox();
    dialog.show();
    dialog.findChild<QLineEdit*>(QStringLiteral("X"))->setText(QStringLiteral("Widht/2"));
    dialog.findChild<QLineEdit*>(QStringLiteral("Rotation"))->setText(QStringLiteral("Turn+Widht+Flap"));
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_EQ(prompt.texts().back(), QStringLiteral("No variable of the drawing is called Widht, Turn: a formula "
                                                    "counts such a name as 0. Take the formula anyway?"));
    prompt.push(PromptResult::Yes);
    dialog.accept();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(plainBox->Result().x, QStringLiteral("Widht/2"));
}

// An override that does not parse would read 0 in every drawing made from
// the standard, and one with a "^" after a value would read negated: Modify
// names it and shows the variable dialog again with it.
TEST_F(ComponentOverridesTest, ModifyAsksAgainForAnOverrideThatDoesNotParse)
{
    dlg::CSpecStdPropDlg& dialog = OpenPlainBox();
    dialog.show();
    auto* list = dialog.findChild<QTreeWidget*>(QStringLiteral("Variables"));
    list->setCurrentItem(list->topLevelItem(1)); // Tab, 15
    const QStringList typed{QStringLiteral("A*(2"), QStringLiteral("(A+B)^2"), QStringLiteral("A/8")};
    const test::VariablePropScript script(typed);
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("Modify")), Qt::LeftButton);
    EXPECT_EQ(script.Shown(), (QStringList{QStringLiteral("15"), typed[0], typed[1]}));
    ASSERT_EQ(prompt.texts().size(), 2);
    EXPECT_TRUE(prompt.texts()[0].contains(typed[0]));
    EXPECT_TRUE(prompt.texts()[1].startsWith(QStringLiteral("In the formula (A+B)^2 the sign ^ does not raise")));
    EXPECT_EQ(list->topLevelItem(1)->text(1), QStringLiteral("A/8"));
    dialog.accept();
    EXPECT_EQ(Pairs(plainBox->Result()), QStringLiteral("Tab=A/8"));
}

// The window: the list shows the rows, Modify goes through the variable
// dialog, Reset and OK reach the model, the file button rereads.
TEST_F(ComponentOverridesTest, WindowIsWiredToTheRows)
{
    WriteBox();
    const QString other = test::WriteDrawingWith(dir(), QStringLiteral("std/parts/tray.n"),
                                                 {{QStringLiteral("Tab"), QStringLiteral("8")}});
    ComponentOverrides box(Component({{QStringLiteral("Tab"), QStringLiteral("20")}}), standardFile);
    box.LoadVariables(false);
    test::ScriptedFileAsker files;
    dlg::CSpecStdPropDlg dialog(nullptr, box, files, dir().path());
    dialog.show();
    auto* list = dialog.findChild<QTreeWidget*>(QStringLiteral("Variables"));
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(0)->text(1), QStringLiteral("A + B"));
    EXPECT_EQ(list->topLevelItem(1)->text(2), QStringLiteral("Changed"));

    list->setCurrentItem(list->topLevelItem(0));
    QTimer::singleShot(0, [] {
        auto* prop = qobject_cast<dlg::CVariablePropDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(prop, nullptr);
        EXPECT_EQ(prop->Name(), QStringLiteral("Flap"));
        EXPECT_FALSE(prop->findChild<QLineEdit*>(QStringLiteral("Name"))->isEnabled());
        prop->ExpressionField()->SetText(QStringLiteral("B  *  2"));
        prop->accept();
    });
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("Modify")), Qt::LeftButton);
    EXPECT_EQ(list->topLevelItem(0)->text(1), QStringLiteral("B * 2"));
    EXPECT_EQ(list->topLevelItem(0)->text(2), QStringLiteral("Changed"));
    EXPECT_FALSE(test::GrabWidget(dialog, QStringLiteral("component_dialog")).isNull());

    list->setCurrentItem(list->topLevelItem(1));
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("Reset")), Qt::LeftButton);
    EXPECT_EQ(list->topLevelItem(1)->text(1), QStringLiteral("15"));
    EXPECT_EQ(list->topLevelItem(1)->text(2), QString());

    dialog.findChild<QLineEdit*>(QStringLiteral("Y"))->setText(QStringLiteral("H"));
    dialog.accept();
    const SpecStandardComponent result = box.Result();
    EXPECT_EQ(Pairs(result), QStringLiteral("Flap=B  *  2"));
    EXPECT_EQ(result.y, QStringLiteral("H"));

    files.answers = {other};
    dialog.show();
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("BrowseFile")), Qt::LeftButton);
    EXPECT_EQ(files.calls.back().folder, dir().path());
    EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("File"))->text(), QStringLiteral(".\\parts\\tray.n"));
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(1), QStringLiteral("20"));
}

} // namespace
