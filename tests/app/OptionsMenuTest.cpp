// Output > Options, the Options menu and View > Edit Toolbars through the
// real program, offscreen, on a fresh configuration: an exporter added and
// configured, a catalogue path, a hot key, the language and a button on user
// toolbar 3 are set through the windows, and all of them are still there
// after a restart on the same configuration.
#include "app/DefaultMenu.h"
#include "app/FileChooser.h"
#include "app/MainWindow.h"
#include "app/MorvekXPApp.h"
#include "app/WindowFixture.h"
#include "app/WindowSteps.h"
#include "dlg/output/ExporterSetup.h"
#include "dlg/output/ExportsEditor.h"
#include "dlg/options/KeySettingDlg.h"
#include "dlg/options/LanguageDlg.h"
#include "dlg/options/SettingsPathDlg.h"
#include "gui/CommandToolbar.h"
#include "gui/ToolbarEditor.h"
#include "options/Options.h"
#include "options/PathChooser.h"
#include "platform/Prompt.h"
#include "shell/CommandId.h"
#include "shell/MenuTree.h"
#include "shell/ToolbarDragItem.h"

#include "common/TempDir.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>

namespace {

using shell::CommandId;
using shell::ToInt;

using apptest::MenuTitles;

// Looks up the action carrying a command number anywhere in the given actions; the tests call it
// on the menu bar's top-level actions.
QAction* MenuCommand(const QList<QAction*>& actions, int command)
{
    return apptest::FindCommand(actions, command);
}

// Hands the payload to the bar the way a drag would, as an enter and then a drop at the same
// point, under the toolbar mime type, sent straight with sendEvent and no real drag loop.
void DropOn(gui::CommandToolbar& bar, const QByteArray& payload)
{
    QMimeData data;
    data.setData(QString::fromLatin1(shell::kToolbarMimeType), payload);
    QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&bar, &enter);
    QDropEvent drop(QPointF(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&bar, &drop);
}

// The Output menu's exporter entries, in order.
QStringList ExporterEntries(const QList<QAction*>& actions)
{
    // Walks submenus depth first, so the order is the order the entries appear in the menus; an
    // action counts only if its data is valid and lies in the exporter command range, which leaves
    // out separators and other commands.
    QStringList entries;
    for (QAction* action : actions) {
        if (QMenu* menu = action->menu())
            entries += ExporterEntries(menu->actions());
        else if (action->data().isValid() && action->data().toInt() >= shell::kFirstExporterCommand &&
                 action->data().toInt() <= shell::kLastExporterCommand)
            entries.append(action->text());
    }
    return entries;
}

QAction* ExporterEntry(const QList<QAction*>& actions, const QString& name)
{
    // Returns the first action with that exact text whose command is at least the first exporter
    // command, searching submenus depth first; nullptr if none matches.
    for (QAction* action : actions) {
        if (QMenu* menu = action->menu()) {
            if (QAction* found = ExporterEntry(menu->actions(), name))
                return found;
        } else if (action->text() == name && action->data().toInt() >= shell::kFirstExporterCommand) {
            return action;
        }
    }
    return nullptr;
}

// Opens the drawing it is given and saves an export where it is proposed.
struct ProposedFileChooser : app::FileChooser {
    // Open always returns the preset path; Save records the proposed path and accepts it
    // unchanged, so the test can check where an export would go.
    QString Open(QWidget*, const QString&, const QString&) override { return open; }
    QString Save(QWidget*, const QString& proposal, const QString&) override
    {
        proposed = proposal;
        return proposal;
    }
    QString open;
    QString proposed;
};

// The section names of an ini text.
QStringList Sections(const QByteArray& ini)
{
    // Keeps each line whose trimmed text starts with '[', brackets included, so a file with a
    // single section gives a list like "[plot]".
    QStringList sections;
    for (const QByteArray& line : ini.split('\n'))
        if (line.trimmed().startsWith('['))
            sections.append(QString::fromUtf8(line.trimmed()));
    return sections;
}

QTreeWidgetItem* TreeItem(QTreeWidget& tree, int data)
{
    // Visits every item in the tree, not only top-level ones, and compares column 0's UserRole
    // data; returns nullptr when no item carries that command.
    for (QTreeWidgetItemIterator it(&tree); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toInt() == data)
            return *it;
    return nullptr;
}

// Each test starts on a fresh copy of the factory files with a second, German language added, and
// every prompt recorded so the tests can require that none appeared.
class OptionsMenuTest : public testing::Test {
protected:
    void SetUp() override
    {
        env_.CopyFactoryDefaults();
        // A second language: a few German texts beside the English file.
        QByteArray settings = env_.dir().read(QStringLiteral("app/Defaults/settings.ini"));
        // Adds a set1 line after the existing set0 entry; this relies on that exact text being in
        // the factory settings, and if it is not there the settings stay unchanged and no German
        // language is offered.
        settings.replace("set0=Defaults\\english.lng", "set0=Defaults\\english.lng\nset1=Defaults\\german.lng");
        QFile::remove(env_.appFolder() + QStringLiteral("/Defaults/settings.ini"));
        env_.dir().write(QStringLiteral("app/Defaults/settings.ini"), settings);
        // A few texts under their numbers, each given only a GER entry; every other text stays
        // without a German version.
        env_.dir().write(QStringLiteral("app/Defaults/german.lng"),
                         "[877]\nGER=Datei\n[2800]\nGER=Optionen\n[2804]\nGER=&Tastenkombination\n"
                         "[14]\nGER=Positionsleiste\n");
    }

