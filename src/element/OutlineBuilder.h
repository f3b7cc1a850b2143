#pragma once
// The segment table an outline is built from. Elements hand their geometry
// in as straight segments (CElement::AddToOutline): lines one segment, arcs
// and elliptical arcs their chords. The builder then cleans the segments
// into a graph (split at crossings, doubles removed, ends linked within the
// end tolerance, open chains pruned) and finds one closed contour in it:
// the one at the rightmost point, or the one around a picked point.
//
// A builder lives for one operation. What feeds it is an OutlineSource
// (the section implements one), so this table needs no section.
#include "element/OutlineLinks.h"
#include "element/OutlinePoints.h"
#include "element/PairListTable.h"
#include "geometry/BoundingBox.h"
#include "geometry/Coord.h"
#include "geometry/Instance.h"

#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <vector>

class CElement;
class OutlineBuilder;

// What fills a builder with segments: each element once, or once per
// instance placement when the builder asks for placements.
class OutlineSource {
public:
    virtual ~OutlineSource() = default;
    virtual void FeedOutline(OutlineBuilder& builder, int lineTypeFilter) = 0;
    // A source may feed its elements on demand, for Outline by Click and
    // the groups Edge follows past its strip: then
    // StartNear begins a pass (nothing fed yet) and gives the box of every
    // segment end the source has, and whether they all are numbers (as
    // FeedOutline would offer them, or larger), and FeedNear feeds, whole,
    // every element not fed in the pass whose segments may reach into the
    // box (and perhaps a few more).
    virtual bool FeedsNear() const { return false; }
    // Feeding on demand costs what it feeds, with nothing to make first.
    virtual bool NearIsReady() const { return false; }
    virtual void StartNear(BoundingBox& ends, bool& allFinite)
    {
        ends = BoundingBox{};
        allFinite = true;
    }
    virtual void FeedNear(OutlineBuilder& /*builder*/, int /*lineTypeFilter*/, const BoundingBox& /*box*/) {}
    // In a pass: each(box) for the box FeedNear tests of every element it
    // can feed.
    virtual void ForEachNearBox(const std::function<void(const BoundingBox&)>& /*each*/) {}
};

class OutlineBuilder {
public:
    // A graph holds hundreds of thousands of segments, each filled and
    // copied as it is fed and split: the fields are laid out to leave no
    // room between them, and a placement is kept once in the builder.
    struct Segment {
        die::coord from; // start
        die::coord to;   // end
        const CElement* owner = nullptr;
        // The graph: the segments with an end within the end tolerance of
        // this one's start (end).
        OutlineLinks startNeighbours;
        OutlineLinks endNeighbours;
        int flags = 0;
        int placement = -1; // into the builder's placements; -1: none (the identity)
        int mark = 0;       // the record's last word, set by the caller
        int sourceSlot = -1;      // slot of the element it came from
        int contourPosition = 0;  // its position in the applied contour
        int newElement = -1;      // slot of the element made from it
        bool ownerArc = false; // the owner is an arc, told once when it is fed
        bool cutRule = false;  // the owner's line type is 1
        bool excluded = false; // takes no part in walks
        // A piece of a graph built within a window (Outline by Click) that
        // may run on, or meet what was not fed, beyond it: never pruned,
        // and a walk that comes to it cannot tell where it goes.
        bool open = false;
        bool directionFlag = false; // reversed to follow the applied contour
        bool splitVisited = false;
        bool collapsed = false;
    };

    explicit OutlineBuilder(OutlineSource* source = nullptr) : source_(source) {}

    bool TakesAll() const { return takeAll_; }
    void SetTakeAll(bool all) { takeAll_ = all; }
    // With a clip window, only segments with an end inside it are taken.
    void SetClipWindow(const BoundingBox& window);
    void ClearClipWindow() { clipping_ = false; }
    bool UsesPlacements() const { return usePlacements_; }
    void SetUsePlacements(bool on) { usePlacements_ = on; }
    double EndTolerance() const { return endTolerance_; }
    int ContourKind() const { return contourKind_; }

