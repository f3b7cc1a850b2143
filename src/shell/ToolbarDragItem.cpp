/*
 * Packs a toolbar drag record into bytes through BinaryWriter, and turns a dropped payload back
 * into a record only after checking its size, its index and its command id.
 */
#include "shell/ToolbarDragItem.h"

#include "platform/BinaryStream.h"
#include "shell/CommandCatalogue.h"
#include "shell/CommandTable.h"
#include "shell/ToolbarButtons.h"

namespace shell {
namespace {
constexpr qsizetype kPayloadSize = 8;
}

QByteArray ToolbarDragItem::Serialize() const
{
    platform::BinaryWriter out;
    out.writeInt32(commandId);
    out.writeInt32(buttonIndex);
    return out.take();
}

std::optional<ToolbarDragItem> ToolbarDragItem::Read(const QByteArray& payload, const CommandCatalogue& catalogue)
{
    // Eight bytes hold exactly two int32 values, so any other size is refused before reading.
    if (payload.size() != kPayloadSize)
        return std::nullopt;
    platform::BinaryReader in(payload);
    ToolbarDragItem item;
    item.commandId = in.readInt32();
    item.buttonIndex = in.readInt32();
    // in.ok() catches a read that failed; a negative button index is refused too.
    if (!in.ok() || item.buttonIndex < 0)
        return std::nullopt;
    // Every command the menus offer may stand on a toolbar, catalogued or not.
    if (item.commandId != kSeparatorId && !catalogue.Contains(item.commandId) && CommandNameId(item.commandId) == 0)
        return std::nullopt;
    return item;
}

} // namespace shell
