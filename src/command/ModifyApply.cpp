#include "command/ModifyApply.h"

#include "document/MorvekDoc.h"
#include "edit/SelectionTransforms.h"
#include "element/Element.h"
#include "options/LanguageTable.h"
#include "platform/Prompt.h"
#include "section/Section.h"

namespace modifyapply {

namespace {

void Run(Drawing& drawing, const ModifyPlan& plan, bool detached, UndoTransaction& tx)
{
    NodeTable& nodes = drawing.Nodes();
    // Each transformation was checked before the step opened (IsValid); all
    // of them record into the caller's step.
    if (plan.rotate) {
        (void)nodes.SetCacheValid(false); // the old state is not needed
        (void)(detached ? RotateSelectionDetached(drawing, plan.cx, plan.cy, plan.angle, tx)
                        : RotateSelectionConnected(drawing, plan.cx, plan.cy, plan.angle, tx)); // checked by IsValid
    }
    if (plan.scale) {
        (void)nodes.SetCacheValid(false); // the old state is not needed
        (void)(detached ? ScaleSelectionDetached(drawing, plan.sx, plan.sy, plan.fx, plan.fy, tx)
                        : ScaleSelectionConnected(drawing, plan.sx, plan.sy, plan.fx, plan.fy, tx)); // checked by IsValid
    }
    if (plan.mirror) {
        (void)nodes.SetCacheValid(false); // the old state is not needed
        (void)(detached ? MirrorSelectionDetached(drawing, plan.x1, plan.y1, plan.x2, plan.y2, tx)
                        : MirrorSelectionConnected(drawing, plan.x1, plan.y1, plan.x2, plan.y2, tx)); // checked by IsValid
    }
    if (plan.move) {
        (void)nodes.SetCacheValid(false); // the old state is not needed
        (void)(detached ? MoveSelectionDetached(drawing, plan.dx, plan.dy, tx)
                        : MoveSelectionConnected(drawing, plan.dx, plan.dy, tx)); // checked by IsValid
    }
}

} // namespace

bool ModifyPlan::IsValid() const
{
    return (!rotate || CanMoveOrRotate(cx, cy, angle)) && (!scale || CanScale(sx, sy, fx, fy))
           && (!mirror || CanMirror(x1, y1, x2, y2)) && (!move || CanMoveOrRotate(dx, dy));
}

bool Apply(CMorvekDoc& doc, const ModifyPlan& plan, bool copy)
{
    Section* section = doc.GetDrawing().GetCurrentSection();
    // A refused value (a scale factor of 0, an axis of one point, a number
    // that is not finite) would leave the run half done: nothing changes.
    if (!section || !plan.IsValid())
        return false;
    UndoTransaction tx(doc.GetDrawing().Undo(), kTextUndoTitle, section);
    if (doc.GetDrawing().Nodes().AnyNodeRotated()) {
        if (platform::ask(Translate(kTextConvertRotated), QString(), platform::PromptButtons::YesNo,
                          platform::PromptIcon::Question)
            != platform::PromptResult::Yes) {
            doc.EndModifyState();
            return false;
        }
        doc.GetDrawing().Nodes().ConvertAll(3);
    }
    if (copy)
        section->DuplicateAll(true);
    section->PrepareSelElements(Section::SelectionEdit::Transform);
    // Each transform leaves every node's cache cleared or, where it copied
    // the nodes, holding the places worked out afresh (SelectionTransforms).
    Run(doc.GetDrawing(), plan, doc.moveDetached || copy, tx);
    doc.GetDrawing().RefreshAllBridges();
    section->AddSelElementsToUndo(false);
    tx.commit(); // marks the drawing modified
    return true;
}

int SelectedCount(const CMorvekDoc& doc)
{
    const Section* section = doc.GetDrawing().GetCurrentSection();
    return section ? section->GetSelectedCount() : 0;
}

void Select(CElement& element)
{
    element.SetSelection(1);
}

void Deselect(CMorvekDoc& doc)
{
    if (Section* section = doc.GetDrawing().GetCurrentSection())
        section->Deselect();
}

} // namespace modifyapply
