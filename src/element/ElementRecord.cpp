// The common part of every element record of the drawing file (see
// ElementBaseRecord.h).
#include "element/ElementBaseRecord.h"

#include "element/Element.h"

#include "platform/BinaryStream.h"

#include <QStringLiteral>

#include <utility>

namespace {
constexpr int kBridgeRecordBytes = 24;
// The fields after the bridges: ptg, bridge mode, auto count, bridge width,
// and the not-instanced flag from kNotInstancedVersion on.
constexpr qsizetype kTailBytes = 8 + 4 + 4 + 8;
} // namespace

void CElement::SaveBase(platform::BinaryWriter& out) const
{
    out.writeInt32(LineType);
    out.writeInt32(bridges.Count());
    for (const Bridge& b : bridges) {
        out.writeInt32(b.tag);
        out.writeInt32(0); // padding of the tag
        out.writeDouble(b.position);
        out.writeDouble(b.width);
    }
    out.writeDouble(ptg);
    out.writeInt32(iAutoBridges);
    out.writeInt32(autoCount);
    out.writeDouble(lBridges);
    out.writeInt32(notInstanced);
}

namespace {

// Reads the record into r, whose bridges are empty. The fields after the
// bridges are taken at once: every element of a drawing read has them.
bool ReadInto(platform::BinaryReader& in, int version, ElementBaseRecord& r)
{
    r.lineType = in.readInt32();
    const int32_t count = in.readCount(kBridgeRecordBytes, BridgeList::MaxCount);
    for (int32_t i = 0; i < count && in.ok(); ++i) {
        Bridge b;
        if (ReadBridge(in, b))
            (void)r.bridges.Append(b); // count is at most MaxCount
    }
    const bool flagged = version >= kNotInstancedVersion;
    const char* tail = in.take(kTailBytes + (flagged ? 4 : 0), "the fields after the bridges");
    if (tail == nullptr)
        return false;
    r.ptg = platform::BinaryReader::doubleAt(tail);
    r.bridgeMode = platform::BinaryReader::int32At(tail + 8);
    r.autoCount = platform::BinaryReader::int32At(tail + 12);
    r.bridgeWidth = platform::BinaryReader::doubleAt(tail + 16);
    if (flagged)
        r.notInstanced = platform::BinaryReader::int32At(tail + kTailBytes);
    if (r.autoCount < 0) {
        in.fail(QStringLiteral("negative bridge count %1").arg(r.autoCount));
        return false;
    }
    return true;
}

} // namespace

std::optional<ElementBaseRecord> ReadElementBaseRecord(platform::BinaryReader& in, int version)
{
    std::optional<ElementBaseRecord> r(std::in_place);
    if (!ReadInto(in, version, *r))
        return std::nullopt;
    return r;
}

bool CElement::LoadBase(platform::BinaryReader& in, int fileVersion)
{
    ElementBaseRecord r;
    if (!ReadInto(in, fileVersion, r))
        return false;
    LineType = r.lineType;
    // Most rules read carry no bridges: an empty list read over an empty
    // one leaves nothing to move or put in order.
    if (r.bridges.Count() != 0 || bridges.Count() != 0) {
        bridges = std::move(r.bridges);
        bridges.Normalize();
    }
    ptg = r.ptg;
    iAutoBridges = r.bridgeMode;
    autoCount = r.autoCount;
    lBridges = r.bridgeWidth;
    notInstanced = r.notInstanced.value_or(int{notInstanced}) != 0 ? 1 : 0;
    displayDirty = true;
    return true;
}
