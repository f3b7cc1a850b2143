#include "view/SectionFigures.h"

#include "display/FigureOutput.h"
#include "element/Element.h"
#include "geometry/ArcSweep.h"
#include "linetype/Linetype.h"
#include "platform/LargePages.h"
#include "platform/PageWarmer.h"
#include "section/Section.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <limits>

static_assert(sizeof(SectionFigure) == 32);

namespace {
// The builds of every section's figures so far.
std::atomic<std::uint64_t> builds{0};
// Most elements are one figure of a line or an arc (two or four records),
// more where bridges or patterns cut it; the room for the records is sized
// for several times that, so that a die of bridged and patterned rules
// fills it without its being copied into room twice the size, and only the
// part filled takes memory.
constexpr std::size_t kRecordsPerFigure = 12;
constexpr std::size_t kRecordsOfALine = 2;
// New room for the records past the part expected is handed to the page
// warmer this many bytes at a time, the next part once the filling comes
// within one part of the end of those handed over: the warmer maps a part
// several times faster than the build fills it, and the build waits for it
// at its end.
constexpr std::size_t kWarmedPartBytes = 2 * platform::kLargePageBytes;
constexpr std::size_t kWarmedPartRecords = kWarmedPartBytes / sizeof(KeptOutputNode);
// No part of the records' room is left to hand over.
constexpr std::size_t kNoneToWarm = std::numeric_limits<std::size_t>::max() / 2;

// The float next to f towards plus (minus) infinity, as std::nextafter
// gives it, for an f that is neither NaN nor that infinity: written out on
// the bits, since a large die's figure build rounds four coordinates of
// every figure and the library call costs more than the rest of it.
float Step(float f, bool up)
{
    if (f == 0.0f)
        return up ? std::numeric_limits<float>::denorm_min() : -std::numeric_limits<float>::denorm_min();
    const auto bits = std::bit_cast<std::uint32_t>(f);
    return std::bit_cast<float>((f > 0.0f) == up ? bits + 1 : bits - 1);
}

// The float at or below (at or above) the double.
float Below(double value)
{
    const auto f = static_cast<float>(value);
    return static_cast<double>(f) > value ? Step(f, false) : f;
}

float Above(double value)
{
    const auto f = static_cast<float>(value);
    return static_cast<double>(f) < value ? Step(f, true) : f;
}

// Room for the items; new room of several large pages is advised to come in
// them, and the part of it the items are expected to fill is mapped at
// once, so that filling it takes no page fault (a fault for each small page
// of a few megabytes costs more than the stores that fill them): on the
// page warmer's thread where `ahead` and the warmer takes it (true
// returned; the caller waits for the warmer before the room may go), else
// here. Room the thread kept from a view closed before (spare) is taken
// first where it is larger: it is mapped already.
template <typename T>
bool Reserve(std::vector<T>& items, std::vector<T>& spare, std::size_t size, std::size_t expected, bool ahead = false)
{
    if (items.capacity() >= size)
        return false;
    if (spare.capacity() > items.capacity())
        items.swap(spare);
    if (items.capacity() >= size)
        return false;
    items.reserve(size);
    const std::size_t bytes = items.capacity() * sizeof(T);
    if (bytes >= 2 * platform::kLargePageBytes)
        platform::adviseLargePages(items.data(), bytes);
    const std::size_t filled = std::min(size, expected) * sizeof(T);
    if (ahead && platform::pagewarmer::Start(items.data(), filled))
        return true;
    platform::populatePages(items.data(), filled);
    return false;
}

// Gives the room to the thread's spare where it is larger than the spare's.
template <typename T>
void Keep(std::vector<T>& items, std::vector<T>& spare)
{
    if (items.capacity() > spare.capacity()) {
        items.clear();
        items.swap(spare);
    }
}

// The arrays of the figures a view of this thread gave up last, for the
// next view's first build: a die opened after another one was closed puts
// its figures into memory the process has mapped already instead of
// fresh pages that are zeroed as they are first written.
struct Room {
    std::vector<SectionFigure> figures;
    std::vector<KeptOutputNode> nodes;
    std::vector<std::uint32_t> ends;
};

// The thread's room is gone (the thread is ending): a copy given up or
// built after that keeps its arrays to itself.
constinit thread_local bool roomGone = false;

Room& Spare()
{
    struct Kept {
        Room room;
        Kept() = default;
        Kept(const Kept&) = delete;
        Kept& operator=(const Kept&) = delete;
        ~Kept() { roomGone = true; }
    };
    thread_local Kept kept;
    return kept.room;
}

// The figure's drawn box from the box of doubles, inline: the build writes
// one for every figure of a large die.
inline void PutDrawnBox(SectionFigure& figure, const BoundingBox& box)
{
    figure.boxEmpty = box.IsEmpty();
    figure.minX = Below(box.minX);
    figure.minY = Below(box.minY);
    figure.maxX = Above(box.maxX);
    figure.maxY = Above(box.maxY);
}

} // namespace

