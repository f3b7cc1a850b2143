#pragma once
// A section: one layer of a die drawing. It owns the layer's elements in an
// element table whose slots are the elements' identity (a deleted element
// leaves a hole, reused lowest first; undo puts the very object back into
// its slot), its instances (step and repeat) with their replica placements,
// the two automatic-layout records and its name. The node table, the undo
// manager and the options belong to the drawing (drawing/Drawing.h) and are
// shared by all its sections.
//
// Every change of the table goes into the open step of the undo manager
// (Section::ExchangeSlot alone records nothing: it is how undo and the
// edits that record themselves put objects into slots).
//
// The operations are grouped by file: the table (Section.cpp), creation
// (SectionCreate.cpp), selection and the property-edit pair
// (SectionSelection.cpp), borders, extents, centre and lengths
// (SectionQueries.cpp), instances (SectionInstances.cpp), the automatic
// layout (SectionAutoLayout.cpp), maintenance (SectionMaintenance.cpp) and
// duplication (SectionDuplicate.cpp). The operations that edit a section
// (fillets, chamfers, constructions, extend and intersection, split and
// partial delete, common-line cleaning, outlines, explosion) are free
// functions of the edit module (src/edit/) over a Section and the caller's
// UndoTransaction.
#include "geometry/AutoInstance.h"
#include "geometry/BoundingBox.h"
#include "geometry/Coord.h"
#include "geometry/Instance.h"
#include "geometry/PlacementList.h"
#include "platform/DrawingObjects.h"
#include "platform/ScopedOverride.h"
#include "section/ElementIterator.h"

#include <QString>

#include <array>
#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <type_traits>
#include <vector>

struct BobstAsmParams;
struct ShapeBatch;
class CElement;
class CNodeSymbol;
class COptions;
class CUndoManager;
class NodeTable;
class OutlineBlocks;
class OutlineIndex;
class SectionBoardLayout;
struct SingleFigure;

// Borders of a section: y grows upwards, so top is the largest y.
struct SectionBorders {
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
    // A layer without an element (nor a die board's margins): the zeros are
    // no extent, and a union over layers leaves them out.
    bool noElement = false;
    bool operator==(const SectionBorders&) const = default;
};

class Section {
public:
    static constexpr int kFirstElementCapacity = 10;
    static constexpr int kElementCapacityStep = 500;
    // For tests of a load that runs out of memory: while the guard lives, a
    // section whose table would grow past `elements` slots fails as the
    // allocator does (std::bad_alloc). Negative: no limit.
    static platform::ScopedOverride<qint64> SimulateMemoryForElements(qint64 elements);
    static constexpr int kFirstInstanceCapacity = 10;
    static constexpr int kInstanceCapacityStep = 10;

    // The context word is handed to every element the section makes. The
    // section registers with the undo manager for as long as both live.
    // A new section clears the node positions worked out so far unless told
    // to keep them (a drawing being read, whose nodes nothing has moved).
    enum class NodeCache { Clear, Keep };
    Section(NodeTable* nodes, COptions* options, CUndoManager* undo, int context = 0,
            NodeCache cache = NodeCache::Clear);
    ~Section();
    Section(const Section&) = delete;
    Section& operator=(const Section&) = delete;

    static std::unique_ptr<Section> CreateSection(const QString& name, COptions* options, int context,
                                                  NodeTable* nodes, CUndoManager* undo,
                                                  NodeCache cache = NodeCache::Clear);

    NodeTable* GetNodeTable() const { return nodes_; }
    COptions* GetOptions() const { return options_; }
    CUndoManager* GetUndoManager() const { return undo_; }

