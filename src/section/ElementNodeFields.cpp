#include "section/ElementNodeFields.h"

#include "element/Arc.h"
#include "element/Cuir.h"
#include "element/Line.h"
#include "element/Spline.h"

namespace ElementNodeFields {

std::vector<int> CentreNodes(const CElement& element)
{
    if (const auto* arc = dynamic_cast<const CArc*>(&element))
        return {arc->GetStartNode(), arc->GetEndNode(), arc->GetCenterNode()};
    if (const auto* line = dynamic_cast<const CLine*>(&element))
        return {line->GetStartNode(), line->GetEndNode()};
    if (const auto* cuir = dynamic_cast<const CCuir*>(&element))
        return {cuir->GetNode()};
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
