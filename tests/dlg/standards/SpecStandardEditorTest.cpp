// The extended standard editor: the opening of a new or missing standard,
// the actions on the selected row, the save checks; and its window wired to
// them.
#include "dlg/standards/SpecStandardDlg.h"
#include "dlg/standards/SpecStandardEditor.h"
#include "dlg/standards/SpecStdPropDlg.h"

#include "StandardEditingFixture.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <optional>

namespace {

using dlg::SpecStandardEditor;
using platform::PromptResult;

// Each test gets a fresh temporary folder, English texts and a scripted prompt installed for its
// whole run. The members are built in declaration order, so env exists before language uses it,
// and prompt exists before installed hooks it in; they are torn down in reverse. The editor is
// rebuilt by each call of Open, so one test may open the same entry several times.
class SpecStandardEditorTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The catalogue lives in cat, and entry files such as ".\\box.nst" are written relative to
        // that folder, as the later checks on Entry().file show.
        entry.catalogueFile = dir().file(QStringLiteral("cat/std.sif"));
        // An empty catalogue is enough for these tests, and it makes cat exist. The first test
        // relies on std.sif being the only file in that folder.
        dir().write(QStringLiteral("cat/std.sif"), QByteArray());
        entry.name = QStringLiteral("Box");
        // File dialogs are expected to open here, and the Load test checks this for every call.
        startFolder = dir().file(QStringLiteral("cat"));
    }
    const test::TempDir& dir() const { return env.dir(); }

    // An extended standard beside the catalogue with components of the
    // given (name, file) pairs; the entry names it.
    void WriteStandard(const std::vector<std::pair<QString, QString>>& parts)
    {
        // A, B and H are nonzero so a plain Save passes the main dimension check. The window test
        // later reads A back as "300".
        SpecStandardTable t;
        t.A = 300;
        t.B = 200;
        t.H = 100;
        for (const auto& [name, file] : parts)
            ASSERT_GE(t.AddComponent(name, file, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")), 0);
        ASSERT_TRUE(t.Save(dir().file(QStringLiteral("cat/box.nst")), nullptr));
        // This replaces any file set before, so a test can point the entry back at box.nst after
        // trying other files.
        entry.file = QStringLiteral(".\\box.nst");
    }
    // emplace destroys any earlier editor first. Open's answer is kept in opened, since Open may
    // already have asked for a file or shown a message.
    SpecStandardEditor& Open(bool isNew)
    {
        editor.emplace(entry, isNew, startFolder, files, components);
        opened = editor->Open();
        return *editor;
    }
    // Gives "name:file" for each component in table order, joined by spaces, for example "Lid:a.n
    // Base:c.n". Tests use it to check order after moves, deletes and loads.
    QString Names() const
    {
        QStringList names;
        for (int i = 0; i < editor->Table().GetCount(); ++i)
            names << editor->Table().Component(i).name + u':' + editor->Table().Component(i).file;
        return names.join(u' ');
    }

    test::ScopedTestEnvironment env;
    test::ScopedLanguage language{env, test::EnglishTexts()};
    platform::ScriptedPrompt prompt;
    platform::ScopedOverride<platform::Prompt*> installed = platform::installPrompt(prompt);
    test::ScriptedFileAsker files;
    test::ScriptedComponentEditing components;
    dlg::ExtendedEntryEdit entry;
    QString startFolder;
    std::optional<SpecStandardEditor> editor;
    // False until Open has run; after that it holds the result of the latest Open.
    bool opened = false;
};

TEST_F(SpecStandardEditorTest, NewStandardAsksAtOnceWhereToSaveAndCancelLeavesNoFile)
{
    // Choosing where to save must not change the process's current folder, so it is compared
    // afterwards.
    const QString cwd = QDir::currentPath();
    // There is no scripted answer yet, so the save dialog gives no file. Open fails, and the
    // folder check below proves nothing was written.
    Open(true);
    EXPECT_FALSE(opened);
    ASSERT_EQ(files.calls.size(), 1u);
    EXPECT_TRUE(files.calls[0].save);
    EXPECT_EQ(files.calls[0].fileName, QStringLiteral("untitled.nst"));
    EXPECT_EQ(files.calls[0].folder, startFolder);
    // Only the catalogue remains: a cancelled new standard leaves no file behind.
    EXPECT_EQ(QDir(startFolder).entryList(QDir::Files), QStringList{QStringLiteral("std.sif")});
    EXPECT_EQ(QDir::currentPath(), cwd);

    // The sub folder does not exist yet. Open creates it, and the entry stores the path relative
    // to cat: ".\\sub\\new.nst".
    files.answers = {dir().file(QStringLiteral("cat/sub/new.nst"))};
    Open(true);
    EXPECT_TRUE(opened);
    EXPECT_EQ(editor->Entry().file, QStringLiteral(".\\sub\\new.nst"));
    SpecStandardTable written;
    EXPECT_TRUE(written.Load(dir().file(QStringLiteral("cat/sub/new.nst")), nullptr));
    // A successful new standard shows no message at all.
    EXPECT_EQ(prompt.texts().size(), 0);
}

TEST_F(SpecStandardEditorTest, AFailedSaveSaysSoAndSaveAsMovesTheEntrysFile)
{
    // A folder stands where the file should go: the save fails.
    files.answers = {startFolder};
    // The chosen path is a folder, so writing fails. The message names that path, and Open returns
    // false.
    Open(true);
    EXPECT_FALSE(opened);
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_TRUE(prompt.texts()[0].startsWith(QStringLiteral("The file ") + startFolder + QStringLiteral(" cannot be written.")));

    WriteStandard({{QStringLiteral("Lid"), QStringLiteral("a.n")}});
    Open(false);
    // The first answer fails the same way as above, and the entry keeps ".\\box.nst". The second
    // succeeds, and since copy.nst lies one level above cat, the entry becomes "..\\copy.nst".
    files.answers = {startFolder, dir().file(QStringLiteral("copy.nst"))};
    EXPECT_FALSE(editor->SaveAs());
    EXPECT_EQ(editor->Entry().file, QStringLiteral(".\\box.nst"));
    EXPECT_TRUE(editor->SaveAs());
    // Save As suggests the current file's own name.
    EXPECT_EQ(files.calls.back().fileName, QStringLiteral("box.nst"));
    EXPECT_EQ(editor->Entry().file, QStringLiteral("..\\copy.nst"));
    SpecStandardTable copy;
    ASSERT_TRUE(copy.Load(dir().file(QStringLiteral("copy.nst")), nullptr));
    EXPECT_EQ(copy.GetCount(), 1);
}

// The components' files are relative to the standard's file: saved into
// another folder, they still name the same drawings, and an absolute one
// stays as it is.
TEST_F(SpecStandardEditorTest, SaveAsIntoAnotherFolderKeepsTheComponentsDrawings)
{
    // An absolute drawing path must come through a move to another folder unchanged.
    const QString absolute = dir().file(QStringLiteral("lib/lid.n"));
    WriteStandard({{QStringLiteral("Tray"), QStringLiteral("tray.n")},
                   {QStringLiteral("Flap"), QStringLiteral(".\\parts\\flap.n")},
                   {QStringLiteral("Lid"), absolute}});
    Open(false);
    ASSERT_TRUE(opened);
    files.answers = {dir().file(QStringLiteral("cat/ext/box2.nst"))};
    ASSERT_TRUE(editor->SaveAs());
    EXPECT_EQ(editor->Entry().file, QStringLiteral(".\\ext\\box2.nst"));
    // Relative component files are rebased from cat to cat/ext. "tray.n" becomes "..\\tray.n" and
    // ".\\parts\\flap.n" becomes "..\\parts\\flap.n"; the absolute one stays as it is.
    EXPECT_EQ(Names(), QStringLiteral("Tray:..\\tray.n Flap:..\\parts\\flap.n Lid:") + absolute);
    SpecStandardTable written;
    ASSERT_TRUE(written.Load(dir().file(QStringLiteral("cat/ext/box2.nst")), nullptr));
    const QString standard = dir().file(QStringLiteral("cat/ext/box2.nst"));
    // ComponentPath resolves a component's file against the standard file it is given. Each row
    // here still lands on the drawing it named before the move.
    EXPECT_EQ(written.ComponentPath(0, standard), dir().file(QStringLiteral("cat/tray.n")));
    EXPECT_EQ(written.ComponentPath(1, standard), dir().file(QStringLiteral("cat/parts/flap.n")));
    EXPECT_EQ(written.ComponentPath(2, standard), absolute);
    // The standard left behind is as it was.
    SpecStandardTable old;
    ASSERT_TRUE(old.Load(dir().file(QStringLiteral("cat/box.nst")), nullptr));
    EXPECT_EQ(old.Component(0).file, QStringLiteral("tray.n"));
}

TEST_F(SpecStandardEditorTest, ModifyOfAMissingFileAsksAtOnceUnderItsName)
{
    // No file exists under this name, so Open asks where to save and offers "gone.nst". The
    // scripted answer is the same path.
    entry.file = QStringLiteral(".\\gone.nst");
    files.answers = {dir().file(QStringLiteral("cat/gone.nst"))};
    Open(false);
    EXPECT_TRUE(opened);
    ASSERT_EQ(files.calls.size(), 1u);
    EXPECT_EQ(files.calls[0].fileName, QStringLiteral("gone.nst"));
    EXPECT_TRUE(QFile::exists(dir().file(QStringLiteral("cat/gone.nst"))));
    EXPECT_TRUE(prompt.texts().isEmpty()); // a missing file is simply made anew

    // A damaged file is told before the user is asked where to save, which
    // may be over it.
    const QString damaged = dir().write(QStringLiteral("cat/damaged.nst"), QByteArray("\xff\x0f\0\0\1", 5));
    entry.file = QStringLiteral(".\\damaged.nst");
    files.calls.clear();
    // With no answer, the save dialog gives no file, so Open fails after showing one message and
    // asking once.
    files.answers = {};
    Open(false);
    EXPECT_FALSE(opened);
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_TRUE(prompt.texts()[0].startsWith(QStringLiteral("The file ") + damaged
                                             + QStringLiteral(" cannot be read as an extended standard.")));
    ASSERT_EQ(files.calls.size(), 1u);
    EXPECT_EQ(files.calls[0].fileName, QStringLiteral("damaged.nst"));

    // A readable standard opens without any dialog, and its first row is selected.
    WriteStandard({{QStringLiteral("Lid"), QStringLiteral("lid.n")}});
    files.calls.clear();
    Open(false);
    EXPECT_TRUE(opened);
    EXPECT_TRUE(files.calls.empty());
    EXPECT_EQ(editor->Table().GetCount(), 1);
    EXPECT_EQ(editor->Selected(), 0);
}

// An entry whose file was moved: the file picked where it now lies, in the
// dialog that asks where to save the missing standard, is that standard.
// It is taken with its components, not overwritten by an empty one.
TEST_F(SpecStandardEditorTest, AMissingFilePickedWhereItWasMovedIsTakenNotOverwritten)
{
    WriteStandard({{QStringLiteral("Lid"), QStringLiteral("lid.n")}});
    const QString moved = dir().file(QStringLiteral("cat/moved/box.nst"));
    ASSERT_TRUE(QDir().mkpath(dir().file(QStringLiteral("cat/moved"))));
    // The standard now lies in cat/moved while the entry still points at cat/box.nst.
    ASSERT_TRUE(QFile::rename(dir().file(QStringLiteral("cat/box.nst")), moved));
    // The file picked in the save dialog already exists as a standard. It is loaded with its one
    // component, and the count on disk stays at one.
    files.answers = {moved};
    Open(false);
    EXPECT_TRUE(opened);
    EXPECT_EQ(editor->Entry().file, QStringLiteral(".\\moved\\box.nst"));
    EXPECT_EQ(Names(), QStringLiteral("Lid:lid.n"));
    EXPECT_EQ(editor->Selected(), 0);
    SpecStandardTable onDisk;
    ASSERT_TRUE(onDisk.Load(moved, nullptr));
    EXPECT_EQ(onDisk.GetCount(), 1);
    EXPECT_TRUE(prompt.texts().isEmpty());
}

TEST_F(SpecStandardEditorTest, MovesAtTheEndsChangeNothingAndTheSelectionFollows)
{
    WriteStandard({{QStringLiteral("X"), QStringLiteral("x.n")},
                   {QStringLiteral("Y"), QStringLiteral("y.n")},
                   {QStringLiteral("Z"), QStringLiteral("z.n")}});
    Open(false);
    struct Case {
        int selected;
        bool up;
        bool moved;
        const char* order;
        int selectedAfter;
    };
    // Cases run in order on one editor, each starting from the order the previous one left. The
    // first two move past an end and change nothing. The third moves Y up, giving Y X Z with row 0
    // selected. The fourth selects that row and moves it down, giving X Y Z again with row 1
    // selected.
    const Case cases[] = {
        {0, true, false, "X:x.n Y:y.n Z:z.n", 0},
        {2, false, false, "X:x.n Y:y.n Z:z.n", 2},
        {1, true, true, "Y:y.n X:x.n Z:z.n", 0},
        {0, false, true, "X:x.n Y:y.n Z:z.n", 1},
    };
    for (const Case& c : cases) {
        editor->Select(c.selected);
        EXPECT_EQ(c.up ? editor->MoveUp() : editor->MoveDown(), c.moved) << c.order;
        EXPECT_EQ(Names(), QLatin1String(c.order));
        EXPECT_EQ(editor->Selected(), c.selectedAfter) << c.order;
    }
}

TEST_F(SpecStandardEditorTest, TwoComponentsOfOneNameAreToldApartByTheSelectedRow)
{
    WriteStandard({{QStringLiteral("Lid"), QStringLiteral("a.n")},
                   {QStringLiteral("Lid"), QStringLiteral("b.n")},
                   {QStringLiteral("Base"), QStringLiteral("c.n")}});
    Open(false);
    // Both rows are named Lid, so the editor must act on the selected index, not look up by name.
    editor->Select(1);
    // Steps queued here stand in for the component dialog. Each one edits the component it is
    // given, and returning true accepts the edit.
    components.steps.push_back([](SpecStandardComponent& c) {
        c.x = QStringLiteral("A/2");
        return true;
    });
    EXPECT_TRUE(editor->Modify());
    EXPECT_EQ(editor->Table().Component(1).x, QStringLiteral("A/2"));
    EXPECT_EQ(editor->Table().Component(0).x, QStringLiteral("0"));
    // The component dialog is given the standard's absolute path, so relative drawing files can be
    // resolved against it.
    EXPECT_EQ(components.seenStandardFiles.back(), dir().file(QStringLiteral("cat/box.nst")));

    // Row 1 is still selected, so b.n moves above a.n.
    EXPECT_TRUE(editor->MoveUp());
    EXPECT_EQ(Names(), QStringLiteral("Lid:b.n Lid:a.n Base:c.n"));

    // Row 1 now holds a.n. The confirmation names only "Lid", and after the delete the selection
    // stays at 1, which is now Base.
    editor->Select(1);
    prompt.push(PromptResult::Yes);
    EXPECT_TRUE(editor->Delete());
    EXPECT_EQ(prompt.texts().back(), QStringLiteral("Delete the component Lid?"));
    EXPECT_EQ(Names(), QStringLiteral("Lid:b.n Base:c.n"));
    EXPECT_EQ(editor->Selected(), 1);

    // Answering No keeps both rows and makes Delete return false.
    prompt.push(PromptResult::No);
    EXPECT_FALSE(editor->Delete());
    EXPECT_EQ(editor->Table().GetCount(), 2);
}

TEST_F(SpecStandardEditorTest, AddTakesOnlyAComponentWithAFileAndStopsAtForty)
{
    WriteStandard({{QStringLiteral("Lid"), QStringLiteral("a.n")}});
    Open(false);
    // This step gives a name but no file, so the component is refused. The dialog was still
    // offered the name "Component 1".
    components.steps.push_back([](SpecStandardComponent& c) {
        c.name = QStringLiteral("NoFile");
        return true;
    });
    EXPECT_FALSE(editor->Add());
    EXPECT_EQ(editor->Table().GetCount(), 1);
    EXPECT_EQ(components.seenNames.back(), QStringLiteral("Component 1"));

    // A component with a file and one override is added whole. The new row becomes the selected
    // one.
    components.steps.push_back([](SpecStandardComponent& c) {
        c.file = QStringLiteral("tab.n");
        c.pairCount = 1;
        c.pairs[0] = {QStringLiteral("Flap"), QStringLiteral("12")};
        return true;
    });
    EXPECT_TRUE(editor->Add());
    ASSERT_EQ(editor->Table().GetCount(), 2);
    EXPECT_EQ(editor->Table().Component(1).pairCount, 1);
    EXPECT_EQ(editor->Selected(), 1);

    // Each round queues exactly one step for the Add it makes, and the loop stops once CanAdd is
    // false.
    while (editor->CanAdd()) {
        components.steps.push_back([](SpecStandardComponent& c) {
            c.file = QStringLiteral("more.n");
            return true;
        });
        ASSERT_TRUE(editor->Add());
    }
    EXPECT_EQ(editor->Table().GetCount(), SpecStandardTable::kMaxComponents);
    // At the cap, Add refuses before the component dialog is shown: no new name was offered, and
    // the message gives the limit of 40.
    const size_t asked = components.seenNames.size();
    EXPECT_FALSE(editor->Add());
    EXPECT_EQ(components.seenNames.size(), asked);
    EXPECT_EQ(prompt.texts().back(), QStringLiteral("An extended standard holds at most 40 components."));
}

TEST_F(SpecStandardEditorTest, SaveRefusesAZeroMainDimensionButNotAZeroMaterialThickness)
{
    WriteStandard({});
    Open(false);
    struct Case {
        double a, b, h, matThick;
        bool saves;
    };
    // Each case is saved to cat/box.nst and read back. A refused save leaves A at the 300 that
    // WriteStandard stored. The last case changes all three dimensions and sets MatThick to 0; it
    // saves, so A reads 310.
    const Case cases[] = {
        {0, 200, 100, 3, false}, {300, 0, 100, 3, false}, {300, 200, 0, 3, false}, {310, 210, 110, 0, true}};
    for (const Case& c : cases) {
        const int messages = static_cast<int>(prompt.texts().size());
        editor->SetDimensions(c.a, c.b, c.h, c.matThick);
        EXPECT_EQ(editor->Save(), c.saves) << c.a << ' ' << c.b << ' ' << c.h;
        SpecStandardTable written;
        ASSERT_TRUE(written.Load(dir().file(QStringLiteral("cat/box.nst")), nullptr));
        EXPECT_EQ(written.A, c.saves ? 310.0 : 300.0);
        if (!c.saves) {
            // value(messages) is the first message added by this case. It stays empty if no
            // message was added, so the check still fails cleanly in that case.
            EXPECT_EQ(prompt.texts().value(messages), QStringLiteral("A, B and H must not be 0."));
        }
    }
}

// A name cleared and not typed again would give the catalogue an entry
// without a name, a blank line in the tree: Save asks for it and stays.
TEST_F(SpecStandardEditorTest, SaveRefusesAnEmptyNameAsTheEntryDialogDoes)
{
    WriteStandard({});
    Open(false);
    dlg::CSpecStandardDlg dialog(nullptr, *editor);
    dialog.show();
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("Name"));
    auto* save = dialog.findChild<QPushButton*>(QStringLiteral("Save"));
    // A name of only blanks counts as no name.
    name->setText(QStringLiteral("  "));
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_EQ(prompt.texts().back(), QStringLiteral("Please enter a name, and for a standard its file."));
    name->setText(QStringLiteral("Tray"));
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(editor->Entry().name, QStringLiteral("Tray"));
}

