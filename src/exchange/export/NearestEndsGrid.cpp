// The grid half of NearestEnds: the ends of a die lie spread over its sheet,
// a few in every small square, so that the nearest one to a place is in the
// place's cell or the ring of cells about it, found by reading a handful of
// ends, where the tree climbs and descends several levels for it.
#include "exchange/export/ChainLookups.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Export {
namespace {

// About this many ends to a cell: the cells about a place hold a few ends
// each, while the rings about it stay few cells wide.
constexpr double kEndsPerCell = 2.0;
// Ends gathered in a few places (a cell this full) are left to the tree,
// whose parts adapt to them; a grid would read them all at every step.
constexpr int kFullCell = 64;

} // namespace

bool NearestEnds::BuildGrid(const Region& all)
{
    const double width = all.maxX - all.minX;
    const double height = all.maxY - all.minY;
    if (!std::isfinite(width) || !std::isfinite(height))
        return false;
    const auto count = static_cast<std::size_t>(finite_);
    // Square cells, no more of them than about one per kEndsPerCell ends
    // over the extent, and no more along one side either (ends on a line).
    const double cells = std::max(1.0, static_cast<double>(count) / kEndsPerCell);
    double side = std::max(width, height) / cells;
    if (width > 0.0 && height > 0.0)
        side = std::max(side, std::sqrt(width * height / cells));
    const double perCell = side > 0.0 ? 1.0 / side : 0.0;
    if (!std::isfinite(perCell))
        return false;
    const int columns = static_cast<int>(width * perCell) + 1;
    const int rows = static_cast<int>(height * perCell) + 1;
    const auto cellCount = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
    // A place's cell: its distance from the extent's corner in cells, the
    // last cell taking in what rounds past it.
    const auto cellOf = [&](const Point& point) {
        const int x = std::min(columns - 1, static_cast<int>((point.x - all.minX) * perCell));
        const int y = std::min(rows - 1, static_cast<int>((point.y - all.minY) * perCell));
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(x);
    };
    // The ends counted by cell, then dealt to their cells in one pass.
    cellStart_.assign(cellCount + 1, 0);
    keys_.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t cell = cellOf(points_[i]);
        keys_[i] = cell;
        ++cellStart_[cell + 1];
    }
    if (*std::max_element(cellStart_.begin(), cellStart_.end()) > kFullCell)
        return false;
    cellLive_.resize(cellCount);
    for (std::size_t cell = 0; cell < cellCount; ++cell) {
        cellLive_[cell] = cellStart_[cell + 1];
        cellStart_[cell + 1] += cellStart_[cell];
    }
    std::vector<Point>& sorted = sorted_;
    sorted.resize(points_.size());
    for (std::size_t i = 0; i < count; ++i) {
        const auto cell = static_cast<std::size_t>(keys_[i]);
        // Counted down from the cell's end: cellStart_[cell + 1] ends up
        // where the next cell begins.
        const int at = cellStart_[cell + 1] - cellLive_[cell];
        --cellLive_[cell];
        Point& point = sorted[static_cast<std::size_t>(at)];
        point = points_[i];
        point.leaf = static_cast<int>(cell);
    }
    std::copy(points_.begin() + finite_, points_.end(), sorted.begin() + finite_);
    points_.swap(sorted);
    for (std::size_t cell = 0; cell < cellCount; ++cell)
        cellLive_[cell] = cellStart_[cell + 1] - cellStart_[cell];
    columns_ = columns;
    rows_ = rows;
    cellSide_ = side;
    perCell_ = perCell;
    fromX_ = all.minX;
    fromY_ = all.minY;
    // Far more than the rounding of a cell number or of a cell's sides.
    margin_ = (std::fabs(all.minX) + std::fabs(all.maxX) + std::fabs(all.minY) + std::fabs(all.maxY)
               + side * static_cast<double>(columns + rows))
              * 1e-12;
    return true;
}

double NearestEnds::CellsDistance(const die::coord& p, int x0, int x1, int y0, int y1) const
{
    const double minX = fromX_ + x0 * cellSide_ - margin_;
    const double maxX = fromX_ + (x1 + 1) * cellSide_ + margin_;
    const double minY = fromY_ + y0 * cellSide_ - margin_;
    const double maxY = fromY_ + (y1 + 1) * cellSide_ + margin_;
    const double dx = std::max({minX - p.x, 0.0, p.x - maxX});
    const double dy = std::max({minY - p.y, 0.0, p.y - maxY});
    const double d2 = dx * dx + dy * dy;
    return std::isnan(d2) ? std::numeric_limits<double>::infinity() : d2;
}

