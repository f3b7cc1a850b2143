// Null-length cleaning: lines whose two ends lie on one point; and what a
// save leaves out of the file for being null or measuring nothing.
#include "section/Section.h"

#include "element/ElementTypes.h"
#include "element/Line.h"
#include "element/Measure.h"
#include "element/Micrometres.h"
#include "element/NodePoint.h"
#include "element/NodeTable.h"
#include "support/Log.h"

bool Section::IsNullLengthLine(const CElement& element) const
{
    // A save asks this of every element: the type is read before any cast,
    // and each end's position once.
    if (element.GetTypeId() != ElementTypeId::Line)
        return false;
    const auto& line = static_cast<const CLine&>(element);
    const int start = line.GetStartNode();
    const int end = line.GetEndNode();
    const bool valid = start >= 0 && end >= 0 && start < nodes_->GetCount() && end < nodes_->GetCount();
    CNodePoint* a = valid ? nodes_->GetNode(start) : nullptr;
    CNodePoint* b = valid ? nodes_->GetNode(end) : nullptr;
    if (a == nullptr || b == nullptr)
        return true;
    // Less than 1e-6 mm apart as CNodePoint::DistanceTo measures it, in
    // whole micrometres: on the same micrometre in x and in y.
    const die::coord pa = NodeTable::PositionOf(*a);
    const die::coord pb = NodeTable::PositionOf(*b);
    return nodeunits::SaturatedMicrometres(pa.x) == nodeunits::SaturatedMicrometres(pb.x)
           && nodeunits::SaturatedMicrometres(pa.y) == nodeunits::SaturatedMicrometres(pb.y);
}

bool Section::MeasuresNothing(const CElement& element)
{
    if (element.GetTypeId() != ElementTypeId::Measure)
        return false;
    const auto* measure = dynamic_cast<const CMeasure*>(&element);
    return measure != nullptr && MeasuresOnePoint(measure->GetP1(), measure->GetP2(), measure->GetInstances());
}

bool Section::IsLeftOutOfFile(const CElement& element) const
{
    if (MeasuresNothing(element))
        return true;
    if (!IsNullLengthLine(element))
        return false;
    const auto& line = static_cast<const CLine&>(element);
    for (const int end : {line.GetStartNode(), line.GetEndNode()}) {
        const CNodePoint* node = end >= 0 && end < nodes_->GetCount() ? nodes_->GetNode(end) : nullptr;
        if (node == nullptr)
            return true; // an end on no node
        if (node->IsParametric() || !node->GetRotationCenterXFormula().isEmpty()
            || !node->GetRotationCenterYFormula().isEmpty() || !node->GetRotationAngleFormula().isEmpty())
            return false;
    }
    return true;
}

void Section::ClearNullLengthLines()
{
    Log::TheLog().Write("Section::ClearNullLengthLines( )", Log::Section);
    for (int slot = 0; slot < GetSlotsInUse(); ++slot) {
        const CElement* element = GetElement(slot);
        // One null only for the variables' present values stays, as in
        // the file: other values give it its length back.
        if (element != nullptr && IsNullLengthLine(*element) && IsLeftOutOfFile(*element))
            DeleteElement(slot);
    }
}
