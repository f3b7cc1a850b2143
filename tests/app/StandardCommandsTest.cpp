// Standard > FEFCO and View > Standard Collections through the program,
// offscreen: a standard loaded with A changed, a second one merged into
// it, and a new collection in the Standard menu.
#include "app/DefaultMenu.h"
#include "app/DocumentView.h"
#include "app/MainWindow.h"
#include "app/WindowSteps.h"
#include "app/WindowFixture.h"
#include "dlg/standards/StandardBrowserDlg.h"
#include "dlg/standards/StandardEntryDlg.h"
#include "dlg/standards/StdCollectionDlg.h"
#include "document/MorvekDoc.h"
#include "options/LanguageTable.h"
#include "options/Options.h"
#include "platform/Prompt.h"
#include "section/Section.h"
#include "shell/CommandId.h"
#include "standards/StandardCatalogue.h"

#include "common/StartedProgram.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>

namespace {

using shell::CommandId;
using shell::ToInt;

// Each test starts the program with a catalogue of two standards in the temporary folder,
// registered as the FEFCO catalogue, and no drawing open.
class StandardCommandsTest : public test::StartedProgram {
protected:
    void SetUp() override
    {
        // If the start fails, SetUp stops here, before any file is written or option set.
        ASSERT_NO_FATAL_FAILURE(StartedProgram::SetUp());
        // Two standards: a tray (A/2 wide) and a lid with a variable of its own.
        CMorvekDoc tray;
        // The tray's A formula "100" is what the browser's first field shows when this entry is
        // chosen.
        ASSERT_TRUE(tray.GetDrawing().Variables().SetFormula(QStringLiteral("A"), QStringLiteral("100"), QString()));
        (void)tray.GetDrawing().GetSection(0)->AddLine3(0, 0, 100, 0, true, 1);
        // Each standard is written beside the catalogue under cat/, so its entry names it only by
        // file name.
        env_.dir().write(QStringLiteral("cat/tray.n"), tray.WriteFile());
        CMorvekDoc lid;
        ASSERT_TRUE(lid.GetDrawing().Variables().AddVariable(QStringLiteral("Flap"), QStringLiteral("12"), QString(), 2, true));
        (void)lid.GetDrawing().GetSection(0)->AddLine3(0, 50, 100, 50, true, 1);
        env_.dir().write(QStringLiteral("cat/lid.n"), lid.WriteFile());
        StandardCatalogue catalogue;
        // AddEntry returns the new entry's index: 0 for the tray and 1 for the lid, which are the
        // indexes the tests pass to Choose.
        ASSERT_EQ(catalogue.AddEntry(QStringLiteral("Tray"), QStringLiteral("tray.n"), {}, -1, 0), 0);
        ASSERT_EQ(catalogue.AddEntry(QStringLiteral("Lid"), QStringLiteral("lid.n"), {}, -1, 0), 1);
        QString error;
        ASSERT_TRUE(catalogue.SaveSif(Catalogue(), &error));
        // The Standards/FEFCO value is the catalogue file that the StandardFefco command opens.
        morvek_.GetOptions()->WriteRegistryString(QStringLiteral("Standards"), QStringLiteral("FEFCO"), Catalogue());
        QApplication::processEvents();
    }
    QString Catalogue() const { return env_.dir().file(QStringLiteral("cat/std.sif")); }
    // Null when no subwindow is active or its widget is not a DocumentView; the tests use null to
    // mean that no drawing is open.
    CMorvekDoc* ActiveDocument() const
    {
        QMdiSubWindow* child = window_.Documents()->activeSubWindow();
        auto* view = child ? qobject_cast<app::DocumentView*>(child->widget()) : nullptr;
        return view ? &view->Document() : nullptr;
    }
    // Makes the entry's item the tree's current item, which is the entry that the browser's Load
    // and Merge act on.
    static void Choose(dlg::CStandardDlg& browser, int entry)
    {
        browser.Tree()->setCurrentItem(browser.ItemOf(entry));
    }
};

TEST_F(StandardCommandsTest, FefcoLoadsAStandardAndMergesASecondOne)
{
    // No drawing open: the browser can only load.
    ASSERT_EQ(ActiveDocument(), nullptr);
    // With no drawing open, Merge stays disabled. A is set to 300, and editingFinished is emitted
    // by hand because setText alone does not emit it.
    EXPECT_TRUE(apptest::RunDialog<dlg::CStandardDlg>(window_, ToInt(CommandId::StandardFefco), [](dlg::CStandardDlg& browser) {
        Choose(browser, 0);
        EXPECT_FALSE(browser.MergeButton()->isEnabled());
        EXPECT_EQ(browser.Field(0)->text(), QStringLiteral("100"));
        browser.Field(0)->setText(QStringLiteral("300"));
        emit browser.Field(0)->editingFinished();
        browser.OnLoad();
    }));
    CMorvekDoc* doc = ActiveDocument();
    ASSERT_NE(doc, nullptr);
    // The typed 300 comes back in A's formula written with six decimals.
    EXPECT_EQ(doc->GetDrawing().Variables().GetFormula(doc->GetDrawing().Variables().FindIndex(QStringLiteral("A"))), QStringLiteral("300.000000"));
    // A new drawing: a save does not write over the catalogue's standard.
    EXPECT_EQ(doc->GetPathName(), env_.dir().file(QStringLiteral("cat/tray_std1.n")));
    EXPECT_TRUE(doc->IsModified());

    // With the drawing open the lid merges into it.
    prompt_.push(platform::PromptResult::No);
    EXPECT_TRUE(apptest::RunDialog<dlg::CStandardDlg>(window_, ToInt(CommandId::StandardFefco), [](dlg::CStandardDlg& browser) {
        Choose(browser, 1);
        ASSERT_TRUE(browser.MergeButton()->isEnabled());
        browser.MergeButton()->click();
    }));
    // The merge goes into the open drawing rather than a new window: one subwindow, with the lid's
    // section added to the tray's.
    EXPECT_EQ(ActiveDocument(), doc);
    EXPECT_EQ(window_.Documents()->subWindowList().size(), 1);
    EXPECT_EQ(doc->GetDrawing().GetSectionCount(), 2);
    EXPECT_TRUE(doc->GetDrawing().Variables().Exists(QStringLiteral("Flap")));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(prompt_.unexpected(), 0);
}

// A standard loads as a new drawing: the menu without a drawing offers the
// catalogues, the collections and the installer, and its items open them.
TEST_F(StandardCommandsTest, WithoutADrawingTheStandardMenuOffersTheCataloguesAndCollections)
{
    COptions& options = *morvek_.GetOptions();
    (void)options.AddStandard(QStringLiteral("Trays"), Catalogue());
    ASSERT_TRUE(options.SaveStandardsList());
    // The menus are rebuilt so that the collection saved above is listed; the menus built at start
    // came before it.
    app::BuildMenus(window_, morvek_);
    ASSERT_EQ(ActiveDocument(), nullptr);
    const QList<QAction*> bar = window_.menuBar()->actions();
    for (CommandId id : {CommandId::StandardFefco, CommandId::StandardEcma, CommandId::StandardTop,
                         CommandId::StandardInstall})
        EXPECT_NE(apptest::FindCommand(bar, ToInt(id)), nullptr) << ToInt(id);
    // kFirstStandardCommand is the command of the first collection in the list, and its text is
    // the collection's name.
    QAction* collection = apptest::FindCommand(bar, shell::kFirstStandardCommand);
    ASSERT_NE(collection, nullptr);
    EXPECT_EQ(collection->text(), QStringLiteral("Trays"));

    int entries = -1;
    // trigger() blocks in the browser's modal loop, so this zero timer runs inside that loop. The
    // collection uses the same catalogue, so two entries are expected.
    QTimer::singleShot(0, [&entries] {
        auto* browser = qobject_cast<dlg::CStandardDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(browser, nullptr);
        entries = browser->Tree()->topLevelItemCount();
        Choose(*browser, 0);
        browser->OnLoad();
    });
    collection->trigger();
    QApplication::processEvents();
    EXPECT_EQ(entries, 2);
    ASSERT_NE(ActiveDocument(), nullptr);
    EXPECT_EQ(ActiveDocument()->GetPathName(), env_.dir().file(QStringLiteral("cat/tray_std1.n")));
}

// A catalogue without a file (no Euro-hole catalogue set on a first run, a
// collection added without one) is written where the user says at the first
// entry added; the same command opens that catalogue next time.
TEST_F(StandardCommandsTest, ACatalogueWrittenWhereTheUserSaysIsOpenedNextTime)
{
    COptions& options = *morvek_.GetOptions();
    (void)options.AddStandard(QStringLiteral("Trays"), QString());
    ASSERT_TRUE(options.SaveStandardsList());
    app::BuildMenus(window_, morvek_);
    window_.NewDocument();
    QApplication::processEvents();
    const QString holes = env_.dir().file(QStringLiteral("holes/euro.sif"));
    const QString trays = env_.dir().file(QStringLiteral("trays/trays.sif"));
    ASSERT_TRUE(QDir().mkpath(env_.dir().file(QStringLiteral("holes"))));
    ASSERT_TRUE(QDir().mkpath(env_.dir().file(QStringLiteral("trays"))));
    // EuroHole has no catalogue, since SetUp registers only FEFCO, and the Trays collection has
    // none either. Both must create one where the user chooses.
    const std::pair<int, QString> cases[] = {{ToInt(CommandId::EuroHole), holes},
                                             {shell::kFirstStandardCommand, trays}};
    for (const auto& [command, chosen] : cases) {
        SCOPED_TRACE(command);
        // Nested timers follow the chain of modal dialogs: OnAdd opens the entry dialog; its timer
        // picks the folder kind and the name "Sizes" and sets a further timer; accept then leads
        // to the file dialog, where that further timer selects the chosen path.
        EXPECT_TRUE(apptest::RunDialog<dlg::CStandardDlg>(window_, command, [chosen](dlg::CStandardDlg& browser) {
            EXPECT_EQ(browser.Tree()->topLevelItemCount(), 0);
            QTimer::singleShot(0, [chosen] {
                auto* entry = qobject_cast<dlg::CStdPropDlg*>(QApplication::activeModalWidget());
                ASSERT_NE(entry, nullptr);
                for (QRadioButton* b : entry->findChildren<QRadioButton*>())
                    if (b->text() == Translate(dlg::CStdPropDlg::kTextFolder))
                        b->click();
                entry->findChildren<QLineEdit*>().front()->setText(QStringLiteral("Sizes"));
                QTimer::singleShot(0, [chosen] {
                    auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                    ASSERT_NE(files, nullptr);
                    files->selectFile(chosen);
                    QMetaObject::invokeMethod(files, "accept");
                });
                entry->accept();
            });
            browser.OnAdd();
            // The browser is closed once the entry is added; the catalogue file must already exist
            // at the chosen path.
            browser.reject();
        }));
        ASSERT_TRUE(QFile::exists(chosen));
        QStringList shown;
        // A second run of the same command must list the entry read back from the chosen file.
        EXPECT_TRUE(apptest::RunDialog<dlg::CStandardDlg>(window_, command, [&shown](dlg::CStandardDlg& browser) {
            for (int i = 0; i < browser.Tree()->topLevelItemCount(); ++i)
                shown << browser.Tree()->topLevelItem(i)->text(0);
            browser.reject();
        }));
        EXPECT_EQ(shown, QStringList{QStringLiteral("Sizes")});
    }
    // EuroHole's chosen path is kept as Standards/EUROHOLE, and the collection's path in its list
    // entry, with its name unchanged.
    EXPECT_EQ(options.ReadRegistryString(QStringLiteral("Standards"), QStringLiteral("EUROHOLE")), holes);
    EXPECT_EQ(options.GetStandards().At(0).file, trays);
    EXPECT_EQ(options.GetStandards().At(0).name, QStringLiteral("Trays"));
}

TEST_F(StandardCommandsTest, ANewCollectionAppearsInTheStandardMenu)
{
    window_.NewDocument();
    QApplication::processEvents();
    // Before the dialog runs, no collection item is in the menu.
    ASSERT_EQ(apptest::FindCommand(window_.menuBar()->actions(), shell::kFirstStandardCommand), nullptr);
    EXPECT_TRUE(apptest::RunDialog<dlg::CStdCollectionDlg>(window_, ToInt(CommandId::StandardCollections), [](dlg::CStdCollectionDlg& list) {
        QTimer::singleShot(0, [] {
            auto* values = qobject_cast<dlg::CTwoValueDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(values, nullptr);
            values->accept(); // "NewStdColl" without a file
        });
        list.OnAdd();
        list.reject(); // Cancel keeps what was added
    }));
    QAction* item = apptest::FindCommand(window_.menuBar()->actions(), shell::kFirstStandardCommand);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("NewStdColl"));
    // Without a file its browser is empty.
    EXPECT_TRUE(apptest::RunDialog<dlg::CStandardDlg>(window_, shell::kFirstStandardCommand, [](dlg::CStandardDlg& browser) {
        EXPECT_EQ(browser.Tree()->topLevelItemCount(), 0);
        browser.reject();
    }));
}

