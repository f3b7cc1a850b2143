#pragma once
// Outlines (Outline.cpp, OutlineOffset.cpp, OutlineCorners.cpp, OutlineRoom.cpp) and what
// feeds an outline builder from a section (SectionOutline.cpp).
//
// What feeds an outline builder from a section: every element in slot order
// (once, or once per instance placement when the builder asks for it), arcs
// as 20 chords per full turn; each segment learns the slot it came from. On
// demand it feeds the elements near a box, found in the section's outline
// index.
#include "element/OutlineBuilder.h"
#include "section/OutlineIndex.h"

#include <vector>

class Section;
class UndoTransaction;

// The rectangle of the user's last box selection; an outline over instance
// placements takes only segments with an end inside it while it is valid.
struct OutlineClipWindow {
    BoundingBox box;
    bool valid = false;
};

// What the edge dialog hands to edit::DoOutline and DoOutlineByPoint:
// the distance (negative moves a simple closed figure's rule outwards), the
// line type followed (-1 all), the new rule's line type, the corner radius
// (0 none) and the two options.
struct OutlineSettings {
    double distance = 10.0;
    int lineTypeFilter = -1;
    int newLineType = 1;
    double filletRadius = 0.0;
    bool resolveCrossings = true;
    bool usePlacements = false;
    friend bool operator==(const OutlineSettings&, const OutlineSettings&) = default;
};

class SectionOutline : public OutlineSource {
public:
    explicit SectionOutline(Section& section) : section_(section) {}
    void FeedOutline(OutlineBuilder& builder, int lineTypeFilter) override;
    // On demand, through the section's outline index (OutlineIndex).
    bool FeedsNear() const override { return true; }
    bool NearIsReady() const override;
    void StartNear(BoundingBox& reach, bool& allFinite) override;
    void FeedNear(OutlineBuilder& builder, int lineTypeFilter, const BoundingBox& box) override;
    void ForEachNearBox(const std::function<void(const BoundingBox&)>& each) override;

    static constexpr double kChordsPerTurn = OutlineIndex::kChordsPerTurn;

private:
    void FeedElement(OutlineBuilder& builder, int slot, int lineTypeFilter);

    Section& section_;
    std::vector<int> near_;
};

namespace edit {

constexpr int kTextOutline = 188;

// A closed rule of the new line type at the distance beside the contour
// of the selected elements (of the filter's line type, −1 any) at their
// rightmost point: inside a simple figure for a positive distance,
// outside it for a negative one (outside the outer boundary of a figure
// with inner rules for a positive one). Corners are trimmed, rounded by
// a fillet radius above 0, self-crossings cut when asked; with
// placements every instance is fed and the rule is not instanced (nor is
// a rule round rules that are all not instanced themselves).
// Everything is made in the transaction passed in (the user's outline is
// one step of its own, kTextOutline); what a build that failed part-way
// made stays in it. 0.0 when made (or, without create, when there is a
// contour to outline), −1.0 when nothing was found or made, as for a
// figure with no room for the distance inwards (its rule would come out
// inside out or as a doubled line).
double DoOutline(Section& section, double distance, int lineTypeFilter, int newLineType, double filletRadius,
                 bool resolveCrossings, bool create, bool usePlacements, const OutlineClipWindow& window,
                 UndoTransaction& tx);
// The same around the smallest closed contour of all the layer's elements
// that encloses (x, y): inside it for a positive distance.
double DoOutlineByPoint(Section& section, double distance, int lineTypeFilter, int newLineType, double filletRadius,
                        bool resolveCrossings, bool create, bool usePlacements, double x, double y,
                        UndoTransaction& tx);

} // namespace edit
