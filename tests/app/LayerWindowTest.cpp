// The layer and selection commands through the real window: View > Layer
// adds a layer, Copy to Layer copies a selected line into it and the saved
// drawing holds both layers (with one layer it says there is no other);
// Special Selection deletes the lines with more than two bridges in one step
// that Undo brings back; the wizard's copy action opens the modify sheet;
// Convert Nodes without an option leaves no step, and with one says how many
// nodes it made fixed.
#include "app/WindowFixture.h"

#include "dlg/layers/LayerChoiceDlgs.h"
#include "dlg/layers/LayerDlg.h"
#include "dlg/modify/ModifySheet.h"
#include "dlg/layers/SelectionWizard.h"
#include "edit/LayerOperations.h"
#include "element/Bridge.h"
#include "element/NodePoint.h"
#include "element/NodeTable.h"
#include "options/LanguageTable.h"
#include "platform/Prompt.h"
#include "shell/CommandId.h"

#include "common/LanguageTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

namespace {

using shell::CommandId;
using shell::ToInt;

class LayerWindow : public apptest::WindowFixture {
protected:
    // Runs the command with answer given the dialog of type D it opens;
    // false when no such dialog came.
    template <class D, class Answer>
    bool RunWith(CommandId command, Answer answer)
    {
        bool seen = false;
        QTimer::singleShot(0, [&seen, answer] {
            auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            seen = true;
            answer(*dialog);
        });
        Choose(ToInt(command));
        QApplication::processEvents();
        return seen;
    }

