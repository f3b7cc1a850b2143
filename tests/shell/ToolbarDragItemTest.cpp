/*
 * Checks ToolbarDragItem, the payload a toolbar drag carries. Serialize writes the command id and
 * button index as two 4-byte little-endian ints. Read parses these bytes back with the catalogue
 * and accepts them only when they are exactly eight bytes long and the ids pass the checks in the
 * table below.
 */
#include "shell/ToolbarDragItem.h"

#include "shell/CommandCatalogue.h"

#include <gtest/gtest.h>

namespace {

using shell::ToolbarDragItem;

TEST(ToolbarDragItem, TravelsAsTwoLittleEndianInts)
{
    // Command 57600 with button 3 must give exactly the eight bytes shown and read back unchanged.
    const QByteArray payload = ToolbarDragItem{57600, 3}.Serialize();
    EXPECT_EQ(payload, QByteArray::fromHex("00e1000003000000"));
    shell::CommandCatalogue catalogue;
    catalogue.Build();
    const auto item = ToolbarDragItem::Read(payload, catalogue);
    ASSERT_TRUE(item.has_value());
    EXPECT_EQ(item->commandId, 57600);
    EXPECT_EQ(item->buttonIndex, 3);
}

TEST(ToolbarDragItem, RefusesPayloadsOfWrongSizeOrUnknownCommands)
{
    shell::CommandCatalogue catalogue;
    catalogue.Build();
    const struct {
        QByteArray payload;
        bool accepted;
    } cases[] = {
        {ToolbarDragItem{-1, 0}.Serialize(), true},              // a separator
        {ToolbarDragItem{99999, 0}.Serialize(), false},          // not a command
        {ToolbarDragItem{475, 0}.Serialize(), true},             // File > Import, not catalogued
        {ToolbarDragItem{10302, 0}.Serialize(), false},          // an exporter's place in its menu
        {ToolbarDragItem{0, 0}.Serialize(), false},              // the placeholder is never dragged
        {ToolbarDragItem{57600, -2}.Serialize(), false},
        {QByteArray::fromHex("00e10000"), false},                // short
        {QByteArray::fromHex("00e100000000000000"), false},      // long
        {QByteArray(), false},
    };
    // Taken are a separator (-1) and a menu command that is not catalogued. Refused are an unknown
    // id, an exporter's menu id, id 0, button index -2, and payloads of four, nine or zero bytes.
    for (const auto& c : cases)
        EXPECT_EQ(ToolbarDragItem::Read(c.payload, catalogue).has_value(), c.accepted) << c.payload.toHex().constData();
}

} // namespace
