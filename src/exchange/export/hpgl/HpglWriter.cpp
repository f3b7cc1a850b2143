#include "exchange/export/hpgl/HpglWriter.h"

#include "exchange/export/ExportPieces.h"
#include "exchange/export/ExportPreparer.h"
#include "geometry/Angle.h"
#include "geometry/GeomConstants.h"

#include <algorithm>
#include <cmath>

namespace Export {
namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kCellWidth = 1.5; // an HP-GL character cell in character widths

// Millimetres as plotter units, rounded (the floor of the units plus a
// half). Below 2^52 in size, where every double's floor is a whole number
// the truncation reaches exactly, the floor is the truncation less one when
// that lies above: a few instructions where std::floor is a call.
long long Units(double mm)
{
    const double half = mm * 40.0 + 0.5;
    if (std::abs(half) < 0x1p52) {
        const auto truncated = static_cast<long long>(half);
        return truncated - (static_cast<double>(truncated) > half ? 1 : 0);
    }
    const double v = std::floor(half);
    return std::isfinite(v) ? static_cast<long long>(std::clamp(v, -9.0e18, 9.0e18)) : 0;
}

// Whether a step is no longer than the pen's reach of 0.01 mm, as its
// length (hypot) says: the square of the step decides without the root where
// it lies clearly away from the reach's (its rounding is some 1e-16 of it,
// the root's within an ulp), which the step from one end of a die's rule to
// the start of the next nearly always does.
bool WithinReach(const die::coord& step)
{
    constexpr double kReach = 0.01;
    const double squared = step.LengthSquared();
    if (squared < 0.99 * kReach * kReach)
        return true;
    if (squared > 1.01 * kReach * kReach)
        return false;
    return step.Length() <= kReach;
}

// Where the plotter stands between two primitives: the pen taken, whether
// it is down, and where it is when that is known.
struct PenState {
    bool hasPen = false;
    int pen = 0;
    bool down = false;
    bool hasCurrent = false;
    die::coord current;
};

// The state after a primitive, as HpglPen::Primitive leaves it: a line or
// an arc leaves the pen down at its end (a V-cut rule of line type 2 up, for
// it is drawn there and back), a text up where its label ended, unknown.
// Whatever else a primitive is, it only takes its pen.
PenState After(PenState state, const ExportPrimitive& p, bool vcut)
{
    if (!state.hasPen || state.pen != p.line_type) {
        state.hasPen = true;
        state.pen = p.line_type;
        state.down = false;
    }
    switch (p.kind) {
    case ExportPrimitive::Line:
    case ExportPrimitive::Arc:
        state.down = !(vcut && p.kind == ExportPrimitive::Line && p.line_type == 2);
        state.hasCurrent = true;
        state.current = p.End();
        break;
    case ExportPrimitive::Text:
        state.down = false;
        state.hasCurrent = false;
        break;
    default:
        break;
    }
    return state;
}

// The state before the primitive at `index` of block `blockIndex`: that
// after the nearest line, arc or text before it (most often the primitive
// just before), then the primitives after that one.
PenState StateBefore(const std::vector<ExportBlock>& blocks, std::size_t blockIndex, std::size_t index, bool vcut)
{
    // Back to the nearest primitive that settles the state, or the start.
    std::size_t b = blockIndex;
    std::size_t i = index;
    for (;;) {
        if (i == 0) {
            if (b == 0)
                break;
            --b;
            i = blocks[b].primitives.size();
            continue;
        }
        const std::int16_t kind = blocks[b].primitives[i - 1].kind;
        --i;
        if (kind == ExportPrimitive::Line || kind == ExportPrimitive::Arc || kind == ExportPrimitive::Text)
            break;
    }
    PenState state;
    for (;;) {
        if (b == blockIndex && i == index)
            return state;
        if (i == blocks[b].primitives.size()) {
            ++b;
            i = 0;
            continue;
        }
        state = After(state, blocks[b].primitives[i], vcut);
        ++i;
    }
}

class HpglPen {
public:
    HpglPen(ExportStream& out, bool vcut, const PenState& state)
        : out_(out), vcut_(vcut), hasPen_(state.hasPen), pen_(state.pen), down_(state.down),
          hasCurrent_(state.hasCurrent), current_(state.current)
    {
    }

