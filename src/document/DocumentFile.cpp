// The drawing file of a document: the whole ".n" file written from the
// document, and a file's bytes read into it. The bytes are checked whole by
// the native reader before anything of the document changes; only then are
// the variables, nodes, sections and elements built from the records.
#include "document/MorvekDoc.h"

#include "document/DocumentPaths.h"
#include "document/GeneralLoader.h"

#include "edit/IdleNodes.h"
#include "element/Arc.h"
#include "element/BobstAsm.h"
#include "element/BobstHoles.h"
#include "element/Cuir.h"
#include "element/Element.h"
#include "element/Ellipse.h"
#include "element/Holder.h"
#include "element/Line.h"
#include "element/Martin.h"
#include "element/Measure.h"
#include "element/NodePoint.h"
#include "element/SideSymbol.h"
#include "element/Spline.h"
#include "element/Text.h"
#include "element/Wood.h"
#include "section/Section.h"
#include "exchange/FormatTable.h"
#include "exchange/native/ElementLayout.h"
#include "exchange/native/NativeDrawing.h"
#include "options/LanguageTable.h"
#include "platform/BinaryStream.h"
#include "platform/CFormat.h"
#include "platform/Prompt.h"

#include <algorithm>
#include <new>
#include <optional>
#include <utility>
#include <vector>

namespace {

// The identification text of the header; readers do not look at it.
const QString kIdentification = QStringLiteral("MorvekXP drawing");

native::SectionRecord RecordOf(const Section& section, bool current)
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
    for (auto it = section.begin(); it.NotEqual(section.end()); it.Next()) {
        it.Get()->Save(out);
        r.elements.push_back({it.Get()->GetTypeId(), QByteArray()});
        ends.push_back(out.data().size());
    }
    r.elementBytes = out.take();
    qsizetype from = 0;
    for (std::size_t i = 0; i < ends.size(); ++i) {
        r.elements[i].bytes = QByteArray::fromRawData(r.elementBytes.constData() + from, ends[i] - from);
        from = ends[i];
    }
    return r;
}

// An element of that class read from the record on the document's nodes;
// null when its own Load refuses the record.
template <typename Class>
std::unique_ptr<CElement> Loaded(platform::BinaryReader& in, int version, NodeTable& nodes, COptions* options,
                                 int nodeBase)
{
    auto element = std::make_unique<Class>(&nodes, options, 0);
    if (!element->Load(in, version, nodeBase))
        return nullptr;
    return element;
}

// The element of a record, made on the document's nodes; null, with the
// reason, for a type this program does not build yet or a record that names
// nodes the drawing lacks. The record's node indices count from nodeBase.
std::unique_ptr<CElement> ElementOf(const native::ElementRecord& record, int version, NodeTable& nodes,
                                    COptions* options, int nodeBase, QString* error)
{
    platform::BinaryReader in(record.bytes);
    (void)in.readInt32(); // the type id, known already
    std::unique_ptr<CElement> element;
    switch (record.typeId) {
    case ElementTypeId::Line: element = Loaded<CLine>(in, version, nodes, options, nodeBase); break;
    case ElementTypeId::Arc: element = Loaded<CArc>(in, version, nodes, options, nodeBase); break;
    case ElementTypeId::Ellipse: element = Loaded<CEllipse>(in, version, nodes, options, nodeBase); break;
    case ElementTypeId::Text: element = Loaded<CText>(in, version, nodes, options, nodeBase); break;
    case ElementTypeId::Measure: element = Loaded<CMeasure>(in, version, nodes, options, nodeBase); break;
    case ElementTypeId::Spline: element = Loaded<CSpline>(in, version, nodes, options, nodeBase); break;
    case ElementTypeId::Cuir: element = Loaded<CCuir>(in, version, nodes, options, nodeBase); break;
    case ElementTypeId::Holder: element = Loaded<CHolder>(in, version, nodes, options, nodeBase); break;
    case ElementTypeId::SeparationRule: element = Loaded<CSeparationRule>(in, version, nodes, options, nodeBase); break;
    case ElementTypeId::StripperWood: element = Loaded<CStripperWood>(in, version, nodes, options, nodeBase); break;
    case ElementTypeId::BobstAsm: element = Loaded<CBobstAsm>(in, version, nodes, options, nodeBase); break;
    case ElementTypeId::Bobst: element = Loaded<CBobst>(in, version, nodes, options, nodeBase); break;
    case ElementTypeId::Martin: element = Loaded<CMartin>(in, version, nodes, options, nodeBase); break;
    case ElementTypeId::BobstSP: element = Loaded<CBobstSP>(in, version, nodes, options, nodeBase); break;
    case ElementTypeId::Wood: element = Loaded<CWood>(in, version, nodes, options, nodeBase); break;
    default:
        *error = QStringLiteral("the drawing holds %1 element (type %2), which this version cannot load yet")
                     .arg(native::ElementTypePhrase(record.typeId))
                     .arg(ElementTypeNumber(record.typeId));
        return nullptr;
    }
    if (!element || !in.atEnd()) {
        *error = QStringLiteral("damaged %1 record: %2")
                     .arg(native::ElementTypeName(record.typeId),
                          in.ok() ? QStringLiteral("bytes left over") : in.error());
        return nullptr;
    }
    return element;
}

} // namespace

