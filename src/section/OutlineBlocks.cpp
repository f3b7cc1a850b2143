/*
 * Collects, for the outline index, one box per block of slots and a union box per group of blocks.
 * During the fold, plain lines and arcs widen their block's box, and any other element marks its
 * block as met everywhere. Finish widens the known boxes and lists the unknown blocks, keeping the
 * blocks only while at most a quarter of them are unknown. The first Refresh boxes those unknown
 * blocks whole, and every Refresh boxes the marked slots again. Query boxes the blocks near its
 * window and then tests each slot's own entry. Per-slot entries, boxed flags and pass numbers live
 * in Boxes records, made for a block the first time it is boxed, marked or taken.
 */
#include "section/OutlineBlocks.h"

#include "element/Element.h"
#include "element/OutlineBuilder.h"
#include "geometry/Coord.h"
#include "section/OutlineIndex.h"
#include "section/Section.h"

#include <cmath>
#include <limits>

namespace {

// More unknown blocks than this share of them: the made index costs little
// more than boxing those.
constexpr std::size_t kUnknownShare = 4;

} // namespace

OutlineEntry BoxOutlineEntry(const Section& section, int slot, OutlineBuilder& scratch, BoundingBox& reach)
{
    OutlineEntry entry;
    CElement* e = section.GetElement(slot);
    if (!e)
        return entry;
    // The scratch builder is shared between calls, so the previous element's segments must go
    // first, or they would be counted in this element's reach.
    while (scratch.Count() > 0)
        scratch.RemoveSegment(scratch.Count() - 1);
    e->AddToOutline(&scratch, 0, OutlineIndex::kChordsPerTurn, -1, nullptr);
    for (const OutlineBuilder::Segment& s : scratch.Segments()) {
        // The sum is not finite whenever any of the four coordinates is NaN or infinite, so one
        // test covers all four.
        const bool finite = std::isfinite(s.from.x + s.from.y + s.to.x + s.to.y);
        if (!finite) {
            entry.notFinite = true;
            continue;
        }
        entry.reach.Unite(OutlineBuilder::ReachBox(s.from, s.to));
    }
    // The caller's reach takes the finite part before the entry's reach is replaced by NaN, so the
    // one element with a bad end does not spoil the layer's reach.
    reach.Unite(entry.reach);
    if (entry.notFinite) {
        // Met by every window.
        constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
        entry.reach = BoundingBox{kNaN, kNaN, kNaN, kNaN, false};
    }
    return entry;
}

OutlineBlocks::OutlineBlocks() = default;
OutlineBlocks::~OutlineBlocks() = default;

void OutlineBlocks::Clear()
{
    kept_ = false;
    open_ = false;
    slots_ = 0;
    boxedCount_ = 0;
    blocks_.Clear();
    boxes_.clear();
    marked_.clear();
    unknown_.clear();
}

OutlineBuilder& OutlineBlocks::Scratch()
{
    if (!scratch_) {
        scratch_ = std::make_unique<OutlineBuilder>();
        scratch_->SetTakeAll(true);
    }
    return *scratch_;
}

void OutlineBlocks::GrowTo(std::size_t count)
{
    // Never shrinks: marking or taking a slot beyond the fold's count (an added element) extends
    // the blocks, while existing boxes stay.
    slots_ = std::max(slots_, count);
    blocks_.GrowTo(slots_);
    if (boxes_.size() < blocks_.Blocks())
        boxes_.resize(blocks_.Blocks());
}

void OutlineBlocks::Start(std::size_t count)
{
    Clear();
    GrowTo(count);
}

