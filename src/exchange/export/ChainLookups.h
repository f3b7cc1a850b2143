#pragma once
// The two look-ups of the contour chainer: the chain ends at a point
// (EndCells, sorted small cells) and the nearest chain end left to a point
// (NearestEnds, a tree).
#include "geometry/Coord.h"

#include <algorithm>
#include <cstdint>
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
// is one of them, named by its index). The points are sorted once into small
// cells. Most points of a die meet exactly one other point or none, alone in
// their cell: each such point knows its partner, and the end now at a point
// is found in one look-up. The others keep the ends now at their points as a
// linked list per cell, through a record per such point (there is at most one
// end at a point). The callers say where an end is, which they keep with
// their chains.
class EndCells {
public:
    using Ref = EndRef;

    explicit EndCells(const std::vector<die::coord>& points);

    // At most one end is at a point at a time.
    void Add(const Ref& ref, int point);
    // Takes out the end at the point; there must be one.
    void Remove(int point);
    void Move(const Ref& ref, int from, int to)
    {
        Remove(from);
        Add(ref, to);
    }
    // Calls fn for every end at another point that lies within 1e-6 of the
    // given one (in x and in y), and possibly for more: the callers test the
    // ends they are given. An end at the point itself may be left out.
    template <class Fn>
    void ForEachNear(int point, Fn fn) const
    {
        const std::size_t at = static_cast<std::size_t>(point);
        const int partner = partner_[at];
        if (partner >= 0) {
            if (const int slot = owner_[static_cast<std::size_t>(partner)]; slot >= 0)
                fn(Ref{slot / 2, (slot & 1) != 0});
            return;
        }
        if (partner == kAlone)
            return;
        const auto visit = [&](int cell) {
            for (int record = head_[static_cast<std::size_t>(cell)]; record >= 0;) {
                const Record& listed = records_[static_cast<std::size_t>(record)];
                fn(Ref{listed.slot / 2, (listed.slot & 1) != 0});
                record = listed.next;
            }
        };
        if (!Crosses(owner_[at])) {
            visit(CellOf(partner));
            return;
        }
        for (int i = NearBegin(point); near_[static_cast<std::size_t>(i)] != kNone; ++i)
            visit(near_[static_cast<std::size_t>(i)]);
    }

    // Hints for a look-up to come at the point: first what is known of the
    // point, then where its end is kept, later that end; gives the chain of
    // that end, -1: none.
    void PrefetchPoint(int point) const { __builtin_prefetch(&partner_[static_cast<std::size_t>(point)]); }
    // The one other point that the point may meet; -1 when it meets none,
    // or may meet more than one.
    int OnlyPartner(int point) const { return std::max(partner_[static_cast<std::size_t>(point)], -1); }
    void PrefetchCell(int point) const
    {
        const int partner = partner_[static_cast<std::size_t>(point)];
        if (partner >= 0)
            __builtin_prefetch(&owner_[static_cast<std::size_t>(partner)]);
        else if (partner != kAlone)
            __builtin_prefetch(&head_[static_cast<std::size_t>(CellOf(partner))]);
    }
    int PrefetchFirst(int point) const
    {
        const int partner = partner_[static_cast<std::size_t>(point)];
        int slot = -1;
        if (partner >= 0) {
            slot = owner_[static_cast<std::size_t>(partner)];
        } else if (partner != kAlone) {
            // Few points are in lists: their first end is read at once.
            if (const int record = head_[static_cast<std::size_t>(CellOf(partner))]; record >= 0)
                slot = records_[static_cast<std::size_t>(record)].slot;
        }
        return slot < 0 ? -1 : slot / 2;
    }

private:
    static constexpr int kNone = -2;
    static constexpr int kAlone = -1;    // partner_: meets no other point
    // owner_ of a point in a cell's list: kListed - 2·its record, less one
    // more when its square crosses a cell border.
    static constexpr int kListed = -2;
    static bool Listed(int owner) { return owner <= kListed; }
    static int RecordOf(int owner) { return (kListed - owner) / 2; }
    static bool Crosses(int owner) { return Listed(owner) && ((kListed - owner) & 1) != 0; }
    static int Slot(const Ref& ref) { return ref.chain * 2 + (ref.atEnd ? 1 : 0); }
    // The cell of a point in a cell's list, from its partner_.
    static int CellOf(int partner) { return -2 - partner; }
    // Where the cells that a crossing point's square reaches begin in near_.
    int NearBegin(int point) const;

