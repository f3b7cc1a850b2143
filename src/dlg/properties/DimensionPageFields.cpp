/*
 * Builds and applies the dimension page's working values without any widget. From turns a
 * measure's node indices into editable coordinates through the node table, copies the placement
 * numbers, text size and flag, and computes the shown value. StorePick and typed edits change the
 * points, and PointsEdited recomputes the value. Validate refuses OK before Apply runs. Apply
 * turns each point back into a node index and, only when something differs, replaces the section's
 * element with an altered copy and refreshes it.
 */
#include "dlg/properties/DimensionPageFields.h"

#include "element/Measure.h"
#include "element/MeasureFormat.h"
#include "element/NodeTable.h"
#include "geometry/Angle.h"
#include "geometry/GeomConstants.h"
#include "platform/CFormat.h"
#include "section/Section.h"

#include <cmath>
#include <memory>

namespace dlg {

// Keyed on the kind the dimension was opened with. An angular or radial one offers a single item;
// any other kind offers the three linear items in this order.
std::vector<DimensionKindItem> DimensionKindItems(int kind)
{
    switch (kind) {
    case DimensionKind::Angular:
        return {{193, DimensionKind::Angular}};
    case DimensionKind::Radial:
        return {{192, DimensionKind::Radial}};
    default:
        return {{190, DimensionKind::Horizontal}, {191, DimensionKind::Vertical}, {189, DimensionKind::Aligned}};
    }
}

// For the angle, atan2 gives each point's direction about the centre; the difference goes to
// degrees and is normalised. Example: C (0,0), P1 (1,0), P2 (0,1) gives a1 0 and a2 π/2, so 90
// degrees before normalising. Aligned, radial and any unlisted kind take the straight distance,
// e.g. (0,0) to (3,4) gives 5.
double DimensionPageValue(int kind, const die::coord& p1, const die::coord& p2, const die::coord& c)
{
    double v = 0.0;
    switch (kind) {
    case DimensionKind::Horizontal:
        v = std::abs(p2.x - p1.x);
        break;
    case DimensionKind::Vertical:
        v = std::abs(p2.y - p1.y);
        break;
    case DimensionKind::Angular: {
        const double a1 = std::atan2(p1.y - c.y, p1.x - c.x);
        const double a2 = std::atan2(p2.y - c.y, p2.x - c.x);
        v = Angle::NormalizeDegrees(Geom::RadToDeg(a2 - a1));
        break;
    }
    default:
        v = std::hypot(p2.x - p1.x, p2.y - p1.y);
        break;
    }
    return MeasureFormat::Shown(v);
}

namespace {

// A negative index, or one the table returns no node for, leaves the point at its defaults with
// node -1. Otherwise the point takes the index and the node's coordinates.
DimensionPagePoint PointOf(NodeTable& nodes, int index)
{
    DimensionPagePoint p;
    if (CNodePoint* node = index >= 0 ? nodes.GetNode(index) : nullptr) {
        p.node = index;
        p.x = PageNumber(node->GetX());
        p.y = PageNumber(node->GetY());
    }
    return p;
}

} // namespace

DimensionPageFields DimensionPageFields::From(const CMeasure& dimension, NodeTable& nodes)
{
    DimensionPageFields f;
    f.kind = dimension.GetKind();
    f.openedKind = f.kind;
    f.first = PointOf(nodes, dimension.GetP1());
    f.second = PointOf(nodes, dimension.GetP2());
    // The centre is read only for an angle; other kinds leave it at its default with node -1.
    if (f.kind == DimensionKind::Angular)
        f.centre = PointOf(nodes, dimension.GetCentre());
    f.position = PointOf(nodes, dimension.GetLinePoint());
    f.instances = dimension.GetInstances();
    auto& d = const_cast<CMeasure&>(dimension);
    f.charWidth = d.CharWidthRef();
    f.charHeight = d.CharHeightRef();
    f.avoidInstances = dimension.GetNotInstanced() ? 1 : 0;
    // Runs last, once the kind and all three measured points are set, so the shown value matches
    // them.
    f.PointsEdited();
    return f;
}

bool DimensionPageFields::CentreEnabled() const
{
    return kind == DimensionKind::Angular;
}

void DimensionPageFields::PointsEdited()
{
    // The centre's coordinates matter only for the angle. The value is formatted with three
    // decimals.
    value = platform::cformat("%.3f", DimensionPageValue(kind, first.At(), second.At(), centre.At()));
}

QString DimensionPageFields::Validate() const
{
    if (charWidth < 1 || charHeight < 1)
        return QStringLiteral("A dimension's text needs a character width and height of at least 1.");
    // One point measures nothing: the dimension would show nothing and be
    // left out of the saved file. The same node in two placements is two.
    if (NodeTable::PositionsMerge(first.At(), second.At()) && instances[0] == instances[1])
        return QStringLiteral("A dimension needs two different points: its first and its second point are one and "
                              "the same point.");
    // A point sits on the centre only when its position merges with the centre's and it was picked
    // in the same placement as the centre, which is slot 2 of instances.
    const auto onCentre = [this](const DimensionPagePoint& p, size_t instance) {
        return NodeTable::PositionsMerge(p.At(), centre.At()) && instances[instance] == instances[2];
    };
    if (CentreEnabled() && (onCentre(first, 0) || onCentre(second, 1)))
        return CMeasure::CentreOnPointRefusal();
    return {};
}

bool DimensionPageFields::StorePick(int code, const PickedPoint& point)
{
    // Pick codes map to a point and its slot in instances: first 0, second 1, centre 2. The text
    // position has no slot.
    DimensionPagePoint* target = nullptr;
    int instance = -1;
    switch (code) {
    case propend::kPickDimensionFirst:
        target = &first;
        instance = 0;
        break;
    case propend::kPickDimensionSecond:
        target = &second;
        instance = 1;
        break;
    case propend::kPickDimensionThird:
        target = &centre;
        instance = 2;
        break;
    case propend::kPickDimensionPosition:
        target = &position;
        break;
    default:
        return false;
    }
    target->x.Set(point.x);
    target->y.Set(point.y);
    if (instance >= 0) {
        // A pick away from any node keeps no node: OK finds or adds one there.
        target->node = point.node;
        instances[static_cast<size_t>(instance)] = point.extra;
        PointsEdited();
    } else {
        // The text position always drops its node, so Apply finds or adds one at the picked
        // coordinates. The measured value does not depend on it and is not recomputed.
        target->node = -1;
    }
    return true;
}

bool DimensionPageFields::Apply(Section& section, int slot) const
{
    // Anything in the slot that is not a measure is left alone and reported as no change.
    const auto* dimension = dynamic_cast<const CMeasure*>(section.GetElement(slot));
    if (!dimension)
        return false;
    NodeTable& nodes = *section.GetNodeTable();
    // Each point resolves to a node index from its kept node or its coordinates. The centre is
    // resolved only for an angle and is -1 otherwise.
    const int p1 = NodeFor(nodes, first.node, first.x, first.y);
    const int p2 = NodeFor(nodes, second.node, second.x, second.y);
    const int c = CentreEnabled() ? NodeFor(nodes, centre.node, centre.x, centre.y) : -1;
    const int l = NodeFor(nodes, position.node, position.x, position.y);
    // A point that yields no node stops the apply before anything is copied, so the section keeps
    // its element.
    if (p1 < 0 || p2 < 0 || l < 0 || (CentreEnabled() && c < 0))
        return false;
    auto& d = const_cast<CMeasure&>(*dimension);
    // Every edited field is compared, and the flag only by whether it is non-zero. An unchanged
    // page therefore replaces nothing and returns false.
    const bool same = p1 == d.GetP1() && p2 == d.GetP2() && c == d.GetCentre() && l == d.GetLinePoint() &&
                      kind == d.GetKind() && instances == d.GetInstances() && charWidth == d.CharWidthRef() &&
                      charHeight == d.CharHeightRef() && (avoidInstances != 0) == (d.GetNotInstanced() != 0);
    if (same)
        return false;
    auto copy = std::make_unique<CMeasure>(*dimension);
    copy->SetNodes(p1, p2, c, l);
    copy->SetKind(kind);
    copy->SetInstances(instances);
    copy->CharWidthRef() = charWidth;
    copy->CharHeightRef() = charHeight;
    copy->SetNotInstanced(avoidInstances);
    // The section takes the new copy. Bridges and geometry are then refreshed through the pointer
    // ReplaceElement returns.
    CElement* now = section.ReplaceElement(slot, std::move(copy));
    now->RefreshBridges();
    now->Recalculate();
    return true;
}

} // namespace dlg
