// The node-table block of the drawing file: written from the nodes in use,
// read through the checked block reader and only then put into the table.
#include "element/NodeTable.h"

#include "element/NodeRecord.h"
#include "formula/FormulaTable.h"
#include "platform/BinaryStream.h"
#include "support/ReserveRoom.h"

void NodeTable::Save(platform::BinaryWriter& out, std::span<const int> leftOut) const
{
    NodeBlock block;
    block.slotCount = GetCount();
    auto skip = leftOut.begin();
    for (int i = 0; i < HeldCount(); ++i) {
        while (skip != leftOut.end() && *skip < i)
            ++skip;
        if (skip != leftOut.end() && *skip == i)
            continue;
        const CNodePoint* n = slotNodes[static_cast<size_t>(i)].get();
        if (n != nullptr && n->IsInUse())
            block.entries.push_back({i, n->ToRecord()});
    }
    WriteNodeBlock(out, block);
}

std::unique_ptr<CNodePoint> NodeTable::NodeFromRecord(int32_t slot, NodeRecord&& record, bool appending,
                                                      platform::blockpool::PooledRun<CNodePoint>& made)
{
    auto node = made.Make();
    node->FromRecord(std::move(record));
    node->evaluator = evaluator;
    node->table = this;
    Settle(*node, slot, appending);
    return node;
}

std::unique_ptr<CNodePoint> NodeTable::NodeFromFields(int32_t slot, const NodeFields& record,
                                                      platform::blockpool::PooledRun<CNodePoint>& made)
{
    // Made with its fields at once: no record to take texts from.
    auto node = made.Make(record, evaluator, this);
    Settle(*node, slot, false);
    return node;
}

void NodeTable::Settle(CNodePoint& node, int32_t slot, bool appending)
{
    // A merged drawing turns as a whole, its own origin node included.
    if (applyOriginRotation && (appending || slot != GetOriginIndex()))
        node.TakeOriginRotation(*this);
    // A stored node without formulas lies where it is stored: its position
    // is known now, and every element on it would otherwise work it out
    // through the evaluation as the drawing is built.
    else if (node.kind == NodeKind::Absolute && (node.apart == nullptr || !node.apart->formulas.Held())) {
        node.cachedX = node.x / 1000.0;
        node.cachedY = node.y / 1000.0;
        node.cacheValid = true;
    }
}

NodeSlots NodeTable::NodesFromBlock(const NodeBlock& block, int offset, int mode, VariableList* renames)
{
    // Up to the last node in use: the empty slots above it are only counted.
    NodeSlots out;
    platform::blockpool::PooledRun<CNodePoint> made;
    for (const NodeBlockEntry& e : block.entries) {
        if (!e.record.inUse)
            continue;
        out.resize(static_cast<size_t>(e.slot) + 1); // the entries come in ascending slots
        NodeRecord adjusted = e.record;
        if (renames != nullptr && mode == FormulaTable::MergeRename)
            RenameRecordFormulas(adjusted, *renames);
        // The block reader has checked every needed reference against the
        // block's slots; the offset keeps them inside the grown table. A
        // reference the node does not use may hold anything: appended, one
        // outside the block would point at another drawing's node (or
        // overflow), so it is dropped.
        for (int32_t* ref : {&adjusted.reference1, &adjusted.reference2}) {
            if (*ref >= 0 && offset != 0)
                *ref = *ref < block.slotCount ? *ref + offset : -1;
        }
        out[static_cast<size_t>(e.slot)] = NodeFromRecord(e.slot, std::move(adjusted), renames != nullptr, made);
    }
    return out;
}

void LoadedNodes::Expect(int32_t records)
{
    // Room for a node in each: the slots in use are nearly all of them.
    support::ReserveRoom(slots_, static_cast<size_t>(records));
}

void LoadedNodes::Open(int32_t slot, int32_t kind)
{
    // In ascending slots, the empty ones between held as null; those above
    // the last are only counted.
    if (static_cast<size_t>(slot) > slots_.size()) {
        if (firstFree_ < 0)
            firstFree_ = static_cast<int>(slots_.size());
        slots_.resize(static_cast<size_t>(slot));
    }
    if (!NodeKind::IsKnown(kind))
        ++unknownKinds_;
}

