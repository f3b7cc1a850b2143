// Constructions that the shape and geometry commands finish with: the angle
// bisector of two lines, the regular polygon and the rectangle by its centre.
#include "edit/Constructions.h"

#include "section/Section.h"

#include "element/Element.h"
#include "element/Line.h"
#include "geometry/Angle.h"
#include "geometry/EditLines.h"
#include "geometry/GeomBasics.h"
#include "geometry/GeomConstants.h"
#include "geometry/GeomLinesCircles.h"
#include "section/UndoTransaction.h"
#include "support/Log.h"

#include <algorithm>
#include <cmath>

namespace edit {

void AddAngleBisector(Section& section, CElement* first, CElement* second, double x1, double y1, double x2, double y2,
                      double length, UndoTransaction& /*tx*/)
{
    Log::TheLog().Write("Section::AddAngleBisector( CElement* ... )", Log::Section);
    const auto* line1 = dynamic_cast<const CLine*>(first);
    const auto* line2 = dynamic_cast<const CLine*>(second);
    // The test is written as !(length > 0.0) so that a NaN length is refused as well as zero and
    // negative ones. Picking one element twice gives no angle.
    if (!(length > 0.0) || line1 == nullptr || line2 == nullptr || first == second)
        return;
    const die::coord s1 = section.Point(line1->GetStartNode());
    const die::coord e1 = section.Point(line1->GetEndNode());
    const die::coord s2 = section.Point(line2->GetStartNode());
    const die::coord e2 = section.Point(line2->GetEndNode());
    die::coord p;
    if (Geom::SolveLineLine(s1.x, s1.y, e1.x, e1.y, s2.x, s2.y, e2.x, e2.y, p.x, p.y) == 0)
        return; // the lines never meet
    // The infinite lines meet at p. Of each line, the end that a fillet at p would keep for that
    // pick marks the arm of the angle that is bisected.
    const die::coord kept1 = Geom::FilletKeepsStart(p, s1, e1, {x1, y1}) ? s1 : e1;
    const die::coord kept2 = Geom::FilletKeepsStart(p, s2, e2, {x2, y2}) ? s2 : e2;
    const double thetaA = Geom::VectorAngle(kept1.y - p.y, kept1.x - p.x);
    const double thetaB = Geom::VectorAngle(kept2.y - p.y, kept2.x - p.x);
    // Delta is the counterclockwise turn from arm A to arm B, in [0, 2π). For example, thetaA = 0
    // and thetaB = 3π/2 give delta = 3π/2.
    double delta = thetaB >= thetaA ? thetaB - thetaA : thetaB + Geom::kTwoPi - thetaA;
    // Past π, the smaller angle runs the other way, from B to A. In the example, delta becomes π/2
    // and the bisector is 0 − π/4.
    const bool reversed = delta > Geom::kPi;
    if (reversed)
        delta = Geom::kTwoPi - delta;
    double bisector = (reversed ? thetaA : thetaB) - delta / 2.0;
    // This wraps the bisector into [0, 2π), so the example's −π/4 becomes 7π/4, between the two
    // arms.
    if (bisector < 0.0)
        bisector += Geom::kTwoPi;
    (void)section.AddLine3(p.x, p.y, p.x + length * std::cos(bisector), p.y + length * std::sin(bisector), true,
                   section.CurrentLineType()); // refuses a point no node can hold
}

void AddPolygon(Section& section, double cx, double cy, int edges, double side, double rotation, bool select,
                UndoTransaction& /*tx*/)
{
    Log::TheLog().Write("Section::AddPolygon( double ... )", Log::Section);
    if (edges < 3 || !(side > 0.0) || !std::isfinite(rotation))
        return;
    // Alpha is half the angle that one edge subtends at the centre.
    const double alpha = Geom::kPi / edges;
    // The circumradius is side / (2·sin(π/n)). A square of side 2 gives about 1.414.
    const double radius = side / std::sin(alpha) * 0.5;
    const double step = Geom::kTwoPi / edges;
    // The first vertex sits at 3π/2 − alpha and the next at 3π/2 + alpha, symmetric about straight
    // down. For a square these are 5π/4 and 7π/4, so at rotation 0 the first edge is horizontal
    // below the centre.
    double from = Angle::Normalize(Geom::DegToRad(rotation) + (Geom::kThreeHalfPi - alpha));
    for (int i = 0; i < edges; ++i) {
        const double to = Angle::Normalize(from + step);
        const ElementIterator line =
            section.AddLine3(cx + radius * std::cos(from), cy + radius * std::sin(from), cx + radius * std::cos(to),
                     cy + radius * std::sin(to), true, section.CurrentLineType());
        // AddLine3 gives the end iterator when it refuses a line. Only lines that were made get
        // selected.
        if (select && line.NotEqual(section.end()))
            line.Get()->SetSelection(1);
        from = to;
    }
}

bool RectangleFits(double width, double height, double angle)
{
    // A NaN width or height fails the comparisons, so it is refused too.
    return width > 0.0 && height > 0.0 && std::isfinite(angle);
}

bool AddRectByCenter(Section& section, const die::coord& centre, double width, double height, double radius,
                     double angle, UndoTransaction& /*tx*/)
{
    Log::TheLog().Write("Section::AddRectByCenter( const die::coord& ... )", Log::Section);
    if (!RectangleFits(width, height, angle))
        return false;
    // A negative radius means square corners. A larger one is clamped to half the smaller side:
    // width 10, height 4 and radius 3 give r = 2.
    const double r = radius < 0.0 ? 0.0 : std::min(radius, std::min(width, height) / 2.0);
    const double left = -width / 2.0;
    const double right = width / 2.0;
    const double bottom = -height / 2.0;
    const double top = height / 2.0;
    // Offsets from the centre turned by the angle (degrees, counterclockwise).
    const double c = std::cos(Geom::DegToRad(angle));
    const double s = std::sin(Geom::DegToRad(angle));
    // This maps an offset, taken before turning, through the rotation matrix onto the drawing.
    const auto at = [&](double x, double y) { return die::coord(centre.x + x * c - y * s, centre.y + x * s + y * c); };
    const auto line = [&](double x1, double y1, double x2, double y2, int lineType) {
        const die::coord a = at(x1, y1);
        const die::coord b = at(x2, y2);
        // A side that the corners use up entirely is refused as a point.
        (void)section.AddLine3(a.x, a.y, b.x, b.y, true, lineType);
    };
    const auto arc = [&](double cx, double cy, double sx, double sy, double ex, double ey, int lineType) {
        const die::coord m = at(cx, cy);
        const die::coord a = at(sx, sy);
        const die::coord b = at(ex, ey);
        (void)section.AddArc3(m.x, m.y, a.x, a.y, b.x, b.y, true, lineType);
    };
    const int lineType = section.CurrentLineType();
    // Each side is shortened by r at both ends. With r = 2 and height 4, the left and right sides
    // shrink to a point and are not made.
    line(left, bottom + r, left, top - r, lineType);
    line(left + r, top, right - r, top, lineType);
    line(right, top - r, right, bottom + r, lineType);
    line(right - r, bottom, left + r, bottom, lineType);
    if (r > 0.0) {
        // Corner arcs take the arc line type, while the sides take the line type.
        const int arcType = section.CurrentArcLineType();
        // Each arc is centred r inside both sides at its corner. It runs between the two side ends
        // that meet there.
        arc(left + r, bottom + r, left + r, bottom, left, bottom + r, arcType);
        arc(left + r, top - r, left, top - r, left + r, top, arcType);
        arc(right - r, top - r, right - r, top, right, top - r, arcType);
        arc(right - r, bottom + r, right, bottom + r, right - r, bottom, arcType);
    }
    // True is returned once the size fits, even when some sides were refused as points.
    return true;
}

} // namespace edit
