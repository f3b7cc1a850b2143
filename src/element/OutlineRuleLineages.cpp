// The long rules' lineages of the crossing search: made from what a rule's
// root met, walked by each of its pieces, told of the pieces left as they
// are.
#include "element/OutlineRuleLineages.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace outlinecuts {

namespace {

// Marks an empty slot in both minimum trees; TreeMin returns it when no leaf in the range holds an
// entry.
constexpr std::uint64_t kNoLeaf = std::numeric_limits<std::uint64_t>::max();

// The order of a lineage's leaves by segment: the segments above the
// rule's own first, then those below; the place along a segment comes
// after.
inline std::uint64_t RankKey(int segment, int rule)
{
    // The top 32 bits are 1 for a segment below the rule, so it sorts after every segment at or
    // above it. For example, with rule 5, segment 7 gives 7 and segment 3 gives (1 << 32) | 3.
    return (std::uint64_t{segment < rule ? 1u : 0u} << 32) | static_cast<std::uint32_t>(segment);
}

inline std::uint64_t TreeEntry(std::uint32_t value, std::size_t leaf)
{
    // The value sits in the high half, so comparing entries compares values first and breaks ties
    // by leaf index. Readers take the leaf back with & 0xffffffff and the value with >> 32.
    return (std::uint64_t{value} << 32) | static_cast<std::uint64_t>(leaf);
}

// Sets a leaf of the minimum tree at base with `size` leaves.
inline void TreeSet(std::vector<std::uint64_t>& nodes, std::size_t base, std::size_t size, std::size_t leaf,
                    std::uint64_t entry)
{
    // The tree is laid out as a heap: the root is node 1, node 0 is unused, and leaf l is node
    // size + l. The layout needs size to be a power of two, which Make ensures.
    std::size_t i = size + leaf;
    nodes[base + i] = entry;
    // Every ancestor up to the root is recomputed, so a raised entry as well as a lowered one
    // leaves each node holding the minimum below it.
    for (i /= 2; i >= 1; i /= 2)
        nodes[base + i] = std::min(nodes[base + 2 * i], nodes[base + 2 * i + 1]);
}

// The smallest entry of leaves [l, r) of the minimum tree at base.
inline std::uint64_t TreeMin(const std::vector<std::uint64_t>& nodes, std::size_t base, std::size_t size,
                             std::size_t l, std::size_t r)
{
    std::uint64_t best = kNoLeaf;
    // This is a bottom-up walk of the half-open range. Each side takes a node when its index is
    // odd, then both move to the parents. An empty range (l == r) returns kNoLeaf without touching
    // a node.
    for (l += size, r += size; l < r; l /= 2, r /= 2) {
        if (l & 1)
            best = std::min(best, nodes[base + l++]);
        if (r & 1)
            best = std::min(best, nodes[base + --r]);
    }
    return best;
}

// The extent of the box along the lineage's rule, from its root's start.
inline std::pair<double, double> Span(const RuleLineage& line, const OutlineBox& b)
{
    // Each axis contributes the box's offset times along's component. The smallest and largest
    // sums bound the projection of every corner, whatever along's signs are. For example, along
    // (1, 0), from (0, 0) and a box from (2, 5) to (4, 6) give (2, 4).
    const double x0 = (b.first.x - line.from.x) * line.along.x;
    const double x1 = (b.second.x - line.from.x) * line.along.x;
    const double y0 = (b.first.y - line.from.y) * line.along.y;
    const double y1 = (b.second.y - line.from.y) * line.along.y;
    return std::pair{std::min(x0, x1) + std::min(y0, y1), std::max(x0, x1) + std::max(y0, y1)};
}

} // namespace

void RuleLineages::Start(std::size_t n)
{
    // Per-piece slots start at -1, meaning no parent, no lineage and no neighbour on the segment.
    parentOf_.assign(n, -1);
    lineageOf_.assign(n, -1);
    before_.assign(n, -1);
    after_.assign(n, -1);
    lineages_.clear();
    leaves_.clear();
    leafLow_.clear();
    byRank_.clear();
    trees_.clear();
    finals_.clear();
}

