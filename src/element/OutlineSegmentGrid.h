#pragma once
// What the outline builder's searches over its segments share: the size of
// the box grid's cell each lays over them and the bound on a box's cells,
// and the order the whole feed gives the segments a search gathers. The
// crossing search (OutlineBuilder::SplitAtCrossings) grids the pieces it
// cuts; the groups of segments that can touch (OutlineGroups.h) grid the
// segments' reach boxes.
#include "element/OutlineBuilder.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace outlinegrid {

// The smallest grid cell (mm).
inline constexpr double kPointCell = 0.02;
// A reach box over more grid cells than this is tested against every query.
inline constexpr int kGridMostCells = 256;

// A grid cell about twice as long as a typical segment: a segment's box
// mostly meets one or two cells, and a cell holds a few segments.
inline double GridCell(const std::vector<double>& lengths)
{
    double sum = 0.0;
    int counted = 0;
    for (const double length : lengths) {
        if (std::isfinite(length)) {
            sum += length;
            ++counted;
        }
    }
    return std::max(kPointCell, 2.0 * (counted > 0 ? sum / counted : 1.0));
}

// The segments at these indices of the table in the order the whole feed
// gives them: by element, and within each element as fed. A source feeds
// an element's segments one after another, whatever order it feeds the
// elements in.
inline void InFeedOrder(const std::vector<OutlineBuilder::Segment>& segments, std::vector<int>& members)
{
    std::sort(members.begin(), members.end(), [&](int a, int b) {
        const int slotA = segments[static_cast<std::size_t>(a)].sourceSlot;
        const int slotB = segments[static_cast<std::size_t>(b)].sourceSlot;
        return slotA != slotB ? slotA < slotB : a < b;
    });
}

} // namespace outlinegrid
