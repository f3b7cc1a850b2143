/*
 * Implements a straight rule between two nodes. Its ends come from the node table by index, or
 * from two preview nodes while preview is set (CurrentNodes). Most queries look the ends up afresh
 * and give 0, false or the value passed in when either is missing. Changes go through SetNodes or
 * by moving the preview nodes, and end in a dirty mark. Extents, figures, projections and
 * intersections are all read from the node positions, and the line caches no geometry of its own.
 * Load tries the plain record before the general one.
 */
#include "element/Line.h"

#include "element/ElementRecords.h"
#include "element/Arc.h"
#include "element/ElementNodes.h"
#include "element/NodeTable.h"
#include "element/OldTextRecord.h"
#include "geometry/Geom.h"
#include "platform/BinaryStream.h"
#include "support/Log.h"

#include <QStringLiteral>

#include <algorithm>
#include <cmath>

using ElementNodes::Position;

namespace {
const QString kLineGroup = QStringLiteral("Line");
// A change of direction beyond this (radians) reverses the line.
constexpr double kReverseTolerance = 0.001;
} // namespace

CLine::CLine(NodeTable* nodes, COptions* opts, int contextWord) : CElement(nodes, opts, contextWord, 2) {}

// The base is built from the source's table, options and context rather than copied, and is then
// given the source's main values, nodes and section.
CLine::CLine(const CLine& source) : CElement(source.nodeTable, source.options, source.context, 2)
{
    Log::TheLog().Write("CLine::CLine( CLine&)", Log::Section);
    CopyMainValues(source);
    CopyNodes(source);
    section = source.section;
}

// Nodes keep no record of their elements, so an element leaves them alone
// when it goes: it may outlive the node table inside an undo step.
CLine::~CLine() = default;

// While preview is set, these two nodes stand in for the table's: CurrentNodes reads them back as
// PreviewNode(0) and PreviewNode(1).
void CLine::SetPreviewNodes(CNodePoint* start, CNodePoint* end)
{
    UsePreviewNodes({start, end});
}

// Without a table an empty Ends is returned; callers test the result before reading start and end.
CLine::Ends CLine::CurrentNodes() const
{
    if (preview)
        return {PreviewNode(0), PreviewNode(1)};
    // The table's inline reads (ElementNodes::NodeOf's): the first view of a
    // large die reads every line's ends through here.
    if (!nodeTable)
        return {};
    return {nodeTable->NodeInUse(GetStartNode()), nodeTable->NodeInUse(GetEndNode())};
}

// Flattened: the first view of a large die reads every line through here,
// and the end nodes' look-up was a call of its own.
[[gnu::flatten]] bool CLine::ReadPlainFigure(SingleFigure& figure) const
{
    // With an end missing, the figure is left untouched and false is returned.
    const Ends ends = CurrentNodes();
    if (!ends)
        return false;
    figure.arc = false;
    figure.points[0] = NodeTable::PositionOf(*ends.start);
    figure.points[1] = NodeTable::PositionOf(*ends.end);
    return true;
}

CElement::KeptFigure CLine::ReadKeptPlainFigure(SingleFigure& figure) const
{
    const Ends ends = CurrentNodes();
    if (!ends)
        return KeptFigure::NotPlain;
    figure.arc = false;
    // Read needs both positions from their caches, and the && stops at the start's; NotKept means
    // either one was not cached, and NotPlain means there are no ends.
    return NodeTable::ReadCachedPosition(*ends.start, figure.points[0])
                   && NodeTable::ReadCachedPosition(*ends.end, figure.points[1])
               ? KeptFigure::Read
               : KeptFigure::NotKept;
}

double CLine::GetDirection() const
{
    CNodePoint* s = ElementNodes::NodeOf(nodeTable, GetStartNode());
    CNodePoint* e = ElementNodes::NodeOf(nodeTable, GetEndNode());
    if (!s || !e)
        return 0.0;
    const die::coord d = Position(*e) - Position(*s);
    // VectorAngle takes y before x, here the rise and run from start to end; a missing node gives
    // 0.
    return Geom::VectorAngle(d.y, d.x);
}

void CLine::CountAutoBridges(int n, double width, bool replace)
{
    Log::TheLog().Write("CLine::CountAutoBridges( long )", Log::Element);
    CNodePoint* s = ElementNodes::NodeOf(nodeTable, GetStartNode());
    CNodePoint* e = ElementNodes::NodeOf(nodeTable, GetEndNode());
    if (!s || !e)
        return;
    // Without replace, the new count adds to the existing one and all are laid out again: 2
    // bridges and n = 1 give 3 spread evenly over the line.
    if (!replace)
        n += bridges.Count();
    // The dirty mark comes before the width test, so cleared bridges are redrawn too; a missing
    // node returns before it.
    displayDirty = true;
    const double length = die::distance(Position(*s), Position(*e));
    // A bridge wider than the line leaves no bridges at all, whatever n asks for.
    if (width > length) {
        bridges.Clear();
        return;
    }
    LayOutEvenBridges(n, width, length, false); // in place of the bridges there were
}

