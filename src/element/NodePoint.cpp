/*
 * Implements the node: its texts, kind changes, field setters and file record. Formula texts and a
 * name text live in a separately allocated Apart. It is made on the first non-empty text and
 * copied only while it holds one, so a node named after its point keeps only numbers. Each setter
 * changes its fields and then tells the owning NodeTable what may be stale: Changed,
 * PositionDropped or UsageDropped. Without a table these do nothing. The Make methods switch the
 * kind, turning reference nodes into slot indices through the table. ToRecord and FromRecord
 * convert to and from the file record.
 */
#include "element/NodePoint.h"

#include "element/Micrometres.h"
#include "element/NodeTable.h"
#include "element/PointName.h"

#include <bit>
#include <utility>

CNodePoint::CNodePoint() = default;

CNodePoint::CNodePoint(FormulaTable* f, NodeTable* t) : evaluator(f), table(t) {}

// Unlike Assign this copies the use count, visited flag and highlight. The evaluation flag and the
// kept plain position start at their defaults.
CNodePoint::CNodePoint(const CNodePoint& other)
    : x(other.x), y(other.y), cachedX(other.cachedX), cachedY(other.cachedY), useCount(other.useCount),
      reference1(other.reference1), reference2(other.reference2), kind(other.kind), cacheValid(other.cacheValid),
      inUse(other.inUse), visited(other.visited), highlighted(other.highlighted),
      separateSecondDistance(other.separateSecondDistance), nameAtPoint(other.nameAtPoint), nameX(other.nameX),
      nameY(other.nameY), evaluator(other.evaluator), table(other.table), apart(CopyOf(other))
{
}

CNodePoint::CNodePoint(const CNodePoint* source)
{
    // A null source leaves the default node. Otherwise Assign also takes the source's table and
    // tells it.
    if (source)
        Assign(*source);
}

CNodePoint::~CNodePoint() = default;

std::unique_ptr<CNodePoint::Apart> CNodePoint::CopyOf(const CNodePoint& other)
{
    const Apart* from = other.apart.get();
    // An Apart holding an empty name and no formula copies as null, so the copy allocates nothing.
    if (from == nullptr || (!from->formulas.Held() && from->nameText.isEmpty()))
        return nullptr;
    auto copy = std::make_unique<Apart>();
    copy->formulas = from->formulas;
    copy->nameText = from->nameText;
    return copy;
}

CNodePoint::Apart& CNodePoint::MadeApart()
{
    if (!apart)
        apart = std::make_unique<Apart>();
    return *apart;
}

const NodeFormulas& CNodePoint::Formulas() const
{
    // A static empty set lets a reference be returned when nothing is kept apart.
    static const NodeFormulas none;
    return apart ? apart->formulas : none;
}

void CNodePoint::SetFormula(NodeFormulas::Which which, QString text)
{
    // An empty text on a node without an Apart allocates nothing.
    if (!apart && text.isEmpty())
        return;
    MadeApart().formulas.Set(which, std::move(text));
}

void CNodePoint::ClearFormula(NodeFormulas::Which which)
{
    if (apart)
        apart->formulas.Clear(which);
}

void CNodePoint::DropFormulas()
{
    // Only the formulas are reset: the Apart and its name text stay.
    if (apart)
        apart->formulas = NodeFormulas();
}

QString CNodePoint::GetName() const
{
    // Written on demand from the stored point, so no text is kept.
    if (nameAtPoint)
        return nodenames::PointName(nameX, nameY);
    return apart ? apart->nameText : QString();
}

void CNodePoint::SetName(const QString& n)
{
    // An explicit name replaces the point name. An empty one leaves GetName returning an empty
    // string.
    nameAtPoint = false;
    if (!n.isEmpty())
        MadeApart().nameText = n;
    else if (apart)
        apart->nameText.clear();
}

void CNodePoint::NameAfterPoint(double atX, double atY)
{
    nameAtPoint = true;
    nameX = atX;
    nameY = atY;
    // Clearing the text lets CopyOf skip the Apart when it holds no formula.
    if (apart)
        apart->nameText.clear();
}

namespace {

// The point is the micrometres' millimetres bit for bit (a zero's sign too:
// "%f" writes it), so the name can be written from the micrometres.
bool IsAtMicrometres(double millimetres, int32_t micrometres)
{
    // A bit comparison tells the zeros apart. 1500 µm gives 1.5, matching a nameX of 1.5. A nameX
    // of −0.0 does not match 0 µm (+0.0), so that name is written as text.
    return std::bit_cast<uint64_t>(millimetres) == std::bit_cast<uint64_t>(micrometres / 1000.0);
}

} // namespace

