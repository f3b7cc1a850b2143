/*
 * Paints a document through the ViewMapping held in mapping_. DrawSections walks the drawing's
 * sections and gets each section's figures from a per-section cache (FiguresOf) that is checked
 * against the display stamps. It narrows those figures to a model window for each frame
 * (PrepareWindows) and hands them to a FigurePainter, while transient marks go on the overlay
 * device. Pens come from the display lists' shared LinetypeTable; each public draw that uses pens
 * selects one, draws and releases it, and SelectFigurePen remembers the last line type so the
 * table is asked only on a change. Nodes are found by a plain scan or through a grid kept in step
 * with the node table; both fill nodeHit_, which DrawNodeUnderCursor reads later.
 */
#include "view/ViewPainter.h"

#include "display/DisplayList.h"
#include "display/DisplayStamp.h"
#include "document/MorvekDoc.h"
#include "element/Element.h"
#include "element/NodePoint.h"
#include "geometry/PlacementList.h"
#include "linetype/LinetypeTable.h"
#include "platform/Device.h"
#include "section/Section.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// A full circle of the radius about (x, y), started from its right-hand point.
void Circle(platform::Device& dc, int x, int y, int radius)
{
    dc.moveTo(x + radius, y);
    dc.angleArc(x, y, radius, 0.0, 360.0);
}

// Draws the closed outline of the points by returning to the first one at the end; the span must
// not be empty because front() is read unconditionally.
void Outline(platform::Device& dc, std::span<const platform::DevicePoint> points)
{
    dc.moveTo(points.front());
    for (std::size_t i = 1; i < points.size(); ++i)
        dc.lineTo(points[i]);
    dc.lineTo(points.front());
}

} // namespace

void ViewPainter::SetDevices(platform::Device* main, platform::Device* overlay)
{
    main_ = main;
    overlay_ = overlay;
    // Reapplied so that newly given devices take the arc direction of the current mirror state;
    // SetScale and SetOrigin never touch the arc direction, only this path and SetMapping do.
    SetMirrored(mapping_.mirrored);
}

void ViewPainter::SetMirrored(bool mirrored)
{
    mapping_.mirrored = mirrored;
    for (platform::Device* dc : {main_, overlay_})
        if (dc)
            dc->setArcDirection(ArcDirectionFor(mapping_));
}

void ViewPainter::SetMapping(const ViewMapping& mapping)
{
    // Every field is compared, so a mapping that differs only in yDown still counts as new and
    // reaches SetMirrored.
    const bool same = mapping.scale == mapping_.scale && mapping.origin == mapping_.origin
        && mapping.mirrored == mapping_.mirrored && mapping.yDown == mapping_.yDown;
    if (same)
        return;
    mapping_ = mapping;
    SetMirrored(mapping.mirrored);
}

void ViewPainter::DrawOriginMarker()
{
    LinetypeTable* linetypes = DisplayList::GetLinetypeTable();
    if (!main_ || !linetypes)
        return;
    linetypes->SelectCrosshair();
    linetypes->SelectCurrentPen(*main_);
    const int x = mapping_.origin.x;
    const int y = mapping_.origin.y;
    // In device pixels: a vertical and a horizontal stroke of 20 pixels each side of the origin,
    // then a small V whose arms end 6 pixels left/right and 6 down; each stroke returns to the
    // centre.
    main_->moveTo(x, y - 20);
    main_->lineTo(x, y + 20);
    main_->lineTo(x, y);
    main_->moveTo(x - 20, y);
    main_->lineTo(x + 20, y);
    main_->lineTo(x, y);
    main_->moveTo(x - 6, y + 6);
    main_->lineTo(x, y);
    main_->lineTo(x + 6, y + 6);
    main_->lineTo(x, y);
    linetypes->ReleasePen(*main_);
}

