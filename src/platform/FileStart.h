#pragma once
// Reading a file's bytes into memory sized for them. A large file is read in
// pieces side by side on the worker threads (platform/Workers.h), each piece
// into its own stretch of the memory, so that the fresh pages of a large
// drawing's tens of megabytes are filled by several threads at once instead
// of one after another; a small one in one piece, as QFile reads it.
#include <QtGlobal>

class QFile;

namespace platform {

// Reads up to `size` bytes from the start of the open file into `data` and
// gives how many it read, from the start without a gap: fewer only where
// the file ended sooner or a read failed, which the file's error then
// tells. The file stands after the bytes read.
qint64 readFromStart(QFile& file, char* data, qint64 size);

} // namespace platform
