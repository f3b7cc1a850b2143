/*
 * Holds a spline as an ordered list of node indices and keeps its curve in step with them. Each
 * edit of the list (AddNode, InsertNode, ReplaceNodeIndex, Load, CopyFrom, moved nodes) ends in
 * Recalculate. Recalculate solves the tangents, turns each span into cubic coefficients and
 * resamples the curve, raising the geometry flag only when the samples change. Hit tests,
 * crossings and insertion by length work on those samples. The display list's curve figure is
 * refreshed separately by CurrentCurveFigure, which GetFullLength and the extents read, so they
 * follow the nodes even before a rebuild.
 */
#include "element/Spline.h"

#include "display/DisplayList.h"
#include "display/DrawContext.h"
#include "element/ElementRecords.h"
#include "element/Arc.h"
#include "element/ElementNodes.h"
#include "element/Ellipse.h"
#include "element/Line.h"
#include "geometry/Geom.h"
#include "geometry/SplineTangents.h"
#include "platform/BinaryStream.h"
#include "platform/Device.h"

#include <QStringLiteral>

#include <algorithm>
#include <cmath>
#include <cstdint>

using ElementNodes::Position;

// OwnNodeList gives the spline a node list of its own, sized by its entries rather than a fixed
// count (see OwnNodes).
CSpline::CSpline(NodeTable* nodes, COptions* opts, int contextWord) : CElement(nodes, opts, contextWord, OwnNodeList) {}

// The node list and samples per segment are copied before Recalculate so the copy's samples come
// out at the source's resolution.
CSpline::CSpline(const CSpline& source) : CElement(source.nodeTable, source.options, source.context, OwnNodeList)
{
    CopyMainValues(source);
    samplesPerSegment = source.samplesPerSegment;
    nodeList = source.nodeList;
    Recalculate();
    section = source.section;
}

// Nodes keep no record of their elements (see CArc).
CSpline::~CSpline() = default;

void CSpline::AddNode(int index)
{
    nodeList.push_back(index);
    SetGeometryDirty();
    Recalculate();
}

void CSpline::InsertNode(int index, int position)
{
    if (position < 0)
        nodeList.insert(nodeList.begin(), index);
    else
        nodeList.insert(nodeList.begin() + std::min<std::ptrdiff_t>(position + 1, GetNodeCount()), index);
    SetGeometryDirty();
    Recalculate();
}

bool CSpline::ReplaceNodeIndex(int from, int to)
{
    // Counting first means a spline without the node is neither marked dirty nor resampled.
    const auto found = std::ranges::count(nodeList, from);
    if (found == 0)
        return false;
    std::ranges::replace(nodeList, from, to);
    SetGeometryDirty();
    Recalculate();
    return true;
}

void CSpline::SetSamplesPerSegment(int s)
{
    // For example 0 becomes 1 and 5000 becomes 1000.
    samplesPerSegment = std::clamp(s, 1, MostSamplesPerSegment);
}

void CSpline::ClearDirtyFlags()
{
    geometryChanged = false;
    bridgesStale = false;
}

std::vector<die::coord> CSpline::NodePositions() const
{
    std::vector<die::coord> points;
    points.reserve(nodeList.size());
    for (int index : nodeList)
        if (CNodePoint* node = ElementNodes::NodeOf(nodeTable, index))
            points.push_back(Position(*node));
    return points;
}

void CSpline::Scale(NodeRemap& remap, double cx, double cy, double fx, double fy)
{
    ScaleRule(remap, cx, cy, fx, fy);
}

// Fewer than three nodes (or a node gone from the table) give no curve and
// no samples.
void CSpline::Recalculate()
{
    const std::vector<die::coord> points = NodePositions();
    const int n = static_cast<int>(points.size());
    std::vector<die::coord> fresh;
    // The count test makes one node missing from the table drop the whole curve, not just that
    // node.
    if (n >= 3 && n == GetNodeCount()) {
        tangents = SolveSplineTangents(points, kSplineElementRules);
        xSpans.clear();
        ySpans.clear();
        // Each span is converted from its end points and tangents into power-form cubics, one for
        // x and one for y, evaluated at t from 0 to 1.
        for (int i = 0; i + 1 < n; ++i) {
            const auto k = static_cast<std::size_t>(i);
            xSpans.push_back(CurveFitter::HermiteToPower(points[k].x, points[k + 1].x, tangents[k].x,
                                                         tangents[k + 1].x));
            ySpans.push_back(CurveFitter::HermiteToPower(points[k].y, points[k + 1].y, tangents[k].y,
                                                         tangents[k + 1].y));
        }
        const int s = samplesPerSegment;
        // With n = 4 and s = 10 this makes 31 samples, node k at index 10k.
        fresh.resize(static_cast<std::size_t>((n - 1) * s + 1));
        for (int i = 0; i + 1 < n; ++i) {
            for (int j = 0; j <= s; ++j) {
                const double t = static_cast<double>(j) / s;
                // The first sample of the next span (its node) is the one kept.
                if (j == s && i + 2 < n)
                    continue;
                fresh[static_cast<std::size_t>(i * s + j)] = {xSpans[static_cast<std::size_t>(i)].At(t),
                                                              ySpans[static_cast<std::size_t>(i)].At(t)};
            }
        }
    } else {
        tangents.clear();
        xSpans.clear();
        ySpans.clear();
    }
    // Comparing the new samples with the old keeps a recalculation that changes nothing from
    // marking the geometry changed.
    if (fresh != samples)
        SetGeometryDirty();
    samples = std::move(fresh);
}

