/*
 * Helpers that every format loader shares: the file's title for the section name, the texts told
 * to the user about empty, oversized or altered imports, and EmitFigures, which runs a reader's
 * figures through a general_loader on the drawing's current section.
 */
#include "exchange/Loader.h"

#include "drawing/Drawing.h"
#include "exchange/GeneralLoader.h"
#include "options/LanguageTable.h"
#include "options/Options.h"
#include "platform/CFormat.h"
#include "section/Section.h"

#include <QFileInfo>

namespace exchange {

QString FileTitle(const QString& fileName)
{
    return QFileInfo(fileName).completeBaseName();
}

bool HasFigures(const Section& section)
{
    // True as soon as the section holds one element.
    return section.begin().NotEqual(section.end());
}

QString NoFiguresText(const QString& fileName)
{
    return platform::cformat(Translate(kTextNoFigures).toUtf8().constData(), fileName);
}

QString TooLargeText(const QString& action, qint64 elements, qsizetype fileBytes)
{
    if (elements > 0)
        return QStringLiteral("the drawing is too large to %1: about %2 elements").arg(action).arg(elements);
    // Nothing was counted yet: the file's size is what is known.
    return QStringLiteral("the drawing is too large to %1: its file of %2 bytes does not fit in memory")
        .arg(action)
        .arg(fileBytes);
}

void NoteRefused(QStringList& notes, int refused)
{
    if (refused > 0)
        notes << platform::cformat(Translate(kTextValuesOutOfRange).toUtf8().constData(), refused);
}

void NoteImport(QStringList& notes, const general_loader& loader)
{
    NoteRefused(notes, loader.Refused());
    if (loader.Clamped() > 0)
        notes << platform::cformat(Translate(kTextLineTypesClamped).toUtf8().constData(), loader.Clamped());
}

// The section is named before any figure is added. With null options the loader's text line type
// stays 0. The notes are added even when hand returns false.
bool EmitFigures(LoadJob& job, const std::function<bool(general_loader& loader)>& hand)
{
    Section& section = *job.drawing.GetCurrentSection();
    section.setName(FileTitle(job.fileName));
    general_loader loader(section);
    if (job.options)
        loader.SetTextLineType(job.options->GetTextLineType());
    const bool emitted = hand(loader);
    NoteImport(job.notes, loader);
    return emitted;
}

} // namespace exchange
