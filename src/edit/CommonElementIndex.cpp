/*
 * Keeps each slot's box in a vector indexed by slot, where an empty box marks a free slot, beside
 * a grid that yields candidate slots by cell. Queries lay out the grid first, then filter the
 * candidates with an exact box test and sort them.
 */
#include "edit/CommonElementIndex.h"

#include "platform/LargePages.h"

#include <cmath>

namespace {
// A box over more cells than this is held in the list every query reads.
constexpr int kMostCells = 1024;
} // namespace

CommonElementIndex::CommonElementIndex(double cellSize)
    : grid_(std::isfinite(cellSize) ? std::max(cellSize, 1.0) : 1.0, kMostCells)
{
    // A large die's buffers fill fresh memory: in large pages, a few
    // faults instead of one per small page.
    grid_.SetMemoryHint(&platform::adviseLargePages);
}

void CommonElementIndex::Reserve(int slots)
{
    if (slots <= 0)
        return;
    // Reserving and the page hint happen only when the buffer actually grows.
    if (static_cast<std::size_t>(slots) > boxes_.capacity()) {
        boxes_.reserve(static_cast<std::size_t>(slots));
        platform::adviseLargePages(boxes_.data(), boxes_.capacity() * sizeof(BoundingBox));
    }
}

void CommonElementIndex::Insert(int slot, const BoundingBox& box)
{
    if (slot < 0 || box.IsEmpty())
        return;
    // Removing first keeps a reinserted slot from staying in the cells of its old box.
    Remove(slot);
    const auto at = static_cast<std::size_t>(slot);
    if (at >= boxes_.size())
        boxes_.resize(at + 1);
    boxes_[at] = box;
    grid_.Insert(slot, box);
}

void CommonElementIndex::Remove(int slot)
{
    if (!Contains(slot))
        return;
    BoundingBox& box = boxes_[static_cast<std::size_t>(slot)];
    // The grid is told the box the slot was inserted with, so the stored box is cleared only
    // afterwards.
    grid_.Remove(slot, box);
    box = BoundingBox();
}

bool CommonElementIndex::Contains(int slot) const
{
    return slot >= 0 && static_cast<std::size_t>(slot) < boxes_.size()
           && !boxes_[static_cast<std::size_t>(slot)].IsEmpty();
}

void CommonElementIndex::Neighbours(int slot, std::vector<int>& out) const
{
    out.clear();
    if (!Contains(slot))
        return;
    Overlapping(boxes_[static_cast<std::size_t>(slot)], out);
    // Every box overlaps itself, so the slot's own entry is removed.
    out.erase(std::remove(out.begin(), out.end(), slot), out.end());
}

void CommonElementIndex::Overlapping(const BoundingBox& box, std::vector<int>& out) const
{
    out.clear();
    if (box.IsEmpty())
        return;
    Built();
    grid_.ForEach(box, [&](int other) {
        // Cells only narrow the search: a slot sharing a cell may still have a box apart from the
        // query box.
        if (Overlap(box, boxes_[static_cast<std::size_t>(other)]))
            out.push_back(other);
    });
    std::sort(out.begin(), out.end());
}
