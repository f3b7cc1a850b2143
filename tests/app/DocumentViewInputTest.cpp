// The view's window hands mouse and wheel to the input rules: a left drag
// with Ctrl pans, the wheel zooms about the cursor, a right drag zooms to a
// window without opening the popup, a right click opens it on release.
#include "app/DocumentView.h"

#include "display/DrawContext.h"
#include "document/MorvekDoc.h"
#include "element/Element.h"
#include "element/Martin.h"
#include "section/Section.h"
#include "shell/CommandId.h"

#include "common/DisplayTestSupport.h"
#include "common/TempDir.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <cmath>

namespace {

void Mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
           Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QMouseEvent event(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, held, mods);
    QApplication::sendEvent(w, &event);
}

void Wheel(QWidget* w, QPoint at, int delta, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QWheelEvent event(QPointF(at), QPointF(w->mapToGlobal(at)), QPoint(), QPoint(0, delta), Qt::NoButton, mods,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &event);
}

// Closes a popup that opens while it lives (the popup's own event loop
// runs its timer) and says whether one did.
struct PopupWatch {
    bool opened = false;
    QTimer timer;
    PopupWatch()
    {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (QWidget* popup = QApplication::activePopupWidget()) {
                opened = true;
                popup->close();
            }
        });
        timer.start(20);
    }
};

class DocumentViewInput : public testing::Test {
protected:
    DocumentViewInput()
    {
        linetypes_.Add(1, LinetypeKind::Standard, -1, -1, 0, 0, 0, 0x0000FF);
        auto doc = std::make_unique<CMorvekDoc>();
        (void)doc->GetDrawing().GetSection(0)->AddLine3(0, 0, 200, 0, true, 1);
        (void)doc->GetDrawing().GetSection(0)->AddLine3(200, 0, 200, 100, true, 1);
        view_ = std::make_unique<app::DocumentView>(std::move(doc), nullptr);
        view_->resize(600, 400);
        view_->show();
        QApplication::processEvents();
    }
    QPoint PixelOf(double x, double y) const
    {
        const platform::DevicePoint p = view_->View().Transform().ToDevicePixel(x, y, DrawContext::GetMirrorFlags());
        return {p.x, p.y};
    }

    test::ScopedTestEnvironment env_;
    platform::ScopedOverride<int> mirror_ = DrawContext::OverrideMirrorFlags(DrawContext::MirrorY);
    displaytest::LinkedLinetypes linetypes_;
    std::unique_ptr<app::DocumentView> view_;
};

