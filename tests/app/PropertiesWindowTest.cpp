// The element properties through the real program offscreen: the popup's
// Properties on a line, its end moved on the Line page, and Undo; Measure >
// Element on an arc opens the Arc page and keeps its status line.
#include "WindowFixture.h"

#include "dlg/properties/GeometryPages.h"
#include "dlg/properties/PropertyPage.h"
#include "dlg/properties/PropertySheet.h"
#include "element/Arc.h"
#include "element/Line.h"
#include "options/LanguageTable.h"

#include <QLineEdit>
#include <QMdiSubWindow>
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

} // namespace
