/*
 * Gives text and dimension elements shared geometry: node extents, rectangle tests, a fitted
 * preview, a measured drawn box and direction helpers. DrawFitted and DrawnBox both draw the
 * element through a DrawContext. The first fits the element's extents into a preview rectangle.
 * The second draws once, unfitted, on a recording device and reads the box back from the recorded
 * calls. Turned is built on UnitAt, and ReadingDirection flips a vector so that text reads left to
 * right.
 */
#include "element/AnnotationGeometry.h"

#include "display/DrawContext.h"
#include "element/ElementNodes.h"
#include "element/FittedPreview.h"
#include "geometry/GeomConstants.h"
#include "platform/DrawingObjects.h"
#include "platform/RecordingDevice.h"

#include <algorithm>
#include <cmath>

namespace Annotation {

double NodesExtent(const CElement& element, std::span<CNodePoint* const> nodes, double start, int axis,
                   bool largest)
{
    double value = start;
    for (CNodePoint* node : nodes) {
        if (!node)
            continue;
        const die::coord p = ElementNodes::ExtentPosition(element, *node);
        const double v = axis == 0 ? p.x : p.y;
        value = largest ? std::max(value, v) : std::min(value, v);
    }
    return value;
}

bool NodesInRect(CElement& element, std::span<CNodePoint* const> nodes, double x1, double y1, double x2,
                 double y2, int mode)
{
    // This dereferences the node, so the callers below test for null first.
    const auto inside = [&](CNodePoint* node) { return ElementNodes::IsInRect(*node, x1, y1, x2, y2); };
    switch (mode) {
    case 1: return std::any_of(nodes.begin(), nodes.end(), [&](CNodePoint* n) { return n && inside(n); });
    case 2: return std::all_of(nodes.begin(), nodes.end(), [&](CNodePoint* n) { return !n || inside(n); });
    case 3:
        // Each extent is seeded with the opposite edge of the rectangle, so a result other than
        // that edge means the element passes that edge.
        return element.GetMinX(x2, false) != x2 && element.GetMaxX(x1, false) != x1
            && element.GetMinY(y2, false) != y2 && element.GetMaxY(y1, false) != y1;
    default: return false;
    }
}

double DrawFitted(CElement& element, DrawContext& dc, const DeviceRect& rect, std::span<const die::coord> extra)
{
    double minX = element.GetMinX(0.0, true);
    double maxX = element.GetMaxX(0.0, true);
    double minY = element.GetMinY(0.0, true);
    double maxY = element.GetMaxY(0.0, true);
    for (const die::coord& p : extra) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // For example, x extents 2 to 10 give a centre x of 6 and a width of 8.
    FitPreview(dc, rect, die::coord((minX + maxX) * 0.5, (minY + maxY) * 0.5), std::fabs(maxX - minX),
               std::fabs(maxY - minY));
    element.Draw(dc);
    // This is the scale that FitPreview set in the context, read after drawing.
    return dc.scale;
}

std::vector<die::coord> DrawnBox(CElement& element, const CInstance& placement)
{
    // Device units per millimetre of the measuring pass: fine enough that the
    // truncation to whole units is lost in the fit.
    constexpr double kUnitsPerMm = 1000.0;
    platform::RecordingDevice device;
    DrawContext dc(&device, placement, false, false, {0, 0});
    dc.scale = kUnitsPerMm;
    element.Draw(dc);
    std::vector<platform::DevicePoint> points;
    // The box takes both ends of each recorded line and the two points each arc call records.
    for (const platform::RecordedLine& line : device.lines())
        points.insert(points.end(), {line.from, line.to});
    for (const platform::RecordedCall& arc : device.callsOf(platform::RecordedCall::Kind::Arc))
        points.insert(points.end(), {arc.points[0], arc.points[1]});
    // A pass that records no line or arc yields an empty vector rather than a box at the origin.
    if (points.empty())
        return {};
    // The device axes run against the model's where the drawing is mirrored.
    const int mirror = DrawContext::GetMirrorFlags();
    // For example, device x 2500 under MirrorX gives -2.5 mm.
    const double sx = (mirror & DrawContext::MirrorX) ? -1.0 / kUnitsPerMm : 1.0 / kUnitsPerMm;
    const double sy = (mirror & DrawContext::MirrorY) ? -1.0 / kUnitsPerMm : 1.0 / kUnitsPerMm;
    // Both corners start at a recorded point, not at 0, so a box lying away from the origin stays
    // correct.
    die::coord low(sx * points.front().x, sy * points.front().y);
    die::coord high = low;
    for (const platform::DevicePoint& p : points) {
        const die::coord m(sx * p.x, sy * p.y);
        low = {std::min(low.x, m.x), std::min(low.y, m.y)};
        high = {std::max(high.x, m.x), std::max(high.y, m.y)};
    }
    return {low, high};
}

double PlacementTurn(const DrawContext& dc)
{
    // An identity placement gives 0 whatever its stored angle, which is in degrees.
    return dc.placement.identity ? 0.0 : Geom::DegToRad(dc.placement.angle);
}

die::coord ReadingDirection(const die::coord& d)
{
    // For example, (0, 1) becomes (0, -1) and (-1, 0) becomes (1, 0).
    if (d.x > 0.0 || (d.x == 0.0 && d.y <= 0.0))
        return d;
    return die::coord{-d.x, -d.y};
}

die::coord Turned(const die::coord& v, double radians)
{
    return v.ComplexProduct(UnitAt(radians));
}

die::coord UnitAt(double radians)
{
    return {std::cos(radians), std::sin(radians)};
}

} // namespace Annotation
