#include "app/DocumentView.h"

#include "app/DocumentCommands.h"
#include "app/ExportCommand.h"
#include "app/MainWindow.h"
#include "app/FileChooser.h"
#include "app/RecentFiles.h"
#include "command/CInputRequest.h"
#include "dlg/common/OneValue.h"
#include "document/DocumentPaths.h"
#include "document/MorvekDoc.h"
#include "gui/QtDevice.h"
#include "gui/QtPicture.h"
#include "gui/VirtualKey.h"
#include "options/LanguageTable.h"
#include "options/Options.h"
#include "platform/Prompt.h"
#include "shell/CommandId.h"
#include "shell/MenuTree.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QCursor>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cstdlib>

namespace app {
namespace {

const QString kSaveFilter = QStringLiteral("Morvek document (*.n)");
constexpr int kDefaultAutosaveSeconds = 600;
// The Alt bit of a key's flags.
constexpr unsigned kAltKeyFlag = 1u << 13;

QString DrawingFolder()
{
    const COptions* options = COptions::Current();
    return options ? options->GetNPath() : QString();
}

void Tell(const QString& text)
{
    (void)platform::ask(text, QString(), platform::PromptButtons::Ok, platform::PromptIcon::Error); // Ok only
}

} // namespace

DocumentView::DocumentView(std::unique_ptr<CMorvekDoc> doc, const COptions* options, QWidget* parent)
    : QWidget(parent), doc_(std::move(doc)), view_(options), autosaveTimer_(new QTimer(this))
{
    setObjectName(QStringLiteral("DocumentView"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    // The popup opens from the right button's release (mouseReleaseEvent).
    setContextMenuPolicy(Qt::PreventContextMenu);
    view_.OnInitialUpdate(doc_.get(), width(), height());
    commandUi_.onEditProperties = [this] { properties_.Driver().EditProperties(0); };
    // Whatever changed the drawing (a dialog's OK, a drag, a key), Undo and
    // the other commands' states follow it without waiting for a menu.
    doc_->SetChangeListener([this] {
        if (auto* main = qobject_cast<MainWindow*>(window()))
            main->RefreshActionsSoon();
    });

    const int seconds = options ? options->GetAutosaveInterval() : kDefaultAutosaveSeconds;
    autosaveTimer_->setInterval(seconds * 1000);
    connect(autosaveTimer_, &QTimer::timeout, this, &DocumentView::OnAutosaveTimer);
    autosaveTimer_->start();
    autosave_.Enable(true);
}

DocumentView::~DocumentView() = default;

bool DocumentView::RunCommand(int commandId)
{
    return DocumentCommands::Run(*this, commandId);
}

bool DocumentView::IsChecked(int commandId) const
{
    return DocumentCommands::IsChecked(*this, commandId);
}

std::optional<MenuItemState> DocumentView::MenuItem(int commandId) const
{
    if (commandId == shell::ToInt(shell::CommandId::Undo))
        return UndoMenuItem(doc_->GetDrawing().Undo());
    if (commandId == shell::ToInt(shell::CommandId::Redo))
        return RedoMenuItem(doc_->GetDrawing().Undo());
    return std::nullopt;
}

void DocumentView::OnViewSetZoom()
{
    const std::optional<QString> typed =
        dlg::AskOneValue({Translate(kTextSetZoomLabel), ZoomText(view_.GetZoom()), false});
    if (!typed)
        return;
    // Text without a number is refused: the zoom stays as it is.
    const std::optional<double> zoom = ZoomFromText(*typed);
    if (!zoom) {
        Tell(Translate(dlg::kTextNotANumber));
        return;
    }
    view_.SetZoom(*zoom, width(), height());
    keepFitted_ = false;
    update();
    PointerStays();
}

void DocumentView::PointerStays()
{
    RefreshCursor();
    input_.ShowPosition();
}

bool DocumentView::Save()
{
    AutosaveTimer::Pause pause(autosave_);
    if (doc_->GetPathName().isEmpty()) {
        const QString path = ChooseFileToSave(this, DrawingFolder(), kSaveFilter);
        if (path.isEmpty() || !MayWriteTo(path) || !doc_->SaveAs(path))
            return false;
    } else if (!doc_->Save()) {
        return false;
    }
    AddRecentFile(doc_->GetPathName());
    setWindowTitle(doc_->GetTitle());
    return true;
}

bool DocumentView::SaveAs()
{
    AutosaveTimer::Pause pause(autosave_);
    const QString path = ChooseFileToSave(this, DrawingFolder(), kSaveFilter);
    if (path.isEmpty() || !MayWriteTo(path) || !doc_->SaveAs(path))
        return false;
    AddRecentFile(doc_->GetPathName());
    setWindowTitle(doc_->GetTitle());
    return true;
}

void DocumentView::OnFileSaveCopyAs()
{
    AutosaveTimer::Pause pause(autosave_);
    const QString path = ChooseFileToSave(this, DrawingFolder(), kSaveFilter);
    if (!path.isEmpty() && MayWriteTo(path))
        (void)doc_->SaveCopyAs(path); // a failure has been shown
}

bool DocumentView::MayWriteTo(const QString& path) const
{
    const auto* main = qobject_cast<const MainWindow*>(window());
    const QMdiSubWindow* child = main ? main->WindowOfFile(docpath::SavePath(path)) : nullptr;
    if (!child || child->widget() == this)
        return true;
    (void)platform::ask(QStringLiteral("%1 is open in another window.\nClose that drawing first, or save under "
                                       "another name.")
                            .arg(docpath::SavePath(path)),
                        QString(), platform::PromptButtons::Ok, platform::PromptIcon::Error); // Ok only
    return false;
}

bool DocumentView::SaveModified()
{
    // After an autosave the document's own close asks (CMorvekDoc::OnCloseDocument).
    if (!doc_->IsModified() || doc_->IsAutosaved())
        return true;
    const auto answer = platform::ask(QStringLiteral("Save changes to %1?").arg(doc_->GetTitle()), QString(),
                                      platform::PromptButtons::YesNoCancel, platform::PromptIcon::Question);
    if (answer == platform::PromptResult::Yes)
        return Save();
    return answer == platform::PromptResult::No;
}

void DocumentView::OnClipboardCopy()
{
    // With nothing selected what the clipboard holds (from this program or
    // another) stays there.
    const QString text = doc_->GetDrawing().GetSelectionAsText();
    if (text.isEmpty()) {
        (void)platform::ask(QStringLiteral("Nothing is selected: select the elements to copy first.")); // Ok only
        return;
    }
    QGuiApplication::clipboard()->setText(text);
}

void DocumentView::OnClipboardPaste()
{
    const QMimeData* held = QGuiApplication::clipboard()->mimeData();
    if (held == nullptr || !held->hasText() || held->text().isEmpty()) {
        (void)platform::ask(QStringLiteral("No understandable clipboard data avaible.")); // Ok only
        return;
    }
    // Script text is not read by this version: the user is told, and the
    // drawing, the selection and the undo steps stay as they are.
    (void)platform::ask(QStringLiteral("Pasting script text is not supported by this version.")); // Ok only
    RefreshCursor();
}

void DocumentView::RefreshCursor()
{
    const CursorRecord& cursor = doc_->Cursor();
    input_.UpdateCursor({cursor.pixelX, cursor.pixelY});
}

void DocumentView::ShowPointerPosition()
{
    // The drawing's own record keeps where the pointer last moved over it,
    // long gone, or none at all: the pointer is read where it is now.
    const QPoint at = mapFromGlobal(QCursor::pos());
    if (!isVisible() || !rect().contains(at)) {
        commandUi_.SetPositionText(QString());
        return;
    }
    input_.UpdateCursor({at.x(), at.y()});
    input_.ShowPosition();
}

void DocumentView::OnAutosaveTimer()
{
    // A node or a bridge being dragged: the copy waits for the drop.
    CInputRequest& request = CInputRequest::Of(*doc_);
    const InputStep* step = request.IsRunning() ? request.Current() : nullptr;
    (void)autosave_.OnTimer(*doc_, step && step->Accepts(InputDrag)); // the copy needs no repaint
}

void DocumentView::closeEvent(QCloseEvent* event)
{
    if (!closeAgreed_ && !SaveModified()) {
        event->ignore();
        return;
    }
    {
        AutosaveTimer::Pause pause(autosave_);
        const bool autosaved = doc_->IsAutosaved();
        if (!doc_->OnCloseDocument()) {
            // Cancelled, or the save failed: the window stays with its copy.
            closeAgreed_ = false;
            event->ignore();
            return;
        }
        // Yes at the question after an autosave saved it, as File > Save does.
        if (autosaved && !doc_->IsModified())
            AddRecentFile(doc_->GetPathName());
    }
    closeAgreed_ = true;
    autosaveTimer_->stop();
    QWidget::closeEvent(event);
}

void DocumentView::ChooseBackground()
{
    AutosaveTimer::Pause pause(autosave_);
    const QString path = QFileDialog::getOpenFileName(this, QString(), QString(), QString(), nullptr,
                                                      QFileDialog::ReadOnly);
    if (path.isEmpty())
        return;
    // The old picture goes in any case; one that cannot be read leaves none,
    // and the user is told so. The view shows at once what it now has.
    auto picture = gui::QtPicture::Load(path);
    const bool read = picture != nullptr;
    view_.SetBackgroundPicture(std::move(picture));
    update();
    if (!read)
        platform::warn(QStringLiteral("The picture %1 could not be read.").arg(QDir::toNativeSeparators(path)));
}

void DocumentView::paintEvent(QPaintEvent*)
{
    // The buffers are the window's size in the screen's own pixels (sharp
    // on a high-density screen); a new size or screen makes new ones.
    const double ratio = devicePixelRatioF();
    if (!drawing_ || drawing_->width() != width() || drawing_->height() != height()
        || drawing_->pixelRatio() != ratio) {
        drawing_ = std::make_unique<gui::QtDevice>(width(), height(), ratio);
        overlay_ = std::make_unique<gui::QtDevice>(width(), height(), ratio);
        drawingStale_ = true;
    }
    // After mouse moves alone the drawn die is kept when nothing it shows
    // changed; any other event paints it again.
    if (drawingStale_)
        view_.Paint(*drawing_, *overlay_, width(), height());
    else
        view_.PaintOverlay(*drawing_, *overlay_, width(), height());
    drawingStale_ = false;
    input_.DrawOverlay(*overlay_);
    gui::QtDevice target(this);
    target.bitBlt(0, 0, width(), height(), *overlay_, 0, 0);
}

void DocumentView::resizeEvent(QResizeEvent* event)
{
    if (keepFitted_) {
        view_.OnViewCenter(width(), height());
        // The position bar is the active drawing's: its new zoom and the
        // place now under the pointer.
        const auto* child = qobject_cast<const QMdiSubWindow*>(parentWidget());
        if (child && child->mdiArea() && child->mdiArea()->currentSubWindow() == child)
            PointerStays();
    }
    QWidget::resizeEvent(event);
}

namespace {

InputModifiers ModifiersOf(Qt::KeyboardModifiers m)
{
    return {m.testFlag(Qt::ShiftModifier), m.testFlag(Qt::ControlModifier), m.testFlag(Qt::AltModifier)};
}

// The stored code of the key pressed, a number pad digit told from the other.
int VirtualKeyOf(const QKeyEvent& event)
{
    return gui::VirtualKeyOf(event.key(), event.modifiers().testFlag(Qt::KeypadModifier));
}

platform::DevicePoint PixelOf(const QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    return {at.x(), at.y()};
}

} // namespace

void DocumentView::AfterInput(bool repaint)
{
    if (!repaint)
        return;
    update();
    // What a click or key did may change what the commands can do (Undo).
    if (auto* main = qobject_cast<MainWindow*>(window()))
        main->RefreshActions();
}

bool DocumentView::event(QEvent* event)
{
    if (event->type() != QEvent::MouseMove && event->type() != QEvent::Paint)
        drawingStale_ = true;
    if (event->type() == QEvent::ShortcutOverride) {
        // A hot key goes to the drawing only when the drawing acts on it now;
        // otherwise the menu command with that key runs.
        auto* key = static_cast<QKeyEvent*>(event);
        if (input_.TakesKey(VirtualKeyOf(*key), ModifiersOf(key->modifiers()))) {
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void DocumentView::mouseMoveEvent(QMouseEvent* event)
{
    input_.SetClientSize(width(), height());
    const CursorRecord before = doc_->Cursor();
    const platform::DevicePoint origin = view_.GetOrigin();
    input_.OnMouseMove(PixelOf(event), ModifiersOf(event->modifiers()));
    const CursorRecord& now = doc_->Cursor();
    // Repaint when what lies under the cursor changed, or a command draws.
    const bool changed = now.element != before.element || now.elementInstance != before.elementInstance ||
                         now.node != before.node || now.nodeInstance != before.nodeInstance ||
                         CInputRequest::Of(*doc_).IsRunning() || !(view_.GetOrigin() == origin);
    if (!(view_.GetOrigin() == origin))
        keepFitted_ = false;
    // A move changes no command's state: only the picture is redrawn (the
    // commands are brought up to date after clicks and keys).
    if (changed)
        update();
    QWidget::mouseMoveEvent(event);
}

void DocumentView::mousePressEvent(QMouseEvent* event)
{
    input_.SetClientSize(width(), height());
    const platform::DevicePoint at = PixelOf(event);
    const InputModifiers mods = ModifiersOf(event->modifiers());
    bool repaint = false;
    switch (event->button()) {
    case Qt::LeftButton: repaint = input_.OnLButtonDown(at, mods); break;
    case Qt::RightButton: repaint = input_.OnRButtonDown(at, mods); break;
    case Qt::MiddleButton: repaint = input_.OnMButtonDown(at, mods); break;
    default: break;
    }
    AfterInput(repaint);
    QWidget::mousePressEvent(event);
}

void DocumentView::mouseReleaseEvent(QMouseEvent* event)
{
    input_.SetClientSize(width(), height());
    const platform::DevicePoint at = PixelOf(event);
    const InputModifiers mods = ModifiersOf(event->modifiers());
    const double zoom = view_.GetZoom();
    if (event->button() == Qt::LeftButton) {
        AfterInput(input_.OnLButtonUp(at, mods));
    } else if (event->button() == Qt::RightButton) {
        const bool menu = input_.OnRButtonUp(at, mods);
        if (view_.GetZoom() != zoom)
            keepFitted_ = false;
        update();
        if (menu) {
            const QPoint screen = event->globalPosition().toPoint();
            // The popup's commands that the view carries out.
            if (const int command = input_.OnContextMenu({screen.x(), screen.y()}))
                (void)RunCommand(command); // a disabled item cannot be chosen
            update();
        }
    }
    QWidget::mouseReleaseEvent(event);
}

void DocumentView::wheelEvent(QWheelEvent* event)
{
    const double zoom = view_.GetZoom();
    // A touchpad sends many small turns: one step per whole notch.
    wheelRest_ += event->angleDelta().y();
    bool repaint = false;
    while (std::abs(wheelRest_) >= kWheelNotch) {
        const int notch = wheelRest_ > 0 ? kWheelNotch : -kWheelNotch;
        wheelRest_ -= notch;
        repaint = input_.OnMouseWheel(notch, ModifiersOf(event->modifiers())) || repaint;
    }
    if (view_.GetZoom() != zoom)
        keepFitted_ = false;
    AfterInput(repaint);
    event->accept();
}

void DocumentView::keyPressEvent(QKeyEvent* event)
{
    const int virtualKey = VirtualKeyOf(*event);
    const InputModifiers mods = ModifiersOf(event->modifiers());
    // The line-continuation key runs Construct > Line continuous, as its
    // menu item does (a key that is a menu key runs that menu's command).
    const COptions* options = view_.Options();
    if (options && virtualKey != 0
        && options->MatchKey(virtualKey, mods.alt ? kAltKeyFlag : 0u, mods.shift, mods.ctrl, DEF_LINECONT)) {
        event->accept();
        const int command = shell::ToInt(shell::CommandId::LineContinuous);
        if (auto* main = qobject_cast<MainWindow*>(window()))
            emit main->commandChosen(command);
        else
            AfterInput(RunCommand(command));
        return;
    }
    if (input_.OnKeyDown(virtualKey, mods))
        AfterInput(true);
    QWidget::keyPressEvent(event);
}

void DocumentView::keyReleaseEvent(QKeyEvent* event)
{
    if (!event->isAutoRepeat() && input_.OnKeyUp(VirtualKeyOf(*event), ModifiersOf(event->modifiers())))
        AfterInput(true);
    QWidget::keyReleaseEvent(event);
}

void DocumentView::focusOutEvent(QFocusEvent* event)
{
    input_.ReleaseKeys();
    QWidget::focusOutEvent(event);
}

} // namespace app