TEST_F(StandardCommandsTest, DeletingTheFirstOfThreeCollectionsRenumbersTheMenu)
{
    COptions& options = *morvek_.GetOptions();
    // All three collections share the fixture's catalogue, so any of them lists the same two
    // entries.
    for (const char* name : {"One", "Two", "Three"})
        (void)options.AddStandard(QString::fromLatin1(name), Catalogue());
    ASSERT_TRUE(options.SaveStandardsList());
    window_.NewDocument();
    QApplication::processEvents();
    // Answers Yes to the delete confirmation.
    prompt_.push(platform::PromptResult::Yes);
    EXPECT_TRUE(apptest::RunDialog<dlg::CStdCollectionDlg>(window_, ToInt(CommandId::StandardCollections), [](dlg::CStdCollectionDlg& list) {
        list.List()->topLevelItem(0)->setSelected(true);
        list.OnDelete();
        list.accept();
    }));
    QAction* first = apptest::FindCommand(window_.menuBar()->actions(), shell::kFirstStandardCommand);
    ASSERT_NE(first, nullptr);
    // After the delete, two items remain, numbered from kFirstStandardCommand, so the command two
    // places on no longer exists.
    EXPECT_EQ(first->text(), QStringLiteral("Three"));
    EXPECT_EQ(apptest::FindCommand(window_.menuBar()->actions(), shell::kFirstStandardCommand + 2), nullptr);
    // The renumbered item opens the third collection's catalogue.
    EXPECT_TRUE(apptest::RunDialog<dlg::CStandardDlg>(window_, shell::kFirstStandardCommand, [](dlg::CStandardDlg& browser) {
        // Two entries: the shared catalogue of SetUp.
        EXPECT_EQ(browser.Tree()->topLevelItemCount(), 2);
        browser.reject();
    }));
}

} // namespace
