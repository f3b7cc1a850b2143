#include "geometry/ArcExtremes.h"

#include "geometry/GeomBasics.h"

#include <algorithm>
#include <optional>

namespace Geom {
namespace {

// ArcExtreme with the sweep test of the circle's point handed in: onSweep(p).
// Always inline: with the axis and the side known where it is called, each
// of Fold's four extremes comes down to a few comparisons, and the views of
// a large die fold every arc.
template <class OnSweep>
[[gnu::always_inline]] inline double Extreme(double current, bool init, const die::coord& ps, const die::coord& pe, const die::coord& pc, double r,
               int axis, bool largest, OnSweep&& onSweep)
{
    const auto along = [axis](const die::coord& p) { return axis == 0 ? p.x : p.y; };
    const double first = init ? along(ps) : current;
    double result = largest ? std::max({first, along(ps), along(pe)}) : std::min({first, along(ps), along(pe)});
    die::coord extreme = pc;
    (axis == 0 ? extreme.x : extreme.y) += largest ? r : -r;
    const bool beyond = largest ? along(extreme) > result : along(extreme) < result;
    if (beyond && onSweep(extreme))
        result = along(extreme);
    return result;
}

constexpr double kTolerance = 0.01;

} // namespace

double ArcExtreme(double current, bool init, const die::coord& ps, const die::coord& pe, const die::coord& pc,
                  double r, int axis, bool largest)
{
    return Extreme(current, init, ps, pe, pc, r, axis, largest, [&](const die::coord& p) {
        return IsOnArcSweep(pc.x, pc.y, ps.x, ps.y, pe.x, pe.y, p.x, p.y, kTolerance);
    });
}

void ArcExtremes::Fold(const die::coord& start, const die::coord& end, const die::coord& centre, bool init,
                       const ArcDirections* directions)
{
    const double r = die::distance(centre, start);
    // The arc's sweep is worked out for the first point tested and kept
    // for the others, widened at the radius just taken.
    std::optional<ArcSweepTest> sweep;
    const auto onSweep = [&](const die::coord& p) {
        if (!sweep)
            sweep.emplace(centre.x, centre.y, start.x, start.y, end.x, end.y, kTolerance, r, directions);
        return sweep->Holds(p.x, p.y);
    };
    minX = Extreme(minX, init, start, end, centre, r, 0, false, onSweep);
    minY = Extreme(minY, init, start, end, centre, r, 1, false, onSweep);
    maxX = Extreme(maxX, init, start, end, centre, r, 0, true, onSweep);
    maxY = Extreme(maxY, init, start, end, centre, r, 1, true, onSweep);
}

} // namespace Geom
