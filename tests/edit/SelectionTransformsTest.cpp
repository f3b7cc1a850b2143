// Move, rotate, scale and mirror of the selection, detached and connected,
// run as the modify commands run them (one undo step around the selection's
// working copies, passed to each transform).
#include "edit/SelectionTransforms.h"

#include "drawing/Drawing.h"

#include "element/Line.h"
#include "element/Measure.h"
#include "element/NodePoint.h"
#include "element/Text.h"
#include "section/Section.h"
#include "section/UndoTransaction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

struct Segment {
    double x1, y1, x2, y2;
};

// Two selected lines a (10, 10)–(20, 10) and b (20, 10)–(20, 20) meet at the
// corner (20, 10), which the unselected line c (20, 10)–(30, 10) shares.
class SelectionTransforms : public ::testing::Test {
protected:
    void SetUp() override
    {
        layer = drawing.GetSection(0);
        a = Add(*layer, 10, 10, 20, 10);
        b = Add(*layer, 20, 10, 20, 20);
        c = Add(*layer, 20, 10, 30, 10);
        corner = Line(a)->GetEndNode();
        ASSERT_EQ(Line(b)->GetStartNode(), corner);
        ASSERT_EQ(Line(c)->GetStartNode(), corner);
        Line(a)->SetSelection(1);
        Line(b)->SetSelection(1);
    }

    static int Add(Section& s, double x1, double y1, double x2, double y2)
    {
        const ElementIterator it = s.AddLine3(x1, y1, x2, y2, true, 1);
        EXPECT_TRUE(it.NotEqual(s.end()));
        return it.GetIndex();
    }
    CLine* Line(int slot, Section* s = nullptr) const
    {
        return dynamic_cast<CLine*>((s ? s : layer)->GetElement(slot));
    }
    die::coord At(int node) const
    {
        CNodePoint* n = const_cast<Drawing&>(drawing).Nodes().GetNode(node);
        return n ? die::coord{n->GetX(), n->GetY()} : die::coord{std::nan(""), std::nan("")};
    }
    Segment Where(int slot, Section* s = nullptr) const
    {
        const CLine* l = Line(slot, s);
        const die::coord p = At(l->GetStartNode());
        const die::coord q = At(l->GetEndNode());
        return {p.x, p.y, q.x, q.y};
    }
    int NodesInUse()
    {
        int count = 0;
        for (int i = 0; i < drawing.Nodes().GetCount(); ++i)
            count += drawing.Nodes().GetNode(i) != nullptr ? 1 : 0;
        return count;
    }
    // A dimension alone in the selection's layer: the two lines deselected.
    int AddDimension(int kind, double lx, double ly, double x1, double y1, double x2, double y2)
    {
        Line(a)->SetSelection(0);
        Line(b)->SetSelection(0);
        const ElementIterator it = layer->AddMeasureXY(kind, lx, ly, x1, y1, x2, y2, 0, 0, true);
        EXPECT_TRUE(it.NotEqual(layer->end()));
        return it.GetIndex();
    }
    CMeasure* Dimension(int slot) const { return dynamic_cast<CMeasure*>(layer->GetElement(slot)); }
    // What the modify commands do around a transform.
    bool Run(const std::function<bool(UndoTransaction&)>& transform, bool copy = false)
    {
        UndoTransaction tx(drawing.Undo(), kTextTransformSelection, layer);
        if (copy)
            layer->DuplicateAll(true);
        layer->PrepareSelElements();
        (void)drawing.Nodes().SetCacheValid(false); // every position evaluated afresh
        const bool done = transform(tx);
        (void)drawing.Nodes().SetCacheValid(false);
        drawing.RefreshAllBridges();
        layer->AddSelElementsToUndo(false);
        tx.commit();
        return done;
    }

    Drawing drawing;
    Section* layer = nullptr;
    int a = -1;
    int b = -1;
    int c = -1;
    int corner = -1;
};

