/*
 * Keeps a holder slot's orientation and size, reads and writes its record, and turns the slot into
 * a display-list contour about its node. Each setter, Load, a turn and the wheel mark the geometry
 * dirty, and RebuildContour redraws only while displayDirty is set. Load checks everything before
 * it changes anything. It then applies the values through SetVertical and SetSize, so the length
 * rule also holds for records read from a file.
 */
#include "element/Holder.h"

#include "display/DisplayList.h"
#include "element/ElementRecords.h"
#include "element/ElementNodes.h"
#include "geometry/GeomConstants.h"
#include "platform/BinaryStream.h"

#include <cmath>

namespace {
// The gap of each straight side: from 10 to 12 mm along it.
constexpr double kGapStart = 10.0;
constexpr double kGapEnd = 12.0;
// A turn this close to a quarter turn either way (90°, 270°, -90°, ...)
// swaps the orientation; a half turn keeps it.
constexpr double kQuarterTurnTolerance = 1.0;
constexpr double kHalfTurnDegrees = 180.0;
constexpr double kQuarterTurnDegrees = 90.0;
} // namespace

CHolder::CHolder(NodeTable* nodes, COptions* opts, int contextWord) : CNodeSymbol(nodes, opts, contextWord) {}

CHolder::CHolder(const CHolder& source)
    : CNodeSymbol(source), width(source.width), vertical(source.vertical), length(source.length)
{
}

CHolder::~CHolder() = default;

void CHolder::SetVertical(bool on)
{
    vertical = on ? 1 : 0;
    SetGeometryDirty();
}

void CHolder::SetSize(double newLength, double newWidth)
{
    width = newWidth;
    // The width is stored first and the test uses the new width: with width 20, a length of 70 is
    // kept (70 > 60), while 50 or 60 becomes 70.
    length = newLength > newWidth + kMinExcess ? newLength : newWidth + kDefaultExcess;
    SetGeometryDirty();
}

void CHolder::Save(platform::BinaryWriter& out) const
{
    out.writeInt32(ElementTypeNumber(ElementTypeId::Holder));
    WriteElementRecord(out, HolderRecord{GetNode(), vertical, length, width});
    SaveBase(out);
}

bool CHolder::Load(platform::BinaryReader& in, int fileVersion, int nodeBase)
{
    const auto r = ReadElementRecord<HolderRecord>(in, fileVersion);
    if (!r)
        return false;
    // Nothing is set until the node, the stream, both sizes and the base record have passed, so a
    // failure leaves the holder as it was; the node set is CheckNode's result, not the raw index.
    const int at = CheckNode(in, r->node, nodeBase, "holder");
    if (!in.ok() || !CheckFinite(in, {r->length, r->width}, "holder") || !LoadBase(in, fileVersion))
        return false;
    SetNode(at);
    SetVertical(r->vertical != 0);
    SetSize(r->length, r->width);
    return true;
}

void CHolder::CopyFrom(const CElement& source, bool withNodes)
{
    const auto* holder = dynamic_cast<const CHolder*>(&source);
    if (withNodes && holder) {
        CopyNodes(*holder);
        vertical = holder->vertical;
        length = holder->length;
        width = holder->width;
    }
    AssignMainValues(source);
}

bool CHolder::SwapsOrientation(double degrees)
{
    // The turn is folded into [0, 180) before the test: 270 and -90 both give 90 and swap, 180
    // gives 0 and keeps, and 89.5 is within the tolerance and swaps.
    return std::fabs(std::fmod(std::fabs(degrees), kHalfTurnDegrees) - kQuarterTurnDegrees) < kQuarterTurnTolerance;
}

void CHolder::Rotate(NodeRemap& remap, double cx, double cy, double degrees)
{
    if (!selected)
        return;
    // The orientation swaps before the base turns the node; an unselected holder keeps both.
    if (SwapsOrientation(degrees))
        SetVertical(vertical == 0);
    CElement::Rotate(remap, cx, cy, degrees);
}

void CHolder::RebuildContour()
{
    if (!displayDirty)
        return;
    const auto at = NodePosition();
    if (!at)
        return;
    const die::coord c = *at;
    // With length 70 and width 20, e is 25: q and r are the centres of the two end semicircles, 25
    // either side of the node along the slot, and the straight sides run between them 10 to either
    // side.
    const double e = (length - width) / 2.0;
    const die::coord along = vertical ? die::coord{0.0, e} : die::coord{e, 0.0};
    const die::coord q = c - along;
    const die::coord r = c + along;
    const die::coord n = vertical ? die::coord{-1.0, 0.0} : die::coord{0.0, 1.0};
    // The zero vector when the centres coincide keeps the division off a zero length.
    const die::coord u = q == r ? die::coord{} : (r - q) / (r - q).Length();
    const die::coord side = n * (width / 2.0);
    BeginContour();
    displayList->AddLine(q + side, q + side + u * kGapStart);
    displayList->AddLine(q + side + u * kGapEnd, r + side);
    displayList->AddLine(r - side, r - side - u * kGapStart);
    displayList->AddLine(r - side - u * kGapEnd, q - side);
    displayList->AddArc(q, q - side, q + side);
    displayList->AddArc(r, r + side, r - side);
    FinishContour();
}

double CHolder::SlotExtent(double current, bool init, int axis, bool largest)
{
    // The long side lies along the axis asked for when the axis is x with a horizontal slot or y
    // with a vertical one: a horizontal 70 by 20 slot reaches 35 each way in x and 10 in y.
    const double alongLength = (axis == 0) == (vertical == 0) ? length : width;
    return NodeExtent(current, init, axis, largest, alongLength / 2.0);
}

double CHolder::GetFullLength()
{
    return 2.0 * (length - width) + Geom::kPi * width;
}

double CHolder::OnCtrlWheel(int, int, int)
{
    SetVertical(vertical == 0);
    return 0.0;
}

double CHolder::OnShiftWheel(int delta, int, int)
{
    const double before = length;
    const double next = WheelDelta(delta) > 0 ? length + kLengthStep : length - kLengthStep;
    // With width 20 and length 70, a backward notch gives 60, which is not above 60 and is
    // refused; the length before is returned either way.
    if (next > width + kMinExcess) {
        length = next;
        SetGeometryDirty();
    }
    return before;
}
