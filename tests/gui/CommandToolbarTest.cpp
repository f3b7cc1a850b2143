// The toolbar shows its button list and takes a dropped button only in the
// editor and only when the drop's record passes its checks.
#include "gui/CommandToolbar.h"

#include "shell/CommandCatalogue.h"
#include "shell/ToolbarDragItem.h"

#include <QAction>
#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

namespace {

class CommandToolbarTest : public ::testing::Test {
protected:
    CommandToolbarTest() { catalogue.Build(); }

    // Drags a payload onto the toolbar, moves over it as a real drag does,
    // and drops it at the point: by default at the first button (or at the
    // start of an empty bar).
    bool Drop(gui::CommandToolbar& bar, const QByteArray& payload, const QString& type, QPoint at = QPoint(1, 1))
    {
        QMimeData data;
        data.setData(type, payload);
        QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&bar, &enter);
        QDragMoveEvent move(QPoint(2, 1), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&bar, &move);
        EXPECT_EQ(move.isAccepted(), enter.isAccepted()) << "moving answers as entering";
        QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&bar, &drop);
        return drop.isAccepted();
    }

    // A toolbar with the buttons of the text, shown as the window shows it.
    std::unique_ptr<gui::CommandToolbar> Shown(QStringView text)
    {
        auto bar = std::make_unique<gui::CommandToolbar>(346, QStringLiteral("Toolbar 1"), catalogue);
        bar->SetButtonsFromText(text);
        bar->show();
        QApplication::processEvents();
        return bar;
    }

    shell::CommandCatalogue catalogue;
    const QString format = QString::fromLatin1(shell::kToolbarMimeType);
};

TEST_F(CommandToolbarTest, ShowsOneButtonPerEntryAndReportsTheClickedCommand)
{
    gui::CommandToolbar bar(346, QStringLiteral("Toolbar 1"), catalogue);
    bar.SetButtonsFromText(u"57600,-1,32797");
    const auto actions = bar.actions();
    ASSERT_EQ(actions.size(), 3);
    EXPECT_FALSE(actions[0]->icon().isNull());
    EXPECT_TRUE(actions[1]->isSeparator());
    EXPECT_EQ(bar.GetButtonsText(), QStringLiteral("57600,-1,32797"));
    EXPECT_FALSE(bar.IsEmpty());

    int chosen = 0;
    QObject::connect(&bar, &gui::CommandToolbar::commandChosen, [&chosen](int id) { chosen = id; });
    actions[2]->trigger();
    EXPECT_EQ(chosen, 32797);

    bar.SetButtonsFromText(u"57600,99999,475");
    ASSERT_EQ(bar.actions().size(), 3);
    EXPECT_TRUE(bar.actions()[0]->isEnabled());
    EXPECT_FALSE(bar.actions()[1]->isEnabled()) << "a command this version does not know runs nothing";
    EXPECT_EQ(bar.GetButtonsText(), QStringLiteral("57600,99999,475")) << "and is kept in the layout";
    EXPECT_TRUE(bar.actions()[2]->isEnabled()) << "File > Import runs, though not catalogued";
    bar.actions()[2]->trigger();
    EXPECT_EQ(chosen, 475);

    bar.SetButtonsFromText(u"0");
    ASSERT_EQ(bar.actions().size(), 1);
    EXPECT_FALSE(bar.actions()[0]->isEnabled()) << "the placeholder runs nothing";
    EXPECT_TRUE(bar.IsEmpty());
}

TEST_F(CommandToolbarTest, TakesADropOnlyInTheEditorAndOnlyAWellFormedRecord)
{
    const auto editing = gui::installToolbarEditing(true);
    QByteArray trailing = shell::ToolbarDragItem{32797, 0}.Serialize();
    trailing.append('\0');
    const struct {
        const char* what;
        QByteArray payload;
        bool taken;
    } cases[] = {
        {"a catalogued command", shell::ToolbarDragItem{32797, 0}.Serialize(), true},
        {"a separator", shell::ToolbarDragItem{-1, 0}.Serialize(), true},
        {"an unknown command", shell::ToolbarDragItem{4711, 0}.Serialize(), false},
        // Offered by the editor's tree as every menu item is, though kept off the catalogue.
        {"File > Import", shell::ToolbarDragItem{475, 0}.Serialize(), true},
        {"the placeholder", shell::ToolbarDragItem{0, 0}.Serialize(), false},
        {"a negative index", shell::ToolbarDragItem{32797, -3}.Serialize(), false},
        {"a short record", shell::ToolbarDragItem{32797, 0}.Serialize().left(7), false},
        {"a record with trailing bytes", trailing, false},
    };
    for (const auto& c : cases) {
        gui::CommandToolbar bar(346, QStringLiteral("Toolbar 1"), catalogue);
        bar.SetButtonsFromText(u"57600,57601");
        EXPECT_EQ(Drop(bar, c.payload, format), c.taken) << c.what;
        EXPECT_EQ(bar.actions().size(), c.taken ? 3 : 2) << c.what;
        EXPECT_EQ(bar.Buttons().Count(), bar.actions().size()) << c.what;
    }
}

