#pragma once
// spatial::BoxGrid<Item>: a hash grid of boxes, so that the items whose boxes
// may meet a window are found without visiting all of them. Every module that
// asks "what is near this box" uses it; there is no other box grid.
//
// An item is any small value (mostly an index into the caller's own array)
// with a box. The grid keeps every item in each square cell its box touches;
// a query gives each item whose cells meet the window's cells exactly once
// (a superset of the items whose boxes meet the window: the caller tests
// them). Items whose box is not a number or covers more than `mostCells`
// cells are kept in a list of their own, tested against every window.
//
// Building: the items inserted before Build() are laid out at once, cell by
// cell in one flat array (two counting passes, no allocation per item), with
// a cell size given or chosen from their boxes. BuildFrom() lays out items
// 0..n-1 the same way from boxes the caller holds, read where they are as
// often as the passes need them: nothing is copied per item, and a box's
// cells are worked out again in each pass instead of kept. Where their
// cells fill a good part of the rectangle about them (a die does), a
// directory by column and row finds a cell's run with no hashing at all;
// else a hash table of cells does. Items inserted after Build join their
// cells one by one, through the hash table (made then from the directory
// when there is one); Remove() takes an item out. Clear() keeps every
// buffer, so a grid built again and again allocates nothing once grown.
//
// The owner may give a memory hint: each large buffer the grid makes room
// for is offered to it before it is filled (platform code asks the system
// for large pages there, so that filling it faults a few times, not once
// per small page); the grid works the same without one.
//
// An item is reported once without a set to remember it: each entry knows
// whether it lies in its box's first column and first row, and a query
// reports an item only in the first of its cells the window meets.
#include "geometry/BoundingBox.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <climits>
#include <cstdint>
#include <limits>
#include <vector>

namespace spatial {

namespace gridcells {

// Cell numbers stay within ±2^30: farther coordinates share the border cells,
// which keeps their order, so boxes that meet still share a cell.
inline constexpr double kLimit = 1073741824.0;

// The cell of a coordinate times the cells per unit (a number). A
// truncation stepped down where it went up: the floor without a call.
inline std::int32_t HeldFloor(double scaled)
{
    const double held = std::clamp(scaled, -kLimit, kLimit);
    const auto t = static_cast<std::int32_t>(held);
    return held < static_cast<double>(t) ? t - 1 : t;
}

// Drawings put their points on round numbers: every bit of both cell numbers
// has to reach the bits a table takes.
inline std::uint64_t Hash(std::int32_t x, std::int32_t y)
{
    std::uint64_t h = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(y);
    h ^= h >> 30;
    h *= 0xBF58476D1CE4E5B9ULL;
    h ^= h >> 27;
    h *= 0x94D049BB133111EBULL;
    return h ^ (h >> 31);
}

} // namespace gridcells

template <class Item>
class BoxGrid {
public:
    // cellSize: the side of a cell; 0 (or not a positive number) lets Build
    // choose it from the boxes. mostCells: a box over more cells than this
    // goes to the list every window is tested against.
    explicit BoxGrid(double cellSize = 0.0, int mostCells = 64) : cellSize_(cellSize), mostCells_(mostCells) {}

    // Takes out every item, keeping the buffers and the cell size asked for.
    void Clear();
    // The same, asking for another cell size.
    void Clear(double cellSize)
    {
        Clear();
        cellSize_ = cellSize;
    }
    // Room for that many items inserted before Build.
    void Reserve(std::size_t items) { Room(pending_, items); }
    // Called with each buffer of 2 MB or more the grid makes room for,
    // before anything is written to its new room; null: none.
    using MemoryHint = void (*)(void* data, std::size_t bytes);
    void SetMemoryHint(MemoryHint hint) { hint_ = hint; }

    // An empty box is ignored. Before Build the item waits for it; after, it
    // joins its cells at once.
    void Insert(const Item& item, const BoundingBox& box);
    // Takes out one item equal to this one, inserted with this box.
    void Remove(const Item& item, const BoundingBox& box);
    // Lays out the items inserted so far; a grid built already stays as it
    // is. Queries before it still find the waiting items, one by one.
    void Build();
    // In place of everything held, the items 0 .. count - 1 (as Items), item
    // i with the box box(i) (const BoundingBox& or a copy; empty: no item),
    // laid out as Clear(), Insert(Item(i), box(i)) in ascending i and Build()
    // lay them out. box(i) is called a few times for each i.
    template <class BoxOf>
    void BuildFrom(std::size_t count, const BoxOf& box);

