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
#include "element/NodeTable.h"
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
#include "platform/PooledRun.h"
#include "platform/Prompt.h"
#include "section/Section.h"

#include <new>
#include <utility>
#include <vector>

namespace native {

namespace {

// The element made, read from the record on the drawing's nodes; null when
// its own Load refuses the record. The record's node indices count from
// nodeBase.
template <typename Class>
std::unique_ptr<CElement> LoadedInto(std::unique_ptr<Class> element, platform::BinaryReader& in, int version,
                                     int nodeBase)
{
    if (!element->Load(in, version, nodeBase))
        return nullptr;
    return element;
}

// An element of that class read from the record.
template <typename Class>
std::unique_ptr<CElement> Loaded(platform::BinaryReader& in, int version, NodeTable& nodes, COptions* options,
                                 int nodeBase)
{
    return LoadedInto(std::make_unique<Class>(&nodes, options, 0), in, version, nodeBase);
}

// The reason a record that was read whole cannot be built.
QString DamagedRecordText(ElementTypeId typeId, const platform::BinaryReader& in)
{
    return QStringLiteral("damaged %1 record: %2")
        .arg(ElementTypeName(typeId), in.ok() ? QStringLiteral("bytes left over") : in.error());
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
        *error = DamagedRecordText(record.typeId, in);
        return nullptr;
    }
    return element;
}

// Builds the file's sections into the drawing one after the other, their
// names after the prefix and their node indices counted from nodeBase. With
// ownBorders, the borders of each section built (as
// Section::GatherOwnBorders adds them up) are appended there; with
// bridgesLeft as well, the bridges of the elements are laid out as they are
// built where that gives what the open's closing pass would, and the others
// are appended there in table order (LoadJob::bridgesLeft).
class SectionBuilder {
public:
    SectionBuilder(::Drawing& drawing, COptions* options, const QString& prefix, int nodeBase,
                   std::vector<SectionBorders>* ownBorders, std::vector<CElement*>* bridgesLeft = nullptr)
        : drawing_(drawing), options_(options), prefix_(prefix), nodeBase_(nodeBase), ownBorders_(ownBorders),
          bridgesLeft_(ownBorders != nullptr ? bridgesLeft : nullptr)
    {
    }

    ::Drawing& GetDrawing() const { return drawing_; }
    COptions* Options() const { return options_; }
    int NodeBase() const { return nodeBase_; }

    // A section of the record, to hold `count` elements; false, with the
    // reason, when the drawing takes no more sections.
    bool Begin(const SectionRecord& record, int32_t count, QString* error)
    {
        // A drawing read whole (its borders gathered) keeps the node
        // positions its elements are built on from one section to the next
        // while no node has met a loop of references: a loop-free position
        // is the same whichever node is worked out first.
        const bool keep = ownBorders_ != nullptr && drawing_.Nodes().ReferenceLoopNode() < 0;
        section_ = drawing_.AppendSection(prefix_ + record.name, keep);
        if (section_ == nullptr) { // the reader refuses more sections already
            *error = QStringLiteral("more than %1 sections").arg(::Drawing::kMaxSections);
            return false;
        }
        name_ = record.name;
        current_ = record.current;
        section_->SetVisible(record.visible);
        section_->SetLocked(record.locked);
        if (record.hasAutoInstances) {
            section_->GetRows() = record.rows;
            section_->GetColumns() = record.columns;
        }
        section_->ClearInstances();
        for (const InstanceRecord& r : record.instances)
            section_->NewInstance(r.dx, r.dy, r.angle);
        own_ = SectionBorders();
        first_ = true;
        section_->ReserveSlots(count);
        return true;
    }

    // The element built from a record of the section begun; false, with the
    // reason, for none.
    bool Add(std::unique_ptr<CElement> element, const QString& reason, QString* error)
    {
        if (!element)
            return Refuse(reason, error);
        const ElementTypeId type = element->GetTypeId();
        if (type == ElementTypeId::Measure && Section::MeasuresNothing(*element))
            return true; // read whole, but it measures nothing
        // A line's and an arc's Load leave them recalculated on these
        // nodes already: again would change nothing.
        if (type != ElementTypeId::Line && type != ElementTypeId::Arc)
            element->Recalculate();
        CElement& built = *element;
        if (type == ElementTypeId::Wood && section_->FirstDieBoardSlot() >= 0)
            return ReplaceBoard(std::move(element));
        (void)section_->AddBuilt(std::move(element)); // the slot is not needed
        if (ownBorders_)
            Section::GatherOwnBorders(own_, first_, built);
        if (bridgesLeft_)
            LayOutBridges(built, type);
        return true;
    }

