// The element properties through the real program offscreen: the popup's
// Properties on a line, its end moved on the Line page, and Undo; Measure >
// Element on an arc opens the Arc page and keeps its status line; Select
// All and the popup's Properties on two lines with bridges of their own; the
// popup's Properties in the middle of a fillet ends the fillet; lines and
// splines selected together share the Element page.
#include "WindowFixture.h"

#include "command/CInputRequest.h"
#include "dlg/common/OneValue.h"
#include "dlg/properties/ElementPage.h"
#include "dlg/properties/GeometryPages.h"
#include "dlg/properties/PropertyPage.h"
#include "dlg/properties/PropertySheet.h"
#include "element/Arc.h"
#include "element/ElementTypes.h"
#include "element/Line.h"
#include "options/LanguageTable.h"
#include "shell/CommandId.h"

#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <functional>

namespace {

class PropertiesWindow : public apptest::WindowFixture {
protected:
    void WhenShown(std::function<void(dlg::PropertySheet&)> act)
    {
        QTimer::singleShot(0, [this, act] {
            auto* sheet = qobject_cast<dlg::PropertySheet*>(QApplication::activeModalWidget());
            ASSERT_NE(sheet, nullptr);
            shown_ = true;
            act(*sheet);
            if (sheet->isVisible())
                sheet->reject();
        });
    }
    // Right-click beside the drawing and choose the popup's Properties: act
    // works on the selected elements' sheet.
    void PopupPropertiesOfTheSelection(std::function<void(dlg::PropertySheet&)> act)
    {
        PopupPropertiesAt(QPoint(view_->width() / 2, view_->height() / 8), std::move(act));
    }
    // The same right-click at a pixel of the view (on an element: its sheet).
    void PopupPropertiesAt(QPoint at, std::function<void(dlg::PropertySheet&)> act)
    {
        QTimer::singleShot(50, [this, act] {
            auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(popup, nullptr);
            for (QAction* item : popup->actions())
                if (item->data().toInt() == shell::ToInt(shell::CommandId::PopupProperties))
                    popup->setActiveAction(item);
            if (!popup->activeAction()) {
                QTest::keyClick(popup, Qt::Key_Escape);
                return;
            }
            WhenShown(act);
            QTest::keyClick(popup, Qt::Key_Return);
        });
        QTest::mouseMove(view_, at);
        QTest::mousePress(view_, Qt::RightButton, Qt::NoModifier, at);
        QTest::mouseRelease(view_, Qt::RightButton, Qt::NoModifier, at);
        QApplication::processEvents();
    }
    bool shown_ = false;
};

TEST_F(PropertiesWindow, PopupPropertiesMovesALineEndAndUndoPutsItBack)
{
    Section& layer = *Doc().GetDrawing().GetCurrentSection();
    (void)layer.AddLine3(0, 0, 100, 0, true, 1);
    WhenShown([](dlg::PropertySheet& sheet) {
        EXPECT_EQ(sheet.Tabs()->count(), 2);
        EXPECT_EQ(sheet.Tabs()->tabText(1), Translate(dlg::kTextCaptionLine));
        auto* page = static_cast<dlg::GeometryPage*>(sheet.Detail());
        QLineEdit* endX = page->PointEdit(1, 0);
        endX->selectAll();
        QTest::keyClicks(endX, QStringLiteral("150"));
        sheet.accept();
    });
    view_->Properties().OnPopupProperties(layer.GetElement(0));
    ASSERT_TRUE(shown_);
    auto* line = static_cast<CLine*>(layer.GetElement(0));
    EXPECT_EQ(layer.Point(line->GetEndNode()).x, 150.0);
    EXPECT_TRUE(Doc().IsModified());
    Doc().GetDrawing().Undo().Undo();
    line = static_cast<CLine*>(layer.GetElement(0));
    EXPECT_EQ(layer.Point(line->GetEndNode()).x, 100.0);
}

// An edit that no menu or toolbar command ran (here the sheet's OK on an
// opened drawing) enables Undo at once: its toolbar button does not wait
// for a menu to be opened.
TEST_F(PropertiesWindow, OkOnAnOpenedDrawingEnablesTheUndoButton)
{
    const QString path = apptest::SaveBoxDrawing(env_.dir().path());
    ASSERT_FALSE(path.isEmpty());
    QMdiSubWindow* child = window_.OpenDocument(path);
    ASSERT_NE(child, nullptr);
    QApplication::processEvents();
    view_ = ActiveView();
    ASSERT_EQ(view_->Document().GetPathName(), path);
    QAction* undo = window_.CommandAction(370);
    ASSERT_NE(undo, nullptr);
    EXPECT_FALSE(undo->isEnabled()) << "nothing to undo in a drawing just opened";

    Section& layer = *Doc().GetDrawing().GetCurrentSection();
    WhenShown([](dlg::PropertySheet& sheet) {
        QLineEdit* endX = static_cast<dlg::GeometryPage*>(sheet.Detail())->PointEdit(1, 0);
        endX->selectAll();
        QTest::keyClicks(endX, QStringLiteral("150"));
        sheet.accept();
    });
    view_->Properties().OnPopupProperties(layer.GetElement(0));
    ASSERT_TRUE(shown_);
    ASSERT_EQ(Doc().GetDrawing().Undo().GetUndoCount(), 1);
    QApplication::processEvents();
    EXPECT_TRUE(undo->isEnabled());
}

TEST_F(PropertiesWindow, MeasureElementOnAnArcOpensTheArcPage)
{
    Section& layer = *Doc().GetDrawing().GetCurrentSection();
    (void)layer.AddArc3(0, 0, 0, 50, 50, 0, true, 1);
    QString tab;
    WhenShown([&tab](dlg::PropertySheet& sheet) { tab = sheet.Tabs()->tabText(1); });
    ASSERT_TRUE(view_->RunCommand(218)); // Measure > Element
    const double d = 50 / std::sqrt(2.0);
    QTest::mouseClick(view_, Qt::LeftButton, Qt::NoModifier, PixelOf(d, d));
    ASSERT_TRUE(shown_);
    EXPECT_EQ(tab, Translate(dlg::kTextCaptionArc));
    EXPECT_EQ(Doc().GetEditElement(), layer.GetElement(0));
    EXPECT_FALSE(window_.StateText()->text().isEmpty()) << "the measured element's line stays";
}

// Two lines with bridges set by count on each (2 of 3 mm, 3 of 2 mm), Select
// All, the popup's Properties: the count and length fields show that the
// lines differ, OK leaves each line its own bridges, and a field the user
// changes reaches both lines without the other one.
TEST_F(PropertiesWindow, SeveralLinesKeepTheirOwnBridgesExceptTheChangedField)
{
    struct Case {
        const char* name;
        QLineEdit* (dlg::ElementPage::*field)() const; // null: nothing typed
        const char* typed;
        int counts[2];
        double widths[2];
    };
    const Case cases[] = {
        {"untouched", nullptr, "", {2, 3}, {3.0, 2.0}},
        {"count", &dlg::ElementPage::Count, "4", {4, 4}, {3.0, 2.0}},
        {"length", &dlg::ElementPage::Length, "5", {2, 3}, {5.0, 5.0}},
    };
    Section& layer = *Doc().GetDrawing().GetCurrentSection();
    (void)layer.AddLine3(0, 0, 100, 0, true, 1);
    (void)layer.AddLine3(0, 50, 100, 50, true, 1);
    layer.GetElement(0)->SetAutoBridges(2, 3.0);
    layer.GetElement(1)->SetAutoBridges(3, 2.0);
    Choose(shell::ToInt(shell::CommandId::SelectAll));
    view_->repaint(); // the bridges are laid out as the lines are drawn
    ASSERT_EQ(layer.GetElement(1)->GetBridges().Count(), 3);
    Doc().GetDrawing().Undo().Reset();
    Doc().SetModifiedFlag(false);
    const QByteArray before = Doc().WriteDrawing();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Choose(shell::ToInt(shell::CommandId::SelectAll));
        QStringList shown;
        shown_ = false;
        PopupPropertiesOfTheSelection([&](dlg::PropertySheet& sheet) {
            dlg::ElementPage* page = sheet.Element();
            ASSERT_NE(page, nullptr);
            shown = {page->Count()->text(), page->Length()->text()};
            if (c.field) {
                sheet.activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
                QLineEdit* field = (page->*c.field)();
                field->setFocus();
                field->selectAll();
                QTest::keyClicks(field, QString::fromLatin1(c.typed));
                page->Ptg()->setFocus(); // another control: the field is left
            }
            sheet.accept();
        });
        ASSERT_TRUE(shown_);
        EXPECT_EQ(shown, QStringList({QStringLiteral("-1"), QStringLiteral("-1")})) << "the lines differ";
        for (int slot : {0, 1}) {
            const CElement& line = *layer.GetElement(slot);
            EXPECT_EQ(line.GetBridgeMode(), BridgeMode::ByCount) << slot;
            EXPECT_EQ(line.GetAutoCount(), c.counts[slot]) << slot;
            EXPECT_EQ(line.GetAutoWidth(), c.widths[slot]) << slot;
            EXPECT_EQ(line.GetBridges().Count(), c.counts[slot]) << slot;
        }
        if (!c.field) {
            EXPECT_EQ(Doc().WriteDrawing(), before) << "the saved bytes are unchanged";
            EXPECT_EQ(Doc().GetDrawing().Undo().GetUndoCount(), 0) << "nothing changed, no step";
            EXPECT_FALSE(Doc().IsModified());
            continue;
        }
        Doc().GetDrawing().Undo().Undo();
        EXPECT_EQ(Doc().WriteDrawing(), before) << "one Undo gives both lines back";
    }
}

