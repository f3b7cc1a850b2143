/*
 * Checks the toolbar editor's view of the menus. EditorTreeText cleans a menu label for display,
 * and EditorTree turns built menu items into a tree led by a separator entry. EditorDragPayload
 * makes the drag bytes for an entry's data value.
 */
#include "shell/ToolbarEditorTree.h"

#include "shell/CommandCatalogue.h"
#include "shell/CommandId.h"
#include "shell/ToolbarDragItem.h"

#include <gtest/gtest.h>

namespace {

using shell::BuiltMenuItem;
using shell::CommandId;
using shell::ToInt;

TEST(ToolbarEditorTree, LabelsLoseAmpersandsAndShortcuts)
{
    const struct {
        const char* menu;
        const char* shown;
    } cases[] = {
        {"&Open...\tCtrl+O", "Open..."}, {"Save Cop&y As...", "Save Copy As..."}, {"&&x\ty\tz", "&x"}, {"\tCtrl+Q", ""},
    };
    // Text from the first tab on is cut and the remaining ampersands are reduced. "&&x\ty\tz"
    // therefore shows "&x", and a label starting with a tab shows nothing.
    for (const auto& c : cases)
        EXPECT_EQ(shell::EditorTreeText(QString::fromLatin1(c.menu)), QString::fromLatin1(c.shown)) << c.menu;
}

TEST(ToolbarEditorTree, SeparatorFirstThenTheMenusNestedWithoutEmptyEntries)
{
    const std::vector<BuiltMenuItem> bar = {
        {BuiltMenuItem::Kind::Popup, -1, QStringLiteral("&File"),
         {{BuiltMenuItem::Kind::Command, ToInt(CommandId::FileOpen), QStringLiteral("&Open...\tCtrl+O"), {}},
          {BuiltMenuItem::Kind::Separator, 0, QString(), {}},
          {BuiltMenuItem::Kind::Popup, -1, QStringLiteral("&Recent"),
           {{BuiltMenuItem::Kind::Command, ToInt(CommandId::FileSave), QStringLiteral("&Save"), {}}}}}},
    };
    // The data value tells entries apart: -1 for the leading separator, 0 for a popup, the command
    // id for a command. The menu's own separator is not carried over, so File holds only Open and
    // the Recent popup.
    const std::vector<shell::EditorTreeEntry> tree = shell::EditorTree(bar);
    ASSERT_EQ(tree.size(), 2u);
    EXPECT_EQ(tree[0].text, QStringLiteral("Separator"));
    EXPECT_EQ(tree[0].data, -1);
    EXPECT_EQ(tree[1].text, QStringLiteral("File"));
    EXPECT_EQ(tree[1].data, 0);
    ASSERT_EQ(tree[1].children.size(), 2u);
    EXPECT_EQ(tree[1].children[0].text, QStringLiteral("Open..."));
    EXPECT_EQ(tree[1].children[0].data, ToInt(CommandId::FileOpen));
    EXPECT_EQ(tree[1].children[1].data, 0);
    ASSERT_EQ(tree[1].children[1].children.size(), 1u);
    EXPECT_EQ(tree[1].children[1].children[0].data, ToInt(CommandId::FileSave));
}

TEST(ToolbarEditorTree, DragPayloads)
{
    shell::CommandCatalogue catalogue;
    catalogue.Build();
    // Data 0 (a popup) gives no payload and -1 gives the separator bytes. A command's payload
    // reads back through ToolbarDragItem with button index 0.
    EXPECT_FALSE(shell::EditorDragPayload(0).has_value()); // a popup starts no drag
    const auto separator = shell::EditorDragPayload(-1);
    ASSERT_TRUE(separator.has_value());
    EXPECT_EQ(*separator, QByteArray("\xff\xff\xff\xff\x00\x00\x00\x00", 8));
    const auto open = shell::EditorDragPayload(ToInt(CommandId::FileOpen));
    ASSERT_TRUE(open.has_value());
    const auto item = shell::ToolbarDragItem::Read(*open, catalogue);
    ASSERT_TRUE(item.has_value());
    EXPECT_EQ(item->commandId, ToInt(CommandId::FileOpen));
    EXPECT_EQ(item->buttonIndex, 0);
}

} // namespace
