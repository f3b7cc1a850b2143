#pragma once
// The Rotate page's rotation with the mouse: the current section's
// selection turns about the page's centre as the pointer goes round it,
// shown where it would go while the pointer moves, and a left click turns
// it there in one undo step (the modify sheet's, on copies when the sheet
// makes copies). The turn counts from where the pointer first shows after
// the start, so the selection never jumps. It is a command of the engine,
// waiting with its prompt in the bars: a click, Esc, the middle button or
// another command ends it, and a click that turned nothing changes nothing.
#include "command/InteractiveCommand.h"
#include "geometry/Coord.h"

#include <optional>

class ViewInput;

namespace rotatebymouse {

// The request's command code: the sheet's end code of the rotation.
constexpr int kCodeRotateByMouse = 211;
// The bars while the rotation waits for its click.
constexpr int kTextPrompt = 365;

class RotateByMouseCommand : public InteractiveCommand {
public:
    // pressed: started from a left-button press whose release is still to
    // come (the click that picked the element to turn); that release is not
    // the click that ends the rotation.
    RotateByMouseCommand(const die::coord& centre, bool copy, bool pressed)
        : centre_(centre), copy_(copy), pressed_(pressed)
    {
    }

    // Follows the pointer (the step's point).
    int Move(CInputRequest& request) override;
    // The selection where the turn takes it, and a line from the centre to
    // the pointer.
    int Draw(CInputRequest& request, platform::Device* dc) override;
    // The click: turns the selection by the angle it gives and ends the
    // rotation; 0 when it turned nothing. The release of the press the
    // rotation started in leaves it waiting.
    int Finish(CInputRequest& request) override;

    // The turn so far, counter-clockwise in degrees [0, 360).
    double Degrees() const { return degrees_; }

private:
    die::coord centre_;
    bool copy_;
    bool pressed_;
    // The pointer's direction from the centre when the rotation took hold
    // (radians); none until the pointer shows away from the centre.
    std::optional<double> from_;
    double degrees_ = 0.0;
};

// Starts the rotation about the centre (mm); copy: the sheet's copies;
// pressed: see RotateByMouseCommand.
void Start(ViewInput& view, const die::coord& centre, bool copy, bool pressed);

} // namespace rotatebymouse
