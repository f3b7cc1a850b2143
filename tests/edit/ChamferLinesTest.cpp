#include "edit/ChamferLines.h"

#include "drawing/Drawing.h"

#include "element/Line.h"
#include "platform/Prompt.h"
#include "section/Section.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// A right-angled corner on the current section; the remembered values decide.
class ChamferOfLines : public ::testing::Test {
protected:
    void SetUp() override
    {
        a = drawing.GetCurrentSection()->AddLine3(0, 0, 30, 0, true, 1).Get();
        b = drawing.GetCurrentSection()->AddLine3(0, 0, 0, 30, true, 1).Get();
        ASSERT_TRUE(a && b);
    }
    void SetValues(std::initializer_list<double> values)
    {
        std::copy(values.begin(), values.end(), chamfer);
    }

    Drawing drawing;
    double chamfer[5] = {0.0, 0.0, 0.0, 0.0, 0.0};
    CElement* a = nullptr;
    CElement* b = nullptr;
    platform::ScriptedPrompt prompt;
    platform::ScopedOverride<platform::Prompt*> promptGuard = platform::installPrompt(prompt);
};

TEST_F(ChamferOfLines, AChamferMadeFromTheValuesSaysNothing)
{
    SetValues({5, 5, 0, 0, 0});
    ChamferLines(drawing, a, b, 20, 0, 0, 20, chamfer);
    EXPECT_NE(drawing.GetCurrentSection()->GetElement(2), nullptr); // the chamfer line
    EXPECT_TRUE(prompt.texts().isEmpty());
}

TEST_F(ChamferOfLines, ValuesThatMakeNoChamferAreReportedOnce)
{
    for (const auto& values : {std::vector<double>{0, 0, 0, 0, 0}, std::vector<double>{40, 40, 0, 0, 0}}) {
        std::copy(values.begin(), values.end(), chamfer);
        ChamferLines(drawing, a, b, 20, 0, 0, 20, chamfer);
    }
    EXPECT_EQ(prompt.texts().size(), 2);
    EXPECT_EQ(drawing.GetCurrentSection()->GetElement(2), nullptr);
}

TEST_F(ChamferOfLines, ParallelLinesOrOneLineTwiceAreLeftSilently)
{
    SetValues({5, 5, 0, 0, 0});
    CElement* c = drawing.GetCurrentSection()->AddLine3(0, 10, 30, 10, true, 1).Get();
    ChamferLines(drawing, a, c, 20, 0, 20, 10, chamfer);
    ChamferLines(drawing, a, a, 20, 0, 10, 0, chamfer);
    EXPECT_TRUE(prompt.texts().isEmpty());
    EXPECT_EQ(drawing.GetCurrentSection()->GetElement(3), nullptr);
}

} // namespace
