#include "edit/CleaningShapes.h"

#include "element/Arc.h"
#include "element/ElementNodes.h"
#include "element/Line.h"

namespace cleaning {

bool ReadLine(NodeTable* nodes, const CLine& line, const CInstance* placement, LineShape& out)
{
    CNodePoint* s = ElementNodes::NodeOf(nodes, line.GetStartNode());
    CNodePoint* e = ElementNodes::NodeOf(nodes, line.GetEndNode());
    if (!s || !e)
        return false;
    out.s = ElementNodes::PositionIn(*s, placement);
    out.e = ElementNodes::PositionIn(*e, placement);
    return true;
}

bool ReadArc(NodeTable* nodes, CArc& arc, ArcShape& out)
{
    CNodePoint* c = ElementNodes::NodeOf(nodes, arc.GetCenterNode());
    if (!c || !ElementNodes::NodeOf(nodes, arc.GetStartNode()) || !ElementNodes::NodeOf(nodes, arc.GetEndNode()))
        return false;
    arc.Recalculate();
    out.centre = ElementNodes::Position(*c);
    out.radius = arc.GetRadius();
    out.startAngle = arc.GetStartAngle();
    out.endAngle = arc.GetEndAngle();
    return true;
}

} // namespace cleaning
