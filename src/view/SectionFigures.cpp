#include "view/SectionFigures.h"

#include "element/Element.h"
#include "section/Section.h"

namespace {
// Most elements are one figure of a line or an arc (two or four records).
constexpr std::size_t kRecordsPerFigure = 4;
} // namespace

template <typename Prepare>
void SectionFigures::Copy(const Section& section, Prepare prepare)
{
    figures_.clear();
    nodes_.clear();
    elementEnds_.clear();
    // Room made at once: a large die's first view fills each array once
    // instead of copying it as it grows.
    const auto elements = static_cast<std::size_t>(section.GetSlotsInUse());
    figures_.reserve(elements);
    nodes_.reserve(elements * kRecordsPerFigure);
    elementEnds_.reserve(elements);
    for (auto* element : section) {
        prepare(*element);
        const bool selected = element->IsSelected();
        const bool instanced = !element->GetNotInstanced();
        for (const DisplayFigure& figure : element->GetDisplayList().Figures()) {
            SectionFigure f;
            f.drawnBox = figure.drawnBox;
            f.first = static_cast<std::uint32_t>(nodes_.size());
            f.count = static_cast<std::uint32_t>(figure.output.size());
            f.kind = figure.kind;
            f.outputKind = figure.outputKind;
            f.lineType = figure.lineType;
            f.selected = selected;
            f.instanced = instanced;
            figures_.push_back(f);
            nodes_.insert(nodes_.end(), figure.output.begin(), figure.output.end());
        }
        elementEnds_.push_back(static_cast<std::uint32_t>(figures_.size()));
    }
}

void SectionFigures::Build(const Section& section)
{
    Copy(section, [](const CElement&) {});
}

void SectionFigures::Build(Section& section, int mode)
{
    Copy(section, [mode](CElement& element) { UpdateElement(element, mode); });
}

void SectionFigures::UpdateElement(CElement& element, int mode)
{
    element.RebuildContour();
    element.RegenerateDisplayList(mode);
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
