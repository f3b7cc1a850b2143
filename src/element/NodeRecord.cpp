#include "element/NodeRecord.h"

#include "element/Micrometres.h"
#include "element/PointName.h"
#include "formula/VariableList.h"
#include "platform/BinaryStream.h"

#include <algorithm>

namespace {

constexpr int kLengthFieldBytes = 4;   // a text's length field
constexpr int kIndexBytes = 4;  // a slot index of the current layout
// A node record's fixed fields: the two references, the kind, the in-use
// flag and the position.
constexpr int kFixedBytes = 4 * 4 + 2 * 8;

// Fails the reader for a coordinate at offset `at` that is not finite or
// does not fit; apart, so that the test of every node's two coordinates
// stays inline.
[[gnu::cold]] [[gnu::noinline]] bool RefuseCoordinate(platform::BinaryReader& in, qsizetype at, const char* which)
{
    in.fail(QStringLiteral("node %1 coordinate out of range at offset %2").arg(QLatin1String(which)).arg(at));
    return false;
}

// A coordinate read at offset `at` as whole micrometres; false, the reader
// failed, when it is not finite or does not fit.
inline bool TakeCoordinate(platform::BinaryReader& in, double v, qsizetype at, int32_t& out, const char* which)
{
    const auto um = nodeunits::TruncateMicrometres(v);
    if (!um) [[unlikely]]
        return RefuseCoordinate(in, at, which);
    out = *um;
    return true;
}

// A text of the record; one that is empty (most formulas) is left as it is,
// without a text made for it.
void ReadText(platform::BinaryReader& in, QString& text)
{
    const QByteArrayView bytes = in.readWStringBytes();
    if (!bytes.isEmpty())
        text = platform::BinaryReader::wstringText(bytes);
}

// The references a node in use needs for its kind.
int NeededReferences(const NodeRecord& r)
{
    switch (r.kind) {
    case 601:
    case 602:
        return 1;
    case 603:
        return 2;
    default:
        return 0;
    }
}

} // namespace

int NodeRecordMinBytes(int version)
{
    int bytes = 5 * kLengthFieldBytes + kFixedBytes;
    if (version > 1)
        bytes += 3 * kLengthFieldBytes;
    if (version >= 14)
        bytes += 4;
    return bytes;
}

