// The region of tiles the look along the outside of a die works in.
#include "element/OutlineTiles.h"

#include <algorithm>
#include <cmath>

namespace {

// The empty tiles round the box the tiles lie over: the outside starts there.
constexpr int kBorderTiles = 2;
// A box over more tiles than this fills only the tiles of its border (a
// long slanted rule's box is mostly empty).
constexpr std::size_t kMostFilled = 4096;

} // namespace

// Sizes tiles so there are at most about mostTiles: the side is the largest of the asked side, the
// side splitting the box's area into mostTiles squares, and a 65536th of either extent. For a 100
// by 50 box, side 0.5 and 4096 tiles, sqrt(5000 / 4096) ≈ 1.105 wins, giving ceil(90.5) + 5 = 96
// columns and ceil(45.25) + 5 = 51 rows; the five are two empty tiles each side and one for a max
// edge landing on a tile boundary.
OutlineTiles::OutlineTiles(const BoundingBox& over, double side, std::size_t mostTiles)
{
    const double width = over.maxX - over.minX;
    const double height = over.maxY - over.minY;
    side_ = std::max({side, std::sqrt(width * height / static_cast<double>(std::max<std::size_t>(mostTiles, 1))),
                      width / 65536.0, height / 65536.0});
    minX_ = over.minX - kBorderTiles * side_;
    minY_ = over.minY - kBorderTiles * side_;
    columns_ = static_cast<std::size_t>(std::ceil(width / side_)) + 2 * kBorderTiles + 1;
    rows_ = static_cast<std::size_t>(std::ceil(height / side_)) + 2 * kBorderTiles + 1;
    tiles_.assign(columns_ * rows_, 0);
}

bool OutlineTiles::Span(const BoundingBox& box, int& c0, int& r0, int& c1, int& r1) const
{
    // A hair wider than the box, so that no rounding leaves out a tile it
    // touches.
    const auto tile = [&](double v, double origin, double hair) { return std::floor((v - origin + hair) / side_); };
    // The hair grows with the coordinates' size, about a billionth of them, so it stays above
    // rounding far from the origin too.
    const double hairX = 1e-9 * (side_ + std::abs(box.minX) + std::abs(box.maxX));
    const double hairY = 1e-9 * (side_ + std::abs(box.minY) + std::abs(box.maxY));
    const double x0 = tile(box.minX, minX_, -hairX);
    const double x1 = tile(box.maxX, minX_, hairX);
    const double y0 = tile(box.minY, minY_, -hairY);
    const double y1 = tile(box.maxY, minY_, hairY);
    const double columns = static_cast<double>(columns_);
    const double rows = static_cast<double>(rows_);
    // The indices are clamped to the grid either way, so a caller may use the span even when the
    // box reaches past; the result tells whether anything was cut off.
    const bool within = x0 >= 0.0 && y0 >= 0.0 && x1 < columns && y1 < rows;
    c0 = static_cast<int>(std::clamp(x0, 0.0, columns - 1.0));
    c1 = static_cast<int>(std::clamp(x1, 0.0, columns - 1.0));
    r0 = static_cast<int>(std::clamp(y0, 0.0, rows - 1.0));
    r1 = static_cast<int>(std::clamp(y1, 0.0, rows - 1.0));
    return within;
}

