// Copy to Layer and Convert Nodes: the choice OK accepts, the copy of the
// selection, the coupled conversion options and the conversion's undo
// step; and the two dialogs over them.
#include "dlg/layers/LayerChoiceDlgs.h"

#include "document/MorvekDoc.h"
#include "element/Element.h"
#include "element/NodePoint.h"
#include "options/LanguageTable.h"
#include "platform/Prompt.h"
#include "section/Section.h"

#include <QCheckBox>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using dlg::ConvertNodesChoice;
using dlg::CopyToLayerChoice;

// Each test gets a document whose first layer holds one selected line and whose second layer,
// Target, is empty. InsertSection must return 1, the new layer's index.
class LayerChoicesTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(doc_.GetDrawing().InsertSection(QStringLiteral("Target"), -1), 1);
        line_ = doc_.GetDrawing().GetSection(0)->AddLine3(0, 0, 10, 0, true, 1).Get();
        ASSERT_NE(line_, nullptr);
        line_->SetSelection(1);
        // Undo history and the modified flag are cleared after the set-up, so each test counts
        // only its own steps and changes.
        doc_.GetDrawing().Undo().Reset();
        doc_.SetModifiedFlag(false);
    }

    // The scripted prompt records every message and answers from results pushed onto it. Members
    // are built in order and destroyed in reverse, so it is installed before doc_ exists and
    // removed only after doc_ is gone.
    platform::ScriptedPrompt prompt_;
    platform::ScopedOverride<platform::Prompt*> usePrompt_ = platform::installPrompt(prompt_);
    CMorvekDoc doc_;
    CElement* line_ = nullptr;
};

TEST_F(LayerChoicesTest, CopyToLayerRefusesNoRowAndTheCurrentLayer)
{
    struct Case {
        std::vector<int> rows;
        int message;
    };
    // No row, row 0 (the current layer) and row 7 (beyond the two layers) are each refused with a
    // message, and Target stays empty.
    const Case cases[] = {
        {{}, CopyToLayerChoice::kTextChooseOne},
        {{0}, CopyToLayerChoice::kTextCurrentChosen},
        {{7}, CopyToLayerChoice::kTextChooseOne},
    };
    CopyToLayerChoice choice(doc_);
    for (const Case& c : cases) {
        EXPECT_FALSE(choice.Accept(c.rows));
        EXPECT_EQ(choice.Target(), nullptr);
        ASSERT_FALSE(prompt_.texts().empty());
        EXPECT_EQ(prompt_.texts().back(), Translate(c.message));
    }
    // Row 1 is accepted. With selectCopies off, the line is copied unselected into Target as one
    // undo step, and undoing it empties the slot.
    ASSERT_TRUE(choice.Accept({1}));
    choice.selectCopies = false;
    choice.Apply();
    Section* target = doc_.GetDrawing().GetSection(1);
    ASSERT_EQ(target->GetSlotsInUse(), 1);
    EXPECT_FALSE(target->GetElement(0)->IsSelected());
    EXPECT_TRUE(doc_.IsModified());
    EXPECT_EQ(doc_.GetDrawing().Undo().GetUndoCount(), 1);
    doc_.GetDrawing().Undo().Undo();
    EXPECT_EQ(target->GetElement(0), nullptr);
}

// No copy is made of a hole pattern: a copy of a PosiLock alone to another
// layer says so and adds nothing there.
TEST_F(LayerChoicesTest, CopyToLayerOfAHolePatternAloneSaysSo)
{
    // The line is deselected so the hole pattern is the only selection.
    line_->SetSelection(0);
    CElement* posiLock = doc_.GetDrawing().GetSection(0)->AddMartinHole(0, 100, 6, 4, true).Get();
    ASSERT_NE(posiLock, nullptr);
    posiLock->SetSelection(1);
    doc_.GetDrawing().Undo().Reset();
    CopyToLayerChoice choice(doc_);
    ASSERT_TRUE(choice.Accept({1}));
    // This answers the one message Apply shows. Nothing is copied and no undo step is recorded.
    prompt_.push(platform::PromptResult::Ok);
    choice.Apply();
    ASSERT_EQ(prompt_.texts().size(), 1);
    EXPECT_EQ(prompt_.texts().front(), Translate(Section::kTextNeverCopied));
    EXPECT_EQ(doc_.GetDrawing().GetSection(1)->GetSlotsInUse(), 0);
    EXPECT_EQ(doc_.GetDrawing().Undo().GetUndoCount(), 0);
}