double CLine::GetFullLength()
{
    Log::TheLog().Write("CElement::GetFullLength( )", Log::Element);
    CNodePoint* s = ElementNodes::NodeOf(nodeTable, GetStartNode());
    CNodePoint* e = ElementNodes::NodeOf(nodeTable, GetEndNode());
    if (!s || !e)
        return 0.0;
    return die::distance(Position(*s), Position(*e));
}

void CLine::Save(platform::BinaryWriter& out) const
{
    out.writeInt32(ElementTypeNumber(ElementTypeId::Line));
    WriteElementRecord(out, LineRecord{GetStartNode(), GetEndNode()});
    SaveBase(out);
}

bool CLine::Load(platform::BinaryReader& in, int fileVersion, int nodeBase)
{
    if (LoadPlainRecord(in, fileVersion, nodeBase))
        return true; // nearly every line read
    // Reached only when LoadPlainRecord does not take the record. The node indices are checked and
    // shifted by nodeBase, and they are set only after the base record loads, so a damaged record
    // leaves the line's nodes as they were.
    const auto r = ReadElementRecord<LineRecord>(in, fileVersion);
    if (!r)
        return false;
    if (!CheckNodes(in, {r->start, r->end}, nodeBase, "line") || !LoadBase(in, fileVersion))
        return false;
    SetNodes(r->start + nodeBase, r->end + nodeBase);
    return true;
}

void CLine::SetFromText(const QString& text)
{
    using OldTextRecord::Field;
    // Fields 2 to 5 are the two ends' coordinates, 6 the line type, 7 the Ptg value, and 8 and 9
    // the automatic bridges' count and width; fields 0 and 1 are not read here.
    const std::vector<double> f = OldTextRecord::Fields(text);
    const int start = ElementNodes::AddPoint(nodeTable, {Field(f, 2), Field(f, 3)});
    const int end = ElementNodes::AddPoint(nodeTable, {Field(f, 4), Field(f, 5)});
    // With either index below 0, nothing of the line changes: not the nodes, the type, Ptg or the
    // bridges.
    if (start < 0 || end < 0)
        return; // a position no node can hold
    SetNodes(start, end);
    SetLineType(static_cast<int>(Field(f, 6)));
    SetPtg(Field(f, 7));
    SetAutoBridges(static_cast<int>(Field(f, 8)), Field(f, 9));
}

void CLine::CopyFrom(const CElement& source, bool withNodes)
{
    const auto* line = dynamic_cast<const CLine*>(&source);
    // Nodes are copied only with withNodes and a line source, while the main values come from any
    // element; Recalculate then marks the geometry dirty, since the nodes may now differ.
    if (withNodes && line)
        CopyNodes(*line);
    AssignMainValues(source);
    Recalculate();
}

void CLine::Recalculate()
{
    // The line caches no geometry; its nodes may have moved.
    SetGeometryDirty();
}

void CLine::Scale(NodeRemap& remap, double cx, double cy, double fx, double fy)
{
    ScaleRule(remap, cx, cy, fx, fy);
}

void CLine::ReattachNodes()
{
    CElement::ReattachNodes();
    displayDirty = true;
}

namespace {

// One extreme of a line from its ends' coordinates on that axis.
double LineExtreme(double current, bool init, double a, double b, bool largest)
{
    // With init, current is ignored and the fold starts from a: with init false, current 5, a 3
    // and b 8, the largest is 8 and the smallest 3.
    const double start = init ? a : current;
    return largest ? std::max({start, a, b}) : std::min({start, a, b});
}

} // namespace

double CLine::Extent(double current, bool init, int axis, bool largest)
{
    CNodePoint* s = ElementNodes::NodeOf(nodeTable, GetStartNode());
    CNodePoint* e = ElementNodes::NodeOf(nodeTable, GetEndNode());
    // A missing node hands back current unchanged, even with init set.
    if (!s || !e)
        return current;
    const die::coord ps = ElementNodes::ExtentPosition(*this, *s);
    const die::coord pe = ElementNodes::ExtentPosition(*this, *e);
    return axis == 0 ? LineExtreme(current, init, ps.x, pe.x, largest)
                     : LineExtreme(current, init, ps.y, pe.y, largest);
}

