// Construct > Standard > Install through the real main window: the installer
// lists the local test server's packages, downloads one and installs it.
#include "WindowFixture.h"

#include "dlg/standards/StdInstallDlg.h"
#include "platform/Prompt.h"
#include "shell/CommandId.h"
#include "standards/StandardFolders.h"

#include "common/LanguageTestSupport.h"
#include "common/PackageTestSupport.h"

#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QTreeWidget>

namespace {

// The package file placed in the server folder; the last prompt of the test names it.
const QString kPackage = QStringLiteral("F-03-01-080222.zip");

class StandardInstallWindowTest : public apptest::WindowFixture {
protected:
    test::ScopedLanguage english_{env_, test::EnglishTexts()};
};

// Waits until the spy holds at least count workFinished signals, giving each wait up to 60
// seconds. It returns false on a timeout, otherwise true only if the dialog no longer reports
// Busy. The count is cumulative over the dialog's life: the listing gives 1, and a download that
// is followed by a refresh brings it to 3.
bool WaitForWork(dlg::CDlgStdInstall& dialog, QSignalSpy& finished, int count)
{
    while (finished.count() < count) {
        if (!finished.wait(60000))
            return false;
    }
    return !dialog.Busy();
}

} // namespace

TEST_F(StandardInstallWindowTest, ListsDownloadsAndInstallsFromTheServer)
{
    // Builds a package for family FEFCO, version 3, whose catalogue text "installed catalogue" is
    // read back after the install.
    ASSERT_TRUE(test::MakeGoodPackage(env_.dir().file(QStringLiteral("server/") + kPackage), QStringLiteral("FEFCO"),
                                      QStringLiteral("3"), QStringLiteral("installed catalogue")));
    // Serves the server folder over TLS, and WriteServerSettings points the program at it so that
    // Refresh reaches this server.
    test::FtpTestServer server(env_.dir().file(QStringLiteral("server")), env_.dir().path(), test::FtpTestServer::Mode::Tls);
    ASSERT_TRUE(server.running());
    ASSERT_TRUE(server.WriteServerSettings());

    platform::ScriptedPrompt prompt;
    auto installed = platform::installPrompt(prompt);
    bool seen = false;
    // The zero timer fires inside the installer's modal loop that Choose enters; if no installer
    // is the active modal widget, seen stays false and the test fails.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<dlg::CDlgStdInstall*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        seen = true;
        // Created before any click, so no workFinished signal is missed.
        QSignalSpy finished(dialog, &dlg::CDlgStdInstall::workFinished);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Install Standard Packages"));
        EXPECT_EQ(dialog->FamilyBox()->currentText(), QStringLiteral("FEFCO"));

        // Nothing selected yet.
        dialog->findChild<QPushButton*>(QStringLiteral("Install"))->click();
        dialog->findChild<QPushButton*>(QStringLiteral("Download"))->click();
        // Each of the two clicks with nothing selected shows text 201 once.
        EXPECT_EQ(prompt.texts(), QStringList(2, Translate(201)));

        dialog->findChild<QPushButton*>(QStringLiteral("Refresh"))->click();
        ASSERT_TRUE(WaitForWork(*dialog, finished, 1));
        QTreeWidget* list = dialog->List();
        ASSERT_EQ(list->topLevelItemCount(), 1);
        EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("3"));
        // The date 20080222 matches the trailing 080222 of the package name; column 3 stays empty
        // until the package has been downloaded.
        EXPECT_EQ(list->topLevelItem(0)->text(1), QStringLiteral("20080222"));
        EXPECT_EQ(list->topLevelItem(0)->text(3), QString());

        list->topLevelItem(0)->setSelected(true);
        dialog->findChild<QPushButton*>(QStringLiteral("Download"))->click();
        ASSERT_TRUE(WaitForWork(*dialog, finished, 3)); // the download, then the refresh
        ASSERT_EQ(list->topLevelItemCount(), 1);
        EXPECT_EQ(list->topLevelItem(0)->text(2), QStringLiteral("Boxes"));
        EXPECT_EQ(list->topLevelItem(0)->text(3), QStringLiteral("*"));

        // Selected again after the refresh that followed the download, before Install.
        list->topLevelItem(0)->setSelected(true);
        dialog->findChild<QPushButton*>(QStringLiteral("Install"))->click();
        // Accepting ends the modal loop, so Choose returns.
        dialog->accept();
    });
    Choose(ToInt(shell::CommandId::StandardInstall));
    QApplication::processEvents();
    ASSERT_TRUE(seen);
    // The two nothing-selected prompts plus the install message.
    ASSERT_EQ(prompt.texts().size(), 3);
    EXPECT_EQ(prompt.texts().last(), QStringLiteral("The package F-03-01-080222.zip is installed."));
    QFile catalogue(standards::StandardsFolder() + QStringLiteral("FEFCO.sif"));
    ASSERT_TRUE(catalogue.open(QIODevice::ReadOnly));
    EXPECT_EQ(catalogue.readAll(), QByteArray("installed catalogue"));
    EXPECT_TRUE(QFile::exists(standards::StandardsFolder() + QStringLiteral("FEFCO/box.n")));
}
