// The outline builder's graph and its walks: CollectContours cleans the fed
// segments into a graph of closed paths, FindContour and PickContourAt walk
// it, ApplyContour keeps the contour found.
#include "element/OutlineBuilder.h"

#include "element/OutlineCrossingCuts.h"
#include "element/OutlineCrossingReach.h"
#include "element/OutlineCutters.h"
#include "element/OutlineGroups.h"
#include "element/OutlinePoints.h"
#include "element/OutlineSegmentGrid.h"

#include "geometry/GeomBasics.h"
#include "geometry/GeomConstants.h"
#include "geometry/GeomLinesCircles.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace {

using outlinecuts::CrossingReach;
using outlinecuts::kOnSegment;
using outlinecuts::kSplitMargin;
using outlinegrid::InFeedOrder;
using outlinegroups::Groups;

// Segment ends this close (mm) count as one point for doubles.
constexpr double kSameEnd = 0.003;
// The picking ray reaches this far (mm) above the highest end.
constexpr double kRayReach = 100.0;
// Reach boxes are this much (mm) wider than the crossing reach, so that
// the pieces of a split segment and the ends it links with stay inside.
constexpr double kGroupMargin = 0.1;
// The half side (mm) of the first window CollectContourAt feeds.
constexpr double kFirstPickWindow = 100.0;
// The height (mm) of the first column above the point a pick searches.
constexpr double kFirstPickColumn = 100.0;
// A group of more segments than this (copies that touch, so that the rules
// of a whole die are one group) gives way to the look around the point
// alone (OutlineBuilder::LookWithin).
constexpr std::size_t kMostGroupMembers = 256;
// The first look around a clicked point takes at most this many windows,
// and no segment longer (mm) than a figure's side, before the group there is
// grown instead (long rules that run far off, cut by every rule they cross).
constexpr int kFirstLooks = 4;
constexpr double kFirstLookLongest = 800.0;
// The half side (mm) of the first window the look around the point feeds.
constexpr double kFirstLookWindow = 25.0;
// The width (mm) of the first strip along the right side that
// CollectRightmostContours feeds.
constexpr double kFirstEdgeStrip = 100.0;
// FeedStrip trims its table first when it holds this many segments, and
// then each time it has doubled since the last trim, so that trims cost
// about a pass over what is kept.
constexpr std::size_t kFirstStripTrim = 1024;
// A group in the first strip that runs on past its left side and holds at
// least 1 / kWholeShare of every segment offered is most likely one long
// contour (a ring, a large polygon): following it through wider strips or
// the outline index would come to most of the whole graph, which is
// built at once instead.
constexpr std::size_t kWholeShare = 16;

// The two points lie within d of each other. A distance is never less than
// the larger coordinate difference, so points farther apart in x or in y
// are told apart without computing it.
bool Within(const die::coord& a, const die::coord& b, double d)
{
    const double dx = std::abs(a.x - b.x);
    const double dy = std::abs(a.y - b.y);
    if (dx > d || dy > d)
        return false;
    // Within half of d in x and in y, the distance is at most 0.71 d.
    if (dx <= 0.5 * d && dy <= 0.5 * d)
        return true;
    return die::distance(a, b) <= d;
}

// The direction in which a segment leaves `from` towards `to`.
double Leaving(const die::coord& from, const die::coord& to)
{
    return Geom::VectorAngle(to.y - from.y, to.x - from.x);
}

const die::coord& EndPoint(const OutlineBuilder::Segment& s, int end)
{
    return end == 0 ? s.from : s.to;
}

// The box strictly inside the window.
bool Inside(const BoundingBox& box, const BoundingBox& window)
{
    return box.minX > window.minX && box.minY > window.minY && box.maxX < window.maxX && box.maxY < window.maxY;
}

// The two closed boxes meet.
bool Meet(const BoundingBox& a, const BoundingBox& b)
{
    return !(a.maxX < b.minX || b.maxX < a.minX || a.maxY < b.minY || b.maxY < a.minY);
}

// Both ends finite: every direction between them is a number.
bool Finite(const OutlineBuilder::Segment& s)
{
    return std::isfinite(s.from.x) && std::isfinite(s.from.y) && std::isfinite(s.to.x) && std::isfinite(s.to.y);
}

} // namespace

int OutlineBuilder::CollectContours(int lineTypeFilter)
{
    segments_.clear();
    if (source_)
        source_->FeedOutline(*this, lineTypeFilter);
    BuildGraph();
    return Count();
}

int OutlineBuilder::CollectRightmostContours(int lineTypeFilter)
{
    if (source_) {
        // What is offered, and the first strip fed in the same pass.
        constexpr double kInfinity = std::numeric_limits<double>::infinity();
        FeedStrip(lineTypeFilter, kFirstEdgeStrip);
        if (offered_.IsEmpty() && offeredAllFinite_) {
            segments_.clear();
            return 0;
        }
        if (offeredAllFinite_) {
            const BoundingBox offered = offered_;
            const std::size_t offeredCount = offeredCount_;
            // A group that runs on past the strip's left side (a long rule
            // of a grid across the die) is grown whole from a source that
            // feeds on demand, instead of feeding ever wider strips.
            const bool canFeedNear = source_->FeedsNear() && !usePlacements_ && !clipping_;
            bool fedNear = false;
            bool first = true;
            for (double width = kFirstEdgeStrip;;) {
                const BoundingBox strip{offered.maxX - width, -kInfinity, kInfinity, kInfinity, false};
                const Strip tried = RightmostInStrip(lineTypeFilter, strip, offered, offeredCount, fedNear, first);
                first = false;
                if (tried == Strip::Decided)
                    return Count();
                if (tried == Strip::Large) {
                    if (CollectOutside(lineTypeFilter, offeredCount))
                        return Count();
                    break;
                }
                if (tried == Strip::Whole)
                    break;
                // The same strip again, its groups fed on demand: at once
                // when that costs what it feeds or the group is larger than
                // a figure already within the strip (copies that touch: no
                // wider strip holds it), else when a wider strip did not
                // hold them either (a figure wider than the first strip
                // mostly fits the next).
                if ((tried == Strip::Leaves || tried == Strip::LeavesLarge) && canFeedNear && !fedNear
                    && (source_->NearIsReady() || width > kFirstEdgeStrip || tried == Strip::LeavesLarge))
                    fedNear = true;
                else
                    width *= 4.0;
            }
        }
    }
    return CollectContours(lineTypeFilter);
}

void OutlineBuilder::FeedWithin(int lineTypeFilter, const BoundingBox& window)
{
    segments_.clear();
    contours_.Clear();
    offered_ = BoundingBox{};
    offeredAllFinite_ = true;
    offeredCount_ = 0;
    feedWindowed_ = true;
    feedWindow_ = window;
    source_->FeedOutline(*this, lineTypeFilter);
    feedWindowed_ = false;
}

void OutlineBuilder::FeedStrip(int lineTypeFilter, double width)
{
    segments_.clear();
    contours_.Clear();
    offered_ = BoundingBox{};
    offeredAllFinite_ = true;
    offeredCount_ = 0;
    stripRight_.clear();
    stripWidth_ = width;
    stripTrimAt_ = kFirstStripTrim;
    feedStrip_ = true;
    source_->FeedOutline(*this, lineTypeFilter);
    feedStrip_ = false;
    TrimStrip();
    stripRight_.clear();
}

