// The secondary origin of a standard picked in the drawing: the browser
// closes for the pick and comes back with the picked point, and Merge
// places the standard there.
#include "WindowFixture.h"

#include "dlg/standards/StandardBrowserDlg.h"
#include "element/NodeTable.h"
#include "platform/Prompt.h"
#include "shell/CommandId.h"
#include "standards/StandardCatalogue.h"
#include "standards/StandardFolders.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

namespace {

using shell::CommandId;
using shell::ToInt;

// Runs act on the browser that the next command opens modally, because the zero timer fires inside
// that dialog's event loop. A failing ASSERT_NE only leaves the lambda, so the test is marked
// failed but goes on.
void WhenBrowserShown(std::function<void(dlg::CStandardDlg&)> act)
{
    // act is captured by value because the timer fires after WhenBrowserShown has returned.
    QTimer::singleShot(0, [act] {
        auto* browser = qobject_cast<dlg::CStandardDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(browser, nullptr);
        act(*browser);
    });
}

class StandardOriginWindow : public apptest::WindowFixture {
protected:
    // The installed FEFCO catalogue (the setting is empty): one tray, a
    // line from (0, 0) to (100, 0).
    void InstallTray()
    {
        // A separate document builds the tray drawing, which is written as tray.n in the standards
        // folder.
        CMorvekDoc tray;
        (void)tray.GetDrawing().GetSection(0)->AddLine3(0, 0, 100, 0, true, 1);
        env_.dir().write(QStringLiteral("app/standards/tray.n"), tray.WriteFile());
        StandardCatalogue catalogue;
        ASSERT_EQ(catalogue.AddEntry(QStringLiteral("Tray"), QStringLiteral("tray.n"), {}, -1, 0), 0);
        QString error;
        // Saved as FEFCO.sif in the standards folder, this becomes the catalogue that
        // StandardFefco browses.
        ASSERT_TRUE(catalogue.SaveSif(standards::StandardsFolder() + QStringLiteral("FEFCO.sif"), &error));
    }
};

TEST_F(StandardOriginWindow, LoadAtASecondaryOriginPlacesTheNewDrawingsNodes)
{
    InstallTray();
    // Load opens a new document; this pointer lets the test check that the active document
    // changed.
    CMorvekDoc* first = &Doc();
    WhenBrowserShown([](dlg::CStandardDlg& browser) {
        browser.Tree()->setCurrentItem(browser.ItemOf(0));
        browser.SecondaryBox()->setChecked(true);
        browser.Field(4)->setText(QStringLiteral("10"));
        browser.Field(5)->setText(QStringLiteral("20"));
        // Emitted so the browser takes the typed origin (10, 20) as it would when the user leaves
        // the field.
        emit browser.Field(5)->editingFinished();
        browser.OnLoad();
    });
    Choose(ToInt(CommandId::StandardFefco));
    QApplication::processEvents();
    // Taken again because the loaded drawing is shown in its own view.
    view_ = ActiveView();
    ASSERT_NE(&Doc(), first);
    const SectionBorders b = Doc().GetDrawing().GetCurrentSection()->GetBorders(false, false, false);
    // The line from 0 to 100 at y = 0, moved to the origin (10, 20), spans 10 to 110 with its
    // bottom at 20.
    EXPECT_DOUBLE_EQ(b.left, 10.0);
    EXPECT_DOUBLE_EQ(b.right, 110.0);
    EXPECT_DOUBLE_EQ(b.bottom, 20.0);
    EXPECT_FALSE(Doc().GetDrawing().Nodes().IsApplyingOriginRotation()) << "only the reading was placed";
    // Cleared so that closing the document asks nothing.
    Doc().SetModifiedFlag(false);
}

TEST_F(StandardOriginWindow, APickedOriginReopensTheBrowserAndPlacesTheStandard)
{
    InstallTray();
    // The point to pick: a node the click snaps to.
    ASSERT_GE(Doc().GetDrawing().Nodes().AddPoint(10, 20, false), 0);
    // Repainted so the node is on screen before the click that must snap to it.
    view_->update();
    QApplication::processEvents();
    // Every prompt is answered Yes; unexpected() must still be 0 at the end.
    platform::ScriptedPrompt prompt{platform::PromptResult::Yes};
    const auto usePrompt = platform::installPrompt(prompt);

    WhenBrowserShown([](dlg::CStandardDlg& browser) {
        browser.Tree()->setCurrentItem(browser.ItemOf(0));
        browser.SecondaryBox()->setChecked(true);
        ASSERT_TRUE(browser.PickButton()->isEnabled());
        // Picking closes the browser, so Choose returns while the pick is still pending.
        browser.PickButton()->click();
    });
    Choose(ToInt(CommandId::StandardFefco));
    ASSERT_EQ(Doc().GetDrawing().GetSectionCount(), 1) << "nothing merged before the pick";
    // Armed before the click: the pick reopens the browser modally, and this runs inside it.
    WhenBrowserShown([](dlg::CStandardDlg& browser) {
        // The picked node comes back with six decimals.
        EXPECT_EQ(browser.Field(4)->text(), QStringLiteral("10.000000"));
        EXPECT_EQ(browser.Field(5)->text(), QStringLiteral("20.000000"));
        browser.Tree()->setCurrentItem(browser.ItemOf(0));
        browser.SecondaryBox()->setChecked(true);
        browser.MergeButton()->click();
    });
    // The click at the node's pixel snaps to (10, 20), completing the pick.
    QTest::mouseClick(view_, Qt::LeftButton, Qt::NoModifier, PixelOf(10, 20));
    QApplication::processEvents();
    ASSERT_EQ(Doc().GetDrawing().GetSectionCount(), 2);
    // Merge added the tray as a second section with the same borders as the Load test.
    const SectionBorders b = Doc().GetDrawing().GetSection(1)->GetBorders(false, false, false);
    EXPECT_DOUBLE_EQ(b.left, 10.0);
    EXPECT_DOUBLE_EQ(b.right, 110.0);
    EXPECT_DOUBLE_EQ(b.bottom, 20.0);
    EXPECT_EQ(prompt.unexpected(), 0);
    Doc().SetModifiedFlag(false); // closing asks nothing
}

} // namespace