QByteArray CMorvekDoc::WriteFile()
{
    UndoTransaction tx(drawing_.Undo(), kTextSaveCleanup, drawing_.GetCurrentSection());
    DeleteIdleNodes(drawing_, -1, tx);
    tx.commit();
    return WriteDrawing();
}

QByteArray CMorvekDoc::WriteDrawing()
{
    native::Drawing d;
    d.identification = kIdentification;
    d.version = native::kFormatVersion;
    // The header holds the extents the file opens with. A load turns every
    // instance about the middle of its section's elements as saved; edits
    // since the drawing was opened (the save's own clean-up among them) may
    // have moved that middle, so the instances are turned about it for the
    // extents only and then put back as they were.
    std::vector<CInstance> kept;
    for (const auto& s : drawing_.Sections()) {
        for (int i = 0; i < s->GetInstanceCount(); ++i)
            kept.push_back(s->GetInstance(i));
        (void)s->SetCenterOfInstances(); // always true
    }
    drawing_.GetExtents(d.left, d.top, d.right, d.bottom, true, true);
    auto next = kept.cbegin();
    for (const auto& s : drawing_.Sections()) {
        for (int i = 0; i < s->GetInstanceCount(); ++i)
            s->GetInstance(i) = *next++;
    }
    platform::BinaryWriter variables;
    (void)drawing_.Variables().Save(variables); // the whole table: no index to fail on
    d.variableBlock = variables.take();
    platform::BinaryWriter nodes;
    drawing_.Nodes().Save(nodes);
    d.nodeBlock = nodes.take();
    for (const auto& s : drawing_.Sections())
        d.sections.push_back(RecordOf(*s, s.get() == drawing_.GetCurrentSection()));
    return native::WriteDrawing(d);
}

bool CMorvekDoc::LoadFile(const QString& fileName, QByteArrayView bytes, QString* error)
{
    QString reason;
    // The elements made and settled here count once for the views.
    std::optional<ElementChangeBatch> batch(std::in_place);
    (void)drawing_.Nodes().SetCacheValid(false);
    loadRefused_ = false;
    imported_ = false;
    importChoseNothing_ = false;
    importNotes_.clear();

    const exchange::Format& format = exchange::FormatOf(fileName, bytes);
    bool loaded = false;
    expectedElements_ = 0;
    bool foreign = true;
    // A file too large for the memory there is stops the load, not the
    // program: what was built goes, and the user is told how large it was.
    try {
        loaded = LoadByFormat(format, fileName, bytes, &reason, foreign);
    } catch (const std::bad_alloc&) {
        qint64 built = 0;
        for (const auto& s : drawing_.Sections())
            built += s->GetSlotsInUse();
        reason = TooLargeText(QStringLiteral("open"), std::max(built, expectedElements_), bytes.size());
        loaded = false;
    }
    if (loaded && foreign && !importChoseNothing_ && !HasFigures(*drawing_.GetCurrentSection())) {
        loaded = false;
        reason = NoFiguresText(fileName);
        if (!importNotes_.isEmpty())
            reason += QLatin1Char('\n') + importNotes_.join(QLatin1Char('\n'));
        importNotes_.clear();
    }

    imported_ = loaded && docpath::IsForeignDrawing(fileName);
    if (!loaded) {
        loadRefused_ = true;
        ResetAfterFailedLoad();
        if (error)
            *error = reason;
    }
    // A drawing file's elements were recalculated as they were built, on
    // these very nodes; every other way in recalculates them here, but for
    // a DXF import that left them settled.
    const bool settled = loaded && format.id == exchange::FormatId::Dxf && importSettled_;
    if (!settled && (!loaded || format.id != exchange::FormatId::Native))
        drawing_.UpdateAllElements();
    // A drawing file read whole, or a DXF import left settled, in which no
    // node met a loop of references keeps the positions it was built on:
    // nothing has moved a node since.
    const bool builtOnItsNodes = loaded && (format.id == exchange::FormatId::Native || settled);
    if (!builtOnItsNodes || drawing_.Nodes().ReferenceLoopNode() >= 0)
        (void)drawing_.Nodes().SetCacheValid(false);
    if (!settled)
        drawing_.RefreshAllBridges();
    batch.reset();
    if (loaded && !importNotes_.isEmpty())
        (void)platform::ask(importNotes_.join(QLatin1Char('\n')), QString(), platform::PromptButtons::Ok,
                            platform::PromptIcon::Information);
    return loaded;
}

