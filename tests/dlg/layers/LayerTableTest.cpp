// The layers dialog's operations on a drawing of four layers: the cells,
// the rename, New, Delete, Merge and Duplicate with their questions, the
// modified flag and which changes drop the undo history; and the dialog
// over them (rename in place, the buttons at the layer limit).
#include "dlg/layers/LayerDlg.h"

#include "common/LanguageTestSupport.h"
#include "document/MorvekDoc.h"
#include "element/Element.h"
#include "element/Wood.h"
#include "platform/CFormat.h"
#include "platform/Prompt.h"
#include "section/Section.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using dlg::LayerTable;
using platform::PromptResult;

class LayerTableTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A fresh document already has a layer at index 0; naming it A gives the four layers A, B,
        // C, D that every test starts from.
        doc_.GetDrawing().GetSection(0)->setName(QStringLiteral("A"));
        // Index -1 places each new layer after the last, which is why Names() reads A, B, C, D in
        // order; a negative result would mean the insert failed.
        for (const char* name : {"B", "C", "D"})
            ASSERT_GE(doc_.GetDrawing().InsertSection(QString::fromLatin1(name), -1), 0);
        // One undoable step, so that we see whether the history stays.
        UndoTransaction tx(doc_.GetDrawing().Undo(), 174, doc_.GetDrawing().GetSection(0));
        (void)doc_.GetDrawing().GetSection(0)->AddLine3(0, 0, 10, 0, true, 1);
        // The step is committed, so the count below reads one; the tests then watch whether an
        // operation keeps this single step or clears it.
        tx.commit();
        ASSERT_EQ(doc_.GetDrawing().Undo().GetUndoCount(), 1);
        // The flag is cleared only after setup, so any IsModified() a test reads comes from the
        // operation under test alone.
        doc_.SetModifiedFlag(false);
    }
    // Layer names in drawing order, so a test can compare the whole list after layers are removed,
    // moved up or appended.
    QStringList Names() const
    {
        QStringList names;
        for (int i = 0; i < doc_.GetDrawing().GetSectionCount(); ++i)
            names << doc_.GetDrawing().GetSection(i)->getName();
        return names;
    }
    // Appends "filler" layers up to kMaxSections. A failing ASSERT inside this void helper returns
    // from the helper only, and the test then goes on with fewer layers.
    void Fill()
    {
        while (doc_.GetDrawing().GetSectionCount() < Drawing::kMaxSections)
            ASSERT_NE(doc_.GetDrawing().AppendSection(QStringLiteral("filler")), nullptr);
    }

    // Members are built in declaration order: the environment and English texts first, then the
    // prompt override, and table_ last, so it is constructed on a fully built doc_.
    test::ScopedTestEnvironment env_;
    test::ScopedLanguage english_{env_, test::EnglishTexts()};
    // Answers queued with push are handed out in order, one per question, and texts() records
    // every question asked, refusals included.
    platform::ScriptedPrompt prompt_;
    // For the fixture's lifetime, every prompt the code under test raises goes to prompt_.
    platform::ScopedOverride<platform::Prompt*> usePrompt_ = platform::installPrompt(prompt_);
    CMorvekDoc doc_;
    LayerTable table_{doc_};
};

// Row text per column: visible is "Yes" or "No", active is "Active" or empty, locked is "Yes" or
// empty; row 3 (D) is not checked.
TEST_F(LayerTableTest, RowsShowNameVisibleActiveAndLocked)
{
    doc_.GetDrawing().GetSection(1)->SetVisible(false);
    doc_.GetDrawing().GetSection(2)->SetLocked(true);
    ASSERT_EQ(table_.RowCount(), 4);
    const auto row = [&](int i) {
        const LayerTable::Row r = table_.RowAt(i);
        return QStringList{r.name, r.visible, r.active, r.locked}.join(QLatin1Char('|'));
    };
    EXPECT_EQ(row(0), QStringLiteral("A|Yes|Active|"));
    EXPECT_EQ(row(1), QStringLiteral("B|No||"));
    EXPECT_EQ(row(2), QStringLiteral("C|Yes||Yes"));
}

