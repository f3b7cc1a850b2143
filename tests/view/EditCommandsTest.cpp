// The view's edit commands without a window: Set Zoom's reading of the
// typed text, the Undo and Redo items, and the autosave timer's rules.
#include "view/AutosaveTimer.h"
#include "view/EditCommands.h"

#include "document/MorvekDoc.h"
#include "element/Element.h"
#include "section/Section.h"
#include "section/UndoManager.h"
#include "section/UndoTransaction.h"

#include "common/TempDir.h"
#include "view/ViewTestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

int Elements(Section& section)
{
    int n = 0;
    for (auto it = section.begin(); it.NotEqual(section.end()); it.Next())
        ++n;
    return n;
}

TEST(SetZoomText, ReadsTheLeadingNumberAndRefusesText)
{
    const struct {
        const char* text;
        std::optional<double> zoom;
    } cases[] = {
        {"2.5", 2.5},     {" 4", 4.0},    {"12,5", 12.0}, {"1/2", 1.0}, {"-3", -3.0},
        {"0", 0.0},       {"", {}},       {"abc", {}},    {"-", {}},    {",5", {}},
        {"x2", {}},       {".", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZoomFromText(QString::fromLatin1(c.text)), c.zoom) << c.text;
    EXPECT_EQ(ZoomText(4.0), QStringLiteral(" 4.000"));
}

TEST(SelectionCommands, SelectAllAndInvertWorkOnTheCurrentLayerOnly)
{
    CMorvekDoc doc;
    Section& current = *doc.GetDrawing().GetCurrentSection();
    (void)current.AddLine3(0, 0, 10, 0, true, 1);
    (void)current.AddLine3(0, 5, 10, 5, true, 1);
    const auto selected = [&current] {
        std::vector<bool> flags;
        for (CElement* e : current)
            flags.push_back(e->IsSelected());
        return flags;
    };
    ASSERT_EQ(selected(), (std::vector<bool>{false, false}));
    (*current.begin())->SetSelection(1);

    InvertElementSelection(doc);
    EXPECT_EQ(selected(), (std::vector<bool>{false, true}));
    InvertElementSelection(doc);
    EXPECT_EQ(selected(), (std::vector<bool>{true, false})) << "inverting twice gives the selection back";
    SelectAllElements(doc);
    EXPECT_EQ(selected(), (std::vector<bool>{true, true}));
    EXPECT_EQ(doc.GetDrawing().Undo().GetUndoCount(), 0) << "selecting is no change of the drawing";
}

TEST(SelectionCommands, TheDieBoardIsLeftOut)
{
    CMorvekDoc doc;
    Section& current = *doc.GetDrawing().GetCurrentSection();
    CElement* line = current.AddLine3(0, 0, 10, 0, true, 1).Get();
    CElement* board = current.AddWood(40, 60, 40, 20, 8).Get();
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(board->IsDieBoard());
    SelectAllElements(doc);
    EXPECT_TRUE(line->IsSelected());
    EXPECT_FALSE(board->IsSelected());
    InvertElementSelection(doc);
    EXPECT_FALSE(line->IsSelected());
    EXPECT_FALSE(board->IsSelected());
}

TEST(UndoMenuItems, NameTheStepTheyWouldApply)
{
    CMorvekDoc doc;
    const auto texts = [&doc] {
        const MenuItemState undo = UndoMenuItem(doc.GetDrawing().Undo());
        const MenuItemState redo = RedoMenuItem(doc.GetDrawing().Undo());
        return std::make_tuple(undo.enabled, undo.text, redo.enabled, redo.text);
    };
    EXPECT_EQ(texts(), std::make_tuple(false, QStringLiteral("<165>"), false, QStringLiteral("<166>")));

    doc.GetDrawing().Undo().Open(123, doc.GetDrawing().GetCurrentSection());
    (void)doc.GetDrawing().GetSection(0)->AddLine3(0, 0, 10, 0, true, 1);
    UndoTransaction::EndOpenStep(doc.GetDrawing().Undo());
    EXPECT_EQ(texts(), std::make_tuple(true, QStringLiteral("<168> : <123>"), false, QStringLiteral("<166>")));

    UndoOneStep(doc);
    EXPECT_EQ(Elements(*doc.GetDrawing().GetSection(0)), 0);
    EXPECT_EQ(texts(), std::make_tuple(false, QStringLiteral("<165>"), true, QStringLiteral("<169> : <123>")));
    RedoOneStep(doc);
    EXPECT_EQ(Elements(*doc.GetDrawing().GetSection(0)), 1);
}

// A command waiting for its first object has opened a step that holds
// nothing yet: Undo and Redo name and apply the steps around it. Redo stood
// greyed ("nothing to redo") while the line tool waited for a point.
TEST(UndoMenuItems, WhileACommandWaitsTheyNameTheStepsAroundItsEmptyStep)
{
    CMorvekDoc doc;
    Section& layer = *doc.GetDrawing().GetSection(0);
    CUndoManager& undo = doc.GetDrawing().Undo();
    for (const int title : {123, 124}) {
        undo.Open(title, &layer);
        (void)layer.AddLine3(0, title, 10, title, true, 1);
        UndoTransaction::EndOpenStep(undo);
    }
    UndoOneStep(doc);
    const auto texts = [&undo] {
        const MenuItemState before = UndoMenuItem(undo);
        const MenuItemState after = RedoMenuItem(undo);
        return std::make_tuple(before.enabled, before.text, after.enabled, after.text);
    };
    doc.commandActive = 1; // the line tool waits for its first point
    undo.Open(170, &layer);
    EXPECT_EQ(texts(), std::make_tuple(true, QStringLiteral("<168> : <123>"), true, QStringLiteral("<169> : <124>")));
    RedoOneStep(doc);
    EXPECT_EQ(doc.commandActive, 0);
    EXPECT_EQ(Elements(layer), 2);

    undo.Open(170, &layer);
    EXPECT_EQ(texts(), std::make_tuple(true, QStringLiteral("<168> : <124>"), false, QStringLiteral("<166>")));
    UndoOneStep(doc);
    EXPECT_EQ(Elements(layer), 1);

    // Once the command has made its object, its own step is the one to undo.
    undo.Open(170, &layer);
    (void)layer.AddLine3(0, 0, 10, 0, true, 1);
    EXPECT_EQ(texts(), std::make_tuple(true, QStringLiteral("<168> : <170>"), false, QStringLiteral("<166>")));
}

TEST(UndoMenuItems, UndoEndsARunningCommandAndUndoesItsStep)
{
    CMorvekDoc doc;
    doc.commandActive = 1;
    doc.GetDrawing().Undo().Open(77, doc.GetDrawing().GetCurrentSection());
    (void)doc.GetDrawing().GetSection(0)->AddLine3(0, 0, 10, 0, true, 1);
    UndoOneStep(doc);
    EXPECT_EQ(doc.commandActive, 0);
    EXPECT_FALSE(doc.GetDrawing().Undo().HasOpenStep());
    EXPECT_EQ(Elements(*doc.GetDrawing().GetSection(0)), 0);
}

// A drawing saved and then changed by Undo or Redo differs from its file:
// closing it must ask to save. With nothing to undo or redo it stays as saved.
TEST(UndoMenuItems, UndoAndRedoMarkTheDrawingModified)
{
    CMorvekDoc doc;
    UndoTransaction step(doc.GetDrawing().Undo(), 77, doc.GetDrawing().GetCurrentSection());
    (void)doc.GetDrawing().GetSection(0)->AddLine3(0, 0, 10, 0, true, 1);
    ASSERT_TRUE(step.commit());
    for (void (*apply)(CMorvekDoc&) : {UndoOneStep, RedoOneStep, RedoOneStep}) {
        const bool any = (apply == UndoOneStep ? doc.GetDrawing().Undo().NextUndo()
                                               : doc.GetDrawing().Undo().NextRedo()) != nullptr;
        doc.SetModifiedFlag(false); // as after a save
        apply(doc);
        EXPECT_EQ(doc.IsModified(), any);
    }
    EXPECT_EQ(Elements(*doc.GetDrawing().GetSection(0)), 1);
}

class AutosaveRules : public testing::Test {
protected:
    // A drawing opened from its file, with one line added as a command
    // would add it.
    void Open(CMorvekDoc& doc)
    {
        {
            CMorvekDoc first;
            (void)first.GetDrawing().GetSection(0)->AddLine3(0, 0, 10, 0, true, 1);
            path_ = dir_.write(QStringLiteral("box.n"), first.WriteFile());
        }
        ASSERT_TRUE(doc.OnOpenDocument(path_));
        doc.GetDrawing().Undo().Open(55, doc.GetDrawing().GetCurrentSection());
        (void)doc.GetDrawing().GetSection(0)->AddLine3(0, 10, 10, 10, true, 1);
    }
    QString Copy() const { return dir_.file(QStringLiteral("box_tmp.n")); }

    test::TempDir dir_;
    viewtest::ViewLinetypes linetypes_;
    QString path_;
};

TEST_F(AutosaveRules, SavesAModifiedDrawingOutsideAnEditState)
{
    const struct {
        const char* name;
        bool enabled;
        bool modified;
        int modifyState;
        int command;
        bool saves;
        bool dragging = false;
    } cases[] = {
        {"modified, idle", true, true, 0, 0, true},
        {"autosave off (a file dialog)", false, true, 0, 0, false},
        {"no changes", true, false, 0, 0, false},
        {"a node being dragged", true, true, 502, 0, false},
        // The drawing commands run until cancelled: they hold no copy back.
        {"a command running", true, true, 0, 1, true},
        {"a node dragged by the mouse", true, true, 0, 1, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CMorvekDoc doc;
        Open(doc);
        doc.SetModifiedFlag(c.modified);
        (void)doc.BeginModifyState(c.modifyState, false);
        doc.commandActive = c.command;
        AutosaveTimer timer;
        timer.Enable(c.enabled);
        EXPECT_EQ(timer.OnTimer(doc, c.dragging), c.saves);
        EXPECT_EQ(QFile::exists(Copy()), c.saves);
        EXPECT_EQ(timer.IsEnabled(), c.enabled);
        // A command's step is never cut in two.
        if (c.command != 0 || c.modifyState != 0) {
            EXPECT_TRUE(doc.GetDrawing().Undo().HasOpenStep());
        }
        (void)QFile::remove(Copy());
    }
}

TEST_F(AutosaveRules, TheCopyLeavesTheDrawingAsItIs)
{
    CMorvekDoc doc;
    Open(doc);
    UndoTransaction::EndOpenStep(doc.GetDrawing().Undo());
    // A node no element uses: a real save would remove it.
    const int idle = doc.GetDrawing().Nodes().AddPoint(50, 50, false);
    doc.SetModifiedFlag();
    const int nodes = doc.GetDrawing().Nodes().GetCount();
    const int steps = doc.GetDrawing().Undo().GetUndoCount();
    AutosaveTimer timer;
    timer.Enable(true);
    ASSERT_TRUE(timer.OnTimer(doc));
    EXPECT_TRUE(QFile::exists(Copy()));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.GetPathName(), path_);
    EXPECT_EQ(doc.GetDrawing().Nodes().GetCount(), nodes);
    EXPECT_NE(doc.GetDrawing().Nodes().GetNode(idle), nullptr);
    EXPECT_EQ(doc.GetDrawing().Undo().GetUndoCount(), steps);

    // The copy holds the drawing; the file is as it was.
    CMorvekDoc copy;
    QFile file(Copy());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ASSERT_TRUE(copy.LoadFile(Copy(), file.readAll(), nullptr));
    EXPECT_EQ(Elements(*copy.GetDrawing().GetSection(0)), 2);
}

} // namespace
