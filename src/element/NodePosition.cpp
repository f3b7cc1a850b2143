// Where a node lies: plain and rotated positions, distances and angles,
// placement under an instance, and making a node absolute.
#include "element/NodePoint.h"

#include "element/Micrometres.h"
#include "element/NodeEvaluation.h"
#include "element/NodeTable.h"
#include "element/SharedReads.h"
#include "geometry/GeomBasics.h"
#include "geometry/GeomConstants.h"
#include "geometry/Instance.h"
#include "support/Log.h"

#include <cmath>
#include <cstdlib>
#include <cstdint>

// The kind is logged as a code from 0 to 4 before the unrotated position is evaluated.
double CNodePoint::GetPlainX() const
{
    Log::CLog& log = Log::TheLog();
    log.Write("CNodePoint::GetPlainX( )", Log::Node);
    switch (kind) {
    case NodeKind::Absolute: log.Write("CNodePoint::GetPlainX( ) : 0", Log::Node); break;
    case NodeKind::Offset: log.Write("CNodePoint::GetPlainX( ) : 1", Log::Node); break;
    case NodeKind::Polar: log.Write("CNodePoint::GetPlainX( ) : 2", Log::Node); break;
    case NodeKind::TwoDistances: log.Write("CNodePoint::GetPlainX( ) : 3", Log::Node); break;
    default: log.Write("CNodePoint::GetPlainX( ) : 4", Log::Node); break;
    }
    return NodeEvaluation::Plain(*this).x;
}

double CNodePoint::GetPlainY() const
{
    return NodeEvaluation::Plain(*this).y;
}

// The cache is used only when there is no table or the table is caching. With noCacheUpdate the
// result is evaluated but not stored, so later calls evaluate again until some call fills the
// cache. Dependants are notified only when the cache is filled.
die::coord CNodePoint::CurrentPosition(bool noCacheUpdate)
{
    const bool caching = table == nullptr || table->IsCaching();
    if (caching && cacheValid)
        return die::coord(cachedX, cachedY);
    // The evaluation keeps what it works out (here, in the node, the table).
    Q_ASSERT(!SharedElementReads::Held());
    const die::coord p = NodeEvaluation::Rotated(*this);
    if (caching && !noCacheUpdate) {
        cachedX = p.x;
        cachedY = p.y;
        cacheValid = true;
        NotifyDependants();
    }
    return p;
}

double CNodePoint::GetX(bool noCacheUpdate)
{
    return CurrentPosition(noCacheUpdate).x;
}

double CNodePoint::GetY(bool noCacheUpdate)
{
    return CurrentPosition(noCacheUpdate).y;
}

// Out-of-range values saturate rather than failing.
int32_t CNodePoint::GetXUm()
{
    return nodeunits::SaturatedMicrometres(GetX());
}

int32_t CNodePoint::GetYUm()
{
    return nodeunits::SaturatedMicrometres(GetY());
}

double CNodePoint::DeltaX(CNodePoint& other)
{
    return GetX() - other.GetX();
}

double CNodePoint::DeltaY(CNodePoint& other)
{
    return GetY() - other.GetY();
}

// Works in whole micrometres: an int32 difference fits in 33 bits, so each square fits uint64. For
// example, dx = 3000 and dy = 4000 give 5000 / 1000 = 5.
double CNodePoint::DistanceTo(CNodePoint& other)
{
    const uint64_t dx = static_cast<uint64_t>(std::llabs(int64_t{GetXUm()} - other.GetXUm()));
    const uint64_t dy = static_cast<uint64_t>(std::llabs(int64_t{GetYUm()} - other.GetYUm()));
    // Each square is below 2^64; their sum is taken in floating point.
    return std::sqrt(static_cast<double>(dx * dx) + static_cast<double>(dy * dy)) / 1000.0;
}

double CNodePoint::DistanceToXY(double px, double py)
{
    return std::hypot(px - GetX(), py - GetY());
}

// The angle of the vector from other to this node; VectorAngle takes the y component first.
double CNodePoint::AngleFrom(CNodePoint& other)
{
    return Geom::VectorAngle(GetY() - other.GetY(), GetX() - other.GetX());
}