void SectionFigure::SetDrawnBox(const BoundingBox& box)
{
    PutDrawnBox(*this, box);
}

BoundingBox SectionFigure::DrawnBox() const
{
    BoundingBox box;
    if (!boxEmpty) {
        box.Extend(minX, minY);
        box.Extend(maxX, maxY);
    }
    return box;
}

SectionFigures::~SectionFigures()
{
    StopWarming();
    if (roomGone)
        return;
    Room& spare = Spare();
    Keep(figures_, spare.figures);
    Keep(nodes_, spare.nodes);
    Keep(elementEnds_, spare.ends);
}

void SectionFigures::GiveBackKeptRoom()
{
    if (!roomGone)
        Spare() = Room();
}

void SectionFigures::StopWarming()
{
    if (warming_)
        platform::pagewarmer::Wait();
    warming_ = false;
}

inline void SectionFigures::RoomForRecords(std::size_t count)
{
    // Most records fit the part handed over: that test is inline, the
    // rest is not.
    const std::size_t end = nodes_.size() + count;
    if (end + kWarmedPartRecords > warmedTo_ || (warming_ && end > nodes_.capacity()))
        MoreRoomForRecords(end);
}

void SectionFigures::MoreRoomForRecords(std::size_t end)
{
    if (warming_ && end > nodes_.capacity()) {
        StopWarming(); // the records are about to move to new room
        warmedTo_ = kNoneToWarm;
    } else if (end + kWarmedPartRecords > warmedTo_) {
        WarmNextPart();
    }
}

void SectionFigures::WarmNextPart()
{
    const std::size_t from = warmedTo_;
    if (from >= nodes_.capacity()) {
        warmedTo_ = kNoneToWarm;
        return;
    }
    warmedTo_ = std::min(nodes_.capacity(), from + kWarmedPartRecords);
    // Where the warmer is still busy, the part is mapped as it is filled.
    if (platform::pagewarmer::Start(nodes_.data() + from, (warmedTo_ - from) * sizeof(KeptOutputNode)))
        warming_ = true;
}

inline int SectionFigures::PatternOf(int lineType, int mode, const PatternValues*& values)
{
    const auto kept = static_cast<std::size_t>(static_cast<unsigned>(lineType));
    if (kept < patternKinds_.size() && patternKinds_[kept] != kNotAsked) {
        values = &patternValues_[kept];
        return patternKinds_[kept];
    }
    return AskPattern(lineType, mode, values);
}

void SectionFigures::AddListFigures(CElement& element, int mode, bool selected, bool instanced,
                                    Section::BordersFold* fold)
{
    if (fold)
        fold->Add(element);
    const DisplayList* list = nullptr;
    if (element.HasDisplayList()) {
        element.UpdateDisplayList(mode);
        list = &element.GetDisplayList();
    } else {
        if (!scratch_) {
            scratch_ = std::make_unique<DisplayList>();
            scratch_->KeepRoom();
        }
        element.DrawFiguresInto(scratch_);
        scratch_->Regenerate(mode);
        list = scratch_.get();
    }
    for (const DisplayFigure& figure : list->Figures())
        AddFigure(figure.drawnBox, figure.kind, figure.outputKind, figure.lineType, figure.output, selected, instanced);
}

