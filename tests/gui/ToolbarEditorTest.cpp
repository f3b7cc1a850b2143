// The toolbar editor's window: the toolbars' editing mode for its life and
// one closing signal.
#include "gui/ToolbarEditor.h"

#include "gui/CommandToolbar.h"
#include "shell/CommandId.h"

#include <QApplication>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

std::vector<shell::EditorTreeEntry> Tree()
{
    return shell::EditorTree({{shell::BuiltMenuItem::Kind::Popup, -1, QStringLiteral("&File"),
                               {{shell::BuiltMenuItem::Kind::Command, shell::ToInt(shell::CommandId::FileOpen),
                                 QStringLiteral("&Open..."), {}}}}});
}

// The editing flag must be off before the window exists, so the later checks show the editor
// itself turning it on and then off.
TEST(ToolbarEditor, HoldsTheEditingModeWhileOpenAndSaysOnceThatItClosed)
{
    ASSERT_FALSE(gui::ToolbarEditing());
    int closed = 0;
    {
        gui::ToolbarEditor editor(Tree(), nullptr);
        // The editor is destroyed at the end of this block, so the count taken after the block
        // also shows that destruction does not emit the signal a second time.
        QObject::connect(&editor, &gui::ToolbarEditor::editorClosed, [&closed] { ++closed; });
        editor.show();
        EXPECT_TRUE(gui::ToolbarEditing());
        EXPECT_FALSE(editor.isModal());
        ASSERT_EQ(editor.Tree()->topLevelItemCount(), 2);
        EXPECT_EQ(editor.Tree()->topLevelItem(0)->text(0), QStringLiteral("Separator"));
        // The first QPushButton child is the Exit button here; clicking it hides the window and
        // clears the flag.
        editor.findChild<QPushButton*>()->click(); // Exit
        EXPECT_FALSE(gui::ToolbarEditing());
        EXPECT_FALSE(editor.isVisible());
    }
    EXPECT_EQ(closed, 1);
}

} // namespace
