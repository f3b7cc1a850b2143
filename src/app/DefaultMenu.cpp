/*
 * Builds the two menu trees the shell receives as MenuItemSource values. DefaultMenu is the tree
 * without a drawing, and DocumentMenu is the tree with one. Small helpers make each kind of node.
 * Command items carry a command id, and Anchor items carry an anchor id marking where a list's
 * items are built. Separator is a default-constructed item, and Popup is a submenu with id -1. The
 * Options and Standard menus come from shared builders, so both trees list them the same way,
 * apart from Standard's one drawing-only entry.
 */
#include "app/DefaultMenu.h"

namespace {

using shell::CommandId;

// A plain item: the third field is false (not a popup) and the child list is empty. The & in each
// text is Qt's mnemonic marker and passes through unchanged.
shell::MenuItemSource Command(CommandId id, const char16_t* text)
{
    return shell::MenuItemSource{shell::ToInt(id), QString::fromUtf16(text), false, {}};
}

// The place where the menus are built with a list's items (the exporters,
// the user standards).
shell::MenuItemSource Anchor(int anchorId, const char16_t* text)
{
    // Same shape as Command, but the id is a plain int from shell rather than a CommandId, so no
    // ToInt conversion is needed. The text is passed through as given.
    return shell::MenuItemSource{anchorId, QString::fromUtf16(text), false, {}};
}

shell::MenuItemSource Separator()
{
    // A default-constructed item serves as the separator. It gets whatever defaults MenuItemSource
    // declares, not a command or anchor id.
    return shell::MenuItemSource{};
}

shell::MenuItemSource Popup(const char16_t* text, std::vector<shell::MenuItemSource> items)
{
    // Id -1 with the popup flag set to true makes a submenu; the child items are moved in.
    return shell::MenuItemSource{-1, QString::fromUtf16(text), true, std::move(items)};
}

// Options stands between View and Output with or without a drawing: its
// windows need none.
shell::MenuItemSource OptionsMenu()
{
    // The same four entries appear in both trees, because both menu builders call this function.
    return Popup(u"O&ptions",
                 {Command(CommandId::OptionsDisplay, u"&Display"), Command(CommandId::OptionsLanguage, u"&Language"),
                  Command(CommandId::OptionsPath, u"&Path"), Command(CommandId::OptionsHotKey, u"&Hot Key")});
}

// Construct > Standard, and the Standard menu without a drawing: a
// standard loads as a new drawing, so none is needed to choose one.
shell::MenuItemSource StandardMenu(bool withDrawing)
{
    // The standards anchor sits between two separators. Whatever list is built there therefore
    // stays apart from the three fixed standards above it and the commands below.
    std::vector<shell::MenuItemSource> items{Command(CommandId::StandardFefco, u"&FEFCO"),
                                             Command(CommandId::StandardEcma, u"&ECMA"),
                                             Command(CommandId::StandardTop, u"&TOP"), Separator(),
                                             Anchor(shell::kStandardsAnchorId, u"_DYNAMIC_"), Separator()};
    // Use Secondary Relativity is added only for Construct > Standard, that is, with a drawing.
    // Without one, the menu goes straight from the separator to Install.
    if (withDrawing)
        items.push_back(Command(CommandId::UseSecondaryRelativity, u"Use Secondary &Relativity"));
    // Install is appended in both cases, always as the last entry.
    items.push_back(Command(CommandId::StandardInstall, u"&Install"));
    return Popup(u"S&tandard", std::move(items));
}

} // namespace

// The tree without a drawing, in the order given: File, Standard, View, Options, Output, Help.
// File keeps New, Open, Print Setup and Exit. View has only the status bar, and Standard is built
// with withDrawing false.
std::vector<shell::MenuItemSource> DefaultMenu()
{
    return {
        Popup(u"&File", {Command(CommandId::FileNew, u"&New"), Command(CommandId::FileOpen, u"&Open..."), Separator(),
                         Command(CommandId::FilePrintSetup, u"Print Set&up..."), Separator(),
                         Command(CommandId::Exit, u"E&xit")}),
        StandardMenu(false),
        Popup(u"&View", {Command(CommandId::StatusBar, u"&Status Bar")}),
        OptionsMenu(),
        Popup(u"&Output", {Command(CommandId::OutputOptions, u"&Options")}),
        Popup(u"&Help", {Command(CommandId::About, u"&About MorvekXP...")}),
    };
}

