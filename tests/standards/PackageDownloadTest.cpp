// Listing and downloading from a local FTP server the test starts itself
// (see common/PackageTestSupport.h); no test reaches any other host.
#include "standards/FtpSource.h"
#include "standards/PackageJobs.h"
#include "standards/PackageListing.h"
#include "standards/PackageSource.h"

#include "common/PackageTestSupport.h"
#include "common/TempDir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace standards;

namespace {

// The only name in the server folder that the listing keeps as a package row. The other two server
// files, a text file and a lower-case name, are left out.
const QString kPackage = QStringLiteral("F-03-01-080222.zip");

// Counts the fetches of another source.
class CountingSource : public PackageSource {
public:
    // Passes every call straight to the wrapped source and counts only Fetch, so a test can see
    // whether a download reached the source. The wrapped source is held by reference and must
    // outlive the wrapper.
    explicit CountingSource(PackageSource& inner) : inner_(inner) {}
    PackageIssue List(QStringList& names, TransferControl& control) override { return inner_.List(names, control); }
    PackageIssue Fetch(const QString& name, QIODevice& out, TransferControl& control) override
    {
        ++fetches;
        return inner_.Fetch(name, out, control);
    }
    int fetches = 0;

private:
    PackageSource& inner_;
};

class PackageDownloadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Big enough to arrive in several pieces.
        ASSERT_TRUE(test::MakeGoodPackage(root.file(QStringLiteral("server/") + kPackage), QStringLiteral("FEFCO"),
                                          QStringLiteral("3"), QStringLiteral("%random:300000")));
        // Two files the Fefco listing must skip.
        root.write(QStringLiteral("server/readme.txt"), "not a package");
        root.write(QStringLiteral("server/f-04-01-080222.zip"), "lower case");
    }
    // Points at the local test server: loopback host, its port and login, and its certificate as
    // the CA file.
    ServerSettings Settings(const test::FtpTestServer& server) const
    {
        ServerSettings settings;
        settings.host = QStringLiteral("127.0.0.1");
        settings.port = server.port();
        settings.user = test::FtpTestServer::user();
        settings.password = test::FtpTestServer::password();
        settings.caFile = server.certificate();
        return settings;
    }
    // Download target; ListPackages looks here to mark rows as downloaded.
    QString Packages() const { return root.file(QStringLiteral("packages/")); }
    // The rows of the FEFCO packages the folder "server" lists.
    std::vector<PackageRow> ServerRows(LocalFolderSource& local, TransferControl& control) const
    {
        QStringList names;
        // The listing must succeed (text id 0) before rows are made from its names.
        EXPECT_EQ(local.List(names, control).textId, 0);
        return ListPackages(PackageFamily::Fefco, names, Packages(), {});
    }
    // Hidden files are listed too, so an empty result also rules out a hidden partial file left by
    // a failed download.
    QStringList PackagesFolderFiles() const { return QDir(Packages()).entryList(QDir::Files | QDir::Hidden); }

    test::TempDir root;
};

} // namespace

TEST_F(PackageDownloadTest, FtpsListsDownloadsOnceAndTheRowIsMarked)
{
    test::FtpTestServer server(root.file(QStringLiteral("server")), root.path(), test::FtpTestServer::Mode::Tls);
    ASSERT_TRUE(server.running());
    FtpSource ftp(Settings(server));
    TransferControl control;
    QStringList names;
    const PackageIssue listed = ftp.List(names, control);
    ASSERT_EQ(listed.textId, 0) << listed.second.toStdString();
    // Sorted so the check does not depend on the order the server sends names in.
    names.sort();
    EXPECT_EQ(names, QStringList({kPackage, QStringLiteral("f-04-01-080222.zip"), QStringLiteral("readme.txt")}));
    // Of the three names, one becomes a row, not yet downloaded while the packages folder is
    // empty.
    auto rows = ListPackages(PackageFamily::Fefco, names, Packages(), {});
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_FALSE(rows[0].downloaded);

    CountingSource counting(ftp);
    ASSERT_EQ(DownloadPackage(counting, kPackage, Packages(), control).textId, 0);
    // The downloaded bytes must equal the server's file.
    EXPECT_EQ(root.read(QStringLiteral("packages/") + kPackage), root.read(QStringLiteral("server/") + kPackage));
    rows = ListPackages(PackageFamily::Fefco, names, Packages(), {});
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_TRUE(rows[0].downloaded);
    // Once the file is present, the row is marked and shows the description from the downloaded
    // package.
    EXPECT_EQ(rows[0].description, QStringLiteral("Boxes"));

    // Present: not fetched again.
    ASSERT_EQ(DownloadPackage(counting, kPackage, Packages(), control).textId, 0);
    // The second download found the file present, so the source saw one fetch in all.
    EXPECT_EQ(counting.fetches, 1);
}