// The halves take indices first and first + 1. The code expects first to be the current size,
// since it reads before_[h] and after_[h + 1] right after pushing them.
void RuleLineages::AddHalves(int id, int first)
{
    const auto at = static_cast<std::size_t>(id);
    for (int half = 0; half < 2; ++half) {
        parentOf_.push_back(id);
        // Both halves inherit id's parent link and lineage.
        lineageOf_.push_back(lineageOf_[at]);
    }
    const auto h = static_cast<std::size_t>(first);
    // The halves take id's place in its segment's chain: first inherits id's predecessor, first +
    // 1 its successor. The neighbours are then pointed at the halves, while id's own links stay as
    // they were.
    before_.push_back(before_[at]);
    after_.push_back(first + 1);
    before_.push_back(first);
    after_.push_back(after_[at]);
    if (before_[h] >= 0)
        after_[static_cast<std::size_t>(before_[h])] = first;
    if (after_[h + 1] >= 0)
        before_[static_cast<std::size_t>(after_[h + 1])] = first + 1;
}

void RuleLineages::Make(const CutTable& cuts, int id, const std::vector<int>& near)
{
    const std::vector<Piece>& work = cuts.work;
    const std::vector<OutlineBox>& reach = cuts.reach;
    const std::vector<double>& lengths = cuts.lengths;
    const auto at = static_cast<std::size_t>(id);
    const Piece& root = work[at];
    // A lineage is built only for a rule with at least kLineageLeaves near pieces and a finite
    // length of at least 1.
    if (near.size() < kLineageLeaves || lengths[at] < 1.0 || !std::isfinite(lengths[at]))
        return;
    RuleLineage line;
    line.origin = root.origin;
    line.builtAt = work.size();
    line.from = root.from;
    // along is a unit vector, so Span measures distances along the rule in the same unit as
    // lengths.
    line.along = (root.to - root.from) * (1.0 / lengths[at]);
    line.rootReach = reach[at];
    line.leafBegin = leaves_.size();
    for (int k : near) {
        const auto kt = static_cast<std::size_t>(k);
        if (work[kt].origin == root.origin || cuts.Excluded(k))
            continue;
        const auto [low, high] = Span(line, reach[kt]);
        // One non-finite span drops the whole lineage, and leaves_ is cut back to where it stood.
        if (!std::isfinite(low) || !std::isfinite(high)) {
            leaves_.resize(line.leafBegin);
            return;
        }
        line.widest = std::max(line.widest, high - low);
        leaves_.push_back({k, -1, 0});
    }
    line.leafCount = leaves_.size() - line.leafBegin;
    // Each leaf's span is at most widest, which VisitAlong relies on to bound its search. Leaves
    // wider than a quarter of the rule would make that bound too loose, so the lineage is dropped.
    // The negated test also drops it when widest is NaN.
    if (line.leafCount < kLineageLeaves || !(line.widest <= 0.25 * lengths[at])) {
        leaves_.resize(line.leafBegin);
        return;
    }
    const auto first = leaves_.begin() + static_cast<std::ptrdiff_t>(line.leafBegin);
    std::sort(first, leaves_.end(), [&](const RuleLeaf& a, const RuleLeaf& b) {
        return Span(line, reach[static_cast<std::size_t>(a.piece)]).first
               < Span(line, reach[static_cast<std::size_t>(b.piece)]).first;
    });
    // Ranks (RankKey), then places along the segment.
    const std::size_t rankBegin = byRank_.size();
    for (std::size_t l = 0; l < line.leafCount; ++l) {
        const RuleLeaf& leaf = leaves_[line.leafBegin + l];
        // leafLow_ keeps the sorted lows at the leaves' indices for the binary searches in
        // VisitAlong.
        leafLow_.push_back(Span(line, reach[static_cast<std::size_t>(leaf.piece)]).first);
        const int o = work[static_cast<std::size_t>(leaf.piece)].origin;
        byRank_.emplace_back(RankKey(o, line.origin), static_cast<std::uint32_t>(l));
    }
    const auto placeOn = [&](std::uint32_t l) {
        const Piece& piece = work[static_cast<std::size_t>(leaves_[line.leafBegin + l].piece)];
        const OutlineBuilder::Segment& o = cuts.whole[static_cast<std::size_t>(piece.origin)];
        // The dot product with the unnormalised direction only orders pieces along their segment;
        // it is not a length.
        return die::dot((piece.from + piece.to) * 0.5 - o.from, o.to - o.from);
    };
    std::sort(byRank_.begin() + static_cast<std::ptrdiff_t>(rankBegin), byRank_.end(),
              [&](const auto& a, const auto& b) {
                  // Sorting by key first keeps each segment's leaves contiguous, so TellFinished
                  // can find them with equal_range on the key alone.
                  return a.first != b.first ? a.first < b.first : placeOn(a.second) < placeOn(b.second);
              });
    // The next power of two at or above leafCount, for example 8 for 5 leaves.
    line.treeLeaves = 1;
    while (line.treeLeaves < line.leafCount)
        line.treeLeaves *= 2;
    line.unvisitedBase = trees_.size();
    line.finalBase = line.unvisitedBase + 2 * line.treeLeaves;
    // Two trees of 2 * treeLeaves nodes each follow each other: unvisited leaves keyed by rank,
    // then finished pieces keyed by piece index.
    trees_.resize(line.finalBase + 2 * line.treeLeaves, kNoLeaf);
    for (std::size_t r = 0; r < line.leafCount; ++r)
        leaves_[line.leafBegin + byRank_[rankBegin + r].second].rank = static_cast<std::uint32_t>(r);
    for (std::size_t l = 0; l < line.leafCount; ++l) {
        RuleLeaf& leaf = leaves_[line.leafBegin + l];
        // A leaf piece numbered below id starts in the finished tree with a one-item finals list.
        // Every other leaf goes into the unvisited tree.
        if (leaf.piece < id) { // visited, left as it is
            finals_.push_back({leaf.piece, -1, -1});
            leaf.finals = static_cast<int>(finals_.size()) - 1;
            trees_[line.finalBase + line.treeLeaves + l] = TreeEntry(static_cast<std::uint32_t>(leaf.piece), l);
        } else {
            trees_[line.unvisitedBase + line.treeLeaves + l] = TreeEntry(leaf.rank, l);
        }
    }
    // Internal nodes are filled from the bottom up. With one tree leaf the loop does not run.
    for (std::size_t i = line.treeLeaves - 1; i >= 1; --i) {
        trees_[line.unvisitedBase + i] =
            std::min(trees_[line.unvisitedBase + 2 * i], trees_[line.unvisitedBase + 2 * i + 1]);
        trees_[line.finalBase + i] = std::min(trees_[line.finalBase + 2 * i], trees_[line.finalBase + 2 * i + 1]);
    }
    lineageOf_[at] = static_cast<int>(lineages_.size());
    lineages_.push_back(line);
}

