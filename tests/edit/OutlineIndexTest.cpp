// The section's outline index kept across edits: after each edit of a table
// (add, delete, move detached and connected, a node dragged, undo, redo) its
// boxes are those a plain scan of the layer gives, and a click picks the
// contour the whole layer's graph gives. A layer large enough to be boxed
// by ranges side by side gives the same boxes and reach as the scan, with
// some of its nodes not keeping their positions and elements of other
// classes among its lines and arcs. The blocks a first view folds answer
// the queries as the made index would, before and after edits.
#include "edit/Outline.h"
#include "edit/PickAsWhole.h"
#include "edit/SelectionTransforms.h"

#include "drawing/Drawing.h"
#include "element/Element.h"
#include "element/Line.h"
#include "element/NodeTable.h"
#include "section/OutlineIndex.h"
#include "section/Section.h"
#include "section/UndoManager.h"
#include "section/UndoTransaction.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

class OutlineIndexEdits : public ::testing::Test {
protected:
    void SetUp() override
    {
        layer = drawing.GetSection(0);
        Rectangle(0, 0, 30, 30);
        Rectangle(40, 0, 70, 30);
        Rectangle(10, 10, 20, 20);
        (void)layer->AddArc3(100, 15, 110, 15, 110, 15, true, 1); // a circle
        // Shares its start with the first rectangle's bottom right corner.
        shared = layer->AddLine3(30, 0, 30, -20, true, 1).GetIndex();
    }
    void Rectangle(double x1, double y1, double x2, double y2)
    {
        (void)layer->AddLine3(x1, y1, x2, y1, true, 1);
        (void)layer->AddLine3(x2, y1, x2, y2, true, 1);
        (void)layer->AddLine3(x2, y2, x1, y2, true, 1);
        (void)layer->AddLine3(x1, y2, x1, y1, true, 1);
    }
    // The reach of the segments an element gives a builder, from scratch.
    BoundingBox Scanned(int slot)
    {
        BoundingBox box;
        CElement* e = layer->GetElement(slot);
        if (!e)
            return box;
        OutlineBuilder b;
        b.SetTakeAll(true);
        e->AddToOutline(&b, 0, SectionOutline::kChordsPerTurn, -1, nullptr);
        for (const OutlineBuilder::Segment& s : b.Segments())
            box.Unite(OutlineBuilder::ReachBox(s.from, s.to));
        return box;
    }
    // The index's boxes against a scan of every slot; their reach to `reach`.
    void ExpectBoxesAsScanned(BoundingBox& reach)
    {
        OutlineIndex& index = layer->GetOutlineIndex();
        std::vector<int> found;
        index.Query(*layer, BoundingBox{-kInf, -kInf, kInf, kInf, false}, found);
        std::vector<int> expected;
        reach = BoundingBox{};
        for (int slot = 0; slot < layer->GetSlotsInUse(); ++slot) {
            const BoundingBox want = Scanned(slot);
            const BoundingBox got = index.BoxOf(slot);
            ASSERT_EQ(got.IsEmpty(), want.IsEmpty()) << slot;
            if (want.IsEmpty())
                continue;
            expected.push_back(slot);
            reach.Unite(want);
            EXPECT_EQ(got.GetMin(), want.GetMin()) << slot;
            EXPECT_EQ(got.GetMax(), want.GetMax()) << slot;
        }
        EXPECT_EQ(found, expected);
    }
    void ExpectAsScanned(const char* what)
    {
        SCOPED_TRACE(what);
        BoundingBox reach;
        ExpectBoxesAsScanned(reach);
        // A click in each rectangle picks what the whole graph picks.
        SectionOutline source(*layer);
        for (const die::coord p : {die::coord{5, 5}, die::coord{15, 15}, die::coord{55, 15}, die::coord{105, 15}})
            edittest::ExpectPickAsWhole(source, p);
    }
    // The blocks folded as the first view's figures fold them, over every
    // slot in order (the index not made).
    void FoldBlocks()
    {
        layer->GetOutlineIndex().Invalidate();
        Section::BordersFold fold(*layer, false);
        fold.StartSlots();
        for (int slot = 0; slot < layer->GetSlotsInUse(); ++slot) {
            CElement* e = layer->GetElement(slot);
            if (!e)
                continue;
            fold.AtSlot(slot);
            SingleFigure plain;
            if (e->ReadPlainFigure(plain))
                fold.Add(*e, plain);
            else
                fold.Add(*e);
        }
        fold.EndSlots();
    }
    // Windows about the layer each give the slots a scan finds in them,
    // while the index answers from the blocks, and the pass's reach holds
    // every segment's.
    void ExpectWindowsAsScanned(const char* what)
    {
        SCOPED_TRACE(what);
        OutlineIndex& index = layer->GetOutlineIndex();
        index.BeginPass(*layer);
        const BoundingBox reach = index.Reach();
        EXPECT_TRUE(index.AllFinite());
        for (double x = -20; x < 300; x += 60) {
            for (double y = -30; y < 80; y += 30) {
                const BoundingBox window{x, y, x + 12, y + 9, false};
                std::vector<int> found;
                index.Query(*layer, window, found);
                std::vector<int> expected;
                for (int slot = 0; slot < layer->GetSlotsInUse(); ++slot) {
                    const BoundingBox b = Scanned(slot);
                    if (b.IsEmpty())
                        continue;
                    EXPECT_TRUE(b.minX >= reach.minX && b.minY >= reach.minY && b.maxX <= reach.maxX
                                && b.maxY <= reach.maxY)
                        << slot;
                    if (!(b.maxX < window.minX || window.maxX < b.minX || b.maxY < window.minY
                          || window.maxY < b.minY))
                        expected.push_back(slot);
                }
                EXPECT_EQ(found, expected) << x << " " << y;
            }
        }
    }
    // What the modify commands do around a transform of the selection.
    void Transform(const std::function<void(UndoTransaction&)>& run)
    {
        UndoTransaction tx(drawing.Undo(), kTextTransformSelection, layer);
        layer->PrepareSelElements(Section::SelectionEdit::Transform);
        run(tx);
        (void)drawing.Nodes().SetCacheValid(false);
        drawing.RefreshAllBridges();
        layer->AddSelElementsToUndo(false);
        tx.commit();
    }
    void Step(const std::function<void()>& edit)
    {
        UndoTransaction tx(drawing.Undo(), 1, layer);
        edit();
        tx.commit();
    }

