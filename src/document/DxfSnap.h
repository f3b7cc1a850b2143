#pragma once
// Where a DXF coordinate goes before it becomes a node: the millimetre value
// whose micrometres, as the node table stores them (truncated towards zero),
// are the micrometre nearest to it (half away from zero; 29.9999999999
// becomes 30, not 29.999). A zero keeps its sign, as rounding gives it.
namespace dxfsnap {

double Snap(double v);

} // namespace dxfsnap
