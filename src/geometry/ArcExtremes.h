#pragma once
// The extremes of a circular arc as an element's extents measure them: the
// larger and the smaller of its ends along each axis, or the circle's point
// on that side where the arc's sweep reaches it (within 0.01). An arc's own
// extents and a layer's borders taken from the points a figure build read
// for the arc give the same values through this one routine.
#include "geometry/Coord.h"
#include "geometry/GeomBasics.h"

namespace Geom {

// The arc from its start and end about its centre, counter-clockwise from
// the end to the start (GeomBasics.h, IsOnArcSweep). With init the arc's own
// extremes; otherwise each of the four widened to hold the arc's.
struct ArcExtremes {
    double minX = 0.0;
    double minY = 0.0;
    double maxX = 0.0;
    double maxY = 0.0;

    // With directions, the ends' directions from the centre the caller has
    // worked out already (an arc element keeps them from its last
    // recalculation): the same values, without an arc tangent.
    void Fold(const die::coord& start, const die::coord& end, const die::coord& centre, bool init,
              const ArcDirections* directions = nullptr);
};

// One extreme along the axis (0 x, 1 y), the largest or the smallest, of the
// arc of radius r; current joins in unless init.
double ArcExtreme(double current, bool init, const die::coord& start, const die::coord& end, const die::coord& centre,
                  double r, int axis, bool largest);

} // namespace Geom
