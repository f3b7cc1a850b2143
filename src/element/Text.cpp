/*
 * Places a text on three nodes: the base and end nodes give its baseline, the height node its
 * height above the base. Save and Load write and read the binary record, and SetFromText builds
 * the nodes from a line of the old text layout. ValidateNodes puts the height node back square
 * above the baseline, and a reflection (Mirror, or Scale with one negative factor) chooses new
 * nodes so the text still reads the right way round. Extents and rectangle tests go through
 * TakeCurrentNodes, which fills current_ from the preview nodes or the node table.
 */
#include "element/Text.h"

#include "element/ElementRecords.h"
#include "element/AnnotationGeometry.h"
#include "element/ElementNodes.h"
#include "element/FontRecord.h"
#include "element/OldTextRecord.h"
#include "geometry/Angle.h"
#include "platform/BinaryStream.h"
#include "platform/CFormat.h"

#include <QStringLiteral>

#include <algorithm>
#include <cmath>

using ElementNodes::Position;

namespace {
// Old layout: the fields before the text.
constexpr std::size_t kOldNumericFields = 11;
} // namespace

// A text always has three nodes: height, base, end.
CText::CText(NodeTable* nodes, COptions* opts, int contextWord) : CElement(nodes, opts, contextWord, 3) {}

CText::CText(const CText& source) : CElement(source.nodeTable, source.options, source.context, 3)
{
    CopyMainValues(source);
    CopyNodes(source);
    text = source.text;
    fontKind = source.fontKind;
    font = source.font;
    colour = source.colour;
    mirrored = source.mirrored;
    section = source.section;
}

CText::~CText() = default;

void CText::SetText(const QString& value)
{
    text = value;
    MarkDisplayDirty();
}

void CText::SetFont(const platform::LogFont& record)
{
    font = record;
    font.setFace(record.face());
}

void CText::SetMirrored(int value)
{
    mirrored = value;
    MarkDisplayDirty();
}

void CText::SetPreviewNodes(CNodePoint* height, CNodePoint* base, CNodePoint* end)
{
    UsePreviewNodes({height, base, end});
}

// While previewing, the preview nodes stand in for the table's; false when any of the three is
// missing, and callers then stop.
bool CText::TakeCurrentNodes()
{
    for (int i = 0; i < 3; ++i)
        current_[i] = preview ? PreviewNode(i) : ElementNodes::NodeOf(nodeTable, GetNode(i));
    return current_[0] && current_[1] && current_[2];
}

// The count is ignored: a text gets no bridges, counted or otherwise.
void CText::CountAutoBridges(int, double, bool)
{
    bridges.Clear();
    autoCount = 0;
    iAutoBridges = BridgeMode::ByCount;
}

void CText::Save(platform::BinaryWriter& out) const
{
    out.writeInt32(ElementTypeNumber(ElementTypeId::Text));
    WriteElementRecord(out, TextRecord{GetHeightNode(), GetBaseNode(), GetEndNode(), text, fontKind, mirrored, font});
    SaveBase(out);
}

bool CText::Load(platform::BinaryReader& in, int fileVersion, int nodeBase)
{
    const auto r = ReadElementRecord<TextRecord>(in, fileVersion);
    if (!r)
        return false;
    // Nodes and the common record are checked before any field is set, so a failed load leaves the
    // text's own fields as they were.
    if (!CheckNodes(in, {r->heightNode, r->baseNode, r->endNode}, nodeBase, "text") || !LoadBase(in, fileVersion))
        return false;
    SetNodes(r->heightNode + nodeBase, r->baseNode + nodeBase, r->endNode + nodeBase);
    text = r->text;
    fontKind = r->fontKind;
    font = r->font;
    mirrored = r->mirrored;
    return true;
}

void CText::SetFromText(const QString& line)
{
    using OldTextRecord::Field;
    const std::vector<QStringView> pieces = OldTextRecord::Pieces(line);
    std::vector<double> f;
    QString words;
    // The first eleven pieces are numbers; pieces past them are taken as the text, the last one
    // kept.
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i < kOldNumericFields)
            f.push_back(platform::wtof(pieces[i]));
        else
            words = pieces[i].toString();
    }
    const int base = ElementNodes::AddPoint(nodeTable, {Field(f, 8), Field(f, 9)});
    CNodePoint* baseNodePtr = ElementNodes::NodeOf(nodeTable, base);
    if (!baseNodePtr)
        return; // a position no node can hold
    const die::coord origin = Position(*baseNodePtr);
    const double a = Field(f, 10);
    // The height runs at right angles to the baseline: a = 300 gives b = 390, wrapped to 30.
    double b = a + 90.0;
    if (b > 360.0)
        b -= 360.0;
    // The baseline's length is field 3 times the character count: 2.5 for 8 characters puts the
    // end 20 from the base at angle a.
    const double run = Field(f, 3) * static_cast<double>(words.size());
    const int end = ElementNodes::AddPoint(nodeTable, origin + Annotation::UnitAt(Geom::DegToRad(a)) * run);
    const int height = ElementNodes::AddPoint(nodeTable, origin + Annotation::UnitAt(Geom::DegToRad(b)) * Field(f, 2));
    // Unless both nodes could be placed, no node or text is set.
    if (end < 0 || height < 0)
        return;
    SetNodes(height, base, end);
    text = words;
    SetLineType(static_cast<int>(Field(f, 7)));
    SetPtg(1.0);
    fontKind = TextFontKind::StrokeFont;
    bridges.Clear();
    autoCount = 0;
    // Set by hand and with no bridges.
    iAutoBridges = BridgeMode::ByHand;
}

