#include "geometry/ArcExtremes.h"

#include "geometry/GeomBasics.h"

#include <algorithm>

namespace Geom {

double ArcExtreme(double current, bool init, const die::coord& ps, const die::coord& pe, const die::coord& pc,
                  double r, int axis, bool largest)
{
    const auto along = [axis](const die::coord& p) { return axis == 0 ? p.x : p.y; };
    const double first = init ? along(ps) : current;
    double result = largest ? std::max({first, along(ps), along(pe)}) : std::min({first, along(ps), along(pe)});
    die::coord extreme = pc;
    (axis == 0 ? extreme.x : extreme.y) += largest ? r : -r;
    const bool beyond = largest ? along(extreme) > result : along(extreme) < result;
    if (beyond && IsOnArcSweep(pc.x, pc.y, ps.x, ps.y, pe.x, pe.y, extreme.x, extreme.y, 0.01))
        result = along(extreme);
    return result;
}

void ArcExtremes::Fold(const die::coord& start, const die::coord& end, const die::coord& centre, bool init)
{
    const double r = die::distance(centre, start);
    minX = ArcExtreme(minX, init, start, end, centre, r, 0, false);
    minY = ArcExtreme(minY, init, start, end, centre, r, 1, false);
    maxX = ArcExtreme(maxX, init, start, end, centre, r, 0, true);
    maxY = ArcExtreme(maxY, init, start, end, centre, r, 1, true);
}

} // namespace Geom
