/*
 * Checks the profile functions against their Windows meanings. Each test builds a
 * ScopedTestEnvironment first, places raw bytes where a Windows path such as kFile resolves inside
 * it, and then reads or edits that file through the profile calls. The reading tests fix the rules
 * for trimming, case, duplicate keys and sections, and quoting. The writing tests fix where new
 * lines go, which encoding a file keeps or moves to, and which keys and values are quoted or
 * refused. The last tests require that a file changed on disk is read anew instead of from an
 * earlier lookup.
 */
#include "platform/ProfileFile.h"

#include "common/TempDir.h"

#include <QDateTime>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using namespace platform;

// A Windows drive path. The tests show it landing at user/Test.ini in the environment's folder,
// with the drive dropped, sub folders kept, and case and slash direction ignored on later lookups.
const QString kFile = QStringLiteral("C:\\Test.ini");

// A profile file in the user configuration folder, where "C:\Test.ini" lands.
void WriteProfile(const test::ScopedTestEnvironment& env, const QByteArray& bytes)
{
    // Writes raw bytes, so each test chooses the exact encoding, line ends and byte order mark
    // that the reader meets.
    env.dir().write(QStringLiteral("user/Test.ini"), bytes);
}

TEST(ProfileFile, ReadsWithTheWindowsMeanings)
{
    test::ScopedTestEnvironment env;
    // Each line tests one rule: an orphan before any header, a padded key and value, a second
    // spelling of a key, quoted, half-quoted, valueless and empty values, and a later header whose
    // trimmed name repeats "Colors".
    WriteProfile(env, "orphan=1\r\n"
                      "[Colors]\r\n"
                      "  Red =  #FF0000  \r\n"
                      "red=second\r\n"
                      "Quoted=\" padded \"\r\n"
                      "Single='x'\r\n"
                      "Half=\"x\r\n"
                      "NoValue\r\n"
                      "novalue=late\r\n"
                      "Empty=\r\n"
                      "[ colors ]\r\n"
                      "green=never read\r\n"
                      "[Other]\r\n"
                      "red=other\r\n");
    // Sections and keys are asked in a case other than the file's, so every match must ignore
    // case. want is the result when "dflt" is the default.
    const struct {
        const char* section;
        const char* key;
        const char* want;
    } cases[] = {
        {"colors", "RED", "#FF0000"},  // trimmed, case-insensitive, first key wins
        {"COLORS", "quoted", " padded "}, // a quoted value loses its quotes only
        {"Colors", "single", "x"},
        {"Colors", "half", "\"x"},
        {"Colors", "novalue", "dflt"},   // the first line of the key has no '='
        {"Colors", "empty", ""},
        {"Colors", "green", "dflt"},     // only the first section of a name counts
        {"Other", "red", "other"},
        {"Missing", "red", "dflt"},
        {"", "orphan", "dflt"},          // lines before the first header hold nothing
    };
    for (const auto& c : cases) {
        EXPECT_EQ(getPrivateProfileString(QString::fromLatin1(c.section), QString::fromLatin1(c.key),
                                          QStringLiteral("dflt"), kFile),
                  QString::fromUtf8(c.want))
            << c.section << "/" << c.key;
    }
    // Only two names come back. The repeated " colors " header is not listed again, the first
    // spelling is kept, and the orphan line yields no unnamed section.
    EXPECT_EQ(getPrivateProfileSectionNames(kFile),
              (QStringList{QStringLiteral("Colors"), QStringLiteral("Other")}));
}

TEST(ProfileFile, MissingFileGivesDefaultsAndNoSections)
{
    test::ScopedTestEnvironment env;
    EXPECT_EQ(getPrivateProfileString(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("d"), kFile),
              QStringLiteral("d"));
    EXPECT_EQ(getPrivateProfileInt(QStringLiteral("a"), QStringLiteral("b"), 42, kFile), 42);
    EXPECT_TRUE(getPrivateProfileSectionNames(kFile).isEmpty());
}

