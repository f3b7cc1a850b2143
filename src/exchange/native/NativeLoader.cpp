#include "exchange/native/NativeLoader.h"

#include "drawing/Drawing.h"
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
#include "exchange/native/ElementLayout.h"
#include "exchange/native/NativeDrawing.h"
#include "formula/SpecStandardComponent.h"
#include "formula/VariableList.h"
#include "options/LanguageTable.h"
#include "platform/BinaryStream.h"
#include "platform/CFormat.h"
#include "platform/Prompt.h"
#include "section/Section.h"

#include <new>
#include <utility>
#include <vector>

namespace native {

namespace {

// An element of that class read from the record on the drawing's nodes;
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

// The element of a record, made on the drawing's nodes; null, with the
// reason, for a type this program does not build yet or a record that names
// nodes the drawing lacks. The record's node indices count from nodeBase.
std::unique_ptr<CElement> ElementOf(const ElementRecord& record, int version, NodeTable& nodes, COptions* options,
                                    int nodeBase, QString* error)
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
                     .arg(ElementTypePhrase(record.typeId))
                     .arg(ElementTypeNumber(record.typeId));
        return nullptr;
    }
    if (!element || !in.atEnd()) {
        *error = QStringLiteral("damaged %1 record: %2")
                     .arg(ElementTypeName(record.typeId), in.ok() ? QStringLiteral("bytes left over") : in.error());
        return nullptr;
    }
    return element;
}

