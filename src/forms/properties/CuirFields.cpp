/*
 * Holds the cuir page's values and turns them into a preview copy, the rebuild geometry, or an
 * edited copy put into the section. The radius is a plain double taken from the combo that
 * CuirRadiusEntries builds. The centre, angle and wing are PageNumbers, so fields left untouched
 * give back the cuir's exact values. Apply compares the page with what From captured (openedRadius
 * and each field's shown text) to decide whether anything changed.
 */
#include "forms/properties/CuirFields.h"

#include "element/Cuir.h"
#include "element/CuirRadius.h"
#include "element/NodeTable.h"
#include "geometry/Angle.h"
#include "geometry/GeomConstants.h"
#include "platform/CFormat.h"
#include "section/Section.h"

#include <memory>

namespace dlg {

// Walks the three steps StepCuirRadius gives from -1 and inserts the radius before the first
// larger step. For steps 21, 30 and 40, radius 25 gives entries 21, 25, 30, 40 with chosen 1.
// Radius 50 is appended after the loop with chosen 3.
CuirRadiusChoice CuirRadiusEntries(double radius)
{
    CuirRadiusChoice choice;
    choice.chosen = -1;
    double step = -1.0;
    for (int i = 0; i < 3; ++i) {
        step = StepCuirRadius(step, true);
        if (choice.chosen < 0 && radius < step && radius > 0.0) {
            choice.chosen = static_cast<int>(choice.entries.size());
            choice.entries.push_back({platform::cformat("%.2f", radius), radius});
        }
        // A radius equal to a step chooses that step's entry, and no extra entry is added.
        if (radius == step)
            choice.chosen = static_cast<int>(choice.entries.size());
        choice.entries.push_back({platform::cformat("%.2f", step), step});
    }
    if (choice.chosen < 0 && radius > step) {
        choice.chosen = static_cast<int>(choice.entries.size());
        choice.entries.push_back({platform::cformat("%.2f", radius), radius});
    }
    if (choice.chosen < 0)
        choice.chosen = 0; // no radius worth keeping (0, negative, not a number)
    return choice;
}

CuirFields CuirFields::From(const CCuir& cuir, NodeTable& nodes)
{
    CuirFields f;
    if (CNodePoint* centre = nodes.GetNode(cuir.GetNode())) {
        f.centreX = PageNumber(centre->GetX());
        f.centreY = PageNumber(centre->GetY());
    }
    f.angle = PageNumber(cuir.GetAngle(), Geom::RadToDeg(1.0));
    f.wing = PageNumber(cuir.GetWingLength());
    f.radius = cuir.GetRadius();
    // Kept as it was opened, because the radius is a plain double with no shown text of its own to
    // compare against.
    f.openedRadius = f.radius;
    return f;
}

double CuirFields::Radians() const
{
    return Angle::Normalize(angle.Value());
}

void CuirFields::ApplyTo(CCuir& copy) const
{
    copy.SetRadius(radius);
    copy.SetAngle(Radians());
    copy.SetWingLength(wing.Value());
}

QString CuirFields::Validate() const
{
    // The wings run outward from the circle; below 0 they would run back
    // into it, rules cut inside the cuir's hole.
    if (wing.Value() < 0.0)
        return QStringLiteral("The wing length is below 0: a cuir's wings run outward from its circle.\n"
                              "Type a wing length of 0 or more.");
    return {};
}

std::vector<double> CuirFields::Geometry() const
{
    return {centreX.Value(), centreY.Value(), radius, Radians(), wing.Value()};
}

bool CuirFields::Apply(Section& section, int slot) const
{
    const auto* cuir = dynamic_cast<const CCuir*>(section.GetElement(slot));
    if (!cuir)
        return false;
    const bool moved = centrePicked || centreX.Changed() || centreY.Changed();
    // Nothing edited: the cuir is left as it is, and no node is added.
    if (!moved && !angle.Changed() && !wing.Changed() && radius == openedRadius)
        return false;
    const int centre = NodeFor(*section.GetNodeTable(), centrePicked ? -1 : cuir->GetNode(), centreX, centreY);
    if (centre < 0)
        return false;
    auto copy = std::make_unique<CCuir>(*cuir);
    copy->SetNode(centre);
    // Only the edited angle and wing are written, so an untouched field keeps the cuir's exact
    // value and is not replaced by the rounded one shown.
    if (angle.Changed())
        copy->SetAngle(Radians());
    if (wing.Changed())
        copy->SetWingLength(wing.Value());
    copy->SetRadius(radius);
    CElement* now = section.ReplaceElement(slot, std::move(copy));
    now->RefreshBridges();
    now->Recalculate();
    return true;
}

} // namespace dlg
