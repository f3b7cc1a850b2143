#include "command/ModifyApply.h"

#include "document/MorvekDoc.h"
#include "edit/SelectionTransforms.h"
#include "element/Element.h"
#include "element/Micrometres.h"
#include "element/NodeTransforms.h"
#include "geometry/Angle.h"
#include "geometry/BoundingBox.h"
#include "options/LanguageTable.h"
#include "platform/Prompt.h"
#include "section/Section.h"
#include "section/SectionLayout.h"
#include "section/UndoManager.h"

#include <array>
#include <utility>

namespace modifyapply {

namespace {

// The hole patterns of a copy run stay where they are: no copy of them is
// left behind, so sent on with the copies they would be moved, not copied.
void LeaveUncopiedInPlace(Section& section)
{
    for (CElement* e : section)
        if (e->IsSelected() && Section::IsNeverCopied(*e))
            e->SetSelection(0);
}

// Each transform works out the positions afresh, every node's cache
// dropped before it; the first one's drop is left out when the caller's
// pass over the nodes made it already (cachesDropped).
void Run(Drawing& drawing, const ModifyPlan& plan, bool detached, bool cachesDropped, UndoTransaction& tx)
{
    NodeTable& nodes = drawing.Nodes();
    const auto dropCaches = [&] {
        if (!std::exchange(cachesDropped, false))
            (void)nodes.SetCacheValid(false); // the old state is not needed
    };
    // Each transformation was checked before the step opened (Refusal); all
    // of them record into the caller's step.
    if (plan.rotate) {
        dropCaches();
        (void)(detached ? RotateSelectionDetached(drawing, plan.cx, plan.cy, plan.angle, tx)
                        : RotateSelectionConnected(drawing, plan.cx, plan.cy, plan.angle, tx)); // checked by IsValid
    }
    if (plan.scale) {
        dropCaches();
        (void)(detached ? ScaleSelectionDetached(drawing, plan.sx, plan.sy, plan.fx, plan.fy, tx)
                        : ScaleSelectionConnected(drawing, plan.sx, plan.sy, plan.fx, plan.fy, tx)); // checked by IsValid
    }
    if (plan.mirror) {
        dropCaches();
        (void)(detached ? MirrorSelectionDetached(drawing, plan.x1, plan.y1, plan.x2, plan.y2, tx)
                        : MirrorSelectionConnected(drawing, plan.x1, plan.y1, plan.x2, plan.y2, tx)); // checked by IsValid
    }
    if (plan.move) {
        dropCaches();
        (void)(detached ? MoveSelectionDetached(drawing, plan.dx, plan.dy, tx)
                        : MoveSelectionConnected(drawing, plan.dx, plan.dy, tx)); // checked by IsValid
    }
}

// Where the plan takes a point: rotated, scaled, mirrored, then moved.
die::coord Placed(const ModifyPlan& plan, die::coord p)
{
    if (plan.rotate)
        p = p + NodeTransforms::RotateOffset(p, plan.cx, plan.cy, plan.angle);
    if (plan.scale)
        p = p + NodeTransforms::ScaleOffset(p, plan.sx, plan.sy, plan.fx, plan.fy);
    if (plan.mirror)
        p = p + NodeTransforms::MirrorOffset(p, plan.x1, plan.y1, plan.x2, plan.y2);
    if (plan.move)
        p = p + die::coord{plan.dx, plan.dy};
    return p;
}

// The plan keeps every point of the box within what a node holds: each
// step maps the box onto a figure whose corners are its farthest points.
bool KeepsInRange(const ModifyPlan& plan, const SectionBorders& b)
{
    const std::array<die::coord, 4> corners{
        die::coord{b.left, b.bottom}, die::coord{b.left, b.top}, die::coord{b.right, b.bottom},
        die::coord{b.right, b.top}};
    for (const die::coord& corner : corners) {
        const die::coord to = Placed(plan, corner);
        if (!nodeunits::ToMicrometres(to.x) || !nodeunits::ToMicrometres(to.y))
            return false;
    }
    return true;
}

// A node holds its place in whole micrometres of an int32 (±2147 m): a
// selection taken beyond that would keep the nodes that cannot go there
// where they are, so the run would change nothing or tear the selection.
// The box of every node's stored place (found by the pass that drops the
// caches) bounds the selection; only when the plan cannot keep that box in
// range, or the box is not known, is the selection's own box worked out,
// a walk over the selection that a large die would pay on every move.
bool StaysInRange(const ModifyPlan& plan, const Section& section, const NodeTable::StoredBox& stored)
{
    if (stored.known && stored.minX <= stored.maxX
        && KeepsInRange(plan, SectionBorders{.left = stored.minX / 1000.0, .top = stored.maxY / 1000.0,
                                             .right = stored.maxX / 1000.0, .bottom = stored.minY / 1000.0}))
        return true;
    return KeepsInRange(plan, section.GetSelectedBorders());
}

// The plan leaves every point of the box where it is, to within half a
// micrometre (a node's unit): a copy so made would lie on the original.
bool LeavesInPlace(const ModifyPlan& plan, const SectionBorders& b)
{
    constexpr double kSamePlace = 0.0005;
    for (const die::coord corner : {die::coord{b.left, b.bottom}, die::coord{b.left, b.top},
                                    die::coord{b.right, b.bottom}, die::coord{b.right, b.top}}) {
        if (die::distance(Placed(plan, corner), corner) >= kSamePlace)
            return false;
    }
    return true;
}

} // namespace

QString ModifyPlan::Refusal() const
{
    // CanMoveOrRotate: all three numbers finite.
    const bool finite = (!rotate || CanMoveOrRotate(cx, cy, angle))
                        && (!scale || (CanMoveOrRotate(sx, sy, fx) && CanMoveOrRotate(fy, 0.0, 0.0)))
                        && (!mirror || (CanMoveOrRotate(x1, y1, x2) && CanMoveOrRotate(y2, 0.0, 0.0)))
                        && (!move || CanMoveOrRotate(dx, dy, 0.0));
    if (!finite)
        return QStringLiteral("A value on the modify pages is not a number.\nNothing was changed.");
    if (scale && !CanScale(sx, sy, fx, fy))
        return QStringLiteral("A scale factor of 0 would flatten the selection to a line or a point.\n"
                              "Nothing was changed: type a factor other than 0.");
    if (mirror && !CanMirror(x1, y1, x2, y2))
        return QStringLiteral("The two points of the mirror axis are the same point, so they give no axis.\n"
                              "Nothing was changed: pick or type two different points.");
    return {};
}

bool TakesWholeDesign(Section& section)
{
    bool any = false;
    for (CElement* e : section) {
        if (e->IsDieBoard() || e->GetNotInstanced())
            continue;
        if (!e->IsSelected())
            return false;
        any = true;
    }
    return any;
}

namespace {

// A placement (turn about its centre c, then offset d) takes the centre the
// plan gives c and the offset the plan gives d as a vector; a mirroring
// plan turns the other way.
void TakeCopiesAlong(Section& section, const ModifyPlan& plan)
{
    const die::coord origin = Placed(plan, {0.0, 0.0});
    const die::coord ex = Placed(plan, {1.0, 0.0}) - origin;
    const die::coord ey = Placed(plan, {0.0, 1.0}) - origin;
    const bool mirrors = ex.x * ey.y - ex.y * ey.x < 0.0;
    for (int i = 0; i < section.GetInstanceCount(); ++i) {
        CInstance& placement = section.GetInstance(i);
        if (placement.identity)
            continue; // it places nothing, wherever the design stands
        const die::coord centre = Placed(plan, {placement.centreX, placement.centreY});
        const die::coord offset =
            Placed(plan, {placement.centreX + placement.dx, placement.centreY + placement.dy}) - centre;
        placement.centreX = centre.x;
        placement.centreY = centre.y;
        placement.dx = offset.x;
        placement.dy = offset.y;
        if (mirrors && placement.angle != 0.0)
            placement.angle = Angle::NormalizeDegrees(-placement.angle);
    }
    SectionBorders& kept = section.CleanedDesign();
    if (!kept.noElement) {
        BoundingBox box;
        for (const die::coord corner : {die::coord{kept.left, kept.bottom}, die::coord{kept.left, kept.top},
                                        die::coord{kept.right, kept.bottom}, die::coord{kept.right, kept.top}})
            box.Extend(Placed(plan, corner));
        kept = SectionBorders{.left = box.minX, .top = box.maxY, .right = box.maxX, .bottom = box.minY};
    }
    section.KeepInstancesAboutCenter(section.GetLayoutBorders());
}

} // namespace

void SettleCopies(Section& section, const ModifyPlan& plan, bool wholeDesign)
{
    if (section.GetInstanceCount() <= 1)
        return; // without copies the middle turns nothing, and is not worked out
    if (wholeDesign)
        TakeCopiesAlong(section, plan);
    else
        (void)section.SetCenterOfInstances(); // always true
}

bool Apply(CMorvekDoc& doc, const ModifyPlan& plan, bool copy)
{
    Section* section = doc.GetDrawing().GetCurrentSection();
    if (!section)
        return false;
    // A refused value (a scale factor of 0, an axis of one point, a number
    // that is not finite) would leave the run half done: nothing changes,
    // and the user is told why rather than left with an OK that did nothing.
    const QString refusal = plan.Refusal();
    if (!refusal.isEmpty()) {
        platform::warn(refusal);
        return false;
    }
    if (plan.scale && !ScalesItsArcs(*section, plan.fx, plan.fy)) {
        platform::warn(QStringLiteral("The X and Y scale factors differ, and the selection holds arcs or circles: "
                                      "scaled so, a circle would become an ellipse, which an arc cannot be.\n"
                                      "Nothing was changed: type equal factors, or scale without the arcs and "
                                      "circles."));
        return false;
    }
    if (copy && !section->SelectionCopiesSomething()) {
        platform::warn(Translate(Section::kTextNeverCopied));
        return false;
    }
    // An affine plan that keeps the selection's box keeps every point in it.
    if (copy && LeavesInPlace(plan, section->GetSelectedBorders())) {
        platform::warn(QStringLiteral("These values leave the selection where it is, so the copy would lie on "
                                      "the original and the die would have each of its rules twice.\n"
                                      "Nothing was copied: type a distance, an angle, a scale or an axis that "
                                      "moves the copy."));
        return false;
    }
    UndoTransaction tx(doc.GetDrawing().Undo(), kTextUndoTitle, section);
    NodeTable& nodes = doc.GetDrawing().Nodes();
    // The look for a rotated node also drops the caches for the first
    // transform, one pass over the nodes instead of two; not for a copy,
    // which is made from the positions as they stand.
    bool cachesDropped = !copy;
    NodeTable::StoredBox stored; // not known unless the caches are dropped here
    const bool rotated = cachesDropped ? nodes.DropCachesFindingRotated(&stored) : nodes.AnyNodeRotated();
    // A rotated node stands where its rotation takes it, not at its stored
    // place. Refused before the question on the rotated nodes, which the
    // user would answer for nothing; the open step is dropped with tx.
    stored.known = stored.known && !rotated;
    if (!StaysInRange(plan, *section, stored)) {
        platform::warn(QStringLiteral("These values would take the selection farther than 2147 m from the origin, "
                                      "beyond what a drawing holds.\nNothing was changed."));
        return false;
    }
    if (rotated) {
        if (platform::ask(Translate(kTextConvertRotated), QString(), platform::PromptButtons::YesNo,
                          platform::PromptIcon::Question)
            != platform::PromptResult::Yes) {
            doc.EndModifyState();
            return false;
        }
        nodes.ConvertAll(3);
        cachesDropped = false; // the conversion left the positions it worked out
    }
    if (copy) {
        section->DuplicateAll(true);
        LeaveUncopiedInPlace(*section);
    }
    section->PrepareSelElements(Section::SelectionEdit::Transform);
    // Each transform leaves every node's cache cleared or, where it copied
    // the nodes, holding the places worked out afresh (SelectionTransforms).
    const SectionLayout layout = KeepLayout(*section);
    const bool wholeDesign = section->GetInstanceCount() > 1 && TakesWholeDesign(*section);
    // Rules drawn or deleted since the layout was made may have moved the
    // middle of the design; the copies take it first, staying where they
    // are, so that only what this run changes moves them.
    if (section->GetInstanceCount() > 1)
        section->KeepInstancesAboutCenter(section->GetLayoutBorders());
    Run(doc.GetDrawing(), plan, doc.moveDetached || copy, cachesDropped, tx);
    // The copies follow, undone with the elements.
    SettleCopies(*section, plan, wholeDesign);
    if (section->GetInstanceCount() > 1 && !IsLayoutOf(*section, layout))
        doc.GetDrawing().Undo().AddLayout(layout);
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
