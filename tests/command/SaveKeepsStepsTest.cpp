// Saving leaves the drawing and its undo and redo steps as they were, in
// each of the four ways a drawing is written (File > Save, Save As, Save
// Copy As, the autosave), though the edits before it left nodes that
// nothing uses: Redo still redoes the step it held, the first Undo takes
// back the user's last edit and gives back the bytes saved before that
// edit, and every way writes the bytes a save writes.
#include "command/CommandTestSupport.h"

#include "command/ManipulationCommands.h"
#include "command/ModifyApply.h"
#include "section/UndoManager.h"
#include "view/EditCommands.h"

#include <QFile>

#include <functional>
#include <ostream>

namespace {

using namespace commandtest;

struct Way {
    const char* name;
    // Writes the drawing; the path of the file written, empty on failure.
    std::function<QString(CMorvekDoc&, const test::TempDir&)> write;
};

void PrintTo(const Way& way, std::ostream* out)
{
    *out << way.name;
}

QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class SaveKeepsSteps : public CommandTest, public testing::WithParamInterface<Way> {
protected:
    void SetUp() override
    {
        Show();
        (void)Layer().AddLine3(0, 0, 100, 0, true, 1);
        (void)Layer().AddLine3(100, 0, 100, 60, true, 1);
        ASSERT_TRUE(doc_.SaveAs(env_.dir().file(QStringLiteral("box.n"))));
        opened_ = Read(doc_.GetPathName());
        ASSERT_FALSE(opened_.isEmpty());
        doc_.GetDrawing().Undo().Reset();
    }
    // Modify > Move of both rules, detached: their old nodes stay behind,
    // used by nothing.
    void MoveAll()
    {
        SelectAllElements(doc_);
        modifyapply::ModifyPlan plan;
        plan.move = true;
        plan.dx = 10.0;
        plan.dy = 5.0;
        ASSERT_TRUE(modifyapply::Apply(doc_, plan, false));
        modifyapply::Deselect(doc_);
    }
    // Manipulation > Length: the moved first rule grows by 20 at its far end.
    void Lengthen()
    {
        ui_.values.push_back(QStringLiteral("20"));
        manipcommands::StartLength(input_);
        Click(105, 5);
        input_.CancelCommand();
    }
    void ExpectSteps(int undo, int undoTitle, int redo, int redoTitle)
    {
        const CUndoManager& steps = doc_.GetDrawing().Undo();
        ASSERT_EQ(steps.GetUndoCount(), undo);
        ASSERT_EQ(steps.GetRedoCount(), redo);
        if (undo > 0) {
            EXPECT_EQ(steps.NextUndo()->title, undoTitle);
        }
        if (redo > 0) {
            EXPECT_EQ(steps.NextRedo()->title, redoTitle);
        }
        EXPECT_EQ(RedoMenuItem(steps).enabled, redo > 0);
    }

    QByteArray opened_;
};

TEST_P(SaveKeepsSteps, RedoAndTheLastEditOutliveTheSave)
{
    const Way& way = GetParam();
    MoveAll();
    Lengthen();
    const QByteArray lengthened = doc_.WriteDrawing();
    UndoOneStep(doc_);
    ExpectSteps(1, modifyapply::kTextUndoTitle, 1, manipcommands::kTextLengthTitle);

    const QByteArray moved = doc_.WriteDrawing();
    const QString written = way.write(doc_, env_.dir());
    ASSERT_FALSE(written.isEmpty());
    EXPECT_TRUE(doc_.WriteDrawing() == moved) << "the save changed the drawing";
    ExpectSteps(1, modifyapply::kTextUndoTitle, 1, manipcommands::kTextLengthTitle);
    const QByteArray saved = Read(written);
    EXPECT_TRUE(saved == doc_.WriteFile()) << "the file holds what a save writes";
    EXPECT_LT(saved.size(), moved.size()) << "without the nodes the move left";

    // The first Undo takes back the move: the drawing saves as it was opened.
    UndoOneStep(doc_);
    ExpectSteps(0, -1, 2, modifyapply::kTextUndoTitle);
    EXPECT_TRUE(doc_.WriteFile() == opened_);

    // Both redone, saved again, and one Undo gives back what the first save
    // wrote.
    RedoOneStep(doc_);
    RedoOneStep(doc_);
    ExpectSteps(2, manipcommands::kTextLengthTitle, 0, -1);
    EXPECT_TRUE(doc_.WriteDrawing() == lengthened);
    ASSERT_FALSE(way.write(doc_, env_.dir()).isEmpty());
    ExpectSteps(2, manipcommands::kTextLengthTitle, 0, -1);
    UndoOneStep(doc_);
    EXPECT_TRUE(doc_.WriteFile() == saved);
}

const Way kWays[] = {
        {"save",
         [](CMorvekDoc& doc, const test::TempDir&) { return doc.Save() ? doc.GetPathName() : QString(); }},
        {"save as",
         [](CMorvekDoc& doc, const test::TempDir& dir) {
             return doc.SaveAs(dir.file(QStringLiteral("other.n"))) ? doc.GetPathName() : QString();
         }},
        {"save a copy",
         [](CMorvekDoc& doc, const test::TempDir& dir) {
             const QString copy = dir.file(QStringLiteral("copy.n"));
             return doc.SaveCopyAs(copy) ? copy : QString();
         }},
        {"autosave",
         [](CMorvekDoc& doc, const test::TempDir&) {
             doc.AutoSave();
             return doc.IsAutosaved() ? doc.GetTempFileName() : QString();
         }},
};

INSTANTIATE_TEST_SUITE_P(Ways, SaveKeepsSteps, testing::ValuesIn(kWays));

} // namespace
