/*
 * Holds one document's view state: the transform, the display switches, the background picture,
 * the rubber line and the painter. OnInitialUpdate builds every figure and takes the extents in
 * the same walk, keeping them until the first Paint, which fits to them if they still hold. Paint
 * draws the drawing device and records a DrawnState of it. PaintOverlay takes a fresh state,
 * compares it with the recorded one, and repaints only the overlay when the two match.
 * UpdateFigures rebuilds the painter's figures only when the figure stamp or the display mode has
 * moved; it runs before painting and before the picking in TrackCursor.
 */
#include "view/ViewCore.h"

#include "display/DisplayList.h"
#include "display/DrawContext.h"
#include "display/DisplayStamp.h"
#include "document/MorvekDoc.h"
#include "element/NodePoint.h"
#include "options/Options.h"
#include "platform/Device.h"
#include "section/Section.h"

#include <algorithm>
#include <cmath>
#include <utility>

void ViewCore::OnInitialUpdate(CMorvekDoc* doc, int clientWidth, int clientHeight)
{
    doc_ = doc;
    painter_.SetDocument(doc);
    if (!doc_)
        return;
    // The display switches first: the figures are built in their mode.
    showBridges_ = false;
    showSpecial_ = true;
    showNodes_ = false;
    firstPaint_ = true;
    // Forgetting the last drawn state makes the next PaintOverlay do a whole Paint. Zeroing the
    // stamp keeps UpdateFigures from taking the previous document's build as current.
    drawn_.reset();
    figuresStamp_ = 0;
    const NodeTable::WholeExtents nodes = doc_->GetDrawing().Nodes().GetExtents();
    const double sum = nodes.maxX + nodes.maxY + nodes.minX + nodes.minY;
    initialExtents_.reset();
    // Only the sum is tested. A drawing centred on the origin, say x from -10 to 10 and y from -4
    // to 4, also sums to 0 and is shown at zoom 1 without a fit.
    if (sum == 0.0) {
        transform_.zoom = 1.0;
        transform_.origin = {0, 0};
    } else {
        initialExtents_ = FiguresAndExtents();
        transform_.Fit(clientWidth, clientHeight, initialExtents_->extents, DrawContext::GetMirrorFlags());
    }
    doc_->EndModifyState();
}

ViewExtents ViewCore::DocumentExtents() const
{
    ViewExtents e;
    if (doc_)
        doc_->GetDrawing().GetExtents(e.left, e.top, e.right, e.bottom, true, true);
    return e;
}

void ViewCore::OnViewCenter(int clientWidth, int clientHeight)
{
    transform_.Fit(clientWidth, clientHeight, DocumentExtents(), DrawContext::GetMirrorFlags());
}

ViewCore::KeptExtents ViewCore::FiguresAndExtents()
{
    KeptExtents kept;
    std::vector<SectionBorders> visible;
    const int mode = DisplayMode();
    // The painter fills visible with the sections' borders while it builds. Recording the stamp
    // and mode here lets the next UpdateFigures skip a rebuild.
    painter_.UpdateFigures(mode, &visible);
    figuresStamp_ = display::FigureStamp();
    figuresMode_ = mode;
    Drawing::UniteBorders(visible, kept.extents.left, kept.extents.top, kept.extents.right, kept.extents.bottom);
    // Taken after the extents: a position worked out for them may start a
    // new node generation.
    kept.figureStamp = display::FigureStamp();
    kept.nodeGeneration = doc_->GetDrawing().Nodes().Generation();
    // Each section's identity, visibility and placements are kept for StillHold, since the extents
    // depend on them as well as on the figures.
    for (const auto& section : doc_->GetDrawing().Sections()) {
        ExtentsSection& s = kept.sections.emplace_back();
        s.section = section.get();
        s.visible = section->IsVisible();
        for (int i = 0; i < section->GetInstanceCount(); ++i)
            s.instances.push_back(section->GetInstance(i));
    }
    return kept;
}

