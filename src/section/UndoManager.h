#pragma once
// The document's undo and redo: every change of the drawing is recorded in
// the open step (a titled list of items, UndoItem.h), and a step is undone
// and redone as a whole. There is one manager per document; every section of
// the document and its node table record into it.
//
// - Open starts a step (closing the one before); Close ends it. A closed step
//   that received nothing is dropped, so a command that changed nothing
//   leaves no trace. Opening a step sets aside everything that could be
//   redone; it is discarded once the step closes with a change, and comes
//   back when the step closes empty.
// - At most MaxSteps steps are kept on each stack; opening one more drops
//   the oldest with the objects it holds (a step closed empty gives it back).
// - Undo and Redo first close an open step, then apply the top step backwards
//   and push its inverse onto the other stack: the very objects go back into
//   the slots they came from. Afterwards, when the step put a node in place
//   of another or changed a variable, the elements of every section that
//   shares the manager re-attach to their nodes; the die boards of every
//   section redo their figures after any step.
// - Undo and Redo may take an ElementSweep: the caller's own pass over every
//   element after the step (Edit > Undo validates them and refreshes their
//   bridges), run in the pass that gives the step's elements their shapes
//   back, so that a large die is read from memory once, not once for the
//   shapes and once for each later pass.
// - An item added while no step is open is not kept: it is destroyed with
//   the objects it owns, and the change stays without undo.
//
// Editing code opens its step through an UndoTransaction
// (UndoTransaction.h): committed it stays, and a step that received changes
// tells the commit listener (the document marks itself modified);
// abandoned it is rolled back and leaves the stacks as they were before it
// opened.
//
// The sections register themselves (Section's constructor and destructor);
// when a section goes, the steps that would touch its table go with it (and
// every step that could only be applied after them).
#include "element/NodeUndo.h"
#include "section/UndoItem.h"

#include <QString>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

class CElement;
class FormulaTable;
class NodeTable;
class Section;

// What a caller does to every element once a step is applied, in the
// manager's pass over the elements (Undo, Redo).
class ElementSweep {
public:
    // The sections of the pass, in its order; each shares the manager.
    virtual std::span<Section* const> Order() const = 0;
    // Once the step's nodes and variables are in place, before the first
    // element.
    virtual void Begin() = 0;
    // Every element of those sections, in slot order, once the step has
    // given it its shape.
    virtual void Visit(CElement& element) = 0;

protected:
    ~ElementSweep() = default;
};

class CUndoManager : public NodeUndoRecorder {
public:
    static constexpr int MaxSteps = 25;

    // Node items act on the node table, whose recorder the manager becomes
    // (the table must outlive the manager); variable items act on the
    // formula table. Either may be null.
    explicit CUndoManager(NodeTable* nodes = nullptr, FormulaTable* variables = nullptr);
    ~CUndoManager() override;
    CUndoManager(const CUndoManager&) = delete;
    CUndoManager& operator=(const CUndoManager&) = delete;

    // --- steps -----------------------------------------------------------------
    // title: a language text id; section: the section being edited (null for
    // document-wide steps).
    void Open(int title, Section* section = nullptr);
    void Close();
    // Closes the open step and, when it received changes, tells the commit
    // listener; true when it did.
    bool Commit();
    // Undoes the open step's changes and drops it: what Open discarded (the
    // redo stack, the oldest step) comes back. Nothing without an open step.
    void RollBack();
    // Counts every Open: a transaction knows its step by the number.
    int GetOpenSerial() const { return openSerial_; }
    // Called by Commit for a step that changed the drawing.
    void SetCommitListener(std::function<void()> listener) { commitListener_ = std::move(listener); }
    // Closes the open step and opens a new one with the same title and
    // section, for a command that restarts for its next element; with no
    // step open, opens one with the last title and section.
    void ReOpen();
    // The node table's slot count that undoing the open step gives back:
    // for a change recorded after it was made, the count before it (Open
    // takes the count there is then). Nothing without an open step.
    void SetOpenNodeSlots(int count);
    bool HasOpenStep() const override { return open_; }
    const UndoStep* GetOpenStep() const { return open_ ? &undo_.back() : nullptr; }
    int GetUndoCount() const { return static_cast<int>(undo_.size()); }
    int GetRedoCount() const { return static_cast<int>(redo_.size()); }
    // The step that Undo or Redo would apply next; null when there is none.
    const UndoStep* NextUndo() const { return undo_.empty() ? nullptr : &undo_.back(); }
    const UndoStep* NextRedo() const { return redo_.empty() ? nullptr : &redo_.back(); }
    // The steps that Edit > Undo and Redo would apply now: they close the
    // open step first, and an open step that changed nothing (a command
    // still waiting for its object) gives way to the steps around it.
    const UndoStep* UndoWouldApply() const;
    const UndoStep* RedoWouldApply() const;

