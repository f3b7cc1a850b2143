// The state bar and status pane 0 through the started program: they show
// the prompt of the step the drawing waits for now, or nothing, whatever
// ended or replaced the last command (Esc in a value dialog too); the mouse
// alone, with no button pressed, draws the running command's snap preview
// in the window and turns the rotation with the mouse.
#include "app/DocumentView.h"
#include "app/MainWindow.h"
#include "app/ModifyDriver.h"
#include "app/WindowFixture.h"
#include "command/CInputRequest.h"
#include "display/DrawContext.h"
#include "dlg/construct/ConstructDialogs.h"
#include "dlg/common/OneParamDlg.h"
#include "dlg/common/OneValue.h"
#include "document/MorvekDoc.h"
#include "element/Line.h"
#include "options/LanguageTable.h"
#include "section/Section.h"
#include "shell/CommandId.h"

#include "common/StartedProgram.h"

#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

using shell::CommandId;
using shell::ToInt;

struct TypedValue : dlg::OneValueAsker {
    std::optional<QString> Ask(const dlg::OneValueRequest&) override { return QStringLiteral("5"); }
};

// The started program with one new drawing; its value dialogs are the
// real ones.
class BarsWindow : public test::StartedProgram {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StartedProgram::SetUp());
        window_.resize(1000, 760);
        QApplication::processEvents();
        Choose(ToInt(CommandId::FileNew));
        ASSERT_NE(View(), nullptr);
    }

    // The command through its menu item, as the user chooses it.
    void Choose(int command)
    {
        QAction* action = apptest::FindCommand(window_.menuBar()->actions(), command);
        ASSERT_NE(action, nullptr) << command;
        action->trigger();
        QApplication::processEvents();
    }
    app::DocumentView* View() const
    {
        QMdiSubWindow* child = window_.Documents()->activeSubWindow();
        return child ? qobject_cast<app::DocumentView*>(child->widget()) : nullptr;
    }
    QPoint PixelOf(double x, double y) const
    {
        const platform::DevicePoint p =
            View()->View().Transform().ToDevicePixel(x, y, DrawContext::GetMirrorFlags());
        return {p.x, p.y};
    }
    QString PromptBar() const { return window_.StateText()->text(); }
    QString StatusPane() const { return window_.MessageText()->text(); }
    // Two lines across the middle of the view, (-a, -b)-(-a, b) and
    // (a, -b)-(a, b), the view fitted on them.
    void TwoLines(double a, double b)
    {
        Section& section = *View()->Document().GetDrawing().GetCurrentSection();
        section.AddLine3(-a, -b, -a, b, true, 1);
        section.AddLine3(a, -b, a, b, true, 1);
        Choose(ToInt(CommandId::Center));
    }
    // A move of the pointer over the view with no button held.
    void MoveTo(const QPoint& at)
    {
        app::DocumentView& view = *View();
        QMouseEvent move(QEvent::MouseMove, at, view.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&view, &move);
        QApplication::processEvents();
    }
};

// Every value dialog answers 5.
class PromptBarWindow : public BarsWindow {
protected:
    // Chooses the command and clicks the pick button of the dialog it
    // opens; false when that dialog did not open.
    template <class Dialog> bool ChooseAndPick(CommandId command, int button)
    {
        bool picked = false;
        QTimer::singleShot(0, [&picked, button] {
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            picked = true;
            dialog->PickButton(button)->click();
        });
        Choose(ToInt(command));
        return picked;
    }

    TypedValue typed_;
    platform::ScopedOverride<dlg::OneValueAsker*> useTyped_ = dlg::InstallOneValueAsker(typed_);
};

