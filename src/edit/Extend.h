#pragma once
// Extend and intersection (Extend.cpp). Each edited element is replaced in
// its slot by an edited copy; new end points are nodes found or added with
// merge. An operation that refuses changes nothing. Everything is recorded
// into the transaction passed in; the user's extend (kTextExtend) and
// intersection (kTextIntersection) are each one step of their own.
class CElement;
class Section;
class UndoTransaction;

namespace edit {

constexpr int kTextExtend = 382;
constexpr int kTextIntersection = 181;

// Moves the end of the line nearer to the pick point (x, y) onto the
// boundary (a line, an arc or an ellipse): the near end is extended up
// to it, or, when the line crosses the boundary, the picked part is cut
// off. False, nothing changed, when there is no such point.
bool DoExtend(Section& section, CElement* boundary, CElement* line, double x, double y, UndoTransaction& tx);
// Trims or extends two lines, arcs or ellipses to their common
// intersection (of the full curves) nearest to the two pick points: the
// end of each nearer to its own pick point moves there, both onto one
// node. A whole circle or ellipse has no end there: it keeps the stretch from the
// point to the next crossing with the other element on the side of its
// pick (all of it, starting there, without one). True, with the point
// written out, when both were changed.
[[nodiscard]] bool DoInterSection(Section& section, CElement* first, CElement* second, double x1, double y1,
                                  double x2, double y2, double* outX, double* outY, UndoTransaction& tx);
// The same for the elements in two slots. Elements made in the open
// undo step (madeInStep, OutlineOffset::TrimCorners) change in place
// instead of as copies, since undoing the step removes them whatever
// they hold, and the caller refreshes the bridges that need it. A whole
// circle or ellipse moves one end as an arc does unless wholeCircles (the user's
// intersection) asks for the stretch kept as above.
[[nodiscard]] bool InterSectSlots(Section& section, int slotA, int slotB, double x1, double y1, double x2, double y2,
                                  double* outX, double* outY, UndoTransaction& tx, bool madeInStep = false,
                                  bool wholeCircles = false);

} // namespace edit
