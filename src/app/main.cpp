#include "app/MainWindow.h"
#include "app/MorvekXPApp.h"
#include "app/WindowSteps.h"
#include "dlg/import/DXFImportDlg.h"
#include "dlg/output/ExporterSetup.h"
#include "gui/FolderChooser.h"
#include "gui/MessageBoxPrompt.h"
#include "platform/Prompt.h"
#include "platform/TerminationSignals.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Pelkam"));
    QApplication::setApplicationName(QStringLiteral("MorvekXP"));
    QApplication::setApplicationVersion(QStringLiteral(MORVEK_VERSION));
    // SIGTERM, SIGINT and SIGHUP end the event loop: what follows it runs,
    // and the drawings' autosave copies stay for the next start.
    platform::TerminationSignals termination;

    CMorvekXPApp morvek;
    app::MainWindow window;
    gui::MessageBoxPrompt prompt(&window);
    auto usePrompt = platform::installPrompt(prompt);
    dlg::DxfImportDialogChooser dxfChooser(&window);
    auto useDxfChooser = installDxfImportChooser(dxfChooser);
    gui::QtPathChooser pathChooser(&window);
    auto usePathChooser = installPathChooser(pathChooser);
    dlg::QtExporterConfigurator exporterConfigurator(&window);
    auto useExporterConfigurator = Export::installExporterConfigurator(exporterConfigurator);

    app::WindowSteps windowSteps(window, morvek);
    windowSteps.SetCommandLine(QApplication::arguments().mid(1));
    if (morvek.InitInstance(&windowSteps))
        return 1;
    // A signal met in a dialog of the start-up ended that dialog's loop.
    const int result = termination.Received() != 0 ? termination.ExitCode() : QApplication::exec();
    // What could not be saved has been reported; the exit code stays the
    // event loop's.
    (void)morvek.ExitInstance(); // reported above
    return result;
}