inline SectionFigure SectionFigures::NextFigure(int kind, int outputKind, int lineType, std::size_t count,
                                                bool selected, bool instanced) const
{
    SectionFigure f;
    f.first = static_cast<std::uint32_t>(nodes_.size());
    f.count = static_cast<std::uint32_t>(count);
    f.kind = static_cast<std::int8_t>(kind >= FigureKind::Line && kind <= FigureKind::Text ? kind : -1);
    f.outputKind = static_cast<std::uint8_t>(outputKind);
    f.lineType = lineType;
    f.selected = selected;
    f.instanced = instanced;
    return f;
}

inline auto SectionFigures::RecordWriter()
{
    return [this](double x, double y, int code) { nodes_.push_back({x, y, static_cast<std::uint8_t>(code)}); };
}

void SectionFigures::AddFigure(const BoundingBox& drawn, int kind, int outputKind, int lineType,
                               std::span<const OutputNode> output, bool selected, bool instanced)
{
    SectionFigure f = NextFigure(kind, outputKind, lineType, output.size(), selected, instanced);
    PutDrawnBox(f, drawn);
    figures_.push_back(f);
    RoomForRecords(output.size());
    for (const OutputNode& node : output)
        nodes_.push_back({node.x, node.y, static_cast<std::uint8_t>(node.code)});
}

bool SectionFigures::AddPatternedLine(CElement& element, const SingleFigure& single, int lineType, int pattern,
                                      const PatternValues& values, bool selected, bool instanced,
                                      Section::BordersFold* fold)
{
    // A line of such a line type (display mode 2) is put out as its
    // pattern, as its display list would put it out; an arc takes the
    // display list's way.
    if (single.arc)
        return false;
    BoundingBox drawn;
    const int outputKind = FigureOutput::PatternedLine(single.points[0], single.points[1], lineType, pattern, values,
                                                       patternRecords_, drawn);
    if (outputKind == OutputKind::None)
        return false;
    if (fold)
        fold->Add(element, single);
    SectionFigure f =
        NextFigure(FigureKind::Line, outputKind, lineType, patternRecords_.size(), selected, instanced);
    RoomForRecords(patternRecords_.size());
    // The records are copied as their box is taken.
    const auto put = RecordWriter();
    drawn.Unite(FigureOutput::PatternOutputBox(patternRecords_, outputKind,
                                               [&](const OutputNode& node) { put(node.x, node.y, node.code); }));
    PutDrawnBox(f, drawn);
    figures_.push_back(f);
    return true;
}

void SectionFigures::AddPlainArc(const SingleFigure& single, int lineType, bool selected, bool instanced)
{
    RoomForRecords(4);
    SectionFigure f = NextFigure(FigureKind::Arc, OutputKind::Arc, lineType, 4, selected, instanced);
    // What the list puts out for the arc drawn plain and the box it is
    // drawn in.
    const Geom::ArcSweep arc = Geom::ArcSweep::Of(single.points[0], single.points[1], single.points[2]);
    PutDrawnBox(f, arc.Box());
    FigureOutput::PutArc(arc.centre, arc.radius, arc.start, arc.end, arc.IsLong(), RecordWriter());
    figures_.push_back(f);
}

inline bool SectionFigures::AddSingleFigure(CElement& element, int mode, bool selected, bool instanced,
                                            Section::BordersFold* fold)
{
    const int lineType = element.GetLineType();
    const PatternValues* values = nullptr;
    const int pattern = PatternOf(lineType, mode, values);
    SingleFigure single;
    if (!element.GetSingleFigure(single))
        return false;
    // A rule whose bridges are cut out takes the display list's way, and so
    // does an arc of a line type that draws a pattern.
    if (mode == DisplayMode::WithBridges && element.GetBridges().Count() > 0)
        return false;
    if (pattern != 0)
        return AddPatternedLine(element, single, lineType, pattern, *values, selected, instanced, fold);
    if (fold)
        fold->Add(element, single);
    if (single.arc) {
        AddPlainArc(single, lineType, selected, instanced);
        return true;
    }
    // A straight line drawn plain, most elements of a large die: written
    // here inline.
    RoomForRecords(4);
    SectionFigure f = NextFigure(FigureKind::Line, OutputKind::Polyline, lineType, 2, selected, instanced);
    const die::coord& start = single.points[0];
    const die::coord& end = single.points[1];
    // The box of the two ends as BoundingBox::Extend makes it, written out.
    PutDrawnBox(f, {std::min(start.x, end.x), std::min(start.y, end.y), std::max(start.x, end.x),
                    std::max(start.y, end.y), false});
    FigureOutput::PutLine(start, end, RecordWriter());
    figures_.push_back(f);
    return true;
}