// The tree with a drawing. Construct, Modify, Manipulation, Die and the rest carry the drawing
// commands, Construct holds StandardMenu(true), and the Help entry matches DefaultMenu's.
std::vector<shell::MenuItemSource> DocumentMenu()
{
    // Built before the return so that the vector can be moved into the View > Custom Toolbars
    // popup.
    std::vector<shell::MenuItemSource> customToolbars;
    // Makes ten items, i from 1 to 10 inclusive. For example, i = 3 gives the text "Toolbar 3" and
    // the id of UserToolbarCommand(3).
    for (int i = 1; i <= 10; ++i)
        customToolbars.push_back(shell::MenuItemSource{
            shell::ToInt(shell::UserToolbarCommand(i)), QStringLiteral("Toolbar %1").arg(i), false, {}});
    // The order of this vector is the order of the menus. Output ends, after a separator, with the
    // exporter anchor, which matches the Standard menu's anchor for the user standards.
    return {
        Popup(u"&File",
              {Command(CommandId::FileNew, u"&New"), Command(CommandId::FileOpen, u"&Open..."),
               Command(CommandId::FileImport, u"&Import..."), Command(CommandId::FileMerge, u"&Merge..."),
               Command(CommandId::FileClose, u"&Close"), Command(CommandId::FileCloseAll, u"Close A&ll"), Separator(),
               Command(CommandId::FileSave, u"&Save"), Command(CommandId::FileSaveAs, u"Save &As..."),
               Command(CommandId::FileSaveCopyAs, u"Save Cop&y As..."), Separator(),
               Command(CommandId::FilePrint, u"&Print..."), Command(CommandId::FilePrintDirect, u"Print &Direct"),
               Command(CommandId::FilePrintPreview, u"Print Pre&view"),
               Command(CommandId::FilePrintSetup, u"Print Set&up..."), Separator(),
               Command(CommandId::Exit, u"E&xit")}),
        Popup(
            u"&Construct",
            {Command(CommandId::Undo, u"&Undo"), Command(CommandId::Redo, u"&Redo"), Separator(),
             Popup(u"&Basic",
                   {Command(CommandId::Line, u"&Line"), Command(CommandId::LineContinuous, u"Line &continuous"),
                    Command(CommandId::RelativeLine, u"Relative Li&ne"), Command(CommandId::Arc, u"&Arc"),
                    Command(CommandId::Circle, u"C&ircle"), Command(CommandId::Ellipse, u"&Ellipse"),
                    Command(CommandId::EllipseArc, u"Ellipse A&rc"), Command(CommandId::Spline, u"&Spline"),
                    Command(CommandId::Text, u"&Text")}),
             Popup(u"&QuickConstruct", {Command(CommandId::QuickText, u"&Text"),
                                        Command(CommandId::QuickRadialDimension, u"&Radial Dimension"),
                                        Command(CommandId::QuickParallelDimension, u"&Parallel Dimension")}),
             Popup(u"&Dimension",
                   {Command(CommandId::DimensionLinear, u"&Linear"), Command(CommandId::DimensionAngular, u"&Angular"),
                    Command(CommandId::DimensionRadius, u"&Radius")}),
             Popup(u"&Geometry",
                   {Command(CommandId::Parallel, u"&Parallel"), Command(CommandId::ParallelX, u"Parallel &X"),
                    Command(CommandId::ParallelY, u"Parallel &Y"),
                    Command(CommandId::AngleBisector, u"&Angle bisector"), Command(CommandId::Edge, u"&Edge")}),
             Popup(u"&Shapes", {Command(CommandId::Rectangle, u"&Rectangle"), Command(CommandId::Polygon, u"&Polygon"),
                                Command(CommandId::Holders, u"&Holders"), Command(CommandId::EuroHole, u"&Euro hole"),
                                Command(CommandId::Cuir, u"&Cuir")}),
             StandardMenu(true),
             Popup(u"B&obst", {Command(CommandId::StorageSpacer, u"&Storage Spacer")}), Separator(),
             Command(CommandId::AvoidLayout, u"A&void layout"), Command(CommandId::BridgeFormula, u"Bridge &formula")}),
        Popup(u"&Modify",
              {Command(CommandId::Move, u"&Move"), Command(CommandId::Rotate, u"&Rotate"),
               Command(CommandId::Mirror, u"M&irror"), Command(CommandId::Scale, u"&Scale"),
               Command(CommandId::SplitUp, u"Split &up"),
               Popup(u"&Quick", {Command(CommandId::QuickMove, u"Quick &Move"),
                                 Command(CommandId::QuickRotate, u"Quick &Rotate")}),
               Separator(), Command(CommandId::SectorLineType, u"Sector &Line Type"), Separator(),
               Command(CommandId::SelectAll, u"Select &All"), Command(CommandId::InvertSelection, u"&Invert Selection"),
               Command(CommandId::SpecialSelection, u"S&pecial Selection"),
               Command(CommandId::ExtendedSelection, u"&Extended Selection")}),
        Popup(u"M&anipulation",
              {Command(CommandId::Copy, u"&Copy"), Command(CommandId::CopyToLayer, u"Copy to &Layer..."),
               Command(CommandId::ClipboardCopy, u"Clipboard C&opy"),
               Command(CommandId::ClipboardPaste, u"Clipboard &Paste"), Separator(),
               Command(CommandId::Fillet, u"&Fillet"), Command(CommandId::Chamfer, u"C&hamfer"),
               Command(CommandId::Length, u"Len&gth"), Command(CommandId::Extend, u"&Extend"),
               Command(CommandId::Intersection, u"&Intersection"), Command(CommandId::Split, u"&Split"),
               Command(CommandId::CutElement, u"C&ut element"), Command(CommandId::ConvertNodes, u"Con&vert Nodes..."),
               Popup(u"Clear Common Lines", {Command(CommandId::ClearCommonBlock, u"&Block"),
                                             Command(CommandId::ClearCommonLayout, u"&Layout"),
                                             Command(CommandId::ClearCommonLayoutAndBlock, u"Layout &and block")}),
               Popup(u"&Delete",
                     {Command(CommandId::DeleteElement, u"&Element"), Command(CommandId::DeleteSector, u"&Sector"),
                      Command(CommandId::DeleteSpecified, u"&All Specified"),
                      Command(CommandId::DeleteIdleNodes, u"&Idle Nodes")}),
               Popup(u"&Quick", {Command(CommandId::QuickCopy, u"Quick &Copy"),
                                 Command(CommandId::QuickDeleteSector, u"Quick &Delete Sector")})}),
        Popup(u"Mesaure",
              {Command(CommandId::MeasureDistance, u"&Distance"),
               Command(CommandId::MeasureLineLength, u"&Line Length"), Command(CommandId::MeasureRadius, u"&Radius"),
               Command(CommandId::MeasureAngle, u"&Angle between 3 points"),
               Command(CommandId::MeasureElement, u"&Element")}),
        Popup(u"&Die", {Command(CommandId::Wood, u"&Wood"), Command(CommandId::AutomaticLayout, u"&Automatic Layout"),
                        Separator(), Command(CommandId::EasySetSP, u"EasySet &SP"),
                        Command(CommandId::EasySetSPO, u"EasySet SP&O"), Command(CommandId::PosiLock, u"&PosiLock"),
                        Popup(u"S&tripper", {Command(CommandId::StripperOutlineByClick, u"&Outline by Click"),
                                             Command(CommandId::StripperSeparatingRule, u"&Seperatingrule"),
                                             Command(CommandId::StripperWood, u"&Wood")})}),
        Popup(u"&View",
              {Popup(u"&Toolbars", {Command(CommandId::MainToolbar, u"&Toolbar"),
                                    Command(CommandId::ConstructToolbar, u"&Construct Bar"),
                                    Command(CommandId::PositionBar, u"&Position Bar"),
                                    Command(CommandId::StateBar, u"&State Bar"),
                                    Command(CommandId::LineTypeBar, u"&Linetype Bar")}),
               Popup(u"C&ustom Toolbars", std::move(customToolbars)), Command(CommandId::StatusBar, u"Status &Bar"),
               Command(CommandId::Properties, u"P&roperties"), Command(CommandId::EditToolbars, u"&Edit Toolbars"),
               Separator(), Command(CommandId::Center, u"C&enter"), Command(CommandId::OriginalZoom, u"&Original Zoom"),
               Command(CommandId::SetZoom, u"Set &Zoom"), Command(CommandId::SaveZoom, u"Sa&ve Zoom"),
               Command(CommandId::LoadZoom, u"Lo&ad Zoom"), Separator(), Command(CommandId::Nodes, u"&Nodes"),
               Command(CommandId::Bridges, u"&Bridges"), Command(CommandId::MirrorView, u"&Mirror"),
               Command(CommandId::SpecialLineTypes, u"Special Line T&ypes"), Separator(),
               Command(CommandId::Layer, u"La&yer"), Command(CommandId::LineTypes, u"&Line Types"),
               Command(CommandId::Variables, u"&Variables"),
               Command(CommandId::StandardCollections, u"Standard &Collections"),
               Command(CommandId::Background, u"Back&ground"), Command(CommandId::Unload, u"&Unload")}),
        OptionsMenu(),
        Popup(u"&Output", {Command(CommandId::OutputOptions, u"&Options"), Separator(),
                           Anchor(shell::kExporterAnchorId, u"__DLL__")}),
        Popup(u"&Window", {Command(CommandId::WindowCascade, u"&Cascade"), Command(CommandId::WindowTile, u"&Tile"),
                           Command(CommandId::WindowArrangeIcons, u"&Arrange Icons")}),
        Popup(u"De&bug", {Command(CommandId::DebugSetting, u"&Setting"), Command(CommandId::DebugArea, u"&Area"),
                          Command(CommandId::DebugDebug, u"&Debug"),
                          Command(CommandId::DebugManualInstances, u"&Manual Instances"),
                          Command(CommandId::DebugBobstWood, u"Bobst &wood")}),
        Popup(u"&Help", {Command(CommandId::About, u"&About MorvekXP...")}),
    };
}