    // The side of a cell in use (after Build, or as asked for).
    double CellSize() const { return perCell_ > 0.0 ? 1.0 / perCell_ : cellSize_; }

    // Calls f(item) once for every item whose cells meet the window's (and
    // every listed item whose box may meet it), in no set order. An empty
    // window meets nothing; a window that is not a number meets everything.
    template <class F>
    void ForEach(const BoundingBox& window, F&& f) const;
    // Calls f(a, b) once for every two items whose cells meet (a superset
    // of the pairs whose boxes meet: the caller tests them), and for every
    // listed or waiting item with each other item whose box may meet its
    // box, either item first, in no set order. Cell by cell: each pair is
    // given in the first cell both boxes reach, without a query per item.
    template <class F>
    void ForEachPair(F&& f) const;
    // The same items, ascending, into `out` (replacing what it held).
    void Query(const BoundingBox& window, std::vector<Item>& out) const
    {
        out.clear();
        ForEach(window, [&out](const Item& item) { out.push_back(item); });
        std::sort(out.begin(), out.end());
    }

private:
    enum : std::uint8_t { kFirstColumn = 1, kFirstRow = 2, kGone = 4 };
    struct Range {
        std::int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool number = false; // false: a side is not a number
        bool placed = false; // a number, over mostCells cells at most
    };
    static constexpr std::int32_t kFree = -2; // Cell::late of a slot not in use
    struct Cell {
        std::int32_t x = 0, y = 0;
        std::uint32_t begin = 0, end = 0; // the cell's run of entries_
        std::int32_t late = kFree;        // the last of late_ in the cell, -1: none
        bool Used() const { return late != kFree; }
    };
    struct Entry {
        Item item;
        std::uint8_t flags;
    };
    struct LateEntry {
        Item item;
        std::uint8_t flags;
        std::int32_t next; // the one added to the cell before, -1: none
    };
    struct Held {
        Item item;
        BoundingBox box;
    };

    // Room for n in the buffer; a new buffer that large goes to the hint.
    template <class T>
    void Room(std::vector<T>& buffer, std::size_t n)
    {
        if (n <= buffer.capacity())
            return;
        buffer.reserve(n);
        if (hint_ != nullptr && n * sizeof(T) >= kHintBytes)
            hint_(buffer.data(), buffer.capacity() * sizeof(T));
    }
    static constexpr std::size_t kHintBytes = std::size_t{1} << 21;

