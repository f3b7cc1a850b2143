#pragma once
// Pieces of the random layouts the Edge tests compare with the whole
// graph: a figure with or without rounded right corners, and the outline
// the whole graph of a layer gives.
#include "edit/Outline.h"
#include "edit/OutlineLayer.h"
#include "edit/OutlineOffset.h"
#include "section/OutlineIndex.h"
#include "section/Section.h"
#include "section/UndoTransaction.h"

#include <cmath>
#include <functional>
#include <random>
#include <vector>

namespace edittest {

// Calls that add a layout's elements, in the order they are to be added.
using LayoutAdds = std::vector<std::function<void(Section&)>>;

// The lines of a lattice of random column widths (row heights): 0 and
// `count` steps on, each `least` plus up to `spread`.
inline std::vector<double> LatticeLines(std::mt19937& engine, int count, double least, double spread)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<double> lines{0.0};
    for (int k = 0; k < count; ++k)
        lines.push_back(lines.back() + least + spread * unit(engine));
    return lines;
}

// A closed figure from (left, bottom) to (right, top): its lines through
// `line`, and with `rounded` its right corners as arcs of radius 5 drawn
// clockwise from their start, of line type 1.
inline void AddFigure(LayoutAdds& adds, const std::function<void(double, double, double, double)>& line,
                      double left, double bottom, double right, double top, bool rounded)
{
    if (rounded) {
        const double r = 5.0;
        line(left, bottom, right - r, bottom);
        adds.push_back([=](Section& s) {
            (void)s.AddArc3(right - r, bottom + r, right, bottom + r, right - r, bottom, true, 1);
        });
        line(right, bottom + r, right, top - r);
        adds.push_back([=](Section& s) {
            (void)s.AddArc3(right - r, top - r, right - r, top, right, top - r, true, 1);
        });
        line(right - r, top, left, top);
    } else {
        line(left, bottom, right, bottom);
        line(right, bottom, right, top);
        line(right, top, left, top);
    }
    line(left, top, left, bottom);
}

// The outline from the whole graph of the layer, as DoOutline made it
// before it built only the rightmost groups.
inline double WholeGraphOutline(Section& section, double distance, int lineTypeFilter, int newLineType,
                                double filletRadius, UndoTransaction& tx)
{
    SectionOutline source(section);
    OutlineBuilder builder(&source);
    if (builder.CollectContours(lineTypeFilter) == 0)
        return -1.0;
    OutlineOffset offset(section, builder, newLineType, tx);
    return offset.BuildOutline(distance < 0.0 ? 1 : 2, std::abs(distance), true, filletRadius) ? 0.0 : -1.0;
}

// The layout added to the layer, every element of it selected.
inline void AddSelected(Layer& layer, const LayoutAdds& adds)
{
    for (const auto& add : adds)
        add(layer.section);
    layer.section.SelectElements(1);
}

// Edge (edit::DoOutline, crossings cut, no fillet, new line type 2) on one
// layer and the whole graph's outline on another, both given the layout and
// every element selected: each result and the layer's bytes after it. With
// indexFirst, the Edge layer's outline index is made first, as a click
// makes it.
struct EdgeAndWhole {
    double edge = 0.0;
    double whole = 0.0;
    QByteArray edgeBytes;
    QByteArray wholeBytes;
};

inline EdgeAndWhole CompareEdgeWithWholeGraph(const LayoutAdds& adds, double distance, bool indexFirst = false)
{
    Layer edge;
    Layer whole;
    AddSelected(edge, adds);
    AddSelected(whole, adds);
    if (indexFirst) {
        std::vector<int> found;
        edge.section.GetOutlineIndex().Query(edge.section, BoundingBox{}, found);
    }
    EdgeAndWhole outcome;
    UndoTransaction edgeStep(edge.undo, edit::kTextOutline, &edge.section);
    outcome.edge =
        edit::DoOutline(edge.section, distance, -1, 2, 0.0, true, true, false, OutlineClipWindow{}, edgeStep);
    UndoTransaction wholeStep(whole.undo, edit::kTextOutline, &whole.section);
    outcome.whole = WholeGraphOutline(whole.section, distance, -1, 2, 0.0, wholeStep);
    outcome.edgeBytes = edge.Bytes();
    outcome.wholeBytes = whole.Bytes();
    return outcome;
}

} // namespace edittest