void ViewPainter::DrawSections()
{
    LinetypeTable* linetypes = DisplayList::GetLinetypeTable();
    if (!doc_ || !main_ || !linetypes)
        return;
    // The inactive-layer pen is selected first; it stays in the device for the non-current
    // sections, whose figures are drawn without their own pens.
    linetypes->SelectInactiveLayer();
    linetypes->SelectCurrentPen(*main_);
    Section* current = doc_->GetDrawing().GetCurrentSection();
    for (int i = 0; i < doc_->GetDrawing().GetSectionCount(); ++i) {
        Section* section = doc_->GetDrawing().GetSection(i);
        if (section != current)
            DrawSection(*section, false, *linetypes);
    }
    // The current section is drawn last, so its figures lie over those of the others.
    if (current)
        DrawSection(*current, true, *linetypes);
    linetypes->ReleasePen(*main_);
}

void ViewPainter::DrawSection(Section& section, bool current, LinetypeTable& linetypes)
{
    if (!section.IsVisible())
        return;
    // The replicas are recreated before PrepareWindows reads get_surface(), so the windows and the
    // replica loop in DrawFigure see the same placements in the same order.
    section.recreate_replicas();
    if (!current) {
        linetypes.SelectInactiveLayer();
        linetypes.SelectCurrentPen(*main_);
    }
    // Forgets the cached pen, because the inactive-layer pen was just selected; otherwise
    // SelectFigurePen could skip asking the table for the first figure of the current section.
    penLineType_ = -1;
    PrepareWindows(section);
    FigurePainter painter(*main_, linetypes, mapping_);
    const SectionFigures& figures = FiguresOf(section);
    for (const SectionFigure& figure : figures.Figures())
        DrawFigure(painter, figure, figures.Output(figure), section, current ? &linetypes : nullptr);
}

const SectionFigures& ViewPainter::FiguresOf(Section& section)
{
    SectionCopy* copy = nullptr;
    // Linear search over the sections drawn so far; a section seen for the first time gets an
    // empty copy, whose figureStamp of 0 differs from any nonzero FigureStamp and so forces a full
    // Build.
    for (SectionCopy& c : sectionFigures_)
        if (c.section == &section)
            copy = &c;
    if (!copy) {
        copy = &sectionFigures_.emplace_back();
        copy->section = &section;
        copy->figures = std::make_unique<SectionFigures>();
    }
    // A moved figure stamp means geometry changed and the whole copy is rebuilt in mode_; if only
    // the change stamp moved, just the selection flags are taken again. Example: stamps (5, 9)
    // stored, global (5, 10) gives UpdateSelection only; global (6, 10) gives Build.
    if (copy->figureStamp != display::FigureStamp()) {
        copy->figures->Build(section, mode_);
        copy->figureStamp = display::FigureStamp();
    } else if (copy->stamp != display::ChangeStamp()) {
        copy->figures->UpdateSelection(section);
    }
    copy->stamp = display::ChangeStamp();
    return *copy->figures;
}

void ViewPainter::UpdateFigures(int mode, std::vector<SectionBorders>* visibleBorders)
{
    if (!doc_)
        return;
    mode_ = mode;
    // The copies of the sections drawn before lend their arrays.
    std::vector<SectionCopy> before = std::move(sectionFigures_);
    sectionFigures_.clear();
    {
        const display::DeferredChanges batch;
        for (int i = 0; i < doc_->GetDrawing().GetSectionCount(); ++i) {
            Section& section = *doc_->GetDrawing().GetSection(i);
            // Hidden sections get no copy, but their elements' display lists are still brought up
            // to date in the new mode.
            if (!section.IsVisible()) {
                for (CElement* element : section)
                    element->UpdateDisplayList(mode);
                continue;
            }
            SectionCopy& copy = sectionFigures_.emplace_back();
            copy.section = &section;
            if (before.empty()) {
                copy.figures = std::make_unique<SectionFigures>();
            } else {
                copy.figures = std::move(before.back().figures);
                before.pop_back();
            }
            if (!visibleBorders) {
                copy.figures->Build(section, mode);
                continue;
            }
            // One Build both copies the figures and feeds the fold, so the borders come from the
            // same walk; only visible sections add an entry, keeping visibleBorders in section
            // order.
            Section::BordersFold fold(section, false);
            copy.figures->Build(section, mode, &fold);
            visibleBorders->push_back(fold.Borders(true, true));
        }
    }
    // Stamps are recorded after the batch scope closes, so each copy holds the values current once
    // all builds are done and the next FiguresOf does not rebuild them again.
    for (SectionCopy& copy : sectionFigures_) {
        copy.figureStamp = display::FigureStamp();
        copy.stamp = display::ChangeStamp();
    }
}

