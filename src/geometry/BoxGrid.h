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
// a cell size given or chosen from their boxes. Items inserted after it join
// their cells one by one; Remove() takes an item out. Clear() keeps every
// buffer, so a grid built again and again allocates nothing once grown.
//
// An item is reported once without a set to remember it: each entry knows
// whether it lies in its box's first column and first row, and a query
// reports an item only in the first of its cells the window meets.
#include "geometry/BoundingBox.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace spatial {

namespace gridcells {

// Cell numbers stay within ±2^30: farther coordinates share the border cells,
// which keeps their order, so boxes that meet still share a cell.
inline constexpr double kLimit = 1073741824.0;

// The cell of a coordinate times the cells per unit; false for NaN. A
// truncation stepped down where it went up: the floor without a call.
inline bool Cell(double scaled, std::int32_t& cell)
{
    if (scaled != scaled)
        return false;
    const double held = std::clamp(scaled, -kLimit, kLimit);
    const auto t = static_cast<std::int32_t>(held);
    cell = held < static_cast<double>(t) ? t - 1 : t;
    return true;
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
    void Reserve(std::size_t items) { pending_.reserve(items); }

    // An empty box is ignored. Before Build the item waits for it; after, it
    // joins its cells at once.
    void Insert(const Item& item, const BoundingBox& box);
    // Takes out one item equal to this one, inserted with this box.
    void Remove(const Item& item, const BoundingBox& box);
    // Lays out the items inserted so far; a grid built already stays as it
    // is. Queries before it still find the waiting items, one by one.
    void Build();

    // The side of a cell in use (after Build, or as asked for).
    double CellSize() const { return perCell_ > 0.0 ? 1.0 / perCell_ : cellSize_; }

    // Calls f(item) once for every item whose cells meet the window's (and
    // every listed item whose box may meet it), in no set order. An empty
    // window meets nothing; a window that is not a number meets everything.
    template <class F>
    void ForEach(const BoundingBox& window, F&& f) const;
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
    struct Cell {
        std::int32_t x = 0, y = 0;
        std::uint32_t begin = 0, end = 0; // the cell's run of entries_
        std::int32_t late = -1;           // the last of late_ in the cell, -1: none
        bool used = false;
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
    double ChooseCellSize() const;
    // Calls visit(held, range, x, y) for each cell of each waiting item
    // that has cells, in the order Build counts them.
    template <class Visit>
    void ForEachPendingCell(Visit visit) const
    {
        for (const Held& h : pending_) {
            const Range r = RangeOf(h.box);
            if (!r.placed)
                continue;
            for (std::int32_t y = r.y0; y <= r.y1; ++y)
                for (std::int32_t x = r.x0; x <= r.x1; ++x)
                    visit(h, r, x, y);
        }
    }
    // Reports the cell's items whose first cell within the window it is.
    template <class F>
    void VisitCell(const Cell& c, const Range& q, F& f) const;

    double cellSize_;
    int mostCells_;
    double perCell_ = 0.0; // cells per unit while built
    bool built_ = false;
    std::vector<Held> pending_; // inserted before Build
    std::vector<Held> listed_;  // not a number, or over too many cells
    std::vector<Cell> table_;   // open addressing, a power of two long, at most half in use
    std::size_t usedCells_ = 0;
    std::vector<Entry> entries_;
    std::vector<LateEntry> late_;
    std::vector<std::uint32_t> slotOf_; // Build's scratch: the slot of each entry in order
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
    built_ = false;
    perCell_ = 0.0;
}

template <class Item>
typename BoxGrid<Item>::Range BoxGrid<Item>::RangeOf(const BoundingBox& box) const
{
    Range r;
    if (!gridcells::Cell(box.minX * perCell_, r.x0) || !gridcells::Cell(box.minY * perCell_, r.y0)
        || !gridcells::Cell(box.maxX * perCell_, r.x1) || !gridcells::Cell(box.maxY * perCell_, r.y1))
        return r;
    r.number = true;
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
    while (table_[at].used && (table_[at].x != x || table_[at].y != y))
        at = (at + 1) & mask;
    return at;
}

template <class Item>
void BoxGrid<Item>::Rehash(std::size_t size)
{
    std::vector<Cell> old(size);
    old.swap(table_);
    for (const Cell& c : old) {
        if (c.used)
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
    if (!cell.used) {
        cell = Cell{x, y, 0, 0, -1, true};
        ++usedCells_;
    }
    return at;
}

template <class Item>
double BoxGrid<Item>::ChooseCellSize() const
{
    // About one item per cell, but no smaller than the mean box, so that a
    // box lands in a few cells only.
    BoundingBox frame;
    double extents = 0.0;
    std::size_t count = 0;
    for (const Held& h : pending_) {
        const BoundingBox& b = h.box;
        if (!std::isfinite(b.minX) || !std::isfinite(b.minY) || !std::isfinite(b.maxX) || !std::isfinite(b.maxY))
            continue;
        frame.Extend(b.minX, b.minY);
        frame.Extend(b.maxX, b.maxY);
        extents += std::max(b.maxX - b.minX, b.maxY - b.minY);
        ++count;
    }
    if (count == 0)
        return 1.0;
    const double n = static_cast<double>(count);
    const double width = frame.maxX - frame.minX, height = frame.maxY - frame.minY;
    const double size = std::max({extents / n, std::sqrt(width * height / n), std::max(width, height) / n});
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
    for (std::int32_t y = r.y0; y <= r.y1; ++y) {
        for (std::int32_t x = r.x0; x <= r.x1; ++x) {
            Cell& cell = table_[Slot(x, y)];
            if (!cell.used)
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
    built_ = true;
    perCell_ = 1.0 / (cellSize_ > 0.0 && std::isfinite(cellSize_) ? cellSize_ : ChooseCellSize());
    // Most boxes touch one to four cells: a table for that many grows seldom.
    std::size_t size = std::max<std::size_t>(64, table_.size());
    while (size < 4 * pending_.size())
        size *= 2;
    if (size > table_.size())
        Rehash(size);
    // First pass: each entry's cell, counted.
    const std::size_t before = table_.size();
    slotOf_.clear();
    for (const Held& h : pending_) {
        const Range r = RangeOf(h.box);
        if (!r.placed) {
            listed_.push_back(h);
            continue;
        }
        for (std::int32_t y = r.y0; y <= r.y1; ++y) {
            for (std::int32_t x = r.x0; x <= r.x1; ++x) {
                const std::size_t at = Enter(x, y);
                ++table_[at].end;
                slotOf_.push_back(static_cast<std::uint32_t>(at));
            }
        }
    }
    // The slots may have moved while the table grew: their cells did not.
    std::size_t k = 0;
    if (table_.size() != before)
        ForEachPendingCell([&](const Held&, const Range&, std::int32_t x, std::int32_t y) {
            slotOf_[k++] = static_cast<std::uint32_t>(Slot(x, y));
        });
    // The runs, in table order; then the entries into them.
    std::uint32_t at = 0;
    for (Cell& c : table_) {
        if (!c.used)
            continue;
        const std::uint32_t count = c.end;
        c.begin = c.end = at;
        at += count;
    }
    entries_.resize(at);
    k = 0;
    ForEachPendingCell([&](const Held& h, const Range& r, std::int32_t x, std::int32_t y) {
        entries_[table_[slotOf_[k++]].end++] = {h.item, Flags(r, x, y)};
    });
    pending_.clear();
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
    if (usedCells_ == 0)
        return;
    const Range q = RangeOf(window);
    const std::int64_t cells = (std::int64_t{q.x1} - q.x0 + 1) * (std::int64_t{q.y1} - q.y0 + 1);
    if (!q.number || !(cells > 0 && cells <= static_cast<std::int64_t>(usedCells_))) {
        // A window over more cells than there are: the cells it meets, from
        // the table; not a number: every item, once, from its first cell.
        for (const Cell& c : table_) {
            if (c.used && (!q.number || (c.x >= q.x0 && c.x <= q.x1 && c.y >= q.y0 && c.y <= q.y1)))
                VisitCell(c, q, f);
        }
        return;
    }
    for (std::int32_t y = q.y0; y <= q.y1; ++y) {
        for (std::int32_t x = q.x0; x <= q.x1; ++x) {
            const Cell& c = table_[Slot(x, y)];
            if (c.used)
                VisitCell(c, q, f);
        }
    }
}

template <class Item>
template <class F>
void BoxGrid<Item>::VisitCell(const Cell& c, const Range& q, F& f) const
{
    // An entry is reported in the first column and row that both its box and
    // the window reach (everywhere its first cell for a window that is not a
    // number).
    const std::uint8_t here = static_cast<std::uint8_t>(
        q.number ? (c.x == q.x0 ? kFirstColumn : 0) | (c.y == q.y0 ? kFirstRow : 0) : 0);
    const auto first = [here](std::uint8_t flags) {
        return ((flags | here) & (kFirstColumn | kFirstRow)) == (kFirstColumn | kFirstRow);
    };
    for (std::uint32_t e = c.begin; e < c.end; ++e) {
        const Entry& entry = entries_[e];
        if (!(entry.flags & kGone) && first(entry.flags))
            f(entry.item);
    }
    for (std::int32_t l = c.late; l >= 0; l = late_[static_cast<std::size_t>(l)].next) {
        if (first(late_[static_cast<std::size_t>(l)].flags))
            f(late_[static_cast<std::size_t>(l)].item);
    }
}

} // namespace spatial