bool ViewCore::StillHold(const KeptExtents& kept) const
{
    const Drawing& drawing = doc_->GetDrawing();
    const auto sameSection = [&](const ExtentsSection& s, const std::unique_ptr<Section>& section) {
        // Sections are matched by pointer, so a section replaced by a new object fails even if it
        // holds the same content.
        if (s.section != section.get() || s.visible != section->IsVisible()
            || std::ssize(s.instances) != section->GetInstanceCount())
            return false;
        for (int i = 0; i < section->GetInstanceCount(); ++i)
            if (s.instances[static_cast<std::size_t>(i)] != section->GetInstance(i))
                return false;
        return true;
    };
    // std::ranges::equal also fails when the number of sections has changed.
    return kept.figureStamp == display::FigureStamp()
        && kept.nodeGeneration == doc_->GetDrawing().Nodes().Generation()
        && std::ranges::equal(kept.sections, drawing.Sections(), sameSection);
}

void ViewCore::FitFirstPaint(int clientWidth, int clientHeight)
{
    // The exchange empties initialExtents_, so only the first paint can use the kept extents; any
    // later fit asks DocumentExtents again.
    const std::optional<KeptExtents> kept = std::exchange(initialExtents_, std::nullopt);
    const ViewExtents extents = kept && StillHold(*kept) ? kept->extents : DocumentExtents();
    transform_.Fit(clientWidth, clientHeight, extents, DrawContext::GetMirrorFlags());
}

void ViewCore::OnViewSaveZoom(COptions& options) const
{
    options.SaveView(transform_.origin.x, transform_.origin.y, transform_.zoom);
}

bool ViewCore::OnViewLoadZoom()
{
    int x = transform_.origin.x;
    int y = transform_.origin.y;
    double zoom = transform_.zoom;
    if (!options_ || !options_->LoadView(x, y, zoom))
        return false;
    // A damaged profile may hold a zoom that is no scale: taken, it empties
    // the view; the view stays as it is, as with no zoom saved.
    if (!std::isfinite(zoom) || !(zoom > 0.0))
        return false;
    transform_.origin = {x, y};
    // A finite positive zoom is still clamped to the transform's range before use.
    transform_.zoom = ViewTransform::ClampZoom(zoom);
    return true;
}

void ViewCore::SetZoom(double typed, int clientWidth, int clientHeight)
{
    transform_.SetZoomAboutCentre(typed, clientWidth, clientHeight);
}

void ViewCore::SetZoomAndOrigin(double zoom, platform::DevicePoint origin)
{
    transform_.zoom = ViewTransform::ClampZoom(zoom);
    transform_.origin = origin;
}

void ViewCore::OnViewBridges()
{
    showBridges_ = !showBridges_;
    // Turning bridges on turns special line types off; turning bridges off leaves special line
    // types as they are.
    if (showBridges_)
        showSpecial_ = false;
}

void ViewCore::OnViewSpecialLineTypes()
{
    showSpecial_ = !showSpecial_;
    if (showSpecial_)
        showBridges_ = false;
}

int ViewCore::DisplayMode() const
{
    // Bridges win over special line types. With both switches false the mode is Normal.
    if (showBridges_)
        return DisplayMode::WithBridges;
    return showSpecial_ ? DisplayMode::SpecialLineTypes : DisplayMode::Normal;
}

void ViewCore::OnViewMirror(int clientWidth, int clientHeight)
{
    // XOR flips only the X mirror bit and keeps the others. The drawing is then refitted because
    // its image has moved.
    DrawContext::SetMirrorFlags(DrawContext::GetMirrorFlags() ^ DrawContext::MirrorX);
    OnViewCenter(clientWidth, clientHeight);
}

bool ViewCore::IsMirrored()
{
    return (DrawContext::GetMirrorFlags() & DrawContext::MirrorX) != 0;
}

void ViewCore::SetRubberLine(bool on, int x1, int y1, int x2, int y2)
{
    rubberLine_ = on;
    rubber_[0] = x1;
    rubber_[1] = y1;
    rubber_[2] = x2;
    rubber_[3] = y2;
}

