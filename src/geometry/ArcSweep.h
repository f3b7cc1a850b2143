#pragma once
// The plain facts of a circular arc given by its centre, start and end,
// running counter-clockwise from the end to the start (start equal to end
// within 1e-6 is a full circle): its radius, where it starts, how far it
// sweeps, its points along the way, the box it covers and whether it sweeps
// more than a half turn. Display figures, their output and the view's first
// build read an arc through these alone.
#include "geometry/BoundingBox.h"
#include "geometry/Coord.h"

namespace Geom {

struct ArcSweep {
    die::coord centre;
    die::coord start;
    die::coord end;
    double radius = 0.0;
    double startAngle = 0.0; // direction of the start from the centre
    double sweep = 0.0;      // counter-clockwise from the end to the start, 2π for a full circle
    bool fullCircle = false; // start and end agree within 1e-6

    static ArcSweep Of(const die::coord& centre, const die::coord& start, const die::coord& end);
    double Length() const { return radius * sweep; }
    // The point at distance d from the start, walking towards the end.
    die::coord PointAt(double d) const;
    // The end points and the points on the axes through the centre that
    // the arc passes.
    BoundingBox Box() const;
    // A piece of the circle this long, walked from a point of it, sweeps
    // more than a half turn.
    bool IsLong(double pieceLength) const;
    // The whole arc sweeps more than a half turn (a full circle does).
    bool IsLong() const { return fullCircle || IsLong(Length()); }
};

} // namespace Geom
