/*
 * Drives ViewInput with synthetic mouse events through the CommandTest fixture and checks what
 * drags on the view do: a Ctrl left drag pans, a right drag zooms to a window, a tiny left box
 * toggles the hovered element, and a node drag moves, merges or keeps a node. Every test calls
 * Show() before sending events. Node drags also need OnViewNodes, because a press on a hidden node
 * starts nothing. Model and device positions are converted with Pixel and the core transform, and
 * node drags are checked against the undo manager's step count.
 */
#include "command/ViewDragActions.h"

#include "command/CommandTestSupport.h"
#include "element/Line.h"
#include "element/NodePoint.h"
#include "platform/Prompt.h"

#include <cmath>

namespace {

using namespace commandtest;
using platform::DevicePoint;

// Shifts a device point by whole pixels, so a release lands a chosen pixel distance from its
// press.
DevicePoint Offset(DevicePoint p, int dx, int dy)
{
    return {p.x + dx, p.y + dy};
}

TEST_F(CommandTest, ALeftDragWithCtrlPansKeepingTheGrabbedPointUnderTheCursor)
{
    Show();
    const DevicePoint grab{333, 217};
    input_.OnMouseMove(grab, {});
    // Model point under the grab pixel, recorded before the press, so each later move can be
    // checked against it.
    const double mx = doc_.Cursor().modelX;
    const double my = doc_.Cursor().modelY;
    // The second modifier is Ctrl, which turns this press into a pan rather than a box.
    input_.OnLButtonDown(grab, {false, true, false});
    // The targets include negative coordinates outside the client area, and the pan still tracks
    // them exactly.
    for (DevicePoint to : {DevicePoint{360, 190}, DevicePoint{-45, 611}, DevicePoint{12, 3}}) {
        input_.OnMouseMove(to, {});
        const DevicePoint at = Pixel(mx, my);
        EXPECT_EQ(at, to);
    }
    input_.OnLButtonUp({12, 3}, {});
    EXPECT_FALSE(Request().IsRunning());
    // Panning moves the origin only; the zoom stays at 2.0.
    EXPECT_EQ(core_.GetZoom(), 2.0);
}

// The threshold is the drag's diagonal. The first case, 24 by 32 pixels, gives sqrt(576 + 1024) =
// 40 and does not zoom; 41 by 0 does.
TEST_F(CommandTest, TheZoomWindowNeedsMoreThanFortyPixels)
{
    Show();
    const struct {
        DevicePoint from, to;
        bool zooms;
    } cases[] = {
        {{200, 300}, {224, 332}, false}, // exactly 40 pixels
        {{200, 300}, {241, 300}, true},  // 41 pixels, no height
        {{523, 411}, {117, 97}, true},   // dragged up and to the left
        {{-3, 7}, {61, 90}, true},
    };
    for (const auto& c : cases) {
        // Reset on every case so each expected zoom starts from 2.0 and no case depends on the
        // previous one.
        core_.SetZoomAndOrigin(2.0, {100, 500});
        double cornerX = 0, cornerY = 0;
        // The window's top-left corner uses the minimum of both ends, so a backward drag gives the
        // same corner as a forward one.
        core_.Transform().ToModel(std::min(c.from.x, c.to.x), std::min(c.from.y, c.to.y), DrawContext::MirrorY,
                                  cornerX, cornerY);
        input_.OnRButtonDown(c.from, {});
        input_.OnMouseMove(c.to, {});
        // OnRButtonUp reports whether a context menu may follow, which is true only when no zoom
        // happened.
        EXPECT_EQ(input_.OnRButtonUp(c.to, {}), !c.zooms);
        EXPECT_EQ(core_.GetZoom() != 2.0, c.zooms);
        if (!c.zooms)
            continue;
        // The rectangle fills the client area from its top-left corner.
        const double w = std::abs(c.to.x - c.from.x);
        const double h = std::abs(c.to.y - c.from.y);
        // The smaller ratio wins so the whole window fits. With h = 0 the height ratio is an
        // infinite double, so the width alone gives 2.0 * kWidth / 41.
        EXPECT_DOUBLE_EQ(core_.GetZoom(), 2.0 * std::min(kHeight / h, kWidth / w));
        double px = 0, py = 0;
        // After the zoom, the window's corner maps to pixel (0, 0), within half a pixel.
        core_.Transform().ToPixel(cornerX, cornerY, DrawContext::MirrorY, px, py);
        EXPECT_LE(std::abs(px), 0.5);
        EXPECT_LE(std::abs(py), 0.5);
    }
}

TEST_F(CommandTest, ABoxUnderFourPixelsTogglesTheElementUnderTheCursor)
{
    (void)Layer().AddLine3(0, 0, 100, 0, true, 1);
    Show();
    CElement* line = *Layer().begin();
    const DevicePoint p = Pixel(50, 0);
    for (bool selected : {true, false}) {
        // The press carries Shift, and the box stays 3 pixels on each side, under the four-pixel
        // limit.
        input_.OnLButtonDown(p, {true, false, false});
        input_.OnMouseMove(Offset(p, 3, 3), {});
        input_.OnLButtonUp(Offset(p, 3, 3), {});
        EXPECT_EQ(line->IsSelected(), selected);
        // A toggle leaves no stored selection rectangle, unlike the full box further down.
        EXPECT_FALSE(input_.lastSelection.valid);
    }
    // Over empty space a tiny box selects nothing; a box round the line
    // selects it and is kept.
    input_.OnLButtonDown(Pixel(50, 80), {});
    input_.OnLButtonUp(Offset(Pixel(50, 80), 2, 2), {});
    EXPECT_FALSE(line->IsSelected());
    input_.OnLButtonDown(Pixel(-10, 10), {});
    input_.OnMouseMove(Pixel(110, -10), {});
    input_.OnLButtonUp(Pixel(110, -10), {});
    EXPECT_TRUE(line->IsSelected());
    EXPECT_TRUE(input_.lastSelection.valid);
    // The box runs from model (-10, 10) to (110, -10), so left is -10 and top is 10.
    EXPECT_DOUBLE_EQ(input_.lastSelection.left, -10.0);
    EXPECT_DOUBLE_EQ(input_.lastSelection.top, 10.0);
}

// Cases (5, -6) and (-6, 6) stay even though their diagonals exceed 6 pixels, while (7, 0) moves.
// Staying depends on each axis being within six pixels.
TEST_F(CommandTest, ANodeDroppedWithinSixPixelsStays)
{
    (void)Layer().AddLine3(0, 0, 100, 0, true, 1);
    Show();
    // Makes nodes visible; without this a press on a node starts no drag, as the last test of this
    // group shows.
    core_.OnViewNodes();
    const struct {
        int dx, dy;
        bool moves;
    } cases[] = {{0, 0, false}, {5, -6, false}, {-6, 6, false}, {7, 0, true}, {30, -20, true}};
    for (const auto& c : cases) {
        const DevicePoint p = Pixel(100, 0);
        // Hovering first lets Cursor().node name the node the press will grab.
        input_.OnMouseMove(p, {});
        const int node = doc_.Cursor().node;
        ASSERT_GE(node, 0);
        const int steps = doc_.GetDrawing().Undo().GetUndoCount();
        input_.OnLButtonDown(p, {});
        ASSERT_EQ(Request().CommandCode(), ViewInput::kCodeNodeDrag);
        input_.OnMouseMove(Offset(p, c.dx, c.dy), {});
        input_.OnLButtonUp(Offset(p, c.dx, c.dy), {});
        CNodePoint* moved = doc_.GetDrawing().Nodes().GetNode(node);
        const double x = moved->GetXInInstance(nullptr);
        const double y = moved->GetYInInstance(nullptr);
        EXPECT_EQ(x != 100.0 || y != 0.0, c.moves) << c.dx << "," << c.dy;
        // A drop that stays adds no undo step; a move adds exactly one.
        EXPECT_EQ(doc_.GetDrawing().Undo().GetUndoCount(), steps + (c.moves ? 1 : 0));
        if (c.moves) {
            // At zoom 2.0 the model moves half the pixel offset, and y flips sign. For example, dy
            // = -20 gives y = +10.
            EXPECT_NEAR(x, 100.0 + c.dx / 2.0, 1e-3);
            EXPECT_NEAR(y, -c.dy / 2.0, 1e-3);
            // The undo puts the node back, so the next case starts from (100, 0) again.
            doc_.GetDrawing().Undo().Undo();
            EXPECT_DOUBLE_EQ(doc_.GetDrawing().Nodes().GetNode(node)->GetXInInstance(nullptr), 100.0);
        }
    }
}

TEST_F(CommandTest, AClickOnANodeStartsNoDragWhileNodesAreHidden)
{
    (void)Layer().AddLine3(0, 0, 100, 0, true, 1);
    Show();
    input_.OnLButtonDown(Pixel(100, 0), {});
    EXPECT_FALSE(Request().IsRunning());
}

} // namespace

