#pragma once
// One display figure, read in the export's display mode, as output
// primitives: lines, counter-clockwise arcs (or their chords) and texts (or
// their strokes), with the figure's line type and ptg.
#include "element/Element.h"
#include "exchange/export/ExportBlock.h"
#include "exchange/export/ExportSettings.h"

struct DisplayFigure;

namespace Export {

// Appended to the block (a text's string to its texts).
void ConvertFigure(const DisplayFigure& figure, const ExportSettings& settings, ExportBlock& out);
// A line of the line type and ptg from one point to another, made in its
// place at the end of the list.
inline void AppendLine(std::vector<ExportPrimitive>& out, const die::coord& from, const die::coord& to, int lineType,
                       float ptg)
{
    ExportPrimitive& p = out.emplace_back();
    p.kind = ExportPrimitive::Line;
    p.line_type = static_cast<std::int16_t>(lineType);
    p.ptg = ptg;
    p.B = from;
    p.C = to;
}

// The figure of a plain arc (CElement::ReadPlainFigure) of the line type and
// ptg, as ConvertPlainFigure converts it.
void ConvertPlainArc(const SingleFigure& figure, int lineType, double ptg, const ExportSettings& settings,
                     std::vector<ExportPrimitive>& out);

// The figure of a plain line or arc (CElement::ReadPlainFigure) of the line
// type and ptg, as ConvertFigure converts the display figure its element
// makes of it in display mode 0: as the element's display list holds it
// (DisplayList::Begin keeps the ptg as a float) and its plain output gives
// it (FigureOutput), a line as a move and a draw, the draw a move when the
// line has no length. Inline, as an export converts a plain figure for
// nearly every element.
inline void ConvertPlainFigure(const SingleFigure& figure, int lineType, double ptg, const ExportSettings& settings,
                               std::vector<ExportPrimitive>& out)
{
    if (figure.arc) {
        ConvertPlainArc(figure, lineType, ptg, settings, out);
        return;
    }
    const die::coord& start = figure.points[0];
    const die::coord& end = figure.points[1];
    // hypot(dx, dy) == 0 exactly when both are 0.
    if (end.x - start.x != 0.0 || end.y - start.y != 0.0)
        AppendLine(out, start, end, lineType, static_cast<float>(ptg));
}

// The arc (counter-clockwise from B to C about A) as chords: 8 per millimetre
// of radius per full turn between 1 and 15 mm, 8 at most 1 mm, 180 from
// 15 mm; the last chord ends at C. With a lengthTolerance above 0 the chords
// are made finer where needed, so that together they fall short of the arc's
// length by at most that much (mm).
void AppendChords(const ExportPrimitive& arc, std::vector<ExportPrimitive>& out, double lengthTolerance = 0.0);

} // namespace Export
