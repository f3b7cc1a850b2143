#pragma once
// The crossing search's working memory (OutlineBuilder::SplitAtCrossings),
// kept on the thread from one search to the next.
#include "element/OutlineCrossingCuts.h"
#include "element/OutlineRuleLineages.h"
#include "element/OutlineSegmentGrid.h"

#include "geometry/BoxGrid.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace outlinecuts {

// A list of pieces the crossing search knows a piece by (see
// OutlineBuilder::SplitAtCrossings): where it lies in the pool, and the
// table's size when it was made (-1: none).
struct KnownList {
    std::size_t begin = 0; // by the count of entries ever put in the pool
    std::size_t end = 0;
    int since = -1;
};

// The crossing search's working memory, kept on the thread from one search
// to the next, so that the searches of a click's groups, or of the next
// click, fill no fresh pages.
struct SplitRoom {
    CutTable cuts;
    std::vector<char> inGrid;
    std::vector<double> aliveLengths;
    std::vector<KnownList> known;
    std::vector<int> pool;
    std::vector<std::pair<int, int>> meeting;
    std::vector<int> near;
    std::vector<int> below;
    spatial::BoxGrid<int> grid{0.0, outlinegrid::kGridMostCells};
    RuleLineages lineages;
};

// This thread's room.
SplitRoom& TheSplitRoom();

} // namespace outlinecuts
