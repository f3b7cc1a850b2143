// The bridge rule table dialog driven through its buttons offscreen.
#include "dlg/linetypes/BridgeSettingDlg.h"

#include "platform/Prompt.h"

#include "common/LanguageTestSupport.h"
#include "common/TempDir.h"

#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

QPushButton* Button(const dlg::CBridgeSettingDlg& dialog, const QString& text)
{
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text() == text)
            return button;
    return nullptr;
}

// Delete removes the selected rule. The list opens with its first row framed
// as if chosen but none selected: Delete says so instead of doing nothing.
TEST(BridgeSettingDlg, DeleteWithoutASelectedRowSaysSo)
{
    test::ScopedTestEnvironment env;
    test::ScopedLanguage language{env, "[201]\nENG=nothing\n"};
    platform::ScriptedPrompt prompt;
    auto usePrompt = platform::installPrompt(prompt);
    BridgeRuleSet rules;
    rules.insert(BridgeRule{-1, 0, 0, 0.0, 0.0, 20.0});
    rules.insert(BridgeRule{-2, 0, 1, 3.0, 20.0, 100.0});
    dlg::CBridgeSettingDlg dialog;
    dialog.SetRuleTable(&rules);
    dialog.show();
    ASSERT_EQ(dialog.List()->topLevelItemCount(), 2);
    ASSERT_TRUE(dialog.List()->selectedItems().isEmpty());
    QPushButton* remove = Button(dialog, QStringLiteral("Delete"));
    ASSERT_NE(remove, nullptr);

    remove->click();
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("nothing")});
    EXPECT_EQ(dialog.List()->topLevelItemCount(), 2);

    // A selected rule goes without a word.
    dialog.List()->setCurrentItem(dialog.List()->topLevelItem(0));
    remove->click();
    EXPECT_EQ(dialog.List()->topLevelItemCount(), 1);
    EXPECT_EQ(prompt.texts().size(), 1);
}

} // namespace