void OutlineBuilder::TrimStrip()
{
    if (!offered_.IsEmpty()) {
        // The test AddSegment and FeedWithin apply, against the right side now.
        const double left = offered_.maxX - stripWidth_;
        std::size_t kept = 0;
        for (std::size_t s = 0; s < segments_.size(); ++s) {
            if (stripRight_[s] < left)
                continue;
            if (kept != s) {
                segments_[kept] = std::move(segments_[s]);
                stripRight_[kept] = stripRight_[s];
            }
            ++kept;
        }
        segments_.resize(kept);
        stripRight_.resize(kept);
    }
    stripTrimAt_ = std::max(kFirstStripTrim, 2 * segments_.size());
}

OutlineBuilder::Strip OutlineBuilder::RightmostInStrip(int lineTypeFilter, const BoundingBox& strip,
                                                       const BoundingBox& offered, std::size_t offeredCount,
                                                       bool fedNear, bool first)
{
    // Every segment offered lies in the strip: every group is whole.
    const bool everything = ReachBox(offered.GetMin(), offered.GetMax()).minX > strip.minX;
    if (everything || !fedNear) {
        // FeedStrip fed the first strip already.
        if (!first)
            FeedWithin(lineTypeFilter, strip);
    } else {
        BoundingBox reach;
        if (!StartFed(reach))
            return Strip::Whole;
        source_->FeedNear(*this, lineTypeFilter, strip);
    }
    // A strip that holds most of the segments saves little: the whole graph
    // costs less than its groups (one long contour).
    const auto most = [&]() { return 2 * static_cast<std::size_t>(Count()) > offeredCount; };
    if (everything || most()) {
        if (!everything)
            return Strip::Whole;
        BuildGraph();
        return Strip::Decided;
    }
    // A group's ends lie inside the reach boxes of its segments: taken by
    // the right side of their reach, the first segment not grouped yet
    // starts the group that can reach farthest right of those left.
    const int n = Count();
    Groups groups(segments_);
    std::vector<std::pair<double, int>> seeds;
    seeds.reserve(static_cast<std::size_t>(n));
    for (int s = 0; s < n; ++s)
        seeds.emplace_back(-groups.Reach(s).maxX, s);
    std::sort(seeds.begin(), seeds.end());
    std::vector<int> members;
    std::vector<int> tied; // the members of the groups that hold the rightmost end
    int tiedGroups = 0;
    OutlineBuilder kept;
    bool found = false;
    double rightmost = 0.0;
    for (const auto& [left, seed] : seeds) {
        if (found && -left < rightmost)
            break;
        if (groups.Grouped(seed))
            continue;
        // Fed within the strip alone, a group that reaches past the strip's
        // left side may go on beyond it; fed on demand, every group is
        // whole, unless it grows to most of the segments.
        const bool grown =
            fedNear ? groups.Grow(
                          seed, members,
                          [&](const BoundingBox&) { return !most() && members.size() <= kMostGroupMembers; },
                          [&](const BoundingBox& box) { source_->FeedNear(*this, lineTypeFilter, box); })
                    : groups.Grow(
                          seed, members, [&](const BoundingBox& b) { return b.minX > strip.minX; },
                          [](const BoundingBox&) {});
        if (!grown) {
            if (fedNear && members.size() > kMostGroupMembers)
                return Strip::Large;
            if (fedNear || (first && kWholeShare * members.size() >= offeredCount))
                return Strip::Whole;
            return first && LargerThanFigure(seed, members) ? Strip::LeavesLarge : Strip::Leaves;
        }
        OutlineBuilder group = GroupGraph(members);
        double x = 0.0;
        const bool ends = group.RightmostEnd(x);
        if (ends && found && x == rightmost) {
            tied.insert(tied.end(), members.begin(), members.end());
            ++tiedGroups;
        } else if ((ends && (!found || x > rightmost)) || (!found && group.Count() > 0)) {
            // A graph with no end to start at still tells that the whole
            // graph is not empty.
            found = ends;
            rightmost = x;
            tied = members;
            tiedGroups = 1;
            kept = std::move(group);
        }
    }
    // No group in the strip has an end to start at: one farther left may.
    // Fed on demand, a group may reach left of the strip: a segment not
    // grouped lies left of the strip, and an end farther left than that
    // may not be the rightmost.
    if (!found || (fedNear && rightmost < strip.minX))
        return Strip::Grow;
    if (tiedGroups > 1) {
        InFeedOrder(segments_, tied);
        kept = GroupGraph(tied);
    }
    segments_ = std::move(kept.segments_);
    return Strip::Decided;
}

bool OutlineBuilder::LargerThanFigure(int seed, const std::vector<int>& part) const
{
    if (part.size() > kMostGroupMembers)
        return true;
    // The group grown again over what the table holds, as far as that.
    Groups groups(segments_);
    std::vector<int> members;
    return !groups.Grow(
        seed, members, [&](const BoundingBox&) { return members.size() <= kMostGroupMembers; },
        [](const BoundingBox&) {});
}

OutlineBuilder OutlineBuilder::GroupGraph(const std::vector<int>& members, const Region* holds) const
{
    OutlineBuilder group;
    group.usePlacements_ = usePlacements_;
    group.placements_ = placements_;
    group.endTolerance_ = endTolerance_;
    group.segments_.reserve(members.size());
    for (int k : members)
        group.segments_.push_back(GetSegment(k));
    if (holds)
        group.BuildGraphWithin(*holds);
    else
        group.BuildGraph();
    return group;
}

bool OutlineBuilder::RightmostEnd(double& x) const
{
    bool any = false;
    for (const Segment& seg : segments_) {
        if (seg.excluded)
            continue;
        for (int e = 0; e < 2; ++e) {
            if (!any || EndPoint(seg, e).x > x) {
                x = EndPoint(seg, e).x;
                any = true;
            }
        }
    }
    return any;
}

void OutlineBuilder::BuildGraph()
{
    SplitAtCrossings();
    // The ends near enough to link include those near enough to double a
    // segment: one sweep gives the pairs of both steps.
    OutlinePoints::Pairs near = EndPoints().NearPairs(LinkReach());
    RemoveDuplicates(near);
    LinkEnds(near);
    PruneDangling();
}

void OutlineBuilder::BuildGraphWithin(const Region& holds)
{
    SplitAtCrossings();
    for (Segment& s : segments_)
        s.open = !holds(ReachBox(s.from, s.to));
    OutlinePoints::Pairs near = EndPoints().NearPairs(LinkReach());
    RemoveDuplicates(near);
    LinkEnds(near);
    PruneDangling();
}

double OutlineBuilder::LinkReach() const
{
    // Twice the tolerances, so that no rounding leaves a pair out.
    return std::max(2.0 * endTolerance_, 2.0 * kSameEnd);
}

