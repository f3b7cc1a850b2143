/*
 * Checks that installing a standards package changes only the family it names. The fixture builds
 * a standards folder with FEFCO, ECMA and TOP families. Each test builds a zip in a sibling
 * packages folder, calls InstallPackage on the standards path, and compares a sorted listing of
 * the whole folder. A textId of 0 means success, and any refusal must leave the listing exactly as
 * it was. After every install the temporary root must hold only packages and standards, so no
 * staging folder may be left behind.
 */
#include "standards/PackageInstall.h"

#include "common/PackageTestSupport.h"
#include "common/TempDir.h"

#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

using namespace standards;

namespace {

// Every file below the folder with its content, and every folder.
QStringList Snapshot(const QString& folder)
{
    QStringList out;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        // A folder cannot be opened as a file, so it is listed as <dir>; file contents are read as
        // UTF-8.
        const QString content = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("<dir>");
        // mid(folder.size()) drops the folder prefix and relies on the folder ending in a slash,
        // as Standards() does, so entries read FEFCO/box.n and not /FEFCO/box.n.
        out << path.mid(folder.size()) + u'=' + content;
    }
    // Sorting removes the iterator's order; it compares code units, so ECMA.sif < ECMA/keep.n <
    // ECMA=<dir> ('.' < '/' < '='), which fixes the order of every expected list.
    out.sort();
    return out;
}

// gtest builds a fresh fixture, and so a fresh temporary root, for each test.
class PackageInstallTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each family gets a folder; ECMA and FEFCO also get a .sif catalogue beside it, and TOP
        // gets none.
        root.write(QStringLiteral("standards/FEFCO/old.n"), "old fefco");
        root.write(QStringLiteral("standards/FEFCO.sif"), "old catalogue");
        root.write(QStringLiteral("standards/ECMA/keep.n"), "ecma");
        root.write(QStringLiteral("standards/ECMA.sif"), "ecma catalogue");
        root.write(QStringLiteral("standards/TOP/old.n"), "old top");
    }
    QString Standards() const { return root.file(QStringLiteral("standards/")); }
    // Packages sit beside standards, which is why the root's listing is expected to be exactly
    // packages and standards.
    QString Package(const QString& name) const { return root.file(QStringLiteral("packages/") + name); }
    QString Read(const QString& relative) const { return QString::fromUtf8(root.read(QStringLiteral("standards/") + relative)); }

    test::TempDir root;
};

} // namespace

TEST_F(PackageInstallTest, FefcoPackageReplacesFolderAndCatalogueOnly)
{
    const QString package = Package(QStringLiteral("F-03-01-080222.zip"));
    // ASSERT ends the test if the package cannot be built, so no install runs on a missing file.
    ASSERT_TRUE(test::MakeGoodPackage(package, QStringLiteral("FEFCO"), QStringLiteral("3"), QStringLiteral("new")));
    const PackageIssue issue = InstallPackage(package, Standards());
    // On failure the issue's two texts are printed to show what was refused.
    EXPECT_EQ(issue.textId, 0) << issue.first.toStdString() << issue.second.toStdString();
    // The package's box.n and catalogue arrive, and old.n, which the package does not bring, keeps
    // its old content. ECMA and TOP are untouched.
    EXPECT_EQ(Snapshot(Standards()),
              QStringList({"ECMA.sif=ecma catalogue", "ECMA/keep.n=ecma", "ECMA=<dir>", "FEFCO.sif=new", "FEFCO/box.n=new",
                           "FEFCO/old.n=old fefco", "FEFCO=<dir>", "TOP/old.n=old top", "TOP=<dir>"}));
    // The staging folder went with the old family.
    EXPECT_EQ(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList({"packages", "standards"}));
}

