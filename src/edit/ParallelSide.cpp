// The sign of a parallel's offset: the side of the element on which the
// user clicked.
#include "edit/Constructions.h"

#include "section/Section.h"

#include "element/Arc.h"
#include "element/Ellipse.h"
#include "element/Line.h"
#include "element/Spline.h"
#include "geometry/GeomBasics.h"
#include "geometry/GeomConstants.h"
#include "support/Log.h"

#include <algorithm>
#include <cmath>

namespace {

// A run or rise of exactly 0 counts as this in the line's slope.
constexpr double kZeroDelta = 0.00001;

double LineSide(const die::coord& s, const die::coord& e, const die::coord& q, double result, int mode)
{
    const double dx = e.x - s.x;
    const double dy = e.y - s.y;
    const double m = (dy == 0.0 ? kZeroDelta : dy) / (dx == 0.0 ? kZeroDelta : dx);
    const double c = e.y - m * e.x;
    const double yOnLine = c + m * q.x;
    switch (mode) {
    case 1: {
        if (q.y < yOnLine)
            result = -result;
        const double direction = Geom::VectorAngle(dy, dx);
        if (direction > Geom::kHalfPi && direction < Geom::kThreeHalfPi)
            result = -result;
        return result;
    }
    case 2:
        return q.x < (q.y - c) / m ? -result : result;
    case 3:
        return q.y < yOnLine ? -result : result;
    default:
        return result;
    }
}

} // namespace

namespace edit {

double GetParDist(const Section& section, CElement* element, double x, double y, double distance, int mode)
{
    Log::TheLog().Write("Section::GetParDist( CElement* ... )", Log::Section);
    // Only the magnitude of the given distance is used; each branch below chooses the sign from
    // the click.
    double result = std::fabs(distance);
    const die::coord q(x, y);
    if (const auto* line = dynamic_cast<const CLine*>(element))
        return LineSide(section.Point(line->GetStartNode()), section.Point(line->GetEndNode()), q, result, mode);
    if (const auto* arc = dynamic_cast<const CArc*>(element)) {
        const die::coord centre = section.Point(arc->GetCenterNode());
        const double radius = die::distance(section.Point(arc->GetStartNode()), centre);
        if (die::distance(q, centre) < radius)
            result = -result;
        // A click inside the circle offsets inwards, unless that would use up the radius. For
        // example, with radius 5 and distance 7, the value −7 gives 5 − 7 ≤ 0 and is flipped back
        // to 7.
        if (radius + result <= 0.0)
            result = -result;
        return result;
    }
    if (auto* spline = dynamic_cast<CSpline*>(element)) {
        // The samples are recalculated before the nearest one is looked up, so the side is judged
        // against the current curve.
        spline->Recalculate();
        const int k = spline->FindNearestSampleSegment(x, y);
        const auto& samples = spline->GetSamples();
        // With no usable sample segment, the magnitude is returned unsigned.
        if (k < 0 || k + 1 >= static_cast<int>(samples.size()))
            return result;
        const die::coord d = samples[static_cast<std::size_t>(k) + 1] - samples[static_cast<std::size_t>(k)];
        const die::coord w = samples[static_cast<std::size_t>(k)] - q;
        // The cross product of the segment's direction with (sample − click) is positive when the
        // click lies to the right of the walk, and that side is negative.
        return d.x * w.y - d.y * w.x > 0.0 ? -result : result;
    }
    if (auto* ellipse = dynamic_cast<CEllipse*>(element)) {
        die::coord f1;
        die::coord f2;
        const double major = ellipse->GetFoci(f1.x, f1.y, f2.x, f2.y);
        // Points whose distances to the two foci sum below the value GetFoci returns count as
        // inside.
        if (die::distance(q, f1) + die::distance(q, f2) < major)
            result = -result;
        const die::coord centre = section.Point(ellipse->GetCentreNode());
        const double nearest = std::min(die::distance(centre, section.Point(ellipse->GetMajorNode())),
                                        die::distance(centre, section.Point(ellipse->GetMinorNode())));
        // An inward offset reaching the shorter of the two centre-to-axis-node distances is
        // flipped outwards.
        if (nearest + result <= 0.0)
            result = -result;
        return result;
    }
    return result;
}

} // namespace edit
