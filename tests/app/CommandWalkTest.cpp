// Every menu item of both menu sets, every button of the factory toolbars
// and every item of the view's popup, through the real program offscreen:
// each runs its handler (a toggle also flips its check mark) or stands
// disabled saying that it is not available in this version. None is
// enabled and silent.
#include "app/AboutDialog.h"
#include "app/ApplicationCommands.h"
#include "app/DefaultMenu.h"
#include "app/DocumentCommands.h"
#include "app/DocumentView.h"
#include "app/FileChooser.h"
#include "app/MainWindow.h"
#include "app/MorvekXPApp.h"
#include "app/WindowFixture.h"
#include "app/WindowSteps.h"
#include "dlg/common/OneValue.h"
#include "document/MorvekDoc.h"
#include "element/Element.h"
#include "gui/CommandToolbar.h"
#include "options/KeyBinding.h"
#include "options/LanguageTable.h"
#include "options/Options.h"
#include "platform/Prompt.h"
#include "platform/Registry.h"
#include "section/Section.h"
#include "shell/CommandId.h"
#include "shell/CommandTable.h"

#include "common/StartedProgram.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace {

using shell::CommandId;
using shell::CommandRun;
using shell::CommandScope;
using shell::ToInt;

// Answers every file dialog with Cancel.
struct CancellingChooser : app::FileChooser {
    int asked = 0;
    QString Open(QWidget*, const QString&, const QString&) override { return ++asked, QString(); }
    QString Save(QWidget*, const QString&, const QString&) override { return ++asked, QString(); }
};

// Cancels every value dialog.
struct CancellingAsker : dlg::OneValueAsker {
    std::optional<QString> Ask(const dlg::OneValueRequest&) override { return std::nullopt; }
};

// Closes every modal window and popup menu a handler opens, and remembers
// the modal dialogs' object names.
class ModalCloser {
public:
    ModalCloser()
    {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
            if (QWidget* modal = QApplication::activeModalWidget()) {
                seen_.insert(modal->objectName());
                if (auto* dialog = qobject_cast<QDialog*>(modal))
                    dialog->reject();
                else
                    modal->close();
            }
        });
        timer_.start();
    }
    bool Saw(const QString& name) const { return seen_.count(name) != 0; }

private:
    QTimer timer_;
    std::set<QString> seen_;
};

// The ids of a menu's command items, depth first.
void CollectIds(const QList<QAction*>& actions, std::vector<int>& ids)
{
    for (QAction* action : actions) {
        if (QMenu* menu = action->menu())
            CollectIds(menu->actions(), ids);
        else if (!action->isSeparator() && action->data().isValid())
            ids.push_back(action->data().toInt());
    }
}

// A row that says it runs has its handler where its scope says.
bool HasHandler(const shell::CommandRow& row, int id)
{
    return row.scope == CommandScope::Application ? app::ApplicationCommands::Has(id) : app::DocumentCommands::Has(id);
}