// Positions are whole micrometres, truncated: a turned point may lie one
// micrometre short.
void ExpectAt(const Segment& got, const Segment& want, const char* what)
{
    constexpr double kMicrometre = 1.001e-3;
    SCOPED_TRACE(what);
    EXPECT_NEAR(got.x1, want.x1, kMicrometre);
    EXPECT_NEAR(got.y1, want.y1, kMicrometre);
    EXPECT_NEAR(got.x2, want.x2, kMicrometre);
    EXPECT_NEAR(got.y2, want.y2, kMicrometre);
}

using Tx = UndoTransaction&;

struct TransformCase {
    const char* name;
    std::function<bool(Drawing&, Tx)> run;
    Segment a, b, c;
    bool cornerMovesInPlace; // else the selection gets a new corner node and c keeps the old one
};

// Line c where it starts.
const Segment kC0{20, 10, 30, 10};

const TransformCase kCases[] = {
    {"move detached", [](Drawing& d, Tx tx) { return MoveSelectionDetached(d, 5, 0, tx); }, {15, 10, 25, 10},
     {25, 10, 25, 20}, kC0, false},
    {"move connected", [](Drawing& d, Tx tx) { return MoveSelectionConnected(d, 5, 0, tx); }, {15, 10, 25, 10},
     {25, 10, 25, 20}, {25, 10, 30, 10}, true},
    {"rotate detached", [](Drawing& d, Tx tx) { return RotateSelectionDetached(d, 20, 10, 90, tx); }, {20, 0, 20, 10},
     {20, 10, 10, 10}, kC0, false},
    {"rotate connected", [](Drawing& d, Tx tx) { return RotateSelectionConnected(d, 20, 10, 90, tx); },
     {20, 0, 20, 10}, {20, 10, 10, 10}, kC0, true},
    {"scale detached", [](Drawing& d, Tx tx) { return ScaleSelectionDetached(d, 0, 0, 2, 3, tx); }, {20, 30, 40, 30},
     {40, 30, 40, 60}, kC0, false},
    {"scale connected", [](Drawing& d, Tx tx) { return ScaleSelectionConnected(d, 0, 0, 2, 3, tx); },
     {20, 30, 40, 30}, {40, 30, 40, 60}, {40, 30, 30, 10}, true},
    {"mirror detached", [](Drawing& d, Tx tx) { return MirrorSelectionDetached(d, 0, 0, 0, 1, tx); },
     {-10, 10, -20, 10}, {-20, 10, -20, 20}, kC0, false},
    {"mirror connected", [](Drawing& d, Tx tx) { return MirrorSelectionConnected(d, 0, 15, 1, 15, tx); },
     {10, 20, 20, 20}, {20, 20, 20, 10}, {20, 20, 30, 10}, true},
};

TEST_F(SelectionTransforms, ResultingCoordinatesOfEachTransform)
{
    for (const TransformCase& t : kCases) {
        SCOPED_TRACE(t.name);
        Drawing& d = drawing;
        ASSERT_TRUE(Run([&](UndoTransaction& tx) { return t.run(d, tx); }));
        ExpectAt(Where(a), t.a, "a");
        ExpectAt(Where(b), t.b, "b");
        ExpectAt(Where(c), t.c, "c");
        EXPECT_EQ(Line(a)->GetEndNode(), Line(b)->GetStartNode()) << "the selection still shares its corner";
        EXPECT_EQ(Line(a)->GetEndNode() == corner, t.cornerMovesInPlace);
        EXPECT_EQ(Line(c)->GetStartNode(), corner);

        drawing.Undo().Undo(); // one step puts everything back
        ExpectAt(Where(a), {10, 10, 20, 10}, "a after undo");
        ExpectAt(Where(b), {20, 10, 20, 20}, "b after undo");
        ExpectAt(Where(c), kC0, "c after undo");
        EXPECT_EQ(Line(a)->GetEndNode(), corner);
        EXPECT_EQ(Line(b)->GetStartNode(), corner);
    }
}

