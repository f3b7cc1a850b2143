// The drawing file of a document: the whole ".n" file written from the
// document, and a file's bytes read into it by the loader of the file's
// format (exchange/FormatTable.h), after which the document settles the
// drawing, or resets it when the load failed.
#include "document/MorvekDoc.h"

#include "document/DocumentPaths.h"

#include "edit/IdleNodes.h"
#include "element/Element.h"
#include "section/Section.h"
#include "exchange/FormatTable.h"
#include "exchange/Loader.h"
#include "exchange/native/NativeDrawing.h"
#include "platform/BinaryStream.h"
#include "platform/LargePages.h"
#include "platform/Prompt.h"

#include <algorithm>
#include <new>
#include <cstddef>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace {

// The identification text of the header; readers do not look at it.
const QString kIdentification = QStringLiteral("MorvekXP drawing");

// What a file leaves out of the drawing: the slots of the idle nodes and,
// section by section, those of the elements it leaves out
// (Section::IsLeftOutOfFile), each list ascending.
struct LeftOut {
    std::vector<int> nodes;
    std::vector<std::vector<int>> elements;
    std::span<const int> ElementsOf(std::size_t section) const
    {
        return section < elements.size() ? std::span<const int>(elements[section]) : std::span<const int>();
    }
};

// Section::GetBorders of the elements the file keeps.
SectionBorders KeptBorders(const Section& section, std::span<const int> leftOut, bool allInstances,
                           bool boardMargins, bool skipNotInstanced)
{
    Section::BordersFold fold(section, skipNotInstanced, leftOut);
    section.ForEachBut(leftOut, [&fold](CElement& e) { fold.Add(e); });
    return fold.Borders(allInstances, boardMargins);
}

native::SectionRecord RecordOf(const Section& section, bool current, std::span<const int> leftOut)
{
    native::SectionRecord r;
    r.name = section.getName();
    r.visible = section.IsVisible();
    r.current = current;
    r.locked = section.IsLocked();
    r.hasAutoInstances = true;
    r.rows = section.GetRows();
    r.columns = section.GetColumns();
    for (int i = 0; i < section.GetInstanceCount(); ++i) {
        const CInstance& instance = section.GetInstance(i);
        r.instances.push_back({instance.angle, instance.dx, instance.dy});
    }
    // All records into one buffer, each record a view of its stretch.
    platform::BinaryWriter out;
    std::vector<qsizetype> ends;
    section.ForEachBut(leftOut, [&](CElement& e) {
        e.Save(out);
        r.elements.push_back({e.GetTypeId(), QByteArray()});
        ends.push_back(out.data().size());
    });
    r.elementBytes = out.take();
    qsizetype from = 0;
    for (std::size_t i = 0; i < ends.size(); ++i) {
        r.elements[i].bytes = QByteArray::fromRawData(r.elementBytes.constData() + from, ends[i] - from);
        from = ends[i];
    }
    return r;
}

// The file of the drawing without what is left out.
QByteArray WriteDrawingFile(Drawing& drawing, const LeftOut& leftOut)
{
    native::Drawing d;
    d.identification = kIdentification;
    d.version = native::kFormatVersion;
    // A load turns every instance about the middle of its section's
    // elements as saved; edits since the layout was made, and the elements
    // the file leaves out, may have moved that middle. For the header's
    // extents and the records, each instance takes that middle with the
    // offset that leaves it where it lies, so that the file opens as the
    // drawing shows; then the instances are put back as they were.
    // They are put back also when the memory runs out on the way.
    const auto& sections = drawing.Sections();
    std::vector<CInstance> kept;
    for (const auto& s : sections) {
        for (int k = 0; k < s->GetInstanceCount(); ++k)
            kept.push_back(s->GetInstance(k));
    }
    const auto putBack = [&] {
        auto next = kept.cbegin();
        for (const auto& s : sections) {
            for (int k = 0; k < s->GetInstanceCount(); ++k)
                s->GetInstance(k) = *next++;
        }
    };
    try {
        std::vector<SectionBorders> visible;
        for (std::size_t i = 0; i < sections.size(); ++i) {
            Section& s = *sections[i];
            const SectionBorders own = KeptBorders(s, leftOut.ElementsOf(i), false, false, true);
            s.KeepInstancesAboutCenter(own);
            s.SetCenterOfInstances(own); // and the identity flags cleared, as a load does
            if (s.IsVisible())
                visible.push_back(KeptBorders(s, leftOut.ElementsOf(i), true, true, false)); // all 0 when empty
        }
        Drawing::UniteBorders(visible, d.left, d.top, d.right, d.bottom);
        for (std::size_t i = 0; i < sections.size(); ++i) {
            const Section& s = *sections[i];
            d.sections.push_back(RecordOf(s, &s == drawing.GetCurrentSection(), leftOut.ElementsOf(i)));
        }
    } catch (...) {
        putBack();
        throw;
    }
    putBack();
    platform::BinaryWriter variables;
    (void)drawing.Variables().Save(variables); // the whole table: no index to fail on
    d.variableBlock = variables.take();
    platform::BinaryWriter nodes;
    drawing.Nodes().Save(nodes, leftOut.nodes);
    d.nodeBlock = nodes.take();
    return native::WriteDrawing(d);
}

} // namespace

