#pragma once
// Split and partial delete (Split.cpp, PartDelete.cpp). The element goes
// out of its slot (recorded as removed) and its pieces come in as new
// elements (recorded as added), all into the transaction passed in; the
// user's split (kTextSplit) and partial delete (kTextDeletePart) are each
// one step of their own. The checks that can refuse come before the first
// change; an operation that returns false may have made nodes on its way,
// which the caller rolls back with its transaction.
#include "element/Bridge.h"
#include "geometry/Coord.h"

#include <vector>

class CElement;
class Section;
class UndoTransaction;

namespace edit {

constexpr int kTextSplit = 383;
constexpr int kTextDeletePart = 384;

// Replaces a line, an arc or a spline by n parts of equal length, which
// keep its line type, ptg and bridge settings (hand-placed bridges go to
// the part they lie on). Any other kind, n < 1 or parts too short to be
// told apart by their nodes: false.
bool SplitElement(Section& section, CElement* element, int n, UndoTransaction& tx);
// Removes the stretch of a line, an arc or an elliptical arc between two
// points on it (one point twice cuts it in two): the pieces before and
// after it take the element's values; with keepSector the stretch itself
// is made again as a new element of the current line type. Of a whole
// circle or ellipse it is the stretch on which the element was picked
// (without a pick, the one that runs from the first point on). False,
// nothing changed, for another kind or a point that cannot be a node.
bool DeleteElementPart(Section& section, CElement* element, double x1, double y1, double x2, double y2,
                       bool keepSector, const die::coord* picked, UndoTransaction& tx);

// The share of hand-placed bridges that lies on a piece from shift to
// shift + length along its element, measured from the piece's start: a
// bridge across the piece's end keeps the part on the piece, so the rule
// stays open where it was. A sliver shorter than 0.01 mm is left out.
std::vector<Bridge> PieceBridges(const std::vector<Bridge>& bridges, double shift, double length);

} // namespace edit
