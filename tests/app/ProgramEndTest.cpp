// The program itself, started as a user starts it (offscreen, a first run
// with no configuration folder) and ended by a signal: SIGTERM, SIGINT and
// SIGHUP leave nothing of the profile in the temporary folder, and a folder
// that a killed program left is removed by the next start, while a running
// program's folder stays.
#include "platform/OwnedTempFolder.h"

#include "common/TempDir.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>

namespace {

// The folders the program's registry copies live in, below `temp`.
QStringList ProfileFolders(const QString& temp)
{
    return QDir(temp).entryList({QStringLiteral("MorvekXP-*")}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
}

class ProgramEnd : public testing::Test {
protected:
    void SetUp() override
    {
        program_ = QCoreApplication::applicationDirPath() + QStringLiteral("/morvekxp");
        ASSERT_TRUE(QFileInfo(program_).isExecutable()) << "the program is built beside the tests";
        ASSERT_TRUE(QDir().mkpath(Temp()));
    }
    QString Temp() const { return dir_.file(QStringLiteral("tmp")); }

    // Starts the program and waits until its profile folder is there (the
    // registry is read early in the start-up); the folders there before are
    // not counted.
    void Start(QProcess& process)
    {
        const QStringList before = ProfileFolders(Temp());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TMPDIR"), Temp());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir_.file(QStringLiteral("config")));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.start(program_, {});
        ASSERT_TRUE(process.waitForStarted(30000));
        const QDeadlineTimer deadline(120000);
        while (!deadline.hasExpired() && process.state() == QProcess::Running) {
            for (const QString& folder : ProfileFolders(Temp())) {
                if (!before.contains(folder) && QFileInfo::exists(Temp() + u'/' + folder + u'/'
                                                                  + QLatin1String(platform::OwnedTempFolder::kLockName)))
                    return;
            }
            QThread::msleep(50);
        }
        FAIL() << "the program made no profile folder";
    }

    test::TempDir dir_;
    QString program_;
};

TEST_F(ProgramEnd, ASignalEndsTheProgramWithoutLeavingItsProfileBehind)
{
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        QProcess process;
        Start(process);
        ASSERT_EQ(ProfileFolders(Temp()).size(), 1);
        ASSERT_EQ(::kill(static_cast<pid_t>(process.processId()), signal), 0);
        ASSERT_TRUE(process.waitForFinished(60000)) << "signal " << signal;
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << "signal " << signal;
        EXPECT_EQ(process.exitCode(), 128 + signal);
        EXPECT_EQ(ProfileFolders(Temp()), QStringList()) << "signal " << signal;
    }
}

TEST_F(ProgramEnd, TheNextStartRemovesTheFolderOfAKilledProgramButNotOfARunningOne)
{
    QProcess killed;
    Start(killed);
    const QStringList left = ProfileFolders(Temp());
    killed.kill(); // SIGKILL: nothing of the program runs
    ASSERT_TRUE(killed.waitForFinished(60000));
    ASSERT_EQ(ProfileFolders(Temp()), left) << "a killed program leaves its folder";

    QProcess running;
    Start(running);
    const QStringList runningFolders = ProfileFolders(Temp());
    ASSERT_EQ(runningFolders.size(), 1);
    EXPECT_NE(runningFolders, left);

    QProcess next;
    Start(next);
    EXPECT_TRUE(ProfileFolders(Temp()).contains(runningFolders.constFirst())) << "the running program's stays";
    for (QProcess* process : {&running, &next}) {
        ASSERT_EQ(::kill(static_cast<pid_t>(process->processId()), SIGTERM), 0);
        ASSERT_TRUE(process->waitForFinished(60000));
    }
    EXPECT_EQ(ProfileFolders(Temp()), QStringList());
}

} // namespace
