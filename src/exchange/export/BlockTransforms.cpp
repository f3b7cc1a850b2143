#include "exchange/export/BlockTransforms.h"

#include "exchange/export/ContourChainer.h"
#include "geometry/GeomConstants.h"
#include "platform/LargePages.h"
#include "platform/Workers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <vector>

namespace Export {

void MirrorBlock(ExportBlock& block, int mirror)
{
    for (ExportPrimitive& p : block.primitives) {
        switch (p.kind) {
        case ExportPrimitive::Line:
            p.B.x = -p.B.x;
            p.C.x = -p.C.x;
            break;
        case ExportPrimitive::Arc:
            p.A.x = -p.A.x;
            p.B.x = -p.B.x;
            p.C.x = -p.C.x;
            std::swap(p.B, p.C);
            break;
        case ExportPrimitive::Text:
            if (mirror == 2) {
                const double run = static_cast<double>(block.TextOf(p).size()) * p.C.x;
                p.A.x = -p.A.x - run * p.B.x;
                p.A.y = p.A.y + run * p.B.y;
            } else {
                p.A.x = -p.A.x;
            }
            p.B.y = -p.B.y;
            break;
        default:
            break;
        }
    }
    for (ExportPlacement& placement : block.placements) {
        if (placement.angle != 0.0)
            placement.angle = Geom::kTwoPi - placement.angle;
        placement.x = -placement.x;
    }
}

namespace {

// Below this many primitives a block is read on the calling thread alone:
// handing out its ranges would cost more than it saves.
constexpr std::size_t kLeastPerRange = 16384;

// Calls take(point) for the points of a primitive that the corner takes in:
// a text's by the corners of its box, as far as a plotted label reaches and
// as its strokes reach when texts are split into lines.
template <class Take>
void ForEachCornerPoint(const ExportBlock& block, const ExportPrimitive& p, Take&& take)
{
    if (p.kind == ExportPrimitive::Text) {
        for (const die::coord& corner : block.TextBoxCorners(p))
            take(corner);
        return;
    }
    if (p.kind == ExportPrimitive::Line) {
        take(p.B);
        take(p.C);
    } else if (p.kind == ExportPrimitive::Arc) {
        const double r = (p.B - p.A).Length();
        if (PointsCoincide(p.B, p.C)) {
            take(p.A - die::coord(r, r));
            return;
        }
        take(p.B);
        take(p.C);
        const die::coord chord = p.B - p.C;
        for (const die::coord& offset : {die::coord(0.0, -r), die::coord(0.0, r), die::coord(-r, 0.0), die::coord(r, 0.0)}) {
            const die::coord q = p.A + offset;
            const die::coord toQ = q - p.C;
            if (chord.x * toQ.y - chord.y * toQ.x > 0.0)
                take(q);
        }
    }
}

// What one range of a block gives the corner: its first point, and the
// least coordinates of its points that are numbers (infinite: none). Of
// equal ones (0 and -0) the first stays, as in a reading from the start.
struct RangeCorner {
    bool found = false;
    die::coord first;
    die::coord least{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
};

RangeCorner CornerOf(const ExportBlock& block, std::span<const ExportPrimitive> primitives)
{
    // Kept in locals while the range is read, so that they stay in registers
    // instead of being stored and read back for every point.
    RangeCorner corner;
    bool found = false;
    die::coord first;
    die::coord least = corner.least;
    for (const ExportPrimitive& p : primitives) {
        ForEachCornerPoint(block, p, [&](const die::coord& at) {
            if (!found) {
                first = at;
                found = true;
            }
            least.x = std::min(least.x, at.x);
            least.y = std::min(least.y, at.y);
        });
    }
    corner.found = found;
    corner.first = first;
    corner.least = least;
    return corner;
}

} // namespace

void ExtendMinimumCorner(const ExportBlock& block, std::optional<die::coord>& corner)
{
    // Read from the start, the corner is the first point, lowered by every
    // later one; a coordinate that is not a number lowers nothing, and one
    // the first point has stays. So the ranges of a large block are read
    // side by side and their corners taken in the same way, in order.
    const std::span<const ExportPrimitive> primitives(block.primitives);
    const std::size_t ranges = platform::workers::RangesFor(primitives.size(), kLeastPerRange);
    std::vector<RangeCorner> found(ranges);
    platform::workers::RunRanges(primitives.size(), ranges, [&](std::size_t r, std::size_t begin, std::size_t end) {
        found[r] = CornerOf(block, primitives.subspan(begin, end - begin));
    });
    for (const RangeCorner& range : found) {
        if (!range.found)
            continue;
        if (!corner)
            corner = range.first;
        corner->x = std::min(corner->x, range.least.x);
        corner->y = std::min(corner->y, range.least.y);
    }
}

void ShiftBlock(ExportBlock& block, const die::coord& m)
{
    const std::size_t count = block.primitives.size();
    const std::size_t ranges = platform::workers::RangesFor(count, kLeastPerRange);
    platform::workers::RunRanges(count, ranges, [&](std::size_t, std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            ExportPrimitive& p = block.primitives[i];
            switch (p.kind) {
            case ExportPrimitive::Line:
                p.B -= m;
                p.C -= m;
                break;
            case ExportPrimitive::Arc:
                p.A -= m;
                p.B -= m;
                p.C -= m;
                break;
            case ExportPrimitive::Text:
                p.A -= m;
                break;
            default:
                break;
            }
        }
    });
    for (ExportPlacement& placement : block.placements) {
        const double c = std::cos(placement.angle);
        const double s = std::sin(placement.angle);
        placement.x += c * m.x - s * m.y - m.x;
        placement.y += s * m.x + c * m.y - m.y;
    }
}

void GrowPrimitives(std::vector<ExportPrimitive>& primitives, std::size_t more, std::size_t expected)
{
    const std::size_t capacity = std::max({primitives.size() + more, 2 * primitives.capacity(), expected});
    // Mapped as it is filled: the expected count is a bound.
    platform::reserveInLargePages(primitives, capacity, 0);
}

} // namespace Export