// Cell clicks change one flag each, mark the drawing modified and keep the
// undo history.
TEST_F(LayerTableTest, CellClicks)
{
    // Each case pairs a click with whether Click() should report a change; `what` names the case
    // in failure output.
    struct Case {
        const char* what;
        int row;
        int column;
        bool changes;
    };
    Section* b = doc_.GetDrawing().GetSection(1);
    b->SetVisible(false);
    // The active cell of a hidden layer makes it current and visible.
    EXPECT_TRUE(table_.Click(1, LayerTable::kColumnActive));
    EXPECT_EQ(doc_.GetDrawing().GetCurrentSection(), b);
    EXPECT_TRUE(b->IsVisible());
    EXPECT_TRUE(doc_.IsModified());
    // The cases share state and run in order. B is now current, so its active cell changes
    // nothing, and A (row 0) may be hidden because it is no longer current. Row 9 lies outside the
    // four rows, and the two visible clicks cancel out.
    const Case cases[] = {
        {"the current layer's active cell", 1, LayerTable::kColumnActive, false},
        {"the name cell", 0, LayerTable::kColumnName, false},
        {"a row outside the table", 9, LayerTable::kColumnLocked, false},
        {"another layer is hidden", 0, LayerTable::kColumnVisible, true},
        {"and shown again", 0, LayerTable::kColumnVisible, true},
        {"locked", 2, LayerTable::kColumnLocked, true},
    };
    // The << message reports which case failed.
    for (const Case& c : cases)
        EXPECT_EQ(table_.Click(c.row, c.column), c.changes) << c.what;
    EXPECT_TRUE(b->IsVisible());
    EXPECT_TRUE(doc_.GetDrawing().GetSection(0)->IsVisible());
    EXPECT_TRUE(doc_.GetDrawing().GetSection(2)->IsLocked());
    // Flag changes alone never clear the undo step made in SetUp.
    EXPECT_EQ(doc_.GetDrawing().Undo().GetUndoCount(), 1) << "no structural change";
    EXPECT_FALSE(table_.StructureChanged());
    // Not one of these clicks raised a question.
    EXPECT_EQ(prompt_.texts().size(), 0);
}

TEST_F(LayerTableTest, RenameKeepsTheUndoHistory)
{
    // Renaming to the name a layer already has returns false and leaves the flag clear.
    EXPECT_FALSE(table_.Rename(1, QStringLiteral("B")));
    EXPECT_FALSE(doc_.IsModified()) << "the same name changes nothing";
    EXPECT_TRUE(table_.Rename(1, QStringLiteral("Blanks")));
    EXPECT_EQ(doc_.GetDrawing().GetSection(1)->getName(), QStringLiteral("Blanks"));
    EXPECT_TRUE(doc_.IsModified());
    EXPECT_EQ(doc_.GetDrawing().Undo().GetUndoCount(), 1);
}

TEST_F(LayerTableTest, DeleteAsksOncePerLayerAndCancelKeepsThatOne)
{
    // Answers in order: Ok for B, Cancel for C, Ok for D, so two layers go and Delete returns 2.
    prompt_.push(PromptResult::Ok);
    prompt_.push(PromptResult::Cancel);
    prompt_.push(PromptResult::Ok);
    // The indices are rows as they stood before the call. After B is deleted, C and D move up, yet
    // the questions still name C and D: the walk follows the chosen layers, not the row numbers.
    EXPECT_EQ(table_.Delete({1, 2, 3}), 2);
    EXPECT_EQ(Names(), (QStringList{"A", "C"}));
    EXPECT_EQ(prompt_.texts(),
              (QStringList{"Delete the layer B?", "Delete the layer C?", "Delete the layer D?"}));
    EXPECT_TRUE(doc_.IsModified());
    EXPECT_EQ(doc_.GetDrawing().Undo().GetUndoCount(), 0) << "deleting layers drops the history";
}

// The current layer is refused (text 345) and the walk goes on; the
// layer that moved into a deleted one's row is not deleted by mistake.
TEST_F(LayerTableTest, DeletingASetWithTheCurrentLayerDeletesTheOthers)
{
    // C is made current. Three answers are queued, but the second question is the refusal for C,
    // so the middle Ok only answers that message.
    doc_.GetDrawing().SetCurrentSection(2);
    prompt_.push(PromptResult::Ok);
    prompt_.push(PromptResult::Ok);
    prompt_.push(PromptResult::Ok);
    EXPECT_EQ(table_.Delete({1, 2, 3}), 2);
    EXPECT_EQ(Names(), (QStringList{"A", "C"}));
    // C survives at index 1 and is still the current layer.
    EXPECT_EQ(doc_.GetDrawing().GetCurrentSection(), doc_.GetDrawing().GetSection(1));
    // The three texts are B's question, C's refusal and D's question.
    ASSERT_EQ(prompt_.texts().size(), 3);
    EXPECT_EQ(prompt_.texts()[1], Translate(LayerTable::kTextCannotDeleteCurrent));
}

