#pragma once
// Where a DXF coordinate goes before it becomes a node: the millimetre value
// of the micrometre nearest to it (half away from zero; 29.9999999999
// becomes 30, not 29.999), nudged so that its micrometres come out the same
// truncated towards zero as rounded (the node table rounds): the import's
// geometry and its nodes agree to the micrometre. A zero keeps its sign, as
// rounding gives it.
namespace dxfsnap {

double Snap(double v);

} // namespace dxfsnap