class CommandWalk : public test::StartedProgram {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StartedProgram::SetUp());
        QApplication::processEvents();
        notAvailable_ = Translate(shell::kTextNotAvailable);
        QObject::connect(&window_, &app::MainWindow::commandRan, [this](int id) { ran_.push_back(id); });
    }

    std::vector<int> MenuIds()
    {
        std::vector<int> ids;
        CollectIds(window_.menuBar()->actions(), ids);
        return ids;
    }
    app::DocumentView* ActiveView() const
    {
        QMdiSubWindow* child = window_.Documents()->activeSubWindow();
        return child ? qobject_cast<app::DocumentView*>(child->widget()) : nullptr;
    }
    // Binds the key, without modifiers, to the hot-key slot as Options >
    // Hot Key stores it (0 unbinds) and has the options read it.
    bool BindKey(int slot, int virtualKey)
    {
        const bool written = platform::Registry::writeBinary(QStringLiteral("Keyboard"), KeyBindingName(slot),
                                                             KeyBinding{0, 0, 0, 0, virtualKey}.ToBytes());
        morvek_.GetOptions()->LoadKeyboard();
        return written;
    }
    // A new drawing in the active window, its view given the keyboard; null
    // when the window does not become active.
    app::DocumentView* NewDrawingWithTheKeyboard()
    {
        window_.NewDocument();
        window_.activateWindow();
        if (!QTest::qWaitForWindowActive(&window_))
            return nullptr;
        app::DocumentView* view = ActiveView();
        view->setFocus();
        return view;
    }
    void EnsureDrawing()
    {
        if (!ActiveView())
            window_.NewDocument();
        QApplication::processEvents();
    }

    // The command's action runs its handler (a toggle flips its check
    // mark) or is disabled with the not-available text.
    void Walk(int id, const QString& where)
    {
        SCOPED_TRACE((where + QStringLiteral(" %1").arg(id)).toStdString());
        const shell::CommandRow* row = shell::FindCommand(id);
        ASSERT_NE(row, nullptr) << "a command without a table row";
        QAction* action = window_.CommandAction(id);
        ASSERT_NE(action, nullptr);
        window_.RefreshActions();
        if (row->run == CommandRun::NotAvailable) {
            EXPECT_FALSE(action->isEnabled());
            EXPECT_EQ(action->statusTip(), notAvailable_);
            window_.statusBar()->clearMessage();
            emit window_.commandChosen(id); // as a key would
            EXPECT_EQ(window_.statusBar()->currentMessage(), notAvailable_);
            return;
        }
        EXPECT_TRUE(HasHandler(*row, id));
        // Undo and Redo stand disabled while there is no step to take.
        const app::DocumentView* view = ActiveView();
        if (const auto item = view ? view->MenuItem(id) : std::nullopt; item && !item->enabled) {
            EXPECT_FALSE(action->isEnabled());
            return;
        }
        EXPECT_TRUE(action->isEnabled()) << "disabled without saying why";
        if (id == ToInt(CommandId::Exit))
            return; // run last
        const bool checked = action->isChecked();
        ran_.clear();
        action->trigger();
        QApplication::processEvents();
        EXPECT_EQ(ran_, std::vector<int>{id}) << "enabled and silent";
        if (row->run == CommandRun::Toggle) {
            window_.RefreshActions();
            EXPECT_NE(action->isChecked(), checked);
            action->trigger(); // back as it was
        }
        if (CMorvekDoc* doc = ActiveView() ? &ActiveView()->Document() : nullptr)
            doc->SetModifiedFlag(false); // closing asks nothing
        EnsureDrawing();
    }

    CancellingChooser chooser_;
    platform::ScopedOverride<app::FileChooser*> useChooser_ = app::InstallFileChooser(chooser_);
    CancellingAsker asker_;
    platform::ScopedOverride<dlg::OneValueAsker*> useAsker_ = dlg::InstallOneValueAsker(asker_);
    std::vector<int> ran_;
    QString notAvailable_;
};

TEST_F(CommandWalk, EveryCatalogueCommandHasItsRowAndEveryRunningRowItsHandler)
{
    ASSERT_EQ(notAvailable_, QStringLiteral("Not available in this version."));
    for (const auto& [id, entry] : morvek_.GetCommandCatalogue().GetCommands()) {
        const shell::CommandRow* row = shell::FindCommand(id);
        ASSERT_NE(row, nullptr) << id;
        EXPECT_TRUE(row->catalogued) << id;
    }
    for (const shell::CommandRow& row : shell::CommandRows()) {
        const int id = shell::ToInt(row.id);
        EXPECT_EQ(row.run != CommandRun::NotAvailable, HasHandler(row, id)) << id;
        // A handler in the other table would never be reached.
        EXPECT_FALSE(row.scope == CommandScope::Application ? app::DocumentCommands::Has(id)
                                                            : app::ApplicationCommands::Has(id))
            << id;
    }
}