void ViewPainter::PrepareWindows(const Section& section)
{
    windows_.clear();
    BoundingBox world;
    const int m = kCullMargin;
    // The four device corners, each pushed kCullMargin pixels outward. Example: an 800×600 device
    // with margin 8 gives (−8,−8), (808,−8), (−8,608), (808,608).
    const platform::DevicePoint corners[4] = {
        {-m, -m}, {main_->width() + m, -m}, {-m, main_->height() + m}, {main_->width() + m, main_->height() + m}};
    for (const platform::DevicePoint& c : corners)
        world.Extend(mapping_.ToModel(c));
    windows_.push_back(world);
    for (const Placement& replica : section.get_surface()) {
        BoundingBox window;
        for (const platform::DevicePoint& c : corners)
            window.Extend(replica.Unplace(mapping_.ToModel(c)));
        windows_.push_back(window);
    }
}

// With own pens every figure takes its line type's pen (the "selected" pen
// for a selected element, the pattern pens in display mode 2); without, the
// pen selected in the device stays. A figure, and each replica of it, is
// drawn only when its box reaches into the window.
void ViewPainter::DrawFigure(FigurePainter& painter, const SectionFigure& figure,
                             std::span<const KeptOutputNode> output, const Section& section, LinetypeTable* ownPens)
{
    // The pen is chosen lazily, inside draw, so a figure that is culled in every frame never costs
    // a pen change.
    bool penReady = ownPens == nullptr;
    const auto draw = [&](const Placement* replica) {
        if (!penReady) {
            SelectFigurePen(*ownPens, figure.lineType, figure.selected && selectionShown_);
            penReady = true;
        }
        painter.DrawOutput(figure.kind, figure.outputKind, output, replica);
    };
    if (figure.MayShow(windows_[0]))
        draw(nullptr);
    if (!figure.instanced)
        return;
    // windows_[i] matches the i-th replica because PrepareWindows pushed the windows in
    // get_surface() order after the world window at index 0.
    std::size_t i = 1;
    for (const Placement& replica : section.get_surface())
        if (figure.MayShow(windows_[i++]))
            draw(&replica);
}

void ViewPainter::SelectFigurePen(LinetypeTable& pens, int lineType, bool selected)
{
    // Example: two figures of line type 3, both unselected, ask the table once; a third of line
    // type 4, or the same type selected, asks again.
    if (lineType != penLineType_ || selected != penSelected_) {
        pens.SetRuleCurrent(lineType);
        if (selected)
            pens.SelectSelected();
        else if (mode_ == DisplayMode::SpecialLineTypes)
            pens.SetPatternPens();
        penLineType_ = lineType;
        penSelected_ = selected;
    }
    // Again for every figure: a pattern figure leaves one of its pattern
    // pens selected.
    pens.SelectCurrentPen(*main_);
}

const DisplayList& ViewPainter::ListOf(CElement& element) const
{
    // Only missing lists are made here; existing ones are returned as they are, even if stale.
    if (!element.HasDisplayList()) {
        const display::QuietChanges quiet;
        element.UpdateDisplayList(mode_);
    }
    return element.GetDisplayList();
}

void ViewPainter::DrawHighlighted(CElement* element, int instance)
{
    LinetypeTable* linetypes = DisplayList::GetLinetypeTable();
    if (!element || !overlay_ || !linetypes)
        return;
    // The copy under the cursor lights, not the element's own figures.
    const Placement* replica = nullptr;
    // Instance 0 means the element's own figures; any other number must match a replica's instance
    // in the current section, else nothing is drawn.
    if (instance != 0) {
        const Section* section = doc_ ? doc_->GetDrawing().GetCurrentSection() : nullptr;
        if (!section)
            return;
        const PlacementList& replicas = section->get_surface();
        const auto found = std::ranges::find(replicas, instance, &Placement::instance);
        if (found == replicas.end())
            return;
        replica = &*found;
    }
    linetypes->SelectHighlight();
    linetypes->SelectCurrentPen(*overlay_);
    FigurePainter painter(*overlay_, *linetypes, mapping_);
    for (const DisplayFigure& figure : ListOf(*element).Figures())
        painter.DrawFigure(figure, replica);
    linetypes->ReleasePen(*overlay_);
}

