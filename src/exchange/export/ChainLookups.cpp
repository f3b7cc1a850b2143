#include "exchange/export/ChainLookups.h"

#include "geometry/SortByHighHalf.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <memory>
#include <span>

namespace Export {
namespace {

constexpr int kLeafSize = 32; // points; a leaf's points left are the bits of one word

bool Finite(const die::coord& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

double SquaredDistance(const die::coord& a, const die::coord& b)
{
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    const double d2 = dx * dx + dy * dy;
    return std::isnan(d2) ? std::numeric_limits<double>::infinity() : d2;
}

// The bits of v at the even places of a word.
std::uint32_t Spread(std::uint32_t v)
{
    v &= 0xFFFF;
    v = (v | (v << 8)) & 0x00FF00FF;
    v = (v | (v << 4)) & 0x0F0F0F0F;
    v = (v | (v << 2)) & 0x33333333;
    v = (v | (v << 1)) & 0x55555555;
    return v;
}

// The bits at the even places of a word, side by side (Spread undone).
std::uint32_t Compact(std::uint32_t v)
{
    v &= 0x55555555;
    v = (v | (v >> 1)) & 0x33333333;
    v = (v | (v >> 2)) & 0x0F0F0F0F;
    v = (v | (v >> 4)) & 0x00FF00FF;
    v = (v | (v >> 8)) & 0x0000FFFF;
    return v;
}

} // namespace

void NearestEnds::Clear()
{
    points_.clear();
    added_ = EmptyRegion();
    outsideAdded_ = false;
    nodes_.clear();
    boxes_.clear();
    cells_.clear();
    up_.clear();
    finite_ = 0;
    root_ = -1;
    near_ = -1;
}

void NearestEnds::Build()
{
    // The tree orders the finite points in place, so that a leaf's points
    // lie side by side and the walk reads memory near what it read last.
    // The points whose coordinates are not finite come after them.
    const auto outside = !outsideAdded_ ? points_.end()
                                        : std::partition(points_.begin(), points_.end(),
                                                         [](const Point& point) { return Finite({point.x, point.y}); });
    finite_ = static_cast<int>(outside - points_.begin());
    nodes_.clear();
    boxes_.clear();
    cells_.clear();
    up_.clear();
    // A bound of the nodes: their room is mapped as it is filled.
    platform::reserveInLargePages(nodes_, points_.size() / 8 + 1, 0);
    platform::reserveInLargePages(boxes_, nodes_.capacity(), 0);
    platform::reserveInLargePages(cells_, nodes_.capacity(), 0);
    platform::reserveInLargePages(up_, nodes_.capacity(), 0);
    root_ = -1;
    if (finite_ > 0) {
        const Region all = added_;
        // The places quantized to 16 bits a side over the square on the
        // longer side of all, their bits interleaved (x above y), and the
        // points sorted by that in one radix sort. The quantization never
        // puts a point below one with a smaller coordinate, so the halves
        // split at a bit lie strictly apart. When the square's side is
        // not a finite number (nor its scale), the points are split as
        // they come, by BuildNode alone.
        const double side = std::max(all.maxX - all.minX, all.maxY - all.minY);
        const double scale = 65536.0 / side;
        if (std::isfinite(side) && side > 0.0 && std::isfinite(scale)) {
            const auto quantized = [scale](double v, double from) {
                return static_cast<std::uint32_t>(std::min((v - from) * scale, 65535.0));
            };
            const auto count = static_cast<std::size_t>(finite_);
            platform::reserveInLargePages(keys_, count);
            platform::reserveInLargePages(sortRoom_, count);
            keys_.resize(count);
            sortRoom_.resize(count);
            const std::span<std::uint64_t> words(keys_.data(), count);
            for (std::size_t i = 0; i < count; ++i) {
                const Point& point = points_[i];
                const std::uint32_t key =
                    Spread(quantized(point.x, all.minX)) << 1 | Spread(quantized(point.y, all.minY));
                words[i] = static_cast<std::uint64_t>(key) << 32 | i;
            }
            spatial::SortByHighHalf(words, sortRoom_);
            // The points gathered in that order (each fetched a little
            // ahead), the others after them; the words keep only the keys.
            constexpr std::size_t kAhead = 8;
            std::vector<Point>& sorted = sorted_;
            sorted.clear();
            platform::reserveInLargePages(sorted, points_.size());
            for (std::size_t k = 0; k < count; ++k) {
                if (k + kAhead < count)
                    __builtin_prefetch(&points_[static_cast<std::size_t>(words[k + kAhead] & 0xFFFFFFFFu)]);
                sorted.push_back(points_[static_cast<std::size_t>(words[k] & 0xFFFFFFFFu)]);
                words[k] >>= 32;
            }
            sorted.insert(sorted.end(), outside, points_.end());
            points_.swap(sorted);
            scale_ = scale;
            fromX_ = all.minX;
            fromY_ = all.minY;
            root_ = BuildSorted(0, finite_, -1, 31, words);
        } else {
            root_ = BuildNode(0, finite_, -1, all);
        }
    }
    std::vector<int>& placeOf = placeOf_;
    platform::reserveInLargePages(placeOf, points_.size());
    placeOf.resize(points_.size());
    for (std::size_t i = 0; i < points_.size(); ++i)
        placeOf[static_cast<std::size_t>(points_[i].link)] = static_cast<int>(i);
    // A chain's two ends were added one after the other, its start first.
    for (Point& point : points_) {
        const int partner = !point.paired ? -1 : point.atEnd ? point.link - 1 : point.link + 1;
        point.link = partner >= 0 ? placeOf[static_cast<std::size_t>(partner)] : -1;
    }
    platform::reserveInLargePages(places_, static_cast<std::size_t>(finite_));
    places_.resize(static_cast<std::size_t>(finite_));
    for (std::size_t i = 0; i < places_.size(); ++i)
        places_[i] = {points_[i].x, points_[i].y};
}

NearestEnds::Region NearestEnds::Bounds(int begin, int end) const
{
    const Point& first = points_[static_cast<std::size_t>(begin)];
    Region box{first.x, first.y, first.x, first.y};
    for (int i = begin + 1; i < end; ++i) {
        const Point& point = points_[static_cast<std::size_t>(i)];
        box.minX = std::min(box.minX, point.x);
        box.minY = std::min(box.minY, point.y);
        box.maxX = std::max(box.maxX, point.x);
        box.maxY = std::max(box.maxY, point.y);
    }
    return box;
}

int NearestEnds::AddLeaf(int begin, int end, int parent)
{
    const int count = end - begin;
    const Region box = Bounds(begin, end);
    const int index = static_cast<int>(nodes_.size());
    // The leaf's points stay where they are from now on.
    for (int i = begin; i < end; ++i) {
        points_[static_cast<std::size_t>(i)].leaf = index;
        points_[static_cast<std::size_t>(i)].bit = static_cast<std::uint8_t>(i - begin);
    }
    nodes_.push_back({{}, {-1, -1}, begin});
    boxes_.push_back(box);
    cells_.push_back(box);
    up_.push_back({parent, 1, count >= 32 ? ~std::uint32_t{0} : (std::uint32_t{1} << count) - 1, 0});
    return index;
}

int NearestEnds::BuildSorted(int begin, int end, int parent, int bit, std::span<const std::uint64_t> keys)
{
    const int index = BuildSortedNode(begin, end, parent, bit, keys);
    cells_[static_cast<std::size_t>(index)] = CellOf(keys[static_cast<std::size_t>(begin)], bit);
    return index;
}

NearestEnds::Region NearestEnds::CellOf(std::uint64_t key, int bit) const
{
    // The node holds every end whose key has its bits above bit; x takes
    // the odd bits of the key, y the even ones. An end quantized below a
    // whole number q lies at most a little past from + q / scale_ (each
    // step of the quantization rounds by less than the margin), one
    // quantized at or above q at least a little before it.
    const int freeX = bit >= 1 ? std::min(16, (bit - 1) / 2 + 1) : 0;
    const int freeY = bit >= 0 ? std::min(16, bit / 2 + 1) : 0;
    const auto word = static_cast<std::uint32_t>(key);
    const std::uint32_t lowX = Compact(word >> 1) >> freeX << freeX;
    const std::uint32_t lowY = Compact(word) >> freeY << freeY;
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    const auto below = [this](std::uint32_t q, double from) {
        if (q == 0)
            return -kInfinity;
        const double offset = static_cast<double>(q) / scale_;
        return from + offset + (std::fabs(from) + offset) * 1e-12;
    };
    const auto above = [this](std::uint32_t q, double from) {
        if (q > 65535)
            return kInfinity;
        const double offset = static_cast<double>(q) / scale_;
        return from + offset - (std::fabs(from) + offset) * 1e-12;
    };
    return {below(lowX, fromX_), below(lowY, fromY_), above(lowX + (std::uint32_t{1} << freeX), fromX_),
            above(lowY + (std::uint32_t{1} << freeY), fromY_)};
}

int NearestEnds::BuildSortedNode(int begin, int end, int parent, int bit, std::span<const std::uint64_t> keys)
{
    if (end - begin <= kLeafSize)
        return AddLeaf(begin, end, parent);
    // The points share every bit above bit and are sorted: one bit is the
    // same for all of them when it is for the first and the last.
    const auto first = keys.begin() + begin;
    const auto last = keys.begin() + end;
    while (bit >= 0 && ((*first ^ *(last - 1)) >> bit & 1) == 0)
        --bit;
    if (bit < 0)
        return BuildNode(begin, end, parent, Bounds(begin, end));
    const int middle =
        begin + static_cast<int>(std::partition_point(first, last, [bit](std::uint64_t key) { return (key >> bit & 1) == 0; }) - first);
    const int index = static_cast<int>(nodes_.size());
    nodes_.push_back({});
    boxes_.push_back({});
    cells_.push_back({});
    up_.push_back({parent, 3, 0, 0}); // both halves hold points
    const int low = BuildSorted(begin, middle, index, bit - 1, keys);
    const int high = BuildSorted(middle, end, index, bit - 1, keys);
    Join(index, low, high);
    return index;
}

int NearestEnds::BuildNode(int begin, int end, int parent, const Region& region)
{
    // A node's points are split along the longer side of its region, by a
    // line: those before it in one half, those on or after it in the other.
    // The line is the median of a few points spread over the node, so that
    // one pass places them; where that leaves one half much smaller (many
    // points on one line) the exact median is taken instead. Every half thus
    // keeps no more than about three quarters of its node's points.
    const int count = end - begin;
    if (count <= kLeafSize)
        return AddLeaf(begin, end, parent);
    const int index = static_cast<int>(nodes_.size());
    nodes_.push_back({});
    boxes_.push_back({});
    cells_.push_back({});
    up_.push_back({parent, 3, 0, 0}); // both halves hold points
    const bool alongX = region.maxX - region.minX >= region.maxY - region.minY;
    const auto key = [alongX](const Point& point) { return alongX ? point.x : point.y; };
    constexpr int kSamples = 31;
    std::array<double, kSamples> sample{};
    for (int s = 0; s < kSamples; ++s)
        sample[static_cast<std::size_t>(s)] =
            key(points_[static_cast<std::size_t>(begin + static_cast<int>(static_cast<std::int64_t>(s) * count / kSamples))]);
    std::nth_element(sample.begin(), sample.begin() + kSamples / 2, sample.end());
    double split = sample[kSamples / 2];
    const auto first = points_.begin() + begin;
    const auto last = points_.begin() + end;
    int middle = begin + static_cast<int>(std::partition(first, last, [&](const Point& point) { return key(point) < split; }) - first);
    if (middle - begin < count / 4 || end - middle < count / 4) {
        middle = begin + count / 2;
        std::nth_element(first, points_.begin() + middle, last,
                         [&](const Point& a, const Point& b) { return key(a) < key(b); });
        split = key(points_[static_cast<std::size_t>(middle)]);
    }
    Region lowRegion = region;
    Region highRegion = region;
    (alongX ? lowRegion.maxX : lowRegion.maxY) = split;
    (alongX ? highRegion.minX : highRegion.minY) = split;
    const int low = BuildNode(begin, middle, index, lowRegion);
    const int high = BuildNode(middle, end, index, highRegion);
    Join(index, low, high);
    return index;
}

void NearestEnds::Join(int index, int low, int high)
{
    // The node's box is the smallest that holds its two halves' boxes.
    const Region& a = boxes_[static_cast<std::size_t>(low)];
    const Region& b = boxes_[static_cast<std::size_t>(high)];
    Node& node = nodes_[static_cast<std::size_t>(index)];
    node.half[0] = low;
    node.half[1] = high;
    node.halfBox[0] = a;
    node.halfBox[1] = b;
    up_[static_cast<std::size_t>(low)].side = 0;
    up_[static_cast<std::size_t>(high)].side = 1;
    const Region box{std::min(a.minX, b.minX), std::min(a.minY, b.minY), std::max(a.maxX, b.maxX), std::max(a.maxY, b.maxY)};
    boxes_[static_cast<std::size_t>(index)] = box;
    cells_[static_cast<std::size_t>(index)] = box;
}

bool NearestEnds::Better(int candidate, double d2, int best, double bestD2) const
{
    if (best < 0)
        return true;
    if (d2 != bestD2)
        return d2 < bestD2;
    const Point& a = points_[static_cast<std::size_t>(candidate)];
    const Point& b = points_[static_cast<std::size_t>(best)];
    if (a.chain != b.chain)
        return a.chain < b.chain;
    return !a.atEnd && b.atEnd;
}

namespace {

// The squared distance from a finite p to a box of finite ends: a number,
// at most infinite (a difference may overflow, but no sum or product of
// them is not a number), so that it needs no test for one.
template <class Box>
[[gnu::always_inline]] inline double BoxDistance(const Box& node, const die::coord& p)
{
    const double dx = std::max(std::max(node.minX - p.x, p.x - node.maxX), 0.0);
    const double dy = std::max(std::max(node.minY - p.y, p.y - node.maxY), 0.0);
    return dx * dx + dy * dy;
}

} // namespace

void NearestEnds::Consider(int i, const die::coord& p, int& best, double& bestD2) const
{
    const Point& point = points_[static_cast<std::size_t>(i)];
    const double d2 = SquaredDistance({point.x, point.y}, p);
    if (best >= 0 && d2 > bestD2)
        return; // the common case, decided without the tie rules
    if (Better(i, d2, best, bestD2)) {
        best = i;
        bestD2 = d2;
    }
}

int NearestEnds::Nearest(const die::coord& p, int near) const
{
    int best = -1;
    double bestD2 = std::numeric_limits<double>::infinity();
    for (int i = finite_; i < static_cast<int>(points_.size()); ++i) {
        if (points_[static_cast<std::size_t>(i)].alive)
            Consider(i, p, best, bestD2);
    }
    if (root_ < 0)
        return best;
    if (!Finite(p)) {
        for (int i = 0; i < finite_; ++i) {
            if (points_[static_cast<std::size_t>(i)].alive)
                Consider(i, p, best, bestD2);
        }
        return best;
    }
    return NearestInTree(p, near, best, bestD2);
}

int NearestEnds::NearestInTree(const die::coord& p, int near, int best, double bestD2) const
{
    // Below the 32 levels split at a bit of the sorted keys, every half of
    // the tree keeps no more than about three quarters of its node's points,
    // so a tree over 2^31 points is less than 32 + 70 levels deep; a search
    // below one node holds at most one entry more than the depth. Each entry
    // keeps its box's distance; equal distances still compete: only a box
    // strictly farther than the best so far is left out. A node is pushed
    // only while it holds ends.
    struct Entry {
        int node;
        double d2;
    };
    std::array<Entry, 112> stack; // filled as pushed
    std::size_t depth = 0;
    const Node* const nodes = nodes_.data();
    const Up* const up = up_.data();
    // Every end left below the node from (whose box lies d2 from p) that
    // may be nearer than the best so far.
    const auto search = [&](int from, double fromD2) {
        stack[depth++] = {from, fromD2};
        while (depth > 0) {
            const Entry entry = stack[--depth];
            if (entry.d2 > bestD2)
                continue;
            const Node& node = nodes[entry.node];
            const std::uint32_t live = static_cast<std::uint32_t>(up[entry.node].live);
            if (node.half[0] < 0) {
                // Points and p are finite here: a distance is a number, at
                // most infinite, and the best distance is infinite while
                // there is no best. Only the points left are read.
                const die::coord* const places = places_.data() + node.begin;
                for (std::uint32_t left = up[entry.node].left; left != 0; left &= left - 1) {
                    const int at = std::countr_zero(left);
                    const double dx = places[at].x - p.x;
                    const double dy = places[at].y - p.y;
                    const double d2 = dx * dx + dy * dy;
                    // Most ends are farther than the best so far: one
                    // compare passes them over; an equal distance is rare
                    // and goes by the tie rules.
                    if (d2 <= bestD2) [[unlikely]] {
                        const int i = node.begin + at;
                        if (d2 < bestD2 || Better(i, d2, best, bestD2)) {
                            best = i;
                            bestD2 = d2;
                        }
                    }
                }
                continue;
            }
            // The nearer half is searched first (pushed last); a half
            // without ends, or farther than the best so far, not at all.
            const double low = BoxDistance(node.halfBox[0], p);
            const double high = BoxDistance(node.halfBox[1], p);
            const bool lowFirst = low <= high;
            const int second = lowFirst ? 1 : 0;
            const double secondD2 = lowFirst ? high : low;
            const double firstD2 = lowFirst ? low : high;
            if ((live >> second & 1) != 0 && secondD2 <= bestD2)
                stack[depth++] = {node.half[second], secondD2};
            if ((live >> (second ^ 1) & 1) != 0 && firstD2 <= bestD2)
                stack[depth++] = {node.half[second ^ 1], firstD2};
        }
    };
    if (near < 0) {
        if (up[root_].live != 0)
            search(root_, BoxDistance(boxes_[static_cast<std::size_t>(root_)], p));
        return best;
    }
    // From a leaf near p upwards: the leaf, then at every level the other
    // half, while its box may hold an end as near as the best so far. Every
    // end outside a node lies outside its cell (cells_) or on its border:
    // once the best distance reaches less far than every side of the cell,
    // no end outside can tie with it. A node's cell of the quantization
    // reaches past its box, whose sides run through its outermost ends: the
    // walk from one of those need not go a level up for nothing.
    if (up[near].live != 0)
        search(near, BoxDistance(boxes_[static_cast<std::size_t>(near)], p));
    for (int node = near;;) {
        const Region& at = cells_[static_cast<std::size_t>(node)];
        if (best >= 0) {
            const double dx = std::min(p.x - at.minX, at.maxX - p.x);
            const double dy = std::min(p.y - at.minY, at.maxY - p.y);
            if (dx > 0.0 && dy > 0.0 && dx * dx > bestD2 && dy * dy > bestD2)
                break;
        }
        const Up& here = up[node];
        if (here.parent < 0)
            break;
        // Most other halves are empty by now or too far: they are passed
        // over here, before a search is set up.
        const int other = here.side ^ 1;
        if ((up[here.parent].live >> other & 1) != 0) {
            const double d2 = BoxDistance(nodes[here.parent].halfBox[other], p);
            if (d2 <= bestD2)
                search(nodes[here.parent].half[other], d2);
        }
        node = here.parent;
    }
    return best;
}

void NearestEnds::RemovePoint(int index)
{
    Point& point = points_[static_cast<std::size_t>(index)];
    if (!point.alive)
        return;
    point.alive = false;
    if (point.leaf < 0)
        return;
    Up& leaf = up_[static_cast<std::size_t>(point.leaf)];
    leaf.left &= ~(std::uint32_t{1} << point.bit);
    if (leaf.left != 0)
        return;
    // The leaf's last end: every node above whose last end it was is empty.
    leaf.live = 0;
    for (int node = point.leaf;;) {
        const Up& below = up_[static_cast<std::size_t>(node)];
        if (below.parent < 0)
            break;
        Up& above = up_[static_cast<std::size_t>(below.parent)];
        above.live &= ~(1 << below.side);
        if (above.live != 0)
            break;
        node = below.parent;
    }
}

NearestEnds::Taken NearestEnds::TakeNearest(const die::coord& p)
{
    const int chosen = Nearest(p, near_);
    const Point& point = points_[static_cast<std::size_t>(chosen)];
    const int partner = point.link;
    // The walk goes on from the chain's other end, which lies in the leaf of
    // that end's point (or, for a text, near its start).
    const Point& onward = points_[static_cast<std::size_t>(partner >= 0 ? partner : chosen)];
    near_ = onward.leaf;
    const Taken taken{{point.chain, point.atEnd}, partner >= 0, {onward.x, onward.y}};
    RemovePoint(chosen);
    if (partner >= 0)
        RemovePoint(partner);
    return taken;
}

} // namespace Export
