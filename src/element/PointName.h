#pragma once
// The name an absolute node made at a point carries: "%4f;%4f" of its
// millimetres as platform::cformat writes it (fixed, six decimals, the exact
// binary value rounded half to even). Written through platform::toCharsFixedSix
// without parsing a format: a drawing import names a node for nearly every
// point it reads.
#include <QByteArrayView>
#include <QString>

#include <cstdint>

namespace nodenames {

// x and y as "%f" gives them, joined by ';'.
QString PointName(double x, double y);
// Whether UTF-16LE bytes hold PointName of a stored position in whole
// micrometres (xUm / 1000.0, yUm / 1000.0): the name of a node made where it
// stands, which the node then need not hold.
bool IsPointNameAt(QByteArrayView utf16, int32_t xUm, int32_t yUm);

} // namespace nodenames
