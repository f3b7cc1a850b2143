#include "geometry/Coord.h"

#include "geometry/Angle.h"

#include <cmath>

namespace die {

coord& coord::FromPolar(const Angle& a, double length)
{
    x = length * std::cos(a.Radians());
    y = length * std::sin(a.Radians());
    return *this;
}

double coord::Length() const
{
    return std::hypot(x, y);
}

coord coord::Normalized() const
{
    const double len = Length();
    if (!(len > 0.0))
        return *this;
    return {x / len, y / len};
}

coord coord::WithLength(double length) const
{
    const double len = Length();
    if (!(len > 0.0))
        return *this;
    const double f = length / len;
    return {x * f, y * f};
}

coord coord::ComplexProduct(const coord& q) const
{
    return {q.x * x - q.y * y, q.y * x + q.x * y};
}

double distance(const coord& a, const coord& b)
{
    return (a - b).Length();
}

bool farther(const coord& a, const coord& b, const coord& p)
{
    // A distance is at least the larger coordinate difference and at most
    // their sum (within a rounding step, well inside the factor 1.5); with a
    // difference that is not finite only the distances tell.
    const double ax = std::abs(a.x - p.x);
    const double ay = std::abs(a.y - p.y);
    const double bx = std::abs(b.x - p.x);
    const double by = std::abs(b.y - p.y);
    if (std::isfinite(ax + ay + bx + by)) {
        if (ax > 1.5 * (bx + by) || ay > 1.5 * (bx + by))
            return true;
        if (bx > 1.5 * (ax + ay) || by > 1.5 * (ax + ay))
            return false;
    }
    return distance(a, p) > distance(b, p);
}

} // namespace die
