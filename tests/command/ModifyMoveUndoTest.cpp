// A transform of the selection keeps its lines and arcs for undo by their
// shapes instead of whole copies: on a small die of every common kind
// (the carton of box_die.n with bridges by rule, by count and by hand, a
// full circle, a text, a dimension, a holder and a spline), each transform,
// its undo, its redo and the same transform made again save the same bytes
// and leave the same undo steps as the path that copies every element, and
// an undo saves the bytes from before the transform, a redo those after. The
// figures are rebuilt after each action, as a repaint does, which lays
// bridges out again on the changed geometry.
#include "command/ModifyApply.h"

#include "display/DisplayStamp.h"
#include "document/MorvekDoc.h"
#include "edit/SelectionTransforms.h"
#include "element/Element.h"
#include "element/NodeTable.h"
#include "options/LanguageTable.h"
#include "platform/DrawingObjects.h"
#include "section/Section.h"
#include "section/SectionLayout.h"
#include "section/UndoManager.h"
#include "section/UndoTransaction.h"
#include "view/EditCommands.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

namespace {

QByteArray BoxDie()
{
    QFile f(QStringLiteral(MORVEK_TEST_DATA_DIR "/box_die.n"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

std::unique_ptr<CMorvekDoc> SmallDie(bool detached)
{
    auto doc = std::make_unique<CMorvekDoc>();
    QString error;
    if (!doc->LoadFile(QStringLiteral("box_die.n"), BoxDie(), &error))
        return nullptr;
    doc->moveDetached = detached;
    Section& s = *doc->GetDrawing().GetCurrentSection();
    int slot = 0;
    for (CElement* e : s) {
        // Bridges of every mode over the carton's rules.
        switch (slot++ % 3) {
        case 0: e->SetAutoBridges(2, 3.0); break;
        case 1:
            // Only where they fit: a refresh drops a bridge past the end.
            if (e->GetFullLength() > 5.5) {
                e->SetBridges({{0, 1.0, 2.0}, {0, 4.0, 1.5}});
                e->SetBridgeMode(BridgeMode::ByHand);
            }
            break;
        default: break; // as read: by rule
        }
    }
    if (CElement* circle = s.AddArc3(300, 300, 320, 300, 320, 300, true, 1).Get())
        circle->SetAutoBridges(4, 2.0);
    (void)s.AddArc3(330, 300, 350, 300, 330, 320, true, 1);
    (void)s.AddText2(10, 400, 5, 15, 3, QStringLiteral("Deckel"), platform::LogFont(), 0, 0, 1);
    (void)s.AddMeasureXY(1201, 50, 420, 0, 410, 100, 410, 0, 0, true);
    (void)s.AddHolder(200, 420, true, 40, 6, true);
    (void)s.AddSplineThrough({{0, 500}, {30, 530}, {60, 500}, {90, 540}}, true, 1);
    doc->GetDrawing().RebuildAllDisplayLists();
    return doc;
}

// What modifyapply::Apply does, with every element kept as a copy.
void ApplyWithCopies(CMorvekDoc& doc, const modifyapply::ModifyPlan& plan)
{
    Drawing& drawing = doc.GetDrawing();
    Section* section = drawing.GetCurrentSection();
    UndoTransaction tx(drawing.Undo(), modifyapply::kTextUndoTitle, section);
    section->PrepareSelElements(Section::SelectionEdit::Properties);
    // The carton's layout goes with the whole die as Apply takes it.
    const SectionLayout layout = KeepLayout(*section);
    const bool wholeDesign = section->GetInstanceCount() > 1 && modifyapply::TakesWholeDesign(*section);
    if (section->GetInstanceCount() > 1)
        section->KeepInstancesAboutCenter(section->GetLayoutBorders());
    const bool detached = doc.moveDetached;
    (void)drawing.Nodes().SetCacheValid(false);
    if (plan.rotate)
        (void)(detached ? RotateSelectionDetached(drawing, plan.cx, plan.cy, plan.angle, tx)
                        : RotateSelectionConnected(drawing, plan.cx, plan.cy, plan.angle, tx));
    if (plan.scale)
        (void)(detached ? ScaleSelectionDetached(drawing, plan.sx, plan.sy, plan.fx, plan.fy, tx)
                        : ScaleSelectionConnected(drawing, plan.sx, plan.sy, plan.fx, plan.fy, tx));
    if (plan.mirror)
        (void)(detached ? MirrorSelectionDetached(drawing, plan.x1, plan.y1, plan.x2, plan.y2, tx)
                        : MirrorSelectionConnected(drawing, plan.x1, plan.y1, plan.x2, plan.y2, tx));
    if (plan.move)
        (void)(detached ? MoveSelectionDetached(drawing, plan.dx, plan.dy, tx)
                        : MoveSelectionConnected(drawing, plan.dx, plan.dy, tx));
    (void)drawing.Nodes().SetCacheValid(false);
    modifyapply::SettleCopies(*section, plan, wholeDesign);
    if (section->GetInstanceCount() > 1 && !IsLayoutOf(*section, layout))
        drawing.Undo().AddLayout(layout);
    drawing.RefreshAllBridges();
    section->AddSelElementsToUndo(false);
    tx.commit();
}

struct Case {
    const char* what;
    bool detached;
    modifyapply::ModifyPlan plan;
    // A redo settles the elements (Drawing::ValidateAllElements) and the
    // transform does not: a text's height node square to its base line after a
    // mirror, an unequal scale or a micrometre's rounding, so the redo's
    // save is not the transform's.
    bool redoSettles = false;
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.what;
}

class ModifyMoveUndo : public testing::TestWithParam<Case> {};

// Everything one side of the comparison shows after an action.
struct State {
    QByteArray bytes;
    int undo = 0;
    int redo = 0;
    int title = -1;
};

State Snapshot(CMorvekDoc& doc)
{
    doc.GetDrawing().RebuildAllDisplayLists(); // a repaint
    const CUndoManager& undo = doc.GetDrawing().Undo();
    // Everything the drawing holds, the nodes the transform left idle too.
    return {doc.WriteDrawing(), undo.GetUndoCount(), undo.GetRedoCount(),
            undo.NextUndo() ? undo.NextUndo()->title : -1};
}

// A scale of unequal factors is refused for arcs and circles: it takes
// everything else.
std::vector<State> Act(CMorvekDoc& doc, const modifyapply::ModifyPlan& plan,
                       const std::function<void(CMorvekDoc&)>& apply)
{
    std::vector<State> states{Snapshot(doc)};
    SelectAllElements(doc);
    if (plan.scale && plan.fx != plan.fy) {
        for (CElement* e : *doc.GetDrawing().GetCurrentSection()) {
            if (e->GetTypeId() == ElementTypeId::Arc)
                e->SetSelection(0);
        }
    }
    apply(doc);
    states.push_back(Snapshot(doc));
    UndoOneStep(doc);
    states.push_back(Snapshot(doc));
    RedoOneStep(doc);
    states.push_back(Snapshot(doc));
    apply(doc);
    states.push_back(Snapshot(doc));
    UndoOneStep(doc);
    UndoOneStep(doc);
    states.push_back(Snapshot(doc));
    RedoOneStep(doc);
    RedoOneStep(doc);
    states.push_back(Snapshot(doc));
    return states;
}

TEST_P(ModifyMoveUndo, SavesAndStepsAsThePathThatCopiesEveryElement)
{
    const Case& c = GetParam();
    const auto kept = SmallDie(c.detached);
    const auto copied = SmallDie(c.detached);
    ASSERT_TRUE(kept && copied);
    const std::vector<State> byShapes =
        Act(*kept, c.plan, [&c](CMorvekDoc& doc) { ASSERT_TRUE(modifyapply::Apply(doc, c.plan, false)); });
    const std::vector<State> byCopies =
        Act(*copied, c.plan, [&c](CMorvekDoc& doc) { ApplyWithCopies(doc, c.plan); });
    ASSERT_EQ(byShapes.size(), byCopies.size());
    for (std::size_t i = 0; i < byShapes.size(); ++i) {
        EXPECT_TRUE(byShapes[i].bytes == byCopies[i].bytes) << "saves differ after action " << i;
        EXPECT_EQ(byShapes[i].undo, byCopies[i].undo) << "after action " << i;
        EXPECT_EQ(byShapes[i].redo, byCopies[i].redo) << "after action " << i;
        EXPECT_EQ(byShapes[i].title, byCopies[i].title) << "after action " << i;
    }
    EXPECT_FALSE(byShapes[1].bytes == byShapes[0].bytes); // the transform changed the drawing
    // One step per transform; each undo takes the drawing back as it was,
    // each redo gives the transform's drawing again.
    EXPECT_EQ(byShapes[1].undo, byShapes[0].undo + 1);
    EXPECT_EQ(byShapes[4].undo, byShapes[0].undo + 2);
    struct Same {
        std::size_t after, as;
        int redo;
    };
    for (const Same& same : {Same{2, 0, 1}, Same{3, 1, 0}, Same{5, 0, 2}, Same{6, 4, 0}}) {
        const State& got = byShapes[same.after];
        if (c.redoSettles && same.redo == 0)
            continue;
        EXPECT_TRUE(got.bytes == byShapes[same.as].bytes) << "action " << same.after << " saves as " << same.as;
        EXPECT_EQ(got.undo, byShapes[same.as].undo) << "after action " << same.after;
        EXPECT_EQ(got.redo, same.redo) << "after action " << same.after;
    }
}

using Plan = modifyapply::ModifyPlan;
constexpr Plan kMirror{.mirror = true, .x1 = 0.0, .y1 = 7.0, .x2 = 100.0, .y2 = 47.0};

const Case kCases[] = {
        {"move detached", true, Plan{.move = true, .dx = 1.0, .dy = 0.0}},
        {"move connected", false, Plan{.move = true, .dx = -12.5, .dy = 3.25}},
        {"rotate detached", true, Plan{.rotate = true, .cx = 10.0, .cy = 5.0, .angle = 30.0}},
        {"rotate connected", false, Plan{.rotate = true, .cx = -4.0, .cy = 2.0, .angle = 95.0}},
        {"scale detached", true, Plan{.scale = true, .sx = 17.0, .sy = -3.0, .fx = 1.5, .fy = 1.5}, true},
        {"scale connected, unequal factors", false, Plan{.scale = true, .sx = 17.0, .sy = -3.0, .fx = 2.0, .fy = 0.5}, true},
        {"scale detached, unequal factors", true, Plan{.scale = true, .sx = 17.0, .sy = -3.0, .fx = 0.75, .fy = 1.25}, true},
        {"mirror detached", true, kMirror, true},
        {"mirror connected", false, kMirror, true},
};

INSTANTIATE_TEST_SUITE_P(Transforms, ModifyMoveUndo, testing::ValuesIn(kCases));

// Undo, redo and undo again of one move, its new nodes kept as runs of
// slots: each undo saves the bytes from before the move and each redo
// those after it, round after round.
TEST(ModifyMoveUndoRounds, EachUndoAndRedoSavesTheSameBytes)
{
    for (const Case& c : {kCases[0], kCases[1]}) {
        const auto doc = SmallDie(c.detached);
        ASSERT_TRUE(doc);
        const State before = Snapshot(*doc);
        SelectAllElements(*doc);
        ASSERT_TRUE(modifyapply::Apply(*doc, c.plan, false));
        const State after = Snapshot(*doc);
        for (int round = 0; round < 3; ++round) {
            UndoOneStep(*doc);
            EXPECT_TRUE(Snapshot(*doc).bytes == before.bytes) << c.what << ", undo " << round;
            RedoOneStep(*doc);
            EXPECT_TRUE(Snapshot(*doc).bytes == after.bytes) << c.what << ", redo " << round;
        }
    }
}

// Undo and redo count their changes for the views once, not element by
// element: the stamp still moves, no batch is left open after them, and
// every element the step reshaped has its figures to redo.
TEST(ModifyMoveUndoRounds, UndoAndRedoTellTheViews)
{
    const auto doc = SmallDie(true);
    ASSERT_TRUE(doc);
    SelectAllElements(*doc);
    ASSERT_TRUE(modifyapply::Apply(*doc, kCases[0].plan, false));
    for (const auto& step : {UndoOneStep, RedoOneStep}) {
        doc->GetDrawing().RebuildAllDisplayLists(); // a repaint
        const std::uint64_t before = display::FigureStamp();
        step(*doc);
        EXPECT_NE(display::FigureStamp(), before);
        EXPECT_EQ(display::deferring, 0);
        for (const CElement* e : *doc->GetDrawing().GetCurrentSection())
            EXPECT_TRUE(e->IsDisplayDirty()) << static_cast<int>(e->GetTypeId());
    }
}

// The places of every element's nodes, slot by slot of the section.
std::vector<std::vector<die::coord>> Places(Section& section)
{
    std::vector<std::vector<die::coord>> places;
    for (CElement* e : section) {
        std::vector<die::coord>& nodes = places.emplace_back();
        for (int node : e->Nodes())
            nodes.push_back(e->GetNodePoint(node));
    }
    return places;
}

// A move of some of the carton's rules: the nodes a copy leaves keep the
// places they were made at, as worked out afresh, and its undo redoes the
// figures of every element whose nodes it puts elsewhere (connected: the
// rules left behind on a moved node too).
TEST(ModifyMoveUndoRounds, UndoRedoesTheFiguresOfEveryElementWhoseNodesMove)
{
    for (const Case& c : {kCases[0], kCases[1]}) {
        const auto doc = SmallDie(c.detached);
        ASSERT_TRUE(doc);
        Section& section = *doc->GetDrawing().GetCurrentSection();
        int slot = 0;
        for (CElement* e : section)
            e->SetSelection(slot++ % 3 == 0 ? 1 : 0);
        ASSERT_TRUE(modifyapply::Apply(*doc, c.plan, false));
        const auto moved = Places(section);
        (void)doc->GetDrawing().Nodes().SetCacheValid(false);
        EXPECT_EQ(Places(section), moved) << c.what;
        doc->GetDrawing().RebuildAllDisplayLists();
        UndoOneStep(*doc);
        const auto back = Places(section);
        ASSERT_EQ(back.size(), moved.size());
        int changed = 0;
        slot = 0;
        for (CElement* e : section) {
            const std::size_t i = static_cast<std::size_t>(slot++);
            if (back[i] == moved[i])
                continue;
            ++changed;
            EXPECT_TRUE(e->IsDisplayDirty()) << c.what << ", element " << i;
        }
        EXPECT_GT(changed, 0) << c.what;
    }
}

} // namespace
