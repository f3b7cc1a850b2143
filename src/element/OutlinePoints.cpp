#include "element/OutlinePoints.h"

#include "element/OutlineGrid.h"

#include <algorithm>
#include <cmath>

OutlinePoints::Lists::Lists(int count, const Pairs& pairs) : first_(static_cast<std::size_t>(count) + 1, 0)
{
    for (const auto& [a, b] : pairs) {
        ++first_[static_cast<std::size_t>(a) + 1];
        ++first_[static_cast<std::size_t>(b) + 1];
    }
    for (std::size_t i = 1; i < first_.size(); ++i)
        first_[i] += first_[i - 1];
    items_.resize(static_cast<std::size_t>(first_.back()));
    std::vector<int> filled(first_.begin(), first_.end() - 1);
    for (const auto& [a, b] : pairs) {
        items_[static_cast<std::size_t>(filled[static_cast<std::size_t>(a)]++)] = b;
        items_[static_cast<std::size_t>(filled[static_cast<std::size_t>(b)]++)] = a;
    }
    for (std::size_t i = 0; i + 1 < first_.size(); ++i) {
        const std::span<int> list(items_.data() + first_[i], items_.data() + first_[i + 1]);
        SortQueryItems(list);
    }
}

std::span<const int> OutlinePoints::Lists::Of(int item) const
{
    const std::size_t i = static_cast<std::size_t>(item);
    return {items_.data() + first_[i], items_.data() + first_[i + 1]};
}

void OutlinePoints::Add(int item, const die::coord& at)
{
    if (std::isfinite(at.x) && std::isfinite(at.y))
        points_.push_back({at.x, at.y, item});
    else
        everywhere_.push_back(item);
}

OutlinePoints::Pairs OutlinePoints::NearPairs(double reach)
{
    std::sort(points_.begin(), points_.end(), [](const Point& a, const Point& b) { return a.x < b.x; });
    Pairs pairs;
    pairs.reserve(points_.size());
    for (std::size_t i = 0; i < points_.size(); ++i) {
        const Point& a = points_[i];
        for (std::size_t j = i + 1; j < points_.size() && points_[j].x - a.x <= reach; ++j) {
            if (std::abs(points_[j].y - a.y) <= reach)
                pairs.emplace_back(a.item, points_[j].item);
        }
    }
    for (std::size_t e = 0; e < everywhere_.size(); ++e) {
        for (const Point& p : points_)
            pairs.emplace_back(everywhere_[e], p.item);
        for (std::size_t f = e + 1; f < everywhere_.size(); ++f)
            pairs.emplace_back(everywhere_[e], everywhere_[f]);
    }
    return pairs;
}
