/*
 * Decides which catalogue file a standards family opens and builds a catalogue tree from a folder
 * of drawings. SourceFor maps a family and its profile setting to a CatalogueSource; only the TOP
 * case fills in the folder from which a missing catalogue is built. CatalogueOfFolder walks that
 * folder with AddFolder, which recurses into each subfolder before adding the current folder's
 * drawings. The walk stops as soon as the catalogue refuses an entry, and the entries are sorted
 * once it ends.
 */
#include "standards/CatalogueSource.h"

#include "platform/Paths.h"
#include "standards/StandardFolders.h"

#include <QDir>
#include <QFileInfo>

namespace standards {
namespace {

const QStringList kPictureSuffixes = {QStringLiteral("bmp"), QStringLiteral("png"), QStringLiteral("jpg")};

// An empty setting stays empty instead of being passed to localPath, so the resulting
// CatalogueSource path is empty.
QString SettingPath(const QString& setting)
{
    return setting.isEmpty() ? QString() : platform::localPath(setting);
}

// Lists the folder's files again for each drawing and returns the first match in case-blind name
// order, else empty; for "A1.n" beside "a1.PNG" and "A1.bmp" it returns "A1.bmp", because b sorts
// before p.
QString PictureBeside(const QDir& dir, const QString& baseName)
{
    const QFileInfoList pictures = dir.entryInfoList(QDir::Files | QDir::NoSymLinks, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& picture : pictures) {
        if (picture.completeBaseName().compare(baseName, Qt::CaseInsensitive) == 0
            && kPictureSuffixes.contains(picture.suffix(), Qt::CaseInsensitive))
            return picture.fileName();
    }
    return {};
}

// Adds the folder's contents under parent; false once the catalogue is full.
bool AddFolder(StandardCatalogue& catalogue, const QDir& dir, const QString& relative, int parent, int depth)
{
    // A folder tree deeper than this is not a standards family.
    constexpr int kMaxDepth = 16;
    // Depth is 0 at the top folder; anything deeper is skipped but reported as success, so sibling
    // folders are still walked.
    if (depth > kMaxDepth)
        return true;
    // Relative paths use backslashes: a drawing "X.n" in "Boxes\Small" is stored as
    // "Boxes\Small\X.n".
    const QString prefix = relative.isEmpty() ? QString() : relative + u'\\';
    const QFileInfoList folders =
        dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& folder : folders) {
        // The new folder's index becomes the parent of everything found inside it; a negative
        // index means the catalogue is full.
        const int n = catalogue.AddEntry(folder.fileName(), QString(), QString(), parent, CatalogueEntry::Folder);
        if (n < 0)
            return false;
        if (!AddFolder(catalogue, QDir(folder.filePath()), prefix + folder.fileName(), n, depth + 1))
            return false;
    }
    const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::NoSymLinks, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& file : files) {
        // Lowercasing lets ".N" and ".NST" match too; completeBaseName drops only the last suffix,
        // so "a.b.n" is named "a.b".
        const QString suffix = file.suffix().toLower();
        if (suffix != u"n" && suffix != u"nst")
            continue;
        const QString picture = PictureBeside(dir, file.completeBaseName());
        const int type = suffix == u"nst" ? CatalogueEntry::ExtendedStandard : CatalogueEntry::Standard;
        if (catalogue.AddEntry(file.completeBaseName(), prefix + file.fileName(),
                               picture.isEmpty() ? QString() : prefix + picture, parent, type) < 0)
            return false;
    }
    return true;
}

} // namespace

CatalogueSource SourceFor(Family family, const QString& setting)
{
    switch (family) {
    case Family::Fefco:
        // An empty setting falls back to the installed family's catalogue; otherwise the setting
        // is made a local path.
        return {setting.isEmpty() ? StandardsFolder() + QStringLiteral("FEFCO.sif") : SettingPath(setting), {},
                QStringLiteral("FEFCO"), -1};
    case Family::Ecma:
        return {setting.isEmpty() ? StandardsFolder() + QStringLiteral("ECMA.sif") : SettingPath(setting), {},
                QStringLiteral("ECMA"), -1};
    // TOP ignores the setting and always points at the installed TOP folder, which is also the
    // folder to build from.
    case Family::Top: {
        const QString folder = StandardsFolder() + QStringLiteral("TOP/");
        return {folder + QStringLiteral("TOP.sif"), folder, {}, -1};
    }
    case Family::EuroHole:
        return {SettingPath(setting), {}, QStringLiteral("EUROHOLE"), -1};
    case Family::Collection:
        break;
    }
    // Collection lands here, as does any value outside the cases above.
    return {SettingPath(setting), {}, {}, -1};
}

StandardCatalogue CatalogueOfFolder(const QString& folder)
{
    StandardCatalogue catalogue;
    const QDir dir(folder);
    // A false result is ignored, so the entries that fitted before the catalogue filled up are
    // kept.
    if (!folder.isEmpty() && dir.exists())
        (void)AddFolder(catalogue, dir, QString(), -1, 0); // a full catalogue keeps what fitted
    catalogue.SortEntries();
    return catalogue;
}

} // namespace standards