namespace {

using namespace commandtest;

// Line slot of a section (a re-pointed element is a new object in its slot).
const CLine& LineOf(Section& section, int slot)
{
    // Read from the slot on every call, because re-pointing replaces the line object; the cast
    // relies on the slot holding a line.
    return *static_cast<const CLine*>(section.GetElement(slot));
}

// Node position in model coordinates, read with a null instance.
die::coord PositionOf(CMorvekDoc& doc, int node)
{
    CNodePoint* n = doc.GetDrawing().Nodes().GetNode(node);
    return {n->GetXInInstance(nullptr), n->GetYInInstance(nullptr)};
}

TEST_F(CommandTest, ANodeDroppedOnAnotherMergesAndLockedLayersKeepTheirPosition)
{
    (void)Layer().AddLine3(0, 0, 100, 0, true, 1);    // a, slot 0
    (void)Layer().AddLine3(100, 50, 150, 50, true, 1); // b, slot 1
    // The locked section's line shares the node at (100, 0) with line a of the open layer.
    Section* locked = doc_.GetDrawing().AppendSection(QStringLiteral("locked"));
    ASSERT_NE(locked, nullptr);
    (void)locked->AddLine3(0, -50, 100, 0, true, 1); // c shares the node at (100, 0)
    locked->SetLocked(true);
    doc_.GetDrawing().SetCurrentSection(0);
    Show();
    core_.OnViewNodes();

    // Moved into empty space: the open layer follows, the locked one stays.
    input_.OnMouseMove(Pixel(100, 0), {});
    input_.OnLButtonDown(Pixel(100, 0), {});
    // No move between press and release; the release alone places the node.
    input_.OnLButtonUp(Pixel(120, -20), {});
    EXPECT_EQ(PositionOf(doc_, LineOf(Layer(), 0).GetEndNode()), (die::coord{120, -20}));
    // The locked line keeps its end at (100, 0), so it now ends on a node of its own.
    EXPECT_EQ(PositionOf(doc_, LineOf(*locked, 0).GetEndNode()), (die::coord{100, 0}));

    // Dropped onto the start of b: a ends on b's node.
    input_.OnMouseMove(Pixel(120, -20), {});
    input_.OnLButtonDown(Pixel(120, -20), {});
    // Two pixels right and one up from b's start is still close enough to merge onto that node.
    input_.OnLButtonUp(Offset(Pixel(100, 50), 2, -1), {});
    EXPECT_EQ(LineOf(Layer(), 0).GetEndNode(), LineOf(Layer(), 1).GetStartNode());
    EXPECT_EQ(PositionOf(doc_, LineOf(Layer(), 0).GetEndNode()), (die::coord{100, 50}));
    EXPECT_EQ(PositionOf(doc_, LineOf(*locked, 0).GetEndNode()), (die::coord{100, 0}));

    // A node only the locked layer uses does not move, and the user is told
    // why it came back (it used to come back without a word); a click on it
    // says nothing.
    platform::ScriptedPrompt prompt;
    const auto usePrompt = platform::installPrompt(prompt);
    input_.OnMouseMove(Pixel(0, -50), {});
    ASSERT_GE(doc_.Cursor().node, 0);
    input_.OnLButtonDown(Pixel(0, -50), {});
    input_.OnLButtonUp(Pixel(30, -60), {});
    EXPECT_EQ(PositionOf(doc_, LineOf(*locked, 0).GetStartNode()), (die::coord{0, -50}));
    // A node only the locked layer uses comes back with exactly one message, and the message names
    // the layer's state.
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_TRUE(prompt.texts().front().contains(QStringLiteral("locked"))) << prompt.texts().front().toStdString();
    input_.OnMouseMove(Pixel(0, -50), {});
    input_.OnLButtonDown(Pixel(0, -50), {});
    // A one-pixel release counts as a click and adds no second message.
    input_.OnLButtonUp(Offset(Pixel(0, -50), 1, 1), {});
    EXPECT_EQ(prompt.texts().size(), 1);
}

} // namespace

