/*
 * Drives the standards install dialog through its named buttons, with packages made in a temporary
 * environment, local folders or an FTP test server as the source, and a scripted prompt that
 * records every message shown. Listing and downloading finish asynchronously, so each step waits
 * on the dialog's workFinished signal; a download is followed by a refresh, which makes two
 * signals per download. The tests then compare the list's columns (file name in column 2, a "*" in
 * column 3 once a package sits in the packages folder), the recorded prompt texts and the files
 * left in the packages and standards folders.
 */
#include "dlg/standards/StdInstallDlg.h"

#include "platform/Prompt.h"
#include "standards/PackageIssue.h"
#include "standards/StandardFolders.h"

#include "common/PackageTestSupport.h"
#include "common/TempDir.h"

#include <QApplication>
#include <QDialog>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

// Clicks Refresh and waits up to a minute for one workFinished; an ASSERT in a void helper only
// leaves the helper, so a timeout fails the test while the caller goes on.
void Refresh(dlg::CDlgStdInstall& dialog)
{
    // The spy exists before the click so that a signal emitted during the click itself is still
    // counted.
    QSignalSpy finished(&dialog, &dlg::CDlgStdInstall::workFinished);
    dialog.findChild<QPushButton*>(QStringLiteral("Refresh"))->click();
    ASSERT_TRUE(finished.wait(60000));
}

} // namespace

// No server settings are written here, so the default internet source has nothing to reach.
TEST(StdInstallDlgTest, WithoutServerTheInternetSourceSaysSoAndTheLocalFolderLists)
{
    test::ScopedTestEnvironment env;
    platform::ScriptedPrompt prompt;
    auto installed = platform::installPrompt(prompt);
    ASSERT_TRUE(test::MakeGoodPackage(env.dir().file(QStringLiteral("local/F-03-01-080222.zip")), QStringLiteral("FEFCO"),
                                      QStringLiteral("3"), QStringLiteral("x")));
    ASSERT_TRUE(test::MakeGoodPackage(env.dir().file(QStringLiteral("local/E-01-01-080222.zip")), QStringLiteral("ECMA"),
                                      QStringLiteral("1"), QStringLiteral("x")));
    dlg::CDlgStdInstall dialog;
    ASSERT_TRUE(dialog.InternetButton()->isChecked());
    Refresh(dialog);
    // The failed internet refresh gives exactly one message and fills no rows.
    EXPECT_EQ(prompt.texts(), QStringList{standards::IssueText({standards::TextNoServer, {}, {}})});
    EXPECT_EQ(dialog.List()->topLevelItemCount(), 0);

    dialog.LocalButton()->setChecked(true);
    dialog.FolderEdit()->setText(env.dir().file(QStringLiteral("local")));
    Refresh(dialog);
    ASSERT_EQ(dialog.List()->topLevelItemCount(), 1); // FEFCO only
    EXPECT_EQ(dialog.List()->topLevelItem(0)->text(2), QStringLiteral("F-03-01-080222.zip"));

    // Install of a package not yet downloaded is refused; Download copies it.
    dialog.List()->topLevelItem(0)->setSelected(true);
    // Install is tried before Download, so the package is only in the local folder and not yet in
    // the packages folder.
    dialog.findChild<QPushButton*>(QStringLiteral("Install"))->click();
    EXPECT_EQ(prompt.texts().last(), standards::IssueText({standards::TextNotDownloaded, QStringLiteral("F-03-01-080222.zip"), {}}));
    // The refusal unpacks nothing: no FEFCO folder appears among the standards.
    EXPECT_FALSE(QFile::exists(standards::StandardsFolder() + QStringLiteral("FEFCO")));
    QSignalSpy finished(&dialog, &dlg::CDlgStdInstall::workFinished);
    dialog.findChild<QPushButton*>(QStringLiteral("Download"))->click();
    // wait() returns after a single emission, so the loop runs until both the download and its
    // refresh have finished; if both already came, it does not wait at all.
    while (finished.count() < 2)
        ASSERT_TRUE(finished.wait(60000));
    ASSERT_EQ(dialog.List()->topLevelItemCount(), 1);
    EXPECT_EQ(dialog.List()->topLevelItem(0)->text(3), QStringLiteral("*"));
    EXPECT_TRUE(QFile::exists(standards::PackagesFolder() + QStringLiteral("F-03-01-080222.zip")));
    // The two texts are the no-server message and the not-downloaded refusal.
    EXPECT_EQ(prompt.texts().size(), 2); // nothing more to say after the download
}

