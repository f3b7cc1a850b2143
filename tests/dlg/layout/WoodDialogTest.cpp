// The die-board dialog on a drawing, offscreen: OK applies the board in
// one step, Cancel changes nothing, Delete board without a board keeps the
// dialog open, Split applies and then breaks the board up in a second step.
#include "dlg/layout/WoodDlg.h"

#include "document/MorvekDoc.h"
#include "element/Wood.h"
#include "platform/CFormat.h"
#include "platform/Prompt.h"
#include "section/Section.h"
#include "section/UndoManager.h"

#include "common/TempDir.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The fixture draws a closed 200 × 100 rectangle of four lines. It then clears the undo history
// and the modified flag, so the tests count only the dialog's own steps.
class WoodDialog : public testing::Test {
protected:
    void SetUp() override
    {
        Section& s = *doc_.GetDrawing().GetCurrentSection();
        (void)s.AddLine3(0, 0, 200, 0, true, 1);
        (void)s.AddLine3(200, 0, 200, 100, true, 1);
        (void)s.AddLine3(200, 100, 0, 100, true, 1);
        (void)s.AddLine3(0, 100, 0, 0, true, 1);
        doc_.GetDrawing().Undo().Reset();
        doc_.SetModifiedFlag(false);
    }
    // Runs the dialog; act works on it while it is shown.
    int Run(std::function<void(dlg::CWoodDlg&)> act)
    {
        QTimer::singleShot(0, [act] {
            auto* dialog = qobject_cast<dlg::CWoodDlg*>(QApplication::activeModalWidget());
            // A failed ASSERT returns from this lambda only, skipping act.
            ASSERT_NE(dialog, nullptr);
            act(*dialog);
            if (dialog->isVisible())
                dialog->reject();
        });
        return dlg::EditDieBoard(nullptr, doc_, memory_);
    }
    // This counts the non-null elements of the current section.
    int Elements()
    {
        int n = 0;
        for (CElement* e : *doc_.GetDrawing().GetCurrentSection())
            n += e != nullptr;
        return n;
    }
    // Board returns the first CWood in the section, or null when there is none.
    CWood* Board()
    {
        for (CElement* e : *doc_.GetDrawing().GetCurrentSection())
            if (auto* w = dynamic_cast<CWood*>(e))
                return w;
        return nullptr;
    }
    // The button is found by object name, and a missing name fails the test.
    static void Click(dlg::CWoodDlg& d, const char* button)
    {
        auto* b = d.findChild<QPushButton*>(QString::fromLatin1(button));
        ASSERT_NE(b, nullptr) << button;
        b->click();
    }
    // setText does not emit textEdited, which Qt raises only for user edits. Emitting it by hand
    // lets the dialog react as it would to typing.
    static void Type(dlg::CWoodDlg& d, const char* edit, const char* text)
    {
        auto* e = d.findChild<QLineEdit*>(QString::fromLatin1(edit));
        ASSERT_NE(e, nullptr) << edit;
        e->setText(QString::fromLatin1(text));
        emit e->textEdited(e->text());
    }

    test::ScopedTestEnvironment env_;
    CMorvekDoc doc_;
    // memory_ is handed to every EditDieBoard of a test, so one Run can leave values for the next.
    dlg::DieBoardMemory memory_;
};

// The client width is the rectangle's 200. Typing 30 into Left makes Width 280 = 30 + 200 + 50, so
// the other side keeps 50. The preview shows the margin before OK, and OK writes the board with a
// single undo step titled kTextUndoBoard and marks the document modified.
TEST_F(WoodDialog, OkAppliesTheBoardAroundTheLayoutInOneStep)
{
    const int result = Run([](dlg::CWoodDlg& d) {
        EXPECT_EQ(d.Form().clientWidth, 200.0);
        EXPECT_EQ(d.Form().width, 300.0);
        Type(d, "Left", "30");
        EXPECT_EQ(d.findChild<QLineEdit*>(QStringLiteral("Width"))->text(), QStringLiteral("280"));
        EXPECT_EQ(d.Preview().Values().leftMargin, 30.0) << "the preview follows";
        Click(d, "Ok");
    });
    EXPECT_EQ(result, QDialog::Accepted);
    CWood* board = Board();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->Values().leftMargin, 30.0);
    EXPECT_EQ(board->Values().topMargin, 80.0);
    EXPECT_EQ(board->BoardBox(board->LayoutBox()), (WoodBox{-30, 180, 250, -13}));
    ASSERT_EQ(doc_.GetDrawing().Undo().GetUndoCount(), 1);
    EXPECT_EQ(doc_.GetDrawing().Undo().NextUndo()->title, dlg::CWoodDlg::kTextUndoBoard);
    EXPECT_TRUE(doc_.IsModified());
}

TEST_F(WoodDialog, CancelLeavesTheDrawingAndItsFlag)
{
    // Typing without OK, the reject in Run gives Rejected and leaves no board, no undo step and no
    // modified flag.
    EXPECT_EQ(Run([](dlg::CWoodDlg& d) { Type(d, "Left", "30"); }), QDialog::Rejected);
    EXPECT_EQ(Board(), nullptr);
    EXPECT_EQ(doc_.GetDrawing().Undo().GetUndoCount(), 0);
    EXPECT_FALSE(doc_.IsModified());
}