TEST(ProfileFile, IntegersReadTheLeadingNumber)
{
    test::ScopedTestEnvironment env;
    // Traced: "0x1F" gives 31 and "-0x10" gives -16. "abc" has no leading number and gives 0, not
    // the default. An empty or all-blank value counts as absent and gives -1. 99999999999 is
    // clamped to 2147483647.
    WriteProfile(env, "[n]\nplain=17\nsuffix=55zz\nhex=0x1F\nneg=-7\nnegHex=-0x10\nword=abc\nempty=\n"
                      "huge=99999999999\nblank=   \n");
    const struct {
        const char* key;
        int want;
    } cases[] = {
        {"plain", 17}, {"suffix", 55},  {"hex", 31},    {"neg", -7},  {"negHex", -16},
        {"word", 0},   {"empty", -1},   {"huge", 2147483647}, {"blank", -1}, {"absent", -1},
    };
    // The section is asked as "N" while the header says "[n]", so every row also checks that
    // section lookup ignores case.
    for (const auto& c : cases)
        EXPECT_EQ(getPrivateProfileInt(QStringLiteral("N"), QString::fromLatin1(c.key), -1, kFile), c.want) << c.key;
}

TEST(ProfileFile, WritingReplacesInsertsAndAppendsInPlace)
{
    test::ScopedTestEnvironment env;
    WriteProfile(env, "; kept\n[STANDARD]\nBox=(1)\nOther=2\n\n[Next]\nk=v\n");
    // Replacing a key rewrites its line with the key as passed, so "Box" becomes "BOX". The header
    // keeps its own spelling, and the leading comment survives.
    EXPECT_TRUE(writePrivateProfileString(QStringLiteral("standard"), QStringLiteral("BOX"), QStringLiteral("(9)"), kFile));
    // A new key goes after the section's last key, ahead of the blank line that separates it from
    // [Next].
    EXPECT_TRUE(writePrivateProfileString(QStringLiteral("Standard"), QStringLiteral("New"), QStringLiteral("n"), kFile));
    // An unknown section is appended at the end of the file, after a blank line.
    EXPECT_TRUE(writePrivateProfileString(QStringLiteral("Added"), QStringLiteral("a"), QStringLiteral("1"), kFile));
    EXPECT_EQ(env.dir().read(QStringLiteral("user/Test.ini")),
              QByteArray("; kept\n[STANDARD]\nBOX=(9)\nOther=2\nNew=n\n\n[Next]\nk=v\n\n[Added]\na=1\n"));
}

TEST(ProfileFile, WritingCreatesTheFileInTheUserFolder)
{
    test::ScopedTestEnvironment env;
    // Neither the file nor its sub folder exists yet. The new file stores the non-ASCII letter as
    // the single Windows-1252 byte E4.
    EXPECT_TRUE(writePrivateProfileString(QStringLiteral("STANDARD"), QStringLiteral("Box \u00e4"),
                                          QStringLiteral("(1.5)"), QStringLiteral("C:\\sub\\New.ini")));
    EXPECT_EQ(env.dir().read(QStringLiteral("user/sub/New.ini")), QByteArray("[STANDARD]\nBox \xE4=(1.5)\n"));
    // Read back through a path in another case with forward slashes, and with section and key in
    // other cases, including the upper-case form of the letter.
    EXPECT_EQ(getPrivateProfileString(QStringLiteral("standard"), QStringLiteral("BOX \u00c4"), QString(),
                                      QStringLiteral("c:/SUB/new.ini")),
              QStringLiteral("(1.5)"));
}

TEST(ProfileFile, Utf8FilesStayUtf8)
{
    test::ScopedTestEnvironment env;
    // The leading UTF-8 mark makes the bytes decode as UTF-8 rather than Windows-1252. The added
    // line at 251 is then encoded as UTF-8 too, and the mark stays.
    WriteProfile(env, "\xEF\xBB\xBF[s]\nname=\xC3\xA4\n");
    EXPECT_EQ(getPrivateProfileString(QStringLiteral("s"), QStringLiteral("name"), QString(), kFile),
              QStringLiteral("\u00e4"));
    EXPECT_TRUE(writePrivateProfileString(QStringLiteral("s"), QStringLiteral("more"), QStringLiteral("\u20ac"), kFile));
    EXPECT_EQ(env.dir().read(QStringLiteral("user/Test.ini")),
              QByteArray("\xEF\xBB\xBF[s]\nname=\xC3\xA4\nmore=\xE2\x82\xAC\n"));
}

