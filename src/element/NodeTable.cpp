#include "element/NodeTable.h"

#include "element/Micrometres.h"
#include "element/NodeEvaluation.h"
#include "element/NodeUndo.h"
#include "geometry/Instance.h"
#include "geometry/PointGrid.h"
#include "platform/LargePages.h"
#include "platform/LargeTable.h"
#include "support/ReserveRoom.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// A query reaches beyond the merge tolerance (0.003 mm) by a margin for
// rounding.
constexpr double kMergeReach = 0.0035;
// Cells far wider than the box a query covers (twice kMergeReach), so that
// the box mostly meets one cell; no divisor of a round millimetre, so that
// points on round numbers do not all lie at a cell's border.
constexpr double kMergeCell = 0.0507;

// The held slots grown to take slot i: out of line, so that the common case
// of NodeTable::HeldSlot (a slot held already, as for every node an undo
// puts back) is a compare and an index, not the set-up the vector's growth
// needs. A move of the selection appends its new nodes one slot after the
// other: one slot added at the end, not a resize. A large table doubles
// into large pages, the half it holds mapped at once, instead of faulting
// megabytes of small fresh pages in as the slots move over and fill.
[[gnu::noinline]] std::unique_ptr<CNodePoint>& HoldUpTo(NodeSlots& held, std::size_t i)
{
    if (i == held.capacity() && i * sizeof(held[0]) >= platform::kLargePageBytes)
        platform::reserveInLargePages(held, 2 * i, i);
    if (i == held.size())
        return held.emplace_back();
    held.resize(i + 1);
    return held[i];
}

} // namespace

// The grid over the rotated positions of the nodes in use; its cell table
// is read at random over hundreds of thousands of nodes, so it takes its
// memory as a large table.
struct NodeMergeGrid : spatial::PointGrid<int, platform::LargeTable> {
    NodeMergeGrid() : PointGrid(kMergeCell) {}
};

NodeTable::NodeTable() : mergeIndex(std::make_unique<NodeMergeGrid>())
{
    Reset(-1);
}

NodeTable::~NodeTable() = default;

void NodeTable::SetEvaluator(FormulaTable* f)
{
    evaluator = f;
    PositionsChanged();
}

void NodeTable::SetOriginIndex(const int* index)
{
    originIndex = index;
    PositionsChanged();
}

void NodeTable::SetOriginRotation(const QString& centerX, const QString& centerY, const QString& angle)
{
    originRotationCenterX = centerX;
    originRotationCenterY = centerY;
    originRotationAngle = angle;
}

void NodeTable::OriginRotation(QString& centerX, QString& centerY, QString& angle) const
{
    centerX = originRotationCenterX;
    centerY = originRotationCenterY;
    angle = originRotationAngle;
}

void NodeTable::SetCaching(bool on)
{
    caching = on;
    PositionsChanged();
}

uint64_t NodeTable::BeginEvaluation()
{
    if (!caching) {
        ++generation;
        ++placesGeneration; // a variable may have changed under a formula
    }
    return generation;
}

void NodeTable::ContentsChanged()
{
    ++generation;
    gridValid = false;
    DropMergeBlocks();
}

void NodeTable::DropMergeBlocks()
{
    if (!blocksValid)
        return;
    blocksValid = false;
    mergeBlocks.Clear();
}

void NodeTable::PositionsChanged()
{
    ContentsChanged();
    ++placesGeneration;
}

void NodeTable::UsageChanged()
{
    // A node taken into use or out of it moves no node in use.
    ContentsChanged();
    freeValid = false;
}

void NodeTable::CacheDropped(const CNodePoint& node)
{
    ContentsChanged();
    // A node built on formulas may now evaluate elsewhere; a stored one not.
    if (node.IsParametric() || node.IsRotated() || applyOriginRotation)
        ++placesGeneration;
}

