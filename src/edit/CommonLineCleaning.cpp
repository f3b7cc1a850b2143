#include "edit/CommonLineCleaning.h"

#include "drawing/Drawing.h"
#include "edit/CommonLines.h"
#include "section/Section.h"
#include "section/SectionLayout.h"
#include "section/UndoManager.h"
#include "section/UndoTransaction.h"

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
            // Rules taken out of the repeated design move the middle that
            // a load turns the copies about: they take it, staying put.
            section->KeepInstancesAboutCenter(section->GetBorders(false, false, true));
            if (!IsLayoutOf(*section, kept))
                drawing.Undo().AddLayout(kept);
        }
        if (what != CommonLines::Layout)
            edit::DoClearCommonElements(*section, tx);
        (void)tx.commit(); // an empty step is dropped and marks nothing
    }
}