TEST_F(CommandWalk, StatusAndTooltipTextsShowNoAccessKeyMarks)
{
    window_.NewDocument();
    QApplication::processEvents();
    window_.RefreshActions();
    for (const shell::CommandRow& row : shell::CommandRows()) {
        const int id = shell::ToInt(row.id);
        const QAction* action = window_.CommandAction(id);
        if (!action)
            continue;
        // A '&' stays only where the wording has a literal one ("&&").
        const bool literal = (row.nameId && Translate(row.nameId).contains(QStringLiteral("&&")))
                             || (row.tooltipId && Translate(row.tooltipId).contains(QStringLiteral("&&")));
        if (literal)
            continue;
        EXPECT_FALSE(action->statusTip().contains(QLatin1Char('&'))) << id << " " << action->statusTip().toStdString();
        EXPECT_FALSE(action->toolTip().contains(QLatin1Char('&'))) << id << " " << action->toolTip().toStdString();
    }
    for (gui::CommandToolbar* bar : window_.findChildren<gui::CommandToolbar*>())
        for (const QAction* button : bar->actions())
            EXPECT_FALSE(button->toolTip().contains(QLatin1Char('&'))) << button->toolTip().toStdString();
}

TEST_F(CommandWalk, EveryMenuItemAndToolbarButtonRunsOrSaysItIsNotAvailable)
{
    ModalCloser closer;
    // Without a drawing: the drawing's commands are disabled.
    const std::vector<int> plain = MenuIds();
    ASSERT_FALSE(plain.empty());
    for (const int id : plain) {
        QAction* action = window_.CommandAction(id);
        ASSERT_NE(action, nullptr) << id;
        EXPECT_EQ(action, apptest::FindCommand(window_.menuBar()->actions(), id)) << "the menu shows the shared action";
        if (shell::FindCommand(id)->scope == CommandScope::Document) {
            EXPECT_FALSE(action->isEnabled()) << id;
        }
    }
    for (const int id : plain)
        if (id != ToInt(CommandId::FileNew))
            Walk(id, QStringLiteral("menu without a drawing"));

    // With one: the document menus, and a few figures, one of them selected.
    window_.NewDocument();
    QApplication::processEvents();
    Section& section = *ActiveView()->Document().GetDrawing().GetCurrentSection();
    section.AddLine3(0, 0, 100, 0, true, 1);
    section.AddLine3(0, 0, 0, 50, true, 1);
    (*section.begin())->SetSelection(1);
    const std::vector<int> document = MenuIds();
    EXPECT_GT(document.size(), plain.size());
    for (const int id : {475, 33007, 57604, 57664, 387, 455, 248, 466, 486})
        EXPECT_NE(std::find(document.begin(), document.end(), id), document.end()) << id << " is in the menus";
    for (const int id : document)
        Walk(id, QStringLiteral("document menu"));
    EXPECT_TRUE(closer.Saw(QStringLiteral("AboutDialog")));

    // The factory toolbars show the same actions.
    for (const CommandId bar : {CommandId::MainToolbar, CommandId::ConstructToolbar}) {
        for (QAction* button : window_.Toolbar(bar)->actions()) {
            if (button->isSeparator())
                continue;
            const int id = button->data().toInt();
            EXPECT_EQ(button, window_.CommandAction(id)) << id;
            Walk(id, QStringLiteral("toolbar"));
        }
    }

    // Exit closes the program.
    QApplication::processEvents();
    window_.CommandAction(ToInt(CommandId::Exit))->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(window_.isVisible());
}

TEST_F(CommandWalk, UseSecondaryRelativityIsOnAtStartAndToggles)
{
    window_.NewDocument();
    QAction* relativity = window_.CommandAction(362);
    window_.RefreshActions();
    EXPECT_TRUE(morvek_.UseSecondaryRelativity());
    EXPECT_TRUE(relativity->isChecked());
    relativity->trigger();
    EXPECT_FALSE(morvek_.UseSecondaryRelativity());
    EXPECT_FALSE(relativity->isChecked());
    relativity->trigger();
    EXPECT_TRUE(morvek_.UseSecondaryRelativity());
}

