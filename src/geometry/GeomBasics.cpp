/*
 * Plane-geometry helpers over raw doubles and die::coord. They cover direction angles, triangle
 * side checks, point-to-segment tests, line intersection, arc membership and a scale-rotate
 * transform. Angles are radians counterclockwise from +x, and VectorAngle keeps them in [0, 2π).
 * The arc tests build a Sweep with sweepOf, widening the start direction forward and the end
 * direction back, then holds compares the point's VectorAngle against it. ArcSweepTest stores one
 * sweep so repeated Holds calls skip recomputing the end directions.
 */
#include "geometry/GeomBasics.h"

#include "geometry/GeomConstants.h"

#include <algorithm>
#include <cmath>

namespace Geom {

double VectorAngle(double dy, double dx)
{
    // A zero vector (dx = dy = 0) also lands here and gives π/2.
    if (dx == 0.0)
        return dy >= 0.0 ? kHalfPi : kThreeHalfPi;
    // Along the x axis what the arc tangent below gives, without it.
    if (dy == 0.0 && dx > 0.0)
        return 0.0;
    if (dy == 0.0 && dx < 0.0)
        return kPi;
    // a is the reference angle in [0, π/2]; the signs pick the quadrant, e.g. dy = −1, dx = 1
    // gives a = π/4 and returns 7π/4.
    const double a = std::atan2(std::fabs(dy), std::fabs(dx));
    if (dx > 0.0)
        return dy >= 0.0 ? a : kTwoPi - a;
    return dy >= 0.0 ? kPi - a : kPi + a;
}

double AngleBetween(double a, double b)
{
    // d is the counterclockwise turn from a to b, folded to [0, π]; e.g. a = 350°, b = 10° gives d
    // = 20°.
    const double d = a <= b ? b - a : b + kTwoPi - a;
    return d > kPi ? std::fabs(kTwoPi - d) : std::fabs(d);
}

double TriangleArea(double a, double b, double c)
{
    // Heron's formula; a product at or below zero, for flat or impossible sides, yields area 0.
    const double s = (a + b + c) / 2.0;
    const double product = s * (s - a) * (s - b) * (s - c);
    return product > 0.0 ? std::sqrt(product) : 0.0;
}

int SidesFormTriangle(double a, double b, double c)
{
    const double eps = 1e-6;
    // Triangle inequality with 1e-6 slack, so flat triangles (3, 4, 7) still count.
    return (a <= b + c + eps && b <= c + a + eps && c <= b + a + eps) ? 1 : 0;
}

bool PointsDiffer(const die::coord& a, const die::coord& b)
{
    return !(std::fabs(a.x - b.x) < 1e-6 && std::fabs(a.y - b.y) < 1e-6);
}

bool IsPointInRect(double x, double y, double minX, double minY, double maxX, double maxY)
{
    return minX <= x && x <= maxX && minY <= y && y <= maxY;
}

bool IsPointBetween(double px, double py, double ax, double ay, double bx, double by, double tolerance)
{
    const double ab = std::hypot(bx - ax, by - ay);
    const double pa = std::hypot(ax - px, ay - py);
    const double pb = std::hypot(bx - px, by - py);
    // P passes when it lies inside the ellipse with foci A and B whose string length is |AB| +
    // tolerance; tolerance 0 leaves only the segment itself, up to rounding.
    return !(ab + tolerance < pa + pb);
}

die::coord NearestOnSegment(const die::coord& p, const die::coord& a, const die::coord& b)
{
    const die::coord d = b - a;
    const double len2 = d.LengthSquared();
    // t is the projection of P onto AB, clamped to the segment; a zero-length segment returns A.
    const double t = len2 > 0.0 ? std::clamp(die::dot(p - a, d) / len2, 0.0, 1.0) : 0.0;
    return a + d * t;
}

double IntersectParam(double d1x, double d1y, double qx, double qy, double d2x, double d2y)
{
    // Returns t with Q + t·D2 on the line along D1 through the origin; for vertical D1 that is
    // simply where x reaches 0.
    if (d1x == 0.0)
        return d2x == 0.0 ? 0.0 : -qx / d2x;
    // −cross(D1, Q) / cross(D1, D2); the cross products stay finite where the
    // slope form d1y / d1x would overflow for a nearly vertical D1.
    const double denominator = d1x * d2y - d1y * d2x;
    // Parallel lines give 0.
    if (denominator == 0.0)
        return 0.0;
    const double t = -(d1x * qy - d1y * qx) / denominator;
    return std::isfinite(t) ? t : 0.0;
}

int SnapResultCode(int found)
{
    return found != 0 ? 812 : 813;
}

namespace {

// Reduces by whole turns while above 2π (a value of exactly 2π stays).
double reduceAboveTurn(double a)
{
    // fmod first keeps the loop short for huge angles.
    if (a > 64.0 * kTwoPi)
        a = std::fmod(a, kTwoPi);
    while (a > kTwoPi)
        a -= kTwoPi;
    return a;
}

// Raises by whole turns while below 0.
double raiseBelowZero(double a)
{
    if (a < -64.0 * kTwoPi)
        a = std::fmod(a, kTwoPi);
    while (a < 0.0)
        a += kTwoPi;
    return a;
}

// The sweep test with the ends' directions widened by the angle.
struct Sweep {
    bool full;
    double a;
    double b;
};

// The ends' directions are worked out unless given.
Sweep sweepOf(double cx, double cy, double sx, double sy, double ex, double ey, double widening,
              const ArcDirections* directions = nullptr)
{
    // Coinciding ends make a full circle.
    if (sx == ex && sy == ey)
        return {true, 0.0, 0.0};
    const double a = directions != nullptr ? directions->start : VectorAngle(sy - cy, sx - cx);
    const double b = directions != nullptr ? directions->end : VectorAngle(ey - cy, ex - cx);
    // The arc runs clockwise from start to end: start 90°, end 0° accepts [0°, 90°]; start 0°, end
    // 90° accepts the other three quarters.
    return {false, reduceAboveTurn(a + widening), raiseBelowZero(b - widening)};
}

bool holds(const Sweep& sweep, double cx, double cy, double px, double py)
{
    if (sweep.full)
        return true;
    const double a = sweep.a;
    const double b = sweep.b;
    const double w = VectorAngle(py - cy, px - cx);
    // Only the exact direction passes.
    if (a == b)
        return w == a;
    if (a > b)
        return b <= w && w <= a;
    return w <= a || w >= b;
}

// The widening of the ends by a tolerance that is a length at the arc's
// radius; a zero radius widens nothing.
double wideningAt(double radius, double tolerance)
{
    if (tolerance == 0.0)
        return 0.0;
    // Tolerance over radius is the angle that arc length spans; tolerance 0.5 at radius 10 widens
    // each end by 0.05 rad.
    return radius > 0.0 && std::isfinite(tolerance / radius) ? tolerance / radius : 0.0;
}

// wideningAt the start's distance from the centre; worked out only for a
// tolerance.
double wideningOf(double cx, double cy, double sx, double sy, double tolerance)
{
    return tolerance == 0.0 ? 0.0 : wideningAt(std::hypot(sx - cx, sy - cy), tolerance);
}

} // namespace

bool IsOnArcSweep(double cx, double cy, double sx, double sy, double ex, double ey, double px, double py,
                  double tolerance)
{
    return holds(sweepOf(cx, cy, sx, sy, ex, ey, wideningOf(cx, cy, sx, sy, tolerance)), cx, cy, px, py);
}

ArcSweepTest::ArcSweepTest(double cx, double cy, double sx, double sy, double ex, double ey, double tolerance)
    : ArcSweepTest(cx, cy, sx, sy, ex, ey, tolerance, std::hypot(sx - cx, sy - cy), nullptr)
{
}

ArcSweepTest::ArcSweepTest(double cx, double cy, double sx, double sy, double ex, double ey, double tolerance,
                           double radius, const ArcDirections* directions)
    : cx_(cx), cy_(cy)
{
    // Computed once; Holds only measures the point's direction.
    const Sweep sweep = sweepOf(cx, cy, sx, sy, ex, ey, wideningAt(radius, tolerance), directions);
    fullCircle_ = sweep.full;
    a_ = sweep.a;
    b_ = sweep.b;
}

bool ArcSweepTest::Holds(double px, double py) const
{
    return holds({fullCircle_, a_, b_}, cx_, cy_, px, py);
}

bool IsOnArcSweepStrict(double cx, double cy, double sx, double sy, double ex, double ey, double px,
                        double py, double /*tolerance*/)
{
    // The tolerance is ignored and the ends are not widened.
    return holds(sweepOf(cx, cy, sx, sy, ex, ey, 0.0), cx, cy, px, py);
}

int ScaleRotatePoint(double& x, double& y, double cx, double cy, double angleDegrees, double sx, double sy,
                     bool inverse)
{
    const double alpha = DegToRad(angleDegrees);
    // Forward: scale about the origin, rotate by the angle, then shift to the centre.
    if (!inverse) {
        const double px = x * sx;
        const double py = y * sy;
        const double r = std::hypot(px, py);
        const double theta = std::atan2(py, px);
        x = cx + r * std::cos(theta + alpha);
        y = cy + r * std::sin(theta + alpha);
        return 0;
    }
    // A zero scale cannot be undone, so the point is left unchanged and −1 is returned.
    if (sx == 0.0 || sy == 0.0)
        return -1;
    const double px = x - cx;
    const double py = y - cy;
    const double r = std::hypot(px, py);
    const double theta = std::atan2(py, px);
    x = r * std::cos(theta - alpha) / sx;
    y = r * std::sin(theta - alpha) / sy;
    return 0;
}

} // namespace Geom