RuleLineage* RuleLineages::Along(int id, int lastLoose)
{
    const auto at = static_cast<std::size_t>(id);
    const int li = lineageOf_[at];
    if (li < 0)
        return nullptr;
    RuleLineage& line = lineages_[static_cast<std::size_t>(li)];
    // Once lastLoose reaches the work size recorded at build time, the lineage turns invalid for
    // good. The piece's link is then cleared so later calls return at once.
    if (line.valid && lastLoose >= static_cast<int>(line.builtAt))
        line.valid = false;
    if (line.valid)
        return &line;
    lineageOf_[at] = -1;
    return nullptr;
}

// The smallest entry of a leaf's finished pieces not passed by `visit`.
inline std::uint64_t RuleLineages::FinalEntry(const RuleLeaf& leaf, std::size_t l, int visit) const
{
    // The finals list is linked through next and ends at -1. The result is kNoLeaf when every
    // piece on it was passed by this visit.
    std::uint64_t best = kNoLeaf;
    for (int f = leaf.finals; f >= 0; f = finals_[static_cast<std::size_t>(f)].next) {
        const FinalPiece& piece = finals_[static_cast<std::size_t>(f)];
        if (piece.passedAt != visit)
            best = std::min(best, TreeEntry(static_cast<std::uint32_t>(piece.piece), l));
    }
    return best;
}