    // --- recording ---------------------------------------------------------------
    // Appends the item to the open step; with none open the item is destroyed
    // here with what it owns.
    void Add(UndoItem item);
    // Room for that many more items in the open step (a bulk change that
    // knows its size, or a bound of it), so that they are not moved as the
    // step grows.
    void ReserveItems(std::size_t more);
    void AddNodeItem(std::unique_ptr<CNodePoint> old, CNodePoint* now, int index, Operation op) override;
    void AddAddedRun(int first, int count) override;
    void AddElementItem(std::unique_ptr<CElement> old, CElement* now, int index, Operation op, Section* section);
    void AddVariableItem(std::unique_ptr<VarBackup> old, std::unique_ptr<VarBackup> now, Operation op);
    // The shapes the batch's elements had before an edit in place (one
    // shape item); without an open step, or empty, it is dropped.
    void AddShapes(ShapeBatch batch);
    // The placements and records a section had before a change of its
    // layout (one layout item); without an open step it is dropped.
    void AddLayout(SectionLayout before);
    // Room for that many elements in a batch about to be filled (emptied
    // first), in the room a dropped step's batch left when it is enough.
    void ReserveShapes(ShapeBatch& batch, std::size_t count);
    static std::unique_ptr<VarBackup> CreateVarBackup(const QString& name, const QString& formula,
                                                      const QString& description, int category, bool deletable);

    // --- applying ------------------------------------------------------------------
    // With a sweep, it runs after the step, or on its own when there is no
    // step to apply.
    void Undo(ElementSweep* sweep = nullptr);
    void Redo(ElementSweep* sweep = nullptr);
    // Drops every step of both stacks and the open step.
    void Reset();
    // Drops the steps Redo would apply: those of a command taken back as a
    // whole, which is not to be redone step by step.
    void DropRedo();

    // --- the sections that share the manager -----------------------------------------
    void RegisterSection(Section* section);
    void UnregisterSection(Section* section);

private:
    // Applies the step from its last item to its first and turns it, in
    // place, into its inverse (items in that order, old and new exchanged):
    // the objects that the execution displaced are its old objects.
    void Execute(UndoStep& step, ElementSweep* sweep = nullptr);
    // The node and run items tell whether they put a node in place of
    // another one.
    bool ExecuteNode(UndoItem& item);
    void ExecuteElement(UndoItem& item, Section* stepSection);
    void ExecuteVariable(UndoItem& item);
    void ExecuteShapes(ShapeBatch& batch);
    // The step's batch of shapes whose exchange can wait for the sweep's
    // pass: the step's only batch, its slots ascending, in a section of the
    // sweep, none of them put back or taken away by an element item of the
    // step. The exchange touches nothing but its elements, so it gives the
    // same drawing after the step's other items as in their midst. Null
    // when there is none.
    static ShapeBatch* WaitingBatch(UndoStep& step, const ElementSweep& sweep);
    // The sweep's pass, exchanging the waiting batch's shapes (may be null)
    // on the way, each just before its element is visited.
    static void Sweep(ElementSweep& sweep, ShapeBatch* waiting);
    bool ExecuteNodeRun(NodeRun& run);
    // Whether the node slots the step filled or emptied (first and count
    // each) could have moved a node under an element it left alone: only
    // when one slot was exchanged twice. Sorts the list.
    static bool AnySlotTwice(std::vector<std::pair<int, int>>& runs);
    // A variable item whose two sides carry different names is a rename.
    void RenameVariable(const QString& from, const QString& to);
    // Every die board redoes its figures, and with nodesMoved (a node put
    // in place of another or a variable changed) every element of every
    // section re-attaches to its nodes.
    void Reattach(bool nodesMoved);
    // Takes the top step of one stack, applies it and pushes its inverse
    // onto the other.
    void Apply(std::deque<UndoStep>& from, std::deque<UndoStep>& to, ElementSweep* sweep);
    // Destroys what Open set aside for a rollback.
    void DropStash();
    // Destroys a dropped step's items and keeps their room when it is the
    // largest seen, for the next bulk change (ReserveItems).
    void Recycle(UndoStep&& step);
    // Drops the steps that refer to the section and those below them.
    static void DropStepsOf(std::deque<UndoStep>& stack, const Section* section);

    NodeTable* nodes_;
    FormulaTable* variables_;
    std::deque<UndoStep> undo_;
    std::deque<UndoStep> redo_;
    bool open_ = false;
    int openSerial_ = 0;
    // What Open discarded, kept until the step closes so that a rollback
    // can put it back.
    std::deque<UndoStep> stashedRedo_;
    std::optional<UndoStep> stashedOldest_;
    // Room for items, left by a dropped step: a bulk change after it (a
    // move of the whole drawing after its undo) writes into memory already
    // in use instead of fresh pages.
    std::vector<UndoItem> spare_;
    ShapeBatch spareShapes_; // the same for a batch of shapes
    std::vector<std::unique_ptr<CNodePoint>> spareRun_; // and for a run's nodes
    std::vector<std::pair<int, int>> exchangedSlots_; // Execute's, kept for its room
    std::function<void()> commitListener_;
    int lastTitle_ = 0;
    Section* lastSection_ = nullptr;
    std::vector<Section*> sections_;
};
