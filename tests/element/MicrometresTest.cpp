/*
 * Checks nodeunits::ToMicrometres and nodeunits::TruncateMicrometres against the reference
 * functions Rounded and Plain, which are written out in this file. Both reference functions return
 * an empty optional for non-finite input or for a result outside int32. Each test compares
 * hand-picked edge values first, then a seeded random sweep.
 */
#include "element/Micrometres.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <random>

namespace {

// The rule written out: truncate towards zero, keep what an int32 holds.
std::optional<int32_t> Plain(double v)
{
    // NaN and infinities are handled here, since comparing NaN against the bounds below would be
    // false and let it through.
    if (!std::isfinite(v))
        return std::nullopt;
    const double t = std::trunc(v);
    // t is already whole, so 2147483647.9 becomes 2147483647 and passes, while 2147483648.0 is
    // rejected.
    if (t < -2147483648.0 || t > 2147483647.0)
        return std::nullopt;
    return static_cast<int32_t>(t);
}

// Millimetres times 1000, rounded half away from zero (std::round), kept
// where an int32 holds it.
std::optional<int32_t> Rounded(double mm)
{
    const double r = std::round(mm * 1000.0);
    // The isfinite check catches overflow of mm * 1000 (1e300 times 1000 is infinity) as well as
    // NaN input.
    if (!std::isfinite(r) || r < -2147483648.0 || r > 2147483647.0)
        return std::nullopt;
    return static_cast<int32_t>(r);
}

} // namespace

TEST(Micrometres, RoundsHalvesAwayFromZeroWithinTheInt32Range)
{
    const double inf = std::numeric_limits<double>::infinity();
    // This is the largest double below 0.5, which std::round takes to 0.
    const double justBelowHalf = std::nextafter(0.5, 0.0);
    // The pairs around 2147483.6475 and -2147483.6485 probe where the scaled, rounded value
    // crosses the int32 limits.
    const double edges[] = {0.0, -0.0, 0.0005, -0.0005, 0.0015, -0.0015, justBelowHalf / 1000.0,
                            -justBelowHalf / 1000.0, 0.30999999999999994, 1.001, -1.001, 2147483.6474999,
                            2147483.6475, -2147483.6484999, -2147483.6485, inf, -inf, std::nan(""), 1e300};
    for (double v : edges)
        EXPECT_EQ(nodeunits::ToMicrometres(v), Rounded(v)) << v;
    // Whole micrometres and halves as millimetres, and values at random.
    for (int32_t um = -3000; um <= 3000; ++um) {
        // ASSERT stops at the first mismatch, so one fault doesn't report thousands of failures.
        ASSERT_EQ(nodeunits::ToMicrometres(um / 1000.0), Rounded(um / 1000.0)) << um;
        ASSERT_EQ(nodeunits::ToMicrometres((um + 0.5) / 1000.0), Rounded((um + 0.5) / 1000.0)) << um;
    }
    // The fixed seed gives the same values every run, so a failure reproduces.
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> any(-3e6, 3e6);
    for (int i = 0; i < 100'000; ++i) {
        const double v = any(random);
        ASSERT_EQ(nodeunits::ToMicrometres(v), Rounded(v)) << v;
    }
}

TEST(Micrometres, TruncatesTowardsZeroWithinTheInt32Range)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double edges[] = {0.0, -0.0, 0.9999, -0.9999, 29999.99999, -29999.99999,
                            2147483647.0, 2147483647.9, 2147483648.0, std::nextafter(2147483648.0, 0.0),
                            -2147483648.0, -2147483648.9, -2147483649.0, std::nextafter(-2147483649.0, 0.0),
                            inf, -inf, std::nan(""), 1e300, -1e300};
    for (double v : edges)
        EXPECT_EQ(nodeunits::TruncateMicrometres(v), Plain(v)) << v;
    std::mt19937_64 random(7);
    // The span exceeds int32 on both sides, so both in-range and rejected values are sampled.
    std::uniform_real_distribution<double> any(-3e9, 3e9);
    for (int i = 0; i < 100'000; ++i) {
        const double v = any(random);
        ASSERT_EQ(nodeunits::TruncateMicrometres(v), Plain(v)) << v;
    }
}
