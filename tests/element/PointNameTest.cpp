#include "element/PointName.h"
#include "platform/FixedSix.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

namespace {

std::string Reference(double v)
{
    char buf[400];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 6).ptr);
}

std::string Fast(double v)
{
    char buf[400];
    return std::string(buf, platform::toCharsFixedSix(buf, buf + sizeof buf, v).ptr);
}

} // namespace

TEST(PointName, WritesSixDecimalsRoundedHalfToEvenOnTheExactValue)
{
    const struct {
        double v;
        const char* text;
    } cases[] = {
        {0.0, "0.000000"},
        {-0.0, "-0.000000"},
        {-1e-9, "-0.000000"},
        {0.0078125, "0.007812"},   // 2^-7: exactly half a millionth above 7812
        {0.0234375, "0.023438"},   // 3·2^-7: half, rounds to the even 23438
        {29.999, "29.999000"},
        {-12.3456785, "-12.345678"}, // the double lies just below the half
        {1234567.891, "1234567.891000"},
        {2147483.647, "2147483.647000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Fast(c.v), c.text) << c.v;
    EXPECT_EQ(Fast(1e300), Reference(1e300)); // beyond exact millionths
    EXPECT_EQ(nodenames::PointName(10.5, -3.25), QStringLiteral("10.500000;-3.250000"));
}

TEST(PointName, MatchesTheGeneralConversionOnRandomValues)
{
    std::mt19937_64 random(35);
    std::uniform_int_distribution<int64_t> micrometres(-2'147'483'647, 2'147'483'647);
    std::uniform_real_distribution<double> any(-5e9, 5e9);
    std::uniform_int_distribution<int> exponent(-30, 40);
    for (int i = 0; i < 200'000; ++i) {
        const double snapped = static_cast<double>(micrometres(random)) / 1000.0;
        const double scaled = std::ldexp(any(random) / 5e9, exponent(random));
        const double tie = std::ldexp(static_cast<double>(micrometres(random) | 1), -7) / 15625.0 * 15625.0;
        for (double v : {snapped, any(random), scaled, tie, std::nextafter(snapped, 0.0)})
            ASSERT_EQ(Fast(v), Reference(v)) << v;
    }
}
