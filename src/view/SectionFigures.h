#pragma once
// The figures of one section as the painter draws them, side by side in one
// array: elements in table order, each display list's figures in order, with
// the element's selection and instancing, the figure's drawn box and a copy
// of its output records. A full repaint of a big die reads these two arrays
// instead of visiting every element and its list, and skips what lies
// outside the window without touching the element.
//
// The copy is what the elements showed when it was built: the painter
// builds it again whenever the figure stamp moves (display/DisplayStamp.h),
// and when only the selection changed it takes the elements' selection
// again without copying any figure. An element without a display list of
// its own makes its figures in one list the build reuses from element to
// element (CElement::DrawFiguresInto) and keeps none: a large die's first
// view fills these arrays alone, and a list of its own is made only for the
// elements a pick or a highlight reads (ElementOf).
#include "display/DisplayList.h"
#include "geometry/BoundingBox.h"

#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

class CElement;
class Section;

struct SectionFigure {
    BoundingBox drawnBox;
    std::uint32_t first = 0; // the figure's first output record in SectionFigures::nodes
    std::uint32_t count = 0;
    int kind = FigureKind::Line;
    int outputKind = OutputKind::None;
    int lineType = 0;
    bool selected = false;
    bool instanced = true; // drawn in every replica as well
};

class SectionFigures {
public:
    // Copies what the section's elements show now, each element's display
    // list rebuilt where stale (or its figures made in the build's own list
    // where it has none) and put out in the display mode; the arrays keep
    // their room from one build to the next.
    void Build(Section& section, int mode);
    const std::vector<SectionFigure>& Figures() const { return figures_; }
    std::span<const OutputNode> Output(const SectionFigure& figure) const
    {
        return {nodes_.data() + figure.first, figure.count};
    }
    // The element a figure of Figures() belongs to, and the figure's place
    // among the element's figures.
    std::pair<CElement*, std::size_t> ElementOf(std::size_t figure) const;
    // Each element's selection again, for a section whose figures have not
    // changed since Build.
    void UpdateSelection(const Section& section);
    // Which build the figures are from: a number no other build of any
    // section's figures had.
    std::uint64_t Generation() const { return generation_; }

private:
    std::uint64_t generation_ = 0;
    std::vector<SectionFigure> figures_;
    std::vector<OutputNode> nodes_;
    // Per element in table order, the element and the end of its figures in
    // figures_.
    std::vector<CElement*> elements_;
    std::vector<std::uint32_t> elementEnds_;
    // Where an element without a list of its own makes its figures.
    std::unique_ptr<DisplayList> scratch_;
};
