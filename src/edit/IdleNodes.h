#pragma once
// The sweep of nodes nothing uses (Edit > Delete Idle Nodes, and the save's
// clean-up).
class Drawing;
class UndoTransaction;

// The undo title of the sweep ("Idle Nodes").
inline constexpr int kTextIdleNodes = 410;

// n = −1: removes null-length lines, then every node no element and no
// other node uses; n ≥ 0: removes node n when nothing uses it. The origin
// node always stays. The removals go to tx.
void DeleteIdleNodes(Drawing& drawing, int n, UndoTransaction& tx);
