/*
 * Builds the quick radial and parallel dimension commands. Each start function fills its steps and
 * passes them to the shared Start helper, which sets the code, the undo title and restart at step
 * 0, so after each finish the request begins again with its first pick. Each Finish reads the
 * filled steps, adds one measure to the current section through AddMeasureXY, and returns 0 when
 * the result is at its end (no dimension added), else 1.
 */
#include "command/QuickDimensionCommands.h"

#include "command/CInputRequest.h"
#include "command/RequestSetup.h"
#include "command/ViewInput.h"
#include "element/Arc.h"
#include "element/ElementTypes.h"
#include "element/Measure.h"
#include "element/NodeTable.h"
#include "platform/Prompt.h"
#include "section/Section.h"

namespace quickdimensions {

namespace {

// The radius of the picked arc, from its centre to its start, its text at
// the point of step 1.
class RadialDimensionCommand : public InteractiveCommand {
public:
    int Finish(CInputRequest& request) override;
};
// The aligned dimension between the first two points, its text at the third.
class ParallelDimensionCommand : public InteractiveCommand {
public:
    int Finish(CInputRequest& request) override;
};

using requestsetup::CurrentSection;
using requestsetup::PointStep;

// Copies the steps so the caller's description stays untouched, then adds the fields both quick
// dimensions share.
void Start(ViewInput& view, int code, const RequestDescription& steps, std::unique_ptr<InteractiveCommand> command)
{
    CInputRequest* request = view.Request();
    if (!request)
        return;
    RequestDescription d = steps;
    d.commandCode = code;
    d.title = kTextTitle;
    d.restartStep = 0;
    request->Start(view, d, std::move(command));
}

} // namespace

void StartRadial(ViewInput& view)
{
    RequestDescription d;
    // The arc step is built by hand and limited to arcs, so Finish's cast to CArc should hold; it
    // still checks for null.
    InputStep& arc = d.Add();
    arc.accepted = InputElement;
    arc.prompt = kTextPickArc;
    arc.SetAllowedTypes({ElementTypeId::Arc});
    d.Add(PointStep(kTextPosition));
    Start(view, kCodeRadial, d, std::make_unique<RadialDimensionCommand>());
}

void StartParallel(ViewInput& view)
{
    RequestDescription d;
    d.Add(PointStep(kTextFirstPoint));
    d.Add(PointStep(kTextSecondPoint));
    d.Add(PointStep(kTextPosition));
    Start(view, kCodeParallel, d, std::make_unique<ParallelDimensionCommand>());
}

int RadialDimensionCommand::Finish(CInputRequest& request)
{
    Section* section = CurrentSection(request);
    const InputStep* picked = request.GetStep(0);
    const InputStep* position = request.GetStep(1);
    auto* arc = picked ? dynamic_cast<CArc*>(picked->element) : nullptr;
    if (!section || !arc || !position)
        return 0;
    // The radius runs from the centre node to the start node: a centre at (10, 0) and a start at
    // (10, 25) give a radius of 25, its text at the step-1 point.
    const die::coord c = section->Point(arc->GetCenterNode());
    const die::coord s = section->Point(arc->GetStartNode());
    return section->AddMeasureXY(DimensionKind::Radial, position->x, position->y, c.x, c.y, s.x, s.y, 0.0, 0.0, true)
                   .AtEnd()
               ? 0
               : 1;
}

int ParallelDimensionCommand::Finish(CInputRequest& request)
{
    Section* section = CurrentSection(request);
    const InputStep* first = request.GetStep(0);
    const InputStep* second = request.GetStep(1);
    const InputStep* position = request.GetStep(2);
    if (!section || !first || !second || !position)
        return 0;
    // Two points the node table would merge into one leave no length to dimension, so the user is
    // warned and nothing is added.
    if (NodeTable::PositionsMerge({first->x, first->y}, {second->x, second->y})) {
        // The second click on the first point: said, not a click that seems
        // to do nothing.
        platform::warn(CMeasure::OnePointRefusal());
        return 0;
    }
    return section
                   ->AddMeasureXY(DimensionKind::Aligned, position->x, position->y, first->x, first->y, second->x,
                                  second->y, 0.0, 0.0, true)
                   .AtEnd()
               ? 0
               : 1;
}

} // namespace quickdimensions
