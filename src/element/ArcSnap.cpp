// Snap points of an arc (its middle, and with a reference point the touching
// point of a tangent from it; asked by their keys, its end, and the points of
// its circle perpendicular to or projected from the reference point) and the
// common tangent of two arcs.
#include "element/Arc.h"

#include "element/ElementNodes.h"
#include "element/SnapChoice.h"
#include "geometry/Geom.h"
#include "geometry/Instance.h"

#include <cmath>

using ElementNodes::Position;

namespace {
// Kind keys as the caller passes them. Any (0) offers only the middle and, with a reference point,
// the tangent point; End, Perpendicular, SameX and SameY are offered only when asked by their own
// key.
struct SnapKind {
    enum : int { Any = 0, Middle = 2, End = 3, Perpendicular = 4, SameX = 5, SameY = 6, Tangent = 7 };
};

// The point r from the centre in the direction angle, in radians counter-clockwise from +x; for
// example, centre (1, 1), r 2 and angle π/2 give (1, 3).
die::coord Polar(const die::coord& centre, double r, double angle)
{
    return centre + die::coord{std::cos(angle), std::sin(angle)} * r;
}
} // namespace

// Gives 0 at once when the centre node or the current start node is missing; otherwise it gives
// what the choice stores into out.
int CArc::GetSnapPoint(int kind, double x, double y, int mode, double refX, double refY, const CInstance* instance,
                       SnapRecord* out)
{
    const double length = GetFullLength();
    CNodePoint* c = ElementNodes::NodeOf(nodeTable, GetCenterNode());
    if (!c || !currentStart)
        return 0;
    const bool any = kind == SnapKind::Any;
    SnapChoice choice(x, y);
    if (any || kind == SnapKind::Middle) {
        // The middle is found in the arc's own coordinates and then carried through the instance.
        // The later branches take the centre already placed in the instance.
        const die::coord middle = PointAlong(Position(*c), length / 2);
        choice.Offer(SnapKind::Middle, instance ? instance->Transform(middle) : middle);
    }
    // Only mode 2 uses refX and refY as a reference point.
    if (mode == 2 && (any || kind == SnapKind::Tangent)) {
        const die::coord centre = ElementNodes::PositionIn(*c, instance);
        die::coord t1;
        die::coord t2;
        // A nonzero result means tangent points were found; of the two, the one nearer the pick
        // (x, y) is offered.
        if (Geom::TangentPointsFromPoint(refX, refY, centre.x, centre.y, radius, t1.x, t1.y, t2.x, t2.y) != 0) {
            const die::coord pick{x, y};
            choice.Offer(SnapKind::Tangent, die::distance(pick, t1) < die::distance(pick, t2) ? t1 : t2);
        }
    }
    // The keys of the end point, the perpendicular and the projections: of
    // the points they name, the one nearer to (x, y).
    if (kind == SnapKind::End) {
        for (CNodePoint* end : {currentStart, currentEnd})
            if (end)
                choice.Offer(kind, ElementNodes::PositionIn(*end, instance));
    } else if (mode == 2 && (kind == SnapKind::Perpendicular || kind == SnapKind::SameX || kind == SnapKind::SameY)) {
        const die::coord centre = ElementNodes::PositionIn(*c, instance);
        const die::coord ref{refX, refY};
        if (kind == SnapKind::Perpendicular) {
            // The two points where the line from the centre through the reference meets the
            // circle, at ±radius along it. Centre (0, 0), radius 5 and ref (10, 0) give (5, 0) and
            // (-5, 0). A reference on the centre (d 0) offers nothing.
            const double d = die::distance(centre, ref);
            if (d > 0.0)
                for (double side : {1.0, -1.0})
                    choice.Offer(kind, centre + (ref - centre) * (side * radius / d));
        } else {
            // The circle's points on the vertical x = refX (SameX) or the horizontal y = refY
            // (SameY); they are not limited to the arc's sweep.
            const bool sameX = kind == SnapKind::SameX;
            const double across = sameX ? refX - centre.x : refY - centre.y;
            if (std::abs(across) <= radius) {
                // Radius 5 and across 3 give along 4, so the points are centre ± 4 along the line.
                // An across beyond the radius offers none; one equal to it offers the same point
                // twice.
                const double along = std::sqrt(radius * radius - across * across);
                for (double side : {1.0, -1.0})
                    choice.Offer(kind, sameX ? die::coord{refX, centre.y + side * along}
                                             : die::coord{centre.x + side * along, refY});
            }
        }
    }
    return choice.StoreIn(out);
}