// OK with no row keeps the dialog open; the select-copies box starts set.
TEST_F(LayerChoicesTest, CopyToLayerDialogStaysOpenUntilALayerIsChosen)
{
    // The select-copies box starts checked, and row 0's third column marks the current layer.
    // accept() with no row stays open after one message, and closes once row 1 is selected, with
    // layer 1 as Target.
    dlg::CCopyToLayerDlg dialog(nullptr, doc_);
    dialog.show();
    EXPECT_TRUE(dialog.SelectCopies()->isChecked());
    ASSERT_EQ(dialog.List()->topLevelItemCount(), 2);
    EXPECT_EQ(dialog.List()->topLevelItem(0)->text(2), Translate(CopyToLayerChoice::kTextCurrent));
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(prompt_.texts().size(), 1);
    dialog.List()->topLevelItem(1)->setSelected(true);
    dialog.accept();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Choice().Target(), doc_.GetDrawing().GetSection(1));
    EXPECT_TRUE(dialog.Choice().selectCopies);
}

// Setting the second option also sets the first, and clearing the first clears the second. Mode is
// 0 with neither, ToPlain with only the first, and ToRotated with both.
TEST_F(LayerChoicesTest, ConvertOptionsAreCoupled)
{
    struct Step {
        bool first; // which box is clicked
        bool on;
        bool wantFixed;
        bool wantSecondary;
        int wantMode;
    };
    const Step steps[] = {
        {false, true, true, true, CNodePoint::ToRotated}, // the second sets the first
        {false, false, true, false, CNodePoint::ToPlain},
        {false, true, true, true, CNodePoint::ToRotated},
        {true, false, false, false, 0}, // clearing the first clears the second
        {true, true, true, false, CNodePoint::ToPlain},
    };
    ConvertNodesChoice choice;
    EXPECT_EQ(choice.Mode(), 0);
    for (const Step& s : steps) {
        if (s.first)
            choice.SetToFixed(s.on);
        else
            choice.SetSecondary(s.on);
        EXPECT_EQ(choice.ToFixed(), s.wantFixed);
        EXPECT_EQ(choice.Secondary(), s.wantSecondary);
        EXPECT_EQ(choice.Mode(), s.wantMode);
    }

    // The dialog's boxes follow the same rule when clicked.
    dlg::CConvertNodesDlg dialog(nullptr);
    dialog.show();
    // The dialog's check boxes are clicked to show they go through the same coupling.
    dialog.Secondary()->click();
    EXPECT_TRUE(dialog.ToFixed()->isChecked());
    dialog.ToFixed()->click();
    EXPECT_FALSE(dialog.Secondary()->isChecked());
    EXPECT_EQ(dialog.Choice().Mode(), 0);
}

TEST_F(LayerChoicesTest, ConversionIsOneUndoStep)
{
    NodeTable& nodes = doc_.GetDrawing().Nodes();
    // The base point sits at x 10 and p is offset "5", "0" from it, so fixing p gives x 10 + 5 =
    // 15.
    const int base = nodes.AddPoint(10, 0, false);
    CNodePoint relative(&doc_.GetDrawing().Variables(), &nodes);
    relative.MakeOffset(nodes.GetNode(base), "5", "0");
    const int p = nodes.AddNode(relative, false);
    doc_.GetDrawing().Undo().Reset();
    doc_.SetModifiedFlag(false);

    // With neither option set, Apply returns false and leaves no undo step and no change.
    ConvertNodesChoice neither;
    EXPECT_FALSE(neither.Apply(doc_));
    EXPECT_EQ(doc_.GetDrawing().Undo().GetUndoCount(), 0);
    EXPECT_FALSE(doc_.IsModified());

    ConvertNodesChoice fixed;
    fixed.SetToFixed(true);
    // The fixed conversion is one undo step titled kTextUndoTitle, and undoing it makes p relative
    // again.
    EXPECT_TRUE(fixed.Apply(doc_));
    EXPECT_EQ(nodes.GetNode(p)->GetKind(), NodeKind::Absolute);
    EXPECT_NEAR(nodes.GetNode(p)->GetX(), 15.0, 1e-9);
    ASSERT_EQ(doc_.GetDrawing().Undo().GetUndoCount(), 1);
    EXPECT_EQ(doc_.GetDrawing().Undo().NextUndo()->title, ConvertNodesChoice::kTextUndoTitle);
    EXPECT_TRUE(doc_.IsModified());
    doc_.GetDrawing().Undo().Undo();
    EXPECT_NE(nodes.GetNode(p)->GetKind(), NodeKind::Absolute);
}

} // namespace