TEST_F(CommandWalk, AboutShowsThePictureTheVersionAndTheBuildDate)
{
    const QString oldVersion = QCoreApplication::applicationVersion();
    QCoreApplication::setApplicationVersion(QStringLiteral("9.8.7"));
    app::AboutDialog about(&window_);
    QCoreApplication::setApplicationVersion(oldVersion);
    const auto* version = about.findChild<QLabel*>(QStringLiteral("AboutVersion"));
    const auto* built = about.findChild<QLabel*>(QStringLiteral("AboutBuilt"));
    const auto* picture = about.findChild<QLabel*>(QStringLiteral("AboutPicture"));
    ASSERT_TRUE(version && built && picture);
    EXPECT_EQ(version->text(), QStringLiteral("Version 9.8.7"));
    // The dialog's own translation unit may be built on another day than this test.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Built on [A-Z][a-z]{2} [ 123][0-9] [0-9]{4}$"))
                    .match(built->text())
                    .hasMatch())
        << built->text().toStdString();
    EXPECT_FALSE(picture->pixmap().isNull());
    QTimer::singleShot(0, &about, &QDialog::accept); // OK
    EXPECT_EQ(about.exec(), QDialog::Accepted);
}

// A disabled item of an open menu says why in the status bar when the
// mouse rests on it.
TEST_F(CommandWalk, HoveringADisabledMenuItemShowsWhyInTheStatusBar)
{
    window_.NewDocument();
    QApplication::processEvents();
    QAction* area = window_.CommandAction(387);
    QMenu* debug = nullptr;
    for (QAction* top : window_.menuBar()->actions())
        if (top->menu() && top->menu()->actions().contains(area))
            debug = top->menu();
    ASSERT_NE(debug, nullptr);
    debug->popup(QPoint(10, 10));
    QApplication::processEvents();
    window_.statusBar()->clearMessage();
    QTest::mouseMove(debug, debug->actionGeometry(area).center());
    QApplication::processEvents();
    EXPECT_EQ(window_.statusBar()->currentMessage(), notAvailable_);
    debug->close();
}

// Debug > Bobst wood opened a die-board form that kept nothing typed into it
// and whose Delete wood did nothing; like the other Debug items it now stands
// greyed and says that it is not available, and no form opens.
TEST_F(CommandWalk, DebugBobstWoodOpensNoFormThatKeepsNothing)
{
    window_.NewDocument();
    QApplication::processEvents();
    window_.RefreshActions();
    const int id = ToInt(CommandId::DebugBobstWood);
    const QAction* action = window_.CommandAction(id);
    ASSERT_NE(action, nullptr);
    EXPECT_FALSE(action->isEnabled());
    EXPECT_EQ(action->statusTip(), notAvailable_);
    bool formShown = false;
    QTimer::singleShot(0, [&formShown] {
        if (QWidget* form = QApplication::activeModalWidget()) {
            formShown = true;
            form->close();
        }
    });
    window_.statusBar()->clearMessage();
    emit window_.commandChosen(id); // as a key would
    QApplication::processEvents();
    EXPECT_FALSE(formShown);
    EXPECT_EQ(window_.statusBar()->currentMessage(), notAvailable_);
}