// A transform in the step its caller opens is one undo step, the
// selection's old elements in it: one undo puts back the nodes and the
// elements.
TEST_F(SelectionTransforms, EachTransformInItsCallersStepIsOneUndoStep)
{
    bool modified = false; // what the document's commit listener marks
    drawing.Undo().SetCommitListener([&] { modified = true; });
    const int nodes = NodesInUse();
    for (const TransformCase& t : kCases) {
        SCOPED_TRACE(t.name);
        const int steps = drawing.Undo().GetUndoCount();
        modified = false;
        Drawing& d = drawing;
        ASSERT_TRUE(Run([&](UndoTransaction& tx) { return t.run(d, tx); }));
        ExpectAt(Where(a), t.a, "a");
        ExpectAt(Where(c), t.c, "c");
        EXPECT_FALSE(drawing.Undo().HasOpenStep());
        ASSERT_EQ(drawing.Undo().GetUndoCount(), steps + 1);
        EXPECT_EQ(drawing.Undo().NextUndo()->title, kTextTransformSelection);
        EXPECT_TRUE(modified);

        drawing.Undo().Undo();
        ExpectAt(Where(a), {10, 10, 20, 10}, "a after undo");
        ExpectAt(Where(b), {20, 10, 20, 20}, "b after undo");
        ExpectAt(Where(c), kC0, "c after undo");
        EXPECT_EQ(Line(a)->GetEndNode(), corner);
        EXPECT_EQ(Line(b)->GetStartNode(), corner);
        EXPECT_EQ(NodesInUse(), nodes);
    }
}

// A layer that is locked keeps its node in every variant; in the connected
// one the unselected line of the open layer follows the copy.
TEST_F(SelectionTransforms, NodeOfALockedLayerIsCopiedAndTheOpenLayerFollows)
{
    Section* locked = drawing.AppendSection(QStringLiteral("locked"));
    ASSERT_NE(locked, nullptr);
    const int d = Add(*locked, 20, 10, 20, 0);
    ASSERT_EQ(Line(d, locked)->GetStartNode(), corner);
    locked->SetLocked(true);
    const int before = NodesInUse();

    ASSERT_TRUE(Run([&](UndoTransaction& tx) { return MoveSelectionConnected(drawing, 5, 5, tx); }));
    ExpectAt(Where(a), {15, 15, 25, 15}, "a");
    ExpectAt(Where(b), {25, 15, 25, 25}, "b");
    ExpectAt(Where(c), {25, 15, 30, 10}, "c follows the selection");
    ExpectAt(Where(d, locked), {20, 10, 20, 0}, "the locked line stays");
    EXPECT_EQ(Line(d, locked)->GetStartNode(), corner);
    EXPECT_NE(Line(c)->GetStartNode(), corner);
    EXPECT_EQ(Line(c)->GetStartNode(), Line(a)->GetEndNode());

    drawing.Undo().Undo();
    ExpectAt(Where(c), {20, 10, 30, 10}, "c after undo");
    EXPECT_EQ(Line(c)->GetStartNode(), corner);
    EXPECT_EQ(NodesInUse(), before) << "the copied corner goes with the undo";

    ASSERT_TRUE(Run([&](UndoTransaction& tx) { return ScaleSelectionDetached(drawing, 0, 0, 2, 2, tx); }));
    EXPECT_EQ(Line(d, locked)->GetStartNode(), corner);
    ExpectAt(Where(d, locked), {20, 10, 20, 0}, "the locked line stays");
}

TEST_F(SelectionTransforms, OriginStaysAndTheLinesOnItFollowTheNewNode)
{
    Section* other = drawing.AppendSection(QStringLiteral("other"));
    ASSERT_NE(other, nullptr);
    layer->Deselect();
    const int origin = drawing.GetOriginNode(); // new points never merge with it
    const int s = layer->AddLine0(origin, drawing.Nodes().AddPoint(0, 10, false));
    const int u = other->AddLine0(origin, drawing.Nodes().AddPoint(-10, 0, false));
    ASSERT_EQ(Line(s)->GetStartNode(), drawing.GetOriginNode());
    ASSERT_EQ(Line(u, other)->GetStartNode(), drawing.GetOriginNode());
    Line(s)->SetSelection(1);

    ASSERT_TRUE(Run([&](UndoTransaction& tx) { return MoveSelectionConnected(drawing, 5, 5, tx); }));
    ExpectAt(Where(s), {5, 5, 5, 15}, "selected");
    ExpectAt(Where(u, other), {5, 5, -10, 0}, "the other layer's line follows");
    EXPECT_EQ(At(drawing.GetOriginNode()), die::coord(0, 0));
    EXPECT_NE(Line(s)->GetStartNode(), drawing.GetOriginNode());
    EXPECT_EQ(Line(u, other)->GetStartNode(), Line(s)->GetStartNode());
}

