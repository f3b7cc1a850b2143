#pragma once
// The bridges of a rule: the gaps it leaves so that the board holds together.
// A bridge covers [position, position + width] of the element's length in
// millimetres, measured from the element's start.
#include <cstddef>
#include <cstdint>
#include <span>

namespace platform {
class BinaryReader;
}

struct Bridge {
    int32_t tag = 0;       // 555 for bridges made by the explosion; written to files, never read
    double position = 0.0; // mm from the element's start to the start of the gap
    double width = 0.0;    // mm
};

// How an element's bridges are made (the element's iAutoBridges).
namespace BridgeMode {
inline constexpr int ByHand = 0;  // kept as placed, only validated against the length
inline constexpr int ByCount = 1; // the auto count of width lBridges, spread evenly
inline constexpr int ByRule = 2;  // count and width from the bridge-rule table
} // namespace BridgeMode

// The bridges of an element: at most MaxCount, kept in ascending position
// without overlaps, so that a display list never draws a rule across a gap.
// The storage grows with the bridges the element has (most have none or a
// few), so an element without bridges holds no room for them. A copy shares
// the storage of its source until either of them changes (the undo of a
// move keeps the bridges of every moved rule this way without copying
// them); the changes all go through the calls below, so a list reads as a
// value of its own.
class BridgeList {
public:
    static constexpr int MaxCount = 100;
    // The bytes of a bridge record in a file: tag, its padding, position,
    // width.
    static constexpr int RecordBytes = 4 + 4 + 8 + 8;

    BridgeList() = default;
    BridgeList(const BridgeList& other) noexcept;
    BridgeList& operator=(const BridgeList& other) noexcept;
    BridgeList(BridgeList&& other) noexcept;
    BridgeList& operator=(BridgeList&& other) noexcept;
    ~BridgeList();
    // Two lists trade their bridges: the blocks change hands, no reference
    // counted (an undo of a move trades every moved rule's list).
    void swap(BridgeList& other) noexcept
    {
        Block* mine = block_;
        block_ = other.block_;
        other.block_ = mine;
    }
    friend void swap(BridgeList& a, BridgeList& b) noexcept { a.swap(b); }

    int Count() const;
    const Bridge& operator[](int i) const { return begin()[i]; }
    const Bridge* begin() const;
    const Bridge* end() const { return begin() + Count(); }
    // The bridges to change in place (made the list's own first when a copy
    // shares them).
    std::span<Bridge> Edit();

    // Empties the list and gives its storage back.
    void Clear();
    // Appends a bridge; false (nothing stored) when MaxCount are held.
    bool Append(const Bridge& bridge);
    // Appends `count` bridge records read one after the other (tag, its
    // padding, position, width), as many as there is room for, with the
    // room for them made once: a drawing read gives most rules a few. A
    // position or width that is not a finite number is refused (the reader
    // fails): the list could not be ordered, and the drawing would save
    // differently each time. False, the reader failed, at the first damaged
    // record.
    [[nodiscard]] bool AppendRead(platform::BinaryReader& in, int32_t count);
    // Removes bridge i; the later ones move down one place.
    void RemoveAt(int i);
    // Reverses the order of the bridges.
    void Reverse();
    // Sorts by position and shortens every bridge that reaches into the next
    // one, so the gaps follow one another without overlapping.
    void Normalize();

private:
    struct Block;
    // A block of room for `room` bridges, holding those of `from` (at most
    // room), its own (one reference).
    static Block* MakeBlock(int room, std::span<const Bridge> from);
    // Drops this list's reference to its block; the last one frees it.
    void Release() noexcept;
    // Makes the block the list's own with room for at least `room` bridges.
    void Own(int room);

    // Null while the list has never held a bridge since it was made or
    // cleared: one pointer for an element without bridges.
    Block* block_ = nullptr;
};

// Bridge i of n evenly spread bridges of width w over a length L: the rule
// between two bridges is s = (L − n·w) / n long, with s/2 at either end.
double EvenBridgePosition(int i, int n, double width, double length);
