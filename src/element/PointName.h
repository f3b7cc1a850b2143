#pragma once
// The name an absolute node made at a point carries: "%4f;%4f" of its
// millimetres as platform::cformat writes it (fixed, six decimals, the exact
// binary value rounded half to even). Written through platform::toCharsFixedSix
// without parsing a format: a drawing import names a node for nearly every
// point it reads.
#include <QString>

namespace nodenames {

// x and y as "%f" gives them, joined by ';'.
QString PointName(double x, double y);

} // namespace nodenames