TEST_F(SelectionTransforms, WholeContourScaledDetachedMovesItsNodesInPlace)
{
    (void)Add(*layer, 30, 10, 10, 10); // closes a and c into a triangle
    layer->SelectElements(1);           // every user of their nodes
    const int before = NodesInUse();
    ASSERT_TRUE(Run([&](UndoTransaction& tx) { return ScaleSelectionDetached(drawing, 20, 10, 2, 2, tx); }));
    EXPECT_EQ(NodesInUse(), before) << "no node is made";
    EXPECT_EQ(Line(a)->GetEndNode(), corner);
    ExpectAt(Where(a), {0, 10, 20, 10}, "a");
    ExpectAt(Where(b), {20, 10, 20, 30}, "b");
}

// The modify Copy: unselected copies stay where the selection was, the
// selection itself moves with nodes of its own; one undo removes both.
TEST_F(SelectionTransforms, CopyLeavesCopiesBehindAndUndoRemovesThemAtOnce)
{
    ASSERT_TRUE(Run([&](UndoTransaction& tx) { return MoveSelectionDetached(drawing, 10, 0, tx); }, true));
    std::vector<int> filled;
    for (auto it = layer->begin(); it.NotEqual(layer->end()); it.Next())
        filled.push_back(it.GetIndex());
    ASSERT_EQ(filled.size(), 5U);
    ExpectAt(Where(a), {20, 10, 30, 10}, "a moved");
    ExpectAt(Where(b), {30, 10, 30, 20}, "b moved");
    ExpectAt(Where(filled[3]), {10, 10, 20, 10}, "copy of a");
    ExpectAt(Where(filled[4]), {20, 10, 20, 20}, "copy of b");
    EXPECT_FALSE(Line(filled[3])->IsSelected());
    EXPECT_EQ(Line(filled[3])->GetEndNode(), corner) << "the copies keep the old nodes";
    ExpectAt(Where(c), {20, 10, 30, 10}, "c");

    drawing.Undo().Undo();
    int count = 0;
    for (auto it = layer->begin(); it.NotEqual(layer->end()); it.Next())
        ++count;
    EXPECT_EQ(count, 3);
    ExpectAt(Where(a), {10, 10, 20, 10}, "a after undo");
}

// A node built on another node that moves too is placed once: fixed where
// it stands before its base moves, then moved by its own offset.
TEST_F(SelectionTransforms, NodeBuiltOnAMovedNodeMovesOnce)
{
    layer->Deselect();
    const int base = drawing.Nodes().AddPoint(100, 100, false);
    CNodePoint offset(&drawing.Variables(), &drawing.Nodes());
    offset.MakeOffset(drawing.Nodes().GetNode(base), QStringLiteral("10"), QStringLiteral("0"));
    const int built = drawing.Nodes().AddNode(offset, false);
    const int l = layer->AddLine0(base, built);
    Line(l)->SetSelection(1);
    ASSERT_TRUE(Run([&](UndoTransaction& tx) { return MoveSelectionConnected(drawing, 5, 0, tx); }));
    ExpectAt(Where(l), {105, 100, 115, 100}, "connected move");
}

// A node another node is built on counts as used by that node's users: a
// detached scale copies it, so the unselected line on the built node stays.
TEST_F(SelectionTransforms, BaseOfANodeOthersUseIsNotMovedInPlace)
{
    layer->Deselect();
    const int base = drawing.Nodes().AddPoint(100, 100, false);
    CNodePoint offset(&drawing.Variables(), &drawing.Nodes());
    offset.MakeOffset(drawing.Nodes().GetNode(base), QStringLiteral("10"), QStringLiteral("0"));
    const int built = drawing.Nodes().AddNode(offset, false);
    const int s = layer->AddLine0(base, drawing.Nodes().AddPoint(100, 120, false));
    const int u = layer->AddLine0(built, drawing.Nodes().AddPoint(140, 100, false));
    Line(s)->SetSelection(1);
    ASSERT_TRUE(Run([&](UndoTransaction& tx) { return ScaleSelectionDetached(drawing, 0, 0, 2, 2, tx); }));
    ExpectAt(Where(s), {200, 200, 200, 240}, "scaled");
    ExpectAt(Where(u), {110, 100, 140, 100}, "the neighbour stays");
}