void ViewCore::Paint(platform::Device& drawing, platform::Device& overlay, int clientWidth, int clientHeight)
{
    if (!doc_)
        return;
    if (firstPaint_) {
        firstPaint_ = false;
        FitFirstPaint(clientWidth, clientHeight);
    }
    // Without options the background is left as the device holds it.
    if (options_)
        options_->PaintBackground(&drawing, 0, 0, drawing.width(), drawing.height());
    // The gaps of dashed and dotted line types show the drawing under them:
    // in the devices' opaque mode they were filled white, so a dashed
    // perforation read as an unbroken line.
    for (platform::Device* device : {&drawing, &overlay}) {
        (void)device->setBkMode(platform::BackgroundMode::Transparent);
        (void)device->setBkColor(options_ ? static_cast<platform::ColorRef>(options_->GetBackgroundColour()) : 0);
    }

    const int mode = DisplayMode();
    painter_.SetDevices(&drawing, &overlay);
    painter_.SetMapping(transform_.Mapping(DrawContext::GetMirrorFlags()));
    // The figures are brought up to date before the sections are drawn from them.
    UpdateFigures();
    painter_.SetDisplayMode(mode);
    if (background_) {
        // The picture is scaled by the zoom, so a 100-unit-wide picture at zoom 2 takes 200. Its
        // top is placed h above origin.y so that its lower edge sits on the origin's row.
        const int w = platform::toDeviceUnits(background_->width() * transform_.zoom);
        const int h = platform::toDeviceUnits(background_->height() * transform_.zoom);
        drawing.stretchPicture(transform_.origin.x, transform_.origin.y - h, w, h, *background_);
    }

    painter_.DrawOriginMarker();
    painter_.DrawSections();
    if (showNodes_)
        painter_.DrawNodes();
    // The state is taken after the drawing is finished and before the overlay, so PaintOverlay
    // compares against what the drawing device actually shows.
    drawn_ = StateOf(drawing);
    PaintOverlayParts(drawing, overlay);
}

void ViewCore::PaintOverlay(platform::Device& drawing, platform::Device& overlay, int clientWidth, int clientHeight)
{
    // The flag is cleared first, so every way out that does not keep the drawing reports false.
    keptDrawing_ = false;
    if (!doc_)
        return;
    // Nodes drawn on the drawing device are not part of DrawnState, so showing them always forces
    // a whole Paint.
    if (firstPaint_ || showNodes_ || !drawn_) {
        Paint(drawing, overlay, clientWidth, clientHeight);
        return;
    }
    // The figures are updated before the state is taken, in the same order Paint uses before it
    // records drawn_.
    UpdateFigures();
    if (!Same(*drawn_, StateOf(drawing))) {
        Paint(drawing, overlay, clientWidth, clientHeight);
        return;
    }
    keptDrawing_ = true;
    painter_.SetDevices(&drawing, &overlay);
    painter_.SetMapping(transform_.Mapping(DrawContext::GetMirrorFlags()));
    PaintOverlayParts(drawing, overlay);
}

void ViewCore::PaintOverlayParts(platform::Device& drawing, platform::Device& overlay)
{
    // The overlay starts as a copy of the drawing; the rubber line, the highlight and the node are
    // drawn over that copy.
    overlay.bitBlt(0, 0, drawing.width(), drawing.height(), drawing, 0, 0);
    if (rubberLine_)
        painter_.DrawMeasureLine({rubber_[0] / 1000.0, rubber_[1] / 1000.0}, {rubber_[2] / 1000.0, rubber_[3] / 1000.0});
    painter_.DrawHighlighted(doc_->Cursor().element, doc_->Cursor().elementInstance);
    painter_.DrawNodeUnderCursor(overlay);
}

