/*
 * Keeps an arc's radius, start and end angles and end offsets in step with its start, end and
 * centre nodes, and answers length, sweep, projection, extension, extents, bridge, file, text and
 * intersection requests from them. Recalculate is the hub: it reads the nodes (the preview nodes
 * of a preview copy, else the node table's) into the current pointers and angles. GetFullLength
 * and GetCircle call it, so methods call one of them first to refresh the pointers and angles they
 * read. Angles decrease from start to end, so the sweep is the wrapped start angle minus the end
 * angle.
 */
#include "element/Arc.h"

#include "element/ElementRecords.h"
#include "element/ElementNodes.h"
#include "element/NodeTable.h"
#include "element/OldTextRecord.h"
#include "geometry/ArcExtremes.h"
#include "geometry/Geom.h"
#include "platform/BinaryStream.h"
#include "support/Log.h"

#include <QStringLiteral>

#include <algorithm>
#include <cmath>

using ElementNodes::Position;

namespace {
const QString kArcGroup = QStringLiteral("Arc");
constexpr double kTwoPi = 2 * Geom::kPi;
// A sweep this small counts as the full circle when bridges are laid out.
constexpr double kFullCircleSweep = 1e-6;

// Brings an angle into [0, 2π): fmod keeps the sign of its input, so a negative remainder is
// lifted by one turn; −π/2 becomes 3π/2 and 5π becomes π.
double Wrapped(double a)
{
    a = std::fmod(a, kTwoPi);
    return a < 0.0 ? a + kTwoPi : a;
}
} // namespace

CArc::CArc(NodeTable* nodes, COptions* opts, int contextWord) : CElement(nodes, opts, contextWord, 3) {}

// Recalculate runs only after the nodes are copied, so the radius and angles are worked out from
// them rather than left at their defaults.
CArc::CArc(const CArc& source) : CElement(source.nodeTable, source.options, source.context, 3)
{
    CopyMainValues(source);
    CopyNodes(source);
    Recalculate();
    section = source.section;
}

// Nodes keep no record of their elements, so an element leaves them alone
// when it goes: it may outlive the node table inside an undo step.
CArc::~CArc() = default;

// Recalculating at once makes the radius and angles follow the new preview nodes before anything
// reads them.
void CArc::SetPreviewNodes(CNodePoint* start, CNodePoint* end, CNodePoint* centre)
{
    UsePreviewNodes({start, end, centre});
    Recalculate();
}

// An empty (false) result when there is no table or any of the three indices names no node in use.
CArc::Nodes CArc::CurrentNodes() const
{
    if (preview)
        return {PreviewNode(0), PreviewNode(1), PreviewNode(2)};
    // The table's inline reads (ElementNodes::NodeOf's), as CLine's.
    if (!nodeTable)
        return {};
    return {nodeTable->NodeInUse(GetStartNode()), nodeTable->NodeInUse(GetEndNode()),
            nodeTable->NodeInUse(GetCenterNode())};
}

// Flattened as a line's: the first view reads every arc through here.
[[gnu::flatten]] bool CArc::ReadPlainFigure(SingleFigure& figure) const
{
    // The figure holds the centre first, then the start, then the end.
    const Nodes nodes = CurrentNodes();
    if (!nodes)
        return false;
    figure.arc = true;
    figure.points[0] = NodeTable::PositionOf(*nodes.centre);
    figure.points[1] = NodeTable::PositionOf(*nodes.start);
    figure.points[2] = NodeTable::PositionOf(*nodes.end);
    return true;
}

// NotPlain when a node is missing, NotKept when any node has no cached position; the && stops at
// the first miss, so later points may be left unwritten.
CElement::KeptFigure CArc::ReadKeptPlainFigure(SingleFigure& figure) const
{
    const Nodes nodes = CurrentNodes();
    if (!nodes)
        return KeptFigure::NotPlain;
    figure.arc = true;
    return NodeTable::ReadCachedPosition(*nodes.centre, figure.points[0])
                   && NodeTable::ReadCachedPosition(*nodes.start, figure.points[1])
                   && NodeTable::ReadCachedPosition(*nodes.end, figure.points[2])
               ? KeptFigure::Read
               : KeptFigure::NotKept;
}