TEST_F(SpecStandardEditorTest, LoadAsksAndAnUnreadableFileSaysSoAndKeepsTheStandard)
{
    WriteStandard({{QStringLiteral("Lid"), QStringLiteral("a.n")}});
    Open(false);
    SpecStandardTable other;
    // Default-constructed strings are given for X, Y and rotation. The other file needs only names
    // and drawing files.
    ASSERT_GE(other.AddComponent(QStringLiteral("Tray"), QStringLiteral("t.n"), {}, {}, {}), 0);
    ASSERT_GE(other.AddComponent(QStringLiteral("Insert"), QStringLiteral("i.n"), {}, {}, {}), 0);
    ASSERT_TRUE(other.Save(dir().file(QStringLiteral("other/two.nst")), nullptr));
    // Plain text, so this file cannot be read as a standard.
    dir().write(QStringLiteral("other/bad.nst"), "not a standard");

    files.answers = {dir().file(QStringLiteral("other/two.nst"))};
    // The question is answered No, so the current standard stays as it is.
    prompt.push(PromptResult::No);
    EXPECT_FALSE(editor->Load());
    EXPECT_EQ(Names(), QStringLiteral("Lid:a.n"));

    files.answers = {dir().file(QStringLiteral("other/bad.nst"))};
    // The question is answered Yes, but the file cannot be read. Load says so and keeps the loaded
    // components.
    prompt.push(PromptResult::Yes);
    EXPECT_FALSE(editor->Load());
    EXPECT_EQ(Names(), QStringLiteral("Lid:a.n"));
    EXPECT_TRUE(prompt.texts().back().startsWith(QStringLiteral("The file ")));

    files.answers = {dir().file(QStringLiteral("other/two.nst"))};
    prompt.push(PromptResult::Yes);
    EXPECT_TRUE(editor->Load());
    EXPECT_EQ(Names(), QStringLiteral("Tray:t.n Insert:i.n"));
    // After a successful load the entry points at the loaded file, written relative to cat.
    EXPECT_EQ(editor->Entry().file, QStringLiteral("..\\other\\two.nst"));
    for (const auto& call : files.calls)
        EXPECT_EQ(call.folder, startFolder);
}

