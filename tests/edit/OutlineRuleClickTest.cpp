// Outline by Click on a long rule of a grid across a die whose cells are
// all joined by short rules that end on the grid's rules (level and
// slanted, on both sides, some overlapping the rule), so that the rules
// around a point are cut by those of the whole die: the answer is the whole
// layer graph's, contour or none, also where the picking ray runs along the
// rule past what spoils the look along it (a slanted rule crossing the
// line or ending on it where a grid rule crosses, a rule a hair beside it,
// a steep one ending on it, a gap in the rule, the rule's own end below the
// point).
#include "edit/Outline.h"
#include "edit/OutlineLayer.h"
#include "edit/OwnStep.h"
#include "edit/PickAsWhole.h"

#include <gtest/gtest.h>

namespace {

// Enough cells that what may cut the rules around a point runs over much of
// the die.
constexpr int kColumns = 20;
constexpr int kRows = 16;
constexpr double kPitchX = 50.0;
constexpr double kPitchY = 60.0;

// The grid's rules run this far (mm) past the outer ones.
constexpr double kPast = 20.0;

void AddGrid(Section& s, bool spoils)
{
    const auto line = [&s](double x1, double y1, double x2, double y2) { (void)s.AddLine3(x1, y1, x2, y2, true, 1); };
    const double width = kColumns * kPitchX;
    const double height = kRows * kPitchY;
    // Some rules stop short of a grid rule across and go on past it:
    // the ray runs on over the gap.
    const double gap = (kRows - 3) * kPitchY + 55.0;
    for (int c = 0; c <= kColumns; ++c) {
        if (spoils && c % 6 == 5) {
            line(c * kPitchX, -kPast, c * kPitchX, gap);
            line(c * kPitchX, gap + 10.0, c * kPitchX, height + kPast);
        } else {
            line(c * kPitchX, -kPast, c * kPitchX, height + kPast);
        }
    }
    for (int r = 0; r <= kRows; ++r)
        line(-kPast, r * kPitchY, width + kPast, r * kPitchY);
    for (int c = 0; c <= kColumns; ++c) {
        const double x = c * kPitchX;
        for (int r = 0; r < kRows; ++r) {
            const double y = r * kPitchY;
            line(x, y + 15.0, x + 10.0, y + 15.0);
            line(x - 10.0, y + 25.0, x, y + 25.0);
            line(x, y + 35.0, x + 12.0, y + 38.0);
            line(x - 12.0, y + 41.0, x, y + 45.0);
            // A border rule over the grid's rule.
            line(x, y + 10.0, x, y + 50.0);
        }
        // Most rules have a rule that spoils the look along the line, in
        // one cell high up.
        if (!spoils || c % 6 == 5)
            continue;
        const double y = (kRows - 3) * kPitchY;
        switch (c % 6) {
        case 0: // slanted across the line
            line(x - 5.0, y + 30.0, x + 5.0, y + 32.0);
            break;
        case 1: // slanted, ending where a grid rule crosses
            line(x, y, x + 8.0, y + 6.0);
            break;
        case 2: // a hair beside the rule
            line(x + 0.004, y + 20.0, x + 0.004, y + 28.0);
            break;
        case 3: // steep, ending on the rule
            line(x, y + 52.0, x + 0.5, y + 57.0);
            break;
        default: // a level rule ending a hair short of it
            line(x + 0.03, y + 55.0, x + 9.0, y + 55.0);
            break;
        }
    }
}

TEST(OutlineRuleClick, AClickOnAGridRuleGivesTheWholeGraphsAnswer)
{
    edittest::Layer layer;
    AddGrid(layer.section, true);
    SectionOutline source(layer.section);
    OutlineBuilder whole(&source);
    whole.SetTakeAll(true);
    whole.CollectContours(-1);
    for (int c = 1; c < kColumns; ++c) {
        const double x = c * kPitchX;
        // Below the cell with the spoiling rule, above it, a hair above a
        // grid rule across, and on the rule's end below the grid, which the
        // pruning takes.
        for (const double y : {2 * kPitchY + 5.0, (kRows - 1) * kPitchY + 5.0, 4 * kPitchY + 0.1, -kPast / 2})
            edittest::ExpectPickAs(whole, source, {x, y});
        // Inside a cell.
        edittest::ExpectPickAs(whole, source, {x + 25.0, 2 * kPitchY + 5.0});
        if (::testing::Test::HasFailure())
            return;
    }
}

// The user's click on a rule in the middle of the grid is refused and
// leaves the layer as it was.
TEST(OutlineRuleClick, AClickOnARuleMakesNoOutline)
{
    edittest::Layer layer;
    AddGrid(layer.section, false);
    const int before = layer.section.GetSlotsInUse();
    EXPECT_EQ(edittest::InOwnStep(edit::kTextOutline, edit::DoOutlineByPoint, layer.section, 5.0, -1, 2, 0.0, true,
                                  true, false, 10 * kPitchX, 8 * kPitchY + 5.0),
              -1.0);
    EXPECT_EQ(layer.section.GetSlotsInUse(), before);
}

} // namespace