// A drawing made from a standard is saved beside it (F0201_std1.n), with its
// autosave copy; the package brings box.n anew and knows nothing of them.
TEST_F(PackageInstallTest, DrawingsOfTheDieMakerInTheFamilyFolderAreKept)
{
    // box.n exists beforehand, so the package must overwrite it, while the drawings, the autosave
    // copy, the subfolder and the empty folder are entries the package does not bring.
    root.write(QStringLiteral("standards/FEFCO/box.n"), "old box");
    root.write(QStringLiteral("standards/FEFCO/F0201_std1.n"), "my drawing");
    root.write(QStringLiteral("standards/FEFCO/F0201_std1_tmp.n"), "my autosave");
    root.write(QStringLiteral("standards/FEFCO/mine/F0427_std2.n"), "in a folder of mine");
    QDir().mkpath(root.file(QStringLiteral("standards/FEFCO/empty")));
    const QString package = Package(QStringLiteral("F-03-01-080222.zip"));
    ASSERT_TRUE(test::MakeGoodPackage(package, QStringLiteral("FEFCO"), QStringLiteral("3"), QStringLiteral("new")));
    EXPECT_EQ(InstallPackage(package, Standards()).textId, 0);
    EXPECT_EQ(Snapshot(Standards()),
              QStringList({"ECMA.sif=ecma catalogue", "ECMA/keep.n=ecma", "ECMA=<dir>", "FEFCO.sif=new",
                           "FEFCO/F0201_std1.n=my drawing", "FEFCO/F0201_std1_tmp.n=my autosave", "FEFCO/box.n=new",
                           "FEFCO/empty=<dir>", "FEFCO/mine/F0427_std2.n=in a folder of mine", "FEFCO/mine=<dir>",
                           "FEFCO/old.n=old fefco", "FEFCO=<dir>", "TOP/old.n=old top", "TOP=<dir>"}));
    EXPECT_EQ(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList({"packages", "standards"}));
}

// A drawing of the die maker that the new folder cannot hold (the package
// brings a file where the drawing's folder is) stops the install untouched.
TEST_F(PackageInstallTest, ADrawingThatCannotBeKeptStopsTheInstall)
{
    // This makes box.n a folder holding a drawing; the package brings box.n as a file, so the
    // drawing has no place in the new family folder.
    root.write(QStringLiteral("standards/FEFCO/box.n/F0201_std1.n"), "my drawing");
    // The listing is taken before the install so it can be compared once the install is refused.
    const QStringList before = Snapshot(Standards());
    const QString package = Package(QStringLiteral("F-03-01-080222.zip"));
    ASSERT_TRUE(test::MakeGoodPackage(package, QStringLiteral("FEFCO"), QStringLiteral("3"), QStringLiteral("new")));
    const PackageIssue issue = InstallPackage(package, Standards());
    EXPECT_EQ(issue.textId, TextKeepFailed);
    // The second text names the path that blocked keeping, here ending in box.n.
    EXPECT_TRUE(issue.second.endsWith(QStringLiteral("box.n"))) << issue.second.toStdString();
    // The refused install neither loses nor half-replaces anything of the old family.
    EXPECT_EQ(Snapshot(Standards()), before);
    EXPECT_EQ(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList({"packages", "standards"}));
}

TEST_F(PackageInstallTest, TopPackageReplacesOnlyTheTopFolder)
{
    const QString package = Package(QStringLiteral("T-01-01-080222.zip"));
    ASSERT_TRUE(test::MakeGoodPackage(package, QStringLiteral("TOP"), QStringLiteral("1"), QStringLiteral("new top")));
    // Only TOP changes: TOP/box.n arrives and TOP/old.n stays. The FEFCO catalogue keeps its old
    // content, and the expected listing holds no TOP.sif.
    EXPECT_EQ(InstallPackage(package, Standards()).textId, 0);
    EXPECT_EQ(Snapshot(Standards()),
              QStringList({"ECMA.sif=ecma catalogue", "ECMA/keep.n=ecma", "ECMA=<dir>", "FEFCO.sif=old catalogue",
                           "FEFCO/old.n=old fefco", "FEFCO=<dir>", "TOP/box.n=new top", "TOP/old.n=old top",
                           "TOP=<dir>"}));
}

