#include "app/RecentFiles.h"

#include "platform/Registry.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

#include <algorithm>

namespace app {
namespace {

const QString kSection = QStringLiteral("Recent File List");
const QString kItemName = QStringLiteral("RecentFile");

QString Key(int index)
{
    return QStringLiteral("File%1").arg(index + 1);
}

void Store(const std::vector<QString>& paths)
{
    platform::RegistryBatch batch;
    for (int i = 0; i < kRecentFileCount; ++i) {
        if (i < static_cast<int>(paths.size()))
            (void)platform::Registry::writeString(kSection, Key(i), paths[static_cast<std::size_t>(i)]);
        else
            (void)platform::Registry::remove(kSection, Key(i));
    }
    // An unwritable profile loses the list at the next start, nothing else;
    // the list is a convenience and the drawing is open or saved all the same.
    (void)batch.commit();
}

QString Absolute(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

} // namespace

std::vector<QString> RecentFiles()
{
    std::vector<QString> paths;
    for (int i = 0; i < kRecentFileCount; ++i) {
        const QString path = platform::Registry::getString(kSection, Key(i));
        if (!path.isEmpty() && std::find(paths.begin(), paths.end(), path) == paths.end())
            paths.push_back(path);
    }
    return paths;
}

void AddRecentFile(const QString& path)
{
    if (path.isEmpty())
        return;
    const QString file = Absolute(path);
    std::vector<QString> paths = RecentFiles();
    paths.erase(std::remove(paths.begin(), paths.end(), file), paths.end());
    paths.insert(paths.begin(), file);
    if (paths.size() > static_cast<std::size_t>(kRecentFileCount))
        paths.resize(static_cast<std::size_t>(kRecentFileCount));
    Store(paths);
}

void RemoveRecentFile(const QString& path)
{
    std::vector<QString> paths = RecentFiles();
    const auto end = std::remove(paths.begin(), paths.end(), Absolute(path));
    if (end == paths.end())
        return;
    paths.erase(end, paths.end());
    Store(paths);
}

void FillRecentFiles(QMenu& menu, const QAction* exitAction, const std::function<void(const QString&)>& open)
{
    for (QAction* action : menu.actions()) {
        if (action->objectName() == kItemName) {
            menu.removeAction(action);
            delete action;
        }
    }
    const QList<QAction*> items = menu.actions();
    const qsizetype exit = items.indexOf(const_cast<QAction*>(exitAction));
    if (exit < 0)
        return;
    // Before the separator above Exit, with a separator of their own.
    QAction* before = exit > 0 && items[exit - 1]->isSeparator() ? items[exit - 1] : items[exit];
    const std::vector<QString> paths = RecentFiles();
    QAction* first = nullptr;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const QString& path = paths[i];
        auto* action = new QAction(&menu);
        action->setObjectName(kItemName);
        action->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(QString(path).replace(u'&', QStringLiteral("&&"))));
        action->setStatusTip(path);
        QObject::connect(action, &QAction::triggered, &menu, [open, path] { open(path); });
        menu.insertAction(before, action);
        if (!first)
            first = action;
    }
    if (first && before->isSeparator())
        menu.insertSeparator(first)->setObjectName(kItemName);
}

} // namespace app