void NodeTable::ReportReferenceLoop(const CNodePoint* node)
{
    if (loopNode < 0)
        loopNode = IndexOf(node);
}

// --- slots -------------------------------------------------------------------

void NodeTable::Reset(int n)
{
    Q_ASSERT(n <= kMaxNodeSlots);
    slotNodes.clear();
    declaredSlots = n < 0 ? kGrowBy : n;
    loopNode = -1;
    UsageChanged();
    PositionsChanged(); // every slot may hold another node
}

die::coord NodeTable::PlacedPosition(CNodePoint& node, const CInstance& placement)
{
    return placement.Transform(PositionOf(node));
}

int NodeTable::IndexOf(const CNodePoint* node) const
{
    if (node == nullptr)
        return -1;
    for (int i = HeldCount() - 1; i >= 0; --i) {
        if (slotNodes[static_cast<size_t>(i)].get() == node)
            return i;
    }
    return -1;
}

std::unique_ptr<CNodePoint> NodeTable::MadeFrom(const CNodePoint& node)
{
    auto made = std::make_unique<CNodePoint>();
    made->AssignFields(node);
    return made;
}

bool NodeTable::StepOpen() const
{
    return undo != nullptr && undo->HasOpenStep();
}

void NodeTable::Record(std::unique_ptr<CNodePoint> old, CNodePoint* now, int index, int operation)
{
    // Without an open step nobody takes the old node: it goes here.
    if (StepOpen()) {
        FlushAddedRun(); // what was added before goes first
        undo->AddNodeItem(std::move(old), now, index, static_cast<NodeUndoRecorder::Operation>(operation));
    }
}

void NodeTable::RecordAdded(CNodePoint* now, int i)
{
    // A run is gathered only while a step is open: the next slot lengthens
    // it without asking the undo manager again.
    if (gathering && runCount > 0 && i == runFirst + runCount) {
        ++runCount;
        return;
    }
    if (!gathering || !StepOpen()) {
        Record(nullptr, now, i, NodeUndoRecorder::Added);
        return;
    }
    FlushAddedRun();
    runFirst = i;
    runCount = 1;
}

void NodeTable::FlushAddedRun()
{
    if (runCount > 0 && StepOpen())
        undo->AddAddedRun(runFirst, runCount);
    runCount = 0;
}

NodeTable::AddedRun::AddedRun(NodeTable& table) : table_(table), outer_(table.gathering)
{
    table_.gathering = true;
}

NodeTable::AddedRun::~AddedRun()
{
    if (outer_)
        return; // the outer one records the run
    table_.FlushAddedRun();
    table_.gathering = false;
    table_.gatheredMade.Release();
}

void NodeTable::Reindex(int i)
{
    ++generation;
    CNodePoint* n = GetNode(i);
    const bool used = n != nullptr && n->IsInUse();
    if (freeValid && !used && i < freeHint)
        freeHint = i;
    if (gridValid) {
        if (used) {
            // The insert takes the slot out of where it was first.
            const die::coord at = PositionOf(*n); // one evaluation
            mergeIndex->Insert(i, at.x, at.y);
        } else {
            mergeIndex->Erase(i);
        }
    } else if (blocksValid && used) {
        die::coord at;
        if (ReadCachedPosition(*n, at))
            mergeBlocks.Add(i, at.x, at.y);
        else
            mergeBlocks.AddUnknown(i);
    }
}

// Free slots are found when asked, from the lowest one that may be free:
// no list of them is kept, so a table declared with millions of empty slots
// costs nothing until a node is added, and then finds slot 0 at once.
void NodeTable::EnsureFreeList()
{
    if (freeValid)
        return;
    freeHint = 0;
    freeValid = true;
}

