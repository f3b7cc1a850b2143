/*
 * Builds and keeps a display list. AddFigure closes any open figure and opens a new one. The Add
 * calls or AddPoint fill it, and CloseFigure builds its path and box and widens the list's box.
 * Reset, AddBridge and CloseFigure call display::NoteChange and set the output mode to -1, so the
 * next Regenerate rebuilds. The linetype and glyph tables live in shared platform::Current slots
 * that the Install calls override for as long as the returned guard lives.
 */
#include "display/DisplayList.h"

#include "display/DisplayStamp.h"

#include "display/FigurePaths.h"

#include <algorithm>
#include <iterator>

namespace {
// The slots behind the Install and Get calls start null, so Get returns null until a table is
// installed.
constinit platform::Current<LinetypeTable*> linkedLinetypes{nullptr};
constinit platform::Current<const GlyphPathTable*> linkedGlyphs{nullptr};
} // namespace

platform::ScopedOverride<LinetypeTable*> DisplayList::InstallLinetypeTable(LinetypeTable& table)
{
    return linkedLinetypes.Override(&table);
}

LinetypeTable* DisplayList::GetLinetypeTable()
{
    return linkedLinetypes.Get();
}

platform::ScopedOverride<const GlyphPathTable*> DisplayList::InstallGlyphPathTable(const GlyphPathTable& table)
{
    return linkedGlyphs.Override(&table);
}

const GlyphPathTable* DisplayList::GetGlyphPathTable()
{
    return linkedGlyphs.Get();
}

void DisplayList::Reset()
{
    display::NoteChange();
    // The figures are moved in reverse, so spare_.back(), which AddFigure takes first, is the old
    // first figure; the moved-from shells are then cleared.
    if (keepsRoom_)
        std::move(figures_.rbegin(), figures_.rend(), std::back_inserter(spare_));
    figures_.clear();
    closed_ = true;
    outputMode_ = -1;
    lineType_ = 0;
    box_ = BoundingBox();
}

void DisplayList::Begin(int lineType, int attribute, int resolution, double ptg)
{
    Reset();
    lineType_ = lineType;
    attribute_ = attribute;
    resolution_ = resolution;
    ptg_ = static_cast<float>(ptg);
}

DisplayFigure& DisplayList::AddFigure(int kind, int lineType)
{
    // Closing first means the previous figure gets its path and box before emplace_back can move
    // the vector, which also ends any reference handed out before.
    CloseFigure();
    DisplayFigure& figure = figures_.emplace_back();
    if (!spare_.empty()) {
        // A new figure in the room of a spare one.
        DisplayFigure& spare = spare_.back();
        // The array is cleared, then moved out, so the new figure takes the spare's memory with no
        // elements in it.
        const auto emptied = [](auto& items) {
            items.clear();
            return std::move(items);
        };
        figure.points = emptied(spare.points);
        figure.bridges = emptied(spare.bridges);
        figure.path = emptied(spare.path);
        figure.output = emptied(spare.output);
        spare_.pop_back();
    }
    figure.kind = kind;
    // A line type of -1 takes the list default set by Begin or SetLinetype.
    figure.lineType = lineType == -1 ? lineType_ : lineType;
    figure.attribute = attribute_;
    figure.resolution = resolution_;
    figure.ptg = ptg_;
    closed_ = false;
    return figure;
}

void DisplayList::AddLine(const die::coord& start, const die::coord& end, int lineType)
{
    DisplayFigure& figure = AddFigure(FigureKind::Line, lineType);
    figure.points = {start, end};
    CloseFigure();
}

void DisplayList::AddArc(const die::coord& centre, const die::coord& start, const die::coord& end, int lineType)
{
    DisplayFigure& figure = AddFigure(FigureKind::Arc, lineType);
    figure.points = {centre, start, end};
    CloseFigure();
}

void DisplayList::AddEllipse(const die::coord& centre, const die::coord& axis, const die::coord& radii,
                             const die::coord& startVector, const die::coord& endVector, int lineType)
{
    DisplayFigure& figure = AddFigure(FigureKind::Ellipse, lineType);
    figure.points = {centre, axis, radii, startVector, endVector};
    CloseFigure();
}

void DisplayList::AddText(const die::coord& origin, const die::coord& direction, const die::coord& advanceAndHeight,
                          const QString& text, int lineType)
{
    DisplayFigure& figure = AddFigure(FigureKind::Text, lineType);
    const double length = direction.Length();
    // A zero-length direction is kept as it is, so there is no division by 0.
    figure.points = {origin, length > 0.0 ? direction / length : direction, advanceAndHeight};
    figure.text = text;
    figure.glyphs = linkedGlyphs.Get();
    CloseFigure();
}

void DisplayList::BeginCurve(int lineType)
{
    AddFigure(FigureKind::Curve, lineType);
}

void DisplayList::AddPoint(const die::coord& point)
{
    if (!figures_.empty())
        figures_.back().points.push_back(point);
}

void DisplayList::AddBridge(double position, double width)
{
    display::NoteChange();
    if (figures_.empty())
        return;
    // The output walks the gaps in order along the rule, so they are kept
    // sorted by position, and gaps that overlap or meet become one.
    std::vector<DisplayBridge>& bridges = figures_.back().bridges;
    // The new gap goes after any with an equal position. Example: gaps (10,2) and (20,3), add
    // (11,4): it is inserted between them; 10+2 >= 11, so the merge starts at 10 with end 12. The
    // loop takes 11 and raises end to 15, then stops at 20, which is past 15. The result is (10,5)
    // and (20,3).
    auto at = std::upper_bound(bridges.begin(), bridges.end(), position,
                               [](double p, const DisplayBridge& b) { return p < b.position; });
    at = bridges.insert(at, {0, position, static_cast<float>(width)});
    if (at != bridges.begin() && std::prev(at)->position + std::prev(at)->width >= at->position)
        at = std::prev(at);
    double end = at->position + at->width;
    auto next = std::next(at);
    // The test is <=, so a gap that starts exactly where the run ends joins it.
    while (next != bridges.end() && next->position <= end) {
        end = std::max(end, next->position + next->width);
        ++next;
    }
    if (next != std::next(at)) {
        at->width = static_cast<float>(end - at->position);
        bridges.erase(std::next(at), next);
    }
    outputMode_ = -1;
}

void DisplayList::CloseFigure()
{
    // An already closed list has nothing to build, so End after AddLine or AddArc does nothing.
    if (closed_)
        return;
    display::NoteChange();
    closed_ = true;
    outputMode_ = -1;
    DisplayFigure& figure = figures_.back();
    FigurePaths::BuildPath(figure);
    FigurePaths::BuildBox(figure);
    // The first figure replaces the empty list box rather than being united with it.
    if (figures_.size() == 1)
        box_ = figure.box;
    else
        box_.Unite(figure.box);
}
