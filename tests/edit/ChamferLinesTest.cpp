/*
 * Tests ChamferLines, which makes a chamfer of two lines from the five remembered values and
 * reports whether it made one. The fixture draws a right-angled corner on the current section and
 * replaces the prompt with a scripted one, so the messages can be counted. Chamfer opens the
 * command's step and commits it only on success, so the undo count shows whether anything was
 * recorded.
 */
#include "edit/ChamferLines.h"

#include "drawing/Drawing.h"

#include "element/Line.h"
#include "platform/Prompt.h"
#include "section/Section.h"
#include "section/UndoManager.h"
#include "section/UndoTransaction.h"
#include "edit/Chamfer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// A right-angled corner on the current section; the remembered values decide.
class ChamferOfLines : public ::testing::Test {
protected:
    // Both lines start at the origin, one along x and one along y, each 30 long.
    void SetUp() override
    {
        a = drawing.GetCurrentSection()->AddLine3(0, 0, 30, 0, true, 1).Get();
        b = drawing.GetCurrentSection()->AddLine3(0, 0, 0, 30, true, 1).Get();
        ASSERT_TRUE(a && b);
    }
    void SetValues(std::initializer_list<double> values)
    {
        // Copies at most as many values as are given into chamfer, which holds five.
        std::copy(values.begin(), values.end(), chamfer);
    }
    // The chamfer command's own step: committed when a chamfer was made.
    bool Chamfer(CElement* first, CElement* second, double x1, double y1, double x2, double y2)
    {
        // The transaction is committed only when a chamfer was made; otherwise it ends uncommitted
        // and the undo count stays the same.
        UndoTransaction tx(drawing.Undo(), edit::kTextChamfer, drawing.GetCurrentSection());
        const bool made = ChamferLines(drawing, first, second, x1, y1, x2, y2, chamfer, tx);
        if (made)
            tx.commit();
        return made;
    }

    Drawing drawing;
    double chamfer[5] = {0.0, 0.0, 0.0, 0.0, 0.0};
    CElement* a = nullptr;
    CElement* b = nullptr;
    platform::ScriptedPrompt prompt;
    platform::ScopedOverride<platform::Prompt*> promptGuard = platform::installPrompt(prompt);
};

// Distances of 5 on a 30-long corner make the chamfer line as element 2, with exactly one undo
// step and no message.
TEST_F(ChamferOfLines, AChamferMadeFromTheValuesSaysNothing)
{
    SetValues({5, 5, 0, 0, 0});
    EXPECT_TRUE(Chamfer(a, b, 20, 0, 0, 20));
    EXPECT_NE(drawing.GetCurrentSection()->GetElement(2), nullptr); // the chamfer line
    EXPECT_EQ(drawing.Undo().GetUndoCount(), 1);
    EXPECT_TRUE(prompt.texts().isEmpty());
}

// All zeros give no combination, and 40 reaches past both 30-long lines; each of the two failures
// shows exactly one message, and neither adds an element or a step.
TEST_F(ChamferOfLines, ValuesThatMakeNoChamferAreReportedOnce)
{
    for (const auto& values : {std::vector<double>{0, 0, 0, 0, 0}, std::vector<double>{40, 40, 0, 0, 0}}) {
        std::copy(values.begin(), values.end(), chamfer);
        EXPECT_FALSE(Chamfer(a, b, 20, 0, 0, 20));
    }
    EXPECT_EQ(prompt.texts().size(), 2);
    EXPECT_EQ(drawing.GetCurrentSection()->GetElement(2), nullptr);
    EXPECT_EQ(drawing.Undo().GetUndoCount(), 0);
}

// Parallel lines and the same line picked twice fail without any message, unlike values that make
// no chamfer.
TEST_F(ChamferOfLines, ParallelLinesOrOneLineTwiceAreLeftSilently)
{
    SetValues({5, 5, 0, 0, 0});
    CElement* c = drawing.GetCurrentSection()->AddLine3(0, 10, 30, 10, true, 1).Get();
    EXPECT_FALSE(Chamfer(a, c, 20, 0, 20, 10));
    EXPECT_FALSE(Chamfer(a, a, 20, 0, 10, 0));
    EXPECT_TRUE(prompt.texts().isEmpty());
    EXPECT_EQ(drawing.GetCurrentSection()->GetElement(3), nullptr);
}

} // namespace
