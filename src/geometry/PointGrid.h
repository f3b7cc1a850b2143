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
// A fixed set of points is entered at once (BuildSorted): sorted by cell in
// one radix sort, each cell's items side by side, and every item knowing its
// cell's run (a short run's items kept with it), so that building hashes
// nothing and the items near one of them are read from one run. Such a grid
// stays as built until Clear.
//
// Table: the storage of the cell table; Table<T>(n) is n entries, all zero
// (std::vector, or a caller's table that takes large memory another way).
// Clear() keeps every buffer.
#include "geometry/BoxGrid.h"
#include "geometry/SortByHighHalf.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <type_traits>
#include <vector>

namespace spatial {

template <class T>
using VectorTable = std::vector<T>;

template <class Item = int, template <class> class Table = VectorTable>
class PointGrid {
    static_assert(std::is_integral_v<Item>, "the items of a point grid are indices");

public:
    // cellSize: the side of a cell, positive; shift: where the cells begin,
    // in cells (a place's cell is the floor of place / cellSize + shift), so
    // that points on round numbers can lie in the middle of their cells.
    explicit PointGrid(double cellSize, double shift = 0.0) : perCell_(1.0 / cellSize), shift_(shift) {}

    double CellSize() const { return 1.0 / perCell_; }

    // Calls f(item) for every item in the cells that the square of ±reach
    // about (x, y) meets, and every item too far out for a cell; in no set
    // order. A place that is not a finite number meets the far ones only.
    template <class F>
    void ForEachNear(double x, double y, double reach, F&& f) const
    {
        for (Item item : far_)
            f(item);
        Range r;
        if (!RangeOf(x, y, reach, r))
            return;
        if (built_) {
            VisitRuns(r, f);
            return;
        }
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
    // so that their memory is on the way while other work goes on. Asked
    // for every point of a large import, so worked out more cheaply than a
    // query's cells: from the place's own cell and how near it lies to that
    // cell's sides, without the query's widening for rounding (a cell missed
    // by a rounding is only not fetched); a place too far out for a cell, or
    // not a number, fetches nothing.
    void Prefetch(double x, double y, double reach) const
    {
        if (built_ || cells_.empty())
            return;
        const double sx = x * perCell_ + shift_, sy = y * perCell_ + shift_;
        if (!(std::fabs(sx) < kGridLimit) || !(std::fabs(sy) < kGridLimit))
            return;
        const auto tx = static_cast<std::int32_t>(sx), ty = static_cast<std::int32_t>(sy);
        const std::int32_t hx = sx < static_cast<double>(tx) ? tx - 1 : tx;
        const std::int32_t hy = sy < static_cast<double>(ty) ? ty - 1 : ty;
        const double side = reach * perCell_, fx = sx - hx, fy = sy - hy;
        const Range r{fx < side ? hx - 1 : hx, fy < side ? hy - 1 : hy, fx > 1.0 - side ? hx + 1 : hx,
                      fy > 1.0 - side ? hy + 1 : hy};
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
        // To the compiler a function that only prefetches does nothing: GCC
        // takes it for one without effects and drops the calls to it, hints
        // and all. An empty volatile statement is an effect it keeps.
        asm volatile("");
    }

    // Enters the items 0 .. count - 1 at once, item i at place(i) (a point
    // with x and y), in place of everything the grid held, for the queries
    // of ForEachNearItem with this reach. Items are numbered in 32 bits.
    template <class Place>
    void BuildSorted(std::size_t count, double reach, Place&& place);

    // On a grid built sorted: calls f(other) for every other item in the
    // cells that the square of ±reach (the build's) about the item's place
    // meets, and every item too far out for a cell; in no set order. An item
    // not at a number meets the far ones only.
    template <class F>
    void ForEachNearItem(Item item, F&& f) const
    {
        for (Item other : far_) {
            if (other != item)
                f(other);
        }
        const std::int32_t home = homes_[static_cast<std::size_t>(item)];
        if (home >= 0) {
            f(static_cast<Item>(home));
        } else if (home <= kWide) {
            const Wide& wide = wides_[static_cast<std::size_t>(kWide - home)];
            const auto visit = [&](Item other) {
                if (other != item)
                    f(other);
            };
            if (wide.size > kShortRun) {
                VisitRun(static_cast<std::size_t>(wide.first), visit);
            } else if (wide.size > 0) {
                for (std::int32_t k = 0; k < wide.size; ++k)
                    visit(wide.items[static_cast<std::size_t>(k)]);
            } else {
                VisitRuns(crossing_[static_cast<std::size_t>(wide.first)], visit);
            }
        }
    }
    // Hints for a ForEachNearItem to come, each once the one before is in
    // the cache: what the item knows of its cell, then where its cell's run
    // is when that holds more than two (with its items when it is short),
    // then the items of a longer run.
    void PrefetchHome(Item item) const { __builtin_prefetch(&homes_[static_cast<std::size_t>(item)]); }
    void PrefetchRun(Item item) const
    {
        const std::int32_t home = homes_[static_cast<std::size_t>(item)];
        if (home <= kWide)
            __builtin_prefetch(&wides_[static_cast<std::size_t>(kWide - home)]);
    }
    void PrefetchRunItems(Item item) const
    {
        const std::int32_t home = homes_[static_cast<std::size_t>(item)];
        if (home <= kWide) {
            const Wide& wide = wides_[static_cast<std::size_t>(kWide - home)];
            if (wide.size > kShortRun)
                __builtin_prefetch(&words_[static_cast<std::size_t>(wide.first)]);
        }
    }
    // The one other item that the item may meet, -1 when it meets none or
    // may meet more than one: a hint of what a ForEachNearItem will give.
    std::int64_t OnlyOther(Item item) const { return std::max<std::int32_t>(homes_[static_cast<std::size_t>(item)], -1); }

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
        if (Negative(item))
            return false;
        const auto at = static_cast<std::size_t>(item);
        if (built_)
            return at < homes_.size() && homes_[at] != kOut;
        return at < records_.size() && records_[at].where != Where::None;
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
    // Of an item in a grid built sorted (homes_): the other item of its
    // cell's run when the run holds two and the item's square stays in the
    // cell, as most points of a drawing meet one other point or none, so
    // that it is known in one look-up; kAlone when it is alone in its cell
    // and its square stays there; kOut out of the grid; else kWide less the
    // index of a Wide: its cell's run (size above 0) or, for a square that
    // reaches past its cell or a far item, that square's cells in crossing_
    // (first; size 0).
    static constexpr std::int32_t kAlone = -1;
    static constexpr std::int32_t kOut = -2;
    static constexpr std::int32_t kWide = -3;
    // A short run keeps its items too, so that a look-up reads the one
    // record: a drawing's junctions of three to six ends are most of its
    // cells of more than two.
    static constexpr std::int32_t kShortRun = 6;
    struct Wide {
        std::int32_t first = 0;
        std::int32_t size = 0;
        std::array<Item, kShortRun> items; // the run's items while size is at most kShortRun
    };
    // A built grid's runs are named by a 32-bit mix of their cell numbers,
    // above the item in the words_ they are sorted by; cells whose names
    // collide share a run (the callers test what they are given).
    static std::uint32_t Name(std::int32_t x, std::int32_t y)
    {
        return static_cast<std::uint32_t>(gridcells::Hash(x, y) >> 32);
    }
    static std::uint32_t NameOf(std::uint64_t word) { return static_cast<std::uint32_t>(word >> 32); }
    static Item ItemOf(std::uint64_t word) { return static_cast<Item>(word & 0xFFFFFFFFu); }
    // Calls f for the items of the run that begins at words_[first].
    template <class F>
    void VisitRun(std::size_t first, F&& f) const
    {
        const std::uint32_t name = NameOf(words_[first]);
        for (std::size_t k = first; k < wordCount_ && NameOf(words_[k]) == name; ++k)
            f(ItemOf(words_[k]));
    }
    // Calls f for the items in the runs of the cells of r (a built grid).
    template <class F>
    void VisitRuns(const Range& r, F&& f) const
    {
        const std::uint64_t* words = words_.get();
        for (std::int32_t cx = r.x0; cx <= r.x1; ++cx) {
            for (std::int32_t cy = r.y0; cy <= r.y1; ++cy) {
                const std::uint32_t name = Name(cx, cy);
                const std::uint64_t* found = std::lower_bound(words, words + wordCount_, std::uint64_t{name} << 32);
                if (found != words + wordCount_ && NameOf(*found) == name)
                    VisitRun(static_cast<std::size_t>(found - words), f);
            }
        }
    }

    // The cells of the square; a side past the grid is held at its edge (the
    // items there are far), false when the place is not a finite number (no
    // cell is within the reach of an infinite place).
    bool RangeOf(double x, double y, double reach, Range& r) const
    {
        if (!std::isfinite(x) || !std::isfinite(y))
            return false;
        // Products, not quotients: any rounding of them is the same for the
        // points entered and the squares asked, and never runs backwards.
        // The square is wider by a few units in the last place, so that a
        // point the caller's own test puts within the reach after rounding
        // is never left out.
        const double rx = reach + (std::fabs(x) + reach) * 1e-15, ry = reach + (std::fabs(y) + reach) * 1e-15;
        r.x0 = gridcells::HeldFloor((x - rx) * perCell_ + shift_);
        r.y0 = gridcells::HeldFloor((y - ry) * perCell_ + shift_);
        r.x1 = gridcells::HeldFloor((x + rx) * perCell_ + shift_);
        r.y1 = gridcells::HeldFloor((y + ry) * perCell_ + shift_);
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
    double shift_;
    Table<Cell> cells_; // open addressing; a power of two long
    std::size_t usedCells_ = 0;
    std::vector<Item> far_;
    std::vector<Record> records_; // by item
    // A grid built sorted:
    bool built_ = false;
    std::vector<std::int32_t> homes_;          // by item
    std::unique_ptr<std::uint64_t[]> words_;   // the items in the grid, each its cell's name above it, sorted
    std::unique_ptr<std::uint64_t[]> sortRoom_; // the sort's copy of the words, kept with them
    std::size_t wordCount_ = 0;
    std::size_t wordRoom_ = 0;
    std::vector<Wide> wides_;
    std::vector<Range> crossing_;              // the cells that squares reaching past their own cell meet
};

template <class Item, template <class> class Table>
template <class Place>
void PointGrid<Item, Table>::BuildSorted(std::size_t count, double reach, Place&& place)
{
    Clear();
    built_ = true;
    homes_.reserve(count); // each item's home is added in turn
    if (wordRoom_ < count) {
        // Every word is written before it is read.
        words_ = std::make_unique_for_overwrite<std::uint64_t[]>(count);
        sortRoom_ = std::make_unique_for_overwrite<std::uint64_t[]>(count);
        wordRoom_ = count;
    }
    std::uint64_t* const words = words_.get();
    std::size_t entered = 0;
    // A place this far inside its cell (in cells) has its whole square
    // there, however the square's sides round: the square's half side in
    // cells, twice, and more than the rounding of a place within the grid.
    const double inside = 2.0 * reach * perCell_ + 1e-5;
    for (std::size_t i = 0; i < count; ++i) {
        const auto& at = place(static_cast<Item>(i));
        const double x = at.x, y = at.y;
        // Most places: within the grid, their square inside their cell.
        const double sx = x * perCell_ + shift_, sy = y * perCell_ + shift_;
        if (std::fabs(sx) < kGridLimit && std::fabs(sy) < kGridLimit) [[likely]] {
            const std::int32_t cx = gridcells::HeldFloor(sx), cy = gridcells::HeldFloor(sy);
            const double fx = sx - cx, fy = sy - cy;
            if (fx > inside && fx < 1.0 - inside && fy > inside && fy < 1.0 - inside) [[likely]] {
                homes_.push_back(kAlone); // until its run is known
                words[entered++] = static_cast<std::uint64_t>(Name(cx, cy)) << 32 | static_cast<std::uint32_t>(i);
                continue;
            }
        }
        if (std::isnan(x) || std::isnan(y)) [[unlikely]] {
            homes_.push_back(kOut);
            continue;
        }
        Range r;
        if (!RangeOf(x, y, reach, r))
            r = Range{1, 1, 0, 0}; // infinite: far, and in no cell's reach
        // The square's cells lie about the place's own: a square in one
        // cell is in the place's.
        const bool far = !(std::fabs(x * perCell_ + shift_) < kGridLimit) || !(std::fabs(y * perCell_ + shift_) < kGridLimit);
        if (far || r.x0 != r.x1 || r.y0 != r.y1) [[unlikely]] {
            homes_.push_back(kWide - static_cast<std::int32_t>(wides_.size()));
            wides_.push_back({static_cast<std::int32_t>(crossing_.size()), 0, {}});
            crossing_.push_back(r);
            if (far) {
                far_.push_back(static_cast<Item>(i));
                continue;
            }
            words[entered++] = static_cast<std::uint64_t>(Name(gridcells::HeldFloor(x * perCell_ + shift_),
                                                               gridcells::HeldFloor(y * perCell_ + shift_))) << 32
                               | static_cast<std::uint32_t>(i);
            continue;
        }
        homes_.push_back(kAlone); // until its run is known
        words[entered++] = static_cast<std::uint64_t>(Name(r.x0, r.y0)) << 32 | static_cast<std::uint32_t>(i);
    }
    wordCount_ = entered;
    SortByHighHalf(std::span<std::uint64_t>(words, entered), std::span<std::uint64_t>(sortRoom_.get(), entered));
    // The words are read in order and the homes of the items they name
    // written at random: those are fetched ahead. An item alone in its run
    // keeps its home.
    constexpr std::size_t kAhead = 16;
    std::size_t fetched = 0;
    for (std::size_t run = 0; run < entered;) {
        const std::uint32_t name = NameOf(words[run]);
        std::size_t end = run + 1;
        while (end < entered && NameOf(words[end]) == name)
            ++end;
        for (; fetched < std::min(end + kAhead, entered); ++fetched)
            __builtin_prefetch(&homes_[static_cast<std::size_t>(ItemOf(words[fetched]))], 1);
        if (end - run == 2) {
            const Item a = ItemOf(words[run]), b = ItemOf(words[run + 1]);
            std::int32_t& homeA = homes_[static_cast<std::size_t>(a)];
            std::int32_t& homeB = homes_[static_cast<std::size_t>(b)];
            if (homeA == kAlone)
                homeA = static_cast<std::int32_t>(b);
            if (homeB == kAlone)
                homeB = static_cast<std::int32_t>(a);
        } else if (end - run > 2) {
            const std::int32_t wide = kWide - static_cast<std::int32_t>(wides_.size());
            Wide& added = wides_.emplace_back(Wide{static_cast<std::int32_t>(run), static_cast<std::int32_t>(end - run), {}});
            if (end - run <= static_cast<std::size_t>(kShortRun)) {
                for (std::size_t k = run; k < end; ++k)
                    added.items[k - run] = ItemOf(words[k]);
            }
            for (std::size_t k = run; k < end; ++k) {
                std::int32_t& home = homes_[static_cast<std::size_t>(ItemOf(words[k]))];
                if (home == kAlone)
                    home = wide;
            }
        }
        run = end;
    }
}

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
    built_ = false;
    homes_.clear();
    wordCount_ = 0;
    wides_.clear();
    crossing_.clear();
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
    const double sx = x * perCell_ + shift_, sy = y * perCell_ + shift_;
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
