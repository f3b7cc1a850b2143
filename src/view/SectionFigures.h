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
// again without copying any figure.
#include "display/DisplayList.h"
#include "geometry/BoundingBox.h"

#include <cstdint>
#include <span>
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
    // Copies what the section's elements show now; the arrays keep their
    // room from one build to the next.
    void Build(const Section& section);
    // The same with each element's display list first rebuilt where stale and
    // put out in the display mode, copied while it is at hand: one walk over
    // the elements where the first view would take two.
    void Build(Section& section, int mode);
    // The element's display list rebuilt where stale and put out in the
    // display mode.
    static void UpdateElement(CElement& element, int mode);
    // Each element's selection again, for a section whose figures have not
    // changed since Build.
    void UpdateSelection(const Section& section);
    const std::vector<SectionFigure>& Figures() const { return figures_; }
    std::span<const OutputNode> Output(const SectionFigure& figure) const
    {
        return {nodes_.data() + figure.first, figure.count};
    }

private:
    template <typename Prepare>
    void Copy(const Section& section, Prepare prepare);

    std::vector<SectionFigure> figures_;
    std::vector<OutputNode> nodes_;
    // Per element in table order, the end of its figures in figures_.
    std::vector<std::uint32_t> elementEnds_;
};