namespace {

// The references, kind and in-use flag from the record's fixed fields.
void TakeLinks(const char* fixed, NodeRecord& r)
{
    using Reader = platform::BinaryReader;
    r.reference1 = Reader::int32At(fixed);
    r.reference2 = Reader::int32At(fixed + 4);
    r.kind = Reader::int32At(fixed + 8);
    r.inUse = Reader::int32At(fixed + 12) == 1;
}

// The stored name, once r's position is read: kept as text only when it is
// not the name the position gives.
void TakeName(QByteArrayView name, NodeRecord& r)
{
    r.nameAtPosition = nodenames::IsPointNameAt(name, r.x, r.y);
    if (!r.nameAtPosition && !name.isEmpty())
        r.name = platform::BinaryReader::wstringText(name);
}

// Reads the record the way nearly every one is stored, a name and not one
// formula, at once: the lengths of its texts and its fields from one check
// of the bytes left, without a read and a check for each. False, the
// reader and r as they were, for any other record and for one the reading
// below would refuse; r's texts are empty.
bool ReadPlainRecord(platform::BinaryReader& in, int version, NodeRecord& r)
{
    using Reader = platform::BinaryReader;
    const char* const at = in.take(0, "a node record"); // where it begins: nothing taken
    const qsizetype rotationBytes = version > 1 ? 3 * kLengthFieldBytes : 0;
    const qsizetype flagBytes = version >= 14 ? 4 : 0;
    constexpr qsizetype kFormulaBytes = 4 * kLengthFieldBytes;
    const qsizetype afterName = kFormulaBytes + kFixedBytes + rotationBytes + flagBytes;
    if (at == nullptr || in.remaining() < kLengthFieldBytes + afterName)
        return false;
    const int32_t nameBytes = Reader::int32At(at);
    if (nameBytes < 0 || (nameBytes % 2) != 0 || nameBytes > in.remaining() - kLengthFieldBytes - afterName)
        return false;
    const char* const formulas = at + kLengthFieldBytes + nameBytes;
    const char* const fixed = formulas + kFormulaBytes;
    const char* const rotation = fixed + kFixedBytes;
    uint32_t lengths = 0;
    for (int i = 0; i < 4; ++i)
        lengths |= Reader::uint32At(formulas + kLengthFieldBytes * i);
    for (qsizetype i = 0; i < rotationBytes; i += kLengthFieldBytes)
        lengths |= Reader::uint32At(rotation + i);
    const auto x = nodeunits::TruncateMicrometres(Reader::doubleAt(fixed + 16));
    const auto y = nodeunits::TruncateMicrometres(Reader::doubleAt(fixed + 24));
    if (lengths != 0 || !x || !y)
        return false;
    TakeLinks(fixed, r);
    r.x = *x;
    r.y = *y;
    TakeName(QByteArrayView(at + kLengthFieldBytes, nameBytes), r);
    if (version >= 14)
        r.separateSecondDistance = Reader::int32At(rotation + rotationBytes) == 1;
    (void)in.skip(kLengthFieldBytes + nameBytes + afterName); // checked above
    return true;
}

// Reads a record into r, which becomes what a fresh record read would be:
// a block's records are read one after the other into one record, each
// handed on by a move, instead of each record moved out of an optional and
// its emptied texts destroyed twice over.
bool ReadRecordInto(platform::BinaryReader& in, int version, NodeRecord& r)
{
    // What a fresh record holds where this one was not moved on (a node
    // not in use) or the version holds no field. Named one by one, not
    // looped over a list: what is left is a test of each, nearly always of
    // a text moved on already.
    r.name.clear();
    r.dxFormula.clear();
    r.dyFormula.clear();
    r.distanceFormula.clear();
    r.angleFormula.clear();
    r.rotationCenterXFormula.clear();
    r.rotationCenterYFormula.clear();
    r.rotationAngleFormula.clear();
    r.separateSecondDistance = false;
    if (ReadPlainRecord(in, version, r))
        return true;
    const QByteArrayView name = in.readWStringBytes(); // into the bytes read, which stay
    if (!in.skipEmptyWStrings(4)) {
        for (QString* text : {&r.dxFormula, &r.dyFormula, &r.distanceFormula, &r.angleFormula})
            ReadText(in, *text);
    }
    // The references, kind, in-use flag and position at once: one check
    // of what is left for the six fields of every node.
    const char* fixed = in.take(kFixedBytes, "a node's references, kind and position");
    if (fixed == nullptr)
        return false;
    using Reader = platform::BinaryReader;
    TakeLinks(fixed, r);
    const qsizetype xAt = in.position() - 16;
    if (!TakeCoordinate(in, Reader::doubleAt(fixed + 16), xAt, r.x, "x")
        || !TakeCoordinate(in, Reader::doubleAt(fixed + 24), xAt + 8, r.y, "y"))
        return false;
    TakeName(name, r);
    if (version > 1 && !in.skipEmptyWStrings(3)) {
        for (QString* text : {&r.rotationCenterXFormula, &r.rotationCenterYFormula, &r.rotationAngleFormula})
            ReadText(in, *text);
    }
    if (version >= 14)
        r.separateSecondDistance = in.readInt32() == 1;
    return in.ok();
}

} // namespace

std::optional<NodeRecord> ReadNodeRecord(platform::BinaryReader& in, int version)
{
    NodeRecord r;
    if (!ReadRecordInto(in, version, r))
        return std::nullopt;
    return r;
}

void WriteNodeRecord(platform::BinaryWriter& out, const NodeRecord& r)
{
    if (r.nameAtPosition) {
        // The text writeWString would write, without the text made.
        const nodenames::PointNameBytes name(r.x, r.y);
        out.writeInt32(static_cast<int32_t>(name.View().size()));
        out.writeBytes(name.View());
    } else {
        out.writeWString(r.name);
    }
    out.writeWString(r.dxFormula);
    out.writeWString(r.dyFormula);
    out.writeWString(r.distanceFormula);
    out.writeWString(r.angleFormula);
    out.writeInt32(r.reference1);
    out.writeInt32(r.reference2);
    out.writeInt32(r.kind);
    out.writeInt32(r.inUse ? 1 : 0);
    out.writeDouble(r.x);
    out.writeDouble(r.y);
    out.writeWString(r.rotationCenterXFormula);
    out.writeWString(r.rotationCenterYFormula);
    out.writeWString(r.rotationAngleFormula);
    out.writeInt32(r.separateSecondDistance ? 1 : 0);
}

