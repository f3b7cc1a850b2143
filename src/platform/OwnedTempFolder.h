#pragma once
// A private folder in the system's temporary folder that says whether its
// owner still runs. It is named as QTemporaryDir names one,
// "<application name>-XXXXXX", and holds a lock file that its process keeps
// locked for as long as it lives; the lock goes with the process however it
// ends. The folder is removed when the object goes. A process that crashed
// or was killed leaves its folder behind: the next folder made removes
// every folder of its name whose lock no process holds. A folder whose lock
// is held (a running program's), and one without a lock file (made by an
// older version, or just being made), are left alone.
#include <QString>
#include <QTemporaryDir>

namespace platform {

class OwnedTempFolder {
public:
    // Makes the folder after removing those left behind; isValid() is false
    // when it could not be made or locked.
    OwnedTempFolder();
    ~OwnedTempFolder();
    OwnedTempFolder(const OwnedTempFolder&) = delete;
    OwnedTempFolder& operator=(const OwnedTempFolder&) = delete;

    bool isValid() const { return lock_ >= 0; }
    QString path() const { return folder_.path(); }

    // The name of the lock file inside the folder.
    static constexpr const char* kLockName = "owner.lock";

private:
    QTemporaryDir folder_;
    int lock_ = -1; // the locked file, held open
};

// The folders "<prefix>-*" of the folder `parent` that belong to this user
// and hold a lock file nobody holds are removed. Returns how many were.
int removeAbandonedFolders(const QString& parent, const QString& prefix);

} // namespace platform
