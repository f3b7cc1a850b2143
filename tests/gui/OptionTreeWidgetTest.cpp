// The property grid on screen: mouse and keys reach the model through the
// real widget, an editor opens over a value and commits into its row, a path
// row asks the installed chooser, and the dialog keeps its minimum size.
#include "gui/OptionTreeDlg.h"

#include "options/PathChooser.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using gui::COptionTree;
using gui::COptionTreeItem;

struct Grid {
    gui::OptionTreeWidget widget;
    COptionTreeItem* general;
    gui::COptionTreeItemComboBox* policy;
    gui::COptionTreeItemFile* folder;
    Grid()
    {
        COptionTree& tree = widget.Tree();
        general = tree.Insert(new COptionTreeItem);
        general->SetLabelText(QStringLiteral("General"));
        policy = tree.Insert(new gui::COptionTreeItemComboBox, general);
        policy->SetLabelText(QStringLiteral("Policy"));
        policy->AddEntry(QStringLiteral("ask"), 0);
        policy->AddEntry(QStringLiteral("fixed directory"), 2);
        policy->SelectData(0);
        folder = tree.Insert(new gui::COptionTreeItemFile, general);
        folder->SetLabelText(QStringLiteral("Output directory"));
        folder->Setup(QString(), {}, gui::COptionTreeItemFile::kFolder | gui::COptionTreeItemFile::kFullPath);
        tree.ExpandAllItems();
        tree.SetNotify(true);
        widget.resize(300, 250);
        widget.show();
        QApplication::processEvents();
    }
    QWidget* list() { return widget.List(); }
    QPoint valueOf(const COptionTreeItem* item) { return {220, item->Y() + 10}; }
    // Text rows added under "General", more than the list shows at once for 12.
    std::vector<gui::COptionTreeItemEdit*> addEdits(int count)
    {
        std::vector<gui::COptionTreeItemEdit*> rows;
        for (int i = 0; i < count; ++i)
            rows.push_back(widget.Tree().Insert(new gui::COptionTreeItemEdit, general));
        QApplication::processEvents();
        return rows;
    }
    // From here on, every ItemChanged is counted in changes.
    void countChanges()
    {
        QObject::connect(&widget.Tree(), &COptionTree::notify,
                         [this](gui::OptionTreeNotify code, COptionTreeItem*, bool*) {
                             changes += code == gui::OptionTreeNotify::ItemChanged;
                         });
    }
    int changes = 0;
};

TEST(OptionTreeWidget, DividerDragAndDoubleClickThroughTheMouse)
{
    Grid g;
    ASSERT_EQ(g.widget.Tree().ClientSize(), QSize(300, 200)) << "the pane takes 50";
    const int rowY = g.policy->Y() + 10;
    QTest::mousePress(g.list(), Qt::LeftButton, {}, QPoint(150, rowY));
    QTest::mouseMove(g.list(), QPoint(30, rowY));
    QTest::mouseRelease(g.list(), Qt::LeftButton, {}, QPoint(30, rowY));
    EXPECT_EQ(g.widget.Tree().GetColumnWidth(), 41);

    QTest::mouseDClick(g.list(), Qt::LeftButton, {}, QPoint(41, rowY));
    const int widest = g.list()->fontMetrics().horizontalAdvance(QStringLiteral("Output directory"));
    EXPECT_EQ(g.widget.Tree().GetColumnWidth(), 21 + widest + 5);
}

TEST(OptionTreeWidget, ComboEditorCommitsWhenAnotherRowIsClicked)
{
    Grid g;
    int changed = 0;
    QObject::connect(&g.widget.Tree(), &COptionTree::notify, [&changed](gui::OptionTreeNotify code, COptionTreeItem*, bool*) {
        changed += code == gui::OptionTreeNotify::ItemChanged;
    });
    QTest::mouseClick(g.list(), Qt::LeftButton, {}, g.valueOf(g.policy));
    auto* box = qobject_cast<QComboBox*>(g.widget.List()->Editor());
    ASSERT_NE(box, nullptr);
    box->setCurrentIndex(1);
    emit box->activated(1);
    QTest::mouseClick(g.list(), Qt::LeftButton, {}, QPoint(60, g.folder->Y() + 10));
    EXPECT_EQ(g.widget.List()->Editor(), nullptr);
    EXPECT_EQ(g.policy->ValueText(), QStringLiteral("fixed directory"));
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(g.widget.InfoTitle(), QStringLiteral("Output directory"));
}

