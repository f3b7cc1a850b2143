#include "element/Measure.h"

#include "display/DisplayList.h"
#include "display/DrawContext.h"
#include "element/ElementRecords.h"
#include "element/AnnotationGeometry.h"
#include "element/ElementNodes.h"
#include "element/MeasureFormat.h"
#include "geometry/Angle.h"
#include "geometry/GeomBasics.h"
#include "geometry/GeomConstants.h"
#include "platform/BinaryStream.h"

#include <QStringLiteral>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

using ElementNodes::Position;

namespace {

double Direction(const die::coord& v)
{
    return Geom::VectorAngle(v.y, v.x);
}
} // namespace

CMeasure::CMeasure(NodeTable* nodes, COptions* opts, int contextWord)
    : CElement(nodes, opts, contextWord, 4), angleFormat(MeasureFormats::Current().angle),
      distanceFormat(MeasureFormats::Current().distance)
{
    notInstanced = 1;
}

CMeasure::CMeasure(const CMeasure& source)
    : CElement(source.nodeTable, source.options, source.context, 4), angleFormat(source.angleFormat),
      distanceFormat(source.distanceFormat)
{
    CopyMainValues(source);
    section = source.section;
    CopyNodes(source);
    kind = source.kind;
    instances = source.instances;
    charWidth = source.charWidth;
    charHeight = source.charHeight;
}

CMeasure::~CMeasure() = default;

void CMeasure::SetKind(int value)
{
    kind = value;
    MarkDisplayDirty();
}

QString CMeasure::OnePointRefusal()
{
    return QStringLiteral("No dimension was added: the two points it would measure are one and the same point.\n"
                          "Pick or type two different points.");
}

QString CMeasure::CentreOnPointRefusal()
{
    return QStringLiteral("An angle dimension needs a centre apart from the two points it measures: its centre is "
                          "one of them, and no angle would be shown.\nPick or type another centre.");
}

void CMeasure::SetPreviewNodes(CNodePoint* first, CNodePoint* second, CNodePoint* centreNode, CNodePoint* line)
{
    UsePreviewNodes({first, second, centreNode, line});
}

bool CMeasure::TakeCurrentNodes()
{
    if (preview) {
        current_ = {PreviewNode(3), PreviewNode(0), PreviewNode(1), PreviewNode(2)};
    } else {
        current_ = {ElementNodes::NodeOf(nodeTable, GetLinePoint()), ElementNodes::NodeOf(nodeTable, GetP1()),
                    ElementNodes::NodeOf(nodeTable, GetP2()),
                    GetCentre() == -1 ? nullptr : ElementNodes::NodeOf(nodeTable, GetCentre())};
    }
    if (!current_[L] || !current_[P1] || !current_[P2])
        return false;
    return kind != DimensionKind::Angular || current_[C];
}

std::array<die::coord, 4> CMeasure::CurrentPositions() const
{
    std::array<die::coord, 4> at{};
    for (std::size_t i = 0; i < at.size(); ++i) {
        if (current_[i])
            at[i] = Position(*current_[i]);
    }
    return at;
}

CMeasure::DimensionLine CMeasure::GetDimensionLine(int kind, const die::coord& p1, const die::coord& p2,
                                                   const die::coord& l, const die::coord& c)
{
    DimensionLine line;
    switch (kind) {
    case DimensionKind::Horizontal:
        line.q1 = {p1.x, l.y};
        line.q2 = {p2.x, l.y};
        break;
    case DimensionKind::Vertical:
        line.q1 = {l.x, p1.y};
        line.q2 = {l.x, p2.y};
        break;
    case DimensionKind::Aligned: {
        double alpha = Direction(p2 - p1) - Direction(l - p1);
        if (alpha < 0.0)
            alpha += Geom::kTwoPi;
        const double e = -die::distance(l, p1) * std::sin(alpha);
        double m = Direction(p2 - p1) + Geom::kHalfPi;
        if (m > Geom::kTwoPi)
            m -= Geom::kTwoPi;
        const die::coord offset = Annotation::UnitAt(m) * e;
        line.q1 = p1 + offset;
        line.q2 = p2 + offset;
        break;
    }
    case DimensionKind::Angular:
        line.radius = die::distance(l, c);
        line.q1 = c + Annotation::UnitAt(Direction(p2 - c)) * line.radius;
        line.q2 = c + Annotation::UnitAt(Direction(p1 - c)) * line.radius;
        break;
    case DimensionKind::Radial:
        line.q1 = p1;
        line.q2 = p1 + Annotation::UnitAt(Direction(l - p1)) * die::distance(p2, p1);
        break;
    default: break;
    }
    return line;
}