CNodePoint* CNodePoint::Create(FormulaTable* f, NodeTable* t)
{
    return new CNodePoint(f, t);
}

void CNodePoint::Init()
{
    // The table pointer is cleared below, so the old table is told directly.
    NodeTable* const old = table;
    x = y = 0;
    cachedX = cachedY = 0.0;
    useCount = 0;
    cacheValid = false;
    inUse = true;
    visited = highlighted = separateSecondDistance = false;
    nameAtPoint = false;
    evaluator = nullptr;
    table = nullptr;
    apart.reset();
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
    // Told after the copy, so the table taken from other hears of it.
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
    // The previous Apart is freed as the copy replaces it.
    apart = CopyOf(other);
    nameAtPoint = other.nameAtPoint;
    nameX = other.nameX;
    nameY = other.nameY;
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
        table->CacheDropped(*this);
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
    // Without a table a reference is -1, none.
    return table ? table->IndexOf(node) : -1;
}
} // namespace

void CNodePoint::MakeOffset(const CNodePoint* node, const QString& dx, const QString& dy)
{
    reference1 = IndexIn(table, node);
    SetFormula(NodeFormulas::Dx, dx);
    SetFormula(NodeFormulas::Dy, dy);
    // Only the new kind's formulas stay; the rotation formulas are kept.
    ClearFormula(NodeFormulas::Distance);
    ClearFormula(NodeFormulas::Angle);
    kind = NodeKind::Offset;
    Changed();
    NotifyDependants();
}

void CNodePoint::MakePolar(const CNodePoint* node, const QString& distance, const QString& angle)
{
    reference1 = IndexIn(table, node);
    SetFormula(NodeFormulas::Distance, distance);
    SetFormula(NodeFormulas::Angle, angle);
    ClearFormula(NodeFormulas::Dx);
    ClearFormula(NodeFormulas::Dy);
    kind = NodeKind::Polar;
    Changed();
    NotifyDependants();
}

void CNodePoint::MakeEquidistant(const CNodePoint* node1, const CNodePoint* node2, const QString& distance)
{
    reference1 = IndexIn(table, node1);
    reference2 = IndexIn(table, node2);
    SetFormula(NodeFormulas::Distance, distance);
    separateSecondDistance = false;
    ClearFormula(NodeFormulas::Dx);
    ClearFormula(NodeFormulas::Dy);
    ClearFormula(NodeFormulas::Angle);
    kind = NodeKind::TwoDistances;
    Changed();
    NotifyDependants();
}

void CNodePoint::MakeAtTwoDistances(const CNodePoint* node1, const CNodePoint* node2, const QString& distance1,
                                    const QString& distance2)
{
    reference1 = IndexIn(table, node1);
    reference2 = IndexIn(table, node2);
    SetFormula(NodeFormulas::Distance, distance1);
    // The second distance sits in the angle formula; separateSecondDistance marks that it is read
    // so.
    SetFormula(NodeFormulas::Angle, distance2);
    separateSecondDistance = true;
    ClearFormula(NodeFormulas::Dx);
    ClearFormula(NodeFormulas::Dy);
    kind = NodeKind::TwoDistances;
    Changed();
    NotifyDependants();
}

// --- fields -------------------------------------------------------------------

void CNodePoint::SetDxFormula(const QString& f) { SetFormula(NodeFormulas::Dx, f); Changed(); }
// A formula edit only makes the table forget plain positions.
void CNodePoint::SetDyFormula(const QString& f) { SetFormula(NodeFormulas::Dy, f); Changed(); }
void CNodePoint::SetDistanceFormula(const QString& f) { SetFormula(NodeFormulas::Distance, f); Changed(); }
void CNodePoint::SetAngleFormula(const QString& f) { SetFormula(NodeFormulas::Angle, f); Changed(); }
void CNodePoint::SetRotationCenterXFormula(const QString& f) { SetFormula(NodeFormulas::RotationCenterX, f); Changed(); }
void CNodePoint::SetRotationCenterYFormula(const QString& f) { SetFormula(NodeFormulas::RotationCenterY, f); Changed(); }
void CNodePoint::SetRotationAngleFormula(const QString& f) { SetFormula(NodeFormulas::RotationAngle, f); Changed(); }

void CNodePoint::SetRotationFormulas(const QString& centerX, const QString& centerY, const QString& angle)
{
    SetFormula(NodeFormulas::RotationCenterX, centerX);
    SetFormula(NodeFormulas::RotationCenterY, centerY);
    SetFormula(NodeFormulas::RotationAngle, angle);
    Changed();
    NotifyDependants();
}

