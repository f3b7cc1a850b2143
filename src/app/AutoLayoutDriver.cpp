#include "app/AutoLayoutDriver.h"

#include "app/MorvekXPApp.h"
#include "app/PaperSizeTable.h"
#include "command/MeasureCommands.h"
#include "command/ViewInput.h"
#include "dlg/layout/AutoInstanceDlg.h"
#include "dlg/layout/CalcLayoutDlg.h"
#include "document/MorvekDoc.h"


namespace app {

namespace {

dlg::PaperSizes PapersOf(PaperSizeTable& table)
{
    return {table.Sizes(), [&table](const std::pair<double, double>& size) { return table.Name(size); }};
}

} // namespace

bool AutoLayoutDriver::Run(int pickCode, double dx, double dy)
{
    CMorvekDoc* doc = input_.GetDocument();
    Section* section = doc ? doc->GetDrawing().GetCurrentSection() : nullptr;
    if (!section)
        return false;
    if (!dlg::IsPickCode(pickCode))
        pickSteps_.clear(); // the command begins anew
    dlg::AutoLayoutParams params = dlg::LayerParams(*section);
    dlg::AddPickedDistance(params, pickCode, dx, dy);
    // The layout is shown before the dialog opens; what the dialog ends
    // with is laid out from the layer as it was, as one undo step.
    dlg::LayoutPreview preview(*section);
    preview.Show(params);
    repaint_();
    const int result = show_(params);
    preview.Restore();
    // What a pick button laid out before its pick is taken back as well:
    // the command ends with the layer as it was before it (Cancel), or one
    // undo step from there (OK).
    if (!dlg::IsPickCode(result))
        TakeBackPickSteps(*doc);
    CUndoManager& undo = doc->GetDrawing().Undo();
    if (result != kCancel && dlg::LayoutPreview(*section).Commit(params, undo, dlg::CAutoInstanceDlg::kTextCaption) &&
        dlg::IsPickCode(result))
        pickSteps_.push_back(undo.NextUndo()->serial);
    repaint_();
    if (!dlg::IsPickCode(result))
        return false;
    measurecommands::StartLayoutDistancePick(input_, [this, result](double pickedX, double pickedY) {
        // The pick ends with its hand-over, unless the dialog asked for
        // another one.
        if (!Run(result, pickedX, pickedY))
            input_.CancelCommand();
    });
    return true;
}

void AutoLayoutDriver::TakeBackPickSteps(CMorvekDoc& doc)
{
    // A step undone or followed by another since (Undo during the pick) is
    // left as it is. The steps taken back are not offered to Redo.
    bool taken = false;
    while (!pickSteps_.empty()) {
        const UndoStep* last = doc.GetDrawing().Undo().NextUndo();
        if (last && last->serial == pickSteps_.back()) {
            doc.GetDrawing().UndoStep();
            taken = true;
        }
        pickSteps_.pop_back();
    }
    if (taken)
        doc.GetDrawing().Undo().DropRedo();
}

PaperSizeTable& PaperSizesOrFallback(PaperSizeTable& fallback)
{
    if (CMorvekXPApp* application = CMorvekXPApp::Current())
        return application->GetPaperSizes();
    if (fallback.Sizes().empty())
        fallback.InitPaperSizes();
    return fallback;
}

int ShowAutoLayoutDialog(QWidget* parent, CMorvekDoc& doc, PaperSizeTable& papers, dlg::AutoLayoutParams& params)
{
    Section* section = doc.GetDrawing().GetCurrentSection();
    if (!section)
        return AutoLayoutDriver::kCancel;
    dlg::CAutoInstanceDlg dialog(parent, *doc.GetLayoutStore(), *doc.GetLayoutCounter(), *section, PapersOf(papers));
    dialog.SetParams(params);
    const int result = dialog.exec();
    if (result == QDialog::Rejected)
        return AutoLayoutDriver::kCancel;
    params = dialog.GetParams();
    return dlg::IsPickCode(result) ? result : AutoLayoutDriver::kOk;
}

void RunLayoutOptimisation(QWidget* parent, CMorvekDoc& doc, PaperSizeTable& papers)
{
    Section* section = doc.GetDrawing().GetCurrentSection();
    if (!section)
        return;
    dlg::CalcLayout dialog(parent, *doc.GetLayoutStore(), *section, PapersOf(papers));
    (void)dialog.exec(); // the chosen result is for the automatic layout dialog only
}

} // namespace app