bool NodeTable::EnsureGrid()
{
    // Without caching a node's position is computed afresh at every query,
    // so no grid can hold it.
    if (!caching)
        return false;
    if (gridValid)
        return true;
    DropMergeBlocks(); // the grid serves from here on
    mergeIndex->Clear();
    // Sized once for every node held: growing by doubling while they go
    // in would move the table into fresh memory again and again. The
    // records of the nodes have room for more, as the node slots have
    // (support::ReserveRoom): the first nodes an edit adds after an open
    // would otherwise move every record into fresh memory.
    const int held = HeldCount();
    const auto count = static_cast<std::size_t>(held);
    mergeIndex->Reserve(support::WithRoom(count), count);
    // The cells of a large table are met at random: the cell of a node a
    // few slots on is fetched while this one goes in.
    constexpr int kFetchAhead = 8;
    for (int i = 0; i < held; ++i) {
        if (i + kFetchAhead < held) {
            const CNodePoint* ahead = slotNodes[static_cast<size_t>(i + kFetchAhead)].get();
            die::coord at;
            if (ahead != nullptr && ReadCachedPosition(*ahead, at))
                mergeIndex->Prefetch(at.x, at.y, 0.0);
        }
        CNodePoint* n = slotNodes[static_cast<size_t>(i)].get();
        if (n != nullptr && n->IsInUse()) {
            const die::coord at = n->GetPosition();
            mergeIndex->Insert(i, at.x, at.y);
        }
    }
    gridValid = true;
    return true;
}

void NodeTable::PlaceNode(int i, std::unique_ptr<CNodePoint> node)
{
    HeldSlot(i) = std::move(node);
    Reindex(i);
}

void NodeTable::ReplaceNode(int i, std::unique_ptr<CNodePoint> node)
{
    ++placesGeneration;
    CNodePoint* now = node.get();
    std::unique_ptr<CNodePoint> old = std::move(HeldSlot(i));
    PlaceNode(i, std::move(node));
    Record(std::move(old), now, i, NodeUndoRecorder::Replaced);
}

int NodeTable::FirstFreeSlot()
{
    EnsureFreeList();
    // Every slot below the hint is in use; the hint only moves up past
    // slots that fill, so the scans of a growing drawing cost its size once.
    for (int i = freeHint; i < HeldCount(); ++i) {
        const CNodePoint* n = slotNodes[static_cast<size_t>(i)].get();
        if (n == nullptr || !n->IsInUse()) {
            freeHint = i;
            return i;
        }
    }
    // The slots above the held ones are empty.
    freeHint = HeldCount();
    return freeHint < GetCount() ? freeHint : -1;
}

void NodeTable::Grow(int by)
{
    declaredSlots += by; // the new slots lie above the hint
}

void NodeTable::RestoreCount(int n)
{
    while (!slotNodes.empty() && slotNodes.back() == nullptr)
        slotNodes.pop_back();
    declaredSlots = std::max(n, HeldCount());
}

std::unique_ptr<CNodePoint>& NodeTable::HeldSlot(int i)
{
    Q_ASSERT(i >= 0 && i < GetCount());
    const auto at = static_cast<size_t>(i);
    if (at < slotNodes.size()) [[likely]]
        return slotNodes[at];
    return HoldUpTo(slotNodes, at);
}

// --- adding, removing, changing -----------------------------------------------

bool NodeTable::NodesCoincide(CNodePoint& a, CNodePoint& b)
{
    return PositionsMerge(die::coord(a.GetX(), a.GetY()), die::coord(b.GetX(), b.GetY()));
}

int NodeTable::MergeCandidate(CNodePoint& node)
{
    return MergeCandidateAt(die::coord(node.GetX(), node.GetY()), &node);
}