    test::ScopedTestEnvironment env_;
    platform::ScriptedPrompt prompt_;
    // Members are built in declaration order, so prompt_ exists before it is installed, and
    // usePrompt_, declared last, is destroyed first and removes the prompt before prompt_ goes
    // away.
    platform::ScopedOverride<platform::Prompt*> usePrompt_ = platform::installPrompt(prompt_);
};

TEST_F(OptionsMenuTest, EveryChoiceIsMadeInTheWindowsAndSurvivesARestart)
{
    // The scripted chooser answers the path pushed most recently and records the folder each
    // browse started in.
    ScriptedPathChooser chooser;
    const auto useChooser = installPathChooser(chooser);
    ProposedFileChooser files;
    const auto useFiles = app::InstallFileChooser(files);
    const QString plots = env_.dir().path() + QStringLiteral("/plots/");
    ASSERT_TRUE(QDir().mkpath(plots));
    // The factory exporters in the order the Output menu shows them.
    const QStringList factory{QStringLiteral("CF2"), QStringLiteral("HP-GL"), QStringLiteral("Old n"),
                              QStringLiteral("Wild plotter")};
    {
        CMorvekXPApp morvek;
        app::MainWindow window;
        // With this configurator installed, configuring an exporter opens the real setup dialog,
        // which the test then fills in.
        dlg::QtExporterConfigurator configurator(&window);
        const auto useConfigurator = Export::installExporterConfigurator(configurator);
        app::WindowSteps steps(window, morvek);
        ASSERT_FALSE(morvek.InitInstance(&steps).has_value());
        QApplication::processEvents();
        // Options stands between View and Output, with a drawing or without.
        EXPECT_EQ(MenuTitles(*window.menuBar()),
                  (QStringList{QStringLiteral("File"), QStringLiteral("S&tandard"), QStringLiteral("View"),
                               QStringLiteral("Options"), QStringLiteral("Output"), QStringLiteral("Help")}));
        // The Options menu already has its commands before any drawing is open.
        ASSERT_NE(MenuCommand(window.menuBar()->actions(), ToInt(CommandId::OptionsDisplay)), nullptr);
        // A new drawing brings the drawing menus, and Options must still sit right after View.
        MenuCommand(window.menuBar()->actions(), ToInt(CommandId::FileNew))->trigger();
        QApplication::processEvents();
        const QStringList titles = MenuTitles(*window.menuBar());
        EXPECT_EQ(titles.indexOf(QStringLiteral("Options")), titles.indexOf(QStringLiteral("View")) + 1);
        EXPECT_EQ(titles.indexOf(QStringLiteral("Output")), titles.indexOf(QStringLiteral("Options")) + 1);
        for (int command :
             {ToInt(CommandId::OptionsLanguage), ToInt(CommandId::OptionsPath), ToInt(CommandId::OptionsHotKey)})
            EXPECT_TRUE(MenuCommand(window.menuBar()->actions(), command)->isEnabled()) << command;

        // Output lists the factory exporters. Output > Options adds "plot",
        // a CF2 exporter writing into a fixed folder.
        EXPECT_EQ(ExporterEntries(window.menuBar()->actions()), factory);
        // The folder is queued before the editor opens; the folder row's BeginEdit below consumes
        // it.
        chooser.push(plots);
        EXPECT_TRUE(apptest::RunDialog<dlg::ExportsEditor>(window, 32796, [](dlg::ExportsEditor& editor) {
            // Add opens a modal declare dialog and does not return until it closes, so the answer
            // is queued beforehand and runs inside that dialog's event loop.
            QTimer::singleShot(0, [] {
                auto* declare = qobject_cast<dlg::ExporterDeclare*>(QApplication::activeModalWidget());
                ASSERT_NE(declare, nullptr);
                declare->NameField()->setText(QStringLiteral("plot"));
                declare->TypeBox()->setCurrentIndex(declare->TypeBox()->findText(QStringLiteral("CF2")));
                declare->accept();
            });
            editor.Add();
            const auto rows = editor.List()->findItems(QStringLiteral("plot"), Qt::MatchExactly);
            ASSERT_EQ(rows.size(), 1);
            EXPECT_EQ(rows.front()->text(1), QStringLiteral("CF2"));
            editor.List()->setCurrentItem(rows.front());
            // Same pattern for Configure: the setup dialog is filled in from a timer that fires
            // once it is modal.
            QTimer::singleShot(0, [] {
                auto* setup = qobject_cast<dlg::ExportConfigDialog*>(QApplication::activeModalWidget());
                ASSERT_NE(setup, nullptr);
                auto* policy = setup->Rows().ComboRow(dlg::ExporterRows::kPolicy);
                // Data 1 is the "fixed directory" choice; it is what is saved as dir_policy=1
                // below.
                ASSERT_TRUE(policy->SelectData(1));
                EXPECT_EQ(policy->ValueText(), QStringLiteral("fixed directory"));
                policy->EndEdit();
                gui::COptionTreeItemFile* folder = setup->Rows().PathRow(0);
                ASSERT_FALSE(folder->IsReadOnly());
                // BeginEdit browses, and the scripted chooser answers with the plots folder.
                folder->BeginEdit(); // the scripted folder chooser answers
                setup->accept();
            });
            editor.Configure();
            editor.accept();
        }));
        QApplication::processEvents(); // the Output menu is rebuilt
        // Exactly one browse happened, and it started in the home folder.
        EXPECT_TRUE(chooser.starts().size() == 1 && chooser.starts().front() == QDir::homePath())
            << chooser.starts().join(QLatin1Char(',')).toStdString();
        const QByteArray userOutput = env_.dir().read(QStringLiteral("app/Config/output.cfg"));
        // The user file holds only the exporter the user added; the factory exporters are not
        // copied into it.
        EXPECT_EQ(Sections(userOutput), QStringList{QStringLiteral("[plot]")}) << userOutput.toStdString();
        EXPECT_TRUE(userOutput.contains("lib=cf2")) << userOutput.toStdString();
        EXPECT_TRUE(userOutput.contains("dir_policy=1")) << userOutput.toStdString();
        QFile shipped(QStringLiteral(MORVEK_SOURCE_DIR "/Defaults/output.ini"));
        ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
        // Compared against the file in the source tree: adding an exporter must leave the copied
        // factory file byte for byte as shipped.
        EXPECT_EQ(env_.dir().read(QStringLiteral("app/Defaults/output.ini")), shipped.readAll())
            << "the factory file is never written";
        QStringList withPlot = factory;
        // CF2, HP-GL, Old n, plot, Wild plotter: plot sorts after "Old n" and before "Wild
        // plotter" once case is ignored, which puts it at index 3.
        withPlot.insert(3, QStringLiteral("plot")); // name order, capitals aside
        EXPECT_EQ(ExporterEntries(window.menuBar()->actions()), withPlot);
        // Running "plot" on a drawing writes its CF2 file into the folder.
        files.open = apptest::SaveBoxDrawing(env_.dir().path());
        MenuCommand(window.menuBar()->actions(), ToInt(CommandId::FileOpen))->trigger();
        QApplication::processEvents();
        QAction* plot = ExporterEntry(window.menuBar()->actions(), QStringLiteral("plot"));
        ASSERT_NE(plot, nullptr);
        plot->trigger();
        // With a fixed directory the proposal is the plots folder plus the drawing's base name
        // with the exporter's extension, here "box.cf2".
        EXPECT_EQ(files.proposed, plots + QStringLiteral("box.cf2"));
        QFile written(plots + QStringLiteral("box.cf2"));
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_TRUE(written.readAll().startsWith("$BOF"));

        // Options > Path: browsing sets FEFCO at once.
        chooser.push(QStringLiteral("/catalogues/fefco.sif"));
        // Clicking the first browse button fills field 0 straight from the chooser, with no
        // further step.
        EXPECT_TRUE(apptest::RunDialog<dlg::CSettingsPathDlg>(window, ToInt(CommandId::OptionsPath), [](dlg::CSettingsPathDlg& sheet) {
            sheet.BrowseButton(0)->click();
            EXPECT_EQ(sheet.Field(0)->text(), QStringLiteral("/catalogues/fefco.sif"));
            sheet.accept();
        }));

        // Options > Hot Key: Pan on Ctrl+F5, Set, OK.
        EXPECT_TRUE(apptest::RunDialog<dlg::CKeySettingDlg>(window, ToInt(CommandId::OptionsHotKey), [](dlg::CKeySettingDlg& dialog) {
            // Row 2, Ctrl and the key for index 116 give the combination that MatchKey checks
            // below.
            dialog.SelectRow(2);
            dialog.Ctrl()->setChecked(true);
            dialog.Keys()->setCurrentIndex(dlg::KeyListIndex(116));
            dialog.SetButton()->click();
            dialog.accept();
        }));
        // The hot key is in the live options at once, before any restart.
        EXPECT_TRUE(morvek.GetOptions()->MatchKey(116, 0, 0, 1, SHOW_PAN));

        // View > Edit Toolbars: a command dragged from the tree onto user
        // toolbar 3; the toolbars run nothing meanwhile.
        MenuCommand(window.menuBar()->actions(), ToInt(CommandId::EditToolbars))->trigger();
        QApplication::processEvents();
        gui::ToolbarEditor* editor = window.OpenToolbarEditor();
        ASSERT_NE(editor, nullptr);
        EXPECT_TRUE(editor->isVisible());
        EXPECT_FALSE(editor->isModal());
        // While the editor is open a global flag is set, and it blocks toolbar commands.
        EXPECT_TRUE(gui::ToolbarEditing());
        QTreeWidgetItem* center = TreeItem(*editor->Tree(), ToInt(CommandId::Center));
        ASSERT_NE(center, nullptr);
        EXPECT_EQ(center->text(0), QStringLiteral("Center"));
        gui::CommandToolbar* bar3 = window.Toolbar(shell::UserToolbarCommand(3));
        // The payload comes from the tree item itself, so the drop goes through the same
        // serialisation a real drag from the tree would use.
        DropOn(*bar3, *gui::EditorTreeWidget::DragPayload(*center));
        // The bar's button text lists its commands by number, here just the one dropped.
        EXPECT_EQ(bar3->GetButtonsText(), QStringLiteral("32771"));
        int ran = 0;
        // Counts every command the window runs, so a click that slips through would show.
        QObject::connect(&window, &app::MainWindow::commandRan, [&ran](int) { ++ran; });
        bar3->show();
        QApplication::processEvents();
        auto* button = qobject_cast<QToolButton*>(bar3->widgetForAction(bar3->actions().front()));
        ASSERT_NE(button, nullptr);
        // A press starts a button drag instead of a click; Escape ends it.
        QTimer::singleShot(0, [button] {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(button, &escape);
        });
        const QPointF inside(2, 2);
        QMouseEvent press(QEvent::MouseButtonPress, inside, button->mapToGlobal(inside), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(button, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, inside, button->mapToGlobal(inside), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(button, &release);
        QApplication::processEvents();
        // Neither the drag nor the release ran the button's command.
        EXPECT_EQ(ran, 0) << "a button does not run its command while the editor is open";
        // Relies on Exit being the first QPushButton found in the editor.
        editor->findChild<QPushButton*>()->click(); // Exit
        QApplication::processEvents();
        EXPECT_FALSE(gui::ToolbarEditing());
        EXPECT_EQ(window.OpenToolbarEditor(), nullptr);
        // The new layout is on disk as soon as the editor closes, before the program exits.
        EXPECT_TRUE(env_.dir().read(QStringLiteral("app/Config/toolbar.cfg")).contains("Toolbar_3=32771"))
            << "written when the editor closes";

        // Options > Language: German; the menus and the bars' names change at once.
        QWidget* positionBar = window.BarForCommand(ToInt(CommandId::PositionBar));
        ASSERT_NE(positionBar, nullptr);
        const QString englishTitle = positionBar->windowTitle();
        EXPECT_TRUE(apptest::RunDialog<dlg::CLanguageDlg>(window, ToInt(CommandId::OptionsLanguage), [](dlg::CLanguageDlg& dialog) {
            // The checks below expect row 0 to be German.
            dialog.List()->setCurrentRow(0);
            dialog.OkButton()->click();
        }));
        // Menu titles, menu items and dock titles all change without a restart.
        EXPECT_TRUE(MenuTitles(*window.menuBar()).contains(QStringLiteral("Datei")));
        EXPECT_TRUE(MenuTitles(*window.menuBar()).contains(QStringLiteral("Optionen")));
        EXPECT_EQ(MenuCommand(window.menuBar()->actions(), ToInt(CommandId::OptionsHotKey))->text(),
                  QStringLiteral("&Tastenkombination"));
        EXPECT_EQ(englishTitle, QStringLiteral("Position Bar"));
        EXPECT_EQ(positionBar->windowTitle(), QStringLiteral("Positionsleiste"));

        // The window closes and its pending events run before ExitInstance, so whatever the window
        // saves on close is written first.
        window.close();
        QApplication::processEvents();
        EXPECT_TRUE(morvek.ExitInstance());
    }
    {
        // A fresh app and window on the same folder read back only what the first run saved.
        CMorvekXPApp morvek;
        app::MainWindow window;
        app::WindowSteps steps(window, morvek);
        ASSERT_FALSE(morvek.InitInstance(&steps).has_value());
        QApplication::processEvents();
        COptions& options = *morvek.GetOptions();
        MenuCommand(window.menuBar()->actions(), ToInt(CommandId::FileNew))->trigger();
        QApplication::processEvents();
        QStringList withPlot = factory;
        withPlot.insert(3, QStringLiteral("plot"));
        EXPECT_EQ(ExporterEntries(window.menuBar()->actions()), withPlot);
        const auto names = morvek.GetExportManager().GetNameMap();
        ASSERT_EQ(names.count(QStringLiteral("plot")), 1u);
        // The exporter comes back with its folder policy and the folder chosen in the setup
        // dialog.
        const Export::ExportSettings plotSettings = names.at(QStringLiteral("plot"))->GetSettings();
        EXPECT_EQ(plotSettings.dir_policy, 1);
        EXPECT_EQ(plotSettings.dir, plots);
        EXPECT_EQ(options.ReadRegistryString(QStringLiteral("Standards"), QStringLiteral("FEFCO")),
                  QStringLiteral("/catalogues/fefco.sif"));
        EXPECT_TRUE(options.MatchKey(116, 0, 0, 1, SHOW_PAN));
        EXPECT_TRUE(MenuTitles(*window.menuBar()).contains(QStringLiteral("Optionen")));
        // The dropped button is back on user toolbar 3 after the restart.
        EXPECT_EQ(window.Toolbar(shell::UserToolbarCommand(3))->GetButtonsText(), QStringLiteral("32771"));
        window.close();
        QApplication::processEvents();
        EXPECT_TRUE(morvek.ExitInstance());
    }
    // Across both runs no prompt appeared: no missing file and no failed save.
    EXPECT_TRUE(prompt_.texts().isEmpty()) << prompt_.texts().join(QLatin1Char('\n')).toStdString();
}

// A bar the user hid from the View menu, the status bar among them, stays
// hidden at the next start and its menu item unchecked.
TEST_F(OptionsMenuTest, BarsHiddenFromTheViewMenuStayHiddenAfterARestart)
{
    // The status bar and one toolbar, each switched by its own View menu item.
    const int hidden[] = {ToInt(CommandId::StatusBar), ToInt(CommandId::ConstructToolbar)};
    // The first round hides both bars through their menu items; the second, after a restart, only
    // checks that they start hidden and unchecked.
    for (int restart = 0; restart < 2; ++restart) {
        CMorvekXPApp morvek;
        app::MainWindow window;
        app::WindowSteps steps(window, morvek);
        ASSERT_FALSE(morvek.InitInstance(&steps).has_value());
        // A drawing must be open for the View > Toolbars menu to exist.
        MenuCommand(window.menuBar()->actions(), ToInt(CommandId::FileNew))->trigger(); // the View > Toolbars menu
        QApplication::processEvents();
        for (int command : hidden) {
            QAction* item = MenuCommand(window.menuBar()->actions(), command);
            ASSERT_NE(item, nullptr) << command;
            QWidget* bar = window.BarForCommand(command);
            ASSERT_NE(bar, nullptr) << command;
            // Only the first round may find the bar visible; in the second the same item is left
            // untouched.
            if (restart == 0) {
                ASSERT_TRUE(bar->isVisible()) << command;
                item->trigger();
            }
            EXPECT_FALSE(bar->isVisible()) << command << " after restart " << restart;
            EXPECT_FALSE(item->isChecked()) << command << " after restart " << restart;
        }
        window.close();
        QApplication::processEvents();
        EXPECT_TRUE(morvek.ExitInstance());
    }
    EXPECT_TRUE(prompt_.texts().isEmpty()) << prompt_.texts().join(QLatin1Char('\n')).toStdString();
}

// Closing the main window while the toolbar editor is open must end the editor and write the
// layout it holds.
TEST_F(OptionsMenuTest, ClosingTheProgramWithTheEditorOpenEndsItAndSavesTheLayout)
{
    CMorvekXPApp morvek;
    app::MainWindow window;
    app::WindowSteps steps(window, morvek);
    ASSERT_FALSE(morvek.InitInstance(&steps).has_value());
    MenuCommand(window.menuBar()->actions(), ToInt(CommandId::FileNew))->trigger();
    QApplication::processEvents();
    MenuCommand(window.menuBar()->actions(), ToInt(CommandId::EditToolbars))->trigger();
    ASSERT_NE(window.OpenToolbarEditor(), nullptr);
    // Two drops onto bar 3; only the Center drop's number is required on the saved line.
    DropOn(*window.Toolbar(shell::UserToolbarCommand(3)), shell::ToolbarDragItem{-1, 0}.Serialize());
    DropOn(*window.Toolbar(shell::UserToolbarCommand(3)),
           shell::ToolbarDragItem{ToInt(CommandId::Center), 0}.Serialize());
    // The file written earlier is removed, so whatever is read below can only come from closing
    // the window.
    QFile::remove(env_.appFolder() + QStringLiteral("/Config/toolbar.cfg"));
    window.close();
    QApplication::processEvents();
    EXPECT_FALSE(gui::ToolbarEditing());
    EXPECT_EQ(window.OpenToolbarEditor(), nullptr);
    const QByteArray saved = env_.dir().read(QStringLiteral("app/Config/toolbar.cfg"));
    const qsizetype line = saved.indexOf("Toolbar_3=");
    ASSERT_GE(line, 0) << saved.toStdString();
    // Cuts the Toolbar_3 line up to its newline; with no newline the negative length makes mid
    // return the rest of the file.
    EXPECT_TRUE(saved.mid(line, saved.indexOf('\n', line) - line).contains("32771")) << saved.toStdString();
    // ExitInstance still reports success after the window has closed the editor.
    EXPECT_TRUE(morvek.ExitInstance());
}

} // namespace