    // The section begun holds its elements.
    void End()
    {
        if (ownBorders_)
            ownBorders_->push_back(own_);
        if (current_ || drawing_.GetCurrentSection() == nullptr || !prefix_.isEmpty()) // a merged one is current in turn
            drawing_.SetCurrent(section_);
    }

    // A drawing must keep one section to work on.
    void KeepOne()
    {
        if (drawing_.Sections().empty())
            drawing_.SetCurrent(drawing_.AppendSection(Translate(::Drawing::kTextNewSection)));
    }

private:
    // The ways out of Add that a drawing read whole rarely takes, apart,
    // so that its usual way stays short.
    [[gnu::cold]] [[gnu::noinline]] bool Refuse(const QString& reason, QString* error) const
    {
        *error = QStringLiteral("section \"%1\": %2").arg(name_, reason);
        return false;
    }

    // A layer holds one die board: a later one of the section takes the
    // place of the board read before, as a board added to a layer does.
    [[gnu::cold]] [[gnu::noinline]] bool ReplaceBoard(std::unique_ptr<CElement> board)
    {
        CElement* built = board.get();
        const std::unique_ptr<CElement> old = section_->ExchangeSlot(section_->FirstDieBoardSlot(), std::move(board));
        if (bridgesLeft_) {
            std::erase(*bridgesLeft_, old.get());
            bridgesLeft_->push_back(built);
        }
        return true;
    }

    // A line's or an arc's bridges are laid out now, while its record is
    // fresh, when its borders were just taken from the positions they are
    // laid out on (it is instanced and no placement is current) and no node
    // has met a loop of references since the positions were last dropped:
    // those positions are the ones the closing pass would read, worked out
    // from nodes outside every loop, and the pass would not work out any
    // other node for it. Every other element waits for the pass, which then
    // lays out those alone, in the order it would have met them.
    void LayOutBridges(CElement& built, ElementTypeId type)
    {
        const NodeTable& nodes = drawing_.Nodes();
        if ((type == ElementTypeId::Line || type == ElementTypeId::Arc) && built.GetNotInstanced() == 0
            && nodes.GetCurrentPlacement() == nullptr && nodes.ReferenceLoopNode() < 0)
            built.RefreshBridges();
        else
            bridgesLeft_->push_back(&built);
    }

    ::Drawing& drawing_;
    COptions* options_;
    QString prefix_;
    int nodeBase_;
    std::vector<SectionBorders>* ownBorders_;
    std::vector<CElement*>* bridgesLeft_;
    Section* section_ = nullptr;
    QString name_;
    bool current_ = false;
    SectionBorders own_;
    bool first_ = true;
};

// Appends the file's sections, read whole, to the drawing through the
// builder.
bool ReadSections(const native::Drawing& file, SectionBuilder& builder, QString* error)
{
    ::Drawing& drawing = builder.GetDrawing();
    for (const SectionRecord& record : file.sections) {
        if (!builder.Begin(record, static_cast<int32_t>(record.elements.size()), error))
            return false;
        for (const ElementRecord& e : record.elements) {
            QString reason;
            if (!builder.Add(ElementOf(e, file.version, drawing.Nodes(), builder.Options(), builder.NodeBase(), &reason),
                             reason, error))
                return false;
        }
        builder.End();
    }
    builder.KeepOne();
    return true;
}

// The drawing becomes the file as it is read: its variables and nodes when
// the first section begins, each element built from its record as the
// reader reaches it, on the nodes made as their records were read.
class WholeDrawingSink final : public ElementRecordSink {
public:
    WholeDrawingSink(exchange::LoadJob& job, LoadedNodes& nodes)
        : job_(job), nodes_(nodes),
          builder_(job.drawing, job.options, QString(), 0, &borders_, &job.bridgesLeft.emplace())
    {
        job_.expectedElements = 0;
    }

    bool BeginSection(const native::Drawing& file, const SectionRecord& section, int32_t count,
                      QString* refusal) override
    {
        if (!started_ && !Start(file, refusal))
            return false;
        job_.expectedElements += count;
        if (job_.expectedElements > exchange::kMaxLoadElements) {
            *refusal = QStringLiteral("the drawing holds %1 elements, more than the %2 a drawing may take")
                           .arg(job_.expectedElements)
                           .arg(exchange::kMaxLoadElements);
            return false;
        }
        return builder_.Begin(section, count, refusal);
    }