TEST_F(PackageDownloadTest, PlainFtpWhenConfigured)
{
    test::FtpTestServer server(root.file(QStringLiteral("server")), root.path(), test::FtpTestServer::Mode::Plain);
    ASSERT_TRUE(server.running());
    ServerSettings settings = Settings(server);
    TransferControl control;
    QStringList names;
    // TLS is required unless the settings say otherwise.
    EXPECT_EQ(FtpSource(settings).List(names, control).textId, TextListFailed);
    // Only with plainFtp set does an unencrypted server serve the listing and the download.
    settings.plainFtp = true;
    FtpSource ftp(settings);
    ASSERT_EQ(ftp.List(names, control).textId, 0);
    EXPECT_TRUE(names.contains(kPackage));
    ASSERT_EQ(DownloadPackage(ftp, kPackage, Packages(), control).textId, 0);
    EXPECT_TRUE(QFile::exists(Packages() + kPackage));
}

TEST_F(PackageDownloadTest, UntrustedCertificateOrWrongPasswordFailsWithoutNamingThePassword)
{
    test::FtpTestServer server(root.file(QStringLiteral("server")), root.path(), test::FtpTestServer::Mode::Tls);
    ASSERT_TRUE(server.running());
    TransferControl control;
    QStringList names;
    ServerSettings untrusted = Settings(server);
    // An empty file as CA file does not vouch for the server's certificate, so listing fails.
    untrusted.caFile = root.write(QStringLiteral("other-ca.pem"), "");
    EXPECT_EQ(FtpSource(untrusted).List(names, control).textId, TextListFailed);

    ServerSettings wrong = Settings(server);
    wrong.password = QStringLiteral("wrong-password-xyz");
    const PackageIssue issue = FtpSource(wrong).List(names, control);
    EXPECT_EQ(issue.textId, TextListFailed);
    // The error text must not contain the password, and neither failure writes anything to the
    // packages folder.
    EXPECT_FALSE(issue.second.contains(wrong.password));
    EXPECT_TRUE(PackagesFolderFiles().isEmpty());
}

TEST_F(PackageDownloadTest, CancelledHalfwayLeavesNoFile)
{
    test::FtpTestServer server(root.file(QStringLiteral("server")), root.path(), test::FtpTestServer::Mode::Tls, kPackage);
    ASSERT_TRUE(server.running());
    FtpSource ftp(Settings(server));
    const qint64 half = root.read(QStringLiteral("server/") + kPackage).size() / 2;
    TransferControl control;
    qint64 seen = 0;
    // The callback keeps the furthest byte count and sets cancel on the same control once half the
    // file has come. Here half is the file's size divided by two, rounded down.
    control.progress = [&](qint64 done, qint64) {
        seen = std::max(seen, done);
        if (done >= half)
            control.cancel = true;
    };
    EXPECT_EQ(DownloadPackage(ftp, kPackage, Packages(), control).textId, TextCancelled);
    server.Release();
    EXPECT_GE(seen, half);
    // A cancelled download leaves no file behind, hidden or not.
    EXPECT_TRUE(PackagesFolderFiles().isEmpty());
}

