/*
 * Maps each application-wide command id to a static handler, and for some to a check-state query.
 * The lookups in RunHandlerRow, HandlerRowChecked and FindHandlerRow all search the kRows table.
 * Most handlers act on the MainWindow they are given; the relativity and options handlers also go
 * through the current CMorvekXPApp and do nothing when there is none.
 */
#include "app/ApplicationCommands.h"

#include "app/AboutDialog.h"
#include "app/FileChooser.h"
#include "app/MainWindow.h"
#include "app/HandlerRows.h"
#include "app/PrintCommands.h"
#include "app/StandardCommands.h"
#include "app/MorvekXPApp.h"
#include "app/WindowList.h"
#include "app/WindowSteps.h"
#include "dlg/options/KeySettingDlg.h"
#include "dlg/options/LanguageDlg.h"
#include "dlg/options/SettingsPathDlg.h"
#include "dlg/standards/StdInstallDlg.h"
#include "dlg/output/ExportsEditor.h"
#include "dlg/options/GeneralSetup.h"
#include "shell/CommandTable.h"

#include <QMdiArea>
#include <QMdiSubWindow>


namespace app {

using shell::CommandId;

// Holds the handlers as static functions so that the table can point to them. Each handler takes
// the command id, so one function can serve several rows.
class ApplicationCommandHandlers {
public:
    using Run = void (*)(MainWindow&, int commandId);
    using Checked = bool (*)(const MainWindow&, int commandId);

    struct Row {
        CommandId id;
        Run run;
        // Left null for commands that have no checked state.
        Checked checked = nullptr;
    };

    static void New(MainWindow& window, int) { window.NewDocument(); }
    static void Open(MainWindow& window, int) { window.OnFileOpen(DrawingFilter()); }
    static void Import(MainWindow& window, int) { window.OnFileOpen(ImportFilter()); }
    static void Exit(MainWindow& window, int) { window.close(); }
    static void LineTypes(MainWindow& window, int) { window.OnLineTypes(); }
    static void BridgeFormula(MainWindow& window, int) { window.OnBridgeFormula(); }
    // Shared by every toolbar row, the status bar row and the properties row: the command id picks
    // the bar. An id with no bar does nothing.
    static void Bar(MainWindow& window, int commandId)
    {
        if (QWidget* bar = window.BarForCommand(commandId))
            bar->setVisible(!bar->isVisible());
    }
    // Reports unchecked when the command has no bar.
    static bool BarShown(const MainWindow& window, int commandId)
    {
        const QWidget* bar = window.BarForCommand(commandId);
        return bar && bar->isVisible();
    }
    // Flips the application setting; there is nothing to flip without a current application.
    static void SecondaryRelativity(MainWindow&, int)
    {
        if (CMorvekXPApp* morvek = CMorvekXPApp::Current())
            morvek->SetUseSecondaryRelativity(!morvek->UseSecondaryRelativity());
    }
    static bool SecondaryRelativityOn(const MainWindow&, int)
    {
        const CMorvekXPApp* morvek = CMorvekXPApp::Current();
        return morvek && morvek->UseSecondaryRelativity();
    }
    // With a drawing open the standard goes into the active one; without,
    // the browser can only load it as a new drawing.
    static void Standard(MainWindow& window, int commandId)
    {
        (void)RunStandardCommand(window, window.ActiveView(), commandId, window.standardsBuilt_);
    }
    // Returns the window from each dialog call, but nothing here reads it back.
    static void StandardCollections(MainWindow& window, int) { EditStandardCollections(window); }
    static void Cascade(MainWindow& window, int) { window.ArrangeDocuments(MainWindow::Arrangement::Cascade); }
    static void Tile(MainWindow& window, int) { window.ArrangeDocuments(MainWindow::Arrangement::Tile); }
    static void ArrangeIcons(MainWindow& window, int) { window.ArrangeDocuments(MainWindow::Arrangement::Icons); }
    // A drawing of the Window menu's list comes to the front.
    static void ActivateListed(MainWindow& window, int commandId)
    {
        // Turns the command id into the listed child; an id with no child does nothing.
        QMdiSubWindow* child = ListedWindow(*window.Documents(), commandId);
        if (!child)
            return;
        // A minimized child is restored first so that activating it shows it.
        if (child->isMinimized())
            child->showNormal();
        window.Documents()->setActiveSubWindow(child);
    }
    // Checks the row of the drawing that is active now.
    static bool ListedActive(const MainWindow& window, int commandId)
    {
        const QMdiSubWindow* child = ListedWindow(*window.Documents(), commandId);
        return child && child == window.Documents()->activeSubWindow();
    }
    // --- Options ----------------------------------------------------------------
    static void Language(MainWindow& window, int)
    {
        CMorvekXPApp* morvek = CMorvekXPApp::Current();
        // Menus are rebuilt only when the dialog reports success; a cancelled dialog leaves them
        // as they are.
        if (morvek && morvek->GetOptions() && dlg::RunLanguageDialog(&window, *morvek->GetOptions()))
            BuildMenus(window, *morvek); // relabelled at once
    }
    static void Paths(MainWindow& window, int)
    {
        // Without the application or its options there is nothing to edit.
        CMorvekXPApp* morvek = CMorvekXPApp::Current();
        if (!morvek || !morvek->GetOptions())
            return;
        // Each browse stores its path at once: nothing is read back.
        dlg::CSettingsPathDlg sheet(&window, *morvek->GetOptions());
        sheet.exec();
    }
    static void HotKeys(MainWindow& window, int)
    {
        // The dialog's result is not used here.
        CMorvekXPApp* morvek = CMorvekXPApp::Current();
        if (morvek && morvek->GetOptions())
            dlg::RunKeySettings(&window, *morvek->GetOptions());
    }
    // Passes the window's own printer, so the setup applies to that window.
    static void PrintSetup(MainWindow& window, int) { app::PrintSetup(&window, window.Printer()); }
    static void About(MainWindow& window, int)
    {
        // Modal; the dialog is destroyed when the handler returns.
        AboutDialog dialog(&window);
        dialog.exec();
    }

