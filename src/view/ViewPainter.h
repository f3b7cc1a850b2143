#pragma once
// Draws a document's sections, nodes and markers on a device and finds the
// element under the cursor. The view sets scale, origin, mirror state and
// display mode before every paint; the figures come from the elements'
// display lists, the pens from the line-type table installed for the display
// lists (DisplayList::GetLinetypeTable).
//
// Paint order: DrawOriginMarker, DrawSections (every visible section, the
// current one last, each element once and once per replica unless it is not
// instanced), DrawNodes when nodes are shown; then on the overlay the measure
// line, the highlighted element and the node under the cursor.
// Picking: SetPickPoint, PickElement (the nearest figure of the current
// section within 15 pixels, replicas included), GetHitElement/GetHitInstance.
#include "view/FigurePainter.h"
#include "view/SectionFigures.h"
#include "geometry/BoundingBox.h"
#include "geometry/BoxGrid.h"
#include "geometry/Coord.h"

#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

class CElement;
class CMorvekDoc;
class DisplayList;
class LinetypeTable;
class Section;
struct DisplayFigure;
struct Placement;

namespace platform {
class Device;
}

class ViewPainter {
public:
    static constexpr int kPickPixels = 15;
    static constexpr int kNodePixels = 5;

    // Marker shapes of DrawMarker.
    enum Shape : int {
        Square = 0, Diamond = 1, Triangle = 2, Circle = 3, FilledSquare = 4, Disc = 5,
        Octagon = 6, Plus = 7, TickedCircle = 8, CrossedCircle = 9, SmallDisc = 10
    };

    ViewPainter() = default;

    void SetDocument(CMorvekDoc* doc)
    {
        doc_ = doc;
        nodeHit_ = NodeHit{};
        sectionFigures_.clear();
    }
    // The drawing buffer and the overlay the transient marks go on.
    void SetDevices(platform::Device* main, platform::Device* overlay);
    void SetScale(double pixelsPerMm) { mapping_.scale = pixelsPerMm; }
    void SetOrigin(platform::DevicePoint origin) { mapping_.origin = origin; }
    // Also sets both devices' arc direction (ArcDirectionFor).
    void SetMirrored(bool mirrored);
    // Scale, origin and both mirrors at once (ViewTransform::Mapping); a
    // mapping equal to the one set changes nothing.
    void SetMapping(const ViewMapping& mapping);
    void SetDisplayMode(int mode) { mode_ = mode; }
    // Whether DrawSections draws selected elements with the "selected" pen
    // (the screen) or with their own line type's pens like the rest (paper).
    void SetSelectionShown(bool shown) { selectionShown_ = shown; }
    const ViewMapping& Mapping() const { return mapping_; }

    // Every element's display list rebuilt where stale and put out in the
    // mode, and the figures of each visible section copied in the same walk
    // (what DrawSections draws next); the view calls it when a figure
    // changed. With visibleBorders, each visible section's borders as
    // Section::GetBorders(true, true, false) gives them are put there (in
    // section order), taken along the same walk.
    void UpdateFigures(int mode, std::vector<SectionBorders>* visibleBorders = nullptr);

    void DrawOriginMarker();
    void DrawSections();
    void DrawNodes();
    // The element's figures on the overlay with the highlight pen, where the
    // copy of the instance shows (0 the element itself, else the current
    // section's replica of that number, as GetHitInstance gives it); nothing
    // for null or for a replica the section no longer has.
    void DrawHighlighted(CElement* element, int instance);
    // The current section's selected elements (their own figures, not their
    // replicas) on the overlay with the highlight pen, moved by the
    // placement: where a transform of the selection would take them.
    void DrawSelectionPlaced(const Placement& placement);
    void DrawMeasureLine(const die::coord& from, const die::coord& to);
    void DrawMovingNodeMarker(const die::coord& at);
    // The node nearest the pick point within 5 pixels, at its own position
    // or at a replica position of the current section (the first found wins
    // a tie); every node of the table counts, in use or not.
    struct NodeHit {
        int index = -1;
        die::coord own;
        int instance = 0; // 0 its own position, else the replica's instance
        die::coord at;    // where it was found
    };
    // The search runs once per pick point (the view's cursor tracking) in a
    // grid of the node positions, built again when a node changes; the hit is
    // kept for DrawNodeUnderCursor until the pick point changes.
    NodeHit NearestNode();
    // The same search by looking at every node.
    NodeHit NearestNodeByScan();
    // Marks the node NearestNode last found on the device: a square for an
    // absolute node, a circle and a triangle at its first reference for a
    // parametric one, and a diamond where it was found in a replica.
    void DrawNodeUnderCursor(platform::Device& dc);
    // One marker of the shape around the device image of the model point,
    // with the device's pen and brush; unknown shapes draw nothing.
    void DrawMarker(platform::Device& dc, const die::coord& at, int shape) const;

