#pragma once
// CElement: the base of every drawable object of a die drawing. It holds what
// all of them share: the rule's line type and ptg, the bridges (by hand, by
// count or by the bridge-rule table), the selection state, the owning
// section, the display list with the flags that make it and the bridges
// follow the geometry lazily, the intersection and crossing lists of the
// cutting commands, and the parameters of the script text.
//
// An element never owns its points: it refers to nodes of the document's
// NodeTable by index. The indices are one list held here, in the order of the
// element's file record: a class with a fixed number of nodes keeps them in
// the base's inline slots (no allocation, room for the largest such class),
// and the spline, whose count varies, keeps its own vector and lends it
// through OwnNodes(). Setting a node, the four transforms, UsesNode, the
// references and the missing-node checks of a record work on that list, so a
// class keeps only its geometry.
//
// The flags: a change of the geometry (node indices, node positions through
// Recalculate, extension, transforms, RefreshBridges) sets geometry-changed
// and display-dirty; RebuildContour rebuilds the display list only while
// display-dirty is set and clears it, laying the bridges out again first when
// the geometry changed.
#include "display/DisplayStamp.h"
#include "element/Bridge.h"
#include "element/ElementTypes.h"
#include "element/NodeTable.h"
#include "element/SelectCriterion.h"
#include "formula/PropertyValue.h"
#include "geometry/BoundingBox.h"
#include "geometry/Coord.h"
#include "platform/BlockPool.h"
#include "platform/LargePages.h"

#include <QString>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <list>
#include <memory>
#include <set>
#include <span>
#include <vector>

class CInstance;
class CNodePoint;
class COptions;
class DisplayList;
class DrawContext;
class ExplosionTarget;
class OutlineBuilder;
class Section;
namespace platform {
class BinaryReader;
class BinaryWriter;
} // namespace platform

// Held over a bulk change of elements (a drawing loaded, an import made):
// what the elements note for the views counts once, when it goes.
using ElementChangeBatch = display::DeferredChanges;

// The result of GetSnapPoint, filled by the element for the view.
struct SnapRecord {
    int kind = 0;
    double x = 0.0;
    double y = 0.0;
    int marker = 0; // Geom::SnapResultCode of the kind
};

// A point where another element of the section crosses this one.
struct CrossPoint {
    double x = 0.0;
    double y = 0.0;
    const class CElement* other = nullptr;
};

// A rectangle of device units (a dialog's preview area).
struct DeviceRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// An element's display list, made on first use: an element that is loaded,
// saved or edited but never drawn holds none (the empty list alone takes more
// room than a line's record in the file).
class LazyDisplayList {
public:
    DisplayList& operator*() const { return list_ ? *list_ : Make(); }
    DisplayList* operator->() const { return &**this; }
    bool IsMade() const { return list_ != nullptr; }
    // Puts the other list (or none) in place of this one.
    void Swap(std::unique_ptr<DisplayList>& other) { list_.swap(other); }

private:
    DisplayList& Make() const;
    mutable std::unique_ptr<DisplayList> list_;
};

// An element's extremes: folded into by CElement::FoldExtents.
struct ElementExtremes {
    double minX = 0.0;
    double minY = 0.0;
    double maxX = 0.0;
    double maxY = 0.0;
};

// The one figure of an element drawn as a single line or arc
// (CElement::GetSingleFigure).
struct SingleFigure {
    bool arc = false;
    // A line's start and end; an arc's centre, start and end, counter-
    // clockwise from the end to the start (display/DisplayList.h).
    die::coord points[3];
};

class CElement {
public:
    // The node count of a class whose list is its own (OwnNodes()).
    static constexpr int OwnNodeList = -1;
    // The most nodes a class holds in the base's inline slots.
    static constexpr int InlineNodes = 5;

    // Not instanced until the creating section gives the document's
    // avoid-layout setting. nodeCount is the class's fixed number of nodes
    // (at most InlineNodes, each -1 at first) or OwnNodeList.
    CElement(NodeTable* nodes, COptions* options, int context, int nodeCount);
    virtual ~CElement();
    CElement(const CElement&) = delete;
    CElement& operator=(const CElement&) = delete;
    // Elements come from the block pool: a large drawing's elements are not
    // one heap allocation each, and each is still deleted on its own.
    static void* operator new(std::size_t bytes) { return platform::blockpool::AllocateObject(bytes); }
    static void operator delete(void* p, std::size_t bytes) noexcept { platform::blockpool::ReleaseObject(p, bytes); }