// The popup's Properties in the middle of a command that picks elements
// ends that command: the fillet's first pick held the line the sheet then
// replaced, so the second pick filleted nothing, without a word, and the
// fillet asked for its first element again.
TEST_F(PropertiesWindow, PopupPropertiesDuringAFilletEndsTheFillet)
{
    struct TypedRadius : dlg::OneValueAsker {
        std::optional<QString> Ask(const dlg::OneValueRequest&) override { return QStringLiteral("5"); }
    } typed;
    auto asker = dlg::InstallOneValueAsker(typed);
    const double zoom = view_->View().GetZoom();
    const double a = view_->width() / 4 / zoom;
    const double b = view_->height() / 4 / zoom;
    Section& layer = *Doc().GetDrawing().GetCurrentSection();
    (void)layer.AddLine3(0, 0, a, 0, true, 1);
    (void)layer.AddLine3(0, 0, 0, b, true, 1);
    Choose(shell::ToInt(shell::CommandId::Fillet));
    CInputRequest& request = CInputRequest::Of(Doc());
    const int firstStep = request.CurrentIndex();
    const QPoint first = PixelOf(a / 2, 0);
    QTest::mouseMove(view_, first);
    QTest::mouseClick(view_, Qt::LeftButton, Qt::NoModifier, first);
    ASSERT_TRUE(request.IsRunning());
    ASSERT_EQ(request.CurrentIndex(), firstStep + 1) << "the fillet waits for its second element";

    PopupPropertiesAt(first, [](dlg::PropertySheet& sheet) {
        QLineEdit* ptg = sheet.Element()->Ptg();
        ptg->selectAll();
        QTest::keyClicks(ptg, QStringLiteral("5"));
        sheet.accept();
    });
    ASSERT_TRUE(shown_);
    EXPECT_EQ(layer.GetElement(0)->GetPtg(), 5.0);
    EXPECT_FALSE(request.IsRunning());
    EXPECT_EQ(Doc().commandActive, 0);
    EXPECT_EQ(window_.StateText()->text(), QString());
}

