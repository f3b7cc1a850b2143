/*
 * Builds the Bobst assembly page's state from one assembly or for a group, keeps the record, the
 * shape fields and the kind in step as the radios change, and turns the fields back into validated
 * parameters. FromFields is the one path from the typed fields to a BobstAsmParams. Geometry,
 * ForMember and Apply all go through it, and UpdateRecord stores its result in record. ShowRecord
 * pushes record back into the angle and radius fields only. Only ForOne and ForSeveral set the
 * rotation field, so choosing a kind never changes it.
 */
#include "forms/properties/BobstAsmFields.h"

#include "element/NodeTable.h"
#include "section/Section.h"

#include <memory>

namespace dlg {

BobstAsmFields BobstAsmFields::ForOne(const CBobstAsm& assembly, NodeTable& nodes)
{
    BobstAsmFields f;
    // When the node is not in the table, both centre fields stay at 0.
    if (CNodePoint* centre = nodes.GetNode(assembly.GetNode())) {
        f.centreX = PageNumber(centre->GetX());
        f.centreY = PageNumber(centre->GetY());
    }
    f.record = assembly.GetParams();
    f.kind = f.record.kind;
    f.ShowRecord();
    f.rotation.Set(f.record.rotation);
    return f;
}

BobstAsmFields BobstAsmFields::ForSeveral()
{
    BobstAsmFields f;
    f.several = true;
    f.record = BobstAsmParams{};
    f.record.rotation = 0.0;
    f.record.Validate();
    f.record.SetPreset1();
    f.kind = f.record.kind;
    f.ShowRecord();
    f.rotation.Set(f.record.rotation);
    return f;
}

void BobstAsmFields::ChooseKind(int radioKind)
{
    // The kind is stored before the check, so choosing custom (3) is remembered while the record
    // and fields stay as they are.
    kind = radioKind;
    if (radioKind != kBobstType1 && radioKind != kBobstType2)
        return;
    // The fields are read into the record first, so a typed rotation is in the record before the
    // preset is put in.
    UpdateRecord();
    if (radioKind == kBobstType1)
        record.SetPreset1();
    else
        record.SetDefaults();
    ShowRecord();
}

void BobstAsmFields::UpdateRecord()
{
    // This uses the record's own kind and not the page's, so after choosing custom the record
    // keeps its earlier kind. Geometry, ForMember and Apply use the page's kind instead.
    record = FromFields(record.kind);
}

std::vector<double> BobstAsmFields::Geometry() const
{
    const BobstAsmParams p = FromFields(kind);
    return {centreX.Value(), centreY.Value(), static_cast<double>(p.kind), p.openingAngle,
            p.innerRadius,   p.outerRadius,   p.rotation};
}

BobstAsmParams BobstAsmFields::ForMember(const BobstAsmParams& current) const
{
    // The page's kind, as for one assembly: custom stays custom.
    const BobstAsmParams p = FromFields(kind);
    BobstAsmParams result = current;
    if (changeShape) {
        result.kind = p.kind;
        result.openingAngle = p.openingAngle;
        result.innerRadius = p.innerRadius;
        result.outerRadius = p.outerRadius;
    }
    if (changeRotation)
        result.rotation = p.rotation;
    result.Validate();
    return result;
}

bool BobstAsmFields::Apply(Section& section, int slot) const
{
    const auto* assembly = dynamic_cast<const CBobstAsm*>(section.GetElement(slot));
    if (!assembly)
        return false;
    // With a picked centre, -1 makes NodeFor find or add the node at the fields' point even when
    // their texts were not edited.
    const int centre = NodeFor(*section.GetNodeTable(), centrePicked ? -1 : assembly->GetNode(), centreX, centreY);
    const BobstAsmParams p = FromFields(kind);
    // False when the point cannot be a node, or when neither the node nor the validated parameters
    // would change.
    if (centre < 0 || (centre == assembly->GetNode() && p == assembly->GetParams()))
        return false;
    auto copy = std::make_unique<CBobstAsm>(*assembly);
    copy->SetNode(centre);
    copy->SetParams(p);
    CElement* now = section.ReplaceElement(slot, std::move(copy));
    now->Recalculate();
    return true;
}

BobstAsmParams BobstAsmFields::FromFields(int recordKind) const
{
    BobstAsmParams p;
    p.kind = recordKind;
    // The angle as typed, not first turned into [0, 2π): the record's range
    // is 0..π, so −10° is held to 0 for the preview and the drawing alike.
    p.openingAngle = angle.Value();
    p.innerRadius = inner.Value();
    p.outerRadius = outer.Value();
    p.rotation = rotation.Value();
    p.Validate();
    return p;
}

void BobstAsmFields::ShowRecord()
{
    angle.Set(record.openingAngle);
    inner.Set(record.innerRadius);
    outer.Set(record.outerRadius);
}

} // namespace dlg