void CText::CopyFrom(const CElement& source, bool withNodes)
{
    if (const auto* other = dynamic_cast<const CText*>(&source)) {
        text = other->text;
        if (withNodes)
            CopyNodes(*other);
    }
    AssignMainValues(source);
}

void CText::Recalculate()
{
    // Nothing is cached; the nodes may have moved.
    MarkDisplayDirty();
}

void CText::ValidateNodes()
{
    // The display is marked dirty even when the nodes cannot be checked.
    Recalculate();
    if (!TakeCurrentNodes())
        return;
    CNodePoint* height = current_[0];
    CNodePoint* base = current_[1];
    CNodePoint* end = current_[2];
    // Coinciding nodes give no direction or height, so they are left as they are.
    if (height == base || height == end || base == end)
        return;
    // The height node keeps its distance but moves onto the perpendicular: base (0,0), end (10,0),
    // height (3,4) gives h = 5 and a height node at (0,5). The geometry flag is set only when
    // MakeAbsoluteAt reports a move.
    const double a = Angle::Normalize(ElementNodes::Direction(*base, *end) + Geom::kPi / 2);
    const double h = ElementNodes::Distance(*base, *height);
    if (ElementNodes::MakeAbsoluteAt(*height, Position(*base) + Annotation::UnitAt(a) * h))
        SetGeometryDirty();
}

void CText::Mirror(NodeRemap& remap, double x1, double y1, double x2, double y2)
{
    // Unselected text is not mirrored at all.
    if (!selected)
        return;
    CElement::Mirror(remap, x1, y1, x2, y2);
    ReadAfterReflection();
}

void CText::Scale(NodeRemap& remap, double cx, double cy, double fx, double fy)
{
    if (!selected)
        return;
    CElement::Scale(remap, cx, cy, fx, fy);
    // Two negative factors make a half-turn, which leaves the text readable.
    if ((fx < 0.0) != (fy < 0.0)) // one factor negative: a reflection
        ReadAfterReflection();
}

void CText::ReadAfterReflection()
{
    CNodePoint* height = ElementNodes::NodeOf(nodeTable, GetHeightNode());
    CNodePoint* base = ElementNodes::NodeOf(nodeTable, GetBaseNode());
    CNodePoint* end = ElementNodes::NodeOf(nodeTable, GetEndNode());
    if (!height || !base || !end || height == base || height == end || base == end)
        return;
    for (CNodePoint* node : {height, base, end})
        ElementNodes::ClearCache(*node); // the places kept are those before the move
    const die::coord b = Position(*base);
    const die::coord d = Position(*end) - b;
    const die::coord up = Position(*height) - b;
    // The fourth corner of the reflected box, over the end.
    const int corner = ElementNodes::AddPoint(nodeTable, Position(*end) + up);
    if (corner < 0)
        return;
    const int h = GetHeightNode();
    const int s = GetBaseNode();
    const int e = GetEndNode();
    // Left to right (or upwards) the reflected baseline reads as it is, and
    // the top edge becomes the baseline; else the baseline runs back from
    // the reflected end, the height over it.
    const bool rightwards = std::fabs(d.x) > 1e-9 * std::hypot(d.x, d.y) ? d.x > 0.0 : d.y > 0.0;
    if (rightwards)
        SetNodes(s, h, corner);
    else
        SetNodes(corner, e, s);
    Recalculate();
}

double CText::Extent(double current, bool init, int axis, bool largest)
{
    // With a node missing the running value comes back unchanged, even when starting.
    if (!TakeCurrentNodes())
        return current;
    const die::coord first = ElementNodes::ExtentPosition(*this, *current_[0]);
    // A new extent starts from the height node's position.
    const double start = init ? (axis == 0 ? first.x : first.y) : current;
    const double nodes = Annotation::NodesExtent(*this, current_, start, axis, largest);
    // The text fills the box over its baseline: the corner above the end,
    // which no node marks, stands beyond the nodes once the text is turned.
    const die::coord corner = ElementNodes::ExtentPosition(*this, *current_[2]) + first
        - ElementNodes::ExtentPosition(*this, *current_[1]);
    const double v = axis == 0 ? corner.x : corner.y;
    return largest ? std::max(nodes, v) : std::min(nodes, v);
}

double CText::GetMinX(double current, bool init) { return Extent(current, init, 0, false); }
double CText::GetMinY(double current, bool init) { return Extent(current, init, 1, false); }
double CText::GetMaxX(double current, bool init) { return Extent(current, init, 0, true); }
double CText::GetMaxY(double current, bool init) { return Extent(current, init, 1, true); }

bool CText::IsInRect(double x1, double y1, double x2, double y2, int mode)
{
    // With a node missing the text is never in the rectangle.
    if (!TakeCurrentNodes())
        return false;
    return Annotation::NodesInRect(*this, current_, x1, y1, x2, y2, mode);
}