// Missing nodes are stored as null too, so after a failed take GetCircle, Draw and ExtendBy see
// null pointers and stop.
bool CArc::TakeCurrentNodes()
{
    const Nodes nodes = CurrentNodes();
    currentStart = nodes.start;
    currentEnd = nodes.end;
    currentCenter = nodes.centre;
    return static_cast<bool>(nodes);
}

// Compares node indices (or preview pointers), not positions: two distinct nodes on one spot give
// a sweep of Wrapped(0), which is 0, not a full turn.
bool CArc::IsFullCircle() const
{
    return preview ? PreviewNode(0) == PreviewNode(1) : GetStartNode() == GetEndNode();
}

void CArc::Recalculate()
{
    Recalculate(nullptr, 0.0);
}

void CArc::RecalculateKnowing(const die::coord& endOffset, double endDirection)
{
    Recalculate(&endOffset, endDirection);
}

// Example: centre (0,0), start (1,0), end (0,−1): radius 1, a = 0, and b is −π/2 or 3π/2; either
// way Wrapped(a − b) is π/2, so the length is π/2.
void CArc::Recalculate(const die::coord* knownOffset, double knownDirection)
{
    if (!TakeCurrentNodes())
        return;
    const double r = ElementNodes::Distance(*currentStart, *currentCenter);
    const die::coord centre = Position(*currentCenter);
    const die::coord startOffset = Position(*currentStart) - centre;
    const double a = Geom::VectorAngle(startOffset.y, startOffset.x);
    // A whole circle ends where it starts; an end at the known offset has
    // the direction its maker worked out from the same two differences.
    die::coord endOffset = startOffset;
    double b = a;
    if (currentEnd != currentStart) {
        endOffset = Position(*currentEnd) - centre;
        // The known direction is taken only when the end lies at exactly that offset; any other
        // offset has its direction worked out again.
        b = knownOffset != nullptr && endOffset == *knownOffset ? knownDirection
                                                                 : Geom::VectorAngle(endOffset.y, endOffset.x);
    }
    // Compared before assignment so the geometry is marked dirty only when radius or an angle
    // really changed.
    if (r != radius || a != startAngle || b != endAngle)
        SetGeometryDirty();
    radius = r;
    startAngle = a;
    endAngle = b;
    toStart = startOffset;
    toEnd = endOffset;
}

bool CArc::GetCircle(Circle& circle)
{
    // Recalculate leaves the old radius on a failed take but clears the pointers, which is what
    // the check below catches.
    Recalculate();
    if (!currentStart || !currentEnd || !currentCenter)
        return false;
    circle = Circle{Position(*currentCenter), Position(*currentStart), Position(*currentEnd), radius};
    return true;
}

double CArc::GetSweepAngle()
{
    Recalculate();
    if (IsFullCircle())
        return kTwoPi;
    // With start angle 0 and end angle 3π/2 this gives Wrapped(−3π/2), which is π/2.
    return Wrapped(startAngle - endAngle);
}

// Also the usual way to refresh the arc: ProjectPoint, ExtendBy, Mirror and Draw call it before
// reading the current nodes and radius.
double CArc::GetFullLength()
{
    Recalculate();
    if (IsFullCircle())
        return kTwoPi * radius;
    return radius * Wrapped(startAngle - endAngle);
}

// Moving clockwise lowers the angle by distance/radius: radius 2 and distance π give startAngle −
// π/2. A zero radius keeps the start angle and yields the centre.
die::coord CArc::PointAlong(const die::coord& centre, double distance) const
{
    const double a = radius > 0.0 ? startAngle - distance / radius : startAngle;
    return centre + die::coord{std::cos(a), std::sin(a)} * radius;
}

void CArc::CountAutoBridges(int n, double width, bool replace)
{
    // Without replace the new count is added to the bridges already laid out, and the old ones are
    // cleared before the layout.
    Log::TheLog().Write("CArc::CountAutoBridges( long )", Log::Section);
    CNodePoint* s = ElementNodes::NodeOf(nodeTable, GetStartNode());
    CNodePoint* e = ElementNodes::NodeOf(nodeTable, GetEndNode());
    CNodePoint* c = ElementNodes::NodeOf(nodeTable, GetCenterNode());
    if (!s || !e || !c)
        return;
    if (!replace)
        n += bridges.Count();
    bridges.Clear();
    const double r = ElementNodes::Distance(*c, *s);
    // The sweep comes from the nodes' directions, not from the cached angles; a near-zero sweep
    // (start and end on one spot or one node) is laid out as the full circle.
    double sweep = ElementNodes::Direction(*c, *s) - ElementNodes::Direction(*c, *e);
    if (sweep < 0.0)
        sweep += kTwoPi;
    if (std::fabs(sweep) < kFullCircleSweep)
        sweep = kTwoPi;
    LayOutEvenBridges(n, width, std::fabs(sweep) * r, true);
}

