/*
 * Hosts the new-text driver in a document view. The driver's sheet runs over the view, and its
 * position pick becomes a silent one-point request on the view's input. The request's callback
 * runs the driver again with the same code and the picked point, or with no point after Esc.
 */
#include "app/NewTextWindow.h"

#include "app/DocumentView.h"
#include "command/CInputRequest.h"
#include "command/RequestSetup.h"
#include "command/ViewInput.h"
#include "dlg/properties/PropertySheet.h"

namespace app {

NewTextWindow::NewTextWindow(DocumentView& view, ViewInput& input)
    : view_(view), input_(input),
      driver_(view.Document(), const_cast<COptions*>(input.Options()), *this) // the page only reads the options
{
}

int NewTextWindow::RunSheet(dlg::PropertySheetRun& run)
{
    return dlg::PropertySheet::Run(run, &view_);
}

void NewTextWindow::ArmPick(int code)
{
    CInputRequest* request = input_.Request();
    // Without a request object nothing is armed and the driver is not run again.
    if (!request)
        return;
    RequestDescription d = requestsetup::SilentPick(InputPoint);
    d.commandCode = code;
    const CallbackCommand::Callback after = [this, code](CInputRequest& r) {
        const InputStep& step = r.Step(0);
        if (step.resultKind == InputNone) // Esc: the sheet as it was left
            (void)driver_.Run(code, std::nullopt);
        else
            (void)driver_.Run(code, dlg::PickedPoint{step.x, step.y, step.nodeIndex, step.nodeCompanion});
        return 1;
    };
    request->Start(input_, d, std::make_unique<CallbackCommand>(nullptr, after));
}

void NewTextWindow::Repaint()
{
    view_.RefreshCursor();
    view_.update();
}

} // namespace app
