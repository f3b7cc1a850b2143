#pragma once
// The spatial index Outline by Click feeds its window from: every element of
// a section by slot, boxed by the crossing reach (OutlineBuilder::ReachBox)
// of the segments it gives an outline builder (taken all, any line type, no
// placement), in the kernel box grid. A query gives, in slot order, every
// element one of whose segments may reach into a window, so that a click
// feeds what lies near it instead of the whole layer (and Edge the group it
// follows past its first strip, such as a grid's long rules).
//
// The section keeps it across clicks and edits. It is made on the first
// query. Every change of an element slot (add, delete, replace, undo, redo:
// Section::ExchangeSlot) marks the slot through Section::NoteElementChanged,
// and the next query boxes the marked slots again and moves them in the grid
// alone. Node positions change under elements that stay in their slots (a
// connected move's followers, a node or variable edit, a node's undo): the
// node table's places generation (NodeTable::PlacesGeneration) tells that
// something of the kind happened, and the next query then makes the whole
// index again. Nodes added or taken out for elements that come and go move
// nothing and cost nothing here.
//
// Before it is made, a pass over every slot that reads the lines' and arcs'
// points anyway (the first view's figures) may fold the slots' blocks
// (OutlineBlocks): the queries are then answered from those, boxing only
// the blocks near their windows, until the boxed slots are a quarter of the
// layer or a caller needs every box (ForEachBox), when the index is made.
// The blocks keep to the same rules of change as the made index.
#include "geometry/BoundingBox.h"
#include "geometry/BoxGrid.h"
#include "section/OutlineBlocks.h"

#include <cstdint>
#include <vector>

class NodeTable;
class OutlineBuilder;
class Section;

class OutlineIndex {
public:
    // The chords of an arc per full turn, as a section feeds its outlines.
    static constexpr double kChordsPerTurn = 20.0;

    OutlineIndex();

    // The slot's element changed, came or went. Inline: every element of a
    // drawing read comes through here while the index is not made yet.
    void NoteSlot(int slot)
    {
        if ((built_ || blocks_.IsKept()) && slot >= 0)
            Mark(slot);
    }
    // Forgets everything: the next query makes the index again.
    void Invalidate()
    {
        built_ = false;
        blocks_.Clear();
    }
    // Made already, or answering from the blocks since a query (a query may
    // still bring it up to date).
    bool IsMade() const { return built_ || blocks_.IsOpen(); }

    // The fold of the blocks over every slot of the section in order, begun
    // while the index is not made (else nullptr: nothing to fold), ended by
    // EndBlocks. Nothing may change the section in between.
    OutlineBlocks* StartBlocks(const Section& section);
    void EndBlocks();
    // Made, if it answers from the blocks (ForEachBox needs every box).
    void MakeWhole(const Section& section);

    // The slots of the elements whose boxes meet the window (every element
    // with an end that is not a number), ascending (replacing what `found`
    // held), brought up to date first.
    void Query(const Section& section, const BoundingBox& window, std::vector<int>& found);
    // A pass over the section, brought up to date first: no slot is taken
    // yet. Then the box of every segment's reach (it may be larger after
    // removals), and whether every end is a number.
    void BeginPass(const Section& section);
    const BoundingBox& Reach() const { return reach_; }
    bool AllFinite() const { return notFinite_ == 0; }
    // True the first time in the pass that a slot is taken.
    bool TakeOnce(int slot);
    // The box an element's slot holds in the index; empty when the slot is
    // empty or its element gives no segment. As of the last query.
    BoundingBox BoxOf(int slot) const;
    // each(box) for every slot's box, as of the last query; made (MakeWhole).
    template <class Each>
    void ForEachBox(Each each) const
    {
        for (const Entry& entry : entries_)
            each(entry.reach);
    }

private:
    using Entry = OutlineEntry;
    // NoteSlot for a made index or the blocks.
    void Mark(int slot);
    void Rebuild(const Section& section);
    // Answering from the blocks until now: made, the slots taken in the
    // pass kept taken.
    void LeaveBlocks(const Section& section);
    // Whether the blocks still hold the section's elements.
    bool BlocksHold(const Section& section) const;
    // The entries of slots 0 .. count - 1 (assigned empty before), their
    // reach and unnumbered ends counted into reach_ and notFinite_.
    void BoxAll(const Section& section, std::size_t count);
    // The entries of those slots, one after the other on this thread.
    void BoxSlots(const Section& section, const std::vector<int>& which);
    void Refresh(const Section& section);

    bool built_ = false;
    std::uint64_t generation_ = 0; // the node table's places generation, as of the last build
    const NodeTable* nodes_ = nullptr;
    std::vector<Entry> entries_; // by slot
    std::vector<int> marked_;
    BoundingBox reach_;
    // The pass each slot was last taken in.
    std::vector<std::uint32_t> taken_;
    std::uint32_t pass_ = 0;
    int notFinite_ = 0;
    spatial::BoxGrid<int> grid_;
    OutlineBlocks blocks_; // kept while not made (built_ false)
};