// The window: the list follows the editor, the buttons act on the selected
// row, Save checks the edits and closes.
TEST_F(SpecStandardEditorTest, WindowIsWiredToTheEditor)
{
    WriteStandard({{QStringLiteral("Lid"), QStringLiteral("a.n")}, {QStringLiteral("Base"), QStringLiteral("b.n")}});
    entry.bitmap = QStringLiteral(".\\box.bmp");
    Open(false);
    dlg::CSpecStandardDlg dialog(nullptr, *editor);
    dialog.show();
    auto* list = dialog.findChild<QTreeWidget*>(QStringLiteral("Components"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(1)->text(1), QStringLiteral("b.n"));
    EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("A"))->text(), QStringLiteral("300"));
    auto* up = dialog.findChild<QPushButton*>(QStringLiteral("Up"));
    // Row 0 is selected at first, so Up starts disabled.
    EXPECT_FALSE(up->isEnabled());

    // Picking a row in the list selects it in the editor, and that enables Up.
    list->setCurrentItem(list->topLevelItem(1));
    EXPECT_EQ(editor->Selected(), 1);
    EXPECT_TRUE(up->isEnabled());
    QTest::mouseClick(up, Qt::LeftButton);
    EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("Base"));
    // After the move, the current list item follows the moved row to the top.
    EXPECT_EQ(list->currentItem(), list->topLevelItem(0));
    EXPECT_FALSE(test::GrabWidget(dialog, QStringLiteral("spec_standard_editor")).isNull());

    auto* h = dialog.findChild<QLineEdit*>(QStringLiteral("H"));
    // A zero H is refused by Save exactly as in the editor's own check, and the dialog stays open.
    h->setText(QStringLiteral("0"));
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("Save")), Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(prompt.texts().back(), QStringLiteral("A, B and H must not be 0."));

    // A decimal H is accepted. The written file keeps it, along with the name and the moved order.
    h->setText(QStringLiteral("120.5"));
    dialog.findChild<QLineEdit*>(QStringLiteral("Name"))->setText(QStringLiteral("Tray box"));
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("Save")), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(editor->Entry().name, QStringLiteral("Tray box"));
    SpecStandardTable written;
    ASSERT_TRUE(written.Load(dir().file(QStringLiteral("cat/box.nst")), nullptr));
    EXPECT_EQ(written.H, 120.5);
    EXPECT_EQ(written.Component(0).name, QStringLiteral("Base"));
}

