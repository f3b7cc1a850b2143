#pragma once
// The table the outline builder's crossing search cuts
// (OutlineBuilder::SplitAtCrossings): every segment's pieces as they are
// cut, whether each is still there, the halves it was cut into and its
// reach, and the test that tells where one piece crosses another. The long
// rules' lineages (OutlineRuleLineages.h) read the same table. The test is
// inline: the search runs it for every pair it looks at.
#include "element/OutlineBoxes.h"
#include "element/OutlineBuilder.h"

#include "geometry/Coord.h"
#include "geometry/GeomBasics.h"
#include "geometry/GeomLinesCircles.h"

#include <cmath>
#include <cstddef>
#include <span>
#include <vector>

namespace outlinecuts {

// A crossing lies on a segment within this much (mm).
inline constexpr double kOnSegment = 0.01;
// A segment is split only this far (mm) from its ends.
inline constexpr double kSplitMargin = 0.02;

// A segment's ends while the crossing search cuts it, and the segment of
// the table it is a piece of.
struct Piece {
    die::coord from;
    die::coord to;
    int origin = 0;
};

// The meeting point of the two pieces' lines; false when they have none.
inline bool LinesMeet(const Piece& a, const Piece& b, die::coord& p)
{
    return Geom::SolveLineLine(a.from.x, a.from.y, a.to.x, a.to.y, b.from.x, b.from.y, b.to.x, b.to.y, p.x, p.y) != 0;
}

// The point lies on both pieces: their lines cross there.
inline bool OnBoth(const Piece& a, const Piece& b, const die::coord& p)
{
    return Geom::IsPointBetween(p.x, p.y, a.from.x, a.from.y, a.to.x, a.to.y, kOnSegment)
           && Geom::IsPointBetween(p.x, p.y, b.from.x, b.from.y, b.to.x, b.to.y, kOnSegment);
}

// The two points lie closer than d. A distance is never less than the
// larger coordinate difference, so points d or more apart in x or in y are
// told apart without computing it.
inline bool Closer(const die::coord& a, const die::coord& b, double d)
{
    const double dx = std::abs(a.x - b.x);
    const double dy = std::abs(a.y - b.y);
    if (dx >= d || dy >= d)
        return false;
    // Within half of d in x and in y, the distance is at most 0.71 d.
    if (dx <= 0.5 * d && dy <= 0.5 * d)
        return true;
    return die::distance(a, b) < d;
}

// The two closed boxes meet.
inline bool BoxesMeet(const OutlineBox& a, const OutlineBox& b)
{
    return !(a.first.x > b.second.x || b.first.x > a.second.x || a.first.y > b.second.y || b.first.y > a.second.y);
}

// The pieces of the search, numbered as they come: the segments fed first
// (a piece each, numbered as the table), then the halves of every cut,
// appended as it is made. A piece cut stays in the table, no longer there.
struct CutTable {
    // The segments as fed; read only while the search that set it runs.
    std::span<const OutlineBuilder::Segment> whole;
    std::vector<Piece> work;
    std::vector<char> alive;      // the piece is there (not cut)
    std::vector<double> lengths;
    std::vector<OutlineBox> reach; // CrossingReach of each piece
    std::vector<int> halvesOf;    // the first of the two halves a cut piece became

    // The piece is a segment fed that takes no part in the graph.
    bool Excluded(int k) const
    {
        return static_cast<std::size_t>(k) < whole.size() && whole[static_cast<std::size_t>(k)].excluded;
    }
    // A crossing lies in the reach of both pieces: two whose reaches do not
    // meet need no closer look.
    bool ReachesMeet(int a, int b) const
    {
        return BoxesMeet(reach[static_cast<std::size_t>(a)], reach[static_cast<std::size_t>(b)]);
    }
    // Piece id is split where it crosses piece k, away from its ends.
    bool Crossing(int id, int k, die::coord& p) const
    {
        const Piece& j = work[static_cast<std::size_t>(id)];
        const Piece& other = work[static_cast<std::size_t>(k)];
        // A crossing near j's ends does not split it, whether or not it
        // lies on both: that cheaper test goes first.
        if (k == id || !alive[static_cast<std::size_t>(k)] || Excluded(k) || !ReachesMeet(id, k))
            return false;
        if (!LinesMeet(j, other, p))
            return Overlapping(j, other, p);
        return !Closer(p, j.from, kSplitMargin) && !Closer(p, j.to, kSplitMargin) && OnBoth(j, other, p);
    }
    // Two rules drawn one over the other in part: j is split where an end
    // of the other lies inside it, so that the part they share is one
    // piece of each and the ends beyond it are linked.
    static bool Overlapping(const Piece& j, const Piece& other, die::coord& p)
    {
        const die::coord along = j.to - j.from;
        const double length = die::distance(j.from, j.to);
        if (length <= 2 * kSplitMargin)
            return false;
        for (const die::coord& end : {other.from, other.to}) {
            const die::coord off = end - j.from;
            const double across = std::abs(along.x * off.y - along.y * off.x) / length;
            const double at = (along.x * off.x + along.y * off.y) / length;
            if (across <= kOnSegment && at >= kSplitMargin && at <= length - kSplitMargin) {
                p = end;
                return true;
            }
        }
        return false;
    }
};

} // namespace outlinecuts