void OutlineTiles::HoldOuterBand(
    const std::function<void(const std::function<void(const BoundingBox&)>&)>& forEachBox)
{
    std::vector<char> full(tiles_.size(), 0);
    forEachBox([&](const BoundingBox& box) {
        if (box.IsEmpty() || !std::isfinite(box.minX + box.minY + box.maxX + box.maxY))
            return;
        int c0 = 0;
        int r0 = 0;
        int c1 = 0;
        int r1 = 0;
        (void)Span(box, c0, r0, c1, r1);
        // A box over more than kMostFilled tiles marks only its first and last rows and, in the
        // rows between, its first and last columns.
        const bool border = static_cast<std::size_t>(c1 - c0 + 1) * static_cast<std::size_t>(r1 - r0 + 1) > kMostFilled;
        for (int r = r0; r <= r1; ++r) {
            if (border && r != r0 && r != r1) {
                full[At(c0, r)] = 1;
                full[At(c1, r)] = 1;
                continue;
            }
            for (int c = c0; c <= c1; ++c)
                full[At(c, r)] = 1;
        }
    });
    // The outside: the empty tiles reached from the border through empty
    // tiles, side by side.
    std::vector<char> outside(tiles_.size(), 0);
    std::vector<std::size_t> queue;
    const auto reach = [&](std::size_t at) {
        if (!full[at] && !outside[at]) {
            outside[at] = 1;
            queue.push_back(at);
        }
    };
    // Seeds the fill from every tile on the grid's edge; the two empty border tiles make these
    // outside unless a box reached past the grid and was clamped onto them.
    for (std::size_t c = 0; c < columns_; ++c) {
        reach(c);
        reach((rows_ - 1) * columns_ + c);
    }
    for (std::size_t r = 0; r < rows_; ++r) {
        reach(r * columns_);
        reach(r * columns_ + columns_ - 1);
    }
    // A depth-first fill over the four side neighbours; the column test keeps a step left or right
    // from wrapping into the next row.
    while (!queue.empty()) {
        const std::size_t at = queue.back();
        queue.pop_back();
        const std::size_t c = at % columns_;
        if (c > 0)
            reach(at - 1);
        if (c + 1 < columns_)
            reach(at + 1);
        if (at >= columns_)
            reach(at - columns_);
        if (at + columns_ < tiles_.size())
            reach(at + columns_);
    }
    // The full tiles next to the outside, and the tiles next to those: the
    // full tiles near the outside widened by one tile, twice.
    std::vector<char> band(tiles_.size(), 0);
    // Widened looks at the 3 by 3 tiles round a tile, itself included, so a band tile is a full
    // tile touching the outside even at a corner, and every tile touching a band tile is held.
    for (std::size_t at = 0; at < tiles_.size(); ++at)
        band[at] = full[at] && Widened(outside, at);
    for (std::size_t at = 0; at < tiles_.size(); ++at) {
        if (Widened(band, at))
            Hold(at);
    }
}

bool OutlineTiles::Widened(const std::vector<char>& tiles, std::size_t at) const
{
    const std::size_t c = at % columns_;
    const std::size_t r = at / columns_;
    for (std::size_t rr = r > 0 ? r - 1 : 0; rr <= std::min(r + 1, rows_ - 1); ++rr) {
        for (std::size_t cc = c > 0 ? c - 1 : 0; cc <= std::min(c + 1, columns_ - 1); ++cc) {
            if (tiles[rr * columns_ + cc])
                return true;
        }
    }
    return false;
}

void OutlineTiles::HoldAround(const BoundingBox& box, int ring)
{
    int c0 = 0;
    int r0 = 0;
    int c1 = 0;
    int r1 = 0;
    (void)Span(box, c0, r0, c1, r1);
    // The ring is clamped to the grid, so a box near the edge holds fewer tiles on that side.
    c0 = std::max(c0 - ring, 0);
    r0 = std::max(r0 - ring, 0);
    c1 = std::min(c1 + ring, static_cast<int>(columns_) - 1);
    r1 = std::min(r1 + ring, static_cast<int>(rows_) - 1);
    for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c)
            Hold(At(c, r));
    }
}

bool OutlineTiles::Holds(const BoundingBox& box) const
{
    int c0 = 0;
    int r0 = 0;
    int c1 = 0;
    int r1 = 0;
    // A box reaching past the grid is never held: the tiles it meets there do not exist.
    if (!Span(box, c0, r0, c1, r1))
        return false;
    for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c) {
            if (!tiles_[At(c, r)])
                return false;
        }
    }
    return true;
}

bool OutlineTiles::Meets(const BoundingBox& box) const
{
    const double maxX = minX_ + static_cast<double>(columns_) * side_;
    const double maxY = minY_ + static_cast<double>(rows_) * side_;
    // A box wholly past the grid meets no tile; one partly past is clamped by Span onto the edge
    // tiles.
    if (box.IsEmpty() || box.maxX < minX_ || box.minX > maxX || box.maxY < minY_ || box.minY > maxY)
        return false;
    int c0 = 0;
    int r0 = 0;
    int c1 = 0;
    int r1 = 0;
    (void)Span(box, c0, r0, c1, r1);
    for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c) {
            if (tiles_[At(c, r)])
                return true;
        }
    }
    return false;
}

void OutlineTiles::ForEachRun(const std::function<void(const BoundingBox&)>& run) const
{
    for (std::size_t r = 0; r < rows_; ++r) {
        for (std::size_t c = 0; c < columns_;) {
            if (!tiles_[r * columns_ + c]) {
                ++c;
                continue;
            }
            // Each longest run of held tiles in a row becomes one box one tile high: held columns
            // 4 to 6 of row 3 give x from minX_ + 4 side to minX_ + 7 side and y from minY_ + 3
            // side to minY_ + 4 side.
            const std::size_t first = c;
            while (c < columns_ && tiles_[r * columns_ + c])
                ++c;
            run(BoundingBox{minX_ + static_cast<double>(first) * side_, minY_ + static_cast<double>(r) * side_,
                            minX_ + static_cast<double>(c) * side_, minY_ + static_cast<double>(r + 1) * side_, false});
        }
    }
}
