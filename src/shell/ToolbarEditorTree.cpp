/*
 * Turns a built menu bar into the toolbar editor's tree and makes the drag payload for an entry.
 * AddEntries recurses through popups and skips separators and items whose cleaned text is empty.
 * It gives popups data 0, which EditorDragPayload then refuses to drag.
 */
#include "shell/ToolbarEditorTree.h"

#include "shell/MenuLabel.h"
#include "shell/ToolbarButtons.h"
#include "shell/ToolbarDragItem.h"

namespace shell {
namespace {

void AddEntries(const std::vector<BuiltMenuItem>& items, std::vector<EditorTreeEntry>& into)
{
    for (const BuiltMenuItem& item : items) {
        if (item.kind == BuiltMenuItem::Kind::Separator)
            continue;
        const QString text = EditorTreeText(item.label);
        if (text.isEmpty())
            continue;
        EditorTreeEntry entry{text, 0, {}};
        if (item.kind == BuiltMenuItem::Kind::Popup)
            AddEntries(item.children, entry.children);
        else
            entry.data = item.id;
        into.push_back(std::move(entry));
    }
}

} // namespace

QString EditorTreeText(const QString& menuText)
{
    QString text = menuText;
    // The label is cut at the first tab before mnemonics are stripped, so any '&' in the shortcut
    // part never reaches WithoutMnemonics.
    if (const qsizetype tab = text.indexOf(QLatin1Char('\t')); tab >= 0)
        text.truncate(tab);
    return WithoutMnemonics(text);
}

std::vector<EditorTreeEntry> EditorTree(const std::vector<BuiltMenuItem>& menuBar)
{
    // The untranslated "Separator" entry always comes first and carries kSeparatorId, so dragging
    // it places a separator.
    std::vector<EditorTreeEntry> tree{{QStringLiteral("Separator"), kSeparatorId, {}}};
    AddEntries(menuBar, tree);
    return tree;
}

std::optional<QByteArray> EditorDragPayload(int data)
{
    if (data == 0)
        return std::nullopt;
    return ToolbarDragItem{data, 0}.Serialize();
}

} // namespace shell