    // Flattened: every element of a drawing opened is built here, its line
    // or arc made and added without a call of this file between.
    [[gnu::flatten]] bool Take(ElementTypeId typeId, QByteArrayView record, platform::BinaryReader& in,
                               QString* refusal) override
    {
        ::Drawing& drawing = job_.drawing;
        const qsizetype begin = in.position() - 4; // where `record` begins, its type id read
        std::unique_ptr<CElement> element;
        QString reason;
        // The usual rules are read straight from the file's bytes; every
        // other element from its record stepped over first, as a record
        // read whole.
        if (typeId == ElementTypeId::Line)
            element = LoadedInto(lines_.Make(&drawing.Nodes(), job_.options, 0), in, version_, 0);
        else if (typeId == ElementTypeId::Arc)
            element = LoadedInto(arcs_.Make(&drawing.Nodes(), job_.options, 0), in, version_, 0);
        else if (SkipElementBody(in, typeId, version_))
            element = ElementOf({typeId, QByteArray::fromRawData(record.data(), in.position() - begin)}, version_,
                                drawing.Nodes(), job_.options, 0, &reason);
        else
            return false;
        if (!element && reason.isEmpty())
            reason = DamagedRecordText(typeId, in);
        if (in.position() >= spentUpTo_ + kSpentStep)
            SpendBytes(in.position());
        return builder_.Add(std::move(element), reason, refusal);
    }

    void EndSection() override { builder_.End(); }

    // After the whole file was read: each section's centre of its instances.
    void Finish()
    {
        builder_.KeepOne();
        ::Drawing& drawing = job_.drawing;
        for (size_t i = 0; i < drawing.Sections().size(); ++i) {
            if (i < borders_.size())
                drawing.Sections()[i]->SetCenterOfInstances(borders_[i]);
            else
                (void)drawing.Sections()[i]->SetCenterOfInstances(); // the section a drawing without any gets; always true
        }
    }

private:
    // The bytes before an element's record are read for good once the
    // variables and nodes are taken: where the caller lets the load spend
    // them, their memory is given back four megabytes at a time.
    static constexpr qsizetype kSpentStep = qsizetype{4} << 20;
    void SpendBytes(qsizetype upTo)
    {
        spentUpTo_ = upTo;
        if (job_.bytesRead)
            job_.bytesRead(upTo);
    }

    // The drawing takes the variables and nodes read, before its first
    // section.
    bool Start(const native::Drawing& file, QString* refusal)
    {
        started_ = true;
        version_ = file.version;
        ::Drawing& drawing = job_.drawing;
        drawing.ClearSections();
        drawing.Variables().Clear();
        drawing.SetFileVersion(file.version);
        platform::BinaryReader variables(file.variableBlock);
        if (!drawing.Variables().Load(variables)) {
            // The native reader has checked the block; this is one it let
            // through and the table refused.
            *refusal = variables.error();
            return false;
        }
        // Checked whole by the native reader.
        drawing.Nodes().Load(file.nodes, std::move(nodes_));
        // A drawing without its origin node gets one again.
        drawing.EnsureOriginNode();
        return true;
    }

    exchange::LoadJob& job_;
    LoadedNodes& nodes_;
    std::vector<SectionBorders> borders_;
    SectionBuilder builder_;
    // The memory of the lines and arcs, nearly every element of a die, taken
    // from the block pool in runs instead of one call each.
    platform::blockpool::PooledRun<CLine> lines_;
    platform::blockpool::PooledRun<CArc> arcs_;
    bool started_ = false;
    int version_ = 0;
    qsizetype spentUpTo_ = 0;
};

// Nodes of a kind this program does not know stand at the origin; the
// user is told once how many there are.
void TellUnknownNodeKinds(int64_t unknown)
{
    if (unknown > 0)
        platform::warn(platform::cformat(Translate(kTextUnknownNodeKinds).toUtf8().constData(), unknown));
}

bool Open(exchange::LoadJob& job, QString* error)
{
    // The nodes are made as their records are read, and the records
    // point into the caller's bytes: nothing is held twice.
    native::Drawing file;
    LoadedNodes nodes(job.drawing.Nodes());
    WholeDrawingSink elements(job, nodes);
    ReadOptions options;
    options.borrowBytes = true;
    options.nodes = &nodes;
    options.elements = &elements;
    const bool loaded = ReadDrawing(job.bytes, file, error, options);
    if (loaded)
        elements.Finish();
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
        // The node table reads the file's block in that file's own version,
        // not in the version the drawing itself was read in.
        struct OwnVersion {
            ::Drawing& of;
            const int version = of.GetFileVersion();
            ~OwnVersion() { of.SetFileVersion(version); }
        } ownVersion{target};
        target.SetFileVersion(drawing.version);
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
        SectionBuilder builder(target, job.options, prefix, nodeBase, nullptr);
        if (!ReadSections(drawing, builder, &error))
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
