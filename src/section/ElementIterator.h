#pragma once
// A position in a section's element table, visiting the occupied slots in
// slot order. It reads the table through its section, so it stays valid when
// the table grows. Two end iterators of one section are equal.
class CElement;
class Section;

class ElementIterator {
public:
    // No section, index −1, not at end.
    ElementIterator() = default;
    // At the first occupied slot from index on (at end when there is none).
    // Inline, and the slot worked out apart: a caller that returns the
    // iterator then has its fields in registers, not read back whole from
    // where they were just written one by one (which the processor cannot
    // forward, and waits for).
    ElementIterator(const Section* section, int index) : section_(section), index_(index)
    {
        if (section_) {
            const int found = FirstOccupied(section_, index_);
            atEnd_ = found < 0;
            index_ = atEnd_ ? ~found : found;
        }
    }
    // The end iterator of the section.
    static ElementIterator End(const Section* section);

    CElement* Get() const;
    // The slot, or −1 at end.
    int GetIndex() const { return atEnd_ ? -1 : index_; }
    bool AtEnd() const { return atEnd_; }
    ElementIterator& Next();
    bool NotEqual(const ElementIterator& other) const;

    // For range-for over a section.
    CElement* operator*() const { return Get(); }
    ElementIterator& operator++() { return Next(); }
    bool operator!=(const ElementIterator& other) const { return NotEqual(other); }
    bool operator==(const ElementIterator& other) const { return !NotEqual(other); }

private:
    void SkipEmpty();
    // The first occupied slot from index on, or, when there is none, the
    // ones' complement of the slots in use (negative).
    static int FirstOccupied(const Section* section, int index);

    const Section* section_ = nullptr;
    int index_ = -1;
    bool atEnd_ = false;
};
