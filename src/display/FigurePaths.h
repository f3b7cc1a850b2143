#pragma once
// The paths and boxes of display figures, built when a figure is closed.
//   line: start (length 0), end (length = the distance);
//   curve: fitted and flattened (CurveFitter); fewer than 3 points give
//          straight segments;
//   arc: centre, (radius, 0), start, all of length 0, then the end whose
//        length is the arc length;
//   ellipse: sampled from the start vector backwards to the end vector;
//   text: the glyph paths of the characters, one advance per character.
#include "display/DisplayList.h"
#include "geometry/ArcSweep.h"

#include <array>
#include <span>
#include <vector>

namespace FigurePaths {

// Replaces the figure's path by the one its kind and points give; figures of
// other kinds get no path.
void BuildPath(DisplayFigure& figure);
// The figure's box: for an arc its end points and the axis points on its
// sweep, for every other kind its path nodes.
void BuildBox(DisplayFigure& figure);

// A straight line's path: the start (length 0), then the end.
std::array<PathNode, 2> LinePath(const die::coord& start, const die::coord& end);
// The box of a path's nodes (a figure's box for every kind but an arc).
BoundingBox PathBox(std::span<const PathNode> path);

// The arc of an arc figure (centre, start, end); nothing for fewer points.
Geom::ArcSweep ArcOf(const DisplayFigure& arc);

// The arc as a polyline with a point every 2°, from the start backwards to
// exactly the end, each point with its distance from the previous one.
std::vector<PathNode> ArcPolyline(const DisplayFigure& arc);

} // namespace FigurePaths
