#pragma once
// Which segments the crossing search (OutlineBuilder::SplitAtCrossings) may
// let cut which. The search visits the pieces in the order they are
// numbered and splits each at the first piece, by number, that crosses it;
// a piece's number follows from its own line of descent alone (the pieces
// are numbered breadth first: by how often their segment was cut to make
// them, then by their segment's place in the table, then by the halves
// they came through). So the pieces of a set of segments that holds every
// segment that may cut one of them are cut, numbered and placed the same
// way whatever else the table holds: a graph built over such a set
// reproduces the whole graph's pieces bit for bit.
#include "element/OutlineBuilder.h"

#include <cstddef>

namespace outlinecuts {

// A piece of `cutter` may split a piece of `cut`: false only where that
// surely never happens (their lines meet farther than the search's
// tolerances from one of them, or at an end of `cut`; both run along the
// same axis; `cut` is too short to split). The caller has found their
// reach boxes (OutlineBuilder::ReachBox) to meet.
bool MayCut(const OutlineBuilder::Segment& cutter, const OutlineBuilder::Segment& cut);

// A look at part of the graph takes in every segment that may cut one it
// holds, and so on, as long as they come to at most this many with `held`
// segments held: long rules across a die, cut by every rule that meets
// them, would take most of it in.
inline std::size_t MostCutters(std::size_t held)
{
    return 2 * held + 512;
}

} // namespace outlinecuts