    // Room for this many segments (a hint).
    void Reserve(int segments) { segments_.reserve(static_cast<std::size_t>(std::max(segments, 0))); }
    // Appends a segment and returns its index; -1 when clipping leaves it out.
    int AddSegment(double x1, double y1, double x2, double y2, const CElement* owner, int flags, bool cutRule,
                   const CInstance* placement);
    // A source calls it after each element it feeds (the segments of one
    // element keep their places until then): while Edge feeds its first
    // strip, the segments the rightmost end offered since has left behind
    // may then go, so the table stays about the strip's size in whatever
    // order the elements come.
    void ElementFed()
    {
        if (feedStrip_ && segments_.size() >= stripTrimAt_)
            TrimStrip();
    }
    Segment& GetSegment(int index) { return segments_[static_cast<std::size_t>(index)]; }
    const Segment& GetSegment(int index) const { return segments_[static_cast<std::size_t>(index)]; }
    const std::vector<Segment>& Segments() const { return segments_; }
    // The placement a segment was fed under; null for none.
    const CInstance* Placement(const Segment& segment) const
    {
        return segment.placement < 0 ? nullptr : &placements_[static_cast<std::size_t>(segment.placement)];
    }
    int Count() const { return static_cast<int>(segments_.size()); }
    PairListTable& Contours() { return contours_; }

    // --- the segment table ----------------------------------------------------------
    // Removes the segment; later ones move down (neighbour lists untouched).
    void RemoveSegment(int index);
    // Removes every segment marked in `gone` (one flag per segment) at once,
    // as RemoveSegment one after another would.
    void RemoveSegments(const std::vector<char>& gone);
    // Takes the index out of every other non-excluded segment's lists; then
    // with markOnly only excludes the segment, else removes it and lowers
    // every neighbour index above it.
    void RemoveSegmentAndLinks(int index, bool markOnly);
    // Removes every segment marked in `gone` with its links, as
    // RemoveSegmentAndLinks (not markOnly) on each, from the lowest up or
    // from the highest down, would.
    void RemoveSegmentsAndLinks(const std::vector<char>& gone);
    // Exchanges two records and the two indices in every neighbour list.
    void SwapSegments(int i, int j);
    // Removes the segment and appends its two halves at the point.
    void SplitSegment(int index, const die::coord& point);
    // The two halves of a segment split at the point, with its source.
    static std::array<Segment, 2> Halves(const Segment& whole, const die::coord& point);
    // A piece of a segment between two points, with its source, as a half is.
    static Segment PieceOf(const Segment& whole, const die::coord& from, const die::coord& to);
    // The box within which the segment and the pieces of it can cross,
    // double or link with another: two segments whose boxes do not meet
    // never touch in the graph.
    static BoundingBox ReachBox(const die::coord& from, const die::coord& to);
    // A box that holds the ReachBox of every segment with both ends in the
    // box; empty for an empty box.
    static BoundingBox ReachBoxWithin(const BoundingBox& box);