// Projects the point onto the chord, u measured in length units, and clamps it to the ends. For a
// = (0,0), b = (10,0), p = (4,3): u = 4, the foot is (4,0), the distance 3. A chord of zero length
// measures from a.
double CSpline::DistanceToChord(double x, double y, int i, int j) const
{
    const die::coord p{x, y};
    const die::coord a = samples[static_cast<std::size_t>(i)];
    const die::coord b = samples[static_cast<std::size_t>(j)];
    const die::coord d = b - a;
    const double length = d.Length();
    if (length == 0.0)
        return die::distance(p, a);
    const double u = die::dot(p - a, d) / length;
    if (u < 0.0)
        return die::distance(p, a);
    if (u > length)
        return die::distance(p, b);
    return die::distance(p, a + d * (u / length));
}

// Tests two chords per span, samples i·s to i·s+h and i·s+h to i·s+2h. The second half of span i
// names span i + 1, the span on the nearer node's other side; the result is clamped to n − 2. For
// s = 10, span 1 tests samples 10–15 and 15–20.
int CSpline::FindNearestHalfSpan(double x, double y) const
{
    const int n = GetNodeCount();
    const int s = samplesPerSegment;
    const int h = s / 2;
    double best = 6e6;
    int candidate = 0;
    for (int i = 0; i + 1 < n; ++i) {
        for (int j = 0; j < 2; ++j) {
            const double d = DistanceToChord(x, y, i * s + j * h, i * s + (j + 1) * h);
            if (d < best) {
                best = d;
                candidate = i + j;
            }
        }
    }
    return std::min(candidate, n - 2);
}

// The half-span search may name the span after the nearest one, so the s chords of that span and
// of the one before it are both tested. For s = 10 and half-span 3: chords 30 to 39, then 20 to
// 29.
int CSpline::FindNearestSampleSegment(double x, double y) const
{
    if (samples.size() < 2)
        return -1;
    const int s = samplesPerSegment;
    const int c = FindNearestHalfSpan(x, y) * s;
    double best = 1e11;
    int found = c;
    const auto tryChords = [&](int first) {
        for (int j = 0; j < s; ++j) {
            const double d = DistanceToChord(x, y, first + j, first + j + 1);
            if (d < best) {
                best = d;
                found = first + j;
            }
        }
    };
    tryChords(c);
    if (c > 0)
        tryChords(c - s);
    return found;
}

int CSpline::InsertNodeAtLength(double length)
{
    return InsertNodesAtLengths({length}).front();
}

// Sums chord lengths until the sum reaches the length; k is the last chord entered, before the
// length ahead of it. For s = 10, chords 1 long, length 12.5: k = 12, before = 12, the point
// halfway along chord 12, span 1. For a length of 0 or less the loop never runs, so the point lies
// along the first chord, behind its start when negative.
CSpline::AtLength CSpline::FindAtLength(double length) const
{
    const int chords = static_cast<int>(samples.size()) - 1;
    int k = 0;
    double before = 0.0;
    double sum = 0.0;
    for (int i = 0; i < chords && length > sum; ++i) {
        k = i;
        before = sum;
        sum += die::distance(samples[static_cast<std::size_t>(i)], samples[static_cast<std::size_t>(i) + 1]);
    }
    const die::coord a = samples[static_cast<std::size_t>(k)];
    die::coord d = samples[static_cast<std::size_t>(k) + 1] - a;
    if (d.Length() > 0.0)
        d = d.Normalized();
    return {a + d * (length - before), k / samplesPerSegment};
}

