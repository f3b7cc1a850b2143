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

#include <span>
#include <vector>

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

int Plain(std::span<const PathNode> path, int lineType, std::vector<OutputNode>& out);
// A straight line from start to end of a line type that draws a pattern,
// put out in display mode 2 as a display list puts out the line's figure
// (DisplayList::Regenerate): its records (out emptied first) and the box
// they are drawn in, and the output kind; None, nothing put out, for a line
// type without a pattern. For a caller keeping records in its own form.
int PatternedLine(const die::coord& start, const die::coord& end, int lineType, std::vector<OutputNode>& out,
                  BoundingBox& drawn);
int Bridged(std::span<const PathNode> path, std::span<const DisplayBridge> bridges, int lineType,
            std::vector<OutputNode>& out);
int PlainArc(const DisplayFigure& arc, std::vector<OutputNode>& out);
int BridgedArc(const DisplayFigure& arc, std::vector<OutputNode>& out);

} // namespace FigureOutput
