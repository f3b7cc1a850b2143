#pragma once
// The lineages of the long rules the outline builder's crossing search
// cuts (OutlineBuilder::SplitAtCrossings). A rule crossed by many others
// is cut once per visit and its pieces would each go through the rest of
// its crossings again. Its lineage keeps them in order along the rule
// instead, for the pieces it is cut into, and finds the lowest-numbered
// crossing by this. The pieces are numbered by generation (a half's is its
// whole's plus one: every piece of a generation is made before the first
// of the next is visited), and within one by segment and place along it.
// So when a piece of segment o_r in generation g is visited, the pieces not
// yet visited of a segment o above o_r are in generation g and those of a
// segment below o_r in g + 1: their order is that of their segments and
// places, known when the lineage is made, whatever was cut since. A piece
// visited and left as it is keeps its number; when visited it is told to
// the lineages whose pieces its reach meets. The rule's own other pieces
// are looked at along it. A loose half made since ends the lineage, as it
// ends the search's lists: its pieces then ask the search's grid.
#include "element/OutlineBoxes.h"
#include "element/OutlineCrossingCuts.h"

#include "geometry/Coord.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace outlinecuts {

// A piece whose reach meets this many others' when it is cut keeps them in
// order along it for its halves (a RuleLineage).
inline constexpr std::size_t kLineageLeaves = 24;

// A rule crossed by many others: the pieces whose reach met its root's
// when the root was visited, its "leaves", in order along the rule, and two
// minimum trees over them: one gives the leaf whose pieces not yet visited
// come first in the table's order, the other the lowest-numbered piece
// known to be left as it is.
struct RuleLineage {
    int origin = 0;
    std::size_t builtAt = 0; // the table's size when the root was visited
    die::coord from;
    die::coord along; // unit direction of the root
    OutlineBox rootReach;
    double widest = 0.0; // the longest extent of a leaf's reach along the rule
    std::size_t leafBegin = 0;
    std::size_t leafCount = 0;
    std::size_t unvisitedBase = 0; // the trees in RuleLineages::trees_
    std::size_t finalBase = 0;
    std::size_t treeLeaves = 0; // a power of two
    bool valid = true;
};

struct RuleLeaf {
    int piece = 0;   // the leaf's piece, or its one descendant still meeting the root's reach
    int finals = -1; // the first of its finished pieces in RuleLineages::finals_
    std::uint32_t rank = 0;
};

// A finished piece (visited and not split) of a leaf, in a list.
struct FinalPiece {
    int piece = 0;
    int next = -1;
    int passedAt = -1; // the visit that looked at it without a crossing
};

// The lineages of one search, and what they keep of every piece of its
// table: its whole, its lineage, and its neighbours along its segment. Kept
// with the search's working memory from one search to the next.
class RuleLineages {
public:
    // None yet, for a table of n segments.
    void Start(std::size_t n);
    // Piece id was cut into the halves `first` and `first + 1`, just
    // appended to the table: they take its place among its segment's
    // pieces, in its lineage.
    void AddHalves(int id, int first);
    // The lineage of piece id, about to be cut, from the pieces in `near`
    // (ascending, all those whose reach meets its own): made when they are
    // many and each spans little of it.
    void Make(const CutTable& cuts, int id, const std::vector<int>& near);
    // Piece id is visited along a lineage.
    bool Follows(int id) const { return lineageOf_[static_cast<std::size_t>(id)] >= 0; }
    // The lineage piece id is visited along, unless a loose half was made
    // (numbered lastLoose) since it was: that lets no reach be followed
    // down, and the piece leaves it. Null when none.
    RuleLineage* Along(int id, int lastLoose);
    // Visits piece id of a lineage: true when it crosses a piece, at p,
    // the lowest-numbered one it crosses. The pieces it looked at whose
    // reach meets its own go into `near`.
    bool VisitAlong(const CutTable& cuts, int id, const RuleLineage& line, std::vector<int>& near, die::coord& p);
    // Piece id, visited and left as it is, is told to the lineages of the
    // pieces in `near` (all those whose reach meets its own) as a finished
    // piece of the leaf it descends from.
    void TellFinished(const CutTable& cuts, int id, const std::vector<int>& near);

private:
    void UnvisitedOf(const CutTable& cuts, int id, const RuleLineage& line, RuleLeaf& leaf);
    bool UnvisitedNear(const CutTable& cuts, int id, const RuleLineage& line, const RuleLeaf& leaf);
    std::uint64_t FinalEntry(const RuleLeaf& leaf, std::size_t l, int visit) const;
    void SetTree(const RuleLineage& line, std::size_t base, std::size_t l, std::uint64_t entry);

    // Of every piece of the table.
    std::vector<int> parentOf_;
    std::vector<int> lineageOf_;
    std::vector<int> before_; // the piece of the same segment before, along it
    std::vector<int> after_;
    // Of the lineages.
    std::vector<RuleLineage> lineages_;
    std::vector<RuleLeaf> leaves_;
    std::vector<double> leafLow_; // along the rule, ascending
    std::vector<std::pair<std::uint64_t, std::uint32_t>> byRank_;
    std::vector<std::uint64_t> trees_;
    std::vector<FinalPiece> finals_;
    // A visit's working lists.
    std::vector<std::pair<std::size_t, std::uint64_t>> undo_;
    std::vector<int> unvisited_;
    std::vector<int> sameRule_;
    std::vector<int> stack_;
    std::vector<int> told_;
};

} // namespace outlinecuts
