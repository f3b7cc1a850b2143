/*
 * A hash grid: Cells turns a box into an inclusive range of whole cells, and Add links the item
 * into each of those cells, or into a list that every query returns when the range is not placed.
 * Query gathers the items of a range's cells, then sorts them and drops repeats. The cells sit in
 * an open-addressed table whose size is a power of two, kept at most half full. Slot's linear
 * probe therefore always ends.
 */
#include "element/OutlineGrid.h"

#include <algorithm>
#include <cmath>

namespace {

// A box over more cells than this goes to the list every query returns.
constexpr std::int64_t kMostCells = 256;
// Cell numbers stay far inside the 64-bit range.
constexpr double kFarthestCell = 1e15;
// Reserve and Add only ever grow the table from this size by doubling, so Slot can mask instead of
// taking a remainder.
constexpr std::size_t kFirstTableSize = 64;

std::size_t Mix(std::uint64_t key)
{
    // Slot keeps only the low bits through its mask, so the high bits are folded down first.
    key ^= key >> 33;
    key *= 0xFF51AFD7ED558CCDull;
    key ^= key >> 33;
    return static_cast<std::size_t>(key);
}

// Up to this many items are sorted by insertion.
constexpr std::size_t kFewItems = 16;

} // namespace

void SortQueryItems(std::span<int> items)
{
    if (items.size() > kFewItems) {
        std::sort(items.begin(), items.end());
        return;
    }
    for (std::size_t i = 1; i < items.size(); ++i) {
        const int item = items[i];
        std::size_t j = i;
        for (; j > 0 && items[j - 1] > item; --j)
            items[j] = items[j - 1];
        items[j] = item;
    }
}

OutlineGrid::Range OutlineGrid::Cells(const die::coord& low, const die::coord& high) const
{
    Range r;
    // Flooring puts negative coordinates below zero: with perCell_ 2, x = -0.3 gives floor(-0.6) =
    // -1, cell -1, not cell 0.
    const double fx0 = std::floor(low.x * perCell_);
    const double fy0 = std::floor(low.y * perCell_);
    const double fx1 = std::floor(high.x * perCell_);
    const double fy1 = std::floor(high.y * perCell_);
    for (double f : {fx0, fy0, fx1, fy1}) {
        if (!(std::abs(f) < kFarthestCell)) // also false for NaN
            return r;
    }
    r.x0 = static_cast<std::int64_t>(fx0);
    r.y0 = static_cast<std::int64_t>(fy0);
    r.x1 = static_cast<std::int64_t>(fx1);
    r.y1 = static_cast<std::int64_t>(fy1);
    // Cells 0 to 15 on both axes make 16 * 16 = 256 cells, which is placed; a 17th column makes
    // 272, which goes to everywhere_.
    r.placed = r.x0 <= r.x1 && r.y0 <= r.y1 && (r.x1 - r.x0 + 1) * (r.y1 - r.y0 + 1) <= kMostCells;
    return r;
}

std::size_t OutlineGrid::Slot(std::int64_t x, std::int64_t y) const
{
    const std::size_t mask = table_.size() - 1;
    std::size_t at =
        Mix(static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(y) * 0xC2B2AE3D27D4EB4Full)
        & mask;
    // Stops at the cell's own slot or the first free one.
    while (table_[at].head >= 0 && (table_[at].x != x || table_[at].y != y))
        at = (at + 1) & mask;
    return at;
}

void OutlineGrid::Rehash(std::size_t size)
{
    // Slots depend on the table size, so every used cell is placed again; entries_ stays as it is,
    // since each cell carries its own head.
    std::vector<Cell> old = std::move(table_);
    table_.assign(size, Cell{});
    for (const Cell& c : old) {
        if (c.head >= 0)
            table_[Slot(c.x, c.y)] = c;
    }
}

void OutlineGrid::Reserve(std::size_t entries)
{
    entries_.reserve(entries);
    std::size_t size = kFirstTableSize;
    // For 100 entries: 64, then 128, then 256 slots.
    while (size < 2 * entries)
        size *= 2;
    if (size > table_.size())
        Rehash(size);
}

void OutlineGrid::Add(int item, const Range& cells)
{
    if (!cells.placed) {
        everywhere_.push_back(item);
        return;
    }
    for (std::int64_t x = cells.x0; x <= cells.x1; ++x) {
        for (std::int64_t y = cells.y0; y <= cells.y1; ++y) {
            // Grows before a new cell can take a slot, so at most half the slots are ever used.
            if (2 * (used_ + 1) > table_.size())
                Rehash(std::max(kFirstTableSize, 2 * table_.size()));
            Cell& cell = table_[Slot(x, y)];
            if (cell.head < 0) {
                cell.x = x;
                cell.y = y;
                ++used_;
            }
            // The new entry goes in front of the cell's chain.
            entries_.push_back({item, cell.head});
            cell.head = static_cast<int>(entries_.size()) - 1;
        }
    }
}

void OutlineGrid::Query(const Range& cells, std::vector<int>& out) const
{
    out.assign(everywhere_.begin(), everywhere_.end());
    if (!cells.placed) {
        // A query box beyond the grid meets everything.
        for (const Entry& e : entries_)
            out.push_back(e.item);
    } else if (!table_.empty()) {
        for (std::int64_t x = cells.x0; x <= cells.x1; ++x) {
            for (std::int64_t y = cells.y0; y <= cells.y1; ++y) {
                for (int e = table_[Slot(x, y)].head; e >= 0; e = entries_[static_cast<std::size_t>(e)].next)
                    out.push_back(entries_[static_cast<std::size_t>(e)].item);
            }
        }
    }
    // An item found in several cells comes back once: unique needs the sorted order.
    SortQueryItems(out);
    out.erase(std::unique(out.begin(), out.end()), out.end());
}
