// The crossing search of the outline builder's graph: every segment split
// where it crosses another (OutlineBuilder::SplitAtCrossings).
#include "element/OutlineBuilder.h"

#include "element/OutlineBoxes.h"
#include "element/OutlineCrossingCuts.h"
#include "element/OutlineCrossingReach.h"
#include "element/OutlineRuleLineages.h"
#include "element/OutlineSegmentGrid.h"
#include "element/OutlineSplitRoom.h"

#include "geometry/BoundingBox.h"
#include "geometry/BoxGrid.h"
#include "geometry/GeomBasics.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace {

using outlinecuts::CrossingReach;
using outlinecuts::CutTable;
using outlinecuts::KnownList;
using outlinecuts::Piece;
using outlinecuts::SplitRoom;
using outlinecuts::TheSplitRoom;
using outlinegrid::GridCell;

// The sweep for meeting reaches compares at most this many pairs per
// segment before the grid takes over.
constexpr std::size_t kSweepComparisons = 16;

} // namespace

void OutlineBuilder::SplitAtCrossings()
{
    // Segments keep their order when one is removed, and halves go to the
    // end: numbering them as they come gives the table's order at any time,
    // and "the first crossing segment" is the lowest number among those
    // near this one. The halves are numbered on. The search cuts pieces (two
    // ends and the segment they come from); the table is made of the pieces
    // left at the end.
    std::vector<Segment> whole = std::move(segments_);
    segments_.clear();
    const std::size_t n = whole.size();
    SplitRoom& room = TheSplitRoom();
    CutTable& cuts = room.cuts;
    cuts.whole = whole;
    std::vector<Piece>& work = cuts.work;
    work.clear();
    work.reserve(n + n / 2);
    std::vector<char>& alive = cuts.alive;
    alive.assign(n, 1);
    std::vector<double>& lengths = cuts.lengths;
    lengths.clear();
    lengths.reserve(n);
    for (std::size_t id = 0; id < n; ++id) {
        Segment& s = whole[id];
        s.splitVisited = false;
        work.push_back({s.from, s.to, static_cast<int>(id)});
        lengths.push_back(die::distance(s.from, s.to));
    }
    const auto excluded = [&](int k) { return cuts.Excluded(k); };
    // A crossing lies in the reach of both segments: two whose reaches do
    // not meet need no closer look.
    std::vector<OutlineBox>& reach = cuts.reach;
    reach.clear();
    reach.reserve(2 * n);
    for (std::size_t id = 0; id < n; ++id)
        reach.push_back(CrossingReach(work[id].from, work[id].to, lengths[id]));
    const auto reachesMeet = [&](int a, int b) { return cuts.ReachesMeet(a, b); };
    const auto crossing = [&](int id, int k, die::coord& p) { return cuts.Crossing(id, k, p); };
    spatial::BoxGrid<int>& grid = room.grid;
    const auto box = [&](std::size_t id) {
        return BoundingBox{reach[id].first.x, reach[id].first.y, reach[id].second.x, reach[id].second.y, false};
    };
    // Halves added since the grid was made, and the segments it was made of.
    std::size_t addedSince = 0;
    std::size_t madeOf = 0;
    bool made = false;
    bool stale = false; // to be made anew before it is asked again
    // The pieces the grid holds: those there when it was made and the loose
    // halves since (see below); it finds the other halves made since through
    // the pieces it holds that were split.
    std::vector<char>& inGrid = room.inGrid;
    inGrid.assign(n, 0);
    // A grid of the segments there are, its cell from their lengths: long
    // rules split many times over (a grid of rules) leave the first grid's
    // cells too large and full of pieces that are gone, so it is made anew
    // before it is asked again whenever as many halves were added as it
    // was made of.
    const auto makeGrid = [&]() {
        std::vector<double>& aliveLengths = room.aliveLengths;
        aliveLengths.clear();
        for (std::size_t id = 0; id < work.size(); ++id) {
            if (alive[id])
                aliveLengths.push_back(lengths[id]);
        }
        grid.Clear(GridCell(aliveLengths));
        grid.Reserve(aliveLengths.size());
        for (std::size_t id = 0; id < work.size(); ++id) {
            inGrid[id] = alive[id];
            if (alive[id])
                grid.Insert(static_cast<int>(id), box(id));
        }
        grid.Build();
        made = true;
        addedSince = 0;
        madeOf = aliveLengths.size();
    };
    // A long rule crossed by many others is split once per visit, and each
    // of its pieces would look the rest of its length up again. Instead a
    // half inherits what its whole looked at: the pieces then there whose
    // reach meets the half's (its "known" list, in `known` below), and its
    // other half. A piece there then that is gone since was split into
    // halves (`halvesOf`): following them down to the pieces there now,
    // only into halves whose reach meets, gives every piece whose reach
    // meets, as long as each half's reach lies within its whole's. A half
    // made since whose reach does not ("loose", rounding on a slanted
    // rule) lets no list made before it be followed: the grid is asked.
    // The grid is asked so too, and holds the loose halves itself, so that
    // a half costs no cells along the rest of a long rule.
    std::vector<int>& halvesOf = cuts.halvesOf;
    halvesOf.assign(n, -1);
    // The long rules' lineages (see OutlineRuleLineages.h): a half inherits
    // its whole's.
    outlinecuts::RuleLineages& lineages = room.lineages;
    lineages.Start(n);
    std::vector<KnownList>& known = room.known;
    known.assign(n, KnownList{});
    std::vector<int>& pool = room.pool;
    pool.clear();
    std::size_t poolBase = 0; // entries put in before pool[0]
    int lastLoose = -1;
    const auto within = [](const OutlineBox& inner, const OutlineBox& outer) {
        return inner.first.x >= outer.first.x && inner.first.y >= outer.first.y && inner.second.x <= outer.second.x
               && inner.second.y <= outer.second.y;
    };
    // Replaces piece id by its halves at p.
    const auto split = [&](int id, const die::coord& p) {
        const Piece parent = work[static_cast<std::size_t>(id)];
        alive[static_cast<std::size_t>(id)] = 0;
        halvesOf[static_cast<std::size_t>(id)] = static_cast<int>(work.size());
        for (const auto& [from, to] : {std::pair{parent.from, p}, std::pair{p, parent.to}}) {
            const double length = die::distance(from, to);
            work.push_back({from, to, parent.origin});
            alive.push_back(1);
            lengths.push_back(length);
            reach.push_back(CrossingReach(from, to, length));
            halvesOf.push_back(-1);
            known.emplace_back();
            inGrid.push_back(0);
            if (!within(reach.back(), reach[static_cast<std::size_t>(id)])) {
                lastLoose = static_cast<int>(work.size()) - 1;
                if (made && !stale) {
                    grid.Insert(lastLoose, box(work.size() - 1));
                    inGrid.back() = 1;
                }
            }
            addedSince += made ? 1 : 0;
        }
        lineages.AddHalves(id, halvesOf[static_cast<std::size_t>(id)]);
        if (made && addedSince > madeOf)
            stale = true;
    };
    // Until the first split every segment is there and unvisited: the first
    // split is that of the lowest segment that crosses another, at the
    // lowest one it crosses, and the pairs whose reaches meet, from one
    // sweep, give it. Only when that sweep gives up does a grid give each
    // segment's candidates from the start; after a split it gives them,
    // halves and all.
    int next = 0;
    OutlinePoints::Pairs& meeting = room.meeting;
    if (MeetingBoxPairs(reach, kSweepComparisons * (n + 1), meeting)) {
        const int count = static_cast<int>(n);
        int firstId = count;
        int firstK = 0;
        die::coord firstAt;
        for (const auto& [a, b] : meeting) {
            for (const auto& [id, k] : {std::pair{a, b}, std::pair{b, a}}) {
                die::coord p;
                if ((id < firstId || (id == firstId && k < firstK)) && !excluded(id) && crossing(id, k, p)) {
                    firstId = id;
                    firstK = k;
                    firstAt = p;
                }
            }
        }
        for (int id = 0; id < std::min(firstId + 1, count); ++id) {
            if (!excluded(id))
                whole[static_cast<std::size_t>(id)].splitVisited = true;
        }
        if (firstId == count) {
            segments_ = std::move(whole); // nothing was split
            return;
        }
        split(firstId, firstAt);
        next = firstId + 1;
    }
    makeGrid();
    std::vector<int>& near = room.near;
    std::vector<int>& below = room.below; // the pieces to follow down to those there now
    // The pieces there now, other than id, whose reach meets id's, that
    // those in `below` stand for: each itself or the halves it was split
    // into, followed down as far as their reach meets, into `near`; those
    // the grid holds itself are left to it when fromGrid.
    const auto gather = [&](int id, bool fromGrid) {
        while (!below.empty()) {
            const int k = below.back();
            below.pop_back();
            if (k == id || !reachesMeet(id, k))
                continue;
            if (alive[static_cast<std::size_t>(k)]) {
                near.push_back(k);
                continue;
            }
            const int half = halvesOf[static_cast<std::size_t>(k)];
            for (int h = half; h >= 0 && h < half + 2; ++h) {
                if (!fromGrid || !inGrid[static_cast<std::size_t>(h)])
                    below.push_back(h);
            }
        }
    };
    for (int id = next; id < static_cast<int>(work.size()); ++id) {
        const auto at = static_cast<std::size_t>(id);
        if (!alive[at] || excluded(id))
            continue;
        if (at < n)
            whole[at].splitVisited = true;
        near.clear();
        if (const outlinecuts::RuleLineage* line = lineages.Along(id, lastLoose)) {
            die::coord p;
            if (lineages.VisitAlong(cuts, id, *line, near, p))
                split(id, p);
            else
                lineages.TellFinished(cuts, id, near);
            continue;
        }
        // The pieces there are whose reach meets this one's, ascending.
        const KnownList list = known[at];
        if (list.since >= 0 && lastLoose < list.since) {
            below.assign(pool.begin() + static_cast<std::ptrdiff_t>(list.begin - poolBase),
                         pool.begin() + static_cast<std::ptrdiff_t>(list.end - poolBase));
            gather(id, false);
        } else {
            if (stale) {
                makeGrid();
                stale = false;
            }
            grid.ForEach(box(at), [&](int k) { below.push_back(k); });
            gather(id, true);
        }
        if (list.since >= 0) {
            // Every list before this one's is used up.
            const std::size_t used = list.end - poolBase;
            if (used > 4096 && 2 * used > pool.size()) {
                pool.erase(pool.begin(), pool.begin() + static_cast<std::ptrdiff_t>(used));
                poolBase = list.end;
            }
        }
        std::sort(near.begin(), near.end());
        bool cut = false;
        for (int k : near) {
            die::coord p;
            if (!crossing(id, k, p))
                continue;
            lineages.Make(cuts, id, near);
            split(id, p);
            cut = true;
            const int first = halvesOf[at];
            if (lineages.Follows(first))
                break;
            // Each half's list: what meets its reach, and the other half.
            for (int half = first; half < first + 2; ++half) {
                const auto h = static_cast<std::size_t>(half);
                if (!within(reach[h], reach[at]))
                    continue;
                known[h].begin = poolBase + pool.size();
                known[h].since = first;
                for (int m : near) {
                    if (outlinecuts::BoxesMeet(reach[static_cast<std::size_t>(m)], reach[h]))
                        pool.push_back(m);
                }
                pool.push_back(half == first ? first + 1 : first);
                known[h].end = poolBase + pool.size();
            }
            break;
        }
        if (!cut)
            lineages.TellFinished(cuts, id, near);
    }
    if (work.size() == n) {
        segments_ = std::move(whole); // nothing was split
        return;
    }
    segments_.reserve(static_cast<std::size_t>(std::count(alive.begin(), alive.end(), char{1})));
    for (std::size_t id = 0; id < work.size(); ++id) {
        if (!alive[id])
            continue;
        if (id < n) {
            segments_.push_back(std::move(whole[id]));
        } else {
            const Piece& piece = work[id];
            Segment& s = segments_.emplace_back(PieceOf(whole[static_cast<std::size_t>(piece.origin)], piece.from, piece.to));
            s.splitVisited = true;
        }
    }
}