    // --- the element table -----------------------------------------------------
    // The slot for a new element: the lowest hole, else one slot more (the
    // capacity growing by kElementCapacityStep when the new count reaches it).
    // The caller stores its element there; a slot left empty stays a hole.
    int GetFirstNullElement();
    int GetSlotsInUse() const { return static_cast<int>(slots_.size()); }
    // Room for that many more elements (a bulk insert that knows its size).
    void ReserveSlots(int more);
    int GetElementCapacity() const { return capacity_; }
    // The element of a slot; null for a hole or a slot outside the table.
    CElement* GetElement(int slot) const
    {
        return slot >= 0 && slot < GetSlotsInUse() ? slots_[static_cast<std::size_t>(slot)].get() : nullptr;
    }
    // Puts the element (or nothing) into the slot and hands back what was
    // there; records nothing. The table grows to hold the slot.
    std::unique_ptr<CElement> ExchangeSlot(int slot, std::unique_ptr<CElement> element);
    // The hook every change of a slot's element passes: ExchangeSlot calls
    // it, and so must an edit that changes an element in its slot without
    // it (a transform's kept shapes, their undo and redo), so that the
    // outline index (OutlineIndex) boxes the slot again.
    void NoteElementChanged(int slot);
    // The spatial index of the elements' outline segments, kept across
    // edits and brought up to date by its queries.
    OutlineIndex& GetOutlineIndex() const { return *outlineIndex_; }
    ElementIterator begin() const { return ElementIterator(this, 0); }
    ElementIterator end() const { return ElementIterator::End(this); }
    // Calls visit(element) for each element in slot order but those of the
    // slots listed in leftOut (ascending): what a file keeps of the section.
    template <class Visit>
    void ForEachBut(std::span<const int> leftOut, Visit&& visit) const
    {
        auto skip = leftOut.begin();
        for (auto it = begin(); it.NotEqual(end()); it.Next()) {
            if (skip != leftOut.end() && *skip == it.GetIndex()) {
                ++skip;
                continue;
            }
            visit(*it.Get());
        }
    }
    // The slot of the element, or −1.
    int GetIdx(const CElement* element) const;
    // A new element of the source's class with the same values, nodes and
    // section (its copy constructor), in no table; null for a type id that
    // has no element class yet.
    static std::unique_ptr<CElement> CreateElement(const CElement& source);

    // Takes the element out of its slot into the open undo step (removed);
    // with no step open it is destroyed. The slot must hold an element.
    void DeleteElement(int slot);
    // The same for an element found in the table; anything else is ignored.
    void DeleteElement(const CElement* element);
    void DeleteElement(const ElementIterator& at);

    // The position of a node of the node table.
    die::coord Point(int node) const;

    // --- name and flags ----------------------------------------------------------
    void setName(const QString& name) { name_ = name; }
    const QString& getName() const { return name_; }
    // Sections are all top-level layers: the full name is the name.
    QString GetFullName() const { return name_; }
    bool IsVisible() const { return visible_; }
    void SetVisible(bool on) { visible_ = on; }
    bool IsLocked() const { return locked_; }
    void SetLocked(bool on) { locked_ = on; }
    // While off (loading a drawing), creations are not recorded for undo.
    void SetUndoRecording(bool on) { recording_ = on; }
    bool IsUndoRecording() const { return recording_; }
    // The document's avoid-layout setting, which new elements take as their
    // not-instanced flag; null: off.
    void SetAvoidLayoutSource(const bool* avoidLayout) { avoidLayout_ = avoidLayout; }
    // The element the document keeps while an element edit is open.
    void SetHeldElement(std::unique_ptr<CElement> element);
    CElement* GetHeldElement() const { return held_.get(); }
    std::unique_ptr<CElement> TakeHeldElement();

    // --- creation (SectionCreate.cpp) -----------------------------------------------
    // The line types that new elements take from the options: the current
    // one (1 without options), and the one of arcs ("TEXT_LYNE_TYP", else
    // the current one).
    int CurrentLineType() const;
    int CurrentArcLineType() const;

    // False when any of the points cannot be a node.
    static bool CanBeNodes(std::initializer_list<die::coord> points);

    // While set, the coordinate-based creations below give their elements no
    // bridges (by count, none) instead of bridges by rule: an import whose
    // file gives no bridges neither works the rule out for every element
    // nor leaves the rule's bridges behind under a mode that has none.
    void SetCreateWithoutBridges(bool on) { createWithoutBridges_ = on; }
    // SetCreateWithoutBridges for the guard's life, when `on`.
    class WithoutBridges {
    public:
        explicit WithoutBridges(Section& section, bool on = true) : section_(section), on_(on)
        {
            if (on_)
                section_.SetCreateWithoutBridges(true);
        }
        ~WithoutBridges()
        {
            if (on_)
                section_.SetCreateWithoutBridges(false);
        }
        WithoutBridges(const WithoutBridges&) = delete;
        WithoutBridges& operator=(const WithoutBridges&) = delete;

    private:
        Section& section_;
        bool on_;
    };