bool CMorvekDoc::LoadByFormat(const exchange::Format& format, const QString& fileName, QByteArrayView bytes,
                              QString* error, bool& foreign)
{
    QString& reason = *error;
    bool loaded = false;
    foreign = true;
    switch (format.id) {
    case exchange::FormatId::Native: {
        foreign = false;
        // The nodes are made as their records are read, and the records
        // point into the caller's bytes: nothing is held twice.
        native::Drawing drawing;
        LoadedNodes nodes(drawing_.Nodes());
        native::ReadOptions options;
        options.borrowBytes = true;
        options.nodes = &nodes;
        loaded = native::ReadDrawing(bytes, drawing, &reason, options)
                 && ReadFormatFFFF(drawing, &reason, &nodes);
        if (loaded)
            TellUnknownNodeKinds(nodes.UnknownKinds()); // the origin node a load may add is known
        break;
    }
    case exchange::FormatId::Standard:
        foreign = false;
        loadedFromStandard_ = true;
        loaded = LoadExtendedStandard(fileName, bytes, &reason);
        break;
    case exchange::FormatId::Dxf: loaded = ImportDxf(fileName, bytes, &reason); break;
    case exchange::FormatId::Cf2: loaded = ImportCf2(fileName, bytes, &reason); break;
    case exchange::FormatId::Dd3: loaded = ImportDd3(fileName, bytes, &reason); break;
    case exchange::FormatId::Hpgl: loaded = ImportHpgl(fileName, bytes, &reason); break;
    case exchange::FormatId::OldText: loaded = ReadOldFormat(fileName, bytes, &reason); break;
    }
    return loaded;
}

// Nodes of a kind this program does not know stand at the origin; the
// user is told once how many there are.
void CMorvekDoc::TellUnknownNodeKinds(int64_t unknown)
{
    if (unknown > 0)
        (void)platform::ask(platform::cformat(Translate(kTextUnknownNodeKinds).toUtf8().constData(), unknown),
                            QString(), platform::PromptButtons::Ok, platform::PromptIcon::Warning); // Ok only
}

bool CMorvekDoc::HasFigures(Section& section)
{
    return section.begin().NotEqual(section.end());
}

QString CMorvekDoc::TooLargeText(const QString& action, qint64 elements, qsizetype fileBytes)
{
    if (elements > 0)
        return QStringLiteral("the drawing is too large to %1: about %2 elements").arg(action).arg(elements);
    // Nothing was counted yet: the file's size is what is known.
    return QStringLiteral("the drawing is too large to %1: its file of %2 bytes does not fit in memory")
        .arg(action)
        .arg(fileBytes);
}

QString CMorvekDoc::NoFiguresText(const QString& fileName)
{
    return platform::cformat(Translate(kTextNoFigures).toUtf8().constData(), fileName);
}

void CMorvekDoc::NoteRefused(int refused)
{
    if (refused > 0)
        importNotes_ << platform::cformat(Translate(kTextValuesOutOfRange).toUtf8().constData(), refused);
}

void CMorvekDoc::NoteImport(const general_loader& loader)
{
    NoteRefused(loader.Refused());
    if (loader.Clamped() > 0)
        importNotes_ << platform::cformat(Translate(kTextLineTypesClamped).toUtf8().constData(), loader.Clamped());
}

