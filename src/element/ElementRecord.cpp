// The common part of every element record of the drawing file (see
// ElementBaseRecord.h).
#include "element/ElementBaseRecord.h"

#include "element/Element.h"
#include "element/NodeTable.h"

#include "platform/BinaryStream.h"

#include <QStringLiteral>

#include <utility>

namespace {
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

// Where each field after the bridges lies in the tail TakeTail takes.
constexpr qsizetype kPtgAt = 0;
constexpr qsizetype kBridgeModeAt = 8;
constexpr qsizetype kAutoCountAt = 12;
constexpr qsizetype kBridgeWidthAt = 16;
constexpr qsizetype kNotInstancedAt = kTailBytes;

// The bytes of the fields after the bridges in a record of that version.
constexpr qsizetype TailBytes(int version)
{
    return kTailBytes + (version >= kNotInstancedVersion ? 4 : 0);
}

// Takes the fields after the bridges at once (every element of a drawing
// read has them) and checks the automatic count; returns where those fields
// lie, null when the record is short or damaged.
const char* TakeTail(platform::BinaryReader& in, int version)
{
    const char* tail = in.take(TailBytes(version), "the fields after the bridges");
    if (tail == nullptr)
        return nullptr;
    const int32_t autoCount = platform::BinaryReader::int32At(tail + kAutoCountAt);
    if (autoCount < 0) {
        in.fail(QStringLiteral("negative bridge count %1").arg(autoCount));
        return nullptr;
    }
    return tail;
}

// The bridge count of a record, after its line type.
int32_t ReadBridgeCount(platform::BinaryReader& in)
{
    return in.readCount(BridgeList::RecordBytes, BridgeList::MaxCount);
}

// Reads the line type into lineType and appends the bridges to `bridges`,
// then takes the fields after them (TakeTail).
const char* ReadUpToTail(platform::BinaryReader& in, int version, int32_t& lineType, BridgeList& bridges)
{
    lineType = in.readInt32();
    const int32_t count = ReadBridgeCount(in);
    if (count > 0)
        (void)bridges.AppendRead(in, count); // a damaged bridge fails the reader, and the take below
    return TakeTail(in, version);
}

// Reads the record into r, whose bridges are empty.
bool ReadInto(platform::BinaryReader& in, int version, ElementBaseRecord& r)
{
    const char* tail = ReadUpToTail(in, version, r.lineType, r.bridges);
    if (tail == nullptr)
        return false;
    using Reader = platform::BinaryReader;
    r.ptg = Reader::doubleAt(tail + kPtgAt);
    r.bridgeMode = Reader::int32At(tail + kBridgeModeAt);
    r.autoCount = Reader::int32At(tail + kAutoCountAt);
    r.bridgeWidth = Reader::doubleAt(tail + kBridgeWidthAt);
    if (version >= kNotInstancedVersion)
        r.notInstanced = Reader::int32At(tail + kNotInstancedAt);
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

// Flattened: the common part of every element record read is read inline.
[[gnu::flatten]] bool CElement::LoadBase(platform::BinaryReader& in, int fileVersion)
{
    // Read straight into the element's fields, without a whole record in
    // between: only the line type and the bridges are held until the record
    // is known whole, as a damaged one leaves the element as it was. Most
    // rules read carry no bridges: they hold no list of them at all, and
    // an element made for the record has none to drop.
    const int32_t lineType = in.readInt32();
    const int32_t count = ReadBridgeCount(in);
    const char* tail = nullptr;
    if (count > 0) {
        BridgeList read;
        (void)read.AppendRead(in, count); // a damaged bridge fails the reader, and the take below
        tail = TakeTail(in, fileVersion);
        if (tail == nullptr)
            return false;
        bridges = std::move(read);
        bridges.Normalize();
    } else {
        tail = TakeTail(in, fileVersion);
        if (tail == nullptr)
            return false;
        bridges.Clear(); // any the element held go with the record read
    }
    LineType = lineType;
    AssignTail(tail, fileVersion);
    displayDirty = true;
    return true;
}

void CElement::AssignTail(const char* tail, int fileVersion)
{
    using Reader = platform::BinaryReader;
    ptg = Reader::doubleAt(tail + kPtgAt);
    iAutoBridges = Reader::int32At(tail + kBridgeModeAt);
    autoCount = Reader::int32At(tail + kAutoCountAt);
    lBridges = Reader::doubleAt(tail + kBridgeWidthAt);
    if (fileVersion >= kNotInstancedVersion)
        notInstanced = Reader::int32At(tail + kNotInstancedAt) != 0 ? 1 : 0;
}

// Flattened, as LoadBase: nearly every rule of a drawing read comes through
// here, its indices, line type, bridge count and the fields after them
// tested and taken from the one bounds check of the bytes left instead of
// one per field, and its indices checked against the node table in the same pass.
[[gnu::flatten]] bool CElement::LoadPlainRecord(platform::BinaryReader& in, int fileVersion, int nodeBase)
{
    using Reader = platform::BinaryReader;
    const std::span<int> list = MutableNodes();
    Q_ASSERT(list.size() <= InlineNodes); // a class with its node list inline
    const auto nodeBytes = static_cast<qsizetype>(4 * list.size());
    // The line type and the bridge count between the indices and the tail.
    const qsizetype bytes = nodeBytes + 8 + TailBytes(fileVersion);
    const QByteArrayView rest = in.rest(); // empty once the reader failed
    if (rest.size() < bytes || nodeTable == nullptr)
        return false;
    const char* record = rest.data();
    const char* base = record + nodeBytes;
    const char* tail = base + 8;
    if (Reader::int32At(base + 4) != 0 || Reader::int32At(tail + kAutoCountAt) < 0)
        return false; // bridges to read one by one, or a count LoadBase refuses
    std::array<int, InlineNodes> indices{};
    for (std::size_t i = 0; i < list.size(); ++i) {
        indices[i] = nodeTable->StoredNodeIndex(Reader::int32At(record + 4 * static_cast<qsizetype>(i)), nodeBase);
        if (indices[i] < 0)
            return false;
    }
    in.advance(bytes);
    bridges.Clear(); // any the element held go with the record read
    LineType = Reader::int32At(base);
    AssignTail(tail, fileVersion);
    AssignNodes(std::span<const int>(indices.data(), list.size())); // the display marked dirty there
    return true;
}