    // A line from (x1, y1) to (x2, y2) of the given line type, bridges by
    // rule. The end iterator, nothing added, when the ends are equal, when a
    // point cannot be a node, or when both ends resolve to one node.
    ElementIterator AddLine3(double x1, double y1, double x2, double y2, bool merge, int lineType);
    // An arc about (cx, cy) from the start, clockwise, to the end moved onto
    // the circle through the start (in the end's direction from the centre);
    // the full circle when the end equals the start. The end iterator when a
    // point cannot be a node.
    ElementIterator AddArc3(double cx, double cy, double sx, double sy, double ex, double ey, bool merge,
                            int lineType);
    // AddLine3 and AddArc3 with merge for a reader that makes many plain
    // elements: made without bridges (as under WithoutBridges), giving the
    // slot of the element made, or -1 where those give the end iterator.
    int AddPlainLine(double x1, double y1, double x2, double y2, int lineType);
    int AddPlainArc(double cx, double cy, double sx, double sy, double ex, double ey, int lineType);
    // An ellipse about (cx, cy) with its axis ends at (mx, my) and (nx, ny),
    // clockwise from the start to the end (the whole ellipse when both are
    // one node), bridges by rule. The end iterator when a point cannot be a
    // node or an axis end resolves to the centre's node.
    ElementIterator AddEllipse4(double cx, double cy, double sx, double sy, double ex, double ey, double mx,
                                double my, double nx, double ny, bool merge, int lineType);
    // The whole ellipse about (cx, cy) with the semi-axes r1 along the
    // rotation (degrees) and r2 across it; the start and end are taken only
    // by AddEllipse4. The end iterator when a radius is 0.
    ElementIterator AddEllipse3(double cx, double cy, double r1, double r2, double rotation, bool merge,
                                int lineType);
    // A spline through three points, bridges by rule. The end iterator when
    // two points are equal, a point cannot be a node or two points resolve
    // to one node.
    ElementIterator AddSpline1(double x0, double y0, double x1, double y1, double x2, double y2, bool merge,
                               int lineType);
    // A spline through the points in order (a point equal to the one before
    // it is passed over; a last point equal to the first closes it), bridges
    // by rule. The end iterator when a point cannot be a node or fewer than
    // two points remain.
    ElementIterator AddSplineThrough(const std::vector<die::coord>& points, bool merge, int lineType);
    // A spline through the nodes in list order, bridges by rule.
    ElementIterator AddSpline2(const std::deque<int>& nodes, int lineType);
    // Puts a copy of the spline at `spline` with one more node at (x, y)
    // (merged) into its slot, bridges by rule and the line type given, and
    // records the replacement; the iterator designates the copy. False,
    // nothing changed, when the iterator holds no spline, the point cannot
    // be a node or it resolves to the spline's last node.
    bool ContinueSpline(double x, double y, const ElementIterator& spline, int lineType);
    // A text from the height point (hx, hy) over the insertion point (bx, by)
    // to the width point (ex, ey), without bridges. The end iterator when a
    // point cannot be a node or two of them resolve to one node.
    ElementIterator AddText3(double hx, double hy, double bx, double by, double ex, double ey, const QString& text,
                             const platform::LogFont& font, int mirrored, int fontKind, bool merge, int lineType);
    // A text at (x, y) of that height running in the angle's direction
    // (degrees), each character `advance` wide; its nodes always merge.
    ElementIterator AddText2(double x, double y, double height, double angle, double advance, const QString& text,
                             const platform::LogFont& font, int mirrored, int fontKind, int lineType);
    // A dimension of the kind (1201 to 1205) between the first and second
    // point, the third only for kind 1204, its text at (lx, ly); no bridges,
    // line type kMeasureLineType. The end iterator when the first and second
    // point are equal or resolve to one node, or a point cannot be a node.
    ElementIterator AddMeasureXY(int kind, double lx, double ly, double x1, double y1, double x2, double y2,
                                 double x3, double y3, bool merge);
    // The same on existing nodes (centre −1 for none), with the instance
    // numbers of the points and the character size. The end iterator when
    // both points are one node under equal instance numbers.
    ElementIterator AddMeasurePt1(int kind, int linePoint, int first, int second, int centre,
                                  const std::array<int, 3>& instances, int charWidth, int charHeight);
    // A dimension on existing nodes with its text at (lx, ly): the node
    // there found (within the merge distance, when merging) or added, then
    // AddMeasurePt1 with the dialog's character size, width 15 and height
    // 12. The end iterator when (lx, ly) cannot be a node, a node index is
    // not in use (the centre only for kind 1204) or AddMeasurePt1 refuses.
    ElementIterator AddMeasureAt(int kind, double lx, double ly, int first, int second, int centre,
                                 const std::array<int, 3>& instances, bool merge);
    static constexpr int kMeasureCharWidth = 15;
    static constexpr int kMeasureCharHeight = 12;
    // A dimension between one node under one instance number measures
    // nothing: AddMeasurePt1 and the file reader refuse it.
    static bool MeasuresOnePoint(int first, int second, const std::array<int, 3>& instances)
    {
        return first == second && instances[0] == instances[1];
    }
    // Every dimension's line type.
    static constexpr int kMeasureLineType = 16;
    // Machine symbols on one node (SectionCreateHoles.cpp): the node found
    // or added at (x, y), bridges by rule, the class's own line type, never
    // repeated over instances. The end iterator when (x, y) cannot be a node.
    // The hole patterns take the horizontal count only when above 0.
    ElementIterator AddMartinHole(double x, double y, int horizontal, int vertical, bool merge);
    ElementIterator AddBobstHole(double x, double y, int horizontal, int vertical, bool merge);
    ElementIterator AddBobstSPHole(double x, double y, int horizontal, int vertical, bool merge);
    // The assembly hole keeps the record as given (callers validate it);
    // AddBobst2 returns the end iterator for a node the table lacks.
    ElementIterator AddBobst2(int node, const BobstAsmParams& params);
    ElementIterator AddBobstAt(double x, double y, const BobstAsmParams& params, bool merge);
    // The node-index forms the file reader uses: the element is linked and
    // recorded; bridges, line type and ptg are left to the base record read
    // next. They return the slot.
    int AddLine0(int startNode, int endNode);
    int AddArc0(int startNode, int endNode, int centreNode);
    // The node-index form of any class: an element built with its nodes (for
    // instance read from a file) goes into the lowest free slot, linked and
    // recorded. Returns the slot.
    int AddBuilt(std::unique_ptr<CElement> element);
    // A copy of the source in this section, recorded whatever the
    // undo-recording flag says. Returns the slot; −1, with a message, for an
    // element that has no copy.
    int CopyElement(const CElement& source);