// The popup over two selected lines: each item runs or says why not;
// Change Bridge Length gives the selected lines the typed bridge width.
TEST_F(CommandWalk, PopupItemsRunOrSayWhyNot)
{
    window_.NewDocument();
    window_.resize(900, 700);
    QApplication::processEvents();
    app::DocumentView* view = ActiveView();
    Section& section = *view->Document().GetDrawing().GetCurrentSection();
    section.AddLine3(0, 0, 100, 0, true, 1);
    section.AddLine3(0, 10, 100, 10, true, 1);
    std::vector<CElement*> lines;
    for (CElement* e : section) {
        e->SetSelection(1);
        lines.push_back(e);
    }
    ASSERT_EQ(lines.size(), 2u);
    view->RunCommand(32771); // fitted: the line crosses the view
    QApplication::processEvents();

    struct Typed : dlg::OneValueAsker {
        std::optional<QString> Ask(const dlg::OneValueRequest&) override { return QStringLiteral("4.5"); }
    } typed;
    const auto useTyped = dlg::InstallOneValueAsker(typed);

    // Right-click away from the line: the popup of the selection.
    std::vector<int> shown;
    bool checked = false;
    QTimer::singleShot(50, [&] {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(popup, nullptr);
        checked = true;
        QAction* change = nullptr;
        for (QAction* item : popup->actions()) {
            const int id = item->data().toInt();
            shown.push_back(id);
            EXPECT_EQ(item, window_.CommandAction(id)) << id;
            const shell::CommandRow* row = shell::FindCommand(id);
            ASSERT_NE(row, nullptr) << id;
            if (row->run == CommandRun::NotAvailable) {
                EXPECT_FALSE(item->isEnabled()) << id;
                EXPECT_EQ(item->statusTip(), notAvailable_) << id;
            } else {
                EXPECT_TRUE(item->isEnabled()) << id;
                EXPECT_TRUE(app::DocumentCommands::Has(id)) << id;
            }
            if (id == 33012)
                change = item;
        }
        ASSERT_NE(change, nullptr);
        popup->setActiveAction(change);
        QTest::keyClick(popup, Qt::Key_Return);
    });
    const QPoint away(view->width() / 2, view->height() / 8);
    QTest::mouseMove(view, away);
    QTest::mousePress(view, Qt::RightButton, Qt::NoModifier, away);
    QTest::mouseRelease(view, Qt::RightButton, Qt::NoModifier, away);
    QApplication::processEvents();
    ASSERT_TRUE(checked);
    EXPECT_NE(std::find(shown.begin(), shown.end(), 164), shown.end()) << "Properties is offered";
    // The change puts edited copies into the lines' slots (the lines as they
    // were stay in its undo step).
    lines.clear();
    for (CElement* e : section)
        lines.push_back(e);
    ASSERT_EQ(lines.size(), 2u);
    for (const CElement* line : lines) {
        EXPECT_NEAR(line->GetAutoWidth(), 4.5, 1e-9);
        EXPECT_EQ(line->GetBridgeMode(), 1);
    }
    EXPECT_TRUE(view->Document().IsModified()) << "changed bridges are saved before closing";
    view->Document().SetModifiedFlag(false);
}

// A key the user bound as a hot key of the drawing (here Space, or Tab, as
// the free-point key) goes to the drawing, not to the command whose key it
// is too (View > Center), nor to the focus chain (Tab).
TEST_F(CommandWalk, AKeyBoundAsHotKeyStaysWithTheDrawing)
{
    const struct {
        int virtualKey;
        Qt::Key key;
    } cases[] = {{0x20, Qt::Key_Space}, {0x09, Qt::Key_Tab}};
    for (const auto& c : cases) {
        ASSERT_TRUE(BindKey(DEF_FREEPOINT, c.virtualKey));
        app::DocumentView* view = NewDrawingWithTheKeyboard();
        ASSERT_NE(view, nullptr);
        window_.CommandAction(32797)->trigger();
        const QString firstPoint = window_.MessageText()->text();
        QTest::mouseMove(view, QPoint(view->width() / 3, view->height() / 3));
        ran_.clear();
        QTest::keyClick(view, c.key);
        QApplication::processEvents();
        EXPECT_TRUE(ran_.empty()) << "View > Center did not run " << c.virtualKey;
        EXPECT_NE(window_.MessageText()->text(), firstPoint) << "the line took its first point " << c.virtualKey;
        EXPECT_TRUE(view->hasFocus()) << c.virtualKey;
    }
    ASSERT_TRUE(BindKey(DEF_FREEPOINT, 0));
}