// The UTF-8 mark and then bytes that are not UTF-8: the text reads as
// Windows-1252 ("\u00fe\u00ff" first), and the file is written back as UTF-8
// with its mark. Written as Windows-1252 it would start with the UTF-16 mark.
TEST(ProfileFile, AMarkedFileThatBeginsWithTheBytesOfAnotherMarkKeepsItsSections)
{
    test::ScopedTestEnvironment env;
    WriteProfile(env, "\xEF\xBB\xBF\xFE\xFF\n[s]\nold=1\n[t]\nk=2\n");
    EXPECT_EQ(getPrivateProfileSectionNames(kFile), (QStringList{QStringLiteral("s"), QStringLiteral("t")}));
    EXPECT_TRUE(writePrivateProfileString(QStringLiteral("s"), QStringLiteral("new"), QStringLiteral("3"), kFile));
    EXPECT_EQ(env.dir().read(QStringLiteral("user/Test.ini")),
              QByteArray("\xEF\xBB\xBF\xC3\xBE\xC3\xBF\n[s]\nold=1\nnew=3\n[t]\nk=2\n"));
    // After the write, the rewritten start is still not taken for a UTF-16 mark, and a key after
    // the edit reads normally.
    EXPECT_EQ(getPrivateProfileSectionNames(kFile), (QStringList{QStringLiteral("s"), QStringLiteral("t")}));
    EXPECT_EQ(getPrivateProfileInt(QStringLiteral("t"), QStringLiteral("k"), 0, kFile), 2);
}

// Builds a UTF-16 file by hand: the mark for the chosen byte order, then each UTF-16 code unit of
// the text as two bytes in that order.
QByteArray Utf16(const QString& text, bool littleEndian)
{
    QByteArray bytes = littleEndian ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
    for (QChar c : text) {
        const char lo = static_cast<char>(c.unicode() & 0xFF), hi = static_cast<char>(c.unicode() >> 8);
        bytes.append(littleEndian ? lo : hi).append(littleEndian ? hi : lo);
    }
    return bytes;
}

TEST(ProfileFile, Utf16FilesAreReadAndWrittenAsUtf16)
{
    // Windows' own profile functions keep a file saved as "Unicode" in UTF-16.
    for (bool littleEndian : {true, false}) {
        test::ScopedTestEnvironment env;
        WriteProfile(env, Utf16(QString::fromUtf8("[STANDARD]\r\nBox \u4E2D=(1)\r\n"), littleEndian));
        EXPECT_EQ(getPrivateProfileSectionNames(kFile), QStringList{QStringLiteral("STANDARD")});
        EXPECT_EQ(getPrivateProfileString(QStringLiteral("standard"), QString::fromUtf8("box \u4E2D"), QString(), kFile),
                  QStringLiteral("(1)"));
        EXPECT_TRUE(writePrivateProfileString(QStringLiteral("STANDARD"), QStringLiteral("Lid"), QString::fromUtf8("\u20AC"),
                                              kFile));
        // The rewrite keeps the original mark and byte order, but every line now ends in a bare
        // LF, as the expected bytes show.
        EXPECT_EQ(env.dir().read(QStringLiteral("user/Test.ini")),
                  Utf16(QString::fromUtf8("[STANDARD]\nBox \u4E2D=(1)\nLid=\u20AC\n"), littleEndian));
    }
}

