#include "app/ExportCommand.h"

#include "app/FileChooser.h"
#include "app/MorvekXPApp.h"
#include "document/MorvekDoc.h"
#include "platform/Prompt.h"

#include <QFileInfo>
#include <QStringList>

namespace app {
namespace {

class ExportDialogs : public Export::ExportRunUi {
public:
    explicit ExportDialogs(QWidget* parent) : parent_(parent) {}

    QString ChooseFile(const QString& proposedPath, const QString& defaultExtension, const QString& filter) override
    {
        QString proposed = proposedPath;
        for (;;) {
            QString chosen = ChooseFileToSave(parent_, proposed, QtFileFilter(filter));
            if (chosen.isEmpty() || !QFileInfo(chosen).suffix().isEmpty())
                return chosen; // the dialog asked before a file was replaced
            // The dialog asked about the name without its extension: the
            // file the export would replace is asked about here, and the
            // dialog comes back when it is to be kept.
            chosen += QLatin1Char('.') + defaultExtension;
            const QFileInfo file(chosen);
            if (!file.exists())
                return chosen;
            const QString question =
                QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(file.fileName());
            if (platform::ask(question, QString(), platform::PromptButtons::YesNo, platform::PromptIcon::Warning) ==
                platform::PromptResult::Yes)
                return chosen;
            proposed = chosen;
        }
    }

    void Warn(const QString& message) override
    {
        platform::warn(message); // Ok only
    }

private:
    QWidget* parent_;
};

} // namespace

QString QtFileFilter(const QString& windowsFilter)
{
    // Names and patterns alternate; the patterns are in the names already.
    const QStringList parts = windowsFilter.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    QStringList names;
    for (qsizetype i = 0; i < parts.size(); i += 2)
        names.append(parts[i]);
    return names.join(QStringLiteral(";;"));
}

Export::ExportJob ExportJobFor(CMorvekDoc& doc)
{
    Export::ExportJob job;
    job.title = doc.GetTitle();
    // An imported drawing has no path; its folder is the imported file's.
    job.pathName = doc.GetPathName().isEmpty() ? doc.GetImportedFrom() : doc.GetPathName();
    job.tempFolder = CMorvekXPApp::GetTempFolder();
    for (int i = 0; i < doc.GetDrawing().GetSectionCount(); ++i)
        job.source.sections.push_back(doc.GetDrawing().GetSection(i));
    job.source.current = doc.GetDrawing().GetCurrentSection();
    job.setDisplayMode = [&doc](int mode) { doc.GetDrawing().BringDisplayListsUpTo(mode); };
    return job;
}

bool RunExportCommand(QWidget* parent, CMorvekDoc& doc, int commandId)
{
    CMorvekXPApp* application = CMorvekXPApp::Current();
    Export::exporter* exporter = application ? application->ExporterForCommand(commandId) : nullptr;
    if (!exporter)
        return false;
    const Export::ExportJob job = ExportJobFor(doc);
    ExportDialogs dialogs(parent);
    return Export::RunExport(*exporter, job, dialogs);
}

} // namespace app
