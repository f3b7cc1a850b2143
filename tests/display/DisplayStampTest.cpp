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
