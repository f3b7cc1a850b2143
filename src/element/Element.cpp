/*
 * Supplies the behaviour every element shares: construction and removal noted for the views, the
 * dirty flags, selection, attributes, bridges, extents and rectangle tests. Setters mark the
 * display dirty; SetGeometryDirty also marks the geometry changed. A class's RebuildContour
 * brackets its figures with BeginContour and FinishContour, which lays the bridges out again when
 * the geometry changed and clears display-dirty. DrawFiguresInto lends a caller's list to that
 * same path, and the plain-figure reads let a line or an arc skip the display list.
 */
#include "element/Element.h"

#include "display/DisplayList.h"
#include "display/DrawContext.h"
#include "element/ElementNodes.h"
#include "element/OutlineBuilder.h"
#include "element/SharedReads.h"
#include "options/Options.h"
#include "support/Log.h"

#include <algorithm>
#include <array>

namespace {
// The line types whose pens mark bridges in previews.
constexpr int kMovingBridgeLineType = 1005;
constexpr int kCrosshairLineType = 1002;
} // namespace

CElement::CElement(NodeTable* nodes, COptions* opts, int contextWord, int nodeCount)
    : nodeTable(nodes), options(opts), context(contextWord),
      nodeCount_(nodeCount == OwnNodeList ? kOwnList : static_cast<unsigned char>(nodeCount))
{
    Q_ASSERT(nodeCount == OwnNodeList || (nodeCount >= 0 && nodeCount <= InlineNodes));
    // A new element changes what the views show.
    display::NoteChange();
}

DisplayList& LazyDisplayList::Make() const
{
    // Making the list writes the element, so it is asserted not to happen while shared reads are
    // held.
    Q_ASSERT(!SharedElementReads::Held());
    list_ = std::make_unique<DisplayList>();
    return *list_;
}

// A removed element is gone from the views too.
CElement::~CElement()
{
    display::NoteChange();
}

void CElement::SetGeometryDirty()
{
    geometryChanged = true;
    displayDirty = true;
}

void CElement::SetSelection(int how)
{
    switch (how) {
    // 0 clears, 1 sets and 2 toggles the selection; any other value leaves it as it is.
    case 0: selected = 0; break;
    case 1: selected = 1; break;
    case 2: selected = selected ? 0 : 1; break;
    default: break;
    }
}

bool CElement::HasSameAttributes(const CElement& other) const
{
    // Only line type, ptg and the not-instanced flag are compared; bridges and geometry are not.
    return LineType == other.LineType && ptg == other.ptg && notInstanced == other.notInstanced;
}

void CElement::RegenerateDisplayList(int mode)
{
    displayList->Regenerate(mode);
}

void CElement::UpdateDisplayList(int mode)
{
    // The contour is rebuilt first so the regeneration works on current figures.
    RebuildContour();
    RegenerateDisplayList(mode);
}

void CElement::DrawFiguresInto(std::unique_ptr<DisplayList>& list)
{
    // The swaps and flag changes below leave what the views show as it was, so they are not noted.
    const display::QuietChanges quiet;
    if (!list)
        list = std::make_unique<DisplayList>();
    list->Reset();
    // The caller's list stands in as the element's own, and display-dirty is forced so
    // RebuildContour fills it rather than returning early.
    displayList.Swap(list);
    displayDirty = true;
    RebuildContour();
    // The element gets back its own list (or none); display-dirty is set again because
    // FinishContour cleared it, so the next RebuildContour makes the element's own list.
    displayList.Swap(list);
    displayDirty = true;
}

void CElement::FoldExtents(ElementExtremes& e, bool init)
{
    e.minX = GetMinX(e.minX, init);
    e.maxY = GetMaxY(e.maxY, init);
    e.maxX = GetMaxX(e.maxX, init);
    e.minY = GetMinY(e.minY, init);
}

BoundingBox CElement::GetBoundingBox()
{
    ElementExtremes e;
    // With init each extreme is the element's own, so the zeros already in e do not count.
    FoldExtents(e, true);
    BoundingBox box;
    box.Extend(e.minX, e.minY);
    box.Extend(e.maxX, e.maxY);
    return box;
}

void CElement::CopyMainValues(const CElement& source)
{
    Log::TheLog().Write("CElement::CopyMainValues", Log::Section);
    LineType = source.LineType;
    bridges = source.bridges;
    ptg = source.ptg;
    iAutoBridges = source.iAutoBridges;
    autoCount = source.autoCount;
    lBridges = source.lBridges;
    selected = source.selected;
    notInstanced = source.notInstanced;
    bridgesStale = source.bridgesStale;
    geometryChanged = source.geometryChanged;
    // The display is marked dirty whatever the source's flag, since the line type, ptg or bridges
    // may have changed.
    displayDirty = true;
}

void CElement::SetAutoBridges(int count, double width)
{
    lBridges = width;
    autoCount = count;
    iAutoBridges = BridgeMode::ByCount;
    // The mode is set before RefreshBridges so the layout goes by the new count and width.
    RefreshBridges();
}

void CElement::SetLineType(int lineType)
{
    LineType = lineType;
    displayDirty = true;
}

void CElement::SetPtg(double value)
{
    ptg = value;
    displayDirty = true;
}