void OutlineBuilder::RemoveDuplicates(OutlinePoints::Pairs& near)
{
    // A segment goes when any later one doubles it; removing it changes
    // nothing for the others, since only earlier ones are ever removed.
    const auto same = [](const die::coord& a, const die::coord& b) { return Within(a, b, kSameEnd); };
    std::vector<char> doubled(segments_.size(), 0);
    // Segment i doubled by a later one j: j starts at one of i's ends.
    const auto check = [&](int i, int j) {
        if (j <= i)
            return;
        const Segment& a = GetSegment(i);
        const Segment& b = GetSegment(j);
        if ((same(a.from, b.from) && same(a.to, b.to)) || (same(a.from, b.to) && same(a.to, b.from)))
            doubled[static_cast<std::size_t>(i)] = 1;
    };
    // The pairs within twice the distance, so that no rounding leaves one
    // out: those NearPairs(2 kSameEnd) gives. A point that is not finite
    // pairs with every other there.
    const double reach = 2.0 * kSameEnd;
    const auto end = [&](int e) -> const die::coord& { return EndPoint(GetSegment(e / 2), e % 2); };
    const auto finite = [](const die::coord& c) { return std::isfinite(c.x) && std::isfinite(c.y); };
    for (const auto& [p, q] : near) {
        const die::coord& a = end(p);
        const die::coord& b = end(q);
        if (finite(a) && finite(b) && (std::abs(a.x - b.x) > reach || std::abs(a.y - b.y) > reach))
            continue;
        if (q % 2 == 0)
            check(p / 2, q / 2);
        if (p % 2 == 0)
            check(q / 2, p / 2);
    }
    if (std::none_of(doubled.begin(), doubled.end(), [](char d) { return d != 0; }))
        return;
    // The segments that stay are numbered anew, and so are their ends in
    // the pairs; pairs with an end of a removed segment go.
    std::vector<int> renumbered(segments_.size(), -1);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < segments_.size(); ++i) {
        if (doubled[i])
            continue;
        renumbered[i] = static_cast<int>(kept);
        if (kept != i)
            segments_[kept] = std::move(segments_[i]);
        ++kept;
    }
    segments_.resize(kept);
    const auto renumber = [&](int e) {
        const int k = renumbered[static_cast<std::size_t>(e / 2)];
        return k < 0 ? -1 : 2 * k + e % 2;
    };
    std::size_t left = 0;
    for (const auto& [p, q] : near) {
        const int a = renumber(p);
        const int b = renumber(q);
        if (a >= 0 && b >= 0)
            near[left++] = {a, b};
    }
    near.resize(left);
}

OutlinePoints OutlineBuilder::EndPoints() const
{
    OutlinePoints ends;
    ends.Reserve(2 * segments_.size());
    for (int k = 0; k < Count(); ++k) {
        ends.Add(2 * k, GetSegment(k).from);
        ends.Add(2 * k + 1, GetSegment(k).to);
    }
    return ends;
}

int OutlineBuilder::EndAt(int s, const die::coord& p) const
{
    const Segment& seg = GetSegment(s);
    const auto far = [&](const die::coord& end) {
        return std::abs(end.x - p.x) > endTolerance_ || std::abs(end.y - p.y) > endTolerance_;
    };
    const bool farFrom = far(seg.from);
    const bool farTo = far(seg.to);
    if (farFrom && farTo)
        return -1; // neither end within the tolerance, distances unneeded
    // An end far in x or y lies farther than the tolerance: the other end
    // alone decides, unless its distance is not a number.
    if (farFrom != farTo) {
        // Within half the tolerance in x and in y, its distance is at most
        // 0.71 times the tolerance, however it is rounded.
        const die::coord& near = farTo ? seg.from : seg.to;
        const double half = 0.5 * endTolerance_;
        if (std::abs(near.x - p.x) <= half && std::abs(near.y - p.y) <= half)
            return farTo ? 0 : 1;
        const double d = die::distance(near, p);
        if (!std::isnan(d))
            return d <= endTolerance_ ? (farTo ? 0 : 1) : -1;
    }
    const double ds = die::distance(seg.from, p);
    const double de = die::distance(seg.to, p);
    if (std::min(ds, de) > endTolerance_)
        return -1;
    return ds < de ? 0 : 1; // the end on a tie
}

void OutlineBuilder::LinkEnds(const OutlinePoints::Pairs& pairs)
{
    const OutlinePoints::Lists near(2 * Count(), pairs);
    for (int j = 0; j < Count(); ++j) {
        Segment& s = GetSegment(j);
        s.startNeighbours.clear();
        s.endNeighbours.clear();
        for (int end = 0; end < 2; ++end) {
            const die::coord& at = EndPoint(s, end);
            OutlineLinks& list = end == 0 ? s.startNeighbours : s.endNeighbours;
            // The ends near this one, ascending: both ends of a segment
            // come one after the other.
            int last = -1;
            for (int e : near.Of(2 * j + end)) {
                const int k = e / 2;
                if (k == last)
                    continue;
                last = k;
                if (k != j && EndAt(k, at) >= 0)
                    list.push_back(k);
            }
        }
    }
    // A segment linked at both ends of another (a very short one) stays in
    // the list of the end it lies nearer to.
    for (int j = 0; j < Count(); ++j) {
        Segment& s = GetSegment(j);
        for (;;) {
            const auto both = std::find_if(s.startNeighbours.begin(), s.startNeighbours.end(), [&](int k) {
                return std::find(s.endNeighbours.begin(), s.endNeighbours.end(), k) != s.endNeighbours.end();
            });
            if (both == s.startNeighbours.end())
                break;
            const int k = *both;
            const Segment& other = GetSegment(k);
            const double toStart = std::min(die::distance(other.from, s.from), die::distance(other.to, s.from));
            const double toEnd = std::min(die::distance(other.from, s.to), die::distance(other.to, s.to));
            if (toStart > toEnd)
                EraseLink(s.startNeighbours, k);
            else
                EraseLink(s.endNeighbours, k);
        }
    }
}

