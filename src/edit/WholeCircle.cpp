#include "edit/WholeCircle.h"

#include "section/Section.h"

#include "element/Arc.h"
#include "element/Ellipse.h"
#include "element/NodeTable.h"
#include "geometry/Angle.h"
#include "geometry/GeomConstants.h"

#include <cmath>
#include <memory>
#include <utility>

namespace {

// The centre of a circle or an ellipse, about which both run clockwise by
// polar angle; none for anything else or while a node is missing.
std::optional<die::coord> CentreOf(CElement& curve)
{
    CArc::Circle circle;
    if (auto* arc = dynamic_cast<CArc*>(&curve); arc && arc->GetCircle(circle))
        return circle.centre;
    double phi = 0.0;
    double a = 0.0;
    double b = 0.0;
    die::coord centre;
    if (auto* ellipse = dynamic_cast<CEllipse*>(&curve); ellipse && ellipse->GetGeometry(phi, a, b, centre))
        return centre;
    return std::nullopt;
}

// The start and end of the stretch that stays (see TrimWholeCircle).
std::pair<die::coord, die::coord> WholeCircleStretch(const CElement& curve, CElement& other, const die::coord& at,
                                                     std::optional<bool> clockwise, const die::coord& pick)
{
    // A copy of its own: the crossings are worked out on the element.
    const std::unique_ptr<CElement> whole = Section::CreateElement(curve);
    const std::optional<die::coord> centre = whole ? CentreOf(*whole) : std::nullopt;
    if (!centre)
        return {at, at};
    const auto direction = [&](const die::coord& p) { return std::atan2(p.y - centre->y, p.x - centre->x); };
    // How far round from `at` clockwise, the circle's own way.
    const auto round = [&](const die::coord& p) { return Angle::Normalize(direction(at) - direction(p)); };
    whole->ClearCrossPoints();
    whole->IntersectWith(other);
    whole->StoreCrossPoints(other);
    std::optional<die::coord> next;
    std::optional<die::coord> previous;
    double ahead = 0.0;
    double back = 0.0;
    for (const CrossPoint& p : whole->GetCrossPoints()) {
        const die::coord q{p.x, p.y};
        if (NodeTable::PositionsMerge(q, at))
            continue;
        const double d = round(q);
        if (!next || d < ahead) {
            next = q;
            ahead = d;
        }
        if (!previous || Geom::kTwoPi - d < back) {
            previous = q;
            back = Geom::kTwoPi - d;
        }
    }
    whole->ClearCrossPoints();
    if (!next)
        return {at, at};
    const bool forward = clockwise ? *clockwise : round(pick) <= ahead;
    return forward ? std::pair{at, *next} : std::pair{*previous, at};
}

} // namespace

namespace edit {

void TrimWholeCircle(Section& section, CElement& curve, const CElement& whole, CElement& other, const die::coord& at,
                     std::optional<bool> clockwise, const die::coord& pick)
{
    const auto [from, to] = WholeCircleStretch(whole, other, at, clockwise, pick);
    const int start = section.GetNodeTable()->AddPoint(from.x, from.y, true);
    const int end = section.GetNodeTable()->AddPoint(to.x, to.y, true);
    if (auto* ellipse = dynamic_cast<CEllipse*>(&curve)) {
        ellipse->SetStartNode(start);
        ellipse->SetEndNode(end);
    } else {
        curve.SetNode(0, start);
        curve.SetNode(1, end);
    }
    curve.Recalculate();
}

} // namespace edit
