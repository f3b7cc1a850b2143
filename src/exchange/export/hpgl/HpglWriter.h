#pragma once
// HP-GL plotter commands for a prepared export: absolute coordinates at 40
// units per millimetre, one pen per line type, lines, arcs and labels; the
// pen is lifted and moved only where the next primitive does not start at
// the current point. Every file starts from no current point.
#include "exchange/export/Exporter.h"

#include <cstddef>

namespace Export {

// The primitives of a block written as one piece of the output on the
// worker threads (ExportPieces.h): some two hundred kilobytes of commands,
// within the stream's buffer, and few rounds for a large die (each round
// waits for its slowest job).
constexpr std::size_t kHpglPiece = 8192;

// vcut: lines of line type 2 are drawn there and back. The commands are the
// same whatever the piece.
void WriteHpgl(ExportText& out, const ExportPreparer& job, bool vcut, std::size_t piece = kHpglPiece);

} // namespace Export