    Drawing drawing;
    Section* layer = nullptr;
    int shared = -1;
};

TEST_F(OutlineIndexEdits, StaysAsAScanAfterEachEdit)
{
    const auto select = [&](std::initializer_list<int> chosen) {
        layer->SelectElements(0);
        for (int slot : chosen)
            layer->GetElement(slot)->SetSelection(1);
    };
    const struct {
        const char* name;
        std::function<void()> edit;
    } edits[] = {
        {"add", [&] { Step([&] { Rectangle(200, 0, 230, 30); }); }},
        {"delete", [&] { Step([&] { layer->DeleteElement(2); }); }},
        {"move connected, an unselected line following the corner it shares",
         [&] {
             select({0, 1});
             Transform([&](UndoTransaction& tx) { (void)MoveSelectionConnected(drawing, 0, -3, tx); });
         }},
        {"move detached",
         [&] {
             select({4, 5, 6, 7});
             Transform([&](UndoTransaction& tx) { (void)MoveSelectionDetached(drawing, 5, 40, tx); });
         }},
        {"undo", [&] { drawing.Undo().Undo(); }},
        {"undo again", [&] { drawing.Undo().Undo(); }},
        {"redo", [&] { drawing.Undo().Redo(); }},
        {"a node dragged",
         [&] {
             const auto* line = dynamic_cast<const CLine*>(layer->GetElement(shared));
             Step([&] { ASSERT_TRUE(drawing.Nodes().PlaceNodeAt(line->GetStartNode(), 32, 2)); });
         }},
        {"undo of the drag", [&] { drawing.Undo().Undo(); }},
        {"undo of the add", [&] { drawing.Undo().Undo(); drawing.Undo().Undo(); drawing.Undo().Undo(); }},
    };
    ExpectAsScanned("as built");
    for (const auto& e : edits) {
        e.edit();
        ExpectAsScanned(e.name);
    }
}

