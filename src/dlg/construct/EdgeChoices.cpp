/*
 * Holds the outline settings from one opening to the next: Open turns them, or defaults at first
 * use, into EdgeFields for the controls, and Accept parses the fields back into OutlineSettings
 * and stores them. The restricted mode forces all line types and every placement on opening, and
 * Accept keeps the stored filter and placement choice so that a later unrestricted opening shows
 * the user's own.
 */
#include "dlg/construct/EdgeChoices.h"

#include "dlg/common/NumberFields.h"

#include <cmath>

namespace dlg {

void EdgeFields::FollowControls()
{
    // The source combo is enabled only while the radios are enabled and all line types is off; the
    // radius edit only with the fillet box on.
    sourceComboEnabled = sourceChoiceEnabled && !allLineTypes;
    radiusEnabled = fillet;
}

EdgeFields EdgeChoices::Open(int currentLineType, bool restricted)
{
    EdgeFields f;
    f.sourceLineType = currentLineType;
    f.outlineLineType = currentLineType;
    if (firstUse_) {
        firstUse_ = false;
        results_ = OutlineSettings{};
        results_.distance = 10.0;
        results_.lineTypeFilter = currentLineType;
        results_.newLineType = currentLineType;
        results_.filletRadius = 0.0;
        results_.resolveCrossings = true;
        results_.usePlacements = false;
    } else {
        // A filter of -1 stands for all line types.
        f.allLineTypes = results_.lineTypeFilter == -1;
        if (!f.allLineTypes)
            f.sourceLineType = results_.lineTypeFilter;
        // The sign becomes the side radio and the text shows the magnitude: -10 gives negativeSide
        // and "10".
        f.negativeSide = results_.distance < 0.0;
        f.distance = NumberText(std::abs(results_.distance));
        f.fillet = results_.filletRadius != 0.0;
        f.radius = NumberText(results_.filletRadius);
        f.resolveCrossings = results_.resolveCrossings;
        f.everyPlacement = results_.usePlacements;
        f.outlineLineType = results_.newLineType;
    }
    restricted_ = restricted;
    if (restricted) {
        f.allLineTypes = true;
        f.sourceChoiceEnabled = false;
        f.everyPlacement = true;
        f.everyPlacementEnabled = false;
    }
    f.FollowControls();
    return f;
}

std::optional<OutlineSettings> EdgeChoices::Accept(const EdgeFields& f)
{
    double distance = 0.0;
    // An unreadable distance, or radius when the fillet is on, returns nothing and leaves results_
    // unchanged.
    if (!ReadNumber(f.distance, distance))
        return std::nullopt;
    double radius = 0.0;
    if (f.fillet && !ReadNumber(f.radius, radius))
        return std::nullopt;
    OutlineSettings r;
    // The negative side forces a negative distance: 5 becomes -5, while -5 typed with the positive
    // side stays -5. A negative radius becomes 0.
    r.distance = f.negativeSide ? -std::abs(distance) : distance;
    r.lineTypeFilter = f.allLineTypes ? -1 : f.sourceLineType;
    r.filletRadius = f.fillet ? std::max(radius, 0.0) : 0.0;
    r.resolveCrossings = f.resolveCrossings;
    // The restricted mode outlines under every placement whatever the box
    // says.
    r.usePlacements = restricted_ || f.everyPlacement;
    r.newLineType = f.outlineLineType;
    const OutlineSettings before = results_;
    results_ = r;
    // The contours and placements the restricted mode forces are not the
    // user's choice: Edge reopens with its own.
    if (restricted_) {
        results_.lineTypeFilter = before.lineTypeFilter;
        results_.usePlacements = before.usePlacements;
    }
    return r;
}

} // namespace dlg