    // --- contours (OutlineContours.cpp) -----------------------------------------------
    // Feeds the source again and builds the graph; the segment count.
    int CollectContours(int lineTypeFilter);
    // The graph of the segments there are: split at crossings, doubles
    // removed, ends linked, open chains pruned. Each step finds the pairs
    // it looks at by a sweep along x or in a grid, so a figure of n segments
    // takes about n log n.
    void BuildGraph();
    // CollectContours as far as FindContour needs it: the segments are fed
    // within a strip along the right side of what is offered, and only the
    // groups of segments that can touch each other (none of them near the
    // strip's left side) that hold the rightmost end of the graph get their
    // graph. A group that runs on past the strip's left side is grown whole
    // from a source that feeds on demand (OutlineSource::FeedsNear; not
    // with placements or a clip window), so that the long rules of a grid
    // across the die cost their group, not a strip over everything. The
    // strip grows until it decides, at most to everything (the whole graph
    // when a segment has an end that is not a number). The first strip is
    // fed in the pass that finds what is offered; when it already holds a
    // large share of everything in one group that runs on past it (a long
    // ring), the whole graph is built at once. The table
    // then holds that group's graph, or when groups share the rightmost
    // end, the graph of them all, so that the whole graph's order decides
    // between them. The count is 0 when the whole graph would be empty.
    int CollectRightmostContours(int lineTypeFilter);
    // The contour at the rightmost point: a contour-table row (value its
    // kind: 1 the clockwise walk, 2 the counter-clockwise one, chosen by
    // area). False when no walk closes.
    bool FindContour(int areaRule, int kindKey);
    // The smallest contour around the point, as a row of value 1.
    bool PickContourAt(double x, double y);
    // CollectContours and then PickContourAt, with the same contour as the
    // result, built only as far as the point needs: the segments are fed
    // within a window about the point (OutlineSource::FeedOutlineNear), and
    // only the groups of segments that can touch each other (none of them
    // near the window's edge) that the picking ray can meet first get their
    // graph. The window grows until it decides, at most one step past every
    // end, where every group is whole. The table then holds the graph of the
    // group the contour lies in.
    // A group larger than a figure (copies that touch, whose shared rules
    // join a whole die into one group) gives way to a look around the point
    // alone: the graph of what was fed within a window about the point is
    // built with every piece that may run on past the window's edge left
    // open (Segment::open). A piece whose reach lies inside the window is a
    // piece of the whole graph, with its links: whatever it can touch was
    // fed. The walk around the point is the whole graph's walk when it
    // closes over such pieces alone (every piece of a closed walk has a
    // neighbour on it at both ends, so the whole graph keeps it too, and at
    // each turn it had every piece the whole graph has there to choose
    // from). Otherwise the window grows on the side where the walk or the
    // picking ray came to an open piece, at most until it holds everything,
    // and then decides as the whole graph; a point on a long rule of a grid
    // whose look is refused is told from what lies along the rule
    // (RayRunsUpARule). Where a rule off the axes is cut by others, the
    // whole graph's order of cuts, which this look does not know, may round
    // a cut point differently in its last bit.
    bool CollectContourAt(int lineTypeFilter, double x, double y);
    // Keeps only the segments of contour row 0, in its order, each pointing
    // the way of the walk; the contour table is emptied.
    void ApplyContour();

private:
    using Walk = std::vector<PairListTable::Pair>;
    // The direction in which each segment leaves each of its ends, worked
    // out once for the walks that meet it again and again.
    class Directions;
    // The graph steps of CollectContours; the crossing search lies in
    // OutlineCrossingSearch.cpp.
    void SplitAtCrossings();
    // Both take the pairs of ends within LinkReach of each other
    // (OutlinePoints numbering); RemoveDuplicates numbers them anew for
    // the segments it leaves.
    void RemoveDuplicates(OutlinePoints::Pairs& near);
    void LinkEnds(const OutlinePoints::Pairs& near);
    void PruneDangling();
    // The reach of the pairs of ends the point steps look at.
    double LinkReach() const;
    // The segments' ends, numbered 2k (the start of k) and 2k + 1 (its end).
    OutlinePoints EndPoints() const;
    // The end of segment s that lies within the end tolerance of p,
    // the nearer one; −1 when neither does.
    int EndAt(int s, const die::coord& p) const;
    // The walk's start: segment and the end at which it arrives at the
    // rightmost point (ownerFound: the segment with that end); false when
    // no segment is left.
    bool FindStart(int& segment, int& end, int* ownerFound = nullptr) const;
    // What FindContour met on a graph built within a region
    // (BuildGraphWithin): the open segments the walks came to (they go on
    // past them as far as kMostOpen of them), whether the owner of the
    // rightmost end lay on a walk that closed, and whether a walk came back
    // to its start at the end it left from.
    struct Watch {
        static constexpr std::size_t kMostOpen = 4096;
        std::vector<int> opens;
        bool ownerMet = false;
        bool strayed = false;
        void Met(int open)
        {
            if (std::find(opens.begin(), opens.end(), open) == opens.end())
                opens.push_back(open);
        }
    };
    bool FindContourWatched(int areaRule, Watch* watch);
    // One walk of FindContour from the start; false when it does not close.
    // Sets forked when a step had more than one way on or the walk started
    // again (a mode can then matter).
    bool WalkFrom(int start, int end, int mode, Walk& walk, Directions& directions, bool* forked,
                  Watch* watch = nullptr);
    // The walk arrived at end `end` (0 start, 1 end) of segment s: the next
    // segment and the end it arrives at; mode 2 takes the sharpest left
    // turn, mode 1 the sharpest right one. False when no neighbour is left.
    // Sets forked (when given) when more than one neighbour was left.
    bool NextSegment(int s, int end, int mode, int& next, int& nextEnd, Directions& directions,
                     bool* forked = nullptr) const;
    // The walk's shoelace sum, each segment as walked: minus twice the area
    // it encloses, so negative for a walk that runs counter-clockwise.
    double ShoelaceSum(const Walk& walk) const;
    double Area(const Walk& walk) const;
    // The segment the picking ray up from (x, y) meets first, and how far
    // from the point; -1 when it meets none.
    int RayHit(double x, double y, double& distance) const;
    // From a corner on the ray, the segments going straight down along it
    // (linked end to end) reach the point (x, y): the point lies on a rule.
    bool RuleDownToPoint(const die::coord& corner, const OutlineLinks& links, double x, double y) const;
    // The walk of PickContourAt from that segment, turning left, as a
    // contour row when it comes back within mostSteps steps. With openMet:
    // Open when it comes to an open segment (that one in openMet) before,
    // Strayed when it comes back to the end of the first segment it left
    // from. Around when it closes clockwise: it ran round the outside of
    // the figure above the point, which lies in none of its contours.
    enum class Round { Closed, Stuck, TooLong, Open, Strayed, Around };
    Round WalkLeft(int first, int mostSteps, int* openMet = nullptr);
    // Takes the seed and every segment linked to it out of the walks.
    void ExcludeGroupOf(int seed);
    // The graph of the segments at these indices (ascending) alone, in
    // their order: a group's part of the whole graph. With a region, built
    // as BuildGraphWithin builds it.
    // A region of the plane: holds(box) tells that the box lies in it.
    using Region = std::function<bool(const BoundingBox&)>;
    OutlineBuilder GroupGraph(const std::vector<int>& members, const Region* holds = nullptr) const;
    // The group of the seed (part of it gathered: `part`) holds more than a
    // figure's segments (kMostGroupMembers) of those in the table.
    bool LargerThanFigure(int seed, const std::vector<int>& part) const;
    // BuildGraph, with every piece whose reach box the region does not hold
    // marked open and kept by the pruning.
    void BuildGraphWithin(const Region& holds);
    // The rightmost x of the ends FindStart looks at; false when there is none.
    bool RightmostEnd(double& x) const;
    // The table emptied and fed again with the segments whose reach box
    // meets the window (none for an empty one); offered_ tells what was
    // offered.
    void FeedWithin(int lineTypeFilter, const BoundingBox& window);
    // The table emptied and fed, in one pass, with the segments whose reach
    // box reaches into the strip of this width along the right side of
    // everything offered (the strip FeedWithin would feed once offered_ is
    // known); offered_ tells what was offered. Until the pass ends the right
    // side is that of what was offered so far: a segment left of that strip
    // lies left of the final one, and TrimStrip drops what the final one
    // leaves out.
    void FeedStrip(int lineTypeFilter, double width);
    // Drops the segments whose reach ends left of the strip along the right
    // side of what was offered so far.
    void TrimStrip();
    // One try of CollectRightmostContours with the segments fed within the
    // strip (offered: the box and count of every segment offered): decided
    // (the table holds the graph), a wider strip needed, a group that runs
    // on past the strip's left side, or the whole graph (the strip holds
    // most of what is offered). With fedNear the source feeds the strip
    // and then each group's reach on demand (OutlineSource::FeedsNear), so
    // every group is whole wherever it runs.
    // With first, the table holds the first strip already (FeedStrip), and
    // a group in it that runs on past its left side and holds a sixteenth
    // of what is offered asks for the whole graph at once.
    // Large: a group fed on demand grew past a figure's size (copies that
    // touch), for CollectOutside. LeavesLarge: as Leaves, with the group
    // past a figure's size within the first strip already.
    enum class Strip { Decided, Grow, Leaves, LeavesLarge, Whole, Large };
    Strip RightmostInStrip(int lineTypeFilter, const BoundingBox& strip, const BoundingBox& offered,
                           std::size_t offeredCount, bool fedNear, bool first);
    // CollectRightmostContours where the group at the rightmost end is
    // larger than a figure (the copies of a die touch, so that their shared
    // rules join them all): the contour at the rightmost end runs along the
    // outside of everything, and only what lies along the outside is fed
    // on demand, within a band of tiles (OutlineTiles) along the outside of
    // the boxes the source has, with every segment that may cut one fed
    // too (as the look around a point takes them in). The graph is built
    // with every piece the band does not hold left open, and FindContour
    // walks it: when the walks come to an open piece, the band grows round
    // it; when they close over pieces the band holds, with the owner of the
    // rightmost end on one of them, they are the whole graph's walks (as
    // for the look around a point) and the table holds that graph. False
    // when the band comes to hold most of what is offered (offeredCount
    // segments) or the walks prove nothing: the whole graph decides.
    bool CollectOutside(int lineTypeFilter, std::size_t offeredCount);
    // A point on a rule of a grid (OutlineRuleClick.cpp), told in a pass of
    // the source's feed on demand: true when the whole graph's picking ray
    // surely meets nothing but corners on the rule from which it runs down
    // to the point, so that no contour is picked. Every segment near the
    // line above the point is then a rule on it, a level one across it or
    // one that ends on it, each cut exactly where it meets the line, and
    // the rule's pieces down to the point lie on a closed cell of the grid,
    // which no pruning takes away. False when that is not shown.
    bool RayRunsUpARule(int lineTypeFilter, double x, double y);
    // The cell: a vertical rule beside the line at x across the level rules
    // at both heights (those across the line), cut exactly at its corners.
    bool ClosedCellBeside(int lineTypeFilter, double x, double below, double above);
    // The table emptied and a pass of the source's feed on demand begun:
    // the box of every end it has; false when an end is not a number.
    bool StartFed(BoundingBox& all);
    // One try of CollectContourAt with the segments fed within the window:
    // a contour picked, none, a larger window needed, or the whole graph.
    // Large: a group grew past kMostGroupMembers segments.
    enum class Pick { Picked, None, Grow, Whole, Large };
    Pick PickInWindow(int lineTypeFilter, double x, double y, const BoundingBox& window);
    // The same with a source that feeds on demand (OutlineSource::FeedsNear):
    // the column above the point from the bottom up as far as the search
    // needs, then what each group's search comes near, so every group is
    // whole and no window has to grow.
    Pick PickFed(int lineTypeFilter, double x, double y);
    // The common part of both: the groups of the segments fed so far that
    // the picking ray can meet, nearest first. column(top) is called to feed
    // the column above the point at least up to the height top, and gives
    // the height it is fed to (infinity when everything the ray can meet
    // was fed); the search asks for more of the column while no group
    // nearer than its top decided. feed(box) is called before each look-up
    // of what lies in the box; Grow when open(a member's reach box) or, at
    // the end, undecided(hit, distance) says so.
    Pick PickGroups(double x, double y, const std::function<double(double)>& column,
                    const std::function<void(const BoundingBox&)>& feed,
                    const std::function<bool(const BoundingBox&)>& open,
                    const std::function<bool(int, double)>& undecided);
    // The end of a pick: the walk from the segment the ray met first in the
    // group left in the table (−1: none).
    Pick WalkFromHit(int hit);

