#pragma once
// Modify Bridge Positions, from the view's popup over a line, arc or
// ellipse: press the left button on one of its bridges, drag, release; the
// bridge moves to where it was released (the element then keeps its
// bridges by hand). Every move is its own undo step and the command waits
// for the next bridge of the same element until it is cancelled.
#include "command/CInputRequest.h"

class ViewInput;

namespace bridgemove {

constexpr int kCodeBridgeMove = 502;
constexpr int kTextTitle = 185;
// What the user does, in the bars while the command waits and drags.
constexpr int kTextPrompt = 2320;

// Starts the command on the element (which must be in the current
// section); nothing for null or an element not there.
void StartBridgeMove(ViewInput& view, CElement* element);

} // namespace bridgemove