// Every place is found before any insertion, since each InsertNode resamples the curve.
std::vector<int> CSpline::InsertNodesAtLengths(const std::vector<double>& lengths)
{
    std::vector<int> nodes(lengths.size(), -1);
    if (samples.size() < 2)
        return nodes;
    std::vector<AtLength> places;
    places.reserve(lengths.size());
    for (double length : lengths)
        places.push_back(FindAtLength(length));
    int inserted = 0;
    for (std::size_t j = 0; j < places.size(); ++j) {
        nodes[j] = ElementNodes::AddPoint(nodeTable, places[j].point);
        if (nodes[j] < 0)
            continue;
        // The nodes inserted before it lie in its span or an earlier one.
        InsertNode(nodes[j], places[j].span + inserted);
        ++inserted;
    }
    return nodes;
}

// The count and width are only used once the length is known to be non-zero.
void CSpline::CountAutoBridges(int n, double width, bool)
{
    bridges.Clear();
    displayDirty = true;
    const double length = GetFullLength();
    if (n == 0 || length == 0.0)
        return;
    LayOutEvenBridges(n, width, length, true);
}

void CSpline::Draw(DrawContext& dc)
{
    if (!dc.device)
        return;
    // Recalculating first lets the drawing follow nodes moved since the last edit.
    Recalculate();
    for (std::size_t k = 0; k + 1 < samples.size(); ++k) {
        dc.device->moveTo(dc.ToDevice(samples[k]));
        const platform::DevicePoint q = dc.ToDevice(samples[k + 1]);
        dc.SelectLineTo(q.x, q.y);
    }
}

// Nothing is drawn; the scale is set to 1 and 1 returned.
double CSpline::DrawFitted(DrawContext& dc, const DeviceRect&)
{
    dc.scale = 1.0;
    return 1.0;
}

void CSpline::Save(platform::BinaryWriter& out) const
{
    out.writeInt32(ElementTypeNumber(ElementTypeId::Spline));
    WriteElementRecord(out, SplineRecord{std::vector<int32_t>(nodeList.begin(), nodeList.end()), samplesPerSegment});
    SaveBase(out);
}

bool CSpline::Load(platform::BinaryReader& in, int fileVersion, int nodeBase)
{
    SplineRecord start;
    // The record starts from the present samples per segment, so a file too old to hold the field
    // keeps it.
    start.samplesPerSegment = samplesPerSegment;
    const auto r = ReadElementRecord(in, fileVersion, std::move(start));
    if (!r)
        return false;
    std::vector<int> loaded;
    loaded.reserve(r->nodes.size());
    for (int32_t index : r->nodes) {
        if (CheckNode(in, index, nodeBase, "spline") < 0)
            return false;
        loaded.push_back(index + nodeBase);
    }
    const int32_t count = static_cast<int32_t>(r->nodes.size());
    const int32_t s = r->samplesPerSegment;
    // The samples count is clamped as SetSamplesPerSegment will clamp it, and multiplied in 64
    // bits: 5000 nodes at 1000 give 4,999,000 points, above kMaxSamples (4,194,304), and the
    // record is refused.
    const int64_t curvePoints = int64_t(std::max(count - 1, 0)) * std::clamp(s, 1, MostSamplesPerSegment);
    if (curvePoints > kMaxSamples) {
        in.fail(QStringLiteral("spline too large: %1 curve points").arg(curvePoints));
        return false;
    }
    if (!LoadBase(in, fileVersion))
        return false;
    // The node list and resolution are only assigned once every check and LoadBase have passed.
    nodeList = std::move(loaded);
    SetSamplesPerSegment(s);
    SetGeometryDirty();
    Recalculate();
    return true;
}

void CSpline::CopyFrom(const CElement& source, bool withNodes)
{
    const auto* spline = dynamic_cast<const CSpline*>(&source);
    // The nodes are taken only from a spline and only when asked; the curve is recomputed in
    // either case.
    if (withNodes && spline) {
        nodeList = spline->nodeList;
        SetGeometryDirty();
    }
    AssignMainValues(source);
    Recalculate();
}

void CSpline::BuildCurveFigure()
{
    // The figure is opened at the default resolution and then set to this spline's own before the
    // nodes are added.
    displayList->Begin(LineType, 0, DefaultSamplesPerSegment, ptg);
    displayList->SetResolution(static_cast<int16_t>(samplesPerSegment));
    displayList->BeginCurve(-1);
    for (const die::coord& p : NodePositions())
        displayList->AddPoint(p);
    displayList->End();
}

const DisplayFigure* CSpline::CurrentCurveFigure()
{
    const auto find = [this]() -> const DisplayFigure* {
        for (const DisplayFigure& f : displayList->Figures())
            if (f.kind == FigureKind::Curve)
                return &f;
        return nullptr;
    };
    const DisplayFigure* figure = find();
    // The figure is rebuilt when missing, or when its resolution or points no longer match the
    // nodes, so it always passes through them as they are now.
    if (!figure || figure->resolution != samplesPerSegment || figure->points != NodePositions()) {
        // The list is refilled without its bridges: the next rebuild adds them.
        BuildCurveFigure();
        displayDirty = true;
        figure = find();
    }
    return figure;
}