inline void RuleLineages::SetTree(const RuleLineage& line, std::size_t base, std::size_t l, std::uint64_t entry)
{
    // The old leaf value is saved as an absolute node index, so VisitAlong can restore it after
    // the visit.
    undo_.emplace_back(base + line.treeLeaves + l, trees_[base + line.treeLeaves + l]);
    TreeSet(trees_, base, line.treeLeaves, l, entry);
}

void RuleLineages::TellFinished(const CutTable& cuts, int id, const std::vector<int>& near)
{
    if (lineages_.empty())
        return;
    const int origin = cuts.work[static_cast<std::size_t>(id)].origin;
    // told_ makes each lineage hear of id once, however many of its pieces are near.
    told_.clear();
    for (int k : near) {
        const int li = lineageOf_[static_cast<std::size_t>(k)];
        if (li < 0 || !lineages_[static_cast<std::size_t>(li)].valid
            || lineages_[static_cast<std::size_t>(li)].origin == origin
            || std::find(told_.begin(), told_.end(), li) != told_.end())
            continue;
        told_.push_back(li);
        const RuleLineage& line = lineages_[static_cast<std::size_t>(li)];
        const std::size_t rankBegin = line.leafBegin; // byRank_ runs as leaves_ do
        const std::uint64_t key = RankKey(origin, line.origin);
        const auto from = byRank_.begin() + static_cast<std::ptrdiff_t>(rankBegin);
        const auto to = from + static_cast<std::ptrdiff_t>(line.leafCount);
        // The search compares keys only, which matches the sort order, so it returns every leaf of
        // id's segment in this lineage.
        const auto [lo, hi] = std::equal_range(from, to, std::pair<std::uint64_t, std::uint32_t>{key, 0},
                                               [](const auto& a, const auto& b) { return a.first < b.first; });
        std::size_t found = line.leafCount;
        if (hi - lo == 1) {
            found = lo->second;
        } else {
            // Several leaves of that segment: the one it descends from.
            for (int x = id; x >= 0 && found == line.leafCount; x = parentOf_[static_cast<std::size_t>(x)]) {
                for (auto it = lo; it != hi; ++it) {
                    if (leaves_[line.leafBegin + it->second].piece == x)
                        found = it->second;
                }
            }
        }
        if (found == line.leafCount)
            continue;
        RuleLeaf& leaf = leaves_[line.leafBegin + found];
        // id is pushed onto the front of the leaf's finals. The finished tree's leaf only ever
        // goes lower. The change goes through TreeSet, not SetTree, so no visit undoes it.
        finals_.push_back({id, leaf.finals, -1});
        leaf.finals = static_cast<int>(finals_.size()) - 1;
        const std::size_t slot = line.finalBase + line.treeLeaves + found;
        TreeSet(trees_, line.finalBase, line.treeLeaves, found,
                std::min(trees_[slot], TreeEntry(static_cast<std::uint32_t>(id), found)));
    }
}

