#pragma once
// The groups of the outline builder's segments that can touch each other:
// every segment reached from a seed through reach boxes
// (OutlineBuilder::ReachBox) that meet. The builder takes the graph of a
// group alone where the contour it looks for lies in one (the rightmost
// contour, the contour picked at a point), instead of the whole graph.
// Growing a group is a template over what it accepts and what it feeds, and
// lies here: it runs for every member.
#include "element/OutlineBuilder.h"
#include "element/OutlineSegmentGrid.h"

#include "geometry/BoundingBox.h"
#include "geometry/BoxGrid.h"
#include "geometry/Coord.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace outlinegroups {

// The reach boxes of a table's segments in a grid, to gather the groups of
// segments that can touch each other.
class Groups {
public:
    explicit Groups(const std::vector<OutlineBuilder::Segment>& segments);

    const BoundingBox& Reach(int s) const { return reach_[static_cast<std::size_t>(s)]; }
    // The segments the table gained since join the grid, ungrouped.
    void Catch()
    {
        const std::size_t before = reach_.size();
        Measure();
        for (std::size_t s = before; s < reach_.size(); ++s)
            grid_.Insert(static_cast<int>(s), reach_[s]);
    }
    bool Grouped(int s) const { return grouped_[static_cast<std::size_t>(s)] != 0; }

    // The group of the seed into `members`, in the order the whole feed
    // gives its segments (by element, and within each element as fed):
    // every segment reached through reach boxes that meet. Before each
    // look-up `feed` may add segments to the table near the box looked up;
    // they join the grid. False, part-way, as soon as `accept` refuses a
    // member's reach box.
    template <class Accept, class Feed>
    bool Grow(int seed, std::vector<int>& members, Accept accept, Feed feed)
    {
        members.assign(1, seed);
        grouped_[static_cast<std::size_t>(seed)] = 1;
        if (!Spread(members, accept, feed, [](int, int) { return true; }))
            return false;
        outlinegrid::InFeedOrder(segments_, members);
        return true;
    }

    // Every segment of the table that `start(s)` takes, and every segment
    // that `joins(k, member)` takes in from one taken before, into
    // `members`, in no order (on a Groups that grouped none yet). False,
    // part-way, as soon as `accept` refuses a member's reach box; `feed` as
    // for Grow.
    template <class Start, class Accept, class Feed, class Joins>
    bool Close(std::vector<int>& members, Start start, Accept accept, Feed feed, Joins joins)
    {
        members.clear();
        for (std::size_t s = 0; s < segments_.size(); ++s) {
            if (start(static_cast<int>(s))) {
                members.push_back(static_cast<int>(s));
                grouped_[s] = 1;
            }
        }
        return Spread(members, accept, feed, joins);
    }

private:
    // Every segment that joins a member (through reach boxes that meet and
    // `joins(k, member)`) appended to the members, and so on.
    template <class Accept, class Feed, class Joins>
    bool Spread(std::vector<int>& members, Accept accept, Feed feed, Joins joins)
    {
        const auto meet = [](const BoundingBox& a, const BoundingBox& b) {
            return !(a.maxX < b.minX || b.maxX < a.minX || a.maxY < b.minY || b.maxY < a.minY);
        };
        for (std::size_t at = 0; at < members.size(); ++at) {
            const int member = members[at];
            // Copies: feeding moves the table.
            const die::coord from = segments_[static_cast<std::size_t>(member)].from;
            const die::coord to = segments_[static_cast<std::size_t>(member)].to;
            const BoundingBox b = reach_[static_cast<std::size_t>(member)];
            if (!accept(b))
                return false;
            // What touches a segment lies near it: a long slanted one is
            // looked up piece by piece along its length, each piece's box
            // about a cell across, not by its whole box (a diagonal across
            // the sheet would meet every cell); one along an axis by its box
            // at once, a strip as thin as it.
            const double widen = std::max(b.maxX - std::max(from.x, to.x), b.maxY - std::max(from.y, to.y));
            const double across = std::min(std::abs(to.x - from.x), std::abs(to.y - from.y));
            const int pieces = std::max(1, static_cast<int>(std::min(std::ceil(across / cell_), 1e6)));
            for (int piece = 0; piece < pieces; ++piece) {
                const die::coord a = from + (to - from) * (static_cast<double>(piece) / pieces);
                const die::coord c =
                    piece + 1 == pieces ? to : from + (to - from) * (static_cast<double>(piece + 1) / pieces);
                BoundingBox part;
                part.Extend(std::min(a.x, c.x) - widen, std::min(a.y, c.y) - widen);
                part.Extend(std::max(a.x, c.x) + widen, std::max(a.y, c.y) + widen);
                feed(part);
                Catch();
                grid_.Query(part, near_);
                for (int k : near_) {
                    if (!grouped_[static_cast<std::size_t>(k)] && meet(part, reach_[static_cast<std::size_t>(k)])
                        && joins(k, member)) {
                        grouped_[static_cast<std::size_t>(k)] = 1;
                        members.push_back(k);
                    }
                }
            }
        }
        return true;
    }

    // The reach and length of every segment the table gained since.
    void Measure()
    {
        for (std::size_t s = reach_.size(); s < segments_.size(); ++s) {
            reach_.push_back(OutlineBuilder::ReachBox(segments_[s].from, segments_[s].to));
            lengths_.push_back(die::distance(segments_[s].from, segments_[s].to));
            grouped_.push_back(0);
        }
    }

    const std::vector<OutlineBuilder::Segment>& segments_;
    std::vector<BoundingBox> reach_;
    std::vector<double> lengths_;
    double cell_ = 0.0;
    spatial::BoxGrid<int> grid_{0.0, outlinegrid::kGridMostCells};
    std::vector<char> grouped_;
    std::vector<int> near_;
};

} // namespace outlinegroups
