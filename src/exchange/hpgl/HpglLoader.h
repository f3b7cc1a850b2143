#pragma once
// Opening an HP-GL plot file into a new drawing: lines, arcs, circles,
// rectangles and labels, each with the pen selected before it as line type,
// else the current line type (which stays current). The reader turns the
// bytes into figures first, and only a file read whole changes the drawing;
// the current section takes the file's title as its name. Commands not read
// and values beyond the plotter's range are noted after the figures.
#include "exchange/Loader.h"

namespace hpgl {

inline constexpr int kTextSkipped = 2400;
inline constexpr int kTextOutOfRange = 2401;
inline constexpr int kTextMalformed = 2403;

// The format table's loader for HP-GL; false, the drawing unchanged and
// *error saying why, when the file cannot be read.
[[nodiscard]] bool Load(exchange::LoadJob& job, QString* error);

} // namespace hpgl