// A line and a spline selected together: the popup offered no Properties
// (no menu came at all), nor did splines alone, so their line type or
// pointage could only be set one element at a time. The Element page now
// opens for them and OK gives each the typed pointage.
TEST_F(PropertiesWindow, SelectedLinesAndSplinesShareTheElementPage)
{
    Section& layer = *Doc().GetDrawing().GetCurrentSection();
    (void)layer.AddLine3(0, 0, 100, 0, true, 1);
    (void)layer.AddSplineThrough({{0, 50}, {50, 70}, {100, 50}}, true, 1);
    ASSERT_EQ(layer.GetElement(1)->GetTypeId(), ElementTypeId::Spline);
    for (int first : {0, 1}) {
        SCOPED_TRACE(first);
        layer.Deselect();
        for (int i = first; i < 2; ++i)
            layer.GetElement(i)->SetSelection(1);
        shown_ = false;
        PopupPropertiesOfTheSelection([](dlg::PropertySheet& sheet) {
            ASSERT_NE(sheet.Element(), nullptr);
            EXPECT_EQ(sheet.Tabs()->count(), 1);
            QLineEdit* ptg = sheet.Element()->Ptg();
            ptg->selectAll();
            QTest::keyClicks(ptg, QStringLiteral("7"));
            sheet.accept();
        });
        ASSERT_TRUE(shown_);
        for (int i = first; i < 2; ++i)
            EXPECT_EQ(layer.GetElement(i)->GetPtg(), 7.0) << i;
        layer.GetElement(0)->SetPtg(2.0);
        layer.GetElement(1)->SetPtg(2.0);
    }
}

} // namespace
