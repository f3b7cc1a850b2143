#pragma once
// The boxes of a section's lines and arcs by slot, over the kernel's box grid
// (spatial::BoxGrid), so that common-line cleaning compares each element only
// with those whose boxes come near it instead of with every other element.
// Elements come and go as the cleaning unites them: the boxes held by Fill or
// inserted before the first query are laid out at once, those inserted later
// join their cells one by one.
#include "geometry/BoundingBox.h"
#include "geometry/BoxGrid.h"

#include <algorithm>
#include <vector>

class CommonElementIndex {
public:
    // Cells of the given size (mm, at least 1).
    explicit CommonElementIndex(double cellSize);

    // Room for the slots below this one without growing.
    void Reserve(int slots);
    // In place of all it holds, the slots below `count` with the boxes
    // box(slot) (an empty box: the slot is not held), laid out at once.
    template <typename BoxOf>
    void Fill(int count, BoxOf box);
    // The slot's box; a slot already held is moved to the new box.
    void Insert(int slot, const BoundingBox& box);
    void Remove(int slot);
    bool Contains(int slot) const;
    // The held slots other than this one whose boxes overlap its box,
    // ascending, without repeats. Reuses `out`.
    void Neighbours(int slot, std::vector<int>& out) const;
    // The held slots whose boxes overlap the box, the same way.
    void Overlapping(const BoundingBox& box, std::vector<int>& out) const;
    // Calls visit(a, b), a < b, once for every two held slots whose boxes
    // overlap, by ascending a.
    template <typename Visit>
    void ForEachOverlappingPair(Visit visit) const;

private:
    static bool Overlap(const BoundingBox& a, const BoundingBox& b)
    {
        return a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY;
    }
    // Lays out the boxes inserted so far, before the first query.
    void Built() const { grid_.Build(); }

    std::vector<BoundingBox> boxes_; // by slot; empty: not held
    mutable spatial::BoxGrid<int> grid_;
};

template <typename BoxOf>
void CommonElementIndex::Fill(int count, BoxOf box)
{
    boxes_.resize(static_cast<std::size_t>(std::max(count, 0)));
    for (std::size_t slot = 0; slot < boxes_.size(); ++slot)
        boxes_[slot] = box(static_cast<int>(slot));
    grid_.BuildFrom(boxes_.size(), [this](std::size_t slot) -> const BoundingBox& { return boxes_[slot]; });
}

template <typename Visit>
void CommonElementIndex::ForEachOverlappingPair(Visit visit) const
{
    Built();
    for (std::size_t slot = 0; slot < boxes_.size(); ++slot) {
        const BoundingBox& box = boxes_[slot];
        if (box.IsEmpty())
            continue;
        const int self = static_cast<int>(slot);
        grid_.ForEach(box, [&](int other) {
            if (other > self && Overlap(box, boxes_[static_cast<std::size_t>(other)]))
                visit(self, other);
        });
    }
}
