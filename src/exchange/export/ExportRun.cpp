#include "exchange/export/ExportRun.h"

#include "platform/ExportPorts.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <new>
#include <utility>

namespace Export {
namespace {

const QString kOpenPort = QStringLiteral("Open Port");
const QString kCannotCreate = QStringLiteral("Cannot create file");
const QString kNothing = QStringLiteral("Nothing was exported: the layers this export takes hold no elements.");

QString WithSeparator(const QString& folder)
{
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')))
        return folder;
    return folder + QLatin1Char('/');
}

// The name the save dialog proposes: the drawing's name with the export's
// extension in place of its own ("t1.n" gives "t1.cf2"). A title with no
// extension ("Untitled2") keeps it whole, and so does one with the export's
// extension already ("box.cf2" gives "box.cf2.cf2"): the dialog never
// proposes the very file the drawing was read from.
QString ProposedName(const QString& title, const QString& extension)
{
    const qsizetype dot = title.lastIndexOf(QLatin1Char('.'));
    const bool replaced = dot > 0 && title.mid(dot + 1).compare(extension, Qt::CaseInsensitive) != 0;
    return (replaced ? title.left(dot) : title) + QLatin1Char('.') + extension;
}

void TellNotes(const QStringList& notes, ExportRunUi& ui)
{
    for (const QString& note : notes)
        ui.Warn(note);
}

// The refusal with its reason: "Cannot create file: no space left on the disk".
QString Because(const QString& refusal, const QString& reason)
{
    return refusal + QStringLiteral(": ") + reason;
}

// Prepares the drawing in the export's display mode. Throws std::bad_alloc
// when the memory runs out.
void Prepare(const exporter& type, const ExportJob& job, ExportPreparer& preparer)
{
    preparer.SetSettings(type.GetSettings());
    if (job.setDisplayMode) {
        const int mode = DisplayModeForExport(type.GetSettings().mode);
        job.setDisplayMode(mode);
        preparer.SetListsBroughtUpTo(mode);
    }
    preparer.Run();
}

// Whether the prepared drawing gives the export nothing to cut.
bool NothingToCut(const ExportPreparer& preparer)
{
    const auto& blocks = preparer.Blocks();
    return std::all_of(blocks.begin(), blocks.end(), [](const ExportBlock& b) { return b.primitives.empty(); });
}

// Writes the prepared drawing through the type's writer to the device,
// named `name` for the writer. False, with the system's error number of the
// failed write in *writeError, when a write to the device failed; the
// preparation's and the writer's notes in *notes. Throws std::bad_alloc
// when the memory runs out.
bool Produce(const exporter& type, const ExportPreparer& preparer, QIODevice& device, const QString& name,
             QStringList& notes, int& writeError)
{
    // The writer's bytes go to the target as they are made.
    ExportText out{name, ExportStream(device), {}};
    type.Write(out, preparer);
    const bool written = out.stream.Finish();
    notes = preparer.Notes() + out.notes;
    writeError = out.stream.WriteError();
    return written;
}

} // namespace

int DisplayModeForExport(int mode)
{
    switch (mode) {
    case 1:
    case 2:
        return 1;
    case 3:
        return 2;
    default:
        return 0;
    }
}

ExportTarget ChooseExportTarget(ExportSettings& settings, const exporter& type, const ExportJob& job, ExportRunUi& ui)
{
    if (settings.serial == 1)
        return {ExportTarget::SerialPort, platform::serialDevicePath(), false};

    QString fileName = job.title + QLatin1Char('.') + type.DefaultExtension();
    const QString documentFolder =
        job.pathName.isEmpty() ? QString() : WithSeparator(QFileInfo(job.pathName).absolutePath());
    if (settings.dir_policy == 3) {
        fileName.replace(QLatin1Char(' '), QLatin1Char('_'));
        return {ExportTarget::File, WithSeparator(job.tempFolder) + fileName, true};
    }
    QString base;
    if (settings.dir_policy == 0 || settings.dir_policy == 1)
        base = settings.dir;
    else if (settings.dir_policy == 2)
        base = documentFolder;
    // Without a folder the dialog proposes the name alone, in its own folder.
    const QString name = ProposedName(job.title, type.DefaultExtension());
    const QString proposed = base.isEmpty() ? name : QDir::cleanPath(WithSeparator(base) + name);
    const QString chosen = ui.ChooseFile(proposed, type.DefaultExtension(), type.FileDialogFilter());
    if (chosen.isEmpty())
        return {};
    if (settings.dir_policy == 0)
        settings.dir = WithSeparator(QFileInfo(chosen).absolutePath());
    return {ExportTarget::File, chosen, false};
}

bool RunExport(exporter& type, const ExportJob& job, ExportRunUi& ui)
{
    ExportSettings settings = type.GetSettings();
    const bool toPort = settings.serial == 1;
    // A die whose preparation or output does not fit in the memory left is
    // refused, and the program goes on: a file begun is dropped as after a
    // failed write.
    const auto outOfMemory = [&] {
        ui.Warn(Because(toPort ? kOpenPort : kCannotCreate, platform::saveFailureReason(ENOMEM)));
    };
    // The drawing is prepared before a target is asked for: an export with
    // nothing to cut is told at once, with no save dialog, no port opened
    // and no file written or replaced (the user would take an empty output
    // for the die).
    ExportPreparer preparer(job.source);
    try {
        Prepare(type, job, preparer);
    } catch (const std::bad_alloc&) {
        outOfMemory();
        return false;
    }
    if (NothingToCut(preparer)) {
        ui.Warn(kNothing);
        return false;
    }

    const ExportTarget target = ChooseExportTarget(settings, type, job, ui);
    if (target.kind == ExportTarget::Cancelled)
        return false;
    if (settings.dir != type.GetSettings().dir) {
        ExportSettings kept = type.GetSettings();
        kept.dir = settings.dir;
        type.SetSettings(kept);
    }

    // A port or file fault is told before anything is written.
    QFile port;
    QSaveFile file;
    if (toPort) {
        if (!platform::openPort(port, target.path)) {
            ui.Warn(kOpenPort);
            return false;
        }
    } else {
        if (target.handOver)
            (void)QDir().mkpath(QFileInfo(target.path).absolutePath()); // a failure shows when the file opens
        file.setFileName(target.path);
        if (QString reason; !platform::openInFolder(file, &reason)) {
            ui.Warn(Because(kCannotCreate, reason));
            return false;
        }
    }

    QStringList notes;
    int writeError = 0;
    bool written = false;
    try {
        written = Produce(type, preparer, toPort ? static_cast<QIODevice&>(port) : file,
                          toPort ? QStringLiteral("COM2") : QFileInfo(target.path).fileName(), notes, writeError);
    } catch (const std::bad_alloc&) {
        if (!toPort)
            file.cancelWriting();
        outOfMemory();
        return false;
    }

    if (toPort) {
        const bool flushed = written && port.flush();
        port.close();
        if (!flushed) {
            ui.Warn(kOpenPort);
            return false;
        }
        TellNotes(notes, ui);
        return true;
    }
    // A file that could not be written whole leaves an earlier one as it
    // was, and the user is told why, as a save tells it.
    QString reason;
    if (!written)
        reason = platform::saveFailureReason(writeError, file);
    if (!written || !platform::commitSaveFile(file, &reason)) {
        file.cancelWriting(); // after a failed write; a failed commit has removed its file already
        ui.Warn(Because(kCannotCreate, reason));
        return false;
    }
    if (target.handOver) {
        const QString failure = platform::startCommand(settings.send_to, target.path, job.tempFolder);
        if (!failure.isNull()) {
            ui.Warn(failure);
            return false;
        }
    }
    TellNotes(notes, ui);
    return true;
}

} // namespace Export
