#pragma once
// One recorded change of a drawing (an undo item) and the titled step that
// groups the changes of one command.
//
// An item holds the objects themselves: a removed node or element stays
// alive inside the item and goes back into its slot when the step is undone.
// Ownership is in the types: the old side of every item belongs to the item;
// the new side of a node or element item is the object in the drawing (not
// owned), and both backups of a variable item belong to the item.
#include "element/Element.h"
#include "element/NodeUndo.h"
#include "platform/LargePages.h"
#include "section/SectionLayout.h"

#include <QString>

#include <memory>
#include <vector>

class CElement;
class CNodePoint;
class Section;

// A variable as it was or as it is, for variable items.
struct VarBackup {
    QString name;
    QString formula;
    QString description;
    int category = 0;
    bool deletable = true;
};

// The lines and arcs of one section that a transform changed in place, each
// with its shape on the other side of the step (CElement::Shape): applying
// the batch exchanges every element's shape with the kept one.
struct ShapeBatch {
    Section* section = nullptr;
    // Whole large pages for a large batch (platform::LargeVector): a move
    // of a large drawing fills them for the first time.
    platform::LargeVector<int> taken; // the elements' slots
    platform::LargeVector<CElement::Shape> shapes; // in the order of taken
    platform::LargeVector<CElement::ShapeCache> caches; // what the arcs among them work out
};

// Node slots one after the other that a step changed together, each with
// what goes back into it when the step is applied (null: the slot empties,
// as for the nodes an edit added): applying the run exchanges every slot's
// node with the kept one.
struct NodeRun {
    int first = 0; // the slot of nodes[0]
    int count = 0;
    // In the order of the slots; empty while every one is null (a run of
    // added nodes costs no memory per node until it is undone).
    std::vector<std::unique_ptr<CNodePoint>> nodes;
};

struct UndoItem {
    // The kind numbers; 3 (a text) is reserved and never recorded. A shape
    // item stands for a batch of the step's shapes (index: its number in
    // UndoStep::shapes), a node run item for a run of its node slots (index:
    // its number in UndoStep::nodeRuns), a layout item for the placements
    // and records a section had (index: its number in UndoStep::layouts).
    enum Kind : int { Node = 1, Element = 2, Text = 3, Variable = 4, Shapes = 5, Nodes = 6, Layout = 7 };
    using Operation = NodeUndoRecorder::Operation;
    static constexpr Operation Removed = NodeUndoRecorder::Removed;
    static constexpr Operation Added = NodeUndoRecorder::Added;
    static constexpr Operation Replaced = NodeUndoRecorder::Replaced;

    // old: the node taken out or replaced (null when added); now: the node
    // in slot index afterwards (null when removed).
    static UndoItem ForNode(std::unique_ptr<CNodePoint> old, CNodePoint* now, int index, Operation operation);
    // The same for an element slot of a section.
    static UndoItem ForElement(std::unique_ptr<CElement> old, CElement* now, int index, Operation operation,
                               Section* section);
    // A variable removed (old), added (now) or changed (both).
    static UndoItem ForVariable(std::unique_ptr<VarBackup> old, std::unique_ptr<VarBackup> now, Operation operation);

    // Removed and added swap; replaced stays.
    static Operation Inverse(Operation operation);

    UndoItem();
    // The items ForNode and ForElement give, made in place.
    UndoItem(std::unique_ptr<CNodePoint> old, CNodePoint* now, int slot, Operation op);
    UndoItem(std::unique_ptr<CElement> old, CElement* now, int slot, Operation op, Section* inSection);
    UndoItem(UndoItem&&) noexcept;
    UndoItem& operator=(UndoItem&&) noexcept;
    ~UndoItem();

    int kind = -1;
    Operation operation = Added;
    int index = -1;
    Section* section = nullptr; // element items: the section whose table holds the slot

    std::unique_ptr<CNodePoint> oldNode;
    std::unique_ptr<CElement> oldElement;
    std::unique_ptr<VarBackup> oldVariable;
    CNodePoint* newNode = nullptr;   // in the node table
    CElement* newElement = nullptr;  // in the section's table
    std::unique_ptr<VarBackup> newVariable;
};

struct UndoStep {
    int title = 0;              // language text id
    Section* section = nullptr; // the section the command edited; may be null
    std::vector<UndoItem> items;
    // The node table's slot count before the step (−1: not known), which
    // applying the step gives back.
    int nodeSlots = -1;
    std::vector<ShapeBatch> shapes; // the batches of its shape items
    std::vector<NodeRun> nodeRuns;  // the runs of its node run items
    std::vector<SectionLayout> layouts; // the layouts of its layout items
    // The manager's open serial when the step opened: the step's identity
    // as it moves between the stacks.
    int serial = 0;

    // Whether undoing or redoing the step would touch the section's table.
    bool RefersTo(const Section* s) const;
};
