// The program as the user sees it: started with the factory files in a
// temporary folder, its window shows the title, menus, toolbars and bars;
// File > New opens a maximised document window, closing the window saves
// the toolbar layout, and nothing is written outside that folder.
#include "app/DefaultMenu.h"
#include "app/MainWindow.h"
#include "app/MorvekXPApp.h"
#include "app/WindowSteps.h"
#include "app/MenuBuildCounter.h"
#include "app/WindowFixture.h"
#include "command/LineCommands.h"
#include "gui/CommandToolbar.h"
#include "gui/LineTypeBox.h"
#include "gui/PropertyBar.h"
#include "options/LanguageTable.h"
#include "platform/Prompt.h"
#include "shell/CommandId.h"

#include "common/TempDir.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>

namespace {

using shell::CommandId;
using shell::ToInt;

using apptest::MenuTitles;

// Collects every file below the folder, hidden ones and those in subfolders included, as paths
// relative to it; folders themselves are not listed, and the list is sorted so two runs compare in
// a fixed order.
QStringList FilesBelow(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(folder).relativeFilePath(it.next()));
    files.sort();
    return files;
}

// Looks only one level deep: the direct items of each top-level menu, matched by the integer in
// their data. Items without data are skipped, so an id of 0 cannot match them. Returns nullptr
// when no item carries the id, and several callers below call trigger() on the result directly.
QAction* MenuCommand(QMenuBar& bar, int commandId)
{
    for (QAction* top : bar.actions()) {
        if (!top->menu())
            continue;
        for (QAction* action : top->menu()->actions()) {
            if (action->data().isValid() && action->data().toInt() == commandId)
                return action;
        }
    }
    return nullptr;
}

