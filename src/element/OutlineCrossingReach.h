#pragma once
// The reach of a segment in the outline builder's crossing search
// (OutlineBuilder::SplitAtCrossings): the box within which it can cross
// another, from the bound of the rounding of the test that tells a
// crossing. The groups of segments that can touch (OutlineBuilder::ReachBox)
// widen the same box. Inline: the search takes it for every piece it cuts.
#include "element/OutlineBoxes.h"
#include "element/OutlineCrossingCuts.h"

#include "geometry/Coord.h"
#include "geometry/GeomLinesCircles.h"

#include <algorithm>
#include <cmath>

namespace outlinecuts {

// A bound of the rounding of a slope-form line meeting, per unit of
// |y| + |slope| |x|: sixteen times the unit roundoff.
inline constexpr double kRoundoff = 16.0 * 1.1102230246251565e-16;
// The most rounding error (mm) with which a segment keeps a thin reach.
inline constexpr double kThinError = 1e-4;

// The rounding error E with which the slope-form meeting (Geom::SolveLineLine)
// puts a point on the segment's line, for points up to `margin` beyond its
// box: about the unit roundoff times |y| + |slope| |x|; a vertical line's x
// is taken exactly, within its tilt of Geom::kVerticalExtent.
inline double MeetingError(const die::coord& from, const die::coord& to, double margin)
{
    const double reachX = std::max(std::abs(from.x), std::abs(to.x)) + margin + 1.0;
    const double reachY = std::max(std::abs(from.y), std::abs(to.y)) + margin + 1.0;
    const double dx = std::abs(to.x - from.x);
    return dx <= Geom::kVerticalExtent ? 2.0 * Geom::kVerticalExtent + kRoundoff * reachY
                                       : kRoundoff * (reachY + std::abs(to.y - from.y) / dx * reachX);
}

// The box within which a crossing with the segment can lie. Crossing takes
// points up to kOnSegment longer round than the segment: an ellipse no
// wider than `side` beside it (plus rounding). A long rule's ellipse is
// millimetres wide, but the point Crossing tests is where the two lines
// meet, worked out in slope form (Geom::SolveLineLine): it lies on the
// first line within a rounding error E of that line's own (MeetingError),
// and within E1 + E2 of the second.
// Along its line it lies no farther than kOnSegment / 2 beyond an end.
// So a segment whose E is at most kThinError reaches kOnSegment / 2 +
// E + kThinError beside its box: a pair of such segments that cross lies
// within the sum of the two; against a segment of larger E (steeper, far
// from the origin), which reaches its ellipse plus its E, the sum covers
// the point on either side. The smaller of the two reaches is kept.
// length: the segment's, die::distance(from, to).
inline OutlineBox CrossingReach(const die::coord& from, const die::coord& to, double length)
{
    const double side = 0.5 * std::sqrt((length + kOnSegment) * (length + kOnSegment) - length * length);
    const double farthest = std::max({std::abs(from.x), std::abs(from.y), std::abs(to.x), std::abs(to.y)});
    const double slack = 1e-6 + 1e-9 * farthest;
    const double ellipse = side + kOnSegment + slack;
    double r = ellipse;
    if (length >= kOnSegment && std::isfinite(ellipse)) {
        // Where the point can lie: within the ellipse's box.
        const double error = MeetingError(from, to, ellipse);
        if (error <= kThinError)
            r = std::min(ellipse, 0.5 * kOnSegment + error + kThinError + slack);
        else
            r = ellipse + error;
    }
    return {{std::min(from.x, to.x) - r, std::min(from.y, to.y) - r},
            {std::max(from.x, to.x) + r, std::max(from.y, to.y) + r}};
}

} // namespace outlinecuts
