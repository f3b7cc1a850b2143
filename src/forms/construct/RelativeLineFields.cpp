/*
 * Turns the relative line dialog's inputs into a line. ClampDirection, DialDirection and the text
 * helpers shape the direction, LengthAlong derives a length from a typed length or from one
 * extent, and both Create paths end in AddFromPen. AddFromPen draws from the document's remembered
 * pen position inside one undo transaction. It then moves the pen to the line's end and passes the
 * step's serial and the old pen position to NotePenStep.
 */
#include "forms/construct/RelativeLineFields.h"

#include "document/MorvekDoc.h"
#include "options/LanguageTable.h"
#include "platform/CFormat.h"
#include "platform/Prompt.h"
#include "section/Section.h"
#include "section/UndoTransaction.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace dlg {

namespace {

// Below this a cosine or sine counts as 0: the extent fixes no length.
constexpr double kNoExtent = 1e-9;

double Radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

bool AddFromPen(CMorvekDoc& doc, double dx, double dy)
{
    Section* section = doc.GetDrawing().GetCurrentSection();
    if (!section)
        return false;
    double& penX = doc.Remembered().penX;
    double& penY = doc.Remembered().penY;
    UndoTransaction step(doc.GetDrawing().Undo(), kTextRelativeLineTitle, section);
    // The pen moves only after the line exists and the step has committed; when the section
    // refuses the line, the pen stays where it was.
    if (section->AddLine3(penX, penY, penX + dx, penY + dy, true, section->CurrentLineType()).AtEnd())
        return false;
    (void)step.commit(); // the line changed the drawing; the listener marked it
    // The old position is captured before the pen moves, so it can be passed along with the
    // committed step's serial.
    const double fromX = penX;
    const double fromY = penY;
    penX += dx;
    penY += dy;
    // The serial noted is that of the step NextUndo returns after the commit; with no such step,
    // nothing is noted.
    if (const UndoStep* added = doc.GetDrawing().Undo().NextUndo())
        doc.Remembered().NotePenStep(added->serial, fromX, fromY);
    return true;
}

} // namespace

double ClampDirection(double degrees)
{
    if (!std::isfinite(degrees))
        return 0.0;
    if (degrees >= -180.0 && degrees <= 180.0)
        return degrees;
    // Whole turns off, not a clamp: 270 points down as -90 does, where 180
    // would draw the line to the left.
    double turned = std::fmod(degrees, 360.0);
    // Examples: 540 gives fmod 180, which is kept; -270 stays -270 and plus 360 becomes 90; 190
    // becomes -170.
    if (turned > 180.0)
        turned -= 360.0;
    else if (turned < -180.0)
        turned += 360.0;
    return turned + 0.0; // no negative zero
}

QString DirectionText(double degrees)
{
    return platform::cformat("%6.3f", degrees);
}

QString PenText(double mm)
{
    return platform::cformat("%8.3f", mm);
}

double DialDirection(double dxPixels, double dyPixels)
{
    // The screen's y grows downwards, so dy is negated: a click straight above the centre at (0,
    // -10) gives atan2(10, 0), which is 90.
    double degrees = std::atan2(-dyPixels, dxPixels) * 180.0 / std::numbers::pi;
    if (degrees < 0.0)
        degrees += 360.0;
    // A tiny negative angle plus 360 can round to exactly 360, which folds back to 0 to keep the
    // result in [0, 360).
    return degrees >= 360.0 ? 0.0 : degrees + 0.0; // no negative zero
}

DirectionLength LengthAlong(double degrees, double length, double dX, double dY)
{
    const double a = Radians(degrees);
    // Only a length of 0 is derived, and dX takes precedence over dY. Example: 60 degrees with dX
    // 5 has a cosine of 0.5 and gives length 10. At ±90 degrees the cosine falls below kNoExtent,
    // so the input is Refused.
    if (length == 0.0) {
        if (dX != 0.0) {
            const double c = std::cos(a);
            if (std::abs(c) < kNoExtent)
                return {DirectionLength::Refused, 0.0};
            length = std::abs(dX / c);
        } else if (dY != 0.0) {
            const double s = std::sin(a);
            if (std::abs(s) < kNoExtent)
                return {DirectionLength::Refused, 0.0};
            length = std::abs(dY / s);
        } else {
            return {};
        }
    }
    // The negated comparison also turns NaN into Refused. It catches both a negative typed length
    // and a derived length that overflowed to infinity.
    if (!(length > 0.0) || !std::isfinite(length))
        return {DirectionLength::Refused, 0.0};
    return {DirectionLength::Length, length};
}

bool CreateByDirection(CMorvekDoc& doc, double degrees, double length, double dX, double dY)
{
    const DirectionLength along = LengthAlong(degrees, length, dX, dY);
    // Refused warns and then returns false; Nothing returns false without a message.
    if (along.outcome == DirectionLength::Refused)
        platform::warn(Translate(kTextRelativeLineRefused)); // a warning with OK only
    if (along.outcome != DirectionLength::Length)
        return false;
    const double a = Radians(degrees);
    return AddFromPen(doc, along.length * std::cos(a), along.length * std::sin(a));
}

bool CreateByOffset(CMorvekDoc& doc, double x, double y)
{
    return AddFromPen(doc, x, y);
}

} // namespace dlg
