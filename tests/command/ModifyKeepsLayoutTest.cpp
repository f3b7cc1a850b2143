// A modify run over the whole of a laid-out design takes the layout with
// it: every copy, turned head to tail or not, is the copy as it stood sent
// where the run sends the design (a move leaves them where a layout made
// again on the moved design puts them), after an undo and a redo of the run
// and in the drawing read back from its file.
#include "command/ModifyApply.h"

#include "document/MorvekDoc.h"
#include "edit/CommonLineCleaning.h"
#include "element/Element.h"
#include "section/Section.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <vector>

namespace {

using modifyapply::ModifyPlan;

// Every line end under every placement, placement by placement.
std::vector<die::coord> PlacedEnds(const Section& s)
{
    std::vector<die::coord> ends;
    for (int i = 0; i < s.GetInstanceCount(); ++i) {
        for (CElement* e : s) {
            for (int k = 0; k < 2; ++k)
                ends.push_back(s.GetInstance(i).Transform(s.Point(e->GetNode(k))));
        }
    }
    return ends;
}

void ExpectSame(const std::vector<die::coord>& a, const std::vector<die::coord>& b, const char* when,
                double tolerance = 1e-6)
{
    ASSERT_EQ(a.size(), b.size()) << when;
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_NEAR(a[i].x, b[i].x, tolerance) << when << " end " << i;
        EXPECT_NEAR(a[i].y, b[i].y, tolerance) << when << " end " << i;
    }
}

// The ends the same design shows when its layout is made again now.
std::vector<die::coord> RelaidEnds(Section& s)
{
    // Made again in place, then put back as it was.
    std::vector<CInstance> kept;
    for (int i = 0; i < s.GetInstanceCount(); ++i)
        kept.push_back(s.GetInstance(i));
    EXPECT_TRUE(s.AddAutoInstances(s.GetRows(), s.GetColumns()));
    (void)s.SetCenterOfInstances();
    std::vector<die::coord> ends = PlacedEnds(s);
    for (std::size_t i = 0; i < kept.size(); ++i)
        s.GetInstance(static_cast<int>(i)) = kept[i];
    return ends;
}

struct Case {
    const char* what;
    std::function<void(ModifyPlan&)> plan;
    // Where a point of the design goes: the expected layout after the run
    // is the one before with every placed point sent there.
    std::function<die::coord(die::coord)> image;
    // The layout made again on the changed design stands there too.
    bool asLaidOutAgain = false;
    // Nodes hold whole micrometres: a turn by an odd angle rounds the
    // design's points, never the copies' offsets.
    double tolerance = 1e-6;
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.what;
}

class ModifyKeepsLayout : public testing::TestWithParam<Case> {};

TEST_P(ModifyKeepsLayout, CopiesFollowTheDesign)
{
    CMorvekDoc doc;
    doc.moveDetached = false;
    Section& s = *doc.GetDrawing().GetCurrentSection();
    // A right triangle, 40 by 20, its corner at (0, 0).
    ASSERT_TRUE(s.AddLine3(0, 0, 40, 0, true, 1).Get());
    ASSERT_TRUE(s.AddLine3(40, 0, 0, 20, true, 1).Get());
    ASSERT_TRUE(s.AddLine3(0, 20, 0, 0, true, 1).Get());
    // Three across, every second one turned by 180° (head to tail), two up.
    AutoInstance rows;
    rows.count = 3;
    rows.gap1 = 5;
    rows.rotateAlternate = true;
    rows.angle = 180;
    AutoInstance columns;
    columns.count = 2;
    columns.gap1 = 2;
    ASSERT_TRUE(s.AddAutoInstances(rows, columns));
    ASSERT_TRUE(s.SetCenterOfInstances());
    const std::vector<die::coord> before = PlacedEnds(s);

    for (CElement* e : s)
        modifyapply::Select(*e);
    ModifyPlan plan;
    GetParam().plan(plan);
    ASSERT_TRUE(modifyapply::Apply(doc, plan, false));
    const std::vector<die::coord> after = PlacedEnds(s);
    std::vector<die::coord> expected;
    for (const die::coord& p : before)
        expected.push_back(GetParam().image(p));
    ExpectSame(after, expected, "after the run", GetParam().tolerance);
    if (GetParam().asLaidOutAgain)
        ExpectSame(after, RelaidEnds(s), "against a layout made again");

    doc.GetDrawing().UndoStep();
    ExpectSame(PlacedEnds(s), before, "undone");
    doc.GetDrawing().RedoStep();
    ExpectSame(PlacedEnds(s), after, "redone");

    CMorvekDoc read;
    QString error;
    ASSERT_TRUE(read.LoadFile(QStringLiteral("layout.n"), doc.WriteFile(), &error)) << error.toStdString();
    ExpectSame(PlacedEnds(*read.GetDrawing().GetCurrentSection()), after, "read back");
}