// Without a board there is nothing to delete: the button stands disabled.
TEST_F(WoodDialog, DeleteBoardWithoutABoardKeepsTheDialogOpen)
{
    Run([](dlg::CWoodDlg& d) {
        EXPECT_FALSE(d.findChild<QPushButton*>(QStringLiteral("DeleteBoard"))->isEnabled());
        Click(d, "DeleteBoard");
        EXPECT_TRUE(d.isVisible());
    });
    EXPECT_EQ(doc_.GetDrawing().Undo().GetUndoCount(), 0);
    EXPECT_FALSE(doc_.IsModified());
}

// The board is added and the undo history cleared, so the delete is the only undo step. Run
// returns kDeleted and the board is gone.
TEST_F(WoodDialog, DeleteBoardRemovesTheLayersBoard)
{
    (void)doc_.GetDrawing().GetCurrentSection()->AddWood(50, 80, 50, 13, 0);
    doc_.GetDrawing().Undo().Reset();
    EXPECT_EQ(Run([](dlg::CWoodDlg& d) {
                  EXPECT_TRUE(d.findChild<QPushButton*>(QStringLiteral("DeleteBoard"))->isEnabled());
                  Click(d, "DeleteBoard");
              }),
              dlg::CWoodDlg::kDeleted);
    EXPECT_EQ(Board(), nullptr);
    EXPECT_EQ(doc_.GetDrawing().Undo().GetUndoCount(), 1);
}

TEST_F(WoodDialog, TheBoardsSideRowsShowAndStay)
{
    // Get() gives the added element, cast to CWood to edit its values.
    auto* board = dynamic_cast<CWood*>(doc_.GetDrawing().GetCurrentSection()->AddWood(50, 80, 50, 13, 0).Get());
    ASSERT_NE(board, nullptr);
    const WoodSideRecord left{true, true, 20, 40, 10, 1};
    // The left side record is written into the board before the dialog opens, so the dialog shows
    // it as the existing board's.
    board->Values().sides[WoodValues::SideLeft] = left;
    doc_.GetDrawing().Undo().Reset();
    Run([](dlg::CWoodDlg& d) {
        // The record's 20 and 40 show in D0 and DeltaD with three decimals. After OK the stored
        // record equals the one written.
        EXPECT_EQ(d.findChild<QLineEdit*>(QStringLiteral("D0"))->text(), QStringLiteral("20.000"));
        EXPECT_EQ(d.findChild<QLineEdit*>(QStringLiteral("DeltaD"))->text(), QStringLiteral("40.000"));
        Click(d, "Ok");
    });
    ASSERT_NE(Board(), nullptr);
    EXPECT_EQ(Board()->Values().sides[WoodValues::SideLeft], left);
}

// D0 70 and L 4 are typed into the row before Symmetric is ticked. Ticking keeps 70.000 shown, and
// after OK both the left and right sides hold start 70 and offset 4.
TEST_F(WoodDialog, TickingSymetricKeepsTheValuesTypedIntoTheRow)
{
    Run([](dlg::CWoodDlg& d) {
        Type(d, "D0", "70");
        Type(d, "L", "4");
        d.findChild<QCheckBox*>(QStringLiteral("Symmetric"))->click();
        EXPECT_EQ(d.findChild<QLineEdit*>(QStringLiteral("D0"))->text(), QStringLiteral("70.000"));
        Click(d, "Ok");
    });
    ASSERT_NE(Board(), nullptr);
    EXPECT_TRUE(Board()->Values().symmetric);
    for (int side : {WoodValues::SideLeft, WoodValues::SideRight}) {
        SCOPED_TRACE(side);
        EXPECT_EQ(Board()->Values().sides[side].start, 70.0);
        EXPECT_EQ(Board()->Values().sides[side].offset, 4.0);
    }
}

// A side row's or the board text's number is taken as its field shows it:
// a decimal comma, which would end the number there (12,5 shown, 12 taken),
// is not typed into the fields.
TEST_F(WoodDialog, WhatASideOrTextFieldShowsIsWhatTheBoardTakes)
{
    // The shown texts are captured by reference out of the lambda for the checks after Run.
    QString shownD0;
    QString shownBand;
    Run([&](dlg::CWoodDlg& d) {
        for (auto [name, shown] : {std::pair{"D0", &shownD0}, std::pair{"TextHeight", &shownBand}}) {
            auto* edit = d.findChild<QLineEdit*>(QString::fromLatin1(name));
            ASSERT_NE(edit, nullptr) << name;
            // The existing text is selected, so the typed keys replace it.
            edit->selectAll();
            QTest::keyClicks(edit, QStringLiteral("12,5"));
            *shown = edit->text();
        }
        Click(d, "Ok");
    });
    ASSERT_NE(Board(), nullptr);
    // The whole shown text is a leading number, so no comma got in. The board then takes exactly
    // wtof of what each field showed.
    for (const QString* shown : {&shownD0, &shownBand})
        EXPECT_EQ(platform::leadingNumberLength(*shown), shown->size()) << shown->toStdString();
    EXPECT_EQ(Board()->Values().sides[WoodValues::SideLeft].start, platform::wtof(shownD0));
    EXPECT_EQ(Board()->Values().textBand, platform::wtof(shownBand));
}