// A point key is the drawing's only while a point is asked for: with no
// command running the drawing does nothing with it, so the command whose key
// it is too still runs (Space, View > Center).
TEST_F(CommandWalk, APointKeyRunsItsMenuCommandWhileNoPointIsAsked)
{
    constexpr int kVirtualSpace = 0x20;
    ASSERT_TRUE(BindKey(DEF_MID, kVirtualSpace));
    app::DocumentView* view = NewDrawingWithTheKeyboard();
    ASSERT_NE(view, nullptr);
    ran_.clear();
    QTest::keyClick(view, Qt::Key_Space);
    QApplication::processEvents();
    EXPECT_EQ(ran_, std::vector<int>{ToInt(CommandId::Center)});

    window_.CommandAction(32797)->trigger(); // a line: its first point is asked for
    ran_.clear();
    QTest::keyClick(view, Qt::Key_Space);
    QApplication::processEvents();
    EXPECT_TRUE(ran_.empty()) << "the drawing takes the key while a point is asked for";
    ASSERT_TRUE(BindKey(DEF_MID, 0));
}

// The drawing answers no key bound to Pan or to the line continuation: such
// a key still runs the command whose key it is (Space, View > Center).
TEST_F(CommandWalk, AKeyBoundToPanOrTheLineContinuationStillRunsItsCommand)
{
    constexpr int kVirtualSpace = 0x20;
    window_.NewDocument();
    window_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    app::DocumentView* view = ActiveView();
    for (const int slot : {int(SHOW_PAN), int(DEF_LINECONT)}) {
        ASSERT_TRUE(platform::Registry::writeBinary(QStringLiteral("Keyboard"), KeyBindingName(slot),
                                                    KeyBinding{0, 0, 0, 0, kVirtualSpace}.ToBytes()));
        morvek_.GetOptions()->LoadKeyboard();
        view->setFocus();
        ran_.clear();
        QTest::keyClick(view, Qt::Key_Space);
        QApplication::processEvents();
        EXPECT_EQ(ran_, std::vector<int>{ToInt(CommandId::Center)}) << KeyBindingName(slot).toStdString();
        ASSERT_TRUE(platform::Registry::writeBinary(QStringLiteral("Keyboard"), KeyBindingName(slot),
                                                    KeyBinding{}.ToBytes()));
    }
}

// Keys bound to Pan and to the line continuation that are no menu's key:
// the line-continuation key runs Construct > Line continuous as its menu
// item does, and a left drag with the Pan key held pans as one with Ctrl.
TEST_F(CommandWalk, ThePanAndLineContinuationKeysDoWhatTheyAreBoundFor)
{
    constexpr int kVirtualF11 = 0x7A;
    constexpr int kVirtualF12 = 0x7B;
    ASSERT_TRUE(BindKey(DEF_LINECONT, kVirtualF11));
    ASSERT_TRUE(BindKey(SHOW_PAN, kVirtualF12));
    app::DocumentView* view = NewDrawingWithTheKeyboard();
    ASSERT_NE(view, nullptr);
    const auto drag = [view](QPoint from, QPoint to) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(from), QPointF(view->mapToGlobal(from)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &press);
        QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(view->mapToGlobal(to)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(to), QPointF(view->mapToGlobal(to)), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view, &release);
    };

    const platform::DevicePoint before = view->View().GetOrigin();
    QTest::keyPress(view, Qt::Key_F12);
    drag({300, 200}, {340, 170});
    QTest::keyRelease(view, Qt::Key_F12);
    const platform::DevicePoint panned = view->View().GetOrigin();
    EXPECT_EQ(std::abs(panned.x - before.x), 40);
    EXPECT_EQ(std::abs(panned.y - before.y), 30);
    drag({300, 200}, {340, 170}); // the key let go: a box selection
    EXPECT_EQ(view->View().GetOrigin(), panned);

    ran_.clear();
    QTest::keyClick(view, Qt::Key_F11);
    QApplication::processEvents();
    EXPECT_EQ(ran_, std::vector<int>{ToInt(CommandId::LineContinuous)});
    const QString prompt = window_.MessageText()->text();
    EXPECT_FALSE(prompt.isEmpty()) << "the line waits for its first point";
    ASSERT_TRUE(BindKey(DEF_LINECONT, 0));
    ASSERT_TRUE(BindKey(SHOW_PAN, 0));
}

} // namespace