TEST_F(PackageDownloadTest, WithoutServerTheInternetSourceSaysSoAndALocalFolderWorks)
{
    TransferControl control;
    QStringList names;
    // Default settings name no server, so listing and downloading both report TextNoServer and
    // write nothing.
    FtpSource none{ServerSettings{}};
    EXPECT_EQ(none.List(names, control).textId, TextNoServer);
    EXPECT_EQ(DownloadPackage(none, kPackage, Packages(), control).textId, TextNoServer);
    EXPECT_TRUE(PackagesFolderFiles().isEmpty());

    // A local folder serves the same files: one row, and the download copies just kPackage.
    LocalFolderSource local(root.file(QStringLiteral("server")));
    ASSERT_EQ(local.List(names, control).textId, 0);
    EXPECT_EQ(ListPackages(PackageFamily::Fefco, names, Packages(), {}).size(), 1U);
    ASSERT_EQ(DownloadPackage(local, kPackage, Packages(), control).textId, 0);
    EXPECT_EQ(PackagesFolderFiles(), QStringList{kPackage});
    // A folder that does not exist reports TextFolderUnreadable.
    EXPECT_EQ(LocalFolderSource(root.file(QStringLiteral("missing"))).List(names, control).textId, TextFolderUnreadable);
}

// A package that does not arrive (gone from the source since the list was
// made) is reported, and the other selected packages still come.
TEST_F(PackageDownloadTest, APackageThatDoesNotArriveLeavesTheOthersToCome)
{
    // Written next to kPackage so it is listed. The rows check below shows it comes first.
    const QString gone = QStringLiteral("F-02-01-080222.zip");
    root.write(QStringLiteral("server/") + gone, "listed, then removed");
    LocalFolderSource local(root.file(QStringLiteral("server")));
    TransferControl control;
    const std::vector<PackageRow> rows = ServerRows(local, control);
    ASSERT_EQ(rows.size(), 2U);
    ASSERT_EQ(rows[0].fileName, gone);
    // Removed after listing, so its copy fails while kPackage's still goes ahead.
    ASSERT_TRUE(QFile::remove(root.file(QStringLiteral("server/") + gone)));

    // DownloadRows reports the failing file by name in first with TextCopyFailed and still copies
    // the rest.
    const PackageIssue issue = DownloadRows(local, rows, Packages(), control);
    EXPECT_EQ(issue.textId, TextCopyFailed);
    EXPECT_EQ(issue.first, gone);
    EXPECT_EQ(PackagesFolderFiles(), QStringList{kPackage});
}

// A package that arrives damaged (cut short on the way, or its manifest not
// of its name) would be left out of the list without a word and never be
// fetched again, as its file is there: it is told and not kept, and the
// others still come.
TEST_F(PackageDownloadTest, APackageThatArrivesDamagedIsToldAndNotKept)
{
    QFile good(root.file(QStringLiteral("server/") + kPackage));
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    const QByteArray bytes = good.readAll();
    const QString cut = QStringLiteral("F-02-01-080222.zip");
    // cut holds only the first half of a good package, so it arrives short.
    root.write(QStringLiteral("server/") + cut, bytes.left(bytes.size() / 2));
    const QString other = QStringLiteral("F-04-01-080222.zip"); // its manifest says revision 3
    // A whole copy of the good package under another name, so its manifest does not match its
    // name.
    ASSERT_TRUE(QFile::copy(good.fileName(), root.file(QStringLiteral("server/") + other)));
    LocalFolderSource local(root.file(QStringLiteral("server")));
    TransferControl control;
    const std::vector<PackageRow> rows = ServerRows(local, control);
    ASSERT_EQ(rows.size(), 3U);

    // Both damaged packages are refused, and only kPackage is kept; the issue names cut.
    const PackageIssue issue = DownloadRows(local, rows, Packages(), control);
    EXPECT_EQ(issue.textId, TextArrivedDamaged);
    EXPECT_EQ(issue.first, cut);
    EXPECT_EQ(PackagesFolderFiles(), QStringList{kPackage});
    // Fetching other on its own also reports TextArrivedDamaged and adds no file.
    EXPECT_EQ(DownloadPackage(local, other, Packages(), control).textId, TextArrivedDamaged);
    EXPECT_EQ(PackagesFolderFiles(), QStringList{kPackage});
}
