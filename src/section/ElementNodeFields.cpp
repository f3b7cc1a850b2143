#include "section/ElementNodeFields.h"

#include "element/Arc.h"
#include "element/BobstAsm.h"
#include "element/Cuir.h"
#include "element/Ellipse.h"
#include "element/Line.h"
#include "element/Measure.h"
#include "element/Spline.h"
#include "element/Text.h"

namespace ElementNodeFields {

std::vector<int> CentreNodes(const CElement& element)
{
    if (const auto* arc = dynamic_cast<const CArc*>(&element))
        return {arc->GetStartNode(), arc->GetEndNode(), arc->GetCenterNode()};
    if (const auto* line = dynamic_cast<const CLine*>(&element))
        return {line->GetStartNode(), line->GetEndNode()};
    if (const auto* ellipse = dynamic_cast<const CEllipse*>(&element))
        return {ellipse->GetStartNode(), ellipse->GetEndNode(), ellipse->GetCentreNode(), ellipse->GetMajorNode(),
                ellipse->GetMinorNode()};
    if (const auto* text = dynamic_cast<const CText*>(&element))
        return {text->GetHeightNode(), text->GetBaseNode(), text->GetEndNode()};
    if (const auto* measure = dynamic_cast<const CMeasure*>(&element)) {
        // The text position does not count; the third point only for the
        // angle dimension.
        if (measure->GetKind() == DimensionKind::Angular && measure->GetCentre() != -1)
            return {measure->GetP1(), measure->GetP2(), measure->GetCentre()};
        return {measure->GetP1(), measure->GetP2()};
    }
    if (const auto* spline = dynamic_cast<const CSpline*>(&element))
        return spline->GetNodes();
    if (const auto* cuir = dynamic_cast<const CCuir*>(&element))
        return {cuir->GetNode()};
    if (const auto* hole = dynamic_cast<const CBobstAsm*>(&element))
        return {hole->GetNode()};
    return {};
}

bool Replace(CElement& element, int from, int to)
{
    if (auto* spline = dynamic_cast<CSpline*>(&element))
        return spline->ReplaceNodeIndex(from, to);
    bool changed = false;
    const std::span<const int> nodes = element.Nodes();
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i] == from) {
            element.SetNode(static_cast<int>(i), to);
            changed = true;
        }
    }
    return changed;
}

} // namespace ElementNodeFields
