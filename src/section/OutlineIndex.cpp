#include "section/OutlineIndex.h"

#include "element/Element.h"
#include "element/NodeTable.h"
#include "element/OutlineBuilder.h"
#include "element/SharedReads.h"
#include "platform/LargePages.h"
#include "platform/Workers.h"
#include "section/Section.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace {

// Marked slots beyond this share of the elements make the index again
// rather than move them one by one.
constexpr std::size_t kRebuildShare = 4;
// Boxed slots beyond this share of those the blocks cover make the index
// rather than answer from the blocks.
constexpr std::size_t kBoxedShare = 4;
// The fewest slots worth a range of their own when the index is made.
constexpr std::size_t kLeastSlotsPerRange = 8192;

} // namespace

OutlineIndex::OutlineIndex()
{
    // A large die's index fills fresh memory: in large pages, a few faults
    // instead of one per small page.
    grid_.SetMemoryHint(&platform::adviseLargePages);
}

void OutlineIndex::Mark(int slot)
{
    if (!built_) {
        blocks_.Mark(slot);
        return;
    }
    const auto at = static_cast<std::size_t>(slot);
    if (at >= entries_.size())
        entries_.resize(at + 1);
    if (entries_[at].marked)
        return;
    entries_[at].marked = true;
    marked_.push_back(slot);
}

BoundingBox OutlineIndex::BoxOf(int slot) const
{
    if (!built_ && blocks_.IsKept())
        return blocks_.BoxOf(slot);
    return slot >= 0 && static_cast<std::size_t>(slot) < entries_.size() ? entries_[static_cast<std::size_t>(slot)].reach
                                                                          : BoundingBox{};
}

void OutlineIndex::Rebuild(const Section& section)
{
    const auto count = static_cast<std::size_t>(section.GetSlotsInUse());
    // Room for the layer to grow by half, in large pages: a click that adds
    // elements, and the next pass, then copy no table of every slot into
    // fresh memory.
    if (count + count / 2 > entries_.capacity()) {
        entries_.reserve(count + count / 2);
        platform::adviseLargePages(entries_.data(), entries_.capacity() * sizeof(Entry));
    }
    taken_.reserve(entries_.capacity());
    entries_.assign(count, Entry{});
    marked_.clear();
    reach_ = BoundingBox{};
    notFinite_ = 0;
    BoxAll(section, count);
    // Laid out from the entries where they are.
    grid_.BuildFrom(count, [this](std::size_t slot) -> const BoundingBox& { return entries_[slot].reach; });
    built_ = true;
    blocks_.Clear();
}

OutlineBlocks* OutlineIndex::StartBlocks(const Section& section)
{
    if (built_)
        return nullptr;
    // As of before the fold: a change of places on the way gives the
    // blocks up at the first query.
    const NodeTable* nodes = section.GetNodeTable();
    nodes_ = nodes;
    generation_ = nodes ? nodes->PlacesGeneration() : 0;
    blocks_.Start(static_cast<std::size_t>(section.GetSlotsInUse()));
    return &blocks_;
}

void OutlineIndex::EndBlocks()
{
    if (!built_)
        (void)blocks_.Finish();
}

bool OutlineIndex::BlocksHold(const Section& section) const
{
    const NodeTable* nodes = section.GetNodeTable();
    return nodes == nodes_ && (nodes ? nodes->PlacesGeneration() : 0) == generation_
           && blocks_.MarkedCount() <= blocks_.Slots() / kRebuildShare + 64;
}

void OutlineIndex::LeaveBlocks(const Section& section)
{
    const std::vector<int> taken = blocks_.IsOpen() ? blocks_.TakenIn(pass_) : std::vector<int>{};
    const NodeTable* nodes = section.GetNodeTable();
    nodes_ = nodes;
    generation_ = nodes ? nodes->PlacesGeneration() : 0;
    Rebuild(section);
    taken_.assign(entries_.size(), 0); // a pass is never 0
    for (const int slot : taken)
        (void)TakeOnce(slot);
}

void OutlineIndex::MakeWhole(const Section& section)
{
    if (!built_ && blocks_.IsKept())
        LeaveBlocks(section);
}

void OutlineIndex::BoxSlots(const Section& section, const std::vector<int>& which)
{
    OutlineBuilder scratch;
    scratch.SetTakeAll(true);
    for (const int slot : which) {
        const Entry& entry = entries_[static_cast<std::size_t>(slot)] = BoxOutlineEntry(section, slot, scratch, reach_);
        notFinite_ += entry.notFinite ? 1 : 0;
    }
}

