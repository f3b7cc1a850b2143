#pragma once
// What the outline index (OutlineIndex) answers from before it is made: the
// slots of a section in blocks of 64, each block with a box that holds the
// outline reach (OutlineBuilder::ReachBox) of every segment its elements
// give, and the blocks in groups of 64 with the union of their boxes (the
// kernel's spatial::SlotBlockBoxes; the entries and marks of the slots are
// kept here).
//
// The boxes are folded along a pass over every slot that reads the lines'
// and arcs' points anyway (the first view's figures, Section::BordersFold),
// a few comparisons an element: a line's ends, an arc's circle, widened at
// the end by the most any segment within the block's box reaches
// (OutlineBuilder::ReachBoxWithin). An element of another class, or one
// whose points are not all numbers, leaves its block unknown; the unknown
// blocks are boxed whole when the blocks are first asked. A query boxes the
// elements of the blocks whose box meets its window, each once and exactly
// as the made index boxes them, and gives what the made index gives: the
// first click after an open boxes what lies near it instead of the whole
// layer. The reach the blocks give is the union of their boxes, which may be
// larger than the segments' (as the made index's may after removals).
//
// Slots marked as changed (Mark) are boxed again at the next Refresh and
// their block's box widened to hold them; the caller tells when node
// positions moved under the elements (the blocks are then given up).
#include "geometry/BoundingBox.h"
#include "geometry/SlotBlockBoxes.h"

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class OutlineBuilder;
class Section;
struct SingleFigure;

// One slot's element in the outline index: the reach of its segments (a box
// of NaN, met by every window, when an end is not a number).
struct OutlineEntry {
    BoundingBox reach;
    bool notFinite = false;
    bool marked = false;
};

// The entry of the slot's element as it stands now, the reach of its
// segments whose ends are numbers united into `reach`; scratch takes the
// segments.
OutlineEntry BoxOutlineEntry(const Section& section, int slot, OutlineBuilder& scratch, BoundingBox& reach);

class OutlineBlocks {
public:
    static constexpr std::size_t kPerBlock = spatial::SlotBlockBoxes::kPerBlock;

    OutlineBlocks();
    ~OutlineBlocks();

    // --- the fold, over every slot in order ----------------------------------
    void Start(std::size_t count);
    // The slot holds a line or an arc read plain (an arc's centre, start and
    // end).
    void AddPlain(int slot, const SingleFigure& figure);
    // The slot holds an element of another kind.
    void AddUnknown(int slot);
    // Ends the fold; false (and nothing kept) when too many blocks are
    // unknown for the blocks to be worth keeping.
    bool Finish();

    // Kept since a fold finished.
    bool IsKept() const { return kept_; }
    // Asked since (Refresh ran).
    bool IsOpen() const { return open_; }
    void Clear();
    // The slot's element changed, came or went.
    void Mark(int slot);
    std::size_t MarkedCount() const { return marked_.size(); }
    // The slots the blocks cover and how many of them are boxed.
    std::size_t Slots() const { return slots_; }
    std::size_t BoxedCount() const { return boxedCount_; }
    // Brought up to date: the marked slots boxed again, their reach united
    // into `reach`; on the first call every unknown block boxed and `reach`
    // made the union of the blocks. `notFinite` counts the elements with an
    // end that is not a number.
    void Refresh(const Section& section, BoundingBox& reach, int& notFinite);
    // OutlineIndex::Query from the blocks (brought up to date before).
    void Query(const Section& section, const BoundingBox& window, std::vector<int>& found, int& notFinite);
    // The slot's box when it is boxed, else an empty box.
    BoundingBox BoxOf(int slot) const;
    // OutlineIndex::TakeOnce in the given pass.
    bool TakeOnce(int slot, std::uint32_t pass);
    // The slots taken in the pass, ascending.
    std::vector<int> TakenIn(std::uint32_t pass) const;
    // Every slot untaken, as in no pass.
    void ForgetTaken();

private:
    struct Boxes {
        std::array<OutlineEntry, kPerBlock> entries;
        std::array<std::uint32_t, kPerBlock> taken{};
        std::bitset<kPerBlock> boxed;
    };
    Boxes& BoxesOf(std::size_t block);
    void GrowTo(std::size_t count);
    // Boxes the slot's element (again), widening its block and group.
    void BoxSlot(const Section& section, int slot, BoundingBox& reach, int& notFinite);
    // Boxes every slot of the block not boxed yet.
    void BoxBlock(const Section& section, std::size_t block, int& notFinite);
    void Widen(std::size_t block, const BoundingBox& box, bool everywhere);
    // Takes the segments of the element boxed.
    OutlineBuilder& Scratch();

    bool kept_ = false;
    bool open_ = false;
    std::size_t slots_ = 0;
    std::size_t boxedCount_ = 0;
    // Each block's box holds every segment's reach; a block is marked met
    // everywhere for an element with an end that is not a number, and while
    // the fold leaves it unknown (until opened).
    spatial::SlotBlockBoxes blocks_;
    std::vector<std::unique_ptr<Boxes>> boxes_; // by block, made when first boxed or marked
    std::vector<int> marked_;
    std::vector<std::size_t> unknown_; // the blocks left unknown by the fold, until opened
    std::unique_ptr<OutlineBuilder> scratch_;
};