void NearestEnds::ScanCell(int cell, const die::coord& p, int& best, double& bestD2) const
{
    const int end = cellStart_[static_cast<std::size_t>(cell) + 1];
    for (int i = cellStart_[static_cast<std::size_t>(cell)]; i < end; ++i) {
        const Point& point = points_[static_cast<std::size_t>(i)];
        if (!point.alive)
            continue;
        // Finite ends and a finite p: a number, at most infinite.
        const double dx = point.x - p.x;
        const double dy = point.y - p.y;
        const double d2 = dx * dx + dy * dy;
        if (d2 > bestD2)
            continue;
        if (d2 < bestD2 || Better(i, d2, best, bestD2)) {
            best = i;
            bestD2 = d2;
        }
    }
}

void NearestEnds::SearchGrid(const die::coord& p, int& best, double& bestD2) const
{
    // The cell of p, or the one nearest it: rings of cells about it, each
    // cell read unless empty or farther than the best so far, until every
    // cell beyond the rings read lies farther. Equal distances still
    // compete: only what lies strictly farther is left out.
    const double ux = (p.x - fromX_) * perCell_;
    const double uy = (p.y - fromY_) * perCell_;
    const auto nearestCell = [](double u, int cells) {
        if (!(u > 0.0))
            return 0;
        return u >= cells ? cells - 1 : static_cast<int>(u);
    };
    const int cx = nearestCell(ux, columns_);
    const int cy = nearestCell(uy, rows_);
    // Within the grid, every cell beyond ring r lies at least r cells and
    // p's way to the nearest side of its own cell away (less the margin);
    // outside it, the cells beyond are measured.
    const bool inside = ux >= 0.0 && uy >= 0.0 && ux <= columns_ && uy <= rows_;
    const double toSide = std::min({ux - cx, cx + 1 - ux, uy - cy, cy + 1 - uy});
    const auto visit = [&](int x, int y) {
        const int cell = y * columns_ + x;
        if (cellLive_[static_cast<std::size_t>(cell)] == 0)
            return;
        if (best >= 0) {
            const double minX = fromX_ + x * cellSide_ - margin_;
            const double minY = fromY_ + y * cellSide_ - margin_;
            const double dx = std::max({minX - p.x, 0.0, p.x - (minX + cellSide_ + 2.0 * margin_)});
            const double dy = std::max({minY - p.y, 0.0, p.y - (minY + cellSide_ + 2.0 * margin_)});
            if (dx * dx + dy * dy > bestD2)
                return;
        }
        ScanCell(cell, p, best, bestD2);
    };
    for (int r = 0;; ++r) {
        const int x0 = cx - r;
        const int x1 = cx + r;
        const int y0 = cy - r;
        const int y1 = cy + r;
        const int a0 = std::max(x0, 0);
        const int a1 = std::min(x1, columns_ - 1);
        if (r == 0) {
            visit(cx, cy);
        } else {
            if (y0 >= 0) {
                for (int x = a0; x <= a1; ++x)
                    visit(x, y0);
            }
            if (y1 < rows_) {
                for (int x = a0; x <= a1; ++x)
                    visit(x, y1);
            }
            const int b0 = std::max(y0 + 1, 0);
            const int b1 = std::min(y1 - 1, rows_ - 1);
            if (x0 >= 0) {
                for (int y = b0; y <= b1; ++y)
                    visit(x0, y);
            }
            if (x1 < columns_) {
                for (int y = b0; y <= b1; ++y)
                    visit(x1, y);
            }
        }
        if (x0 <= 0 && y0 <= 0 && x1 >= columns_ - 1 && y1 >= rows_ - 1)
            return; // every cell read
        if (best < 0)
            continue;
        if (inside) {
            const double near = (r + toSide) * cellSide_ - 2.0 * margin_;
            if (near > 0.0 && near * near > bestD2)
                return;
            continue;
        }
        // The cells beyond the rings read so far: the columns on either
        // side, and above and below the rings the columns they span.
        double beyond = std::numeric_limits<double>::infinity();
        if (x0 > 0)
            beyond = std::min(beyond, CellsDistance(p, 0, x0 - 1, 0, rows_ - 1));
        if (x1 < columns_ - 1)
            beyond = std::min(beyond, CellsDistance(p, x1 + 1, columns_ - 1, 0, rows_ - 1));
        if (y0 > 0)
            beyond = std::min(beyond, CellsDistance(p, a0, a1, 0, y0 - 1));
        if (y1 < rows_ - 1)
            beyond = std::min(beyond, CellsDistance(p, a0, a1, y1 + 1, rows_ - 1));
        if (beyond > bestD2)
            return;
    }
}

} // namespace Export
