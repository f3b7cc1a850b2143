#pragma once
// Node re-mapping of the whole drawing: after a node drag the view merges
// the dragged node into the one it was dropped on, or re-points elements
// from one node to another, and asks first who uses a node.
class Drawing;
class UndoTransaction;

// The undo title of a node drag's re-mapping ("Move node").
inline constexpr int kTextNodeRemap = 400;

// Who uses the node: 0 no element (references of other nodes do not
// count), 1 elements of unlocked sections only, 2 of locked sections
// only, 3 both.
int GetNodeUsage(const Drawing& drawing, int node);
// Node from dropped onto node to: the elements of every section and the
// nodes that referred to from refer to to, from is removed and the node
// caches are cleared, all in tx. False, nothing changed, when either is no
// node, they are one node, from is the origin node, or to is built on from
// (it would refer to itself).
[[nodiscard]] bool MergeNode(Drawing& drawing, int from, int to, UndoTransaction& tx);
// Re-points elements (selected ones too) from node from to node to:
// with lockedOnly those of the locked sections, otherwise those of the
// unlocked sections and the nodes that referred to from. The node
// caches are cleared; the changes go to tx. False, nothing changed, for
// the same reasons as MergeNode except the origin (which stays in the
// table).
[[nodiscard]] bool ReplaceNodeInSections(Drawing& drawing, int from, int to, bool lockedOnly, UndoTransaction& tx);
