// Whether an outline has room in its figure: moved inwards by more than the
// figure holds, the trimmed rule comes out inside out or as a doubled line.
#include "edit/OutlineOffset.h"

#include "geometry/Angle.h"
#include "geometry/GeomBasics.h"
#include "geometry/GeomConstants.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// A rule enclosing no more than this (mm²) encloses nothing: a doubled line.
constexpr double kNoArea = 1e-6;
// A point of the rule no more than this (mm) beyond the distance from a part
// of the contour other than its own lies where the room closes.
constexpr double kAtDistance = 1e-6;
// Sides' ends this far apart (mm) left a corner open.
constexpr double kOpenCorner = 1e-9;
// Arc ends this close (mm) make a whole circle, as for the merged chords.
constexpr double kFullTurn = 0.003;
// Where along a side of the rule a point is tried: the middle first.
constexpr double kTried[] = {0.5, 0.25, 0.75};

double Direction(const die::coord& p, const die::coord& centre)
{
    return Geom::VectorAngle(p.y - centre.y, p.x - centre.x);
}

// A change of direction brought into (−π, π].
double Turn(double change)
{
    const double a = Angle::Normalize(change);
    return a > Geom::kPi ? a - Geom::kTwoPi : a;
}

// Twice the area an arc walked from `from` through the sweep adds beside the
// origin (Green's theorem), the chord's share included.
double ArcArea2(const die::coord& centre, const die::coord& from, const die::coord& to, double sweep)
{
    const double r = die::distance(from, centre);
    return die::cross(centre, to - from) + r * r * sweep;
}

// A point of the arc at the share of its sweep.
die::coord OnArc(const die::coord& centre, const die::coord& from, double sweep, double share)
{
    const double a = Direction(from, centre) + sweep * share;
    return centre + die::coord{std::cos(a), std::sin(a)} * die::distance(from, centre);
}

} // namespace

std::vector<OutlineOffset::Piece> OutlineOffset::Pieces() const
{
    std::vector<Piece> pieces;
    pieces.reserve(static_cast<std::size_t>(builder_.Count()));
    for (int i = 0; i < builder_.Count(); ++i) {
        const Segment& s = builder_.GetSegment(i);
        Piece p{s.from, s.to, {}, IsArcSegment(i), 0.0};
        if (p.arc) {
            p.centre = Centre(i);
            // Arcs are fed clockwise; a reversed one is walked the other way.
            const bool whole = die::distance(s.from, s.to) < kFullTurn;
            const double from = Direction(s.from, p.centre);
            const double to = Direction(s.to, p.centre);
            p.sweep = s.directionFlag ? (whole ? Geom::kTwoPi : Angle::Normalize(to - from))
                                      : -(whole ? Geom::kTwoPi : Angle::Normalize(from - to));
        }
        pieces.push_back(p);
    }
    return pieces;
}