bool CMorvekDoc::ReadFormatFFFF(const native::Drawing& drawing, QString* error, LoadedNodes* nodes)
{
    drawing_.ClearSections();
    drawing_.Variables().Clear();
    drawing_.SetFileVersion(drawing.version);

    platform::BinaryReader variables(drawing.variableBlock);
    if (!drawing_.Variables().Load(variables)) {
        // The native reader has checked the block; this is one it let
        // through and the table refused.
        *error = variables.error();
        return false;
    }
    // Checked whole by the native reader.
    if (nodes != nullptr)
        drawing_.Nodes().Load(drawing.nodes, std::move(*nodes));
    else
        drawing_.Nodes().Load(drawing.nodes);
    // A drawing without its origin node gets one again.
    drawing_.EnsureOriginNode();
    expectedElements_ = 0;
    for (const native::SectionRecord& record : drawing.sections)
        expectedElements_ += static_cast<qint64>(record.elements.size());
    if (expectedElements_ > kMaxLoadElements) {
        *error = QStringLiteral("the drawing holds %1 elements, more than the %2 a drawing may take")
                     .arg(expectedElements_)
                     .arg(kMaxLoadElements);
        return false;
    }
    // Each section's borders are gathered as its elements are built, while
    // they and their nodes are at hand.
    std::vector<SectionBorders> borders;
    if (!ReadSections(drawing, QString(), 0, error, &borders))
        return false;
    for (size_t i = 0; i < drawing_.Sections().size(); ++i) {
        if (i < borders.size())
            drawing_.Sections()[i]->SetCenterOfInstances(borders[i]);
        else
            (void)drawing_.Sections()[i]->SetCenterOfInstances(); // the section a drawing without any gets; always true
    }
    return true;
}

bool CMorvekDoc::ReadSections(const native::Drawing& drawing, const QString& prefix, int nodeBase, QString* error,
                              std::vector<SectionBorders>* ownBorders)
{
    for (const native::SectionRecord& record : drawing.sections) {
        // A drawing read whole (its borders gathered) keeps the node
        // positions its elements are built on from one section to the next
        // while no node has met a loop of references: a loop-free position
        // is the same whichever node is worked out first.
        const bool keep = ownBorders != nullptr && drawing_.Nodes().ReferenceLoopNode() < 0;
        Section* section = drawing_.AppendSection(prefix + record.name, keep);
        if (section == nullptr) { // the reader refuses more sections already
            *error = QStringLiteral("more than %1 sections").arg(Drawing::kMaxSections);
            return false;
        }
        section->SetVisible(record.visible);
        section->SetLocked(record.locked);
        if (record.hasAutoInstances) {
            section->GetRows() = record.rows;
            section->GetColumns() = record.columns;
        }
        section->ClearInstances();
        for (const native::InstanceRecord& r : record.instances)
            section->NewInstance(r.dx, r.dy, r.angle);
        SectionBorders own;
        bool first = true;
        for (const native::ElementRecord& e : record.elements) {
            std::unique_ptr<CElement> element = ElementOf(e, drawing.version, drawing_.Nodes(), options_, nodeBase, error);
            if (!element) {
                *error = QStringLiteral("section \"%1\": %2").arg(record.name, *error);
                return false;
            }
            if (const auto* m = element->GetTypeId() == ElementTypeId::Measure
                                    ? dynamic_cast<const CMeasure*>(element.get())
                                    : nullptr;
                m && Section::MeasuresOnePoint(m->GetP1(), m->GetP2(), m->GetInstances()))
                continue; // read whole, but it measures nothing
            // A line's and an arc's Load leave them recalculated on these
            // nodes already: again would change nothing.
            if (e.typeId != ElementTypeId::Line && e.typeId != ElementTypeId::Arc)
                element->Recalculate();
            CElement& built = *element;
            (void)section->AddBuilt(std::move(element)); // the slot is not needed
            if (ownBorders)
                Section::GatherOwnBorders(own, first, built);
        }
        if (ownBorders)
            ownBorders->push_back(own);
        if (record.current || drawing_.GetCurrentSection() == nullptr || !prefix.isEmpty()) // a merged one is current in turn
            drawing_.SetCurrent(section);
    }
    if (drawing_.Sections().empty()) {
        // A drawing must keep one section to work on.
        drawing_.SetCurrent(drawing_.AppendSection(Translate(Drawing::kTextNewSection)));
    }
    return true;
}
