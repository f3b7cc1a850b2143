#pragma once
// The slots of a section's lines and arcs over the kernel's box grid
// (spatial::BoxGrid), so that common-line cleaning compares each element only
// with those whose boxes come near it instead of with every other element.
// The boxes stay with the caller: the index reads box(slot) (a BoundingBox or
// a const reference to one; empty: nothing at that slot) wherever it needs a
// box, and the caller leaves a held slot's box as it was until Remove.
// Elements come and go as the cleaning unites them: the slots laid out by
// Fill or inserted before the first query are laid out at once, those
// inserted later join their cells one by one. Clear keeps every buffer, so an
// index kept from one cleaning to the next fills no fresh memory once grown.
#include "geometry/BoundingBox.h"
#include "geometry/BoxGrid.h"
#include "platform/LargePages.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

template <class BoxOf>
class CommonElementIndex {
public:
    // Cells of the given size (mm, at least 1); the boxes from box(slot).
    CommonElementIndex(double cellSize, BoxOf box) : box_(std::move(box)), grid_(CellSide(cellSize), kMostCells)
    {
        // A large die's buffers fill fresh memory: in large pages, a few
        // faults instead of one per small page.
        grid_.SetMemoryHint(&platform::adviseLargePages);
    }

    // Holds nothing, with cells of the given size; the buffers stay.
    void Clear(double cellSize)
    {
        held_.clear();
        grid_.Clear(CellSide(cellSize));
    }
    // Room for the slots below this one without growing.
    void Reserve(int slotCount)
    {
        if (slotCount > 0 && static_cast<std::size_t>(slotCount) > held_.capacity()) {
            held_.reserve(static_cast<std::size_t>(slotCount));
            platform::adviseLargePages(held_.data(), held_.capacity());
        }
    }
    // In place of all it holds, the slots below `count` with a box, laid
    // out at once.
    void Fill(int count);
    // Holds the slot with its box now (an empty box: not held); a slot held
    // already stays as it is.
    void Insert(int slot);
    // Lets the slot go; its box is still the one it was held with.
    void Remove(int slot);
    bool Contains(int slot) const
    {
        return slot >= 0 && static_cast<std::size_t>(slot) < held_.size() && held_[static_cast<std::size_t>(slot)];
    }
    // The held slots other than this one whose boxes overlap its box,
    // ascending, without repeats. Reuses `out`.
    void Neighbours(int slot, std::vector<int>& out) const;
    // The held slots whose boxes overlap the box, the same way.
    void Overlapping(const BoundingBox& box, std::vector<int>& out) const;
    // Calls visit(a, b), a < b, once for every two held slots whose boxes
    // overlap, in no set order.
    template <typename Visit>
    void ForEachOverlappingPair(Visit visit) const;

private:
    // A box over more cells than this is held in the list every query reads.
    static constexpr int kMostCells = 1024;
    static double CellSide(double cellSize) { return std::isfinite(cellSize) ? std::max(cellSize, 1.0) : 1.0; }
    static bool Overlap(const BoundingBox& a, const BoundingBox& b)
    {
        return a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY;
    }
    decltype(auto) BoxAt(std::size_t slot) const { return box_(static_cast<int>(slot)); }
    // Lays out the slots inserted so far, before the first query.
    void Built() const { grid_.Build(); }

    BoxOf box_;
    std::vector<std::uint8_t> held_; // by slot
    mutable spatial::BoxGrid<int> grid_;
};

template <class BoxOf>
void CommonElementIndex<BoxOf>::Fill(int count)
{
    held_.resize(static_cast<std::size_t>(std::max(count, 0)));
    grid_.BuildFrom(held_.size(), [this](std::size_t slot) -> decltype(auto) {
        decltype(auto) box = BoxAt(slot);
        // The build reads every slot's box at least once: each read marks it.
        held_[slot] = !box.IsEmpty();
        return box;
    });
}

template <class BoxOf>
void CommonElementIndex<BoxOf>::Insert(int slot)
{
    if (slot < 0 || Contains(slot))
        return;
    const auto at = static_cast<std::size_t>(slot);
    const BoundingBox& box = BoxAt(at);
    if (box.IsEmpty())
        return;
    if (at >= held_.size())
        held_.resize(at + 1, 0);
    held_[at] = 1;
    grid_.Insert(slot, box);
}

template <class BoxOf>
void CommonElementIndex<BoxOf>::Remove(int slot)
{
    if (!Contains(slot))
        return;
    const auto at = static_cast<std::size_t>(slot);
    grid_.Remove(slot, BoxAt(at));
    held_[at] = 0;
}

template <class BoxOf>
void CommonElementIndex<BoxOf>::Neighbours(int slot, std::vector<int>& out) const
{
    out.clear();
    if (!Contains(slot))
        return;
    Overlapping(BoxAt(static_cast<std::size_t>(slot)), out);
    out.erase(std::remove(out.begin(), out.end(), slot), out.end());
}

template <class BoxOf>
void CommonElementIndex<BoxOf>::Overlapping(const BoundingBox& box, std::vector<int>& out) const
{
    out.clear();
    if (box.IsEmpty())
        return;
    Built();
    grid_.ForEach(box, [&](int other) {
        if (Overlap(box, BoxAt(static_cast<std::size_t>(other))))
            out.push_back(other);
    });
    std::sort(out.begin(), out.end());
}

template <class BoxOf>
template <typename Visit>
void CommonElementIndex<BoxOf>::ForEachOverlappingPair(Visit visit) const
{
    Built();
    // The grid gives a cell's pairs item by item: the box of the first
    // item is worked out once for all of its pairs there.
    int first = -1;
    BoundingBox firstBox;
    grid_.ForEachPair([&](int a, int b) {
        if (a != first) {
            first = a;
            firstBox = BoxAt(static_cast<std::size_t>(a));
        }
        if (Overlap(firstBox, BoxAt(static_cast<std::size_t>(b))))
            visit(std::min(a, b), std::max(a, b));
    });
}