    test::ScopedLanguage english_{env_, test::EnglishTexts()};
};

TEST_F(LayerWindow, NewLayerCopyToLayerAndSave)
{
    Section* first = Doc().GetDrawing().GetSection(0);
    CElement* line = first->AddLine3(0, 0, 100, 0, true, 1).Get();
    ASSERT_NE(line, nullptr);
    line->SetSelection(1);

    ASSERT_TRUE((RunWith<dlg::CLayerDlg>(CommandId::Layer, [](dlg::CLayerDlg& dialog) {
        dialog.NewButton()->click();
        // Back to the first layer, whose line is copied next.
        EXPECT_TRUE(dialog.Table().Click(0, dlg::LayerTable::kColumnActive));
        dialog.OkButton()->click();
    })));
    ASSERT_EQ(Doc().GetDrawing().GetSectionCount(), 2);
    EXPECT_EQ(Doc().GetDrawing().GetCurrentSection(), first);
    EXPECT_EQ(Doc().GetDrawing().GetSection(1)->getName(), QStringLiteral("New layer 1"));

    ASSERT_TRUE((RunWith<dlg::CCopyToLayerDlg>(CommandId::CopyToLayer, [](dlg::CCopyToLayerDlg& dialog) {
        EXPECT_TRUE(dialog.SelectCopies()->isChecked());
        dialog.List()->topLevelItem(1)->setSelected(true);
        dialog.OkButton()->click();
    })));
    Section* second = Doc().GetDrawing().GetSection(1);
    ASSERT_NE(second->GetElement(0), nullptr);
    EXPECT_TRUE(second->GetElement(0)->IsSelected());
    ASSERT_EQ(Doc().GetDrawing().Undo().GetUndoCount(), 1);
    EXPECT_EQ(Doc().GetDrawing().Undo().NextUndo()->title, kTextCopyToLayer);

    CMorvekDoc reread;
    QString error;
    ASSERT_TRUE(reread.LoadFile(QStringLiteral("layers.n"), Doc().WriteFile(), &error)) << error.toStdString();
    ASSERT_EQ(reread.GetDrawing().GetSectionCount(), 2);
    EXPECT_EQ(reread.GetDrawing().GetSection(1)->getName(), QStringLiteral("New layer 1"));
    for (int i = 0; i < 2; ++i) {
        int lines = 0;
        for ([[maybe_unused]] CElement* e : *reread.GetDrawing().GetSection(i))
            ++lines;
        EXPECT_EQ(lines, 1) << i;
    }
}

// Copy to Layer with nothing selected says so instead of letting the user
// choose a layer and then copying nothing without a word.
TEST_F(LayerWindow, CopyToLayerWithNothingSelectedSaysSo)
{
    Section* first = Doc().GetDrawing().GetSection(0);
    ASSERT_NE(first->AddLine3(0, 0, 100, 0, true, 1).Get(), nullptr);
    ASSERT_NE(Doc().GetDrawing().AppendSection(QStringLiteral("two")), nullptr);
    platform::ScriptedPrompt prompt{platform::PromptResult::Ok};
    const auto usePrompt = platform::installPrompt(prompt);
    EXPECT_FALSE((RunWith<dlg::CCopyToLayerDlg>(CommandId::CopyToLayer, [](dlg::CCopyToLayerDlg& dialog) {
        dialog.List()->topLevelItem(1)->setSelected(true);
        dialog.OkButton()->click();
    })));
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_TRUE(prompt.texts().front().contains(QStringLiteral("select"), Qt::CaseInsensitive))
        << prompt.texts().front().toStdString();
    EXPECT_EQ(Doc().GetDrawing().Undo().GetUndoCount(), 0);
}

// Copy to Layer in a drawing of one layer says that there is no other layer
// instead of offering the current one, which every choice is refused.
TEST_F(LayerWindow, CopyToLayerWithNoOtherLayerSaysSo)
{
    CElement* line = Doc().GetDrawing().GetSection(0)->AddLine3(0, 0, 100, 0, true, 1).Get();
    ASSERT_NE(line, nullptr);
    line->SetSelection(1);
    platform::ScriptedPrompt prompt{platform::PromptResult::Ok};
    const auto usePrompt = platform::installPrompt(prompt);
    EXPECT_FALSE((RunWith<dlg::CCopyToLayerDlg>(CommandId::CopyToLayer, [](dlg::CCopyToLayerDlg& dialog) {
        dialog.List()->topLevelItem(0)->setSelected(true);
        dialog.OkButton()->click();
        dialog.reject();
    })));
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_TRUE(prompt.texts().front().contains(QStringLiteral("no other layer")))
        << prompt.texts().front().toStdString();
    EXPECT_EQ(Doc().GetDrawing().GetSectionCount(), 1);
    EXPECT_EQ(Doc().GetDrawing().Undo().GetUndoCount(), 0);
}

// Merging the current layer away takes the line under the cursor with it:
// the view, redrawn while the dialog is open, lights what lies under the
// cursor now instead of the line that is gone.
TEST_F(LayerWindow, MergingTheCurrentLayerLetsTheCursorGoOfItsLine)
{
    ASSERT_NE(Doc().GetDrawing().GetSection(0)->AddLine3(0, 0, 100, 0, true, 1).Get(), nullptr);
    ASSERT_NE(Doc().GetDrawing().AppendSection(QStringLiteral("two")), nullptr);
    ASSERT_TRUE(view_->RunCommand(ToInt(CommandId::Center)));
    const QPointF on = PixelOf(50, 0);
    QMouseEvent move(QEvent::MouseMove, on, view_->mapToGlobal(on), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view_, &move);
    ASSERT_NE(Doc().Cursor().element, nullptr);
    platform::ScriptedPrompt prompt{platform::PromptResult::Ok};
    const auto usePrompt = platform::installPrompt(prompt);
    ASSERT_TRUE((RunWith<dlg::CLayerDlg>(CommandId::Layer, [this](dlg::CLayerDlg& dialog) {
        dialog.List()->topLevelItem(0)->setSelected(true);
        dialog.List()->topLevelItem(1)->setSelected(true);
        dialog.MergeButton()->click();
        ASSERT_EQ(Doc().GetDrawing().GetSectionCount(), 1);
        Section& merged = *Doc().GetDrawing().GetCurrentSection();
        EXPECT_EQ(Doc().Cursor().element, merged.begin().Get()) << "the merged copy is under the cursor";
        view_->repaint();
        dialog.OkButton()->click();
    })));
    EXPECT_EQ(Doc().Cursor().element, Doc().GetDrawing().GetCurrentSection()->begin().Get());
}

// A dialog that only renames keeps the undo history and still marks the
// drawing modified when it is closed with Escape.
TEST_F(LayerWindow, RenameKeepsUndoAndEscapeKeepsTheChange)
{
    UndoTransaction tx(Doc().GetDrawing().Undo(), 174, Doc().GetDrawing().GetSection(0));
    (void)Doc().GetDrawing().GetSection(0)->AddLine3(0, 0, 100, 0, true, 1);
    tx.commit();
    ASSERT_EQ(Doc().GetDrawing().Undo().GetUndoCount(), 1);
    Doc().SetModifiedFlag(false);
    ASSERT_TRUE((RunWith<dlg::CLayerDlg>(CommandId::Layer, [](dlg::CLayerDlg& dialog) {
        EXPECT_TRUE(dialog.Table().Rename(0, QStringLiteral("Knives")));
        dialog.reject();
    })));
    EXPECT_EQ(Doc().GetDrawing().GetSection(0)->getName(), QStringLiteral("Knives"));
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_EQ(Doc().GetDrawing().Undo().GetUndoCount(), 1);
}

TEST_F(LayerWindow, SpecialSelectionDeletesLinesWithMoreThanTwoBridgesAndUndoBringsThemBack)
{
    Section& layer = *Doc().GetDrawing().GetCurrentSection();
    for (int bridges = 1; bridges <= 4; ++bridges) {
        CElement* e = layer.AddLine3(0, 10.0 * bridges, 100, 10.0 * bridges, true, 1).Get();
        ASSERT_NE(e, nullptr);
        std::vector<Bridge> list;
        for (int i = 0; i < bridges; ++i)
            list.push_back({0, 10.0 + 20.0 * i, 2.0});
        e->SetBridgeMode(BridgeMode::ByHand);
        e->SetBridges(list);
    }
    Doc().GetDrawing().Undo().Reset();
    ASSERT_TRUE((RunWith<dlg::SelectionWizard>(CommandId::SpecialSelection, [](dlg::SelectionWizard& wizard) {
        using P = dlg::CSelectElementDlg;
        P* page = wizard.CriteriaPage();
        EXPECT_TRUE(wizard.ActionPage()->Radio(dlg::SelectionCriteria::SelectOnly)->isChecked());
        page->ValueBox(P::Type)->setCurrentIndex(2); // lines
        page->AddButton(P::Type)->click();
        page->Relation(P::BridgeCount)->setCurrentIndex(1); // ">"
        page->BridgeCountEdit()->setText(QStringLiteral("2"));
        page->AddButton(P::BridgeCount)->click();
        wizard.next();
        EXPECT_EQ(wizard.currentPage(), wizard.ActionPage());
        wizard.ActionPage()->Radio(dlg::SelectionCriteria::Delete)->click();
        wizard.button(QWizard::FinishButton)->click();
    })));
    EXPECT_EQ(apptest::LinesOf(Doc()).size(), 2u);
    ASSERT_EQ(Doc().GetDrawing().Undo().GetUndoCount(), 1);
    Choose(ToInt(CommandId::Undo));
    EXPECT_EQ(apptest::LinesOf(Doc()).size(), 4u);
}

// The view keeps the wizard's first page as the last run left it, also
// after Cancel; the criteria start empty again.
TEST_F(LayerWindow, WizardReopensWithTheChoicesOfItsLastRun)
{
    using P = dlg::CSelectElementDlg;
    ASSERT_TRUE((RunWith<dlg::SelectionWizard>(CommandId::SpecialSelection, [](dlg::SelectionWizard& wizard) {
        wizard.CriteriaPage()->Method()->setCurrentIndex(1);
        wizard.CriteriaPage()->PtgEdit()->setText(QStringLiteral("23.8"));
        wizard.CriteriaPage()->AddButton(P::Ptg)->click();
        wizard.reject();
    })));
    ASSERT_TRUE((RunWith<dlg::SelectionWizard>(CommandId::DeleteSpecified, [](dlg::SelectionWizard& wizard) {
        EXPECT_EQ(wizard.CriteriaPage()->Method()->currentIndex(), 1);
        EXPECT_EQ(wizard.CriteriaPage()->PtgEdit()->text(), QStringLiteral("23.8"));
        EXPECT_EQ(wizard.CriteriaPage()->Criteria().Count(), 0);
        wizard.reject();
    })));
}

TEST_F(LayerWindow, WizardCopyActionOpensTheCopySheetOnTheMovePage)
{
    (void)Doc().GetDrawing().GetSection(0)->AddLine3(0, 0, 100, 0, true, 1);
    bool sheetSeen = false;
    ASSERT_TRUE((RunWith<dlg::SelectionWizard>(CommandId::DeleteSpecified, [&sheetSeen](dlg::SelectionWizard& wizard) {
        EXPECT_TRUE(wizard.ActionPage()->Radio(dlg::SelectionCriteria::Delete)->isChecked());
        wizard.CriteriaPage()->AddButton(dlg::CSelectElementDlg::Type)->click(); // any element
        wizard.next();
        wizard.ActionPage()->Radio(dlg::SelectionCriteria::Copy)->click();
        QTimer::singleShot(0, [&sheetSeen] {
            auto* sheet = qobject_cast<dlg::ModifySheet*>(QApplication::activeModalWidget());
            if (!sheet)
                return;
            sheetSeen = true;
            EXPECT_EQ(sheet->windowTitle(), Translate(app::ModifyDriver::kTextCaptionCopy));
            EXPECT_EQ(sheet->Tabs()->currentIndex(), dlg::ModifySheet::kMovePage);
            sheet->reject();
        });
        wizard.button(QWizard::FinishButton)->click();
    })));
    EXPECT_TRUE(sheetSeen);
    EXPECT_EQ(apptest::LinesOf(Doc()).size(), 1u) << "the wizard's copy action deletes nothing";
}

TEST_F(LayerWindow, ConvertNodesWithoutAnOptionLeavesNoStep)
{
    (void)Doc().GetDrawing().GetSection(0)->AddLine3(0, 0, 100, 0, true, 1);
    const int steps = Doc().GetDrawing().Undo().GetUndoCount();
    Doc().SetModifiedFlag(false);
    ASSERT_TRUE((RunWith<dlg::CConvertNodesDlg>(CommandId::ConvertNodes, [](dlg::CConvertNodesDlg& dialog) {
        EXPECT_FALSE(dialog.ToFixed()->isChecked());
        dialog.accept();
    })));
    EXPECT_EQ(Doc().GetDrawing().Undo().GetUndoCount(), steps);
    EXPECT_FALSE(Doc().IsModified());
}

} // namespace