// A detached move gives the selection new nodes; a node built on another
// that stays behind keeps its formulas for the unselected line.
TEST_F(SelectionTransforms, NodeLeftBehindKeepsItsFormulas)
{
    layer->Deselect();
    const int base = drawing.Nodes().AddPoint(100, 100, false);
    CNodePoint offset(&drawing.Variables(), &drawing.Nodes());
    offset.MakeOffset(drawing.Nodes().GetNode(base), QStringLiteral("10"), QStringLiteral("0"));
    const int built = drawing.Nodes().AddNode(offset, false);
    const int s = layer->AddLine0(built, drawing.Nodes().AddPoint(110, 120, false));
    const int u = layer->AddLine0(built, drawing.Nodes().AddPoint(140, 100, false));
    Line(s)->SetSelection(1);
    ASSERT_TRUE(Run([&](UndoTransaction& tx) { return MoveSelectionDetached(drawing, 0, 5, tx); }));
    ExpectAt(Where(s), {110, 105, 110, 125}, "moved");
    EXPECT_EQ(Line(u)->GetStartNode(), built);
    EXPECT_TRUE(drawing.Nodes().GetNode(built)->IsParametric());
    ExpectAt(Where(u), {110, 100, 140, 100}, "the neighbour stays");
}

// A mirrored text lies in its box mirrored and still reads left to right
// (upright, not turned over below its baseline), as texts on a mirrored die
// must; undo puts it back. A scale by a negative factor in one axis mirrors
// it too. The text from (10, 0) to (50, 0), 5 high.
TEST_F(SelectionTransforms, AMirroredTextReadsLeftToRightInItsMirroredBox)
{
    struct Case {
        const char* name;
        double x1, y1, x2, y2; // the mirror line; for a scale about the origin, fx and fy
        bool connected;
        die::coord base, end, height;
        bool scale = false;
    };
    const Case cases[] = {
        {"across the y axis", 0, 0, 0, 1, false, {-50, 0}, {-10, 0}, {-50, 5}},
        {"across the x axis", 0, 0, 1, 0, true, {10, -5}, {50, -5}, {10, 0}},
        // Across y = x the box stands upright above the line: the text
        // reads upwards, its top to the left.
        {"across y = x", 0, 0, 1, 1, false, {5, 10}, {5, 50}, {0, 10}},
        {"scaled -1 in x", -1, 1, 0, 0, false, {-50, 0}, {-10, 0}, {-50, 5}, true},
        {"scaled -1 in y", 1, -1, 0, 0, true, {10, -5}, {50, -5}, {10, 0}, true},
        // The box from x = -100 to -20, 5 high.
        {"scaled -2 in x", -2, 1, 0, 0, false, {-100, 0}, {-20, 0}, {-100, 5}, true},
    };
    const auto near = [this](int node, const die::coord& want, const char* what) {
        ExpectAt(Segment{At(node).x, At(node).y, 0, 0}, Segment{want.x, want.y, 0, 0}, what);
    };
    Line(a)->SetSelection(0);
    Line(b)->SetSelection(0);
    const ElementIterator it = layer->AddText3(10, 5, 10, 0, 50, 0, QStringLiteral("ABC"), platform::LogFont{}, 0,
                                               TextFontKind::StrokeFont, false, 1);
    ASSERT_TRUE(it.NotEqual(layer->end()));
    const int slot = it.GetIndex();
    for (const Case& m : cases) {
        SCOPED_TRACE(m.name);
        layer->GetElement(slot)->SetSelection(1);
        ASSERT_TRUE(Run([&](UndoTransaction& tx) {
            if (m.scale)
                return m.connected ? ScaleSelectionConnected(drawing, 0, 0, m.x1, m.y1, tx)
                                   : ScaleSelectionDetached(drawing, 0, 0, m.x1, m.y1, tx);
            return m.connected ? MirrorSelectionConnected(drawing, m.x1, m.y1, m.x2, m.y2, tx)
                               : MirrorSelectionDetached(drawing, m.x1, m.y1, m.x2, m.y2, tx);
        }));
        const auto* text = dynamic_cast<CText*>(layer->GetElement(slot));
        ASSERT_NE(text, nullptr);
        near(text->GetBaseNode(), m.base, "base");
        near(text->GetEndNode(), m.end, "end");
        near(text->GetHeightNode(), m.height, "height");
        EXPECT_EQ(text->IsMirrored(), 0) << "the letters are not mirror-written";
        drawing.Undo().Undo();
        const auto* back = dynamic_cast<CText*>(layer->GetElement(slot));
        ASSERT_NE(back, nullptr);
        near(back->GetBaseNode(), {10, 0}, "base after undo");
        near(back->GetEndNode(), {50, 0}, "end after undo");
        near(back->GetHeightNode(), {10, 5}, "height after undo");
    }
}