// The pieces of a leaf not yet visited whose reach meets id's, ascending,
// into unvisited_.
inline void RuleLineages::UnvisitedOf(const CutTable& cuts, int id, const RuleLineage& line, RuleLeaf& leaf)
{
    const std::vector<char>& alive = cuts.alive;
    const std::vector<int>& halvesOf = cuts.halvesOf;
    const std::vector<OutlineBox>& reach = cuts.reach;
    // A split piece with one half left meeting the root's reach stands
    // for that half from now on.
    for (;;) {
        // This rewrite of leaf.piece is permanent. It stops at a live piece or when both halves,
        // or neither, meet the root's reach.
        const auto x = static_cast<std::size_t>(leaf.piece);
        if (alive[x])
            break;
        const int h = halvesOf[x];
        const bool low = BoxesMeet(reach[static_cast<std::size_t>(h)], line.rootReach);
        const bool high = BoxesMeet(reach[static_cast<std::size_t>(h) + 1], line.rootReach);
        if (low == high)
            break;
        leaf.piece = low ? h : h + 1;
    }
    unvisited_.clear();
    stack_.assign(1, leaf.piece);
    while (!stack_.empty()) {
        const int x = stack_.back();
        stack_.pop_back();
        // A piece whose reach misses id's is passed over with all its descendants.
        if (!cuts.ReachesMeet(id, x))
            continue;
        if (alive[static_cast<std::size_t>(x)]) {
            // Only live pieces numbered above id are left to visit.
            if (x > id)
                unvisited_.push_back(x);
            continue;
        }
        const int h = halvesOf[static_cast<std::size_t>(x)];
        stack_.push_back(h);
        stack_.push_back(h + 1);
    }
    std::sort(unvisited_.begin(), unvisited_.end());
}

// Any piece of the leaf not visited by id whose reach meets the root's.
inline bool RuleLineages::UnvisitedNear(const CutTable& cuts, int id, const RuleLineage& line, const RuleLeaf& leaf)
{
    const std::vector<char>& alive = cuts.alive;
    const std::vector<int>& halvesOf = cuts.halvesOf;
    const std::vector<OutlineBox>& reach = cuts.reach;
    stack_.assign(1, leaf.piece);
    while (!stack_.empty()) {
        const auto x = static_cast<std::size_t>(stack_.back());
        stack_.pop_back();
        // This is the same walk as in UnvisitedOf, but tested against the root's reach. It stops
        // at the first live piece above id.
        if (!BoxesMeet(reach[x], line.rootReach))
            continue;
        if (alive[x]) {
            if (static_cast<int>(x) > id)
                return true;
            continue;
        }
        stack_.push_back(halvesOf[x]);
        stack_.push_back(halvesOf[x] + 1);
    }
    return false;
}

