#pragma once
// The nodes of one drawing, shared by all its sections: an array of slots
// holding CNodePoint objects. Elements and nodes refer to nodes by slot
// index, so indices never move: a removed node leaves a hole, a new node
// takes the first hole, and the array only grows (by 30 slots when full).
// Declared slots cost nothing until a node goes into one: the table holds
// storage up to the highest slot ever filled, and the slots above it are
// counted, not kept (a file may declare millions and fill a few).
//
// A new point within 0.003 mm (in X and in Y) of a node in use reuses the
// first such node in slot order, never the drawing's origin node. The table
// finds those nodes through a grid over their rotated positions, rebuilt
// after the positions may have changed (caches cleared, a node changed).
//
// Every change is recorded in the open undo step of the drawing's undo
// manager (NodeUndoRecorder); without an open step a removed or replaced
// node is released here.
#include <QString>

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "element/NodeMergeBlocks.h"
#include "element/NodePoint.h"
#include "platform/LargePages.h"
#include "platform/PooledRun.h"

// The node slots of a table, in whole large pages once large (the table of
// a large drawing, doubled by a move of all of it).
using NodeSlots = platform::LargeVector<std::unique_ptr<CNodePoint>>;

// The node-position remap of one move, rotate, scale or mirror edit, indexed
// by node slot (NodeTable::MoveNode); in whole large pages once large, as a
// move of a large drawing fills it.
using NodeRemap = platform::LargeVector<int>;

class CInstance;
class FormulaTable;
struct NodeMergeGrid;
class NodeUndoRecorder;
class VariableList;

namespace platform {
class BinaryReader;
class BinaryWriter;
} // namespace platform

class NodeTable;

// The nodes of a node block being read, made for a table as ReadNodeBlock
// hands over each record and held apart from it until NodeTable::Load puts
// them in (once the whole file has read).
class LoadedNodes final : public NodeRecordSink {
public:
    explicit LoadedNodes(NodeTable& table) : table_(table) {}
    void Expect(int32_t records) override;
    void Take(int32_t slotCount, int32_t slot, NodeRecord&& record) override;
    void TakeFields(int32_t slotCount, int32_t slot, const NodeFields& record) override;
    // The nodes in use of a kind this program does not know.
    int64_t UnknownKinds() const { return unknownKinds_; }

private:
    friend class NodeTable;
    // The slots up to a node in use of that slot and kind, before it goes in.
    void Open(int32_t slot, int32_t kind);

    // Folds the node just made in the slot into the merge blocks.
    void Fold(int32_t slot);

    NodeTable& table_;
    NodeSlots slots_;
    NodeMergeBlocks blocks_;
    int firstFree_ = -1; // the first slot skipped, once one is
    platform::blockpool::PooledRun<CNodePoint> made_; // the memory of the nodes, in runs
    int64_t unknownKinds_ = 0;
};

class NodeTable {
public:
    static constexpr int kGrowBy = 30;
    static constexpr double kMergeTolerance = 0.003; // mm, per coordinate
    static constexpr double kDefaultPickTolerance = 5.0; // pixels
    // Remap entries of MoveNode before a slot's first use in an operation.
    static constexpr int kMoveInPlace = -2;
    static constexpr int kSplitOff = -1;

    NodeTable();
    ~NodeTable();
    NodeTable(const NodeTable&) = delete;
    NodeTable& operator=(const NodeTable&) = delete;