void OutlineBuilder::PruneDangling()
{
    const bool anyExcluded = std::any_of(segments_.begin(), segments_.end(), [](const Segment& s) { return s.excluded; });
    if (anyExcluded) {
        // Excluded segments keep their lists as they are while the others
        // go: one at a time, the first dangling one first.
        for (;;) {
            const auto it = std::find_if(segments_.begin(), segments_.end(), [](const Segment& s) {
                return !s.excluded && !s.open && (s.startNeighbours.empty() || s.endNeighbours.empty());
            });
            if (it == segments_.end())
                return;
            RemoveSegmentAndLinks(static_cast<int>(it - segments_.begin()), false);
        }
    }
    // What remains does not depend on the order of removal: the segments
    // whose both ends keep a neighbour among those that remain, and the open
    // ones. When every segment has a neighbour at both ends, that is all of
    // them.
    if (std::none_of(segments_.begin(), segments_.end(), [](const Segment& s) {
            return !s.open && (s.startNeighbours.empty() || s.endNeighbours.empty());
        }))
        return;
    const std::size_t n = segments_.size();
    std::vector<int> count[2];
    for (int e = 0; e < 2; ++e)
        count[e].resize(n);
    // The (segment, end) pairs listing each segment, segment by segment:
    // those listing k are listedBy[first[k]] up to listedBy[first[k + 1]].
    std::vector<int> first(n + 1, 0);
    std::vector<int> dangling;
    for (std::size_t j = 0; j < n; ++j) {
        const Segment& s = segments_[j];
        count[0][j] = static_cast<int>(s.startNeighbours.size());
        count[1][j] = static_cast<int>(s.endNeighbours.size());
        for (const OutlineLinks* list : {&s.startNeighbours, &s.endNeighbours}) {
            for (int k : *list)
                ++first[static_cast<std::size_t>(k) + 1];
        }
        if (!s.open && (count[0][j] == 0 || count[1][j] == 0))
            dangling.push_back(static_cast<int>(j));
    }
    for (std::size_t k = 0; k < n; ++k)
        first[k + 1] += first[k];
    std::vector<std::pair<int, int>> listedBy(static_cast<std::size_t>(first[n]));
    {
        std::vector<int> filled(first.begin(), first.end() - 1);
        for (std::size_t j = 0; j < n; ++j) {
            const Segment& s = segments_[j];
            for (int end = 0; end < 2; ++end) {
                for (int k : end == 0 ? s.startNeighbours : s.endNeighbours)
                    listedBy[static_cast<std::size_t>(filled[static_cast<std::size_t>(k)]++)] = {static_cast<int>(j), end};
            }
        }
    }
    std::vector<char> gone(n, 0);
    while (!dangling.empty()) {
        const int k = dangling.back();
        dangling.pop_back();
        if (gone[static_cast<std::size_t>(k)])
            continue;
        gone[static_cast<std::size_t>(k)] = 1;
        for (int at = first[static_cast<std::size_t>(k)]; at < first[static_cast<std::size_t>(k) + 1]; ++at) {
            const auto [j, end] = listedBy[static_cast<std::size_t>(at)];
            if (!gone[static_cast<std::size_t>(j)] && --count[end][static_cast<std::size_t>(j)] == 0
                && !segments_[static_cast<std::size_t>(j)].open)
                dangling.push_back(j);
        }
    }
    std::vector<int> renumbered(n, -1);
    int next = 0;
    for (std::size_t j = 0; j < n; ++j) {
        if (!gone[j])
            renumbered[j] = next++;
    }
    std::size_t kept = 0;
    for (std::size_t j = 0; j < n; ++j) {
        if (gone[j])
            continue;
        Segment& s = segments_[j];
        for (OutlineLinks* list : {&s.startNeighbours, &s.endNeighbours}) {
            EraseLinksIf(*list, [&](int k) { return gone[static_cast<std::size_t>(k)] != 0; });
            for (int& k : *list)
                k = renumbered[static_cast<std::size_t>(k)];
        }
        if (kept != j)
            segments_[kept] = std::move(s);
        ++kept;
    }
    segments_.resize(kept);
}

class OutlineBuilder::Directions {
public:
    explicit Directions(const std::vector<Segment>& segments)
        : segments_(segments), angle_(2 * segments.size()), known_(2 * segments.size(), 0)
    {
    }
    // Leaving(EndPoint(s, end), EndPoint(s, 1 - end)), as it gives it.
    double Leaving(int s, int end)
    {
        const std::size_t at = 2 * static_cast<std::size_t>(s) + static_cast<std::size_t>(end);
        if (!known_[at]) {
            const Segment& seg = segments_[static_cast<std::size_t>(s)];
            angle_[at] = ::Leaving(EndPoint(seg, end), EndPoint(seg, 1 - end));
            known_[at] = 1;
        }
        return angle_[at];
    }

private:
    const std::vector<Segment>& segments_;
    std::vector<double> angle_;
    std::vector<char> known_;
};

bool OutlineBuilder::NextSegment(int s, int end, int mode, int& next, int& nextEnd, Directions& directions,
                                 bool* forked) const
{
    const Segment& seg = GetSegment(s);
    const die::coord& p = EndPoint(seg, end);
    const OutlineLinks& neighbours = end == 0 ? seg.startNeighbours : seg.endNeighbours;
    // The neighbours the walk can go on to, with the end each arrives at.
    int eligible = 0;
    int only = -1;
    int onlyAt = -1;
    for (int k : neighbours) {
        if (GetSegment(k).excluded)
            continue;
        const int at = EndAt(k, p);
        if (at < 0)
            continue;
        if (++eligible > 1)
            break;
        only = k;
        onlyAt = at;
    }
    next = -1;
    if (eligible == 0)
        return false;
    if (eligible > 1 && forked)
        *forked = true;
    // A sole neighbour is the sharpest turn either way: its turn is a number
    // whenever both segments' ends are finite, so no direction is needed.
    if (eligible == 1 && Finite(seg) && Finite(GetSegment(only))) {
        next = only;
        nextEnd = 1 - onlyAt;
        return true;
    }
    const double back = directions.Leaving(s, end);
    double best = std::numeric_limits<double>::infinity();
    for (int k : neighbours) {
        const Segment& other = GetSegment(k);
        if (other.excluded)
            continue;
        const int at = EndAt(k, p);
        if (at < 0)
            continue;
        const double h = directions.Leaving(k, at);
        double l = h < back ? back - h : back + Geom::kTwoPi - h;
        if (mode == 1)
            l = Geom::kTwoPi - l;
        if (l < best) {
            best = l;
            next = k;
            nextEnd = 1 - at;
        }
    }
    return next >= 0;
}

bool OutlineBuilder::FindStart(int& segment, int& end, int* ownerFound) const
{
    int owner = -1;
    int ownerEnd = 0;
    for (int s = 0; s < Count(); ++s) {
        const Segment& seg = GetSegment(s);
        if (seg.excluded)
            continue;
        for (int e = 0; e < 2; ++e) {
            if (owner < 0 || EndPoint(seg, e).x > EndPoint(GetSegment(owner), ownerEnd).x) {
                owner = s;
                ownerEnd = e;
            }
        }
    }
    if (owner < 0)
        return false;
    if (ownerFound)
        *ownerFound = owner;
    // Of the owner and its neighbours there, the one leaving the point with
    // the smallest direction; the walk arrives at the point along it.
    const Segment& o = GetSegment(owner);
    const die::coord p = EndPoint(o, ownerEnd);
    segment = owner;
    end = ownerEnd;
    double best = Leaving(p, EndPoint(o, 1 - ownerEnd));
    for (int k : ownerEnd == 0 ? o.startNeighbours : o.endNeighbours) {
        const int at = EndAt(k, p);
        if (GetSegment(k).excluded || at < 0)
            continue;
        const double h = Leaving(EndPoint(GetSegment(k), at), EndPoint(GetSegment(k), 1 - at));
        if (h < best) {
            best = h;
            segment = k;
            end = at;
        }
    }
    return true;
}

