// The line's display list, its preview drawing with bridge gaps and arrow
// heads, its bridge marks, the fitted preview and its outline segment.
#include "element/Line.h"

#include "display/DisplayList.h"
#include "display/DrawContext.h"
#include "element/DrawSegments.h"
#include "element/FittedPreview.h"
#include "element/ElementNodes.h"
#include "geometry/Geom.h"
#include "geometry/Instance.h"
#include "platform/DrawingObjects.h"

#include <cmath>

using ElementNodes::Position;

namespace {
// The arrow line types; any other line type draws no arrow heads.
constexpr int kArrowAtStart = 17;
constexpr int kArrowAtEnd = 18;
constexpr int kArrowsAtBoth = 19;
constexpr double kArrowLength = 5.0; // mm
constexpr double kArrowSpread = 0.25; // radians either side of the line

// Folds an angle into [0, 2π) by adding or taking away whole turns, e.g. -0.25 becomes 2π - 0.25 ≈
// 6.033. The loops run once per turn, so only angles near that range are cheap.
double Reduced(double a)
{
    while (a >= 2 * Geom::kPi)
        a -= 2 * Geom::kPi;
    while (a < 0.0)
        a += 2 * Geom::kPi;
    return a;
}

// An open "V" of two strokes meeting at the tip, opening towards theta.
void DrawArrowHead(DrawContext& dc, const die::coord& tip, double theta)
{
    // The strokes leave the tip at 0.25 rad either side of theta and are 5 long, so the "V" opens
    // towards theta.
    const double a = Reduced(theta - kArrowSpread);
    const double b = Reduced(theta + kArrowSpread);
    // Moving to the end of the first stroke lets both strokes draw as one path through the tip.
    dc.device->moveTo(dc.ToDevice(tip + die::coord{std::cos(a), std::sin(a)} * kArrowLength));
    dc.LineToPoint(tip);
    dc.LineToPoint(tip + die::coord{std::cos(b), std::sin(b)} * kArrowLength);
}
} // namespace

void CLine::RebuildContour()
{
    // A clean display list is kept as it is; with a node missing, the old contour also stays.
    if (!displayDirty)
        return;
    const Ends ends = CurrentNodes();
    if (!ends)
        return;
    BeginContour();
    displayList->AddLine(Position(*ends.start), Position(*ends.end), -1);
    FinishContour();
}

void CLine::Draw(DrawContext& dc)
{
    if (!dc.device)
        return;
    const Ends ends = CurrentNodes();
    if (!ends)
        return;
    const die::coord plainStart = Position(*ends.start);
    const die::coord plainEnd = Position(*ends.end);
    // s and e are placed on the drawn copy; the plain positions are kept for the arrow directions,
    // which get the copy's turn added.
    const die::coord s = dc.placement.Transform(plainStart);
    const die::coord e = dc.placement.Transform(plainEnd);
    const bool gaps = DrawsGaps(dc);
    const double length = die::distance(s, e);
    // With gaps, a line whose placed ends coincide draws nothing. Without gaps, at() returns s for
    // a zero length, so there is no division by zero.
    if (!gaps || Geom::PointsDiffer(s, e)) {
        const auto at = [&](double d) { return length > 0.0 ? s + (e - s) * (d / length) : s; };
        // GapSegments splits the length at the bridges; only the Rule pieces are stroked. For
        // example, with length 10, a distance of 2.5 maps to a quarter of the way along.
        for (const DrawSegment& piece : GapSegments(length, bridges, gaps)) {
            if (piece.kind == DrawSegment::Rule)
                dc.Line(at(piece.from), at(piece.to));
        }
    }

    // The placement angle is in degrees, e.g. 90 adds π/2; an identity placement adds nothing.
    const double turn = dc.placement.identity ? 0.0 : dc.placement.angle * Geom::kPi / 180.0;
    if (LineType == kArrowAtStart || LineType == kArrowsAtBoth) {
        // At the start the V opens towards the end, so it points out of the line; at the end it
        // opens towards the start.
        const die::coord d = plainEnd - plainStart;
        DrawArrowHead(dc, s, Reduced(Geom::VectorAngle(d.y, d.x) + turn));
    }
    if (LineType == kArrowAtEnd || LineType == kArrowsAtBoth) {
        const die::coord d = plainStart - plainEnd;
        DrawArrowHead(dc, e, Reduced(Geom::VectorAngle(d.y, d.x) + turn));
    }
}

void CLine::DrawBridges(int highlighted, DrawContext& dc)
{
    if (!dc.device)
        return;
    const Ends ends = CurrentNodes();
    if (!ends)
        return;
    const die::coord s = Position(*ends.start);
    const die::coord e = Position(*ends.end);
    // A zero-length line is skipped because the length divides below.
    if (!Geom::PointsDiffer(s, e))
        return;
    const double length = die::distance(s, e);
    // On the copy they are drawn for: turned and moved by its placement.
    const auto at = [&](double d) { return dc.placement.Transform(s + (e - s) * (d / length)); };
    // Bridge positions and widths are distances along the untransformed line. A highlighted index
    // of -1 matches no bridge.
    for (int i = 0; i < bridges.Count(); ++i) {
        SelectBridgePen(dc, i == highlighted);
        dc.device->moveTo(dc.ToDevice(at(bridges[i].position)));
        const platform::DevicePoint to = dc.ToDevice(at(bridges[i].position + bridges[i].width));
        dc.SelectLineTo(to.x, to.y);
    }
}

double CLine::DrawFitted(DrawContext& dc, const DeviceRect& rect)
{
    CNodePoint* previewStart = PreviewNode(0);
    CNodePoint* previewEnd = PreviewNode(1);
    // Without both preview nodes nothing is drawn and the current scale is returned.
    if (!previewStart || !previewEnd)
        return dc.scale;
    const die::coord s = Position(*previewStart);
    const die::coord e = Position(*previewEnd);
    // The fit centres on the midpoint with the absolute spans, e.g. (0,0)-(40,10) gives the centre
    // (20,5) and spans 40 and 10.
    FitPreview(dc, rect, (s + e) / 2.0, std::fabs(s.x - e.x), std::fabs(s.y - e.y));
    Draw(dc);
    return dc.scale;
}

void CLine::AddToOutline(OutlineBuilder* builder, int flags, double, int lineTypeFilter, const CInstance* instance)
{
    // The outline always uses the table's nodes (never the preview ones), placed in the instance.
    // A straight segment needs no segments per turn.
    CNodePoint* s = ElementNodes::NodeOf(nodeTable, GetStartNode());
    CNodePoint* e = ElementNodes::NodeOf(nodeTable, GetEndNode());
    if (!s || !e)
        return;
    const die::coord a = ElementNodes::PositionIn(*s, instance);
    const die::coord b = ElementNodes::PositionIn(*e, instance);
    AddSegmentToOutline(builder, a.x, a.y, b.x, b.y, flags, lineTypeFilter, instance);
}
