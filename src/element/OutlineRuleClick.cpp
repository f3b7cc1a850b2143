// A click on a rule of a grid: the picking ray runs up along the rule and
// meets the crossing rules only at corners on it, from which the rule runs
// down to the point, so the whole graph has no contour there. Told from the
// segments along the rule and one cell of the grid, instead of building
// the whole graph.
#include "element/OutlineBuilder.h"

#include "element/OutlineCrossingCuts.h"

#include "geometry/GeomBasics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace {

using outlinecuts::kOnSegment;
using outlinecuts::kSplitMargin;

// Segments within this distance (mm) of the rule's line, or of a corner of
// the cell, are looked at; every end that close lies on the line exactly.
constexpr double kBand = 0.2;
// Points where something meets the rule lie at least this far (mm) apart.
constexpr double kApart = 0.1;
// A rule of the grid crosses another at least this far (mm) from its ends.
constexpr double kPast = 0.05;
// A slanted segment that ends on the rule leaves it at least this steeply
// aside (its run over its length), so that none of its pieces can be taken
// for the rule going down.
constexpr double kLeastRun = 0.8;

static_assert(kLeastRun * kSplitMargin > kOnSegment && kApart > 2.0 * kSplitMargin && kPast > kSplitMargin
              && kBand > kApart);

double DistanceTo(const die::coord& p, const OutlineBuilder::Segment& s)
{
    return die::distance(p, Geom::NearestOnSegment(p, s.from, s.to));
}

bool Vertical(const OutlineBuilder::Segment& s, double x)
{
    return s.from.x == x && s.to.x == x;
}

bool Level(const OutlineBuilder::Segment& s, double y)
{
    return s.from.y == y && s.to.y == y;
}

