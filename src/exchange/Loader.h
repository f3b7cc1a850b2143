#pragma once
// What a format's loader works on: the file's bytes in, the drawing filled,
// what the import left out or changed noted, and the reason when it fails.
// Each row of the format table (FormatTable.h) has its loader beside its
// reader (exchange/<format>/); the document asks the table for the file's
// format and runs that row's loader, then settles the drawing and resets it
// when the load failed.
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class CElement;
class COptions;
class Drawing;
class general_loader;
class Section;
struct SpecStandardComponent;

namespace exchange {

// What a loader asks of the document it loads into, for the formats built
// from other drawing files (an extended standard's components).
class LoadHost {
public:
    virtual ~LoadHost() = default;
    // The variables A, B, H and MatThick take the numbers as formulas and
    // every value is evaluated again.
    virtual void SetStandardDimensions(double a, double b, double h, double matThick) = 0;
    // Merges the drawing file at path as File > Merge does, with the
    // component's variable pairs and placement, renaming variables of the
    // same name; false, told to the user and nothing changed, when it
    // cannot.
    virtual bool MergeComponent(const QString& path, const QString& prefix, const SpecStandardComponent& component) = 0;
};

struct LoadJob {
    LoadJob(const QString& file, QByteArrayView content, Drawing& into, COptions* elementOptions,
            LoadHost* loadHost = nullptr)
        : fileName(file), bytes(content), drawing(into), options(elementOptions), host(loadHost)
    {
    }

    const QString& fileName;
    QByteArrayView bytes;
    // A new drawing (one empty section), or the one merged into.
    Drawing& drawing;
    COptions* options; // the elements' options; may be null
    LoadHost* host;    // null where the format needs none

    // What the import left out or changed, one line each, told once after
    // the open.
    QStringList notes;
    // How many elements the load said it would make (0: not known); kept
    // also when the load runs out of memory.
    qint64 expectedElements = 0;
    // The user cancelled the import's questions (a DXF import): the drawing
    // opens empty, as asked. Any other import that brings no figure is
    // refused.
    bool importCancelled = false;
    // The elements were left as the open's closing passes would leave them
    // (a DXF import: DxfSectionSink::Settled, in the only section).
    bool settled = false;
    // Where the caller lets the load spend the bytes: told that the bytes
    // before an offset will not be read again, it may give their memory
    // back (a drawing file read whole calls it as it goes, so that a large
    // drawing's open never holds its whole file and its whole drawing at
    // once). Unset, the bytes stay as they are.
    std::function<void(qsizetype)> bytesRead;
    // Set when the loader laid out the bridges of the other elements as it
    // built them (a drawing file read whole): the elements whose bridges the
    // open's closing pass has still to lay out, in table order. Unset, that
    // pass lays out every element's.
    std::optional<std::vector<CElement*>> bridgesLeft;
};

// The most elements a drawing file may bring; the DXF and older-layout
// readers count against their own limits before they make any.
inline constexpr qint64 kMaxLoadElements = 5'000'000;

// Language texts every importer may give.
inline constexpr int kTextNoFigures = 2351;
inline constexpr int kTextValuesOutOfRange = 2357;
inline constexpr int kTextLineTypesClamped = 2358;

// The file's title: its name without folder and last extension.
QString FileTitle(const QString& fileName);
bool HasFigures(const Section& section);
// "no figures found in <file>".
QString NoFiguresText(const QString& fileName);
// Why a drawing that ran out of memory is refused: "the drawing is too
// large to open: about 3000 elements", or the file's size when no element
// was counted.
QString TooLargeText(const QString& action, qint64 elements, qsizetype fileBytes);
// Adds the count of figures left out for values out of range (none for 0).
void NoteRefused(QStringList& notes, int refused);
// Adds what the loader left out or clamped.
void NoteImport(QStringList& notes, const general_loader& loader);
// Another program's figures, read whole already, into the drawing: the
// current section takes the file's title, hand gives the figures to a
// general_loader on it, and what that left out or clamped is noted. What
// hand returns.
bool EmitFigures(LoadJob& job, const std::function<bool(general_loader& loader)>& hand);
// A file whose reader parses the bytes whole into Records first
// (Reader::Parse), then hands their figures over (Reader::Emit) through
// EmitFigures and notes what it left out (Reader::Notes): only a file read
// whole changes the drawing.
template <typename Records, typename Reader>
bool ParseAndEmit(LoadJob& job, QString* error)
{
    Records records;
    if (!Reader::Parse(job.bytes, records, error))
        return false;
    const bool emitted =
        EmitFigures(job, [&](general_loader& loader) { return Reader::Emit(records, loader, error); });
    if (emitted)
        job.notes << Reader::Notes(records);
    return emitted;
}

} // namespace exchange