// Appends the file's sections to the drawing, their names after the prefix
// and their node indices counted from nodeBase. With ownBorders, the borders
// of each section read (as Section::GatherOwnBorders adds them up) are
// appended there.
bool ReadSections(const native::Drawing& file, ::Drawing& drawing, COptions* options, const QString& prefix,
                  int nodeBase, QString* error, std::vector<SectionBorders>* ownBorders = nullptr)
{
    for (const SectionRecord& record : file.sections) {
        // A drawing read whole (its borders gathered) keeps the node
        // positions its elements are built on from one section to the next
        // while no node has met a loop of references: a loop-free position
        // is the same whichever node is worked out first.
        const bool keep = ownBorders != nullptr && drawing.Nodes().ReferenceLoopNode() < 0;
        Section* section = drawing.AppendSection(prefix + record.name, keep);
        if (section == nullptr) { // the reader refuses more sections already
            *error = QStringLiteral("more than %1 sections").arg(::Drawing::kMaxSections);
            return false;
        }
        section->SetVisible(record.visible);
        section->SetLocked(record.locked);
        if (record.hasAutoInstances) {
            section->GetRows() = record.rows;
            section->GetColumns() = record.columns;
        }
        section->ClearInstances();
        for (const InstanceRecord& r : record.instances)
            section->NewInstance(r.dx, r.dy, r.angle);
        SectionBorders own;
        bool first = true;
        section->ReserveSlots(static_cast<int>(record.elements.size()));
        for (const ElementRecord& e : record.elements) {
            std::unique_ptr<CElement> element = ElementOf(e, file.version, drawing.Nodes(), options, nodeBase, error);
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
        if (record.current || drawing.GetCurrentSection() == nullptr || !prefix.isEmpty()) // a merged one is current in turn
            drawing.SetCurrent(section);
    }
    if (drawing.Sections().empty()) {
        // A drawing must keep one section to work on.
        drawing.SetCurrent(drawing.AppendSection(Translate(::Drawing::kTextNewSection)));
    }
    return true;
}

// The drawing becomes the file read, its nodes those made as it was read.
bool ReadWholeDrawing(const native::Drawing& file, exchange::LoadJob& job, QString* error, LoadedNodes& nodes)
{
    ::Drawing& drawing = job.drawing;
    drawing.ClearSections();
    drawing.Variables().Clear();
    drawing.SetFileVersion(file.version);

    platform::BinaryReader variables(file.variableBlock);
    if (!drawing.Variables().Load(variables)) {
        // The native reader has checked the block; this is one it let
        // through and the table refused.
        *error = variables.error();
        return false;
    }
    // Checked whole by the native reader.
    drawing.Nodes().Load(file.nodes, std::move(nodes));
    // A drawing without its origin node gets one again.
    drawing.EnsureOriginNode();
    job.expectedElements = 0;
    for (const SectionRecord& record : file.sections)
        job.expectedElements += static_cast<qint64>(record.elements.size());
    if (job.expectedElements > exchange::kMaxLoadElements) {
        *error = QStringLiteral("the drawing holds %1 elements, more than the %2 a drawing may take")
                     .arg(job.expectedElements)
                     .arg(exchange::kMaxLoadElements);
        return false;
    }
    // Each section's borders are gathered as its elements are built, while
    // they and their nodes are at hand.
    std::vector<SectionBorders> borders;
    if (!ReadSections(file, drawing, job.options, QString(), 0, error, &borders))
        return false;
    for (size_t i = 0; i < drawing.Sections().size(); ++i) {
        if (i < borders.size())
            drawing.Sections()[i]->SetCenterOfInstances(borders[i]);
        else
            (void)drawing.Sections()[i]->SetCenterOfInstances(); // the section a drawing without any gets; always true
    }
    return true;
}

// Nodes of a kind this program does not know stand at the origin; the
// user is told once how many there are.
void TellUnknownNodeKinds(int64_t unknown)
{
    if (unknown > 0)
        (void)platform::ask(platform::cformat(Translate(kTextUnknownNodeKinds).toUtf8().constData(), unknown),
                            QString(), platform::PromptButtons::Ok, platform::PromptIcon::Warning); // Ok only
}

bool Open(exchange::LoadJob& job, QString* error)
{
    // The nodes are made as their records are read, and the records
    // point into the caller's bytes: nothing is held twice.
    native::Drawing file;
    LoadedNodes nodes(job.drawing.Nodes());
    ReadOptions options;
    options.borrowBytes = true;
    options.nodes = &nodes;
    const bool loaded = ReadDrawing(job.bytes, file, error, options) && ReadWholeDrawing(file, job, error, nodes);
    if (loaded)
        TellUnknownNodeKinds(nodes.UnknownKinds()); // the origin node a load may add is known
    return loaded;
}

// The file's variables and nodes merged and its sections appended with their
// node indices moved past the drawing's own nodes; when a section cannot be
// read, the variables, nodes and sections are put back as they were.
bool Merge(exchange::LoadJob& job, const MergeInto& into, QString* message)
{
    const QString& path = job.fileName;
    ::Drawing& target = job.drawing;
    const QString& prefix = into.prefix;
    const SpecStandardComponent* const component = into.component;
    QString error;
    native::Drawing drawing;
    bool read = false;
    try {
        read = ReadDrawing(job.bytes, drawing, &error);
    } catch (const std::bad_alloc&) {
        drawing = native::Drawing();
        error = exchange::TooLargeText(QStringLiteral("merge"), 0, job.bytes.size());
    }
    if (!read) {
        *message = QStringLiteral("%1 cannot be merged: %2").arg(path, error);
        return false;
    }
    const int before = target.GetSectionCount();
    if (before + static_cast<int>(drawing.sections.size()) > ::Drawing::kMaxSections) {
        *message = QStringLiteral("%1 cannot be merged: the drawing would have more than %2 layers")
                       .arg(path)
                       .arg(::Drawing::kMaxSections);
        return false;
    }

    int mergeMode = into.mode;
    if (mergeMode == FormulaTable::MergeNothing) {
        const auto answer = platform::ask(Translate(kTextMergeVariables), QString(), platform::PromptButtons::YesNo,
                                          platform::PromptIcon::Question);
        mergeMode = answer == platform::PromptResult::Yes ? FormulaTable::MergeOverwrite : FormulaTable::MergeRename;
    }
    // The variables as they are, to put back when the merge fails after
    // they were merged: a failed merge changes nothing.
    platform::BinaryWriter ownVariables;
    (void)target.Variables().Save(ownVariables); // the whole table always saves
    const int ownNodes = target.Nodes().GetCount();
    Section* const current = target.GetCurrentSection();
    const auto undo = [&](const QString& why) {
        // The layers first: their elements stand on the merged nodes.
        while (target.GetSectionCount() > before)
            target.DeleteSection(target.GetSectionCount() - 1);
        target.SetCurrent(current);
        target.Nodes().DropAppended(ownNodes);
        target.Variables().Clear();
        platform::BinaryReader saved(ownVariables.data());
        (void)target.Variables().Load(saved); // written just now: it reads back
        (void)target.Nodes().SetCacheValid(false);
        *message = QStringLiteral("%1 cannot be merged: %2").arg(path, why);
        return false;
    };

    const auto merge = [&] {
        VariableList renames;
        platform::BinaryReader variables(drawing.variableBlock);
        platform::BinaryReader nodes(drawing.nodeBlock);
        if (!target.Variables().Import(variables, prefix, mergeMode, renames, component))
            return undo(variables.error());
        int nodeBase = -1;
        if (component != nullptr) {
            // The component's nodes turn about its place in the standard.
            QString centerX, centerY, angle;
            target.Nodes().OriginRotation(centerX, centerY, angle);
            const bool applying = target.Nodes().IsApplyingOriginRotation();
            target.Nodes().SetOriginRotation(component->x, component->y, component->rotation);
            target.Nodes().SetApplyOriginRotation(true);
            nodeBase = target.Nodes().Append(nodes, mergeMode, renames);
            target.Nodes().SetOriginRotation(centerX, centerY, angle);
            target.Nodes().SetApplyOriginRotation(applying);
        } else {
            nodeBase = target.Nodes().Append(nodes, mergeMode, renames);
        }
        if (nodeBase < 0)
            return undo(QStringLiteral("its nodes do not fit into this drawing"));
        if (!ReadSections(drawing, target, job.options, prefix, nodeBase, &error))
            return undo(error);
        for (int n = before; n < target.GetSectionCount(); ++n)
            (void)target.GetSection(n)->SetCenterOfInstances(); // always true
        return true;
    };
    // A drawing too large for the memory there is stops the merge, not the
    // program: what was merged goes again.
    try {
        return merge();
    } catch (const std::bad_alloc&) {
        qint64 elements = 0;
        for (const SectionRecord& section : drawing.sections)
            elements += static_cast<qint64>(section.elements.size());
        return undo(exchange::TooLargeText(QStringLiteral("merge"), elements, job.bytes.size()));
    }
}

} // namespace

bool Load(exchange::LoadJob& job, QString* error, const MergeInto* merge)
{
    return merge == nullptr ? Open(job, error) : Merge(job, *merge, error);
}

} // namespace native
