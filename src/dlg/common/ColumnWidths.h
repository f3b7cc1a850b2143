#pragma once
// Column widths of a list that never cut its header's texts.
#include <span>

class QTreeView;

namespace dlg {

// Sets each column to its width in `widths`, or to the width its header
// text needs in the list's font where that is more.
void SetColumnWidths(QTreeView* list, std::span<const int> widths);
// The width the list needs to show all its columns side by side, with its
// frame and a vertical scroll bar.
int ColumnsWidth(const QTreeView* list);

} // namespace dlg