namespace {

// The four extremes of the line between the two points.
void FoldLine(ElementExtremes& x, bool init, const die::coord& ps, const die::coord& pe)
{
    x.minX = LineExtreme(x.minX, init, ps.x, pe.x, false);
    x.minY = LineExtreme(x.minY, init, ps.y, pe.y, false);
    x.maxX = LineExtreme(x.maxX, init, ps.x, pe.x, true);
    x.maxY = LineExtreme(x.maxY, init, ps.y, pe.y, true);
}

// FoldLine with the ends' positions worked out or placed. Apart, so that
// the usual way of CLine::FoldExtents makes no call but this last one and
// keeps no registers for it.
[[gnu::noinline]] void FoldLineWorkedOut(ElementExtremes& x, bool init, const NodeTable& table, CNodePoint& s,
                                         CNodePoint& e, bool alone)
{
    FoldLine(x, init, table.ExtentPositionOf(s, alone), table.ExtentPositionOf(e, alone));
}

} // namespace

void CLine::FoldExtents(ElementExtremes& x, bool init)
{
    // The table's inline reads: the borders of every section read are
    // folded from every line as it is built, nearly all from ends whose
    // positions are in their caches with no placement to apply.
    if (!nodeTable)
        return;
    CNodePoint* s = nodeTable->NodeInUse(GetStartNode());
    CNodePoint* e = nodeTable->NodeInUse(GetEndNode());
    if (!s || !e)
        return;
    const bool alone = GetNotInstanced() != 0;
    die::coord ps;
    die::coord pe;
    // The fast fold needs both ends from their caches; if only the start is cached, both positions
    // are worked out again in FoldLineWorkedOut.
    if (nodeTable->ReadCachedExtentPosition(*s, alone, ps) && nodeTable->ReadCachedExtentPosition(*e, alone, pe))
        FoldLine(x, init, ps, pe);
    else
        FoldLineWorkedOut(x, init, *nodeTable, *s, *e, alone);
}

double CLine::GetMinX(double current, bool init) { return Extent(current, init, 0, false); }
double CLine::GetMinY(double current, bool init) { return Extent(current, init, 1, false); }
double CLine::GetMaxX(double current, bool init) { return Extent(current, init, 0, true); }
double CLine::GetMaxY(double current, bool init) { return Extent(current, init, 1, true); }

double CLine::ProjectPoint(double x, double y, double* px, double* py, double from, double to)
{
    const Ends ends = CurrentNodes();
    if (!ends)
        return 0.0;
    const die::coord s = Position(*ends.start);
    const die::coord e = Position(*ends.end);
    // The foot of the perpendicular from (x, y) on the line through both ends is held, coordinate
    // by coordinate, between the points at from and to along the line from the start. The distance
    // of that point from the start is returned: for start (0, 0), end (10, 0), from 0, to 10 and
    // the point (15, 3), the foot (15, 0) is held at (10, 0) and 10 is returned.
    const double length = die::distance(s, e);
    die::coord p = s;
    // A line of zero length projects every point onto its start and returns 0.
    if (length > 0.0) {
        (void)Geom::FootOfPerpendicular(s.x, s.y, e.x, e.y, x, y, p.x, p.y); // always true
        const die::coord u = (e - s) / length;
        const die::coord a = s + u * from;
        const die::coord b = s + u * to;
        p.x = std::clamp(p.x, std::min(a.x, b.x), std::max(a.x, b.x));
        p.y = std::clamp(p.y, std::min(a.y, b.y), std::max(a.y, b.y));
    }
    if (px)
        *px = p.x;
    if (py)
        *py = p.y;
    return die::distance(s, p);
}

bool CLine::IsInRect(double x1, double y1, double x2, double y2, int mode)
{
    return EndsInRect(ElementNodes::NodeOf(nodeTable, GetStartNode()), ElementNodes::NodeOf(nodeTable, GetEndNode()), x1, y1,
                      x2, y2, mode);
}

bool CLine::ExtendTowards(double x, double y, double length)
{
    const Ends ends = CurrentNodes();
    if (!ends)
        return false;
    const die::coord p{x, y};
    // The nearer end is extended, and the start on a tie.
    if (die::distance(p, Position(*ends.start)) <= die::distance(p, Position(*ends.end)))
        return ExtendBy(length, 0.0);
    return ExtendBy(0.0, length);
}

