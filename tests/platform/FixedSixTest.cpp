// Six decimals as std::to_chars writes them in fixed notation: the same
// characters for every double, ties at the seventh decimal included.
#include "platform/FixedSix.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <random>
#include <string>

namespace {

std::string Library(double v)
{
    std::array<char, 400> buf{};
    const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::fixed, 6);
    return {buf.data(), r.ptr};
}

std::string Ours(double v)
{
    std::array<char, 400> buf{};
    const auto r = platform::toCharsFixedSix(buf.data(), buf.data() + buf.size(), v);
    EXPECT_EQ(r.ec, std::errc{});
    return {buf.data(), r.ptr};
}

TEST(FixedSix, WritesWhatTheLibraryWrites)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double v;
        const char* text;
    };
    const Case cases[] = {
        {0.0, "0.000000"},
        {-0.0, "-0.000000"},
        {1.0 / 128, "0.007812"},      // a tie, rounded to the even digit
        {3.0 / 128, "0.023438"},      // a tie, rounded up to the even digit
        {-3.0 / 128, "-0.023438"},
        {123.456789, "123.456789"},
        {-0.0000004, "-0.000000"},
        {0.0000005, "0.000000"},      // just below the tie in binary
        {999999999999.9999, "999999999999.999878"},
        {std::numeric_limits<double>::denorm_min(), "0.000000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Ours(c.v), c.text) << c.v;
        EXPECT_EQ(Ours(c.v), Library(c.v)) << c.v;
    }
    for (double v : {1e12, -1e12, 1e300, inf, -inf, std::numeric_limits<double>::quiet_NaN()})
        EXPECT_EQ(Ours(v), Library(v));
}

TEST(FixedSix, RandomNumbersAndTiesMatchTheLibrary)
{
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::uniform_int_distribution<int> power(-12, 13);
    std::uniform_int_distribution<std::int64_t> whole(-(std::int64_t{1} << 40), std::int64_t{1} << 40);
    std::uniform_int_distribution<int> shift(1, 60);
    for (int i = 0; i < 200000; ++i) {
        const double scaled = unit(random) * std::pow(10.0, power(random));
        // Multiples of a power of two lie on ties at the seventh decimal often.
        const double dyadic = std::ldexp(static_cast<double>(whole(random)), -shift(random));
        ASSERT_EQ(Ours(scaled), Library(scaled)) << scaled;
        ASSERT_EQ(Ours(dyadic), Library(dyadic)) << dyadic;
    }
}

TEST(FixedSix, AShortRangeGetsWhatTheLibraryGivesIt)
{
    std::array<char, 8> buf{};
    const auto r = platform::toCharsFixedSix(buf.data(), buf.data() + buf.size(), 12345.5);
    EXPECT_EQ(r.ec, std::errc::value_too_large);
}

} // namespace
