#pragma once
// An interactive command of the view: one small class holding what the
// command needs between the user's inputs as typed members, run by the
// document's CInputRequest. The request calls Finish when the last step
// is filled, then AfterFinish (which may start another command on the same
// request), Draw after the view's paint and Move when the cursor moves
// during a drag step; each returns non-zero when it did its work.
//
// Adding a command: derive a class, give it a Finish (and whatever else it
// needs), and a start entry point that fills a RequestDescription and calls
// CInputRequest::Start with a new object of the class.
class CInputRequest;

namespace platform {
class Device;
}

class InteractiveCommand {
public:
    virtual ~InteractiveCommand() = default;

    // The last step was filled: do the work. Non-zero when the drawing
    // changed (a titled request then commits its undo step).
    virtual int Finish(CInputRequest&) { return 0; }
    virtual int AfterFinish(CInputRequest&) { return 0; }
    // A value step was typed: a command that remembers the value keeps it
    // now, also when it is cancelled before its last step.
    virtual void ValueTyped(CInputRequest&) {}
    // The overlay device, the null pen selected.
    virtual int Draw(CInputRequest&, platform::Device*) { return 0; }
    virtual int Move(CInputRequest&) { return 0; }
    // A click the current step did not take (no element of a kind it
    // accepts under the cursor): a command that picks one kind of element
    // says here which kind is to be clicked.
    virtual void ClickRefused(CInputRequest&) {}
    // The command draws a line that touches an arc given by the tangent key
    // before it has a point: the key over an arc then answers with the arc.
    virtual bool TouchesArcs() const { return false; }
};
