// Proves that widget tests run headless: the main window opens on the
// offscreen platform and closes cleanly; it shows its menus and tells when
// its toolbar layout cannot be saved.
#include "app/MainWindow.h"

#include "app/DefaultMenu.h"
#include "platform/Prompt.h"
#include "shell/CommandCatalogue.h"
#include "shell/CommandId.h"
#include "shell/ToolbarButtons.h"

#include "common/TempDir.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

TEST(MainWindow, OpensAndClosesWithoutADisplay)
{
    app::MainWindow window;
    window.show();
    QApplication::processEvents();
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.windowTitle().startsWith(QStringLiteral("MorvekXP")));
    window.close();
    QApplication::processEvents();
    EXPECT_FALSE(window.isVisible());
}

namespace {

using shell::CommandId;
using shell::ToInt;

QStringList Titles(const QList<QAction*>& actions)
{
    QStringList titles;
    for (QAction* action : actions)
        titles.append(action->isSeparator() ? QStringLiteral("|") : action->text());
    return titles;
}

} // namespace

TEST(MainWindow, ShowsTheBuiltMenusAndReportsTheChosenCommand)
{
    shell::CommandCatalogue catalogue;
    catalogue.Build();
    const shell::MenuTree tree(DefaultMenu());
    app::MainWindow window;
    window.SetMenus(tree.Build(catalogue, [](int id) { return QStringLiteral("T%1").arg(id); }));
    window.SetMenus(tree.Build(catalogue, [](int id) { return QStringLiteral("T%1").arg(id); })); // replaces

    const auto bar = window.menuBar()->actions();
    ASSERT_EQ(Titles(bar), (QStringList{QStringLiteral("T877"), QStringLiteral("S&tandard"), QStringLiteral("T11"),
                                        QStringLiteral("T2800"), QStringLiteral("T97"), QStringLiteral("T28")}));
    ASSERT_NE(bar[0]->menu(), nullptr);
    const auto file = bar[0]->menu()->actions();
    EXPECT_EQ(Titles(file), (QStringList{QStringLiteral("T1"), QStringLiteral("T2"), QStringLiteral("|"),
                                         QStringLiteral("T8"), QStringLiteral("|"), QStringLiteral("T10")}));
    // Not catalogued, yet named in the language files: its name text.
    EXPECT_EQ(Titles(bar[5]->menu()->actions()), QStringList{QStringLiteral("T901")});

    int chosen = 0;
    QObject::connect(&window, &app::MainWindow::commandChosen, [&chosen](int id) { chosen = id; });
    file.back()->trigger();
    EXPECT_EQ(chosen, ToInt(CommandId::Exit));
}

// A toolbar layout that cannot be saved is not lost without a word, nor are
// the bars' places kept in the user's profile: the folder of either taken by
// a file (nothing can be written below it) is told of at the close, naming
// the file as the die maker finds it in the file manager.
TEST(MainWindow, TellsWhenTheToolbarLayoutOrTheProfileCannotBeSaved)
{
    for (const bool profile : {false, true}) {
        SCOPED_TRACE(profile ? "the profile's folder" : "the configuration folder");
        test::ScopedTestEnvironment env;
        platform::ScriptedPrompt prompt{platform::PromptResult::Ok};
        const auto usePrompt = platform::installPrompt(prompt);
        shell::CommandCatalogue catalogue;
        catalogue.Build();
        app::MainWindow window;
        window.CreateBars(catalogue, shell::ToolbarButtons{});
        const QString folder = profile ? env.userFolder() : env.appFolder() + QStringLiteral("/Config");
        ASSERT_TRUE(QDir(folder).removeRecursively());
        env.dir().write(profile ? QStringLiteral("user") : QStringLiteral("app/Config"), "not a folder");

        EXPECT_FALSE(window.SaveToolbarLayouts());
        ASSERT_EQ(prompt.texts().size(), 1);
        const QString file = folder + (profile ? QStringLiteral("/registry.ini") : QStringLiteral("/toolbar.cfg"));
        EXPECT_TRUE(prompt.texts().front().contains(file)) << prompt.texts().front().toStdString();
    }
}
