#pragma once
// Reading a file's bytes into memory sized for them. A large file is read in
// pieces side by side on the worker threads (platform/Workers.h), each piece
// into its own stretch of the memory, so that the fresh pages of a large
// drawing's tens of megabytes are filled by several threads at once instead
// of one after another; a small one in one piece, as QFile reads it. A file
// the user names is read whole only once it is known to be a regular file
// of no more than its limit.
#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QtGlobal>

class QFile;

namespace platform {

// Reads up to `size` bytes from the start of the open file into `data` and
// gives how many it read, from the start without a gap: fewer only where
// the file ended sooner or a read failed, which the file's error then
// tells. The file stands after the bytes read.
qint64 readFromStart(QFile& file, char* data, qint64 size);

// The whole of a file the user named, read into `bytes` (as readFromStart
// reads), or false with the reason in words in `error`. A path that is not
// a regular file (a folder, a pipe, a device) is refused before anything is
// read from it, so a pipe that nobody writes to keeps no one waiting. A file
// larger than `most` bytes is refused, unread when its size says so, else
// (one that grows while it is read, or reports no size) once more than that
// has been read; so is one too large for the memory there is. `kind` names
// what the file should hold in those refusals ("drawing").
[[nodiscard]] bool readWholeFile(const QString& path, qint64 most, QStringView kind, QByteArray& bytes,
                                 QString& error);

} // namespace platform
