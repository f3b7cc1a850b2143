#include "geometry/ArcExtremes.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

using die::coord;

namespace {

// An arc counter-clockwise from its end to its start, and its extremes
// worked out by hand.
struct Case {
    const char* name;
    coord centre, start, end;
    double minX, minY, maxX, maxY;
};

// 0.0005 rad past the x axis, within the 0.01 mm the extremes widen an
// arc's ends by at radius 10 (0.001 rad).
const double kPast = 0.0005;

const Case kCases[] = {
    {"a quarter", {0, 0}, {0, 10}, {10, 0}, 0, 0, 10, 10},
    {"three quarters", {0, 0}, {10, 0}, {0, 10}, -10, -10, 10, 10},
    {"a full circle", {2, 3}, {7, 3}, {7, 3}, -3, -2, 7, 8},
    {"the circle's point just past an end counts",
     {0, 0},
     {0, 10},
     {10 * std::cos(kPast), 10 * std::sin(kPast)},
     0,
     10 * std::sin(kPast),
     10,
     10},
};

bool SameBits(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

} // namespace

TEST(ArcExtremes, FoldGivesTheArcsExtremes)
{
    for (const Case& c : kCases) {
        Geom::ArcExtremes x;
        x.Fold(c.start, c.end, c.centre, true);
        EXPECT_NEAR(x.minX, c.minX, 1e-12) << c.name;
        EXPECT_NEAR(x.minY, c.minY, 1e-12) << c.name;
        EXPECT_NEAR(x.maxX, c.maxX, 1e-12) << c.name;
        EXPECT_NEAR(x.maxY, c.maxY, 1e-12) << c.name;
    }
}

// The fold tests the circle's points against one sweep worked out once: it
// must give, to the bit, what each extreme asked on its own gives, as a
// layer's own extents ask them, both as the first element and joined to
// extremes held already.
TEST(ArcExtremes, FoldGivesEachExtremeAsItIsAskedAlone)
{
    const Geom::ArcExtremes held{-1.5, 0.25, 4.0, 9.75};
    for (const Case& c : kCases) {
        for (const bool init : {true, false}) {
            Geom::ArcExtremes x = held;
            x.Fold(c.start, c.end, c.centre, init);
            const double r = die::distance(c.centre, c.start);
            const auto alone = [&](double current, int axis, bool largest) {
                return Geom::ArcExtreme(current, init, c.start, c.end, c.centre, r, axis, largest);
            };
            EXPECT_TRUE(SameBits(x.minX, alone(held.minX, 0, false))) << c.name << init;
            EXPECT_TRUE(SameBits(x.minY, alone(held.minY, 1, false))) << c.name << init;
            EXPECT_TRUE(SameBits(x.maxX, alone(held.maxX, 0, true))) << c.name << init;
            EXPECT_TRUE(SameBits(x.maxY, alone(held.maxY, 1, true))) << c.name << init;
        }
    }
}

// An arc element hands the fold the directions of its ends it worked out
// on recalculating: the fold must then give what it gives working them out.
TEST(ArcExtremes, FoldWithTheEndsDirectionsGivenIsTheSame)
{
    const Geom::ArcExtremes held{-1.5, 0.25, 4.0, 9.75};
    for (const Case& c : kCases) {
        const coord toStart = c.start - c.centre;
        const coord toEnd = c.end - c.centre;
        const Geom::ArcDirections directions{Geom::VectorAngle(toStart.y, toStart.x),
                                             Geom::VectorAngle(toEnd.y, toEnd.x)};
        for (const bool init : {true, false}) {
            Geom::ArcExtremes worked = held;
            worked.Fold(c.start, c.end, c.centre, init);
            Geom::ArcExtremes given = held;
            given.Fold(c.start, c.end, c.centre, init, &directions);
            EXPECT_TRUE(SameBits(given.minX, worked.minX)) << c.name << init;
            EXPECT_TRUE(SameBits(given.minY, worked.minY)) << c.name << init;
            EXPECT_TRUE(SameBits(given.maxX, worked.maxX)) << c.name << init;
            EXPECT_TRUE(SameBits(given.maxY, worked.maxY)) << c.name << init;
        }
    }
}
