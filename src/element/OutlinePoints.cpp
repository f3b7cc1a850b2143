#include "element/OutlinePoints.h"

#include "element/OutlineGrid.h"

#include <algorithm>
#include <cmath>

void OutlinePoints::Add(int item, const die::coord& at)
{
    if (std::isfinite(at.x) && std::isfinite(at.y))
        points_.push_back({at.x, at.y, item});
    else
        everywhere_.push_back(item);
}

void OutlinePoints::Finish()
{
    std::sort(points_.begin(), points_.end(), [](const Point& a, const Point& b) { return a.x < b.x; });
}

void OutlinePoints::Query(const die::coord& low, const die::coord& high, std::vector<int>& out) const
{
    out.assign(everywhere_.begin(), everywhere_.end());
    if (!(std::isfinite(low.x) && std::isfinite(low.y) && std::isfinite(high.x) && std::isfinite(high.y))) {
        for (const Point& p : points_)
            out.push_back(p.item);
    } else {
        const auto first = std::lower_bound(points_.begin(), points_.end(), low.x,
                                            [](const Point& p, double x) { return p.x < x; });
        for (auto p = first; p != points_.end() && p->x <= high.x; ++p) {
            if (p->y >= low.y && p->y <= high.y)
                out.push_back(p->item);
        }
    }
    SortQueryItems(out);
    out.erase(std::unique(out.begin(), out.end()), out.end());
}