    // --- fixed symbols (SectionCreateSymbols.cpp) ------------------------------------
    // Each on its own line type (the cuir's for cuir holes and holders, the
    // die board frame's for separation rules and stripper boards; the
    // options' current line type stays as it is), bridges by rule (none
    // result), not instanced. The coordinate forms find or add their node
    // (merge as given) and return the end iterator when the point cannot be
    // a node; AddCuir1 returns it for a node the table lacks.
    ElementIterator AddCuir1(int centreNode, double radius, double angle, double wingLength);
    ElementIterator AddCuirAt(double x, double y, double radius, double angle, double wingLength, bool merge);
    // The length as CHolder::SetSize takes it: the default W + 50 unless it
    // exceeds the width by more than 40.
    ElementIterator AddHolder(double x, double y, bool vertical, double length, double width, bool merge);
    ElementIterator AddSeparationRule(double x, double y, bool side, bool merge);
    ElementIterator AddStripperWood(double x, double y, bool side, bool merge);

    // --- selection and queries (SectionSelection.cpp, SectionQueries.cpp) -----------
    // 0 clears, 1 sets, 2 toggles the selection of every element but the die
    // board; other modes change nothing.
    void SelectElements(int mode);
    // Clears the selection of every element, the die board included.
    void Deselect();
    // Selects every element that passes the rectangle test (mode 1 any node
    // inside, 2 all, 3 crossing) under any instance; an element not
    // instanced is tested under instance 0 only. Never deselects.
    void SelectAllInRect(double x1, double y1, double x2, double y2, int mode);
    int GetSelectedCount() const;
    // GetSelectedCount() > 0, stopping at the first selected element.
    bool AnySelected() const;
    // Rebuilds the element's crossing list: its intersections with every
    // element of the section (itself included), then for a line or an arc
    // its start point and, when it differs, its end point, keyed by itself.
    void GetCrossNodes(CElement* e);
    // True when the two elements (lines, arcs, elliptical arcs; by slot)
    // have a common point (SectionCrossingTest.cpp).
    bool AreElementsCrossing(int slotA, int slotB);
    // A box holding every point AreElementsCrossing can find on the element
    // in the slot, so that two elements whose boxes are apart do not cross:
    // a line's reach within the on-line tolerance, an arc's whole circle
    // widened by the rounding of the points found on it. Empty for a slot
    // that crosses nothing, not a number for an elliptical arc.
    BoundingBox CrossingReach(int slot);
    // Borders of the selected elements (the die board left out); zeros when
    // nothing is selected.
    SectionBorders GetSelectedBorders() const;
    // Borders of the elements (the die board left out), under every instance
    // when allInstances; elements not instanced left out when
    // skipNotInstanced; widened by the die board's margins when asked.
    SectionBorders GetBorders(bool allInstances, bool addBoardMargins, bool skipNotInstanced) const;
    // GetBorders taken along a walk of the caller's: each element of the
    // section added as the walk meets it (in table order), then the borders,
    // the same as GetBorders gives, so that a pass that visits every element
    // anyway takes them without a walk of its own. A walk that leaves out
    // the elements of some slots (ForEachBut) names them, so that the
    // borders under the instances, which walk the section again where an
    // instance turns it, leave them out as well; the list outlives the fold.
    class BordersFold {
    public:
        BordersFold(const Section& section, bool skipNotInstanced, std::span<const int> leftOut = {});
        void Add(CElement& e);
        // Add for an element whose plain figure the walk has just read
        // (CElement::GetSingleFigure): a straight line's or an arc's
        // extremes are taken from the points read for the figure instead of
        // from its nodes a second time where no placement moves them (a
        // large die's first view reads every line and arc once); a preview
        // or a placed element as Add.
        void Add(CElement& e, const SingleFigure& plain);
        SectionBorders Borders(bool allInstances, bool addBoardMargins) const;
        // A fold over every slot of the section in order, each slot told
        // (AtSlot) before its element is added, folds the outline index's
        // blocks along where no placement is current (OutlineBlocks): the
        // points of the lines and arcs read for the figures box them.
        // Nothing may change the section between StartSlots and EndSlots.
        void StartSlots();
        void AtSlot(int slot) { slot_ = slot; }
        void EndSlots();

