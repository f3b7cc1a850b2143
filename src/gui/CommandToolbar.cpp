/*
 * Turns the toolbar's button list into Qt actions and handles the editor's drag gestures on them.
 * Each change to the list or the action source goes through ShowButtons, which drops the toolbar's
 * own actions, rebuilds them, and installs this object as event filter on every button widget.
 * While editing is on, a left press therefore starts a drag instead of a click. Drops are vetted
 * by Answer and read back through ToolbarDragItem; a move, copy or removal edits buttons_ and
 * rebuilds the bar. inside_ is shared between StartDrag and the drag handlers to tell a release
 * off the bar from one over it.
 */
#include "gui/CommandToolbar.h"

#include "gui/ToolbarImages.h"
#include "options/LanguageTable.h"
#include "shell/CommandCatalogue.h"
#include "shell/CommandTable.h"
#include "shell/MenuLabel.h"
#include "shell/ToolbarDragItem.h"

#include <QAction>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QToolButton>

#include <algorithm>

namespace gui {
namespace {

// Read by every toolbar; false until installToolbarEditing overrides it for a scope.
constinit platform::Current<bool> g_editing{false};

QString MimeType()
{
    return QString::fromLatin1(shell::kToolbarMimeType);
}

} // namespace

bool ToolbarEditing()
{
    return g_editing.Get();
}

platform::ScopedOverride<bool> installToolbarEditing(bool editing)
{
    return g_editing.Override(editing);
}

CommandToolbar::CommandToolbar(int barId, const QString& title, const shell::CommandCatalogue& catalogue,
                               QWidget* parent)
    : QToolBar(title, parent), barId_(barId), catalogue_(catalogue)
{
    setObjectName(QStringLiteral("Toolbar%1").arg(barId));
    setIconSize(QSize(16, 16));
    setAcceptDrops(true);
    // Shared actions have another parent and fail the first test, so they report through their
    // owner; a data value of zero or less emits nothing.
    connect(this, &QToolBar::actionTriggered, this, [this](QAction* action) {
        if (action->parent() == this && action->data().toInt() > 0)
            emit commandChosen(action->data().toInt());
    });
}

void CommandToolbar::SetButtons(const shell::ToolbarButtons& buttons)
{
    buttons_ = buttons;
    ShowButtons();
}

void CommandToolbar::SetButtonsFromText(QStringView text)
{
    buttons_.SetButtonsFromText(text);
    ShowButtons();
}

void CommandToolbar::SetActionSource(ActionSource source)
{
    actionSource_ = std::move(source);
    ShowButtons();
}

void CommandToolbar::ShowButtons()
{
    // The toolbar's own actions go with the buttons; shared ones stay.
    for (QAction* old : actions()) {
        // Removal takes the action out of actions() at once, while deletion waits for the event
        // loop, since ShowButtons runs from within this toolbar's own drop and drag handling.
        removeAction(old);
        if (old->parent() == this)
            old->deleteLater();
    }
    for (int i = 0; i < buttons_.Count(); ++i) {
        const shell::ButtonFace face = buttons_.Face(i, catalogue_);
        if (face.separator) {
            // Dragged in the editor like a button, so that it can be moved or taken off again.
            if (QWidget* line = widgetForAction(addSeparator()))
                line->installEventFilter(this);
            continue;
        }
        // The placeholder never asks the source, and a source answering null falls through to an
        // own action below.
        QAction* shared = actionSource_ && face.commandId != shell::kPlaceholderId ? actionSource_(face.commandId)
                                                                                    : nullptr;
        if (shared) {
            QAction* shown = shared;
            if (actions().contains(shared)) {
                // The command stands here already, and a widget holds an action once: this
                // button shows and runs the same action, so the buttons keep the list's places.
                auto* twin = new QToolButton(this);
                twin->setDefaultAction(shared);
                twin->setAutoRaise(true);
                twin->setIconSize(iconSize());
                twin->setToolButtonStyle(toolButtonStyle());
                shown = addWidget(twin);
            } else {
                addAction(shared);
            }
            if (QWidget* button = widgetForAction(shown))
                button->installEventFilter(this);
            continue;
        }
        QAction* action = addAction(QString());
        action->setData(face.commandId);
        if (face.commandId == shell::kPlaceholderId) {
            action->setEnabled(false); // keeps an emptied toolbar in existence
        } else {
            // A command from another version's layout: shown, kept, but it runs nothing here.
            const int nameId = shell::CommandNameId(face.commandId);
            // Enabled only when the command has a name or the catalogue holds it; otherwise its
            // number stands as the label.
            action->setEnabled(nameId != 0 || catalogue_.Contains(face.commandId));
            const QString label = nameId ? Translate(nameId) : QString::number(face.commandId);
            const QString name = shell::WithoutMnemonics(label);
            action->setText(label);
            action->setToolTip(name);
            action->setIcon(ToolbarImage(face.imageIndex, name));
        }
        if (QWidget* button = widgetForAction(action))
            button->installEventFilter(this);
    }
}

// Indexes into actions() match positions in buttons_, since each entry adds exactly one action.
// Example on a horizontal bar: a button at x 0 to 19 widens to right edge 20, and the next starts
// at 22; a point at x 21 is in neither, lies past the first, and returns 1.
int CommandToolbar::ButtonIndexAt(QPoint pos) const
{
    const QList<QAction*> list = actions();
    int behind = 0; // the place after the last button shown before the point
    for (int i = 0; i < list.size(); ++i) {
        const QWidget* button = widgetForAction(list[i]);
        if (!button || !button->isVisible())
            continue;
        const QRect area = button->geometry().adjusted(0, 0, 1, 1);
        if (area.contains(pos))
            return i;
        if (orientation() == Qt::Horizontal ? pos.x() > area.right() : pos.y() > area.bottom())
            behind = i + 1;
    }
    return behind;
}

// Move for a drag started on this bar, copy for one from another toolbar; any drag while editing
// is off or without the toolbar format is refused.
Qt::DropAction CommandToolbar::Answer(const QDropEvent& event) const
{
    if (!ToolbarEditing() || !event.mimeData()->hasFormat(MimeType()))
        return Qt::IgnoreAction;
    return event.source() == this ? Qt::MoveAction : Qt::CopyAction;
}

void CommandToolbar::AnswerDrag(QDragMoveEvent& event)
{
    // Entering again after a leave clears the off-bar state, so a release back over the bar does
    // not remove the button.
    inside_ = true;
    const Qt::DropAction answer = Answer(event);
    if (answer == Qt::IgnoreAction) {
        event.ignore();
        return;
    }
    event.setDropAction(answer);
    event.accept();
}

void CommandToolbar::dragEnterEvent(QDragEnterEvent* event)
{
    AnswerDrag(*event);
}

void CommandToolbar::dragMoveEvent(QDragMoveEvent* event)
{
    AnswerDrag(*event);
}

void CommandToolbar::dragLeaveEvent(QDragLeaveEvent* event)
{
    // StartDrag reads this after exec returns to decide whether the button was dragged off.
    inside_ = false;
    event->accept();
}

void CommandToolbar::dropEvent(QDropEvent* event)
{
    const Qt::DropAction answer = Answer(*event);
    const auto item =
        answer == Qt::IgnoreAction ? std::nullopt
                                   : shell::ToolbarDragItem::Read(event->mimeData()->data(MimeType()), catalogue_);
    if (!item) {
        event->ignore();
        return;
    }
    const int target = ButtonIndexAt(event->position().toPoint());
    if (answer == Qt::MoveAction) {
        // A target behind the last button equals Count, so it is clamped to the last position.
        if (buttons_.MoveButton(item->buttonIndex, std::min(target, buttons_.Count() - 1)))
            ShowButtons();
    } else {
        (void)buttons_.CopyDropped(item->commandId, target); // shown again below, wherever it went
        ShowButtons();
    }
    event->setDropAction(answer);
    event->accept();
}

bool CommandToolbar::eventFilter(QObject* watched, QEvent* event)
{
    if (!ToolbarEditing())
        return QToolBar::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonDblClick)
        return true; // the editor is open: nothing runs
    // The press is swallowed, so the button's action does not trigger; the widget's place in
    // actions() is its index in the list.
    if (event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        const QList<QAction*> list = actions();
        for (int i = 0; i < list.size(); ++i) {
            if (widgetForAction(list[i]) == watched) {
                StartDrag(i);
                return true;
            }
        }
    }
    return QToolBar::eventFilter(watched, event);
}

void CommandToolbar::StartDrag(int index)
{
    // Placeholders are never dragged, so the button that keeps an emptied toolbar in existence
    // cannot be moved or removed.
    const int id = buttons_.Ids()[static_cast<std::size_t>(index)];
    if (id == shell::kPlaceholderId)
        return;
    auto* payload = new QMimeData;
    payload->setData(MimeType(), shell::ToolbarDragItem{id, index}.Serialize());
    auto* drag = new QDrag(this);
    drag->setMimeData(payload);
    // Starts true so that a drag released without ever leaving this bar is not taken as dragged
    // off; exec returns only when the drag ends.
    inside_ = true;
    // Let go where no toolbar takes it: the button is dragged off.
    if (drag->exec(Qt::CopyAction | Qt::MoveAction) == Qt::IgnoreAction && !inside_) {
        if (buttons_.RemoveDragged(index))
            ShowButtons();
    }
}

} // namespace gui