TEST(OptionTreeWidget, FolderRowStartsAtHomeAndKeepsItsPathOnCancel)
{
    Grid g;
    ScriptedPathChooser chooser;
    const auto use = installPathChooser(chooser);
    chooser.push(QStringLiteral("/data/"));
    chooser.push(std::nullopt);
    QTest::mouseClick(g.list(), Qt::LeftButton, {}, g.valueOf(g.folder));
    EXPECT_EQ(g.folder->GetPath(), QStringLiteral("/data/"));
    QTest::mouseClick(g.list(), Qt::LeftButton, {}, QPoint(60, g.policy->Y() + 10));
    QTest::mouseClick(g.list(), Qt::LeftButton, {}, g.valueOf(g.folder));
    EXPECT_EQ(g.folder->GetPath(), QStringLiteral("/data/"));
    ASSERT_EQ(chooser.starts().size(), 2);
    EXPECT_EQ(chooser.starts()[0], QDir::homePath());
    EXPECT_EQ(chooser.starts()[1], QStringLiteral("/data/"));
}

TEST(OptionTreeWidget, KeysMoveTheFocusAndThePaneFollows)
{
    Grid g;
    g.list()->setFocus();
    QTest::keyClick(g.list(), Qt::Key_Up);
    EXPECT_EQ(g.widget.Tree().GetFocusedItem(), g.folder);
    QTest::keyClick(g.list(), Qt::Key_Home);
    EXPECT_EQ(g.widget.InfoTitle(), QStringLiteral("General"));
}

// The Part's vetoes and key rules hold on the real widget: a read-only value
// tells PropertyClick and opens nothing, a vetoed ItemExpanding keeps every
// row under clicks, Left and Right, Left on a leaf moves up and Return on a
// category opens nothing; collapsing the focused row's parent, once allowed,
// tells SelectionChanged with no row.
TEST(OptionTreeWidget, ClicksAndKeysKeepTheModelsRulesAndVetoes)
{
    Grid g;
    std::vector<gui::OptionTreeNotify> seen;
    COptionTreeItem* lastItem = nullptr;
    bool veto = true;
    QObject::connect(&g.widget.Tree(), &COptionTree::notify,
                     [&](gui::OptionTreeNotify code, COptionTreeItem* item, bool* cancel) {
                         seen.push_back(code);
                         lastItem = item;
                         if (code == gui::OptionTreeNotify::ItemExpanding && cancel)
                             *cancel = veto;
                     });
    const auto count = [&seen](gui::OptionTreeNotify code) { return std::count(seen.begin(), seen.end(), code); };
    g.policy->SetReadOnly(true);
    QTest::mouseClick(g.list(), Qt::LeftButton, {}, g.valueOf(g.policy));
    EXPECT_EQ(count(gui::OptionTreeNotify::PropertyClick), 1);
    EXPECT_EQ(g.widget.List()->Editor(), nullptr);

    QTest::mouseClick(g.list(), Qt::LeftButton, {}, g.general->ExpandBox().center());
    QTest::mouseDClick(g.list(), Qt::LeftButton, {}, QPoint(60, g.general->Y() + 10));
    g.list()->setFocus();
    g.widget.Tree().SetFocusedItem(g.general);
    QTest::keyClick(g.list(), Qt::Key_Left);
    QTest::keyClick(g.list(), Qt::Key_Right);
    EXPECT_TRUE(g.general->IsExpanded());
    EXPECT_EQ(g.widget.Tree().ShownRows().size(), 3u);
    EXPECT_GE(count(gui::OptionTreeNotify::ItemExpanding), 3);

    g.widget.Tree().SetFocusedItem(g.folder);
    QTest::keyClick(g.list(), Qt::Key_Left);
    EXPECT_EQ(g.widget.Tree().GetFocusedItem(), g.policy) << "Left on a leaf acts as Up";
    g.widget.Tree().SetFocusedItem(g.general);
    QTest::keyClick(g.list(), Qt::Key_Return);
    EXPECT_EQ(g.widget.List()->Editor(), nullptr) << "Return on a category opens nothing";

    veto = false;
    QTest::mouseClick(g.list(), Qt::LeftButton, {}, QPoint(60, g.folder->Y() + 10));
    ASSERT_EQ(g.widget.Tree().GetFocusedItem(), g.folder);
    QTest::mouseClick(g.list(), Qt::LeftButton, {}, g.general->ExpandBox().center());
    EXPECT_FALSE(g.general->IsExpanded());
    EXPECT_EQ(g.widget.Tree().GetFocusedItem(), nullptr);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), gui::OptionTreeNotify::SelectionChanged);
    EXPECT_EQ(lastItem, nullptr);
}