bool OutlineBuilder::WalkFrom(int start, int end, int mode, Walk& walk, Directions& directions, bool* forked,
                              Watch* watch)
{
    // The segments visited, flagged; `met` lists them to clear the flags
    // when the walk starts again.
    std::vector<char> visited(segments_.size(), 0);
    std::vector<int> met;
    // A walk meets each segment once at most.
    met.reserve(segments_.size());
    walk.reserve(segments_.size());
    for (;;) {
        walk.clear();
        for (int k : met)
            visited[static_cast<std::size_t>(k)] = 0;
        met.assign(1, start);
        visited[static_cast<std::size_t>(start)] = 1;
        // Arriving at its end means running from start to end.
        walk.emplace_back(start, end == 0 ? 1 : 0);
        int s = start;
        int e = end;
        bool restart = false;
        while (!restart) {
            int next = -1;
            int nextEnd = 0;
            if (!NextSegment(s, e, mode, next, nextEnd, directions, forked))
                return false;
            // The walk goes on past an open segment as the graph built so far
            // leads it, to find more of those it will need.
            if (watch && GetSegment(next).open)
                watch->Met(next);
            if (watch && watch->opens.size() >= Watch::kMostOpen)
                return false;
            if (next == start) {
                // Back at the start's other end: every segment of the walk
                // has a neighbour on it at both ends.
                if (watch && nextEnd != end)
                    watch->strayed = true;
                return true;
            }
            if (visited[static_cast<std::size_t>(next)]) {
                // A segment met twice: it takes no further part.
                GetSegment(next).excluded = true;
                if (forked)
                    *forked = true;
                restart = true;
                continue;
            }
            visited[static_cast<std::size_t>(next)] = 1;
            met.push_back(next);
            walk.emplace_back(next, nextEnd == 0 ? 1 : 0);
            s = next;
            e = nextEnd;
        }
    }
}

void OutlineBuilder::AddContourRow(const Walk& walk, int kind)
{
    const int row = contours_.AddRow();
    for (const auto& [index, reversed] : walk)
        contours_.AddPair(row, index, reversed);
    contours_.Row(row).value = kind;
}

double OutlineBuilder::ShoelaceSum(const Walk& walk) const
{
    double sum = 0.0;
    for (const auto& [index, reversed] : walk) {
        const Segment& s = GetSegment(index);
        const die::coord& a = reversed ? s.to : s.from;
        const die::coord& b = reversed ? s.from : s.to;
        sum += (a.y + b.y) * (b.x - a.x);
    }
    return sum;
}

double OutlineBuilder::Area(const Walk& walk) const
{
    return std::abs(ShoelaceSum(walk)) / 2.0;
}

bool OutlineBuilder::FindContour(int areaRule, int /*kindKey*/)
{
    return FindContourWatched(areaRule, nullptr);
}

bool OutlineBuilder::FindContourWatched(int areaRule, Watch* watch)
{
    int start = -1;
    int end = 0;
    int owner = -1;
    if (!FindStart(start, end, &owner))
        return false;
    if (watch && (GetSegment(owner).open || GetSegment(start).open)) {
        watch->Met(GetSegment(owner).open ? owner : start);
        return false;
    }
    // The owner of the rightmost end lies on a walk that closes.
    const auto sawOwner = [&](const Walk& walk) {
        if (watch)
            watch->ownerMet = watch->ownerMet || std::any_of(walk.begin(), walk.end(), [&](const PairListTable::Pair& p) {
                                  return p.first == owner;
                              });
    };
    Walk first;
    Walk second;
    Directions directions(segments_);
    bool forked = false;
    const bool closed1 = WalkFrom(start, end, 1, first, directions, &forked, watch);
    if (closed1)
        sawOwner(first);
    // A walk that met no fork and never started again took the only way at
    // every step: the other walk takes the same one, excludes nothing, and
    // its area is the same, which makes the first walk's kind (1) the one.
    if (!forked) {
        if (closed1)
            AddContourRow(first, 1);
        return closed1;
    }
    const bool closed2 = WalkFrom(start, end, 2, second, directions, nullptr, watch);
    if (closed2)
        sawOwner(second);
    int kind = 0;
    if (closed1 && closed2) {
        const double a1 = Area(first);
        const double a2 = Area(second);
        kind = (areaRule == 1 ? a1 < a2 : a1 > a2) ? 2 : 1;
    } else if (closed1 || closed2) {
        kind = closed1 ? 1 : 2;
    } else {
        return false;
    }
    AddContourRow(kind == 1 ? first : second, kind);
    return true;
}

bool OutlineBuilder::RuleDownToPoint(const die::coord& corner, const OutlineLinks& links, double x, double y) const
{
    die::coord at = corner;
    const OutlineLinks* around = &links;
    // Each step goes one segment further down along the ray.
    for (int steps = 0; steps < Count(); ++steps) {
        const Segment* down = nullptr;
        bool fromEnd = false;
        for (const int k : *around) {
            const Segment& n = GetSegment(k);
            fromEnd = die::distance(n.from, at) < die::distance(n.to, at);
            const die::coord& away = fromEnd ? n.to : n.from;
            if (!n.excluded && std::abs(away.x - x) <= kOnSegment && away.y < at.y) {
                down = &n;
                break;
            }
        }
        if (!down)
            return false;
        at = fromEnd ? down->to : down->from;
        if (at.y <= y + kOnSegment)
            return true;
        around = fromEnd ? &down->endNeighbours : &down->startNeighbours;
    }
    return false;
}

int OutlineBuilder::RayHit(double x, double y, double& distance) const
{
    int first = -1;
    double nearest = 0.0;
    double firstSlope = 0.0;
    die::coord firstLeft;
    for (int s = 0; s < Count(); ++s) {
        const Segment& seg = GetSegment(s);
        if (seg.excluded)
            continue;
        // A segment is met when its left end lies at or left of the ray and
        // its right end right of it: where the ray passes through a corner,
        // it meets the segments that leave the corner to the right, as a ray
        // a hair to the right would, and never both sides of the corner.
        const die::coord& left = seg.from.x <= seg.to.x ? seg.from : seg.to;
        const die::coord& right = seg.from.x <= seg.to.x ? seg.to : seg.from;
        if (!(left.x <= x && x < right.x))
            continue;
        const double top = std::max({y, seg.from.y, seg.to.y}) + kRayReach;
        die::coord hit;
        if (Geom::SolveLineLine(seg.from.x, seg.from.y, seg.to.x, seg.to.y, x, y, x, top, hit.x, hit.y) == 0)
            continue;
        if (!Geom::IsPointBetween(hit.x, hit.y, x, y, x, top, kOnSegment))
            continue;
        const double d = die::distance(hit, {x, y});
        // Of the segments leaving one corner the ray passes through, the
        // lowest to the right of it is met first.
        const double slope = (right.y - left.y) / (right.x - left.x);
        const bool atCorner = die::distance(hit, left) < kSplitMargin;
        // A corner the ray comes to along a rule from the point (a click on
        // a rule) has no side to take; one that a rule hangs down to from a
        // corner above the point is met as any other.
        if (atCorner && RuleDownToPoint(left, &left == &seg.from ? seg.startNeighbours : seg.endNeighbours, x, y))
            continue;
        const bool sameCorner = first >= 0 && atCorner && die::distance(hit, firstLeft) < kSplitMargin;
        if (first < 0 || (sameCorner ? slope < firstSlope : d < nearest)) {
            first = s;
            nearest = d;
            firstSlope = slope;
            firstLeft = left;
        }
    }
    distance = nearest;
    return first;
}

