// Opening a ".dxf" file: model space and the chosen blocks go into the
// current section through its coordinate-based add operations.
#include "document/MorvekDoc.h"

#include "document/DxfSectionSink.h"
#include "exchange/dxf/DxfImportChooser.h"
#include "exchange/dxf/DxfReader.h"
#include "options/LanguageTable.h"
#include "options/Options.h"
#include "platform/CFormat.h"
#include "section/Section.h"

#include <QFileInfo>

bool CMorvekDoc::ImportDxf(const QString& fileName, QByteArrayView bytes, QString* error)
{
    // Cleared first, so that every failing return leaves it false; it is set only after the sink
    // is flushed.
    importSettled_ = false;
    DxfReader reader;
    if (!reader.Read(bytes)) {
        *error = reader.IsBinary() ? Translate(kTextBinaryDxf) : reader.Error();
        return false;
    }
    const QString skipped = reader.SkippedReport();
    if (!reader.HasFigures()) {
        *error = NoFiguresText(fileName);
        if (!skipped.isEmpty())
            *error += QLatin1Char('\n') + skipped;
        return false;
    }
    double scale = reader.UnitScale();
    // A scale of 0 means the file's units are not a length: a note names those units and the
    // import goes on at scale 1.
    if (scale == 0.0) {
        importNotes_ << platform::cformat(Translate(kTextUnitsNotLength).toUtf8().constData(), reader.Units());
        scale = 1.0;
    }
    reader.SetUnitScale(scale);
    drawing_.GetCurrentSection()->setName(QFileInfo(fileName).completeBaseName());
    // An empty model space is passed as null, so the chooser is not offered it and it is never
    // read.
    const DxfBlock* modelSpace = reader.ModelSpace().IsEmpty() ? nullptr : &reader.ModelSpace();
    const DxfImportChoice choice = dxfImportChooser().Choose(modelSpace, reader.Blocks());
    // True when the user kept neither model space nor any block.
    importChoseNothing_ = !choice.modelSpace && choice.chosen.empty();
    reader.SetPageSize(choice.pageWidth, choice.pageHeight);
    DxfSectionSink sink(*drawing_.GetCurrentSection(), reader);
    const bool inserted = [&] {
        struct Counted { // the count is known once ImportDrawing has counted, also when it throws
            const DxfReader& reader;
            qint64& out;
            ~Counted() { out = reader.CountedElements(); }
        } counted{reader, expectedElements_};
        const bool read = reader.ImportDrawing(choice.modelSpace && modelSpace, choice.chosen, choice.label, sink);
        sink.Flush();
        // Counts as settled only when the sink says so and the drawing has exactly one section.
        importSettled_ = sink.Settled() && drawing_.Sections().size() == 1;
        return read;
    }();
    // Runs before the failure check, so the options take the file's last line type even when the
    // import then fails.
    if (options_ && reader.LastLineType() != DxfSink::kCurrentLineType)
        options_->SetLineType(reader.LastLineType());
    if (!inserted) {
        *error = reader.Error();
        return false;
    }
    if (!skipped.isEmpty())
        importNotes_ << skipped;
    if (const QString tilted = reader.TiltedReport(); !tilted.isEmpty())
        importNotes_ << platform::cformat(Translate(kTextDxfTilted).toUtf8().constData(), tilted);
    // Values the sink refused are reported as one note giving how many there were.
    if (sink.refused > 0)
        importNotes_ << platform::cformat(Translate(kTextValuesOutOfRange).toUtf8().constData(), sink.refused);
    return true;
}
