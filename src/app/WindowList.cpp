#include "app/WindowList.h"

#include "shell/CommandId.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>

namespace app {
namespace {

const QString kSeparatorName = QStringLiteral("WindowListSeparator");

bool IsListed(const QAction* action)
{
    if (!action->data().isValid())
        return false;
    const int id = action->data().toInt();
    return id >= shell::kFirstWindowCommand && id <= shell::kLastWindowCommand;
}

bool IsWindowCommand(const QAction* action)
{
    const int id = action->data().isValid() ? action->data().toInt() : 0;
    return id == shell::ToInt(shell::CommandId::WindowCascade) || id == shell::ToInt(shell::CommandId::WindowTile)
           || id == shell::ToInt(shell::CommandId::WindowArrangeIcons);
}

} // namespace

QMenu* WindowMenu(const QMenuBar& bar)
{
    for (QAction* top : bar.actions()) {
        QMenu* menu = top->menu();
        if (!menu)
            continue;
        const QList<QAction*> items = menu->actions();
        if (std::any_of(items.begin(), items.end(), IsWindowCommand))
            return menu;
    }
    return nullptr;
}

void FillWindowList(QMenu& menu, const QMdiArea& documents, const std::function<QAction*(int)>& actionFor)
{
    for (QAction* action : menu.actions()) {
        if (action->objectName() == kSeparatorName) {
            menu.removeAction(action);
            delete action;
        } else if (IsListed(action)) {
            menu.removeAction(action); // the window's own, kept for the next list
        }
    }
    const QList<QMdiSubWindow*> children = documents.subWindowList(QMdiArea::CreationOrder);
    if (children.isEmpty())
        return;
    menu.addSeparator()->setObjectName(kSeparatorName);
    const int count = std::min<int>(static_cast<int>(children.size()),
                                    shell::kLastWindowCommand - shell::kFirstWindowCommand + 1);
    for (int i = 0; i < count; ++i) {
        QAction* action = actionFor(shell::kFirstWindowCommand + i);
        if (!action)
            continue;
        const QString title = children[i]->windowTitle();
        // The first nine are chosen by their digit; a '&' of the title is text.
        const QString number = i < 9 ? QStringLiteral("&%1").arg(i + 1) : QString::number(i + 1);
        action->setText(number + u' ' + QString(title).replace(u'&', QStringLiteral("&&")));
        action->setToolTip(title);
        action->setStatusTip(title);
        menu.addAction(action);
    }
}

QMdiSubWindow* ListedWindow(const QMdiArea& documents, int commandId)
{
    const QList<QMdiSubWindow*> children = documents.subWindowList(QMdiArea::CreationOrder);
    const int index = commandId - shell::kFirstWindowCommand;
    return index >= 0 && index < children.size() ? children[index] : nullptr;
}

} // namespace app
