/*
 * Reads a package's manifest and checks it against the package name. ReadPackageManifest finds the
 * first item named exactly "manifest.ini", extracts it into a temporary folder, closes the archive
 * and hands the file to ReadManifest. ReadFittingManifest adds ManifestFits on top.
 * ManifestDescription picks the description in the user's preferred language.
 */
#include "standards/PackageManifest.h"

#include "settings/SectionDocument.h"
#include "support/ZipReader.h"

#include <QFileInfo>
#include <QTemporaryDir>

namespace standards {
namespace {

const QString kManifestItem = QStringLiteral("manifest.ini");

// Only ASCII 0 to 9 count; an empty text is refused.
bool AllDigits(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

} // namespace

bool ReadManifest(const QString& path, PackageManifest& manifest)
{
    SectionDocument document;
    if (!document.ReadDiff(path))
        return false;
    // Values are read into a local first, and the caller's manifest is replaced only after the
    // file opened.
    PackageManifest read;
    SectionMap& standard = document.GetSection(QStringLiteral("standard"));
    standard.GetInt(QStringLiteral("fileversion"), read.fileVersion);
    // Trimming lets " 12 " match package number 12; leading zeros also fit, so "0012" matches 12.
    read.revision = standard.GetText(QStringLiteral("revision")).trimmed();
    read.type = standard.GetText(QStringLiteral("type"));
    for (const auto& [language, value] : document.GetSection(QStringLiteral("description")))
        read.descriptions[language] = value.text;
    manifest = std::move(read);
    return true;
}

bool ManifestFits(const PackageManifest& manifest, const PackageName& name)
{
    // At most nine digits: the value then cannot overflow an int.
    if (!AllDigits(manifest.revision) || manifest.revision.size() > 9)
        return false;
    return manifest.revision.toInt() == name.number && manifest.fileVersion <= kMaxPackageFileVersion;
}

QString ManifestDescription(const PackageManifest& manifest, const std::map<QString, int>& order)
{
    const QString* best = nullptr;
    int bestPosition = 0;
    // Keeps the lowest position among the languages the manifest has, with case-blind lookup: for
    // order {ENG:1, GER:0} with both present, the GER text wins; on a tie the first one in map
    // order stays.
    for (const auto& [language, position] : order) {
        const auto found = manifest.descriptions.find(language);
        if (found != manifest.descriptions.end() && (!best || position < bestPosition)) {
            best = &found->second;
            bestPosition = position;
        }
    }
    if (best)
        return *best;
    // English is the fallback only when none of the ordered languages is present.
    const auto english = manifest.descriptions.find(QStringLiteral("ENG"));
    return english == manifest.descriptions.end() ? QString() : english->second;
}

PackageIssue ReadPackageManifest(const QString& packagePath, PackageManifest& manifest)
{
    const QString fileName = QFileInfo(packagePath).fileName();
    ZipHandle* zip = ZipReader::OpenFile(packagePath);
    if (!zip)
        return {TextNotArchive, fileName, {}};
    // The temporary folder and the extracted manifest are removed when the function returns.
    QTemporaryDir folder;
    ZipEntry count;
    int manifestIndex = -1;
    // If the temporary folder could not be made, no search runs and the result is TextNoManifest.
    if (folder.isValid() && ZipReader::GetItem(zip, -1, count) == ZipOk) {
        for (int i = 0; i < count.index && manifestIndex < 0; ++i) {
            ZipEntry entry;
            if (ZipReader::GetItem(zip, i, entry) == ZipOk && entry.name == kManifestItem)
                manifestIndex = i;
        }
    }
    bool extracted = false;
    if (manifestIndex >= 0) {
        extracted = ZipReader::SetBaseFolder(zip, folder.path()) == ZipOk
                    && ZipReader::UnzipItem(zip, manifestIndex, kManifestItem) == ZipOk;
    }
    // The archive is closed on every path after a successful open, before the manifest is read.
    ZipReader::Close(zip);
    if (!extracted || !ReadManifest(folder.filePath(kManifestItem), manifest))
        return {TextNoManifest, fileName, {}};
    return {};
}

PackageIssue ReadFittingManifest(const QString& packagePath, const PackageName& name, PackageManifest& manifest)
{
    if (PackageIssue issue = ReadPackageManifest(packagePath, manifest))
        return issue;
    if (!ManifestFits(manifest, name))
        return {TextManifestMismatch, QFileInfo(packagePath).fileName(), {}};
    return {};
}

} // namespace standards
