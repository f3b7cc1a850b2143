#include "platform/FileStart.h"

#include "common/TempDir.h"
#include "common/UnwrittenPipe.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Bytes that differ from place to place, so that a piece read to the wrong
// place shows.
QByteArray Pattern(qint64 size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    std::uint32_t x = 12345;
    for (qint64 i = 0; i < size; ++i) {
        x = x * 1664525u + 1013904223u;
        bytes[i] = static_cast<char>(x >> 24);
    }
    return bytes;
}

// A file read from its start, small (in one piece) and large (in pieces side
// by side, into memory that begins anywhere in a large page), whole, in
// part (a file grown since it was measured: the rest is still there to
// read), and asked for more than it holds (a file that has shrunk): the
// bytes are the file's, from the start without a gap, and the file stands
// after them.
TEST(FileStart, ReadsTheFileFromItsStartWithoutAGap)
{
    const test::TempDir dir;
    const QByteArray large = Pattern(40 << 20);
    const QString largeFile = dir.write(QStringLiteral("large.bin"), large);
    const QByteArray small = large.first(1000);
    const QString smallFile = dir.write(QStringLiteral("small.bin"), small);
    const struct {
        const char* name;
        qint64 fileSize;
        qint64 asked;
        std::size_t offset; // of the memory read into, from where it was allocated
    } cases[] = {
        {"small", 1000, 1000, 0},
        {"large", 40 << 20, 40 << 20, 0},
        {"large, memory not on a page", 40 << 20, 40 << 20, 12345},
        {"large, in part", 40 << 20, 20 << 20, 8},
        {"large, asked for more", 40 << 20, (40 << 20) + 5000, 24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray& bytes = c.fileSize == small.size() ? small : large;
        QFile file(c.fileSize == small.size() ? smallFile : largeFile);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        std::vector<char> memory(static_cast<std::size_t>(c.asked) + c.offset, '\0');
        char* const data = memory.data() + c.offset;
        const qint64 read = platform::readFromStart(file, data, c.asked);
        const qint64 expected = std::min(c.asked, c.fileSize);
        ASSERT_EQ(read, expected);
        EXPECT_EQ(std::memcmp(data, bytes.constData(), static_cast<std::size_t>(expected)), 0);
        EXPECT_EQ(file.pos(), expected);
        EXPECT_EQ(file.readAll(), bytes.mid(expected)) << "the rest of the file, read on";
        EXPECT_EQ(file.error(), QFileDevice::NoError);
    }
}

// A file the user names is read whole only when it is a regular file of no
// more than the limit. Anything else is refused with words, before it is
// read: a folder, a pipe nobody writes to (at once, not once a writer
// came), a link named like a drawing to a device that never ends, a file
// larger than the limit, and one that reports no size but goes on past the
// limit, read only as far as the limit.
TEST(FileStart, AWholeFileIsReadFromARegularFileWithinTheLimitOnly)
{
    const test::TempDir dir;
    const QString plain = dir.write(QStringLiteral("plain.n"), QByteArray("twelve bytes"));
    const QString folder = dir.file(QStringLiteral("folder.n"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const test::UnwrittenPipe pipe(dir.file(QStringLiteral("pipe.n")));
    ASSERT_TRUE(pipe.made());
    const QString zero = dir.file(QStringLiteral("zero.n"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    const QString noSize = QStringLiteral("/proc/self/status"); // a regular file of size 0
    const struct {
        const char* name;
        QString path;
        qint64 most;
        const char* error; // null: read
    } cases[] = {
        {"a regular file", plain, 100, nullptr},
        {"a regular file at the limit", plain, 12, nullptr},
        {"a regular file beyond the limit", plain, 11, "the file is larger than any drawing (12 bytes)"},
        {"a file that reports no size", noSize, 1 << 20, nullptr},
        {"a file that reports no size, beyond the limit", noSize, 10,
         "the file is larger than any drawing: it goes on past the 11 bytes read"},
        {"a folder", folder, 100, "it is a folder, not a file"},
        {"a pipe nobody writes to", pipe.path(), 100, "it is a pipe, not a file"},
        {"a link to a device that never ends", zero, 100, "it is a device, not a file"},
        {"a missing file", dir.file(QStringLiteral("missing.n")), 100, "No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bytes("left from before");
        QString error;
        const bool read = platform::readWholeFile(c.path, c.most, u"drawing", bytes, error);
        if (c.error == nullptr) {
            EXPECT_TRUE(read) << error.toStdString();
            EXPECT_TRUE(c.path == plain ? bytes == "twelve bytes" : bytes.startsWith("Name:")) << bytes.constData();
        } else {
            EXPECT_FALSE(read);
            EXPECT_EQ(error, QLatin1String(c.error));
            EXPECT_TRUE(bytes.isEmpty());
        }
    }
}

} // namespace
