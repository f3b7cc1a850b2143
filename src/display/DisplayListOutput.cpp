// Building a display list's output for a display mode.
#include "display/DisplayList.h"

#include "display/DisplayStamp.h"

#include "display/FigureOutput.h"
#include "display/FigurePaths.h"
#include "display/LinetypePatterns.h"
#include "linetype/LinetypeTable.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The pattern of a line type's record: its kind (wave, tear or mixed) and
// values; kind 0 when its figures are drawn plain or there is no record.
int PatternOfRecord(const Linetype* record, PatternValues& values)
{
    const int kind = record ? record->kind : -1;
    for (const int pattern : {LinetypeKind::Wave, LinetypeKind::Tear, LinetypeKind::Mixed}) {
        if (kind > 0 && (kind & pattern)) {
            values = {record->subtype1, record->subtype2, record->data1, record->data2, record->data3};
            return pattern;
        }
    }
    return 0;
}

// The pattern of a line type in the linked table, as PatternOfRecord gives
// it. The line type is left current, as a list's output always left it.
int PatternOf(int lineType, PatternValues& values)
{
    LinetypeTable* table = DisplayList::GetLinetypeTable();
    if (!table)
        return 0;
    table->SetCurrent(lineType);
    return PatternOfRecord(table->GetCurrent(), values);
}

// The pattern output along the path, appended to out, and its output kind;
// None, nothing appended, when the figure is to be drawn plain after all.
int PatternOutput(int pattern, const PatternValues& values, std::span<const PathNode> path,
                  std::vector<OutputNode>& out)
{
    bool built = false;
    switch (pattern) {
    case LinetypeKind::Wave:
        built = LinetypePatterns::Wave(path, values, out);
        break;
    case LinetypeKind::Tear:
        built = LinetypePatterns::Tear(path, values, out);
        break;
    case LinetypeKind::Mixed:
        built = LinetypePatterns::Mixed(path, values, out);
        break;
    default:
        break;
    }
    if (!built)
        return OutputKind::None;
    return pattern == LinetypeKind::Wave ? OutputKind::WaveArcs : OutputKind::Polyline;
}

void BuildOutput(DisplayFigure& figure, int mode)
{
    figure.output.clear();
    figure.outputKind = OutputKind::None;
    const bool bridged = mode == DisplayMode::WithBridges && !figure.bridges.empty();
    PatternValues values;
    const int pattern = mode == DisplayMode::SpecialLineTypes ? PatternOf(figure.lineType, values) : 0;
    const auto patterned = [&](std::span<const PathNode> path) {
        if (pattern)
            figure.outputKind = PatternOutput(pattern, values, path, figure.output);
        return figure.outputKind != OutputKind::None;
    };
    if (figure.kind == FigureKind::Arc) {
        if (figure.path.size() < 4)
            return;
        // Arcs are patterned along a polyline of 2° steps.
        if (pattern && patterned(FigurePaths::ArcPolyline(figure)))
            return;
        figure.outputKind = bridged ? FigureOutput::BridgedArc(figure, figure.output)
                                    : FigureOutput::PlainArc(figure, figure.output);
        return;
    }
    if (figure.path.empty())
        return;
    if (patterned(figure.path))
        return;
    figure.outputKind = bridged ? FigureOutput::Bridged(figure.path, figure.bridges, figure.lineType, figure.output)
                                : FigureOutput::Plain(figure.path, figure.lineType, figure.output);
}

} // namespace

int FigureOutput::LinePattern(int lineType, PatternValues& values)
{
    const LinetypeTable* table = DisplayList::GetLinetypeTable();
    return table ? PatternOfRecord(table->Find(lineType), values) : 0;
}

int FigureOutput::PatternedLine(const die::coord& start, const die::coord& end, int lineType, int pattern,
                                const PatternValues& values, std::vector<OutputNode>& out, BoundingBox& pathBox)
{
    out.clear();
    if (pattern == 0)
        return OutputKind::None;
    // The line's figure: its path and box, and its output built as
    // Regenerate does in display mode 2.
    const std::array<PathNode, 2> path = FigurePaths::LinePath(start, end);
    int kind = PatternOutput(pattern, values, path, out);
    if (kind == OutputKind::None)
        kind = Plain(path, lineType, out);
    pathBox = FigurePaths::PathBox(path);
    return kind;
}

void DisplayList::Regenerate(int mode)
{
    if (mode == outputMode_)
        return;
    display::NoteChange();
    outputMode_ = mode;
    for (DisplayFigure& figure : figures_) {
        if (figure.kind < FigureKind::Line || figure.kind > FigureKind::Text) {
            figure.output.clear();
            figure.outputKind = OutputKind::None;
            continue;
        }
        BuildOutput(figure, mode);
        figure.drawnBox = figure.box;
        if (mode == DisplayMode::SpecialLineTypes && figure.outputKind != OutputKind::Arc)
            figure.drawnBox.Unite(FigureOutput::PatternOutputBox(figure.output, figure.outputKind));
    }
}