void CArc::Save(platform::BinaryWriter& out) const
{
    // Save writes the type id ahead of the record; Load is called after that id has been read.
    out.writeInt32(ElementTypeNumber(ElementTypeId::Arc));
    WriteElementRecord(out, ArcRecord{GetStartNode(), GetEndNode(), GetCenterNode()});
    SaveBase(out);
}

bool CArc::Load(platform::BinaryReader& in, int fileVersion, int nodeBase)
{
    // A record taken by LoadPlainRecord needs only the recalculation; otherwise the arc record,
    // node check and common record are read in turn.
    if (LoadPlainRecord(in, fileVersion, nodeBase)) { // nearly every arc read
        Recalculate();
        return true;
    }
    const auto r = ReadElementRecord<ArcRecord>(in, fileVersion);
    if (!r)
        return false;
    if (!CheckNodes(in, {r->start, r->end, r->centre}, nodeBase, "arc") || !LoadBase(in, fileVersion))
        return false;
    // Stored indices are relative to the file; nodeBase shifts them onto the table they are merged
    // into.
    SetNodes(r->start + nodeBase, r->end + nodeBase, r->centre + nodeBase);
    Recalculate();
    return true;
}

void CArc::SetFromText(const QString& text)
{
    using OldTextRecord::Field;
    // Fields 2–5 give the start and end positions and 12–13 the centre; a positive field 14 swaps
    // start and end.
    const std::vector<double> f = OldTextRecord::Fields(text);
    int start = ElementNodes::AddPoint(nodeTable, {Field(f, 2), Field(f, 3)});
    int end = ElementNodes::AddPoint(nodeTable, {Field(f, 4), Field(f, 5)});
    const int centre = ElementNodes::AddPoint(nodeTable, {Field(f, 12), Field(f, 13)});
    // Nodes already added before a failing AddPoint stay in the table; the arc keeps its old
    // nodes.
    if (start < 0 || end < 0 || centre < 0)
        return; // a position no node can hold
    if (Field(f, 14) > 0.0)
        std::swap(start, end);
    SetNodes(start, end, centre);
    SetLineType(static_cast<int>(Field(f, 6)));
    SetPtg(Field(f, 7));
    SetAutoBridges(static_cast<int>(Field(f, 8)), Field(f, 9));
    Recalculate();
}

// Derived values are copied as well, so they hold even if the following Recalculate finds a node
// missing and returns early.
void CArc::CopyFrom(const CElement& source, bool withNodes)
{
    const auto* arc = dynamic_cast<const CArc*>(&source);
    if (withNodes && arc) {
        CopyNodes(*arc);
        radius = arc->radius;
        startAngle = arc->startAngle;
        endAngle = arc->endAngle;
        toStart = arc->toStart;
        toEnd = arc->toEnd;
    }
    // Main values are taken from any element type; nodes only from another arc and only when
    // asked.
    AssignMainValues(source);
    Recalculate();
}

void CArc::Rotate(NodeRemap& remap, double cx, double cy, double degrees)
{
    // Only selected elements move; the base class moves the nodes and the recalculation picks up
    // the new angles.
    if (!selected)
        return;
    CElement::Rotate(remap, cx, cy, degrees);
    Recalculate();
}

void CArc::Scale(NodeRemap& remap, double cx, double cy, double fx, double)
{
    if (!selected)
        return;
    // Bridge positions and widths are lengths along the arc, so they scale with the radius by fx.
    CElement::Scale(remap, cx, cy, fx, fx); // a circle stays a circle
    ScaleBridges(fx);
}