// Touch points on this arc are scored against (x2, y2) and those on the other arc against (x1,
// y1). Writes four doubles to out and returns 1, or returns 0 when no tangent fits both sweeps.
int CArc::FindCommonTangent(CArc& other, double x1, double y1, double x2, double y2, double* out)
{
    Recalculate();
    other.Recalculate();
    Circle mine;
    Circle theirs;
    if (!GetCircle(mine) || !other.GetCircle(theirs))
        return 0;
    // S is the smaller arc (this one on equal radii), B the other.
    const bool thisIsSmall = radius <= other.radius;
    const Circle& S = thisIsSmall ? mine : theirs;
    const Circle& B = thisIsSmall ? theirs : mine;
    const die::coord pickS = thisIsSmall ? die::coord{x2, y2} : die::coord{x1, y1};
    const die::coord pickB = thisIsSmall ? die::coord{x1, y1} : die::coord{x2, y2};
    const double r1 = S.radius;
    const double r2 = B.radius;
    const double D = die::distance(S.centre, B.centre);
    // No tangent when the smaller circle lies wholly inside the larger, or when the centres
    // coincide; the second test also keeps D out of the divisions below.
    if (D + r1 < r2 || D <= 0.0)
        return 0;

    struct Tangent {
        die::coord onS;
        die::coord onB;
        bool inner;
    };
    std::vector<Tangent> tangents;
    const die::coord toB = B.centre - S.centre;
    const double phi = Geom::VectorAngle(toB.y, toB.x);
    // The clamp keeps rounding past ±1 from giving NaN. With r1 = r2 = 1, D = 4 and phi 0: alpha
    // is 0 and L is 4, so the touch points are S.centre + (0, ±1) and that point + (±4, 0)... that
    // is, (4, ±1) from S.centre.
    const double alpha = std::asin(std::clamp((r2 - r1) / D, -1.0, 1.0));
    const double L = std::sqrt(std::max(0.0, D * D - (r2 - r1) * (r2 - r1)));
    for (double sign : {1.0, -1.0}) {
        const die::coord onS = Polar(S.centre, r1, phi + sign * (alpha + Geom::kPi / 2));
        tangents.push_back({onS, Polar(onS, L, phi + sign * alpha), false});
    }
    // Crossing tangents exist only for circles apart. With r1 = r2 = 1, S at the origin and B at
    // (4, 0): psi is π, beta is π/3 and L2 is √12; the touch points are onB (3.5, ∓0.87) and onS
    // (0.5, ±0.87).
    if (D > r1 + r2) {
        const die::coord toS = S.centre - B.centre;
        const double psi = Geom::VectorAngle(toS.y, toS.x);
        const double beta = std::acos((r1 + r2) / D);
        const double L2 = std::sqrt(D * D - (r1 + r2) * (r1 + r2));
        for (double sign : {-1.0, 1.0}) {
            const die::coord onB = Polar(B.centre, r2, psi + sign * beta);
            tangents.push_back({Polar(onB, L2, psi + sign * beta - sign * Geom::kPi / 2), onB, true});
        }
    }

    // Tolerance 0: each touch point must lie within its arc's sweep from start to end.
    const auto onArc = [](const Circle& arc, const die::coord& p) {
        return Geom::IsOnArcSweep(arc.centre.x, arc.centre.y, arc.start.x, arc.start.y, arc.end.x, arc.end.y, p.x,
                                  p.y, 0.0);
    };
    const Tangent* best = nullptr;
    // A tangent whose summed distances reach this bound is never chosen.
    double bestCost = 2147483647.0;
    for (const Tangent& t : tangents) {
        if (!onArc(S, t.onS) || !onArc(B, t.onB))
            continue;
        const double cost = die::distance(t.onS, pickS) + die::distance(t.onB, pickB);
        if (cost < bestCost) {
            bestCost = cost;
            best = &t;
        }
    }
    if (!best)
        return 0;
    // For outer tangents the smaller arc's point comes first; for crossing tangents the larger
    // arc's point comes first.
    const die::coord first = best->inner ? best->onB : best->onS;
    const die::coord second = best->inner ? best->onS : best->onB;
    out[0] = first.x;
    out[1] = first.y;
    out[2] = second.x;
    out[3] = second.y;
    return 1;
}
