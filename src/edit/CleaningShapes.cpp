#include "edit/CleaningShapes.h"

#include "element/Arc.h"
#include "element/ElementNodes.h"
#include "element/Line.h"

#include <vector>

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

void TakeBridges(CElement& made, CElement& source, double shift, bool reversed)
{
    source.RefreshBridges();
    const int mode = source.GetBridgeMode();
    std::vector<Bridge> byHand;
    if (mode == BridgeMode::ByHand) {
        const double length = source.GetFullLength();
        for (Bridge b : source.GetBridges()) {
            if (reversed)
                b.position = length - b.position - b.width;
            byHand.push_back(b);
        }
    }
    made.SetAutoBridges(source.GetAutoCount(), source.GetAutoWidth());
    made.SetBridgeMode(mode);
    made.SetBridges(byHand);
    made.ValidateCustomBridges(-shift);
    made.RefreshBridges();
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
