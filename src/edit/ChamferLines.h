#pragma once
// Edit > Chamfer on the drawing: the remembered values turned into the
// chamfer of the current section.
class CElement;
class Drawing;
class UndoTransaction;

// The chamfer of two lines picked on the current section, from the
// remembered chamfer values (distance 1, distance 2, chamfer length,
// angle 1, angle 2; 0 not given). Silent when the elements are not two
// lines of the section that meet; text 250 when no combination of the
// values makes a chamfer. The changes go to tx, whose step the caller
// opens (titled edit::kTextChamfer) and commits when a chamfer was made.
[[nodiscard]] bool ChamferLines(Drawing& drawing, CElement* first, CElement* second, double x1, double y1, double x2,
                                double y2, const double (&chamfer)[5], UndoTransaction& tx);