// Flattened: every node of a drawing opened comes through one of these, and
// making it inline (the table's NodeFromRecord or NodeFromFields with it)
// saves a call and the hand back of each node.
[[gnu::flatten]] void LoadedNodes::Take(int32_t /*slotCount: NodeTable::Load takes it from the block*/, int32_t slot,
                                        NodeRecord&& record)
{
    if (!record.inUse)
        return;
    Open(slot, record.kind);
    slots_.push_back(table_.NodeFromRecord(slot, std::move(record), false, made_));
    Fold(slot);
}

[[gnu::flatten]] void LoadedNodes::TakeFields(int32_t /*slotCount*/, int32_t slot, const NodeFields& record)
{
    if (!record.inUse)
        return;
    Open(slot, record.kind);
    slots_.push_back(table_.NodeFromFields(slot, record, made_));
    Fold(slot);
}

inline void LoadedNodes::Fold(int32_t slot)
{
    // Where Settle knew the position at once.
    die::coord at;
    if (NodeTable::ReadCachedPosition(*slots_.back(), at))
        blocks_.Read(slot, at.x, at.y);
    else
        blocks_.AddUnknown(slot);
}

bool NodeTable::Load(platform::BinaryReader& in)
{
    const auto block = ReadNodeBlock(in, GetFileVersion());
    if (!block)
        return false;
    Load(*block);
    return true;
}

void NodeTable::Load(const NodeBlock& block)
{
    slotNodes = NodesFromBlock(block, 0, 0, nullptr);
    declaredSlots = block.slotCount;
    loopNode = -1;
    UsageChanged();
    PositionsChanged(); // every slot may hold another node
}

void NodeTable::Load(const NodeBlock& block, LoadedNodes&& nodes)
{
    slotNodes = std::move(nodes.slots_);
    declaredSlots = block.slotCount;
    loopNode = -1;
    UsageChanged();
    PositionsChanged(); // every slot may hold another node
    // Every slot below the first the file skipped holds a node in use.
    freeHint = nodes.firstFree_ >= 0 ? nodes.firstFree_ : HeldCount();
    freeValid = true;
    mergeBlocks = std::move(nodes.blocks_);
    mergeBlocks.FinishRead();
    blocksValid = caching && mergeBlocks.WorthKeeping(slotNodes.size());
    if (!blocksValid)
        mergeBlocks.Clear();
}

int NodeTable::Append(platform::BinaryReader& in, int mode, VariableList& renames)
{
    const int offset = GetCount();
    const auto block = ReadNodeBlock(in, GetFileVersion());
    if (!block)
        return -1;
    // The merged table must stay within what a drawing file holds, or the
    // drawing would save to a file that cannot be read again.
    if (block->slotCount > kMaxNodeSlots - offset) {
        in.fail(QStringLiteral("%1 merged node slots do not fit after %2 (at most %3 in a drawing)")
                    .arg(block->slotCount)
                    .arg(offset)
                    .arg(kMaxNodeSlots));
        return -1;
    }
    auto loaded = NodesFromBlock(*block, offset, mode, &renames);
    if (!loaded.empty()) {
        slotNodes.resize(static_cast<size_t>(offset));
        slotNodes.reserve(slotNodes.size() + loaded.size());
        for (auto& node : loaded)
            slotNodes.push_back(std::move(node));
    }
    declaredSlots = offset + block->slotCount;
    UsageChanged();
    PositionsChanged(); // every slot may hold another node
    return offset;
}

void NodeTable::DropAppended(int count)
{
    if (count < 0 || count >= GetCount())
        return;
    if (static_cast<size_t>(count) < slotNodes.size())
        slotNodes.resize(static_cast<size_t>(count));
    declaredSlots = count;
    if (loopNode >= count)
        loopNode = -1;
    UsageChanged();
    PositionsChanged(); // every slot may hold another node
}