// A spinner row "Offset X" at 5 from 0 to the maximum, its field opened by a click.
gui::COptionTreeItemSpinner* OpenSpinner(Grid& g, double maximum)
{
    auto* spin = g.widget.Tree().Insert(new gui::COptionTreeItemSpinner, g.general);
    spin->SetLabelText(QStringLiteral("Offset X"));
    spin->Setup(gui::COptionTreeItemSpinner::kTyping, 5, 0, maximum);
    QApplication::processEvents();
    QTest::mouseClick(g.list(), Qt::LeftButton, {}, g.valueOf(spin));
    return spin;
}

// Up and Down in a spinner's number field step its value, as the arrows do;
// they neither move the grid's focus nor leave the value behind.
TEST(OptionTreeWidget, ArrowKeysInASpinnerFieldStepItsValue)
{
    Grid g;
    gui::COptionTreeItemSpinner* spin = OpenSpinner(g, 6);
    ASSERT_NE(g.widget.List()->Editor(), nullptr);
    auto* field = g.widget.List()->Editor()->findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    QTest::keyClick(field, Qt::Key_Up);
    QTest::keyClick(field, Qt::Key_Up);
    EXPECT_EQ(spin->GetText(), QStringLiteral("6")) << "the maximum holds";
    EXPECT_EQ(field->text(), QStringLiteral("6"));
    QTest::keyClick(field, Qt::Key_Down);
    EXPECT_EQ(spin->GetText(), QStringLiteral("5"));
    EXPECT_EQ(g.widget.Tree().GetFocusedItem(), spin);
}

// Pressing an arrow steps the value at once, as a held arrow then goes on
// doing; letting it go adds no step of its own.
TEST(OptionTreeWidget, PressingASpinnerArrowStepsAtOnce)
{
    Grid g;
    gui::COptionTreeItemSpinner* spin = OpenSpinner(g, 100);
    ASSERT_NE(g.widget.List()->Editor(), nullptr);
    const auto arrows = g.widget.List()->Editor()->findChildren<QToolButton*>();
    ASSERT_EQ(arrows.size(), 2);
    QToolButton* up = arrows[0]->arrowType() == Qt::UpArrow ? arrows[0] : arrows[1];
    QTest::mousePress(up, Qt::LeftButton);
    EXPECT_EQ(spin->GetText(), QStringLiteral("6"));
    QTest::mouseRelease(up, Qt::LeftButton);
    EXPECT_EQ(spin->GetText(), QStringLiteral("6"));
}

// Return in a single-line field ends the edit once: the typed text is kept,
// ItemChanged is told once and the field does not open again.
TEST(OptionTreeWidget, ReturnInAnEditFieldEndsTheEditOnce)
{
    Grid g;
    gui::COptionTreeItemEdit* edit = g.addEdits(1).front();
    g.countChanges();
    QTest::mouseClick(g.list(), Qt::LeftButton, {}, g.valueOf(edit));
    auto* field = qobject_cast<QLineEdit*>(g.widget.List()->Editor());
    ASSERT_NE(field, nullptr);
    QTest::keyClicks(field, QStringLiteral("die 7"));
    QTest::keyClick(field, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(g.widget.List()->Editor(), nullptr);
    EXPECT_EQ(edit->GetText(), QStringLiteral("die 7"));
    EXPECT_EQ(g.changes, 1);
}

// Rows taller than the list get a scroll bar beside it; dragging it scrolls
// the rows, and it goes again once they fit.
TEST(OptionTreeWidget, ScrollBarAppearsForTallRowsAndScrollsThem)
{
    Grid g;
    auto* bar = g.widget.findChild<QScrollBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->isVisible()) << "three rows fit";
    const auto added = g.addEdits(12);
    ASSERT_TRUE(bar->isVisible());
    EXPECT_EQ(g.list()->width() + bar->width(), 300);
    EXPECT_EQ(g.widget.Tree().ClientSize().width(), g.list()->width());
    const int page = g.list()->height() + 1;
    EXPECT_EQ(bar->maximum(), 15 * 21 - page);
    bar->setValue(bar->maximum());
    EXPECT_EQ(g.widget.Tree().GetScrollOffset(), 15 * 21 - page);
    g.widget.Tree().Wheel(120);
    EXPECT_EQ(bar->value(), 15 * 21 - page - 21) << "the bar follows the rows";
    for (COptionTreeItem* row : added)
        g.widget.Tree().DeleteItem(row);
    QApplication::processEvents();
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(g.list()->width(), 300);
}

