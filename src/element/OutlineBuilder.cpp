/*
 * Keeps the table of straight segments an outline is built from. AddSegment filters each offered
 * segment by the clip window, the feed window and the strip, after counting it and boxing its ends
 * in offered_, and stores its placement as an index into placements_. The removal, swap and split
 * methods reorder the table: RemoveSegmentAndLinks, RemoveSegmentsAndLinks and SwapSegments keep
 * the neighbour indices pointing at the same segments, while RemoveSegment, RemoveSegments and
 * SplitSegment leave them for the caller. PieceOf copies a segment's source fields onto a piece,
 * but not its links or its walk flags.
 */
#include "element/OutlineBuilder.h"

#include "element/Element.h"
#include "element/ElementTypes.h"
#include "geometry/GeomBasics.h"

#include <QtGlobal>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

void OutlineBuilder::SetClipWindow(const BoundingBox& window)
{
    window_ = window;
    clipping_ = true;
}

int OutlineBuilder::AddSegment(double x1, double y1, double x2, double y2, const CElement* owner, int flags,
                               bool cutRule, const CInstance* placement)
{
    // A segment is kept when either end lies in the window; one that crosses the window with both
    // ends outside it is dropped.
    if (clipping_) {
        const auto inside = [&](double x, double y) {
            return Geom::IsPointInRect(x, y, window_.minX, window_.minY, window_.maxX, window_.maxY);
        };
        if (!inside(x1, y1) && !inside(x2, y2))
            return -1;
    }
    // Counted and boxed before the feed-window and strip tests, so offered_ covers every segment
    // offered, fed or not; a non-finite end does not extend the box and clears offeredAllFinite_
    // instead.
    ++offeredCount_;
    for (const die::coord& end : {die::coord{x1, y1}, die::coord{x2, y2}}) {
        if (std::isfinite(end.x) && std::isfinite(end.y))
            offered_.Extend(end);
        else
            offeredAllFinite_ = false;
    }
    if (feedWindowed_) {
        // An empty window meets nothing: no reach to work out.
        if (feedWindow_.IsEmpty())
            return -1;
        const BoundingBox reach = ReachBox({x1, y1}, {x2, y2});
        if (reach.maxX < feedWindow_.minX || reach.minX > feedWindow_.maxX || reach.maxY < feedWindow_.minY
            || reach.minY > feedWindow_.maxY)
            return -1;
    }
    // The reach's right side is compared with the rightmost end offered so far: with offered_.maxX
    // at 100 and stripWidth_ at 10, a segment reaching only to x 85 is dropped. stripRight_ gets
    // one entry for each segment appended below, for TrimStrip.
    if (feedStrip_) {
        const double right = ReachBox({x1, y1}, {x2, y2}).maxX;
        if (!offered_.IsEmpty() && right < offered_.maxX - stripWidth_)
            return -1;
        stripRight_.push_back(right);
    }
    // Filled in place: a segment is large, and moving it costs.
    Segment& s = segments_.emplace_back();
    s.from = {x1, y1};
    s.to = {x2, y2};
    s.owner = owner;
    s.ownerArc = owner != nullptr && owner->GetTypeId() == ElementTypeId::Arc;
    s.flags = flags;
    s.cutRule = cutRule;
    // Only consecutive segments fed under an equal placement share an entry; an equal placement
    // that comes back after another gets a new entry.
    if (placement) {
        if (placements_.empty() || placements_.back() != *placement)
            placements_.push_back(*placement);
        s.placement = static_cast<int>(placements_.size()) - 1;
    }
    return static_cast<int>(segments_.size()) - 1;
}

void OutlineBuilder::RemoveSegment(int index)
{
    Q_ASSERT(index >= 0 && index < Count());
    segments_.erase(segments_.begin() + index);
}

void OutlineBuilder::RemoveSegments(const std::vector<char>& gone)
{
    Q_ASSERT(gone.size() == segments_.size());
    // Compacts in place, keeping the survivors in their order.
    std::size_t kept = 0;
    for (std::size_t s = 0; s < segments_.size(); ++s) {
        if (gone[s])
            continue;
        if (kept != s)
            segments_[kept] = std::move(segments_[s]);
        ++kept;
    }
    segments_.resize(kept);
}

