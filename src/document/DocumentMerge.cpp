// File > Merge: a drawing file read into the document's drawing by its
// format's loader in its merge mode (the native loader, or the older text
// layout's into a layer of its own); the document reads the file and tells
// the user what went wrong.
#include "document/MorvekDoc.h"

#include "exchange/FormatTable.h"
#include "exchange/Loader.h"
#include "exchange/native/NativeDrawing.h"
#include "exchange/native/NativeLoader.h"
#include "exchange/oldn/OldnLoader.h"
#include "formula/SpecStandardComponent.h"
#include "options/LanguageTable.h"
#include "platform/CFormat.h"
#include "platform/Prompt.h"

#include <QFileInfo>

#include <utility>

namespace {

void Tell(const QString& text)
{
    (void)platform::ask(text, QString(), platform::PromptButtons::Ok, platform::PromptIcon::Error); // Ok only
}

QString PathText(int id, const QString& path)
{
    return platform::cformat(Translate(id).toUtf8().constData(), path);
}

} // namespace

bool CMorvekDoc::MergeFile(const QString& path, int mergeMode, QString prefix)
{
    return MergeDrawing(path, mergeMode, std::move(prefix), nullptr);
}

bool CMorvekDoc::MergeFileAt(const QString& path, int mergeMode, QString prefix, const SpecStandardComponent* place)
{
    if (place == nullptr)
        return MergeFile(path, mergeMode, std::move(prefix));
    // Only the placement: no variable of the file is overridden.
    SpecStandardComponent origin;
    origin.x = place->x;
    origin.y = place->y;
    origin.rotation = place->rotation;
    return MergeDrawing(path, mergeMode, std::move(prefix), &origin);
}

bool CMorvekDoc::MergeDrawing(const QString& path, int mergeMode, QString prefix,
                              const SpecStandardComponent* component)
{
    QByteArray bytes;
    QString error;
    if (!ReadWhole(path, bytes, error)) {
        Tell(PathText(kTextCannotOpen, path) + QStringLiteral("\n") + error);
        return false;
    }
    if (prefix.isEmpty())
        prefix = QFileInfo(path).fileName().section(QLatin1Char('.'), 0, 0);
    prefix += QLatin1Char('_');

    if (native::ReadTag(bytes) != native::kDrawingTag) {
        // A drawing in the older text layout goes into a layer of its own.
        if (bytes.startsWith("D]") && exchange::FormatOf(path, bytes).id == exchange::FormatId::OldText)
            return LoadFileByName(path);
        Tell(PathText(kTextNotADrawing, path));
        return false;
    }
    exchange::LoadJob job{path, bytes, drawing_, options_};
    const native::MergeInto into{mergeMode, prefix, component};
    if (!native::Load(job, &error, &into)) {
        Tell(error);
        return false;
    }
    return true;
}

bool CMorvekDoc::LoadFileByName(const QString& path)
{
    QByteArray bytes;
    QString error;
    if (!ReadWhole(path, bytes, error)) {
        Tell(PathText(kTextCannotOpen, path) + QStringLiteral("\n") + error);
        return false;
    }
    exchange::LoadJob job{path, bytes, drawing_, options_};
    if (!oldn::Load(job, &error, oldn::Into::NewSection)) {
        if (!error.isEmpty())
            Tell(error);
        return false;
    }
    if (!job.notes.isEmpty())
        (void)platform::ask(job.notes.join(QLatin1Char('\n')), QString(), platform::PromptButtons::Ok,
                            platform::PromptIcon::Information);
    return true;
}