// The wheel over a grid that scrolls ends an open edit first, so the field
// never stays behind over a row it does not belong to.
TEST(OptionTreeWidget, WheelEndsAnOpenEditBeforeScrolling)
{
    Grid g;
    const auto rows = g.addEdits(12);
    g.countChanges();
    QTest::mouseClick(g.list(), Qt::LeftButton, {}, g.valueOf(rows[0]));
    auto* field = qobject_cast<QLineEdit*>(g.widget.List()->Editor());
    ASSERT_NE(field, nullptr);
    QTest::keyClicks(field, QStringLiteral("42"));
    QWheelEvent wheel(QPointF(20, 20), g.list()->mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(g.list(), &wheel);
    QApplication::processEvents();
    EXPECT_EQ(g.widget.Tree().GetScrollOffset(), 21);
    EXPECT_EQ(g.widget.List()->Editor(), nullptr);
    EXPECT_EQ(rows[0]->GetText(), QStringLiteral("42"));
    EXPECT_EQ(g.changes, 1);
}

// A click on the value of a row cut off at the bottom scrolls the row into
// view, and its field opens over the row where it then stands.
TEST(OptionTreeWidget, FieldOfARowScrolledIntoViewSitsOnThatRow)
{
    Grid g;
    const auto rows = g.addEdits(12);
    const int height = g.list()->height();
    gui::COptionTreeItemEdit* cut = nullptr;
    for (auto* row : rows)
        if (row->Y() < height && row->Y() + row->GetHeight() > height)
            cut = row;
    ASSERT_NE(cut, nullptr);
    QTest::mouseClick(g.list(), Qt::LeftButton, {}, QPoint(220, height - 2));
    ASSERT_GT(g.widget.Tree().GetScrollOffset(), 0);
    ASSERT_NE(g.widget.List()->Editor(), nullptr);
    EXPECT_EQ(g.widget.List()->Editor()->geometry(), g.widget.List()->ValueRect(cut));
}

// Up and Down in an open text field stay in the field: the grid's focus does
// not move away from the row being typed into.
TEST(OptionTreeWidget, UpAndDownInATextFieldKeepTheRowBeingEdited)
{
    Grid g;
    gui::COptionTreeItemEdit* edit = g.addEdits(1).front();
    QTest::mouseClick(g.list(), Qt::LeftButton, {}, g.valueOf(edit));
    auto* field = qobject_cast<QLineEdit*>(g.widget.List()->Editor());
    ASSERT_NE(field, nullptr);
    QTest::keyClick(field, Qt::Key_Up);
    EXPECT_EQ(g.widget.Tree().GetFocusedItem(), edit);
    QTest::keyClick(field, Qt::Key_Down);
    EXPECT_EQ(g.widget.Tree().GetFocusedItem(), edit);
    EXPECT_EQ(g.widget.List()->Editor(), field);
}

TEST(OptionTreeDlg, DoesNotShrinkBelowItsMinimumAndKeepsItsButtonsInTheCorners)
{
    gui::COptionTreeDlg dialog;
    dialog.show();
    dialog.resize(100, 100);
    QApplication::processEvents();
    EXPECT_GE(dialog.width(), 200);
    EXPECT_GE(dialog.height(), 300);
    dialog.resize(400, 360);
    QApplication::processEvents();
    EXPECT_EQ(dialog.OkButton()->geometry(), QRect(10, 360 - 33, 75, 23));
    EXPECT_EQ(dialog.CancelButton()->geometry(), QRect(400 - 85, 360 - 33, 75, 23));
    EXPECT_EQ(dialog.Grid()->geometry(), QRect(0, 0, 400, 310));
    EXPECT_EQ(dialog.OkButton()->text(), QStringLiteral("OK"));
}

} // namespace
