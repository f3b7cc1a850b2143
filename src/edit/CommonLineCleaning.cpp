#include "edit/CommonLineCleaning.h"

#include "drawing/Drawing.h"
#include "edit/CommonLines.h"
#include "section/Section.h"
#include "section/SectionLayout.h"
#include "section/UndoManager.h"
#include "section/UndoTransaction.h"

namespace {

// Reading a drawing turns its copies about the middle of the design that is
// repeated (Section::SetCenterOfInstances). Rules that layout cleaning takes
// out of the design move that middle: every copy takes the new middle with
// the offset that leaves it where it lies, so that the die reads back as it
// was cleaned.
void KeepCopiesAboutNewMiddle(Section& section, const SectionLayout& kept)
{
    const SectionBorders b = section.GetBorders(false, false, true);
    const double cx = (b.left + b.right) / 2;
    const double cy = (b.top + b.bottom) / 2;
    for (int i = 0; i < section.GetInstanceCount(); ++i) {
        CInstance& now = section.GetInstance(i);
        const CInstance& was = kept.placements[static_cast<std::size_t>(i)];
        if (was.centreX == cx && was.centreY == cy)
            continue;
        now.dx = was.TransformX(cx, cy, was.centreX, was.centreY) - cx;
        now.dy = was.TransformY(cx, cy, was.centreX, was.centreY) - cy;
        now.centreX = cx;
        now.centreY = cy;
    }
}

} // namespace

void ClearCommonLines(Drawing& drawing, CommonLines what)
{
    for (int i = 0; i < drawing.GetSectionCount(); ++i) {
        Section* section = drawing.GetSection(i);
        if (!section)
            continue;
        UndoTransaction tx(&drawing.Undo(), kTextClearCommonLines, section);
        if (what != CommonLines::Block && section->GetInstanceCount() > 1) {
            const SectionLayout kept = KeepLayout(*section);
            edit::clean_instances(*section, tx);
            KeepCopiesAboutNewMiddle(*section, kept);
            if (!IsLayoutOf(*section, kept))
                drawing.Undo().AddLayout(kept);
        }
        if (what != CommonLines::Layout)
            edit::DoClearCommonElements(*section, tx);
        (void)tx.commit(); // an empty step is dropped and marks nothing
    }
}
