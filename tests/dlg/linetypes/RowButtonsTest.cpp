// The line types and bridge rule dialogs driven through their buttons
// offscreen: the buttons that work on the selected row.
#include "dlg/linetypes/BridgeSettingDlg.h"
#include "dlg/linetypes/LineTypePropDlg.h"
#include "dlg/linetypes/LineTypesDlg.h"
#include "linetype/LinetypeTable.h"
#include "platform/Prompt.h"

#include "common/LanguageTestSupport.h"
#include "common/TempDir.h"

#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Both lists open with their first row framed as if chosen but none
// selected: a button that works on the selected row says so instead of
// doing nothing.
class RowButtons : public testing::Test {
protected:
    QStringList Said(int times) const { return QStringList(times, QStringLiteral("nothing")); }

    test::ScopedTestEnvironment env;
    test::ScopedLanguage language{env, "[201]\nENG=nothing\n[503]\nENG=the program's\n"};
    platform::ScriptedPrompt prompt;
    platform::ScopedOverride<platform::Prompt*> installed = platform::installPrompt(prompt);
};

TEST_F(RowButtons, LineTypesModifyAndDeleteWithoutASelectedRowSaySo)
{
    LinetypeTable table;
    for (const int id : {1, 3}) {
        table.AddLinetype(id, LinetypeStyle::Solid, 1, platform::rgb(255, 255, 255));
        table.SetCurrentName(QStringLiteral("Rule %1").arg(id));
        table.SetCurrentTypeAndSubtypes(LinetypeKind::Standard, -1, -1);
    }
    dlg::CLineTypesDlg dialog(nullptr, table, {}, platform::rgb(0, 0, 0));
    int opened = 0;
    dialog.SetPropertiesRunner([&opened](dlg::CLineTypePropDlg&) {
        ++opened;
        return int(QDialog::Rejected);
    });
    dialog.show();
    ASSERT_EQ(dialog.List()->topLevelItemCount(), 2);
    ASSERT_TRUE(dialog.List()->selectedItems().isEmpty());

    dialog.ModifyButton()->click();
    dialog.DeleteButton()->click();
    EXPECT_EQ(prompt.texts(), Said(2));
    EXPECT_EQ(opened, 0);

    // A selected row is modified without a word.
    dialog.List()->setCurrentItem(dialog.List()->topLevelItem(1));
    dialog.ModifyButton()->click();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(prompt.texts(), Said(2));
}

// The die board's, the hole patterns' and the view's own line types are
// not deleted: Delete on one says so instead of doing nothing.
TEST_F(RowButtons, LineTypesDeleteOfTheProgramsOwnLineTypeSaysSo)
{
    LinetypeTable table;
    table.RegisterSymbolicName(QStringLiteral("wood_frame"), 122, LinetypeKind::Internal);
    for (const int id : {1, 122}) {
        table.AddLinetype(id, LinetypeStyle::Solid, 1, platform::rgb(255, 255, 255));
        table.SetCurrentTypeAndSubtypes(id == 1 ? LinetypeKind::Standard : LinetypeKind::Internal, -1, -1);
    }
    dlg::CLineTypesDlg dialog(nullptr, table, {}, platform::rgb(0, 0, 0));
    dialog.show();
    ASSERT_EQ(dialog.List()->topLevelItemCount(), 2);
    dialog.List()->setCurrentItem(dialog.List()->topLevelItem(1));
    dialog.DeleteButton()->click();
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("the program's")});
    EXPECT_TRUE(dialog.Changes().IsEmpty());

    // Line type 1 is the user's: asked, then deleted.
    prompt.push(platform::PromptResult::Yes);
    dialog.List()->setCurrentItem(dialog.List()->topLevelItem(0));
    dialog.DeleteButton()->click();
    EXPECT_EQ(prompt.texts().size(), 2);
    EXPECT_EQ(dialog.List()->topLevelItemCount(), 1);
}

TEST_F(RowButtons, BridgeRuleDeleteWithoutASelectedRowSaysSo)
{
    BridgeRuleSet rules;
    rules.insert(BridgeRule{-1, 0, 0, 0.0, 0.0, 20.0});
    rules.insert(BridgeRule{-2, 0, 1, 3.0, 20.0, 100.0});
    dlg::CBridgeSettingDlg dialog;
    dialog.SetRuleTable(&rules);
    dialog.show();
    ASSERT_EQ(dialog.List()->topLevelItemCount(), 2);
    ASSERT_TRUE(dialog.List()->selectedItems().isEmpty());
    QPushButton* remove = nullptr;
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("Delete"))
            remove = button;
    ASSERT_NE(remove, nullptr);

    remove->click();
    EXPECT_EQ(prompt.texts(), Said(1));
    EXPECT_EQ(dialog.List()->topLevelItemCount(), 2);

    // A selected rule goes without a word.
    dialog.List()->setCurrentItem(dialog.List()->topLevelItem(0));
    remove->click();
    EXPECT_EQ(dialog.List()->topLevelItemCount(), 1);
    EXPECT_EQ(prompt.texts(), Said(1));
}

} // namespace