TEST(ProfileFile, ANarrowFileThatCannotHoldAValueBecomesUtf8)
{
    test::ScopedTestEnvironment env;
    WriteProfile(env, "[s]\nold=\xE4\n");
    EXPECT_TRUE(writePrivateProfileString(QStringLiteral("s"), QStringLiteral("new"), QString::fromUtf8("\u4E2D"), kFile));
    // The new value has no Windows-1252 byte, so the whole file, old line included, is rewritten
    // as UTF-8 with a mark.
    EXPECT_EQ(env.dir().read(QStringLiteral("user/Test.ini")), QByteArray("\xEF\xBB\xBF[s]\nold=\xC3\xA4\nnew=\xE4\xB8\xAD\n"));
    EXPECT_EQ(getPrivateProfileString(QStringLiteral("s"), QStringLiteral("new"), QString(), kFile),
              QString::fromUtf8("\u4E2D"));
}

// Keys and values the plain "key=value" line would read otherwise are
// written in quotes and read back as given; the stored file's ordinary lines
// and sections stay as they were.
TEST(ProfileFile, WhatIsWrittenReadsBackAsGiven)
{
    test::ScopedTestEnvironment env;
    WriteProfile(env, "[STANDARD]\nbox.n=(1)\n[Next]\nk=v\n");
    // line is the form the write must store so that a plain read gives back exactly key and value.
    const struct {
        const char* key;
        const char* value;
        const char* line; // as the file holds it
    } cases[] = {
        {"[old]box.n", "(2)", "\"[old]box.n\"=(2)"},
        {"size=2.n", "(3)", "\"size=2.n\"=(3)"},
        {"\"quoted\"", "(4)", "'\"quoted\"'=(4)"},
        {"say \"a=b\"", "(5)", "'say \"a=b\"'=(5)"},
        {"padded", " (6) ", "padded=\" (6) \""},
        {"inQuotes", "'7'", "inQuotes=\"'7'\""},
        {"plain [x] \"y\"", "a=b", "plain [x] \"y\"=a=b"},
    };
    // Traced from the rows: a key starting with '[' or holding '=' gets double quotes, and a key
    // holding double quotes gets single quotes. A value with outer spaces or outer single quotes
    // gets double quotes. A key with brackets and quotes only inside stays plain, as does a value
    // with '=', since the first '=' still splits the line.
    for (const auto& c : cases) {
        const QString key = QString::fromUtf8(c.key);
        ASSERT_TRUE(writePrivateProfileString(QStringLiteral("STANDARD"), key, QString::fromUtf8(c.value), kFile)) << c.key;
        EXPECT_EQ(getPrivateProfileString(QStringLiteral("standard"), key, QString(), kFile), QString::fromUtf8(c.value))
            << c.key;
        // The line is searched for between two line breaks, so it must stand whole on a line of
        // its own.
        EXPECT_TRUE(env.dir().read(QStringLiteral("user/Test.ini")).contains(QByteArray("\n") + c.line + "\n")) << c.key;
    }
    // None of the quoted keys, "[old]box.n" included, was taken for a new section header, and the
    // plain keys beside them are untouched.
    EXPECT_EQ(getPrivateProfileSectionNames(kFile), (QStringList{QStringLiteral("STANDARD"), QStringLiteral("Next")}));
    EXPECT_EQ(getPrivateProfileString(QStringLiteral("STANDARD"), QStringLiteral("box.n"), QString(), kFile),
              QStringLiteral("(1)"));
    EXPECT_EQ(getPrivateProfileString(QStringLiteral("Next"), QStringLiteral("k"), QString(), kFile), QStringLiteral("v"));

    // A second write replaces the quoted line.
    ASSERT_TRUE(writePrivateProfileString(QStringLiteral("STANDARD"), QStringLiteral("[old]box.n"),
                                          QStringLiteral("(8)"), kFile));
    // One occurrence in the raw bytes means the quoted line was found and replaced, not appended
    // again.
    EXPECT_EQ(env.dir().read(QStringLiteral("user/Test.ini")).count("[old]box.n"), 1);
    EXPECT_EQ(getPrivateProfileString(QStringLiteral("STANDARD"), QStringLiteral("[old]box.n"), QString(), kFile),
              QStringLiteral("(8)"));

    // No line holds a line break, nor a key to quote that holds both quotes.
    const QByteArray before = env.dir().read(QStringLiteral("user/Test.ini"));
    // A line break in a key, value or section would split one line into two and could start a new
    // section, so each of these writes is refused.
    EXPECT_FALSE(writePrivateProfileString(QStringLiteral("STANDARD"), QStringLiteral("a\n[x]"), QStringLiteral("1"), kFile));
    EXPECT_FALSE(writePrivateProfileString(QStringLiteral("STANDARD"), QStringLiteral("a"), QStringLiteral("1\r\n[x]"), kFile));
    EXPECT_FALSE(writePrivateProfileString(QStringLiteral("S\nT"), QStringLiteral("a"), QStringLiteral("1"), kFile));
    // A key holding both kinds of quote has no quote left to wrap it in, so it is refused too, and
    // the file at 352 is unchanged.
    EXPECT_FALSE(writePrivateProfileString(QStringLiteral("STANDARD"), QStringLiteral("'a\"=b"), QStringLiteral("1"), kFile));
    EXPECT_EQ(env.dir().read(QStringLiteral("user/Test.ini")), before);
}

} // namespace

