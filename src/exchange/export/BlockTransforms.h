#pragma once
// What an export does to its prepared blocks as a whole: mirroring about the
// vertical axis through the origin, the minimum corner of the geometry and
// the shift that puts it elsewhere; the room of a block's list.
#include "exchange/export/ExportBlock.h"

#include <optional>

namespace Export {

// mirror 1: everything; 2: texts stay readable. Arcs keep running
// counter-clockwise from their new B to their new C.
void MirrorBlock(ExportBlock& block, int mirror);

// Lowers the corner to take in the block's lines, arcs (an arc by its ends
// and the extreme points of its circle that it passes) and texts (by their
// boxes). An unset corner is set by the first point. A large block is read
// in ranges on the worker threads, as ShiftBlock moves it.
void ExtendMinimumCorner(const ExportBlock& block, std::optional<die::coord>& corner);

// Moves every primitive and placed copy of the block by -m.
void ShiftBlock(ExportBlock& block, const die::coord& m);

// Room for `more` primitives after those in the list. A list that has to
// grow takes at least twice its room, and at first the expected count, in
// one step; the room it has not used yet is advised to come in large pages,
// so that a large die's primitives are written into a few fresh pages, not
// thousands.
void GrowPrimitives(std::vector<ExportPrimitive>& primitives, std::size_t more, std::size_t expected);
inline void ReservePrimitives(std::vector<ExportPrimitive>& primitives, std::size_t more, std::size_t expected)
{
    if (primitives.capacity() - primitives.size() < more)
        GrowPrimitives(primitives, more, expected);
}

} // namespace Export