OutlineBuilder::Round OutlineBuilder::WalkLeft(int first, int mostSteps, int* openMet)
{
    // Along the segment above the point towards smaller x, turning left.
    const Segment& seg = GetSegment(first);
    const bool reversed = seg.to.x > seg.from.x;
    Walk walk{{first, reversed ? 1 : 0}};
    int s = first;
    int e = reversed ? 0 : 1;
    Directions directions(segments_);
    for (int steps = 0;; ++steps) {
        int next = -1;
        int nextEnd = 0;
        if (steps > mostSteps)
            return Round::TooLong;
        if (!NextSegment(s, e, 2, next, nextEnd, directions))
            return Round::Stuck;
        // Back at the first segment's other end: every segment of the walk
        // has a neighbour on it at both ends.
        if (next == first && openMet && nextEnd != (reversed ? 0 : 1))
            return Round::Strayed;
        if (next == first)
            break;
        if (openMet && GetSegment(next).open) {
            *openMet = next;
            return Round::Open;
        }
        walk.emplace_back(next, nextEnd == 0 ? 1 : 0);
        s = next;
        e = nextEnd;
    }
    // Counter-clockwise round the point: the shoelace sum of a walk that
    // keeps the point on its left is negative.
    if (ShoelaceSum(walk) >= 0.0)
        return Round::Around;
    AddContourRow(walk, 1);
    return Round::Closed;
}

void OutlineBuilder::ExcludeGroupOf(int seed)
{
    std::vector<int> todo{seed};
    GetSegment(seed).excluded = true;
    while (!todo.empty()) {
        const Segment& s = GetSegment(todo.back());
        todo.pop_back();
        for (const OutlineLinks* links : {&s.startNeighbours, &s.endNeighbours}) {
            for (const int k : *links) {
                if (!GetSegment(k).excluded) {
                    GetSegment(k).excluded = true;
                    todo.push_back(k);
                }
            }
        }
    }
}

bool OutlineBuilder::PickContourAt(double x, double y)
{
    // A walk that keeps circling elsewhere never comes back: after as many
    // steps as there are segments it has repeated one, and it fails. A
    // figure the point lies outside of (a hole in a board below it, or the
    // point below everything) is passed by: the ray goes on up past it.
    for (;;) {
        double distance = 0.0;
        const int first = RayHit(x, y, distance);
        if (first < 0)
            return false;
        const Round round = WalkLeft(first, Count());
        if (round != Round::Around)
            return round == Round::Closed;
        ExcludeGroupOf(first);
    }
}

BoundingBox OutlineBuilder::ReachBox(const die::coord& from, const die::coord& to)
{
    const auto [low, high] = CrossingReach(from, to, die::distance(from, to));
    BoundingBox box;
    box.Extend(low.x - kGroupMargin, low.y - kGroupMargin);
    box.Extend(high.x + kGroupMargin, high.y + kGroupMargin);
    return box;
}

BoundingBox OutlineBuilder::ReachBoxWithin(const BoundingBox& box)
{
    if (box.IsEmpty())
        return box;
    // A segment within the box is no longer than its diagonal and no farther
    // from the origin than its farthest corner; a part in a million more
    // holds the rounding of its length and of the points on an arc's chords.
    const double farthest = std::max({std::abs(box.minX), std::abs(box.minY), std::abs(box.maxX), std::abs(box.maxY)});
    const double fudge = 1e-9 * (1.0 + farthest);
    const double length = (1.0 + 1e-6) * std::hypot(box.maxX - box.minX, box.maxY - box.minY) + fudge;
    // CrossingReach's ellipse at that length, and the most rounding error of
    // the meeting for a segment there (MeetingError: the steepest not taken
    // for vertical rises `length` over kVerticalExtent); its reach is at most
    // the sum.
    const double side = 0.5 * std::sqrt((length + kOnSegment) * (length + kOnSegment) - length * length);
    const double ellipse = side + kOnSegment + 1e-6 + 1e-9 * (farthest + fudge);
    const double reach = farthest + fudge + ellipse + 1.0;
    const double error =
        2.0 * Geom::kVerticalExtent + outlinecuts::kRoundoff * reach * (1.0 + length / Geom::kVerticalExtent);
    const double r = (1.0 + 1e-6) * (ellipse + error) + kGroupMargin + fudge;
    BoundingBox within;
    within.Extend(box.minX - r, box.minY - r);
    within.Extend(box.maxX + r, box.maxY + r);
    return within;
}

bool OutlineBuilder::CollectContourAt(int lineTypeFilter, double x, double y)
{
    if (source_ && std::isfinite(x) && std::isfinite(y) && !usePlacements_ && !clipping_ && source_->FeedsNear()) {
        const Pick pick = PickFed(lineTypeFilter, x, y);
        if (pick == Pick::Picked || pick == Pick::None)
            return pick == Pick::Picked;
        // A click on a long rule of a grid: its group spans the die, and so
        // does what may cut the pieces around the point.
        if (RayRunsUpARule(lineTypeFilter, x, y))
            return false;
    } else if (source_ && std::isfinite(x) && std::isfinite(y)) {
        // A window over every end still leaves the groups at its edge open:
        // one more growth takes their reach in too, and decides without the
        // whole graph (a die's long grid rules span it all).
        bool wasAll = false;
        for (double half = kFirstPickWindow; std::isfinite(half); half *= 4.0) {
            BoundingBox window;
            window.Extend(x - half, y - half);
            window.Extend(x + half, y + half);
            Pick pick = PickInWindow(lineTypeFilter, x, y, window);
            if (pick == Pick::Large)
                pick = PickAroundInWindows(lineTypeFilter, x, y);
            if (pick == Pick::Picked || pick == Pick::None)
                return pick == Pick::Picked;
            const bool all = window.minX < offered_.minX && window.minY < offered_.minY
                             && window.maxX > offered_.maxX && window.maxY > offered_.maxY;
            if (pick == Pick::Whole || pick == Pick::Large || !offeredAllFinite_ || offered_.IsEmpty() || wasAll)
                break;
            wasAll = all;
        }
    }
    contours_.Clear();
    CollectContours(lineTypeFilter);
    return PickContourAt(x, y);
}

bool OutlineBuilder::StartFed(BoundingBox& all)
{
    segments_.clear();
    contours_.Clear();
    bool finite = true;
    source_->StartNear(all, finite);
    return finite;
}

OutlineBuilder::Pick OutlineBuilder::PickFed(int lineTypeFilter, double x, double y)
{
    BoundingBox all;
    if (!StartFed(all))
        return Pick::Whole;
    if (all.IsEmpty() || all.maxY < y)
        return Pick::None;
    // A first look around the point alone, in a few windows that take in no
    // more than a figure's segments: a click inside a figure decides there,
    // whatever the figure touches. What it fed stays fed.
    const Pick near = PickAroundFed(lineTypeFilter, x, y, all, LookLimits{kMostGroupMembers, kFirstLooks, kFirstLookLongest});
    if (near == Pick::Picked || near == Pick::None)
        return near;
    // Every segment the picking ray can meet lies in the column above the
    // point: it is fed from the bottom up, as far as the search asks.
    const double slack = 1e-6 * (1.0 + std::abs(x));
    double fed = y;
    const auto column = [&](double top) {
        top = std::min(top, all.maxY);
        source_->FeedNear(*this, lineTypeFilter, BoundingBox{x - slack, fed, x + slack, top, false});
        fed = top;
        return top < all.maxY ? top : std::numeric_limits<double>::infinity();
    };
    const Pick pick = PickGroups(
        x, y, column, [&](const BoundingBox& box) { source_->FeedNear(*this, lineTypeFilter, box); },
        [](const BoundingBox&) { return false; }, [](int, double) { return false; });
    // A group larger than a figure: the look around the point alone, in the
    // same pass (what the group fed stays fed).
    return pick == Pick::Large ? PickAroundFed(lineTypeFilter, x, y, all, LookLimits{}) : pick;
}

