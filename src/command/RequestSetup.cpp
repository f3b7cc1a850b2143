/*
 * Fills the step and description records that commands hand to a request, and maps points between
 * the layout's copies and the design. Each step builder sets the prompt and accepted kind, plus
 * the fields its kind needs (snaps, drag start, value label, allowed types, linked step).
 * SilentPick builds a description that starts without a dialog and returns to it. IntoDesign and
 * OntoCopy look up the placement by number among the section's surface copies and, without one,
 * give the point back unchanged.
 */
#include "command/RequestSetup.h"

#include "command/ViewInput.h"
#include "geometry/PlacementList.h"
#include "platform/Prompt.h"
#include "section/Section.h"

namespace requestsetup {

RequestDescription Describe(int code, int title, int restart)
{
    RequestDescription d;
    d.commandCode = code;
    d.title = title;
    d.restartStep = restart;
    return d;
}

InputStep PointStep(int prompt, int snapFlags)
{
    InputStep step;
    step.prompt = prompt;
    step.accepted = InputPoint;
    step.snapFlags = snapFlags;
    return step;
}

InputStep DragStep(int prompt, int button, double x, double y)
{
    InputStep step;
    step.prompt = prompt;
    step.accepted = InputDrag;
    step.dragButton = button;
    // The drag's start and the step's current point both begin at the given point, so the step
    // holds it until the pointer moves.
    step.dragStartX = step.x = x;
    step.dragStartY = step.y = y;
    return step;
}

InputStep ValueStep(int prompt, int label, double defaultValue)
{
    InputStep step;
    step.prompt = prompt;
    step.accepted = InputValue;
    step.valuePrompt = label;
    step.defaultValue = defaultValue;
    return step;
}

InputStep ElementStep(int prompt, std::initializer_list<ElementTypeId> types)
{
    InputStep step;
    step.prompt = prompt;
    step.accepted = InputElement;
    // An empty list sets the count to -1, the value that accepts any type.
    if (types.size() != 0)
        step.SetAllowedTypes(types);
    else
        step.allowedTypeCount = -1;
    return step;
}

InputStep CrossingStep(int prompt, int linkedStep)
{
    // A crossing step snaps to crossings only, replacing the ordinary node, key and element snaps.
    InputStep step = PointStep(prompt, SnapCrossing);
    step.linkedStep = linkedStep;
    return step;
}

RequestDescription SilentPick(int accepted, int snapFlags)
{
    RequestDescription d;
    d.silentStart = true;
    d.backToDialog = true;
    InputStep& step = d.Add();
    step.accepted = accepted;
    step.snapFlags = snapFlags;
    // The dialog has gone: the bars say what the drawing waits for.
    if ((accepted & InputPoint) != 0)
        step.prompt = kTextPickAPoint;
    else if ((accepted & InputElement) != 0)
        step.prompt = kTextPickAnElement;
    return d;
}

Section* CurrentSection(const CInputRequest& request)
{
    CMorvekDoc* doc = request.GetDocument();
    return doc ? doc->GetDrawing().GetCurrentSection() : nullptr;
}

namespace {

const Placement* CopyOf(const Section* section, int placement)
{
    // Numbers 0 or below name the design itself; otherwise the first surface copy with that
    // instance number is taken.
    if (!section || placement <= 0)
        return nullptr;
    for (const Placement& replica : section->get_surface())
        if (replica.instance == placement)
            return &replica;
    return nullptr;
}

} // namespace

die::coord IntoDesign(const Section* section, int placement, const die::coord& p)
{
    const Placement* copy = CopyOf(section, placement);
    // Unplace takes the copy's point back into the design's frame; Place in OntoCopy goes the
    // other way.
    return copy ? copy->Unplace(p) : p;
}

die::coord OntoCopy(const Section* section, int placement, const die::coord& p)
{
    const Placement* copy = CopyOf(section, placement);
    return copy ? copy->Place(p) : p;
}

bool PickedOnOneCopy(const InputStep& first, const InputStep& second)
{
    // Equal placement numbers, both 0 included, count as one copy.
    if (first.placement == second.placement)
        return true;
    platform::warn(QStringLiteral("The two elements were picked on different copies of the layout: a rule of "
                                  "one copy cannot be joined to a rule of another.\n"
                                  "Pick both on the design or both on one copy."));
    return false;
}

} // namespace requestsetup
