/*
 * Backs two Manipulation dialogs without widgets. CopyToLayerChoice shows the drawing's layers
 * through LayerTable::RowOf, and Accept validates the selection and stores the target layer.
 * Apply, called after a successful Accept, copies the current layer's selection into the target in
 * one undo transaction. ConvertNodesChoice keeps its two options consistent and maps them to a
 * conversion mode, which it runs in one undo transaction.
 */
#include "forms/layers/LayerChoices.h"

#include "forms/layers/LayerTable.h"
#include "document/MorvekDoc.h"
#include "edit/LayerOperations.h"
#include "element/NodePoint.h"
#include "options/LanguageTable.h"
#include "platform/Prompt.h"
#include "section/Section.h"

namespace dlg {

int CopyToLayerChoice::RowCount() const
{
    return doc_.GetDrawing().GetSectionCount();
}

CopyToLayerChoice::Row CopyToLayerChoice::RowAt(int row) const
{
    // This dialog's Row has no locked cell, so only the name, visibility and current texts are
    // carried over.
    const LayerTable::Row r = LayerTable::RowOf(doc_, row, kTextShown, kTextHidden, kTextCurrent, 0);
    return {r.name, r.visible, r.active};
}

bool CopyToLayerChoice::Accept(const std::vector<int>& selectedRows)
{
    // Selections of zero rows or of several rows leave chosen null and lead to kTextChooseOne.
    Section* chosen = selectedRows.size() == 1 ? doc_.GetDrawing().GetSection(selectedRows.front()) : nullptr;
    const int refusal = !chosen                                ? kTextChooseOne
                      : chosen == doc_.GetDrawing().GetCurrentSection() ? kTextCurrentChosen
                                                            : 0;
    if (refusal != 0) {
        platform::warn(Translate(refusal));
        return false;
    }
    target_ = chosen;
    return true;
}

void CopyToLayerChoice::Apply()
{
    Section* from = doc_.GetDrawing().GetCurrentSection();
    if (from == nullptr || target_ == nullptr)
        return;
    // This is checked before the undo transaction opens, so a selection that copies nothing warns
    // and records no step.
    if (!from->SelectionCopiesSomething()) {
        platform::warn(Translate(Section::kTextNeverCopied));
        return;
    }
    UndoTransaction tx(doc_.GetDrawing().Undo(), kTextCopyToLayer, target_);
    CopySelectionToLayer(from, target_, selectCopies, tx);
    tx.commit();
}

void ConvertNodesChoice::SetToFixed(bool on)
{
    toFixed_ = on;
    if (!on)
        secondary_ = false;
}

void ConvertNodesChoice::SetSecondary(bool on)
{
    secondary_ = on;
    if (on)
        toFixed_ = true;
}

int ConvertNodesChoice::Mode() const
{
    if (!toFixed_)
        return 0;
    return secondary_ ? CNodePoint::ToRotated : CNodePoint::ToPlain;
}

int ConvertNodesChoice::Apply(CMorvekDoc& doc) const
{
    const int mode = Mode();
    if (mode == 0)
        return 0;
    UndoTransaction tx(doc.GetDrawing().Undo(), kTextUndoTitle);
    const int changed = doc.GetDrawing().Nodes().ConvertAll(mode);
    // The node cache is invalidated whether or not a node changed, and the count is returned only
    // when the transaction commits.
    doc.GetDrawing().Nodes().SetCacheValid(false);
    return tx.commit() ? changed : 0;
}

} // namespace dlg