    // --- the operations every element class supplies -----------------------
    // Lays out n bridges of the given width evenly over the length; with
    // replace false the current bridges are counted in.
    virtual void CountAutoBridges(int n, double width, bool replace) = 0;
    // Draws straight onto the context's device (dialog previews).
    virtual void Draw(DrawContext& dc) = 0;
    // The element record: type id, the class's fields, then SaveBase.
    virtual void Save(platform::BinaryWriter& out) const = 0;
    // Sets the element from one line of the older ']'-separated text layout.
    virtual void SetFromText(const QString& text) = 0;
    // The common values and, with withNodes, the node indices of an element
    // of the same class.
    virtual void CopyFrom(const CElement& source, bool withNodes) = 0;
    // Refreshes the geometry the class caches from its nodes.
    virtual void Recalculate() = 0;
    // Selected elements only: each node of the list, in order, moves by the
    // offset of the edit at its position through NodeTable::MoveNode (a node
    // the unselected elements share is split off, the remap keeping one new
    // node per old one); the geometry is marked changed and NodesMoved runs.
    virtual void Move(NodeRemap& remap, double dx, double dy);
    virtual void Rotate(NodeRemap& remap, double cx, double cy, double degrees);
    virtual void Scale(NodeRemap& remap, double cx, double cy, double fx, double fy);
    virtual void Mirror(NodeRemap& remap, double x1, double y1, double x2, double y2);
    // Each bridge as a stroke over the rule; -1 highlights none.
    virtual void DrawBridges(int highlighted, DrawContext& dc) = 0;
    // Puts dependent nodes back onto the geometry (arcs, ellipses, texts).
    virtual void ValidateNodes() {}
    virtual void AddToOutline(OutlineBuilder* builder, int flags, double segmentsPerTurn, int lineTypeFilter,
                              const CInstance* instance) = 0;
    virtual void RebuildContour() {}
    // For an element whose figures are one straight line or one arc of its
    // line type and its bridges: that figure read from its current nodes
    // (a preview copy's own), as RebuildContour hands it to the display
    // list, and true; false for every other element, whose figures only its
    // display list makes, and for one whose nodes are missing. It changes
    // nothing of the element, so a reader in display mode 0, where the
    // bridges cut nothing, takes it instead of the list (an export); a node
    // whose position is not kept works it out and keeps it
    // (NodeTable::PositionOf).
    virtual bool ReadPlainFigure(SingleFigure& figure) const;
    // ReadPlainFigure from the positions the nodes keep alone
    // (NodeTable::ReadCachedPosition), writing nothing anywhere, for a
    // reader beside others on the worker threads (an export's ranges):
    // NotKept where a node does not keep its position, which the caller
    // then reads on its own thread.
    enum class KeptFigure { Read, NotPlain, NotKept };
    virtual KeptFigure ReadKeptPlainFigure(SingleFigure& figure) const;
    // What a reader in display mode 0 takes of the element brought up to
    // date (an export's display pass in that mode): a line or an arc that
    // ReadPlainFigure reads has its bridges laid out again where its
    // geometry changed, as RebuildContour would, and every node it reads
    // keeping its position, its display list left as it is (made or not);
    // any other element has its list rebuilt where stale and put out in
    // mode 0 (UpdateDisplayList).
    void UpdateForPlainRead();
    // While the display list is marked for a rebuild: ReadPlainFigure, with
    // the bridges laid out again where the geometry changed, as
    // RebuildContour does; false otherwise. A caller that puts out plain
    // lines and arcs (the view's first build of a large die) skips the
    // display list's figure for them.
    bool GetSingleFigure(SingleFigure& figure);
    // Registers the element with its nodes again (an undo restored it).
    virtual void ReattachNodes();
    // Extents; with init the element's own value, otherwise combined with
    // current.
    virtual double GetMinX(double current, bool init) = 0;
    virtual double GetMinY(double current, bool init) = 0;
    virtual double GetMaxX(double current, bool init) = 0;
    virtual double GetMaxY(double current, bool init) = 0;
    // The four at once, each exactly as its own call would give it with
    // that field as current; a class that can overrides it to evaluate its
    // nodes once (the extents of a whole layer ask every element).
    virtual void FoldExtents(ElementExtremes& e, bool init);
    virtual double GetFullLength() = 0;
    // The point of the stretch [from, to] nearest to (x, y); returns its
    // distance along the element.
    virtual double ProjectPoint(double x, double y, double* px, double* py, double from, double to) = 0;
    // Draws scaled and centred into 90 % of the rectangle; returns the scale.
    virtual double DrawFitted(DrawContext& dc, const DeviceRect& rect) = 0;
    virtual double OnCtrlWheel(int delta, int x, int y) = 0;
    virtual double OnShiftWheel(int delta, int x, int y) = 0;
    virtual ElementTypeId GetTypeId() const = 0;
    // The die board lies under everything else: selection, counts and
    // bridge refreshes leave it out.
    bool IsDieBoard() const { return GetTypeId() == ElementTypeId::Wood; }
    // Non-zero exactly when a point was stored in the record.
    virtual int GetSnapPoint(int kind, double x, double y, int mode, double refX, double refY,
                             const CInstance* instance, SnapRecord* out) = 0;
    // Mode 1 any node inside, 2 all nodes inside (for an arc or an ellipse
    // the whole curve), 3 the extents reach into it.
    virtual bool IsInRect(double x1, double y1, double x2, double y2, int mode) = 0;
    // Whether node (not -1) is in the list; never for a selected element
    // with onlyIfUnselected.
    virtual bool UsesNode(int node, bool onlyIfUnselected) const;
    virtual bool ExtendTowards(double x, double y, double length) = 0;
    virtual bool ExtendBy(double atStart, double atEnd) = 0;
    // The script line: word, " {", the parameters, "};\n".
    virtual QString GetScriptText();
    // Fills the intersection list with the points where this element meets
    // the other. The base lets the element of higher type id compute.
    virtual void IntersectWith(CElement& other);
    virtual double RelativePosition(double x, double y);
    // The class's own parameters, then the three common ones.
    virtual void FillParameters();