    private:
        // Adds the extremes of an element counted.
        void AddOwn(const CElement& e, const SectionBorders& own);
        // The element (plain: its points read) to the outline blocks.
        void FoldOutline(const CElement& e, const SingleFigure* plain);
        const Section& section_;
        OutlineBlocks* blocks_ = nullptr; // between StartSlots and EndSlots
        int slot_ = -1;
        bool skipNotInstanced_;
        std::span<const int> leftOut_;
        // The instanced elements' box is taken as they are added when no
        // placement is current, else asked for again at the end.
        bool unplaced_;
        SectionBorders borders_;
        bool first_ = true;
        BoundingBox instanced_;
        const CElement* board_ = nullptr; // the last one counts
    };
    // Adds one element to the borders GetBorders(false, false, true) gives
    // (first: none added yet): a reader gathers them as it builds.
    static void GatherOwnBorders(SectionBorders& b, bool& first, CElement& e);
    // The extremes of the elements (the die board only when includeBoard);
    // with instances, the instanced elements' box shifted by every further
    // instance's offset (turns are not applied). Both (0, 0) when empty.
    void GetBoundingBox(die::coord& min, die::coord& max, bool withInstances, bool includeBoard) const;
    // The union of the elements' boxes (the die board left out) under the
    // instance; empty for an empty section. With repeatedOnly, the elements
    // that are not instanced are left out too: what one copy of a layout takes.
    BoundingBox GetExtents(const CInstance* instance, bool repeatedOnly = false) const;
    // Middle of the elements' defining nodes; the origin always counts.
    double GetCenterX() const;
    double GetCenterY() const;
    // Total length of the elements of a line type (−1: any) and ptg (0:
    // any); an instanced element counts once per instance. The die board
    // adds its knife lines and equalizing rules, once.
    double GetLineLength(int lineType, int ptg) const;
    // The same with ptg as a filter of its own: none counts every ptg, 0
    // only the elements of ptg 0, 1.5 those of ptg 1.5.
    double GetRuleLength(int lineType, std::optional<double> ptg) const;
    // Deletes every selected element (undo items, removed), in slot order.
    void DeleteSelectedElements();
    // Opens a property edit of the selection: every selected element is
    // replaced in its slot by a copy, which the edit then changes; the
    // elements as they were are kept. For a transform of the selection
    // (move, rotate, scale, mirror) a line or an arc stays in its slot and
    // only its shape is kept (CElement::Shape), which is all a transform
    // changes of it. Records nothing, but makes room in the open undo step
    // for what the edit will record.
    enum class SelectionEdit { Properties, Transform };
    void PrepareSelElements(SelectionEdit edit = SelectionEdit::Properties);
    // Ends the edit: every kept element becomes the old side of a replaced
    // item (the copy in its slot the new side), and the kept shapes one
    // shape item; with discard they are destroyed instead and the edit
    // stays without undo.
    void AddSelElementsToUndo(bool discard);