namespace {

// What the reference check keeps of a record.
struct ReferenceUse {
    int32_t slot = 0;
    int32_t reference1 = -1;
    int32_t reference2 = -1;
    int needed = 0; // references the node needs: none when it is not in use
};

// Every reference a node in use needs names a slot of the block that holds a
// node in use (itself included); `used` holds those slots in ascending order.
bool CheckReferences(platform::BinaryReader& in, const std::vector<ReferenceUse>& uses,
                     const std::vector<int32_t>& used)
{
    for (const ReferenceUse& u : uses) {
        for (int k = 0; k < u.needed; ++k) {
            const int32_t ref = k == 0 ? u.reference1 : u.reference2;
            if (!std::binary_search(used.begin(), used.end(), ref)) {
                in.fail(QStringLiteral("node %1 refers to slot %2, which holds no node").arg(u.slot).arg(ref));
                return false;
            }
        }
    }
    return true;
}

// Hands a record read to the sink, or keeps it as an entry of the block,
// noting what the reference check needs.
class BlockReading {
public:
    BlockReading(NodeBlock& block, NodeRecordSink* sink) : block_(block), sink_(sink) {}

    void Reserve(int32_t records)
    {
        used_.reserve(static_cast<size_t>(records));
        if (sink_ == nullptr)
            block_.entries.reserve(static_cast<size_t>(records));
    }

    // The records come in ascending slots.
    void Add(int32_t slot, NodeRecord&& r)
    {
        if (r.inUse)
            used_.push_back(slot);
        const int needed = r.inUse ? NeededReferences(r) : 0;
        if (needed > 0)
            uses_.push_back({slot, r.reference1, r.reference2, needed});
        if (sink_ != nullptr)
            sink_->Take(block_.slotCount, slot, std::move(r));
        else
            block_.entries.push_back({slot, std::move(r)});
    }

    bool Check(platform::BinaryReader& in) const { return CheckReferences(in, uses_, used_); }

private:
    NodeBlock& block_;
    NodeRecordSink* sink_;
    std::vector<int32_t> used_; // the slots of the nodes in use: the declared slots may be millions more
    std::vector<ReferenceUse> uses_; // the records that need references
};

} // namespace

// Flattened: each record of a block is read inline, without a call per node
// of a drawing opened.
[[gnu::flatten]] std::optional<NodeBlock> ReadNodeBlock(platform::BinaryReader& in, int version,
                                                        NodeRecordSink* sink)
{
    NodeBlock block;
    BlockReading reading(block, sink);
    if (version < 5) {
        block.slotCount = in.readCount(NodeRecordMinBytes(version), kMaxNodeSlots);
        if (!in.ok())
            return std::nullopt;
        reading.Reserve(block.slotCount);
        NodeRecord r;
        for (int32_t i = 0; i < block.slotCount; ++i) {
            if (!ReadRecordInto(in, version, r))
                return std::nullopt;
            reading.Add(i, std::move(r));
        }
    } else {
        block.slotCount = in.readCount(0, kMaxNodeSlots);
        const int32_t records = in.readCount(kIndexBytes + NodeRecordMinBytes(version), block.slotCount);
        if (!in.ok())
            return std::nullopt;
        reading.Reserve(records);
        NodeRecord r;
        int32_t previous = -1;
        for (int32_t k = 0; k < records; ++k) {
            const qsizetype at = in.position();
            const int32_t slot = in.readInt32();
            if (!in.ok())
                return std::nullopt;
            if (slot <= previous || slot >= block.slotCount) {
                in.fail(QStringLiteral("node slot %1 at offset %2 is out of order or beyond the %3 slots")
                            .arg(slot)
                            .arg(at)
                            .arg(block.slotCount));
                return std::nullopt;
            }
            previous = slot;
            if (!ReadRecordInto(in, version, r))
                return std::nullopt;
            reading.Add(slot, std::move(r));
        }
    }
    if (!reading.Check(in))
        return std::nullopt;
    return block;
}

void WriteNodeBlock(platform::BinaryWriter& out, const NodeBlock& block)
{
    out.writeInt32(block.slotCount);
    out.writeInt32(static_cast<int32_t>(block.entries.size()));
    for (const NodeBlockEntry& e : block.entries) {
        out.writeInt32(e.slot);
        WriteNodeRecord(out, e.record);
    }
}

void RenameRecordFormulas(NodeRecord& r, VariableList& renames)
{
    for (QString* f : {&r.dxFormula, &r.dyFormula, &r.distanceFormula, &r.angleFormula}) {
        if (!f->isEmpty())
            *f = renames.Substitute(*f);
    }
}
