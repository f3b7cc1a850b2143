#include "view/SectionFigures.h"

#include "element/Element.h"
#include "geometry/ArcSweep.h"
#include "platform/LargePages.h"
#include "section/Section.h"

#include <algorithm>
#include <atomic>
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
// A die draws with a few line types; the answers for more than these are
// asked again of the line-type table.
constexpr std::size_t kLineTypesKept = 32;

// The float at or below (at or above) the double.
float Below(double value)
{
    const auto f = static_cast<float>(value);
    return static_cast<double>(f) > value ? std::nextafter(f, -std::numeric_limits<float>::infinity()) : f;
}

float Above(double value)
{
    const auto f = static_cast<float>(value);
    return static_cast<double>(f) < value ? std::nextafter(f, std::numeric_limits<float>::infinity()) : f;
}

// Room for the items; new room of several large pages is advised to come in
// them, and the part of it the items are expected to fill is mapped at
// once, so that filling it takes no page fault (a fault for each small page
// of a few megabytes costs more than the stores that fill them).
template <typename T>
void Reserve(std::vector<T>& items, std::size_t size, std::size_t expected)
{
    if (items.capacity() >= size)
        return;
    items.reserve(size);
    const std::size_t bytes = items.capacity() * sizeof(T);
    if (bytes >= 2 * platform::kLargePageBytes)
        platform::adviseLargePages(items.data(), bytes);
    platform::populatePages(items.data(), std::min(size, expected) * sizeof(T));
}
} // namespace

void SectionFigure::SetDrawnBox(const BoundingBox& box)
{
    boxEmpty = box.IsEmpty();
    minX = Below(box.minX);
    minY = Below(box.minY);
    maxX = Above(box.maxX);
    maxY = Above(box.maxY);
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

void SectionFigures::Build(Section& section, int mode)
{
    generation_ = ++builds;
    figures_.clear();
    nodes_.clear();
    elements_.clear();
    elementEnds_.clear();
    plainLineTypes_.clear();
    // Room made at once: a large die's first view fills each array once
    // instead of copying it as it grows, in large pages where the room is
    // new.
    const auto elements = static_cast<std::size_t>(section.GetSlotsInUse());
    Reserve(figures_, elements, elements);
    Reserve(nodes_, elements * kRecordsPerFigure, elements * kRecordsOfALine);
    Reserve(elements_, elements, elements);
    Reserve(elementEnds_, elements, elements);
    for (CElement* element : section) {
        const bool selected = element->IsSelected();
        const bool instanced = !element->GetNotInstanced();
        if (!element->HasDisplayList() && AddSingleFigure(*element, mode, selected, instanced)) {
            elements_.push_back(element);
            elementEnds_.push_back(static_cast<std::uint32_t>(figures_.size()));
            continue;
        }
        const DisplayList* list = nullptr;
        if (element->HasDisplayList()) {
            element->UpdateDisplayList(mode);
            list = &element->GetDisplayList();
        } else {
            if (!scratch_) {
                scratch_ = std::make_unique<DisplayList>();
                scratch_->KeepRoom();
            }
            element->DrawFiguresInto(scratch_);
            scratch_->Regenerate(mode);
            list = scratch_.get();
        }
        for (const DisplayFigure& figure : list->Figures()) {
            SectionFigure f;
            f.SetDrawnBox(figure.drawnBox);
            f.first = static_cast<std::uint32_t>(nodes_.size());
            f.count = static_cast<std::uint32_t>(figure.output.size());
            f.kind = static_cast<std::int8_t>(
                figure.kind >= FigureKind::Line && figure.kind <= FigureKind::Text ? figure.kind : -1);
            f.outputKind = static_cast<std::uint8_t>(figure.outputKind);
            f.lineType = figure.lineType;
            f.selected = selected;
            f.instanced = instanced;
            figures_.push_back(f);
            for (const OutputNode& node : figure.output)
                nodes_.push_back({node.x, node.y, static_cast<std::uint8_t>(node.code)});
        }
        elements_.push_back(element);
        elementEnds_.push_back(static_cast<std::uint32_t>(figures_.size()));
    }
}

bool SectionFigures::AddSingleFigure(CElement& element, int mode, bool selected, bool instanced)
{
    SingleFigure single;
    if (!element.GetSingleFigure(single))
        return false;
    // A rule whose bridges are cut out, or whose line type draws a pattern,
    // takes the display list's way.
    if ((mode == DisplayMode::WithBridges && element.GetBridges().Count() > 0)
        || !DrawnPlain(element.GetLineType(), mode))
        return false;
    SectionFigure f;
    f.first = static_cast<std::uint32_t>(nodes_.size());
    f.outputKind = single.arc ? OutputKind::Arc : OutputKind::Polyline;
    f.kind = static_cast<std::int8_t>(single.arc ? FigureKind::Arc : FigureKind::Line);
    f.lineType = element.GetLineType();
    f.selected = selected;
    f.instanced = instanced;
    // What the list puts out for the figure drawn plain (display/
    // FigureOutput.h) and the box it is drawn in.
    const auto put = [this](const die::coord& p, int code) {
        nodes_.push_back({p.x, p.y, static_cast<std::uint8_t>(code)});
    };
    if (single.arc) {
        // Centre, (radius, 0), start and end, the end marked where the arc
        // sweeps more than a half turn.
        const Geom::ArcSweep arc = Geom::ArcSweep::Of(single.points[0], single.points[1], single.points[2]);
        f.SetDrawnBox(arc.Box());
        f.count = 4;
        put(arc.centre, OutputCode::Data);
        put({arc.radius, 0.0}, OutputCode::Data);
        put(arc.start, OutputCode::Data);
        put(arc.end, arc.IsLong() ? OutputCode::LongArc : OutputCode::Data);
    } else {
        // A move to the start and a draw to the end, a move where the two
        // meet (the end's length is 0).
        const die::coord& start = single.points[0];
        const die::coord& end = single.points[1];
        BoundingBox box;
        box.Extend(start);
        box.Extend(end);
        f.SetDrawnBox(box);
        f.count = 2;
        put(start, OutputCode::Move);
        put(end, end.x - start.x == 0.0 && end.y - start.y == 0.0 ? OutputCode::Move : OutputCode::Draw);
    }
    figures_.push_back(f);
    return true;
}

bool SectionFigures::DrawnPlain(int lineType, int mode)
{
    for (const auto& [type, plain] : plainLineTypes_)
        if (type == lineType)
            return plain;
    const bool plain = DisplayList::HasNoPattern(lineType, mode);
    if (plainLineTypes_.size() < kLineTypesKept)
        plainLineTypes_.emplace_back(lineType, plain);
    return plain;
}

std::pair<CElement*, std::size_t> SectionFigures::ElementOf(std::size_t figure) const
{
    const auto end = std::upper_bound(elementEnds_.begin(), elementEnds_.end(), figure);
    const auto element = static_cast<std::size_t>(end - elementEnds_.begin());
    const std::size_t first = element == 0 ? 0 : elementEnds_[element - 1];
    return {elements_[element], figure - first};
}

void SectionFigures::UpdateSelection(const Section& section)
{
    std::size_t figure = 0;
    auto end = elementEnds_.begin();
    for (const CElement* element : section) {
        const bool selected = element->IsSelected();
        for (; figure < *end; ++figure)
            figures_[figure].selected = selected;
        ++end;
    }
}
