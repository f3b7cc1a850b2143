#include "platform/FileStart.h"

#include "platform/LargePages.h"
#include "platform/Workers.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {
namespace {

// Below this a file is read in one piece: handing pieces out would cost
// more than filling its pages side by side saves.
constexpr qint64 kPiecesFrom = qint64{16} << 20;

// Reads on from `at` as QFile reads, until `size` bytes are there or a read
// gives none; gives where it stopped, where the file then stands.
qint64 ReadOn(QFile& file, char* data, qint64 at, qint64 size)
{
    if (file.pos() != at && !file.seek(at))
        return at;
    while (at < size) {
        const qint64 got = file.read(data + at, size - at);
        if (got <= 0)
            break;
        at += got;
    }
    return at;
}

#if defined(__unix__)
// Where piece `piece` of `pieces` begins: its even share of the bytes,
// moved back to where a large page of the memory begins, so that no large
// page is filled by two threads.
qint64 PieceStart(const char* data, qint64 size, std::size_t pieces, std::size_t piece)
{
    if (piece == 0)
        return 0;
    if (piece == pieces)
        return size;
    const auto even = static_cast<qint64>(workers::RangeStart(static_cast<std::size_t>(size), pieces, piece));
    const auto address = reinterpret_cast<std::uintptr_t>(data) + static_cast<std::uintptr_t>(even);
    const std::uintptr_t page = address & ~(std::uintptr_t{kLargePageBytes} - 1);
    const auto back = static_cast<qint64>(address - page);
    return back <= even ? even - back : 0;
}

// Reads bytes [from, to) of the file at `handle` into the same places of
// data; gives how many it read from `from` on.
qint64 ReadPiece(int handle, char* data, qint64 from, qint64 to)
{
    qint64 at = from;
    while (at < to) {
        const ssize_t got = ::pread(handle, data + at, static_cast<std::size_t>(to - at), static_cast<off_t>(at));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        at += got;
    }
    return at - from;
}
#endif

// What a path that is not a regular file names, in words.
QString NotAFile(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("it is a folder, not a file");
    if (S_ISFIFO(mode))
        return QStringLiteral("it is a pipe, not a file");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("it is a device, not a file");
    return QStringLiteral("it is not a file");
}

// Reads on after the end of `bytes` until the file ends or more than `most`
// bytes are there; false when a read failed, which the file's error tells.
// A file that ends where it was measured, as nearly every one does, shows
// it by a read into a small piece of its own: the bytes read are not moved
// into larger memory for nothing.
bool ReadOnUpTo(QFile& file, qint64 most, QByteArray& bytes)
{
    std::array<char, 64 * 1024> piece;
    constexpr auto kPiece = static_cast<qint64>(sizeof piece);
    while (bytes.size() <= most) {
        const qint64 got = file.read(piece.data(), std::min(kPiece, most + 1 - bytes.size()));
        if (got <= 0)
            return got == 0;
        bytes.append(piece.data(), got);
    }
    return true;
}

} // namespace

qint64 readFromStart(QFile& file, char* data, qint64 size)
{
    qint64 read = 0;
#if defined(__unix__)
    // Asked only of a large file: asking starts the worker threads.
    const int handle = file.handle();
    const std::size_t pieces = handle >= 0 && size >= kPiecesFrom ? std::size_t{workers::Helpers()} + 1 : 1;
    if (pieces > 1) {
        std::vector<qint64> starts(pieces + 1);
        for (std::size_t piece = 0; piece <= pieces; ++piece)
            starts[piece] = PieceStart(data, size, pieces, piece);
        std::vector<qint64> got(pieces, 0); // a result each, written once by its job
        // Not RunRanges: a piece ends where a large page begins (PieceStart),
        // not where an even share of the bytes ends.
        workers::RunAll(pieces, [&](std::size_t piece) {
            got[piece] = ReadPiece(handle, data, starts[piece], starts[piece + 1]);
        });
        // The bytes from the start up to the first piece that came short.
        for (std::size_t piece = 0; piece < pieces; ++piece) {
            read += got[piece];
            if (read < starts[piece + 1])
                break;
        }
    }
#endif
    // The rest (all of a small file) as QFile reads it, which meets the
    // file's end or its error itself.
    return ReadOn(file, data, read, size);
}

bool readWholeFile(const QString& path, qint64 most, QStringView kind, QByteArray& bytes, QString& error)
{
    bytes.clear();
    // Opened without waiting, which the open of a pipe would do for a
    // writer, and looked at before anything is read.
    const int handle = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (handle < 0) {
        error = qt_error_string(errno);
        return false;
    }
    struct stat status {};
    if (::fstat(handle, &status) != 0 || !S_ISREG(status.st_mode)) {
        error = NotAFile(status.st_mode);
        ::close(handle);
        return false;
    }
    // A regular file reads the same either way; the reads wait as usual.
    (void)::fcntl(handle, F_SETFL, ::fcntl(handle, F_GETFL) & ~O_NONBLOCK);
    QFile file;
    if (!file.open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(handle);
        error = file.errorString();
        return false;
    }
    const qint64 size = status.st_size;
    if (size > most) {
        error = QStringLiteral("the file is larger than any %1 (%2 bytes)").arg(kind).arg(size);
        return false;
    }
    try {
        // Read straight into memory sized once and advised to come in large
        // pages: a large file's bytes then fill a few fresh pages, not
        // thousands, several at once. A file that has grown since it was
        // measured is read on to its end, as far as the limit.
        bytes.resize(size);
        adviseLargePages(bytes.data(), static_cast<std::size_t>(size));
        const qint64 read = readFromStart(file, bytes.data(), size);
        bytes.truncate(read);
        if (read == size && ReadOnUpTo(file, most, bytes) && bytes.size() > most) {
            error = QStringLiteral("the file is larger than any %1: it goes on past the %2 bytes read")
                        .arg(kind)
                        .arg(bytes.size());
            bytes = QByteArray();
            return false;
        }
    } catch (const std::bad_alloc&) {
        error = QStringLiteral("the %1 is too large to open: %2 bytes do not fit in memory")
                    .arg(kind)
                    .arg(std::max<qint64>(size, bytes.size()));
        bytes = QByteArray();
        return false;
    }
    if (file.error() != QFileDevice::NoError) {
        error = file.errorString();
        bytes = QByteArray();
        return false;
    }
    return true;
}

} // namespace platform
