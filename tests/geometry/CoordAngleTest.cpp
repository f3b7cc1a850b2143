/*
 * Tests Angle's normalisation in radians and in degrees, the angle of a vector, and coord's vector
 * operations. It also checks that die::farther answers as comparing two die::distance results
 * does, including near ties and coordinates that are not finite.
 */
#include "geometry/Angle.h"
#include "geometry/Coord.h"

#include "common/GeometryTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

using die::coord;
using geomtest::Near;
using Geom::kHalfPi;
using Geom::kPi;
using Geom::kThreeHalfPi;
using Geom::kTwoPi;

// Infinities and NaN have no place in a turn, so Normalize must send them to 0, and every result
// is checked to lie in [0, 2π).
TEST(Angle, NormalizeBringsIntoOneTurn)
{
    struct Case {
        double in;
        double out;
    };
    const Case cases[] = {
        {kTwoPi, 0.0},
        {-0.5, kTwoPi - 0.5},
        {0.0, 0.0},
        {7.0, 7.0 - kTwoPi},
        {-3.0 * kTwoPi - 1.0, kTwoPi - 1.0},
        {-1e-17, 0.0},  // rounds to 2π on the way up, then down to 0
        {1e9 + 0.25, std::fmod(1e9 + 0.25, kTwoPi)},
        {std::numeric_limits<double>::infinity(), 0.0},
        {-std::numeric_limits<double>::infinity(), 0.0},
        {std::numeric_limits<double>::quiet_NaN(), 0.0},
    };
    for (const Case& c : cases) {
        Angle a(c.in);
        a.Normalize();
        // The tolerance allows for rounding in the expected values, but the range checks below are
        // exact, so -1e-17 must not come back as 2π.
        EXPECT_NEAR(a.Radians(), c.out, 1e-9) << "from " << c.in;
        EXPECT_GE(a.Radians(), 0.0);
        EXPECT_LT(a.Radians(), kTwoPi);
    }
}

TEST(Angle, NormalizeDegreesTakesOneRemainder)
{
    struct Case {
        double in;
        double out;
    };
    const Case cases[] = {
        {0.0, 0.0},
        {540.0, 180.0},
        {360.0, 0.0},
        {-90.0, 270.0},
        {-1e-14, 0.0}, // rounds up to 360
        {1e300, std::fmod(1e300, 360.0)}, // adding turns one by one would never end
        {std::numeric_limits<double>::infinity(), 0.0},
        {std::numeric_limits<double>::quiet_NaN(), 0.0},
    };
    for (const Case& c : cases) {
        const double out = Angle::NormalizeDegrees(c.in);
        // Unlike the radian test this asks for exact equality, so 540 must give 180 and 1e300 the
        // very remainder std::fmod gives.
        EXPECT_EQ(out, c.out) << "from " << c.in;
        EXPECT_GE(out, 0.0);
        EXPECT_LT(out, 360.0);
    }
}

TEST(Angle, FromVectorCoversTheAxesAndTheZeroVector)
{
    struct Case {
        coord v;
        double out;
    };
    const Case cases[] = {
        {{0, 0}, 0.0},          {{0, 2}, kHalfPi},          {{0, -2}, kThreeHalfPi},
        {{3, 0}, 0.0},          {{-3, 0}, kPi},             {{1, 1}, kPi / 4},
        {{1, -1}, kTwoPi - kPi / 4}, {{-1, -1}, kPi + kPi / 4},
    };
    // Angles run counter-clockwise from +x within one turn, so (1, -1) gives 2π − π/4, and the
    // zero vector gives 0.
    for (const Case& c : cases)
        EXPECT_NEAR(Angle().FromVector(c.v), c.out, 1e-12) << c.v.x << ", " << c.v.y;
}

TEST(Coord, VectorOperations)
{
    EXPECT_TRUE(Near(coord().FromPolar(Angle(kHalfPi), 2.0), {0, 2}, 1e-12));
    EXPECT_TRUE(Near(coord(3, 4).Normalized(), {0.6, 0.8}, 1e-12));
    EXPECT_EQ(coord(0, 0).Normalized(), coord(0, 0));
    // A negative length turns the vector round: (3, 4) has length 5, so scaling to -10 doubles it
    // and flips it to (-6, -8).
    EXPECT_TRUE(Near(coord(3, 4).WithLength(-10), {-6, -8}, 1e-12));
    EXPECT_EQ(coord(0, 0).WithLength(5), coord(0, 0));
    // Turning (2, 1) by a quarter turn with the unit point of π/2.
    const coord unit = coord().FromPolar(Angle(kHalfPi), 1.0);
    // As a complex product (2 + i)(0 + i) = -1 + 2i, the point turned a quarter turn
    // counter-clockwise.
    EXPECT_TRUE(Near(coord(2, 1).ComplexProduct(unit), {-1, 2}, 1e-12));
}

// farther tells what comparing the two distances tells, on points from far
// apart to within a rounding step of a tie, and with coordinates that are
// not finite.
TEST(Coord, FartherComparesAsTheDistancesDo)
{
    std::mt19937 engine(31);
    std::uniform_real_distribution<double> at(-1000.0, 1000.0);
    std::uniform_int_distribution<int> scale(-12, 3);
    for (int round = 0; round < 200000; ++round) {
        const coord p{at(engine), at(engine)};
        // reach runs from 1e-12 to 1000, so the two points lie anywhere from far from p to within
        // rounding of it.
        const double reach = std::pow(10.0, scale(engine));
        const coord a{p.x + reach * at(engine) / 1000.0, p.y + reach * at(engine) / 1000.0};
        coord b{p.x + reach * at(engine) / 1000.0, p.y + reach * at(engine) / 1000.0};
        // Here b is a turned a quarter turn about p, with its y offset scaled by 1 − 1e-15, 1 or 1
        // + 1e-15 as round % 3 is 0, 1 or 2, giving exact or near ties.
        if (round % 4 == 0) // b as far as a, give or take a rounding step
            b = {p.x + (p.y - a.y), p.y + (a.x - p.x) * (1.0 + 1e-15 * (round % 3 - 1))};
        // Asking both ways round means a tie must give false in each order.
        ASSERT_EQ(die::farther(a, b, p), die::distance(a, p) > die::distance(b, p)) << "round " << round;
        ASSERT_EQ(die::farther(b, a, p), die::distance(b, p) > die::distance(a, p)) << "round " << round;
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const coord& odd : {coord{nan, 0.0}, coord{0.0, nan}, coord{inf, 0.0}, coord{inf, nan}, coord{-inf, 5.0}}) {
        const coord p{1.0, 2.0};
        const coord q{4.0, 6.0};
        EXPECT_EQ(die::farther(odd, q, p), die::distance(odd, p) > die::distance(q, p));
        EXPECT_EQ(die::farther(q, odd, p), die::distance(q, p) > die::distance(odd, p));
        EXPECT_EQ(die::farther(q, p, odd), die::distance(q, odd) > die::distance(p, odd));
    }
}