namespace {

using namespace commandtest;

// A node the locked layer shares: the copy it keeps, the re-pointing and the
// move all go to the drag's one step, into empty space and onto a node.
TEST_F(CommandTest, ADragOfANodeALockedLayerSharesIsOneUndoStep)
{
    (void)Layer().AddLine3(0, 0, 100, 0, true, 1);    // a, slot 0
    (void)Layer().AddLine3(100, 50, 150, 50, true, 1); // b, slot 1
    Section* locked = doc_.GetDrawing().AppendSection(QStringLiteral("locked"));
    ASSERT_NE(locked, nullptr);
    (void)locked->AddLine3(0, -50, 100, 0, true, 1); // shares a's end
    locked->SetLocked(true);
    doc_.GetDrawing().SetCurrentSection(0);
    Show();
    core_.OnViewNodes();
    // Re-read on every call, because each drag replaces the line objects in their slots.
    const auto lineEnd = [](Section& s, int slot) { return LineOf(s, slot).GetEndNode(); };
    const int corner = lineEnd(Layer(), 0);
    // Before any drag, a and the locked line end on the same node.
    ASSERT_EQ(lineEnd(*locked, 0), corner);

    // The first drop lands in empty space; the second lands on b's start node.
    for (const DevicePoint drop : {Pixel(120, -20), Offset(Pixel(100, 50), 2, -1)}) {
        SCOPED_TRACE(testing::Message() << drop.x << "," << drop.y);
        const int steps = doc_.GetDrawing().Undo().GetUndoCount();
        input_.OnMouseMove(Pixel(100, 0), {});
        input_.OnLButtonDown(Pixel(100, 0), {});
        input_.OnLButtonUp(drop, {});
        ASSERT_NE(PositionOf(doc_, lineEnd(Layer(), 0)), (die::coord{100, 0})) << "a follows the drop";
        ASSERT_NE(lineEnd(*locked, 0), lineEnd(Layer(), 0)) << "the locked layer keeps a node of its own";
        // The drag closes its step, leaving nothing open for a later command to join.
        EXPECT_FALSE(doc_.GetDrawing().Undo().HasOpenStep());
        ASSERT_EQ(doc_.GetDrawing().Undo().GetUndoCount(), steps + 1);
        EXPECT_EQ(doc_.GetDrawing().Undo().NextUndo()->title, ViewInput::kTextNodeDrag);

        // One undo restores the shared node and its position, so the next drop starts from the
        // same state.
        doc_.GetDrawing().Undo().Undo();
        EXPECT_EQ(lineEnd(Layer(), 0), corner);
        EXPECT_EQ(lineEnd(*locked, 0), corner);
        EXPECT_EQ(PositionOf(doc_, corner), (die::coord{100, 0}));
    }
}

} // namespace
