// The contour at the rightmost end of a die whose copies touch, found from
// what lies along its outside (OutlineBuilder::CollectOutside).
#include "element/OutlineBuilder.h"

#include "element/OutlineCutters.h"
#include "element/OutlineSegmentGrid.h"
#include "element/OutlineTiles.h"

#include <numeric>
#include <vector>

namespace {

// The side (mm) of the band's tiles, and the most tiles over everything.
constexpr double kOutsideTile = 25.0;
constexpr std::size_t kMostOutsideTiles = std::size_t{1} << 22;

} // namespace

bool OutlineBuilder::CollectOutside(int lineTypeFilter, std::size_t offeredCount)
{
    BoundingBox all;
    if (!StartFed(all) || all.IsEmpty())
        return false;
    OutlineTiles tiles(all, kOutsideTile, kMostOutsideTiles);
    tiles.HoldOuterBand([&](const std::function<void(const BoundingBox&)>& fill) { source_->ForEachNearBox(fill); });
    const auto feed = [&](const BoundingBox& box) { source_->FeedNear(*this, lineTypeFilter, box); };
    std::vector<int> members;
    for (;;) {
        // What was fed for a smaller band stays; the source feeds what the
        // tiles added bring.
        tiles.ForEachRun(feed);
        if (2 * static_cast<std::size_t>(Count()) > offeredCount)
            return false;
        // Every segment that may cut one the band meets, and so on: too
        // many of those, and only the whole graph has the same pieces.
        const std::size_t most = outlinecuts::MostCutters(static_cast<std::size_t>(Count()));
        if (!CloseUnderCuts([&](const BoundingBox& b) { return tiles.Meets(b); },
                            [&](const BoundingBox&, std::size_t taken) { return taken <= most; }, feed, members))
            return false;
        members.resize(segments_.size());
        std::iota(members.begin(), members.end(), 0);
        outlinegrid::InFeedOrder(segments_, members);
        const Region holds = [&](const BoundingBox& b) { return tiles.Holds(b); };
        OutlineBuilder look = GroupGraph(members, &holds);
        // The walks FindContour takes, watched, and then undone.
        std::vector<char> excluded;
        excluded.reserve(look.segments_.size());
        for (const Segment& s : look.segments_)
            excluded.push_back(s.excluded ? 1 : 0);
        Watch watch;
        (void)look.FindContourWatched(1, &watch);
        look.contours_.Clear();
        for (std::size_t s = 0; s < excluded.size(); ++s)
            look.segments_[s].excluded = excluded[s] != 0;
        if (!watch.opens.empty()) {
            const std::size_t held = tiles.Held();
            for (const int k : watch.opens) {
                const Segment& open = look.GetSegment(k);
                tiles.HoldAround(ReachBox(open.from, open.to), 1);
            }
            if (tiles.Held() == held)
                return false; // reaches past every tile: cannot happen
            continue;
        }
        if (!watch.ownerMet || watch.strayed)
            return false;
        segments_ = std::move(look.segments_);
        return true;
    }
}
