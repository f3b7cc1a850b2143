#pragma once
// The prepared geometry of one export: named blocks of output primitives
// (lines, counter-clockwise arcs, texts) in millimetres, each block drawn once
// as it is and once more per placement.
//
// A primitive is plain data (its text, if any, kept by number in its block's
// list of texts), so that lists of hundreds of thousands of them are
// reordered, copied and emptied as blocks of memory.
#include "geometry/Coord.h"

#include <QString>

#include <array>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace Export {

struct ExportPrimitive {
    enum Kind : std::int16_t { Line = 0, Arc = 1, Text = 2 };

    std::int32_t sort_key = 0;   // the chainer's output position
    std::int16_t kind = Line;
    std::int16_t line_type = 0;
    // line: B start, C end, A unused; arc: A centre, counter-clockwise from B
    // to C (B equal to C a full circle); text: A baseline start, B unit
    // direction, C = (advance per character, height).
    die::coord A;
    die::coord B;
    die::coord C;
    std::int16_t reverse = 0;    // 0: traversed from B to C; 1: from C to B
    float ptg = 0.0f;
    std::int32_t bridge_count = 0;
    float bridge_width = 0.0f;
    std::int32_t text = -1;      // a text's string in its block's texts; -1: none

    // Where the traversal starts and ends.
    const die::coord& Start() const { return reverse ? C : B; }
    const die::coord& End() const { return reverse ? B : C; }
};
static_assert(std::is_trivially_copyable_v<ExportPrimitive>);

// The block once more: turned about the origin by angle (radians,
// counter-clockwise), then moved by (x, y).
struct ExportPlacement {
    double angle = 0.0;
    double x = 0.0;
    double y = 0.0;
};

struct ExportBlock {
    std::vector<ExportPrimitive> primitives;
    std::vector<ExportPlacement> placements;
    QString name;
    std::vector<QString> texts; // the strings of the texts, by ExportPrimitive::text

    // The string of a primitive of this block; empty for one without a text.
    const QString& TextOf(const ExportPrimitive& p) const
    {
        static const QString none;
        return p.text >= 0 && static_cast<std::size_t>(p.text) < texts.size() ? texts[static_cast<std::size_t>(p.text)] : none;
    }
    // A string kept for a primitive of this block: its number for
    // ExportPrimitive::text.
    std::int32_t KeepText(QString text)
    {
        texts.push_back(std::move(text));
        return static_cast<std::int32_t>(texts.size() - 1);
    }
    // The corners of a text primitive's box: its advance times its
    // characters along its direction, its height across.
    std::array<die::coord, 4> TextBoxCorners(const ExportPrimitive& p) const
    {
        const die::coord along = p.B * (p.C.x * static_cast<double>(TextOf(p).size()));
        const die::coord up = die::coord(-p.B.y, p.B.x) * p.C.y;
        return {p.A, p.A + along, p.A + up, p.A + along + up};
    }
};

} // namespace Export
