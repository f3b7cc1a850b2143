/*
 * Reads a line's or an arc's figure straight from its node table, looking up each node by index.
 * The figure is written only when every node it needs is found; otherwise false comes back with
 * the figure untouched. A line gives start then end, an arc gives centre, start then end, and
 * every other type, like a preview copy, gives false.
 */
#include "element/PlainFigure.h"

#include "element/Arc.h"
#include "element/ElementNodes.h"
#include "element/Line.h"

bool GetPlainFigure(const CElement& element, SingleFigure& figure)
{
    // A dialog's preview copy draws from nodes of its own: not read here.
    if (element.IsPreview())
        return false;
    const auto node = [&element](int index) { return ElementNodes::NodeOf(element.GetNodeTable(), index); };
    switch (element.GetTypeId()) {
    case ElementTypeId::Line: {
        const auto& line = static_cast<const CLine&>(element);
        CNodePoint* const start = node(line.GetStartNode());
        CNodePoint* const end = node(line.GetEndNode());
        if (!start || !end)
            return false;
        figure.arc = false;
        figure.points[0] = ElementNodes::Position(*start);
        figure.points[1] = ElementNodes::Position(*end);
        return true;
    }
    case ElementTypeId::Arc: {
        const auto& arc = static_cast<const CArc&>(element);
        CNodePoint* const start = node(arc.GetStartNode());
        CNodePoint* const end = node(arc.GetEndNode());
        CNodePoint* const centre = node(arc.GetCenterNode());
        if (!start || !end || !centre)
            return false;
        figure.arc = true;
        figure.points[0] = ElementNodes::Position(*centre);
        figure.points[1] = ElementNodes::Position(*start);
        figure.points[2] = ElementNodes::Position(*end);
        return true;
    }
    default:
        return false;
    }
}