// With four layers the free name is "New layer 4". The new layer goes at the end, becomes current
// and, unlike a cell click, sets StructureChanged().
TEST_F(LayerTableTest, NewAddsACurrentLayerAndDropsTheHistory)
{
    EXPECT_TRUE(table_.New());
    ASSERT_EQ(doc_.GetDrawing().GetSectionCount(), 5);
    EXPECT_EQ(doc_.GetDrawing().GetSection(4)->getName(), QStringLiteral("New layer 4"));
    EXPECT_EQ(doc_.GetDrawing().GetCurrentSection(), doc_.GetDrawing().GetSection(4));
    EXPECT_TRUE(doc_.IsModified());
    EXPECT_TRUE(table_.StructureChanged());
    EXPECT_EQ(doc_.GetDrawing().Undo().GetUndoCount(), 0);
}

// Each placement of a merged layer gives one plain copy; the merged layers
// go and the new one is current.
TEST_F(LayerTableTest, MergeCopiesEveryPlacementIntoANewLayer)
{
    // B gets one line and a second placement offset by 100, and D gets one line. Merging {1, 3}
    // asks one question, so one Ok is queued.
    Section* b = doc_.GetDrawing().GetSection(1);
    (void)b->AddLine3(0, 0, 0, 20, true, 1);
    b->NewInstance(100, 0, 0);
    (void)doc_.GetDrawing().GetSection(3)->AddLine3(0, 0, 5, 5, true, 1);
    prompt_.push(PromptResult::Ok);
    EXPECT_TRUE(table_.Merge({1, 3}));
    // Named from the count of four before the merge; B and D are gone, so the merged layer lands
    // at index 2.
    EXPECT_EQ(Names(), (QStringList{"A", "C", "Merged layer 4"}));
    Section* merged = doc_.GetDrawing().GetSection(2);
    EXPECT_EQ(doc_.GetDrawing().GetCurrentSection(), merged);
    int count = 0;
    for ([[maybe_unused]] CElement* e : *merged)
        ++count;
    // The three elements are B's line once for each of its two placements, plus D's line.
    EXPECT_EQ(count, 3) << "two placements of B and D's line";
    EXPECT_EQ(merged->GetPlacements().size(), 1u) << "plain copies, placed once";
    EXPECT_EQ(doc_.GetDrawing().Undo().GetUndoCount(), 0);
}

// No copy is made of the die board or a hole pattern: merging their layer
// moves them into the merged layer instead of deleting them with it.
TEST_F(LayerTableTest, MergeKeepsTheDieBoardAndTheHolePatternOnce)
{
    // B holds a line, a die board (AddWood), a Martin hole and two placements; the merge here goes
    // through the dialog's own selection and button.
    Section* b = doc_.GetDrawing().GetSection(1);
    (void)b->AddLine3(0, 0, 0, 20, true, 1);
    ASSERT_NE(b->AddWood(50, 80, 50, 13, 0).Get(), nullptr);
    ASSERT_NE(b->AddMartinHole(0, 600, 6, 4, true).Get(), nullptr);
    b->NewInstance(100, 0, 0);
    dlg::CLayerDlg dialog(nullptr, doc_);
    // Only row 1 (B) is selected, so the button merges B alone, and the dialog asks one question.
    dialog.List()->topLevelItem(1)->setSelected(true);
    prompt_.push(PromptResult::Ok);
    dialog.MergeButton()->click();
    ASSERT_EQ(Names(), (QStringList{"A", "C", "D", "Merged layer 4"}));
    const Section* merged = doc_.GetDrawing().GetSection(3);
    std::map<ElementTypeId, int> kinds;
    for (CElement* e : *merged)
        ++kinds[e->GetTypeId()];
    // The line is copied for each of the two placements, while the board and the hole appear once
    // each.
    EXPECT_EQ(kinds, (std::map<ElementTypeId, int>{
                         {ElementTypeId::Line, 2}, {ElementTypeId::Wood, 1}, {ElementTypeId::Martin, 1}}));
    EXPECT_GE(merged->FirstDieBoardSlot(), 0) << "the board frames the merged layer";
}