void CMeasure::CountAutoBridges(int, double, bool)
{
    bridges.Clear();
    autoCount = 0;
}

void CMeasure::Save(platform::BinaryWriter& out) const
{
    out.writeInt32(ElementTypeNumber(ElementTypeId::Measure));
    MeasureRecord r;
    r.kind = kind;
    r.first = GetP1();
    r.second = GetP2();
    r.centre = GetCentre();
    r.line = GetLinePoint();
    std::copy(instances.begin(), instances.end(), r.instances.begin());
    r.charWidth = charWidth;
    r.charHeight = charHeight;
    WriteElementRecord(out, r);
    SaveBase(out);
}

bool CMeasure::Load(platform::BinaryReader& in, int fileVersion, int nodeBase)
{
    const auto r = ReadElementRecord<MeasureRecord>(in, fileVersion);
    if (!r)
        return false;
    const bool hasCentre = r->centre != -1;
    if (!CheckNodes(in, {r->first, r->second, r->line}, nodeBase, "dimension")
        || (hasCentre && CheckNode(in, r->centre, nodeBase, "dimension") < 0) || !LoadBase(in, fileVersion))
        return false;
    kind = r->kind;
    SetNodes(r->first + nodeBase, r->second + nodeBase, hasCentre ? r->centre + nodeBase : -1, r->line + nodeBase);
    std::copy(r->instances.begin(), r->instances.end(), instances.begin());
    charWidth = r->charWidth;
    charHeight = r->charHeight;
    return true;
}

void CMeasure::CopyFrom(const CElement& source, bool withNodes)
{
    const auto* other = dynamic_cast<const CMeasure*>(&source);
    if (withNodes && other) {
        CopyNodes(*other);
        kind = other->kind;
        instances = other->instances;
    }
    // A copy's text stands as large as the source's.
    if (other) {
        charWidth = other->charWidth;
        charHeight = other->charHeight;
    }
    AssignMainValues(source);
}

void CMeasure::Rotate(NodeRemap& remap, double cx, double cy, double degrees)
{
    CElement::Rotate(remap, cx, cy, degrees);
    const double radians = Geom::DegToRad(degrees);
    TurnAxes({std::cos(radians), std::sin(radians)});
}

void CMeasure::Mirror(NodeRemap& remap, double x1, double y1, double x2, double y2)
{
    CElement::Mirror(remap, x1, y1, x2, y2);
    const die::coord u = die::coord{x2 - x1, y2 - y1}.Normalized();
    // The x axis reflected in the mirror line.
    TurnAxes({2.0 * u.x * u.x - 1.0, 2.0 * u.x * u.y});
    KeepSweep();
}

void CMeasure::Scale(NodeRemap& remap, double cx, double cy, double fx, double fy)
{
    CElement::Scale(remap, cx, cy, fx, fy);
    if (fx * fy < 0.0) // a scale by a negative factor mirrors
        KeepSweep();
}

void CMeasure::KeepSweep()
{
    // A mirror turns the counter-clockwise sweep from P1 to P2 into a
    // clockwise one: the points change places, so that the angle shown is
    // the one shown before and not the rest of the full turn.
    if (!selected || kind != DimensionKind::Angular)
        return;
    std::swap(instances[0], instances[1]);
    SetNodes(GetP2(), GetP1(), GetCentre(), GetLinePoint());
}

void CMeasure::TurnAxes(const die::coord& xAxis)
{
    // A quarter turn (or a mirror across a diagonal) stands the x axis
    // upright: what was measured across is measured upwards, and the other
    // way round. Any other turn leaves the kind as it is.
    if (!selected)
        return;
    const int turned = KindUnder(kind, xAxis);
    if (turned != kind)
        SetKind(turned);
}