    // --- nodes ---------------------------------------------------------------
    // The node list, in the order of the file record (-1: no node).
    std::span<const int> Nodes() const
    {
        return nodeCount_ == kOwnList ? const_cast<CElement*>(this)->OwnNodes()
                                      : std::span<const int>(nodeSlots_.data(), nodeCount_);
    }
    int GetNode(int i) const { return Nodes()[static_cast<std::size_t>(i)]; }
    // Node i of the list is node index from now on; the geometry follows.
    void SetNode(int i, int index);
    // The list from its front, then the geometry follows once.
    template <typename... Index>
    void SetNodes(Index... indices)
    {
        const std::array<int, sizeof...(Index)> list{static_cast<int>(indices)...};
        AssignNodes(list);
    }
    // The node indices of an element of the same class.
    void CopyNodes(const CElement& source);
    // One more reference on each node of the list.
    void AddRefNodes();

    // What a move, rotation, scale or mirror of a line or an arc changes
    // of it and what follows from that later (its node list, its bridges,
    // the flags that follow the geometry, and what the class works out from
    // its nodes), kept for undo instead of a copy of the element. What the
    // class works out (an arc's nodes found, its angles and radius) is kept
    // apart, in a list of the keeper's (ShapeCache), and only by a class
    // that has such values: a large selection is mostly lines, and a kept
    // line is 40 bytes instead of 96, fresh memory the first edit of a
    // large drawing would otherwise fault in.
    static constexpr int ShapeNodes = 3; // a line's two, an arc's three
    struct Shape {
        std::array<int, ShapeNodes> nodes{-1, -1, -1};
        int cache = -1; // its worked-out values in the keeper's list; -1: none
        BridgeList bridges;
        double autoWidth = 0.0; // a scale changes the width of bridges by count
        bool geometryChanged = false;
        bool bridgesStale = false;
    };
    struct ShapeCache {
        std::array<CNodePoint*, 3> nodes{};
        std::array<double, 3> values{};
    };
    // Whether a Shape holds everything of this element that those edits
    // change (lines and arcs, ShapeNodes nodes at most); any other element
    // is kept as a copy.
    virtual bool HasShape() const { return false; }
    // The element's shape as it is now; what the class works out goes onto
    // caches, which the shape names.
    Shape KeepShape(platform::LargeVector<ShapeCache>& caches) const;
    // The element takes the shape (with the entry of caches it names) and
    // the shape becomes the element's before (so doing it twice changes
    // nothing); the display is redone.
    void ExchangeShape(Shape& shape, std::span<ShapeCache> caches);