namespace {

// Convert Nodes changes nothing that is drawn (nodes show only with View >
// Nodes), so the status bar says how many nodes became fixed, or that none
// was relative; it used to say nothing either way.
TEST_F(LayerWindow, ConvertNodesSaysHowManyNodesBecameFixed)
{
    NodeTable& nodes = Doc().GetDrawing().Nodes();
    (void)Doc().GetDrawing().GetSection(0)->AddLine3(0, 0, 100, 0, true, 1);
    const int base = nodes.AddPoint(10, 0, false);
    CNodePoint relative(&Doc().GetDrawing().Variables(), &nodes);
    relative.MakeOffset(nodes.GetNode(base), "5", "0");
    (void)nodes.AddNode(relative, false);
    const auto convert = [this] {
        return RunWith<dlg::CConvertNodesDlg>(CommandId::ConvertNodes, [](dlg::CConvertNodesDlg& dialog) {
            dialog.ToFixed()->click();
            dialog.accept();
        });
    };
    ASSERT_TRUE(convert());
    EXPECT_EQ(window_.MessageText()->text(), QStringLiteral("1 node made fixed."));
    const int steps = Doc().GetDrawing().Undo().GetUndoCount();
    ASSERT_TRUE(convert());
    EXPECT_EQ(window_.MessageText()->text(), QStringLiteral("No node was relative or turned: no node was changed."));
    EXPECT_EQ(Doc().GetDrawing().Undo().GetUndoCount(), steps);
}

} // namespace
