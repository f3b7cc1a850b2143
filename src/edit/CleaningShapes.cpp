/*
 * Reads lines and arcs from the node table into plain shapes for the common-line cleaning, copies
 * a source rule's bridge settings onto the rule made in its place, and tests whether two arcs of
 * one circle overlap along their sweeps. Each reader checks every node it needs before writing any
 * output.
 */
#include "edit/CleaningShapes.h"

#include "element/Arc.h"
#include "element/ElementNodes.h"
#include "element/Line.h"
#include "geometry/Angle.h"
#include "geometry/Geom.h"
#include "geometry/Instance.h"

#include <cmath>
#include <vector>

namespace cleaning {

bool ReadLine(NodeTable* nodes, const CLine& line, const CInstance* placement, LineShape& out)
{
    CNodePoint* s = ElementNodes::NodeOf(nodes, line.GetStartNode());
    CNodePoint* e = ElementNodes::NodeOf(nodes, line.GetEndNode());
    if (!s || !e)
        return false;
    // out is written only once both nodes are found, so a failed read leaves it as it was.
    out.s = ElementNodes::PositionIn(*s, placement);
    out.e = ElementNodes::PositionIn(*e, placement);
    return true;
}

void TakeBridges(CElement& made, CElement& source, double shift, bool reversed)
{
    source.RefreshBridges();
    const int mode = source.GetBridgeMode();
    std::vector<Bridge> byHand;
    // Only hand-placed bridges are copied; in any other mode an empty list goes to the new rule
    // with the automatic count and width.
    if (mode == BridgeMode::ByHand) {
        const double length = source.GetFullLength();
        for (Bridge b : source.GetBridges()) {
            if (reversed)
                b.position = length - b.position - b.width;
            byHand.push_back(b);
        }
    }
    made.SetAutoBridges(source.GetAutoCount(), source.GetAutoWidth());
    made.SetBridgeMode(mode);
    made.SetBridges(byHand);
    made.ValidateCustomBridges(-shift);
    made.RefreshBridges();
}

bool ReadArc(NodeTable* nodes, CArc& arc, ArcShape& out)
{
    CNodePoint* c = ElementNodes::NodeOf(nodes, arc.GetCenterNode());
    // The start and end nodes are only checked for presence; the radius and angles come from the
    // arc itself after Recalculate.
    if (!c || !ElementNodes::NodeOf(nodes, arc.GetStartNode()) || !ElementNodes::NodeOf(nodes, arc.GetEndNode()))
        return false;
    arc.Recalculate();
    out.centre = ElementNodes::Position(*c);
    out.radius = arc.GetRadius();
    out.startAngle = arc.GetStartAngle();
    out.endAngle = arc.GetEndAngle();
    return true;
}

bool ReadPlacedArc(NodeTable* nodes, const CArc& arc, const CInstance& placement, ArcShape& out, die::coord& s,
                   die::coord& e)
{
    CNodePoint* centre = ElementNodes::NodeOf(nodes, arc.GetCenterNode());
    CNodePoint* start = ElementNodes::NodeOf(nodes, arc.GetStartNode());
    CNodePoint* end = ElementNodes::NodeOf(nodes, arc.GetEndNode());
    if (!centre || !start || !end)
        return false;
    out.centre = ElementNodes::PositionIn(*centre, &placement);
    s = ElementNodes::PositionIn(*start, &placement);
    // A start node that is also the end node gives equal angles, which ShareArcTrack reads as a
    // whole circle.
    e = end == start ? s : ElementNodes::PositionIn(*end, &placement);
    // The radius is measured from the placed centre to the placed start.
    out.radius = die::distance(s, out.centre);
    out.startAngle = Geom::VectorAngle(s.y - out.centre.y, s.x - out.centre.x);
    out.endAngle = end == start ? out.startAngle : Geom::VectorAngle(e.y - out.centre.y, e.x - out.centre.x);
    return true;
}

bool ShareArcTrack(const ArcShape& a, const ArcShape& b, double tolerance)
{
    // A radius below the tolerance is refused, which also keeps margin at most 1 radian.
    if (die::distance(a.centre, b.centre) >= tolerance || std::abs(a.radius - b.radius) >= tolerance
        || a.radius < tolerance)
        return false;
    // Clockwise from a's start: a's own sweep, b's start and b's end; a
    // sweep of 0 is a whole circle.
    const double sweep = Angle::Normalize(a.startAngle - a.endAngle);
    const double ownB = Angle::Normalize(b.startAngle - b.endAngle);
    if (sweep == 0.0 || ownB == 0.0)
        return true;
    const double start = Angle::Normalize(a.startAngle - b.startAngle);
    const double end = Angle::Normalize(a.startAngle - b.endAngle);
    // The tolerance in mm turned into radians on a's circle: radius 10 and tolerance 0.01 give
    // 0.001.
    const double margin = tolerance / a.radius;
    // b starts within a, short of a's end, or runs on past a's start.
    return start < sweep - margin || (start > end && end > margin);
}

} // namespace cleaning
