// The arc's display list, its preview drawing between the bridge gaps, its
// bridge marks, the fitted preview and its outline chords.
#include "element/Arc.h"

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
constexpr double kTwoPi = 2 * Geom::kPi;

struct DeviceBox {
    platform::DevicePoint a;
    platform::DevicePoint b;
};

// The device box of the circle about c.
DeviceBox CircleBox(const DrawContext& dc, const die::coord& c, double r)
{
    return {dc.ToDevice({c.x - r, c.y + r}), dc.ToDevice({c.x + r, c.y - r})};
}

void DrawArcPiece(DrawContext& dc, const DeviceBox& box, const die::coord& from, const die::coord& to)
{
    const platform::DevicePoint f = dc.ToDevice(from);
    const platform::DevicePoint t = dc.ToDevice(to);
    dc.ArcDevice(box.a.x, box.a.y, box.b.x, box.b.y, f.x, f.y, t.x, t.y);
}
} // namespace

void CArc::RebuildContour()
{
    if (!displayDirty || !TakeCurrentNodes())
        return;
    BeginContour();
    displayList->AddArc(Position(*currentCenter), Position(*currentStart), Position(*currentEnd), -1);
    FinishContour();
}

// The pieces are handed to the device from their far end to their near end:
// counter-clockwise in model terms, which the previews' clockwise arc
// direction on the mirrored Y axis draws.
void CArc::Draw(DrawContext& dc)
{
    if (!dc.device)
        return;
    const double length = GetFullLength();
    if (!currentCenter)
        return;
    const die::coord plainCentre = Position(*currentCenter);
    const die::coord centre = dc.placement.Transform(plainCentre);
    const DeviceBox box = CircleBox(dc, centre, radius);
    // A whole turn along a circle is its start: worked out a turn further,
    // the point may land a device unit beside it, and the device would draw
    // a sliver for the circle or leave a gap in it.
    const bool circle = IsFullCircle();
    const auto along = [&](double d) { return PointAlong(plainCentre, circle && d >= length ? 0.0 : d); };
    for (const DrawSegment& piece : GapSegments(length, bridges, DrawsGaps(dc))) {
        if (piece.kind != DrawSegment::Rule)
            continue;
        const die::coord near = dc.placement.Transform(along(piece.from));
        const die::coord far = dc.placement.Transform(along(piece.to));
        DrawArcPiece(dc, box, far, near);
    }
}

void CArc::DrawBridges(int highlighted, DrawContext& dc)
{
    Recalculate();
    if (!dc.device || !currentCenter)
        return;
    if (iAutoBridges == BridgeMode::ByCount && (autoCount == 0 || lBridges == 0.0))
        return;
    // On the copy they are drawn for: turned and moved by its placement.
    const die::coord plainCentre = Position(*currentCenter);
    const DeviceBox box = CircleBox(dc, dc.placement.Transform(plainCentre), radius);
    for (int i = 0; i < bridges.Count(); ++i) {
        SelectBridgePen(dc, i == highlighted);
        DrawArcPiece(dc, box, dc.placement.Transform(PointAlong(plainCentre, bridges[i].position + bridges[i].width)),
                     dc.placement.Transform(PointAlong(plainCentre, bridges[i].position)));
    }
}

double CArc::DrawFitted(DrawContext& dc, const DeviceRect& rect)
{
    CNodePoint* previewStart = PreviewNode(0);
    CNodePoint* previewCenter = PreviewNode(2);
    if (!previewStart || !previewCenter)
        return dc.scale;
    const die::coord c = Position(*previewCenter);
    const double r = die::distance(c, Position(*previewStart));
    FitPreview(dc, rect, c, 2 * r, 2 * r);
    Draw(dc);
    return dc.scale;
}

void CArc::AddToOutline(OutlineBuilder* builder, int flags, double n, int lineTypeFilter, const CInstance* instance)
{
    CNodePoint* s = ElementNodes::NodeOf(nodeTable, GetStartNode());
    CNodePoint* e = ElementNodes::NodeOf(nodeTable, GetEndNode());
    CNodePoint* c = ElementNodes::NodeOf(nodeTable, GetCenterNode());
    if (!s || !e || !c)
        return;
    const die::coord pc = Position(*c);
    const double r = die::distance(pc, Position(*s));
    // Fewer chords while they would be shorter than the shortest allowed,
    // lowered in whole steps as if one at a time.
    if (n > 2 && r * kTwoPi / n < CElement::kShortestOutlineChord) {
        n -= std::ceil(n - r * kTwoPi / CElement::kShortestOutlineChord);
        while (n > 2 && r * kTwoPi / n < CElement::kShortestOutlineChord)
            n -= 1;
    }
    if (!(n > 2))
        return;
    const double step = kTwoPi / n;
    const double thetaS = ElementNodes::Direction(*c, *s);
    const double thetaE = ElementNodes::Direction(*c, *e);
    double sweep = kTwoPi;
    if (GetStartNode() != GetEndNode()) {
        sweep = thetaS - thetaE;
        if (thetaE > thetaS)
            sweep += kTwoPi;
    }
    const die::coord placedCentre = ElementNodes::PositionIn(*c, instance);
    // A turned placement turns the arc about its placed centre as it turns
    // the ends of the lines beside it.
    const double turn = instance && !instance->identity ? Geom::DegToRad(instance->angle) : 0.0;
    const auto at = [&](double theta) {
        return placedCentre + die::coord{std::cos(theta + turn), std::sin(theta + turn)} * r;
    };
    die::coord reached = at(thetaS);
    // An arc a hair longer than whole steps (its nodes held to micrometres)
    // ends with its last step: a last chord shorter than the shortest
    // allowed would stand as a fork in the contour at the arc's end.
    for (int k = 1; (sweep - k * step) * r >= CElement::kShortestOutlineChord; ++k) {
        const die::coord next = at(thetaS - k * step);
        AddSegmentToOutline(builder, reached.x, reached.y, next.x, next.y, flags, lineTypeFilter, instance);
        reached = next;
    }
    const die::coord last = at(thetaE);
    AddSegmentToOutline(builder, reached.x, reached.y, last.x, last.y, flags, lineTypeFilter, instance);
}
