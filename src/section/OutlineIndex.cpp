#include "section/OutlineIndex.h"

#include "element/Element.h"
#include "element/NodeTable.h"
#include "element/OutlineBuilder.h"
#include "platform/LargePages.h"
#include "section/Section.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Marked slots beyond this share of the elements make the index again
// rather than move them one by one.
constexpr std::size_t kRebuildShare = 4;

} // namespace

OutlineIndex::OutlineIndex()
{
    // A large die's index fills fresh memory: in large pages, a few faults
    // instead of one per small page.
    grid_.SetMemoryHint(&platform::adviseLargePages);
}

void OutlineIndex::Mark(int slot)
{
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
    return slot >= 0 && static_cast<std::size_t>(slot) < entries_.size() ? entries_[static_cast<std::size_t>(slot)].reach
                                                                          : BoundingBox{};
}

OutlineIndex::Entry OutlineIndex::Boxed(const Section& section, int slot, OutlineBuilder& scratch)
{
    Entry entry;
    CElement* e = section.GetElement(slot);
    if (!e)
        return entry;
    while (scratch.Count() > 0)
        scratch.RemoveSegment(scratch.Count() - 1);
    e->AddToOutline(&scratch, 0, kChordsPerTurn, -1, nullptr);
    for (const OutlineBuilder::Segment& s : scratch.Segments()) {
        const bool finite = std::isfinite(s.from.x + s.from.y + s.to.x + s.to.y);
        if (!finite) {
            entry.notFinite = true;
            continue;
        }
        entry.reach.Unite(OutlineBuilder::ReachBox(s.from, s.to));
    }
    reach_.Unite(entry.reach);
    if (entry.notFinite) {
        // Met by every window.
        constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
        entry.reach = BoundingBox{kNaN, kNaN, kNaN, kNaN, false};
    }
    return entry;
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
    OutlineBuilder scratch;
    scratch.SetTakeAll(true);
    for (std::size_t slot = 0; slot < count; ++slot) {
        const Entry& entry = entries_[slot] = Boxed(section, static_cast<int>(slot), scratch);
        notFinite_ += entry.notFinite ? 1 : 0;
    }
    // Laid out from the entries where they are.
    grid_.BuildFrom(count, [this](std::size_t slot) -> const BoundingBox& { return entries_[slot].reach; });
    built_ = true;
}

void OutlineIndex::Refresh(const Section& section)
{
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
        const Entry now = Boxed(section, slot, scratch);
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
        pass_ = 1;
    }
}

bool OutlineIndex::TakeOnce(int slot)
{
    const auto at = static_cast<std::size_t>(slot);
    if (at >= taken_.size())
        taken_.resize(at + 1, 0);
    if (taken_[at] == pass_)
        return false;
    taken_[at] = pass_;
    return true;
}
