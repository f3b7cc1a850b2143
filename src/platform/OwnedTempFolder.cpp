#include "platform/OwnedTempFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {
namespace {

// QTemporaryDir's own name for a folder of this program.
QString folderPrefix()
{
    const QString name = QCoreApplication::applicationName();
    return name.isEmpty() ? QStringLiteral("qt_temp") : name;
}

QByteArray lockPath(const QString& folder, const char* name)
{
    return QFile::encodeName(folder + QLatin1Char('/') + QLatin1String(name));
}

// The lock file of a fresh folder, locked: made under another name and
// renamed once locked, so that no other process finds it unlocked while
// its owner runs. -1 when it cannot be made or locked.
int makeLock(const QString& folder)
{
    const QByteArray fresh = lockPath(folder, "owner.lock.new");
    const int fd = ::open(fresh.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0
        || ::rename(fresh.constData(), lockPath(folder, OwnedTempFolder::kLockName).constData()) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

OwnedTempFolder::OwnedTempFolder() : folder_(QDir::tempPath() + QLatin1Char('/') + folderPrefix() + QLatin1String("-XXXXXX"))
{
    if (!folder_.isValid())
        return;
    lock_ = makeLock(folder_.path());
    (void)removeAbandonedFolders(QDir::tempPath(), folderPrefix()); // a folder that stays is no harm
}

OwnedTempFolder::~OwnedTempFolder()
{
    // Removed while still locked, so that no other process takes it for one
    // left behind meanwhile.
    (void)folder_.remove(); // what cannot be removed stays, as with QTemporaryDir
    if (lock_ >= 0)
        ::close(lock_);
}

int removeAbandonedFolders(const QString& parent, const QString& prefix)
{
    const QString start = prefix + QLatin1Char('-');
    const QFileInfoList entries =
        QDir(parent).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks);
    int removed = 0;
    for (const QFileInfo& entry : entries) {
        if (!entry.fileName().startsWith(start) || entry.ownerId() != ::geteuid())
            continue;
        const QString folder = entry.absoluteFilePath();
        // A folder without the file is not known to be left behind.
        const int fd = ::open(lockPath(folder, OwnedTempFolder::kLockName).constData(),
                              O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            continue;
        // A lock held means its owner runs; one taken means none does.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && QDir(folder).removeRecursively())
            ++removed;
        ::close(fd);
    }
    return removed;
}

} // namespace platform