// A layer holds one die board: merging two layers that each have one keeps
// the board of the first of them.
TEST_F(LayerTableTest, MergeOfTwoBoardedLayersKeepsOneBoard)
{
    // B and C each get a line and a board; the first AddWood argument, 10 × i, is what
    // Values().leftMargin reads back below: 10 for B, 20 for C.
    for (int i : {1, 2}) {
        Section* s = doc_.GetDrawing().GetSection(i);
        (void)s->AddLine3(0, 0, 0, 20, true, 1);
        ASSERT_NE(s->AddWood(10.0 * i, 80, 50, 13, 0).Get(), nullptr);
    }
    dlg::CLayerDlg dialog(nullptr, doc_);
    dialog.List()->topLevelItem(1)->setSelected(true);
    dialog.List()->topLevelItem(2)->setSelected(true);
    prompt_.push(PromptResult::Ok);
    dialog.MergeButton()->click();
    // B and C are removed, D moves up to index 1, and the merged layer sits at index 2.
    ASSERT_EQ(Names(), (QStringList{"A", "D", "Merged layer 4"}));
    std::vector<const CWood*> boards;
    for (CElement* e : *doc_.GetDrawing().GetSection(2))
        if (e->GetTypeId() == ElementTypeId::Wood)
            boards.push_back(static_cast<const CWood*>(e));
    ASSERT_EQ(boards.size(), 1u);
    EXPECT_EQ(boards.front()->Values().leftMargin, 10.0) << "layer B's board";
}

TEST_F(LayerTableTest, RefusalsChangeNothing)
{
    // `run` wraps each call as a bool, so Delete's count becomes "more than zero deleted".
    struct Case {
        const char* what;
        bool (*run)(LayerTable&);
        int message;
    };
    ASSERT_EQ(doc_.GetDrawing().GetCurrentSection(), doc_.GetDrawing().GetSection(0));
    // Each refusal returns false and shows its message. Duplicate takes exactly one layer, so two
    // and none are both refused, and row 0 may not be hidden because A is current, as asserted
    // just above.
    const Case cases[] = {
        {"merge without a selection", [](LayerTable& t) { return t.Merge({}); }, LayerTable::kTextMergeNothing},
        {"delete without a selection", [](LayerTable& t) { return t.Delete({}) > 0; }, LayerTable::kTextDeleteNothing},
        {"duplicate of two", [](LayerTable& t) { return t.Duplicate({0, 1}); }, LayerTable::kTextDuplicateOne},
        {"duplicate of none", [](LayerTable& t) { return t.Duplicate({}); }, LayerTable::kTextDuplicateOne},
        {"hiding the current layer", [](LayerTable& t) { return t.Click(0, LayerTable::kColumnVisible); },
         LayerTable::kTextCannotHideCurrent},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(c.run(table_)) << c.what;
        ASSERT_FALSE(prompt_.texts().empty()) << c.what;
        EXPECT_EQ(prompt_.texts().back(), Translate(c.message)) << c.what;
    }
    EXPECT_TRUE(doc_.GetDrawing().GetSection(0)->IsVisible()) << "the current layer stays shown";
    // Cancel to the merge question.
    prompt_.push(PromptResult::Cancel);
    // Cancelling the merge question returns false and leaves names, flag and undo step as they
    // were.
    EXPECT_FALSE(table_.Merge({1}));
    EXPECT_EQ(Names(), (QStringList{"A", "B", "C", "D"}));
    EXPECT_FALSE(doc_.IsModified());
    EXPECT_EQ(doc_.GetDrawing().Undo().GetUndoCount(), 1);
}

TEST_F(LayerTableTest, DuplicateNamesTheCopyInEnglish)
{
    (void)doc_.GetDrawing().GetSection(1)->AddLine3(0, 0, 0, 20, true, 1);
    prompt_.push(PromptResult::Ok);
    // The question names the layer. With four layers the copy is "Copy 4", appended at the end and
    // made current.
    EXPECT_TRUE(table_.Duplicate({1}));
    EXPECT_EQ(prompt_.texts().front(), QStringLiteral("Duplicate the layer B?"));
    ASSERT_EQ(doc_.GetDrawing().GetSectionCount(), 5);
    EXPECT_EQ(doc_.GetDrawing().GetSection(4)->getName(), QStringLiteral("Copy 4"));
    EXPECT_EQ(doc_.GetDrawing().GetCurrentSection(), doc_.GetDrawing().GetSection(4));
}