// Mirroring turns the clockwise direction round, so start and end are swapped to keep the arc
// clockwise, and bridges are measured from the other end.
void CArc::Mirror(NodeRemap& remap, double x1, double y1, double x2, double y2)
{
    if (!selected)
        return;
    // Taken before the mirror, while start and end are still the old ones.
    const double length = GetFullLength();
    CElement::Mirror(remap, x1, y1, x2, y2);
    SetNodes(GetEndNode(), GetStartNode());
    for (Bridge& b : bridges.Edit())
        b.position = length - b.position - b.width;
    bridges.Reverse();
    Recalculate();
}

// Puts the end node back on the circle, at the end angle and the start's radius, if it drifted;
// its cache is cleared either way.
void CArc::ValidateNodes()
{
    Recalculate();
    Log::TheLog().Write("CArc::ValidateNodes( )", Log::Element);
    if (!currentEnd || !currentCenter)
        return;
    const die::coord target =
        Position(*currentCenter) + die::coord{std::cos(endAngle), std::sin(endAngle)} * radius;
    if (!ElementNodes::IsAt(*currentEnd, target) && ElementNodes::MakeAbsoluteAt(*currentEnd, target))
        SetGeometryDirty();
    ElementNodes::ClearCache(*currentEnd);
}

void CArc::KeepCached(ShapeCache& cache) const
{
    cache.nodes = {currentStart, currentEnd, currentCenter};
    cache.values = {startAngle, endAngle, radius};
}

// Swaps the cached shape with the live one in both directions, so a second call restores what the
// first replaced.
void CArc::ExchangeCached(ShapeCache& cache)
{
    const std::array<CNodePoint*, 3> nodes{currentStart, currentEnd, currentCenter};
    const std::array<double, 3> values{startAngle, endAngle, radius};
    currentStart = cache.nodes[0];
    currentEnd = cache.nodes[1];
    currentCenter = cache.nodes[2];
    startAngle = cache.values[0];
    endAngle = cache.values[1];
    radius = cache.values[2];
    // The shape keeps no offsets: the angles taken are worked out again
    // for the extents until the next recalculation.
    toStart = kUnknownOffset;
    toEnd = kUnknownOffset;
    cache.nodes = nodes;
    cache.values = values;
}

void CArc::ReattachNodes()
{
    CElement::ReattachNodes();
    // Marks the display dirty so the next RebuildContour rebuilds the display list instead of
    // returning.
    displayDirty = true;
}

double CArc::Extent(double current, bool init, int axis, bool largest)
{
    // Positions come through ExtentPosition; the radius used is the centre-to-start distance.
    CNodePoint* s = ElementNodes::NodeOf(nodeTable, GetStartNode());
    CNodePoint* e = ElementNodes::NodeOf(nodeTable, GetEndNode());
    CNodePoint* c = ElementNodes::NodeOf(nodeTable, GetCenterNode());
    if (!s || !e || !c)
        return current;
    const die::coord ps = ElementNodes::ExtentPosition(*this, *s);
    const die::coord pe = ElementNodes::ExtentPosition(*this, *e);
    const die::coord pc = ElementNodes::ExtentPosition(*this, *c);
    return Geom::ArcExtreme(current, init, ps, pe, pc, die::distance(pc, ps), axis, largest);
}

void CArc::FoldExtents(ElementExtremes& x, bool init)
{
    // The table's inline reads, as CLine::FoldExtents.
    if (!nodeTable)
        return;
    CNodePoint* s = nodeTable->NodeInUse(GetStartNode());
    CNodePoint* e = nodeTable->NodeInUse(GetEndNode());
    CNodePoint* c = nodeTable->NodeInUse(GetCenterNode());
    if (!s || !e || !c)
        return;
    // The positions are read as for an element not placed by an instance when GetNotInstanced is
    // set.
    const bool alone = GetNotInstanced() != 0;
    const die::coord ps = nodeTable->ExtentPositionOf(*s, alone);
    const die::coord pe = nodeTable->ExtentPositionOf(*e, alone);
    const die::coord pc = nodeTable->ExtentPositionOf(*c, alone);
    Geom::ArcExtremes folded{x.minX, x.minY, x.maxX, x.maxY};
    // The angles of the last recalculation are the ends' directions while
    // the ends lie at the same offsets from the centre (not so under a
    // turning placement, or once a node has moved).
    const Geom::ArcDirections kept{startAngle, endAngle};
    // NaN offsets never compare equal, so after ExchangeCached the angles are always worked out
    // again here.
    folded.Fold(ps, pe, pc, init, ps - pc == toStart && pe - pc == toEnd ? &kept : nullptr);
    x = {folded.minX, folded.minY, folded.maxX, folded.maxY};
}