TEST(ModifyKeepsLayoutOfAGrownDesign, AModifyInsideTheDesignLeavesTheCopiesWhereTheyAre)
{
    CMorvekDoc doc;
    doc.moveDetached = true;
    Section& s = *doc.GetDrawing().GetCurrentSection();
    // A 40 by 20 box with a crease at x 10, two across, the second turned
    // head to tail.
    const double box[][4] = {{0, 0, 40, 0}, {40, 0, 40, 20}, {40, 20, 0, 20}, {0, 20, 0, 0}};
    for (const auto& l : box)
        ASSERT_TRUE(s.AddLine3(l[0], l[1], l[2], l[3], true, 1).Get());
    CElement* crease = s.AddLine3(10, 0, 10, 20, true, 1).Get();
    ASSERT_TRUE(crease);
    AutoInstance rows;
    rows.count = 2;
    rows.gap1 = 5;
    rows.rotateAlternate = true;
    rows.angle = 180;
    ASSERT_TRUE(s.AddAutoInstances(rows, AutoInstance{}));
    ASSERT_TRUE(s.SetCenterOfInstances());
    // A flap drawn above the box afterwards: the copies stay where they are.
    ASSERT_TRUE(s.AddLine3(0, 20, 0, 35, true, 1).Get());
    const die::coord corner{40, 0};
    const die::coord before = s.GetInstance(1).Transform(corner);

    // Moving the crease by 1 mm moves nothing else.
    modifyapply::Select(*crease);
    ModifyPlan plan;
    plan.move = true;
    plan.dx = 1;
    ASSERT_TRUE(modifyapply::Apply(doc, plan, false));
    const die::coord after = s.GetInstance(1).Transform(corner);
    EXPECT_NEAR(after.x, before.x, 1e-9);
    EXPECT_NEAR(after.y, before.y, 1e-9);

    doc.GetDrawing().UndoStep();
    const die::coord undone = s.GetInstance(1).Transform(corner);
    EXPECT_NEAR(undone.x, before.x, 1e-9);
    EXPECT_NEAR(undone.y, before.y, 1e-9);
}

TEST(ModifyKeepsLayoutOfACleanedDesign, TheCopiesOfADesignScaledWholeStandWhereALayoutMadeAgainPutsThem)
{
    CMorvekDoc doc;
    Section& s = *doc.GetDrawing().GetCurrentSection();
    // A 100 by 60 box with a crease at x 30, three across and two up,
    // touching; the edges the copies share become fixed rules.
    const double box[][4] = {{0, 0, 100, 0}, {100, 0, 100, 60}, {100, 60, 0, 60}, {0, 60, 0, 0}, {30, 0, 30, 60}};
    for (const auto& l : box)
        ASSERT_TRUE(s.AddLine3(l[0], l[1], l[2], l[3], true, 1).Get());
    AutoInstance rows;
    rows.count = 3;
    AutoInstance columns;
    columns.count = 2;
    ASSERT_TRUE(s.AddAutoInstances(rows, columns));
    ASSERT_TRUE(s.SetCenterOfInstances());
    ClearCommonLines(doc.GetDrawing(), CommonLines::Layout);
    const std::vector<die::coord> before = PlacedEnds(s);

    for (CElement* e : s)
        modifyapply::Select(*e);
    ModifyPlan plan;
    plan.scale = true;
    plan.fx = 2;
    plan.fy = 2;
    ASSERT_TRUE(modifyapply::Apply(doc, plan, false));
    std::vector<die::coord> expected;
    for (const die::coord& p : before)
        expected.push_back(p * 2.0);
    ExpectSame(PlacedEnds(s), expected, "scaled");
    // The design as laid out, twice as large, is what the layout steps by.
    ExpectSame(RelaidEnds(s), expected, "against a layout made again");

    CMorvekDoc read;
    QString error;
    ASSERT_TRUE(read.LoadFile(QStringLiteral("layout.n"), doc.WriteFile(), &error)) << error.toStdString();
    ExpectSame(PlacedEnds(*read.GetDrawing().GetCurrentSection()), expected, "read back");
}

const Case kCases[] = {
        {"move by 100 mm",
         [](ModifyPlan& p) {
             p.move = true;
             p.dx = 100;
             p.dy = -30;
         },
         [](die::coord q) { return die::coord(q.x + 100, q.y - 30); }, true},
        {"rotate by 180 degrees about a point away from the design",
         [](ModifyPlan& p) {
             p.rotate = true;
             p.cx = 500;
             p.cy = 200;
             p.angle = 180;
         },
         [](die::coord q) { return die::coord(1000 - q.x, 400 - q.y); }},
        {"rotate by 90 degrees about the origin",
         [](ModifyPlan& p) {
             p.rotate = true;
             p.angle = 90;
         },
         [](die::coord q) { return die::coord(-q.y, q.x); }},
        {"rotate by 30 degrees about a corner of the design",
         [](ModifyPlan& p) {
             p.rotate = true;
             p.cx = 40;
             p.angle = 30;
         },
         [](die::coord q) {
             const double c = std::sqrt(3.0) / 2;
             return die::coord(40 + (q.x - 40) * c - q.y / 2, (q.x - 40) / 2 + q.y * c);
         },
         false, 1e-3},
        {"mirror about a vertical axis",
         [](ModifyPlan& p) {
             p.mirror = true;
             p.x1 = 300;
             p.y1 = 0;
             p.x2 = 300;
             p.y2 = 10;
         },
         [](die::coord q) { return die::coord(600 - q.x, q.y); }},
        {"scale by 2 about a point off the design",
         [](ModifyPlan& p) {
             p.scale = true;
             p.sx = 10;
             p.sy = -5;
             p.fx = 2;
             p.fy = 2;
         },
         [](die::coord q) { return die::coord(10 + 2 * (q.x - 10), -5 + 2 * (q.y + 5)); }},
        {"scale by 3 across and by 0.5 up (the turned copies are half turns)",
         [](ModifyPlan& p) {
             p.scale = true;
             p.fx = 3;
             p.fy = 0.5;
         },
         [](die::coord q) { return die::coord(3 * q.x, 0.5 * q.y); }},
};

INSTANTIATE_TEST_SUITE_P(WholeDesign, ModifyKeepsLayout, testing::ValuesIn(kCases));

} // namespace