TEST_F(OutlineIndexEdits, BlocksFoldedAlongAViewAnswerAsAScan)
{
    // Copies enough for many blocks, the windows over a few of them, with
    // an ellipse (no plain figure) among them.
    for (int k = 0; k < 600; ++k) {
        const double x = 150.0 + 40.0 * (k % 20), y = 40.0 * (k / 20);
        Rectangle(x, y, x + 30, y + 30);
        (void)layer->AddArc3(x + 15, y + 15, x + 20, y + 15, x + 20, y + 15, true, 1);
    }
    (void)layer->AddEllipse3(250, 15, 6, 3, 0.5, true, 1);
    FoldBlocks();
    Step([&] { Rectangle(200, -30, 230, -10); });
    Step([&] { layer->DeleteElement(2); });
    ExpectWindowsAsScanned("edited before the first query");
    SectionOutline source(*layer);
    for (const die::coord p : {die::coord{5, 5}, die::coord{165, 45}, die::coord{175, 55}, die::coord{-50, 0}})
        edittest::ExpectPickAsWhole(source, p);
    EXPECT_TRUE(layer->GetOutlineIndex().IsMade());
    Step([&] { Rectangle(260, -30, 290, -10); });
    ExpectWindowsAsScanned("added");
    drawing.Undo().Undo();
    ExpectWindowsAsScanned("undone");
    const auto* line = dynamic_cast<const CLine*>(layer->GetElement(shared));
    Step([&] { ASSERT_TRUE(drawing.Nodes().PlaceNodeAt(line->GetStartNode(), 32, 2)); });
    ExpectWindowsAsScanned("a node dragged");
    // Every box asked: the index is made, and stays as a scan.
    BoundingBox reach;
    ExpectBoxesAsScanned(reach);
    ExpectAsScanned("made");
}

TEST_F(OutlineIndexEdits, ALargeLayerIsBoxedAsAScanGivesIt)
{
    // Rectangles, circles and ellipses in rows, many thousands of elements.
    for (int k = 0; k < 6000; ++k) {
        const double x = 300.0 + 40.0 * (k % 100), y = 40.0 * (k / 100);
        Rectangle(x, y, x + 30, y + 30);
        if (k % 7 == 0)
            (void)layer->AddArc3(x + 15, y + 15, x + 20, y + 15, x + 20, y + 15, true, 1);
        if (k % 11 == 0)
            (void)layer->AddEllipse3(x + 15, y + 15, 6, 3, 0.5, true, 1);
    }
    // Every node forgets its position; those of the first half of the
    // elements are worked out again by reading them, the others are not.
    (void)drawing.Nodes().SetCacheValid(false);
    for (int slot = 0; slot < layer->GetSlotsInUse() / 2; ++slot)
        (void)Scanned(slot);
    OutlineIndex& index = layer->GetOutlineIndex();
    index.Invalidate();
    BoundingBox reach;
    ExpectBoxesAsScanned(reach);
    index.BeginPass(*layer);
    EXPECT_EQ(index.Reach().GetMin(), reach.GetMin());
    EXPECT_EQ(index.Reach().GetMax(), reach.GetMax());
    EXPECT_TRUE(index.AllFinite());
    SectionOutline source(*layer);
    for (const die::coord p : {die::coord{5, 5}, die::coord{15, 15}, die::coord{305, 5}, die::coord{2315, 1205}})
        edittest::ExpectPickAsWhole(source, p);
}

} // namespace
