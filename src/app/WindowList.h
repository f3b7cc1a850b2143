#pragma once
// The Window menu's list of the open drawings, as a multiple-document frame
// keeps it: after the menu's own commands a separator and one item per
// drawing, in the order they were opened ("&1 Untitled1", "&2 box.n", ...),
// the active drawing's checked; choosing one activates that drawing. Each
// item shows the action of a command of the counted range from
// shell::kFirstWindowCommand, so that it runs and is checked through the
// command table like every other menu item.
#include <functional>

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QMenuBar;

namespace app {

// The popup of the bar that holds Window > Cascade, Tile or Arrange Icons;
// null when none does.
QMenu* WindowMenu(const QMenuBar& bar);

// Puts the list of the drawings open now into the menu, in place of the
// list put in before.
void FillWindowList(QMenu& menu, const QMdiArea& documents, const std::function<QAction*(int commandId)>& actionFor);

// The drawing a listed command stands for; null when none is open there.
QMdiSubWindow* ListedWindow(const QMdiArea& documents, int commandId);

} // namespace app
