#include "exchange/hpgl/HpglLoader.h"

#include "drawing/Drawing.h"
#include "exchange/GeneralLoader.h"
#include "exchange/hpgl/HpglReader.h"
#include "options/LanguageTable.h"
#include "platform/CFormat.h"
#include "section/Section.h"

namespace hpgl {

bool Load(exchange::LoadJob& job, QString* error)
{
    Drawing drawing;
    if (!HpglReader::Read(job.bytes, drawing, error))
        return false;
    return exchange::EmitFigures(job, [&](general_loader& loader) {
        // Figures before any pen selection take the current line type; the
        // options' current line type itself is left as it is.
        HpglReader::Emit(drawing, loader, job.drawing.GetCurrentSection()->CurrentLineType());
        // What the file held that was not read is told once, after the figures.
        if (!drawing.skipped.empty())
            job.notes << platform::cformat(Translate(kTextSkipped).toUtf8().constData(),
                                           HpglReader::SkippedText(drawing));
        if (!drawing.malformed.empty())
            job.notes << platform::cformat(Translate(kTextMalformed).toUtf8().constData(),
                                           HpglReader::CountsText(drawing.malformed));
        if (drawing.endsInsideCommand)
            job.notes << QStringLiteral("the file ends inside a command's numbers, without the \";\" or line end "
                                        "after it: it may be cut short and its last figure wrong");
        if (drawing.outOfRange > 0)
            job.notes << platform::cformat(Translate(kTextOutOfRange).toUtf8().constData(), drawing.outOfRange);
        return true;
    });
}

} // namespace hpgl