// The window as it stands on the screen (what was painted and flushed, not
// a fresh paint).
QImage OnScreen(QWidget& view)
{
    const QPoint at = view.mapTo(view.window(), QPoint(0, 0));
    return view.screen()
        ->grabWindow(view.window()->winId(), at.x(), at.y(), view.width(), view.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

TEST_F(PromptBarWindow, EscAnotherDrawingAndClosingLeaveNoOldPrompt)
{
    Choose(ToInt(CommandId::Fillet));
    const QString fillet = PromptBar();
    ASSERT_FALSE(fillet.isEmpty());
    EXPECT_EQ(StatusPane(), fillet);

    QTest::keyClick(View(), Qt::Key_Escape);
    EXPECT_EQ(View()->Document().commandActive, 0);
    EXPECT_EQ(StatusPane(), QStringLiteral("Ready"));
    EXPECT_EQ(PromptBar(), QString());

    // A second drawing waits for nothing; back in the first, its fillet does.
    Choose(ToInt(CommandId::Fillet));
    QMdiSubWindow* first = window_.Documents()->activeSubWindow();
    Choose(ToInt(CommandId::FileNew));
    ASSERT_NE(window_.Documents()->activeSubWindow(), first);
    EXPECT_EQ(PromptBar(), QString());
    window_.Documents()->setActiveSubWindow(first);
    QApplication::processEvents();
    EXPECT_EQ(PromptBar(), fillet);

    // Closing the drawings leaves no prompt of theirs behind, nor the
    // place and zoom the pointer last showed.
    MoveTo(PixelOf(10, 10));
    ASSERT_FALSE(window_.PositionText()->text().isEmpty());
    Choose(ToInt(CommandId::FileCloseAll));
    ASSERT_EQ(View(), nullptr);
    EXPECT_EQ(PromptBar(), QString());
    EXPECT_EQ(StatusPane(), QStringLiteral("Ready"));
    EXPECT_EQ(window_.PositionText()->text(), QString());
}

// Back in a drawing, the position bar shows that drawing's place and zoom,
// not those of the drawing the pointer last moved over.
TEST_F(BarsWindow, ThePositionBarFollowsTheDrawingMadeActive)
{
    QMdiSubWindow* first = window_.Documents()->activeSubWindow();
    const auto turnWheel = [this](int delta) {
        const QPoint at(50, 50);
        QWheelEvent turn(at, View()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                         Qt::NoScrollPhase, false);
        QApplication::sendEvent(View(), &turn);
        MoveTo(at);
    };
    turnWheel(120);
    const QString firstPlace = window_.PositionText()->text();
    ASSERT_TRUE(firstPlace.endsWith(QStringLiteral("Zoom 1.125"))) << firstPlace.toStdString();
    Choose(ToInt(CommandId::FileNew));
    turnWheel(-120);
    ASSERT_TRUE(window_.PositionText()->text().endsWith(QStringLiteral("Zoom 0.889")));
    QCursor::setPos(View()->mapToGlobal(QPoint(50, 50))); // the pointer stays where it was
    window_.Documents()->setActiveSubWindow(first);
    QApplication::processEvents();
    EXPECT_EQ(window_.PositionText()->text(), firstPlace);
}

// Made active, a drawing shows the place under the pointer where the pointer
// is now, and nothing while the pointer is not over it: never the place it
// kept from the pointer's last move over it.
TEST_F(BarsWindow, ThePositionBarShowsWhereThePointerIsNowOverTheDrawingMadeActive)
{
    QMdiSubWindow* first = window_.Documents()->activeSubWindow();
    MoveTo(QPoint(50, 50)); // the place the first drawing keeps
    const QString kept = window_.PositionText()->text();
    Choose(ToInt(CommandId::FileNew));
    QMdiSubWindow* second = window_.Documents()->activeSubWindow();
    ASSERT_NE(second, first);

    // Back from the second drawing with the pointer off the window.
    QCursor::setPos(window_.mapToGlobal(QPoint(-300, -300)));
    QApplication::processEvents();
    window_.Documents()->setActiveSubWindow(first);
    QApplication::processEvents();
    EXPECT_EQ(window_.PositionText()->text(), QString()) << window_.PositionText()->text().toStdString();

    // And with the pointer over the drawing, elsewhere than it last moved.
    window_.Documents()->setActiveSubWindow(second);
    QApplication::processEvents();
    const QPoint now(140, 95);
    QCursor::setPos(View()->mapToGlobal(now));
    QApplication::processEvents(); // the move reaches the second drawing alone
    window_.Documents()->setActiveSubWindow(first);
    QApplication::processEvents();
    const QString shown = window_.PositionText()->text();
    EXPECT_NE(shown, kept);
    MoveTo(now);
    EXPECT_EQ(shown, window_.PositionText()->text()) << "the place under the pointer now";
}

// A fitted drawing fits itself again when its window changes size (the
// program's window resized, Tile, Cascade, a drawing opened maximized): the
// position bar shows the zoom it is now shown at and the place under the pointer.
TEST_F(BarsWindow, ThePositionBarFollowsTheFitOfAResizedWindow)
{
    TwoLines(100, 50);
    MoveTo(QPoint(60, 40));
    const double before = View()->View().GetZoom();
    window_.resize(700, 520);
    QApplication::processEvents();
    const double zoom = View()->View().GetZoom();
    ASSERT_NE(zoom, before) << "the drawing was fitted again";
    const QString text = window_.PositionText()->text();
    EXPECT_TRUE(text.endsWith(QStringLiteral("Zoom ") + QString::number(zoom, 'f', 3))) << text.toStdString();
    const QString place = text.left(text.indexOf(QStringLiteral("Zoom")));
    MoveTo(QPoint(60, 40));
    EXPECT_EQ(window_.PositionText()->text().left(place.size()), place) << "the place under the pointer";
}

TEST_F(BarsWindow, ThePositionBarShowsAFarPlaceZoomedOutWhole)
{
    // Zoomed far out, the point (-98765, -87654) under the pixel (100, 100),
    // after a turn of the wheel, so that the view no longer keeps itself fitted.
    QWheelEvent turn(QPointF(100, 100), View()->mapToGlobal(QPointF(100, 100)), QPoint(), QPoint(0, -120),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(View(), &turn);
    ViewCore& core = View()->View();
    core.SetZoomAndOrigin(0.0123, {0, 0});
    const QPoint far = PixelOf(-98765, -87654);
    core.SetZoomAndOrigin(0.0123, {100 - far.x(), 100 - far.y()});
    MoveTo(QPoint(100, 100));
    QLabel& pane = *window_.PositionText();
    const QString text = pane.text();
    ASSERT_TRUE(text.startsWith(QStringLiteral("X -98"))) << text.toStdString();
    ASSERT_TRUE(text.endsWith(QStringLiteral("Zoom 0.012"))) << text.toStdString();
    EXPECT_LE(pane.fontMetrics().horizontalAdvance(text), pane.contentsRect().width() - 2 * pane.margin())
        << "the whole text fits its pane";
}

TEST_F(PromptBarWindow, ADimensionPointPickedDuringAFilletShowsNoFilletPrompt)
{
    Choose(ToInt(CommandId::Fillet));
    ASSERT_FALSE(PromptBar().isEmpty());
    ASSERT_TRUE(ChooseAndPick<dlg::CAddMeasureDlg>(CommandId::DimensionLinear, dlg::CAddMeasureDlg::kPickFirst));
    CInputRequest& request = CInputRequest::Of(View()->Document());
    ASSERT_TRUE(request.IsRunning()) << "the dimension's point pick waits";
    // The bars say that a point is awaited, not the fillet's prompt, nor
    // "Ready" as if nothing waited.
    EXPECT_EQ(PromptBar(), QStringLiteral("Pick a point"));
    EXPECT_EQ(StatusPane(), QStringLiteral("Pick a point"));
}

// The arc dialog's pick button hides the dialog: the bars said "Ready", and
// a click in an empty drawing did nothing, so the die maker could not tell
// that the drawing waited for the point. They now ask for it and name the
// free-point key, as a command's first point does.
TEST_F(PromptBarWindow, ADialogsPointPickAsksForThePoint)
{
    ASSERT_TRUE(ChooseAndPick<dlg::CArcDlg>(CommandId::Arc, dlg::CArcDlg::kPickCentre));
    ASSERT_TRUE(CInputRequest::Of(View()->Document()).IsRunning()) << "the arc's centre pick waits";
    EXPECT_EQ(PromptBar(), QStringLiteral("Pick a point (F2: free point)"));
    EXPECT_EQ(StatusPane(), QStringLiteral("Pick a point (F2: free point)"));
    QTimer::singleShot(0, [] {
        if (QWidget* dialog = QApplication::activeModalWidget())
            dialog->close();
    });
    QTest::keyClick(View(), Qt::Key_Escape); // the dialog comes back; closed
}

TEST_F(BarsWindow, APromptLongerThanTheStateBarShowsItsStart)
{
    TwoLines(40.0, 30.0);
    Choose(ToInt(CommandId::MeasureRadius));
    EXPECT_TRUE(window_.StateText()->alignment() & Qt::AlignHCenter) << "a short prompt stays centred";
    // A line has no radius: the answer is longer than the bar.
    const QPoint onLine = PixelOf(40.0, 0.0);
    QTest::mouseMove(View(), onLine);
    QTest::mouseClick(View(), Qt::LeftButton, Qt::NoModifier, onLine);
    QApplication::processEvents();
    const QLabel& bar = *window_.StateText();
    ASSERT_GT(bar.fontMetrics().horizontalAdvance(bar.text()), bar.contentsRect().width()) << bar.text().toStdString();
    EXPECT_TRUE(bar.alignment() & Qt::AlignLeft) << "its start shows";
    QTest::keyClick(View(), Qt::Key_Escape);
}

TEST_F(PromptBarWindow, SharedPointPromptsNameNoOtherCommand)
{
    const struct {
        CommandId command;
        const char* prompt;
    } cases[] = {
        {CommandId::Holders, "Pick a point (F2: free point)"},
        {CommandId::Cuir, "Pick a point (F2: free point)"},
        {CommandId::MeasureAngle, "Angle: vertex point (F2: free point)"},
        {CommandId::Spline, "Pick the first point (F2: free point)"},
        {CommandId::MeasureDistance, "Pick the first point (F2: free point)"},
    };
    for (const auto& c : cases) {
        Choose(ToInt(c.command));
        EXPECT_EQ(PromptBar(), QString::fromLatin1(c.prompt)) << ToInt(c.command);
        QTest::keyClick(View(), Qt::Key_Escape);
    }
}

TEST_F(PromptBarWindow, ModifyBridgePositionsFromThePopupSaysWhatToDo)
{
    TwoLines(100, 60);
    const QPoint on = PixelOf(100, 20);
    bool chosen = false;
    QTimer::singleShot(50, [&chosen] {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!popup)
            return;
        for (QAction* item : popup->actions()) {
            if (item->data().toInt() == ToInt(CommandId::PopupModifyBridges)) {
                chosen = true;
                popup->setActiveAction(item);
                QTest::keyClick(popup, Qt::Key_Return);
                return;
            }
        }
        popup->close();
    });
    QTest::mouseMove(View(), on);
    QTest::mousePress(View(), Qt::RightButton, Qt::NoModifier, on);
    QTest::mouseRelease(View(), Qt::RightButton, Qt::NoModifier, on);
    QApplication::processEvents();
    ASSERT_TRUE(chosen);
    ASSERT_EQ(View()->Document().commandActive, 1);
    EXPECT_EQ(PromptBar(), QStringLiteral("Bridges: press on a bridge and drag it to its new place"));
    EXPECT_EQ(StatusPane(), PromptBar());

    QTest::keyClick(View(), Qt::Key_Escape);
    EXPECT_EQ(PromptBar(), QString());
}

// Esc in the value dialog a command opens at its start ends the command,
// from its menu item and its toolbar button alike: the bars keep nothing
// of it, and a click afterwards starts no step of it.
TEST_F(BarsWindow, EscInAValueDialogEndsTheCommandWithEmptyBars)
{
    TwoLines(100, 60);
    const CommandId commands[] = {
        CommandId::Circle,     CommandId::CircleToolbar,    CommandId::Fillet,     CommandId::Parallel,
        CommandId::ParallelToolbar, CommandId::ParallelX,   CommandId::ParallelXToolbar, CommandId::ParallelY,
        CommandId::ParallelYToolbar, CommandId::AngleBisector, CommandId::QuickRotate, CommandId::Length,
        CommandId::Split,
    };
    for (const CommandId command : commands) {
        SCOPED_TRACE(ToInt(command));
        QString asking; // the bars while the dialog asks
        bool escaped = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<dlg::COneParamDlg*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            asking = PromptBar();
            escaped = true;
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        QAction* action = apptest::FindCommand(window_.menuBar()->actions(), ToInt(command));
        if (!action)
            action = window_.CommandAction(ToInt(command)); // a toolbar button's
        ASSERT_NE(action, nullptr);
        action->trigger();
        QApplication::processEvents();
        ASSERT_TRUE(escaped) << "no value dialog";
        EXPECT_FALSE(asking.isEmpty()) << "the command's prompt shows while its dialog asks";
        EXPECT_EQ(View()->Document().commandActive, 0);
        EXPECT_EQ(PromptBar(), QString());
        EXPECT_EQ(StatusPane(), QStringLiteral("Ready"));

        const auto count = [this] {
            std::size_t n = 0;
            for (CElement* e : *View()->Document().GetDrawing().GetCurrentSection())
                n += e != nullptr;
            return n;
        };
        const std::size_t elements = count();
        const QPoint on = PixelOf(100, 20);
        MoveTo(on);
        QTest::mouseClick(View(), Qt::LeftButton, Qt::NoModifier, on);
        QApplication::processEvents();
        EXPECT_EQ(View()->Document().commandActive, 0);
        EXPECT_EQ(PromptBar(), QString());
        EXPECT_EQ(count(), elements);
        View()->Document().GetDrawing().GetCurrentSection()->Deselect();
    }
}

// Modify > Rotate, "Rotate with the mouse": the selection turns about the
// page's centre as the pointer goes round it, with the prompt in the bars;
// the click turns it there in one undo step and ends the rotation. Esc
// ends one and changes nothing; with nothing selected an element is
// picked first.
TEST_F(BarsWindow, TheRotationWithTheMouseFollowsThePointerUntilTheClick)
{
    Section& section = *View()->Document().GetDrawing().GetCurrentSection();
    CElement* turning = section.AddLine3(20, 0, 100, 0, true, 1).Get();
    section.AddLine3(-100, -100, -100, 100, true, 1); // stays where it is
    Choose(ToInt(CommandId::Center));
    app::DocumentView& view = *View();
    CMorvekDoc& doc = view.Document();
    const auto rotateWithTheMouse = [&] {
        bool clicked = false;
        QTimer::singleShot(0, [&clicked] {
            QWidget* sheet = QApplication::activeModalWidget();
            if (!sheet)
                return;
            for (QPushButton* button : sheet->findChildren<QPushButton*>()) {
                if (button->text() == Translate(296) && button->isVisible()) {
                    clicked = true;
                    button->click();
                    return;
                }
            }
            sheet->close();
        });
        Choose(ToInt(CommandId::Rotate)); // the page's centre: (0, 0)
        return clicked;
    };
    const auto lineAt = [&](int i) {
        return apptest::LinesOf(doc)[static_cast<std::size_t>(i)];
    };
    const auto near = [](const die::coord& a, const die::coord& b) { return (a - b).Length() < 1e-6; };

    // Esc while it turns: nothing changes and nothing waits.
    turning->SetSelection(1);
    ASSERT_TRUE(rotateWithTheMouse());
    EXPECT_EQ(PromptBar(), QStringLiteral("Pick a point"));
    EXPECT_EQ(StatusPane(), PromptBar());
    MoveTo(PixelOf(100, 0));
    MoveTo(PixelOf(0, 100));
    QTest::keyClick(&view, Qt::Key_Escape);
    EXPECT_EQ(doc.commandActive, 0);
    EXPECT_EQ(PromptBar(), QString());
    EXPECT_TRUE(near(lineAt(0).first, {20, 0}) && near(lineAt(0).second, {100, 0}));

    // Once more: the pointer a quarter turn round the centre.
    ASSERT_TRUE(rotateWithTheMouse());
    EXPECT_EQ(doc.GetModifyState(), 0) << "the rotation runs as a command";
    EXPECT_EQ(PromptBar(), QStringLiteral("Pick a point"));
    MoveTo(PixelOf(100, 0)); // where the pointer takes hold
    const QImage before = OnScreen(view);
    const QPoint up = PixelOf(0, 50);
    MoveTo(up);
    const QImage turned = OnScreen(view);
    // The turned line shows, past the pointer, the drawing not changed yet.
    const QPoint shown = PixelOf(0, 80);
    int lit = 0;
    for (int dx = -2; dx <= 2; ++dx)
        lit += before.pixel(shown.x() + dx, shown.y()) != turned.pixel(shown.x() + dx, shown.y());
    EXPECT_GT(lit, 0) << "the selection does not follow the pointer";
    EXPECT_TRUE(near(lineAt(0).first, {20, 0}));
    EXPECT_EQ(PromptBar(), QStringLiteral("Pick a point"));

    // The click turns it there: one undo step, nothing waits, the bars empty.
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, up);
    QApplication::processEvents();
    EXPECT_EQ(doc.commandActive, 0);
    EXPECT_EQ(PromptBar(), QString());
    EXPECT_EQ(StatusPane(), QStringLiteral("Ready"));
    EXPECT_TRUE(near(lineAt(0).first, {0, 20}) && near(lineAt(0).second, {0, 100}))
        << lineAt(0).first.x << "," << lineAt(0).first.y << " " << lineAt(0).second.x << "," << lineAt(0).second.y;
    EXPECT_TRUE(near(lineAt(1).first, {-100, -100}));
    EXPECT_TRUE(turning->IsSelected()) << "the click deselects nothing";
    Choose(ToInt(CommandId::Undo));
    EXPECT_TRUE(near(lineAt(0).first, {20, 0}) && near(lineAt(0).second, {100, 0}));

    // Nothing selected: the element picked first is the one that turns.
    section.Deselect();
    ASSERT_TRUE(rotateWithTheMouse());
    EXPECT_EQ(PromptBar(), Translate(app::ModifyDriver::kTextPickElement));
    const QPoint onLine = PixelOf(60, 0);
    MoveTo(onLine);
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, onLine);
    QApplication::processEvents();
    EXPECT_EQ(PromptBar(), QStringLiteral("Pick a point"));
    MoveTo(PixelOf(100, 0));
    const QPoint down = PixelOf(0, -50);
    MoveTo(down);
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, down);
    QApplication::processEvents();
    EXPECT_EQ(PromptBar(), QString());
    EXPECT_TRUE(near(lineAt(0).first, {0, -20}) && near(lineAt(0).second, {0, -100}));
}

