/*
 * Runs the node dialog for one node and loops it through node picks. RunNodeProperties checks the
 * popup's node, lets the user choose among nodes on the same spot, and refuses the origin node.
 * ShowNodeDialog runs the dialog, then refreshes the nodes and bridges. A pick-button end arms a
 * one-point node pick, and that pick's callback reopens the dialog with the picked node in the
 * form.
 */
#include "app/NodeDialog.h"

#include "app/MorvekXPApp.h"
#include "command/CInputRequest.h"
#include "command/RequestSetup.h"
#include "command/ViewInput.h"
#include "dlg/variables/PropPointDlg.h"
#include "document/MorvekDoc.h"
#include "options/LanguageTable.h"
#include "platform/Prompt.h"

#include <QWidget>

#include <memory>

namespace app {

namespace {

bool UseSecondaryRelativity()
{
    const CMorvekXPApp* morvek = CMorvekXPApp::Current();
    // With no running application, secondary relativity is allowed, as the application's own
    // setting is on at start.
    return morvek == nullptr || morvek->UseSecondaryRelativity();
}

// The pick of a reference (or end) node: the dialog comes back with the
// clicked node chosen, or as it was when no node was clicked (or Esc).
void ArmNodePick(QWidget* view, ViewInput& input, int node, const dlg::NodeForm& form, bool endNode)
{
    CInputRequest* request = input.Request();
    if (!request)
        return;
    const CallbackCommand::Callback after = [view, &input, node, form, endNode](CInputRequest& r) {
        dlg::NodeForm next = form;
        const int picked = r.Step(0).nodeIndex;
        // A negative index means no node was clicked, or Esc was pressed; the form then comes back
        // unchanged.
        if (picked >= 0) {
            if (endNode) {
                next.end = picked;
                next.mode = dlg::NodeForm::Mode::Radius;
            } else {
                next.reference = picked;
            }
        }
        ShowNodeDialog(view, input, node, next);
        return 1;
    };
    request->Start(input, requestsetup::SilentPick(InputPoint, SnapNode),
                   std::make_unique<CallbackCommand>(nullptr, after));
}

} // namespace

void ShowNodeDialog(QWidget* view, ViewInput& input, int node, dlg::NodeForm form)
{
    CMorvekDoc* doc = input.GetDocument();
    if (!doc)
        return;
    dlg::NodeProperties properties(*doc, node, UseSecondaryRelativity());
    (void)doc->GetDrawing().Nodes().SetCacheValid(false);
    const int result = [&] {
        dlg::CPropPointDlg dialog(view, properties, form);
        return dialog.exec();
    }();
    (void)doc->GetDrawing().Nodes().SetCacheValid(false);
    doc->GetDrawing().RefreshAllBridges();
    // Only the two pick-button ends arm a pick. The dialog reopens from the pick's callback, so
    // this call returns before the user clicks.
    if (result == dlg::CPropPointDlg::kEndPickReference || result == dlg::CPropPointDlg::kEndPickEnd)
        ArmNodePick(view, input, node, form, result == dlg::CPropPointDlg::kEndPickEnd);
    view->update();
}

bool RunNodeProperties(QWidget* view, ViewInput& input, int popupNode, double zoom)
{
    CMorvekDoc* doc = input.GetDocument();
    if (!doc || popupNode < 0 || popupNode >= doc->GetDrawing().Nodes().GetCount() || !doc->GetDrawing().Nodes().GetNode(popupNode))
        return false;
    int node = popupNode;
    const std::vector<int> here = dlg::NodesAt(doc->GetDrawing().Nodes(), popupNode, zoom);
    // When several nodes lie at the popup spot for this zoom, the user chooses one; Cancel or no
    // choice shows nothing.
    if (here.size() > 1) {
        dlg::CSelectPointDlg choose(view, doc->GetDrawing().Nodes(), here);
        if (choose.exec() != QDialog::Accepted || choose.Result() < 0)
            return false;
        node = choose.Result();
    }
    if (node == doc->GetDrawing().GetOriginNode()) {
        platform::warn(Translate(kTextOriginNode));
        return false;
    }
    ShowNodeDialog(view, input, node, dlg::NodeProperties(*doc, node, UseSecondaryRelativity()).Load());
    return true;
}

} // namespace app
