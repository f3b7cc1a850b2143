#include "element/NodePoint.h"

#include "element/Micrometres.h"
#include "element/NodeTable.h"
#include "element/PointName.h"

#include <bit>
#include <cmath>
#include <optional>
#include <utility>

CNodePoint::CNodePoint() = default;

CNodePoint::CNodePoint(FormulaTable* f, NodeTable* t) : evaluator(f), table(t) {}

CNodePoint::CNodePoint(const CNodePoint& other)
    : x(other.x), y(other.y), cachedX(other.cachedX), cachedY(other.cachedY), useCount(other.useCount),
      reference1(other.reference1), reference2(other.reference2), kind(other.kind), nameXUm(other.nameXUm),
      nameYUm(other.nameYUm), cacheValid(other.cacheValid), inUse(other.inUse), visited(other.visited),
      highlighted(other.highlighted), separateSecondDistance(other.separateSecondDistance),
      nameAtPoint(other.nameAtPoint), evaluator(other.evaluator), table(other.table), formulas(other.formulas),
      nameApart(CopyOf(other.nameApart))
{
}

CNodePoint::CNodePoint(const CNodePoint* source)
{
    if (source)
        Assign(*source);
}

CNodePoint::~CNodePoint() = default;

std::unique_ptr<CNodePoint::NameApart> CNodePoint::CopyOf(const std::unique_ptr<NameApart>& apart)
{
    return apart ? std::make_unique<NameApart>(*apart) : nullptr;
}

QString CNodePoint::GetName() const
{
    if (!nameAtPoint)
        return nameApart ? nameApart->text : QString();
    if (nameApart)
        return nodenames::PointName(nameApart->x, nameApart->y);
    return nodenames::PointName(nameXUm / 1000.0, nameYUm / 1000.0);
}

void CNodePoint::SetName(const QString& n)
{
    nameAtPoint = false;
    if (n.isEmpty())
        nameApart.reset();
    else
        nameApart = std::make_unique<NameApart>(NameApart{n, 0.0, 0.0});
}

namespace {

// The micrometres whose millimetres are the value bit for bit (a zero's sign
// too: "%f" writes it), so that its name can be written from them; none for
// any other value.
std::optional<int32_t> ExactMicrometres(double millimetres)
{
    const double scaled = millimetres * 1000.0;
    if (!(std::fabs(scaled) < 2147483647.0))
        return std::nullopt;
    const auto um = static_cast<int32_t>(std::lround(scaled));
    if (std::bit_cast<uint64_t>(millimetres) != std::bit_cast<uint64_t>(um / 1000.0))
        return std::nullopt;
    return um;
}

} // namespace

void CNodePoint::NameAfterPoint(double atX, double atY)
{
    nameAtPoint = true;
    const auto ux = ExactMicrometres(atX);
    const auto uy = ExactMicrometres(atY);
    if (ux && uy) {
        nameApart.reset();
        nameXUm = *ux;
        nameYUm = *uy;
    } else {
        nameApart = std::make_unique<NameApart>(NameApart{QString(), atX, atY});
    }
}

CNodePoint* CNodePoint::Create(FormulaTable* f, NodeTable* t)
{
    return new CNodePoint(f, t);
}

void CNodePoint::Init()
{
    NodeTable* const old = table;
    x = y = 0;
    cachedX = cachedY = 0.0;
    useCount = 0;
    cacheValid = false;
    inUse = true;
    visited = highlighted = separateSecondDistance = false;
    nameApart.reset();
    nameAtPoint = false;
    evaluator = nullptr;
    table = nullptr;
    formulas = NodeFormulas();
    reference1 = reference2 = -1;
    kind = NodeKind::Absolute;
    if (old)
        old->UsageChanged();
}

void CNodePoint::Assign(const CNodePoint& other)
{
    if (&other == this)
        return;
    AssignFields(other);
    UsageDropped();
    NotifyDependants();
}

