/*
 * Checks that scripted prompt answers come back in order with a fallback, and that Registry keeps
 * its values in an INI file inside the test's user folder. The registry tests cover reading back
 * what was written, spotting a file rewritten by another process even when size and stamp match,
 * deferring writes inside nested batches, and a first run that creates the configuration folder
 * for a second process. Every test except the first-run pair uses ScopedTestEnvironment. That pair
 * points the configuration home at a fresh folder itself and restores the earlier paths at the
 * end.
 */
#include "platform/Paths.h"
#include "platform/Prompt.h"
#include "platform/Registry.h"

#include "common/TempDir.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <gtest/gtest.h>

using platform::PromptButtons;
using platform::PromptResult;

TEST(Prompt, ScriptedAnswersInOrderThenTheSafeAnswer)
{
    // Two scripted answers for three questions, so the third question goes past the script.
    platform::ScriptedPrompt script{PromptResult::No, PromptResult::Yes};
    // The returned scope keeps the script installed and is held until the test ends.
    auto scope = platform::installPrompt(script);
    EXPECT_EQ(platform::ask(QStringLiteral("first"), QString(), PromptButtons::YesNoCancel), PromptResult::No);
    EXPECT_EQ(platform::ask(QStringLiteral("second"), QString(), PromptButtons::YesNo), PromptResult::Yes);
    // Past the script the answer is Cancel and the call counts as unexpected. All three texts are
    // still recorded.
    EXPECT_EQ(platform::ask(QStringLiteral("third"), QString(), PromptButtons::YesNoCancel), PromptResult::Cancel);
    EXPECT_EQ(script.texts(), (QStringList{QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third")}));
    EXPECT_EQ(script.unexpected(), 1);
}

TEST(Registry, ValuesLiveInTheTestFolder)
{
    test::ScopedTestEnvironment env;
    using platform::Registry;
    EXPECT_EQ(Registry::getInt(QStringLiteral("Settings"), QStringLiteral("AUTOSAVE_INTERVAL"), 600), 600);
    ASSERT_TRUE(Registry::writeInt(QStringLiteral("Settings"), QStringLiteral("AUTOSAVE_INTERVAL"), 300));
    ASSERT_TRUE(Registry::writeString(QStringLiteral("Paths"), QStringLiteral("NPath"), QStringLiteral("C:\\dies\\")));
    // Built with an explicit length of 3, so the zero byte in the middle is kept as data.
    const QByteArray blob("\x01\x00\xFF", 3);
    ASSERT_TRUE(Registry::writeBinary(QStringLiteral("Settings"), QStringLiteral("Origin"), blob));

    EXPECT_EQ(Registry::getInt(QStringLiteral("Settings"), QStringLiteral("AUTOSAVE_INTERVAL"), 600), 300);
    EXPECT_EQ(Registry::getString(QStringLiteral("Paths"), QStringLiteral("NPath")), QStringLiteral("C:\\dies\\"));
    QByteArray out;
    ASSERT_TRUE(Registry::getBinary(QStringLiteral("Settings"), QStringLiteral("Origin"), out));
    EXPECT_EQ(out, blob);
    EXPECT_FALSE(Registry::getBinary(QStringLiteral("Settings"), QStringLiteral("Zoom"), out));
    EXPECT_TRUE(Registry::filePath().startsWith(env.userFolder()));
    EXPECT_TRUE(QFileInfo::exists(Registry::filePath()));
}

TEST(Registry, SeesTheFileChangedByAnotherProgram)
{
    test::ScopedTestEnvironment env;
    using platform::Registry;
    ASSERT_TRUE(Registry::writeInt(QStringLiteral("Settings"), QStringLiteral("A"), 1));
    EXPECT_EQ(Registry::getInt(QStringLiteral("Settings"), QStringLiteral("A"), 0), 1);
    // Another instance of the program rewrites the file: same size, same moment.
    env.dir().write(QStringLiteral("user/registry.ini"), "[Settings]\nA=2\n");
    // The cached 1 must not survive the rewrite. The next rewrite adds B, so its size differs.
    EXPECT_EQ(Registry::getInt(QStringLiteral("Settings"), QStringLiteral("A"), 0), 2);
    env.dir().write(QStringLiteral("user/registry.ini"), "[Settings]\nA=3\nB=4\n");
    EXPECT_EQ(Registry::getInt(QStringLiteral("Settings"), QStringLiteral("A"), 0), 3);
    EXPECT_EQ(Registry::getInt(QStringLiteral("Settings"), QStringLiteral("B"), 0), 4);
}

// Another program rewrites the file in place with the same size and sets
// its modification time back to the old stamp: the time stamp cannot prove
// the file unchanged, so the content decides.
TEST(Registry, SeesARewriteThatKeepsTheSizeAndTheTimeStamp)
{
    test::ScopedTestEnvironment env;
    using platform::Registry;
    ASSERT_TRUE(Registry::writeInt(QStringLiteral("Settings"), QStringLiteral("A"), 1));
    const QString path = Registry::filePath();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const QByteArray before = file.readAll();
    ASSERT_TRUE(before.contains("A=1"));
    // An old file, as one written an hour ago.
    const QDateTime old = QDateTime::currentDateTimeUtc().addSecs(-3600);
    // Dated an hour back, so the file counts as old when Registry next reads it.
    ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
    file.close();
    EXPECT_EQ(Registry::getInt(QStringLiteral("Settings"), QStringLiteral("A"), 0), 1);
    // The stamp as the file system stores it after that read, so the rewrite can restore it
    // exactly.
    const QDateTime stamp = QFileInfo(path).fileTime(QFileDevice::FileModificationTime);

    QByteArray after = before;
    // "A=1" and "A=2" have the same length, so the size cannot reveal the change.
    after.replace("A=1", "A=2");
    ASSERT_TRUE(file.open(QIODevice::ReadWrite)); // in place: the same file, the same size
    ASSERT_EQ(file.write(after), after.size());
    ASSERT_TRUE(file.flush()); // the time is set after the last write
    ASSERT_TRUE(file.setFileTime(stamp, QFileDevice::FileModificationTime));
    file.close();
    ASSERT_EQ(QFileInfo(path).fileTime(QFileDevice::FileModificationTime), stamp);
    EXPECT_EQ(Registry::getInt(QStringLiteral("Settings"), QStringLiteral("A"), 0), 2);
}

TEST(Registry, ABatchWritesTheFileOnceWhenItEnds)
{
    test::ScopedTestEnvironment env;
    using platform::Registry;
    const QString section = QStringLiteral("Standards");
    {
        platform::RegistryBatch outer;
        {
            platform::RegistryBatch inner;
            ASSERT_TRUE(Registry::writeInt(section, QStringLiteral("AMOUNT"), 2));
            // Committing a nested batch succeeds but leaves the writing to the outermost batch.
            EXPECT_TRUE(inner.commit()); // an inner batch writes nothing yet
        }
        ASSERT_TRUE(Registry::writeString(section, QStringLiteral("std1"), QStringLiteral("Box")));
        EXPECT_EQ(Registry::getInt(section, QStringLiteral("AMOUNT"), 0), 2); // pending values read back
        QFile file(Registry::filePath());
        // Passes whether the file cannot be opened or lacks std1; either way nothing of the batch
        // is on disk yet.
        EXPECT_FALSE(file.open(QIODevice::ReadOnly) && file.readAll().contains("std1")); // not written yet
        EXPECT_TRUE(outer.commit());
    }
    // Read through QSettings, apart from Registry, once the outer batch has ended.
    QSettings onDisk(Registry::filePath(), QSettings::IniFormat);
    EXPECT_EQ(onDisk.value(QStringLiteral("Standards/AMOUNT")).toInt(), 2);
    EXPECT_EQ(onDisk.value(QStringLiteral("Standards/std1")).toString(), QStringLiteral("Box"));
}

namespace {

// Set only for the child process, so the second half runs there and nowhere else.
const char* const kNextRunVariable = "MORVEK_TEST_REGISTRY_NEXT_RUN";

} // namespace

// A first run: no configuration folder yet. What the run writes after its
// first reads is created with the folder and read by the next run, another
// process started with the same configuration home.
TEST(Registry, AFirstRunKeepsWhatItWritesForTheNextRun)
{
    using platform::Registry;
    test::TempDir dir;
    const QString home = dir.file(QStringLiteral("config"));
    ASSERT_FALSE(QFileInfo::exists(home));
    const QByteArray savedHome = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home));
    const QString savedUser = platform::userConfigFolder();
    const QString savedRegistry = Registry::filePath();
    // Clearing both paths makes them derive again from the new configuration home.
    platform::setUserConfigFolder(QString());
    Registry::setFilePath(QString());

    // The start-up reads many values before anything is written.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Registry::getInt(QStringLiteral("Settings"), QStringLiteral("LINE_TYPE"), 1), 1);
    // Twenty reads against a folder that does not exist must not stop these writes from creating
    // it.
    EXPECT_TRUE(Registry::writeInt(QStringLiteral("Settings"), QStringLiteral("LINE_TYPE"), 2));
    EXPECT_TRUE(Registry::writeString(QStringLiteral("Paths"), QStringLiteral("NPath"), QStringLiteral("C:\\dies\\")));
    EXPECT_TRUE(Registry::writeBinary(QStringLiteral("Settings"), QStringLiteral("Zoom"), QByteArray("\x01\x00\xFF", 3)));
    EXPECT_EQ(Registry::getInt(QStringLiteral("Settings"), QStringLiteral("LINE_TYPE"), 1), 2);
    EXPECT_TRUE(QFileInfo::exists(home + QStringLiteral("/Pelkam/MorvekXP/registry.ini")));

    QProcess next;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home);
    environment.insert(QString::fromLatin1(kNextRunVariable), QStringLiteral("1"));
    next.setProcessEnvironment(environment);
    next.setProcessChannelMode(QProcess::MergedChannels);
    // Runs this same program, limited to the second half, with the same configuration home and the
    // marker set.
    next.start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("--gtest_filter=Registry.NextRunReadsWhatTheFirstRunWrote")});
    EXPECT_TRUE(next.waitForFinished(60000));
    const QString output = QString::fromLocal8Bit(next.readAll());
    EXPECT_EQ(next.exitCode(), 0) << output.toStdString();
    // A skipped test also exits with 0, so the output must show one test passed.
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();

    Registry::setFilePath(savedRegistry);
    platform::setUserConfigFolder(savedUser);
    qputenv("XDG_CONFIG_HOME", savedHome);
}

// The second half of the test above, in its own process.
TEST(Registry, NextRunReadsWhatTheFirstRunWrote)
{
    // Without the marker, as in an ordinary run, the test skips instead of failing against an
    // empty home.
    if (!qEnvironmentVariableIsSet(kNextRunVariable))
        GTEST_SKIP() << "started by Registry.AFirstRunKeepsWhatItWritesForTheNextRun";
    using platform::Registry;
    EXPECT_EQ(Registry::getInt(QStringLiteral("Settings"), QStringLiteral("LINE_TYPE"), 1), 2);
    EXPECT_EQ(Registry::getString(QStringLiteral("Paths"), QStringLiteral("NPath")), QStringLiteral("C:\\dies\\"));
    QByteArray zoom;
    EXPECT_TRUE(Registry::getBinary(QStringLiteral("Settings"), QStringLiteral("Zoom"), zoom));
    EXPECT_EQ(zoom, QByteArray("\x01\x00\xFF", 3));
}
