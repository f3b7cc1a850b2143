/*
 * Shared behaviour of symbols that sit on one node: finding that node (a dialog's preview node
 * stands in while set), the extents and rectangle test at it, and how a symbol's direction follows
 * rotation, reflection and the wheel. The transforms first move the node through CElement, then
 * update the direction the subclass passes by reference and mark the geometry dirty. CheckFinite
 * stops a record read when a size is not finite.
 */
#include "element/NodeSymbol.h"

#include "element/ElementNodes.h"
#include "geometry/Angle.h"
#include "geometry/Geom.h"
#include "platform/BinaryStream.h"

#include <QStringLiteral>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace {
// One wheel notch, and the turn it gives.
constexpr int kNotch = 120;
constexpr double kNotchTurn = Geom::kPi / 6.0;
} // namespace

CNodeSymbol::CNodeSymbol(NodeTable* nodes, COptions* opts, int contextWord) : CElement(nodes, opts, contextWord, 1)
{
    notInstanced = 1;
}

CNodeSymbol::CNodeSymbol(const CNodeSymbol& source) : CElement(source.nodeTable, source.options, source.context, 1)
{
    CopyMainValues(source);
    CopyNodes(source);
    section = source.section;
    notInstanced = 1;
}

// Nodes keep no record of their elements (see CLine).
CNodeSymbol::~CNodeSymbol() = default;

void CNodeSymbol::SetPreviewNode(CNodePoint* previewPoint)
{
    CElement::SetPreviewNode(0, previewPoint);
    // The flag, not the pointer, decides what CurrentNode returns.
    preview = previewPoint ? 1 : 0;
    SetGeometryDirty();
}

CNodePoint* CNodeSymbol::CurrentNode() const
{
    return preview ? PreviewNode(0) : ElementNodes::NodeOf(nodeTable, GetNode());
}

std::optional<die::coord> CNodeSymbol::NodePosition() const
{
    CNodePoint* n = ElementNodes::NodeOf(nodeTable, GetNode());
    if (!n)
        return std::nullopt;
    return ElementNodes::Position(*n);
}

double CNodeSymbol::NodeExtent(double current, bool init, int axis, bool largest, double reach)
{
    CNodePoint* n = ElementNodes::NodeOf(nodeTable, GetNode());
    if (!n)
        return current;
    const die::coord p = ElementNodes::ExtentPosition(*this, *n);
    const double middle = axis == 0 ? p.x : p.y;
    // The reach pushes outward from the node: x = 10, reach 2 gives 12 for the largest and 8 for
    // the smallest.
    const double v = largest ? middle + reach : middle - reach;
    // The first element of an extent pass sets the value and ignores current.
    if (init)
        return v;
    return largest ? std::max(current, v) : std::min(current, v);
}

void CNodeSymbol::NodesMoved()
{
    if (CNodePoint* moved = ElementNodes::NodeOf(nodeTable, GetNode()))
        ElementNodes::ClearCache(*moved);
}

void CNodeSymbol::TurnNodeAndDirection(NodeRemap& remap, double cx, double cy, double degrees, double& direction)
{
    CElement::Rotate(remap, cx, cy, degrees);
    direction = Angle::Normalize(direction + Geom::DegToRad(degrees));
    SetGeometryDirty();
}

void CNodeSymbol::ReflectNodeAndDirection(NodeRemap& remap, double x1, double y1, double x2, double y2,
                                          double& direction)
{
    CElement::Mirror(remap, x1, y1, x2, y2);
    // A direction a reflected across a line of direction t becomes 2t − a.
    const double line = x1 == x2 ? Geom::kHalfPi : Geom::VectorAngle(y2 - y1, x2 - x1);
    // For example, across a horizontal line (t = 0), a direction of π/2 becomes −π/2, normalized
    // to 3π/2.
    direction = Angle::Normalize(2.0 * line - direction);
    SetGeometryDirty();
}

double CNodeSymbol::WheelTurned(double direction, int delta)
{
    // Part notches count for nothing: a delta of 100 turns nothing, −240 turns by −π/3.
    const int notches = WheelDelta(delta) / kNotch;
    return Angle::Normalize(direction + notches * kNotchTurn);
}

bool CNodeSymbol::IsInRect(double x1, double y1, double x2, double y2, int mode)
{
    // A one-entry list lets the node-list test of the base class serve.
    const std::array<CNodePoint*, 1> nodes{ElementNodes::NodeOf(nodeTable, GetNode())};
    return NodesInRect(nodes, x1, y1, x2, y2, mode);
}

bool CNodeSymbol::CheckFinite(platform::BinaryReader& in, std::initializer_list<double> values, const char* what)
{
    if (std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); }))
        return true;
    in.fail(QStringLiteral("%1 of a size that is not a number").arg(QLatin1String(what)));
    return false;
}