ViewCore::DrawnState ViewCore::StateOf(const platform::Device& drawing)
{
    DrawnState s;
    s.stamp = display::ChangeStamp();
    s.drawing = &drawing;
    s.width = drawing.width();
    s.height = drawing.height();
    s.mirror = DrawContext::GetMirrorFlags();
    s.mapping = transform_.Mapping(s.mirror);
    s.mode = DisplayMode();
    s.background = background_.get();
    s.backgroundColour = options_ ? options_->GetBackgroundColour() : 0;
    s.current = doc_->GetDrawing().GetCurrentSectionIndex();
    for (int i = 0; i < doc_->GetDrawing().GetSectionCount(); ++i) {
        Section& section = *doc_->GetDrawing().GetSection(i);
        // The replicas are recreated before they are read, so the placements compared are the
        // current ones; that is why StateOf is not const.
        section.recreate_replicas();
        const PlacementList& replicas = section.get_surface();
        s.sections.push_back({section.IsVisible(), std::vector<Placement>(replicas.begin(), replicas.end())});
    }
    return s;
}

bool ViewCore::Same(const DrawnState& a, const DrawnState& b)
{
    const auto samePlacement = [](const Placement& p, const Placement& q) {
        // Placements match only on exact equality of every field, the doubles included.
        return p.x == q.x && p.y == q.y && p.cosine == q.cosine && p.sine == q.sine && p.angle == q.angle
            && p.instance == q.instance;
    };
    const auto sameSection = [&](const SectionState& p, const SectionState& q) {
        return p.visible == q.visible && std::ranges::equal(p.replicas, q.replicas, samePlacement);
    };
    const ViewMapping& m = a.mapping;
    const ViewMapping& n = b.mapping;
    return a.stamp == b.stamp && a.drawing == b.drawing && a.width == b.width && a.height == b.height
        && m.scale == n.scale && m.origin == n.origin && m.mirrored == n.mirrored && m.yDown == n.yDown
        && a.mode == b.mode && a.mirror == b.mirror && a.background == b.background
        && a.backgroundColour == b.backgroundColour && a.current == b.current
        && std::ranges::equal(a.sections, b.sections, sameSection);
}

void ViewCore::UpdateFigures()
{
    const int mode = DisplayMode();
    // Nothing is rebuilt while both the figure stamp and the mode stand.
    if (figuresStamp_ == display::FigureStamp() && figuresMode_ == mode)
        return;
    painter_.UpdateFigures(mode);
    figuresStamp_ = display::FigureStamp();
    figuresMode_ = mode;
}

void ViewCore::TrackCursor(platform::DevicePoint pixel)
{
    if (!doc_)
        return;
    CursorRecord& cursor = doc_->Cursor();
    // Pick from the drawing as it is now: a command may have just replaced
    // elements whose figures are not built yet.
    UpdateFigures();
    const int mirror = DrawContext::GetMirrorFlags();
    painter_.SetMapping(transform_.Mapping(mirror));
    // The pixel is turned into a model point under the current mirror, the same mirror the
    // painter's mapping was just set with.
    transform_.ToModel(pixel.x, pixel.y, mirror, cursor.modelX, cursor.modelY);
    cursor.pixelX = pixel.x;
    cursor.pixelY = pixel.y;
    painter_.SetModelPickPoint(die::coord{cursor.modelX, cursor.modelY});
    painter_.PickElement();
    cursor.element = painter_.GetHitElement();
    cursor.elementInstance = painter_.GetHitInstance();
    cursor.elementPlacement = PlacementOf(cursor.elementInstance);
    const ViewPainter::NodeHit node = painter_.NearestNode();
    cursor.node = node.index;
    // A negative node index means no node was found: the point and placement are null and the
    // instance is -1, while nodeX and nodeY are copied from the hit as they stand.
    cursor.nodePoint = node.index >= 0 ? doc_->GetDrawing().Nodes().GetNode(node.index) : nullptr;
    cursor.nodeInstance = node.index >= 0 ? node.instance : -1;
    cursor.nodePlacement = node.index >= 0 ? PlacementOf(node.instance) : nullptr;
    cursor.nodeX = node.at.x;
    cursor.nodeY = node.at.y;
}

const CInstance* ViewCore::PlacementOf(int number) const
{
    const Section* section = doc_ ? doc_->GetDrawing().GetCurrentSection() : nullptr;
    // Number 0 stands for the section's own elements, so only 1 up to one less than the instance
    // count gives a placement.
    if (!section || number <= 0 || number >= section->GetInstanceCount())
        return nullptr;
    return &section->GetInstance(number);
}