int NodeTable::MergeCandidateAt(const die::coord& at, CNodePoint* node)
{
    const int origin = GetOriginIndex();
    auto candidate = [&](int i) {
        CNodePoint* n = GetNode(i);
        return i != origin && n != nullptr && n->IsInUse()
               && (node != nullptr ? NodesCoincide(*n, *node) : PositionsMerge(PositionOf(*n), at));
    };
    // Blocks that have cost the grid's making give way to it.
    if (blocksValid && !mergeBlocks.WorthKeeping(slotNodes.size()))
        DropMergeBlocks();
    if (!(blocksValid && !gridValid && caching) && !EnsureGrid()) {
        for (int i = 0; i < HeldCount(); ++i) {
            if (candidate(i))
                return i;
        }
        return -1;
    }
    int best = -1;
    if (!gridValid && blocksValid) {
        // The lowest slot that merges, as the grid gives it: every position
        // that merges lies within kMergeReach.
        mergeBlocks.ForEachNear(at.x, at.y, kMergeReach, [&](int first, int end) {
            for (int i = first; i < std::min(end, HeldCount()); ++i) {
                if (candidate(i)) {
                    best = i;
                    return true;
                }
            }
            return false;
        });
        return best;
    }
    mergeIndex->ForEachNear(at.x, at.y, kMergeReach, [&](int i) {
        if ((best < 0 || i < best) && candidate(i))
            best = i;
    });
    return best;
}

std::unique_ptr<CNodePoint> NodeTable::Adopted(const CNodePoint& node, bool merge, int& found)
{
    auto copy = std::make_unique<CNodePoint>(node);
    copy->evaluator = evaluator;
    copy->table = this;
    copy->inUse = true;
    found = merge ? MergeCandidate(*copy) : -1;
    return copy;
}

int NodeTable::AddAdopted(std::unique_ptr<CNodePoint> node)
{
    int slot = FirstFreeSlot();
    if (slot < 0) {
        slot = GetCount();
        Grow(kGrowBy);
    }
    CNodePoint* placed = node.get();
    PlaceNode(slot, std::move(node));
    RecordAdded(placed, slot);
    return slot;
}

int NodeTable::AddNode(const CNodePoint& node, bool merge)
{
    int found = -1;
    auto copy = Adopted(node, merge, found);
    return found >= 0 ? found : AddAdopted(std::move(copy));
}

int NodeTable::AddPoint(double x, double y, bool merge)
{
    const auto ux = nodeunits::ToMicrometres(x);
    const auto uy = nodeunits::ToMicrometres(y);
    if (!ux || !uy)
        return -1;
    return AddPointAt(*ux, *uy, x, y, merge);
}

int NodeTable::AddPointAt(int32_t ux, int32_t uy, double x, double y, bool merge)
{
    // An absolute node without rotation lies where it is stored: the merge
    // needs no node made for the query, and a node made knows its position.
    const die::coord at(ux / 1000.0, uy / 1000.0);
    if (merge) {
        if (const int known = RecentSlot(ux, uy); known >= 0)
            return known;
        const int found = MergeCandidateAt(at, nullptr);
        if (found >= 0) {
            RememberPoint(ux, uy, found, -1);
            return found;
        }
    }
    auto node = gathering ? gatheredMade.Make(evaluator, this) : std::make_unique<CNodePoint>(evaluator, this);
    node->x = ux;
    node->y = uy;
    node->inUse = true;
    if (caching) {
        node->cachedX = at.x;
        node->cachedY = at.y;
        node->cacheValid = true;
    }
    node->NameAfterPoint(x, y); // written when it is first read: most never are before a save
    const int slot = AddAdopted(std::move(node));
    if (merge)
        RememberPoint(ux, uy, slot, slot);
    return slot;
}

int NodeTable::RecentSlot(int32_t x, int32_t y)
{
    // Without caching a node's position may move with no change here.
    if (recentGeneration != generation || recentOrigin != GetOriginIndex() || !caching) {
        recentSlots.fill(-1);
        recentHighest = -1;
        return -1;
    }
    const uint64_t key = RecentKey(x, y);
    for (int k = 0; k < kRecentPoints; ++k) {
        if (recentKeys[static_cast<size_t>(k)] == key)
            return recentSlots[static_cast<size_t>(k)]; // -1 for one dropped
    }
    return -1;
}

