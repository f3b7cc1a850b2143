#pragma once
// The recent-file list of the File menu: the last five drawings opened or
// saved, newest first, kept in the registry profile's "Recent File List"
// ("File1" to "File5") so that the next start offers them too. The File
// menu shows them before Exit as "&1 <path>", "&2 <path>", ...
#include <QString>

#include <functional>
#include <vector>

class QAction;
class QMenu;

namespace app {

inline constexpr int kRecentFileCount = 5;

// The listed paths, newest first.
std::vector<QString> RecentFiles();
// Puts the path (made absolute) first; a path listed already moves up, the
// oldest beyond five is dropped.
void AddRecentFile(const QString& path);
void RemoveRecentFile(const QString& path);

// Puts the list into the menu before the separator that stands before
// `exitAction`, in place of the list put in before; choosing an item calls
// `open` with its path.
void FillRecentFiles(QMenu& menu, const QAction* exitAction, const std::function<void(const QString&)>& open);

} // namespace app