    static bool MayMeet(const BoundingBox& a, const BoundingBox& b)
    {
        // A box with a side that is not a number meets every other.
        if (std::isnan(a.minX + a.minY + a.maxX + a.maxY) || std::isnan(b.minX + b.minY + b.maxX + b.maxY))
            return true;
        return !(a.maxX < b.minX || b.maxX < a.minX || a.maxY < b.minY || b.maxY < a.minY);
    }
    Range RangeOf(const BoundingBox& box) const;
    static std::uint8_t Flags(const Range& r, std::int32_t x, std::int32_t y)
    {
        return static_cast<std::uint8_t>((x == r.x0 ? kFirstColumn : 0) | (y == r.y0 ? kFirstRow : 0));
    }
    // The table slot of the cell, or of the free slot it would take.
    std::size_t Slot(std::int32_t x, std::int32_t y) const;
    // The slot of the cell, made when missing (the table may grow).
    std::size_t Enter(std::int32_t x, std::int32_t y);
    void Rehash(std::size_t size);
    template <class BoxAt>
    double ChooseCellSize(std::size_t count, const BoxAt& boxAt) const;
    // Calls visit(i, r, x, y) for each cell (x, y) of each item i below
    // count placed in cells (r: its range), ascending i, row by row.
    template <class BoxAt, class Visit>
    void ForEachCell(std::size_t count, const BoxAt& boxAt, Visit visit) const
    {
        for (std::size_t i = 0; i < count; ++i) {
            const BoundingBox& box = boxAt(i);
            if (box.IsEmpty())
                continue;
            const Range r = RangeOf(box);
            if (!r.placed)
                continue;
            for (std::int32_t y = r.y0; y <= r.y1; ++y)
                for (std::int32_t x = r.x0; x <= r.x1; ++x)
                    visit(i, r, x, y);
        }
    }
    // Lays out the items below count, item itemAt(i) with box boxAt(i), into
    // a grid cleared of them.
    template <class BoxAt, class ItemAt>
    void Lay(std::size_t count, const BoxAt& boxAt, const ItemAt& itemAt);
    // An entry is reported in the first column and row that both its box
    // and the window reach (everywhere its first cell for a window that is
    // not a number): Here gives which of them a cell is for the window.
    static std::uint8_t Here(const Range& q, std::int32_t x, std::int32_t y)
    {
        return static_cast<std::uint8_t>(q.number ? (x == q.x0 ? kFirstColumn : 0) | (y == q.y0 ? kFirstRow : 0) : 0);
    }
    static bool First(std::uint8_t flags, std::uint8_t here)
    {
        return ((flags | here) & (kFirstColumn | kFirstRow)) == (kFirstColumn | kFirstRow);
    }
    // Reports the items of a run of entries, or of a cell (its run when
    // `run`, and its late ones), whose first cell within the window it is.
    template <class F>
    void VisitRun(std::uint32_t begin, std::uint32_t end, std::uint8_t here, F& f) const;
    // ForEach without the waiting and listed items.
    template <class F>
    void ForEachInCells(const BoundingBox& window, F& f) const;
    // The pairs of a cell's entries (those taken out skipped) whose first
    // common cell it is.
    template <class F>
    static void PairsIn(const Entry* entries, std::size_t count, F& f);
    template <class F>
    void VisitCell(const Cell& c, const Range& q, bool run, F& f) const;
    // Build's two ways to lay the entries out: in row order under a
    // directory of the frame's cells, or in the hash table's order.
    template <class BoxAt, class ItemAt>
    void BuildDirectory(std::size_t count, const BoxAt& boxAt, const ItemAt& itemAt, std::int32_t x0, std::int32_t y0,
                        std::int64_t columns, std::int64_t rows, std::size_t total);
    template <class BoxAt, class ItemAt>
    void BuildTable(std::size_t count, const BoxAt& boxAt, const ItemAt& itemAt, std::size_t held, std::size_t total);
    // The hash table of the cells in the directory, made for the first
    // insert or removal after a build with a directory.
    void EnsureTable();
    std::size_t DirectoryIndex(std::int32_t x, std::int32_t y) const
    {
        return static_cast<std::size_t>(y - y0_) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(x - x0_);
    }