void NodeTable::RememberPoint(int32_t x, int32_t y, int slot, int added)
{
    if (added >= 0 && added < recentHighest) {
        // The new node, at this point, is the first candidate of a
        // remembered point it lies within reach of from a lower slot: that
        // point is asked again. Points 4 micrometres apart or more never
        // merge (0.004 mm less any rounding is beyond the tolerance), so
        // those nearer are all dropped, a few perhaps needlessly.
        for (int k = 0; k < kRecentPoints; ++k) {
            const uint64_t key = recentKeys[static_cast<size_t>(k)];
            const auto px = static_cast<int32_t>(static_cast<uint32_t>(key >> 32));
            const auto py = static_cast<int32_t>(static_cast<uint32_t>(key));
            if (added < recentSlots[static_cast<size_t>(k)] && std::llabs(int64_t{px} - x) <= 3
                && std::llabs(int64_t{py} - y) <= 3)
                recentSlots[static_cast<size_t>(k)] = -1;
        }
    }
    recentKeys[static_cast<size_t>(recentNext)] = RecentKey(x, y);
    recentSlots[static_cast<size_t>(recentNext)] = slot;
    recentNext = (recentNext + 1) % kRecentPoints;
    recentHighest = std::max(recentHighest, slot);
    recentGeneration = generation;
    recentOrigin = GetOriginIndex();
}

void NodeTable::ReserveNodes(int more, int positions)
{
    if (more <= 0)
        return;
    // New nodes take the first free slots: they reach that far at most.
    support::ReserveRoom(slotNodes, slotNodes.size() + static_cast<size_t>(more));
    // The blocks, while they serve, take what comes as it comes.
    if (!blocksValid && EnsureGrid())
        mergeIndex->Reserve(static_cast<std::size_t>(more), static_cast<std::size_t>(positions < 0 ? more : positions));
}

void NodeTable::PrefetchPoint(double x, double y) const
{
    if (gridValid)
        mergeIndex->Prefetch(x, y, kMergeReach);
}

void NodeTable::RemoveNode(int i)
{
    if (GetNode(i) == nullptr)
        return;
    std::unique_ptr<CNodePoint> old = std::move(slotNodes[static_cast<size_t>(i)]);
    Reindex(i);
    Record(std::move(old), nullptr, i, NodeUndoRecorder::Removed);
}

std::unique_ptr<CNodePoint> NodeTable::ExchangeSlot(int i, std::unique_ptr<CNodePoint> node)
{
    Q_ASSERT(i >= 0 && i < kMaxNodeSlots);
    if (i >= GetCount())
        Grow(i + 1 - GetCount());
    std::unique_ptr<CNodePoint> old = std::move(HeldSlot(i));
    if (old && node) // a node's place given back under its elements
        ++placesGeneration;
    PlaceNode(i, std::move(node));
    return old;
}

NodeTable::RunExchange NodeTable::ExchangeRun(int first, std::span<std::unique_ptr<CNodePoint>> nodes)
{
    RunExchange result;
    const int count = static_cast<int>(nodes.size());
    Q_ASSERT(first >= 0 && count >= 0 && first + count <= kMaxNodeSlots);
    if (count == 0)
        return result;
    if (gridValid) {
        // Each node goes into the grid at its position, which may be built
        // on the run's other slots: as they stand when its turn comes.
        for (int k = 0; k < count; ++k) {
            const bool put = nodes[static_cast<std::size_t>(k)] != nullptr;
            auto& node = nodes[static_cast<std::size_t>(k)];
            node = ExchangeSlot(first + k, std::move(node));
            result.taken = result.taken || node != nullptr;
            result.replaced = result.replaced || (put && node != nullptr);
        }
        return result;
    }
    const int end = first + count;
    if (end > GetCount())
        Grow(end - GetCount());
    (void)HeldSlot(end - 1); // the slots below it with it
    std::unique_ptr<CNodePoint>* held = slotNodes.data() + first;
    for (int k = 0; k < count; ++k) {
        auto& node = nodes[static_cast<std::size_t>(k)];
        const bool put = node != nullptr;
        held[k].swap(node);
        const bool taken = node != nullptr;
        result.taken = result.taken || taken;
        if (put && taken) { // a node's place given back under its elements
            ++placesGeneration;
            result.replaced = true;
        }
        if (blocksValid && put)
            mergeBlocks.AddUnknown(first + k);
        // Reindex's hint, reading the node only where the hint could move.
        if (freeValid && first + k < freeHint && (!put || !held[k]->IsInUse()))
            freeHint = first + k;
    }
    generation += static_cast<uint64_t>(count);
    return result;
}

