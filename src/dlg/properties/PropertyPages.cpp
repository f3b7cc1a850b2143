/*
 * Maps each element type to the functions that build, fill, pick for, check and apply its detail
 * page, and holds those functions for lines, arcs and ellipses. Each geometric apply flattens its
 * points into a vector of doubles, with not-a-number for every coordinate left untouched, and
 * hands it to ApplyRebuilt. ApplyRebuilt builds a new element from the current one, writes the
 * Element page's values into it and lets Section::RefreshElement rebuild it. After that it applies
 * any extension. FindPropertyPages searches the fixed table, and ApplyCommonOnly runs the same
 * path with no geometry and no extension.
 */
#include "dlg/properties/PropertyPages.h"

#include "dlg/properties/AnnotationPages.h"
#include "dlg/properties/GeometryPages.h"
#include "document/MorvekDoc.h"
#include "element/Arc.h"
#include "element/ElementTypes.h"
#include "element/Ellipse.h"
#include "element/Line.h"
#include "element/NodeTable.h"
#include "options/LanguageTable.h"
#include "section/Section.h"

#include <array>
#include <cmath>
#include <limits>
#include <numbers>

namespace dlg {

namespace {

// A quiet NaN marks a kept coordinate because no real coordinate equals it; a kept point therefore
// adds two NaNs.
constexpr double kKeep = std::numeric_limits<double>::quiet_NaN();

// A point for Section::RefreshElement: not-a-number keeps the node.
void PushPoint(std::vector<double>& w, const PagePoint& p, bool keep)
{
    const die::coord a = p.Applied();
    // Each point adds exactly two entries, x then y, so the order of the PushPoint calls fixes the
    // vector's layout: line start, end; arc start, end, centre.
    w.push_back(keep ? kKeep : a.x);
    w.push_back(keep ? kKeep : a.y);
}

// The common end of the line, arc and ellipse applies: nothing when
// nothing changed; the element rebuilt through Section::RefreshElement
// with the Element page's values; then the extensions.
ApplyOutcome ApplyRebuilt(PropertyValues& v, PropertyApply& t, std::vector<double> w, bool geometryChanged,
                          const Extension& atStart, const Extension& atEnd)
{
    // Either end alone counts: atStart 0 with atEnd 5 is an extension.
    const bool extended = atStart.value != 0.0 || atEnd.value != 0.0;
    // Returning before CreateElement means an edit that changes nothing builds no copy and touches
    // no slot.
    if (!geometryChanged && !extended && !v.common.Differs(t.element))
        return ApplyOutcome::Unchanged;
    // The edited element is made from the current one; a null result refuses the whole apply.
    std::unique_ptr<CElement> edited = Section::CreateElement(t.element);
    if (!edited)
        return ApplyOutcome::Refused;
    // The common values go into the new element before the refresh, so RefreshElement receives
    // them together with the geometry.
    v.common.ApplyTo(*edited);
    // With no geometry change the point vector is emptied, so the refresh sees common values only.
    if (!geometryChanged)
        w.clear();
    const Section::Refresh r = t.section.RefreshElement(t.slot, *edited, w);
    if (r.outcome == Section::Refresh::Refused)
        return ApplyOutcome::Refused;
    // When the refresh kept the stored element, the slot is replaced with a fresh copy so that the
    // extension below works on the copy; the replace result is not used.
    if (r.outcome == Section::Refresh::Kept && extended) // the extension alone: a copy is extended
        (void)t.section.ReplaceElement(t.slot, Section::CreateElement(t.element));
    t.doc.GetDrawing().ValidateAllElements();
    // The slot is read again because it may now hold a different object than t.element.
    CElement* now = t.section.GetElement(t.slot);
    // A refused extension only raises the flag: the rebuild already done stands and the outcome is
    // still Changed.
    if (now && extended && !now->ExtendBy(atStart.value, atEnd.value))
        t.extensionRefused = true;
    // Bridges and recalculation run after every rebuild, extended or not.
    if (now) {
        now->RefreshBridges();
        now->Recalculate();
    }
    return ApplyOutcome::Changed;
}

// --- line ---------------------------------------------------------------------

void FillLine(PropertyValues& v, CElement& e)
{
    // An element of another type leaves the line values as they were.
    if (auto* line = dynamic_cast<CLine*>(&e))
        v.line.Fill(*line);
}

// False for any other code, so the caller can try other handling.
bool PickLine(PropertyValues& v, int code, const PickedPoint& p)
{
    switch (code) {
    case propend::kPickLineStart: v.line.start.Set(p.x, p.y); return true;
    case propend::kPickLineEnd: v.line.end.Set(p.x, p.y); return true;
    default: return false;
    }
}

QString ValidateLine(const PropertyValues& v)
{
    // A line whose ends coincide is refused before any apply.
    if (v.line.EndsEqual())
        return Translate(kTextEqualLineEnds);
    return {};
}

ApplyOutcome ApplyLine(PropertyValues& v, PropertyApply& t)
{
    std::vector<double> w;
    // A point is kept (NaN) when its field did not change.
    PushPoint(w, v.line.start, !v.line.start.Changed());
    PushPoint(w, v.line.end, !v.line.end.Changed());
    return ApplyRebuilt(v, t, w, v.line.GeometryChanged(), v.line.atStart, v.line.atEnd);
}

// --- arc ----------------------------------------------------------------------

void FillArc(PropertyValues& v, CElement& e)
{
    if (auto* arc = dynamic_cast<CArc*>(&e))
        v.arc.Fill(*arc);
}

bool PickArc(PropertyValues& v, int code, const PickedPoint& p)
{
    switch (code) {
    // Start and centre both feed the radius, so either one recomputes it; the end point only gives
    // a direction and leaves the radius alone.
    case propend::kPickArcStart:
        v.arc.start.Set(p.x, p.y);
        v.arc.UpdateRadius();
        return true;
    case propend::kPickArcEnd: v.arc.end.Set(p.x, p.y); return true;
    case propend::kPickArcCentre:
        v.arc.centre.Set(p.x, p.y);
        v.arc.UpdateRadius();
        return true;
    default: return false;
    }
}

// NodeTable::PositionsMerge is the same test nodes merge by, so near-equal points are caught, not
// only exact equality.
QString ValidateArc(const PropertyValues& v)
{
    // A centre on the start point (one node once merged) leaves no radius:
    // the arc would shrink into a point.
    if (NodeTable::PositionsMerge(v.arc.start.Point(), v.arc.centre.Point()))
        return QStringLiteral("An arc needs a radius above 0: its centre lies on its start point.");
    // An end point on the centre gives the arc no direction to end in: it
    // would be left with no length.
    if (NodeTable::PositionsMerge(v.arc.end.Point(), v.arc.centre.Point()))
        return QStringLiteral("An arc's end point must not lie on its centre: it gives the direction the arc ends in.");
    return {};
}

ApplyOutcome ApplyArc(PropertyValues& v, PropertyApply& t)
{
    std::vector<double> w;
    PushPoint(w, v.arc.start, !v.arc.start.Changed());
    PushPoint(w, v.arc.end, !v.arc.end.Changed());
    PushPoint(w, v.arc.centre, !v.arc.centre.Changed());
    return ApplyRebuilt(v, t, w, v.arc.GeometryChanged(), v.arc.atStart, v.arc.atEnd);
}

// --- ellipse ------------------------------------------------------------------

void FillEllipse(PropertyValues& v, CElement& e)
{
    if (auto* ellipse = dynamic_cast<CEllipse*>(&e))
        v.ellipse.Fill(*ellipse);
}

bool PickEllipse(PropertyValues& v, int code, const PickedPoint& p)
{
    switch (code) {
    case propend::kPickEllipseStart: v.ellipse.start.Set(p.x, p.y); return true;
    case propend::kPickEllipseEnd: v.ellipse.end.Set(p.x, p.y); return true;
    case propend::kPickEllipseCentre: v.ellipse.centre.Set(p.x, p.y); return true;
    default: return false;
    }
}

QString ValidateEllipse(const PropertyValues& v)
{
    // Written as !(r > 0) so zero, negative and NaN radii are all refused.
    if (!(v.ellipse.radius1 > 0.0) || !(v.ellipse.radius2 > 0.0))
        return Translate(kTextEllipseRadius);
    return {};
}

ApplyOutcome ApplyEllipse(PropertyValues& v, PropertyApply& t)
{
    const EllipsePageValues& e = v.ellipse;
    std::vector<double> w;
    PushPoint(w, e.start, !e.start.Changed());
    PushPoint(w, e.end, !e.end.Changed());
    PushPoint(w, e.centre, !e.centre.Changed());
    // The radius nodes follow a moved centre or a new shape.
    const bool shape = e.ShapeChanged() || e.centre.Changed();
    // The ellipse vector has nine entries: three points of two coordinates, then radius 1, radius
    // 2 and the angle.
    w.push_back(shape ? e.AppliedRadius1() : kKeep);
    w.push_back(shape ? e.AppliedRadius2() : kKeep);
    // The page holds degrees and the refresh takes radians: 90 becomes π/2 ≈ 1.5708.
    w.push_back(shape ? e.AppliedAngle() * std::numbers::pi / 180.0 : kKeep);
    return ApplyRebuilt(v, t, w, e.GeometryChanged(), e.atStart, e.atEnd);
}

// The table: one row per element type with properties. The cuir, Bobst
// assembly, dimension and text rows join here with their pages.
const std::array kRows{
    PropertyPageRow{ElementTypeId::Arc, true, false, &MakeArcPage, &FillArc, &PickArc, &ValidateArc, &ApplyArc},
    PropertyPageRow{ElementTypeId::Line, true, false, &MakeLinePage, &FillLine, &PickLine, &ValidateLine, &ApplyLine},
    PropertyPageRow{ElementTypeId::Ellipse, true, false, &MakeEllipsePage, &FillEllipse, &PickEllipse,
                    &ValidateEllipse, &ApplyEllipse},
    PropertyPageRow{ElementTypeId::Spline, true, false, nullptr, nullptr, nullptr, nullptr, nullptr},
    PropertyPageRow{ElementTypeId::Cuir, false, false, &MakeCuirPage, &FillCuir, &PickCuir, &ValidateCuir, &ApplyCuir},
    PropertyPageRow{ElementTypeId::BobstAsm, false, false, &MakeBobstAsmPage, &FillBobstAsm, &PickBobstAsm, nullptr,
                    &ApplyBobstAsm, &FillSeveralBobstAsm, &ApplySeveralBobstAsm},
    PropertyPageRow{ElementTypeId::Measure, false, false, &MakeDimensionPage, &FillDimension, &PickDimension,
                    &ValidateDimension, &ApplyDimension},
    PropertyPageRow{ElementTypeId::Text, true, true, &MakeTextPage, &FillText, &PickText, &ValidateText, &ApplyText,
                    &FillSeveralText, &ApplySeveralText},
};

} // namespace

// A linear scan of the table returns the first row whose type matches; an unlisted type, such as a
// spline's neighbour types not in kRows, gives null.
const PropertyPageRow* FindPropertyPages(ElementTypeId typeId)
{
    for (const PropertyPageRow& row : kRows)
        if (row.typeId == typeId)
            return &row;
    return nullptr;
}

ApplyOutcome ApplyCommonOnly(PropertyValues& values, PropertyApply& target)
{
    // An empty vector, no geometry change and zero extensions leave only the common values to
    // decide between Unchanged and a rebuild.
    return ApplyRebuilt(values, target, {}, false, Extension{}, Extension{});
}

} // namespace dlg