void OutlineIndex::BoxAll(const Section& section, std::size_t count)
{
    const std::size_t ranges = platform::workers::RangesFor(count, kLeastSlotsPerRange);
    if (ranges <= 1) {
        std::vector<int> all(count);
        std::iota(all.begin(), all.end(), 0);
        BoxSlots(section, all);
        return;
    }
    // A large layer is boxed by ranges of slots side by side. A range boxes
    // the lines and arcs whose nodes keep their positions, which reads them
    // without writing anything, into their own entries, and leaves every
    // other slot (another class, a node that would work its position out
    // and keep it) to this thread afterwards. Each range unites its reach
    // and counts its unnumbered ends apart.
    std::vector<std::vector<int>> left(ranges);
    std::vector<BoundingBox> reaches(ranges);
    std::vector<int> notFinite(ranges, 0);
    platform::workers::RunRanges(count, ranges, [&](std::size_t range, std::size_t first, std::size_t last) {
        const SharedElementReads shared;
        OutlineBuilder scratch;
        scratch.SetTakeAll(true);
        BoundingBox reach;
        int unnumbered = 0;
        std::vector<int> own;
        for (std::size_t slot = first; slot < last; ++slot) {
            const CElement* e = section.GetElement(static_cast<int>(slot));
            SingleFigure figure;
            if (e && e->ReadKeptPlainFigure(figure) != CElement::KeptFigure::Read) {
                own.push_back(static_cast<int>(slot));
                continue;
            }
            const Entry& entry = entries_[slot] = BoxOutlineEntry(section, static_cast<int>(slot), scratch, reach);
            unnumbered += entry.notFinite ? 1 : 0;
        }
        reaches[range] = reach;
        notFinite[range] = unnumbered;
        left[range] = std::move(own);
    });
    for (std::size_t range = 0; range < ranges; ++range) {
        reach_.Unite(reaches[range]);
        notFinite_ += notFinite[range];
        BoxSlots(section, left[range]);
    }
}

void OutlineIndex::Refresh(const Section& section)
{
    if (!built_ && blocks_.IsKept()) {
        if (BlocksHold(section)) {
            blocks_.Refresh(section, reach_, notFinite_);
            if (blocks_.BoxedCount() <= blocks_.Slots() / kBoxedShare)
                return;
        }
        LeaveBlocks(section);
        return;
    }
    const NodeTable* nodes = section.GetNodeTable();
    const std::uint64_t generation = nodes ? nodes->PlacesGeneration() : 0;
    if (!built_ || nodes != nodes_ || generation != generation_
        || marked_.size() > entries_.size() / kRebuildShare + 64) {
        nodes_ = nodes;
        generation_ = generation;
        Rebuild(section);
        return;
    }
    if (marked_.empty())
        return;
    OutlineBuilder scratch;
    scratch.SetTakeAll(true);
    for (const int slot : marked_) {
        Entry& entry = entries_[static_cast<std::size_t>(slot)];
        const Entry now = BoxOutlineEntry(section, slot, scratch, reach_);
        notFinite_ += (now.notFinite ? 1 : 0) - (entry.notFinite ? 1 : 0);
        grid_.Remove(slot, entry.reach);
        grid_.Insert(slot, now.reach);
        entry = now;
    }
    marked_.clear();
}

void OutlineIndex::Query(const Section& section, const BoundingBox& window, std::vector<int>& found)
{
    Refresh(section);
    if (!built_) {
        blocks_.Query(section, window, found, notFinite_);
        return;
    }
    found.clear();
    // The grid gives what shares a cell with the window: the boxes tell.
    grid_.ForEach(window, [&](int slot) {
        const BoundingBox& b = entries_[static_cast<std::size_t>(slot)].reach;
        if (!(b.maxX < window.minX || window.maxX < b.minX || b.maxY < window.minY || window.maxY < b.minY))
            found.push_back(slot);
    });
    std::sort(found.begin(), found.end());
}

void OutlineIndex::BeginPass(const Section& section)
{
    Refresh(section);
    if (taken_.size() < entries_.size())
        taken_.resize(entries_.size(), pass_);
    if (++pass_ == 0) { // wrapped: every slot untaken again
        std::fill(taken_.begin(), taken_.end(), 0);
        blocks_.ForgetTaken();
        pass_ = 1;
    }
}

bool OutlineIndex::TakeOnce(int slot)
{
    if (!built_)
        return blocks_.TakeOnce(slot, pass_);
    const auto at = static_cast<std::size_t>(slot);
    if (at >= taken_.size())
        taken_.resize(at + 1, 0);
    if (taken_[at] == pass_)
        return false;
    taken_[at] = pass_;
    return true;
}