void NodeTable::ReplaceReference(int a, int b)
{
    const bool recording = StepOpen();
    for (int i = 0; i < HeldCount(); ++i) {
        CNodePoint* n = slotNodes[static_cast<size_t>(i)].get();
        if (n == nullptr || (n->reference1 != a && n->reference2 != a))
            continue;
        if (recording) {
            auto changed = MadeFrom(*n);
            if (changed->reference1 == a)
                changed->reference1 = b;
            if (changed->reference2 == a)
                changed->reference2 = b;
            ReplaceNode(i, std::move(changed));
        } else {
            if (n->reference1 == a)
                n->reference1 = b;
            if (n->reference2 == a)
                n->reference2 = b;
            ++generation;
            ++placesGeneration;
        }
    }
}

bool NodeTable::PlaceNodeAt(int i, double x, double y)
{
    const CNodePoint* n = GetNode(i);
    if (n == nullptr)
        return false;
    auto placed = MadeFrom(*n);
    if (!placed->SetPlain(x, y, true))
        return false;
    placed->SetRotationFormulas(QString(), QString(), QString());
    ReplaceNode(i, std::move(placed));
    return true;
}

int NodeTable::MoveNode(int i, NodeRemap& remap, double dx, double dy, bool allowParametric)
{
    Q_ASSERT(i >= 0 && i < static_cast<int>(remap.size()));
    return MoveNode(i, &remap[static_cast<size_t>(i)], dx, dy, allowParametric);
}

int NodeTable::MoveNode(int i, int* remapEntry, double dx, double dy, bool allowParametric)
{
    CNodePoint* n = GetNode(i);
    if (n == nullptr)
        return i;
    if (*remapEntry >= 0)
        return *remapEntry;
    if (n->IsParametric()) {
        if (!allowParametric)
            return i;
        if (*remapEntry != kMoveInPlace)
            return SplitOff(i, *n, remapEntry, dx, dy); // the node stays as it is for the others
        // Freeze it where it is, keeping its rotation.
        auto frozen = MadeFrom(*n);
        if (!frozen->SetPlain(n->GetX(), n->GetY(), false))
            return i;
        ReplaceNode(i, std::move(frozen));
        n = GetNode(i);
    }
    if (*remapEntry == kMoveInPlace) {
        // The offset is in the drawing's directions; a node shown turned by
        // its rotation formulas (a standard inserted at an angle) takes it
        // turned back, so that it lands where the elements are moved to.
        const die::coord offset = NodeEvaluation::UnrotatedOffset(*n, {dx, dy});
        const auto ddx = nodeunits::ToMicrometres(offset.x);
        const auto ddy = nodeunits::ToMicrometres(offset.y);
        const auto nx = ddx ? nodeunits::AddMicrometres(n->x, *ddx) : std::nullopt;
        const auto ny = ddy ? nodeunits::AddMicrometres(n->y, *ddy) : std::nullopt;
        if (!nx || !ny)
            return i;
        auto moved = MadeFrom(*n);
        moved->x = *nx;
        moved->y = *ny;
        ReplaceNode(i, std::move(moved));
        *remapEntry = i;
        return i;
    }
    return SplitOff(i, *n, remapEntry, dx, dy);
}

