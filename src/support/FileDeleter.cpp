/*
 * Deletes a file or a whole folder tree through POSIX calls, depth first, reporting failures as a
 * CFException carrying errno. Delete resets the per-call state, refuses paths that name no entry
 * of their own, and turns any caught CFException into message and code. DeletePath recurses into
 * folders and asks ClearReadOnly about each other entry before unlinking it; a file left behind
 * sets somethingLeft_, which later lets a folder that stays non-empty survive without error.
 */
#include "support/FileDeleter.h"

#include "platform/Paths.h"
#include "platform/Prompt.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray nativeName(const QString& path)
{
    return QFile::encodeName(path);
}

// True for a path that names no file or folder of its own: empty, a root, a
// drive, or ending in "." or "..". Deleting it would take the whole
// application or configuration folder (or the file system) with it.
bool namesNothing(const QString& path)
{
    QString rest = path.trimmed();
    // When isDrivePath accepts the text, its first two characters are dropped, so a drive alone
    // counts as empty.
    if (platform::isDrivePath(rest))
        rest = rest.mid(2);
    rest.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QStringList parts = rest.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // "/" and "C:\\" leave no parts and "a/.." ends in "..", so all three name nothing; "a/b/"
    // gives a and b.
    return parts.isEmpty() || parts.last() == QLatin1String(".") || parts.last() == QLatin1String("..");
}

} // namespace

CFException::CFException(int errorCode) : code(errorCode)
{
    // Code 0 is kept for a cancel; an errno strerrordesc_np has no text for gets a numbered one.
    if (code == 0)
        message = QStringLiteral("Cancelled by the user");
    else if (const char* text = strerrordesc_np(code))
        message = QString::fromUtf8(text);
    else
        message = QStringLiteral("Error %1").arg(code);
}

FileDeleter::FileDeleter() : message_(QStringLiteral("No error")) {}

bool FileDeleter::Delete(const QString& path)
{
    // Each call starts clean, so the getters describe only this call.
    message_ = QStringLiteral("No error");
    errorCode_ = 0;
    somethingLeft_ = false;
    cancelled_ = false;
    try {
        if (namesNothing(path))
            throw CFException(EINVAL);
        DeletePath(platform::localPath(path));
    } catch (const CFException& e) {
        message_ = e.message;
        errorCode_ = e.code;
        cancelled_ = e.code == 0;
        // A cancel (code 0) still returns true; any errno returns false.
        return e.code == 0;
    }
    return true;
}

int FileDeleter::PathKind(const QString& path)
{
    struct stat info;
    // lstat does not follow links, so a link to a folder is kind 1 and removed as a link. A
    // missing path or a missing folder on the way gives 0.
    if (::lstat(nativeName(path).constData(), &info) != 0)
        return errno == ENOENT || errno == ENOTDIR ? 0 : -1;
    return S_ISDIR(info.st_mode) ? 2 : 1;
}

bool FileDeleter::ClearReadOnly(const QString& path)
{
    const QByteArray name = nativeName(path);
    struct stat info;
    if (::lstat(name.constData(), &info) != 0)
        return false;
    // A link has no permissions of its own; removing it needs none.
    if (S_ISLNK(info.st_mode) || (info.st_mode & S_IWUSR))
        return true;
    // Keeps every other mode bit and adds only the owner's write bit.
    auto makeWritable = [&] { return ::chmod(name.constData(), (info.st_mode & 07777) | S_IWUSR) == 0; };
    if (!askReadOnly_)
        return makeWritable();

    const QString fileName = path.section(QLatin1Char('/'), -1);
    switch (platform::ask(fileName + QLatin1String(" is read olny. Do you want delete it?"), QStringLiteral("Warning"),
                          platform::PromptButtons::YesNoCancel, platform::PromptIcon::Question)) {
    case platform::PromptResult::Yes:
        return makeWritable();
    case platform::PromptResult::No:
        return false;
    // The code-0 throw unwinds through every level of DeletePath up to Delete.
    case platform::PromptResult::Cancel:
        somethingLeft_ = true;
        throw CFException(0);
    // Any other answer returns true without changing the mode.
    default:
        return true;
    }
}

// Appends a backslash only when missing: "a" becomes "a\\"; a forward slash does not count.
void FileDeleter::EnsureTrailingBackslash(QString& path)
{
    if (!path.endsWith(QLatin1Char('\\')))
        path += QLatin1Char('\\');
}

void FileDeleter::DeletePath(const QString& path)
{
    const int kind = PathKind(path);
    if (kind == 1) {
        // False from ClearReadOnly (declined, or lstat or chmod failed) leaves the file and marks
        // somethingLeft_.
        if (!ClearReadOnly(path)) {
            somethingLeft_ = true;
            return;
        }
        if (::unlink(nativeName(path).constData()) != 0)
            throw CFException(errno);
        return;
    }

    // Children go first, so the folder is empty by the time rmdir runs.
    if (kind == 2) {
        const QStringList entries =
            QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        const QString folder = path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
        for (const QString& entry : entries)
            DeletePath(folder + entry);
    }
    // Kinds 0 and -1 also reach rmdir, whose errno is then thrown.
    if (::rmdir(nativeName(path).constData()) != 0) {
        // Both ENOTEMPTY and EEXIST are excused once any file was kept in this call, so every
        // folder above it is kept quietly too.
        const int error = errno;
        // A folder that still holds a file the user kept is no error.
        if (!(somethingLeft_ && (error == ENOTEMPTY || error == EEXIST)))
            throw CFException(error);
    }
}