    // The look around the point alone, for a group too large
    // (CollectContourAt): with a source that feeds on demand, going on with
    // the pass PickFed began (all: the box of every end), or with windows
    // fed in passes over everything. The first gives up (Grow) after
    // mostLooks looks, or once a look would take in more than mostMembers
    // segments or one whose reach is longer or higher than longestMember.
    struct LookLimits {
        std::size_t mostMembers = std::numeric_limits<std::size_t>::max();
        int mostLooks = std::numeric_limits<int>::max();
        double longestMember = std::numeric_limits<double>::infinity();
    };
    Pick PickAroundFed(int lineTypeFilter, double x, double y, const BoundingBox& all, const LookLimits& limits);
    Pick PickAroundInWindows(int lineTypeFilter, double x, double y);
    // One look at the segments of the table at these indices (in feed
    // order; every segment whose reach meets the window, with everything
    // every segment there is): the graph built within the window and the
    // walk around the point in it; on Grow the window is grown where the
    // look needs to see farther. reach: the box of every segment's reach.
    Pick LookWithin(double x, double y, BoundingBox& window, bool everything, const BoundingBox& reach,
                    const std::vector<int>& members);
    // Gathers into members (in feed order) the segments the table holds
    // whose reach box meets(), and every segment that may cut one of them,
    // and so on (OutlineCutters.h): the graph of those has the whole graph's
    // pieces. False, with what was gathered so far, when accept(a gathered
    // segment's reach box, the count so far) refuses; feed as Groups::Grow's.
    bool CloseUnderCuts(const Region& meets, const std::function<bool(const BoundingBox&, std::size_t)>& accept,
                        const std::function<void(const BoundingBox&)>& feed, std::vector<int>& members);
    void AddContourRow(const Walk& walk, int kind);

    OutlineSource* source_ = nullptr;
    bool takeAll_ = false;
    bool usePlacements_ = false;
    bool clipping_ = false;
    BoundingBox window_;
    // While set, a segment is fed only when its reach box meets feedWindow_;
    // offered_ is the box of every segment offered, fed or not, and
    // offeredCount_ their number.
    bool feedWindowed_ = false;
    BoundingBox feedWindow_;
    BoundingBox offered_;
    bool offeredAllFinite_ = true;
    std::size_t offeredCount_ = 0;
    // While set, FeedStrip's pass: stripRight_ holds the right side of each
    // segment's reach box, and TrimStrip runs between elements once the
    // table holds stripTrimAt_ segments.
    bool feedStrip_ = false;
    double stripWidth_ = 0.0;
    std::vector<double> stripRight_;
    std::size_t stripTrimAt_ = 0;
    double endTolerance_ = 0.01;
    int contourKind_ = 0;
    std::vector<Segment> segments_;
    std::vector<CInstance> placements_; // the placements segments were fed under, each once in a row
    PairListTable contours_;
};