void CSpline::RebuildContour()
{
    // Skipped when the display is up to date.
    if (!displayDirty)
        return;
    BuildCurveFigure();
    FinishContour();
}

// The length of the curve the display list fits through the nodes, the
// curve itself rather than its samples; straight pieces below three nodes.
double CSpline::GetFullLength()
{
    const DisplayFigure* figure = CurrentCurveFigure();
    if (!figure)
        return 0.0;
    // The fitted length is measured again only when the figure's points differ from those last
    // measured.
    if (figure->points.size() >= 3) {
        if (figure->points != lengthPoints) {
            lengthPoints = figure->points;
            curveLength = CurveFitter(lengthPoints, figure->resolution).Length();
        }
        return curveLength;
    }
    double sum = 0.0;
    for (const PathNode& node : figure->path)
        sum += node.length;
    return sum;
}

double CSpline::Extent(double current, bool init, int axis, bool largest)
{
    const DisplayFigure* figure = CurrentCurveFigure();
    // An empty box leaves a running extent unchanged and starts a new one at 0.
    if (!figure || figure->box.IsEmpty())
        return init ? 0.0 : current;
    const die::coord corner = largest ? figure->box.GetMax() : figure->box.GetMin();
    const double own = axis == 0 ? corner.x : corner.y;
    if (init)
        return own;
    return largest ? std::max(current, own) : std::min(current, own);
}

double CSpline::GetMinX(double current, bool init) { return Extent(current, init, 0, false); }
double CSpline::GetMinY(double current, bool init) { return Extent(current, init, 1, false); }
double CSpline::GetMaxX(double current, bool init) { return Extent(current, init, 0, true); }
double CSpline::GetMaxY(double current, bool init) { return Extent(current, init, 1, true); }

double CSpline::OnCtrlWheel(int delta, int, int)
{
    // One step per 120 of the wheel's low 16 bits: 240 adds two samples per span, −120 removes
    // one, held to 1 … 1000.
    const int steps = static_cast<int16_t>(delta) / 120;
    SetSamplesPerSegment(samplesPerSegment + steps);
    Recalculate();
    return 0.0;
}

// Modes 1 and 2 look at the nodes (the samples k·s), strictly inside the
// rectangle of the corners (x1, y1) and (x2, y2), x1 ≤ x2 and y1 ≤ y2.
bool CSpline::IsInRect(double x1, double y1, double x2, double y2, int mode)
{
    const std::vector<die::coord> points = NodePositions();
    const auto inside = [&](const die::coord& p) { return x1 < p.x && p.x < x2 && y1 < p.y && p.y < y2; };
    switch (mode) {
    case 1: return std::any_of(points.begin(), points.end(), inside);
    case 2: return std::all_of(points.begin(), points.end(), inside);
    // Mode 3 is left to the common node test.
    case 3: return NodesInRect({}, x1, y1, x2, y2, 3);
    default: return false;
    }
}

bool CSpline::UsesNode(int node, bool) const
{
    // The selection flag is not passed on: any listed node counts.
    return CElement::UsesNode(node, false);
}

void CSpline::IntersectWith(CElement& other)
{
    // When the base call has copied the crossings it sets intersectionsCopied; that case is taken
    // as done and the flag reset.
    CElement::IntersectWith(other);
    if (intersectionsCopied) {
        intersectionsCopied = false;
        return;
    }
    // Crossings are computed on the sampled polyline; any other element type leaves the list
    // empty.
    std::vector<die::coord>& intersections = Work().intersections;
    intersections.clear();
    if (auto* line = dynamic_cast<CLine*>(&other)) {
        CNodePoint* s = ElementNodes::NodeOf(line->GetNodeTable(), line->GetStartNode());
        CNodePoint* e = ElementNodes::NodeOf(line->GetNodeTable(), line->GetEndNode());
        if (s && e)
            Geom::IntersectPolylineLine(samples, Position(*s), Position(*e), intersections);
    } else if (auto* arc = dynamic_cast<CArc*>(&other)) {
        CArc::Circle circle;
        if (arc->GetCircle(circle))
            Geom::IntersectPolylineArc(samples, circle.centre, circle.start, circle.end, circle.radius,
                                       intersections);
    } else if (auto* ellipse = dynamic_cast<CEllipse*>(&other)) {
        Geom::EllipseArc shape;
        if (ellipse->GetArcShape(shape))
            Geom::IntersectPolylineEllipseArc(samples, shape, intersections);
    } else if (auto* spline = dynamic_cast<CSpline*>(&other)) {
        Geom::IntersectPolylines(samples, spline->samples, intersections);
    }
}