TEST_F(PackageInstallTest, IntoAnEmptyStandardsFolder)
{
    const QString package = Package(QStringLiteral("E-02-01-080222.zip"));
    ASSERT_TRUE(test::MakeGoodPackage(package, QStringLiteral("ECMA"), QStringLiteral("2"), QStringLiteral("e")));
    test::TempDir other;
    // This path lies in a second temporary folder where no standards folder has been written, so
    // the install must create it along with the family folder and catalogue.
    const QString standards = other.file(QStringLiteral("standards/"));
    EXPECT_EQ(InstallPackage(package, standards).textId, 0);
    EXPECT_EQ(Snapshot(standards), QStringList({"ECMA.sif=e", "ECMA/box.n=e", "ECMA=<dir>"}));
}

TEST_F(PackageInstallTest, BadPackagesAreRefusedAndTheInstalledStandardsStay)
{
    const QString good = QStringLiteral("FEFCO/box.n=new");
    const QString catalogue = QStringLiteral("FEFCO.sif=new");
    // This is the good manifest; the revision and format cases below each change one of its two
    // arguments.
    const QString manifest = test::ManifestItem(QStringLiteral("3"), 15);
    struct Case {
        const char* why;
        QStringList items; // empty: no file at all
        int textId;
        bool truncate = false;
    };
    // The first three cases carry a good package plus one entry outside the FEFCO family. From
    // standards, ../evil and FEFCO/../../evil both resolve to root/evil, which the check in the
    // loop looks for.
    const Case cases[] = {
        {"parent reference", {manifest, good, catalogue, QStringLiteral("../evil=gotcha")}, TextItemOutside},
        {"hidden parent reference", {manifest, good, catalogue, QStringLiteral("FEFCO/../../evil=gotcha")}, TextItemOutside},
        {"another family", {manifest, good, catalogue, QStringLiteral("ECMA/keep.n=overwritten")}, TextItemOutside},
        {"manifest of another revision", {test::ManifestItem(QStringLiteral("4"), 15), good, catalogue}, TextManifestMismatch},
        {"manifest of a later format", {test::ManifestItem(QStringLiteral("3"), 16), good, catalogue}, TextManifestMismatch},
        {"no manifest", {good, catalogue}, TextNoManifest},
        {"no catalogue", {manifest, good}, TextIncomplete},
        {"truncated", {manifest, good, catalogue}, TextNotArchive, true},
        {"not downloaded", {}, TextNotDownloaded},
    };
    const QStringList before = Snapshot(Standards());
    for (const Case& c : cases) {
        const QString package = Package(QStringLiteral("F-03-01-080222.zip"));
        // Every case reuses one package path, so the previous case's zip is removed first; the
        // not-downloaded case then leaves no file at all.
        QFile::remove(package);
        if (!c.items.isEmpty()) {
            ASSERT_TRUE(test::MakeZip(package, c.items)) << c.why;
        }
        if (c.truncate) {
            QFile file(package);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            // Halving the file cuts off the end of the zip.
            ASSERT_TRUE(file.resize(file.size() / 2));
        }
        const PackageIssue issue = InstallPackage(package, Standards());
        // A halved zip may be refused as no archive or as one without its manifest, and either is
        // accepted for that case only.
        EXPECT_TRUE(issue.textId == c.textId || (c.truncate && issue.textId == TextNoManifest)) << c.why << ": " << issue.textId;
        EXPECT_EQ(Snapshot(Standards()), before) << c.why;
        EXPECT_FALSE(QFile::exists(root.file(QStringLiteral("evil"))));
        // A refused install leaves no staging folder beside standards.
        EXPECT_EQ(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  QStringList({"packages", "standards"})) << c.why;
    }
}