// Of two packages chosen, one no longer in the folder: the other is copied,
// the missing one is told, and the list shows what arrived.
TEST(StdInstallDlgTest, APackageThatDoesNotArriveIsToldAndTheOtherIsMarked)
{
    test::ScopedTestEnvironment env;
    platform::ScriptedPrompt prompt;
    auto installed = platform::installPrompt(prompt);
    const QString local = env.dir().file(QStringLiteral("local/"));
    // Two revisions of the same FEFCO package, both listed below.
    for (const auto& [name, revision] : {std::pair{"F-02-01-080222.zip", "2"}, std::pair{"F-03-01-080222.zip", "3"}})
        ASSERT_TRUE(test::MakeGoodPackage(local + QString::fromLatin1(name), QStringLiteral("FEFCO"),
                                          QString::fromLatin1(revision), QStringLiteral("x")));
    dlg::CDlgStdInstall dialog;
    dialog.LocalButton()->setChecked(true);
    dialog.FolderEdit()->setText(local);
    Refresh(dialog);
    ASSERT_EQ(dialog.List()->topLevelItemCount(), 2);
    // Removed after the listing, so the list still offers the package but copying it fails.
    ASSERT_TRUE(QFile::remove(local + QStringLiteral("F-02-01-080222.zip")));
    for (int i = 0; i < 2; ++i)
        dialog.List()->topLevelItem(i)->setSelected(true);
    QSignalSpy finished(&dialog, &dlg::CDlgStdInstall::workFinished);
    dialog.findChild<QPushButton*>(QStringLiteral("Download"))->click();
    while (finished.count() < 2)
        ASSERT_TRUE(finished.wait(60000));
    // A single copy-failed message with no file name, although two packages were chosen.
    EXPECT_EQ(prompt.texts(), QStringList{standards::IssueText({standards::TextCopyFailed, {}, {}})});
    EXPECT_TRUE(QFile::exists(standards::PackagesFolder() + QStringLiteral("F-03-01-080222.zip")));
    // The refresh after the download lists the one file still in the folder, now marked as
    // downloaded.
    ASSERT_EQ(dialog.List()->topLevelItemCount(), 1);
    EXPECT_EQ(dialog.List()->topLevelItem(0)->text(3), QStringLiteral("*"));
}

