// The node record of the drawing file, read into a node.
#include "element/NodePoint.h"

#include "element/NodeTable.h"
#include "formula/FormulaTable.h"
#include "formula/VariableList.h"
#include "platform/BinaryStream.h"

#include <limits>
#include <utility>

// Overwrites the node's three rotation formulas (centre X, centre Y, angle) with the origin
// rotation the table currently supplies, so the node turns with the table's origin.
void CNodePoint::TakeOriginRotation(const NodeTable& t)
{
    QString centerX, centerY, angle;
    t.OriginRotation(centerX, centerY, angle);
    SetFormula(NodeFormulas::RotationCenterX, std::move(centerX));
    SetFormula(NodeFormulas::RotationCenterY, std::move(centerY));
    SetFormula(NodeFormulas::RotationAngle, std::move(angle));
}

// The record is read in the table's file version, or in the current writer version when there is
// no table. On a failed read the node, its table included, is left untouched. The table's origin
// node itself is never given the origin rotation.
bool CNodePoint::Load(platform::BinaryReader& in, NodeTable* t)
{
    auto record = ReadNodeRecord(in, t ? t->GetFileVersion() : kNodeFileVersion);
    if (!record)
        return false;
    table = t;
    FromRecord(std::move(*record));
    if (t && t->IsApplyingOriginRotation() && t->IndexOf(this) != t->GetOriginIndex())
        TakeOriginRotation(*t);
    return true;
}

namespace {

// A reference moved by the slot offset; "none" (negative) stays none.
bool OffsetReference(platform::BinaryReader& in, int32_t& ref, int offset)
{
    if (ref < 0)
        return true;
    // Refuses a shift that would pass the int32 maximum: for example ref = max - 2 with offset 5
    // fails the reader instead of wrapping.
    if (ref > std::numeric_limits<int32_t>::max() - offset) {
        in.fail(QStringLiteral("node reference %1 does not fit after %2 slots").arg(ref).arg(offset));
        return false;
    }
    ref += offset;
    return true;
}

} // namespace

// Renames are applied to the formulas before the references are shifted past the existing slots.
// Unlike Load, every appended node takes the origin rotation, since none of them is the table's
// origin.
bool CNodePoint::LoadAppended(platform::BinaryReader& in, NodeTable* t, int offset, int mode,
                              VariableList& renames)
{
    auto record = ReadNodeRecord(in, t ? t->GetFileVersion() : kNodeFileVersion);
    if (!record)
        return false;
    NodeRecord r = std::move(*record);
    if (mode == FormulaTable::MergeRename)
        RenameRecordFormulas(r, renames);
    if (!OffsetReference(in, r.reference1, offset) || !OffsetReference(in, r.reference2, offset))
        return false;
    table = t;
    FromRecord(std::move(r));
    if (t && t->IsApplyingOriginRotation())
        TakeOriginRotation(*t);
    return true;
}