    // --- common operations ---------------------------------------------------
    // The position of a node of the table; (0, 0) for an unset index.
    die::coord GetNodePoint(int index) const;
    void SaveBase(platform::BinaryWriter& out) const;
    // False when the record is damaged (more than BridgeList::MaxCount
    // bridges, or truncated); the element is then left as it was.
    [[nodiscard]] bool LoadBase(platform::BinaryReader& in, int fileVersion);
    // The usual record of a class whose own fields are its node indices
    // alone (line, arc, ellipse) read from one bounds check: when the reader
    // holds those indices and a common record without bridges whole, every
    // index names a node in use and the automatic count is not negative, the
    // element takes the record (as LoadBase and SetNodes would) and the
    // reader steps past it. Else false, the element and the reader as they
    // were: the caller reads the record field by field, which says what is
    // wrong with it.
    [[nodiscard]] bool LoadPlainRecord(platform::BinaryReader& in, int fileVersion, int nodeBase);

    // Replaces the element by plain elements made through the target, one per
    // figure of its display list (ElementExplosion.h); the target removes the
    // element at the end, so the caller must not use it afterwards (in a
    // section: edit/SectionExplosion.h). SplitUp rebuilds the display list
    // first.
    void SplitUp(ExplosionTarget& target);
    void Explode(ExplosionTarget& target);

    void SetGeometryDirty();
    // SetGeometryDirty for an element whose display is marked dirty already:
    // the views are not told again.
    void MarkGeometryChanged()
    {
        Q_ASSERT(displayDirty);
        geometryChanged = true;
    }
    void MarkDisplayDirty() { displayDirty = true; }
    bool IsDisplayDirty() const { return displayDirty; }
    bool IsGeometryChanged() const { return geometryChanged; }
    bool AreBridgesStale() const { return bridgesStale; }

    void MoveBridgeTo(int i, double x, double y);
    int FindBridgeAt(double x, double y);
    // Outline chords of a curve shorter than this (mm) are not made.
    static constexpr double kShortestOutlineChord = 0.01;
    void AddSegmentToOutline(OutlineBuilder* builder, double x1, double y1, double x2, double y2, int flags,
                             int lineTypeFilter, const CInstance* instance);
    void SelectByCriteria(const SelectCriterion* criteria, int count, bool byAnd, bool replace);
    void SetSelection(int how);
    bool IsSelected() const { return selected != 0; }
    bool HasSameAttributes(const CElement& other) const;
    void SetSection(Section* s) { section = s; }
    Section* GetSection() const { return section; }
    void RegenerateDisplayList(int mode);
    // RebuildContour, then RegenerateDisplayList: the element's own display
    // list up to date in the display mode.
    void UpdateDisplayList(int mode);
    DisplayList& GetDisplayList() const { return *displayList; }
    // Whether the element holds a display list of its own: one whose figures
    // were made in a caller's list (DrawFiguresInto) holds none until
    // UpdateDisplayList or RebuildContour makes it.
    bool HasDisplayList() const { return displayList.IsMade(); }
    // The element's figures made in the caller's list (made when null, reset
    // first) instead of a list of its own, for a caller that copies them and
    // reuses the list from element to element, as the view's first build of
    // a large die does: the element stays display-dirty, so that the next
    // RebuildContour makes its own list. What the views show does not
    // change, so the views are not told.
    void DrawFiguresInto(std::unique_ptr<DisplayList>& list);
    BoundingBox GetBoundingBox();

