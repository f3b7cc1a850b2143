#include "element/OutlinePoints.h"

#include "geometry/SortByDouble.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// Up to this many items are sorted by insertion.
constexpr std::size_t kFewItems = 16;

// Sorts a list of near items ascending: by insertion when there are a few,
// as there mostly are.
void SortItems(std::span<int> items)
{
    if (items.size() > kFewItems) {
        std::sort(items.begin(), items.end());
        return;
    }
    for (std::size_t i = 1; i < items.size(); ++i) {
        const int item = items[i];
        std::size_t j = i;
        for (; j > 0 && items[j - 1] > item; --j)
            items[j] = items[j - 1];
        items[j] = item;
    }
}

} // namespace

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
        // Most ends have one or no near end: nothing to sort.
        if (first_[i + 1] - first_[i] > 1)
            SortItems({items_.data() + first_[i], items_.data() + first_[i + 1]});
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
    // Every point kept here is finite.
    spatial::SortByDouble(points_, [](const Point& p) { return p.x; });
    Pairs pairs;
    pairs.reserve(points_.size());
    // Each point pairs with the points before it in the sort that lie
    // within reach in x, [lo, i), when they lie within reach in y too. A
    // figure has a few there, compared one by one; a column of ends at one
    // x has many, looked up by y in a tree kept while the window is large.
    using ByY = std::multimap<double, std::size_t>;
    ByY byY;
    std::vector<ByY::iterator> entry;
    bool tree = false;
    std::size_t lo = 0;
    for (std::size_t i = 0; i < points_.size(); ++i) {
        const Point& b = points_[i];
        for (; lo < i && b.x - points_[lo].x > reach; ++lo) {
            if (tree)
                byY.erase(entry[lo]);
        }
        if (!tree && i - lo > kFewInWindow) {
            tree = true;
            entry.resize(points_.size());
            for (std::size_t j = lo; j < i; ++j)
                entry[j] = byY.emplace(points_[j].y, j);
        } else if (tree && i - lo < kFewInWindow / 4) {
            tree = false;
            byY.clear();
        }
        if (!tree) {
            for (std::size_t j = lo; j < i; ++j) {
                if (std::abs(points_[j].y - b.y) <= reach)
                    pairs.emplace_back(points_[j].item, b.item);
            }
            continue;
        }
        // From b's y outwards both ways: the distance in y only grows.
        const ByY::iterator at = byY.lower_bound(b.y);
        for (auto up = at; up != byY.end() && std::abs(up->first - b.y) <= reach; ++up)
            pairs.emplace_back(points_[up->second].item, b.item);
        for (auto down = at; down != byY.begin();) {
            --down;
            if (!(std::abs(down->first - b.y) <= reach))
                break;
            pairs.emplace_back(points_[down->second].item, b.item);
        }
        entry[i] = byY.emplace(b.y, i);
    }
    for (std::size_t e = 0; e < everywhere_.size(); ++e) {
        for (const Point& p : points_)
            pairs.emplace_back(everywhere_[e], p.item);
        for (std::size_t f = e + 1; f < everywhere_.size(); ++f)
            pairs.emplace_back(everywhere_[e], everywhere_[f]);
    }
    return pairs;
}