TEST_F(DocumentViewInput, ALeftDragWithCtrlPans)
{
    QWidget* w = view_.get();
    const platform::DevicePoint before = view_->View().GetOrigin();
    Mouse(w, QEvent::MouseMove, {300, 300}, Qt::NoButton, Qt::NoButton);
    Mouse(w, QEvent::MouseButtonPress, {300, 300}, Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier);
    Mouse(w, QEvent::MouseMove, {340, 270}, Qt::NoButton, Qt::LeftButton); // Ctrl already let go
    Mouse(w, QEvent::MouseButtonRelease, {340, 270}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(view_->View().GetOrigin(), (platform::DevicePoint{before.x + 40, before.y - 30}));
    // Without Ctrl the same drag selects with a box and leaves the view.
    Mouse(w, QEvent::MouseButtonPress, {300, 300}, Qt::LeftButton, Qt::LeftButton);
    Mouse(w, QEvent::MouseMove, {340, 270}, Qt::NoButton, Qt::LeftButton);
    Mouse(w, QEvent::MouseButtonRelease, {340, 270}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(view_->View().GetOrigin(), (platform::DevicePoint{before.x + 40, before.y - 30}));
}

TEST_F(DocumentViewInput, TheWheelZoomsAboutTheCursor)
{
    QWidget* w = view_.get();
    const double zoom = view_->View().GetZoom();
    Mouse(w, QEvent::MouseMove, {123, 77}, Qt::NoButton, Qt::NoButton);
    const double mx = view_->Document().Cursor().modelX;
    const double my = view_->Document().Cursor().modelY;
    Wheel(w, {123, 77}, 120);
    EXPECT_DOUBLE_EQ(view_->View().GetZoom(), zoom * 1.125);
    const QPoint at = PixelOf(mx, my);
    EXPECT_LE(std::abs(at.x() - 123), 1);
    EXPECT_LE(std::abs(at.y() - 77), 1);
    Wheel(w, {123, 77}, -120);
    EXPECT_DOUBLE_EQ(view_->View().GetZoom(), zoom);
}

// A touchpad sends a notch as many small turns: one zoom step per 120.
TEST_F(DocumentViewInput, SmallWheelTurnsAddUpToOneStep)
{
    QWidget* w = view_.get();
    const double zoom = view_->View().GetZoom();
    for (int i = 0; i < 4; ++i)
        Wheel(w, {123, 77}, 30);
    EXPECT_DOUBLE_EQ(view_->View().GetZoom(), zoom * 1.125);
    for (int i = 0; i < 3; ++i)
        Wheel(w, {123, 77}, -40);
    EXPECT_DOUBLE_EQ(view_->View().GetZoom(), zoom);
}

// A right click in the middle of a left drag opens no popup, which would
// leave the drag running after it.
TEST_F(DocumentViewInput, ARightClickDuringALeftDragOpensNoPopup)
{
    QWidget* w = view_.get();
    const QPoint on = PixelOf(100, 0);
    Mouse(w, QEvent::MouseButtonPress, {300, 300}, Qt::LeftButton, Qt::LeftButton);
    Mouse(w, QEvent::MouseMove, on, Qt::NoButton, Qt::LeftButton);
    PopupWatch watch;
    Mouse(w, QEvent::MouseButtonPress, on, Qt::RightButton, Qt::LeftButton | Qt::RightButton);
    Mouse(w, QEvent::MouseButtonRelease, on, Qt::RightButton, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(watch.opened);
    Mouse(w, QEvent::MouseButtonRelease, on, Qt::LeftButton, Qt::NoButton);
}

TEST_F(DocumentViewInput, TheRightButtonZoomsToAWindowOrOpensThePopupOnRelease)
{
    QWidget* w = view_.get();
    const double zoom = view_->View().GetZoom();
    // With the lines selected the popup has items wherever it opens.
    for (CElement* e : *view_->Document().GetDrawing().GetSection(0))
        e->SetSelection(1);
    {
        PopupWatch watch;
        Mouse(w, QEvent::MouseButtonPress, {100, 100}, Qt::RightButton, Qt::RightButton);
        Mouse(w, QEvent::MouseMove, {300, 250}, Qt::NoButton, Qt::RightButton);
        Mouse(w, QEvent::MouseButtonRelease, {300, 250}, Qt::RightButton, Qt::NoButton);
        QApplication::processEvents();
        EXPECT_GT(view_->View().GetZoom(), zoom);
        EXPECT_FALSE(watch.opened);
    }
    {
        // A right click on a line: nothing on the press, the popup on release.
        const QPoint on = PixelOf(100, 0);
        Mouse(w, QEvent::MouseMove, on, Qt::NoButton, Qt::NoButton);
        PopupWatch watch;
        Mouse(w, QEvent::MouseButtonPress, on, Qt::RightButton, Qt::RightButton);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        Mouse(w, QEvent::MouseButtonRelease, on, Qt::RightButton, Qt::NoButton);
        EXPECT_TRUE(watch.opened);
    }
}

// PosiLock wheeled down with Ctrl loses columns down to the last one: that
// one stays drawn, so the pattern can still be hovered and wheeled back up.
TEST_F(DocumentViewInput, PosiLockWheeledDownKeepsItsLastColumnToWheelBack)
{
    Section& section = *view_->Document().GetDrawing().GetSection(0);
    CElement* placed = section.AddMartinHole(0, 600, 6, 4, true).Get();
    ASSERT_NE(dynamic_cast<CMartin*>(placed), nullptr);
    // Each notch puts a turned copy into the slot (its own undo step).
    const int slot = section.GetIdx(placed);
    const auto lock = [&] { return dynamic_cast<CMartin*>(section.GetElement(slot)); };
    ASSERT_TRUE(view_->RunCommand(shell::ToInt(shell::CommandId::Center)));
    // On the top side of the first column's middle screwed slot.
    const MartinHoleSizes sizes = lock()->GetSizes();
    const QPoint on = PixelOf(sizes.screwedOffset - sizes.screwedStep, 600 + sizes.screwedRadius);
    QWidget* w = view_.get();
    for (int notch = 0; notch < 4; ++notch) {
        Mouse(w, QEvent::MouseMove, on, Qt::NoButton, Qt::NoButton);
        ASSERT_EQ(view_->Document().Cursor().element, lock()) << "after " << notch << " notches";
        Wheel(w, on, -120, Qt::ControlModifier);
        QApplication::processEvents();
    }
    EXPECT_EQ(lock()->GetVerticalCount(), 2);
    Mouse(w, QEvent::MouseMove, on, Qt::NoButton, Qt::NoButton);
    ASSERT_EQ(view_->Document().Cursor().element, lock());
    Wheel(w, on, 120, Qt::ControlModifier);
    EXPECT_EQ(lock()->GetVerticalCount(), 3);
}

// View > Center takes a dimension's text into the box it fits: the text of
// a short dimension, wider than the dimension itself, stays on screen.
TEST_F(DocumentViewInput, CenterKeepsADimensionsTextOnScreen)
{
    // 10 mm measured, its text " 10.000 mm" (15 x 12 a character) centred
    // on (5, 120) and 5 above it: x -70 to 80, y 125 to 137.
    Section& section = *view_->Document().GetDrawing().GetSection(0);
    ASSERT_FALSE(section.AddMeasureXY(1201, 5, 120, 0, 100, 10, 100, 0, 0, true).AtEnd());
    ASSERT_TRUE(view_->RunCommand(shell::ToInt(shell::CommandId::Center)));
    for (const auto& [x, y] : {std::pair{-70.0, 125.0}, {80.0, 137.0}, {-70.0, 137.0}, {80.0, 125.0}}) {
        const QPoint p = PixelOf(x, y);
        EXPECT_TRUE(view_->rect().contains(p)) << x << ", " << y << " at " << p.x() << ", " << p.y();
    }
}

// A zoom given by a key or a menu (Original Zoom, Center, Mirror) leaves
// the pointer where it stands: the cursor's model point becomes the one
// now under it, so that the free-point key takes the place the pointer
// shows, not the place it showed before the zoom.
TEST_F(DocumentViewInput, AZoomByKeyTakesTheCursorToThePointNowUnderThePointer)
{
    using shell::CommandId;
    QWidget* w = view_.get();
    const QPoint pointer{123, 77};
    for (const CommandId command : {CommandId::OriginalZoom, CommandId::Center, CommandId::MirrorView}) {
        SCOPED_TRACE(shell::ToInt(command));
        Mouse(w, QEvent::MouseMove, pointer, Qt::NoButton, Qt::NoButton);
        const double before = view_->Document().Cursor().modelX;
        ASSERT_TRUE(view_->RunCommand(shell::ToInt(command)));
        double x = 0.0;
        double y = 0.0;
        view_->View().Transform().ToModel(pointer.x(), pointer.y(), DrawContext::GetMirrorFlags(), x, y);
        ASSERT_GT(std::abs(x - before), 1.0) << "the zoom moved the drawing under the pointer";
        EXPECT_DOUBLE_EQ(view_->Document().Cursor().modelX, x);
        EXPECT_DOUBLE_EQ(view_->Document().Cursor().modelY, y);
    }
}

} // namespace