void CElement::SetBridges(const std::vector<Bridge>& list)
{
    bridges.Clear();
    for (const Bridge& b : list)
        if (!bridges.Append(b))
            break;
    bridges.Normalize();
    displayDirty = true;
}

void CElement::CollectLineTypes(std::set<int>& types) const
{
    // Figures a view copied without a list of their own are made again in a
    // list of the moment, which changes nothing the element shows.
    std::unique_ptr<DisplayList> made;
    if (!HasDisplayList())
        const_cast<CElement*>(this)->DrawFiguresInto(made);
    for (const DisplayFigure& figure : (made ? *made : *displayList).Figures())
        types.insert(figure.lineType);
}

double CElement::RelativePosition(double, double)
{
    return 2147483647.0;
}

void CElement::BeginContour()
{
    displayList->Begin(LineType, 0, 0, ptg);
}

void CElement::FinishContour()
{
    displayList->End();
    // The bridges are refreshed before they are added so their positions follow the new geometry.
    RefreshChangedBridges();
    for (const Bridge& b : bridges)
        displayList->AddBridge(b.position, static_cast<float>(b.width));
    displayDirty = false;
}

void CElement::RefreshChangedBridges()
{
    if (geometryChanged) {
        // Marking the bridges stale makes RefreshBridges lay them out again.
        bridgesStale = true;
        RefreshBridges();
    }
}

bool CElement::ReadPlainFigure(SingleFigure&) const
{
    return false;
}

CElement::KeptFigure CElement::ReadKeptPlainFigure(SingleFigure&) const
{
    return KeptFigure::NotPlain;
}

void CElement::UpdateForPlainRead()
{
    // The read keeps the positions of the nodes the figure comes from.
    if (SingleFigure figure; !preview && ReadPlainFigure(figure)) {
        // Only the bridges are brought up to date; the display list is left as it is.
        if (displayDirty)
            RefreshChangedBridges();
        return;
    }
    UpdateDisplayList(DisplayMode::Normal);
}

bool CElement::GetSingleFigure(SingleFigure& figure)
{
    // A clean element's display list is current already, so the caller takes that instead.
    if (!displayDirty || !ReadPlainFigure(figure))
        return false;
    RefreshChangedBridges();
    return true;
}

void CElement::SelectBridgePen(DrawContext& dc, bool highlighted) const
{
    if (options && dc.device)
        options->SelectLineTypePen(*dc.device, highlighted ? kMovingBridgeLineType : kCrosshairLineType);
}

bool CElement::DrawsGaps(const DrawContext& dc) const
{
    // Gaps show only with the context's bridge flag; by count they also need a non-zero count and
    // width, so a count of 0 draws none.
    return dc.bridgesFlag && (iAutoBridges != BridgeMode::ByCount || (autoCount != 0 && lBridges != 0.0));
}

void CElement::AddSegmentToOutline(OutlineBuilder* builder, double x1, double y1, double x2, double y2, int flags,
                                   int lineTypeFilter, const CInstance* instance)
{
    // Unselected elements count only when the builder takes all; a filter of -1 takes any line
    // type.
    if (!builder || (!selected && !builder->TakesAll()) || (lineTypeFilter != -1 && lineTypeFilter != LineType))
        return;
    const int index = builder->AddSegment(x1, y1, x2, y2, this, flags, LineType == 1, instance);
    // -1 means the builder added no segment.
    if (index != -1)
        builder->GetSegment(index).mark = 0;
}

die::coord CElement::GetNodePoint(int index) const
{
    CNodePoint* node = ElementNodes::NodeOf(nodeTable, index);
    return node ? ElementNodes::Position(*node) : die::coord{};
}

bool CElement::EndsInRect(CNodePoint* start, CNodePoint* end, double x1, double y1, double x2, double y2, int mode)
{
    const std::array<CNodePoint*, 2> ends{start, end};
    return NodesInRect(ends, x1, y1, x2, y2, mode);
}

bool CElement::ExtentsInRect(double x1, double y1, double x2, double y2)
{
    // Each call with init gives the element's own extreme, compared against the rectangle edges
    // inclusively.
    return GetMinX(0.0, true) >= x1 && GetMaxX(0.0, true) <= x2 && GetMinY(0.0, true) >= y1
        && GetMaxY(0.0, true) <= y2;
}

bool CElement::NodesInRect(std::span<CNodePoint* const> nodes, double x1, double y1, double x2, double y2, int mode)
{
    const auto inside = [&](CNodePoint* node) { return node && ElementNodes::IsInRect(*node, x1, y1, x2, y2); };
    switch (mode) {
    case 1: return std::any_of(nodes.begin(), nodes.end(), inside);
    case 2: return std::all_of(nodes.begin(), nodes.end(), inside);
    case 3:
        // Each extreme is combined with the far edge of the rectangle, and a result that differs
        // from it means the element passes that edge; e.g. an element spanning x 5–8 against x1 =
        // 0, x2 = 4 combines its minimum with 4 and gets 4, so the test fails.
        return GetMinX(x2, false) != x2 && GetMaxX(x1, false) != x1 && GetMinY(y2, false) != y2
            && GetMaxY(y1, false) != y1;
    default: return false;
    }
}
