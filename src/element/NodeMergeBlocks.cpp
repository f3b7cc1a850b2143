#include "element/NodeMergeBlocks.h"

#include <cmath>

namespace {

// More unknown blocks than this share of them: the grid is made instead.
constexpr std::size_t kUnknownShare = 4;
// A node goes into the grid at about the cost of looking at this many boxes
// and slots here.
constexpr std::size_t kSpentPerNode = 4;

} // namespace

void NodeMergeBlocks::GrowTo(std::size_t count)
{
    const std::size_t blocks = (count + kPerBlock - 1) / kPerBlock;
    if (blocks > blocks_.size()) {
        blocks_.resize(blocks);
        groups_.resize((blocks + kPerGroup - 1) / kPerGroup);
    }
}

void NodeMergeBlocks::Add(int slot, double x, double y)
{
    if (!std::isfinite(x + y))
        return; // merges with no point
    const auto at = static_cast<std::size_t>(slot);
    GrowTo(at + 1);
    blocks_[at / kPerBlock].box.Extend(x, y);
    groups_[at / kPerBlock / kPerGroup].box.Extend(x, y);
}

void NodeMergeBlocks::AddUnknown(int slot, int count)
{
    if (count <= 0)
        return;
    const auto first = static_cast<std::size_t>(slot);
    const std::size_t end = first + static_cast<std::size_t>(count);
    GrowTo(end);
    for (std::size_t b = first / kPerBlock; b <= (end - 1) / kPerBlock; ++b) {
        if (!blocks_[b].unknown) {
            blocks_[b].unknown = true;
            ++unknownBlocks_;
        }
        groups_[b / kPerGroup].unknown = true;
    }
}

void NodeMergeBlocks::FinishRead()
{
    for (std::size_t b = 0; b < blocks_.size(); ++b)
        groups_[b / kPerGroup].box.Unite(blocks_[b].box);
}

bool NodeMergeBlocks::WorthKeeping(std::size_t nodes) const
{
    return unknownBlocks_ <= blocks_.size() / kUnknownShare && spent_ <= kSpentPerNode * nodes;
}

void NodeMergeBlocks::Clear()
{
    blocks_.clear();
    groups_.clear();
    unknownBlocks_ = 0;
    spent_ = 0;
}
