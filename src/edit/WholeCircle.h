#pragma once
// A whole circle cut at one point by a fillet or an intersection
// (WholeCircle.cpp). The circle has no end of its own there (its start at
// the top is only where its record begins), so what stays of it is bounded
// by the other element: from the point to the next crossing with it.
#include "geometry/Coord.h"

#include <optional>

class CArc;
class CElement;
class Section;

namespace edit {

// Sets the ends of `arc` (the copy of a whole circle in its slot, changed
// in place) to what stays of the circle cut at `at` by `other`: the stretch
// from `at` clockwise to the next crossing with `other` (clockwise true), or
// from the next crossing counter-clockwise up to `at` (false); with no
// direction given, the one of the two that holds the pick. With no other
// crossing the circle stays whole, starting and ending at `at`. `whole` is
// the circle as it was, outside the section; other is as it stands after
// its own trim.
void TrimWholeCircle(Section& section, CArc& arc, const CArc& whole, CElement& other, const die::coord& at,
                     std::optional<bool> clockwise, const die::coord& pick);

} // namespace edit