void OutlineBuilder::RemoveSegmentsAndLinks(const std::vector<char>& gone)
{
    Q_ASSERT(gone.size() == segments_.size());
    if (std::none_of(gone.begin(), gone.end(), [](char g) { return g != 0; }))
        return; // no list entry is removed or lowered
    const std::size_t n = segments_.size();
    // Removing one index after another, from the lowest up or from the
    // highest down, lowers every entry above it by one: an entry ends lowered
    // by the removed indices below it. Excluded segments keep entries of
    // removed ones, lowered alike.
    std::vector<int> removedBelow(n + 1, 0);
    // removedBelow[k] counts the removed indices below k. With gone = {0,1,0,1,0}, removedBelow[4]
    // is 2, so a link to segment 4 becomes 2, its index once segments 1 and 3 are gone.
    for (std::size_t s = 0; s < n; ++s)
        removedBelow[s + 1] = removedBelow[s] + (gone[s] ? 1 : 0);
    const auto lowered = [&](int k) {
        // Links at 0 or below are left as they are.
        return k <= 0 ? k : k - removedBelow[std::min(static_cast<std::size_t>(k), n)];
    };
    const auto removed = [&](int k) { return k >= 0 && static_cast<std::size_t>(k) < n && gone[static_cast<std::size_t>(k)]; };
    for (std::size_t s = 0; s < n; ++s) {
        if (gone[s])
            continue;
        Segment& seg = segments_[s];
        for (OutlineLinks* list : {&seg.startNeighbours, &seg.endNeighbours}) {
            if (!seg.excluded)
                EraseLinksIf(*list, removed);
            for (int& k : *list)
                k = lowered(k);
        }
    }
    RemoveSegments(gone);
}

void OutlineBuilder::RemoveSegmentAndLinks(int index, bool markOnly)
{
    Q_ASSERT(index >= 0 && index < Count());
    // Excluded segments keep their link to the index, as in RemoveSegmentsAndLinks.
    for (int k = 0; k < Count(); ++k) {
        Segment& s = GetSegment(k);
        if (k == index || s.excluded)
            continue;
        EraseLink(s.startNeighbours, index);
        EraseLink(s.endNeighbours, index);
    }
    if (markOnly) {
        GetSegment(index).excluded = true;
        return;
    }
    RemoveSegment(index);
    // Every remaining segment is lowered, excluded ones included, so their links still name the
    // same segments.
    for (Segment& s : segments_) {
        for (OutlineLinks* list : {&s.startNeighbours, &s.endNeighbours}) {
            for (int& n : *list) {
                if (n > index)
                    --n;
            }
        }
    }
}

void OutlineBuilder::SwapSegments(int i, int j)
{
    if (i == j)
        return;
    // The records swap with their own lists, then i and j are exchanged in every list, both
    // swapped records' lists included.
    std::swap(GetSegment(i), GetSegment(j));
    for (Segment& s : segments_) {
        for (OutlineLinks* list : {&s.startNeighbours, &s.endNeighbours}) {
            for (int& n : *list) {
                if (n == i)
                    n = j;
                else if (n == j)
                    n = i;
            }
        }
    }
}

std::array<OutlineBuilder::Segment, 2> OutlineBuilder::Halves(const Segment& whole, const die::coord& point)
{
    return {PieceOf(whole, whole.from, point), PieceOf(whole, point, whole.to)};
}

OutlineBuilder::Segment OutlineBuilder::PieceOf(const Segment& whole, const die::coord& from, const die::coord& to)
{
    Segment piece;
    piece.from = from;
    piece.to = to;
    piece.owner = whole.owner;
    piece.ownerArc = whole.ownerArc;
    piece.flags = whole.flags;
    piece.cutRule = whole.cutRule;
    piece.placement = whole.placement;
    piece.mark = whole.mark;
    piece.sourceSlot = whole.sourceSlot;
    return piece;
}

void OutlineBuilder::SplitSegment(int index, const die::coord& point)
{
    // Copied first: after RemoveSegment the slot holds the next segment. The halves land at the
    // end with no links, and later indices drop by one without their links being lowered.
    const Segment whole = GetSegment(index);
    RemoveSegment(index);
    for (Segment& half : Halves(whole, point))
        segments_.push_back(std::move(half));
}