void OutlineBlocks::AddPlain(int slot, const SingleFigure& figure)
{
    // An unknown block is marked met everywhere until opened.
    const std::size_t block = static_cast<std::size_t>(slot) / kPerBlock;
    // With 64 slots a block, slot 130 lands in block 2.
    BoundingBox& box = blocks_.BlockBox(block);
    if (figure.arc) {
        // The chords lie on the circle through the start (CArc::AddToOutline).
        const die::coord& c = figure.points[0];
        const double r = die::distance(c, figure.points[1]);
        if (!std::isfinite(c.x + c.y + r)) {
            blocks_.MarkEverywhere(block);
            return;
        }
        // The whole circle is boxed, not only the swept part, because the chords lie on that
        // circle.
        box.Extend(c.x - r, c.y - r);
        box.Extend(c.x + r, c.y + r);
        return;
    }
    const die::coord& a = figure.points[0];
    const die::coord& b = figure.points[1];
    if (!std::isfinite(a.x + a.y + b.x + b.y)) {
        blocks_.MarkEverywhere(block);
        return;
    }
    box.Extend(a);
    box.Extend(b);
}

void OutlineBlocks::AddUnknown(int slot)
{
    blocks_.MarkEverywhere(static_cast<std::size_t>(slot) / kPerBlock);
}

bool OutlineBlocks::Finish()
{
    for (std::size_t b = 0; b < blocks_.Blocks(); ++b) {
        BoundingBox& box = blocks_.BlockBox(b);
        // An unknown block's box is made when it is opened; until then its
        // mark makes its group met everywhere.
        box = blocks_.IsEverywhere(b) ? BoundingBox{} : OutlineBuilder::ReachBoxWithin(box);
        // Every block holding an element with a non-finite end was marked everywhere by the fold,
        // so it is listed here with the unknown ones.
        if (blocks_.IsEverywhere(b))
            unknown_.push_back(b);
    }
    blocks_.FoldGroups();
    // With 40 blocks, 10 unknown blocks are kept (40 / 4 = 10), and 11 give the blocks up.
    if (unknown_.size() > blocks_.Blocks() / kUnknownShare) {
        Clear();
        return false;
    }
    kept_ = true;
    return true;
}

OutlineBlocks::Boxes& OutlineBlocks::BoxesOf(std::size_t block)
{
    std::unique_ptr<Boxes>& boxes = boxes_[block];
    if (!boxes)
        boxes = std::make_unique<Boxes>();
    return *boxes;
}

void OutlineBlocks::Mark(int slot)
{
    const auto at = static_cast<std::size_t>(slot);
    GrowTo(at + 1);
    OutlineEntry& entry = BoxesOf(at / kPerBlock).entries[at % kPerBlock];
    if (entry.marked)
        return;
    entry.marked = true;
    marked_.push_back(slot);
}

void OutlineBlocks::Widen(std::size_t block, const BoundingBox& box, bool everywhere)
{
    blocks_.Widen(block, box);
    if (everywhere)
        blocks_.MarkEverywhere(block);
}

void OutlineBlocks::BoxSlot(const Section& section, int slot, BoundingBox& reach, int& notFinite)
{
    const auto at = static_cast<std::size_t>(slot);
    Boxes& boxes = BoxesOf(at / kPerBlock);
    const std::size_t k = at % kPerBlock;
    OutlineEntry& entry = boxes.entries[k];
    // Only a slot already boxed and counted non-finite is taken back off the count, so boxing a
    // slot again changes notFinite by the difference alone.
    const bool was = boxes.boxed[k] && entry.notFinite;
    BoundingBox numbered;
    entry = BoxOutlineEntry(section, slot, Scratch(), numbered);
    reach.Unite(numbered);
    notFinite += (entry.notFinite ? 1 : 0) - (was ? 1 : 0);
    if (!boxes.boxed[k]) {
        boxes.boxed[k] = true;
        ++boxedCount_;
    }
    // Widen only grows the box, so an element that shrank or went leaves its old extent in the
    // block and group.
    Widen(at / kPerBlock, numbered, entry.notFinite);
}

void OutlineBlocks::BoxBlock(const Section& section, std::size_t block, int& notFinite)
{
    Boxes& boxes = BoxesOf(block);
    if (boxes.boxed.all())
        return;
    const std::size_t first = block * kPerBlock;
    const std::size_t end = std::min(slots_, first + kPerBlock);
    BoundingBox unused;
    for (std::size_t slot = first; slot < end; ++slot) {
        if (!boxes.boxed[slot - first])
            BoxSlot(section, static_cast<int>(slot), unused, notFinite);
    }
    // The slots past the end of the last block hold nothing.
    for (std::size_t k = end - first; k < kPerBlock; ++k)
        boxes.boxed[k] = true;
}

