#pragma once
// The kinds of steps most commands fill (a point, a typed value, a picked
// element of given types, a crossing) and the description every command
// starts from.
#include "command/CInputRequest.h"
#include "geometry/Coord.h"

#include <initializer_list>

class Section;

namespace requestsetup {

// The snaps of an ordinary point step: nodes, the point keys, elements.
constexpr int kPointSnap = SnapNode | SnapKeys | SnapElement;

// A description with its command code, undo title (−1 none) and restart
// step (−1 ends after one finish); the steps are added by the caller.
RequestDescription Describe(int code, int title, int restart);

InputStep PointStep(int prompt, int snapFlags = kPointSnap);
// A value step: the prompt, the value dialog's label and the value it
// offers.
InputStep ValueStep(int prompt, int label, double defaultValue);
// An element step accepting the type ids listed (none listed: any type).
InputStep ElementStep(int prompt, std::initializer_list<ElementTypeId> types);
// A point step snapping to the crossings of the element of the linked step.
InputStep CrossingStep(int prompt, int linkedStep);
// A drag step of the button (1 left, 2 right) begun at the point (mm), which
// it holds until the pointer moves.
InputStep DragStep(int prompt, int button, double x, double y);

// A dialog's pick: one step of the accepted kind with the snaps, started at
// once with the prompt of its kind ("Pick a point", "Pick an element"), no
// command code, no undo step; the exit key brings the dialog back (its
// after-finish runs with the step unfilled).
inline constexpr int kTextPickAPoint = 365;
inline constexpr int kTextPickAnElement = 195;
RequestDescription SilentPick(int accepted, int snapFlags = kPointSnap);

// The current section of the request's document; null without one.
Section* CurrentSection(const CInputRequest& request);

// A point shown in the layout copy of the placement number (0 the design
// itself), in the design's frame; and a point of the design where that copy
// shows it. The point as given for the design or a number no copy has.
die::coord IntoDesign(const Section* section, int placement, const die::coord& p);
die::coord OntoCopy(const Section* section, int placement, const die::coord& p);

// Whether two elements were picked on one copy of the layout (or both on the
// design); when not, the user is told that a rule of one copy cannot be
// joined to one of another, and the command leaves them as they are.
bool PickedOnOneCopy(const InputStep& first, const InputStep& second);

} // namespace requestsetup