    // --- duplication (SectionDuplicate.cpp) ---------------------------------------------
    // Adds a copy of the source, which may lie in another section of the
    // drawing, with every point placed by the placement about the source
    // section's centre (GetCenterX, GetCenterY): a new element of the
    // source's class made by its coordinate-based creation, then given the
    // source's values without its nodes (the selected and not-instanced
    // flags too). A cuir's wings and a Bobst hole's lobes turn with the
    // placement; a holder and a horizontal or vertical dimension swap
    // orientation under a quarter turn (as Rotate turns them). Lines, arcs,
    // holders, separation rules and stripper boards always merge their
    // nodes with existing ones; the other classes as merge says. The end
    // iterator, nothing added, for the die board and the hole patterns, for
    // a class without a creation (after text 199), and when the creation
    // refuses the placed points.
    ElementIterator AddDuplicated(const CElement& source, const CInstance& placement, const Section& sourceSection,
                                  bool merge);
    // The same about a centre the caller takes once for a series of copies
    // (the centre moves while copies go into the source section itself).
    ElementIterator AddDuplicatedAbout(const CElement& source, const CInstance& placement, die::coord centre,
                                       bool merge);
    // The die board and the hole patterns: one per drawing, or fixed by the
    // machine, so never copied.
    static bool IsNeverCopied(const CElement& element);
    // Said when a copy of the selection would copy nothing but such elements.
    static constexpr int kTextNeverCopied = 2257;
    // Whether a copy of the selection copies anything: false when no element
    // is selected or every selected one is never copied.
    bool SelectionCopiesSomething() const;
    // Adds an unselected copy in place (node merge off for the classes that
    // follow it) of every selected element, or of every element when
    // selectedOnly is false; only the elements there at the start are
    // copied, never the copies.
    void DuplicateAll(bool selectedOnly);
    // The section's placements: its instances, or the identity alone when it
    // has none (its elements then stand once where they are).
    std::vector<CInstance> GetPlacements() const;

    // --- instances (SectionInstances.cpp) -----------------------------------------------
    // Appends an instance (not the identity, centre (0, 0)).
    void NewInstance(double dx, double dy, double angleDegrees);
    // Removes every instance (the file reader rebuilds the table).
    void ClearInstances();
    int GetInstanceCount() const { return static_cast<int>(instances_.size()); }
    int GetInstanceCapacity() const { return instanceCapacity_; }
    CInstance& GetInstance(int i);
    const CInstance& GetInstance(int i) const;
    // Gives every instance the middle of the section's layout borders
    // (GetLayoutBorders) as its centre and clears its identity flag.
    bool SetCenterOfInstances();
    // The same with those borders gathered already.
    void SetCenterOfInstances(const SectionBorders& own);
    // Gives every instance the middle of these borders as its centre with
    // the offset that leaves it where it lies: what a load computes, with
    // nothing moved on the sheet.
    void KeepInstancesAboutCenter(const SectionBorders& own);
    // Rebuilds the replica placements: one per instance from 1 on.
    void recreate_replicas();
    const PlacementList& get_surface() const { return replicas_; }
    // The borders of the design as it was before layout cleaning made its
    // rules shared by the copies fixed (noElement when it made none): the
    // copies were laid out over that design, and stay so.
    SectionBorders& CleanedDesign() { return cleanedDesign_; }
    const SectionBorders& CleanedDesign() const { return cleanedDesign_; }
    // The design the automatic layout steps by and the copies turn about:
    // the section's own borders (elements not instanced left out) united
    // with CleanedDesign.
    SectionBorders GetLayoutBorders() const;
    AutoInstance& GetRows() { return rows_; }
    AutoInstance& GetColumns() { return columns_; }
    const AutoInstance& GetRows() const { return rows_; }
    const AutoInstance& GetColumns() const { return columns_; }

    // --- automatic layout (SectionAutoLayout.cpp) ----------------------------------------
    // Keeps instance 0 (made when there is none), stores the pair as the
    // section's rows and columns and adds one instance per further copy of
    // the step-and-repeat grid, x index first: the copies advance by the
    // width and height of GetLayoutBorders and the records' gaps and shifts, every odd copy of a rotating direction
    // turned by its angle. Records nothing for undo. False, nothing changed,
    // when a count lies outside 1..kMaxAutoCount or a value (or a copy's
    // offset) is not finite.
    [[nodiscard]] bool AddAutoInstances(AutoInstance rows, AutoInstance columns);

    // --- maintenance (SectionMaintenance.cpp) -------------------------------------------
    // Calls f(element), or f(slot, element), for every element in slot
    // order: a pass over a large layer that touches every element, each
    // element's head (its class, flags and node list) fetched a few slots
    // ahead, since the slots lie in order and their elements do not.
    template <class F>
    void ForEachAhead(F&& f) const;
    // The same over the listed slots, in the list's order, as f(slot,
    // element) with the element null for a slot that holds none: the undo
    // of an edit of a large selection reshapes each element it kept.
    template <class F>
    void ForEachListedAhead(std::span<const int> list, F&& f) const;
    // Every element recomputes from its nodes, in slot order.
    void UpdateElements();
    // Every element lays its bridges out again, in slot order.
    void RefreshAllBridges();
    // A null-length line: a line whose ends lie less than 1e-6 mm apart, or
    // one end on no node.
    bool IsNullLengthLine(const CElement& element) const;
    // Deletes every null-length line (undo items, removed) but one with an
    // end placed by formulas (IsLeftOutOfFile): the first part of Edit >
    // Delete Idle Nodes. A save leaves the same lines out of the file.
    void ClearNullLengthLines();
    // A dimension that measures one point (MeasuresOnePoint): the file
    // reader drops it, and a save leaves it out (a node drag can merge its
    // two nodes into one).
    static bool MeasuresNothing(const CElement& element);
    // An element a save leaves out of the file: a null-length line or a
    // dimension that measures nothing. A null-length line with an end
    // placed by formulas (relative to another node, or turned about an
    // origin) is kept: the variables' present values make it null, others
    // give it its length back.
    bool IsLeftOutOfFile(const CElement& element) const;

