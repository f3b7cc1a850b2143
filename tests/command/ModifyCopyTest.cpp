// A copy made with the modify dialogs leaves the PosiLock and EasySet hole
// patterns, of which no copy is made, where they are, and is refused where
// it would lie on the original.
#include "command/ModifyApply.h"

#include "document/MorvekDoc.h"
#include "element/Element.h"
#include "platform/Prompt.h"
#include "section/Section.h"
#include "section/UndoManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Kinds {
    int lines = 0;
    int patterns = 0;
};

Kinds Count(const Section& s)
{
    Kinds k;
    for (const CElement* e : s) {
        k.lines += e->GetTypeId() == ElementTypeId::Line;
        k.patterns += Section::IsNeverCopied(*e);
    }
    return k;
}

class ModifyCopy : public testing::Test {
protected:
    void SetUp() override
    {
        Section& s = Layer();
        (void)s.AddLine3(0, 0, 100, 0, true, 1);
        (void)s.AddMartinHole(50, 300, 6, 4, true);
        (void)s.AddBobstSPHole(50, -300, 2, 4, true);
        doc_.GetDrawing().Undo().Reset();
        plan_.move = true;
        plan_.dx = 500.0;
    }
    Section& Layer() { return *doc_.GetDrawing().GetCurrentSection(); }
    // The node positions of the hole patterns, in slot order.
    std::vector<die::coord> PatternPlaces()
    {
        std::vector<die::coord> places;
        for (const CElement* e : Layer())
            if (Section::IsNeverCopied(*e))
                places.push_back(Layer().Point(e->GetNode(0)));
        return places;
    }

    CMorvekDoc doc_;
    platform::ScriptedPrompt prompt_;
    platform::ScopedOverride<platform::Prompt*> usePrompt_ = platform::installPrompt(prompt_);
    modifyapply::ModifyPlan plan_;
};

TEST_F(ModifyCopy, TheHolePatternsStayWhereTheyAre)
{
    const std::vector<die::coord> before = PatternPlaces();
    ASSERT_EQ(before.size(), 2u);
    Layer().SelectElements(1);
    ASSERT_TRUE(modifyapply::Apply(doc_, plan_, true));
    const Kinds k = Count(Layer());
    EXPECT_EQ(k.lines, 2) << "the line is copied";
    EXPECT_EQ(k.patterns, 2) << "no pattern is copied";
    EXPECT_EQ(PatternPlaces(), before) << "nor moved";
    EXPECT_TRUE(prompt_.texts().isEmpty());
}

TEST_F(ModifyCopy, ACopyOfHolePatternsAloneSaysSoAndChangesNothing)
{
    const std::vector<die::coord> before = PatternPlaces();
    for (CElement* e : Layer())
        e->SetSelection(Section::IsNeverCopied(*e) ? 1 : 0);
    prompt_.push(platform::PromptResult::Ok);
    EXPECT_FALSE(modifyapply::Apply(doc_, plan_, true));
    EXPECT_EQ(prompt_.texts().size(), 1);
    EXPECT_EQ(PatternPlaces(), before);
    EXPECT_EQ(doc_.GetDrawing().Undo().GetUndoCount(), 0);
    EXPECT_FALSE(doc_.IsModified());
}

// Values that place every selected element where it stands would lay the
// copy on the original, each rule of the die twice: refused with words,
// nothing changed and no undo step.
TEST_F(ModifyCopy, ACopyThatWouldLieOnTheOriginalIsRefused)
{
    struct Case {
        const char* name;
        modifyapply::ModifyPlan plan;
    };
    modifyapply::ModifyPlan nothing;
    modifyapply::ModifyPlan zeroMove;
    zeroMove.move = true;
    modifyapply::ModifyPlan fullTurn;
    fullTurn.rotate = true;
    fullTurn.cx = 30.0;
    fullTurn.cy = -20.0;
    fullTurn.angle = 360.0;
    modifyapply::ModifyPlan unitScale;
    unitScale.scale = true;
    unitScale.sx = 7.0;
    int told = 0;
    for (const Case& c : {Case{"all pages reset", nothing}, Case{"a distance of 0", zeroMove},
                          Case{"a full turn", fullTurn}, Case{"a scale by 1", unitScale}}) {
        SCOPED_TRACE(c.name);
        Layer().Deselect();
        Layer().GetElement(0)->SetSelection(1);
        prompt_.push(platform::PromptResult::Ok);
        EXPECT_FALSE(modifyapply::Apply(doc_, c.plan, true));
        EXPECT_EQ(prompt_.texts().size(), ++told);
        EXPECT_EQ(Count(Layer()).lines, 1) << "no copy laid on the line";
        EXPECT_EQ(doc_.GetDrawing().Undo().GetUndoCount(), 0);
        EXPECT_FALSE(doc_.IsModified());
    }
    // A quarter turn about the line's start lays the copy beside it.
    modifyapply::ModifyPlan aside;
    aside.rotate = true;
    aside.angle = 90.0;
    Layer().Deselect();
    Layer().GetElement(0)->SetSelection(1);
    EXPECT_TRUE(modifyapply::Apply(doc_, aside, true));
    EXPECT_EQ(Count(Layer()).lines, 2);
}

} // namespace
