// Extend and intersection: element ends moved onto a crossing point.
//
// Lines are taken in slope form (geometry/EditLines.h): y = m·x + c with
// m = Δy / Δx from start to end, a Δx of exactly 0 counting as 0.001, and
// c = E.y − m·E.x. Arcs and ellipses are taken as their whole curves; an
// end moved onto a point outside an arc's sweep extends it along its circle.
//
// Both operations refuse before the first change: a point no node can hold,
// and a moved end that would land on the node of the end that stays (a line
// of no length, an arc or an ellipse turned into its whole curve).
#include "edit/Extend.h"
#include "edit/WholeCircle.h"

#include "section/Section.h"

#include "element/Arc.h"
#include "element/Ellipse.h"
#include "element/Line.h"
#include "element/NodeTable.h"
#include "geometry/EditLines.h"
#include "geometry/GeomBasics.h"
#include "geometry/GeomEllipses.h"
#include "geometry/GeomLinesCircles.h"
#include "section/UndoTransaction.h"
#include "support/Log.h"

#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>

namespace {

// How far past the ends of its sweep a point still lies on an arc.
constexpr double kSweepTolerance = 0.001;
// How much longer than the boundary point's farther distance from its ends
// a line must be for the point to lie between them.
constexpr double kCrossingMargin = 0.001;

// The element as a line, an arc or an ellipse, or null: by its type id,
// which each of the three classes alone gives (they have no subclasses).
// The forms with the type id take the one the caller asked the element for.
CLine* AsLine(CElement& e, ElementTypeId type)
{
    return type == ElementTypeId::Line ? static_cast<CLine*>(&e) : nullptr;
}

CArc* AsArc(CElement& e, ElementTypeId type)
{
    return type == ElementTypeId::Arc ? static_cast<CArc*>(&e) : nullptr;
}

CEllipse* AsEllipse(CElement& e, ElementTypeId type)
{
    return type == ElementTypeId::Ellipse ? static_cast<CEllipse*>(&e) : nullptr;
}

CLine* AsLine(CElement& e)
{
    return AsLine(e, e.GetTypeId());
}

CArc* AsArc(CElement& e)
{
    return AsArc(e, e.GetTypeId());
}

CEllipse* AsEllipse(CElement& e)
{
    return AsEllipse(e, e.GetTypeId());
}

struct SlopeLine {
    double m = 0.0;
    double c = 0.0;
};

SlopeLine SlopeForm(const die::coord& s, const die::coord& e)
{
    const double m = Geom::EditSlope(s, e);
    return {m, e.y - m * e.x};
}

// The meeting point of the infinite lines a0–a1 and b0–b1 (their slope
// forms fa and fb). A vertical line's slope form stands in a steep slope for
// the infinite one, which would put the corner a micrometre or so beside
// it: its own x is taken instead and the other line's y there, so that the
// corner of two axis-parallel lines is exact. False when there is none.
bool LineCorner(const die::coord& a0, const die::coord& a1, const SlopeLine& fa, const die::coord& b0,
                const die::coord& b1, const SlopeLine& fb, die::coord& p)
{
    const bool aVertical = a1.x == a0.x;
    const bool bVertical = b1.x == b0.x;
    if (aVertical == bVertical)
        return !aVertical && Geom::SolveSlopeLines(fa.m, fa.c, fb.m, fb.c, p.x, p.y);
    const SlopeLine& other = aVertical ? fb : fa;
    const double x = aVertical ? a0.x : b0.x;
    const double y = other.m * x + other.c;
    if (!std::isfinite(y))
        return false;
    p = {x, y};
    return true;
}

// The meeting points (0, 1 or 2) of the infinite line s–e (its slope form
// f) with a circle. An upright line is met at its own x: its slope form
// would lean it by 0.001 in x per unit of its rise, a tenth of a millimetre
// at a circle 100 away from a line 1 long.
int LineMeetsCircle(const die::coord& s, const die::coord& e, const SlopeLine& f, const CArc::Circle& circle,
                    die::coord& p1, die::coord& p2)
{
    const bool upright = s.x == e.x;
    return Geom::SolveLineCircle(circle.centre.x, circle.centre.y, circle.radius,
                                 upright ? Geom::kVerticalSlope : f.m, upright ? s.x : f.c, p1.x, p1.y, p2.x, p2.y);
}

// The ends and the node indices of a line, an arc or an ellipse, with its
// type id; the moved end of its copy is set through SetEnd.
struct Ends {
    die::coord start;
    die::coord end;
    int startNode = -1;
    int endNode = -1;
    ElementTypeId type{};
};

Ends EndsOf(const Section& section, CElement& element, ElementTypeId type)
{
    Ends ends;
    ends.type = type;
    if (auto* line = AsLine(element, type)) {
        ends.startNode = line->GetStartNode();
        ends.endNode = line->GetEndNode();
    } else if (auto* arc = AsArc(element, type)) {
        ends.startNode = arc->GetStartNode();
        ends.endNode = arc->GetEndNode();
    } else if (auto* ellipse = AsEllipse(element, type)) {
        ends.startNode = ellipse->GetStartNode();
        ends.endNode = ellipse->GetEndNode();
    }
    ends.start = section.Point(ends.startNode);
    ends.end = section.Point(ends.endNode);
    return ends;
}

Ends EndsOf(const Section& section, CElement& element)
{
    return EndsOf(section, element, element.GetTypeId());
}

void SetEnd(CElement& element, ElementTypeId type, bool start, int node)
{
    // A whole circle or ellipse has no start of its own to keep bridges from.
    int startNode = -1;
    int endNode = -1;
    const double lengthBefore = element.GetFullLength();
    if (auto* line = AsLine(element, type)) {
        line->SetNode(start ? 0 : 1, node);
    } else if (auto* arc = AsArc(element, type)) {
        startNode = arc->GetStartNode();
        endNode = arc->GetEndNode();
        arc->SetNode(start ? 0 : 1, node);
    } else if (auto* ellipse = AsEllipse(element, type)) {
        startNode = ellipse->GetStartNode();
        endNode = ellipse->GetEndNode();
        start ? ellipse->SetStartNode(node) : ellipse->SetEndNode(node);
    }
    element.Recalculate(); // the setter has marked the geometry changed
    if (start && (startNode < 0 || startNode != endNode))
        element.KeepBridgesAfterStartMoved(lengthBefore);
}

// An ellipse as the meeting routines take it: centre, semi-axes along and
// across the direction of its major-axis node.
struct EllipseShape {
    die::coord centre;
    double a = 0.0;
    double b = 0.0;
    double rotation = 0.0;
};

std::optional<EllipseShape> ShapeOf(CEllipse& ellipse)
{
    EllipseShape shape;
    if (!ellipse.GetGeometry(shape.rotation, shape.a, shape.b, shape.centre))
        return std::nullopt;
    return shape;
}

// Of one or two meeting points, those that lie on the boundary's curve
// count; of two that count, the one nearer to the pick point (the second on
// equal distances).
template <typename OnCurve>
std::optional<die::coord> ChooseOnCurve(int found, const die::coord& p1, const die::coord& p2,
                                        const die::coord& pick, OnCurve onCurve)
{
    if (found <= 0)
        return std::nullopt;
    const bool first = onCurve(p1);
    if (found == 1)
        return first ? std::optional(p1) : std::nullopt;
    const bool second = onCurve(p2);
    if (first && second)
        return die::distance(p1, pick) < die::distance(p2, pick) ? p1 : p2;
    if (first)
        return p1;
    if (second)
        return p2;
    return std::nullopt;
}

// The point of the boundary that the line is extended to; none when the
// line does not meet it.
std::optional<die::coord> ExtendTarget(const Section& section, CElement& boundary, const Ends& line,
                                       const die::coord& pick)
{
    const SlopeLine own = SlopeForm(line.start, line.end);
    if (AsLine(boundary)) {
        const Ends other = EndsOf(section, boundary);
        const SlopeLine target = SlopeForm(other.start, other.end);
        const die::coord d1 = line.end - line.start;
        const die::coord d2 = other.end - other.start;
        // Truly parallel lines (two vertical ones) have no meeting point,
        // whatever their stand-in slopes say.
        if (own.m == target.m || d1.x * d2.y - d1.y * d2.x == 0.0)
            return std::nullopt;
        die::coord p;
        if (!LineCorner(line.start, line.end, own, other.start, other.end, target, p))
            return std::nullopt;
        return p;
    }
    die::coord p1;
    die::coord p2;
    if (auto* arc = AsArc(boundary)) {
        CArc::Circle circle;
        if (!arc->GetCircle(circle))
            return std::nullopt;
        const int found = LineMeetsCircle(line.start, line.end, own, circle, p1, p2);
        return ChooseOnCurve(found, p1, p2, pick, [&](const die::coord& p) {
            return Geom::IsOnArcSweep(circle.centre.x, circle.centre.y, circle.start.x, circle.start.y, circle.end.x,
                                      circle.end.y, p.x, p.y, kSweepTolerance);
        });
    }
    if (auto* ellipse = AsEllipse(boundary)) {
        const std::optional<EllipseShape> shape = ShapeOf(*ellipse);
        if (!shape)
            return std::nullopt;
        const Ends arc = EndsOf(section, boundary);
        const int found = Geom::SolveLineEllipse(shape->centre.x, shape->centre.y, shape->a, shape->b,
                                                 shape->rotation, line.start.x, line.start.y, line.end.x, line.end.y,
                                                 p1.x, p1.y, p2.x, p2.y);
        return ChooseOnCurve(found, p1, p2, pick, [&](const die::coord& p) {
            return Geom::IsOnArcSweepStrict(shape->centre.x, shape->centre.y, arc.start.x, arc.start.y, arc.end.x,
                                            arc.end.y, p.x, p.y, kSweepTolerance);
        });
    }
    return std::nullopt; // a boundary of another kind gives no point
}

// A copy of an element that is a whole circle or ellipse, kept as it was
// while the intersection changes it; none for anything else.
std::unique_ptr<CElement> WholeCircle(CElement& element, const Ends& ends)
{
    const bool curve = AsArc(element, ends.type) || AsEllipse(element, ends.type);
    return curve && ends.startNode == ends.endNode ? Section::CreateElement(element) : nullptr;
}

int Rank(ElementTypeId type)
{
    switch (type) {
    case ElementTypeId::Line: return 0;
    case ElementTypeId::Arc: return 1;
    case ElementTypeId::Ellipse: return 2;
    default: return -1;
    }
}

// The meeting points of the full curves of two elements, given with their
// ends, ordered line, arc, ellipse; empty for lines that count as parallel.
// The meeting points of two curves: at most four (two ellipses), kept
// without an allocation of their own.
class Meetings {
public:
    void push_back(const die::coord& p)
    {
        if (count_ < points_.size())
            points_[count_++] = p;
    }
    bool empty() const { return count_ == 0; }
    std::size_t size() const { return count_; }
    const die::coord& operator[](std::size_t i) const { return points_[i]; }

private:
    std::array<die::coord, 4> points_{};
    std::size_t count_ = 0;
};

Meetings Candidates(CElement& first, const Ends& line, CElement& second, const Ends& other)
{
    Meetings points;
    die::coord p1;
    die::coord p2;
    auto addPair = [&](int found) {
        if (found >= 1)
            points.push_back(p1);
        if (found >= 2)
            points.push_back(p2);
    };
    auto addFour = [&](int found, const die::coord (&four)[4]) {
        for (int i = 0; i < found && i < 4; ++i)
            points.push_back(four[i]);
    };
    auto* arc1 = AsArc(first, line.type);
    auto* arc2 = AsArc(second, other.type);
    auto* ellipse2 = AsEllipse(second, other.type);
    if (AsLine(first, line.type)) {
        const SlopeLine own = SlopeForm(line.start, line.end);
        if (AsLine(second, other.type)) {
            if (Geom::EditLinesParallel(line.start, line.end, other.start, other.end))
                return points;
            const SlopeLine target = SlopeForm(other.start, other.end);
            if (LineCorner(line.start, line.end, own, other.start, other.end, target, p1))
                points.push_back(p1);
        } else if (arc2) {
            CArc::Circle circle;
            if (arc2->GetCircle(circle))
                addPair(LineMeetsCircle(line.start, line.end, own, circle, p1, p2));
        } else if (ellipse2) {
            if (const std::optional<EllipseShape> e = ShapeOf(*ellipse2))
                addPair(Geom::SolveLineEllipse(e->centre.x, e->centre.y, e->a, e->b, e->rotation, line.start.x,
                                               line.start.y, line.end.x, line.end.y, p1.x, p1.y, p2.x, p2.y));
        }
        return points;
    }
    if (arc1) {
        CArc::Circle c1;
        if (!arc1->GetCircle(c1))
            return points;
        if (arc2) {
            CArc::Circle c2;
            if (arc2->GetCircle(c2))
                addPair(Geom::SolveCircleCircle(c1.centre.x, c1.centre.y, c1.radius, c2.centre.x, c2.centre.y,
                                                c2.radius, p1.x, p1.y, p2.x, p2.y));
        } else if (ellipse2) {
            if (const std::optional<EllipseShape> e = ShapeOf(*ellipse2)) {
                die::coord four[4];
                addFour(Geom::SolveEllipseCircle(e->centre.x, e->centre.y, e->a, e->b, e->rotation, c1.centre.x,
                                                 c1.centre.y, c1.radius, four),
                        four);
            }
        }
        return points;
    }
    auto* ellipse1 = AsEllipse(first, line.type);
    if (ellipse1 && ellipse2) {
        const std::optional<EllipseShape> e1 = ShapeOf(*ellipse1);
        const std::optional<EllipseShape> e2 = ShapeOf(*ellipse2);
        if (e1 && e2) {
            die::coord four[4];
            addFour(Geom::SolveEllipseEllipse(e1->centre.x, e1->centre.y, e1->a, e1->b, e1->rotation, e2->centre.x,
                                              e2->centre.y, e2->a, e2->b, e2->rotation, four),
                    four);
        }
    }
    return points;
}

} // namespace

