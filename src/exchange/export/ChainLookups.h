#pragma once
// The two look-ups of the contour chainer: the chain ends at a point
// (EndsAtPoints, over the kernel point grid) and the nearest chain end left
// to a point (NearestEnds, a tree).
#include "geometry/Coord.h"
#include "geometry/PointGrid.h"
#include "platform/LargePages.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

namespace Export {

// A chain end: the chain's number and which of its two ends.
struct EndRef {
    int chain = 0;
    bool atEnd = false; // the chain's end, else its start
    bool operator==(const EndRef&) const = default;
};

// The chain ends at a point, over a fixed set of points (every end of a chain
// is one of them, named by its index): the kernel point grid built sorted
// over the points, in cells of 1e-3 centred on whole micrometres, where the
// model's places lie, so that a point's square of ±1e-6 seldom reaches past
// its cell and the points it may meet are one short run; and the end now at
// each point (there is at most one end at a point). The callers say where an
// end is, which they keep with their chains.
class EndsAtPoints {
public:
    using Ref = EndRef;

    EndsAtPoints() : grid_(kCellSize, kCellShift) {}

    // Over the points 0 .. count - 1, point i at place(i) (a die::coord),
    // with no ends yet; the buffers of an earlier build are used again.
    template <class Place>
    void Build(std::size_t count, Place&& place)
    {
        platform::reserveInLargePages(owner_, count);
        owner_.assign(count, -1);
        grid_.BuildSorted(count, kReach, place);
    }

    // At most one end is at a point at a time.
    void Add(const Ref& ref, int point) { owner_[static_cast<std::size_t>(point)] = Slot(ref); }
    // Takes out the end at the point.
    void Remove(int point) { owner_[static_cast<std::size_t>(point)] = -1; }
    void Move(const Ref& ref, int from, int to)
    {
        Remove(from);
        Add(ref, to);
    }
    // Calls fn for every end at another point that lies within 1e-6 of the
    // given one (in x and in y), and possibly for more: the callers test the
    // ends they are given.
    template <class Fn>
    void ForEachNear(int point, Fn fn) const
    {
        grid_.ForEachNearItem(point, [&](int other) {
            if (const int slot = owner_[static_cast<std::size_t>(other)]; slot >= 0)
                fn(Ref{slot / 2, (slot & 1) != 0});
        });
    }

    // Hints for a look-up to come at the point, each once the one before is
    // in the cache: what the grid knows of the point, where the run of a
    // cell of more than two points is, the end at the one point it may meet
    // or else that run, and the chain of that end (gives it, -1: none).
    void PrefetchPoint(int point) const { grid_.PrefetchHome(point); }
    void PrefetchCell(int point) const { grid_.PrefetchRun(point); }
    void PrefetchEnd(int point) const
    {
        if (const int other = OnlyPartner(point); other >= 0)
            __builtin_prefetch(&owner_[static_cast<std::size_t>(other)]);
        else
            grid_.PrefetchRunItems(point);
    }
    int PrefetchFirst(int point) const
    {
        const int other = OnlyPartner(point);
        const int slot = other < 0 ? -1 : owner_[static_cast<std::size_t>(other)];
        return slot < 0 ? -1 : slot / 2;
    }
    // The one other point that the point may meet; -1 when it meets none,
    // or may meet more than one.
    int OnlyPartner(int point) const { return static_cast<int>(grid_.OnlyOther(point)); }

private:
    // Ends within 1e-6 always fall into neighbouring cells of this size,
    // which begin half a cell before whole micrometres: the model's places
    // are whole micrometres, so they lie in the middle of their cells, and
    // their squares of ±1e-6 reach no other.
    static constexpr double kCellSize = 1e-3;
    static constexpr double kCellShift = 0.5;
    static constexpr double kReach = 1e-6; // ends this near may meet

    static int Slot(const Ref& ref) { return ref.chain * 2 + (ref.atEnd ? 1 : 0); }

    spatial::PointGrid<int> grid_;
    std::vector<int> owner_; // point -> end slot (chain·2, +1 for its end) now at it, -1: none
};

// A tree over the chain ends, split at the bits of their interleaved
// quantized places (and as a k-d tree where those repeat), that knows which
// of its parts still hold ends, so that the parts of the drawing the walk has
// emptied cost nothing.
class NearestEnds {
public:
    using Ref = EndRef;

