#pragma once
// A hash grid of boxes for the outline builder's graph steps: each item is
// kept in every cell its box touches, so that a box query returns every item
// whose box meets it (and some that merely share a cell). Items whose box is
// not finite or spans very many cells sit in a list that every query returns.
//
// The cells live in one open-addressed table and their items in one flat
// array, each entry linked to the one added to its cell before it: adding an
// item costs no allocation of its own, whatever the figure's size.
#include "geometry/Coord.h"

#include <cstdint>
#include <span>
#include <vector>

// Sorts the items of a query ascending: by insertion when there are a few,
// as there mostly are.
void SortQueryItems(std::span<int> items);

class OutlineGrid {
public:
    // cell: the side of a cell (mm), positive.
    explicit OutlineGrid(double cell) : perCell_(1.0 / cell) {}

    // The cells a box meets, worked out once for a box that is both added
    // and queried: `placed` false when it is not finite or spans too many.
    struct Range {
        std::int64_t x0 = 0;
        std::int64_t y0 = 0;
        std::int64_t x1 = 0;
        std::int64_t y1 = 0;
        bool placed = false;
    };

    // Room for about this many cell entries (a hint).
    void Reserve(std::size_t entries);
    Range Cells(const die::coord& low, const die::coord& high) const;
    void Add(int item, const die::coord& low, const die::coord& high) { Add(item, Cells(low, high)); }
    void Add(int item, const Range& cells);
    void AddPoint(int item, const die::coord& at) { Add(item, at, at); }
    // The items whose cells meet the box, ascending, each once.
    void Query(const die::coord& low, const die::coord& high, std::vector<int>& out) const
    {
        Query(Cells(low, high), out);
    }
    void Query(const Range& cells, std::vector<int>& out) const;

private:
    struct Cell {
        std::int64_t x = 0;
        std::int64_t y = 0;
        int head = -1; // last entry added to the cell; -1: the slot is free
    };
    struct Entry {
        int item;
        int next; // the entry added to the same cell before; -1 at the first
    };

    // The table slot of cell (x, y), or the free slot it would take.
    std::size_t Slot(std::int64_t x, std::int64_t y) const;
    // Moves the cells into a table of that many slots.
    void Rehash(std::size_t size);

    // Cells per mm: a coordinate times it gives the cell without a division.
    // Products keep the order of the coordinates, so a box that meets
    // another still shares a cell with it.
    double perCell_;
    std::vector<Cell> table_; // size a power of two, at most half in use
    std::size_t used_ = 0;
    std::vector<Entry> entries_;
    std::vector<int> everywhere_;
};