void OutlineBlocks::Refresh(const Section& section, BoundingBox& reach, int& notFinite)
{
    if (!open_) {
        // The unknown blocks and their groups take their boxes and marks as
        // they are boxed.
        notFinite = 0;
        // Every non-finite element lies in an unknown block, so counting from zero over these
        // blocks gives the whole count.
        for (const std::size_t b : unknown_)
            blocks_.Reset(b);
        for (const std::size_t b : unknown_)
            BoxBlock(section, b, notFinite);
        unknown_.clear();
    }
    for (const int slot : marked_) {
        const auto at = static_cast<std::size_t>(slot);
        // The flag is cleared first so that a later Mark of the slot queues it again.
        BoxesOf(at / kPerBlock).entries[at % kPerBlock].marked = false;
        BoxSlot(section, slot, reach, notFinite);
    }
    marked_.clear();
    if (!open_) {
        // The union of the group boxes already holds every boxed slot's reach, including the
        // marked ones just widened in.
        reach = BoundingBox{};
        for (std::size_t g = 0; g < blocks_.Groups(); ++g)
            reach.Unite(blocks_.GroupBox(g));
        open_ = true;
    }
}

void OutlineBlocks::Query(const Section& section, const BoundingBox& window, std::vector<int>& found, int& notFinite)
{
    found.clear();
    if (window.IsEmpty())
        return;
    blocks_.ForEachMeeting(window, [&](std::size_t b) {
        // A block already boxed returns at once, so each element is boxed at most once across
        // queries.
        BoxBlock(section, b, notFinite);
        const Boxes& boxes = *boxes_[b];
        const std::size_t first = b * kPerBlock;
        for (std::size_t slot = first; slot < std::min(slots_, first + kPerBlock); ++slot) {
            // As the made index's query tells it: a box of NaN meets every window.
            if (spatial::SlotBlockBoxes::Meets(boxes.entries[slot - first].reach, window))
                found.push_back(static_cast<int>(slot));
        }
        return false;
    });
}

BoundingBox OutlineBlocks::BoxOf(int slot) const
{
    const auto at = static_cast<std::size_t>(slot);
    if (slot < 0 || at >= slots_)
        return {};
    const Boxes* boxes = boxes_[at / kPerBlock].get();
    // A slot not yet boxed gives an empty box, even when its block's box is known.
    return boxes && boxes->boxed[at % kPerBlock] ? boxes->entries[at % kPerBlock].reach : BoundingBox{};
}

bool OutlineBlocks::TakeOnce(int slot, std::uint32_t pass)
{
    const auto at = static_cast<std::size_t>(slot);
    GrowTo(at + 1);
    std::uint32_t& taken = BoxesOf(at / kPerBlock).taken[at % kPerBlock];
    // A slot counts as taken only when it holds the current pass number, so starting a new pass
    // untakes every slot without clearing anything.
    if (taken == pass)
        return false;
    taken = pass;
    return true;
}

std::vector<int> OutlineBlocks::TakenIn(std::uint32_t pass) const
{
    std::vector<int> taken;
    for (std::size_t b = 0; b < boxes_.size(); ++b) {
        if (!boxes_[b])
            continue;
        for (std::size_t k = 0; k < kPerBlock; ++k) {
            if (boxes_[b]->taken[k] == pass)
                taken.push_back(static_cast<int>(b * kPerBlock + k));
        }
    }
    return taken;
}

void OutlineBlocks::ForgetTaken()
{
    for (const std::unique_ptr<Boxes>& boxes : boxes_) {
        // Used when the pass number wraps around, so that no stale number can match a new pass.
        if (boxes)
            boxes->taken.fill(0);
    }
}
