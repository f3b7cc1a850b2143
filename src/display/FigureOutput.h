#pragma once
// The output records of a figure in display modes 0 and 1 (and of a
// patterned line in mode 2, PatternedLine).
//   plain: a move to the first path node, then a draw to every node (a move
//     where the node starts a new stroke);
//   bridged: the same with every bridge cut out of the path: a draw up to
//     the gap's start, a move across to its end;
//   plain arc: centre, (radius, 0), start, end, all data records; the end is
//     marked LongArc when the arc sweeps more than a half turn;
//   bridged arc: centre, (radius, 0), then every drawn piece as a (start,
//     end) pair, each running clockwise from its start, the end marked
//     LongArc when the piece sweeps more than a half turn.
// Each appends to out and returns the output kind.
//
// The plain records are written one at a time through the writers below,
// put(x, y, code) for each record in order, so that a caller keeping
// records in its own form (the view's copy of a line or an arc it takes
// straight from the element's points) writes the same ones.
#include "display/DisplayList.h"
#include "geometry/Coord.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

struct PatternValues;

namespace FigureOutput {

// The move that opens a plain polyline at its first node.
template <class Put>
void PutOpening(const die::coord& p, Put&& put)
{
    put(p.x, p.y, OutputCode::Move);
}

// A node after the first: a draw to it, a move where it starts a new
// stroke (its length from the node before is 0).
template <class Put>
void PutNode(const die::coord& p, bool startsStroke, Put&& put)
{
    put(p.x, p.y, startsStroke ? OutputCode::Move : OutputCode::Draw);
}

// A straight line from start to end drawn plain: the polyline of its two
// ends.
template <class Put>
void PutLine(const die::coord& start, const die::coord& end, Put&& put)
{
    PutOpening(start, put);
    PutNode(end, end.x - start.x == 0.0 && end.y - start.y == 0.0, put);
}

// An arc drawn plain: centre, (radius, 0), start and end, the end marked
// when the arc sweeps more than a half turn.
template <class Put>
void PutArc(const die::coord& centre, double radius, const die::coord& start, const die::coord& end, bool longArc,
            Put&& put)
{
    put(centre.x, centre.y, OutputCode::Data);
    put(radius, 0.0, OutputCode::Data);
    put(start.x, start.y, OutputCode::Data);
    put(end.x, end.y, longArc ? OutputCode::LongArc : OutputCode::Data);
}

// The box of a figure's output records in display mode 2: points, and for
// a wave the circle of every half-wave (a Draw record followed by its
// centre, then (radius, direction) and the angles); each(record) is called
// for every record in order as it is read, so that a caller copying them
// into its own form reads them once. The extremes are kept apart and the
// first record read before the loop, as BoundingBox::Extend would take it,
// so that the loop over every record of a large die's patterned rules asks
// no emptiness.
template <class Each>
BoundingBox PatternOutputBox(std::span<const OutputNode> out, int outputKind, Each&& each)
{
    if (out.empty())
        return {};
    each(out[0]);
    double minX = out[0].x;
    double minY = out[0].y;
    double maxX = minX;
    double maxY = minY;
    const auto extend = [&](double x, double y) {
        minX = std::min(minX, x);
        minY = std::min(minY, y);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
    };
    const bool wave = outputKind == OutputKind::WaveArcs;
    for (std::size_t i = 1; i < out.size(); ++i) {
        each(out[i]);
        if (wave && out[i].code == OutputCode::Draw && i + 3 < out.size()) {
            each(out[i + 1]);
            each(out[i + 2]);
            each(out[i + 3]);
            const double r = std::abs(out[i + 2].x);
            extend(out[i + 1].x - r, out[i + 1].y - r);
            extend(out[i + 1].x + r, out[i + 1].y + r);
            i += 3;
            continue;
        }
        extend(out[i].x, out[i].y);
    }
    return {minX, minY, maxX, maxY, false};
}

inline BoundingBox PatternOutputBox(std::span<const OutputNode> out, int outputKind)
{
    return PatternOutputBox(out, outputKind, [](const OutputNode&) {});
}

int Plain(std::span<const PathNode> path, int lineType, std::vector<OutputNode>& out);
// The pattern Regenerate draws figures of the line type with in display
// mode 2 (LinetypeKind Wave, Tear or Mixed) and its values; 0 when they are
// drawn plain. Read from the linked line-type table without making the line
// type current, so that a caller may keep it for every line of the type.
int LinePattern(int lineType, PatternValues& values);
// A straight line from start to end of a line type that draws that pattern
// (LinePattern's answer), put out in display mode 2 as a display list puts
// out the line's figure (DisplayList::Regenerate): its records (out emptied
// first), the box of its path, and the output kind; None, nothing put out,
// for pattern 0. For a caller keeping records in its own form: the box the
// figure is drawn in is the path's united with PatternOutputBox of the
// records.
int PatternedLine(const die::coord& start, const die::coord& end, int lineType, int pattern,
                  const PatternValues& values, std::vector<OutputNode>& out, BoundingBox& pathBox);
int Bridged(std::span<const PathNode> path, std::span<const DisplayBridge> bridges, int lineType,
            std::vector<OutputNode>& out);
int PlainArc(const DisplayFigure& arc, std::vector<OutputNode>& out);
int BridgedArc(const DisplayFigure& arc, std::vector<OutputNode>& out);

} // namespace FigureOutput
