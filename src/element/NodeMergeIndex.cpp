/*
 * Keeps the node table's merge lookup in step with its slots. Insert maps a slot's rotated
 * position to a grid cell, finds or makes that cell's entry by linear probing, and pushes the slot
 * onto the cell's list; positions off the grid go to the far list. Erase unlinks a slot from
 * whichever of the two holds it. Rehash moves entries to a new table and rewrites each slot
 * record's entry index, so those indices hold only until the next rehash. Reserve sizes both ahead
 * of a bulk insert.
 */
#include "element/NodeMergeIndex.h"

#include <algorithm>

int NodeMergeIndex::Enter(Cell c)
{
    // Grows before probing, so a free entry is always there. On an empty table Crowded(1, 0) holds
    // (4 > 0), so the first Enter makes 64 entries.
    if (Crowded(usedEntries_ + 1, entries_.size()))
        Rehash(std::max<std::size_t>(64, entries_.size() * 2));
    const std::size_t mask = entries_.size() - 1;
    // The probe ends because the table is never more than three quarters full.
    for (std::size_t i = Hash(c) & mask;; i = (i + 1) & mask) {
        Entry& e = entries_[i];
        // Entries are never freed one by one, even when their list empties. So the first unused
        // entry proves the cell is absent, for Enter and Find alike.
        if (!e.used) {
            e.used = 1;
            e.cell = c;
            e.head = -1;
            ++usedEntries_;
            return static_cast<int>(i);
        }
        if (e.cell == c)
            return static_cast<int>(i);
    }
}

void NodeMergeIndex::Rehash(std::size_t size)
{
    // Masking needs a power of two; callers pass 64 or a doubling.
    platform::LargeTable<Entry> old = std::move(entries_);
    entries_ = platform::LargeTable<Entry>(size);
    const std::size_t mask = size - 1;
    for (std::size_t from = 0; from < old.size(); ++from) {
        const Entry& e = old[from];
        if (!e.used)
            continue;
        std::size_t i = Hash(e.cell) & mask;
        // The old table held each cell once, so no comparison is needed.
        while (entries_[i].used)
            i = (i + 1) & mask;
        entries_[i] = e;
        // The slots of the cell learn where it went.
        for (int slot = e.head; slot >= 0; slot = slots_[static_cast<std::size_t>(slot)].next)
            slots_[static_cast<std::size_t>(slot)].entry = static_cast<int>(i);
    }
}

void NodeMergeIndex::Reserve(std::size_t more, std::size_t cells)
{
    // With 100 cells used and 1000 to come, 64 doubles until 1100 × 4 no longer exceeds size × 3.
    // That gives 2048, since 1024 still fails (4400 > 3072).
    std::size_t size = std::max<std::size_t>(64, entries_.size());
    while (Crowded(usedEntries_ + cells, size))
        size *= 2;
    if (size > entries_.size())
        Rehash(size);
    // Insert's growth stops at this capacity, so the reservation is not outgrown.
    slots_.reserve(slots_.size() + more);
}

void NodeMergeIndex::Clear()
{
    // An empty table: Find answers -1 and the next Enter makes 64 entries.
    entries_ = {};
    usedEntries_ = 0;
    far_.clear();
    slots_.clear();
}

void NodeMergeIndex::Insert(int slot, double x, double y)
{
    // The slot records grow by half at a time: a table filling slot after
    // slot does not append them one by one. Within what was reserved they
    // stop at its end, so that a reservation holds.
    if (slot >= static_cast<int>(slots_.size())) {
        const std::size_t need = static_cast<std::size_t>(slot) + 1;
        // Slot 10 of 10 records: need is 11, size is max(11, 15) = 15. With a capacity of 12 it
        // becomes 12.
        std::size_t size = std::max(need, slots_.size() + slots_.size() / 2);
        if (need <= slots_.capacity())
            size = std::min(size, slots_.capacity());
        slots_.resize(size);
    }
    // A slot inserted again moves: it leaves its old cell or the far list first.
    if (slots_[static_cast<std::size_t>(slot)].where != Where::None)
        Erase(slot);
    if (std::isnan(x) || std::isnan(y))
        return;
    Cell c;
    if (CellOf(x, y, c)) {
        const int entry = Enter(c); // may move the entries: take the slot's record after
        SlotEntry& s = slots_[static_cast<std::size_t>(slot)];
        s.where = Where::Grid;
        s.entry = entry;
        // The slot becomes the head of its cell's list.
        s.next = entries_[static_cast<std::size_t>(entry)].head;
        entries_[static_cast<std::size_t>(entry)].head = slot;
    } else {
        slots_[static_cast<std::size_t>(slot)].where = Where::Far;
        far_.push_back(slot);
    }
}

void NodeMergeIndex::Erase(int slot)
{
    if (slot < 0 || slot >= static_cast<int>(slots_.size()))
        return;
    SlotEntry& s = slots_[static_cast<std::size_t>(slot)];
    if (s.where == Where::Grid) {
        // Walking a pointer to the link lets the head and a next field be unlinked alike.
        int* link = &entries_[static_cast<std::size_t>(s.entry)].head;
        while (*link >= 0 && *link != slot)
            link = &slots_[static_cast<std::size_t>(*link)].next;
        if (*link == slot)
            *link = s.next;
    } else if (s.where == Where::Far) {
        // The far list has no order, so the last slot fills the gap.
        const auto it = std::find(far_.begin(), far_.end(), slot);
        if (it != far_.end()) {
            *it = far_.back();
            far_.pop_back();
        }
    }
    // Back to None with no entry, so a second Erase does nothing.
    s = SlotEntry{};
}
