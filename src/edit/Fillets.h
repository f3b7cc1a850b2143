#pragma once
// Fillets (Fillets.cpp, ArcLineFillet.cpp): two picked elements joined by a
// tangent arc. Each edited element is replaced in its slot by an edited copy
// (recorded as replaced); new ends are nodes found or added with merging.
// Every refusal returns false before anything changes. The elements must be
// in the section's table. Everything is recorded into the transaction
// passed in; the user's fillet is one step of its own, titled by
// FilletTitle.
#include "geometry/Coord.h"

class CElement;
class Section;
class UndoTransaction;

namespace edit {

constexpr int kTextFillet = 181;
constexpr int kTextParallelFillet = 182;

// The title of the user's fillet step for the two elements: two parallel
// lines get the half circle (kTextParallelFillet), anything else a fillet.
int FilletTitle(const Section& section, const CElement* first, const CElement* second);

// Joins the two picked elements by a tangent arc of the radius, trimming
// or extending both to its tangent points: two lines, an arc and a line
// in either order (DoArcLineFillet), or two arcs (DoArcArcFillet). Nearly parallel lines get the
// half circle of DoParallelFillet; a radius below 0.001 joins two lines
// at their corner without an arc. The new arc is not instanced when asked.
// A whole circle runs on from its tangent point, the way the fillet leaves
// it, up to where the other element crosses it (whole without a crossing).
bool DoFillet(Section& section, CElement* first, CElement* second, double x1, double y1, double x2, double y2,
              double radius, bool notInstanced, UndoTransaction& tx);
bool DoFilletAt(Section& section, int firstSlot, int secondSlot, double x1, double y1, double x2, double y2,
                double radius, bool notInstanced, UndoTransaction& tx);
// Closes the end of the first line nearer to (x, y) against the second,
// parallel line with a half circle across the gap.
bool DoParallelFillet(Section& section, CElement* first, CElement* second, double x, double y, UndoTransaction& tx);
// The fillet of two arcs: of the circles of the radius that touch both
// arcs' circles (from outside or inside each), the one whose tangent
// points lie on both sweeps nearest the picks and that turns by at most a
// half circle; each arc keeps the end on its pick's side. Concentric arcs,
// a tangent point off a sweep and a radius no tangent circle fits are
// refused.
bool DoArcArcFillet(Section& section, CElement* firstArc, CElement* secondArc, const die::coord* pick1,
                    const die::coord* pick2, double radius, bool notInstanced, UndoTransaction& tx);
// The fillet between an arc and a line; the line pick chooses the side of
// the foot of the perpendicular from the arc's centre, the arc pick the
// side of the line where the fillet lies when the line cuts the circle.
bool DoArcLineFillet(Section& section, CElement* arc, CElement* line, const die::coord& arcPick,
                     const die::coord& linePick, double radius, bool notInstanced, UndoTransaction& tx);

// The bridge refresh after a fillet: of the two elements it trimmed and the
// arc it made (a slot below 0 or empty is passed over). Their new ends go
// onto nodes of their own or ones already there and no node moves, so no
// other element changes its shape or its bridges.
void RefreshFilletBridges(Section& section, int first, int second, int arc);

} // namespace edit
