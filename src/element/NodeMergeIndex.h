#pragma once
// The node table's lookup structure: a hash of grid cells over the rotated
// positions of the nodes in use, so that a new point finds its coincident
// nodes without scanning every slot.
//
// The cells are wider than the merge box (twice the tolerance and more), so
// the box about a point meets at most two cells in each direction, usually
// one. Each cell holds the head of a list threaded through the slots: adding
// a node allocates nothing but the table's occasional growth. Positions too
// large for a cell number sit in one list that every query reads. The table
// keeps the structures in step with its slots and drops them when positions
// may have changed; they are rebuilt on next use.
#include "platform/LargeTable.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

class NodeMergeIndex {
public:
    // Candidates within the merge tolerance of (x, y) and a little beyond,
    // in no particular order; the caller applies the exact merge test.
    template <class F>
    void ForEachNear(double x, double y, F&& f) const
    {
        for (int slot : far_)
            f(slot);
        Cell low, high;
        if (!CellOf(x - kReach, y - kReach, low) || !CellOf(x + kReach, y + kReach, high))
            return;
        for (int32_t cx = low.x; cx <= high.x; ++cx) {
            for (int32_t cy = low.y; cy <= high.y; ++cy) {
                const int entry = Find({cx, cy});
                if (entry < 0)
                    continue;
                for (int slot = entries_[static_cast<std::size_t>(entry)].head; slot >= 0;
                     slot = slots_[static_cast<std::size_t>(slot)].next)
                    f(slot);
            }
        }
    }

    // Fetches the cells a query at (x, y) reads into the processor's cache,
    // so that their memory is on the way while other work goes on.
    void Prefetch(double x, double y) const
    {
        Cell low, high;
        if (entries_.empty() || !CellOf(x - kReach, y - kReach, low) || !CellOf(x + kReach, y + kReach, high))
            return;
        for (int32_t cx = low.x; cx <= high.x; ++cx) {
            for (int32_t cy = low.y; cy <= high.y; ++cy) {
                // A probe mostly reads the first entry and the two after it,
                // which may reach into the following cache line.
                const std::size_t mask = entries_.size() - 1;
                const std::size_t first = Hash({cx, cy}) & mask;
                __builtin_prefetch(&entries_[first]);
                __builtin_prefetch(&entries_[(first + 2) & mask]);
            }
        }
    }

    void Clear();
    // Room for that many more nodes, `cells` of them in cells of their own,
    // so that adding them does not grow the tables step by step (a bulk
    // insert knows its size).
    void Reserve(std::size_t more, std::size_t cells);
    // Enters a node in use at its rotated position, taking the slot out of
    // where it was before; a position that is not a number is left out (it
    // coincides with nothing).
    void Insert(int slot, double x, double y);
    void Erase(int slot);

private:
    // Beyond the merge tolerance (0.003 mm) by a margin for rounding.
    static constexpr double kReach = 0.0035;
    // Far wider than the box a query covers (twice kReach), so that the box
    // mostly meets one cell; no divisor of a round millimetre, so that points
    // on round numbers do not all lie at a cell's border.
    static constexpr double kCellSize = 0.0507;
    static constexpr double kCellsPerMm = 1.0 / kCellSize;
    // Beyond this (100 km) a cell number would not fit 32 bits.
    static constexpr double kGridLimit = 1e8;

    struct Cell {
        int32_t x = 0;
        int32_t y = 0;
        bool operator==(const Cell&) const = default;
    };
    // All zero is an entry not in use: the table starts so. Four to a
    // cache line.
    struct Entry {
        Cell cell;
        int32_t head; // while used: the first slot in the cell; -1 for none
        int32_t used;
    };
    static_assert(sizeof(Entry) == 16);
    enum class Where : uint8_t { None, Grid, Far };
    struct SlotEntry {
        Where where = Where::None;
        int entry = -1; // the cell's entry while in the grid
        int next = -1;  // the next slot in the same cell
    };

    // Inline: every query of an import's points goes through them.
    static bool CellOf(double x, double y, Cell& c)
    {
        if (!(std::fabs(x) < kGridLimit) || !(std::fabs(y) < kGridLimit))
            return false;
        // A product, not a quotient: any rounding of it is the same for the
        // nodes entered and the boxes asked, and it never runs backwards.
        c.x = Floor(x * kCellsPerMm);
        c.y = Floor(y * kCellsPerMm);
        return true;
    }
    // std::floor of a product within the grid's limits, without a call.
    static int32_t Floor(double q)
    {
        const auto t = static_cast<int32_t>(q); // towards zero
        return q < static_cast<double>(t) ? t - 1 : t;
    }
    static uint64_t Hash(const Cell& c)
    {
        // Drawings put their points on round numbers: every bit of both cell
        // numbers has to reach the bits the table takes.
        uint64_t h = (static_cast<uint64_t>(static_cast<uint32_t>(c.x)) << 32) | static_cast<uint32_t>(c.y);
        h ^= h >> 30;
        h *= 0xBF58476D1CE4E5B9ULL;
        h ^= h >> 27;
        h *= 0x94D049BB133111EBULL;
        return h ^ (h >> 31);
    }
    // The entry of the cell, or -1 when it has none.
    int Find(const Cell& c) const
    {
        if (entries_.empty())
            return -1;
        const std::size_t mask = entries_.size() - 1;
        for (std::size_t i = Hash(c) & mask;; i = (i + 1) & mask) {
            const Entry& e = entries_[i];
            if (!e.used)
                return -1;
            if (e.cell == c)
                return static_cast<int>(i);
        }
    }
    // Past three quarters full the table grows: a probe for a missing cell
    // still reads a few neighbouring entries, and the table is half as large
    // as at half full.
    static bool Crowded(std::size_t used, std::size_t size) { return used * 4 > size * 3; }
    // The entry of the cell, made when missing.
    int Enter(Cell c); // by value: in a register, not read back from where it was just written
    void Rehash(std::size_t size);

    platform::LargeTable<Entry> entries_; // open addressing; a power of two long
    std::size_t usedEntries_ = 0;
    std::vector<int> far_;
    std::vector<SlotEntry> slots_;
};
