#pragma once
// spatial::SlotBlockBoxes: boxes over the slots of a caller's table, in
// blocks of 64 slots, each block with the box of what its slots hold, and the
// blocks in groups of 64 with the union of theirs; a block (and so its group)
// may be marked met by every window. A query visits, in ascending order, the
// blocks whose box or mark meets a window, skipping a group whose own does
// not, so that a few boxes stand for the slots far from it. What a slot holds
// and which slots of a visited block answer stay with the caller.
//
// A fold may extend the blocks' boxes alone (BlockBox) and give the groups
// theirs at the end (FoldGroups); Widen and MarkEverywhere keep both in step.
// A box meets a window when neither lies wholly beside the other: a box or a
// window with a coordinate that is not a number meets whatever is not empty,
// and an empty window meets only the marked blocks.
#include "geometry/BoundingBox.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace spatial {

class SlotBlockBoxes {
public:
    static constexpr std::size_t kPerBlock = 64;
    static constexpr std::size_t kPerGroup = 64;

    // Room for `count` slots at least; new blocks are empty and unmarked.
    void GrowTo(std::size_t count)
    {
        const std::size_t blocks = (count + kPerBlock - 1) / kPerBlock;
        if (blocks > blocks_.size()) {
            blocks_.resize(blocks);
            groups_.resize((blocks + kPerGroup - 1) / kPerGroup);
        }
    }
    std::size_t Blocks() const { return blocks_.size(); }
    std::size_t Groups() const { return groups_.size(); }
    // The block's box, for a fold to extend; its group learns it at FoldGroups.
    BoundingBox& BlockBox(std::size_t block) { return blocks_[block].box; }
    const BoundingBox& GroupBox(std::size_t group) const { return groups_[group].box; }
    bool IsEverywhere(std::size_t block) const { return blocks_[block].everywhere; }

    // Widens the block and its group to hold the point or the box.
    void Widen(std::size_t block, double x, double y)
    {
        blocks_[block].box.Extend(x, y);
        groups_[block / kPerGroup].box.Extend(x, y);
    }
    void Widen(std::size_t block, const BoundingBox& box)
    {
        blocks_[block].box.Unite(box);
        groups_[block / kPerGroup].box.Unite(box);
    }
    // The block and its group met by every window.
    void MarkEverywhere(std::size_t block)
    {
        blocks_[block].everywhere = true;
        groups_[block / kPerGroup].everywhere = true;
    }
    // The block emptied and unmarked, and its group unmarked (its box kept).
    void Reset(std::size_t block)
    {
        blocks_[block] = Box{};
        groups_[block / kPerGroup].everywhere = false;
    }
    // Each group takes its blocks' boxes and marks, in block order.
    void FoldGroups()
    {
        for (std::size_t b = 0; b < blocks_.size(); ++b) {
            Box& group = groups_[b / kPerGroup];
            group.box.Unite(blocks_[b].box);
            group.everywhere = group.everywhere || blocks_[b].everywhere;
        }
    }
    void Clear()
    {
        blocks_.clear();
        groups_.clear();
    }

    // Calls visit(block) for the blocks that meet the window, ascending, until
    // it returns true; visit may widen or mark the block it is given. Returns
    // how many groups met the window and were opened.
    template <class Visit>
    std::size_t ForEachMeeting(const BoundingBox& window, Visit&& visit) const
    {
        const bool any = !window.IsEmpty();
        std::size_t opened = 0;
        for (std::size_t g = 0; g < groups_.size(); ++g) {
            if (!groups_[g].everywhere && !(any && Meets(groups_[g].box, window)))
                continue;
            ++opened;
            const std::size_t end = std::min(blocks_.size(), (g + 1) * kPerGroup);
            for (std::size_t b = g * kPerGroup; b < end; ++b) {
                if (!blocks_[b].everywhere && !(any && Meets(blocks_[b].box, window)))
                    continue;
                if (visit(b))
                    return opened;
            }
        }
        return opened;
    }

    // Whether the box meets the window: neither empty nor wholly beside it
    // (a coordinate that is not a number lies beside nothing).
    static bool Meets(const BoundingBox& b, const BoundingBox& window)
    {
        return !b.IsEmpty()
               && !(b.maxX < window.minX || window.maxX < b.minX || b.maxY < window.minY || window.maxY < b.minY);
    }

private:
    struct Box {
        BoundingBox box;
        bool everywhere = false;
    };

    std::vector<Box> blocks_;
    std::vector<Box> groups_;
};

} // namespace spatial
