#include "edit/CommonLineCleaning.h"

#include "drawing/Drawing.h"
#include "edit/CommonLines.h"
#include "section/Section.h"
#include "section/UndoTransaction.h"

void ClearCommonLines(Drawing& drawing, CommonLines what)
{
    for (int i = 0; i < drawing.GetSectionCount(); ++i) {
        Section* section = drawing.GetSection(i);
        if (!section)
            continue;
        UndoTransaction tx(&drawing.Undo(), kTextClearCommonLines, section);
        if (what != CommonLines::Block)
            edit::clean_instances(*section, tx);
        if (what != CommonLines::Layout)
            edit::DoClearCommonElements(*section, tx);
        (void)tx.commit(); // an empty step is dropped and marks nothing
    }
}