// A board text larger than the height of its box would not be drawn at
// all: OK says so and the dialog stays open; a size that fits is taken.
TEST_F(WoodDialog, ABoardTextTooLargeForItsBoxIsRefused)
{
    // One Ok is scripted for the single refusal, and the prompt is installed before Run so the
    // dialog's message reaches it.
    platform::ScriptedPrompt prompt;
    platform::ScopedOverride<platform::Prompt*> usePrompt = platform::installPrompt(prompt);
    prompt.push(platform::PromptResult::Ok);
    Run([](dlg::CWoodDlg& d) {
        Type(d, "BoardText", "JOB 7");
        d.findChild<QCheckBox*>(QStringLiteral("TextPosition0"))->click();
        // TextSize 20 over TextHeight 18 is refused, and 18 over 18 is taken. textHeight ends as
        // the TextSize value, while the TextHeight field feeds textBand, as the test above shows.
        Type(d, "TextSize", "20");
        Type(d, "TextHeight", "18");
        Click(d, "Ok");
        EXPECT_TRUE(d.isVisible()) << "refused";
        Type(d, "TextSize", "18");
        Click(d, "Ok");
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(prompt.texts().size(), 1);
    EXPECT_EQ(prompt.unexpected(), 0);
    ASSERT_NE(Board(), nullptr);
    EXPECT_EQ(Board()->Values().textHeight, 18);
}

// A board text of size 0 or below would be drawn without size or its box
// would lie off the board: OK says so and the dialog stays open on the
// text tab, whichever tab was shown; a size above 0 is taken.
TEST_F(WoodDialog, ABoardTextSizeOfZeroOrBelowIsRefused)
{
    // "0", "-5" and an empty size are each refused. A fresh prompt per case gets exactly one
    // message, and the element count stays unchanged.
    for (const char* size : {"0", "-5", ""}) {
        SCOPED_TRACE(size);
        platform::ScriptedPrompt prompt;
        platform::ScopedOverride<platform::Prompt*> usePrompt = platform::installPrompt(prompt);
        prompt.push(platform::PromptResult::Ok);
        const int before = Elements();
        Run([size](dlg::CWoodDlg& d) {
            Type(d, "BoardText", "JOB 7");
            // setChecked(true), unlike click, leaves the box ticked whatever state it opened in.
            d.findChild<QCheckBox*>(QStringLiteral("TextPosition0"))->setChecked(true);
            Type(d, "TextHeight", "18");
            Type(d, "TextSize", size);
            auto* tabs = d.findChild<QTabWidget*>(QStringLiteral("Tabs"));
            ASSERT_NE(tabs, nullptr);
            // Tab 0 is shown before OK. After the refusal the current tab is the page holding
            // TextSize.
            tabs->setCurrentIndex(0);
            Click(d, "Ok");
            EXPECT_TRUE(d.isVisible()) << "refused";
            EXPECT_EQ(tabs->currentWidget(), d.findChild<QLineEdit*>(QStringLiteral("TextSize"))->parentWidget());
        });
        // The recorded text is kTextTextSizeNotPositive wrapped in angle brackets.
        EXPECT_EQ(prompt.texts(),
                  QStringList{QStringLiteral("<%1>").arg(dlg::CWoodDlg::kTextTextSizeNotPositive)});
        EXPECT_EQ(prompt.unexpected(), 0);
        EXPECT_EQ(Elements(), before) << "nothing applied";
    }
    // A size of 1 is taken and stored as textHeight 1.
    Run([](dlg::CWoodDlg& d) {
        Type(d, "BoardText", "JOB 7");
        d.findChild<QCheckBox*>(QStringLiteral("TextPosition0"))->setChecked(true);
        Type(d, "TextHeight", "18");
        Type(d, "TextSize", "1");
        Click(d, "Ok");
        EXPECT_FALSE(d.isVisible());
    });
    ASSERT_NE(Board(), nullptr);
    EXPECT_EQ(Board()->Values().textHeight, 1);
}

// Split first applies the board, then replaces it with more than four new simple elements, in two
// undo steps with kTextSplit on top. Undoing the split alone brings the applied board back.
TEST_F(WoodDialog, SplitAppliesAndThenBreaksTheBoardUp)
{
    const int elements = Elements();
    Run([](dlg::CWoodDlg& d) { Click(d, "Split"); });
    EXPECT_EQ(Board(), nullptr);
    EXPECT_GT(Elements(), elements + 4) << "the outline as simple elements";
    ASSERT_EQ(doc_.GetDrawing().Undo().GetUndoCount(), 2);
    EXPECT_EQ(doc_.GetDrawing().Undo().NextUndo()->title, dlg::CWoodDlg::kTextSplit);
    doc_.GetDrawing().Undo().Undo();
    EXPECT_NE(Board(), nullptr) << "undoing the split brings the applied board back";
}

} // namespace
