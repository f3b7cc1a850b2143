#pragma once
// spatial::PointGrid<Item>: a hash of square cells over points that come and
// go, so that the points near a place are found without visiting all of them.
// Every module that asks "which points lie here" uses it; there is no other
// point grid.
//
// An item is an index (a slot of the caller's table, 0, 1, 2, ...): the grid
// keeps a small record per index, so that taking an item out or moving it
// costs the length of its cell's list only. Each cell holds the head of a
// list threaded through the records: adding a point allocates nothing but
// the tables' occasional growth. A point too far out for a cell number sits
// in a list that every query reads; a point that is not a number is left out
// (it is near nothing).
//
// A query gives the items in the cells that the square about a place meets:
// every point within the reach, and some a little beyond (the caller tests
// them). Cells a few times wider than the reach keep that to one cell, or
// two in a direction, mostly.
//
// Table: the storage of the cell table; Table<T>(n) is n entries, all zero
// (std::vector, or a caller's table that takes large memory another way).
// Clear() keeps every buffer.
#include "geometry/BoxGrid.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace spatial {

template <class T>
using VectorTable = std::vector<T>;

template <class Item = int, template <class> class Table = VectorTable>
class PointGrid {
    static_assert(std::is_integral_v<Item>, "the items of a point grid are indices");

public:
    // cellSize: the side of a cell, positive.
    explicit PointGrid(double cellSize) : perCell_(1.0 / cellSize) {}

    double CellSize() const { return 1.0 / perCell_; }

    // Calls f(item) for every item in the cells that the square of ±reach
    // about (x, y) meets, and every item too far out for a cell; in no set
    // order. A place that is not a number meets the far ones only.
    template <class F>
    void ForEachNear(double x, double y, double reach, F&& f) const
    {
        for (Item item : far_)
            f(item);
        Range r;
        if (!RangeOf(x, y, reach, r))
            return;
        for (std::int32_t cx = r.x0; cx <= r.x1; ++cx) {
            for (std::int32_t cy = r.y0; cy <= r.y1; ++cy) {
                const int cell = Find(cx, cy);
                if (cell < 0)
                    continue;
                for (std::int32_t i = cells_[static_cast<std::size_t>(cell)].head; i >= 0;
                     i = records_[static_cast<std::size_t>(i)].next)
                    f(static_cast<Item>(i));
            }
        }
    }

    // Fetches the cells a query at (x, y) reads into the processor's cache,
    // so that their memory is on the way while other work goes on.
    void Prefetch(double x, double y, double reach) const
    {
        Range r;
        if (cells_.empty() || !RangeOf(x, y, reach, r))
            return;
        const std::size_t mask = cells_.size() - 1;
        for (std::int32_t cx = r.x0; cx <= r.x1; ++cx) {
            for (std::int32_t cy = r.y0; cy <= r.y1; ++cy) {
                // A probe mostly reads the first cell and the two after it,
                // which may reach into the following cache line.
                const std::size_t first = gridcells::Hash(cx, cy) & mask;
                __builtin_prefetch(&cells_[first]);
                __builtin_prefetch(&cells_[(first + 2) & mask]);
            }
        }
    }

    // Takes out every item, keeping the buffers.
    void Clear();
    // Room for that many more items, `cells` of them in cells of their own,
    // so that adding them does not grow the tables step by step.
    void Reserve(std::size_t more, std::size_t cells);
    // Enters the item at (x, y), taking it out of where it was before.
    void Insert(Item item, double x, double y);
    void Erase(Item item);
    bool Contains(Item item) const
    {
        return !Negative(item) && static_cast<std::size_t>(item) < records_.size()
            && records_[static_cast<std::size_t>(item)].where != Where::None;
    }

private:
    static bool Negative(Item item)
    {
        if constexpr (std::is_signed_v<Item>)
            return item < 0;
        else
            return false;
    }
    // Past this many cells from 0 a point is far (cell numbers fit 32 bits).
    static constexpr double kGridLimit = 1e9;

    // All zero is a cell not in use: the table starts so. Four to a cache
    // line.
    struct Cell {
        std::int32_t x;
        std::int32_t y;
        std::int32_t head; // while used: the first item in the cell; -1 for none
        std::int32_t used;
    };
    static_assert(sizeof(Cell) == 16);
    enum class Where : std::uint8_t { None, Grid, Far };
    struct Record {
        Where where = Where::None;
        std::int32_t cell = -1; // the item's cell while in the grid
        std::int32_t next = -1; // the next item in the same cell
    };
    struct Range {
        std::int32_t x0, y0, x1, y1;
    };

