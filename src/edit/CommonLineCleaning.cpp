#include "edit/CommonLineCleaning.h"

#include "drawing/Drawing.h"
#include "edit/CommonLines.h"
#include "section/Section.h"
#include "section/SectionLayout.h"
#include "section/UndoManager.h"
#include "section/UndoTransaction.h"

bool ClearCommonLines(Drawing& drawing, CommonLines what)
{
    bool cleaned = false;
    for (int i = 0; i < drawing.GetSectionCount(); ++i) {
        Section* section = drawing.GetSection(i);
        if (!section)
            continue;
        UndoTransaction tx(&drawing.Undo(), kTextClearCommonLines, section);
        if (what != CommonLines::Block && section->GetInstanceCount() > 1) {
            const SectionLayout kept = KeepLayout(*section);
            const SectionBorders design = section->GetLayoutBorders();
            edit::clean_instances(*section, tx);
            // The rules taken out of the repeated design were laid out
            // with it: a layout made again steps by the design as it was.
            if (section->GetLayoutBorders() != design)
                section->CleanedDesign() = design;
            // They move the middle that a load turns the copies about: the
            // copies take the middle of the design, staying put.
            section->KeepInstancesAboutCenter(section->GetLayoutBorders());
            if (!IsLayoutOf(*section, kept))
                drawing.Undo().AddLayout(kept);
        }
        if (what != CommonLines::Layout)
            edit::DoClearCommonElements(*section, tx);
        cleaned = tx.commit() || cleaned; // an empty step is dropped and marks nothing
    }
    return cleaned;
}