    const std::list<CrossPoint>& GetCrossPoints() const { return Scratch().crossPoints; }
    void ClearCrossPoints()
    {
        if (scratch)
            scratch->crossPoints.clear();
    }
    void StoreCrossPoints(const CElement& other);
    void AddCrossPoint(double x, double y, const CElement* key) { Work().crossPoints.push_back(CrossPoint{x, y, key}); }
    CrossPoint FindNthNearestCrossPoint(double x, double y, double minDistance, int n) const;
    const std::vector<die::coord>& GetIntersections() const { return Scratch().intersections; }

    void CopyMainValues(const CElement& source);
    void AssignMainValues(const CElement& source) { CopyMainValues(source); }
    void ValidateCustomBridges(double shift);
    // After the start alone moved along the rule (its end kept), bridges
    // placed by hand keep their spot on the die: measured again from the new
    // start, those on a part cut off gone. lengthBefore: the rule's length
    // before the move.
    void KeepBridgesAfterStartMoved(double lengthBefore) { ValidateCustomBridges(lengthBefore - GetFullLength()); }
    void RefreshBridges();
    void SetAutoBridges(int count, double width);
    void ScaleBridges(double factor);
    // After a scale by fx and fy of a rule lengthBefore long: its bridges
    // keep their share of the new length.
    void ScaleBridgesAfterScale(double lengthBefore, double fx, double fy);
    void CollectLineTypes(std::set<int>& types) const;

    // --- attributes ----------------------------------------------------------
    int GetLineType() const { return LineType; }
    void SetLineType(int lineType);
    double GetPtg() const { return ptg; }
    void SetPtg(double value);
    int GetBridgeMode() const { return iAutoBridges; }
    void SetBridgeMode(int mode) { iAutoBridges = mode; }
    int GetAutoCount() const { return autoCount; }
    double GetAutoWidth() const { return lBridges; }
    const BridgeList& GetBridges() const { return bridges; }
    // Replaces the bridges by hand (sorted, without overlaps); at most
    // BridgeList::MaxCount are kept.
    void SetBridges(const std::vector<Bridge>& list);
    int GetNotInstanced() const { return notInstanced; }
    void SetNotInstanced(int flag)
    {
        notInstanced = flag ? 1 : 0;
        display::NoteChange(); // views draw the element in the replicas or not
    }
    bool IsPreview() const { return preview != 0; }
    NodeTable* GetNodeTable() const { return nodeTable; }
    COptions* GetOptions() const { return options; }
    int GetContext() const { return context; }
    const std::vector<PropertyValue>& GetParameters() const { return Scratch().parameters; }

protected:
    // What the intersection, crossing and script commands leave on an
    // element, and the nodes a dialog's preview copy draws from, made when
    // first needed: most elements of a large drawing never need them, and
    // carry a pointer instead.
    struct WorkLists {
        std::vector<die::coord> intersections;
        std::list<CrossPoint> crossPoints;
        std::vector<PropertyValue> parameters; // of the script text
        std::array<CNodePoint*, InlineNodes> previewNodes{}; // not owned
    };
    // The element's lists, made when missing.
    WorkLists& Work();
    // The element's lists, empty ones while it has none.
    const WorkLists& Scratch() const;
    // Preview node i (0 to 2) of a line's or an arc's preview copy; null
    // while none is set.
    CNodePoint* PreviewNode(int i) const { return scratch ? scratch->previewNodes[static_cast<std::size_t>(i)] : nullptr; }
    void SetPreviewNode(int i, CNodePoint* node) { Work().previewNodes[static_cast<std::size_t>(i)] = node; }
    // The preview copy of an editing dialog: its geometry comes from these
    // nodes (not owned, in the order of the node list) instead of the node
    // table's.
    void UsePreviewNodes(std::initializer_list<CNodePoint*> nodes);

