#pragma once
// Orders one export block for a cutting or plotting head: primitives whose
// ends meet (within 1e-6 in x and in y) are joined into chains, each gets the
// direction that follows its chain, and the chains are visited by a
// nearest-neighbour walk from the origin. By line type (optimize 2) chains
// hold one line type each, the walk visits line types in ascending number
// (from the origin again for each), and the block ends up with the line types
// of the order table first, in its order, then the others.
//
// The outcome is that of trying every chain in list order for every
// primitive and every remaining chain at every step of the walk; the chainer
// finds the same chains through the kernel point grid built once over the
// ends of the primitives, keeps them as joins between those ends, walks with
// a tree of chain ends, and gathers the primitives in their order into a list
// kept from the run before, so that large blocks take time near n log n. By
// line type each line type is chained and walked on its own, the line types
// of a large block side by side on the worker threads (platform/Workers.h),
// and a large block is read into its line types and gathered in its new
// order in ranges side by side, each range writing its own part; the outcome
// is the same as one after the other. Its working memory stays with the
// calling thread from one run to the next.
#include "exchange/export/ExportBlock.h"
#include "geometry/Coord.h"

#include <cmath>
#include <map>

namespace Export {

struct ExportChain {
    struct Item {
        int primitive = 0;        // index into the block
        std::int16_t reverse = 0; // the direction that follows the chain
    };

    std::int16_t line_type = 0;
    bool text = false;
    die::coord start;
    die::coord end;
    std::vector<Item> items; // in traversal order

    std::size_t Size() const { return items.size(); }
};

class ContourChainer {
public:
    // Reorders the block's primitives and sets their reverse and sort_key;
    // optimize 2 keeps line types apart. The order table counts only with
    // optimize 2 (line type -> position).
    static void Run(ExportBlock& block, int optimize, const std::map<int, int>& order);

    // The chains of the block in walk order.
    static std::vector<ExportChain> Chains(const ExportBlock& block, bool byLineType);
};

// Both coordinates differ by less than 1e-6.
inline bool PointsCoincide(const die::coord& a, const die::coord& b)
{
    return std::abs(a.x - b.x) < 1e-6 && std::abs(a.y - b.y) < 1e-6;
}

} // namespace Export