int NodeTable::SplitOff(int i, CNodePoint& node, int* remapEntry, double dx, double dy)
{
    // A new absolute node for the edited elements; the old one stays, with
    // its formulas, for the others.
    const die::coord at = node.GetPosition();
    const int made = AddPoint(at.x + dx, at.y + dy, false);
    if (made < 0)
        return i;
    *remapEntry = made;
    return made;
}

int NodeTable::ConvertAll(int mode)
{
    if (mode < CNodePoint::ToPlain || mode > CNodePoint::ToRotated)
        return 0;
    const int count = HeldCount();
    std::vector<std::unique_ptr<CNodePoint>> kept(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        auto& slot = slotNodes[static_cast<size_t>(i)];
        if (!slot)
            continue;
        kept[static_cast<size_t>(i)] = std::move(slot);
        slot = std::make_unique<CNodePoint>(*kept[static_cast<size_t>(i)]);
        slot->useCount = 0;
    }
    PositionsChanged();
    auto pass = [&](int m) {
        for (auto& slot : slotNodes) {
            if (slot)
                slot->cacheValid = false;
        }
        PositionsChanged();
        for (auto& slot : slotNodes) {
            if (!slot)
                continue;
            const bool rotated = !slot->GetRotationCenterXFormula().isEmpty()
                                 || !slot->GetRotationCenterYFormula().isEmpty()
                                 || !slot->GetRotationAngleFormula().isEmpty();
            slot->Convert(m);
            // Dropping the rotation leaves the stored position alone; it
            // still changes the node.
            if (m == CNodePoint::DropRotation && rotated)
                slot->useCount = std::max(slot->useCount, 1);
        }
    };
    if (mode == CNodePoint::DropRotation) {
        pass(CNodePoint::DropRotation);
    } else {
        pass(CNodePoint::ToPlain);
        if (mode == CNodePoint::ToRotated)
            pass(CNodePoint::ToRotated);
    }
    int changed = 0;
    for (int i = 0; i < count; ++i) {
        auto& slot = slotNodes[static_cast<size_t>(i)];
        if (!slot)
            continue;
        if (slot->useCount < 1) {
            slot = std::move(kept[static_cast<size_t>(i)]);
        } else {
            Record(std::move(kept[static_cast<size_t>(i)]), slot.get(), i, NodeUndoRecorder::Replaced);
            ++changed;
        }
    }
    UsageChanged();
    return changed;
}

int NodeTable::SetCacheValid(bool valid)
{
    return SetCaches(valid, nullptr);
}

bool NodeTable::DropCachesFindingRotated(StoredBox* box)
{
    bool rotated = false;
    (void)SetCaches(false, &rotated, box);
    return rotated;
}

int NodeTable::SetCaches(bool valid, bool* anyRotated, StoredBox* box)
{
    // Cleared caches move only the nodes built on formulas (a variable may
    // have changed under them).
    bool formulas = applyOriginRotation;
    // The node's memory is read here anyway: its stored place costs nothing
    // more (kept in locals, which the stores to the nodes cannot touch).
    // Slots not in use count too, to be sure of a bound.
    StoredBox stored{.known = true};
    for (auto& slot : slotNodes) {
        if (!slot)
            continue;
        slot->cacheValid = valid;
        stored.known = stored.known && slot->kind == NodeKind::Absolute;
        stored.minX = std::min(stored.minX, slot->x);
        stored.minY = std::min(stored.minY, slot->y);
        stored.maxX = std::max(stored.maxX, slot->x);
        stored.maxY = std::max(stored.maxY, slot->y);
        // A node without formulas (most of them) is not rotated: no call.
        const auto rotated = [&slot] { return slot->apart != nullptr && slot->IsRotated(); };
        if (anyRotated != nullptr && rotated())
            *anyRotated = true;
        formulas = formulas || (slot->IsInUse() && (slot->IsParametric() || rotated()));
    }
    if (box != nullptr)
        *box = stored;
    if (!valid)
        loopNode = -1;
    ContentsChanged();
    if (!valid && formulas)
        ++placesGeneration;
    return GetCount();
}