    // --- the drawing's wiring ------------------------------------------------
    FormulaTable* GetEvaluator() const { return evaluator; }
    void SetEvaluator(FormulaTable* f);
    NodeUndoRecorder* GetUndoManager() const { return undo; }
    void SetUndoManager(NodeUndoRecorder* u) { undo = u; }
    // The drawing's origin node index and the format version of the file
    // being read, read through the pointers when needed (no origin node and
    // the current version while unset).
    void SetOriginIndex(const int* index);
    int GetOriginIndex() const { return originIndex ? *originIndex : -1; }
    void SetFileVersion(const int* version) { fileVersion = version; }
    int GetFileVersion() const { return fileVersion ? *fileVersion : kNodeFileVersion; }
    // The placement of rectangle tests (IsInRect) and of picking; not owned.
    void SetCurrentPlacement(const CInstance* p) { currentPlacement = p; }
    const CInstance* GetCurrentPlacement() const { return currentPlacement; }
    void SetPickPlacement(const CInstance* p) { pickPlacement = p; }
    const CInstance* GetPickPlacement() const { return pickPlacement; }
    // Rotation formulas given to every loaded node (except the origin node)
    // while the apply flag is set.
    void SetOriginRotation(const QString& centerX, const QString& centerY, const QString& angle);
    void SetApplyOriginRotation(bool apply) { applyOriginRotation = apply; }
    void OriginRotation(QString& centerX, QString& centerY, QString& angle) const;
    bool IsApplyingOriginRotation() const { return applyOriginRotation; }
    bool IsCaching() const { return caching; }
    void SetCaching(bool on);
    double GetPickTolerance() const { return pickTolerance; }

    // --- slots ---------------------------------------------------------------
    // Deletes every node and makes n empty slots (−1: 30).
    void Reset(int n = -1);
    int GetCount() const { return declaredSlots; }
    // Declares n slots again, as many as a step back in time had, but never
    // fewer than reach the highest slot holding a node.
    void RestoreCount(int n);
    // The node of slot i, null for a hole; 0 ≤ i < GetCount(). Inline, as
    // the position reads below: the outline's corners and the merge look-up
    // read a few nodes for every point they make.
    CNodePoint* GetNode(int i) const
    {
        Q_ASSERT(i >= 0 && i < GetCount());
        if (i < 0 || static_cast<size_t>(i) >= slotNodes.size())
            return nullptr; // a slot above the held ones is empty
        return slotNodes[static_cast<size_t>(i)].get();
    }
    // The node's rotated position (CNodePoint::GetPosition), read from its
    // cache without a call while the cache holds it.
    static die::coord PositionOf(CNodePoint& node)
    {
        die::coord p;
        return ReadCachedPosition(node, p) ? p : node.GetPosition();
    }
    // PositionOf while the node's cache holds it: true and p set, else false
    // and p left alone.
    static bool ReadCachedPosition(const CNodePoint& node, die::coord& p)
    {
        if (!node.cacheValid || (node.table != nullptr && !node.table->caching))
            return false;
        p = die::coord(node.cachedX, node.cachedY);
        return true;
    }
    // The node of slot i when a node in use sits there; null for a negative
    // i, one beyond the table or a hole. Inline, as the position reads
    // above: a drawing read asks it for every node of every element.
    CNodePoint* NodeInUse(int i) const
    {
        if (i < 0 || i >= declaredSlots || static_cast<size_t>(i) >= slotNodes.size())
            return nullptr;
        CNodePoint* node = slotNodes[static_cast<size_t>(i)].get();
        return node != nullptr && node->inUse ? node : nullptr;
    }
    // The table index of a node index a file record stores, its indices
    // counted from nodeBase: −1 when the stored index is negative, the sum
    // leaves int32 or no node in use sits there.
    int StoredNodeIndex(int32_t stored, int nodeBase) const
    {
        const int64_t index = int64_t(stored) + nodeBase;
        if (stored < 0 || index > INT32_MAX || NodeInUse(static_cast<int>(index)) == nullptr)
            return -1;
        return static_cast<int>(index);
    }
    // The position an element's extents are measured with: under the
    // current placement unless the element is not instanced.
    die::coord ExtentPositionOf(CNodePoint& node, bool notInstanced) const
    {
        if (notInstanced || currentPlacement == nullptr)
            return PositionOf(node);
        return PlacedPosition(node, *currentPlacement);
    }
    // ExtentPositionOf where it takes no call: true and p set while no
    // placement applies and the node's cache holds its position, else false
    // and p left alone.
    bool ReadCachedExtentPosition(const CNodePoint& node, bool notInstanced, die::coord& p) const
    {
        return (notInstanced || currentPlacement == nullptr) && ReadCachedPosition(node, p);
    }
    // The node's rotated position placed by the instance.
    static die::coord PlacedPosition(CNodePoint& node, const CInstance& placement);
    // The highest slot holding that node, or −1.
    int IndexOf(const CNodePoint* node) const;

