#pragma once
// The CF2 text of a prepared export: a main block that places every export
// block once in place and once per placement, then one sub-block per export
// block with its lines, arcs and texts ("T," records with the text on the
// next line). "LL" and "UR" give the extents of everything placed; an empty
// export gives the fixed box (-65, -56)-(343, 286).
#include "exchange/export/Exporter.h"

#include <cstddef>

namespace Export {

// The records of a block written as one piece of the output on the worker
// threads (ExportPieces.h): a line's record is some eighty bytes, so a
// piece stays within the stream's buffer.
constexpr std::size_t kCf2Piece = 2048;

// The records are the same whatever the piece.
void WriteCf2(ExportText& out, const ExportPreparer& job, std::size_t piece = kCf2Piece);

} // namespace Export