bool CLine::ExtendBy(double atStart, double atEnd)
{
    const Ends ends = CurrentNodes();
    if (!ends)
        return false;
    const die::coord s = Position(*ends.start);
    const die::coord e = Position(*ends.end);
    const double c = Geom::VectorAngle(e.y - s.y, e.x - s.x);
    // u is the unit direction from start to end, so positive amounts lengthen the line and
    // negative ones shorten it.
    const die::coord u{std::cos(c), std::sin(c)};
    const die::coord newStart = s - u * atStart;
    const die::coord newEnd = e + u * atEnd;
    const die::coord d = newEnd - newStart;
    if (!Geom::PointsDiffer(newStart, newEnd)
        || Geom::AngleBetween(Geom::VectorAngle(d.y, d.x), c) > kReverseTolerance) {
        RefreshBridges();
        return false;
    }
    // In preview the preview nodes themselves move; otherwise two points are added to the table
    // and the line is pointed at them, and this code removes no old node.
    if (preview) {
        if (!ElementNodes::MakeAbsoluteAt(*ends.start, newStart)
            || !ElementNodes::MakeAbsoluteAt(*ends.end, newEnd)) {
            RefreshBridges();
            return false;
        }
        SetGeometryDirty();
    } else {
        const int start = ElementNodes::AddPoint(nodeTable, newStart);
        const int end = ElementNodes::AddPoint(nodeTable, newEnd);
        // Both ends merged into one node leave no line; a point beyond the
        // node range gives no node at all.
        if (start < 0 || end < 0 || start == end) {
            RefreshBridges();
            return false;
        }
        SetNodes(start, end);
    }
    // Bridges placed by hand keep their spot: only the start moved.
    ValidateCustomBridges(-atStart);
    RefreshBridges();
    return true;
}

QString CLine::GetScriptText()
{
    // The parameters are refreshed from the current ends before the script text is built.
    FillParameters();
    return BuildScriptText(QStringLiteral("AddLine"), GetParameters());
}

void CLine::IntersectWith(CElement& other)
{
    // The base runs first; when it has set intersectionsCopied, the flag is cleared and the list
    // it left is kept as it is.
    CElement::IntersectWith(other);
    if (intersectionsCopied) {
        intersectionsCopied = false;
        return;
    }
    std::vector<die::coord>& intersections = Work().intersections;
    // Otherwise the list is cleared and refilled for a line or an arc only; any other element, a
    // missing node or an arc giving no circle leaves it empty.
    intersections.clear();
    CNodePoint* s = ElementNodes::NodeOf(nodeTable, GetStartNode());
    CNodePoint* e = ElementNodes::NodeOf(nodeTable, GetEndNode());
    if (!s || !e)
        return;
    if (auto* line = dynamic_cast<CLine*>(&other)) {
        CNodePoint* os = ElementNodes::NodeOf(line->nodeTable, line->GetStartNode());
        CNodePoint* oe = ElementNodes::NodeOf(line->nodeTable, line->GetEndNode());
        if (os && oe)
            Geom::IntersectLines(Position(*s), Position(*e), Position(*os), Position(*oe), intersections);
    } else if (auto* arc = dynamic_cast<CArc*>(&other)) {
        CArc::Circle circle;
        if (arc->GetCircle(circle))
            Geom::IntersectLineArc(Position(*s), Position(*e), circle.centre, circle.start, circle.end,
                                   circle.radius, intersections);
    }
}

double CLine::RelativePosition(double x, double y)
{
    CNodePoint* s = ElementNodes::NodeOf(nodeTable, GetStartNode());
    // The point's straight distance from the start over the line's length, with no projection:
    // with the start at the origin and length 10, the point (3, 4) gives 0.5; a missing start or a
    // zero length gives 0.
    const double length = GetFullLength();
    if (!s || length <= 0.0)
        return 0.0;
    return die::distance(Position(*s), {x, y}) / length;
}

void CLine::FillParameters()
{
    std::vector<PropertyValue>& parameters = Work().parameters;
    parameters.clear();
    CNodePoint* s = ElementNodes::NodeOf(nodeTable, GetStartNode());
    CNodePoint* e = ElementNodes::NodeOf(nodeTable, GetEndNode());
    // A missing node is given as the origin, so both points are always pushed, start before end,
    // ahead of the common parameters.
    const die::coord ps = s ? Position(*s) : die::coord{};
    const die::coord pe = e ? Position(*e) : die::coord{};
    PropertyValue start;
    start.SetPoint(kLineGroup, QStringLiteral("StartPt"), {ps.x, ps.y});
    PropertyValue end;
    end.SetPoint(kLineGroup, QStringLiteral("EndPt"), {pe.x, pe.y});
    parameters.push_back(start);
    parameters.push_back(end);
    AppendCommonParameters();
}