void CNodePoint::AssignFields(const CNodePoint& other)
{
    x = other.x;
    y = other.y;
    cachedX = other.cachedX;
    cachedY = other.cachedY;
    cacheValid = other.cacheValid;
    inUse = other.inUse;
    kind = other.kind;
    reference1 = other.reference1;
    reference2 = other.reference2;
    nameApart = CopyOf(other.nameApart);
    nameAtPoint = other.nameAtPoint;
    nameXUm = other.nameXUm;
    nameYUm = other.nameYUm;
    formulas = other.formulas;
    separateSecondDistance = other.separateSecondDistance;
    evaluator = other.evaluator;
    table = other.table;
}

void CNodePoint::Changed()
{
    if (table)
        table->NodeChanged();
}

void CNodePoint::PositionDropped()
{
    if (table)
        table->PositionsChanged();
}

void CNodePoint::UsageDropped()
{
    if (table)
        table->UsageChanged();
}

// --- kinds ------------------------------------------------------------------

namespace {
int IndexIn(const NodeTable* table, const CNodePoint* node)
{
    return table ? table->IndexOf(node) : -1;
}
} // namespace

void CNodePoint::MakeOffset(const CNodePoint* node, const QString& dx, const QString& dy)
{
    reference1 = IndexIn(table, node);
    formulas.Set(NodeFormulas::Dx, dx);
    formulas.Set(NodeFormulas::Dy, dy);
    formulas.Clear(NodeFormulas::Distance);
    formulas.Clear(NodeFormulas::Angle);
    kind = NodeKind::Offset;
    Changed();
    NotifyDependants();
}

void CNodePoint::MakePolar(const CNodePoint* node, const QString& distance, const QString& angle)
{
    reference1 = IndexIn(table, node);
    formulas.Set(NodeFormulas::Distance, distance);
    formulas.Set(NodeFormulas::Angle, angle);
    formulas.Clear(NodeFormulas::Dx);
    formulas.Clear(NodeFormulas::Dy);
    kind = NodeKind::Polar;
    Changed();
    NotifyDependants();
}

void CNodePoint::MakeEquidistant(const CNodePoint* node1, const CNodePoint* node2, const QString& distance)
{
    reference1 = IndexIn(table, node1);
    reference2 = IndexIn(table, node2);
    formulas.Set(NodeFormulas::Distance, distance);
    separateSecondDistance = false;
    formulas.Clear(NodeFormulas::Dx);
    formulas.Clear(NodeFormulas::Dy);
    formulas.Clear(NodeFormulas::Angle);
    kind = NodeKind::TwoDistances;
    Changed();
    NotifyDependants();
}

void CNodePoint::MakeAtTwoDistances(const CNodePoint* node1, const CNodePoint* node2, const QString& distance1,
                                    const QString& distance2)
{
    reference1 = IndexIn(table, node1);
    reference2 = IndexIn(table, node2);
    formulas.Set(NodeFormulas::Distance, distance1);
    formulas.Set(NodeFormulas::Angle, distance2);
    separateSecondDistance = true;
    formulas.Clear(NodeFormulas::Dx);
    formulas.Clear(NodeFormulas::Dy);
    kind = NodeKind::TwoDistances;
    Changed();
    NotifyDependants();
}

// --- fields -------------------------------------------------------------------

void CNodePoint::SetDxFormula(const QString& f) { formulas.Set(NodeFormulas::Dx, f); Changed(); }
void CNodePoint::SetDyFormula(const QString& f) { formulas.Set(NodeFormulas::Dy, f); Changed(); }
void CNodePoint::SetDistanceFormula(const QString& f) { formulas.Set(NodeFormulas::Distance, f); Changed(); }
void CNodePoint::SetAngleFormula(const QString& f) { formulas.Set(NodeFormulas::Angle, f); Changed(); }
void CNodePoint::SetRotationCenterXFormula(const QString& f) { formulas.Set(NodeFormulas::RotationCenterX, f); Changed(); }
void CNodePoint::SetRotationCenterYFormula(const QString& f) { formulas.Set(NodeFormulas::RotationCenterY, f); Changed(); }
void CNodePoint::SetRotationAngleFormula(const QString& f) { formulas.Set(NodeFormulas::RotationAngle, f); Changed(); }

void CNodePoint::SetRotationFormulas(const QString& centerX, const QString& centerY, const QString& angle)
{
    formulas.Set(NodeFormulas::RotationCenterX, centerX);
    formulas.Set(NodeFormulas::RotationCenterY, centerY);
    formulas.Set(NodeFormulas::RotationAngle, angle);
    Changed();
    NotifyDependants();
}