double CNodePoint::AngleFromPointUm(int32_t xUm, int32_t yUm)
{
    // A temporary node sharing this node's evaluator and table, holding only the given micrometre
    // coordinates.
    CNodePoint point(evaluator, table);
    point.x = xUm;
    point.y = yUm;
    return AngleFrom(point);
}

double CNodePoint::AngleBetween(CNodePoint& a, CNodePoint& b, bool wrap)
{
    double r = AngleFrom(a) - AngleFrom(b);
    // Only one turn is added, so a negative difference lands in [0, 2π).
    if (wrap && r < 0.0)
        r += Geom::kTwoPi;
    return r;
}

bool CNodePoint::IsAt(double px, double py)
{
    // A square tolerance of 0.002 on each axis, in the units of GetX, not a circular one.
    return std::fabs(px - GetX()) <= 0.002 && std::fabs(py - GetY()) <= 0.002;
}

bool CNodePoint::IsInRect(double left, double top, double right, double bottom)
{
    const CInstance* placement = table ? table->GetCurrentPlacement() : nullptr;
    const double px = GetXInInstance(placement);
    const double py = GetYInInstance(placement);
    // Edges count as inside; top is the larger y.
    return left <= px && px <= right && bottom <= py && py <= top;
}

double CNodePoint::GetXInInstance(const CInstance* placement)
{
    if (!placement)
        return GetX(); // the extents of every element ask for this
    return placement->Transform(die::coord(GetX(), GetY())).x;
}

double CNodePoint::GetYInInstance(const CInstance* placement)
{
    if (!placement)
        return GetY();
    return placement->Transform(die::coord(GetX(), GetY())).y;
}

bool CNodePoint::IsRotated() const
{
    // A node with no formula part cannot be rotated. Otherwise a rotation formula counts only if
    // it is set and evaluates to nonzero.
    if (!apart)
        return false; // no formulas at all: most nodes
    for (auto which : {NodeFormulas::RotationCenterX, NodeFormulas::RotationCenterY, NodeFormulas::RotationAngle}) {
        const QString& f = Formulas().Get(which);
        if (!f.isEmpty() && NodeEvaluation::Formula(evaluator, f) != 0.0)
            return true;
    }
    return false;
}

void CNodePoint::ClearRotationFormulas()
{
    for (auto which : {NodeFormulas::RotationCenterX, NodeFormulas::RotationCenterY, NodeFormulas::RotationAngle})
        ClearFormula(which);
}

// Unless keepRotation is set, the point is first unrotated so that the node, once rotated, shows
// at (px, py). If either coordinate does not fit in micrometres, it returns false with nothing
// changed. On success the offset and polar formulas are cleared, but the rotation formulas are
// kept.
bool CNodePoint::SetPlain(double px, double py, bool keepRotation)
{
    die::coord p(px, py);
    if (!keepRotation)
        p = NodeEvaluation::Unrotated(*this, p);
    const auto ux = nodeunits::ToMicrometres(p.x);
    const auto uy = nodeunits::ToMicrometres(p.y);
    if (!ux || !uy)
        return false;
    kind = NodeKind::Absolute;
    x = *ux;
    y = *uy;
    for (auto which : {NodeFormulas::Dx, NodeFormulas::Dy, NodeFormulas::Distance, NodeFormulas::Angle})
        ClearFormula(which);
    cacheValid = false;
    PositionDropped();
    NotifyDependants();
    return true;
}

// useCount grows only when the position or kind actually changed; an unknown mode returns without
// touching it.
void CNodePoint::Convert(int mode)
{
    const int32_t oldX = x;
    const int32_t oldY = y;
    const int32_t oldKind = kind;
    switch (mode) {
    case ToPlain:
        // A position the micrometres cannot hold stays parametric.
        (void)SetPlain(GetPlainX(), GetPlainY(), true);
        break;
    case DropRotation:
        ClearRotationFormulas();
        Changed();
        break;
    case ToRotated: {
        // The rotated position is read before the rotation is cleared, so the node keeps its drawn
        // place as a plain position.
        const double rx = GetX();
        const double ry = GetY();
        ClearRotationFormulas();
        Changed();
        // As above: a position out of range leaves the node where it is.
        (void)SetPlain(rx, ry, true);
        break;
    }
    default:
        return;
    }
    if (x != oldX || y != oldY || kind != oldKind)
        ++useCount;
}