void ViewPainter::DrawSelectionPlaced(const Placement& placement)
{
    LinetypeTable* linetypes = DisplayList::GetLinetypeTable();
    Section* section = doc_ ? doc_->GetDrawing().GetCurrentSection() : nullptr;
    if (!section || !overlay_ || !linetypes)
        return;
    // The figures as the view draws them: no element makes a list for this.
    const SectionFigures& figures = FiguresOf(*section);
    linetypes->SelectHighlight();
    linetypes->SelectCurrentPen(*overlay_);
    FigurePainter painter(*overlay_, *linetypes, mapping_);
    for (const SectionFigure& figure : figures.Figures())
        if (figure.selected)
            painter.DrawOutput(figure.kind, figure.outputKind, figures.Output(figure), &placement);
    linetypes->ReleasePen(*overlay_);
}

void ViewPainter::DrawMeasureLine(const die::coord& from, const die::coord& to)
{
    LinetypeTable* linetypes = DisplayList::GetLinetypeTable();
    if (!overlay_ || !linetypes)
        return;
    linetypes->SelectMeasure();
    linetypes->SelectCurrentPen(*overlay_);
    // Both ends are model points converted with the current mapping, so the line follows scale,
    // origin and mirror.
    overlay_->moveTo(mapping_.ToDevice(from));
    overlay_->lineTo(mapping_.ToDevice(to));
    linetypes->ReleasePen(*overlay_);
}

void ViewPainter::DrawMovingNodeMarker(const die::coord& at)
{
    LinetypeTable* linetypes = DisplayList::GetLinetypeTable();
    if (!overlay_ || !linetypes)
        return;
    linetypes->SelectMovingNode();
    linetypes->SelectCurrentPen(*overlay_);
    DrawMarker(*overlay_, at, Square);
    linetypes->ReleasePen(*overlay_);
}

void ViewPainter::DrawNodes()
{
    LinetypeTable* linetypes = DisplayList::GetLinetypeTable();
    if (!doc_ || !main_ || !linetypes)
        return;
    linetypes->SelectContrast();
    linetypes->SelectCurrentPen(*main_);
    NodeTable& nodes = doc_->GetDrawing().Nodes();
    for (int i = 0; i < nodes.GetCount(); ++i) {
        CNodePoint* node = nodes.GetNode(i);
        // Only nodes in use are drawn here, while both node searches consider every node of the
        // table.
        if (!node || !node->IsInUse())
            continue;
        const die::coord at{node->GetXInInstance(nullptr), node->GetYInInstance(nullptr)};
        DrawMarker(*main_, at, node->IsParametric() ? Circle : Square);
    }
    linetypes->ReleasePen(*main_);
}

ViewPainter::NodeHit ViewPainter::NearestNodeByScan()
{
    NodeHit& hit = nodeHit_;
    hit = NodeHit{};
    // A zero scale would divide by zero when the 5-pixel reach is turned into model units.
    if (!doc_ || mapping_.scale == 0.0)
        return hit;
    const double s = mapping_.scale;
    // The squared reach in model units. Example: scale 2 pixels per mm gives (5×5)/(2×2) = 6.25, a
    // radius of 2.5 mm.
    double best = double(kNodePixels * kNodePixels) / (s * s);
    const Section* current = doc_->GetDrawing().GetCurrentSection();
    NodeTable& nodes = doc_->GetDrawing().Nodes();
    auto consider = [&](int index, const die::coord& own, const die::coord& at, int instance) {
        const double dx = at.x - pick_.x;
        const double dy = at.y - pick_.y;
        const double d2 = dx * dx + dy * dy;
        // Strictly less, so on an equal distance the position tried first keeps the hit.
        if (d2 < best) {
            best = d2;
            hit = {index, own, instance, at};
        }
    };
    for (int i = 0; i < nodes.GetCount(); ++i) {
        CNodePoint* node = nodes.GetNode(i);
        if (!node)
            continue;
        const die::coord own{node->GetXInInstance(nullptr), node->GetYInInstance(nullptr)};
        consider(i, own, own, 0);
        if (current)
            for (const Placement& replica : current->get_surface())
                consider(i, own, replica.Place(own), replica.instance);
    }
    return hit;
}