void CNodePoint::SetReference1(int index) { reference1 = index; Changed(); }
void CNodePoint::SetReference2(int index) { reference2 = index; Changed(); }
void CNodePoint::SetEvaluator(FormulaTable* f) { evaluator = f; Changed(); }
void CNodePoint::SetSeparateSecondDistance(bool on) { separateSecondDistance = on; Changed(); }
void CNodePoint::SetInUse(bool use) { inUse = use; UsageDropped(); }

void CNodePoint::SetTable(NodeTable* t)
{
    UsageDropped();
    table = t;
    UsageDropped();
}

void CNodePoint::SetCacheValid(bool valid)
{
    cacheValid = valid;
    PositionDropped();
}

void CNodePoint::SetXUm(int32_t um)
{
    x = um;
    Changed();
    NotifyDependants();
}

void CNodePoint::SetYUm(int32_t um)
{
    y = um;
    Changed();
    NotifyDependants();
}

bool CNodePoint::MoveXUm(int64_t um)
{
    const auto v = nodeunits::AddMicrometres(x, um);
    if (!v)
        return false;
    SetXUm(*v);
    return true;
}

bool CNodePoint::MoveYUm(int64_t um)
{
    const auto v = nodeunits::AddMicrometres(y, um);
    if (!v)
        return false;
    SetYUm(*v);
    return true;
}

// --- record -------------------------------------------------------------------

NodeRecord CNodePoint::ToRecord() const
{
    NodeRecord r;
    // Still named where it stands: the record says so without the text.
    if (nameAtPoint && !nameApart && nameXUm == x && nameYUm == y)
        r.nameAtPosition = true;
    else
        r.name = GetName();
    r.dxFormula = formulas.Get(NodeFormulas::Dx);
    r.dyFormula = formulas.Get(NodeFormulas::Dy);
    r.distanceFormula = formulas.Get(NodeFormulas::Distance);
    r.angleFormula = formulas.Get(NodeFormulas::Angle);
    r.reference1 = reference1;
    r.reference2 = reference2;
    r.kind = kind;
    r.inUse = inUse;
    r.x = x;
    r.y = y;
    r.rotationCenterXFormula = formulas.Get(NodeFormulas::RotationCenterX);
    r.rotationCenterYFormula = formulas.Get(NodeFormulas::RotationCenterY);
    r.rotationAngleFormula = formulas.Get(NodeFormulas::RotationAngle);
    r.separateSecondDistance = separateSecondDistance;
    return r;
}

void CNodePoint::FromRecord(NodeRecord r)
{
    nameAtPoint = r.nameAtPosition;
    nameXUm = r.x;
    nameYUm = r.y;
    if (r.nameAtPosition || r.name.isEmpty())
        nameApart.reset();
    else
        nameApart = std::make_unique<NameApart>(NameApart{std::move(r.name), 0.0, 0.0});
    reference1 = r.reference1;
    reference2 = r.reference2;
    kind = r.kind;
    inUse = r.inUse;
    x = r.x;
    y = r.y;
    // A node without formulas keeps no room for them.
    formulas = NodeFormulas();
    formulas.Set(NodeFormulas::Dx, std::move(r.dxFormula));
    formulas.Set(NodeFormulas::Dy, std::move(r.dyFormula));
    formulas.Set(NodeFormulas::Distance, std::move(r.distanceFormula));
    formulas.Set(NodeFormulas::Angle, std::move(r.angleFormula));
    formulas.Set(NodeFormulas::RotationCenterX, std::move(r.rotationCenterXFormula));
    formulas.Set(NodeFormulas::RotationCenterY, std::move(r.rotationCenterYFormula));
    formulas.Set(NodeFormulas::RotationAngle, std::move(r.rotationAngleFormula));
    separateSecondDistance = r.separateSecondDistance;
    cacheValid = false;
    UsageDropped();
    NotifyDependants();
}

void CNodePoint::Save(platform::BinaryWriter& out) const
{
    WriteNodeRecord(out, ToRecord());
}