// A horizontal dimension of 40 (from (0, 0) to (40, 30), its line at y 50)
// turned a quarter turn measures the same 40 upwards: it becomes a vertical
// one (and back), where it used to show the 30 of the other axis. Other turns
// and mirrors along an axis keep the kind; undo puts it back.
TEST_F(SelectionTransforms, AHorizontalDimensionTurnedUprightMeasuresUpwards)
{
    struct Case {
        const char* name;
        std::function<bool(Drawing&, Tx)> run;
        int kind;
    };
    const Case cases[] = {
        {"rotate 90", [](Drawing& d, Tx tx) { return RotateSelectionDetached(d, 0, 0, 90, tx); },
         DimensionKind::Vertical},
        {"rotate -90 connected", [](Drawing& d, Tx tx) { return RotateSelectionConnected(d, 5, 5, -90, tx); },
         DimensionKind::Vertical},
        {"rotate 180", [](Drawing& d, Tx tx) { return RotateSelectionDetached(d, 0, 0, 180, tx); },
         DimensionKind::Horizontal},
        {"rotate 30", [](Drawing& d, Tx tx) { return RotateSelectionDetached(d, 0, 0, 30, tx); },
         DimensionKind::Horizontal},
        {"mirror across y = x", [](Drawing& d, Tx tx) { return MirrorSelectionDetached(d, 0, 0, 1, 1, tx); },
         DimensionKind::Vertical},
        {"mirror across the y axis", [](Drawing& d, Tx tx) { return MirrorSelectionDetached(d, 0, 0, 0, 1, tx); },
         DimensionKind::Horizontal},
    };
    const int slot = AddDimension(DimensionKind::Horizontal, 20, 50, 0, 0, 40, 30);
    ASSERT_NE(Dimension(slot), nullptr);
    const auto dimension = [&] { return Dimension(slot); };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        dimension()->SetSelection(1);
        ASSERT_TRUE(Run([&](UndoTransaction& tx) { return t.run(drawing, tx); }));
        const CMeasure* m = dimension();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->GetKind(), t.kind);
        if (t.kind == DimensionKind::Vertical) {
            EXPECT_NEAR(std::fabs(At(m->GetP2()).y - At(m->GetP1()).y), 40, 1.001e-3) << "the span shown";
        }
        drawing.Undo().Undo();
        ASSERT_NE(dimension(), nullptr);
        EXPECT_EQ(dimension()->GetKind(), DimensionKind::Horizontal) << "after undo";
        dimension()->SetSelection(0);
    }
}

