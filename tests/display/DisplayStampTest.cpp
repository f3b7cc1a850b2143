// The change count views compare: a bulk change held under DeferredChanges
// still counts, once, when the outermost one goes; one that changed nothing
// leaves the count alone.
#include "display/DisplayStamp.h"

#include <gtest/gtest.h>


TEST(DisplayStamp, DeferredChangesCountOnceWhenTheOutermostGoes)
{
    const std::uint64_t start = display::ChangeStamp();
    {
        const display::DeferredChanges outer;
        display::NoteChange();
        {
            const display::DeferredChanges inner;
            display::NoteChange();
        }
        EXPECT_EQ(display::ChangeStamp(), start); // the inner one going counts nothing yet
        display::NoteChange();
    }
    EXPECT_EQ(display::ChangeStamp(), start + 1);

    { const display::DeferredChanges nothing; }
    EXPECT_EQ(display::ChangeStamp(), start + 1);

    // Once the batch has gone, every change counts again at once.
    display::NoteChange();
    EXPECT_EQ(display::ChangeStamp(), start + 2);
}

// A selection changes what is shown but no figure: the figure stamp stays,
// in a batch as well, and a batch with any other change moves both.
TEST(DisplayStamp, ASelectionMovesTheChangeStampAlone)
{
    const std::uint64_t changes = display::ChangeStamp();
    const std::uint64_t figures = display::FigureStamp();
    display::NoteSelectionChange();
    EXPECT_EQ(display::ChangeStamp(), changes + 1);
    EXPECT_EQ(display::FigureStamp(), figures);
    {
        const display::DeferredChanges batch;
        display::NoteSelectionChange();
        display::NoteSelectionChange();
    }
    EXPECT_EQ(display::ChangeStamp(), changes + 2);
    EXPECT_EQ(display::FigureStamp(), figures);
    {
        const display::DeferredChanges batch;
        display::NoteSelectionChange();
        display::NoteChange();
    }
    EXPECT_EQ(display::ChangeStamp(), changes + 3);
    EXPECT_EQ(display::FigureStamp(), figures + 1);
}

// Changes under QuietChanges count for nothing, inside a batch as well; the
// batch still counts what was noted before and after them, once.
TEST(DisplayStamp, QuietChangesCountNothingInOrOutOfABatch)
{
    const std::uint64_t changes = display::ChangeStamp();
    const std::uint64_t figures = display::FigureStamp();
    {
        const display::QuietChanges quiet;
        display::NoteChange();
        display::NoteSelectionChange();
    }
    EXPECT_EQ(display::ChangeStamp(), changes);
    {
        const display::DeferredChanges batch;
        {
            const display::QuietChanges quiet;
            display::NoteChange();
        }
        display::NoteSelectionChange(); // after the quiet ones: held back, and counted
    }
    EXPECT_EQ(display::ChangeStamp(), changes + 1);
    EXPECT_EQ(display::FigureStamp(), figures);
    {
        const display::DeferredChanges batch;
        display::NoteSelectionChange();
        {
            const display::QuietChanges quiet;
            display::NoteChange();
        }
        display::NoteChange(); // a figure change after the selection's still counts, as the batch's one
    }
    EXPECT_EQ(display::ChangeStamp(), changes + 2);
    EXPECT_EQ(display::FigureStamp(), figures + 1);
    {
        const display::QuietChanges quiet;
        const display::DeferredChanges batch;
        display::NoteChange();
    }
    EXPECT_EQ(display::ChangeStamp(), changes + 2);
    // With nothing on the thread, each change counts at once.
    display::NoteChange();
    display::NoteSelectionChange();
    EXPECT_EQ(display::ChangeStamp(), changes + 4);
}
