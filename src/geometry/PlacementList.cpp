#include "geometry/PlacementList.h"

#include "geometry/Angle.h"

#include <cmath>

void PlacementList::Add(const die::coord& point, double angle, int instance)
{
    const double normalised = Angle::Normalize(angle);
    placements_.push_back({point.x, point.y, std::cos(normalised), std::sin(normalised), normalised, instance});
}

Placement TurnAbout(const die::coord& centre, double angle)
{
    // A turn about the origin followed by the shift that brings the centre
    // back.
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double normalised = Angle::Normalize(angle);
    return {centre.x - (c * centre.x - s * centre.y), centre.y - (s * centre.x + c * centre.y), std::cos(normalised),
            std::sin(normalised), normalised, 0};
}