OutlineBuilder::Pick OutlineBuilder::PickGroups(double x, double y, const std::function<double(double)>& column,
                                                const std::function<void(const BoundingBox&)>& feed,
                                                const std::function<bool(const BoundingBox&)>& open,
                                                const std::function<bool(int, double)>& undecided)
{
    double height = kFirstPickColumn;
    double fed = column(y + height);
    Groups groups(segments_);
    // The ray can meet a segment (or a piece of it) only inside its reach
    // box, no nearer than the box's bottom: the boxes it crosses, nearest
    // first, start the groups. A box whose bottom lies above the column fed
    // so far waits until the column is fed that far, as do the boxes there
    // not yet fed: a group found nearer decides without them.
    const double slack = 1e-6 * (1.0 + std::abs(x));
    std::vector<std::pair<double, int>> seeds;
    std::vector<int> members;
    std::vector<Segment> best;
    int bestHit = -1;
    double bestDistance = 0.0;
    for (;;) {
        seeds.clear();
        for (int s = 0; s < Count(); ++s) {
            const BoundingBox& b = groups.Reach(s);
            if (!groups.Grouped(s) && b.minX <= x + slack && b.maxX >= x - slack && b.maxY >= y)
                seeds.emplace_back(b.minY - y, s);
        }
        std::sort(seeds.begin(), seeds.end());
        bool decided = false;
        for (const auto& [bottom, seed] : seeds) {
            if (bestHit >= 0 && bottom > bestDistance) {
                decided = true;
                break;
            }
            if (y + bottom > fed)
                break;
            if (groups.Grouped(seed))
                continue;
            // The group: every segment reached through boxes that meet, as
            // long as it stays a figure's size.
            if (!groups.Grow(
                    seed, members,
                    [&](const BoundingBox& b) { return members.size() <= kMostGroupMembers && !open(b); }, feed))
                return members.size() > kMostGroupMembers ? Pick::Large : Pick::Grow;
            // The group's graph alone is its part of the whole graph.
            OutlineBuilder group = GroupGraph(members);
            double d = 0.0;
            const int hit = group.RayHit(x, y, d);
            if (hit >= 0 && (bestHit < 0 || d < bestDistance)) {
                bestHit = hit;
                bestDistance = d;
                best = std::move(group.segments_);
            }
        }
        if (decided || !std::isfinite(fed) || (bestHit >= 0 && y + bestDistance <= fed))
            break;
        height *= 4.0;
        fed = column(y + height);
        groups.Catch();
    }
    if (undecided(bestHit, bestDistance))
        return Pick::Grow;
    segments_ = std::move(best);
    return WalkFromHit(bestHit);
}

OutlineBuilder::Pick OutlineBuilder::WalkFromHit(int hit)
{
    if (hit < 0)
        return Pick::None;
    // A walk longer than its group's segments may still come back within
    // the whole graph's count: only the whole graph tells.
    switch (WalkLeft(hit, Count())) {
    case Round::Closed:
        return Pick::Picked;
    case Round::Stuck:
        return Pick::None;
    case Round::TooLong:
    case Round::Open: // no segment of a whole group is open
    case Round::Strayed:
    case Round::Around: // what lies above the figure decides
        break;
    }
    return Pick::Whole;
}

OutlineBuilder::Pick OutlineBuilder::PickInWindow(int lineTypeFilter, double x, double y, const BoundingBox& window)
{
    FeedWithin(lineTypeFilter, window);
    if (!offeredAllFinite_)
        return Pick::Whole;
    const auto inside = [&](const BoundingBox& b) {
        return b.minX > window.minX && b.minY > window.minY && b.maxX < window.maxX && b.maxY < window.maxY;
    };
    // Every segment offered was fed: every group is whole.
    const bool everything = inside(ReachBox(offered_.GetMin(), offered_.GetMax()));
    return PickGroups(
        x, y, [](double) { return std::numeric_limits<double>::infinity(); }, [](const BoundingBox&) {}, [&](const BoundingBox& b) { return !everything && !inside(b); },
        // A segment beyond the window's top could lie nearer.
        [&](int hit, double distance) { return !everything && (hit < 0 || y + distance >= window.maxY); });
}

namespace {

// The first window the look around a picked point feeds.
BoundingBox FirstLookWindow(double x, double y)
{
    BoundingBox window;
    window.Extend(x - kFirstLookWindow, y - kFirstLookWindow);
    window.Extend(x + kFirstLookWindow, y + kFirstLookWindow);
    return window;
}

// The window grown by half its larger side on each side the box does not
// lie inside it, so that windows grow about geometrically while a look
// keeps needing more.
void GrowToward(BoundingBox& window, const BoundingBox& box)
{
    const double step = 0.5 * std::max(window.maxX - window.minX, window.maxY - window.minY);
    if (box.minX <= window.minX)
        window.minX -= step;
    if (box.minY <= window.minY)
        window.minY -= step;
    if (box.maxX >= window.maxX)
        window.maxX += step;
    if (box.maxY >= window.maxY)
        window.maxY += step;
}

} // namespace

bool OutlineBuilder::CloseUnderCuts(const Region& meets,
                                    const std::function<bool(const BoundingBox&, std::size_t)>& accept,
                                    const std::function<void(const BoundingBox&)>& feed, std::vector<int>& members)
{
    Groups groups(segments_);
    const bool closed = groups.Close(
        members, [&](int s) { return meets(groups.Reach(s)); },
        [&](const BoundingBox& b) { return accept(b, members.size()); }, feed,
        [&](int k, int member) { return outlinecuts::MayCut(GetSegment(k), GetSegment(member)); });
    InFeedOrder(segments_, members);
    return closed;
}

OutlineBuilder::Pick OutlineBuilder::PickAroundFed(int lineTypeFilter, double x, double y, const BoundingBox& all,
                                                   const LookLimits& limits)
{
    BoundingBox window = FirstLookWindow(x, y);
    std::vector<int> members;
    const auto shortEnough = [&](const BoundingBox& b) {
        return b.maxX - b.minX <= limits.longestMember && b.maxY - b.minY <= limits.longestMember;
    };
    for (int looks = 0;; ++looks) {
        if (looks == limits.mostLooks)
            return Pick::Grow;
        // What was fed before stays fed; the source feeds what the window
        // adds, and what lies near the segments that may cut those in it.
        // Too many of those (long rules across the die, cut by every rule
        // they cross): only the whole graph has the same pieces.
        const auto feed = [&](const BoundingBox& box) {
            if (!Inside(box, window))
                source_->FeedNear(*this, lineTypeFilter, box);
        };
        source_->FeedNear(*this, lineTypeFilter, window);
        const Region meets = [&](const BoundingBox& b) { return Meet(b, window); };
        const std::size_t most = outlinecuts::MostCutters(static_cast<std::size_t>(Count()));
        if (!CloseUnderCuts(
                meets, [&](const BoundingBox& b, std::size_t taken) { return taken <= most && shortEnough(b); },
                feed, members))
            return shortEnough(window) ? Pick::Whole : Pick::Grow;
        if (members.size() > limits.mostMembers)
            return Pick::Grow;
        const Pick pick = LookWithin(x, y, window, Inside(all, window), all, members);
        if (pick != Pick::Grow)
            return pick;
    }
}