QByteArray CMorvekDoc::WriteFile()
{
    // What Edit > Delete Idle Nodes would remove, and the dimensions that
    // measure nothing, which the file reader drops, are left out of the file
    // and stay in the drawing: undo and redo steps may still name those
    // nodes and elements, so the save changes neither the drawing nor its
    // steps.
    LeftOut leftOut;
    leftOut.nodes = FindNodesLeftOutOfFile(drawing_);
    for (const auto& s : drawing_.Sections()) {
        std::vector<int>& elements = leftOut.elements.emplace_back();
        for (auto it = s->begin(); it.NotEqual(s->end()); it.Next()) {
            if (s->IsLeftOutOfFile(*it.Get()))
                elements.push_back(it.GetIndex());
        }
    }
    return WriteDrawingFile(drawing_, leftOut);
}

QByteArray CMorvekDoc::WriteDrawing()
{
    return WriteDrawingFile(drawing_, LeftOut());
}

bool CMorvekDoc::LoadFileTaking(const QString& fileName, QByteArray&& bytes, QString* error)
{
    QByteArray spent = std::move(bytes);
    if (!spent.isDetached()) // shared with a holder that reads them after
        return LoadFile(fileName, QByteArrayView(spent), error);
    char* const data = spent.data();
    const auto giveBack = [data](qsizetype upTo) { platform::releasePages(data, static_cast<std::size_t>(upTo)); };
    return LoadBytes(fileName, spent, error, giveBack);
}

bool CMorvekDoc::LoadFile(const QString& fileName, QByteArrayView bytes, QString* error)
{
    return LoadBytes(fileName, bytes, error, {});
}

bool CMorvekDoc::LoadBytes(const QString& fileName, QByteArrayView bytes, QString* error,
                           std::function<void(qsizetype)> bytesRead)
{
    QString reason;
    // The elements made and settled here count once for the views.
    std::optional<ElementChangeBatch> batch(std::in_place);
    (void)drawing_.Nodes().SetCacheValid(false);
    loadRefused_ = false;
    imported_ = false;
    importNotes_.clear();

    const exchange::Format& format = exchange::FormatOf(fileName, bytes);
    const bool foreign = format.id != exchange::FormatId::Native && format.id != exchange::FormatId::Standard;
    if (format.id == exchange::FormatId::Standard)
        loadedFromStandard_ = true;
    // What the formats built from other drawing files ask of this document.
    class Host final : public exchange::LoadHost {
    public:
        explicit Host(CMorvekDoc& doc) : doc_(doc) {}
        void SetStandardDimensions(double a, double b, double h, double matThick) override
        {
            doc_.SetStandardDimensions(a, b, h, matThick);
        }
        bool MergeComponent(const QString& path, const QString& prefix, const SpecStandardComponent& component) override
        {
            return doc_.MergeDrawing(path, FormulaTable::MergeRename, prefix, &component);
        }

    private:
        CMorvekDoc& doc_;
    } host(*this);
    exchange::LoadJob job{fileName, bytes, drawing_, options_, &host};
    job.bytesRead = std::move(bytesRead);
    bool loaded = false;
    // A file too large for the memory there is stops the load, not the
    // program: what was built goes, and the user is told how large it was.
    try {
        loaded = format.load(job, &reason);
    } catch (const std::bad_alloc&) {
        qint64 built = 0;
        for (const auto& s : drawing_.Sections())
            built += s->GetSlotsInUse();
        reason = exchange::TooLargeText(QStringLiteral("open"), std::max(built, job.expectedElements), bytes.size());
        loaded = false;
    }
    importNotes_ = std::move(job.notes);
    if (loaded && foreign && !job.importCancelled && !exchange::HasFigures(*drawing_.GetCurrentSection())) {
        loaded = false;
        reason = exchange::NoFiguresText(fileName);
        if (!importNotes_.isEmpty())
            reason += QLatin1Char('\n') + importNotes_.join(QLatin1Char('\n'));
        importNotes_.clear();
    }

    // Another program's file, known by its name or by its content, is never
    // the document's file: a save would write a drawing over it.
    const bool otherProgram = foreign && format.id != exchange::FormatId::OldText;
    imported_ = loaded && (docpath::IsForeignDrawing(fileName) || otherProgram);
    if (!loaded) {
        loadRefused_ = true;
        ResetAfterFailedLoad();
        if (error)
            *error = reason;
    }
    // A drawing file's elements were recalculated as they were built, on
    // these very nodes; every other way in recalculates them here, but for
    // a DXF import that left them settled.
    const bool settled = loaded && format.id == exchange::FormatId::Dxf && job.settled;
    if (!settled && (!loaded || format.id != exchange::FormatId::Native))
        drawing_.UpdateAllElements();
    // A drawing file read whole, or a DXF import left settled, in which no
    // node met a loop of references keeps the positions it was built on:
    // nothing has moved a node since.
    const bool builtOnItsNodes = loaded && (format.id == exchange::FormatId::Native || settled);
    if (!builtOnItsNodes || drawing_.Nodes().ReferenceLoopNode() >= 0)
        (void)drawing_.Nodes().SetCacheValid(false);
    // A drawing file read whole had most bridges laid out as it was built,
    // and says which are left.
    if (!settled && loaded && job.bridgesLeft) {
        for (CElement* e : *job.bridgesLeft)
            e->RefreshBridges();
    } else if (!settled) {
        drawing_.RefreshAllBridges();
    }
    batch.reset();
    if (loaded && !importNotes_.isEmpty())
        (void)platform::ask(importNotes_.join(QLatin1Char('\n')), QString(), platform::PromptButtons::Ok,
                            platform::PromptIcon::Information);
    return loaded;
}