double CArc::GetMinX(double current, bool init) { return Extent(current, init, 0, false); }
double CArc::GetMinY(double current, bool init) { return Extent(current, init, 1, false); }
double CArc::GetMaxX(double current, bool init) { return Extent(current, init, 0, true); }
double CArc::GetMaxY(double current, bool init) { return Extent(current, init, 1, true); }

// Returns the arc length from the start to the projected point, held to the stretch from `from` to
// `min(to, length)`; a stretch as long as the circle holds no limit.
double CArc::ProjectPoint(double x, double y, double* px, double* py, double from, double to)
{
    const double length = GetFullLength();
    // A point arc (zero radius) or missing centre returns 0 and leaves px and py untouched.
    if (!currentCenter || radius <= 0.0)
        return 0.0;
    const die::coord c = Position(*currentCenter);
    double h = Geom::VectorAngle(y - c.y, x - c.x);
    const double stretch = std::min(to, length) - from;
    if (stretch < kTwoPi * radius) {
        // Example: start angle 0, radius 1, from 0, to π/2: a = 0, b = 3π/2. A point at (−1,0) has
        // h = π, and Wrapped(0−π) = π exceeds π/2, so it is outside; pb (0,−1) lies √2 away, pa 2,
        // so h becomes b and the result is π/2.
        const double a = Wrapped(startAngle - from / radius);
        const double b = Wrapped(startAngle - std::min(to, length) / radius);
        // The allowed directions run clockwise from a to b.
        if (Wrapped(a - h) > Wrapped(a - b)) {
            // Outside the stretch: the nearer of its two ends.
            const die::coord p{x, y};
            const die::coord pa = c + die::coord{std::cos(a), std::sin(a)} * radius;
            const die::coord pb = c + die::coord{std::cos(b), std::sin(b)} * radius;
            h = die::distance(p, pb) < die::distance(p, pa) ? b : a;
        }
    }
    const die::coord point = c + die::coord{std::cos(h), std::sin(h)} * radius;
    if (px)
        *px = point.x;
    if (py)
        *py = point.y;
    return radius * Wrapped(startAngle - h);
}

bool CArc::IsInRect(double x1, double y1, double x2, double y2, int mode)
{
    // A window takes the arc when it holds the arc whole: its two ends alone
    // are one point of a circle, and leave out the bulge of a half circle.
    if (mode == 2)
        return ExtentsInRect(x1, y1, x2, y2);
    return EndsInRect(ElementNodes::NodeOf(nodeTable, GetStartNode()), ElementNodes::NodeOf(nodeTable, GetEndNode()), x1, y1,
                      x2, y2, mode);
}

bool CArc::ExtendTowards(double x, double y, double length)
{
    // Projects over the whole arc; a point nearer the start along the arc extends the start,
    // otherwise the end.
    const double d = ProjectPoint(x, y, nullptr, nullptr, 0.0, 2147483647.0);
    if (d < GetFullLength() / 2)
        return ExtendBy(length, 0.0);
    return ExtendBy(0.0, length);
}

