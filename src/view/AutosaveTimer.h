#pragma once
// The rule of a view's autosave timer: on each tick the drawing's copy is
// written when autosave is enabled, the drawing has unsaved changes, no edit
// state is open and nothing is being dragged (a node, a bridge). A command
// that waits for its next point or element (the drawing commands run until
// cancelled) does not hold the copy back, but its undo step is left open,
// so that its object stays one step. The copy leaves the drawing as it is
// (CMorvekDoc::AutoSave).
class CMorvekDoc;

class AutosaveTimer {
public:
    bool IsEnabled() const { return enabled_; }
    void Enable(bool on) { enabled_ = on; }

    // One tick: true when the copy was written. dragging: the running
    // command's step follows a drag of the mouse.
    bool OnTimer(CMorvekDoc& doc, bool dragging = false);

    // Autosave off for a scope (a file dialog, a save), then back as it was.
    class Pause {
    public:
        explicit Pause(AutosaveTimer& timer) : timer_(timer), was_(timer.enabled_) { timer.enabled_ = false; }
        ~Pause() { timer_.enabled_ = was_; }
        Pause(const Pause&) = delete;
        Pause& operator=(const Pause&) = delete;

    private:
        AutosaveTimer& timer_;
        bool was_;
    };

private:
    bool enabled_ = false;
};
