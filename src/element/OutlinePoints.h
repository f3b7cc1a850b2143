#pragma once
// The points of the outline builder's point steps (doubles, links) sorted by
// x once: a box query is a binary search and a short scan along x. For the
// few hundred to few hundred thousand ends of a figure this beats hashing
// every point into a grid cell, and the sort is the only n log n step.
//
// A query returns every item whose point lies in the box, and every item
// whose point is not finite; a box that is not finite returns every item.
#include "geometry/Coord.h"

#include <vector>

class OutlinePoints {
public:
    void Reserve(std::size_t points) { points_.reserve(points); }
    void Add(int item, const die::coord& at);
    // Sorts the points: call once after the last Add, before any Query.
    void Finish();
    // The items in the box, ascending, each once.
    void Query(const die::coord& low, const die::coord& high, std::vector<int>& out) const;

private:
    struct Point {
        double x;
        double y;
        int item;
    };
    std::vector<Point> points_;
    std::vector<int> everywhere_;
};
