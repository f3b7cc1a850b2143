// Die > Automatic Layout and the layout optimisation through the real
// window offscreen: 3 × 2 copies make six placements, one undo step that
// marks the drawing modified; Optimize with ">>" on A4 to A0 lists two
// results per paper; a pick button's two points come back into its row, and
// a cancelled pick leaves nothing for the next opening.
#include "app/WindowFixture.h"

#include "dlg/layout/AutoInstanceDlg.h"
#include "dlg/layout/CalcLayoutDlg.h"
#include "geometry/Instance.h"
#include "platform/Prompt.h"
#include "section/LayoutStore.h"
#include "section/UndoManager.h"
#include "shell/CommandId.h"

#include "common/LanguageTestSupport.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

namespace {

using dlg::AutoField;
using dlg::CAutoInstanceDlg;
using shell::CommandId;
using shell::ToInt;

// Queues a zero-delay timer, which fires inside the event loop of the next modal dialog, so it
// must be called before the command that opens that dialog. The timer takes the active modal
// widget as Dialog, sets *seen and runs act. A failed ASSERT_NE ends only the lambda, so seen
// stays false and the caller's check of it reports the missing dialog.
template <class Dialog> void WhenShown(std::function<void(Dialog&)> act, bool* seen = nullptr)
{
    QTimer::singleShot(0, [act, seen] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        if (seen)
            *seen = true;
        act(*dialog);
    });
}

// A window with a document view, English texts and a scripted prompt, all for one test's lifetime.
class AutoLayoutWindow : public apptest::WindowFixture {
protected:
    void SetUp() override
    {
        // Two sides of a 100 × 50 box give the picks below real corners to click. The modified
        // flag is cleared so that the IsModified checks see only the command's change. Processing
        // events lets the view take its pending update before PixelOf and clicks are used.
        WindowFixture::SetUp();
        // A box of 100 × 50.
        (void)Doc().GetDrawing().GetCurrentSection()->AddLine3(0, 0, 100, 0, true, 1);
        (void)Doc().GetDrawing().GetCurrentSection()->AddLine3(100, 0, 100, 50, true, 1);
        Doc().SetModifiedFlag(false);
        view_->update();
        QApplication::processEvents();
    }
    // Clicks the pixel that PixelOf gives for the model point (x, y) in millimetres.
    void Click(double x, double y) { QTest::mouseClick(view_, Qt::LeftButton, Qt::NoModifier, PixelOf(x, y)); }

    test::ScopedLanguage english_{env_, test::EnglishTexts()};
    platform::ScriptedPrompt prompt_;
    // Declared after prompt_ because members are built in declaration order, so prompt_ exists
    // when it is installed.
    platform::ScopedOverride<platform::Prompt*> usePrompt_ = platform::installPrompt(prompt_);
};

TEST_F(AutoLayoutWindow, ThreeByTwoCopiesMakeSixPlacementsAndMarkTheDrawing)
{
    bool seen = false;
    // The checks below show that Repeat(true) feeds the rows record and Repeat(false) the columns,
    // and that XGap1 becomes the rows' gap1.
    WhenShown<CAutoInstanceDlg>(
        [](CAutoInstanceDlg& d) {
            d.Repeat(true)->setText(QStringLiteral("3"));
            d.Repeat(false)->setText(QStringLiteral("2"));
            d.Field(AutoField::XGap1)->setText(QStringLiteral("5"));
            d.OkButton()->click();
        },
        &seen);
    Choose(ToInt(CommandId::AutomaticLayout));
    ASSERT_TRUE(seen);
    const Section& section = *Doc().GetDrawing().GetCurrentSection();
    EXPECT_EQ(section.GetInstanceCount(), 6);
    EXPECT_EQ(section.GetRows().count, 3);
    EXPECT_EQ(section.GetColumns().count, 2);
    EXPECT_EQ(section.GetRows().gap1, 5);
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_EQ(Doc().GetDrawing().Undo().GetUndoCount(), 1) << "one step for the new layout";
}

