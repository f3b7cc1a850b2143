#pragma once
// A writer's output made in pieces side by side: the items of a list
// formatted by ranges on the worker threads (platform/Workers.h), each range
// into a stream of its own, and the pieces put into the output in the list's
// order, a round of them at a time (while the next round is made), so that
// no copy of the whole output is ever held. The bytes are those of
// formatting the items one after another into the output, as long as each
// range's formatting depends on nothing but the list (a writer that carries
// state from item to item works out the state a range starts in from the
// items before it). The output and its device are written by one job at a
// time, not always on the calling thread.
#include "exchange/export/ExportStream.h"

#include <cstddef>
#include <functional>

namespace Export {

// Formats the items [first, last) into the stream.
using PieceWriter = std::function<void(ExportStream& piece, std::size_t first, std::size_t last)>;

// Writes items 0 .. count - 1 into out, `piece` of them a range (the last
// range may be shorter). A list of a few ranges is formatted straight into
// out on the calling thread.
void WriteInPieces(ExportStream& out, std::size_t count, std::size_t piece, const PieceWriter& write);

} // namespace Export
