#pragma once
// The node fields of the element classes, as the section's maintenance and
// queries walk them.
#include <vector>

class CElement;

namespace ElementNodeFields {

// The nodes that count for a section's centre: an arc's start, end and
// centre, a line's start and end, an ellipse's five nodes, a text's three,
// a dimension's two measured points (and its third for the angle
// dimension), every node of a spline, the node of a cuir hole and of a
// Bobst assembly hole. Classes that do not count (the die board, holders,
// hole patterns, separation rules, stripper boards) give none.
std::vector<int> CentreNodes(const CElement& element);
// Sets every entry of the element's node list that is node from to node to
// (a spline's curve follows); true when one did.
bool Replace(CElement& element, int from, int to);

} // namespace ElementNodeFields
