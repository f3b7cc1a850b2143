// The text page's preview in a started program with its factory settings:
// the popup's Properties on a text, and Construct > Basic > Text once a text
// is typed, show the text in the preview frame on the drawing's background.
// The pictures are kept as build/<config>/bin/text_preview_<n>.png.
#include "app/DefaultMenu.h"
#include "app/DocumentView.h"
#include "shell/CommandId.h"
#include "app/MainWindow.h"
#include "app/MorvekXPApp.h"
#include "app/WindowSteps.h"
#include "dlg/properties/PropertySheet.h"
#include "document/MorvekDoc.h"
#include "options/Options.h"
#include "platform/Prompt.h"
#include "section/Section.h"

#include "common/TempDir.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

using shell::CommandId;
using shell::ToInt;

// The pixels of the picture that are neither the background nor a node
// marker (yellow, red).
int TextPixels(const QImage& picture, const QColor& background)
{
    int drawn = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            drawn += c != background && c != QColor(Qt::yellow) && c != QColor(Qt::red);
        }
    }
    return drawn;
}

TEST(TextPreview, TheTextPageShowsTheTextInItsPreview)
{
    test::ScopedTestEnvironment env;
    ASSERT_TRUE(env.CopyFactoryDefaults());
    platform::ScriptedPrompt prompt;
    auto usePrompt = platform::installPrompt(prompt);
    CMorvekXPApp morvek;
    app::MainWindow window;
    app::WindowSteps steps{window, morvek};
    ASSERT_FALSE(morvek.InitInstance(&steps).has_value());
    window.show();
    emit window.commandChosen(ToInt(CommandId::FileNew));
    QApplication::processEvents();
    auto* view = window.findChild<app::DocumentView*>(); // the one drawing
    ASSERT_NE(view, nullptr);
    Section& layer = *view->Document().GetDrawing().GetCurrentSection();
    ASSERT_NE(layer.AddText2(0, 0, 10, 0, 8, QStringLiteral("MORVEK"), platform::LogFont{}, 0, 1401, 1), layer.end());
    const int colour = morvek.GetOptions()->GetBackgroundColour();
    const QColor background(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);

    const struct {
        const char* how;
        std::function<void()> open;
        bool type; // the text is typed into the page first
    } cases[] = {
        {"Properties of a text", [&] { view->Properties().OnPopupProperties(layer.GetElement(0)); }, false},
        {"Construct > Basic > Text", [&] { (void)view->RunCommand(ToInt(CommandId::Text)); }, true},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        QImage picture;
        QTimer::singleShot(0, [&] {
            auto* sheet = qobject_cast<dlg::PropertySheet*>(QApplication::activeModalWidget());
            ASSERT_NE(sheet, nullptr);
            sheet->Tabs()->setCurrentWidget(sheet->Detail());
            if (c.type)
                QTest::keyClicks(sheet->Detail()->findChild<QLineEdit*>(QStringLiteral("text")), QStringLiteral("MORVEK"));
            QApplication::processEvents();
            QWidget* preview = sheet->Detail()->findChild<QWidget*>(QStringLiteral("PropertyPreview"));
            ASSERT_NE(preview, nullptr);
            picture = preview->grab().toImage();
            (void)sheet->grab().save(QStringLiteral("text_preview_%1.png").arg(++n));
            sheet->reject();
        });
        c.open();
        ASSERT_FALSE(picture.isNull());
        // Six letters of strokes fitted into the frame, on its background.
        EXPECT_EQ(picture.pixelColor(0, 0), background);
        EXPECT_GT(TextPixels(picture, background), 300);
    }
    EXPECT_EQ(layer.GetSlotsInUse(), 1) << "a preview adds nothing to the drawing";
}

} // namespace
