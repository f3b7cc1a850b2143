/*
 * Loads a DXF job's bytes into its drawing's current section. DxfReader parses them, and a failed
 * read or a file with no figures returns an error, with the skipped report for the latter. The
 * units fix the scale, the installed chooser picks model space and blocks, and ImportDrawing sends
 * them through a DxfSectionSink. Notes for skipped, tilted and refused figures are added only once
 * insertion succeeds.
 */
#include "exchange/dxf/DxfLoader.h"

#include "drawing/Drawing.h"
#include "exchange/dxf/DxfImportChooser.h"
#include "exchange/dxf/DxfReader.h"
#include "exchange/dxf/DxfSectionSink.h"
#include "options/LanguageTable.h"
#include "options/Options.h"
#include "platform/CFormat.h"
#include "section/Section.h"

namespace dxf {

bool Load(exchange::LoadJob& job, QString* error)
{
    // Stays false on every early return; only the insertion below can set it.
    job.settled = false;
    DxfReader reader;
    if (!reader.Read(job.bytes)) {
        *error = reader.IsBinary() ? Translate(kTextBinary) : reader.Error();
        return false;
    }
    const QString skipped = reader.SkippedReport();
    if (!reader.HasFigures()) {
        *error = exchange::NoFiguresText(job.fileName);
        if (!skipped.isEmpty())
            *error += QLatin1Char('\n') + skipped;
        return false;
    }
    double scale = reader.UnitScale();
    // A unit that is not a length is noted and read as millimetres, at scale 1.
    if (scale == 0.0) {
        job.notes << platform::cformat(Translate(kTextUnitsNotLength).toUtf8().constData(), reader.Units());
        scale = 1.0;
    }
    reader.SetUnitScale(scale);
    Section& section = *job.drawing.GetCurrentSection();
    section.setName(exchange::FileTitle(job.fileName));
    // An empty model space goes to the chooser as null, and it is then never imported, whatever
    // the choice.
    const DxfBlock* modelSpace = reader.ModelSpace().IsEmpty() ? nullptr : &reader.ModelSpace();
    const DxfImportChoice choice = dxfImportChooser().Choose(modelSpace, reader.Blocks());
    job.importCancelled = choice.cancelled;
    reader.SetPageSize(choice.pageWidth, choice.pageHeight);
    DxfSectionSink sink(section, reader);
    const bool inserted = [&] {
        struct Counted { // the count is known once ImportDrawing has counted, also when it throws
            const DxfReader& reader;
            qint64& out;
            ~Counted() { out = reader.CountedElements(); }
        } counted{reader, job.expectedElements};
        const bool read = reader.ImportDrawing(choice.modelSpace && modelSpace, choice.chosen, choice.label, sink);
        sink.Flush();
        // Settled also needs the drawing to still hold exactly one section.
        job.settled = sink.Settled() && job.drawing.Sections().size() == 1;
        return read;
    }();
    // Applied before the failure check, so a failed insertion still leaves the last line type set.
    if (job.options && reader.LastLineType() != DxfSink::kCurrentLineType)
        job.options->SetLineType(reader.LastLineType());
    if (!inserted) {
        *error = reader.Error();
        return false;
    }
    if (!skipped.isEmpty())
        job.notes << skipped;
    if (const QString tilted = reader.TiltedReport(); !tilted.isEmpty())
        job.notes << platform::cformat(Translate(kTextTilted).toUtf8().constData(), tilted);
    exchange::NoteRefused(job.notes, sink.refused);
    return true;
}

} // namespace dxf