    double cellSize_;
    int mostCells_;
    MemoryHint hint_ = nullptr;
    double perCell_ = 0.0; // cells per unit while built
    bool built_ = false;
    bool tabled_ = false; // every cell with entries is in table_
    std::vector<Held> pending_; // inserted before Build
    std::vector<Held> listed_;  // not a number, or over too many cells
    std::vector<Cell> table_;   // open addressing, a power of two long, at most half in use
    std::size_t usedCells_ = 0;
    std::vector<Entry> entries_;
    std::vector<LateEntry> late_;
    // The directory, while Build made one: columns_ by rows_ cells from
    // (x0_, y0_), each the start of its run in entries_, and the end.
    std::vector<std::uint32_t> directory_;
    std::int32_t x0_ = 0, y0_ = 0, columns_ = 0, rows_ = 0;
    // Build's scratch: the table slot of each entry.
    std::vector<std::uint32_t> slotOf_;
};

template <class Item>
void BoxGrid<Item>::Clear()
{
    pending_.clear();
    listed_.clear();
    if (usedCells_ > 0)
        std::fill(table_.begin(), table_.end(), Cell{});
    usedCells_ = 0;
    entries_.clear();
    late_.clear();
    directory_.clear();
    columns_ = 0;
    built_ = false;
    tabled_ = false;
    perCell_ = 0.0;
}

template <class Item>
inline typename BoxGrid<Item>::Range BoxGrid<Item>::RangeOf(const BoundingBox& box) const
{
    Range r;
    const double x0 = box.minX * perCell_, y0 = box.minY * perCell_;
    const double x1 = box.maxX * perCell_, y1 = box.maxY * perCell_;
    // Also a box from one infinity to the other: it is taken for one that
    // is not a number, and meets everything.
    if (std::isnan(x0 + y0 + x1 + y1))
        return r;
    r.number = true;
    r.x0 = gridcells::HeldFloor(x0);
    r.y0 = gridcells::HeldFloor(y0);
    r.x1 = gridcells::HeldFloor(x1);
    r.y1 = gridcells::HeldFloor(y1);
    const std::int64_t columns = std::int64_t{r.x1} - r.x0 + 1;
    const std::int64_t rows = std::int64_t{r.y1} - r.y0 + 1;
    r.placed = columns > 0 && rows > 0 && columns * rows <= mostCells_;
    return r;
}

template <class Item>
std::size_t BoxGrid<Item>::Slot(std::int32_t x, std::int32_t y) const
{
    const std::size_t mask = table_.size() - 1;
    std::size_t at = gridcells::Hash(x, y) & mask;
    while (table_[at].Used() && (table_[at].x != x || table_[at].y != y))
        at = (at + 1) & mask;
    return at;
}

template <class Item>
void BoxGrid<Item>::Rehash(std::size_t size)
{
    std::vector<Cell> old;
    Room(old, size);
    old.resize(size);
    old.swap(table_);
    for (const Cell& c : old) {
        if (c.Used())
            table_[Slot(c.x, c.y)] = c;
    }
}

template <class Item>
std::size_t BoxGrid<Item>::Enter(std::int32_t x, std::int32_t y)
{
    if (2 * (usedCells_ + 1) > table_.size())
        Rehash(std::max<std::size_t>(64, 2 * table_.size()));
    const std::size_t at = Slot(x, y);
    Cell& cell = table_[at];
    if (!cell.Used()) {
        cell = Cell{x, y, 0, 0, -1};
        ++usedCells_;
    }
    return at;
}

template <class Item>
template <class BoxAt>
double BoxGrid<Item>::ChooseCellSize(std::size_t count, const BoxAt& boxAt) const
{
    // About one item per cell, but no smaller than the mean box, so that a
    // box lands in a few cells only.
    constexpr double kInf = std::numeric_limits<double>::infinity();
    double minX = kInf, minY = kInf, maxX = -kInf, maxY = -kInf;
    double extents = 0.0;
    std::size_t counted = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const BoundingBox& b = boxAt(i);
        if (b.IsEmpty() || !std::isfinite(b.minX + b.minY + b.maxX + b.maxY))
            continue;
        minX = std::min(minX, b.minX);
        minY = std::min(minY, b.minY);
        maxX = std::max(maxX, b.maxX);
        maxY = std::max(maxY, b.maxY);
        extents += std::max(b.maxX - b.minX, b.maxY - b.minY);
        ++counted;
    }
    if (counted == 0)
        return 1.0;
    const double n = static_cast<double>(counted);
    const double width = maxX - minX, height = maxY - minY;
    const double size = std::max({0.25 * extents / n, std::sqrt(width * height / n), std::max(width, height) / n});
    return size > 0.0 && std::isfinite(size) ? size : 1.0;
}

template <class Item>
void BoxGrid<Item>::Insert(const Item& item, const BoundingBox& box)
{
    if (box.IsEmpty())
        return;
    if (!built_) {
        pending_.push_back({item, box});
        return;
    }
    const Range r = RangeOf(box);
    if (!r.placed) {
        listed_.push_back({item, box});
        return;
    }
    EnsureTable();
    for (std::int32_t y = r.y0; y <= r.y1; ++y) {
        for (std::int32_t x = r.x0; x <= r.x1; ++x) {
            Cell& cell = table_[Enter(x, y)];
            late_.push_back({item, Flags(r, x, y), cell.late});
            cell.late = static_cast<std::int32_t>(late_.size()) - 1;
        }
    }
}

