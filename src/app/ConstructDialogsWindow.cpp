/*
 * Shows the construction dialogs as widgets. Each Show method builds its dialog on the stack over
 * the given values and document, parents it to view_, and returns what exec() ends with. Repaint
 * updates view_ only when one is set.
 */
#include "app/ConstructDialogsWindow.h"

#include "dlg/construct/ConstructDialogs.h"

#include <QWidget>

namespace app {

int ConstructDialogsWindow::ShowArcDialog(dlg::ArcInputs& inputs, CMorvekDoc& doc)
{
    dlg::CArcDlg dialog(inputs, doc, view_);
    return dialog.exec();
}

int ConstructDialogsWindow::ShowEllipseDialog(dlg::EllipseState& state, CMorvekDoc& doc)
{
    dlg::CAddEllipseDlg dialog(state, doc, view_);
    return dialog.exec();
}

int ConstructDialogsWindow::ShowDimensionDialog(dlg::DimensionState& state, CMorvekDoc& doc)
{
    dlg::CAddMeasureDlg dialog(state, doc, view_);
    return dialog.exec();
}

void ConstructDialogsWindow::Repaint()
{
    if (view_)
        view_->update();
}

} // namespace app
