/*
 * Works out an arc's facts once in Of and answers from the stored values afterwards: the radius
 * and start direction from the centre, and the sweep from the two end directions. PointAt, Box and
 * IsLong read only those fields, so Of must fill them first.
 */
#include "geometry/ArcSweep.h"

#include "geometry/Angle.h"
#include "geometry/GeomBasics.h"
#include "geometry/GeomConstants.h"

#include <cmath>

namespace Geom {
namespace {

double DirectionOf(const die::coord& v)
{
    return Angle().FromVector(v).Radians();
}

} // namespace

ArcSweep ArcSweep::Of(const die::coord& centre, const die::coord& start, const die::coord& end)
{
    ArcSweep arc;
    arc.centre = centre;
    arc.start = start;
    arc.end = end;
    arc.radius = die::distance(centre, start);
    arc.startAngle = DirectionOf(start - centre);
    arc.fullCircle = !PointsDiffer(start, end);
    // Start angle minus end angle, normalized: a start at 90° and an end at 0° give a quarter
    // turn.
    arc.sweep = arc.fullCircle ? kTwoPi : Angle::Normalize(arc.startAngle - DirectionOf(end - centre));
    return arc;
}

die::coord ArcSweep::PointAt(double d) const
{
    // The angle falls as d grows, so the walk goes clockwise from the start towards the end.
    const double angle = Angle::Normalize(startAngle - d / radius);
    return {centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)};
}

BoundingBox ArcSweep::Box() const
{
    BoundingBox box;
    box.Extend(start);
    box.Extend(end);
    const die::coord chord = end - start;
    const die::coord axisPoints[4] = {{centre.x + radius, centre.y},
                                      {centre.x, centre.y + radius},
                                      {centre.x - radius, centre.y},
                                      {centre.x, centre.y - radius}};
    for (const die::coord& p : axisPoints)
        if (fullCircle || die::cross(chord, p - start) > 0.0)
            box.Extend(p);
    return box;
}

bool ArcSweep::IsLong(double pieceLength) const
{
    return pieceLength > radius * kPi;
}

} // namespace Geom
