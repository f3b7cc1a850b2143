#include "app/LayerCommands.h"

#include "app/ModifyDriver.h"
#include "command/ModifyApply.h"
#include "display/DisplayList.h"
#include "dlg/layers/LayerChoiceDlgs.h"
#include "dlg/layers/LayerDlg.h"
#include "dlg/layers/SelectionWizard.h"
#include "document/MorvekDoc.h"
#include "platform/Prompt.h"
#include "shell/CommandId.h"

namespace app {

void RunLayerDialog(QWidget* parent, CMorvekDoc& doc, const std::function<void()>& repaint)
{
    dlg::CLayerDlg dialog(parent, doc);
    QObject::connect(&dialog, &dlg::CLayerDlg::drawingChanged, &dialog, [&repaint] { repaint(); });
    if (dialog.exec() == QDialog::Accepted)
        doc.MarkChangedWithoutUndo();
    repaint();
}

bool RunCopyToLayer(QWidget* parent, CMorvekDoc& doc)
{
    // Without a selection there is nothing to copy: the layer is not asked
    // for only to copy nothing.
    if (modifyapply::SelectedCount(doc) == 0) {
        platform::warn(QStringLiteral("Nothing is selected in the current layer: select the elements to copy "
                                      "to the other layer first."));
        return false;
    }
    // The current layer is no target: with no other layer the dialog could
    // only refuse every choice.
    if (doc.GetDrawing().GetSectionCount() < 2) {
        platform::warn(QStringLiteral("This drawing has no other layer to copy to: add one with View > Layer > New "
                                      "first."));
        return false;
    }
    dlg::CCopyToLayerDlg dialog(parent, doc);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    dialog.Choice().Apply();
    return true;
}

QString RunConvertNodes(QWidget* parent, CMorvekDoc& doc)
{
    dlg::CConvertNodesDlg dialog(parent);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // Neither option or no node changed: nothing is kept.
    const int changed = dialog.Choice().Apply(doc);
    if (dialog.Choice().Mode() == 0)
        return QStringLiteral("No conversion was ticked: no node was changed.");
    if (changed == 0)
        return QStringLiteral("No node was relative or turned: no node was changed.");
    return changed == 1 ? QStringLiteral("1 node made fixed.") : QStringLiteral("%1 nodes made fixed.").arg(changed);
}

void RunSelectionWizard(QWidget* parent, CMorvekDoc& doc, ModifyDriver& modify, int presetAction,
                        dlg::SelectionPageTexts& kept, const std::function<void()>& repaint)
{
    using SC = dlg::SelectionCriteria;
    dlg::SelectionWizard wizard(parent, doc, DisplayList::GetLinetypeTable(), presetAction, &kept);
    QObject::connect(wizard.CriteriaPage(), &dlg::CSelectElementDlg::selectionChanged, &wizard,
                     [&repaint] { repaint(); });
    if (wizard.exec() != QDialog::Accepted)
        return;
    switch (wizard.ActionPage()->Action()) {
    case SC::Delete: (void)SC::DeleteSelected(doc); break; // nothing selected: nothing to undo
    case SC::Move: (void)modify.RunCommand(shell::ToInt(shell::CommandId::Move)); break; // one of its commands
    case SC::Copy: (void)modify.RunCommand(shell::ToInt(shell::CommandId::Copy)); break; // one of its commands
    case SC::CopyToLayer: (void)RunCopyToLayer(parent, doc); break;          // Cancel copies nothing
    default: break;
    }
    repaint();
}

} // namespace app