template <class Item>
void BoxGrid<Item>::Remove(const Item& item, const BoundingBox& box)
{
    if (box.IsEmpty())
        return;
    const auto take = [&item](std::vector<Held>& list) {
        const auto it = std::find_if(list.begin(), list.end(), [&item](const Held& h) { return h.item == item; });
        if (it == list.end())
            return;
        *it = list.back();
        list.pop_back();
    };
    if (!built_) {
        take(pending_);
        return;
    }
    const Range r = RangeOf(box);
    if (!r.placed) {
        take(listed_);
        return;
    }
    EnsureTable();
    for (std::int32_t y = r.y0; y <= r.y1; ++y) {
        for (std::int32_t x = r.x0; x <= r.x1; ++x) {
            Cell& cell = table_[Slot(x, y)];
            if (!cell.Used())
                continue;
            bool found = false;
            for (std::uint32_t e = cell.begin; e < cell.end && !found; ++e) {
                Entry& entry = entries_[e];
                if (!(entry.flags & kGone) && entry.item == item) {
                    entry.flags |= kGone;
                    found = true;
                }
            }
            for (std::int32_t* link = &cell.late; !found && *link >= 0;) {
                LateEntry& entry = late_[static_cast<std::size_t>(*link)];
                if (entry.item == item) {
                    *link = entry.next; // the entry stays in late_, unreachable
                    found = true;
                } else {
                    link = &entry.next;
                }
            }
        }
    }
}

template <class Item>
void BoxGrid<Item>::Build()
{
    if (built_)
        return;
    Lay(pending_.size(), [this](std::size_t i) -> const BoundingBox& { return pending_[i].box; },
        [this](std::size_t i) { return pending_[i].item; });
    pending_.clear();
}

template <class Item>
template <class BoxOf>
void BoxGrid<Item>::BuildFrom(std::size_t count, const BoxOf& box)
{
    Clear();
    Lay(count, box, [](std::size_t i) { return static_cast<Item>(i); });
}

template <class Item>
template <class BoxAt, class ItemAt>
void BoxGrid<Item>::Lay(std::size_t count, const BoxAt& boxAt, const ItemAt& itemAt)
{
    built_ = true;
    perCell_ = 1.0 / (cellSize_ > 0.0 && std::isfinite(cellSize_) ? cellSize_ : ChooseCellSize(count, boxAt));
    // First pass: the count of cells and their frame; the boxes not placed
    // in cells to the list.
    std::size_t held = 0, total = 0;
    std::int32_t x0 = INT32_MAX, y0 = INT32_MAX, x1 = INT32_MIN, y1 = INT32_MIN;
    for (std::size_t i = 0; i < count; ++i) {
        const BoundingBox& box = boxAt(i);
        if (box.IsEmpty())
            continue;
        ++held;
        const Range r = RangeOf(box);
        if (!r.placed) {
            listed_.push_back({itemAt(i), box});
            continue;
        }
        total += static_cast<std::size_t>(r.x1 - r.x0 + 1) * static_cast<std::size_t>(r.y1 - r.y0 + 1);
        x0 = std::min(x0, r.x0);
        y0 = std::min(y0, r.y0);
        x1 = std::max(x1, r.x1);
        y1 = std::max(y1, r.y1);
    }
    if (total == 0)
        return;
    const std::int64_t columns = std::int64_t{x1} - x0 + 1, rows = std::int64_t{y1} - y0 + 1;
    if (columns * rows <= 4 * static_cast<std::int64_t>(total) + 64)
        BuildDirectory(count, boxAt, itemAt, x0, y0, columns, rows, total);
    else
        BuildTable(count, boxAt, itemAt, held, total);
}

template <class Item>
template <class BoxAt, class ItemAt>
void BoxGrid<Item>::BuildDirectory(std::size_t count, const BoxAt& boxAt, const ItemAt& itemAt, std::int32_t x0,
                                   std::int32_t y0, std::int64_t columns, std::int64_t rows, std::size_t total)
{
    columns_ = static_cast<std::int32_t>(columns);
    rows_ = static_cast<std::int32_t>(rows);
    x0_ = x0;
    y0_ = y0;
    // Counted by cell; each cell's start then where the ones before it in
    // row order end; the entries placed at their cell's start, moving it on.
    Room(directory_, static_cast<std::size_t>(columns * rows) + 1);
    directory_.assign(static_cast<std::size_t>(columns * rows) + 1, 0);
    ForEachCell(count, boxAt, [&](std::size_t, const Range&, std::int32_t x, std::int32_t y) {
        ++directory_[DirectoryIndex(x, y) + 1];
    });
    for (std::size_t i = 1; i < directory_.size(); ++i)
        directory_[i] += directory_[i - 1];
    Room(entries_, total);
    entries_.resize(total);
    ForEachCell(count, boxAt, [&](std::size_t i, const Range& r, std::int32_t x, std::int32_t y) {
        entries_[directory_[DirectoryIndex(x, y)]++] = {itemAt(i), Flags(r, x, y)};
    });
    // Each start moved on to the next cell's: back by one.
    for (std::size_t i = directory_.size() - 2; i > 0; --i)
        directory_[i] = directory_[i - 1];
    directory_[0] = 0;
}

