// View > Line Types and Construct > Bridge formula open their dialogs from
// the menus of a started program; what the dialogs confirm reaches the
// line-type table and bar, and the bridge rules and their user file.
#include "app/DefaultMenu.h"
#include "app/DocumentView.h"
#include "app/MainWindow.h"
#include "app/MorvekXPApp.h"
#include "app/WindowSteps.h"
#include "app/WindowFixture.h"
#include "dlg/linetypes/BridgeSettingDlg.h"
#include "dlg/linetypes/LineTypePropDlg.h"
#include "dlg/linetypes/LineTypesDlg.h"
#include "display/DisplayList.h"
#include "document/MorvekDoc.h"
#include "drawing/Drawing.h"
#include "element/Element.h"
#include "gui/LineTypeBox.h"
#include "linetype/LinetypeTable.h"
#include "platform/Prompt.h"
#include "section/Section.h"
#include "shell/CommandId.h"

#include "common/TempDir.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>

namespace {

using shell::CommandId;
using shell::ToInt;

QAction* FindCommand(const QList<QAction*>& actions, int commandId)
{
    for (QAction* action : actions) {
        if (action->menu()) {
            if (QAction* found = FindCommand(action->menu()->actions(), commandId))
                return found;
        } else if (action->data().isValid() && action->data().toInt() == commandId) {
            return action;
        }
    }
    return nullptr;
}

class SettingsDialogs : public testing::Test, protected apptest::ProgramParts {
protected:
    SettingsDialogs()
    {
        env.CopyFactoryDefaults();
    }
    void SetUp() override
    {
        ASSERT_FALSE(morvek.InitInstance(&steps).has_value());
        emit window.commandChosen(ToInt(CommandId::FileNew)); // the document menus
        QApplication::processEvents();
    }
    QAction* Command(int id) { return FindCommand(window.menuBar()->actions(), id); }
    // View > Line Types from its menu, the dialog worked by work, which runs
    // each line type's properties dialog with properties, then OK.
    void RunLineTypes(const std::function<void(dlg::CLineTypesDlg&)>& work,
                      const dlg::CLineTypesDlg::PropertiesRunner& properties)
    {
        QAction* lineTypes = Command(ToInt(CommandId::LineTypes));
        ASSERT_NE(lineTypes, nullptr);
        bool shown = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<dlg::CLineTypesDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            shown = true;
            dialog->SetPropertiesRunner(properties);
            work(*dialog);
            dialog->accept();
        });
        lineTypes->trigger();
        ASSERT_TRUE(shown);
    }
};

TEST_F(SettingsDialogs, LineTypesFromTheViewMenuAddALineTypeToTableBarAndFile)
{
    RunLineTypes(
        [](dlg::CLineTypesDlg& dialog) {
            EXPECT_GT(dialog.List()->topLevelItemCount(), 5);
            dialog.AddButton()->click();
        },
        [](dlg::CLineTypePropDlg& properties) {
            properties.NameField()->setText(QStringLiteral("Groove"));
            properties.accept();
            return properties.result();
        });
    // The new line type has the first free number and is in the bar.
    int added = -1;
    for (auto it = morvek.GetLinetypeTable().LinetypesBegin(); it != morvek.GetLinetypeTable().LinetypesEnd(); ++it)
        if (it->second.name == QStringLiteral("Groove"))
            added = it->first;
    ASSERT_GE(added, 0);
    EXPECT_GE(window.LineTypes()->findData(added), 0);
    EXPECT_TRUE(env.dir().read(QStringLiteral("app/Config/linetypes.cfg")).contains("Groove"));
    EXPECT_TRUE(prompt.texts().isEmpty());
}

// A crease of the open drawing, exported with its pattern (as the special
// line types show it), becomes a wave rule when its line type is made a wave
// one: the next export and the view take the edited pattern, not the one
// its figures were made with.
TEST_F(SettingsDialogs, ALineTypeMadeAWaveReshapesTheRulesOfTheOpenDrawing)
{
    QMdiSubWindow* child = window.Documents()->activeSubWindow();
    ASSERT_NE(child, nullptr);
    Drawing& drawing = qobject_cast<app::DocumentView*>(child->widget())->Document().GetDrawing();
    const ElementIterator made = drawing.GetCurrentSection()->AddLine3(0, 0, 100, 0, true, 3);
    ASSERT_NE(made.Get(), nullptr);
    const auto outputKind = [&made, &drawing] {
        drawing.BringDisplayListsUpTo(DisplayMode::SpecialLineTypes); // the display pass of an export
        return made.Get()->GetDisplayList().Figures().at(0).outputKind;
    };
    ASSERT_NE(outputKind(), OutputKind::WaveArcs);
    RunLineTypes(
        [](dlg::CLineTypesDlg& dialog) {
            const QList<QTreeWidgetItem*> crease = dialog.List()->findItems(QStringLiteral("3"), Qt::MatchExactly);
            ASSERT_EQ(crease.size(), 1);
            dialog.List()->setCurrentItem(crease.first());
            dialog.ModifyButton()->click();
        },
        [](dlg::CLineTypePropDlg& properties) {
            properties.KindBox()->setCurrentIndex(properties.KindBox()->findText(QStringLiteral("wave")));
            properties.DataField(0)->setText(QStringLiteral("6"));
            properties.DataField(1)->setText(QStringLiteral("3"));
            properties.accept();
            return properties.result();
        });
    ASSERT_EQ(morvek.GetLinetypeTable().Find(3)->kind, LinetypeKind::Wave);
    EXPECT_EQ(outputKind(), OutputKind::WaveArcs);
}

TEST_F(SettingsDialogs, BridgeFormulaFromTheConstructMenuSavesTheRules)
{
    QAction* bridges = Command(ToInt(CommandId::BridgeFormula));
    ASSERT_NE(bridges, nullptr);
    BridgeRuleSet* rules = nullptr;
    double* perLength = nullptr;
    double* length = nullptr;
    morvek.GetOptions()->GetBridgeSettings(rules, perLength, length);
    const std::size_t before = rules->size();
    bool shown = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<dlg::CBridgeSettingDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        shown = true;
        EXPECT_EQ(dialog->List()->topLevelItemCount(), int(before));
        dialog->MinimumField()->setText(QStringLiteral("5000"));
        dialog->MaximumField()->setText(QStringLiteral("6000.5"));
        dialog->CountField()->setText(QStringLiteral("7"));
        dialog->LengthField()->setText(QStringLiteral("2.5"));
        dialog->KindBox()->setCurrentIndex(2); // arcs
        dialog->OnAdd();
        EXPECT_EQ(dialog->List()->topLevelItemCount(), int(before) + 1);
        // A default typed below zero turns into 0.
        dialog->PerLengthDefault()->clear();
        QTest::keyClicks(dialog->PerLengthDefault(), QStringLiteral("-3"));
        EXPECT_EQ(dialog->PerLengthDefault()->text(), "0");
        dialog->accept();
    });
    bridges->trigger();
    ASSERT_TRUE(shown);
    EXPECT_EQ(rules->size(), before + 1);
    EXPECT_EQ(morvek.GetOptions()->GetAutoLengthNumBridges(5500, 1).count, 7); // an arc
    EXPECT_TRUE(env.dir().read(QStringLiteral("app/Config/bridges.cfg")).contains("6000.5"));
    EXPECT_EQ(*perLength, 0.0);
    EXPECT_TRUE(prompt.texts().isEmpty());
}

} // namespace
