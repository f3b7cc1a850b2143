// The Output menu's commands on an open drawing, offscreen: the exporter
// behind 10301 writes the drawing, or says why it could not; an id past the
// enabled exporters does nothing.
#include "app/DocumentView.h"
#include "app/ExportCommand.h"
#include "app/FileChooser.h"
#include "app/MainWindow.h"
#include "app/MorvekXPApp.h"

#include "common/TempDir.h"
#include "document/MorvekDoc.h"
#include "exchange/export/ExportManager.h"
#include "platform/OutputMemory.h"
#include "platform/Prompt.h"
#include "shell/CommandId.h"

#include <QApplication>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

using shell::CommandId;
using shell::ToInt;

struct ScriptedChooser : app::FileChooser {
    QString Open(QWidget*, const QString&, const QString&) override { return open; }
    QString Save(QWidget*, const QString& folder, const QString& filter) override
    {
        proposed = folder;
        offered = filter;
        if (!saves.isEmpty())
            return saves.takeFirst();
        return save;
    }
    QString open;
    QString save;
    QStringList saves; // answered first, one a dialog
    QString proposed;
    QString offered;
};

// What a run of the Output menu works in: the test's own folders, scripted
// messages and a scripted file dialog.
struct ScriptedRun {
    test::ScopedTestEnvironment env;
    platform::ScriptedPrompt prompt;
    platform::ScopedOverride<platform::Prompt*> promptGuard = platform::installPrompt(prompt);
    ScriptedChooser chooser;
    platform::ScopedOverride<app::FileChooser*> chooserGuard = app::InstallFileChooser(chooser);
};

// Adds the CF2 exporter "Cutter" with that output policy and folder.
void AddCutter(CMorvekXPApp& morvek, int policy, const QString& folder = QString())
{
    auto cf2 = Export::CreateExporter(QStringLiteral("cf2"));
    cf2->SetName(QStringLiteral("Cutter"));
    Export::ExportSettings settings = cf2->GetSettings();
    settings.dir_policy = policy;
    settings.dir = folder;
    cf2->SetSettings(settings);
    morvek.GetExportManager().Add(std::move(cf2));
}

// Shows the window and opens the file in it through File > Open; false
// when no drawing opened.
bool OpenInWindow(app::MainWindow& window, ScriptedChooser& chooser, const QString& path)
{
    window.resize(600, 400);
    window.show();
    chooser.open = path;
    emit window.commandChosen(ToInt(CommandId::FileOpen));
    QApplication::processEvents();
    return window.Documents()->activeSubWindow() != nullptr;
}

TEST(ExportCommand, QtFilterFromTheWindowsForm)
{
    EXPECT_EQ(app::QtFileFilter(QStringLiteral("CF2 files (*.cf2)|*.cf2|All Files (*.*)|*.*||")),
              QStringLiteral("CF2 files (*.cf2);;All Files (*.*)"));
}

// A drawing read from another program's file has no path of its own (no
// save may replace that file); "document's directory" is still the folder
// the file came from.
TEST(ExportCommand, TheDocumentsDirectoryOfAnImportedFileIsThatFilesFolder)
{
    ScriptedRun run;
    const QString box = run.env.dir().write(QStringLiteral("job/box.cf2"), "L,2,1,0,0,0,50,0,0,0\n");

    CMorvekXPApp morvek;
    AddCutter(morvek, 2);
    app::MainWindow window;
    ASSERT_TRUE(OpenInWindow(window, run.chooser, box));
    emit window.commandChosen(10301); // the dialog is cancelled
    EXPECT_EQ(run.chooser.proposed, run.env.dir().file(QStringLiteral("job/box.cf2.cf2")));
    EXPECT_TRUE(run.prompt.texts().isEmpty()) << run.prompt.texts().join(QLatin1Char('\n')).toStdString();
}