bool RuleLineages::VisitAlong(const CutTable& cuts, int id, const RuleLineage& line, std::vector<int>& near,
                              die::coord& p)
{
    const auto at = static_cast<std::size_t>(id);
    std::vector<int>& unvisited = unvisited_;
    std::vector<int>& sameRule = sameRule_;
    std::vector<std::uint64_t>& trees = trees_;
    const auto [low, high] = Span(line, cuts.reach[at]);
    const auto lows = leafLow_.begin() + static_cast<std::ptrdiff_t>(line.leafBegin);
    const auto lowsEnd = lows + static_cast<std::ptrdiff_t>(line.leafCount);
    // A leaf spans at most widest from its low, so a leaf whose low is below low - widest ends
    // before id's span. One whose low is above high starts after it. For example, low 10 and
    // widest 2 skip leaves with lows below 8.
    const auto l0 = static_cast<std::size_t>(std::lower_bound(lows, lowsEnd, low - line.widest) - lows);
    const auto l1 = static_cast<std::size_t>(std::upper_bound(lows, lowsEnd, high) - lows);
    // The other pieces of the same segment whose reach meets, on either
    // side: they lie in order along it.
    sameRule.clear();
    for (const std::vector<int>* side : {&before_, &after_}) {
        int misses = 0;
        // Each chain is walked outward until two pieces in a row miss id's reach.
        for (int k = (*side)[at]; k >= 0 && misses < 2; k = (*side)[static_cast<std::size_t>(k)]) {
            if (cuts.ReachesMeet(id, k)) {
                sameRule.push_back(k);
                misses = 0;
            } else {
                ++misses;
            }
        }
    }
    std::sort(sameRule.begin(), sameRule.end());
    undo_.clear();
    std::size_t upTo = 0; // in unvisited
    const auto nextLeaf = [&]() {
        unvisited.clear();
        upTo = 0;
        while (unvisited.empty()) {
            // The unvisited leaf of lowest rank in range is taken and removed from the tree. Its
            // undo record restores it after the visit.
            const std::uint64_t entry = TreeMin(trees, line.unvisitedBase, line.treeLeaves, l0, l1);
            if (entry == kNoLeaf)
                return false;
            const std::size_t l = entry & 0xffffffffu;
            SetTree(line, line.unvisitedBase, l, kNoLeaf);
            RuleLeaf& leaf = leaves_[line.leafBegin + l];
            UnvisitedOf(cuts, id, line, leaf);
            // A leaf with no piece left to visit near the rule is
            // done with for the lineage: its pieces are made only by
            // visits, and those that are left stay as they are.
            if (unvisited.empty() && !UnvisitedNear(cuts, id, line, leaf))
                undo_.pop_back();
        }
        return true;
    };
    bool haveUnvisited = nextLeaf();
    std::size_t same = 0;
    bool cut = false;
    // Changes only when a finished piece is passed.
    std::uint64_t finished = TreeMin(trees, line.finalBase, line.treeLeaves, l0, l1);
    // Each turn takes the smallest piece index among the current leaf's next piece, the least
    // unpassed finished piece and the next same-segment piece. On a tie the unvisited piece comes
    // first, then the finished one.
    for (;;) {
        std::uint64_t best = kNoLeaf;
        int source = -1;
        if (haveUnvisited) {
            best = static_cast<std::uint64_t>(unvisited[upTo]);
            source = 0;
        }
        if (finished != kNoLeaf && (finished >> 32) < best) {
            best = finished >> 32;
            source = 1;
        }
        if (same < sameRule.size() && static_cast<std::uint64_t>(sameRule[same]) < best) {
            best = static_cast<std::uint64_t>(sameRule[same]);
            source = 2;
        }
        if (source < 0)
            break;
        const int k = static_cast<int>(best);
        if (cuts.ReachesMeet(id, k))
            near.push_back(k);
        // The first crossing ends the walk and leaves its point in p.
        if (cuts.Crossing(id, k, p)) {
            cut = true;
            break;
        }
        if (source == 0) {
            if (++upTo == unvisited.size())
                haveUnvisited = nextLeaf();
        } else if (source == 1) {
            const std::size_t l = finished & 0xffffffffu;
            RuleLeaf& leaf = leaves_[line.leafBegin + l];
            // Marking passedAt with id hides the piece from FinalEntry for this visit only, since
            // a later visit has another id.
            for (int f = leaf.finals; f >= 0; f = finals_[static_cast<std::size_t>(f)].next) {
                if (finals_[static_cast<std::size_t>(f)].piece == k)
                    finals_[static_cast<std::size_t>(f)].passedAt = id;
            }
            SetTree(line, line.finalBase, l, FinalEntry(leaf, l, id));
            finished = TreeMin(trees, line.finalBase, line.treeLeaves, l0, l1);
        } else {
            ++same;
        }
    }
    // The trees as they were: what this visit passed by may cross its
    // halves.
    for (auto it = undo_.rbegin(); it != undo_.rend(); ++it) {
        // Undo records hold absolute node indices; anything below finalBase belongs to the
        // unvisited tree. Replaying in reverse restores the oldest value when a leaf was set more
        // than once.
        const std::size_t base = it->first < line.finalBase ? line.unvisitedBase : line.finalBase;
        TreeSet(trees, base, line.treeLeaves, it->first - base - line.treeLeaves, it->second);
    }
    return cut;
}

} // namespace outlinecuts