TEST(ProgramWindow, StartsShowsItsBarsOpensADocumentAndWritesOnlyItsOwnFiles)
{
    test::ScopedTestEnvironment env;
    env.CopyFactoryDefaults();
    // The working folder's entries before the program runs, compared at the end to show that
    // nothing was written there.
    const QStringList workingFolder = QDir::current().entryList(QDir::AllEntries | QDir::Hidden);
    platform::ScriptedPrompt prompt;
    // Kept until the end of the test so that every message the program shows goes to the scripted
    // prompt, whose texts are checked to be empty after the window is gone.
    const auto usePrompt = platform::installPrompt(prompt);

    {
        // The inner block ends before the written files are read, so whatever the program and its
        // window do as they are destroyed has happened by then.
        CMorvekXPApp morvek;
        app::MainWindow window;
        app::WindowSteps steps(window, morvek);
        // Installed on the menu bar before InitInstance so that it counts every menu that start-up
        // adds, not just those added after the window shows.
        apptest::MenuBuildCounter builds;
        window.menuBar()->installEventFilter(&builds);
        // An empty optional means that no start-up step failed.
        ASSERT_FALSE(morvek.InitInstance(&steps).has_value());
        // Lets the work that start-up queued run before the window is checked.
        QApplication::processEvents();
        EXPECT_EQ(builds.added, 6) << "start-up builds the menus once (File, Standard, View, Options, Output, Help)";

        EXPECT_TRUE(window.isVisible());
        EXPECT_TRUE(window.windowTitle().startsWith(QStringLiteral("MorvekXP - ")));
        EXPECT_EQ(MenuTitles(*window.menuBar()),
                  (QStringList{QStringLiteral("File"), QStringLiteral("S&tandard"), QStringLiteral("View"),
                               QStringLiteral("Options"), QStringLiteral("Output"), QStringLiteral("Help")}));

        // The toolbars as the factory layout has them; empty user toolbars hidden.
        const gui::CommandToolbar* main = window.Toolbar(CommandId::MainToolbar);
        ASSERT_NE(main, nullptr);
        EXPECT_TRUE(main->isVisible());
        // The same button sequence is expected again in the saved toolbar.cfg, so the layout
        // survives the close unchanged.
        EXPECT_TRUE(main->GetButtonsText().startsWith(QStringLiteral("57600,57601,57603,-1")));
        EXPECT_TRUE(window.Toolbar(CommandId::ConstructToolbar)->isVisible());
        EXPECT_FALSE(window.Toolbar(CommandId::ConstructToolbar)->IsEmpty());
        EXPECT_FALSE(window.Toolbar(CommandId::FirstUserToolbar)->isVisible());
        EXPECT_FALSE(window.Toolbar(CommandId::AllCommandsToolbar)->isVisible());
        // The all-commands toolbar holds exactly one button for each command in the catalogue.
        EXPECT_EQ(window.Toolbar(CommandId::AllCommandsToolbar)->Buttons().Count(),
                  static_cast<int>(morvek.GetCommandCatalogue().GetCommands().size()));

        // The bars: the line type the user works with, four status panes, a
        // hidden property bar.
        EXPECT_TRUE(window.BarForCommand(ToInt(CommandId::LineTypeBar))->isVisible());
        EXPECT_EQ(window.LineTypes()->SelectedLineType(), morvek.GetOptions()->GetLineType());
        EXPECT_GT(window.LineTypes()->count(), 0);
        EXPECT_TRUE(window.StateText()->isVisible());
        EXPECT_TRUE(window.PositionText()->isVisible());
        // Only direct children are counted, so labels nested inside other status bar widgets do
        // not add to the four panes.
        EXPECT_EQ(window.statusBar()->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly).size(), 4);
        EXPECT_EQ(window.MessageText()->text(), QStringLiteral("Ready"));
        EXPECT_FALSE(window.Properties()->isVisible());
        // Triggered twice: the first hides the status bar, the second shows it again for the
        // checks that follow.
        MenuCommand(*window.menuBar(), 59393)->trigger();
        EXPECT_FALSE(window.statusBar()->isVisible()) << "View > Status Bar hides it";
        MenuCommand(*window.menuBar(), 59393)->trigger();

        // File > New: a maximised child and the document menus.
        QAction* fileNew = MenuCommand(*window.menuBar(), ToInt(CommandId::FileNew));
        ASSERT_NE(fileNew, nullptr);
        fileNew->trigger();
        QApplication::processEvents();
        ASSERT_EQ(window.Documents()->subWindowList().size(), 1);
        QMdiSubWindow* child = window.Documents()->subWindowList().front();
        EXPECT_TRUE(child->isMaximized());
        EXPECT_TRUE(MenuTitles(*window.menuBar()).contains(QStringLiteral("Construct")));
        // Output lists the factory exporters, one of each type, by name.
        QStringList exporters;
        // Exporter items are looked up from id 10301 upward, and the loop stops at the first id
        // with no menu item, so only consecutively numbered exporters are collected; '&' is
        // removed to drop the mnemonic marks.
        for (int id = 10301; QAction* exporter = MenuCommand(*window.menuBar(), id); ++id)
            exporters.append(exporter->text().remove(QLatin1Char('&')));
        EXPECT_EQ(exporters, (QStringList{QStringLiteral("CF2"), QStringLiteral("HP-GL"), QStringLiteral("Old n"),
                                          QStringLiteral("Wild plotter")}));
        QAction* properties = MenuCommand(*window.menuBar(), ToInt(CommandId::Properties));
        ASSERT_NE(properties, nullptr);
        properties->trigger();
        EXPECT_TRUE(window.Properties()->isVisible());

        // File > Close: back to the menus without a document.
        MenuCommand(*window.menuBar(), ToInt(CommandId::FileClose))->trigger();
        QApplication::processEvents();
        EXPECT_TRUE(window.Documents()->subWindowList().isEmpty());
        EXPECT_FALSE(MenuTitles(*window.menuBar()).contains(QStringLiteral("Construct")));

        // A document is open again when Exit is chosen, so the program is also ended with a
        // drawing open.
        MenuCommand(*window.menuBar(), ToInt(CommandId::FileNew))->trigger();
        QApplication::processEvents();
        MenuCommand(*window.menuBar(), ToInt(CommandId::Exit))->trigger();
        QApplication::processEvents();
        EXPECT_FALSE(window.isVisible());
        EXPECT_TRUE(morvek.ExitInstance());
    }
    // Any message the program showed during the run is printed, one per line, when this fails.
    EXPECT_TRUE(prompt.texts().isEmpty()) << prompt.texts().join(QLatin1Char('\n')).toStdString();

    // The toolbar layout file in the app folder, read only after the program and window were
    // destroyed.
    const QString saved = env.dir().read(QStringLiteral("app/Config/toolbar.cfg"));
    EXPECT_TRUE(saved.contains(QStringLiteral("Main=57600,57601,57603,-1"))) << saved.toStdString();
    EXPECT_TRUE(saved.contains(QStringLiteral("Toolbar_10=0")));
    const QStringList written = FilesBelow(env.dir().path());
    // Every file the run left must lie under app/ or user/ in the temporary folder.
    for (const QString& file : written)
        EXPECT_TRUE(file.startsWith(QStringLiteral("app/")) || file.startsWith(QStringLiteral("user/")))
            << file.toStdString();
    EXPECT_TRUE(written.contains(QStringLiteral("user/registry.ini")));
    EXPECT_EQ(QDir::current().entryList(QDir::AllEntries | QDir::Hidden), workingFolder);
}