// --- queries ----------------------------------------------------------------------

bool NodeTable::AnyNodeRotated() const
{
    for (const auto& slot : slotNodes) {
        if (slot && slot->IsRotated())
            return true;
    }
    return false;
}

bool NodeTable::NodeDependsOn(int i, int j)
{
    if (i < 0 || i >= GetCount())
        return true;
    for (auto& slot : slotNodes) {
        if (slot)
            slot->visited = false;
    }
    CNodePoint* a = GetNode(i);
    CNodePoint* b = j >= 0 && j < GetCount() ? GetNode(j) : nullptr;
    if (a == nullptr || b == nullptr)
        return false;
    return a->DependsOn(b, true);
}

NodeTable::WholeExtents NodeTable::GetExtents()
{
    // The extremes are taken of the positions themselves and only the four
    // results rounded to micrometres: the rounding (times 1000, to the
    // nearest, held at the int32 limits) never reverses two values, so this
    // gives what rounding every node would, at four roundings instead of
    // two per node. Not a number rounds to 0 and so stands as 0 here, and
    // which of two zeros of either sign is kept does not matter either: both
    // round to 0. The first node in use sets the extremes before the loop
    // over the others, which asks no more whether one was set.
    const auto position = [](CNodePoint& node) {
        const die::coord p = PositionOf(node); // cached, without a call
        return die::coord{std::isnan(p.x) ? 0.0 : p.x, std::isnan(p.y) ? 0.0 : p.y};
    };
    const auto inUse = [](const std::unique_ptr<CNodePoint>& slot) { return slot && slot->IsInUse(); };
    auto slot = std::find_if(slotNodes.begin(), slotNodes.end(), inUse);
    if (slot == slotNodes.end())
        return {};
    const die::coord first = position(**slot);
    double minX = first.x, minY = first.y, maxX = first.x, maxY = first.y;
    for (++slot; slot != slotNodes.end(); ++slot) {
        if (!inUse(*slot))
            continue;
        const die::coord p = position(**slot);
        minX = minX < p.x ? minX : p.x;
        minY = minY < p.y ? minY : p.y;
        maxX = maxX > p.x ? maxX : p.x;
        maxY = maxY > p.y ? maxY : p.y;
    }
    const auto mm = [](double at) { return static_cast<double>(nodeunits::SaturatedMicrometres(at) / 1000); };
    return {mm(minX), mm(minY), mm(maxX), mm(maxY)};
}

int NodeTable::FindNodeNear(CNodePoint& node, double scale, int after)
{
    const double r = pickTolerance / scale;
    const die::coord p(node.GetX(), node.GetY());
    const CInstance placement = pickPlacement ? *pickPlacement : CInstance(true);
    for (int i = after < -1 ? 0 : after + 1; i < HeldCount(); ++i) {
        CNodePoint* n = slotNodes[static_cast<size_t>(i)].get();
        if (n == nullptr || !n->IsInUse())
            continue;
        const die::coord q = placement.Transform({n->GetX(), n->GetY()});
        if ((q - p).LengthSquared() < r * r)
            return i;
    }
    return -1;
}

int NodeTable::FindNodeNearInInstances(CNodePoint& node, double scale, int after, const CInstance* const* placements,
                                       int count, int& which)
{
    which = 0;
    for (int k = 0; k < count; ++k) {
        if (placements[k] == nullptr)
            continue;
        pickPlacement = placements[k];
        const int found = FindNodeNear(node, scale, after);
        if (found >= 0) {
            which = k;
            return found;
        }
    }
    return -1;
}
