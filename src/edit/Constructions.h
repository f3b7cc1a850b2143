#pragma once
// Constructions the shape and geometry commands finish with
// (Constructions.cpp), and the signed distance of a parallel
// (ParallelSide.cpp). What they make is recorded into the transaction
// passed in.
#include "geometry/Coord.h"

class CElement;
class Section;
class UndoTransaction;

namespace edit {

constexpr int kTextRectangle = 59;

// A line of the length from the corner of two lines along the bisector
// of the angle the picks select (the ends towards the picks, as a fillet
// keeps them). Nothing for a length not above 0, not two lines, or lines
// that never meet.
void AddAngleBisector(Section& section, CElement* first, CElement* second, double x1, double y1, double x2,
                      double y2, double length, UndoTransaction& tx);
// A regular polygon of the edges (at least 3) and side length about the
// centre, its first edge below the centre and horizontal at rotation 0
// (degrees); its lines selected when asked.
void AddPolygon(Section& section, double cx, double cy, int edges, double side, double rotation, bool select,
                UndoTransaction& tx);
// Whether a rectangle of the sides and angle can be made: both sides above
// 0, the angle finite.
bool RectangleFits(double width, double height, double angle);
// A rectangle about the centre, its corners rounded by the radius (at
// most half the smaller side), turned about the centre by the angle
// (degrees, counterclockwise): four sides, then four corner arcs; the
// user's rectangle is one step of its own (kTextRectangle). False, nothing
// made, when it does not fit (RectangleFits).
bool AddRectByCenter(Section& section, const die::coord& centre, double width, double height, double radius,
                     double angle, UndoTransaction& tx);
// The offset distance for a parallel of the element, signed by the side
// of it where (x, y) lies: mode 1 positive on the left of a line's
// direction, 2 on the right of it in x, 3 above it; an arc or an ellipse
// positive outside (an inward offset that would reach the centre turns
// outward), a spline positive on the left of its course.
double GetParDist(const Section& section, CElement* element, double x, double y, double distance, int mode);

} // namespace edit
