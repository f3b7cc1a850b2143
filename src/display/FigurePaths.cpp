#include "display/FigurePaths.h"

#include "geometry/Angle.h"
#include "geometry/CurveFitter.h"
#include "geometry/GeomConstants.h"

#include <algorithm>
#include <cmath>

namespace FigurePaths {

void BuildTextPath(DisplayFigure& figure); // FigureTextPath.cpp

namespace {

// A sampled sweep's step that reaches its end but for rounding is left to
// the end node: taken as well it would be a step of no real length, which
// the patterns read as a new stroke (length 0) or turn by its direction
// (rounding noise).
constexpr double kSameAngle = 1e-9;

double DirectionOf(const die::coord& v)
{
    return Angle().FromVector(v).Radians();
}

void AppendNode(std::vector<PathNode>& path, const die::coord& p, bool startsStroke)
{
    double length = 0.0;
    if (!startsStroke && !path.empty())
        length = std::hypot(p.x - path.back().x, p.y - path.back().y);
    path.push_back({p.x, p.y, length});
}

void BuildLinePath(DisplayFigure& f)
{
    if (f.points.size() < 2)
        return;
    const std::array<PathNode, 2> path = LinePath(f.points[0], f.points[1]);
    f.path.assign(path.begin(), path.end());
}

// Three points or more are fitted; fewer cannot be, and are joined by
// straight segments.
void BuildCurvePath(DisplayFigure& f)
{
    if (f.points.size() < 3) {
        for (std::size_t i = 0; i < f.points.size(); ++i)
            AppendNode(f.path, f.points[i], i == 0);
        return;
    }
    CurveFitter fitter(f.points, f.resolution);
    fitter.Flatten(f.path, DisplayList::MaxPathNodes);
    fitter.ReleaseArrays();
}

void BuildArcPath(DisplayFigure& f)
{
    if (f.points.size() < 3)
        return;
    const Geom::ArcSweep arc = ArcOf(f);
    f.path.push_back({arc.centre.x, arc.centre.y, 0.0});
    f.path.push_back({arc.radius, 0.0, 0.0});
    f.path.push_back({arc.start.x, arc.start.y, 0.0});
    f.path.push_back({arc.end.x, arc.end.y, arc.Length()});
}

// The parametric angle of the point whose polar angle in the ellipse's own
// frame is theta, for semi-axes a ≥ b along the frame's x.
double ParametricAngle(double theta, double e2)
{
    const double c = std::cos(theta);
    // On the major axis of an ellipse so flat that e² rounds to 1 the ratio
    // would be 0/0; the parametric angle there is the polar one.
    const double d = 1.0 - e2 * c * c;
    const double ratio = d > 0.0 ? (1.0 - e2) / d : 1.0;
    double t = std::acos(std::clamp(c * std::sqrt(ratio), -1.0, 1.0));
    if (theta > Geom::kPi)
        t = Geom::kTwoPi - t;
    return t;
}

void BuildEllipsePath(DisplayFigure& f)
{
    if (f.points.size() < 5)
        return;
    const die::coord centre = f.points[0];
    const die::coord axis = f.points[1];
    const double r1 = std::fabs(f.points[2].x);
    const double r2 = std::fabs(f.points[2].y);
    // Into the ellipse's own frame: turned back by the axis direction.
    const die::coord backTurn(axis.x, -axis.y);
    double ts = DirectionOf(f.points[3].ComplexProduct(backTurn));
    double te = DirectionOf(f.points[4].ComplexProduct(backTurn));

    if (r1 > 0.0 && r2 > 0.0) {
        const double a = std::max(r1, r2);
        const double b = std::min(r1, r2);
        const double e2 = 1.0 - (b * b) / (a * a);
        const bool swapped = r1 < r2;
        if (swapped) {
            ts = Angle::Normalize(ts + Geom::kHalfPi);
            te = Angle::Normalize(te + Geom::kHalfPi);
        }
        ts = ParametricAngle(ts, e2);
        te = ParametricAngle(te, e2);
        if (swapped) {
            ts = Angle::Normalize(ts - Geom::kHalfPi);
            te = Angle::Normalize(te - Geom::kHalfPi);
        }
    } else {
        ts = te = 0.0;
    }

    const double sweep = te == ts ? Geom::kTwoPi : Angle::Normalize(ts - te);
    const auto pointAt = [&](double t) {
        const double c = r1 * std::cos(t);
        const double s = r2 * std::sin(t);
        return die::coord(centre.x + c * axis.x - s * axis.y, centre.y + c * axis.y + s * axis.x);
    };

    AppendNode(f.path, pointAt(ts), true);
    const int resolution = std::min(f.resolution, DisplayList::MaxPathNodes);
    if (resolution > 0) {
        const double step = sweep / (sweep * 57.29577951308232 * resolution / 360.0);
        for (int k = 1;; ++k) {
            const double t = te + sweep - k * step;
            if (!(t > te + kSameAngle))
                break;
            AppendNode(f.path, pointAt(t), false);
        }
    }
    AppendNode(f.path, pointAt(te), false);
}

} // namespace

std::array<PathNode, 2> LinePath(const die::coord& start, const die::coord& end)
{
    // The nodes AppendNode makes of the two.
    return {PathNode{start.x, start.y, 0.0}, PathNode{end.x, end.y, std::hypot(end.x - start.x, end.y - start.y)}};
}

BoundingBox PathBox(std::span<const PathNode> path)
{
    BoundingBox box;
    for (const PathNode& node : path)
        box.Extend(node.x, node.y);
    return box;
}

Geom::ArcSweep ArcOf(const DisplayFigure& f)
{
    if (f.points.size() < 3)
        return {};
    return Geom::ArcSweep::Of(f.points[0], f.points[1], f.points[2]);
}

std::vector<PathNode> ArcPolyline(const DisplayFigure& f)
{
    std::vector<PathNode> path;
    if (f.points.size() < 3)
        return path;
    const Geom::ArcSweep arc = ArcOf(f);
    const double step = Geom::kTwoPi / 180.0;
    AppendNode(path, arc.start, true);
    for (int k = 1; k * step < arc.sweep - kSameAngle; ++k) {
        const double angle = arc.startAngle - k * step;
        AppendNode(path, {arc.centre.x + arc.radius * std::cos(angle), arc.centre.y + arc.radius * std::sin(angle)},
                   false);
    }
    AppendNode(path, arc.end, false);
    return path;
}

void BuildPath(DisplayFigure& figure)
{
    figure.path.clear();
    switch (figure.kind) {
    case FigureKind::Line:
        BuildLinePath(figure);
        break;
    case FigureKind::Curve:
        BuildCurvePath(figure);
        break;
    case FigureKind::Arc:
        BuildArcPath(figure);
        break;
    case FigureKind::Ellipse:
        BuildEllipsePath(figure);
        break;
    case FigureKind::Text:
        BuildTextPath(figure);
        break;
    default:
        break;
    }
}

void BuildBox(DisplayFigure& figure)
{
    figure.box = BoundingBox();
    if (figure.kind != FigureKind::Arc) {
        figure.box = PathBox(figure.path);
        return;
    }
    if (figure.points.size() < 3)
        return;
    figure.box = ArcOf(figure).Box();
}

} // namespace FigurePaths