namespace edit {

bool DoExtend(Section& section, CElement* boundary, CElement* line, double x, double y, UndoTransaction& /*tx*/)
{
    Log::TheLog().Write("Section::DoExtend( CElement* ... )", Log::Section);
    const int slot = section.GetIdx(line);
    if (boundary == nullptr || line == nullptr || boundary == line || slot < 0 || !AsLine(*line))
        return false; // only a line is extended
    const die::coord pick(x, y);
    const Ends ends = EndsOf(section, *line);
    const std::optional<die::coord> target = ExtendTarget(section, *boundary, ends, pick);
    if (!target || !section.CanBeNodes({*target}))
        return false;
    const die::coord p = *target;
    // The line crosses the boundary when the point lies between its ends:
    // then the end on the picked side moves, else the end nearer the point.
    const double farther = std::max(die::distance(p, ends.start), die::distance(p, ends.end));
    const die::coord q = die::distance(ends.start, ends.end) > farther + kCrossingMargin ? pick : p;
    const bool moveStart = die::distance(ends.end, q) > die::distance(ends.start, q);
    const die::coord& moved = moveStart ? ends.start : ends.end;
    const die::coord& kept = moveStart ? ends.end : ends.start;
    if (kept == p || moved == p)
        return false; // already there
    if (NodeTable::PositionsMerge(p, kept))
        return false; // the line would end on its other end's node
    section.MoveLineEnd(slot, moveStart, p);
    section.RefreshAllBridges();
    return true;
}

bool DoInterSection(Section& section, CElement* first, CElement* second, double x1, double y1, double x2, double y2,
                    double* outX, double* outY, UndoTransaction& tx)
{
    Log::TheLog().Write("Section::DoInterSection( CElement* ... )", Log::Section);
    if (first == nullptr || second == nullptr || first == second)
        return false;
    return InterSectSlots(section, section.GetIdx(first), section.GetIdx(second), x1, y1, x2, y2, outX, outY, tx,
                          false, true);
}

bool InterSectSlots(Section& section, int slotA, int slotB, double x1, double y1, double x2, double y2, double* outX,
                    double* outY, UndoTransaction& /*tx*/, bool madeInStep, bool wholeCircles)
{
    CElement* first = section.GetElement(slotA);
    CElement* second = section.GetElement(slotB);
    if (first == nullptr || second == nullptr || first == second)
        return false;
    ElementTypeId type1 = first->GetTypeId();
    ElementTypeId type2 = second->GetTypeId();
    if (Rank(type1) < 0 || Rank(type2) < 0)
        return false;
    die::coord pick1(x1, y1);
    die::coord pick2(x2, y2);
    int slot1 = slotA;
    int slot2 = slotB;
    if (Rank(type1) > Rank(type2)) {
        std::swap(first, second);
        std::swap(type1, type2);
        std::swap(pick1, pick2);
        std::swap(slot1, slot2);
    }
    const Ends ends1 = EndsOf(section, *first, type1);
    const Ends ends2 = EndsOf(section, *second, type2);
    const Meetings candidates = Candidates(*first, ends1, *second, ends2);
    if (candidates.empty())
        return false;
    // The first of the candidates nearest to both picks (a sole one needs
    // no distance).
    die::coord point = candidates[0];
    double best = candidates.size() > 1 ? die::distance(point, pick1) + die::distance(point, pick2) : 0.0;
    for (std::size_t i = 1; i < candidates.size(); ++i) {
        const die::coord& c = candidates[i];
        const double sum = die::distance(c, pick1) + die::distance(c, pick2);
        if (sum < best) {
            best = sum;
            point = c;
        }
    }
    if (!section.CanBeNodes({point}))
        return false;
    // Each element moves the end nearer to its own pick point. A whole
    // circle or ellipse has no end there: what stays of it is worked out below.
    const bool moveStart1 = die::farther(ends1.end, ends1.start, pick1);
    const bool moveStart2 = die::farther(ends2.end, ends2.start, pick2);
    const die::coord& kept1 = moveStart1 ? ends1.end : ends1.start;
    const die::coord& kept2 = moveStart2 ? ends2.end : ends2.start;
    const std::unique_ptr<CElement> whole1 = wholeCircles ? WholeCircle(*first, ends1) : nullptr;
    const std::unique_ptr<CElement> whole2 = wholeCircles ? WholeCircle(*second, ends2) : nullptr;
    if ((!whole1 && NodeTable::PositionsMerge(point, kept1)) || (!whole2 && NodeTable::PositionsMerge(point, kept2)))
        return false; // an element would end on the node of its other end
    if (madeInStep) {
        const int node = section.GetNodeTable()->AddPoint(point.x, point.y, true);
        SetEnd(*first, type1, moveStart1, node);
        SetEnd(*second, type2, moveStart2, node);
    } else {
        std::unique_ptr<CElement> copy1 = section.CreateElement(*first);
        std::unique_ptr<CElement> copy2 = section.CreateElement(*second);
        const int node = section.GetNodeTable()->AddPoint(point.x, point.y, true);
        SetEnd(*copy1, type1, moveStart1, node);
        SetEnd(*copy2, type2, moveStart2, node);
        (void)section.ReplaceElement(slot1, std::move(copy1)); // reached through the slots
        (void)section.ReplaceElement(slot2, std::move(copy2));
        // The two ends go onto a node of their own (or one already there):
        // no node moves, so no other element changes its shape or bridges.
        for (const int slot : {slot1, slot2}) {
            if (CElement* e = section.GetElement(slot))
                e->RefreshBridges();
        }
    }
    // A whole circle or ellipse keeps the stretch from the crossing to the
    // next one with the other element on the side of its pick (another whole
    // one counts whole).
    const auto keepPicked = [&](const std::unique_ptr<CElement>& whole, int slot,
                                const std::unique_ptr<CElement>& other, int otherSlot, const die::coord& pick) {
        CElement* curve = whole ? section.GetElement(slot) : nullptr;
        if (!curve)
            return;
        TrimWholeCircle(section, *curve, *whole, other ? *other : *section.GetElement(otherSlot), point, std::nullopt,
                        pick);
        curve->RefreshBridges();
    };
    keepPicked(whole1, slot1, whole2, slot2, pick1);
    keepPicked(whole2, slot2, whole1, slot1, pick2);
    if (outX)
        *outX = point.x;
    if (outY)
        *outY = point.y;
    return true;
}

} // namespace edit
