#include "exchange/export/cf2/Cf2Writer.h"

#include "exchange/export/ExportPieces.h"
#include "exchange/export/ExportPreparer.h"
#include "geometry/Angle.h"
#include "geometry/BoundingBox.h"
#include "geometry/GeomConstants.h"
#include "platform/TextFile.h"
#include "platform/Workers.h"

#include <QSet>

#include <array>
#include <cmath>
#include <vector>

namespace Export {
namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;

// The blocks' names as CF2 can hold them: a comma would end the field, and
// a reader finds a sub-block by its name, so each block gets one of its own
// (layers of one name, a standard merged twice, would otherwise place each
// other's rules, and a block without a name could not be placed at all). A
// name taken already as the file holds it (in its code page, without regard
// to case), or none at all, is followed by "_2", "_3" and so on ("_1" for
// none).
std::vector<QString> BlockNames(const std::vector<ExportBlock>& blocks)
{
    std::vector<QString> names;
    QSet<QString> taken;
    for (const ExportBlock& block : blocks) {
        QString base = platform::decodeWindows1252(platform::encodeWindows1252(block.name));
        base.replace(QLatin1Char(','), QLatin1Char(' '));
        QString name = base;
        for (int n = base.isEmpty() ? 1 : 2; name.isEmpty() || taken.contains(name.toCaseFolded()); ++n)
            name = base + QLatin1Char('_') + QString::number(n);
        taken.insert(name.toCaseFolded());
        names.push_back(std::move(name));
    }
    return names;
}

// A point turned about the origin by the placement's angle, then moved.
die::coord Placed(const die::coord& p, const ExportPlacement& placement)
{
    const double c = std::cos(placement.angle);
    const double s = std::sin(placement.angle);
    return {placement.x + p.x * c - p.y * s, placement.y + p.x * s + p.y * c};
}

// The angles of 0°, 90°, 180° and 270° and their directions, worked out
// once instead of for every arc.
struct Quadrant {
    double at = 0.0;
    die::coord direction;
};
const std::array<Quadrant, 4> kQuadrants = [] {
    std::array<Quadrant, 4> quadrants;
    for (int quadrant = 0; quadrant < 4; ++quadrant) {
        const double at = quadrant * Geom::kTwoPi / 4.0;
        quadrants[static_cast<std::size_t>(quadrant)] = {at, die::coord(std::cos(at), std::sin(at))};
    }
    return quadrants;
}();

// The extents of a range of primitives, and whether a place among them was
// not a number: ranges' boxes united in order are the box of their
// primitives one after another (the first of equal extremes kept), as long
// as none was.
struct RangeExtents {
    BoundingBox box;
    bool notNumber = false;

