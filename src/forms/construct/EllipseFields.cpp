/*
 * Keeps the ellipse dialog's logic apart from its window. Open prepares the values each time the
 * dialog shows, EllipseOkEnabled gates OK, and AddEllipseFromValues adds the ellipse to the
 * current section inside one undo transaction. A successful add sets reset, so the next Open
 * starts from zeros with no pick remembered.
 */
#include "forms/construct/EllipseFields.h"

#include "document/MorvekDoc.h"
#include "section/Section.h"
#include "section/UndoTransaction.h"

#include <cmath>

namespace dlg {

void EllipseState::Open()
{
    if (reset) {
        values = {};
        pickMode = PickNone;
        firstPicked = secondPicked = 0.0;
        reset = false;
    }
    EllipseValues& v = values;
    // The field shows twelve digits: what it reads back is the picked value.
    const auto fill = [](double& axis, double& picked, bool pickedLast, double distance) {
        // An axis is refilled when its point was the last pick and it is still 0, or when it still
        // holds, within a relative 1e-9, what a pick wrote. A pick of 25 shown back as
        // 25.000000000001 is refilled; a typed 30 is kept.
        if ((pickedLast && axis == 0.0) || (picked != 0.0 && std::abs(axis - picked) <= 1e-9 * picked))
            axis = picked = distance;
    };
    // Example: centre (0, 0) and axis point (3, 4) give a second semi-axis of 5.
    fill(v.second, secondPicked, pickMode == PickAxis, std::hypot(v.axisX - v.cx, v.axisY - v.cy));
    fill(v.first, firstPicked, pickMode == PickSide, std::hypot(v.sideX - v.cx, v.sideY - v.cy));
}

bool EllipseOkEnabled(const EllipseValues& values)
{
    return values.first > 0.0 && values.second > 0.0;
}

double NormaliseRotation(double degrees)
{
    if (!std::isfinite(degrees))
        return 0.0;
    // Example: 720 gives fmod 0 and becomes 360, and -90 becomes 270. Exactly 0 and exactly 360
    // pass unchanged, and NaN or infinity gives 0.
    if (degrees > 360.0) {
        degrees = std::fmod(degrees, 360.0);
        if (degrees == 0.0)
            degrees = 360.0;
    } else if (degrees < 0.0) {
        degrees = std::fmod(degrees, 360.0);
        if (degrees < 0.0)
            degrees += 360.0;
    }
    return degrees + 0.0; // no negative zero
}

bool AddEllipseFromValues(CMorvekDoc& doc, EllipseState& state)
{
    EllipseValues& v = state.values;
    Section* section = doc.GetDrawing().GetCurrentSection();
    if (!section || !EllipseOkEnabled(v))
        return false;
    v.rotation = NormaliseRotation(v.rotation);
    UndoTransaction step(doc.GetDrawing().Undo(), kTextEllipseTitle, section);
    // An end iterator means the section added nothing, so the function returns false before the
    // commit, and reset stays as it was.
    if (section->AddEllipse3(v.cx, v.cy, v.first, v.second, v.rotation, true, section->CurrentArcLineType()).AtEnd())
        return false;
    (void)step.commit(); // the ellipse changed the drawing; the listener marked it
    state.reset = true;
    return true;
}

} // namespace dlg
