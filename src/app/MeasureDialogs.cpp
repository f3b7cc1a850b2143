#include "app/MeasureDialogs.h"

#include "display/DisplayList.h"
#include "dlg/measure/LineLengthDlg.h"
#include "shell/CommandId.h"

namespace app {

bool RunMeasureDialog(int commandId, QWidget* view, const CMorvekDoc& doc)
{
    if (commandId == shell::ToInt(shell::CommandId::MeasureLineLength)) {
        // The line types the drawing is shown with; none before start-up.
        if (const LinetypeTable* linetypes = DisplayList::GetLinetypeTable()) {
            dlg::CLineLength dialog(view, doc, *linetypes);
            dialog.exec();
        }
        return true;
    }
    return false;
}

} // namespace app