    // --- adding, removing, changing ------------------------------------------
    // The slot of the node that represents the given one: with merge an
    // existing coincident node (the first in slot order, never the origin
    // node), else a copy of it in the first free slot, in use, with this
    // table's evaluator.
    int AddNode(const CNodePoint& node, bool merge);
    // An absolute node at (x, y) mm named "%4f;%4f". −1, adding nothing, when
    // the position is not finite or does not fit the micrometre range.
    [[nodiscard]] int AddPoint(double x, double y, bool merge);
    // AddPoint for a point whose stored micrometres (nodeunits::ToMicrometres
    // of x and y) the caller has worked out already: a maker that checks
    // every point of its element before it adds any converts each once.
    [[nodiscard]] int AddPointAt(int32_t ux, int32_t uy, double x, double y, bool merge);
    // Room for that many more nodes (a bulk insert that knows its size):
    // slots and merge grid grow once instead of step by step. The grid takes
    // room for `positions` of them at places of their own when given (a
    // count of figure ends is far more than the places they share).
    void ReserveNodes(int more, int positions = -1);
    // A hint ahead of AddPoint(x, y, true): the merge grid's memory for the
    // point is fetched while the caller goes on. Changes nothing.
    void PrefetchPoint(double x, double y) const;
    // Rotated positions within kMergeTolerance in X and in Y.
    static bool NodesCoincide(CNodePoint& a, CNodePoint& b);
    // Two positions within kMergeTolerance in X and in Y: nodes added at
    // both with merge would be one node.
    static bool PositionsMerge(const die::coord& a, const die::coord& b)
    {
        return std::fabs(a.x - b.x) <= kMergeTolerance && std::fabs(a.y - b.y) <= kMergeTolerance;
    }
    // An arc running clockwise from `from` to `to` about `centre` that the
    // nodes added at its points with merge cannot hold as it runs: its
    // radius within the tolerance (its start one node with its centre), or
    // its ends one node while it turns less than half a turn, which made
    // would be a whole circle (the sliver an importer reads from a tiny
    // angle or the bulge of a very short polyline segment). An arc whose
    // ends are the same point is a whole circle, and one whose ends merge
    // after almost a whole turn becomes one, as it is nearly.
    static bool ArcCollapses(const die::coord& centre, const die::coord& from, const die::coord& to)
    {
        if (PositionsMerge(centre, from))
            return true;
        if (from == to || !PositionsMerge(from, to))
            return false;
        const die::coord u = from - centre;
        const die::coord v = to - centre;
        return u.x * v.y - u.y * v.x < 0.0; // `to` a little clockwise of `from`
    }
    // While one lives, the nodes added to free slots one after the other
    // are recorded as one run of slots (NodeUndoRecorder::AddAddedRun)
    // instead of an item each: a transform that gives the selection new
    // nodes records them so. Any other record ends the run first, so the
    // items keep their order. The new points' nodes are made meanwhile in
    // memory the block pool hands out in runs.
    class AddedRun {
    public:
        explicit AddedRun(NodeTable& table);
        ~AddedRun();
        AddedRun(const AddedRun&) = delete;
        AddedRun& operator=(const AddedRun&) = delete;