template <class Item>
template <class BoxAt, class ItemAt>
void BoxGrid<Item>::BuildTable(std::size_t count, const BoxAt& boxAt, const ItemAt& itemAt, std::size_t held,
                               std::size_t total)
{
    tabled_ = true;
    // A cell or two per box (of the held ones): a table for that many grows seldom.
    std::size_t size = std::max<std::size_t>(64, table_.size());
    while (size < 2 * held)
        size *= 2;
    if (size > table_.size())
        Rehash(size);
    const std::size_t before = table_.size();
    slotOf_.clear();
    Room(slotOf_, total);
    ForEachCell(count, boxAt, [&](std::size_t, const Range&, std::int32_t x, std::int32_t y) {
        const std::size_t at = Enter(x, y);
        ++table_[at].end;
        slotOf_.push_back(static_cast<std::uint32_t>(at));
    });
    // The slots may have moved while the table grew: their cells did not.
    std::size_t k = 0;
    if (table_.size() != before)
        ForEachCell(count, boxAt, [&](std::size_t, const Range&, std::int32_t x, std::int32_t y) {
            slotOf_[k++] = static_cast<std::uint32_t>(Slot(x, y));
        });
    // The runs in table order, then the entries into them.
    std::uint32_t at = 0;
    for (Cell& c : table_) {
        if (!c.Used())
            continue;
        const std::uint32_t cellCount = c.end;
        c.begin = c.end = at;
        at += cellCount;
    }
    Room(entries_, total);
    entries_.resize(total);
    k = 0;
    ForEachCell(count, boxAt, [&](std::size_t i, const Range& r, std::int32_t x, std::int32_t y) {
        entries_[table_[slotOf_[k++]].end++] = {itemAt(i), Flags(r, x, y)};
    });
}

template <class Item>
void BoxGrid<Item>::EnsureTable()
{
    if (tabled_)
        return;
    tabled_ = true;
    // Sized once for the directory's cells with entries, instead of growing
    // by doubling (each time into fresh memory) while they go in.
    std::size_t used = 0;
    for (std::size_t i = 0; i + 1 < directory_.size(); ++i)
        used += directory_[i] != directory_[i + 1] ? 1 : 0;
    std::size_t size = std::max<std::size_t>(64, table_.size());
    while (size < 2 * (usedCells_ + used + 1))
        size *= 2;
    if (size > table_.size())
        Rehash(size);
    for (std::int32_t y = y0_; y < y0_ + rows_; ++y) {
        for (std::int32_t x = x0_; x < x0_ + columns_; ++x) {
            const std::size_t i = DirectoryIndex(x, y);
            if (directory_[i] == directory_[i + 1])
                continue;
            Cell& c = table_[Enter(x, y)];
            c.begin = directory_[i];
            c.end = directory_[i + 1];
        }
    }
}

template <class Item>
template <class F>
void BoxGrid<Item>::ForEach(const BoundingBox& window, F&& f) const
{
    if (window.IsEmpty())
        return;
    for (const Held& h : pending_) {
        if (MayMeet(h.box, window))
            f(h.item);
    }
    for (const Held& h : listed_) {
        if (MayMeet(h.box, window))
            f(h.item);
    }
    ForEachInCells(window, f);
}