// A first run: the user's configuration folder does not exist yet. The line
// type chosen in the box is the line type of the rule drawn next.
TEST(ProgramWindow, AFirstRunDrawsTheRuleInTheLineTypeChosenInTheBox)
{
    test::ScopedTestEnvironment env;
    // Removing the user folder before the factory files are copied makes this a first run;
    // registry.ini must be created there by the end.
    ASSERT_TRUE(QDir(env.userFolder()).removeRecursively());
    ASSERT_TRUE(env.CopyFactoryDefaults());
    platform::ScriptedPrompt prompt;
    const auto usePrompt = platform::installPrompt(prompt);

    CMorvekXPApp morvek;
    app::MainWindow window;
    app::WindowSteps steps(window, morvek);
    ASSERT_FALSE(morvek.InitInstance(&steps).has_value());
    QApplication::processEvents();
    MenuCommand(*window.menuBar(), ToInt(CommandId::FileNew))->trigger();
    QApplication::processEvents();

    // The box is worked with the keyboard, as a user without a mouse would.
    gui::LineTypeBox* box = window.LineTypes();
    // The item data of the "Crease" entry is its line type. If the text were not found, findText
    // gives -1, the data is invalid and toInt gives 0, which the next assertion rejects.
    const int crease = box->itemData(box->findText(QStringLiteral("Crease"))).toInt();
    ASSERT_GT(crease, 0);
    box->setFocus();
    // Home selects the first entry, then Down moves one entry at a time until Crease is selected;
    // the count bounds the loop so that a box that never reaches it still ends.
    QTest::keyClick(box, Qt::Key_Home);
    for (int i = 0; i < box->count() && box->SelectedLineType() != crease; ++i)
        QTest::keyClick(box, Qt::Key_Down);
    ASSERT_EQ(box->SelectedLineType(), crease);

    QMdiSubWindow* child = window.Documents()->activeSubWindow();
    ASSERT_NE(child, nullptr);
    auto* view = qobject_cast<app::DocumentView*>(child->widget());
    ASSERT_NE(view, nullptr);
    // Maps drawing coordinates to pixels in the view with its current transform and the mirror
    // flags the drawing uses.
    const auto pixelOf = [&](double x, double y) {
        const platform::DevicePoint p = view->View().Transform().ToDevicePixel(x, y, DrawContext::GetMirrorFlags());
        return QPoint(p.x, p.y);
    };
    // Drawing units that span a hundred pixels at the current zoom; at zoom 2 that is 50 units.
    const double step = 100 / view->View().GetZoom(); // a hundred pixels
    // A node at the second click's place; the call must not return a negative value.
    ASSERT_GE(view->Document().GetDrawing().Nodes().AddPoint(step, 0, false), 0);
    apptest::FindCommand(window.menuBar()->actions(), ToInt(CommandId::Line))->trigger();
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, pixelOf(0, 0));
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, pixelOf(step, 0));

    // Only lines are collected, so any other element in the section is ignored; exactly one line,
    // in the chosen type, must be there.
    std::vector<int> drawn;
    for (CElement* e : *view->Document().GetDrawing().GetCurrentSection())
        if (dynamic_cast<CLine*>(e))
            drawn.push_back(e->GetLineType());
    EXPECT_EQ(drawn, std::vector<int>{crease});
    EXPECT_TRUE(QFileInfo::exists(env.userFolder() + QStringLiteral("/registry.ini")));
    EXPECT_TRUE(prompt.texts().isEmpty()) << prompt.texts().join(QLatin1Char('\n')).toStdString();
}