bool OutlineOffset::HasRoom(const std::vector<Piece>& contour, bool moveLeft, double distance) const
{
    // Each side is checked against the contour's part it was moved from;
    // a rule that lost sides (an arc shrunk to a point makes none) is not.
    const int count = builder_.Count();
    if (count == 0 || static_cast<std::size_t>(count) != contour.size())
        return true;
    double contourArea2 = 0.0;
    for (std::size_t j = 0; j < contour.size(); ++j) {
        const Piece& p = contour[j];
        contourArea2 += p.arc ? ArcArea2(p.centre, p.from, p.to, p.sweep) : die::cross(p.from, p.to);
        contourArea2 += die::cross(p.to, contour[(j + 1) % contour.size()].from);
    }
    // Outwards there is always room; a contour walked counter-clockwise
    // (its area above 0) has its inside on the left.
    if (contourArea2 == 0.0 || moveLeft != (contourArea2 > 0.0))
        return true;
    // Each side of the rule with its sweep as walked (0 for a line): an arc's
    // trimmed ends moved along its circle from where its contour's lay, so
    // its sweep follows them past its own other end.
    std::vector<double> sweeps(contour.size(), 0.0);
    double area2 = 0.0;
    bool reversed = false;
    bool open = false;
    for (int i = 0; i < count; ++i) {
        const Segment& s = builder_.GetSegment(i);
        const Piece& p = contour[static_cast<std::size_t>(i)];
        const die::coord& next = builder_.GetSegment((i + 1) % count).from;
        if (p.arc && !s.collapsed) {
            const double sweep = p.sweep + Turn(Direction(s.to, p.centre) - Direction(p.to, p.centre))
                - Turn(Direction(s.from, p.centre) - Direction(p.from, p.centre));
            sweeps[static_cast<std::size_t>(i)] = sweep;
            area2 += ArcArea2(p.centre, s.from, s.to, sweep);
            reversed = reversed || sweep * p.sweep < 0.0;
        } else {
            area2 += die::cross(s.from, s.to);
            reversed = reversed || (!p.arc && die::dot(s.to - s.from, p.to - p.from) < 0.0);
        }
        // The gaps between the sides are closed by straight joins.
        open = open || die::distance(s.to, next) > kOpenCorner;
        area2 += die::cross(s.to, next);
    }
    const double area = 0.5 * area2 * (contourArea2 > 0.0 ? 1.0 : -1.0);
    if (area > kNoArea && !reversed && !open)
        return true;
    if (!open && std::abs(area) <= kNoArea)
        return false;
    // Some of it turned against the contour (the teeth of a comb moved in by
    // more than half their width do, while its back keeps room), or corners
    // could not be trimmed (sides moved onto each other): a side that still
    // runs its contour's way with a point farther than the distance from all
    // the contour but the side's own part shows the rule encloses room. The
    // longest are tried first.
    const auto nearest = [&contour](const die::coord& q, std::size_t side) {
        double best = HUGE_VAL;
        for (std::size_t j = 0; j < contour.size(); ++j) {
            if (j == side)
                continue;
            const Piece& p = contour[j];
            double d = 0.0;
            if (!p.arc) {
                d = die::distance(q, Geom::NearestOnSegment(q, p.from, p.to));
            } else {
                const double start = Direction(p.from, p.centre);
                const double at = Direction(q, p.centre);
                const double along = p.sweep > 0.0 ? Angle::Normalize(at - start) : Angle::Normalize(start - at);
                d = std::abs(p.sweep) >= Geom::kTwoPi || along <= std::abs(p.sweep)
                    ? std::abs(die::distance(q, p.centre) - die::distance(p.from, p.centre))
                    : std::min(die::distance(q, p.from), die::distance(q, p.to));
            }
            best = std::min(best, d);
        }
        return best;
    };
    std::vector<std::pair<double, int>> kept;
    for (int i = 0; i < count; ++i) {
        const Segment& s = builder_.GetSegment(i);
        const Piece& p = contour[static_cast<std::size_t>(i)];
        const double sweep = sweeps[static_cast<std::size_t>(i)];
        if (s.collapsed || (p.arc ? sweep * p.sweep <= 0.0 : die::dot(s.to - s.from, p.to - p.from) <= 0.0))
            continue;
        const double length = p.arc ? std::abs(sweep) * die::distance(s.from, p.centre) : die::distance(s.from, s.to);
        kept.emplace_back(length, i);
    }
    std::sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [length, i] : kept) {
        const Segment& s = builder_.GetSegment(i);
        const Piece& p = contour[static_cast<std::size_t>(i)];
        for (const double share : kTried) {
            const die::coord q = p.arc ? OnArc(p.centre, s.from, sweeps[static_cast<std::size_t>(i)], share)
                                       : s.from + (s.to - s.from) * share;
            if (nearest(q, static_cast<std::size_t>(i)) > distance + kAtDistance)
                return true;
        }
    }
    return false;
}
