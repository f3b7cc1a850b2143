#pragma once
// Move, rotate, scale and mirror of the current section's selection, in mm.
// Detached: the selection leaves its neighbours behind (a move or rotation
// gives the selected elements nodes of their own; a scale or mirror moves in
// place the nodes only the selection uses). Connected: the nodes move in
// place and every element of an unlocked section that shares them follows;
// nodes of locked sections and the origin node are copied and stay. Nodes
// the selection shares keep being shared. A node another node is built on
// counts as used by the users of that node.
// Undo: the changes go to tx, and the caller keeps the selected elements
// (Section::PrepareSelElements before, AddSelElementsToUndo after), so that
// a series of transforms is one step (a single transform's step is titled
// kTextTransformSelection). Bridges and displays are the caller's. False,
// nothing changed, for a value that is not finite, a scale factor of 0, a
// mirror axis of one point, or a scale of unequal factors of a selection
// that holds an arc (ScalesItsArcs).
class Drawing;
class Section;
class UndoTransaction;

// The undo title of a transform of the selection ("Modify").
inline constexpr int kTextTransformSelection = 405;

[[nodiscard]] bool MoveSelectionDetached(Drawing& drawing, double dx, double dy, UndoTransaction& tx);
[[nodiscard]] bool MoveSelectionConnected(Drawing& drawing, double dx, double dy, UndoTransaction& tx);
[[nodiscard]] bool RotateSelectionDetached(Drawing& drawing, double cx, double cy, double angle, UndoTransaction& tx);
[[nodiscard]] bool RotateSelectionConnected(Drawing& drawing, double cx, double cy, double angle,
                                            UndoTransaction& tx);
[[nodiscard]] bool ScaleSelectionDetached(Drawing& drawing, double cx, double cy, double fx, double fy,
                                          UndoTransaction& tx);
[[nodiscard]] bool ScaleSelectionConnected(Drawing& drawing, double cx, double cy, double fx, double fy,
                                           UndoTransaction& tx);
[[nodiscard]] bool MirrorSelectionDetached(Drawing& drawing, double x1, double y1, double x2, double y2,
                                           UndoTransaction& tx);
[[nodiscard]] bool MirrorSelectionConnected(Drawing& drawing, double x1, double y1, double x2, double y2,
                                            UndoTransaction& tx);
// Whether the transforms above take the values (all finite; a scale
// factor other than 0; an axis of two points), so that a caller can
// check a series before changing anything.
bool CanMoveOrRotate(double a, double b, double c = 0.0);
bool CanScale(double cx, double cy, double fx, double fy);
bool CanMirror(double x1, double y1, double x2, double y2);
// Whether a scale by these factors keeps the section's selected arcs and
// circles what they are: equal factors do; unequal ones would make ellipses
// of them, which an arc cannot be, so such a scale is refused when the
// selection holds one.
bool ScalesItsArcs(const Section& section, double fx, double fy);
