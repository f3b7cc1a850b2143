/*
 * Checks MenuTree, which turns a nested description of the menu bar into built menu items. It
 * removes stray separators and drops empty popups. It fills the exporter and standards anchors
 * with names set on the tree. Labels come from the command catalogue through a translate callback,
 * else from the menu text. Each test builds a tree from MenuItemSource values made by the helpers
 * below and compares a one-line Shape of the result.
 */
#include "shell/MenuTree.h"

#include "shell/CommandCatalogue.h"
#include "shell/CommandId.h"
#include "shell/MenuLabel.h"

#include <gtest/gtest.h>

namespace {

using shell::BuiltMenuItem;
using shell::CommandId;
using shell::MenuItemSource;
using shell::MenuTree;
using shell::ToInt;

// A command: its id, its menu text, no popup flag and no children.
MenuItemSource Command(int id, const char* text)
{
    return MenuItemSource{id, QString::fromLatin1(text), false, {}};
}

// A separator is written as id 0 with empty text.
MenuItemSource Separator()
{
    return MenuItemSource{0, QString(), false, {}};
}

// A popup carries id -1 and the popup flag; its children are moved in.
MenuItemSource Popup(const char* text, std::vector<MenuItemSource> children)
{
    return MenuItemSource{-1, QString::fromLatin1(text), true, std::move(children)};
}

// A menu's items as one line: labels, "|" for a separator, popups in brackets.
QString Shape(const std::vector<BuiltMenuItem>& items)
{
    QStringList parts;
    for (const auto& item : items) {
        if (item.kind == BuiltMenuItem::Kind::Separator)
            parts.append(QStringLiteral("|"));
        else if (item.kind == BuiltMenuItem::Kind::Popup)
            parts.append(item.label + QLatin1Char('[') + Shape(item.children) + QLatin1Char(']'));
        else
            parts.append(item.label);
    }
    return parts.join(QLatin1Char(' '));
}

// Turns a text id into "T" followed by the number. An expected label such as T97 therefore shows
// the text came from catalogue text id 97, not from the menu.
QString Translate(int id)
{
    return QStringLiteral("T%1").arg(id);
}

class MenuTreeTest : public ::testing::Test {
protected:
    // The catalogue is built once per test, before any tree is built from it.
    MenuTreeTest() { catalogue.Build(); }
    QString Built(const MenuTree& tree) const { return Shape(tree.Build(catalogue, Translate)); }
    shell::CommandCatalogue catalogue;
};

TEST_F(MenuTreeTest, SeparatorsNeverStandFirstTwiceOrLast)
{
    const struct {
        std::vector<MenuItemSource> items;
        const char* shape;
    } cases[] = {
        {{Separator(), Command(1, "a"), Separator(), Separator(), Command(2, "b"), Separator()}, "x[a | b]"},
        {{Separator()}, ""},                                        // an empty popup is left out
        {{Popup("Empty", {Separator()}), Command(1, "a")}, "x[a]"},
        {{Command(1, "a"), Separator(), Popup("Empty", {}), Separator(), Command(2, "b")}, "x[a | b]"},
        // An empty anchor keeps the separator before it when an item follows.
        {{Command(1, "a"), Separator(), Command(shell::kExporterAnchorId, "__DLL__"), Command(2, "b")}, "x[a | b]"},
    };
    // Each case wraps its items in a popup "x". Leading, repeated and trailing separators go, and
    // an emptied popup is dropped. When "x" itself is left empty, the shape is the empty string.
    for (const auto& c : cases) {
        const MenuTree tree({Popup("x", c.items)});
        EXPECT_EQ(Built(tree), QString::fromLatin1(c.shape)) << c.shape;
    }
}

TEST_F(MenuTreeTest, FillsTheExporterAndStandardAnchors)
{
    MenuTree tree({Popup("Output", {Command(ToInt(CommandId::OutputOptions), "Options"), Separator(),
                                    Command(shell::kExporterAnchorId, "__DLL__")}),
                   Popup("Standard", {Command(ToInt(CommandId::StandardFefco), "FEFCO"), Separator(),
                                      Command(shell::kStandardsAnchorId, "_DYNAMIC_"), Separator(),
                                      Command(ToInt(CommandId::UseSecondaryRelativity), "Use Secondary Relativity")})});
    // No exporter: Output holds only Options; the separator before the
    // standards stays because an item follows them.
    EXPECT_EQ(Built(tree), QStringLiteral("T97[T692] Standard[T64 | T115]"));

    // With two exporters and one standard, the anchors expand in place. The separator after
    // Options now stands before CF2 and Plotter.
    tree.SetExporters({QStringLiteral("CF2"), QStringLiteral("Plotter")});
    tree.SetStandards({QStringLiteral("Box")});
    const auto bar = tree.Build(catalogue, Translate);
    EXPECT_EQ(Shape(bar), QStringLiteral("T97[T692 | CF2 Plotter] Standard[T64 | Box | T115]"));
    ASSERT_EQ(bar.size(), 2u);
    // Filled entries take consecutive ids: exporters from 10301 on, standards from 10201 on.
    EXPECT_EQ(bar[0].children[2].id, 10301);
    EXPECT_EQ(bar[0].children[3].id, 10302);
    EXPECT_EQ(bar[1].children[2].id, 10201);

    // Emptying the exporters drops them and the separator before them, while the standard set
    // earlier stays.
    tree.SetExporters({});
    EXPECT_EQ(Shape(tree.Build(catalogue, Translate)), QStringLiteral("T97[T692] Standard[T64 | Box | T115]"));
}

TEST_F(MenuTreeTest, ListsAtMostAHundredUserStandards)
{
    MenuTree tree({Popup("Standard", {Command(shell::kStandardsAnchorId, "_DYNAMIC_")})});
    std::vector<QString> names;
    // 120 names are set but only the first 100 are listed: the last child is s99, with id 10201 +
    // 99 = 10300.
    for (int i = 0; i < 120; ++i)
        names.push_back(QStringLiteral("s%1").arg(i));
    tree.SetStandards(names);
    const auto bar = tree.Build(catalogue, Translate);
    ASSERT_EQ(bar.size(), 1u);
    ASSERT_EQ(bar[0].children.size(), 100u);
    EXPECT_EQ(bar[0].children.back().id, 10300);
    EXPECT_EQ(bar[0].children.back().label, QStringLiteral("s99"));
}

TEST_F(MenuTreeTest, UserNamesShowTheirAmpersands)
{
    // A collection or exporter named by the user marks no access key: the
    // menu draws its name as typed.
    MenuTree tree({Popup("Output", {Command(shell::kExporterAnchorId, "__DLL__")}),
                   Popup("Standard", {Command(shell::kStandardsAnchorId, "_DYNAMIC_")})});
    // The labels pass through WithoutMnemonics before comparing, so each user ampersand must come
    // out doubled for the name to read as typed. This holds even for "A&&B".
    tree.SetExporters({QStringLiteral("Cut & Crease")});
    tree.SetStandards({QStringLiteral("Tops & Lids"), QStringLiteral("A&&B")});
    const auto bar = tree.Build(catalogue, Translate);
    ASSERT_EQ(bar.size(), 2u);
    ASSERT_EQ(bar[0].children.size(), 1u);
    ASSERT_EQ(bar[1].children.size(), 2u);
    EXPECT_EQ(shell::WithoutMnemonics(bar[0].children[0].label), QStringLiteral("Cut & Crease"));
    EXPECT_EQ(shell::WithoutMnemonics(bar[1].children[0].label), QStringLiteral("Tops & Lids"));
    EXPECT_EQ(shell::WithoutMnemonics(bar[1].children[1].label), QStringLiteral("A&&B"));
}

TEST_F(MenuTreeTest, LabelsComeFromTheCatalogueElseTheMenu)
{
    const MenuTree tree({Popup("&File", {Command(ToInt(CommandId::FileNew), "&New"), Command(4242, "Own")}),
                         Popup("&Mesaure", {Command(ToInt(CommandId::MeasureLineLength), "x")}),
                         Popup("Bobst", {Command(ToInt(CommandId::StorageSpacer), "y")})});
    // Catalogued commands and known popups take catalogue text ids. Command 4242, which is not in
    // the catalogue, keeps "Own", and a popup matching no category keeps its own label.
    EXPECT_EQ(Built(tree), QStringLiteral("T877[T1 Own] T89[T92] Bobst[T848]"));
}

TEST_F(MenuTreeTest, ASubmenuNamedWithItsMenuTakesThatCategorysText)
{
    // Manipulation > Delete is the category "ManipulationDelete"; Modify >
    // Quick has a category of its own name.
    const MenuTree tree({Popup("M&anipulation", {Popup("&Delete", {Command(ToInt(CommandId::DeleteElement), "x")})}),
                         Popup("&Modify", {Popup("&Quick", {Command(ToInt(CommandId::QuickMove), "y")}),
                                           Popup("&Other", {Command(ToInt(CommandId::Rotate), "z")})})});
    // "&Delete" under "M&anipulation" and "&Quick" under "&Modify" both find a category, while
    // "&Other" finds none and keeps its text, ampersand included.
    EXPECT_EQ(Built(tree), QStringLiteral("T76[T82[T84]] T67[T315[T316] &Other[T73]]"));
}

TEST_F(MenuTreeTest, CommandsOutsideTheCatalogueTakeTheirOwnNameText)
{
    // Not toolbar commands, yet named in the language files: in another
    // language their items read as the rest of the menu does.
    const MenuTree tree({Popup("&File", {Command(ToInt(CommandId::FileImport), "&Import...")}),
                         Popup("&Help", {Command(ToInt(CommandId::About), "&About MorvekXP...")}),
                         Popup("&Modify", {Command(ToInt(CommandId::SplitUp), "Split &up")})});
    // These commands are not in the catalogue yet have their own name text ids, so their labels
    // come translated (T902, T901, T903) rather than as typed.
    EXPECT_EQ(Built(tree), QStringLiteral("T877[T902] T28[T901] T67[T903]"));
}

} // namespace