inline void SectionFigures::AddFigures(CElement& element, int mode, Section::BordersFold* fold)
{
    const bool selected = element.IsSelected();
    const bool instanced = !element.GetNotInstanced();
    if (!element.HasDisplayList() && AddSingleFigure(element, mode, selected, instanced, fold))
        return;
    AddListFigures(element, mode, selected, instanced, fold);
}

void SectionFigures::Build(Section& section, int mode, Section::BordersFold* fold)
{
    generation_ = ++builds;
    section_ = &section;
    figures_.clear();
    nodes_.clear();
    elementEnds_.clear();
    patternKinds_.fill(kNotAsked);
    // Room made at once: a large die's first view fills each array once
    // instead of copying it as it grows, in large pages where the room is
    // new.
    const int used = section.GetSlotsInUse();
    const auto elements = static_cast<std::size_t>(used);
    Room none;
    Room& spare = roomGone ? none : Spare();
    // The records, the largest, are mapped on the warmer's thread while
    // this one maps the others and starts filling them.
    warming_ = Reserve(nodes_, spare.nodes, elements * kRecordsPerFigure, elements * kRecordsOfALine, true);
    // Only fresh room is warmed further on.
    warmedTo_ = warming_ ? std::min(nodes_.capacity(), elements * kRecordsOfALine) : kNoneToWarm;
    Reserve(figures_, spare.figures, elements, elements);
    Reserve(elementEnds_, spare.ends, elements, elements);
    if (fold)
        fold->StartSlots();
    for (int slot = 0; slot < used; ++slot) {
        CElement* const element = section.GetElement(slot);
        if (element) {
            if (fold)
                fold->AtSlot(slot);
            AddFigures(*element, mode, fold);
        }
        elementEnds_.push_back(static_cast<std::uint32_t>(figures_.size()));
    }
    if (fold)
        fold->EndSlots();
    StopWarming();
}

int SectionFigures::AskPattern(int lineType, int mode, const PatternValues*& values)
{
    const auto kept = static_cast<std::size_t>(static_cast<unsigned>(lineType));
    PatternValues& asked = kept < patternValues_.size() ? patternValues_[kept] : unkeptValues_;
    const int pattern = mode == DisplayMode::SpecialLineTypes ? FigureOutput::LinePattern(lineType, asked) : 0;
    // The kinds (8, 16 and 32) are kept in a byte.
    static_assert(LinetypeKind::Mixed <= 127);
    if (kept < patternKinds_.size())
        patternKinds_[kept] = static_cast<std::int8_t>(pattern);
    values = &asked;
    return pattern;
}

std::pair<CElement*, std::size_t> SectionFigures::ElementOf(std::size_t figure) const
{
    const auto end = std::upper_bound(elementEnds_.begin(), elementEnds_.end(), figure);
    const auto slot = static_cast<std::size_t>(end - elementEnds_.begin());
    const std::size_t first = slot == 0 ? 0 : elementEnds_[slot - 1];
    return {section_->GetElement(static_cast<int>(slot)), figure - first};
}

void SectionFigures::UpdateSelection(const Section& section)
{
    std::size_t figure = 0;
    for (std::size_t slot = 0; slot < elementEnds_.size(); ++slot) {
        const std::uint32_t end = elementEnds_[slot];
        if (figure == end)
            continue;
        const CElement* element = section.GetElement(static_cast<int>(slot));
        const bool selected = element != nullptr && element->IsSelected();
        for (; figure < end; ++figure)
            figures_[figure].selected = selected;
    }
}
