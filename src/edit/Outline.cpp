// The outline operations: a closed rule at a distance beside a figure.
#include "edit/Outline.h"

#include "section/Section.h"

#include "element/Element.h"
#include "edit/OutlineOffset.h"
#include "section/UndoTransaction.h"
#include "edit/Outline.h"
#include "support/Log.h"

#include <cmath>

namespace {

constexpr double kMade = 0.0;
constexpr double kFailed = -1.0;

} // namespace

namespace edit {

double DoOutline(Section& section, double distance, int lineTypeFilter, int newLineType, double filletRadius,
                 bool resolveCrossings, bool create, bool usePlacements, const OutlineClipWindow& window,
                 UndoTransaction& tx)
{
    Log::TheLog().Write("Section::DoOutline( double ...)", Log::Section);
    // The outline makes and trims its elements many times over: the views
    // learn of it once.
    const ElementChangeBatch batch;
    SectionOutline source(section);
    OutlineBuilder builder(&source);
    builder.SetUsePlacements(usePlacements);
    // The window applies only with placements.
    if (usePlacements && window.valid)
        builder.SetClipWindow(window.box);
    // Only the groups of segments at the rightmost point get a graph.
    if (builder.CollectRightmostContours(lineTypeFilter) == 0)
        return kFailed;
    if (!create)
        return kMade;
    const int side = distance < 0.0 ? 1 : 2;
    OutlineOffset offset(section, builder, newLineType, tx);
    const bool made = offset.BuildOutline(side, std::abs(distance), resolveCrossings, filletRadius);
    return made ? kMade : kFailed;
}

double DoOutlineByPoint(Section& section, double distance, int lineTypeFilter, int newLineType, double filletRadius,
                        bool resolveCrossings, bool create, bool usePlacements, double x, double y, UndoTransaction& tx)
{
    Log::TheLog().Write("Section::DoOutlineByPoint( double ...)", Log::Section);
    const ElementChangeBatch batch;
    SectionOutline source(section);
    OutlineBuilder builder(&source);
    builder.SetUsePlacements(usePlacements);
    builder.SetTakeAll(true);
    if (!create)
        return builder.CollectContours(lineTypeFilter) == 0 ? kFailed : kMade;
    // Only the contour around the point is built, not the whole layer's graph.
    if (!builder.CollectContourAt(lineTypeFilter, x, y))
        return kFailed;
    OutlineOffset offset(section, builder, newLineType, tx);
    const bool made = offset.BuildAroundPicked(distance, resolveCrossings, filletRadius);
    return made ? kMade : kFailed;
}

} // namespace edit