    std::vector<int> partner_;   // point -> the one point it may meet, or kAlone, or -2 - its cell when in a cell's list
    std::vector<int> owner_;     // point not in a list -> end slot (chain·2, +1 for its end) now at it, -1: none; see kListed
    std::vector<int> crossing_;  // the crossing points, ascending
    std::vector<int> nearBegin_; // by crossing point: its cells in near_
    std::vector<int> near_;      // lists of cells, each closed by kNone
    std::vector<int> head_;      // cell -> the record of the first end in it, -1: none
    struct Record {
        int next = -1;  // the record of the next end in its cell
        int prev = -1;  // of the previous one, -1: first
        int slot = -1;  // the end now at the point
    };
    std::vector<Record> records_; // by point in a list, in the order of the cells' lists
};

// A tree over the chain ends, split at the bits of their interleaved
// quantized places (and as a k-d tree where those repeat), that knows which
// of its parts still hold ends, so that the parts of the drawing the walk has
// emptied cost nothing.
class NearestEnds {
public:
    using Ref = EndRef;

    // Every end is added before Build, the two ends of a chain one after the other.
    void Reserve(std::size_t ends)
    {
        points_.reserve(ends);
        partner_.reserve(ends);
    }
    void Add(const Ref& ref, const die::coord& at);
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
        bool alive = true;
        std::uint8_t bit = 0; // its place in its leaf
    };
    struct Node {
        double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;
        int begin = 0;     // range of points_ (leaves only)
        int end = 0;
        int low = -1;      // children; -1 for a leaf
        int high = -1;
    };
    // What the walk changes, kept apart from the boxes so that taking out an
    // end reads and writes little: a leaf's ends left, and whether there are
    // ends left below a node, which changes only when its last one goes.
    struct Up {
        int parent = -1;
        int live = 0;      // a leaf: 1 while it has ends left; else its children with ends left
        std::uint32_t left = 0; // of a leaf: bit i set while its i-th point is left
    };
    struct Region {
        double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;
    };
    // Splits the points (sorted by the interleaved bits of their quantized
    // places, keys) at the highest bit where they differ, down to the last;
    // a part still too large for a leaf, of points that share every bit, is
    // built by BuildNode.
    int BuildSorted(int begin, int end, int parent, int bit, std::span<const std::uint64_t> keys);
    int BuildNode(int begin, int end, int parent, const Region& region);
    int AddLeaf(int begin, int end, int parent);
    // Makes node index the parent of low and high over the points begin to end.
    void Join(int index, int begin, int end, int low, int high);
    Region Bounds(int begin, int end) const;
    // The nearest end to p, searched from the leaf near when it is not -1.
    int Nearest(const die::coord& p, int near) const;
    // Every end left below a node that may be nearer than the best so far.
    void Search(int from, const die::coord& p, int& best, double& bestD2) const;
    void Consider(int i, const die::coord& p, int& best, double& bestD2) const;
    // Better by squared distance, then chain number, then start before end.
    bool Better(int candidate, double d2, int best, double bestD2) const;
    void RemovePoint(int point);

    std::vector<Point> points_; // the finite ones in tree order, grouped by leaf, then the others
    std::vector<int> partner_;  // by number as added: the other end of its chain, -1: none (until Build)
    std::vector<Node> nodes_;
    std::vector<Up> up_;       // by node
    int finite_ = 0;           // points_ below this are finite and in the tree, grouped by leaf
    int root_ = -1;
    int near_ = -1;            // the leaf where the last chain taken ends
};

} // namespace Export
