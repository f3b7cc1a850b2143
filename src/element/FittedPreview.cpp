#include "element/FittedPreview.h"

#include "display/DrawContext.h"
#include "platform/DrawingObjects.h"

#include <algorithm>
#include <cmath>

void FitPreview(DrawContext& dc, const DeviceRect& rect, const die::coord& centre, double width, double height)
{
    constexpr double kFill = 0.9;
    const double byWidth = width > 0.0 ? kFill * std::abs(rect.right - rect.left) / width : 0.0;
    const double byHeight = height > 0.0 ? kFill * std::abs(rect.top - rect.bottom) / height : 0.0;
    if (width > 0.0 && height > 0.0)
        dc.scale = std::min(byWidth, byHeight);
    else if (width > 0.0)
        dc.scale = byWidth;
    else if (height > 0.0)
        dc.scale = byHeight;
    // The centre lands in the middle whichever way the axes run: the view's
    // Mirror turns the X axis of the previews too.
    const int mirror = DrawContext::GetMirrorFlags();
    const double sx = (mirror & DrawContext::MirrorX) ? -1.0 : 1.0;
    const double sy = (mirror & DrawContext::MirrorY) ? -1.0 : 1.0;
    dc.origin.x = platform::toDeviceUnits((rect.left + rect.right) / 2 - sx * dc.scale * centre.x);
    dc.origin.y = platform::toDeviceUnits((rect.top + rect.bottom) / 2 - sy * dc.scale * centre.y);
    // The elements hand their arcs from the end to the start, counter-
    // clockwise as they lie in the drawing: the device draws them that way
    // round while one axis is turned (the Y axis, as usual) and the other way
    // round once the view's Mirror has turned the X axis as well.
    if (dc.device)
        (void)dc.device->setArcDirection((sx < 0.0) == (sy < 0.0) ? platform::ArcDirection::Clockwise
                                                                    : platform::ArcDirection::CounterClockwise);
}
