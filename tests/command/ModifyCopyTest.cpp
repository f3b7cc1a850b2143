// A copy made with the modify dialogs leaves the PosiLock and EasySet hole
// patterns, of which no copy is made, where they are.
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

} // namespace
