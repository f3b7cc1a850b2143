#pragma once
// A whole circle (or, for an intersection, a whole ellipse) cut at one point
// by a fillet or an intersection (WholeCircle.cpp). The curve has no end of
// its own there (its start at the top, or at the ellipse's axis end, is only
// where its record begins), so what stays of it is bounded by the other
// element: from the point to the next crossing with it.
#include "geometry/Coord.h"

#include <optional>

class CElement;
class Section;

namespace edit {

// Sets the ends of `curve` (the copy of a whole circle or ellipse in its
// slot, changed in place) to what stays of it cut at `at` by `other`: the
// stretch from `at` clockwise to the next crossing with `other` (clockwise
// true), or from the next crossing counter-clockwise up to `at` (false);
// with no direction given, the one of the two that holds the pick. With no other
// crossing the curve stays whole, starting and ending at `at`. `whole` is
// the curve as it was, outside the section; other is as it stands after
// its own trim.
void TrimWholeCircle(Section& section, CElement& curve, const CElement& whole, CElement& other, const die::coord& at,
                     std::optional<bool> clockwise, const die::coord& pick);

} // namespace edit