    // The cells of the square; a side past the grid is held at its edge (the
    // items there are far), false when the place is not a number.
    bool RangeOf(double x, double y, double reach, Range& r) const
    {
        if (std::isnan(x) || std::isnan(y))
            return false;
        // Products, not quotients: any rounding of them is the same for the
        // points entered and the squares asked, and never runs backwards.
        // The square is wider by a few units in the last place, so that a
        // point the caller's own test puts within the reach after rounding
        // is never left out.
        const double rx = reach + (std::fabs(x) + reach) * 1e-15, ry = reach + (std::fabs(y) + reach) * 1e-15;
        r.x0 = gridcells::HeldFloor((x - rx) * perCell_);
        r.y0 = gridcells::HeldFloor((y - ry) * perCell_);
        r.x1 = gridcells::HeldFloor((x + rx) * perCell_);
        r.y1 = gridcells::HeldFloor((y + ry) * perCell_);
        return true;
    }
    // The entry of the cell, or -1 when it has none.
    int Find(std::int32_t x, std::int32_t y) const
    {
        if (cells_.empty())
            return -1;
        const std::size_t mask = cells_.size() - 1;
        for (std::size_t i = gridcells::Hash(x, y) & mask;; i = (i + 1) & mask) {
            const Cell& c = cells_[i];
            if (!c.used)
                return -1;
            if (c.x == x && c.y == y)
                return static_cast<int>(i);
        }
    }
    // Past three quarters full the table grows: a probe for a missing cell
    // still reads a few neighbouring entries, and the table is half as large
    // as at half full.
    static bool Crowded(std::size_t used, std::size_t size) { return used * 4 > size * 3; }
    // The entry of the cell, made when missing.
    int Enter(std::int32_t x, std::int32_t y);
    void Rehash(std::size_t size);

    double perCell_;
    Table<Cell> cells_; // open addressing; a power of two long
    std::size_t usedCells_ = 0;
    std::vector<Item> far_;
    std::vector<Record> records_; // by item
};

template <class Item, template <class> class Table>
int PointGrid<Item, Table>::Enter(std::int32_t x, std::int32_t y)
{
    if (Crowded(usedCells_ + 1, cells_.size()))
        Rehash(std::max<std::size_t>(64, cells_.size() * 2));
    const std::size_t mask = cells_.size() - 1;
    for (std::size_t i = gridcells::Hash(x, y) & mask;; i = (i + 1) & mask) {
        Cell& c = cells_[i];
        if (!c.used) {
            c = Cell{x, y, -1, 1};
            ++usedCells_;
            return static_cast<int>(i);
        }
        if (c.x == x && c.y == y)
            return static_cast<int>(i);
    }
}

template <class Item, template <class> class Table>
void PointGrid<Item, Table>::Rehash(std::size_t size)
{
    Table<Cell> old(size);
    std::swap(old, cells_);
    const std::size_t mask = size - 1;
    for (std::size_t from = 0; from < old.size(); ++from) {
        const Cell& c = old[from];
        if (!c.used)
            continue;
        std::size_t i = gridcells::Hash(c.x, c.y) & mask;
        while (cells_[i].used)
            i = (i + 1) & mask;
        cells_[i] = c;
        // The items of the cell learn where it went.
        for (std::int32_t item = c.head; item >= 0; item = records_[static_cast<std::size_t>(item)].next)
            records_[static_cast<std::size_t>(item)].cell = static_cast<std::int32_t>(i);
    }
}

template <class Item, template <class> class Table>
void PointGrid<Item, Table>::Reserve(std::size_t more, std::size_t cells)
{
    std::size_t size = std::max<std::size_t>(64, cells_.size());
    while (Crowded(usedCells_ + cells, size))
        size *= 2;
    if (size > cells_.size())
        Rehash(size);
    records_.reserve(records_.size() + more);
}

template <class Item, template <class> class Table>
void PointGrid<Item, Table>::Clear()
{
    if (usedCells_ > 0) {
        for (std::size_t i = 0; i < cells_.size(); ++i)
            cells_[i] = Cell{};
    }
    usedCells_ = 0;
    far_.clear();
    records_.clear();
}

template <class Item, template <class> class Table>
void PointGrid<Item, Table>::Insert(Item item, double x, double y)
{
    if (Negative(item))
        return;
    const auto at = static_cast<std::size_t>(item);
    // The records grow by half at a time: a table filling slot after slot
    // does not append them one by one. Within what was reserved they stop
    // at its end, so that a reservation holds.
    if (at >= records_.size()) {
        const std::size_t need = at + 1;
        std::size_t size = std::max(need, records_.size() + records_.size() / 2);
        if (need <= records_.capacity())
            size = std::min(size, records_.capacity());
        records_.resize(size);
    }
    if (records_[at].where != Where::None)
        Erase(item);
    if (std::isnan(x) || std::isnan(y))
        return;
    const double sx = x * perCell_, sy = y * perCell_;
    if (!(std::fabs(sx) < kGridLimit) || !(std::fabs(sy) < kGridLimit)) {
        records_[at].where = Where::Far;
        far_.push_back(item);
        return;
    }
    const int cell = Enter(gridcells::HeldFloor(sx), gridcells::HeldFloor(sy)); // may move the cells: take the record after
    Record& r = records_[at];
    r.where = Where::Grid;
    r.cell = cell;
    r.next = cells_[static_cast<std::size_t>(cell)].head;
    cells_[static_cast<std::size_t>(cell)].head = static_cast<std::int32_t>(item);
}

template <class Item, template <class> class Table>
void PointGrid<Item, Table>::Erase(Item item)
{
    if (!Contains(item))
        return;
    Record& r = records_[static_cast<std::size_t>(item)];
    if (r.where == Where::Grid) {
        std::int32_t* link = &cells_[static_cast<std::size_t>(r.cell)].head;
        while (*link >= 0 && *link != static_cast<std::int32_t>(item))
            link = &records_[static_cast<std::size_t>(*link)].next;
        if (*link == static_cast<std::int32_t>(item))
            *link = r.next;
    } else {
        const auto it = std::find(far_.begin(), far_.end(), item);
        if (it != far_.end()) {
            *it = far_.back();
            far_.pop_back();
        }
    }
    r = Record{};
}

} // namespace spatial
