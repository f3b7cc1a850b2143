/*
 * Builds the installer's rows for one family from the names the source lists and the files in the
 * packages folder. Names are merged, so a package known to both appears once. A package present
 * locally is described by its manifest and is dropped when that manifest is missing or does not
 * fit its name. A package known only from the source shows its number and file name.
 */
#include "standards/PackageListing.h"

#include "standards/PackageManifest.h"

#include <QDir>
#include <QFileInfo>

#include <set>

namespace standards {

// Keeps only names that parse as package names of the given family, in their input order.
QStringList FamilyPackages(const QStringList& names, PackageFamily family)
{
    QStringList out;
    for (const QString& name : names) {
        PackageName parsed;
        if (ParsePackageName(name, parsed) && parsed.family == family)
            out << name;
    }
    return out;
}

QStringList FamilyPackagesIn(const QString& folder, PackageFamily family)
{
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        return {};
    // Only files are listed, so a folder named like a package is never counted.
    return FamilyPackages(dir.entryList(QDir::Files), family);
}

std::vector<PackageRow> ListPackages(PackageFamily family, const QStringList& sourceNames, const QString& packagesFolder,
                                     const std::map<QString, int>& order)
{
    // The set removes duplicates and fixes the row order.
    std::set<QString> names; // exact UTF-16 order
    for (const QString& name : FamilyPackages(sourceNames, family))
        names.insert(name);
    for (const QString& name : FamilyPackagesIn(packagesFolder, family))
        names.insert(name);

    std::vector<PackageRow> rows;
    for (const QString& fileName : names) {
        PackageName name;
        if (!ParsePackageName(fileName, name))
            continue;
        PackageRow row;
        row.fileName = fileName;
        row.date = name.DateText();
        const QString local = packagesFolder + fileName;
        if (QFileInfo(local).isFile()) {
            PackageManifest manifest;
            // A downloaded package whose manifest is missing or mismatched is left out entirely,
            // even if the source lists it.
            if (ReadFittingManifest(local, name, manifest))
                continue;
            row.number = manifest.revision;
            row.description = ManifestDescription(manifest, order);
            row.downloaded = true;
            row.localPath = local;
        } else {
            // The number comes from the file name because no manifest is at hand.
            row.number = QString::number(name.number);
            row.description = fileName;
        }
        rows.push_back(row);
    }
    return rows;
}

} // namespace standards