// New, Merge and Duplicate named the layer they add after the layer count
// alone: with a layer deleted that count points back at a name still in
// use, and the list showed two layers of one name. The next free number is
// taken instead.
TEST_F(LayerTableTest, AddedLayersTakeANameNoLayerBears)
{
    // Each count-based name is taken in turn. New at 4 layers finds "New layer 4" in use and takes
    // 5. Duplicate at 5 layers finds "Copy 5" in use and takes 6. Merge at 6 layers finds "Merged
    // layer 6" in use and takes 7, and the merged "Copy 6" disappears from the list.
    doc_.GetDrawing().GetSection(1)->setName(QStringLiteral("Merged layer 6"));
    doc_.GetDrawing().GetSection(2)->setName(QStringLiteral("Copy 5"));
    doc_.GetDrawing().GetSection(3)->setName(QStringLiteral("New layer 4"));
    EXPECT_TRUE(table_.New()); // 4 layers: "New layer 4" is taken
    EXPECT_EQ(doc_.GetDrawing().GetCurrentSection()->getName(), QStringLiteral("New layer 5"));
    prompt_.push(PromptResult::Ok);
    EXPECT_TRUE(table_.Duplicate({0})); // 5 layers
    EXPECT_EQ(doc_.GetDrawing().GetCurrentSection()->getName(), QStringLiteral("Copy 6"));
    prompt_.push(PromptResult::Ok);
    EXPECT_TRUE(table_.Merge({5})); // 6 layers
    EXPECT_EQ(Names(), (QStringList{"A", "Merged layer 6", "Copy 5", "New layer 4", "New layer 5",
                                    "Merged layer 7"}));
}

TEST_F(LayerTableTest, NothingIsAddedAtTheLayerLimit)
{
    // At kMaxSections, New, Merge and Duplicate all return false, the count stays put and the flag
    // stays clear.
    Fill();
    EXPECT_FALSE(table_.CanAdd());
    prompt_.push(PromptResult::Ok);
    prompt_.push(PromptResult::Ok);
    EXPECT_FALSE(table_.New());
    EXPECT_FALSE(table_.Merge({1}));
    EXPECT_FALSE(table_.Duplicate({1}));
    EXPECT_EQ(doc_.GetDrawing().GetSectionCount(), Drawing::kMaxSections);
    EXPECT_FALSE(doc_.IsModified());

    dlg::CLayerDlg dialog(nullptr, doc_);
    EXPECT_FALSE(dialog.NewButton()->isEnabled());
    EXPECT_FALSE(dialog.MergeButton()->isEnabled());
    EXPECT_FALSE(dialog.DuplicateButton()->isEnabled());
    // Delete removes layers rather than adding them, so it stays enabled at the limit.
    EXPECT_TRUE(dialog.DeleteButton()->isEnabled());
}

// In place: Escape abandons the typed name, Enter takes it; a click on
// another row's active cell makes that layer current.
TEST_F(LayerTableTest, DialogRenamesInPlaceAndTogglesCells)
{
    // The dialog is shown, so the in-place editor becomes visible and the mouse click lands on
    // real cell geometry.
    dlg::CLayerDlg dialog(nullptr, doc_);
    dialog.show();
    QTreeWidget* list = dialog.List();
    ASSERT_EQ(list->topLevelItemCount(), 4);
    // Opens the editor on row 1's name, finds the visible QLineEdit in the viewport, types the
    // text and ends with the given key. A failing ASSERT here returns from the lambda only.
    const auto rename = [&](const QString& text, int key) {
        QTreeWidgetItem* item = list->topLevelItem(1);
        list->setCurrentItem(item, 0);
        list->editItem(item, 0);
        // Lets the view create the editor before it is looked for.
        QApplication::processEvents();
        QLineEdit* editor = nullptr;
        for (QLineEdit* e : list->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible())
                editor = e;
        ASSERT_NE(editor, nullptr);
        editor->setText(text);
        // The key arrives as an int and is cast back to Qt::Key for QTest.
        QTest::keyClick(editor, static_cast<Qt::Key>(key));
        QApplication::processEvents();
    };
    rename(QStringLiteral("Abandoned"), Qt::Key_Escape);
    EXPECT_EQ(doc_.GetDrawing().GetSection(1)->getName(), QStringLiteral("B"));
    EXPECT_FALSE(doc_.IsModified());
    rename(QStringLiteral("Blanks"), Qt::Key_Return);
    EXPECT_EQ(doc_.GetDrawing().GetSection(1)->getName(), QStringLiteral("Blanks"));
    EXPECT_TRUE(doc_.IsModified());

    // The click goes to the centre of row 2's active cell, the same cell that LayerTable::Click
    // handles.
    const QRect cell = list->visualRect(list->model()->index(2, LayerTable::kColumnActive));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(doc_.GetDrawing().GetCurrentSection(), doc_.GetDrawing().GetSection(2));
    EXPECT_EQ(list->topLevelItem(2)->text(LayerTable::kColumnActive), QStringLiteral("Active"));
    EXPECT_TRUE(list->topLevelItem(0)->text(LayerTable::kColumnActive).isEmpty());
    // Changing the current layer through the dialog keeps the undo step from SetUp.
    EXPECT_EQ(doc_.GetDrawing().Undo().GetUndoCount(), 1);
}

} // namespace