    // Every chain is added before Build: its start, and its end when that
    // is searched too (end not null). Clear takes out every end and keeps
    // the buffers for the next tree.
    void Clear();
    void Reserve(std::size_t ends) { platform::reserveInLargePages(points_, ends); }
    // Called for every chain of a large share: kept here, where the walk's
    // loop over the chains can take it in.
    void AddChain(int chain, const die::coord& start, const die::coord* end)
    {
        const int index = static_cast<int>(points_.size());
        const bool paired = end != nullptr;
        points_.push_back({start.x, start.y, chain, index, -1, false, paired, true});
        Extend(start);
        if (paired) {
            points_.push_back({end->x, end->y, chain, index + 1, -1, true, true, true});
            Extend(*end);
        }
    }
    void Build();
    // The end with the smallest squared distance to p; of equal ones the
    // lowest chain number, a start before an end. An end whose distance is
    // not a number counts as farthest. There must be an end left.
    // Takes out both ends of that end's chain, and gives the place of the
    // other end when the chain has one, else that end's own.
    struct Taken {
        Ref ref;
        bool paired = false;
        die::coord place;
    };
    Taken TakeNearest(const die::coord& p);

private:
    // An end in the tree's order: all that a search and taking it out read
    // of it, side by side.
    struct Point {
        double x = 0.0;
        double y = 0.0;
        int chain = 0;
        int link = 0;      // its number as added; after Build the place of the other end of its chain, -1: none
        int leaf = -1;     // the tree node holding it, -1: coordinates not finite
        bool atEnd = false;
        bool paired = false; // its chain's other end was added too (the one after a start, before an end)
        bool alive = true;
        std::uint8_t bit = 0; // its place in its leaf
    };
    struct Region {
        double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;
    };
    // A node as the search reads it: an inner node's halves and their
    // boxes side by side, so that a step down reads one record and no box
    // or count of the halves; a leaf's first point.
    struct Node {
        Region halfBox[2];      // of the low and the high half (inner nodes only)
        int half[2] = {-1, -1}; // the low and the high half; -1 for a leaf
        int begin = 0;          // of a leaf: its first point in points_
    };
    // What the walk changes, kept apart from the boxes so that taking out an
    // end reads and writes little: a leaf's ends left, and which halves of a
    // node still hold ends, which changes only when the last one goes.
    struct Up {
        int parent = -1;
        int live = 0;           // a leaf: 1 while it has ends left; else bit h set while half h has
        std::uint32_t left = 0; // of a leaf: bit i set while its i-th point is left
        int side = 0;           // which half of its parent it is
    };
    // The box of the finite ends takes in the place, or the place is not
    // finite.
    void Extend(const die::coord& at)
    {
        if (std::isfinite(at.x) && std::isfinite(at.y)) [[likely]] {
            added_.minX = std::min(added_.minX, at.x);
            added_.minY = std::min(added_.minY, at.y);
            added_.maxX = std::max(added_.maxX, at.x);
            added_.maxY = std::max(added_.maxY, at.y);
        } else {
            outsideAdded_ = true;
        }
    }
    // Splits the points (sorted by the interleaved bits of their quantized
    // places, keys) at the highest bit where they differ, down to the last;
    // a part still too large for a leaf, of points that share every bit, is
    // built by BuildNode.
    int BuildSorted(int begin, int end, int parent, int bit, std::span<const std::uint64_t> keys);
    int BuildSortedNode(int begin, int end, int parent, int bit, std::span<const std::uint64_t> keys);
    // The part of the plane a node split at the bits of the keys stands
    // for: the ends sharing the key's bits above bit, and no others.
    Region CellOf(std::uint64_t key, int bit) const;
    int BuildNode(int begin, int end, int parent, const Region& region);
    int AddLeaf(int begin, int end, int parent);
    // Makes node index the parent of low and high.
    void Join(int index, int low, int high);
    Region Bounds(int begin, int end) const;
    // The nearest end to p, searched from the leaf near when it is not -1.
    int Nearest(const die::coord& p, int near) const;
    // The same for a finite p over the tree, from the best end so far.
    int NearestInTree(const die::coord& p, int near, int best, double bestD2) const;
    void Consider(int i, const die::coord& p, int& best, double& bestD2) const;
    // Better by squared distance, then chain number, then start before end.
    bool Better(int candidate, double d2, int best, double bestD2) const;
    void RemovePoint(int point);

    std::vector<Point> points_; // the finite ones in tree order, grouped by leaf, then the others
    // The places of the finite points in tree order: a leaf's scan reads
    // them side by side, half the memory of their points.
    std::vector<die::coord> places_;
    std::vector<Node> nodes_;
    std::vector<Region> boxes_; // by node: the box of its ends
    std::vector<Up> up_;       // by node
    // By node: where the ends outside it lie, for the walk up from a leaf:
    // none nearer p than a side of this (at or before minX, at or after
    // maxX, and so on). A node split at the bits of the keys stands for a
    // cell of their quantization, larger than its box; the others for their
    // box.
    std::vector<Region> cells_;
    double scale_ = 0.0;       // the quantization of the keys: (place - from) · scale
    double fromX_ = 0.0;
    double fromY_ = 0.0;
    int finite_ = 0;           // points_ below this are finite and in the tree, grouped by leaf
    // Of the ends added since Clear: the box of the finite ones (empty:
    // minima infinite), and whether any is not finite.
    Region added_ = EmptyRegion();
    bool outsideAdded_ = false;
    static Region EmptyRegion()
    {
        constexpr double kInfinity = std::numeric_limits<double>::infinity();
        return {kInfinity, kInfinity, -kInfinity, -kInfinity};
    }
    int root_ = -1;
    int near_ = -1;            // the leaf where the last chain taken ends
    // Build's working room, kept with the tree.
    std::vector<std::uint64_t> keys_;
    std::vector<std::uint64_t> sortRoom_;
    std::vector<Point> sorted_;
    std::vector<int> placeOf_;
};

} // namespace Export
