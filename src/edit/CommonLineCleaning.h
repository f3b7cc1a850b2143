#pragma once
// Manipulation > Clear Common Lines over the whole drawing.
class Drawing;

// Every layer in turn, in its own undo step (text 711), loses the rules that
// run over each other: within its block (Section::DoClearCommonElements),
// between the copies of its step and repeat (Section::clean_instances), or
// the layout first and then the block. A layer with nothing to clean leaves
// no step; a cleaned one marks the drawing modified. True when a layer was
// cleaned.
enum class CommonLines { Block, Layout, LayoutAndBlock };
inline constexpr int kTextClearCommonLines = 711;
bool ClearCommonLines(Drawing& drawing, CommonLines what);
