#pragma once
// A region of square tiles over a box, for the outline builder's look along
// the outside of a die whose copies touch (OutlineBuilder::CollectOutside):
// the band of tiles along the outside of everything, grown where a walk
// runs out of it. A box lies in the region when every tile it meets is
// held, so that whatever can reach into the box was fed with the tiles.
#include "geometry/BoundingBox.h"

#include <cstddef>
#include <functional>
#include <vector>

class OutlineTiles {
public:
    // Tiles of about `side` over the box, at most about mostTiles of them.
    OutlineTiles(const BoundingBox& over, double side, std::size_t mostTiles);

    // The band along the outside of the boxes: the tiles they meet are
    // full; the empty tiles reached from the border through empty tiles
    // are outside; every full tile next to one outside, and every tile next
    // to those, is held.
    // forEachBox(fill) gives fill() every box.
    void HoldOuterBand(const std::function<void(const std::function<void(const BoundingBox&)>&)>& forEachBox);
    // Holds every tile the box meets and `ring` tiles round them.
    void HoldAround(const BoundingBox& box, int ring);
    // Every tile the box meets is held.
    bool Holds(const BoundingBox& box) const;
    // The box meets a held tile.
    bool Meets(const BoundingBox& box) const;
    // The held tiles, row by row, as the boxes of their runs.
    void ForEachRun(const std::function<void(const BoundingBox&)>& run) const;
    std::size_t Held() const { return held_; }
    std::size_t Count() const { return tiles_.size(); }

private:
    // The tile columns and rows a box meets, within the grid; false when it
    // reaches past the grid.
    bool Span(const BoundingBox& box, int& c0, int& r0, int& c1, int& r1) const;
    // A tile of these, or one next to it, is set.
    bool Widened(const std::vector<char>& tiles, std::size_t at) const;
    std::size_t At(int c, int r) const { return static_cast<std::size_t>(r) * columns_ + static_cast<std::size_t>(c); }
    void Hold(std::size_t at)
    {
        if (!tiles_[at]) {
            tiles_[at] = 1;
            ++held_;
        }
    }

    double minX_ = 0.0;
    double minY_ = 0.0;
    double side_ = 1.0;
    std::size_t columns_ = 0;
    std::size_t rows_ = 0;
    std::vector<char> tiles_;
    std::size_t held_ = 0;
};