    void Extend(const die::coord& p)
    {
        notNumber = notNumber || std::isnan(p.x) || std::isnan(p.y);
        box.Extend(p);
    }
};

// The extents of an arc or a text: an arc's ends and the points of its
// circle it passes at 0°, 90°, 180° and 270°, a text's box (its advance
// times its characters along its direction, its height across).
void ExtendByCurveOrText(RangeExtents& box, const ExportBlock& block, const ExportPrimitive& p)
{
    switch (p.kind) {
    case ExportPrimitive::Arc: {
        box.Extend(p.B);
        box.Extend(p.C);
        const double r = (p.B - p.A).Length();
        const double from = Angle().FromVector(p.B - p.A).Radians();
        const double to = Angle().FromVector(p.C - p.A).Radians();
        const double sweep = from == to ? Geom::kTwoPi : Angle::Normalize(to - from);
        for (const Quadrant& quadrant : kQuadrants) {
            if (Angle::Normalize(quadrant.at - from) <= sweep)
                box.Extend(p.A + quadrant.direction * r);
        }
        break;
    }
    case ExportPrimitive::Text: {
        for (const die::coord& corner : block.TextBoxCorners(p))
            box.Extend(corner);
        break;
    }
    default:
        break;
    }
}

// The extents of one primitive: a line's ends, as most are, inline.
void ExtendBy(RangeExtents& box, const ExportBlock& block, const ExportPrimitive& p)
{
    if (p.kind == ExportPrimitive::Line) {
        box.Extend(p.B);
        box.Extend(p.C);
    } else {
        ExtendByCurveOrText(box, block, p);
    }
}

// The primitive placed: its points turned and moved (an arc stays an arc).
ExportPrimitive PlacedPrimitive(ExportPrimitive p, const ExportPlacement& placement)
{
    const bool text = p.kind == ExportPrimitive::Text;
    p.A = Placed(p.A, placement);
    if (text) {
        p.B = Placed(p.B, {placement.angle, 0.0, 0.0}); // a direction only turns
    } else {
        p.B = Placed(p.B, placement);
        p.C = Placed(p.C, placement);
    }
    return p;
}

// The extents of primitives [first, last) of a block in place and at each
// of its placements.
void ExtendByRange(RangeExtents& box, const ExportBlock& block, std::size_t first, std::size_t last)
{
    for (std::size_t i = first; i < last; ++i) {
        const ExportPrimitive& p = block.primitives[i];
        ExtendBy(box, block, p);
        for (const ExportPlacement& placement : block.placements)
            ExtendBy(box, block, PlacedPrimitive(p, placement));
    }
}

// Primitives a range of the extents at the least: fewer are measured faster
// on one thread than handed out.
constexpr std::size_t kExtentsRange = 16384;

// The extents of every block in place and at each of its placements: a
// large block's measured by ranges on the worker threads, over again on
// this one should a place not be a number (whose comparisons make the box
// hang on the order it is met in).
BoundingBox ExtentsOf(const std::vector<ExportBlock>& blocks)
{
    RangeExtents whole;
    std::vector<RangeExtents> ranges;
    for (const ExportBlock& block : blocks) {
        const std::size_t count = block.primitives.size();
        const std::size_t pieces = platform::workers::RangesFor(count, kExtentsRange);
        if (pieces == 1) {
            ExtendByRange(whole, block, 0, count);
            continue;
        }
        ranges.assign(pieces, RangeExtents());
        platform::workers::RunRanges(count, pieces, [&](std::size_t range, std::size_t first, std::size_t last) {
            // Measured into a box of the job's own and stored once: the
            // ranges' boxes lie side by side, and a box written for every
            // point there would pass its cache line from thread to thread.
            RangeExtents box;
            ExtendByRange(box, block, first, last);
            ranges[range] = box;
        });
        bool notNumber = false;
        for (const RangeExtents& range : ranges)
            notNumber = notNumber || range.notNumber;
        if (notNumber) {
            ExtendByRange(whole, block, 0, count);
            continue;
        }
        for (const RangeExtents& range : ranges)
            whole.box.Unite(range.box);
    }
    return whole.box;
}

void WritePrimitive(ExportStream& out, const ExportBlock& block, const ExportPrimitive& p)
{
    const double ptg = p.ptg;
    const double width = p.bridge_width;
    if (p.kind == ExportPrimitive::Line) {
        const die::coord& s = p.Start();
        const die::coord& e = p.End();
        out.Fields(',', "L", ptg, p.line_type, 0, s.x, s.y, e.x, e.y, p.bridge_count, width).Put('\n');
    } else if (p.kind == ExportPrimitive::Arc) {
        // CF2 arcs run clockwise from their first point when the radius is
        // negative, counter-clockwise when it is positive.
        const double r = (p.B - p.A).Length();
        const die::coord& first = p.reverse ? p.B : p.C;
        const die::coord& second = p.reverse ? p.C : p.B;
        out.Fields(',', "A", ptg, p.line_type, 0, first.x, first.y, second.x, second.y, p.A.x, p.A.y,
                   p.reverse ? r : -r, p.bridge_count, width)
            .Put('\n');
    } else if (p.kind == ExportPrimitive::Text) {
        // As the CF2 reader takes it: position, angle in degrees, height,
        // advance per character, and the text on a line of its own.
        QString text = block.TextOf(p);
        text.removeIf([](QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); });
        out.Fields(',', "T", ptg, p.line_type, 0, p.A.x, p.A.y, Angle().FromVector(p.B).Radians() * kDegreesPerRadian,
                   p.C.y, p.C.x)
            .Put('\n')
            .Text(text)
            .Put('\n');
    }
}

} // namespace

void WriteCf2(ExportText& out, const ExportPreparer& job, std::size_t piece)
{
    ExportStream& text = out.stream;
    const auto& blocks = job.Blocks();
    text.Put("$BOF\nV2\nORDER\nEND\nAUX\nEND\nMAIN,").Text(out.name).Put("\nUM\n");
    // The box the die fills; an export with nothing in it keeps the box
    // readers have always been given.
    const BoundingBox box = ExtentsOf(blocks);
    if (box.IsEmpty())
        text.Put("LL,-65,-56\nUR,343,286\n");
    else
        text.Fields(',', "LL", box.minX, box.minY).Put('\n').Fields(',', "UR", box.maxX, box.maxY).Put('\n');
    text.Put("SCALE,1,1\n");
    const std::vector<QString> names = BlockNames(blocks);
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        text.Fields(',', "C", names[b], "0,0,0,1,1\n");
        for (const ExportPlacement& placement : blocks[b].placements)
            text.Fields(',', "C", names[b], placement.x, placement.y, placement.angle * kDegreesPerRadian, "1,1\n");
    }
    text.Put("END\n");
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const ExportBlock& block = blocks[b];
        text.Put("SUB,").Text(names[b]).Put('\n');
        WriteInPieces(text, block.primitives.size(), piece, [&block](ExportStream& stream, std::size_t first, std::size_t last) {
            for (std::size_t i = first; i < last; ++i)
                WritePrimitive(stream, block, block.primitives[i]);
        });
        text.Put("END\n");
    }
    text.Put("$EOF\n");
}

} // namespace Export
