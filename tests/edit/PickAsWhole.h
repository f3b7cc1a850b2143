#pragma once
// Outline by Click builds only the graph of what lies near the point: the
// contour it picks there must be the one the whole layer's graph picks,
// segment for segment, bit for bit (with placements, every instance
// placement fed).
#include "element/OutlineBuilder.h"

#include <gtest/gtest.h>

namespace edittest {

// The pick at the point against the whole graph built already
// (CollectContours, taken all, with the same placements), for many clicks
// on one large layer.
inline void ExpectPickAs(const OutlineBuilder& built, OutlineSource& source, const die::coord& p,
                         bool placements = false)
{
    SCOPED_TRACE(testing::Message() << "click at " << p.x << ", " << p.y << (placements ? " with placements" : ""));
    OutlineBuilder whole = built;
    const bool expected = whole.PickContourAt(p.x, p.y);
    OutlineBuilder near(&source);
    near.SetTakeAll(true);
    near.SetUsePlacements(placements);
    ASSERT_EQ(near.CollectContourAt(-1, p.x, p.y), expected);
    if (!expected)
        return;
    whole.ApplyContour();
    near.ApplyContour();
    ASSERT_EQ(near.Count(), whole.Count());
    for (int s = 0; s < whole.Count(); ++s) {
        EXPECT_EQ(near.GetSegment(s).from, whole.GetSegment(s).from) << s;
        EXPECT_EQ(near.GetSegment(s).to, whole.GetSegment(s).to) << s;
        EXPECT_EQ(near.GetSegment(s).sourceSlot, whole.GetSegment(s).sourceSlot) << s;
    }
}

inline void ExpectPickAsWhole(OutlineSource& source, const die::coord& p, bool placements = false)
{
    OutlineBuilder whole(&source);
    whole.SetTakeAll(true);
    whole.SetUsePlacements(placements);
    whole.CollectContours(-1);
    ExpectPickAs(whole, source, p, placements);
}

} // namespace edittest
