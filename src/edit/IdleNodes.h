#pragma once
// The sweep of nodes nothing uses (Edit > Delete Idle Nodes), and what a
// save leaves out of the file for the same reason.
#include <vector>

class Drawing;
class UndoTransaction;

// The undo title of the sweep ("Idle Nodes").
inline constexpr int kTextIdleNodes = 410;

// n = −1: removes null-length lines (not one with an end placed by
// formulas), then every node no element and no other node uses; n ≥ 0:
// removes node n when nothing uses it. The origin node always stays. The
// removals go to tx.
void DeleteIdleNodes(Drawing& drawing, int n, UndoTransaction& tx);

// The slots of the nodes the sweep (n = −1) removes, ascending, found
// without removing anything: every node in use that no element other than
// a null-length line the sweep removes uses, directly or through the nodes it is built on;
// never the origin node.
std::vector<int> FindIdleNodes(Drawing& drawing);
// The slots of the nodes a save leaves out of the file, ascending: as
// FindIdleNodes, with the dimensions that measure nothing, which the file
// leaves out too (Section::IsLeftOutOfFile), counting for none.
std::vector<int> FindNodesLeftOutOfFile(Drawing& drawing);