TEST_F(AutoLayoutWindow, OptimizeListsTwoResultsPerPaperOfTheASeries)
{
    // One Ok for the one expected prompt; unexpected() at the end confirms that nothing else
    // asked.
    prompt_.push(platform::PromptResult::Ok); // the layout saved first
    bool seen = false;
    WhenShown<CAutoInstanceDlg>([&seen](CAutoInstanceDlg& d) {
        // Queued inside the first dialog's loop before Optimize is clicked, so this timer fires in
        // the CalcLayout dialog's own loop.
        WhenShown<dlg::CalcLayout>(
            [](dlg::CalcLayout& calc) {
                // Each Optimise click lists two results for the selected paper: five papers give
                // ten rows, and row / 2 picks the paper, so row 7 gives 3, "(A1)".
                for (int paper = 0; paper < 5; ++paper) { // A4 to A0
                    calc.Papers()->setCurrentIndex(paper);
                    calc.findChild<QPushButton*>(QStringLiteral("Optimise"))->click();
                }
                QTreeWidget* results = calc.Results();
                ASSERT_EQ(results->topLevelItemCount(), 10);
                const char* names[] = {"(A4)", "(A3)", "(A2)", "(A1)", "(A0)"};
                for (int row = 0; row < 10; ++row) {
                    EXPECT_TRUE(results->topLevelItem(row)->text(1).endsWith(QString::fromLatin1(names[row / 2])))
                        << row;
                    EXPECT_EQ(results->topLevelItem(row)->text(0), QStringLiteral(" Layout1"));
                }
                calc.reject();
            },
            &seen);
        d.OptimizeButton()->click();
        // The results outlive both dialogs: the store still holds all ten after Cancel.
        d.CancelButton()->click();
    });
    Choose(ToInt(CommandId::AutomaticLayout));
    EXPECT_TRUE(seen);
    std::vector<const LayoutResult*> results;
    Doc().GetLayoutStore()->GetResults(results);
    EXPECT_EQ(results.size(), 10u);
    EXPECT_EQ(prompt_.unexpected(), 0);
}

TEST_F(AutoLayoutWindow, APickedDistanceComesBackIntoItsRowAndACancelledPickLeavesNothing)
{
    WhenShown<CAutoInstanceDlg>([](CAutoInstanceDlg& d) {
        // The pick button closes the dialog, and the typed 2 is already written to the rows
        // record, as checked after Choose.
        d.Field(AutoField::XGap1)->setText(QStringLiteral("2"));
        d.PickButton(dlg::kPickXFirst)->click();
    });
    Choose(ToInt(CommandId::AutomaticLayout));
    EXPECT_EQ(Doc().GetDrawing().GetCurrentSection()->GetRows().gap1, 2) << "the record read from the fields";
    Click(0, 0);
    bool reopened = false;
    // Registered before the second click, because finishing the pick is what reopens the dialog.
    WhenShown<CAutoInstanceDlg>(
        [this](CAutoInstanceDlg& d) {
            // The pick is over: the bars ask for no second point.
            EXPECT_EQ(window_.StateText()->text(), QString());
            // With the points (0, 0) and (100, 50), typed 2 gives 102 here and typed 7 gives 107
            // in the next test; the vertical shift takes the 50 up.
            EXPECT_EQ(d.Field(AutoField::XGap1)->text(), QStringLiteral("102"));
            EXPECT_EQ(d.Field(AutoField::XVerticalShift1)->text(), QStringLiteral("50"));
            d.PickButton(dlg::kPickYFirst)->click(); // another pick, then cancelled
        },
        &reopened);
    Click(100, 50);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(Doc().GetDrawing().GetCurrentSection()->GetRows().gap1, 102);
    EXPECT_EQ(Doc().GetDrawing().GetCurrentSection()->GetColumns().shift1, 50);
    // Escape ends the second pick without reopening the dialog, so its Y gap stays 0 at the next
    // opening.
    QTest::keyClick(view_, Qt::Key_Escape);

    WhenShown<CAutoInstanceDlg>([](CAutoInstanceDlg& d) {
        EXPECT_EQ(d.Field(AutoField::YGap1)->text(), QStringLiteral("0"));
        EXPECT_EQ(d.Field(AutoField::XGap1)->text(), QStringLiteral("102"));
        d.CancelButton()->click();
    });
    Choose(ToInt(CommandId::AutomaticLayout));
    // Cancel on that opening keeps the columns' gap1 at 0.
    EXPECT_EQ(Doc().GetDrawing().GetCurrentSection()->GetColumns().gap1, 0);
}