// Positive lengths lengthen: the start turns back by atStart/radius, the end forward by
// atEnd/radius. A preview copy moves its nodes in place; otherwise new nodes are added and set.
bool CArc::ExtendBy(double atStart, double atEnd)
{
    const double full = GetFullLength();
    if (!currentStart || !currentEnd || !currentCenter)
        return false;
    const die::coord c = Position(*currentCenter);
    const double l = radius;
    if (l <= 0.0)
        return false; // a point has no arc to extend
    // Shortened by its whole length or more nothing is left of it, as of a
    // line: its start would run on past its end into the rest of the circle.
    if (!(full + atStart + atEnd > 0.0)) {
        RefreshBridges();
        return false;
    }
    // How far the start moves back along the arc: a whole circle keeps it.
    double startShift = 0.0;
    // Example: radius 1, length π, atStart 1, atEnd 3: π + 4 is at least 2π, so the end is put on
    // the start and the arc becomes the full circle.
    if (kTwoPi * l <= full + atStart + atEnd) {
        if (preview) {
            if (!ElementNodes::MakeAbsoluteAt(*currentEnd, Position(*currentStart)))
                return false;
            SetGeometryDirty();
        } else {
            SetNode(1, GetStartNode());
        }
    } else {
        startShift = atStart;
        const double a = Wrapped(startAngle + atStart / l);
        const double b = Wrapped(endAngle - atEnd / l);
        const die::coord newStart = c + die::coord{std::cos(a), std::sin(a)} * l;
        // Exactly equal angles reuse one point, so both ends land on the same spot and AddPoint
        // can merge them into one node.
        const die::coord newEnd = a == b ? newStart : c + die::coord{std::cos(b), std::sin(b)} * l;
        if (preview) {
            if (!ElementNodes::MakeAbsoluteAt(*currentStart, newStart)
                || !ElementNodes::MakeAbsoluteAt(*currentEnd, newEnd))
                return false;
            SetGeometryDirty();
        } else {
            const int start = ElementNodes::AddPoint(nodeTable, newStart);
            const int end = ElementNodes::AddPoint(nodeTable, newEnd);
            if (start < 0 || end < 0)
                return false; // a position no node can hold
            // Ends merged into one node close the circle: of an arc that
            // nearly closes, not of one shortened to a hair.
            if (start == end && full + atStart + atEnd < Geom::kPi * l)
                return false;
            SetNodes(start, end);
        }
    }
    Recalculate();
    // Bridges placed by hand keep their spot.
    ValidateCustomBridges(-startShift);
    RefreshBridges();
    return true;
}

QString CArc::GetScriptText()
{
    // FillParameters must run first: BuildScriptText reads the parameters it leaves.
    FillParameters();
    return BuildScriptText(QStringLiteral("AddArc"), GetParameters());
}

void CArc::IntersectWith(CElement& other)
{
    CElement::IntersectWith(other);
    // When the base call already supplied the intersections, the flag is cleared for the next call
    // and they are kept.
    if (intersectionsCopied) {
        intersectionsCopied = false;
        return;
    }
    std::vector<die::coord>& intersections = Work().intersections;
    intersections.clear();
    auto* arc = dynamic_cast<CArc*>(&other);
    Circle mine;
    Circle theirs;
    // Only another arc gets circle intersections; any other element leaves the list empty.
    if (arc && GetCircle(mine) && arc->GetCircle(theirs))
        Geom::IntersectCircles(mine.centre, mine.start, mine.end, mine.radius, theirs.centre, theirs.start,
                               theirs.end, theirs.radius, intersections);
}

double CArc::RelativePosition(double x, double y)
{
    CNodePoint* s = ElementNodes::NodeOf(nodeTable, GetStartNode());
    CNodePoint* e = ElementNodes::NodeOf(nodeTable, GetEndNode());
    CNodePoint* c = ElementNodes::NodeOf(nodeTable, GetCenterNode());
    if (!s || !e || !c)
        return 0.0;
    const double a = ElementNodes::Direction(*c, *s);
    const double b = ElementNodes::Direction(*c, *e);
    const die::coord pc = Position(*c);
    const double q = Geom::VectorAngle(y - pc.y, x - pc.x);
    // The fraction of the way from the start's direction to the end's, in raw directions: with 0
    // and π/2, a point at π/4 gives 0.5; equal directions give 0.
    return b != a ? (q - a) / (b - a) : 0.0;
}

void CArc::FillParameters()
{
    std::vector<PropertyValue>& parameters = Work().parameters;
    parameters.clear();
    // A missing node is written as the point (0,0) rather than leaving the parameter out, so the
    // three points always come first, in start, end, centre order.
    const auto add = [&](const char* name, int index) {
        CNodePoint* n = ElementNodes::NodeOf(nodeTable, index);
        const die::coord p = n ? Position(*n) : die::coord{};
        PropertyValue v;
        v.SetPoint(kArcGroup, QString::fromLatin1(name), {p.x, p.y});
        parameters.push_back(v);
    };
    add("StartPt", GetStartNode());
    add("EndPt", GetEndNode());
    add("CenterPt", GetCenterNode());
    AppendCommonParameters();
}