    private:
        NodeTable& table_;
        bool outer_; // whether the table was gathering a run before this one
    };
    // Hands the node of slot i to the open undo step and empties the slot.
    void RemoveNode(int i);
    // Re-points every reference from slot a to slot b.
    void ReplaceReference(int a, int b);
    // Puts the node (or nothing) into slot i and hands back the node that
    // sat there, recording nothing: how undo and redo put nodes back. The
    // table grows to hold slot i.
    std::unique_ptr<CNodePoint> ExchangeSlot(int i, std::unique_ptr<CNodePoint> node);
    // ExchangeSlot over the run of slots from first, one slot after the
    // other: nodes[k] goes into slot first + k and gets what sat there. The
    // undo of a move of a large selection puts back hundreds of thousands
    // of nodes: one pass over the slots, not a call for each.
    struct RunExchange {
        bool taken = false; // a slot of the run held a node
        bool replaced = false; // a slot's node was given for another one
    };
    RunExchange ExchangeRun(int first, std::span<std::unique_ptr<CNodePoint>> nodes);
    // Moves the node of slot i by (dx, dy) mm for an edit of selected
    // elements; remap holds the entry for each slot (kMoveInPlace,
    // kSplitOff, or the slot made for it earlier in the same operation). A
    // node built on others is fixed where it stands before it moves in
    // place; one that is split off keeps its formulas for the others.
    // Returns the slot the caller uses from now on. A move whose result would
    // not fit the micrometre range is refused: the node stays and i is
    // returned with the entry unchanged.
    int MoveNode(int i, NodeRemap& remap, double dx, double dy, bool allowParametric);
    int MoveNode(int i, int* remapEntry, double dx, double dy, bool allowParametric);
    // A node dragged in the view: a copy of node i, made absolute at (x, y)
    // mm (its rotation kept out of the way) with its rotation formulas
    // cleared, replaces it, recorded as a replaced item. False, nothing
    // changed, for an empty slot or a position the node cannot hold.
    [[nodiscard]] bool PlaceNodeAt(int i, double x, double y);
    // Replaces the node of slot i and records a replaced item (the node
    // dialog's edit of a node).
    void ReplaceNode(int i, std::unique_ptr<CNodePoint> node);
    // The node conversion command: mode 1 makes every node absolute at its
    // plain position, 3 at its rotated position without rotation, 2 drops the
    // rotation formulas only. Returns how many nodes changed (each recorded
    // as a replaced item).
    int ConvertAll(int mode);
    // Sets every node's cache flag (false makes every node recompute);
    // returns the slot count.
    int SetCacheValid(bool valid);
    // The box of the places stored in the nodes, in micrometres. Known only
    // when every node is absolute: a parametric node's place is worked out,
    // not stored. Empty (min above max) without nodes.
    struct StoredBox {
        int32_t minX = INT32_MAX;
        int32_t minY = INT32_MAX;
        int32_t maxX = INT32_MIN;
        int32_t maxY = INT32_MIN;
        bool known = false;
    };
    // SetCacheValid(false) and AnyNodeRotated in one pass over the nodes,
    // which in a large drawing costs as much as the edit that follows; the
    // same pass fills box when one is given (a rotated node stands where its
    // rotation takes it, not at its stored place: the caller weighs that).
    bool DropCachesFindingRotated(StoredBox* box = nullptr);

    // --- queries ---------------------------------------------------------------
    bool AnyNodeRotated() const;
    // Node i built (directly or through other nodes) on node j; true when i
    // lies outside the slots.
    bool NodeDependsOn(int i, int j);
    // Extents of the nodes in use in whole millimetres (truncated); all 0
    // when none is in use. The four come from one pass: on a large drawing
    // each pass reads every node's memory.
    struct WholeExtents {
        double minX = 0.0;
        double minY = 0.0;
        double maxX = 0.0;
        double maxY = 0.0;
    };
    WholeExtents GetExtents();
    // The first node in use after slot `after` within the pick tolerance
    // (pixels, at scale pixels per mm) of the given node, under the pick
    // placement; −1 when none.
    int FindNodeNear(CNodePoint& node, double scale, int after);
    // FindNodeNear under each non-null placement in turn; which gets the
    // position of the placement that hit (0 when none did).
    int FindNodeNearInInstances(CNodePoint& node, double scale, int after, const CInstance* const* placements,
                                int count, int& which);
    // The slot of a node whose evaluation met a loop of references since the
    // caches were last cleared, or −1.
    int ReferenceLoopNode() const { return loopNode; }

    // --- variables used by nodes -------------------------------------------------
    void MarkUsedVariables();
    bool IsVariableUsed(int i) const;
    bool IsVariableUsedByName(const QString& name) const;
    void RenameVariable(const QString& oldName, const QString& newName);

