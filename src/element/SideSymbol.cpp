/*
 * Gives a symbol on one node a side flag, 0 or 1, that is saved, loaded, copied and flipped by the
 * shift wheel; the separation rule and stripper wood types add only their constructors. Every
 * change of side goes through SetSide, which marks the geometry dirty, and drawing starts a
 * contour only while the display is dirty.
 */
#include "element/SideSymbol.h"

#include "element/ElementRecords.h"
#include "display/DisplayList.h"
#include "platform/BinaryStream.h"

CSideSymbol::CSideSymbol(NodeTable* nodes, COptions* opts, int contextWord) : CNodeSymbol(nodes, opts, contextWord) {}

CSideSymbol::CSideSymbol(const CSideSymbol& source) : CNodeSymbol(source), side(source.side) {}

CSideSymbol::~CSideSymbol() = default;

void CSideSymbol::SetSide(bool flipped)
{
    side = flipped ? 1 : 0;
    SetGeometryDirty();
}

void CSideSymbol::Save(platform::BinaryWriter& out) const
{
    // The type number goes first, then the node and side record, then the base; Load reads only
    // the record and the base, in that order.
    out.writeInt32(ElementTypeNumber(GetTypeId()));
    WriteElementRecord(out, SideSymbolRecord{GetNode(), side});
    SaveBase(out);
}

bool CSideSymbol::Load(platform::BinaryReader& in, int fileVersion, int nodeBase)
{
    // The record is read and checked, and the base loaded, before the node and side are set, so a
    // failed load leaves them as they were.
    const auto r = ReadElementRecord<SideSymbolRecord>(in, fileVersion);
    if (!r)
        return false;
    const char* what = GetTypeId() == ElementTypeId::SeparationRule ? "separating rule" : "stripper board";
    const int at = CheckNode(in, r->node, nodeBase, what);
    if (!in.ok() || !LoadBase(in, fileVersion))
        return false;
    SetNode(at);
    SetSide(r->side != 0);
    return true;
}

void CSideSymbol::CopyFrom(const CElement& source, bool withNodes)
{
    const auto* symbol = dynamic_cast<const CSideSymbol*>(&source);
    // Nodes and side come only from a symbol of the same type and only with withNodes; the main
    // values are copied in every case.
    if (withNodes && symbol && symbol->GetTypeId() == GetTypeId()) {
        CopyNodes(*symbol);
        side = symbol->side;
    }
    AssignMainValues(source);
}

double CSideSymbol::OnShiftWheel(int, int, int)
{
    // Flips the side and returns the new one as 1.0 or 0.0; the wheel's arguments are not used.
    SetSide(side == 0);
    return side ? 1.0 : 0.0;
}

std::optional<die::coord> CSideSymbol::BeginFigure()
{
    // Nothing is drawn while the display is not dirty or the node has no position; otherwise a
    // contour is begun and the position returned.
    if (!displayDirty)
        return std::nullopt;
    const auto at = NodePosition();
    if (!at)
        return std::nullopt;
    BeginContour();
    return at;
}

void CSideSymbol::AddCircle(const die::coord& centre, double r)
{
    // An arc from the point r above the centre back to that same point.
    const die::coord top = centre + die::coord{0.0, r};
    displayList->AddArc(centre, top, top);
}

CSeparationRule::CSeparationRule(NodeTable* nodes, COptions* opts, int contextWord)
    : CSideSymbol(nodes, opts, contextWord)
{
}

CSeparationRule::CSeparationRule(const CSeparationRule& source) : CSideSymbol(source) {}

CSeparationRule::~CSeparationRule() = default;

CStripperWood::CStripperWood(NodeTable* nodes, COptions* opts, int contextWord)
    : CSideSymbol(nodes, opts, contextWord)
{
}

CStripperWood::CStripperWood(const CStripperWood& source) : CSideSymbol(source) {}

CStripperWood::~CStripperWood() = default;
