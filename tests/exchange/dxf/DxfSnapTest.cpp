#include "exchange/dxf/DxfSnap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace {

// The rule written with the library's rounding: the micrometre nearest to v,
// then the double whose truncated micrometres are that one.
double Plain(double v)
{
    const double micrometres = std::round(v * 1000.0);
    double snapped = micrometres / 1000.0;
    for (int i = 0; i < 4 && std::trunc(snapped * 1000.0) != micrometres; ++i)
        snapped = std::nextafter(snapped, micrometres > 0.0 ? 1e300 : -1e300);
    return snapped;
}

bool SameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

TEST(DxfSnap, GivesTheLibraryRoundingBitForBit)
{
    const double cases[] = {0.0, -0.0, -0.0003, 0.0003, 0.0005, -0.0005, 0.0015, -0.0025, 29.9999999999,
                            -29.9999999999, 12.3455, -12.3455, 1e6, -1e6, 999999.9995, 1e13, -1e13, 1e300,
                            std::nan(""), HUGE_VAL, -HUGE_VAL};
    for (double v : cases)
        EXPECT_TRUE(SameBits(dxfsnap::Snap(v), Plain(v))) << v;
    EXPECT_TRUE(std::signbit(dxfsnap::Snap(-0.0003))); // a zero keeps its sign
    std::mt19937_64 random(121);
    std::uniform_real_distribution<double> any(-1e6, 1e6);
    std::uniform_int_distribution<int64_t> halves(-2'000'000'000, 2'000'000'000);
    for (int i = 0; i < 200'000; ++i) {
        const double tie = (static_cast<double>(halves(random)) + 0.5) / 1000.0;
        for (double v : {any(random), tie, any(random) * 1e-6, std::nextafter(tie, 0.0)})
            ASSERT_TRUE(SameBits(dxfsnap::Snap(v), Plain(v))) << v;
    }
}

TEST(DxfSnap, MemoGivesWhatSnapGivesForValuesMetAgain)
{
    // Values that repeat, zeros of both signs (the table starts as +0) and
    // many more values than the table keeps, so that entries are replaced
    // and values come back after their entry went.
    dxfsnap::Memo memo;
    std::vector<double> values = {0.0, -0.0, 0.0, -0.0003, 29.9999999999, 0.0, 12.3455, -12.3455, 12.3455};
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> any(-1e6, 1e6);
    for (int i = 0; i < 300; ++i)
        values.push_back(any(random));
    for (int round = 0; round < 3; ++round) {
        for (double v : values)
            ASSERT_TRUE(SameBits(memo(v), dxfsnap::Snap(v))) << v;
    }
}
