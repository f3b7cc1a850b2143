// A fresh install draws with the keyboard's factory bindings: the program
// started on the factory files with an empty configuration folder, File >
// New, Construct > Basic > Line, and the free-point key pressed at two
// places of empty space draws one line from the first place to the second.
// A key of the number pad bound to the free point in Options > Hot Key does
// the same.
#include "app/DefaultMenu.h"
#include "app/DocumentView.h"
#include "app/MainWindow.h"
#include "app/MorvekXPApp.h"
#include "app/WindowFixture.h"
#include "app/WindowSteps.h"
#include "display/DrawContext.h"
#include "dlg/options/KeySettingDlg.h"
#include "document/MorvekDoc.h"
#include "element/Line.h"
#include "forms/options/KeySettings.h"
#include "options/Options.h"
#include "platform/Prompt.h"
#include "section/Section.h"
#include "shell/CommandId.h"

#include "common/TempDir.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

using shell::CommandId;
using shell::ToInt;

// The free-point key, as the options bind it once `bind` has run: its name
// in the prompt, and the key pressed.
struct FreePointKey {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    std::function<void(app::MainWindow&, const COptions&)> bind;
};

// File > New, Construct > Basic > Line on a fresh profile, the free-point
// key pressed at two places of empty space: one line between them.
void DrawALineWithTheFreePointKey(const FreePointKey& freePoint)
{
    test::ScopedTestEnvironment env;
    ASSERT_TRUE(env.CopyFactoryDefaults());
    platform::ScriptedPrompt prompt;
    const auto usePrompt = platform::installPrompt(prompt);

    CMorvekXPApp morvek;
    app::MainWindow window;
    app::WindowSteps steps(window, morvek);
    ASSERT_FALSE(morvek.InitInstance(&steps).has_value());
    QApplication::processEvents();
    ASSERT_NE(morvek.GetOptions(), nullptr);
    freePoint.bind(window, *morvek.GetOptions());

    emit window.commandChosen(ToInt(CommandId::FileNew));
    QApplication::processEvents();
    QMdiSubWindow* child = window.Documents()->activeSubWindow();
    ASSERT_NE(child, nullptr);
    auto* view = qobject_cast<app::DocumentView*>(child->widget());
    ASSERT_NE(view, nullptr);
    CMorvekDoc& doc = view->Document();

    emit window.commandChosen(ToInt(CommandId::Line));
    ASSERT_EQ(doc.commandActive, 1);
    // The first prompt names the key that takes a free point.
    const QString hint = QStringLiteral(" (%1: free point)").arg(QLatin1String(freePoint.name));
    EXPECT_TRUE(window.MessageText()->text().endsWith(hint)) << window.MessageText()->text().toStdString();

    // Two places of empty space, away from the origin node.
    const QPoint places[] = {QPoint(view->width() / 4, view->height() / 3),
                             QPoint(view->width() * 3 / 4, view->height() * 2 / 3)};
    die::coord expected[2];
    for (int i = 0; i < 2; ++i) {
        QTest::mouseMove(view, places[i]);
        ASSERT_EQ(doc.Cursor().node, -1) << "no node under the cursor";
        view->View().Transform().ToModel(places[i].x(), places[i].y(), DrawContext::GetMirrorFlags(), expected[i].x,
                                         expected[i].y);
        QTest::keyClick(view, freePoint.key, freePoint.modifiers);
    }

    const Section& section = *doc.GetDrawing().GetCurrentSection();
    std::vector<const CLine*> lines;
    for (CElement* e : section) {
        if (auto* line = dynamic_cast<CLine*>(e))
            lines.push_back(line);
    }
    ASSERT_EQ(lines.size(), 1u);
    const die::coord start = section.Point(lines[0]->GetStartNode());
    const die::coord end = section.Point(lines[0]->GetEndNode());
    EXPECT_NEAR(start.x, expected[0].x, 1e-9);
    EXPECT_NEAR(start.y, expected[0].y, 1e-9);
    EXPECT_NEAR(end.x, expected[1].x, 1e-9);
    EXPECT_NEAR(end.y, expected[1].y, 1e-9);
    EXPECT_NE(start.x, end.x);

    // The factory cancel key ends the line command.
    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_EQ(doc.commandActive, 0);
    EXPECT_TRUE(prompt.texts().isEmpty()) << prompt.texts().join(QLatin1Char('\n')).toStdString();
}

TEST(FactoryKeysWindow, TheFreePointKeyDrawsALineOnAFreshProfile)
{
    DrawALineWithTheFreePointKey({"F2", Qt::Key_F2, Qt::NoModifier, [](app::MainWindow&, const COptions& options) {
        ASSERT_TRUE(options.IsFactoryKeyBinding(DEF_FREEPOINT));
        ASSERT_EQ(options.GetKeyBinding(DEF_FREEPOINT).virtualKey, 113) << "F2";
    }});
}

TEST(FactoryKeysWindow, ANumberPadKeyBoundInTheDialogTakesTheFreePoint)
{
    const auto bindNumberPadFive = [](app::MainWindow& window, const COptions& options) {
        constexpr int kFreePointRow = 4;
        EXPECT_TRUE(apptest::RunDialog<dlg::CKeySettingDlg>(
            window, ToInt(CommandId::OptionsHotKey), [](dlg::CKeySettingDlg& dialog) {
                dialog.SelectRow(kFreePointRow);
                dialog.Keys()->setCurrentIndex(dlg::KeyListIndex(101));
                ASSERT_EQ(dialog.Keys()->currentText(), QStringLiteral("Num 5"));
                dialog.SetButton()->click();
                dialog.accept();
            }));
        EXPECT_EQ(options.GetKeyBinding(DEF_FREEPOINT).virtualKey, 101);
    };
    DrawALineWithTheFreePointKey({"Num 5", Qt::Key_5, Qt::KeypadModifier, bindNumberPadFive});
}

} // namespace
