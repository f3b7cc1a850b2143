#pragma once
// The plain shapes common-line cleaning compares: a line's two ends and an
// arc's circle with its cached angles, read once from the node table.
#include "geometry/BoundingBox.h"
#include "geometry/Coord.h"

#include <algorithm>

class CArc;
class CElement;
class CInstance;
class CLine;
class NodeTable;

namespace cleaning {

struct LineShape {
    die::coord s;
    die::coord e;
    double SquaredLength() const { return (e.x - s.x) * (e.x - s.x) + (e.y - s.y) * (e.y - s.y); }
};

// The arc runs clockwise from its start angle to its end angle.
struct ArcShape {
    die::coord centre;
    double radius = 0.0;
    double startAngle = 0.0;
    double endAngle = 0.0;
};

// The line's ends placed by the instance (none: where they stand); false
// when a node is missing.
bool ReadLine(NodeTable* nodes, const CLine& line, const CInstance* placement, LineShape& out);
// The arc recalculated; false when a node is missing.
bool ReadArc(NodeTable* nodes, CArc& arc, ArcShape& out);
// The arc placed by the instance: its centre and ends placed (the ends to
// `s` and `e`), its radius and angles worked out from them as the arc's
// recalculation does; false when a node is missing.
bool ReadPlacedArc(NodeTable* nodes, const CArc& arc, const CInstance& placement, ArcShape& out, die::coord& s,
                   die::coord& e);
// Two arcs of one circle (centres and radii within `tolerance` mm) whose
// sweeps share a stretch longer than `tolerance`: arcs that only meet end
// to end do not.
bool ShareArcTrack(const ArcShape& a, const ArcShape& b, double tolerance);

// A rule the cleaning makes in place of the source keeps the source's
// bridges as they were set: the way they are made, their count and width,
// and those placed by hand where they lay. shift: the length along the new
// rule to where the source begins; reversed: the source runs the other way.
void TakeBridges(CElement& made, CElement& source, double shift, bool reversed);

// The boxes the cleaning looks for partners in, widened by the reach of
// its tolerances: the corners' boxes extended one after the other, written
// out here, since the cleaning's index works a box out each time it reads it.
inline BoundingBox ReachOf(const LineShape& line, double reach)
{
    BoundingBox box;
    box.minX = std::min(std::min(std::min(line.s.x - reach, line.s.x + reach), line.e.x - reach), line.e.x + reach);
    box.minY = std::min(std::min(std::min(line.s.y - reach, line.s.y + reach), line.e.y - reach), line.e.y + reach);
    box.maxX = std::max(std::max(std::max(line.s.x - reach, line.s.x + reach), line.e.x - reach), line.e.x + reach);
    box.maxY = std::max(std::max(std::max(line.s.y - reach, line.s.y + reach), line.e.y - reach), line.e.y + reach);
    box.empty = false;
    return box;
}
inline BoundingBox ReachOf(const ArcShape& arc, double reach)
{
    const double r = arc.radius + reach;
    BoundingBox box;
    box.minX = std::min(arc.centre.x - r, arc.centre.x + r);
    box.minY = std::min(arc.centre.y - r, arc.centre.y + r);
    box.maxX = std::max(arc.centre.x - r, arc.centre.x + r);
    box.maxY = std::max(arc.centre.y - r, arc.centre.y + r);
    box.empty = false;
    return box;
}

} // namespace cleaning