TEST(ProfileFile, AValueWrittenReadsBackAtOnce)
{
    test::ScopedTestEnvironment env;
    WriteProfile(env, "[s]\nk=1\n");
    EXPECT_EQ(getPrivateProfileInt(QStringLiteral("s"), QStringLiteral("k"), 0, kFile), 1);
    // The earlier read may have kept what it found; the write must make the next read return 2.
    EXPECT_TRUE(writePrivateProfileString(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("2"), kFile));
    EXPECT_EQ(getPrivateProfileInt(QStringLiteral("s"), QStringLiteral("k"), 0, kFile), 2);
}

TEST(ProfileFile, SeesAnOldFileChangedWithTheSameSize)
{
    // A file last changed long ago is trusted by its time stamp; a change
    // gives it a new one.
    test::TempDir dir;
    // Writes the bytes, then sets the modification time secondsAgo in the past, so the two
    // versions differ in stamp but not in size.
    const auto writeAged = [&](const QByteArray& bytes, int secondsAgo) {
        const QString path = dir.write(QStringLiteral("lt.ini"), bytes);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadWrite));
        EXPECT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-secondsAgo), QFileDevice::FileModificationTime));
        return path;
    };
    // "width=2" and "width=7" have the same length. Only the stamp, an hour ago against fifty
    // minutes ago, tells the two versions apart.
    const QString path = writeAged("[1]\nwidth=2\n", 3600);
    EXPECT_EQ(platform::getPrivateProfileInt(QStringLiteral("1"), QStringLiteral("width"), 0, path), 2);
    writeAged("[1]\nwidth=7\n", 3000);
    EXPECT_EQ(platform::getPrivateProfileInt(QStringLiteral("1"), QStringLiteral("width"), 0, path), 7);
}

TEST(ProfileFile, SeesAFileChangedBehindItsBack)
{
    // Lookups reuse the file's index while its bytes stay the same; a file
    // rewritten by someone else at the same size must still read anew.
    test::TempDir dir;
    const QString path = dir.write(QStringLiteral("lt.ini"), "[1]\nwidth=2\n");
    EXPECT_EQ(platform::getPrivateProfileInt(QStringLiteral("1"), QStringLiteral("width"), 0, path), 2);
    // Rewritten at once with the same size, so the stamp need not differ either, and the bytes
    // have to decide.
    dir.write(QStringLiteral("lt.ini"), "[1]\nwidth=7\n");
    EXPECT_EQ(platform::getPrivateProfileInt(QStringLiteral("1"), QStringLiteral("width"), 0, path), 7);
    // Once the file is gone, the earlier index must not answer: the default 0 and an empty section
    // list come back.
    QFile::remove(path);
    EXPECT_EQ(platform::getPrivateProfileInt(QStringLiteral("1"), QStringLiteral("width"), 0, path), 0);
    EXPECT_TRUE(platform::getPrivateProfileSectionNames(path).isEmpty());
}
