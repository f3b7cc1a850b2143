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

// The pattern of a line type in the linked table: its kind (wave, tear or
// mixed) and values; kind 0 when its figures are drawn plain. The line type
// is left current.
int PatternOf(int lineType, PatternValues& values)
{
    LinetypeTable* table = DisplayList::GetLinetypeTable();
    if (!table)
        return 0;
    table->SetCurrent(lineType);
    const int kind = table->GetCurrentType();
    for (const int pattern : {LinetypeKind::Wave, LinetypeKind::Tear, LinetypeKind::Mixed}) {
        if (kind > 0 && (kind & pattern)) {
            const Linetype& current = *table->GetCurrent();
            values = {current.subtype1, current.subtype2, current.data1, current.data2, current.data3};
            return pattern;
        }
    }
    return 0;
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

// The box of a figure's output records in display mode 2: points, and for
// a wave the circle of every half-wave (a Draw record followed by its
// centre, then (radius, direction) and the angles). The extremes are kept
// apart and the first record read before the loop, as BoundingBox::Extend
// would take it, so that the loop over every record of a large die's
// patterned rules asks no emptiness.
BoundingBox PatternOutputBox(std::span<const OutputNode> out, int outputKind)
{
    if (out.empty())
        return {};
    double minX = out[0].x;
    double minY = out[0].y;
    double maxX = minX;
    double maxY = minY;
    const auto extend = [&](double x, double y) {
        minX = std::min(minX, x);
        minY = std::min(minY, y);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
    };
    const bool wave = outputKind == OutputKind::WaveArcs;
    for (std::size_t i = 1; i < out.size(); ++i) {
        if (wave && out[i].code == OutputCode::Draw && i + 3 < out.size()) {
            const double r = std::abs(out[i + 2].x);
            extend(out[i + 1].x - r, out[i + 1].y - r);
            extend(out[i + 1].x + r, out[i + 1].y + r);
            i += 3;
            continue;
        }
        extend(out[i].x, out[i].y);
    }
    return {minX, minY, maxX, maxY, false};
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

int FigureOutput::PatternedLine(const die::coord& start, const die::coord& end, int lineType,
                                std::vector<OutputNode>& out, BoundingBox& drawn)
{
    out.clear();
    PatternValues values;
    const int pattern = PatternOf(lineType, values);
    if (pattern == 0)
        return OutputKind::None;
    // The line's figure: its path and box, its output built and its drawn
    // box taken as Regenerate does in display mode 2.
    const std::array<PathNode, 2> path = FigurePaths::LinePath(start, end);
    int kind = PatternOutput(pattern, values, path, out);
    if (kind == OutputKind::None)
        kind = Plain(path, lineType, out);
    drawn = FigurePaths::PathBox(path);
    drawn.Unite(PatternOutputBox(out, kind));
    return kind;
}

bool DisplayList::HasNoPattern(int lineType, int mode)
{
    PatternValues values;
    return mode != DisplayMode::SpecialLineTypes || PatternOf(lineType, values) == 0;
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
            figure.drawnBox.Unite(PatternOutputBox(figure.output, figure.outputKind));
    }
}
