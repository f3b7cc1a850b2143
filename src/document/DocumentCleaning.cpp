/*
 * Clears common lines section by section, each section in its own undo step: Layout runs only
 * clean_instances, Block only DoClearCommonElements, and any other value runs both.
 */
#include "document/MorvekDoc.h"

#include "edit/CommonLines.h"
#include "section/Section.h"
#include "section/UndoTransaction.h"

void CMorvekDoc::ClearCommonLines(CommonLines what)
{
    for (int i = 0; i < GetSectionCount(); ++i) {
        Section* section = GetSection(i);
        // A missing section is skipped and gets no undo step.
        if (!section)
            continue;
        UndoTransaction tx(undo_.get(), kTextClearCommonLines, section);
        if (what != CommonLines::Block)
            edit::clean_instances(*section, tx);
        if (what != CommonLines::Layout)
            edit::DoClearCommonElements(*section, tx);
        (void)tx.commit(); // an empty step is dropped and marks nothing
    }
}