TEST_F(CommandToolbarTest, RefusesDropsOutsideTheEditorAndOfOtherData)
{
    gui::CommandToolbar bar(346, QStringLiteral("Toolbar 1"), catalogue);
    bar.SetButtonsFromText(u"57600");
    EXPECT_FALSE(Drop(bar, shell::ToolbarDragItem{32797, 0}.Serialize(), format));
    const auto editing = gui::installToolbarEditing(true);
    EXPECT_FALSE(Drop(bar, shell::ToolbarDragItem{32797, 0}.Serialize(), QStringLiteral("text/plain")));
    EXPECT_EQ(bar.GetButtonsText(), QStringLiteral("57600"));
}

TEST_F(CommandToolbarTest, ACommandDroppedOnAnEmptiedToolbarTakesThePlaceholdersPlace)
{
    const auto editing = gui::installToolbarEditing(true);
    const auto shown = Shown(u"0");
    gui::CommandToolbar& bar = *shown;
    ASSERT_TRUE(Drop(bar, shell::ToolbarDragItem{32799, 5}.Serialize(), format));
    EXPECT_EQ(bar.GetButtonsText(), QStringLiteral("32799"));
    EXPECT_FALSE(bar.IsEmpty());
    ASSERT_TRUE(Drop(bar, shell::ToolbarDragItem{-1, 0}.Serialize(), format));
    EXPECT_EQ(bar.GetButtonsText(), QStringLiteral("-1,32799")) << "dropped on the first button";
}

TEST_F(CommandToolbarTest, ACommandDroppedBehindTheLastButtonGoesToTheEnd)
{
    const auto editing = gui::installToolbarEditing(true);
    const auto shown = Shown(u"57600,57601");
    gui::CommandToolbar& bar = *shown;
    bar.resize(400, bar.height());
    QApplication::processEvents();
    const QWidget* last = bar.widgetForAction(bar.actions().back());
    ASSERT_NE(last, nullptr);
    ASSERT_LT(last->geometry().right() + 20, bar.width());
    const QPoint behind(last->geometry().right() + 10, last->geometry().center().y());
    ASSERT_TRUE(Drop(bar, shell::ToolbarDragItem{32797, 0}.Serialize(), format, behind));
    EXPECT_EQ(bar.GetButtonsText(), QStringLiteral("57600,57601,32797"));
}

// A command may stand on a toolbar more than once (dropped there again from
// the editor): every entry is a button of its own that runs the window's
// action, so the buttons and the list keep the same places.
TEST_F(CommandToolbarTest, ACommandStandingTwiceShowsTwoButtons)
{
    QAction open(QStringLiteral("Open"));
    QAction save(QStringLiteral("Save"));
    int opened = 0;
    QObject::connect(&open, &QAction::triggered, [&opened] { ++opened; });
    const auto bar = Shown(u"57601,57603,57601");
    bar->SetActionSource([&](int id) { return id == 57601 ? &open : id == 57603 ? &save : nullptr; });
    const auto actions = bar->actions();
    ASSERT_EQ(actions.size(), 3);
    auto* twin = qobject_cast<QToolButton*>(bar->widgetForAction(actions[2]));
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(twin->text(), QStringLiteral("Open"));
    twin->click();
    EXPECT_EQ(opened, 1);
    open.setEnabled(false);
    EXPECT_FALSE(twin->isEnabled()) << "it follows the action's state";
}

// While the editor is open a separator is dragged like a button, so that it
// can be moved or taken off the toolbar again: a press on it starts a drag
// of the separator from its place.
TEST_F(CommandToolbarTest, APressOnASeparatorInTheEditorDragsIt)
{
    const auto editing = gui::installToolbarEditing(true);
    const auto bar = Shown(u"57600,-1,32797");
    QWidget* separator = bar->widgetForAction(bar->actions()[1]);
    ASSERT_NE(separator, nullptr);
    const QPointF inside(1, 1);
    QMouseEvent press(QEvent::MouseButtonPress, inside, separator->mapToGlobal(inside), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(separator, &press);
    const QDrag* drag = bar->findChild<QDrag*>();
    ASSERT_NE(drag, nullptr) << "the press starts a drag";
    const auto item = shell::ToolbarDragItem::Read(drag->mimeData()->data(format), catalogue);
    ASSERT_TRUE(item.has_value());
    EXPECT_EQ(item->commandId, -1);
    EXPECT_EQ(item->buttonIndex, 1);
    QApplication::processEvents();
}

} // namespace