    static void OutputOptions(MainWindow& window, int)
    {
        // The export manager comes from the current application, so there is no editor without
        // one.
        CMorvekXPApp* morvek = CMorvekXPApp::Current();
        if (!morvek)
            return;
        dlg::ExportsEditor editor(morvek->GetExportManager(), &window);
        // The menus are built again, with the exporters as they are now, once
        // the command that opened the list has returned.
        editor.SetOnSaved([&window] {
            // The queued call runs from the window's event loop after exec and this handler have
            // returned. It looks up the current application again at that time and skips the
            // rebuild if there is none.
            QMetaObject::invokeMethod(
                &window,
                [&window] {
                    if (CMorvekXPApp* app = CMorvekXPApp::Current())
                        BuildMenus(window, *app);
                },
                Qt::QueuedConnection);
        });
        editor.exec();
    }

    static void StandardInstall(MainWindow& window, int)
    {
        // Modal, with the main window as parent; the result is not read.
        dlg::CDlgStdInstall dialog(&window);
        dialog.exec();
    }

    static void Display(MainWindow& window, int)
    {
        // Modal, like the other options dialogs; the result is not read.
        dlg::GeneralSetup dialog(&window);
        dialog.exec();
    }

    // Defined below the class, with one row per command. A command id missing from the table is
    // not handled here.
    static const Row kRows[];
};

namespace {

using H = ApplicationCommandHandlers;

} // namespace

// One row per command the application runs.
const ApplicationCommandHandlers::Row ApplicationCommandHandlers::kRows[] = {
    {CommandId::FileNew, &H::New},
    {CommandId::FileOpen, &H::Open},
    {CommandId::FileImport, &H::Import},
    {CommandId::Exit, &H::Exit},
    {CommandId::LineTypes, &H::LineTypes},
    {CommandId::BridgeFormula, &H::BridgeFormula},
    {CommandId::StandardInstall, &H::StandardInstall},
    {CommandId::UseSecondaryRelativity, &H::SecondaryRelativity, &H::SecondaryRelativityOn},
    {CommandId::MainToolbar, &H::Bar, &H::BarShown},
    {CommandId::ConstructToolbar, &H::Bar, &H::BarShown},
    {CommandId::PositionBar, &H::Bar, &H::BarShown},
    {CommandId::StateBar, &H::Bar, &H::BarShown},
    {CommandId::LineTypeBar, &H::Bar, &H::BarShown},
    {CommandId::StatusBar, &H::Bar, &H::BarShown},
    {CommandId::Properties, &H::Bar, &H::BarShown},
    {shell::UserToolbarCommand(1), &H::Bar, &H::BarShown},
    {shell::UserToolbarCommand(2), &H::Bar, &H::BarShown},
    {shell::UserToolbarCommand(3), &H::Bar, &H::BarShown},
    {shell::UserToolbarCommand(4), &H::Bar, &H::BarShown},
    {shell::UserToolbarCommand(5), &H::Bar, &H::BarShown},
    {shell::UserToolbarCommand(6), &H::Bar, &H::BarShown},
    {shell::UserToolbarCommand(7), &H::Bar, &H::BarShown},
    {shell::UserToolbarCommand(8), &H::Bar, &H::BarShown},
    {shell::UserToolbarCommand(9), &H::Bar, &H::BarShown},
    {shell::UserToolbarCommand(10), &H::Bar, &H::BarShown},
    {CommandId::StandardFefco, &H::Standard},
    {CommandId::StandardEcma, &H::Standard},
    {CommandId::StandardTop, &H::Standard},
    {CommandId::EuroHole, &H::Standard},
    {CommandId::FirstStandard, &H::Standard},
    {CommandId::StandardCollections, &H::StandardCollections},
    {CommandId::WindowCascade, &H::Cascade},
    {CommandId::WindowTile, &H::Tile},
    {CommandId::WindowArrangeIcons, &H::ArrangeIcons},
    {CommandId::FirstWindow, &H::ActivateListed, &H::ListedActive},
    {CommandId::OptionsLanguage, &H::Language},
    {CommandId::OptionsPath, &H::Paths},
    {CommandId::OptionsHotKey, &H::HotKeys},
    {CommandId::FilePrintSetup, &H::PrintSetup},
    {CommandId::About, &H::About},
    {CommandId::OutputOptions, &H::OutputOptions},
    {CommandId::OptionsDisplay, &H::Display},
};

// Passes the window and command id to the row that matches the id, and returns the result of
// RunHandlerRow.
bool ApplicationCommands::Run(MainWindow& window, int commandId)
{
    return RunHandlerRow(ApplicationCommandHandlers::kRows, window, commandId);
}

// Asks the matching row's check function through HandlerRowChecked.
bool ApplicationCommands::IsChecked(const MainWindow& window, int commandId)
{
    return HandlerRowChecked(ApplicationCommandHandlers::kRows, window, commandId);
}

bool ApplicationCommands::Has(int commandId)
{
    // True only when kRows has a row for the id, whether or not that row has a check function.
    return FindHandlerRow(ApplicationCommandHandlers::kRows, commandId) != nullptr;
}

} // namespace app
