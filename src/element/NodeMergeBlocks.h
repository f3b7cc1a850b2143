#pragma once
// The node table's answer to "which node does a point merge with" before
// its merge grid is made (NodeTable::MergeCandidateAt): the node slots in
// blocks of 64, each block with the box of the positions of its nodes in
// use, and the blocks in groups of 64 with the union of theirs (the kernel's
// spatial::SlotBlockBoxes). A drawing read folds them as it makes each node,
// from the position a stored node without formulas knows at once
// (LoadedNodes), a few comparisons a node;
// a node whose position is not known yet leaves its block unknown, and an
// unknown block is searched whole. A merge query then looks at the blocks
// whose box comes within its reach, in slot order, so that the first nodes
// an edit adds after an open cost a few blocks instead of a grid of every
// node. The table keeps the blocks in step with each slot it changes while
// they serve, and gives them up where every position may have moved.
#include "geometry/BoundingBox.h"
#include "geometry/SlotBlockBoxes.h"

#include <cmath>
#include <cstddef>

class NodeMergeBlocks {
public:
    static constexpr std::size_t kPerBlock = spatial::SlotBlockBoxes::kPerBlock;
    static constexpr std::size_t kPerGroup = spatial::SlotBlockBoxes::kPerGroup;

    // The node in use of the slot at a known position.
    void Add(int slot, double x, double y);
    // Add for a drawing read, slot after slot: the groups take their boxes
    // at the end (FinishRead).
    void Read(int slot, double x, double y)
    {
        const auto at = static_cast<std::size_t>(slot);
        if (at >= blocks_.Blocks() * kPerBlock)
            blocks_.GrowTo(at + 1);
        if (std::isfinite(x + y)) // else it merges with no point
            blocks_.BlockBox(at / kPerBlock).Extend(x, y);
    }
    void FinishRead() { blocks_.FoldGroups(); }
    // The node in use of the slot, or the slots first .. first + count - 1,
    // at a position not known.
    void AddUnknown(int slot, int count = 1);
    // Whether the blocks are worth a search: few enough unknown blocks, and
    // the searches so far have looked at fewer boxes and slots than the
    // grid of `nodes` would cost.
    bool WorthKeeping(std::size_t nodes) const;
    void Clear();
    // Calls look(first, end) for the slot ranges of the blocks that may hold
    // a node within `reach` of (x, y) in X and in Y, ascending, until it
    // returns true. Counts what it looks at.
    template <class Look>
    void ForEachNear(double x, double y, double reach, Look look)
    {
        BoundingBox near;
        near.Extend(x - reach, y - reach);
        near.Extend(x + reach, y + reach);
        // A window that is not a number meets no position: the unknown
        // blocks alone are searched, as an empty window meets them alone.
        if (std::isnan(near.minX) || std::isnan(near.minY) || std::isnan(near.maxX) || std::isnan(near.maxY))
            near = BoundingBox{};
        spent_ += blocks_.Groups();
        spent_ += kPerGroup * blocks_.ForEachMeeting(near, [&](std::size_t b) {
            spent_ += kPerBlock;
            return look(static_cast<int>(b * kPerBlock), static_cast<int>((b + 1) * kPerBlock));
        });
    }

private:
    spatial::SlotBlockBoxes blocks_;
    std::size_t unknownBlocks_ = 0;
    std::size_t spent_ = 0;
};