// A dimension cleared or half typed is no number: Save and Save As say so
// and write nothing, instead of storing 0 for it.
TEST_F(SpecStandardEditorTest, SaveAndSaveAsRefuseADimensionThatIsNoNumber)
{
    WriteStandard({});
    SpecStandardTable stored;
    ASSERT_TRUE(stored.Load(dir().file(QStringLiteral("cat/box.nst")), nullptr));
    // A nonzero stored thickness gives the field a value to show again once it has been cleared.
    stored.MatThick = 4;
    ASSERT_TRUE(stored.Save(dir().file(QStringLiteral("cat/box.nst")), nullptr));
    Open(false);
    dlg::CSpecStandardDlg dialog(nullptr, *editor);
    dialog.show();
    // Each case puts "-" into one field and presses Save or Save As. The field's text is put back
    // before the next case.
    const std::pair<const char*, const char*> cases[] = {{"MatThick", "Save"}, {"B", "SaveAs"}, {"A", "Save"}};
    for (const auto& [field, button] : cases) {
        SCOPED_TRACE(button);
        auto* edit = dialog.findChild<QLineEdit*>(QString::fromLatin1(field));
        const QString before = edit->text();
        edit->setText(QStringLiteral("-"));
        QTest::mouseClick(dialog.findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(prompt.texts().back(), QStringLiteral("Please enter a number."));
        edit->setText(before);
    }
    // No file dialog was opened, so Save As checks the fields before asking where to save.
    EXPECT_TRUE(files.calls.empty());
    // Whatever reads the fields meanwhile (here a Load cancelled) shows the
    // value the field had again, not 0.
    auto* matThick = dialog.findChild<QLineEdit*>(QStringLiteral("MatThick"));
    // The field is left empty. Load gets no scripted file, so it does nothing more, yet the field
    // must show the stored 4 again.
    matThick->clear();
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("Load")), Qt::LeftButton);
    EXPECT_EQ(matThick->text(), QStringLiteral("4"));
    SpecStandardTable written;
    ASSERT_TRUE(written.Load(dir().file(QStringLiteral("cat/box.nst")), nullptr));
    EXPECT_EQ(written.MatThick, 4.0);
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("Save")), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// Add through the component dialog itself: OK without a file says why and
// keeps the dialog; a file name typed there, then another field changed,
// shows that drawing's variables and is what the component keeps.
TEST_F(SpecStandardEditorTest, AddKeepsAFileNameTypedInTheComponentDialogAndSaysWhyNotWithoutOne)
{
    WriteStandard({});
    test::WriteDrawingWith(dir(), QStringLiteral("cat/parts/tray.n"), {{QStringLiteral("Flap"), QStringLiteral("20")}});
    // Unlike the fixture's scripted editing, this one opens the real component dialog.
    dlg::DialogComponentEditing dialogs(nullptr, files, startFolder);
    SpecStandardEditor withDialogs(entry, false, startFolder, files, dialogs);
    ASSERT_TRUE(withDialogs.Open());
    dlg::CSpecStandardDlg dialog(nullptr, withDialogs);
    dialog.show();

    QStringList shown;
    bool stayed = false;
    // The Add click below blocks in the component dialog's modal loop, and this timer runs inside
    // that loop. ASSERT here only returns from the lambda.
    QTimer::singleShot(0, [&] {
        auto* component = qobject_cast<dlg::CSpecStdPropDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(component, nullptr);
        QPushButton* ok = component->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        // Answers the message that OK gives without a file, and the dialog must stay open
        // afterwards.
        prompt.push(PromptResult::Ok);
        QTest::mouseClick(ok, Qt::LeftButton);
        stayed = component->isVisible();

        auto* file = component->findChild<QLineEdit*>(QStringLiteral("File"));
        auto* x = component->findChild<QLineEdit*>(QStringLiteral("X"));
        component->activateWindow();
        // Key clicks reach only the active window, so the test waits for it before typing.
        ASSERT_TRUE(QTest::qWaitForWindowActive(component));
        file->setFocus();
        QTest::keyClicks(file, QStringLiteral(".\\parts\\tray.n"));
        // Leaving the file field reads the typed drawing, so its variables are listed before OK.
        QTest::keyClick(file, Qt::Key_Tab); // on to X
        ASSERT_EQ(QApplication::focusWidget(), x);
        QTest::keyClicks(x, QStringLiteral("10"));
        auto* list = component->findChild<QTreeWidget*>(QStringLiteral("Variables"));
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            shown << list->topLevelItem(i)->text(0) + u'=' + list->topLevelItem(i)->text(1);
        EXPECT_FALSE(test::GrabWidget(*component, QStringLiteral("component_typed_file")).isNull());
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    // Returns only after the timer's second OK has closed the component dialog.
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("Add")), Qt::LeftButton);

    EXPECT_TRUE(stayed);
    // Only the no-file message was shown, so OK with the typed file asked nothing.
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral(
                                  "A component needs the file of its drawing: choose it or type its name. "
                                  "Without one nothing is added.")});
    EXPECT_EQ(shown, QStringList{QStringLiteral("Flap=20")});
    ASSERT_EQ(withDialogs.Table().GetCount(), 1);
    EXPECT_EQ(withDialogs.Table().Component(0).file, QStringLiteral(".\\parts\\tray.n"));
    EXPECT_EQ(withDialogs.Table().Component(0).x, QStringLiteral("10"));
    auto* list = dialog.findChild<QTreeWidget*>(QStringLiteral("Components"));
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(1), QStringLiteral(".\\parts\\tray.n"));
}

TEST_F(SpecStandardEditorTest, WindowDisablesAddAtFortyAndSaysWhy)
{
    // One component per slot fills the standard exactly to kMaxComponents.
    std::vector<std::pair<QString, QString>> many;
    for (int i = 0; i < SpecStandardTable::kMaxComponents; ++i)
        many.emplace_back(QStringLiteral("C%1").arg(i), QStringLiteral("c.n"));
    WriteStandard(many);
    Open(false);
    dlg::CSpecStandardDlg dialog(nullptr, *editor);
    auto* add = dialog.findChild<QPushButton*>(QStringLiteral("Add"));
    // Add is disabled before the window is ever shown. The tooltip gives the same limit that Add
    // itself reports.
    EXPECT_FALSE(add->isEnabled());
    EXPECT_EQ(add->toolTip(), QStringLiteral("An extended standard holds at most 40 components."));
}

} // namespace
