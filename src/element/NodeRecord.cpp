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
int NeededReferences(const NodeFields& r)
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

// Where the parts of a record of one file version lie, worked out once for a
// whole block.
struct RecordLayout {
    explicit RecordLayout(int fileVersion)
        : version(fileVersion), rotationBytes(fileVersion > 1 ? 3 * kLengthFieldBytes : 0),
          flagBytes(fileVersion >= 14 ? 4 : 0)
    {
    }
    int version;
    qsizetype rotationBytes; // the lengths of the three rotation formulas
    qsizetype flagBytes;     // the separate-second-distance flag
    // What follows the name in a record without formulas: four lengths, the
    // fixed fields, the rotation lengths and the flag.
    qsizetype AfterName() const { return 4 * kLengthFieldBytes + kFixedBytes + rotationBytes + flagBytes; }
};

// The references, kind and in-use flag from the record's fixed fields.
void TakeLinks(const char* fixed, NodeFields& r)
{
    using Reader = platform::BinaryReader;
    r.reference1 = Reader::int32At(fixed);
    r.reference2 = Reader::int32At(fixed + 4);
    r.kind = Reader::int32At(fixed + 8);
    r.inUse = Reader::int32At(fixed + 12) == 1;
}

// The stored name as text, once r knows whether its position gives it:
// kept only when it does not.
void KeepNameText(QByteArrayView name, NodeRecord& r)
{
    if (!r.nameAtPosition && !name.isEmpty())
        r.name = platform::BinaryReader::wstringText(name);
}

// Finds the fields of a record the way nearly every one is stored, a name
// and not one formula, in `bytes` from offset `at`: the lengths of its texts
// and its fields from one check of the bytes there, without a read and a
// check for each; the name's bytes go to `name`, unmade. Returns where the
// record ends; 0, f and name as they were, for any other record and for
// one the reading of ReadTextRecord would refuse.
qsizetype FieldsAt(QByteArrayView bytes, qsizetype at, const RecordLayout& layout, NodeFields& f,
                   QByteArrayView& name)
{
    using Reader = platform::BinaryReader;
    const qsizetype afterName = layout.AfterName();
    const qsizetype room = bytes.size() - at - kLengthFieldBytes - afterName; // for the name
    if (room < 0)
        return 0;
    const char* const record = bytes.data() + at;
    const int32_t nameBytes = Reader::int32At(record);
    if (nameBytes < 0 || (nameBytes % 2) != 0 || nameBytes > room)
        return 0;
    constexpr qsizetype kFormulaBytes = 4 * kLengthFieldBytes;
    const char* const formulas = record + kLengthFieldBytes + nameBytes;
    const char* const fixed = formulas + kFormulaBytes;
    const char* const rotation = fixed + kFixedBytes;
    uint32_t lengths = Reader::uint32At(formulas) | Reader::uint32At(formulas + 4) | Reader::uint32At(formulas + 8)
                       | Reader::uint32At(formulas + 12);
    if (layout.rotationBytes != 0)
        lengths |= Reader::uint32At(rotation) | Reader::uint32At(rotation + 4) | Reader::uint32At(rotation + 8);
    const auto x = nodeunits::TruncateMicrometres(Reader::doubleAt(fixed + 16));
    const auto y = nodeunits::TruncateMicrometres(Reader::doubleAt(fixed + 24));
    if (lengths != 0 || !x || !y)
        return 0;
    TakeLinks(fixed, f);
    f.x = *x;
    f.y = *y;
    name = QByteArrayView(record + kLengthFieldBytes, nameBytes);
    f.nameAtPosition = nodenames::IsPointNameAt(name, f.x, f.y);
    f.separateSecondDistance = layout.flagBytes != 0 && Reader::int32At(rotation + layout.rotationBytes) == 1;
    return at + kLengthFieldBytes + nameBytes + afterName;
}

// FieldsAt at the reader's position, the reader moved past the record
// found; false, the reader as it was, where FieldsAt finds none.
bool ReadFields(platform::BinaryReader& in, const RecordLayout& layout, NodeFields& f, QByteArrayView& name)
{
    const qsizetype end = FieldsAt(in.rest(), 0, layout, f, name);
    in.advance(end);
    return end != 0;
}

// What a fresh record holds where this one was not moved on (a node not in
// use) or the version holds no field. Named one by one, not looped over a
// list: what is left is a test of each, nearly always of a text moved on
// already.
void ClearTexts(NodeRecord& r)
{
    r.name.clear();
    r.dxFormula.clear();
    r.dyFormula.clear();
    r.distanceFormula.clear();
    r.angleFormula.clear();
    r.rotationCenterXFormula.clear();
    r.rotationCenterYFormula.clear();
    r.rotationAngleFormula.clear();
}

// Reads any record into r, its texts empty before, field by field; the
// reader holds the reason for one it refuses.
bool ReadTextRecord(platform::BinaryReader& in, int version, NodeRecord& r)
{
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
    r.nameAtPosition = nodenames::IsPointNameAt(name, r.x, r.y);
    KeepNameText(name, r);
    if (version > 1 && !in.skipEmptyWStrings(3)) {
        for (QString* text : {&r.rotationCenterXFormula, &r.rotationCenterYFormula, &r.rotationAngleFormula})
            ReadText(in, *text);
    }
    r.separateSecondDistance = version >= 14 && in.readInt32() == 1;
    return in.ok();
}

} // namespace

