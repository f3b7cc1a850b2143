/*
 * Device keeps the drawing state (current position, arc direction, pen, brush, font, text colour
 * and alignment, background mode and colour) and hands its shapes to the draw primitives. Each
 * setter swaps in the new value with std::exchange and returns the old one, so a caller can put it
 * back afterwards. The drawing calls drop degenerate input before drawing, and lineTo and angleArc
 * move the current position to where their stroke ends.
 */
#include "platform/Device.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>

namespace platform {

namespace {

// The point as one 64-bit word, so that the position is stored in one
// write: a path's next line reads the whole position back at once, which
// the processor serves from one store but waits for when it was written in
// two halves.
DevicePoint Whole(int x, int y)
{
    static_assert(sizeof(DevicePoint) == sizeof(std::uint64_t));
    // Going through uint32_t keeps a negative coordinate's 32 bits without sign-extending into the
    // other half: -1 becomes 0xFFFFFFFF.
    const std::uint64_t first = static_cast<std::uint32_t>(x);
    const std::uint64_t second = static_cast<std::uint32_t>(y);
    // x always takes the half at the lower address; on a little-endian machine x=1, y=2 gives the
    // word 0x0000000200000001.
    const std::uint64_t word = std::endian::native == std::endian::little ? first | second << 32 : second | first << 32;
    return std::bit_cast<DevicePoint>(word);
}

} // namespace

DevicePoint pointOnCircle(DevicePoint centre, int radius, double degrees)
{
    const double a = degrees * std::numbers::pi / 180.0;
    // y is subtracted, so positive angles turn upward in device coordinates: centre (10,10),
    // radius 5 and 90 degrees give (10,5).
    return {centre.x + static_cast<int>(std::lround(radius * std::cos(a))),
            centre.y - static_cast<int>(std::lround(radius * std::sin(a)))};
}

DevicePoint Device::moveTo(int x, int y)
{
    // The previous position is returned so the caller can restore it.
    return std::exchange(position_, Whole(x, y));
}

void Device::lineTo(int x, int y)
{
    // The start is copied before position_ is overwritten, because drawLine needs both ends.
    const DevicePoint from = position_;
    position_ = Whole(x, y);
    drawLine(from, position_);
}

ArcDirection Device::setArcDirection(ArcDirection direction)
{
    return std::exchange(arcDirection_, direction);
}

void Device::arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd)
{
    drawArc({left, top}, {right, bottom}, {xStart, yStart}, {xEnd, yEnd});
}

void Device::angleArc(int x, int y, int radius, double startDegrees, double sweepDegrees)
{
    // A negative radius draws nothing and leaves the position where it was.
    if (radius < 0)
        return;
    const DevicePoint centre{x, y};
    const DevicePoint start = pointOnCircle(centre, radius, startDegrees);
    // The connecting line is drawn only when the arc does not already start at the current
    // position.
    if (start != position_)
        drawLine(position_, start);
    drawAngleArc(centre, radius, startDegrees, sweepDegrees);
    // The position ends where the sweep ends: centre (0,0), radius 5, start 0 and sweep 90 leave
    // it at (0,-5).
    position_ = pointOnCircle(centre, radius, startDegrees + sweepDegrees);
}

void Device::polygon(std::span<const DevicePoint> points)
{
    // Fewer than two points draw nothing.
    if (points.size() >= 2)
        drawPolygon(points);
}

void Device::rectangle(int left, int top, int right, int bottom)
{
    drawRectangle({left, top}, {right, bottom});
}

void Device::ellipse(int left, int top, int right, int bottom)
{
    drawEllipse({left, top}, {right, bottom});
}

Pen Device::selectPen(const Pen& pen)
{
    return std::exchange(pen_, pen);
}

Brush Device::selectBrush(const Brush& brush)
{
    return std::exchange(brush_, brush);
}

LogFont Device::selectFont(const LogFont& font)
{
    return std::exchange(font_, font);
}

ColorRef Device::setTextColor(ColorRef colour)
{
    return std::exchange(textColour_, colour);
}

unsigned Device::setTextAlign(unsigned align)
{
    return std::exchange(textAlign_, align);
}

BackgroundMode Device::setBkMode(BackgroundMode mode)
{
    return std::exchange(bkMode_, mode);
}

ColorRef Device::setBkColor(ColorRef colour)
{
    return std::exchange(bkColour_, colour);
}

void Device::textOut(int x, int y, const QString& text)
{
    if (!text.isEmpty())
        drawText({x, y}, text);
}

void Device::bitBlt(int x, int y, int width, int height, const Device& source, int xSource, int ySource)
{
    // A zero or negative size skips the copy.
    if (width > 0 && height > 0)
        copyFrom({x, y}, width, height, source, {xSource, ySource});
}

void Device::stretchPicture(int x, int y, int width, int height, const Picture& picture)
{
    if (width > 0 && height > 0)
        drawPicture({x, y}, width, height, picture);
}

} // namespace platform
