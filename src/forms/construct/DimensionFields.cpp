/*
 * Implements the dimension dialog's state rules and its OK. StartCommand flags a reset and presets
 * the kind, and the next Open clears everything, keeping only an angle or radius preset.
 * ControlsFor and DimensionOkEnabled decide which controls show and whether OK is offered.
 * AddDimensionFromState turns picked or typed points into nodes and adds the measure in one undo
 * step. A radius dimension uses the held arc's centre and start nodes instead of the point picks,
 * with the circle's companion for both.
 */
#include "forms/construct/DimensionFields.h"

#include "document/MorvekDoc.h"
#include "element/Arc.h"
#include "element/ElementTypes.h"
#include "element/Measure.h"
#include "platform/Prompt.h"
#include "section/Section.h"
#include "section/UndoTransaction.h"

#include <algorithm>

namespace dlg {

const ElementTypeId kCircleElementType = ElementTypeId::Arc;

bool DimensionState::TakeCircle(const CElement* element, int companion)
{
    // Only a CArc is taken; for any other element the held circle stays as it was.
    const auto* arc = dynamic_cast<const CArc*>(element);
    if (!arc)
        return false;
    circleCentre = arc->GetCenterNode();
    circleStart = arc->GetStartNode();
    circleCompanion = companion;
    return true;
}

void DimensionState::StartCommand(int presetKind)
{
    reset = true;
    kind = presetKind;
}

void DimensionState::Open()
{
    if (!reset)
        return;
    // For example, StartCommand(kDimHorizontal) then Open leaves kind kDimAligned, while
    // kDimRadius stays kDimRadius.
    const int preset = kind == kDimAngle || kind == kDimRadius ? kind : kDimAligned;
    *this = {};
    kind = preset;
    // Assigning {} set reset back to true; clearing it stops later opens from wiping the picks
    // until StartCommand asks again.
    reset = false;
}

DimensionControls ControlsFor(int kind)
{
    DimensionControls c;
    // Angle keeps the point picks and adds the centre; radius swaps the points for the circle
    // pick.
    if (kind == kDimAngle) {
        c.centre = true;
        c.centreCoords = true;
    } else if (kind == kDimRadius) {
        c.points = false;
        c.pointCoords = false;
        c.circle = true;
    }
    return c;
}

bool DimensionOkEnabled(const DimensionState& state)
{
    switch (state.kind) {
    case kDimRadius: return state.HasCircle();
    case kDimAngle: return state.first.Given() && state.second.Given() && state.centre.Given();
    default: return state.first.Given() && state.second.Given();
    }
}

int DimensionTitle(int kind)
{
    switch (kind) {
    case kDimHorizontal: return 117;
    case kDimVertical: return 118;
    case kDimAngle: return 49;
    case kDimRadius: return 192;
    default: return 48;
    }
}

bool AddDimensionFromState(CMorvekDoc& doc, const DimensionState& state)
{
    Section* section = doc.GetDrawing().GetCurrentSection();
    if (!section || !DimensionOkEnabled(state))
        return false;
    const bool radius = state.kind == kDimRadius;
    const std::array<int, 3> companions =
        radius ? std::array<int, 3>{state.circleCompanion, state.circleCompanion, 0}
               : std::array<int, 3>{state.first.companion, state.second.companion, state.centre.companion};
    // commit is reached only after AddMeasureAt adds something; every earlier return leaves the
    // step uncommitted.
    UndoTransaction step(doc.GetDrawing().Undo(), DimensionTitle(state.kind), section);
    // A typed point stands on the node found there, or on a new one.
    const auto nodeOf = [&doc](const DimensionNodePick& p) {
        return p.node >= 0 ? p.node : doc.GetDrawing().Nodes().AddPoint(p.x, p.y, true);
    };
    const int first = radius ? state.circleCentre : nodeOf(state.first);
    const int second = radius ? state.circleStart : nodeOf(state.second);
    const int centre = state.kind == kDimAngle ? nodeOf(state.centre) : -1;
    if (first < 0 || second < 0 || (state.kind == kDimAngle && centre < 0))
        return false;
    // One node counts as two points only when found in different placements, e.g. node 5 with
    // companions 0 and 1.
    if (first == second && companions[0] == companions[1]) {
        // The section adds no dimension of one point: said, not left to an
        // OK that seems to do nothing.
        platform::warn(CMeasure::OnePointRefusal());
        return false;
    }
    if (state.kind == kDimAngle && ((centre == first && companions[2] == companions[0])
                                    || (centre == second && companions[2] == companions[1]))) {
        platform::warn(CMeasure::CentreOnPointRefusal());
        return false;
    }
    if (section->AddMeasureAt(state.kind, state.posX, state.posY, first, second, centre, companions, true)
            .AtEnd())
        return false;
    (void)step.commit(); // the dimension changed the drawing; the listener marked it
    return true;
}

} // namespace dlg
