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
    if (!std::isfinite(v))
        return std::nullopt;
    const double t = std::trunc(v);
    if (t < -2147483648.0 || t > 2147483647.0)
        return std::nullopt;
    return static_cast<int32_t>(t);
}

} // namespace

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
    std::uniform_real_distribution<double> any(-3e9, 3e9);
    for (int i = 0; i < 100'000; ++i) {
        const double v = any(random);
        ASSERT_EQ(nodeunits::TruncateMicrometres(v), Plain(v)) << v;
    }
}