    // --- the node-table block of the drawing file -------------------------------
    // Writes every slot; the nodes of the slots listed in leftOut (ascending)
    // are written as empty slots.
    void Save(platform::BinaryWriter& out, std::span<const int> leftOut = {}) const;
    // Replaces the table by the block read; false, and the table unchanged,
    // when the block is damaged (the reader holds the reason).
    [[nodiscard]] bool Load(platform::BinaryReader& in);
    // Replaces the table by a block read and checked already.
    void Load(const NodeBlock& block);
    // The same for a block whose records went to the nodes made as it was
    // read (its entries are empty).
    void Load(const NodeBlock& block, LoadedNodes&& nodes);
    // Adds the block of a file being merged after the existing slots and
    // returns the old slot count, which the caller adds to the merged
    // elements' node indices; −1, and the table unchanged, when the block is
    // damaged or would make the table too long.
    [[nodiscard]] int Append(platform::BinaryReader& in, int mode, VariableList& renames);
    // Takes back the slots an Append added (a merge that failed after it):
    // the table keeps its first count slots. Records nothing.
    void DropAppended(int count);

    // For the nodes: the generation under which plain positions are kept
    // (a new one for every evaluation while caching is off), the notice that
    // a node changed, and the report of a loop of references.
    uint64_t BeginEvaluation();
    void NodeChanged()
    {
        ++generation;
        ++placesGeneration;
    }
    // Changes with every change of a node's position, use or count.
    uint64_t Generation() const { return generation; }
    // Changes with every change that may move a node in a slot under the
    // elements that use it: a node edited in place or replaced (by an edit
    // or by undo), the evaluator, the origin or the caching changed, the
    // caches cleared while a node is built on formulas, a table loaded; but
    // not when nodes are added to free slots or taken out of them.
    uint64_t PlacesGeneration() const { return placesGeneration; }
    void PositionsChanged();
    void UsageChanged();
    // A node's own cache dropped.
    void CacheDropped(const CNodePoint& node);
    void ReportReferenceLoop(const CNodePoint* node);

private:
    // MoveNode's split-off: a new absolute node at node i's position moved
    // by (dx, dy), its slot written to the entry; i when it cannot be made.
    int SplitOff(int i, CNodePoint& node, int* remapEntry, double dx, double dy);
    // A new node made from another (Assign), not yet in a slot.
    static std::unique_ptr<CNodePoint> MadeFrom(const CNodePoint& node);
    // A copy of the node for this table, in use; `found` the coincident node
    // it merges with (merge on), else −1.
    std::unique_ptr<CNodePoint> Adopted(const CNodePoint& node, bool merge, int& found);
    // Puts an adopted node into the first free slot and records it.
    int AddAdopted(std::unique_ptr<CNodePoint> node);
    // SetCacheValid, finding out on the way whether any node is rotated
    // when asked to.
    int SetCaches(bool valid, bool* anyRotated, StoredBox* box = nullptr);
    // Puts a node into slot i, releasing a node not in use that sat there;
    // records nothing.
    void PlaceNode(int i, std::unique_ptr<CNodePoint> node);
    void Record(std::unique_ptr<CNodePoint> old, CNodePoint* now, int index, int operation);
    // Records a node added to slot i: into the run being gathered when one
    // is, else as an item of its own.
    void RecordAdded(CNodePoint* now, int i);
    // Records the run gathered so far, if any.
    void FlushAddedRun();
    // The slots' contents or positions may have changed: a new generation,
    // and the merge grid is built again when next asked.
    void ContentsChanged();
    // The merge blocks no longer serve.
    void DropMergeBlocks();
    bool StepOpen() const;
    // Keeps the merge grid and the lowest free slot in step with the slot.
    void Reindex(int i);
    void EnsureFreeList();
    bool EnsureGrid();
    int FirstFreeSlot();
    void Grow(int by);
    // Slot i (below GetCount()) held, with the slots below it: where a node
    // goes in.
    std::unique_ptr<CNodePoint>& HeldSlot(int i);
    int HeldCount() const { return static_cast<int>(slotNodes.size()); }
    // The first coincident node in use in slot order, never the origin node;
    // −1 when none.
    int MergeCandidate(CNodePoint& node);
    // The same for a node at `at`: the given node (compared as NodesCoincide
    // does) or, without one, an absolute node without rotation lying there.
    int MergeCandidateAt(const die::coord& at, CNodePoint* node);
    // The node of a record in use read into that slot, made for this table
    // in the run's memory; appending for a merged block.
    std::unique_ptr<CNodePoint> NodeFromRecord(int32_t slot, NodeRecord&& record, bool appending,
                                               platform::blockpool::PooledRun<CNodePoint>& made);
    // The same for a record of no texts read into that slot of a drawing
    // opened.
    std::unique_ptr<CNodePoint> NodeFromFields(int32_t slot, const NodeFields& record,
                                               platform::blockpool::PooledRun<CNodePoint>& made);
    // What a node just read takes from the table: the origin's rotation while
    // the table turns loaded nodes, else the position of a stored node
    // without formulas.
    void Settle(CNodePoint& node, int32_t slot, bool appending);
    friend class LoadedNodes;
    // The slots of a checked block with nodes made for this table, their
    // references moved by the offset; renames given for a merged block.
    NodeSlots NodesFromBlock(const NodeBlock& block, int offset, int mode, VariableList* renames);

