#include "edit/WholeCircle.h"

#include "section/Section.h"

#include "element/Arc.h"
#include "element/NodeTable.h"
#include "geometry/Angle.h"
#include "geometry/GeomConstants.h"

#include <cmath>
#include <memory>
#include <utility>

namespace {

// The start and end of the stretch that stays (see TrimWholeCircle).
std::pair<die::coord, die::coord> WholeCircleStretch(const CArc& circle, CElement& other, const die::coord& at,
                                                     std::optional<bool> clockwise, const die::coord& pick)
{
    // A copy of its own: the crossings are worked out on the element.
    const std::unique_ptr<CElement> probe = Section::CreateElement(circle);
    auto* whole = dynamic_cast<CArc*>(probe.get());
    CArc::Circle shape;
    if (!whole || !whole->GetCircle(shape))
        return {at, at};
    const auto direction = [&](const die::coord& p) { return std::atan2(p.y - shape.centre.y, p.x - shape.centre.x); };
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

void TrimWholeCircle(Section& section, CArc& arc, const CArc& whole, CElement& other, const die::coord& at,
                     std::optional<bool> clockwise, const die::coord& pick)
{
    const auto [from, to] = WholeCircleStretch(whole, other, at, clockwise, pick);
    arc.SetNode(0, section.GetNodeTable()->AddPoint(from.x, from.y, true));
    arc.SetNode(1, section.GetNodeTable()->AddPoint(to.x, to.y, true));
    arc.Recalculate();
}

} // namespace edit
