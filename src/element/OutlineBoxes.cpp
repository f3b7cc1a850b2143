#include "element/OutlineBoxes.h"

#include "geometry/SortByDouble.h"

#include <algorithm>
#include <cmath>

bool MeetingBoxPairs(std::span<const OutlineBox> boxes, std::size_t mostComparisons,
                     std::vector<std::pair<int, int>>& pairs)
{
    pairs.clear();
    pairs.reserve(2 * boxes.size()); // a figure's segment meets about two
    // Each box's left side with its index, sorted by the side: the sweep
    // reads the sides in order without looking the boxes up.
    struct Left {
        double x;
        int box;
    };
    std::vector<Left> order(boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const auto& [low, high] = boxes[i];
        if (!std::isfinite(low.x) || !std::isfinite(low.y) || !std::isfinite(high.x) || !std::isfinite(high.y))
            return false;
        order[i] = {low.x, static_cast<int>(i)};
    }
    spatial::SortByDouble(order, [](const Left& left) { return left.x; });
    std::size_t compared = 0;
    for (std::size_t at = 0; at < order.size(); ++at) {
        const int a = order[at].box;
        const auto& [lowA, highA] = boxes[static_cast<std::size_t>(a)];
        // Boxes later in the order start at lowA.x or right of it: they meet
        // A in x while they start no further right than A ends.
        for (std::size_t next = at + 1; next < order.size() && order[next].x <= highA.x; ++next) {
            if (++compared > mostComparisons)
                return false;
            const int b = order[next].box;
            const auto& [lowB, highB] = boxes[static_cast<std::size_t>(b)];
            if (lowA.x > highB.x || lowA.y > highB.y || lowB.y > highA.y)
                continue;
            pairs.emplace_back(std::min(a, b), std::max(a, b));
        }
    }
    return true;
}