    // What RefreshElement did: Replaced (recorded in the open undo step;
    // with none open, old holds the element taken out), Kept (the element
    // stays; nothing to record) or Refused (the values make no element;
    // nothing changed).
    struct Refresh {
        enum Outcome { Replaced, Kept, Refused };
        Outcome outcome = Kept;
        std::unique_ptr<CElement> old;
    };
    // Rebuilds the element of the slot from the values of its property page
    // (by type; a line: start x, y, end x, y; an arc: start x, y, end x, y,
    // centre x, y; an ellipse: start x, y, end x, y, centre x, y, the two
    // semi-axes and the first one's direction in radians) with the common
    // values of the edited working copy: a copy replaces it in the slot. A
    // point given as two not-a-numbers keeps its node (so does an ellipse's
    // shape given as three); no values keep the geometry and apply the
    // common values alone. A line whose ends are equal is refused.
    [[nodiscard]] Refresh RefreshElement(int slot, const CElement& edited, const std::vector<double>& values);
    // Every reference to node from becomes a reference to node to (the die
    // board, and selected elements when skipSelected, left alone); with a
    // step open each changed element is replaced by a changed copy and
    // recorded, otherwise changed in place.
    void ReplaceNode(int from, int to, bool skipSelected);
    // Deletes the first die board; false when there is none.
    bool DelWood();

    // --- replacing edited elements (SectionReplace.cpp) ----------------------------------
    // Editing operations never change an element in place: they edit a copy
    // (CreateElement) and put it into the element's slot here, which records
    // the pair (the element as it was, the copy; operation replaced) in the
    // open step. The slot must hold an element. Returns the copy.
    CElement* ReplaceElement(int slot, std::unique_ptr<CElement> copy);
    // Replaces the line of the slot by a copy whose start (or end) lies on
    // the node found or added at the point (merged). The slot must hold a
    // line and the point must be able to be a node (CanBeNodes).
    void MoveLineEnd(int slot, bool start, const die::coord& to);

    // --- the die board (SectionWood.cpp) ------------------------------------------------
    // Sets the die board's margins and fillet, the bottom front edge, gap
    // spacing 150 and all knife values 20, line type 122: a copy of the
    // section's board replaces it (recorded as replaced, its records kept),
    // else a new board with the ten default records is added.
    ElementIterator AddWood(double left, double top, double right, double bottom, double fillet);
    // The layout a die board of this section frames, with the crossing set.
    SectionBoardLayout& GetBoardLayout() { return *boardLayout_; }
    // The slot of the first die board (lowest slot); −1 when there is none.
    int FirstDieBoardSlot() const { return boardSlots_.empty() ? -1 : boardSlots_.front(); }
    // Every die board of the section redoes its figures (an undo gave back
    // the layout they frame), found without a walk over the table.
    void MarkDieBoardsDirty() const;

private:
    friend class CUndoManager; // forgets itself when it goes first

    // How many elements ahead the passes over the table fetch (ForEachAhead).
    static constexpr std::size_t kFetchAhead = 8;
    // Starts fetching the element's head; nothing for null.
    static void FetchHead(const CElement* element);

