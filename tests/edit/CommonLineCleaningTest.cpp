// Manipulation > Clear Common Lines over a drawing: each layer in its own
// undo step, the drawing marked only when a layer changed.
#include "edit/CommonLineCleaning.h"

#include "drawing/Drawing.h"

#include "section/Section.h"
#include "section/UndoManager.h"

#include <gtest/gtest.h>

namespace {

int Elements(const Section& section)
{
    int n = 0;
    for (CElement* e : section) {
        (void)e; // only counted
        ++n;
    }
    return n;
}

TEST(CommonLineCleaning, EachLayerIsCleanedInAStepOfItsOwn)
{
    Drawing drawing;
    bool modified = false; // what the document's commit listener marks
    drawing.Undo().SetCommitListener([&] { modified = true; });
    ASSERT_NE(drawing.AppendSection(QStringLiteral("second")), nullptr);
    ASSERT_NE(drawing.AppendSection(QStringLiteral("third")), nullptr);
    // In every layer a rule and a shorter one lying on it.
    for (int i = 0; i < drawing.GetSectionCount(); ++i) {
        Section& s = *drawing.GetSection(i);
        const double y = 10.0 * i;
        ASSERT_FALSE(s.AddLine3(0, y, 100, y, true, 1).AtEnd());
        ASSERT_FALSE(s.AddLine3(20, y, 60, y, true, 1).AtEnd());
    }
    modified = false;
    const int stepsBefore = drawing.Undo().GetUndoCount();

    const struct {
        CommonLines what;
        int stepsAdded;
        int elementsLeft;
    } runs[] = {
        // Without step and repeat the layout pass finds nothing to remove.
        {CommonLines::Layout, 0, 2},
        {CommonLines::Block, 3, 1},
        // Nothing is left to clean: no step, the drawing as it was.
        {CommonLines::LayoutAndBlock, 0, 1},
    };
    int steps = stepsBefore;
    for (const auto& run : runs) {
        ClearCommonLines(drawing, run.what);
        steps += run.stepsAdded;
        EXPECT_EQ(drawing.Undo().GetUndoCount(), steps);
        EXPECT_FALSE(drawing.Undo().HasOpenStep());
        for (int i = 0; i < drawing.GetSectionCount(); ++i)
            EXPECT_EQ(Elements(*drawing.GetSection(i)), run.elementsLeft) << "layer " << i;
        EXPECT_EQ(modified, steps != stepsBefore);
    }
    ASSERT_NE(drawing.Undo().NextUndo(), nullptr);
    EXPECT_EQ(drawing.Undo().NextUndo()->title, kTextClearCommonLines);

    // Undo gives the last cleaned layer its two rules back, the others stay.
    drawing.Undo().Undo();
    EXPECT_EQ(Elements(*drawing.GetSection(2)), 2);
    EXPECT_EQ(Elements(*drawing.GetSection(0)), 1);
}

} // namespace
