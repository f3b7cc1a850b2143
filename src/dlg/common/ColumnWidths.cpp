/*
 * Sizes a tree view's columns so their header texts fit, and sums the width the whole view needs.
 */
#include "dlg/common/ColumnWidths.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QTreeView>

#include <algorithm>

namespace dlg {

void SetColumnWidths(QTreeView* list, std::span<const int> widths)
{
    QHeaderView* header = list->header();
    for (int c = 0; c < static_cast<int>(widths.size()); ++c)
        list->setColumnWidth(c, std::max(widths[static_cast<std::size_t>(c)], header->sectionSizeHint(c)));
}

int ColumnsWidth(const QTreeView* list)
{
    const int scrollBar = list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
    // The frame is counted on both sides, and the scroll bar width is added whether or not one
    // shows.
    return list->header()->length() + 2 * list->frameWidth() + scrollBar;
}

} // namespace dlg
