#pragma once
// The name an absolute node made at a point carries: "%4f;%4f" of its
// millimetres as platform::cformat writes it (fixed, six decimals, the exact
// binary value rounded half to even). Written here without parsing a format
// or going through a general conversion: a drawing import names a node for
// nearly every point it reads.
#include <QString>

namespace nodenames {

// x and y as "%f" gives them, joined by ';'.
QString PointName(double x, double y);

// Appends "%f" of v at p (room for 330 characters) and returns the end.
char* FixedSix(char* p, double v);

} // namespace nodenames
