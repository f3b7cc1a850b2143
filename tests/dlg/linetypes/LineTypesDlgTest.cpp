// The line types dialog driven through its buttons offscreen.
#include "dlg/linetypes/LineTypesDlg.h"

#include "dlg/linetypes/LineTypePropDlg.h"
#include "linetype/LinetypeTable.h"
#include "platform/Prompt.h"

#include "common/LanguageTestSupport.h"
#include "common/TempDir.h"

#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Modify and Delete work on the selected row. The list opens with its first
// row framed as if chosen but none selected: the buttons say so instead of
// doing nothing.
TEST(LineTypesDlg, ModifyAndDeleteWithoutASelectedRowSaySo)
{
    test::ScopedTestEnvironment env;
    test::ScopedLanguage language{env, "[201]\nENG=nothing\n"};
    platform::ScriptedPrompt prompt;
    auto usePrompt = platform::installPrompt(prompt);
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
    EXPECT_EQ(prompt.texts(), QStringList(2, QStringLiteral("nothing")));
    EXPECT_EQ(opened, 0);

    // A selected row is modified without a word.
    dialog.List()->setCurrentItem(dialog.List()->topLevelItem(1));
    dialog.ModifyButton()->click();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(prompt.texts().size(), 2);
}

} // namespace