    // Picking (ViewPick.cpp). The pick point is a model point: the view
    // converts the cursor pixel once (ViewTransform::ToModel) and hands it in.
    void SetModelPickPoint(const die::coord& model)
    {
        pick_ = model;
        nodeHit_ = NodeHit{};
    }
    // The model point of a device pixel under the painter's mapping; nothing
    // while the scale is 0.
    void SetPickPoint(platform::DevicePoint pixel);
    const die::coord& GetPickPoint() const { return pick_; }
    // Searches a grid of the current section's figures, built again when an
    // element or the section changes (display/DisplayStamp.h).
    void PickElement();
    // The same pick by looking at every figure: what PickElement must find.
    void PickElementByScan();
    CElement* GetHitElement() const { return noHit_ ? nullptr : hit_.element; }
    // −1 no hit, 0 the element itself, else the replica's instance number.
    int GetHitInstance() const;
    // The hit figure's segment and the vector from the pick point to its
    // nearest point (world orientation).
    int GetHitSegment() const { return hit_.segment; }
    const die::coord& GetHitVector() const { return hit_.toNearest; }

private:
    struct Hit {
        CElement* element = nullptr;
        const DisplayFigure* figure = nullptr;
        int segment = -1;
        int instance = -1; // 0 the element itself
        die::coord toNearest;
    };

    void DrawSection(Section& section, bool current, LinetypeTable& linetypes);
    void DrawFigure(FigurePainter& painter, const SectionFigure& figure, std::span<const KeptOutputNode> output,
                    const Section& section, LinetypeTable* ownPens);
    // The section's figures as drawn, copied again when the figure stamp
    // moved, their selection taken again when only the change stamp moved.
    const SectionFigures& FiguresOf(Section& section);
    // The element's own display list, made (without telling the views) when
    // its figures were copied without one (SectionFigures).
    const DisplayList& ListOf(CElement& element) const;
    // Makes the figure's pen current (its line type, "selected", or the
    // pattern pens of display mode 2) and selects it; the line-type table is
    // asked only when the line type or the selection differs from the last
    // figure's.
    void SelectFigurePen(LinetypeTable& pens, int lineType, bool selected);
    // The model window the main device shows, grown by kCullMargin pixels,
    // in the world frame and in the frame of each of the section's replicas.
    void PrepareWindows(const Section& section);
    // Starts a pick: no hit, the tolerance of the scale; false when nothing
    // can be picked.
    bool BeginPick();
    // The figure grid of the current section up to date.
    void UpdateFigureGrid(Section& section);
    void UpdateNodeGrid();
    // The tries of a pick within reach of the pick point, for a grid of boxes
    // in their own frame that are also shown at placements: (entry, 0) for
    // the entries near it, (entry, k) for those near it taken back through
    // the k-th placement; sorted by entry, then frame, the order of a plain
    // scan. The windows are a little wider than reach, so that rounding
    // never loses a box on the edge.
    void QueryFrames(const spatial::BoxGrid<int>& grid, double reach, const PlacementList* placements,
                     std::vector<std::pair<int, int>>& out);
    void PickFigure(CElement* element, const DisplayFigure& figure, const Placement* replica);
    void PickPath(CElement* element, const DisplayFigure& figure, const Placement* replica, const die::coord& p);
    void PickArc(CElement* element, const DisplayFigure& figure, const Placement* replica, const die::coord& p);
    void Record(CElement* element, const DisplayFigure& figure, int segment, const Placement* replica,
                const die::coord& p, const die::coord& nearest, double distance2);

    // Pixels beyond the device edge that a figure's box may lie and still be
    // drawn: room for the widest pens.
    static constexpr int kCullMargin = 8;

    CMorvekDoc* doc_ = nullptr;
    platform::Device* main_ = nullptr;
    bool selectionShown_ = true;
    // PrepareWindows: [0] the world window, then one per replica.
    std::vector<BoundingBox> windows_;
    // FiguresOf: the figures of each section drawn, with the figure stamp
    // they were copied at and the change stamp their selection was taken at.
    struct SectionCopy {
        const Section* section = nullptr;
        std::uint64_t figureStamp = 0;
        std::uint64_t stamp = 0;
        std::unique_ptr<SectionFigures> figures;
    };
    std::vector<SectionCopy> sectionFigures_;
    // The line type and selection whose pen SelectFigurePen made current;
    // line type −1 none.
    int penLineType_ = -1;
    bool penSelected_ = false;
    platform::Device* overlay_ = nullptr;
    ViewMapping mapping_{0.0, {}, false};
    int mode_ = 0;

    die::coord pick_;
    NodeHit nodeHit_;
    // The pick's figure grid over the drawn boxes of the current section's
    // copied figures (FiguresOf), by their place there, and the build of
    // the copy it was made from (SectionFigures::Generation).
    const SectionFigures* gridFigures_ = nullptr;
    std::uint64_t gridGeneration_ = 0;
    spatial::BoxGrid<int> figureGrid_;
    // The node grid: the node table's generation, the figure stamp and the
    // node count it was built for, every node's own position.
    std::uint64_t nodeGridGeneration_ = 0;
    std::uint64_t nodeGridStamp_ = 0;
    int nodeGridCount_ = -1;
    const void* nodeGridTable_ = nullptr;
    std::vector<BoundingBox> nodeBoxes_;
    spatial::BoxGrid<int> nodeGrid_;
    std::vector<int> found_; // QueryFrames' scratch
    double tolerance_ = 0.0;
    double best_ = 0.0;
    bool noHit_ = true;
    Hit hit_;
};
