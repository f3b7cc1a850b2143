// The cuir's display list, its preview drawing and the fitted preview.
#include "element/Cuir.h"

#include "display/DisplayList.h"
#include "display/DrawContext.h"
#include "element/AnnotationGeometry.h"
#include "element/ElementNodes.h"
#include "element/FittedPreview.h"
#include "geometry/Angle.h"

using Annotation::UnitAt;

void CCuir::RebuildContour()
{
    // A clean list is kept as it is.
    if (!displayDirty)
        return;
    CNodePoint* current = CurrentNode();
    // Without a node it returns with displayDirty still set, so a later call tries again.
    if (!current)
        return;
    const die::coord c = ElementNodes::Position(*current);
    const die::coord d = UnitAt(angle);
    BeginContour();
    // The arc starts and ends at the same point, (r, 0) from the centre.
    displayList->AddArc(c, c + die::coord{radius, 0.0}, c + die::coord{radius, 0.0});
    // The wings start on the circle and run outward from r to r + w, one along d, the other along
    // −d.
    displayList->AddLine(c + d * radius, c + d * (radius + wingLength));
    displayList->AddLine(c - d * (radius + wingLength), c - d * radius);
    FinishContour();
}

void CCuir::Draw(DrawContext& dc)
{
    CNodePoint* current = CurrentNode();
    if (!dc.device || !current)
        return;
    const die::coord c = ElementNodes::Position(*current);
    const double a = Angle::Normalize(angle);
    // b is the direction opposite a, so the second wing mirrors the first through the centre.
    const double b = Angle::Normalize(a + Geom::kPi);
    dc.Line(c + UnitAt(a) * (radius + wingLength), c + UnitAt(a) * radius);
    dc.Line(c + UnitAt(b) * (radius + wingLength), c + UnitAt(b) * radius);
    const die::coord start = c + UnitAt(a) * radius;
    dc.Arc({c.x - radius, c.y + radius}, {c.x + radius, c.y - radius}, start, start);
}

double CCuir::DrawFitted(DrawContext& dc, const DeviceRect& rect)
{
    // The preview dialog sets the node; without it there is nothing to show.
    if (!PreviewNode(0))
        return 0.0;
    // The wings reach r + w from the node on each side, so a square of side 2(r + w) holds the
    // whole symbol; r = 21, w = 10 give 62.
    const double size = 2.0 * (radius + wingLength);
    FitPreview(dc, rect, ElementNodes::Position(*PreviewNode(0)), size, size);
    Draw(dc);
    return dc.scale;
}