OutlineBuilder::Pick OutlineBuilder::PickAroundInWindows(int lineTypeFilter, double x, double y)
{
    BoundingBox window = FirstLookWindow(x, y);
    std::vector<int> members;
    for (;;) {
        // Fed within a window grown until it holds every segment that may
        // cut one that meets the look's window, and so on.
        BoundingBox fed = window;
        for (;;) {
            FeedWithin(lineTypeFilter, fed);
            if (!offeredAllFinite_)
                return Pick::Whole;
            if (offered_.IsEmpty())
                return Pick::None;
            BoundingBox beyond;
            const auto within = [&](const BoundingBox& box, std::size_t) {
                if (Inside(box, fed))
                    return true;
                beyond = box;
                return false;
            };
            if (CloseUnderCuts([&](const BoundingBox& b) { return Meet(b, window); }, within,
                               [](const BoundingBox&) {}, members))
                break;
            GrowToward(fed, beyond);
        }
        const BoundingBox all = ReachBox(offered_.GetMin(), offered_.GetMax());
        if (all.maxY < y)
            return Pick::None;
        const Pick pick = LookWithin(x, y, window, Inside(all, window), all, members);
        if (pick != Pick::Grow)
            return pick;
    }
}

OutlineBuilder::Pick OutlineBuilder::LookWithin(double x, double y, BoundingBox& window, bool everything,
                                                const BoundingBox& reach, const std::vector<int>& members)
{
    const Region holds = [&](const BoundingBox& b) { return Inside(b, window); };
    OutlineBuilder look = GroupGraph(members, everything ? nullptr : &holds);
    const auto taken = [&]() {
        segments_ = std::move(look.segments_);
        contours_ = std::move(look.contours_);
        return Pick::Picked;
    };
    double distance = 0.0;
    const int hit = look.RayHit(x, y, distance);
    if (hit < 0) {
        // A piece the ray meets in the whole graph holds a piece here that
        // it meets (open ones are never pruned), once the window holds the
        // column above the point.
        const double slack = 1e-6 * (1.0 + std::abs(x));
        if (everything || (window.maxY > reach.maxY && window.minX < x - slack && window.maxX > x + slack))
            return Pick::None;
        GrowToward(window, BoundingBox{x, window.maxY, x, window.maxY, false});
        return Pick::Grow;
    }
    const auto reachOf = [&](int s) { return ReachBox(look.GetSegment(s).from, look.GetSegment(s).to); };
    if (look.GetSegment(hit).open) {
        GrowToward(window, reachOf(hit));
        return Pick::Grow;
    }
    int openMet = -1;
    const Round round = look.WalkLeft(hit, look.Count(), &openMet);
    if (round == Round::Around)
        return Pick::Whole; // what lies above the figure decides
    if (everything)
        return round == Round::Closed ? taken() : Pick::None;
    switch (round) {
    case Round::Closed: {
        // The whole graph's walk closes within as many steps as it has
        // segments: surely so when this one meets no segment twice.
        const PairListTable::PairList row = look.contours_.Row(0);
        std::vector<char> met(static_cast<std::size_t>(look.Count()), 0);
        std::size_t distinct = 0;
        for (const auto& [index, reversed] : row.pairs)
            distinct += met[static_cast<std::size_t>(index)]++ == 0 ? 1 : 0;
        if (row.pairs.size() <= distinct + 1)
            return taken();
        break;
    }
    case Round::Open:
        GrowToward(window, reachOf(openMet));
        return Pick::Grow;
    case Round::Stuck:
    case Round::TooLong:
    case Round::Strayed:
    case Round::Around:
        break;
    }
    GrowToward(window, reach);
    return Pick::Grow;
}

void OutlineBuilder::ApplyContour()
{
    Q_ASSERT(contours_.Count() > 0);
    if (contours_.Count() == 0)
        return;
    const PairListTable::PairList row = contours_.Row(0);
    contourKind_ = row.value;
    const std::size_t n = segments_.size();
    // Each segment's first position in the contour, and whether the walk
    // ran along it backwards at any visit.
    std::vector<int> first(n, -1);
    std::vector<char> backwards(n, 0);
    for (std::size_t at = 0; at < row.pairs.size(); ++at) {
        const auto& [index, reversed] = row.pairs[at];
        if (index < 0 || static_cast<std::size_t>(index) >= n)
            continue;
        if (first[static_cast<std::size_t>(index)] < 0)
            first[static_cast<std::size_t>(index)] = static_cast<int>(at);
        if (reversed == 1)
            backwards[static_cast<std::size_t>(index)] = 1;
    }
    for (std::size_t s = 0; s < n; ++s) {
        segments_[s].contourPosition = first[s];
        segments_[s].directionFlag = first[s] >= 0 && backwards[s];
    }
    // The segments off the contour go, with their links.
    std::vector<char> off(n, 0);
    for (std::size_t s = 0; s < n; ++s)
        off[s] = first[s] < 0 ? 1 : 0;
    RemoveSegmentsAndLinks(off);
    contours_.Clear();
    for (Segment& seg : segments_) {
        if (seg.directionFlag) {
            std::swap(seg.from, seg.to);
            seg.startNeighbours.swap(seg.endNeighbours);
        }
    }
    // Into contour order; list entries follow their segments.
    const std::size_t m = segments_.size();
    // Each kept segment holds its own position in the row: placing them
    // at their positions sorts them.
    std::vector<int> byPosition(row.pairs.size(), -1);
    for (std::size_t s = 0; s < m; ++s)
        byPosition[static_cast<std::size_t>(segments_[s].contourPosition)] = static_cast<int>(s);
    std::vector<int> order;
    order.reserve(m);
    for (int s : byPosition) {
        if (s >= 0)
            order.push_back(s);
    }
    bool inOrder = true;
    for (std::size_t at = 0; at < m && inOrder; ++at)
        inOrder = order[at] == static_cast<int>(at);
    if (inOrder)
        return; // the table runs along the contour already
    std::vector<int> placed(m);
    for (std::size_t at = 0; at < m; ++at)
        placed[static_cast<std::size_t>(order[at])] = static_cast<int>(at);
    for (Segment& seg : segments_) {
        for (OutlineLinks* list : {&seg.startNeighbours, &seg.endNeighbours}) {
            for (int& k : *list) {
                if (k >= 0 && static_cast<std::size_t>(k) < m)
                    k = placed[static_cast<std::size_t>(k)];
            }
        }
    }
    // The records move along the cycles of the order within the table,
    // each once, instead of into a second table.
    for (std::size_t start = 0; start < m; ++start) {
        if (order[start] < 0 || order[start] == static_cast<int>(start))
            continue;
        Segment held = std::move(segments_[start]);
        std::size_t at = start;
        for (;;) {
            const auto from = static_cast<std::size_t>(order[at]);
            order[at] = -1;
            if (from == start) {
                segments_[at] = std::move(held);
                break;
            }
            segments_[at] = std::move(segments_[from]);
            at = from;
        }
    }
}
