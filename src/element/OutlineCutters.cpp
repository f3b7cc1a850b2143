// Which segments the crossing search may let cut which.
#include "element/OutlineCutters.h"

#include "element/OutlineCrossingCuts.h"
#include "element/OutlineCrossingReach.h"

#include "geometry/GeomLinesCircles.h"

#include <algorithm>
#include <cmath>

namespace outlinecuts {

namespace {

// Lines that meet at a smaller sine than this may meet anywhere along
// their pieces, as far as rounding goes.
constexpr double kLeastSine = 1e-6;

bool Finite(const OutlineBuilder::Segment& s)
{
    return std::isfinite(s.from.x) && std::isfinite(s.from.y) && std::isfinite(s.to.x) && std::isfinite(s.to.y);
}

// The point lies within `tolerance` round the segment, as
// Geom::IsPointBetween takes it.
bool Round(const die::coord& p, const die::coord& from, const die::coord& to, double length, double tolerance)
{
    return die::distance(p, from) + die::distance(p, to) <= length + tolerance;
}

} // namespace

bool MayCut(const OutlineBuilder::Segment& cutter, const OutlineBuilder::Segment& cut)
{
    if (cutter.excluded || cut.excluded)
        return false;
    if (!Finite(cutter) || !Finite(cut))
        return true;
    const die::coord a = cutter.to - cutter.from;
    const die::coord b = cut.to - cut.from;
    // A piece along an axis stays on it exactly (the slope-form meeting
    // takes a vertical piece's x and a level piece's y as they stand), and
    // two pieces along one axis never meet.
    if (a.x == 0.0 && b.x == 0.0)
        return false;
    if (a.y == 0.0 && b.y == 0.0 && std::abs(a.x) > Geom::kVerticalExtent && std::abs(b.x) > Geom::kVerticalExtent)
        return false;
    // A piece is split only kSplitMargin from both its ends, at a point
    // within kOnSegment round it: a shorter segment never is.
    const double lengthA = die::distance(cutter.from, cutter.to);
    const double lengthB = die::distance(cut.from, cut.to);
    if (lengthB + kOnSegment < 2.0 * kSplitMargin * (1.0 - 1e-9))
        return false;
    // Every piece's ends lie on its segment's line within the meeting's
    // rounding, and so does a piece's line near the point where it is cut
    // (a piece is at least about kSplitMargin long): the point where two
    // pieces' lines meet lies within `off` of where the segments' lines meet.
    const double sine = std::abs(a.x * b.y - a.y * b.x) / (lengthA * lengthB);
    if (!(sine > kLeastSine))
        return true;
    const double farthest = std::max({std::abs(cutter.from.x), std::abs(cutter.from.y), std::abs(cutter.to.x),
                                      std::abs(cutter.to.y), std::abs(cut.from.x), std::abs(cut.from.y),
                                      std::abs(cut.to.x), std::abs(cut.to.y)});
    const double stray = 8.0 * (MeetingError(cutter.from, cutter.to, 1.0) + MeetingError(cut.from, cut.to, 1.0))
                         + 2.0 * Geom::kVerticalExtent + 1e-9 * (1.0 + farthest);
    const double off = 4.0 * stray / sine;
    if (!(off < 0.25 * kOnSegment))
        return true;
    const die::coord d = cut.from - cutter.from;
    const double t = (d.x * b.y - d.y * b.x) / (a.x * b.y - a.y * b.x);
    const die::coord p = cutter.from + a * t;
    // The point lies round both (a piece's round lies within its segment's)
    // and farther than kSplitMargin from the cut piece's ends, which lie
    // kSplitMargin or more from the segment's ends (or are those ends): far
    // enough from the segment's ends.
    const double slack = 4.0 * off;
    return Round(p, cutter.from, cutter.to, lengthA, kOnSegment + slack)
           && Round(p, cut.from, cut.to, lengthB, kOnSegment + slack) && die::distance(p, cut.from) >= kSplitMargin - slack
           && die::distance(p, cut.to) >= kSplitMargin - slack;
}

} // namespace outlinecuts