TEST(StdInstallDlgTest, CancelDuringADownloadLeavesNoPackageAndFreesTheDialog)
{
    test::ScopedTestEnvironment env;
    platform::ScriptedPrompt prompt;
    auto installed = platform::installPrompt(prompt);
    const QString name = QStringLiteral("F-03-01-080222.zip");
    // The large entry makes the transfer long enough to show several progress steps before it
    // completes.
    ASSERT_TRUE(test::MakeZip(env.dir().file(QStringLiteral("server/") + name),
                              {test::ManifestItem(QStringLiteral("3"), 1), QStringLiteral("FEFCO/box.n=%random:300000")}));
    // The server serves the files of the server folder over TLS and holds back the named package
    // partway, as the comment before the progress loop says.
    test::FtpTestServer server(env.dir().file(QStringLiteral("server")), env.dir().path(), test::FtpTestServer::Mode::Tls, name);
    ASSERT_TRUE(server.running());
    // Writes the settings the internet source reads, so the dialog's default source lists this
    // server.
    ASSERT_TRUE(server.WriteServerSettings());

    dlg::CDlgStdInstall dialog;
    Refresh(dialog);
    ASSERT_EQ(dialog.List()->topLevelItemCount(), 1);
    dialog.List()->topLevelItem(0)->setSelected(true);
    auto* bar = dialog.findChild<QProgressBar*>();
    ASSERT_NE(bar, nullptr);
    QSignalSpy moved(bar, &QProgressBar::valueChanged);
    QSignalSpy finished(&dialog, &dlg::CDlgStdInstall::workFinished);
    dialog.findChild<QPushButton*>(QStringLiteral("Download"))->click();
    // Right after the click the download is still running: the dialog reports Busy and refuses
    // Install until the work ends.
    EXPECT_TRUE(dialog.Busy());
    EXPECT_FALSE(dialog.findChild<QPushButton*>(QStringLiteral("Install"))->isEnabled());
    // The server sends half the package (the bar at 499 of 1000) and holds the rest.
    while (bar->maximum() == 0 || bar->value() < bar->maximum() * 49 / 100)
        ASSERT_TRUE(moved.wait(60000));
    dialog.findChild<QPushButton*>(QStringLiteral("CancelWork"))->click();
    while (finished.count() < 2) // the download, then the refresh
        ASSERT_TRUE(finished.wait(60000));
    // Released only after both signals, so the held transfer cannot finish before the cancel takes
    // effect.
    server.Release();
    EXPECT_FALSE(dialog.Busy());
    EXPECT_TRUE(dialog.findChild<QPushButton*>(QStringLiteral("Install"))->isEnabled());
    EXPECT_EQ(prompt.texts(), QStringList{standards::IssueText({standards::TextCancelled, name, {}})});
    // Hidden files are counted too, so no partial download may be left in the packages folder.
    EXPECT_TRUE(QDir(standards::PackagesFolder()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    // The refreshed row is not marked as downloaded.
    EXPECT_EQ(dialog.List()->topLevelItem(0)->text(3), QString());
}

// The folder typed for the local source stays when the folder picker is
// cancelled: it was emptied, and the next Refresh listed nothing.
TEST(StdInstallDlgTest, CancellingTheFolderPickerKeepsTheFolder)
{
    test::ScopedTestEnvironment env;
    const QString local = env.dir().file(QStringLiteral("local"));
    ASSERT_TRUE(QDir().mkpath(local));
    dlg::CDlgStdInstall dialog;
    dialog.FolderEdit()->setText(local);
    bool picked = false;
    // The zero timer fires once the picker's modal loop is running, since the click blocks until
    // the picker closes; picked shows that a picker really opened.
    QTimer::singleShot(0, [&picked] {
        auto* picker = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(picker, nullptr);
        picked = true;
        picker->reject();
    });
    dialog.findChild<QPushButton*>(QStringLiteral("Browse"))->click();
    EXPECT_TRUE(picked);
    // The rejected picker leaves the typed folder as it was.
    EXPECT_EQ(dialog.FolderEdit()->text(), local);
}

// With Automatic refresh, choosing the local source before a folder is
// given said that the folder "" could not be read; a folder picked then
// was not listed. The list now waits for the folder and follows the pick.
TEST(StdInstallDlgTest, AutomaticRefreshWaitsForTheLocalFolderAndFollowsThePick)
{
    test::ScopedTestEnvironment env;
    platform::ScriptedPrompt prompt;
    auto installed = platform::installPrompt(prompt);
    const QString local = env.dir().file(QStringLiteral("local"));
    ASSERT_TRUE(test::MakeGoodPackage(local + QStringLiteral("/F-03-01-080222.zip"), QStringLiteral("FEFCO"),
                                      QStringLiteral("3"), QStringLiteral("x")));
    dlg::CDlgStdInstall dialog;
    dialog.show();
    // With AutoRefresh on, a change of source is expected to start a refresh by itself.
    dialog.findChild<QCheckBox*>(QStringLiteral("AutoRefresh"))->setChecked(true);
    QSignalSpy finished(&dialog, &dlg::CDlgStdInstall::workFinished);
    // A real mouse click, which needs the shown dialog, takes the same path as a user choosing the
    // source.
    QTest::mouseClick(dialog.LocalButton(), Qt::LeftButton);
    ASSERT_TRUE(dialog.LocalButton()->isChecked());
    // 300 ms with no finished work and no message shows that nothing was started for the empty
    // folder.
    EXPECT_FALSE(finished.wait(300));
    EXPECT_TRUE(prompt.texts().isEmpty());

    QTimer::singleShot(0, [&local] {
        auto* picker = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(picker, nullptr);
        picker->setDirectory(local);
        static_cast<QDialog*>(picker)->accept(); // the picker's own accept takes the folder shown
    });
    dialog.findChild<QPushButton*>(QStringLiteral("Browse"))->click();
    EXPECT_EQ(QDir(dialog.FolderEdit()->text()), QDir(local));
    // The automatic refresh may already have ended while the picker was open, so the count is
    // checked before waiting.
    ASSERT_TRUE(finished.count() > 0 || finished.wait(60000));
    EXPECT_TRUE(prompt.texts().isEmpty());
    ASSERT_EQ(dialog.List()->topLevelItemCount(), 1);
    EXPECT_EQ(dialog.List()->topLevelItem(0)->text(2), QStringLiteral("F-03-01-080222.zip"));
}

// Refresh with the local source and no folder given said that the folder ""
// could not be read; it now asks for the folder and lists nothing.
TEST(StdInstallDlgTest, RefreshWithoutALocalFolderAsksForOne)
{
    test::ScopedTestEnvironment env;
    dlg::CDlgStdInstall dialog;
    QSignalSpy finished(&dialog, &dlg::CDlgStdInstall::workFinished);
    // An empty folder and one of only spaces are both taken as no folder given.
    for (const char* typed : {"", "   "}) {
        SCOPED_TRACE(typed);
        platform::ScriptedPrompt prompt;
        // A fresh prompt each round, so each round's texts are checked alone.
        auto installed = platform::installPrompt(prompt);
        dialog.LocalButton()->setChecked(true);
        dialog.FolderEdit()->setText(QLatin1String(typed));
        dialog.findChild<QPushButton*>(QStringLiteral("Refresh"))->click();
        EXPECT_EQ(prompt.texts(), QStringList{standards::IssueText({standards::TextNoFolder, {}, {}})});
        EXPECT_FALSE(dialog.Busy());
    }
    // Neither round started any work that could finish.
    EXPECT_EQ(finished.count(), 0);
}
