#include "view/EditCommands.h"

#include "display/DisplayStamp.h"
#include "document/MergeUndo.h"
#include "document/MorvekDoc.h"
#include "options/LanguageTable.h"
#include "platform/CFormat.h"
#include "section/Section.h"
#include "section/UndoManager.h"
#include "section/UndoTransaction.h"

namespace {

MenuItemState ItemFor(const UndoStep* next, int stepText, int emptyText)
{
    if (next == nullptr)
        return {false, Translate(emptyText)};
    return {true, platform::cformat("%s : %s", Translate(stepText), Translate(next->title))};
}

void EndCommand(CMorvekDoc& doc)
{
    doc.commandActive = 0;
    UndoTransaction::EndOpenStep(doc.GetDrawing().Undo());
}

} // namespace

MenuItemState UndoMenuItem(const CUndoManager& undo)
{
    return ItemFor(undo.UndoWouldApply(), kTextUndoStep, kTextNothingToUndo);
}

MenuItemState RedoMenuItem(const CUndoManager& undo)
{
    return ItemFor(undo.RedoWouldApply(), kTextRedoStep, kTextNothingToRedo);
}

void UndoOneStep(CMorvekDoc& doc)
{
    EndCommand(doc);
    const UndoStep* next = doc.GetDrawing().Undo().NextUndo();
    const bool any = next != nullptr;
    if (next)
        doc.Remembered().PenFollows(next->serial, true);
    doc.GetDrawing().UndoStep();
    // The drawing no longer matches its file: closing asks to save it.
    if (any)
        doc.MarkChangedWithoutUndo();
}

void RedoOneStep(CMorvekDoc& doc)
{
    EndCommand(doc);
    const UndoStep* next = doc.GetDrawing().Undo().NextRedo();
    const bool any = next != nullptr;
    if (next)
        doc.Remembered().PenFollows(next->serial, false);
    doc.GetDrawing().RedoStep();
    if (any)
        doc.MarkChangedWithoutUndo();
}

namespace {

// Section::SelectElements' modes.
constexpr int kSelectEvery = 1;
constexpr int kToggleEvery = 2;

void SelectInCurrentSection(CMorvekDoc& doc, int mode)
{
    // Every element's selection counts once for the views.
    const display::DeferredChanges batch;
    if (Section* section = doc.GetDrawing().GetCurrentSection())
        section->SelectElements(mode);
}

} // namespace

void SelectAllElements(CMorvekDoc& doc)
{
    SelectInCurrentSection(doc, kSelectEvery);
}

void InvertElementSelection(CMorvekDoc& doc)
{
    SelectInCurrentSection(doc, kToggleEvery);
}

bool MergeDrawing(CMorvekDoc& doc, const QString& path)
{
    return MergeDrawingAt(doc, path, nullptr);
}

bool MergeDrawingAt(CMorvekDoc& doc, const QString& path, const SpecStandardComponent* place,
                    const std::function<void(CMorvekDoc&)>& alsoInStep)
{
    // A step left open (that of a running command's next object) is ended
    // first: the merge is a step of its own.
    CUndoManager& undo = doc.GetDrawing().Undo();
    UndoTransaction::EndOpenStep(undo);
    // The merge records nothing as it reads; once it succeeded, its step
    // takes what it added (a merge that fails leaves no step).
    const MergeUndo merged(doc.GetDrawing());
    if (!doc.MergeFileAt(path, FormulaTable::MergeNothing, QString(), place))
        return false;
    UndoTransaction step(undo, kTextMergeStep);
    merged.Record(doc.GetDrawing());
    if (alsoInStep)
        alsoInStep(doc);
    (void)step.commit();
    doc.GetDrawing().RefreshAllBridges();
    doc.MarkChangedWithoutUndo(); // also a merge that added only empty layers
    BringUpToDate(doc);
    return true;
}

void BringUpToDate(CMorvekDoc& doc)
{
    doc.GetDrawing().UpdateAllElements();
    (void)doc.GetDrawing().Nodes().SetCacheValid(false);
    doc.GetDrawing().RefreshAllBridges();
}

QString ZoomText(double zoom)
{
    return platform::cformat("%6.3f", zoom);
}

std::optional<double> ZoomFromText(QStringView text)
{
    double value = 0.0;
    if (platform::readLeadingDouble(text, value) == 0)
        return std::nullopt;
    return value;
}