int CMeasure::KindUnder(int kind, const die::coord& xAxis)
{
    constexpr double kUpright = 1e-9;
    if (std::fabs(xAxis.x) > kUpright)
        return kind;
    if (kind == DimensionKind::Horizontal)
        return DimensionKind::Vertical;
    if (kind == DimensionKind::Vertical)
        return DimensionKind::Horizontal;
    return kind;
}

void CMeasure::Recalculate()
{
    // Nothing is cached; the nodes may have moved.
    MarkDisplayDirty();
}

double CMeasure::Extent(double current, bool init, int axis, bool largest)
{
    if (!TakeCurrentNodes())
        return current;
    const die::coord first = ElementNodes::ExtentPosition(*this, *current_[L]);
    double value = init ? (axis == 0 ? first.x : first.y) : current;
    value = Annotation::NodesExtent(*this, current_, value, axis, largest);
    const std::array<die::coord, 4> at = CurrentPositions();
    const DimensionLine line = GetDimensionLine(kind, at[P1], at[P2], at[L], at[C]);
    const auto take = [&](const die::coord& p) {
        const double v = axis == 0 ? p.x : p.y;
        value = largest ? std::max(value, v) : std::min(value, v);
    };
    take(line.q1);
    take(line.q2);
    // What the display list draws: the extension lines past the dimension
    // line, the arrowheads, the continuations, an angle's arc (which may run
    // round the far side of its centre), and the value's text as a cell of
    // the advance and height per character along its baseline. The text can
    // stand well beyond the dimension line (a short dimension, a large
    // font). An element whose figures the view makes in a list of its own is
    // given none here either.
    std::unique_ptr<DisplayList> drawn;
    if (HasDisplayList())
        RebuildContour();
    else
        DrawFiguresInto(drawn);
    for (const DisplayFigure& figure : (drawn ? *drawn : GetDisplayList()).Figures()) {
        if ((figure.kind == FigureKind::Line || figure.kind == FigureKind::Arc) && !figure.box.empty) {
            take({figure.box.minX, figure.box.minY});
            take({figure.box.maxX, figure.box.maxY});
            continue;
        }
        if (figure.kind != FigureKind::Text || figure.points.size() < 3)
            continue;
        const die::coord& origin = figure.points[0];
        const die::coord along = figure.points[1] * (figure.points[2].x * static_cast<double>(figure.text.size()));
        const die::coord up = die::coord{-figure.points[1].y, figure.points[1].x} * figure.points[2].y;
        for (const die::coord& corner : {origin, origin + along, origin + up, origin + along + up})
            take(corner);
    }
    if (kind == DimensionKind::Angular) {
        // The circle's extreme point in this direction, when the arc runs
        // through it.
        die::coord extreme = at[C];
        (axis == 0 ? extreme.x : extreme.y) += largest ? line.radius : -line.radius;
        const double v = axis == 0 ? extreme.x : extreme.y;
        if ((largest ? v > value : v < value)
            && Geom::IsOnArcSweep(at[C].x, at[C].y, line.q1.x, line.q1.y, line.q2.x, line.q2.y, extreme.x,
                                  extreme.y, 0.0))
            value = v;
    }
    return value;
}

double CMeasure::GetMinX(double current, bool init) { return Extent(current, init, 0, false); }
double CMeasure::GetMinY(double current, bool init) { return Extent(current, init, 1, false); }
double CMeasure::GetMaxX(double current, bool init) { return Extent(current, init, 0, true); }
double CMeasure::GetMaxY(double current, bool init) { return Extent(current, init, 1, true); }

bool CMeasure::IsInRect(double x1, double y1, double x2, double y2, int mode)
{
    if (!TakeCurrentNodes())
        return false;
    return Annotation::NodesInRect(*this, current_, x1, y1, x2, y2, mode);
}

double CMeasure::DrawFitted(DrawContext& dc, const DeviceRect& rect)
{
    // The value text, arrowheads and extension lines reach beyond the nodes.
    const std::vector<die::coord> drawn = Annotation::DrawnBox(*this, dc.placement);
    return Annotation::DrawFitted(*this, dc, rect, drawn);
}