// The corner of the cell lies where a vertical and a level rule cross, and
// what comes near it is those rules and others along them that end at the
// corner exactly or keep away from it: both are cut exactly there.
bool CleanCorner(const std::vector<OutlineBuilder::Segment>& segments, const die::coord& corner)
{
    const auto at = [&](double a, double b) { return a == b || std::abs(a - b) >= kPast; };
    for (const OutlineBuilder::Segment& s : segments) {
        if (DistanceTo(corner, s) >= kPast)
            continue;
        if (Vertical(s, corner.x)) {
            if (!at(s.from.y, corner.y) || !at(s.to.y, corner.y))
                return false;
        } else if (Level(s, corner.y)) {
            if (!at(s.from.x, corner.x) || !at(s.to.x, corner.x))
                return false;
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

bool OutlineBuilder::RayRunsUpARule(int lineTypeFilter, double x, double y)
{
    BoundingBox all;
    if (!StartFed(all) || all.IsEmpty() || !(all.maxY >= y))
        return false;
    const auto feed = [&](const BoundingBox& box) { source_->FeedNear(*this, lineTypeFilter, box); };
    feed(BoundingBox{x - kBand, all.minY - kBand, x + kBand, all.maxY + kBand, false});
    const auto nearLine = [&](const Segment& s) {
        return std::max(s.from.x, s.to.x) >= x - kBand && std::min(s.from.x, s.to.x) <= x + kBand;
    };
    const auto acrossLine = [&](const Segment& s) {
        return s.from.y == s.to.y && std::min(s.from.x, s.to.x) < x - kBand && std::max(s.from.x, s.to.x) > x + kBand;
    };
    // The level segment across the line next below the point: what lies
    // lower plays no part.
    double below = -std::numeric_limits<double>::infinity();
    for (const Segment& s : segments_) {
        if (nearLine(s) && acrossLine(s) && s.from.y < y)
            below = std::max(below, s.from.y);
    }
    if (!std::isfinite(below))
        return false;
    // What lies along the line above the point: rules on it (their
    // spans), level segments across it, and segments that end on it. The
    // ray meets pieces of the last two alone, at points on the line
    // (stations); a rule on it is cut at every station it passes.
    struct Span {
        double low;
        double high;
    };
    std::vector<Span> rules;
    std::vector<double> stations;
    std::vector<double> across;  // the heights of the level segments across
    std::vector<double> slanted; // the heights where slanted segments end
    std::vector<double> met;     // the stations where the ray meets a piece
    const auto on = [&](const die::coord& e) { return e.x == x; };
    const auto off = [&](const die::coord& e) { return std::abs(e.x - x) > kBand; };
    for (const Segment& s : segments_) {
        if (!nearLine(s) || std::max(s.from.y, s.to.y) < below - kBand)
            continue;
        if (Vertical(s, x)) {
            rules.push_back({std::min(s.from.y, s.to.y), std::max(s.from.y, s.to.y)});
            stations.push_back(s.from.y);
            stations.push_back(s.to.y);
            continue;
        }
        if (!(on(s.from) || off(s.from)) || !(on(s.to) || off(s.to)))
            return false;
        if (!on(s.from) && !on(s.to)) {
            // Across the line: only a level one is cut exactly on it.
            if (s.from.y != s.to.y)
                return false;
            stations.push_back(s.from.y);
            across.push_back(s.from.y);
            met.push_back(s.from.y);
            continue;
        }
        const die::coord& end = on(s.from) ? s.from : s.to;
        const die::coord& other = on(s.from) ? s.to : s.from;
        if (!(std::abs(other.x - x) >= kLeastRun * die::distance(end, other)))
            return false;
        stations.push_back(end.y);
        if (s.from.y != s.to.y)
            slanted.push_back(end.y);
        // Its first piece lies right of the line, the ray meets it there.
        if (other.x > x)
            met.push_back(end.y);
    }
    std::sort(stations.begin(), stations.end());
    stations.erase(std::unique(stations.begin(), stations.end()), stations.end());
    for (std::size_t k = 0; k < stations.size(); ++k) {
        if (std::abs(stations[k] - y) < kBand || (k > 0 && stations[k] - stations[k - 1] < kApart))
            return false;
    }
    // A slanted segment cuts a level one that crosses there a hair to
    // either side of the line.
    for (double h : slanted) {
        if (std::find(across.begin(), across.end(), h) != across.end())
            return false;
    }
    double highest = -std::numeric_limits<double>::infinity();
    for (double h : met) {
        if (h > y)
            highest = std::max(highest, h);
    }
    // Nothing the ray meets above the point.
    if (!std::isfinite(highest))
        return true;
    // The level rule across next above the point, and a rule on the line
    // across it, the one below and every station the ray meets: from each
    // such station every way down the line comes to the point.
    double above = std::numeric_limits<double>::infinity();
    for (double h : across) {
        if (h > y)
            above = std::min(above, h);
    }
    if (!std::isfinite(above))
        return false;
    if (std::none_of(rules.begin(), rules.end(),
                     [&](const Span& r) { return r.low <= below - kPast && r.high >= highest + kPast; }))
        return false;
    // The rule's pieces from there down to the point stay in the graph when
    // they lie on a closed cell of the grid: the two level rules and another
    // vertical one across both, cut exactly at its corners.
    return ClosedCellBeside(lineTypeFilter, x, below, above);
}

bool OutlineBuilder::ClosedCellBeside(int lineTypeFilter, double x, double below, double above)
{
    // The level rules at both heights that cross the line, and what lies
    // along them.
    const double heights[2] = {below, above};
    std::vector<std::pair<double, double>> reaches[2];
    for (int k = 0; k < 2; ++k) {
        for (const Segment& s : segments_) {
            const double low = std::min(s.from.x, s.to.x);
            const double high = std::max(s.from.x, s.to.x);
            if (Level(s, heights[k]) && low < x - kBand && high > x + kBand)
                reaches[k].emplace_back(low, high);
        }
        if (reaches[k].empty())
            return false;
    }
    for (int k = 0; k < 2; ++k) {
        for (const auto& [low, high] : reaches[k])
            source_->FeedNear(*this, lineTypeFilter,
                              BoundingBox{low, heights[k] - kBand, high, heights[k] + kBand, false});
    }
    const auto crosses = [&](int k, double at) {
        return std::any_of(reaches[k].begin(), reaches[k].end(), [&](const std::pair<double, double>& r) {
            return r.first <= at - kPast && r.second >= at + kPast;
        });
    };
    // The other vertical rules across both rows, nearest first.
    std::vector<double> sides;
    for (const Segment& s : segments_) {
        if (s.from.x != s.to.x || std::abs(s.from.x - x) < kBand)
            continue;
        if (std::min(s.from.y, s.to.y) <= below - kPast && std::max(s.from.y, s.to.y) >= above + kPast
            && crosses(0, s.from.x) && crosses(1, s.from.x))
            sides.push_back(s.from.x);
    }
    std::sort(sides.begin(), sides.end(), [&](double a, double b) { return std::abs(a - x) < std::abs(b - x); });
    sides.erase(std::unique(sides.begin(), sides.end()), sides.end());
    constexpr std::size_t kMostSides = 4;
    for (std::size_t k = 0; k < std::min(sides.size(), kMostSides); ++k) {
        if (CleanCorner(segments_, {sides[k], below}) && CleanCorner(segments_, {sides[k], above}))
            return true;
    }
    return false;
}