TEST_F(PromptBarWindow, MovingTheMouseAfterALinesFirstPointDrawsTheSnapPreview)
{
    TwoLines(100, 60);
    app::DocumentView& view = *View();
    Choose(ToInt(CommandId::Line));
    // The first point: the lower end of the left line.
    const QPoint start = PixelOf(-100, -60);
    QTest::mouseMove(&view, start);
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, start);
    QApplication::processEvents();
    ASSERT_EQ(CInputRequest::Of(view.Document()).CurrentIndex(), 1);
    const QImage before = OnScreen(view);

    // Over the right line, away from its ends, with no button pressed.
    const QPoint over = PixelOf(100, 20);
    for (int step = 1; step <= 4; ++step) {
        const QPoint at = start + (over - start) * step / 4;
        QMouseEvent move(QEvent::MouseMove, at, view.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&view, &move);
    }
    QApplication::processEvents();
    ASSERT_NE(view.Document().Cursor().element, nullptr) << "the right line is under the cursor";
    const QImage after = OnScreen(view);

    // The preview line runs from the first point to the snap on the right
    // line: it crosses the empty middle column between the two lines.
    const int middle = PixelOf(0, 0).x();
    int changed = 0;
    for (int y = 0; y < after.height(); ++y)
        changed += before.pixel(middle, y) != after.pixel(middle, y);
    EXPECT_GT(changed, 0) << "no preview line in the window";
    EXPECT_LT(changed, 12) << "one thin line, not a repainted die";
    // The marker where the click would snap, on the right line.
    int marker = 0;
    for (int y = over.y() - 30; y <= over.y() + 30; ++y)
        for (int x = over.x() - 8; x <= over.x() + 8; ++x)
            marker += before.pixel(x, y) != after.pixel(x, y);
    EXPECT_GT(marker, 0) << "no snap marker";
}

} // namespace