template <class Item>
template <class F>
void BoxGrid<Item>::ForEachInCells(const BoundingBox& window, F& f) const
{
    const Range q = RangeOf(window);
    if (!q.number) {
        // Every item, once, from its first cell.
        VisitRun(0, static_cast<std::uint32_t>(entries_.size()), 0, f);
        for (const Cell& c : table_) {
            if (c.Used())
                VisitCell(c, q, false, f);
        }
        return;
    }
    if (columns_ > 0) {
        // The built runs through the directory, within its frame.
        const std::int32_t cx0 = std::max(q.x0, x0_), cx1 = std::min(q.x1, x0_ + columns_ - 1);
        const std::int32_t cy0 = std::max(q.y0, y0_), cy1 = std::min(q.y1, y0_ + rows_ - 1);
        for (std::int32_t y = cy0; y <= cy1; ++y) {
            for (std::int32_t x = cx0; x <= cx1; ++x) {
                const std::size_t i = DirectoryIndex(x, y);
                VisitRun(directory_[i], directory_[i + 1], Here(q, x, y), f);
            }
        }
        if (late_.empty())
            return;
    }
    if (usedCells_ == 0)
        return;
    const bool runs = columns_ == 0;
    const std::int64_t cells = (std::int64_t{q.x1} - q.x0 + 1) * (std::int64_t{q.y1} - q.y0 + 1);
    if (cells > static_cast<std::int64_t>(usedCells_)) {
        // A window over more cells than there are: the cells it meets, from
        // the table.
        for (const Cell& c : table_) {
            if (c.Used() && c.x >= q.x0 && c.x <= q.x1 && c.y >= q.y0 && c.y <= q.y1)
                VisitCell(c, q, runs, f);
        }
        return;
    }
    for (std::int32_t y = q.y0; y <= q.y1; ++y) {
        for (std::int32_t x = q.x0; x <= q.x1; ++x) {
            const Cell& c = table_[Slot(x, y)];
            if (c.Used())
                VisitCell(c, q, runs, f);
        }
    }
}

template <class Item>
template <class F>
void BoxGrid<Item>::PairsIn(const Entry* entries, std::size_t count, F& f)
{
    // A cell is the first both boxes reach where each of its column and
    // row is the first of one of them.
    for (std::size_t i = 0; i < count; ++i) {
        const Entry& a = entries[i];
        if (a.flags & kGone)
            continue;
        for (std::size_t j = i + 1; j < count; ++j) {
            const Entry& b = entries[j];
            if (!(b.flags & kGone) && First(a.flags, b.flags))
                f(a.item, b.item);
        }
    }
}

template <class Item>
template <class F>
void BoxGrid<Item>::ForEachPair(F&& f) const
{
    if (tabled_) {
        // Every cell with entries is in the table: its run and its late ones.
        std::vector<Entry> cell;
        for (const Cell& c : table_) {
            if (!c.Used())
                continue;
            cell.assign(entries_.begin() + c.begin, entries_.begin() + c.end);
            for (std::int32_t l = c.late; l >= 0; l = late_[static_cast<std::size_t>(l)].next)
                cell.push_back({late_[static_cast<std::size_t>(l)].item, late_[static_cast<std::size_t>(l)].flags});
            PairsIn(cell.data(), cell.size(), f);
        }
    } else {
        for (std::size_t i = 0; i + 1 < directory_.size(); ++i)
            PairsIn(entries_.data() + directory_[i], directory_[i + 1] - directory_[i], f);
    }
    // The waiting and listed items, with the items in cells and each other.
    const std::size_t waiting = pending_.size();
    for (std::size_t i = 0; i < waiting + listed_.size(); ++i) {
        const Held& h = i < waiting ? pending_[i] : listed_[i - waiting];
        auto with = [&f, &h](const Item& other) { f(h.item, other); };
        ForEachInCells(h.box, with);
        for (std::size_t j = i + 1; j < waiting + listed_.size(); ++j) {
            const Held& other = j < waiting ? pending_[j] : listed_[j - waiting];
            if (MayMeet(h.box, other.box))
                f(h.item, other.item);
        }
    }
}

template <class Item>
template <class F>
void BoxGrid<Item>::VisitRun(std::uint32_t begin, std::uint32_t end, std::uint8_t here, F& f) const
{
    for (std::uint32_t e = begin; e < end; ++e) {
        const Entry& entry = entries_[e];
        if (!(entry.flags & kGone) && First(entry.flags, here))
            f(entry.item);
    }
}

template <class Item>
template <class F>
void BoxGrid<Item>::VisitCell(const Cell& c, const Range& q, bool run, F& f) const
{
    const std::uint8_t here = Here(q, c.x, c.y);
    if (run)
        VisitRun(c.begin, c.end, here, f);
    for (std::int32_t l = c.late; l >= 0; l = late_[static_cast<std::size_t>(l)].next) {
        if (First(late_[static_cast<std::size_t>(l)].flags, here))
            f(late_[static_cast<std::size_t>(l)].item);
    }
}

} // namespace spatial
