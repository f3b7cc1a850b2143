// The main window's settings dialogs: the line types and the bridge rules.
#include "app/DocumentView.h"
#include "app/MainWindow.h"
#include "app/MorvekXPApp.h"
#include "app/WindowSteps.h"
#include "dlg/linetypes/BridgeSettingDlg.h"
#include "dlg/linetypes/LineTypesDlg.h"
#include "document/MorvekDoc.h"
#include "options/Options.h"
#include "platform/Paths.h"
#include "platform/Prompt.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace app {
// Only child windows whose widget is a DocumentView are collected, in the order subWindowList
// gives them; any other child is skipped.
std::vector<DocumentView*> MainWindow::OpenViews() const
{
    std::vector<DocumentView*> views;
    for (QMdiSubWindow* child : documents_->subWindowList())
        if (auto* view = qobject_cast<DocumentView*>(child->widget()))
            views.push_back(view);
    return views;
}

// The line types the elements of the open documents are drawn with.
std::set<int> MainWindow::UsedLineTypes() const
{
    // The pointers point to the views' own documents, so the set below is built while every view
    // is still open.
    std::vector<const CMorvekDoc*> documents;
    for (const DocumentView* view : OpenViews())
        documents.push_back(&view->Document());
    return dlg::LineTypeChanges::UsedBy(documents);
}

void MainWindow::OnLineTypes()
{
    CMorvekXPApp* morvek = CMorvekXPApp::Current();
    // Without a running application there is no line-type table, so nothing is shown.
    if (!morvek)
        return;
    const COptions* options = morvek->GetOptions();
    // With no options, a background of 0 is handed to the dialog.
    const auto background = static_cast<platform::ColorRef>(options ? options->GetBackgroundColour() : 0);
    dlg::CLineTypesDlg dialog(this, morvek->GetLinetypeTable(), UsedLineTypes(), background);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The line-type bar is refilled before the drawings are told, and only after OK; Cancel leaves
    // bar and drawings untouched.
    RefillLineTypeBar(*this, *morvek);
    // The rules of the open drawings take the edited patterns.
    for (DocumentView* view : OpenViews()) {
        view->Document().GetDrawing().LineTypesChanged();
        view->update();
    }
}

void MainWindow::OnBridgeFormula()
{
    COptions* options = COptions::Current();
    if (!options)
        return;
    // These start null; the dialog is given whatever GetBridgeSettings leaves in them.
    BridgeRuleSet* rules = nullptr;
    double* perLength = nullptr;
    double* length = nullptr;
    options->GetBridgeSettings(rules, perLength, length);
    dlg::CBridgeSettingDlg dialog(this);
    dialog.SetRuleTable(rules);
    dialog.SetDefaultValues(perLength, length);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A failed save is only reported with an Ok-only prompt; the open drawings below are refreshed
    // all the same.
    if (!options->SaveBridges())
        (void)platform::ask(QStringLiteral("Cannot create file: \n")
                                + platform::localPath(QStringLiteral("\\Config\\bridges.cfg")),
                            QString(), platform::PromptButtons::Ok, platform::PromptIcon::Error); // Ok only
    // The documents' automatic bridges follow the new rules.
    for (DocumentView* view : OpenViews()) {
        // Each view is repainted after its bridges are recomputed so the change shows at once.
        view->Document().GetDrawing().RefreshAllBridges();
        view->update();
    }
}

} // namespace app
