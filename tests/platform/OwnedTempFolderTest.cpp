// A private temporary folder holds its lock while its object lives and goes
// with it; the folders its name shares are removed only when their lock
// file is there and nobody holds it.
#include "platform/OwnedTempFolder.h"

#include "common/TempDir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <optional>

namespace {

class OwnedTempFolderTest : public testing::Test {
protected:
    void SetUp() override
    {
        savedTemp_ = qgetenv("TMPDIR");
        qputenv("TMPDIR", dir_.path().toLocal8Bit());
        prefix_ = QCoreApplication::applicationName().isEmpty() ? QStringLiteral("qt_temp")
                                                                : QCoreApplication::applicationName();
    }
    void TearDown() override { qputenv("TMPDIR", savedTemp_); }

    // A folder as a program that was killed leaves it: the lock file is
    // there and nobody holds it.
    QString LeftBehind(const QString& name) const
    {
        dir_.write(name + QStringLiteral("/1.ini"), "[Paths]\nNPath=C:\\\\dies\\\\\n");
        dir_.write(name + u'/' + QLatin1String(platform::OwnedTempFolder::kLockName), QByteArray());
        return dir_.file(name);
    }

    test::TempDir dir_;
    QByteArray savedTemp_;
    QString prefix_;
};

TEST_F(OwnedTempFolderTest, OnlyFoldersWhoseOwnerIsGoneAreRemoved)
{
    std::optional<platform::OwnedTempFolder> live(std::in_place);
    ASSERT_TRUE(live->isValid());
    const QString livePath = live->path();
    EXPECT_EQ(QFileInfo(livePath).dir().absolutePath(), QDir(dir_.path()).absolutePath());
    EXPECT_TRUE(QFileInfo(livePath).fileName().startsWith(prefix_ + u'-'));

    const QString left = LeftBehind(prefix_ + QStringLiteral("-k1ll3d"));
    const QString otherProgram = LeftBehind(QStringLiteral("another-k1ll3d"));
    const QString unmarked = dir_.file(prefix_ + QStringLiteral("-0ldv3r"));
    dir_.write(prefix_ + QStringLiteral("-0ldv3r/1.ini"), "[Paths]\n");
    const QString plainFile = dir_.write(prefix_ + QStringLiteral("-f1le"), "x");

    EXPECT_EQ(platform::removeAbandonedFolders(dir_.path(), prefix_), 1);
    EXPECT_FALSE(QFileInfo::exists(left));
    EXPECT_TRUE(QFileInfo::exists(livePath)) << "its owner runs";
    EXPECT_TRUE(QFileInfo::exists(otherProgram));
    EXPECT_TRUE(QFileInfo::exists(unmarked)) << "not known to be left behind";
    EXPECT_TRUE(QFileInfo::exists(plainFile));

    // A new folder removes what was left behind before it.
    const QString leftAgain = LeftBehind(prefix_ + QStringLiteral("-ag41n0"));
    {
        const platform::OwnedTempFolder next;
        EXPECT_FALSE(QFileInfo::exists(leftAgain));
        EXPECT_TRUE(QFileInfo::exists(livePath));
    }
    live.reset();
    EXPECT_FALSE(QFileInfo::exists(livePath));
}

} // namespace
