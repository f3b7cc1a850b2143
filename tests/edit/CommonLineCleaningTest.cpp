// Manipulation > Clear Common Lines over a drawing: each layer in its own
// undo step, the drawing marked only when a layer changed.
#include "edit/CommonLineCleaning.h"

#include "drawing/Drawing.h"

#include "geometry/AutoInstance.h"
#include "section/LayoutGrid.h"
#include "section/LayoutStore.h"
#include "section/Section.h"
#include "section/UndoManager.h"

#include <vector>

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

// Where the copies of a layer put two points of its design, copy by copy.
std::vector<die::coord> Placed(const Section& section)
{
    std::vector<die::coord> placed;
    for (int i = 0; i < section.GetInstanceCount(); ++i) {
        for (const die::coord p : {die::coord{30, 0}, die::coord{30, 60}})
            placed.push_back(section.GetInstance(i).Transform(p));
    }
    return placed;
}

void ExpectPlaced(const std::vector<die::coord>& got, const std::vector<die::coord>& expected, const char* when)
{
    ASSERT_EQ(got.size(), expected.size()) << when;
    for (std::size_t k = 0; k < got.size(); ++k) {
        EXPECT_NEAR(got[k].x, expected[k].x, 1e-9) << when << ", point " << k;
        EXPECT_NEAR(got[k].y, expected[k].y, 1e-9) << when << ", point " << k;
    }
}

// A 100 x 60 box with a crease at x 30.
void DrawBox(Section& s)
{
    const double box[][4] = {{0, 0, 100, 0}, {100, 0, 100, 60}, {100, 60, 0, 60}, {0, 60, 0, 0}, {30, 0, 30, 60}};
    for (const auto& l : box)
        ASSERT_FALSE(s.AddLine3(l[0], l[1], l[2], l[3], true, 1).AtEnd());
}

TEST(CommonLineCleaning, CopiesStayWhereTheyAreWhenTheirEdgesBecomeFixed)
{
    // The box laid head to tail three across and two up, touching: every
    // edge of the box runs over a neighbour's.
    Drawing drawing;
    Section& s = *drawing.GetSection(0);
    DrawBox(s);
    AutoInstance rows;
    rows.rotateAlternate = true;
    rows.angle = 180;
    rows.count = 3;
    AutoInstance columns;
    columns.count = 2;
    ASSERT_TRUE(s.AddAutoInstances(rows, columns));
    (void)s.SetCenterOfInstances();
    const std::vector<die::coord> before = Placed(s);

    ClearCommonLines(drawing, CommonLines::LayoutAndBlock);
    // Only the crease is left to repeat; the turned copies keep their place,
    // also about the middle that reading the drawing gives them.
    ExpectPlaced(Placed(s), before, "cleaned");
    // A save gives them offsets about the middle of the rules still
    // repeated, the middle a load turns them about.
    const SectionBorders own = s.GetBorders(false, false, true);
    s.KeepInstancesAboutCenter(own);
    s.SetCenterOfInstances(own);
    ExpectPlaced(Placed(s), before, "as read back");

    drawing.Undo().Undo();
    ExpectPlaced(Placed(s), before, "undone");
    EXPECT_NEAR(s.GetInstance(1).centreX, 50, 1e-9);
}

// Die > Automatic Layout lays the records out (AddAutoInstances) and turns
// the copies about the middle of the design (SetCenterOfInstances).
void LayOut(Section& s, const AutoInstance& rows, const AutoInstance& columns)
{
    ASSERT_TRUE(s.AddAutoInstances(rows, columns));
    ASSERT_TRUE(s.SetCenterOfInstances());
}

AutoInstance Record(int count, bool headToTail, double gap = 0.0)
{
    AutoInstance r;
    r.count = count;
    r.rotateAlternate = headToTail;
    r.angle = 180;
    r.gap1 = gap;
    r.gap2 = gap;
    return r;
}

TEST(CommonLineCleaning, ALayoutMadeAgainStepsByTheDesignAsLaidOut)
{
    // Once the box's edges are fixed rules, only the crease is repeated; the
    // layout made again goes on stepping by the box the user laid out: the
    // same values leave the copies where they are, other values place them
    // as on the box before the cleaning, not on top of each other.
    const struct {
        const char* what;
        AutoInstance rows;
        AutoInstance columns;
        CommonLines cleaning;
    } cases[] = {
        {"side by side", Record(3, false), Record(2, false), CommonLines::LayoutAndBlock},
        {"head to tail", Record(3, true), Record(2, false), CommonLines::Layout},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Drawing drawing;
        Section& s = *drawing.GetSection(0);
        DrawBox(s);
        LayOut(s, c.rows, c.columns);
        const std::vector<die::coord> before = Placed(s);
        ClearCommonLines(drawing, c.cleaning);
        ASSERT_LT(s.GetBorders(false, false, true).right, 100) << "the box's edges are fixed";

        LayOut(s, s.GetRows(), s.GetColumns());
        ExpectPlaced(Placed(s), before, "the same values");

        // Layout optimisation measures a copy as the layout steps it, 100 x
        // 60: 5 x 4 copies lie on 510 x 250 with rows 2 mm apart.
        SavedLayout saved;
        saved.rows = c.rows;
        saved.columns = Record(2, false, 2.0);
        LayoutGrid grid(s);
        const LayoutFit fit = grid.Compute(saved, 510, 250);
        EXPECT_TRUE(fit.fits);
        EXPECT_EQ(fit.lastX, 4);
        EXPECT_EQ(fit.lastY, 3);
        EXPECT_NEAR(fit.freeFraction, 1.0 - 20 * 6000.0 / (510.0 * 250.0), 1e-9);

        // Wider gaps: the copies stand as they would on the box not cleaned.
        Drawing reference;
        Section& plain = *reference.GetSection(0);
        DrawBox(plain);
        AutoInstance rows = c.rows;
        AutoInstance columns = c.columns;
        rows.gap1 = rows.gap2 = 4;
        columns.gap1 = columns.gap2 = 3;
        LayOut(plain, rows, columns);
        LayOut(s, rows, columns);
        ExpectPlaced(Placed(s), Placed(plain), "wider gaps");

        // Undone, the cleaning takes back the design it kept with its rules.
        drawing.Undo().Undo();
        EXPECT_TRUE(s.CleanedDesign().noElement);
        ExpectPlaced(Placed(s), before, "undone");
    }
}

} // namespace