    // The list of a class that keeps its own (constructed with OwnNodeList).
    virtual std::span<int> OwnNodes() { return {}; }
    // After a transform moved the nodes: what the class refreshes then.
    virtual void NodesMoved() {}
    // The scale of a rule (selected only) whose bridges keep their share of
    // its new length: a line's, a spline's.
    void ScaleRule(NodeRemap& remap, double cx, double cy, double fx, double fy);
    // What a class with a shape (HasShape) works out from its nodes:
    // whether it has such values, which are then copied into a cache or
    // exchanged with one.
    virtual bool HasCached() const { return false; }
    virtual void KeepCached(ShapeCache&) const {}
    virtual void ExchangeCached(ShapeCache&) {}
    // Record reading: the stored node index with the merge base added when
    // it names a node in use, else -1 with the reader failed ("<what> on a
    // missing node"); CheckNodes takes each index so and stops at the first
    // missing one.
    [[nodiscard]] int CheckNode(platform::BinaryReader& in, int32_t stored, int nodeBase, const char* what) const;
    [[nodiscard]] bool CheckNodes(platform::BinaryReader& in, std::initializer_list<int32_t> stored, int nodeBase,
                                  const char* what) const;

    // The text of a script line from a word and the parameter list.
    static QString BuildScriptText(const QString& word, const std::vector<PropertyValue>& parameters);
    // Appends the three common parameters.
    void AppendCommonParameters();
    // Lays out n bridges of width w evenly over the length; drops bridges
    // that would start before the element when dropNegative is set. At most
    // BridgeList::MaxCount are made.
    void LayOutEvenBridges(int n, double width, double length, bool dropNegative);
    // Begins the display list with the element's line type and ptg.
    void BeginContour();
    // After the figures: lays the bridges out again when the geometry changed,
    // adds them to the display list and clears the display-dirty flag.
    void FinishContour();
    // The bridges laid out again when the geometry changed.
    void RefreshChangedBridges();
    // Selects the bridge pen: "moving_bridge" for the highlighted bridge,
    // "crosshair" for the others.
    void SelectBridgePen(DrawContext& dc, bool highlighted) const;
    // The rectangle test of an element by its two ends (IsInRect): mode 1
    // either end inside, 2 both, 3 the extents reach strictly into the
    // rectangle (x1 ≤ x2, y1 ≤ y2) on all four sides.
    bool EndsInRect(CNodePoint* start, CNodePoint* end, double x1, double y1, double x2, double y2, int mode);
    // The same over any nodes: mode 1 any inside, 2 all inside (a missing
    // node is never inside), 3 the extents.
    bool NodesInRect(std::span<CNodePoint* const> nodes, double x1, double y1, double x2, double y2, int mode);
    // Whether the element's extents lie in the rectangle (x1 ≤ x2, y1 ≤ y2),
    // edges included: the window test of a curve, which may bulge out of a
    // window that holds its nodes.
    bool ExtentsInRect(double x1, double y1, double x2, double y2);
    // Whether drawing leaves gaps for the bridges.
    bool DrawsGaps(const DrawContext& dc) const;

    // The eight-byte fields first, the narrow ones last (the flags as bits),
    // so that the node slots end the object where CLine's indices ended it
    // before they moved here.
    NodeTable* nodeTable;
    COptions* options;
    BridgeList bridges;
    double ptg = 0.0;
    double lBridges = 0.0;
    Section* section = nullptr;
    LazyDisplayList displayList;
    std::unique_ptr<WorkLists> scratch;
    int autoCount = 0;
    int iAutoBridges = BridgeMode::ByCount;
    int LineType = 0;
    int context;
    // Every change of these two counts for the views (display/DisplayStamp.h):
    // the selection as one that leaves the figures as they are.
    display::Stamped<unsigned char, display::NoteSelectionChange> selected = 0;
    display::Stamped<bool> displayDirty = true;
    unsigned char notInstanced : 1 = 0;
    unsigned char preview : 1 = 0;
    bool geometryChanged : 1 = true;
    bool bridgesStale : 1 = true;
    bool intersectionsCopied : 1 = false;

private:
    static constexpr unsigned char kOwnList = 0xFF;

    template <typename Offset>
    void MoveNodes(NodeRemap& remap, Offset offset);
    void AssignNodes(std::span<const int> indices);
    // The fields after the bridges, from where the record holds them.
    void AssignTail(const char* tail, int fileVersion);
    std::span<int> MutableNodes()
    {
        return nodeCount_ == kOwnList ? OwnNodes() : std::span<int>(nodeSlots_.data(), nodeCount_);
    }

    unsigned char nodeCount_; // kOwnList: OwnNodes()
    std::array<int, InlineNodes> nodeSlots_{-1, -1, -1, -1, -1};
};
