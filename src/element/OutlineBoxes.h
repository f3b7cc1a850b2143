#pragma once
// The pairs of boxes that meet, for the outline builder's crossing search:
// sorted by their left sides once, each box is compared with the boxes
// whose left side lies within its x range. A figure of a few hundred
// segments has a few such boxes each, and the sort beats adding every box to
// a grid and querying it; boxes that overlap in x by the many (a stack of
// long rules) would cost a comparison per pair, so the sweep gives up after
// a number of comparisons and the caller falls back on its grid.
#include "geometry/Coord.h"

#include <cstddef>
#include <span>
#include <utility>
#include <vector>

// A box: its low and its high corner.
using OutlineBox = std::pair<die::coord, die::coord>;

// Every pair (a, b) of indices of boxes that meet (closed boxes), each pair
// once, a < b, in no order. False (pairs then unspecified) when a corner is
// not finite or when the sweep would compare more than mostComparisons
// pairs.
bool MeetingBoxPairs(std::span<const OutlineBox> boxes, std::size_t mostComparisons,
                     std::vector<std::pair<int, int>>& pairs);