void ViewPainter::UpdateNodeGrid()
{
    NodeTable& nodes = doc_->GetDrawing().Nodes();
    // The grid is reused only while the same table, its generation, the figure stamp and the node
    // count are all unchanged.
    if (nodeGridTable_ == &nodes && nodeGridGeneration_ == nodes.Generation() && nodeGridStamp_ == display::FigureStamp()
        && nodeGridCount_ == nodes.GetCount())
        return;
    nodeBoxes_.assign(static_cast<std::size_t>(nodes.GetCount()), BoundingBox{});
    nodeGrid_.Clear();
    for (int i = 0; i < nodes.GetCount(); ++i) {
        if (CNodePoint* node = nodes.GetNode(i)) {
            BoundingBox& box = nodeBoxes_[static_cast<std::size_t>(i)];
            // Each box holds a single point, the node's own position, so its minX and minY are
            // that position; null nodes keep an empty box and are not inserted.
            box.Extend(node->GetXInInstance(nullptr), node->GetYInInstance(nullptr));
            nodeGrid_.Insert(i, box);
        }
    }
    nodeGrid_.Build();
    // Reading the positions may have begun an evaluation.
    nodeGridTable_ = &nodes;
    nodeGridGeneration_ = nodes.Generation();
    nodeGridStamp_ = display::FigureStamp();
    nodeGridCount_ = nodes.GetCount();
}

// The nodes near the pick point, in their own place and in each replica's,
// tried in the order of the plain scan (node, then its own place before the
// replicas in order), so that a tie goes the same way.
ViewPainter::NodeHit ViewPainter::NearestNode()
{
    NodeHit& hit = nodeHit_;
    hit = NodeHit{};
    if (!doc_ || mapping_.scale == 0.0)
        return hit;
    UpdateNodeGrid();
    const double s = mapping_.scale;
    double best = double(kNodePixels * kNodePixels) / (s * s);
    const double reach = kNodePixels / s;
    const Section* current = doc_->GetDrawing().GetCurrentSection();
    std::vector<std::pair<int, int>> tries; // node, 0 own or 1 + replica
    // Placements are passed only when there is a current section, so any try with a frame above 0
    // implies current is not null.
    QueryFrames(nodeGrid_, reach, current ? &current->get_surface() : nullptr, tries);
    for (const auto& [i, f] : tries) {
        const BoundingBox& box = nodeBoxes_[static_cast<std::size_t>(i)];
        // The node's own position, read back from its one-point box instead of asking the node
        // again.
        const die::coord own{box.minX, box.minY};
        // Frame f counts from 1, so f − 1 is the index of the replica in get_surface().
        const Placement* replica = f == 0 ? nullptr : &*(current->get_surface().begin() + (f - 1));
        const die::coord at = replica ? replica->Place(own) : own;
        const double dx = at.x - pick_.x;
        const double dy = at.y - pick_.y;
        const double d2 = dx * dx + dy * dy;
        if (d2 < best) {
            best = d2;
            hit = {i, own, replica ? replica->instance : 0, at};
        }
    }
    return hit;
}

void ViewPainter::DrawNodeUnderCursor(platform::Device& dc)
{
    LinetypeTable* linetypes = DisplayList::GetLinetypeTable();
    const NodeHit& hit = nodeHit_;
    if (!doc_ || mapping_.scale == 0.0 || hit.index < 0 || !linetypes)
        return;
    NodeTable& nodes = doc_->GetDrawing().Nodes();
    // The index is checked against the current count because the table may have shrunk since
    // NearestNode stored the hit.
    CNodePoint* node = hit.index < nodes.GetCount() ? nodes.GetNode(hit.index) : nullptr;
    if (!node)
        return;
    linetypes->SelectContrast();
    linetypes->SelectCurrentPen(dc);
    if (!node->IsParametric()) {
        DrawMarker(dc, hit.own, Square);
    } else {
        DrawMarker(dc, hit.own, Circle);
        const int ref = node->GetReference1();
        // The first reference index is bounded before use; a reference outside the table just gets
        // no triangle.
        CNodePoint* reference = (ref >= 0 && ref < nodes.GetCount()) ? nodes.GetNode(ref) : nullptr;
        if (reference)
            DrawMarker(dc, {reference->GetXInInstance(nullptr), reference->GetYInInstance(nullptr)}, Triangle);
    }
    if (hit.instance != 0)
        DrawMarker(dc, hit.at, Diamond);
    linetypes->ReleasePen(dc);
}