    // The rule a coordinate-based creation gives its element.
    enum class NewBridges { ByRule, None };
    bool createWithoutBridges_ = false;
    // The common end of every coordinate-based creation: bridges, line type
    // and ptg, then linked and recorded.
    ElementIterator Place(std::unique_ptr<CElement> element, int lineType, NewBridges bridges);
    // Place, giving the slot.
    int PlaceInSlot(std::unique_ptr<CElement> element, int lineType, NewBridges bridges);
    // The iterator of a slot a creation gave; the end iterator for -1.
    ElementIterator SlotIterator(int slot);
    // What AddLine3 and AddArc3 make, with the bridges given; the slot or -1.
    int MakeLine(double x1, double y1, double x2, double y2, bool merge, int lineType, NewBridges bridges);
    int MakeArc(double cx, double cy, double sx, double sy, double ex, double ey, bool merge, int lineType,
                NewBridges bridges);
    // Bridges, line type and ptg of a new or continued element.
    void Dress(CElement& element, int lineType, NewBridges bridges) const;
    // The end of a one-node symbol's creation (SectionCreateSymbols.cpp):
    // on the node, bridges by rule, its line type and ptg, linked and
    // recorded; it stays not instanced. The end iterator, nothing added,
    // for a node the table lacks.
    ElementIterator PlaceSymbol(std::unique_ptr<CNodeSymbol> symbol, int node, int lineType);
    // The same on the node found or added at (x, y); the end iterator when
    // the point cannot be a node.
    ElementIterator PlaceSymbolAt(std::unique_ptr<CNodeSymbol> symbol, double x, double y, bool merge, int lineType);
    // The node of a symbol at (x, y); −1 when the point cannot be a node.
    int SymbolNode(double x, double y, bool merge);
    // Puts a new element into the lowest free slot and records the
    // addition (unless recording is off and not alwaysRecord).
    int Insert(std::unique_ptr<CElement> element, bool alwaysRecord);
    // Whether the lowest free slot is one more at the end: no hole in the
    // table.
    bool NoHoleBelowEnd() const;
    // One slot more at the end of the table, empty (the capacity growing by
    // its step, the slot budget checked); returns it.
    int AppendSlot();
    // The element joins the section in that slot: its section, a die
    // board's layout and the list of board slots, the views told. What
    // ExchangeSlot does for an element it puts in, but for the slot itself.
    void Link(CElement& element, int slot);
    // Records an element item of this section, unless recording is off.
    void Record(std::unique_ptr<CElement> old, CElement* now, int slot, int operation, bool always = false);
    // The boxes of the elements where they stand (no placement): of all of
    // them, and of those repeated over the instances, the slots of leftOut
    // (ascending) left out. The die board counts only when asked.
    void DesignBoxes(bool includeBoard, BoundingBox& all, BoundingBox& instanced,
                     std::span<const int> leftOut = {}) const;
    // Runs fn with each instance as the node table's current placement, in
    // table order; the previous placement comes back afterwards.
    void ForEachInstance(const std::function<void(int index)>& fn) const;
    // Runs fn with the given placement as the node table's current one.
    void UnderPlacement(const CInstance* placement, const std::function<void()>& fn) const;

    NodeTable* nodes_;
    COptions* options_;
    CUndoManager* undo_;
    int context_;
    const bool* avoidLayout_ = nullptr;
    bool recording_ = true;
    bool visible_ = true;
    bool locked_ = false;
    QString name_;

    std::vector<std::unique_ptr<CElement>> slots_;
    // The slots that hold a die board, ascending: ExchangeSlot and Insert,
    // the writers of slots_, keep them (usually none or one).
    std::vector<int> boardSlots_;
    int capacity_ = kFirstElementCapacity;
    int firstHole_ = 0; // no hole below this slot
    std::unique_ptr<CElement> held_;
    std::vector<std::unique_ptr<CElement>> preEdit_;
    std::unique_ptr<ShapeBatch> preShapes_; // of the lines and arcs of the edit

    std::unique_ptr<SectionBoardLayout> boardLayout_;
    std::unique_ptr<OutlineIndex> outlineIndex_;

    std::vector<CInstance> instances_;
    int instanceCapacity_ = kFirstInstanceCapacity;
    AutoInstance rows_;
    AutoInstance columns_;
    SectionBorders cleanedDesign_{.noElement = true};
    PlacementList replicas_;
};

inline void Section::FetchHead(const CElement* element)
{
    if (element == nullptr)
        return;
    // Its first 128 bytes, wherever the pool's 16-byte slot puts them
    // across the cache lines.
    const auto* head = reinterpret_cast<const char*>(element);
    __builtin_prefetch(head, 1);
    __builtin_prefetch(head + 64, 1);
    __builtin_prefetch(head + 127, 1);
}

template <class F>
void Section::ForEachAhead(F&& f) const
{
    const std::size_t count = slots_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kFetchAhead < count)
            FetchHead(slots_[i + kFetchAhead].get());
        if (CElement* e = slots_[i].get()) {
            if constexpr (std::is_invocable_v<F&, int, CElement&>)
                f(static_cast<int>(i), *e);
            else
                f(*e);
        }
    }
}

template <class F>
void Section::ForEachListedAhead(std::span<const int> list, F&& f) const
{
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kFetchAhead < count)
            FetchHead(GetElement(list[i + kFetchAhead]));
        f(list[i], GetElement(list[i]));
    }
}
