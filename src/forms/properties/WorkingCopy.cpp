/*
 * Builds a preview of an element over private copies of its nodes, so a property page can move
 * points without touching the model. The constructor gathers the element's node indices in its
 * class's order, copies each node, clones the element and points the clone at those copies; any
 * failure leaves the copy empty. Place and NodePosition work on the node copies by index. Update
 * must follow the placing so the clone drops cached node data, takes the common values and
 * extensions, and is recomputed.
 */
#include "forms/properties/WorkingCopy.h"

#include "forms/properties/ElementValues.h"
#include "element/Arc.h"
#include "element/BobstAsm.h"
#include "element/Cuir.h"
#include "element/ElementNodes.h"
#include "element/Ellipse.h"
#include "element/Line.h"
#include "element/Measure.h"
#include "element/NodePoint.h"
#include "element/Text.h"
#include "section/Section.h"

namespace dlg {

namespace {

// Returns the indices in the order the preview setters in the constructor take them. An element of
// any other class gives an empty list, which leaves the working copy empty.
std::vector<int> NodesOf(const CElement& e)
{
    if (auto* line = dynamic_cast<const CLine*>(&e))
        return {line->GetStartNode(), line->GetEndNode()};
    if (auto* arc = dynamic_cast<const CArc*>(&e))
        return {arc->GetStartNode(), arc->GetEndNode(), arc->GetCenterNode()};
    if (auto* ellipse = dynamic_cast<const CEllipse*>(&e))
        return {ellipse->GetStartNode(), ellipse->GetEndNode(), ellipse->GetCentreNode(), ellipse->GetMajorNode(),
                ellipse->GetMinorNode()};
    if (auto* text = dynamic_cast<const CText*>(&e))
        return {text->GetHeightNode(), text->GetBaseNode(), text->GetEndNode()};
    if (auto* symbol = dynamic_cast<const CNodeSymbol*>(&e))
        return {symbol->GetNode()};
    if (auto* dimension = dynamic_cast<const CMeasure*>(&e)) // a missing centre: P1 stands in
        return {dimension->GetLinePoint(), dimension->GetP1(), dimension->GetP2(),
                dimension->GetCentre() >= 0 ? dimension->GetCentre() : dimension->GetP1()};
    return {};
}

} // namespace

WorkingCopy::WorkingCopy(const CElement& element)
{
    const std::vector<int> indices = NodesOf(element);
    // With no known class both copy_ and nodes_ stay empty, so Element() is null and NodeCount()
    // is 0.
    if (indices.empty())
        return;
    for (int index : indices) {
        CNodePoint* node = ElementNodes::NodeOf(element.GetNodeTable(), index);
        // One missing node abandons the whole copy, so the page never gets a partial list whose
        // indices would not match the class's order.
        if (!node) {
            nodes_.clear();
            return;
        }
        auto copy = std::make_unique<CNodePoint>(*node);
        // Only the copy is converted with ToRotated; the node in the element's table is a separate
        // object.
        copy->Convert(CNodePoint::ToRotated);
        nodes_.push_back(std::move(copy));
    }
    copy_ = Section::CreateElement(element);
    // A failed clone drops the node copies too, so on every path a null Element() comes with
    // NodeCount() 0.
    if (!copy_) {
        nodes_.clear();
        return;
    }
    // Five slots cover the ellipse, the largest list; unused slots stay null. The dimension's
    // setter takes first, second, centre and then the text position, which NodesOf put at index 0.
    CNodePoint* n[5] = {};
    for (size_t i = 0; i < nodes_.size() && i < 5; ++i)
        n[i] = nodes_[i].get();
    if (auto* line = dynamic_cast<CLine*>(copy_.get()))
        line->SetPreviewNodes(n[0], n[1]);
    else if (auto* arc = dynamic_cast<CArc*>(copy_.get()))
        arc->SetPreviewNodes(n[0], n[1], n[2]);
    else if (auto* ellipse = dynamic_cast<CEllipse*>(copy_.get()))
        ellipse->SetPreviewNodes(n[0], n[1], n[2], n[3], n[4]);
    else if (auto* text = dynamic_cast<CText*>(copy_.get()))
        text->SetPreviewNodes(n[0], n[1], n[2]);
    else if (auto* symbol = dynamic_cast<CNodeSymbol*>(copy_.get()))
        symbol->SetPreviewNode(n[0]);
    else if (auto* dimension = dynamic_cast<CMeasure*>(copy_.get()))
        dimension->SetPreviewNodes(n[1], n[2], n[3], n[0]);
    // The copy is laid out and computed once here, so it can be shown before the first Update.
    copy_->RefreshBridges();
    copy_->Recalculate();
}

WorkingCopy::~WorkingCopy() = default;

die::coord WorkingCopy::NodePosition(int i) const
{
    // An index out of range gives a default coordinate rather than failing.
    if (i < 0 || i >= NodeCount())
        return {};
    return ElementNodes::Position(*nodes_[static_cast<size_t>(i)]);
}

bool WorkingCopy::Place(int i, const die::coord& p)
{
    if (i < 0 || i >= NodeCount())
        return false;
    return ElementNodes::MakeAbsoluteAt(*nodes_[static_cast<size_t>(i)], p);
}

std::vector<die::coord> WorkingCopy::Markers() const
{
    std::vector<die::coord> out;
    for (int i = 0; i < NodeCount(); ++i)
        out.push_back(NodePosition(i));
    return out;
}

void WorkingCopy::Update(const ElementValues* common, double atStart, double atEnd)
{
    if (!copy_)
        return;
    // Cached node data is cleared before recomputing so the clone reads the positions just placed,
    // and it is cleared again once the update is done.
    for (auto& node : nodes_)
        ElementNodes::ClearCache(*node);
    if (common)
        common->ApplyTo(*copy_);
    // The shape is recomputed before the extension is applied to it, and then bridges and a second
    // Recalculate follow, so the shown copy includes the extension.
    copy_->SetGeometryDirty();
    copy_->ValidateNodes();
    copy_->Recalculate();
    if (atStart != 0.0 || atEnd != 0.0)
        (void)copy_->ExtendBy(atStart, atEnd); // a refused extension previews the unextended copy
    copy_->RefreshBridges();
    copy_->Recalculate();
    for (auto& node : nodes_)
        ElementNodes::ClearCache(*node);
}

} // namespace dlg
