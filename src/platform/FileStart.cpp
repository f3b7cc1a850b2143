#include "platform/FileStart.h"

#include "platform/LargePages.h"
#include "platform/Workers.h"

#include <QFile>

#include <cstdint>
#include <vector>

#if defined(__unix__)
#include <cerrno>
#include <unistd.h>
#endif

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

} // namespace platform