std::optional<NodeRecord> ReadNodeRecord(platform::BinaryReader& in, int version)
{
    NodeRecord r;
    QByteArrayView name;
    if (ReadFields(in, RecordLayout(version), r, name)) {
        KeepNameText(name, r);
        return r;
    }
    if (!ReadTextRecord(in, version, r))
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

// Reads the records of a block one after the other and hands each to the
// sink, or keeps it as an entry of the block, noting what the reference
// check needs. A record of no texts goes on as its fields alone; the others
// are read into one record, each handed on by a move, instead of each record
// moved out of an optional and its emptied texts destroyed twice over.
class BlockReading {
public:
    BlockReading(NodeBlock& block, NodeRecordSink* sink, int version)
        : block_(block), sink_(sink), layout_(version)
    {
    }

    void Reserve(int32_t records)
    {
        used_.reserve(static_cast<size_t>(records));
        if (sink_ != nullptr)
            sink_->Expect(records);
        else
            block_.entries.reserve(static_cast<size_t>(records));
    }

    // Reads the record of a slot; the records come in ascending slots.
    // False, the reader holding the reason, for a record refused.
    bool Read(platform::BinaryReader& in, int32_t slot)
    {
        QByteArrayView name;
        if (ReadFields(in, layout_, fields_, name)) {
            if (fields_.nameAtPosition || name.isEmpty()) {
                HandFields(slot);
                return true;
            }
            ClearTexts(record_);
            static_cast<NodeFields&>(record_) = fields_;
            KeepNameText(name, record_);
        } else {
            ClearTexts(record_);
            if (!ReadTextRecord(in, layout_.version, record_))
                return false;
        }
        Note(slot, record_);
        if (sink_ != nullptr)
            sink_->Take(block_.slotCount, slot, std::move(record_));
        else
            block_.entries.push_back({slot, std::move(record_)});
        return true;
    }

    // Reads a slot index and its record of the current layout; `previous`
    // is the slot read before, or -1, and becomes this one. False, the
    // reader holding the reason, for an index or a record refused.
    bool ReadIndexed(platform::BinaryReader& in, int32_t& previous)
    {
        // The index and a record of no texts at once, from one look at the
        // bytes left: how nearly every record of a drawing opened is read.
        const QByteArrayView rest = in.rest();
        if (rest.size() >= kIndexBytes) {
            const int32_t slot = platform::BinaryReader::int32At(rest.data());
            QByteArrayView name;
            if (slot > previous && slot < block_.slotCount) {
                const qsizetype end = FieldsAt(rest, kIndexBytes, layout_, fields_, name);
                if (end != 0 && (fields_.nameAtPosition || name.isEmpty())) {
                    in.advance(end);
                    previous = slot;
                    HandFields(slot);
                    return true;
                }
            }
        }
        // Any other index or record, read field by field for the reason of
        // one refused.
        const qsizetype at = in.position();
        const int32_t slot = in.readInt32();
        if (!in.ok())
            return false;
        if (slot <= previous || slot >= block_.slotCount) {
            in.fail(QStringLiteral("node slot %1 at offset %2 is out of order or beyond the %3 slots")
                        .arg(slot)
                        .arg(at)
                        .arg(block_.slotCount));
            return false;
        }
        previous = slot;
        return Read(in, slot);
    }

    bool Check(platform::BinaryReader& in) const { return CheckReferences(in, uses_, used_); }

private:
    // Hands on the record of no texts just read.
    void HandFields(int32_t slot)
    {
        Note(slot, fields_);
        if (sink_ != nullptr)
            sink_->TakeFields(block_.slotCount, slot, fields_);
        else
            Keep(slot, fields_);
    }
    void Note(int32_t slot, const NodeFields& r)
    {
        if (!r.inUse)
            return;
        used_.push_back(slot);
        const int needed = NeededReferences(r);
        if (needed > 0)
            uses_.push_back({slot, r.reference1, r.reference2, needed});
    }
    // A record of no texts as an entry of the block. Apart: without a sink
    // only tests and merges read a block.
    [[gnu::noinline]] void Keep(int32_t slot, const NodeFields& f)
    {
        NodeRecord r;
        static_cast<NodeFields&>(r) = f;
        block_.entries.push_back({slot, std::move(r)});
    }

    NodeBlock& block_;
    NodeRecordSink* sink_;
    RecordLayout layout_;
    NodeFields fields_;  // the record of no texts read last
    NodeRecord record_;  // the record with texts read last, moved on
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
    BlockReading reading(block, sink, version);
    if (version < 5) {
        block.slotCount = in.readCount(NodeRecordMinBytes(version), kMaxNodeSlots);
        if (!in.ok())
            return std::nullopt;
        reading.Reserve(block.slotCount);
        for (int32_t i = 0; i < block.slotCount; ++i) {
            if (!reading.Read(in, i))
                return std::nullopt;
        }
    } else {
        block.slotCount = in.readCount(0, kMaxNodeSlots);
        const int32_t records = in.readCount(kIndexBytes + NodeRecordMinBytes(version), block.slotCount);
        if (!in.ok())
            return std::nullopt;
        reading.Reserve(records);
        int32_t previous = -1;
        for (int32_t k = 0; k < records; ++k) {
            if (!reading.ReadIndexed(in, previous))
                return std::nullopt;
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
    for (QString* f : {&r.dxFormula, &r.dyFormula, &r.distanceFormula, &r.angleFormula, &r.rotationCenterXFormula,
                       &r.rotationCenterYFormula, &r.rotationAngleFormula}) {
        if (!f->isEmpty())
            *f = renames.Substitute(*f);
    }
}