// An angle of 26.565 degrees (about (0, 0) from (40, 0) to (40, 20),
// counter-clockwise) mirrored still shows 26.565 degrees, not the 333.435
// left of the full turn; undo puts its points back.
TEST_F(SelectionTransforms, AMirroredAngleKeepsItsValue)
{
    struct Case {
        const char* name;
        std::function<bool(Drawing&, Tx)> run;
    };
    const Case cases[] = {
        {"mirror across the y axis", [](Drawing& d, Tx tx) { return MirrorSelectionDetached(d, 0, 0, 0, 1, tx); }},
        {"mirror across y = 10", [](Drawing& d, Tx tx) { return MirrorSelectionConnected(d, 0, 10, 1, 10, tx); }},
        {"scale by -1, 1", [](Drawing& d, Tx tx) { return ScaleSelectionDetached(d, 0, 0, -1, 1, tx); }},
    };
    const int slot = AddDimension(DimensionKind::Angular, 30, 5, 40, 0, 40, 20);
    ASSERT_NE(Dimension(slot), nullptr);
    const auto dimension = [&] { return Dimension(slot); };
    const int p1 = dimension()->GetP1();
    const auto sweep = [this](const CMeasure& m) {
        const die::coord centre = At(m.GetCentre());
        const die::coord u = At(m.GetP1()) - centre;
        const die::coord v = At(m.GetP2()) - centre;
        const double degrees = (std::atan2(v.y, v.x) - std::atan2(u.y, u.x)) * 180.0 / 3.141592653589793;
        return degrees < 0.0 ? degrees + 360.0 : degrees;
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        dimension()->SetSelection(1);
        ASSERT_TRUE(Run([&](UndoTransaction& tx) { return t.run(drawing, tx); }));
        ASSERT_NE(dimension(), nullptr);
        EXPECT_NEAR(sweep(*dimension()), 26.565, 1e-3);
        drawing.Undo().Undo();
        ASSERT_NE(dimension(), nullptr);
        EXPECT_EQ(dimension()->GetP1(), p1) << "after undo";
        dimension()->SetSelection(0);
    }
}

TEST_F(SelectionTransforms, DegenerateValuesAndEmptySelectionChangeNothing)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::function<bool(UndoTransaction&)> refused[] = {
        [&](UndoTransaction& tx) { return ScaleSelectionDetached(drawing, 0, 0, 0, 1, tx); },
        [&](UndoTransaction& tx) { return ScaleSelectionConnected(drawing, 0, 0, 2, 0, tx); },
        [&](UndoTransaction& tx) { return MirrorSelectionDetached(drawing, 5, 5, 5, 5, tx); },
        [&](UndoTransaction& tx) { return MirrorSelectionConnected(drawing, 5, 5, 5, 5, tx); },
        [&](UndoTransaction& tx) { return MoveSelectionDetached(drawing, nan, 0, tx); },
        [&](UndoTransaction& tx) {
            return RotateSelectionConnected(drawing, 0, 0, std::numeric_limits<double>::infinity(), tx);
        },
    };
    const int before = NodesInUse();
    for (const auto& transform : refused) {
        EXPECT_FALSE(Run(transform));
        ExpectAt(Where(a), {10, 10, 20, 10}, "a");
        ExpectAt(Where(b), {20, 10, 20, 20}, "b");
        EXPECT_EQ(NodesInUse(), before);
    }
    layer->Deselect();
    ASSERT_TRUE(Run([&](UndoTransaction& tx) { return MoveSelectionDetached(drawing, 5, 5, tx); }));
    ExpectAt(Where(a), {10, 10, 20, 10}, "nothing selected");
    EXPECT_EQ(NodesInUse(), before);
    // Unequal factors would make an ellipse of a selected circle.
    const ElementIterator circle = layer->AddArc3(50, 0, 50, 5, 50, 5, true, 1);
    ASSERT_TRUE(circle.NotEqual(layer->end()));
    circle.Get()->SetSelection(1);
    Line(a)->SetSelection(1);
    const int withCircle = NodesInUse();
    for (const bool connected : {false, true}) {
        EXPECT_FALSE(Run([&](UndoTransaction& tx) {
            return connected ? ScaleSelectionConnected(drawing, 0, 0, 2, 1, tx)
                             : ScaleSelectionDetached(drawing, 0, 0, 1, 3, tx);
        }));
        ExpectAt(Where(a), {10, 10, 20, 10}, "a beside the circle");
        EXPECT_EQ(NodesInUse(), withCircle);
    }
}

} // namespace
