// Edit > Undo and Edit > Redo settle every element of the drawing after the
// step, not only those the step changed: each is validated (an arc's end
// put back onto its circle) once it has its shape back, and each has its
// bridges refreshed, so that the next figures lay them out along its
// geometry as it stands. The figures are worked out by hand.
#include "command/ModifyApply.h"

#include "document/MorvekDoc.h"
#include "element/Arc.h"
#include "element/Element.h"
#include "element/NodePoint.h"
#include "element/NodeTable.h"
#include "section/Section.h"
#include "section/UndoManager.h"
#include "section/UndoTransaction.h"
#include "view/EditCommands.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

constexpr double kMicrometre = 1e-3;

Section& Layer(CMorvekDoc& doc)
{
    return *doc.GetDrawing().GetCurrentSection();
}

// A step that adds a line far from everything else.
void AddLineStep(CMorvekDoc& doc)
{
    doc.GetDrawing().Undo().Open(123, &Layer(doc));
    (void)Layer(doc).AddLine3(500, 500, 510, 500, true, 1);
    UndoTransaction::EndOpenStep(doc.GetDrawing().Undo());
}

void Place(CMorvekDoc& doc, int node, double x, double y)
{
    ASSERT_TRUE(doc.GetDrawing().Nodes().GetNode(node)->SetPlain(x, y, false));
}

TEST(UndoSettles, AnArcTheStepLeftAloneComesBackOntoItsCircle)
{
    // The arc about (0, 0) from (10, 0); its end knocked to (0, 12) outside
    // any step goes back to radius 10 in its direction: (0, 10).
    const struct {
        const char* what;
        std::function<void(CMorvekDoc&)> act;
    } cases[] = {
        {"undo", [](CMorvekDoc& doc) { UndoOneStep(doc); }},
        {"redo",
         [](CMorvekDoc& doc) {
             UndoOneStep(doc);
             const int end = static_cast<CArc*>(*Layer(doc).begin())->GetEndNode();
             Place(doc, end, 0, 12);
             RedoOneStep(doc);
         }},
        {"nothing to redo", [](CMorvekDoc& doc) { RedoOneStep(doc); }},
    };
    for (const auto& c : cases) {
        CMorvekDoc doc;
        auto* arc = static_cast<CArc*>(Layer(doc).AddArc3(0, 0, 10, 0, 0, 10, true, 1).Get());
        ASSERT_NE(arc, nullptr);
        AddLineStep(doc);
        Place(doc, arc->GetEndNode(), 0, 12);
        c.act(doc);
        const die::coord end = Layer(doc).Point(arc->GetEndNode());
        EXPECT_NEAR(end.x, 0.0, kMicrometre) << c.what;
        EXPECT_NEAR(end.y, 10.0, kMicrometre) << c.what;
    }
}

TEST(UndoSettles, AReshapedArcIsValidatedWithTheShapeTheStepGaveIt)
{
    // Moved detached by (100, 0), the arc about (0, 0) from (10, 0) to
    // (0, 10) leaves its nodes behind; its old end, knocked to (0, 12), goes
    // back onto the circle of radius 10 once the undo has given the arc its
    // old shape: (0, 10).
    CMorvekDoc doc;
    doc.moveDetached = true;
    auto* arc = static_cast<CArc*>(Layer(doc).AddArc3(0, 0, 10, 0, 0, 10, true, 1).Get());
    ASSERT_NE(arc, nullptr);
    const int oldEnd = arc->GetEndNode();
    SelectAllElements(doc);
    ASSERT_TRUE(modifyapply::Apply(doc, modifyapply::ModifyPlan{.move = true, .dx = 100.0, .dy = 0.0}, false));
    ASSERT_NE(arc->GetEndNode(), oldEnd);
    ASSERT_NE(doc.GetDrawing().Nodes().GetNode(oldEnd), nullptr) << "the old end stays in the table";
    Place(doc, oldEnd, 0, 12);

    UndoOneStep(doc);
    ASSERT_EQ(arc->GetEndNode(), oldEnd);
    const die::coord end = Layer(doc).Point(oldEnd);
    EXPECT_NEAR(end.x, 0.0, kMicrometre);
    EXPECT_NEAR(end.y, 10.0, kMicrometre);
}

TEST(UndoSettles, BridgesOfARuleTheStepLeftAloneFollowItsLength)
{
    // Two bridges by count on a rule of 100 mm, whose end is then moved to
    // 40 mm outside any step: after the undo the figures lay both out
    // within the 40 mm.
    CMorvekDoc doc;
    CElement* rule = Layer(doc).AddLine3(0, 0, 100, 0, true, 1).Get();
    ASSERT_NE(rule, nullptr);
    rule->SetAutoBridges(2, 3.0);
    doc.GetDrawing().RebuildAllDisplayLists();
    ASSERT_GT(rule->GetBridges()[1].position + 3.0, 40.0) << "the second bridge lies past 40 mm at first";
    AddLineStep(doc);
    Place(doc, rule->GetNode(1), 40, 0);
    UndoOneStep(doc);
    doc.GetDrawing().RebuildAllDisplayLists(); // a repaint
    ASSERT_EQ(rule->GetBridges().Count(), 2);
    for (const Bridge& b : rule->GetBridges())
        EXPECT_LE(b.position + b.width, 40.0 + kMicrometre);
}

} // namespace