// The drawing named on the command line (as the desktop starts the program
// for a drawing) opens at start; one that cannot be read (moved, deleted) is
// reported and the program starts without it.
TEST(ProgramWindow, OpensTheDrawingNamedOnTheCommandLine)
{
    // Runs once with a drawing saved on disk and once with the name of a file that does not exist.
    for (const bool readable : {true, false}) {
        apptest::ProgramParts program;
        ASSERT_TRUE(program.env.CopyFactoryDefaults());
        const QString drawing = readable ? apptest::SaveBoxDrawing(program.env.dir().path())
                                         : program.env.dir().file(QStringLiteral("missing.n"));
        ASSERT_FALSE(drawing.isEmpty());
        // An option comes before the drawing's name; exactly one window must open, so the option
        // is not taken for a drawing.
        program.steps.SetCommandLine({QStringLiteral("--style=fusion"), drawing});
        const std::optional<StartupStep> failed = program.morvek.InitInstance(&program.steps);
        QApplication::processEvents();
        const QList<QMdiSubWindow*> opened = program.window.Documents()->subWindowList();
        // An unreadable drawing still lets start-up succeed, opens no window and leaves at least
        // one message for the user.
        if (!readable) {
            EXPECT_FALSE(failed.has_value()) << "the program starts all the same";
            EXPECT_TRUE(opened.isEmpty());
            EXPECT_FALSE(program.prompt.texts().isEmpty()) << "the user is told";
            continue;
        }
        EXPECT_FALSE(failed.has_value());
        ASSERT_EQ(opened.size(), 1);
        auto* view = qobject_cast<app::DocumentView*>(opened.front()->widget());
        ASSERT_NE(view, nullptr);
        // The saved box drawing holds two lines.
        EXPECT_EQ(apptest::LinesOf(view->Document()).size(), 2u);
        EXPECT_TRUE(program.prompt.texts().isEmpty()) << program.prompt.texts().join(u'\n').toStdString();
        // The window is closed before the next pass builds a fresh program.
        program.window.close();
    }
}

// Several drawings chosen together in a file manager come as several names:
// each opens in its own window, one that cannot be read is reported alone.
TEST(ProgramWindow, OpensEveryDrawingNamedOnTheCommandLine)
{
    apptest::ProgramParts program;
    ASSERT_TRUE(program.env.CopyFactoryDefaults());
    const QString first = apptest::SaveBoxDrawing(program.env.dir().path());
    ASSERT_FALSE(first.isEmpty());
    // The second name has a space and a non-ASCII letter, so such names must reach the program
    // intact.
    const QString second = program.env.dir().file(QStringLiteral("second box \u00fc.n"));
    ASSERT_TRUE(QFile::copy(first, second));
    // The missing name sits between the two readable ones, so the drawing named after a failure
    // must still open.
    program.steps.SetCommandLine({first, program.env.dir().file(QStringLiteral("missing.n")), second});
    EXPECT_FALSE(program.morvek.InitInstance(&program.steps).has_value());
    QApplication::processEvents();
    QStringList titles;
    for (const QMdiSubWindow* opened : program.window.Documents()->subWindowList())
        if (const auto* view = qobject_cast<app::DocumentView*>(opened->widget()))
            titles.append(QFileInfo(view->Document().GetPathName()).fileName());
    // Sorted because the order of the child windows is not part of the check.
    titles.sort();
    EXPECT_EQ(titles, (QStringList{QStringLiteral("box.n"), QStringLiteral("second box \u00fc.n")}));
    // Exactly one message, for the missing drawing alone.
    EXPECT_EQ(program.prompt.texts().size(), 1) << "the missing drawing is told of";
    program.window.close();
}

} // namespace
