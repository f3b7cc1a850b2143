/*
 * Copies packages from a local folder and downloads packages into the packages folder.
 * DownloadPackage writes through a QSaveFile, so the target name appears only after a complete,
 * uncancelled fetch. It then checks the arrived file's manifest and deletes a file that fails, so
 * the next download tries again.
 */
#include "standards/PackageSource.h"

#include "standards/PackageManifest.h"
#include "standards/PackageName.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace standards {
namespace {
// Copies in 64 KiB pieces, with a progress report and a cancel check for each piece.
constexpr qint64 kCopyPiece = 64 * 1024;
} // namespace

PackageIssue LocalFolderSource::List(QStringList& names, TransferControl&)
{
    const QDir dir(folder_);
    if (folder_.isEmpty() || !dir.exists() || !dir.isReadable())
        return {TextFolderUnreadable, folder_, {}};
    // The names are not filtered here; ListPackages keeps only the family's packages.
    names = dir.entryList(QDir::Files);
    return {};
}

PackageIssue LocalFolderSource::Fetch(const QString& fileName, QIODevice& out, TransferControl& control)
{
    QFile in(QDir(folder_).filePath(fileName));
    if (!in.open(QIODevice::ReadOnly))
        return {TextCopyFailed, fileName, in.errorString()};
    const qint64 total = in.size();
    qint64 done = 0;
    while (!in.atEnd()) {
        if (control.Cancelled())
            return {TextCancelled, fileName, {}};
        const QByteArray piece = in.read(kCopyPiece);
        // An empty read before the end counts as a read error.
        if (piece.isEmpty() || out.write(piece) != piece.size())
            return {TextCopyFailed, fileName, in.errorString()};
        done += piece.size();
        control.Report(done, total);
    }
    return {};
}

PackageIssue DownloadPackage(PackageSource& source, const QString& fileName, const QString& packagesFolder,
                             TransferControl& control)
{
    PackageName name;
    if (!ParsePackageName(fileName, name))
        return {TextNotAPackage, fileName, {}};
    const QString target = packagesFolder + fileName;
    // A file already there counts as fetched and is not checked again.
    if (QFile::exists(target))
        return {};
    if (!QDir().mkpath(packagesFolder))
        return {TextCopyFailed, fileName, packagesFolder};
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        return {TextCopyFailed, fileName, file.errorString()};
    if (PackageIssue issue = source.Fetch(fileName, file, control)) {
        // cancelWriting discards the partly written temporary file, so the target never appears.
        file.cancelWriting();
        return issue;
    }
    // A cancel that comes just as the fetch ends still discards the file.
    if (control.Cancelled()) {
        file.cancelWriting();
        return {TextCancelled, fileName, {}};
    }
    if (!file.commit())
        return {TextCopyFailed, fileName, file.errorString()};
    // A package cut short on the way (or not of its name) would not be
    // listed, and being there it would never be fetched again.
    PackageManifest manifest;
    if (ReadFittingManifest(target, name, manifest)) {
        QFile::remove(target);
        return {TextArrivedDamaged, fileName, {}};
    }
    return {};
}

} // namespace standards
