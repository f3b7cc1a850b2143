#pragma once
// One display figure, read in the export's display mode, as output
// primitives: lines, counter-clockwise arcs (or their chords) and texts (or
// their strokes), with the figure's line type and ptg.
#include "exchange/export/ExportBlock.h"
#include "exchange/export/ExportSettings.h"

struct DisplayFigure;
struct SingleFigure;

namespace Export {

// Appended to the block (a text's string to its texts).
void ConvertFigure(const DisplayFigure& figure, const ExportSettings& settings, ExportBlock& out);
// The figure of a plain line or arc (CElement::ReadPlainFigure) of the line
// type and ptg, as ConvertFigure converts the display figure its element
// makes of it in display mode 0.
void ConvertPlainFigure(const SingleFigure& figure, int lineType, double ptg, const ExportSettings& settings,
                        std::vector<ExportPrimitive>& out);

// The arc (counter-clockwise from B to C about A) as chords: 8 per millimetre
// of radius per full turn between 1 and 15 mm, 8 at most 1 mm, 180 from
// 15 mm; the last chord ends at C. With a lengthTolerance above 0 the chords
// are made finer where needed, so that together they fall short of the arc's
// length by at most that much (mm).
void AppendChords(const ExportPrimitive& arc, std::vector<ExportPrimitive>& out, double lengthTolerance = 0.0);

} // namespace Export