    void Primitive(const ExportBlock& block, const ExportPrimitive& p)
    {
        if (!hasPen_ || pen_ != p.line_type) {
            out_.Put("SP").Int(p.line_type).Put(";PU;");
            hasPen_ = true;
            pen_ = p.line_type;
            down_ = false;
        }
        switch (p.kind) {
        case ExportPrimitive::Line:
            Line(p);
            break;
        case ExportPrimitive::Arc:
            Arc(p);
            break;
        case ExportPrimitive::Text:
            Text(p, block.TextOf(p));
            break;
        default:
            break;
        }
    }

private:
    // "PA" and the point, then the end of the command (a word known when
    // compiled, written in place like the others).
    template <std::size_t N>
    void Point(const die::coord& p, const char (&end)[N])
    {
        out_.Joined("PA", Units(p.x), ",", Units(p.y), end);
    }

    void MoveTo(const die::coord& s)
    {
        if (hasCurrent_ && WithinReach(current_ - s))
            return;
        Up();
        Point(s, ";");
    }
    void Up()
    {
        if (down_)
            out_.Put("PU;");
        down_ = false;
    }
    void Down()
    {
        if (!down_)
            out_.Put("PD;");
        down_ = true;
    }

    void Line(const ExportPrimitive& p)
    {
        const die::coord& s = p.Start();
        const die::coord& e = p.End();
        MoveTo(s);
        Down();
        Point(e, ";\n");
        if (vcut_ && p.line_type == 2) {
            Point(s, ";\n");
            Up();
            Point(e, ";\n");
        }
        SetCurrent(e);
    }

    void Arc(const ExportPrimitive& p)
    {
        const double b = Angle().FromVector(p.B - p.A).Radians();
        const double c = Angle().FromVector(p.C - p.A).Radians();
        double sweep = b == c ? Geom::kTwoPi : Angle::Normalize(c - b);
        const die::coord& start = p.reverse ? p.C : p.B;
        if (p.reverse)
            sweep = -sweep;
        MoveTo(start);
        Down();
        out_.Joined("AA", Units(p.A.x), ",", Units(p.A.y), ",", sweep * kDegreesPerRadian, ";\n");
        SetCurrent(p.reverse ? p.B : p.C);
    }

    // A label: SI in centimetres, the character width being two thirds of
    // the advance (HP-GL's cell is one and a half widths wide); the text
    // runs to ETX, so it may hold any character but the control ones.
    void Text(const ExportPrimitive& p, const QString& text)
    {
        MoveTo(p.A);
        QString label = text;
        label.removeIf([](QChar c) { return c.unicode() < 0x20; });
        out_.Put("SI").Fixed(p.C.x / kCellWidth / 10.0, 5).Put(',').Fixed(p.C.y / 10.0, 5);
        out_.Put(";DI").Fixed(p.B.x, 5).Put(',').Fixed(p.B.y, 5).Put(";LB");
        out_.Text(label).Put("\x03PU;\n");
        hasCurrent_ = false;
        down_ = false;
    }

    void SetCurrent(const die::coord& p)
    {
        hasCurrent_ = true;
        current_ = p;
    }

    // Plain flags beside plain values: an optional here leaves GCC's
    // optimiser unsure whether the value was set.
    ExportStream& out_;
    bool vcut_;
    bool hasPen_ = false;
    int pen_ = 0;
    bool down_ = false;
    bool hasCurrent_ = false;
    die::coord current_;
};

} // namespace

void WriteHpgl(ExportText& out, const ExportPreparer& job, bool vcut, std::size_t piece)
{
    const std::vector<ExportBlock>& blocks = job.Blocks();
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const ExportBlock& block = blocks[b];
        WriteInPieces(out.stream, block.primitives.size(), piece, [&](ExportStream& stream, std::size_t first, std::size_t last) {
            HpglPen pen(stream, vcut, StateBefore(blocks, b, first, vcut));
            for (std::size_t i = first; i < last; ++i)
                pen.Primitive(block, block.primitives[i]);
        });
    }
    if (StateBefore(blocks, blocks.size(), 0, vcut).down)
        out.stream.Put("PU;");
}

} // namespace Export