TEST(ExportCommand, OutputMenuRunsTheEnabledExporterOnTheDrawing)
{
    test::ScopedTestEnvironment env;
    platform::ScriptedPrompt prompt;
    const auto promptGuard = platform::installPrompt(prompt);
    ScriptedChooser chooser;
    const auto chooserGuard = app::InstallFileChooser(chooser);
    QFile fixture(QStringLiteral(MORVEK_TEST_DATA_DIR "/view/rectangle.n"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QString drawing = env.dir().write(QStringLiteral("rectangle.n"), fixture.readAll());

    CMorvekXPApp morvek;
    auto disabled = Export::CreateExporter(QStringLiteral("hpgl"));
    disabled->SetName(QStringLiteral("Aaa plotter"));
    disabled->SetEnabled(false);
    morvek.GetExportManager().Add(std::move(disabled));
    AddCutter(morvek, 1, env.dir().path());

    app::MainWindow window;
    ASSERT_TRUE(OpenInWindow(window, chooser, drawing));

    chooser.save = env.dir().file(QStringLiteral("die")); // the extension is added
    emit window.commandChosen(10301);
    EXPECT_EQ(chooser.proposed, env.dir().file(QStringLiteral("rectangle.cf2")));
    EXPECT_EQ(chooser.offered, QStringLiteral("CF2 files (*.cf2);;All Files (*.*)"));
    const QByteArray written = env.dir().read(QStringLiteral("die.cf2"));
    EXPECT_TRUE(written.startsWith("$BOF\r\n"));
    EXPECT_EQ(written.count("\r\nL,"), 5) << written.constData(); // the rectangle and its crease

    chooser.proposed.clear();
    emit window.commandChosen(10302); // only one exporter is enabled
    EXPECT_TRUE(chooser.proposed.isEmpty());

    // The same name typed again: the file it comes to with its extension is
    // there now, so the user is asked before it is replaced. Kept, the
    // dialog comes back with that file, and cancelled, nothing is written.
    const QString replaceQuestion = QStringLiteral("die.cf2 already exists.\nDo you want to replace it?");
    env.dir().write(QStringLiteral("die.cf2"), "earlier");
    prompt.push(platform::PromptResult::No);
    chooser.saves = {env.dir().file(QStringLiteral("die")), QString()};
    emit window.commandChosen(10301);
    EXPECT_EQ(prompt.texts(), QStringList{replaceQuestion});
    EXPECT_EQ(chooser.proposed, env.dir().file(QStringLiteral("die.cf2")));
    EXPECT_EQ(env.dir().read(QStringLiteral("die.cf2")), QByteArray("earlier"));
    prompt.push(platform::PromptResult::Yes);
    emit window.commandChosen(10301);
    EXPECT_EQ(env.dir().read(QStringLiteral("die.cf2")), written);

    // Once more with too little memory for the output: the export says so,
    // and the program goes on with the drawing and the earlier export as
    // they were.
    auto* view = qobject_cast<app::DocumentView*>(window.Documents()->activeSubWindow()->widget());
    ASSERT_NE(view, nullptr);
    const QByteArray before = view->Document().WriteDrawing();
    const int steps = view->Document().GetDrawing().Undo().GetUndoCount();
    prompt.push(platform::PromptResult::Yes);
    prompt.push(platform::PromptResult::Ok);
    {
        const auto scarce = platform::SimulateOutputMemory(0);
        emit window.commandChosen(10301);
        QApplication::processEvents();
    }
    EXPECT_EQ(prompt.texts(), (QStringList{replaceQuestion, replaceQuestion, replaceQuestion,
                                           QStringLiteral("Cannot create file: not enough memory")}));
    EXPECT_EQ(env.dir().read(QStringLiteral("die.cf2")), written);
    ASSERT_EQ(window.Documents()->subWindowList().size(), 1);
    EXPECT_FALSE(view->Document().IsModified());
    EXPECT_EQ(view->Document().GetDrawing().Undo().GetUndoCount(), steps);
    EXPECT_TRUE(view->Document().WriteDrawing() == before) << "the drawing changed";
    EXPECT_EQ(prompt.unexpected(), 0);

    for (QMdiSubWindow* child : window.Documents()->subWindowList())
        qobject_cast<app::DocumentView*>(child->widget())->AgreeToClose();
    window.Documents()->closeAllSubWindows();
}

// An export of a drawing with nothing in it says so before the save dialog
// would open: the dialog does not open and no file is written.
TEST(ExportCommand, NothingToExportIsToldBeforeTheSaveDialog)
{
    ScriptedRun run;
    CMorvekXPApp morvek;
    AddCutter(morvek, 1, run.env.dir().path());
    app::MainWindow window;
    window.resize(600, 400);
    window.show();
    emit window.commandChosen(ToInt(CommandId::FileNew));
    QApplication::processEvents();
    ASSERT_NE(window.Documents()->activeSubWindow(), nullptr);

    run.chooser.save = run.env.dir().file(QStringLiteral("die.cf2"));
    run.prompt.push(platform::PromptResult::Ok);
    emit window.commandChosen(10301);
    EXPECT_TRUE(run.chooser.proposed.isEmpty()) << "the save dialog opened";
    EXPECT_EQ(run.prompt.texts(),
              QStringList{QStringLiteral("Nothing was exported: the layers this export takes hold no elements.")});
    EXPECT_FALSE(QFile::exists(run.chooser.save));
    EXPECT_EQ(run.prompt.unexpected(), 0);

    for (QMdiSubWindow* child : window.Documents()->subWindowList())
        qobject_cast<app::DocumentView*>(child->widget())->AgreeToClose();
    window.Documents()->closeAllSubWindows();
}

} // namespace
