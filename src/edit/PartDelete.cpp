// Partial delete: the stretch of a line, an arc or an elliptical arc between
// two points on it goes, the pieces before and after it stay as new
// elements with the element's values (and, for a sector of another line
// type, the stretch itself comes back as a new element of the current one).
// All in the transaction passed in.
#include "edit/Split.h"

#include "section/Section.h"

#include "element/Arc.h"
#include "element/Ellipse.h"
#include "element/Line.h"
#include "element/NodeTable.h"
#include "geometry/GeomBasics.h"
#include "geometry/GeomConstants.h"
#include "section/UndoTransaction.h"
#include "support/Log.h"

#include <cmath>
#include <functional>
#include <utility>

namespace {


double Cross(const die::coord& u, const die::coord& v)
{
    return u.x * v.y - u.y * v.x;
}

double Direction(const die::coord& from, const die::coord& to)
{
    return Geom::VectorAngle(to.y - from.y, to.x - from.x);
}

// One kind's way of making a piece: whether two points make a piece at all,
// the piece from one to the other, and the length along the element from its
// start to a point on it.
struct PieceMaker {
    std::function<bool(const die::coord&, const die::coord&)> differ;
    std::function<CElement*(const die::coord&, const die::coord&, int lineType)> make;
    std::function<double(const die::coord&)> along;
};

} // namespace

namespace edit {

bool DeleteElementPart(Section& section, CElement* element, double x1, double y1, double x2, double y2, bool keepSector,
                       const die::coord* picked, UndoTransaction& /*tx*/)
{
    Log::TheLog().Write("Section::DeleteElementPart( CElement* ... ) 1", Log::Section);
    const int slot = section.GetIdx(element);
    const die::coord p1(x1, y1);
    const die::coord p2(x2, y2);
    if (slot < 0 || !section.CanBeNodes({p1, p2}))
        return false;
    die::coord s;
    die::coord e;
    die::coord a = p1;
    die::coord b = p2;
    PieceMaker maker;
    auto made = [](const ElementIterator& it) { return it.Get(); };
    if (auto* line = dynamic_cast<CLine*>(element)) {
        s = section.Point(line->GetStartNode());
        e = section.Point(line->GetEndNode());
        if (die::distance(s, p2) < die::distance(s, p1))
            std::swap(a, b);
        maker.differ = [](const die::coord& u, const die::coord& v) { return u != v; };
        maker.make = [&](const die::coord& u, const die::coord& v, int lineType) {
            return made(section.AddLine3(u.x, u.y, v.x, v.y, true, lineType));
        };
        maker.along = [&](const die::coord& p) { return die::distance(s, p); };
    } else if (auto* arc = dynamic_cast<CArc*>(element)) {
        CArc::Circle circle;
        if (!arc->GetCircle(circle))
            return false;
        s = circle.start;
        e = circle.end;
        if (Cross(p1 - s, p2 - s) > 0.0)
            std::swap(a, b);
        // Ends that would fall onto one node would make the whole circle.
        maker.differ = [](const die::coord& u, const die::coord& v) {
            return Geom::PointsDiffer(u, v) && !NodeTable::PositionsMerge(u, v);
        };
        maker.make = [&, circle](const die::coord& u, const die::coord& v, int lineType) {
            return made(section.AddArc3(circle.centre.x, circle.centre.y, u.x, u.y, v.x, v.y, true, lineType));
        };
        maker.along = [&, circle](const die::coord& p) {
            double sweep = Direction(circle.centre, s) - Direction(circle.centre, p);
            if (sweep < 0.0)
                sweep += Geom::kTwoPi;
            return circle.radius * sweep;
        };
    } else if (auto* ellipse = dynamic_cast<CEllipse*>(element)) {
        double phi = 0.0;
        double semiA = 0.0;
        double semiB = 0.0;
        die::coord c;
        if (!ellipse->GetGeometry(phi, semiA, semiB, c))
            return false;
        s = section.Point(ellipse->GetStartNode());
        e = section.Point(ellipse->GetEndNode());
        if (Geom::IsOnArcSweepStrict(c.x, c.y, s.x, s.y, p1.x, p1.y, p2.x, p2.y, 0.0))
            std::swap(a, b);
        const die::coord m = section.Point(ellipse->GetMajorNode());
        const die::coord n = section.Point(ellipse->GetMinorNode());
        // Ends that would fall onto one node would make the whole ellipse.
        maker.differ = [](const die::coord& u, const die::coord& v) {
            return u != v && !NodeTable::PositionsMerge(u, v);
        };
        maker.make = [&, c, m, n](const die::coord& u, const die::coord& v, int lineType) {
            return made(section.AddEllipse4(c.x, c.y, u.x, u.y, v.x, v.y, m.x, m.y, n.x, n.y, true, lineType));
        };
        maker.along = [&, c, ellipse](const die::coord& p) {
            return p == s ? 0.0 : ellipse->ArcLength(Direction(c, s), Direction(c, p));
        };
    } else {
        return false; // no piece of another kind could be made
    }

    // A whole circle or ellipse has two stretches between the points: the
    // one on which it was picked goes, also when it runs over the start, and
    // the other stays as one piece. (The stretch from a to b runs on to the
    // end when b is the start.)
    const auto onStretch = [&](const die::coord& p) {
        const double from = maker.along(a);
        const double to = maker.along(b) > from ? maker.along(b) : element->GetFullLength();
        return from <= maker.along(p) && maker.along(p) <= to;
    };
    const bool overStart = picked && !maker.differ(s, e) && maker.differ(a, b) && !onStretch(*picked);
    CElement* first = nullptr;
    CElement* second = nullptr;
    double secondStart = maker.along(b);
    if (overStart) {
        second = maker.make(a, b, element->GetLineType());
        secondStart = maker.along(a);
        if (keepSector)
            (void)maker.make(b, a, section.CurrentLineType()); // a new element's values
    } else {
        first = maker.differ(s, a) ? maker.make(s, a, element->GetLineType()) : nullptr;
        second = maker.differ(b, e) ? maker.make(b, e, element->GetLineType()) : nullptr;
        if (keepSector && maker.differ(a, b))
            (void)maker.make(a, b, section.CurrentLineType()); // a new element's values
    }
    // The pieces take the element's values; hand-placed bridges are
    // measured from each piece's own start.
    const std::vector<Bridge> placed(element->GetBridges().begin(), element->GetBridges().end());
    const auto dress = [&](CElement* piece, double start) {
        piece->AssignMainValues(*element);
        if (piece->GetBridgeMode() == BridgeMode::ByHand)
            piece->SetBridges(edit::PieceBridges(placed, start, piece->GetFullLength()));
    };
    if (first)
        dress(first, 0.0);
    if (second)
        dress(second, secondStart);
    section.DeleteElement(slot);
    section.RefreshAllBridges();
    return true;
}

} // namespace edit
