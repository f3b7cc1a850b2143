// Construct > Shapes > Polygon and Rectangle: each asks its sizes in its
// dialog and, on OK only, asks the centre point. The edge dialog of
// Construct > Geometry > Edge and Die > Stripper > Outline by Click, the
// die-board dialog of Die > Wood, and Construct > Basic > Relative Line's
// tool window.
#include "app/DocumentView.h"

#include "command/ConstructCommands.h"
#include "display/DisplayList.h"
#include "dlg/construct/EdgeDlg.h"
#include "dlg/construct/RelativeLineDlg.h"
#include "dlg/construct/ShapeDialogs.h"
#include "dlg/layout/WoodDlg.h"
#include "document/MorvekDoc.h"
#include "options/Options.h"
#include "shell/CommandId.h"

namespace app {

bool DocumentView::RunShapeCommand(int commandId)
{
    // Any other id returns false so the caller can try its next row; both shape ids return true
    // from here on, even when a dialog is cancelled or no options exist.
    if (commandId != shell::ToInt(shell::CommandId::Polygon) && commandId != shell::ToInt(shell::CommandId::Rectangle))
        return false;
    COptions* options = COptions::Current();
    if (!options)
        return true;
    if (commandId == shell::ToInt(shell::CommandId::Polygon)) {
        dlg::CPolygonDlg dialog(*options, polygon_, this);
        if (dialog.exec() != QDialog::Accepted)
            return true;
        // Only an accepted dialog replaces the kept values, so after Cancel the next opening still
        // shows the last OK.
        polygon_ = dialog.Values();
        constructcommands::StartPolygon(input_);
    } else {
        dlg::CRectangleDlg dialog(*options, this);
        if (dialog.exec() != QDialog::Accepted)
            return true;
        constructcommands::StartRectangle(input_);
    }
    return true;
}

std::optional<OutlineSettings> DocumentView::AskEdge(bool restricted)
{
    const LinetypeTable* linetypes = DisplayList::GetLinetypeTable();
    const COptions* options = COptions::Current();
    // Without a linetype table no dialog opens and the result matches a cancel; missing options
    // only fall back to line type 1.
    if (!linetypes)
        return std::nullopt;
    AutosaveTimer::Pause pause(autosave_);
    return dlg::CEdgeDlg::Ask(this, edge_, *linetypes, options ? options->GetLineType() : 1, restricted);
}

int DocumentView::EditDieBoard()
{
    // A nonzero modify state means an element is being edited, so Rejected comes back with no
    // dialog.
    if (doc_->GetModifyState() != 0)
        return QDialog::Rejected;
    input_.CancelCommand();
    commandUi_.SetStatusText(QString());
    int result = QDialog::Rejected;
    {
        AutosaveTimer::Pause pause(autosave_);
        result = dlg::EditDieBoard(this, *doc_, dieBoard_);
    }
    // The dialog may have changed or deleted elements, so what lies under the cursor is picked
    // again.
    RefreshCursor();
    update();
    return result;
}

void DocumentView::ShowRelativeLine()
{
    // Built once and reused after that; each DrawingChanged it emits repaints this view.
    if (!relativeLine_) {
        relativeLine_ = new dlg::CLineCreateDlg(*doc_, this);
        connect(relativeLine_, &dlg::CLineCreateDlg::DrawingChanged, this, [this] { update(); });
    }
    relativeLine_->ShowPen();
    relativeLine_->show();
    relativeLine_->raise();
    relativeLine_->activateWindow();
}

void DocumentView::FollowActivation(bool active)
{
    if (!relativeLine_)
        return;
    // Only a visible window is set aside, so one the user closed stays closed when this drawing is
    // active again.
    if (!active && relativeLine_->isVisible()) {
        relativeLineAside_ = true;
        relativeLine_->hide();
    } else if (active && relativeLineAside_) {
        relativeLineAside_ = false;
        relativeLine_->ShowPen();
        relativeLine_->show();
    }
}

} // namespace app