    NodeUndoRecorder* undo = nullptr;
    const CInstance* currentPlacement = nullptr;
    const CInstance* pickPlacement = nullptr;
    FormulaTable* evaluator = nullptr;
    NodeSlots slotNodes; // the slots held: never more than declared
    int declaredSlots = 0;
    QString originRotationCenterX;
    QString originRotationCenterY;
    QString originRotationAngle;
    double pickTolerance = kDefaultPickTolerance;
    const int* originIndex = nullptr;
    const int* fileVersion = nullptr;
    bool caching = true;
    bool applyOriginRotation = false;

    uint64_t generation = 1;
    uint64_t placesGeneration = 1;
    int loopNode = -1;
    std::unique_ptr<NodeMergeGrid> mergeIndex;
    bool gridValid = false;
    // While the grid is not made: the blocks a drawing read folded, kept in
    // step with every slot changed since.
    NodeMergeBlocks mergeBlocks;
    bool blocksValid = false;
    bool freeValid = false;
    int freeHint = 0; // while freeValid: no slot below it is free
    // The run of added nodes being gathered (AddedRun): its first slot and
    // length, recorded when it ends.
    bool gathering = false;
    int runFirst = 0;
    int runCount = 0;
    platform::blockpool::PooledRun<CNodePoint> gatheredMade; // the memory of the points added meanwhile

    // The last points AddPoint merged or added, each with the slot it gave.
    // The figures of an import share their ends with the figures just
    // before them (a polyline's vertices, a box's corners): such a point is
    // answered from here instead of from the grid. An answer stays right
    // while the table changed only by the nodes AddPoint added since (the
    // generation it was checked at), none of them in a lower slot within
    // reach of the point, and the origin node is the same.
    static constexpr int kRecentPoints = 8;
    static uint64_t RecentKey(int32_t x, int32_t y)
    {
        return uint64_t{static_cast<uint32_t>(x)} << 32 | static_cast<uint32_t>(y);
    }
    std::array<uint64_t, kRecentPoints> recentKeys{}; // the points' micrometres, x above y
    std::array<int, kRecentPoints> recentSlots{-1, -1, -1, -1, -1, -1, -1, -1}; // -1: none
    int recentHighest = -1; // no remembered slot is higher
    int recentNext = 0;
    uint64_t recentGeneration = 0;
    int recentOrigin = -1;
    // The slot a remembered point gave, or -1 when it is not remembered or
    // the table changed otherwise since.
    int RecentSlot(int32_t x, int32_t y);
    // Remembers the point's slot; `added` is the slot of the node AddPoint
    // added at the point (-1: none), which drops the points it now merges
    // with from a lower slot.
    void RememberPoint(int32_t x, int32_t y, int slot, int added);
};