void CNodePoint::SetReference1(int index) { reference1 = index; Changed(); }
void CNodePoint::SetReference2(int index) { reference2 = index; Changed(); }
void CNodePoint::SetEvaluator(FormulaTable* f) { evaluator = f; Changed(); }
void CNodePoint::SetSeparateSecondDistance(bool on) { separateSecondDistance = on; Changed(); }
// The in-use flag feeds the table's free slots, not positions.
void CNodePoint::SetInUse(bool use) { inUse = use; UsageDropped(); }

void CNodePoint::SetTable(NodeTable* t)
{
    // Told twice: the table left and the table joined each drop their free-slot lists.
    UsageDropped();
    table = t;
    UsageDropped();
}

void CNodePoint::SetCacheValid(bool valid)
{
    cacheValid = valid;
    // The cached rotated position feeds the merge grid, which the table then drops.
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
    // On a sum outside the int32 range nothing is returned and the coordinate stays. 2147483000
    // plus 1000 exceeds 2147483647.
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
    if (nameAtPoint && IsAtMicrometres(nameX, x) && IsAtMicrometres(nameY, y))
        r.nameAtPosition = true;
    else
        r.name = GetName();
    // Without an Apart these read the static empty set, giving empty texts.
    r.dxFormula = Formulas().Get(NodeFormulas::Dx);
    r.dyFormula = Formulas().Get(NodeFormulas::Dy);
    r.distanceFormula = Formulas().Get(NodeFormulas::Distance);
    r.angleFormula = Formulas().Get(NodeFormulas::Angle);
    r.reference1 = reference1;
    r.reference2 = reference2;
    r.kind = kind;
    r.inUse = inUse;
    r.x = x;
    r.y = y;
    r.rotationCenterXFormula = Formulas().Get(NodeFormulas::RotationCenterX);
    r.rotationCenterYFormula = Formulas().Get(NodeFormulas::RotationCenterY);
    r.rotationAngleFormula = Formulas().Get(NodeFormulas::RotationAngle);
    r.separateSecondDistance = separateSecondDistance;
    return r;
}

void CNodePoint::FromRecord(NodeRecord&& r)
{
    // TakeFields also sets the cache not valid, so the next GetX recomputes.
    TakeFields(r);
    // Nearly every node read is named where it stands and holds no formula:
    // one test of all its texts, and a node made for it has nothing apart.
    const qsizetype texts = r.dxFormula.size() | r.dyFormula.size() | r.distanceFormula.size()
                            | r.angleFormula.size() | r.rotationCenterXFormula.size()
                            | r.rotationCenterYFormula.size() | r.rotationAngleFormula.size()
                            | (r.nameAtPosition ? 0 : r.name.size());
    // The OR of sizes is zero only when every text is empty; a name counts only when it is not the
    // point's. A node that held texts still goes through TakeTexts, so they are cleared. A record
    // with only the name "A" goes through it as well.
    if (texts != 0 || apart)
        TakeTexts(std::move(r));
    // The in-use flag may have changed, so the table drops its free-slot list.
    UsageDropped();
    NotifyDependants();
}

void CNodePoint::TakeTexts(NodeRecord&& r)
{
    // The name text is moved only when the record names by text.
    if (!r.nameAtPosition && !r.name.isEmpty())
        MadeApart().nameText = std::move(r.name);
    else if (apart)
        apart->nameText.clear();
    // A node without formulas keeps no room for them. Most nodes read have
    // none: an empty text is not handed on (SetFormula would drop it).
    DropFormulas();
    // Pairs each formula with its record field, so one loop moves them all.
    const std::pair<NodeFormulas::Which, QString*> formulas[] = {
        {NodeFormulas::Dx, &r.dxFormula},
        {NodeFormulas::Dy, &r.dyFormula},
        {NodeFormulas::Distance, &r.distanceFormula},
        {NodeFormulas::Angle, &r.angleFormula},
        {NodeFormulas::RotationCenterX, &r.rotationCenterXFormula},
        {NodeFormulas::RotationCenterY, &r.rotationCenterYFormula},
        {NodeFormulas::RotationAngle, &r.rotationAngleFormula},
    };
    for (const auto& [which, text] : formulas) {
        if (!text->isEmpty())
            SetFormula(which, std::move(*text));
    }
}

void CNodePoint::Save(platform::BinaryWriter& out) const
{
    // The record is made afresh for each save, the point name included or not by ToRecord's test.
    WriteNodeRecord(out, ToRecord());
}
