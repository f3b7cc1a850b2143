#include "exchange/export/ExportPreparer.h"

#include "display/DisplayList.h"
#include "element/Element.h"
#include "element/NodeTable.h"
#include "element/SharedReads.h"
#include "exchange/export/BlockTransforms.h"
#include "exchange/export/ContourChainer.h"
#include "exchange/export/FigureConversion.h"
#include "platform/Workers.h"
#include "section/Section.h"

#include <algorithm>
#include <optional>
#include <span>

namespace Export {
namespace {


// The primitives from `first` on, copied once more for each placement: turned
// about the origin, then moved (a text's direction only turned).
void Expand(std::vector<ExportPrimitive>& primitives, std::size_t first, const PlacementList& placements)
{
    const std::size_t last = primitives.size();
    for (const Placement& placement : placements) {
        const Placement turn{0.0, 0.0, placement.cosine, placement.sine, placement.angle, placement.instance};
        for (std::size_t i = first; i < last; ++i) {
            ExportPrimitive copy = primitives[i];
            copy.A = placement.Place(copy.A);
            if (copy.kind == ExportPrimitive::Text) {
                copy.B = turn.Place(copy.B);
            } else {
                copy.B = placement.Place(copy.B);
                copy.C = placement.Place(copy.C);
            }
            if (copy.kind == ExportPrimitive::Line)
                copy.A = {};
            primitives.push_back(copy);
        }
    }
}

// The lists of primitives of earlier exports on this thread, emptied and
// kept with their room, so that the next export's blocks are filled into
// memory that is already there instead of fresh pages.
std::vector<std::vector<ExportPrimitive>>& SpareLists()
{
    thread_local std::vector<std::vector<ExportPrimitive>> spare;
    return spare;
}

// A list of the spare ones, the largest, or a new one.
std::vector<ExportPrimitive> TakeSpareList()
{
    auto& spare = SpareLists();
    if (spare.empty())
        return {};
    const auto largest = std::max_element(spare.begin(), spare.end(),
                                          [](const auto& a, const auto& b) { return a.capacity() < b.capacity(); });
    std::vector<ExportPrimitive> list = std::move(*largest);
    spare.erase(largest);
    return list;
}

// Fetches the first three nodes of an element (all of a line's or an arc's),
// for reading its figure from them.
void FetchNodes(const CElement& element)
{
    const NodeTable* table = element.GetNodeTable();
    if (!table)
        return;
    const std::span<const int> nodes = element.Nodes();
    for (std::size_t i = 0; i < std::min<std::size_t>(nodes.size(), 3); ++i) {
        if (nodes[i] >= 0 && nodes[i] < table->GetCount())
            __builtin_prefetch(table->GetNode(nodes[i]));
    }
}

// Kept lists: the blocks of one export, as most exports have a block or two.
constexpr std::size_t kSpareLists = 4;

// A list kept for the next export on this thread, if it is among the
// largest; any other is freed.
void KeepSpareList(std::vector<ExportPrimitive>&& list)
{
    if (list.capacity() == 0)
        return;
    list.clear();
    auto& spare = SpareLists();
    if (spare.size() < kSpareLists) {
        spare.push_back(std::move(list));
        return;
    }
    // The smallest kept list gives way to a larger one.
    const auto smallest = std::min_element(spare.begin(), spare.end(),
                                           [](const auto& a, const auto& b) { return a.capacity() < b.capacity(); });
    if (smallest->capacity() < list.capacity())
        *smallest = std::move(list);
}

// What the ranges of a section's elements are listed and read into (the
// parts two a range, after the first), kept with their memory for the next
// export on this thread.
struct SpareRanges {
    std::vector<std::vector<CElement*>> elements;
    std::vector<ExportBlock> parts;
};
SpareRanges& SpareRangesOfThread()
{
    thread_local SpareRanges spare;
    return spare;
}

// The elements of slots [first, last) of the section, in their order.
void ListElements(const Section& section, std::size_t first, std::size_t last, std::vector<CElement*>& elements)
{
    elements.clear();
    elements.reserve(last - first);
    for (std::size_t slot = first; slot < last; ++slot) {
        if (CElement* element = section.GetElement(static_cast<int>(slot)))
            elements.push_back(element);
    }
}

// Slots a range at the least: fewer are read faster on one thread than
// handed out.
constexpr std::size_t kRangeSlots = 4096;

// A part's primitives put after the block's, its texts after the block's
// texts (its primitives' numbers of them moved on as far).
void JoinPart(ExportBlock& block, const ExportBlock& part)
{
    if (part.primitives.empty())
        return;
    const auto moved = static_cast<std::int32_t>(block.texts.size());
    block.texts.insert(block.texts.end(), part.texts.begin(), part.texts.end());
    const std::size_t first = block.primitives.size();
    ReservePrimitives(block.primitives, part.primitives.size(), first + part.primitives.size());
    block.primitives.insert(block.primitives.end(), part.primitives.begin(), part.primitives.end());
    if (!part.texts.empty()) {
        for (std::size_t i = first; i < block.primitives.size(); ++i) {
            if (block.primitives[i].text >= 0)
                block.primitives[i].text += moved;
        }
    }
}

} // namespace

ExportPreparer::~ExportPreparer()
{
    for (ExportBlock& block : blocks_)
        KeepSpareList(std::move(block.primitives));
}

void ExportPreparer::Run()
{
    blocks_.clear();
    notes_.clear();
    for (Section* section : source_.sections) {
        if (!section)
            continue;
        const bool chosen = settings_.layer == 0 || (settings_.layer == 1 && section->IsVisible()) ||
                            (settings_.layer == 2 && section == source_.current);
        if (chosen)
            Collect(*section);
    }

    if (settings_.mirror != 0) {
        for (ExportBlock& block : blocks_)
            MirrorBlock(block, settings_.mirror);
    }

    if (settings_.use_offset) {
        std::optional<die::coord> corner;
        for (const ExportBlock& block : blocks_)
            ExtendMinimumCorner(block, corner);
        const die::coord m = corner.value_or(die::coord(0.0, 0.0)) - die::coord(settings_.offset_x, settings_.offset_y);
        for (ExportBlock& block : blocks_)
            ShiftBlock(block, m);
    }

    if (settings_.remap_linetypes == 1) {
        // The cutter takes its tools by line type: a remap that did not
        // happen is not to pass unseen.
        if (!lineTypes_.Load(settings_.remap_filename))
            notes_.append(QStringLiteral("The line-type remap file\n%1\ncould not be read: the line types are "
                                         "exported unchanged.")
                              .arg(settings_.remap_filename));
        for (ExportBlock& block : blocks_) {
            for (ExportPrimitive& p : block.primitives)
                lineTypes_.Apply(p);
        }
    }

    if (settings_.optimize != 0) {
        const std::map<int, int> noOrder;
        for (ExportBlock& block : blocks_)
            ContourChainer::Run(block, settings_.optimize, settings_.optimize == 2 ? settings_.order : noOrder);
    }
}

void ExportPreparer::AddFigure(ExportBlock& target, const DisplayFigure& figure)
{
    if (settings_.mode == 1 && figure.kind == FigureKind::Line && figure.outputKind == OutputKind::Polyline)
        AddLineCompat(target, figure);
    else if (settings_.mode == 1 && settings_.arc == 0 && figure.kind == FigureKind::Arc
             && figure.outputKind == OutputKind::Arc)
        AddArcCompat(target, figure);
    else
        ConvertFigure(figure, settings_, target);
}

void ExportPreparer::Collect(Section& section)
{
    section.recreate_replicas();
    const PlacementList& placements = section.get_surface();
    ExportBlock instanced;
    ExportBlock rest;

    // A plain export after the display pass reads lines and arcs from
    // their nodes (SetListsBroughtUpTo).
    const bool plain = Plain();
    const auto slotCount = static_cast<std::size_t>(section.GetSlotsInUse());
    const std::size_t ranges = plain ? platform::workers::RangesFor(slotCount, kRangeSlots) : 1;
    // Most elements give a primitive or two, once more for each placement
    // when expanded.
    const std::size_t copies = settings_.instance == 1 ? placements.size() + 1 : 1;
    const std::size_t expected = 2 * copies * slotCount;
    if (ranges <= 1) {
        ListElements(section, 0, slotCount, elements_);
        (void)CollectRange(placements, elements_, expected, instanced, rest, true, false); // read on this thread
    } else {
        // A plain export reads its elements' nodes and the lists the
        // display pass made, so the elements are listed and read by ranges
        // of slots side by side, each range reading what the nodes and
        // lists hold without writing anything (CollectRange's `shared`):
        // the first range into the blocks themselves, each other one into
        // parts of its own, then joined in the slots' order. A range that
        // met an element it could not read so (a node that keeps no
        // position, a list not made) is read again here afterwards. The
        // blocks' lists are taken on this thread, whose spare ones they are.
        instanced.primitives = TakeSpareList();
        rest.primitives = TakeSpareList();
        SpareRanges& spare = SpareRangesOfThread();
        spare.parts.resize(std::max(spare.parts.size(), 2 * (ranges - 1)));
        spare.elements.resize(std::max(spare.elements.size(), ranges));
        for (ExportBlock& part : spare.parts) {
            part.primitives.clear();
            part.texts.clear();
        }
        // Each range's own result, written once.
        std::vector<char> read(ranges, 0);
        const auto blocksOf = [&](std::size_t range) -> std::pair<ExportBlock&, ExportBlock&> {
            if (range == 0)
                return {instanced, rest};
            return {spare.parts[2 * range - 2], spare.parts[2 * range - 1]};
        };
        const auto expectedOf = [&](std::size_t range, std::size_t first, std::size_t last) {
            return range == 0 ? expected : 2 * copies * (last - first);
        };
        platform::workers::RunRanges(slotCount, ranges, [&](std::size_t range, std::size_t first, std::size_t last) {
            const SharedElementReads shared;
            std::vector<CElement*>& elements = spare.elements[range];
            ListElements(section, first, last, elements);
            const auto [a, b] = blocksOf(range);
            read[range] = CollectRange(placements, elements, expectedOf(range, first, last), a, b, false, true);
        });
        for (std::size_t range = 0; range < ranges; ++range) {
            if (read[range])
                continue;
            const auto [a, b] = blocksOf(range);
            for (ExportBlock* block : {&a, &b}) {
                block->primitives.clear();
                block->texts.clear();
            }
            const std::size_t first = platform::workers::RangeStart(slotCount, ranges, range);
            const std::size_t last = platform::workers::RangeStart(slotCount, ranges, range + 1);
            (void)CollectRange(placements, spare.elements[range], expectedOf(range, first, last), a, b, false,
                               false); // read on this thread
        }
        for (std::size_t range = 1; range < ranges; ++range) {
            JoinPart(instanced, spare.parts[2 * range - 2]);
            JoinPart(rest, spare.parts[2 * range - 1]);
        }
    }

    const QString& name = section.getName();
    const bool keptInstanced = !instanced.primitives.empty();
    if (keptInstanced) {
        if (settings_.instance == 0) {
            for (const Placement& placement : placements)
                instanced.placements.push_back({placement.angle, placement.x, placement.y});
        }
        instanced.name = name;
        blocks_.push_back(std::move(instanced));
    } else {
        KeepSpareList(std::move(instanced.primitives));
    }
    if (!rest.primitives.empty()) {
        rest.name = keptInstanced ? name + QStringLiteral("_noInst") : name;
        blocks_.push_back(std::move(rest));
    } else {
        KeepSpareList(std::move(rest.primitives));
    }
}

bool ExportPreparer::Plain() const
{
    return listsMode_ == DisplayMode::Normal && settings_.mode != 1;
}

bool ExportPreparer::CollectRange(const PlacementList& placements, std::span<CElement* const> elements,
                                  std::size_t expected, ExportBlock& instanced, ExportBlock& rest, bool takeSpareLists,
                                  bool shared)
{
    const int instance = settings_.instance;
    const std::size_t copies = instance == 1 ? placements.size() + 1 : 1;
    // The elements' display lists lie about the heap, each a chain of
    // look-ups (element, list, figures, nodes): the elements are listed
    // first, straight from the section's slots, and each step of the chain
    // fetched a little ahead of its use.
    constexpr std::size_t kElementAhead = 12;
    constexpr std::size_t kListAhead = 6;
    constexpr std::size_t kFiguresAhead = 3;
    const bool plain = Plain();
    const std::size_t count = elements.size();
    for (std::size_t e = 0; e < count; ++e) {
        if (e + kElementAhead < count)
            __builtin_prefetch(elements[e + kElementAhead]);
        if (plain) {
            if (e + kListAhead < count)
                FetchNodes(*elements[e + kListAhead]);
        } else if (e + kListAhead < count && elements[e + kListAhead]->HasDisplayList()) {
            // Only lists already made are looked at ahead: reading one makes it.
            __builtin_prefetch(&elements[e + kListAhead]->GetDisplayList());
        }
        if (!plain && e + kFiguresAhead < count && elements[e + kFiguresAhead]->HasDisplayList()) {
            const std::vector<DisplayFigure>& figures = elements[e + kFiguresAhead]->GetDisplayList().Figures();
            __builtin_prefetch(figures.data());
            if (!figures.empty())
                __builtin_prefetch(figures.front().output.data());
        }
        const CElement& element = *elements[e];
        ExportBlock* target = &rest;
        bool expand = false;
        if (element.GetNotInstanced()) {
            if (instance == 2)
                continue;
        } else if (instance == 0) {
            target = placements.empty() ? &rest : &instanced;
        } else if (instance == 1) {
            expand = true;
        }
        // Any other instance value: the original instance only, as 2 does.
        std::vector<ExportPrimitive>& out = target->primitives;
        if (takeSpareLists && out.capacity() == 0)
            out = TakeSpareList();
        // Room for one primitive a copy before the element's figures are
        // converted; an element that gives more grows its list as a vector
        // does. A kept list sized for the same die before is not outgrown
        // (a margin kept per element would grow it at its end, moving every
        // primitive into twice the room).
        ReservePrimitives(out, copies, expected);
        const std::size_t firstPrimitive = out.size();
        if (!ReadElement(element, *target, plain, shared))
            return false;
        if (expand)
            Expand(out, firstPrimitive, placements);
    }
    return true;
}

bool ExportPreparer::ReadElement(const CElement& element, ExportBlock& target, bool plain, bool shared)
{
    // A dialog's preview copy draws from nodes of its own: its list is read.
    if (plain && !element.IsPreview()) {
        SingleFigure single;
        CElement::KeptFigure read = CElement::KeptFigure::NotPlain;
        if (shared)
            read = element.ReadKeptPlainFigure(single);
        else if (element.ReadPlainFigure(single))
            read = CElement::KeptFigure::Read;
        if (read == CElement::KeptFigure::NotKept)
            return false;
        if (read == CElement::KeptFigure::Read) {
            ConvertPlainFigure(single, element.GetLineType(), element.GetPtg(), settings_, target.primitives);
            return true;
        }
    }
    // Reading a list that is not made would make it.
    if (shared && !element.HasDisplayList())
        return false;
    for (const DisplayFigure& figure : element.GetDisplayList().Figures())
        AddFigure(target, figure);
    return true;
}

} // namespace Export
