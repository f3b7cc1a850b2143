/*
 * Turns the menu bar the window was built with into an owned tree of MenuNode, then rebuilds
 * translated menus from it on demand. The constructor walks the source once through FromSource,
 * which also remembers the exporter and standards anchor nodes. SetExporters and SetStandards
 * later replace those anchors' children, and Build can run any number of times after that.
 * Building labels each item through Label and flattens each group into the menu that holds it.
 */
#include "shell/MenuTree.h"

#include "shell/CommandCatalogue.h"
#include "shell/CommandTable.h"

namespace shell {

MenuTree::MenuTree(const std::vector<MenuItemSource>& menuBar)
{
    // The root acts as an unnamed popup holding the bar's top menus, so Build walks it like any
    // other popup.
    root_.kind = MenuNode::Kind::Popup;
    for (const MenuItemSource& item : menuBar)
        root_.children.push_back(FromSource(item));
}

std::unique_ptr<MenuNode> MenuTree::FromSource(const MenuItemSource& item)
{
    auto node = std::make_unique<MenuNode>();
    node->text = item.text;
    // The popup flag is tested before the id, so a popup keeps its children whatever id it has;
    // only a non-popup with id 0 becomes a separator.
    if (item.popup) {
        node->kind = MenuNode::Kind::Popup;
        for (const MenuItemSource& child : item.children)
            node->children.push_back(FromSource(child));
    } else if (item.id == 0) {
        node->kind = MenuNode::Kind::Separator;
    } else if (item.id == kExporterAnchorId || item.id == kStandardsAnchorId) {
        node->kind = MenuNode::Kind::Group;
        // The stored raw pointer stays valid because the node lives on the heap and only its
        // unique_ptr moves into the parent. If an anchor id appears twice, the later node wins.
        node->id = item.id;
        (item.id == kExporterAnchorId ? exportersAnchor_ : standardsAnchor_) = node.get();
    } else {
        node->kind = MenuNode::Kind::Command;
        node->id = item.id;
    }
    return node;
}

void MenuTree::FillAnchor(MenuNode* anchor, const std::vector<QString>& names, int first, int last)
{
    if (!anchor)
        return;
    anchor->children.clear();
    // The loop stops at whichever ends first, the names or the range. With last = first + 2 and
    // five names, only ids first to first + 2 are made.
    for (std::size_t i = 0; i < names.size() && first + static_cast<int>(i) <= last; ++i) {
        auto node = std::make_unique<MenuNode>();
        node->id = first + static_cast<int>(i);
        // A name the user gave marks no access key: its '&' shows as typed.
        node->text = QString(names[i]).replace(u'&', QStringLiteral("&&"));
        anchor->children.push_back(std::move(node));
    }
}

void MenuTree::SetExporters(const std::vector<QString>& names)
{
    FillAnchor(exportersAnchor_, names, kFirstExporterCommand, kLastExporterCommand);
}

void MenuTree::SetStandards(const std::vector<QString>& names)
{
    FillAnchor(standardsAnchor_, names, kFirstStandardCommand, kLastStandardCommand);
}

QString MenuTree::Label(const MenuNode& node, const CommandCatalogue& catalogue, const Translate& translate,
                        const MenuNode* menu)
{
    int textId = 0;
    if (node.kind == MenuNode::Kind::Popup) {
        // Every '&' is dropped here, doubled ones included, before the category is looked up.
        const QString name = QString(node.text).remove(QLatin1Char('&'));
        textId = catalogue.GetCategoryNameId(name);
        // A submenu's category may carry its menu's name in front
        // (Manipulation > Delete is "ManipulationDelete").
        if (textId == 0 && menu)
            textId = catalogue.GetCategoryNameId(QString(menu->text).remove(QLatin1Char('&')) + name);
    } else if (node.kind == MenuNode::Kind::Command) {
        textId = catalogue.GetNameId(node.id);
        // A command kept off the catalogue (File > Import, Help > About) is
        // still named in the language files.
        if (textId == 0)
            textId = CommandNameId(node.id);
    }
    return textId != 0 ? translate(textId) : node.text;
}

void MenuTree::AppendChildren(const MenuNode& node, std::vector<BuiltMenuItem>& menu,
                              const CommandCatalogue& catalogue, const Translate& translate)
{
    for (const auto& child : node.children) {
        switch (child->kind) {
        case MenuNode::Kind::Command:
            menu.push_back({BuiltMenuItem::Kind::Command, child->id, Label(*child, catalogue, translate), {}});
            break;
        case MenuNode::Kind::Popup: {
            BuiltMenuItem popup{BuiltMenuItem::Kind::Popup, -1, Label(*child, catalogue, translate, &node), {}};
            BuildInto(*child, popup.children, catalogue, translate);
            // A popup that had no items, or lost them all, is left out instead of showing as an
            // empty submenu.
            if (!popup.children.empty())
                menu.push_back(std::move(popup));
            break;
        }
        case MenuNode::Kind::Group:
            // Only the end of a whole menu drops a last separator: one that
            // stands before a group must stay when items follow the group.
            AppendChildren(*child, menu, catalogue, translate);
            break;
        case MenuNode::Kind::Separator:
            // A separator is kept only after a real item and never right after another one, so
            // leading and doubled separators vanish. Because a group appends into this same
            // vector, the rule also holds across a group's edges.
            if (!menu.empty() && menu.back().kind != BuiltMenuItem::Kind::Separator)
                menu.push_back({BuiltMenuItem::Kind::Separator, 0, QString(), {}});
            break;
        }
    }
}

void MenuTree::BuildInto(const MenuNode& node, std::vector<BuiltMenuItem>& menu, const CommandCatalogue& catalogue,
                         const Translate& translate)
{
    AppendChildren(node, menu, catalogue, translate);
    // No two separators can be adjacent, so one pop removes any trailing separator.
    if (!menu.empty() && menu.back().kind == BuiltMenuItem::Kind::Separator)
        menu.pop_back();
}

std::vector<BuiltMenuItem> MenuTree::Build(const CommandCatalogue& catalogue, const Translate& translate) const
{
    std::vector<BuiltMenuItem> bar;
    BuildInto(root_, bar, catalogue, translate);
    return bar;
}

} // namespace shell