void ViewPainter::DrawMarker(platform::Device& dc, const die::coord& at, int shape) const
{
    using P = platform::DevicePoint;
    // Every shape is sized in device pixels around the converted point, so markers keep their size
    // at any scale.
    const P c = mapping_.ToDevice(at);
    const int x = c.x;
    const int y = c.y;
    switch (shape) {
    case Square: {
        // A 10-pixel square, 5 pixels each side of the centre, drawn as an outline.
        const std::array<P, 4> p{P{x - 5, y - 5}, P{x + 5, y - 5}, P{x + 5, y + 5}, P{x - 5, y + 5}};
        Outline(dc, p);
        break;
    }
    case Diamond: {
        const std::array<P, 4> p{P{x, y - 5}, P{x + 5, y}, P{x, y + 5}, P{x - 5, y}};
        Outline(dc, p);
        break;
    }
    case Triangle: {
        const std::array<P, 3> p{P{x, y - 5}, P{x - 5, y + 5}, P{x + 5, y + 5}};
        Outline(dc, p);
        break;
    }
    case Circle:
        ::Circle(dc, x, y, 5);
        break;
    case FilledSquare: {
        const std::array<P, 4> p{P{x - 4, y - 4}, P{x + 4, y - 4}, P{x + 4, y + 4}, P{x - 4, y + 4}};
        dc.polygon(p);
        break;
    }
    case Disc:
        // The bounding box runs from x − 5 to x + 6, one pixel further on the right and bottom
        // than on the left and top.
        dc.ellipse(x - 5, y - 5, x + 6, y + 6);
        break;
    case Octagon: {
        // Eight corners that cut the 10-pixel square's corners off 3 pixels along each edge,
        // starting at the bottom-left and going round.
        const std::array<P, 8> p{P{x - 2, y + 5}, P{x + 2, y + 5}, P{x + 5, y + 2}, P{x + 5, y - 2},
                                 P{x + 2, y - 5}, P{x - 2, y - 5}, P{x - 5, y - 2}, P{x - 5, y + 2}};
        dc.polygon(p);
        break;
    }
    case Plus: {
        // The outline of a plus sign 6 pixels across with arms 2 pixels thick, filled as one
        // polygon.
        const std::array<P, 12> p{P{x - 1, y - 1}, P{x - 1, y - 3}, P{x + 1, y - 3}, P{x + 1, y - 1},
                                  P{x + 3, y - 1}, P{x + 3, y + 1}, P{x + 1, y + 1}, P{x + 1, y + 3},
                                  P{x - 1, y + 3}, P{x - 1, y + 1}, P{x - 3, y + 1}, P{x - 3, y - 1}};
        dc.polygon(p);
        break;
    }
    case TickedCircle:
        ::Circle(dc, x, y, 7);
        // Four ticks on the axes, from the circle's radius of 7 pixels out to 11.
        dc.moveTo(x - 7, y);
        dc.lineTo(x - 11, y);
        dc.moveTo(x + 7, y);
        dc.lineTo(x + 11, y);
        dc.moveTo(x, y - 7);
        dc.lineTo(x, y - 11);
        dc.moveTo(x, y + 7);
        dc.lineTo(x, y + 11);
        break;
    case CrossedCircle:
        ::Circle(dc, x, y, 7);
        // Each arm runs from the centre to 9 pixels, 2 pixels beyond the circle.
        for (const P& arm : {P{x - 9, y}, P{x + 9, y}, P{x, y - 9}, P{x, y + 9}}) {
            dc.moveTo(x, y);
            dc.lineTo(arm);
        }
        break;
    case SmallDisc:
        dc.ellipse(x - 3, y - 3, x + 4, y + 4);
        break;
    default:
        break;
    }
}
