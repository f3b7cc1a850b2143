// What the document keeps for standards: the dimensions an inserted
// standard gives, the place a standard's drawing is read at, and the path
// of a drawing built from an extended standard (read by
// exchange/native/StandardLoader.h).
#include "document/MorvekDoc.h"

#include "document/DocumentPaths.h"
#include "document/VariableUndo.h"
#include "exchange/native/StandardTable.h"
#include "formula/SpecStandardComponent.h"
#include "platform/CFormat.h"

#include <QFile>

#include <utility>

void CMorvekDoc::SetStandardDimensions(double a, double b, double h, double matThick)
{
    const VariableSnapshot before(drawing_.Variables());
    const std::pair<const char*, double> dimensions[] = {{"A", a}, {"B", b}, {"H", h}, {"MatThick", matThick}};
    for (const auto& [name, value] : dimensions) {
        // The default variables are there: the setting cannot miss, and a
        // number written by "%f" always parses.
        (void)drawing_.Variables().SetFormula(QString::fromLatin1(name), platform::cformat("%f", value), QString());
    }
    before.RecordChanges(drawing_.Undo(), drawing_.Variables());
}

void CMorvekDoc::SetReadingPlace(const SpecStandardComponent* place)
{
    if (place)
        drawing_.Nodes().SetOriginRotation(place->x, place->y, place->rotation);
    else
        drawing_.Nodes().SetOriginRotation(QString(), QString(), QString());
    drawing_.Nodes().SetApplyOriginRotation(place != nullptr);
}

void CMorvekDoc::RenameLoadedStandard(int& counter)
{
    // The counter starts again with each run: a name whose file or autosave
    // copy is there already (a drawing built and saved in an earlier run) is
    // passed over, so that a plain Save never writes over that drawing.
    const QString base = docpath::WithoutExtension(pathName_);
    QString name;
    do {
        ++counter;
        name = platform::cformat("%s_std%d.n", base, counter);
    } while (QFile::exists(name) || QFile::exists(docpath::AutosaveName(name)));
    pathName_ = name;
    // The autosave copy follows the new name: beside the standard it would
    // be offered in the standard's place by the next drawing made from it.
    // A copy of that name was never this drawing's, so none is deleted.
    if (!tempFileName_.isEmpty())
        tempFileName_ = docpath::AutosaveName(pathName_);
    modified_ = true;
}