// A pick button lays the typed values out while the distance is picked;
// the command still ends as one: Cancel in the dialog that comes back leaves
// the layer as it was before, OK leaves one step, undone at once.
TEST_F(AutoLayoutWindow, APickInsideTheCommandLeavesNoStepOfItsOwn)
{
    // A baseline of two copies, 3 mm apart. The undo count is read after it, so only the later
    // runs are counted.
    WhenShown<CAutoInstanceDlg>([](CAutoInstanceDlg& d) {
        d.Repeat(true)->setText(QStringLiteral("2"));
        d.Field(AutoField::XGap1)->setText(QStringLiteral("3"));
        d.OkButton()->click();
    });
    Choose(ToInt(CommandId::AutomaticLayout));
    const Section& section = *Doc().GetDrawing().GetCurrentSection();
    CUndoManager& undo = Doc().GetDrawing().Undo();
    const int steps = undo.GetUndoCount();
    // Instance 1 is kept so that isBefore can compare its offsets after Cancel and after Undo.
    const CInstance copy = section.GetInstance(1);
    const auto isBefore = [&] {
        EXPECT_EQ(section.GetRows().gap1, 3);
        EXPECT_EQ(section.GetColumns().shift1, 0);
        ASSERT_EQ(section.GetInstanceCount(), 2);
        EXPECT_EQ(section.GetInstance(1).dx, copy.dx);
        EXPECT_EQ(section.GetInstance(1).dy, copy.dy);
    };

    // Cancel runs first, so that the OK pass starts from the same baseline.
    for (const bool ok : {false, true}) {
        // 7 typed, a distance picked, then the dialog that came back closed.
        WhenShown<CAutoInstanceDlg>([](CAutoInstanceDlg& d) {
            d.Field(AutoField::XGap1)->setText(QStringLiteral("7"));
            d.PickButton(dlg::kPickXFirst)->click();
        });
        Choose(ToInt(CommandId::AutomaticLayout));
        Click(0, 0);
        bool reopened = false;
        WhenShown<CAutoInstanceDlg>(
            [ok](CAutoInstanceDlg& d) {
                EXPECT_EQ(d.Field(AutoField::XGap1)->text(), QStringLiteral("107"));
                (ok ? d.OkButton() : d.CancelButton())->click();
            },
            &reopened);
        Click(100, 50);
        ASSERT_TRUE(reopened);
        // Cancel must leave neither an undo step nor a redo step from the layout laid out during
        // the pick.
        if (!ok) {
            isBefore();
            EXPECT_EQ(undo.GetUndoCount(), steps) << "no step left by the pick";
            EXPECT_EQ(undo.GetRedoCount(), 0) << "nor one to redo";
            continue;
        }
        EXPECT_EQ(section.GetRows().gap1, 107);
        EXPECT_EQ(section.GetColumns().shift1, 50);
        ASSERT_EQ(undo.GetUndoCount(), steps + 1) << "one step for the command";
        // Undoing the single step brings back the baseline, so isBefore holds again.
        Choose(ToInt(CommandId::Undo));
        isBefore();
    }
}

TEST_F(AutoLayoutWindow, TheOptimisationRunsAsACommandOfItsOwn)
{
    bool seen = false;
    // A stored layout named " Mine" is expected as the dialog's current layout when the command
    // runs on its own.
    Doc().GetLayoutStore()->AddLayout({}, {}, QStringLiteral(" Mine"));
    WhenShown<dlg::CalcLayout>(
        [](dlg::CalcLayout& calc) {
            EXPECT_EQ(calc.Layouts()->currentText(), QStringLiteral(" Mine"));
            EXPECT_EQ(calc.Papers()->currentText(), QStringLiteral("1414 x 1000  (B0)"));
            calc.reject();
        },
        &seen);
    view_->RunCommand(ToInt(CommandId::LayoutCalculation));
    EXPECT_TRUE(seen);
}

} // namespace
