/*
 * Carries a cuir's three sizes through its edits, its file record, copies, transforms, wheel steps
 * and script parameters. Each setter and each wheel handler marks the geometry dirty, so the next
 * RebuildContour redraws the circle and wings and lays the bridges out again. Load reads the whole
 * record and checks it before it assigns anything. Save writes the type id, the cuir's record,
 * then the common record, the order Load reads back.
 */
#include "element/Cuir.h"

#include "geometry/Geom.h"
#include "element/ElementRecords.h"
#include "element/CuirRadius.h"
#include "platform/BinaryStream.h"

#include <QStringLiteral>

namespace {
// The group name shared by the three parameters FillParameters makes.
const QString kCuirGroup = QStringLiteral("Cuir");
} // namespace

CCuir::CCuir(NodeTable* nodes, COptions* opts, int contextWord) : CNodeSymbol(nodes, opts, contextWord) {}

// The base copy brings the nodes and common values; only the three sizes are copied here.
CCuir::CCuir(const CCuir& source)
    : CNodeSymbol(source), radius(source.radius), angle(source.angle), wingLength(source.wingLength)
{
}

CCuir::~CCuir() = default;

void CCuir::SetRadius(double value)
{
    radius = value;
    // SetGeometryDirty sets both geometryChanged and displayDirty, so the next RebuildContour
    // rebuilds the list and lays the bridges out again.
    SetGeometryDirty();
}

void CCuir::SetAngle(double radians)
{
    angle = radians;
    SetGeometryDirty();
}

void CCuir::SetWingLength(double value)
{
    wingLength = value;
    SetGeometryDirty();
}

void CCuir::Save(platform::BinaryWriter& out) const
{
    out.writeInt32(ElementTypeNumber(ElementTypeId::Cuir));
    // The record holds node, angle, wing length, then radius, the order Load takes them from
    // CuirRecord.
    WriteElementRecord(out, CuirRecord{GetNode(), angle, wingLength, radius});
    SaveBase(out);
}

bool CCuir::Load(platform::BinaryReader& in, int fileVersion, int nodeBase)
{
    const auto r = ReadElementRecord<CuirRecord>(in, fileVersion);
    if (!r)
        return false;
    // CheckNode adds nodeBase and, for a missing node, returns -1 with the reader failed; the
    // in.ok() test below catches that.
    const int centre = CheckNode(in, r->node, nodeBase, "cuir");
    // Every check runs before any field is assigned, so a false return leaves node, angle and
    // sizes as they were.
    if (!in.ok() || !CheckFinite(in, {r->angle, r->wingLength, r->radius}, "cuir") || !LoadBase(in, fileVersion))
        return false;
    SetNode(centre);
    angle = r->angle;
    wingLength = r->wingLength;
    radius = r->radius;
    return true;
}

void CCuir::CopyFrom(const CElement& source, bool withNodes)
{
    const auto* cuir = dynamic_cast<const CCuir*>(&source);
    // For a source of another class, or with withNodes false, the sizes stay as they are and only
    // the main values are copied.
    if (withNodes && cuir) {
        CopyNodes(*cuir);
        angle = cuir->angle;
        wingLength = cuir->wingLength;
        radius = cuir->radius;
    }
    AssignMainValues(source);
}

void CCuir::Rotate(NodeRemap& remap, double cx, double cy, double degrees)
{
    // The wings turn with the node, whatever the radius.
    if (selected)
        TurnNodeAndDirection(remap, cx, cy, degrees, angle);
}

void CCuir::Mirror(NodeRemap& remap, double x1, double y1, double x2, double y2)
{
    if (selected)
        ReflectNodeAndDirection(remap, x1, y1, x2, y2, angle);
}

double CCuir::GetFullLength()
{
    // Example: r = 21 and w = 10 give 2·(65.97 + 10) ≈ 151.9.
    return 2.0 * (Geom::kPi * radius + wingLength);
}

double CCuir::OnCtrlWheel(int delta, int, int)
{
    angle = WheelTurned(angle, delta);
    SetGeometryDirty();
    return 0.0;
}

double CCuir::OnShiftWheel(int delta, int, int)
{
    // A positive wheel delta steps the radius up the series, any other steps it down.
    radius = StepCuirRadius(radius, WheelDelta(delta) > 0);
    SetGeometryDirty();
    return radius;
}

QString CCuir::GetScriptText()
{
    // BuildScriptText reads the stored parameter list, so it is filled first.
    FillParameters();
    return BuildScriptText(QStringLiteral("AddCuir"), GetParameters());
}

void CCuir::FillParameters()
{
    std::vector<PropertyValue>& parameters = Work().parameters;
    parameters.clear();
    // Without a node position the centre is reported as (0, 0).
    const die::coord c = NodePosition().value_or(die::coord{});
    PropertyValue centre;
    centre.SetPoint(kCuirGroup, QStringLiteral("CenterPt"), {c.x, c.y});
    PropertyValue r;
    r.SetDouble(kCuirGroup, QStringLiteral("Radius"), radius);
    PropertyValue w;
    w.SetDouble(kCuirGroup, QStringLiteral("WingLength"), wingLength);
    // The push order fixes the order of the parameters in the script line.
    parameters.push_back(centre);
    parameters.push_back(r);
    parameters.push_back(w);
    AppendCommonParameters();
}
