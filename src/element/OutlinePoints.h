#pragma once
// The segment ends of the outline builder's point steps (doubles, links),
// sorted by x once: the pairs of ends near each other are found in one sweep
// along x. For the few hundred to few hundred thousand ends of a figure this
// beats looking every end up in a grid, and the sort is the only n log n
// step; where many ends share an x (a comb of vertical rules) the sweep
// looks them up by y, so that they too take n log n.
#include "geometry/Coord.h"

#include <span>
#include <utility>
#include <vector>

class OutlinePoints {
public:
    using Pairs = std::vector<std::pair<int, int>>;
    // The items near each item, ascending, each once.
    class Lists {
    public:
        Lists(int count, const Pairs& pairs);
        std::span<const int> Of(int item) const;

    private:
        std::vector<int> first_; // item i's list is items_[first_[i]] up to items_[first_[i + 1]]
        std::vector<int> items_;
    };

    void Reserve(std::size_t points) { points_.reserve(points); }
    void Add(int item, const die::coord& at);
    // Every pair of items whose points lie within reach of each other in x
    // and in y, each pair once; an item whose point is not finite pairs with
    // every other.
    Pairs NearPairs(double reach);

private:
    // Up to this many points within reach in x are compared one by one.
    static constexpr std::size_t kFewInWindow = 32;
    struct Point {
        double x;
        double y;
        int item;
    };
    std::vector<Point> points_;
    std::vector<int> everywhere_;
};
