/*
 * Tests for BinaryWriter and BinaryReader. Values written are read back in the same order, and the
 * writer lays integers out low byte first. Once a reader fails on malformed or short input, it
 * stays failed and every later read gives zero instead of running past the data. Counts are
 * checked against the bytes left and the caller's maximum. Empty strings are skipped all at once
 * or not at all.
 */
#include "platform/BinaryStream.h"

#include <gtest/gtest.h>

using platform::BinaryReader;
using platform::BinaryWriter;

TEST(BinaryStream, RoundTripsLittleEndianFields)
{
    BinaryWriter w;
    w.writeInt32(-2);
    w.writeUInt16(0xABCD);
    w.writeDouble(1.25);
    w.writeWString(QString::fromUtf8("Maß"));
    const QByteArray bytes = w.data();
    // -2 as a 32-bit value is FE FF FF FF, and 0xABCD is written as CD AB, low byte first.
    EXPECT_EQ(bytes.left(6), QByteArray("\xFE\xFF\xFF\xFF\xCD\xAB", 6));

    BinaryReader r(bytes);
    EXPECT_EQ(r.readInt32(), -2);
    EXPECT_EQ(r.readUInt16(), 0xABCD);
    EXPECT_EQ(r.readDouble(), 1.25);
    EXPECT_EQ(r.readWString(), QString::fromUtf8("Maß"));
    EXPECT_TRUE(r.ok());
    EXPECT_TRUE(r.atEnd());
}

TEST(BinaryStream, MalformedInputFailsWithoutOverrun)
{
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    // Each input ends before a string's prefix and bytes can be read in full, or its prefix is not
    // a valid length.
    const Case cases[] = {
        {"short int", QByteArray("\x01\x02", 2)},
        {"negative string length", QByteArray("\xFE\xFF\xFF\xFF", 4)},
        {"odd string length", QByteArray("\x03\x00\x00\x00" "abc", 7)},
        {"string beyond the end", QByteArray("\x10\x00\x00\x00" "ab", 6)},
        {"huge string length", QByteArray("\xFE\xFF\xFF\x7F", 4)},
    };
    for (const Case& c : cases) {
        BinaryReader r(c.bytes);
        (void)r.readWString();
        EXPECT_FALSE(r.ok()) << c.name;
        EXPECT_EQ(r.readInt32(), 0) << c.name << ": reads after a failure give zero";
    }
}

TEST(BinaryStream, CountsAreCheckedAgainstWhatIsLeft)
{
    BinaryWriter w;
    w.writeInt32(3);
    w.writeInt32(1);
    w.writeInt32(2);
    {
        BinaryReader r(w.data());
        EXPECT_EQ(r.readCount(4), 0) << "three 4-byte records do not fit in 8 bytes";
        EXPECT_FALSE(r.ok());
    }
    {
        BinaryReader r(w.data());
        EXPECT_EQ(r.readCount(4, 2), 0) << "above the caller's maximum";
        EXPECT_FALSE(r.ok());
    }
    BinaryWriter neg;
    neg.writeInt32(-1);
    BinaryReader r(neg.data());
    // A negative count is refused even though the reader has bytes left, and it sets an error
    // text.
    EXPECT_EQ(r.readCount(1), 0);
    EXPECT_FALSE(r.ok());
    EXPECT_FALSE(r.error().isEmpty());
}

// Empty strings are stepped over only all together; anything else leaves the
// reader where it was, for the strings to be read one by one.
TEST(BinaryStream, EmptyStringsAreSkippedOnlyAllAtOnce)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        bool skipped;
    };
    const QByteArray zeros(12, '\0');
    const Case cases[] = {
        {"three empty", zeros, true},
        {"the last one not empty", zeros.left(8) + QByteArray("\x02\x00\x00\x00" "a\x00", 6), false},
        {"only a high byte set", zeros.left(4) + QByteArray("\x00\x00\x00\x01", 4) + zeros.left(4), false},
        {"too few bytes", zeros.left(11), false},
    };
    for (const Case& c : cases) {
        BinaryReader r(c.bytes);
        EXPECT_EQ(r.skipEmptyWStrings(3), c.skipped) << c.name;
        // When nothing is skipped, the position is left at 0.
        EXPECT_EQ(r.position(), c.skipped ? 12 : 0) << c.name;
        EXPECT_TRUE(r.ok()) << c.name;
    }
    BinaryReader failed(zeros);
    // A reader that has already failed skips nothing, even over all-zero bytes.
    failed.fail(QStringLiteral("broken before"));
    EXPECT_FALSE(failed.skipEmptyWStrings(1));
    EXPECT_EQ(failed.position(), 0);
}
