#include "element/NodeMergeBlocks.h"

#include <cmath>

namespace {

// More unknown blocks than this share of them: the grid is made instead.
constexpr std::size_t kUnknownShare = 4;
// A node goes into the grid at about the cost of looking at this many boxes
// and slots here.
constexpr std::size_t kSpentPerNode = 4;

} // namespace

void NodeMergeBlocks::Add(int slot, double x, double y)
{
    if (!std::isfinite(x + y))
        return; // merges with no point
    const auto at = static_cast<std::size_t>(slot);
    blocks_.GrowTo(at + 1);
    blocks_.Widen(at / kPerBlock, x, y);
}

void NodeMergeBlocks::AddUnknown(int slot, int count)
{
    if (count <= 0)
        return;
    const auto first = static_cast<std::size_t>(slot);
    const std::size_t end = first + static_cast<std::size_t>(count);
    blocks_.GrowTo(end);
    for (std::size_t b = first / kPerBlock; b <= (end - 1) / kPerBlock; ++b) {
        if (!blocks_.IsEverywhere(b)) {
            blocks_.MarkEverywhere(b);
            ++unknownBlocks_;
        }
    }
}

bool NodeMergeBlocks::WorthKeeping(std::size_t nodes) const
{
    return unknownBlocks_ <= blocks_.Blocks() / kUnknownShare && spent_ <= kSpentPerNode * nodes;
}

void NodeMergeBlocks::Clear()
{
    blocks_.Clear();
    unknownBlocks_ = 0;
    spent_ = 0;
}
