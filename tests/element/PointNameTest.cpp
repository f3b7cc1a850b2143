/*
 * Checks the fixed six-decimal writer behind point names against std::to_chars, first on chosen
 * values and then on a million random ones, and then checks that IsPointNameAt accepts exactly the
 * UTF-16 bytes PointName writes for a position in whole micrometres. Reference and Fast each write
 * into a local buffer and keep the text up to the returned end pointer, so their outputs compare
 * as plain strings. The recogniser is probed with positions one micrometre off and with names that
 * spell the same value some other way.
 */
#include "element/PointName.h"
#include "platform/FixedSix.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

std::string Reference(double v)
{
    // 400 bytes hold any double in fixed notation: the largest, near 1.8e308, takes 309 integer
    // digits plus sign, point and six decimals, 317 characters.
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
    // Values that round to zero keep their minus sign, as -0.0 and -1e-9 show; 2147483.647 is
    // INT32_MAX micrometres written in millimetres.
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
    // Compared with the reference rather than a literal, since its exact digits run long.
    EXPECT_EQ(Fast(1e300), Reference(1e300)); // beyond exact millionths
    // PointName writes x and y with six decimals each and joins them with a semicolon.
    EXPECT_EQ(nodenames::PointName(10.5, -3.25), QStringLiteral("10.500000;-3.250000"));
}

TEST(PointName, MatchesTheGeneralConversionOnRandomValues)
{
    std::mt19937_64 random(35);
    std::uniform_int_distribution<int64_t> micrometres(-2'147'483'647, 2'147'483'647);
    std::uniform_real_distribution<double> any(-5e9, 5e9);
    std::uniform_int_distribution<int> exponent(-30, 40);
    for (int i = 0; i < 200'000; ++i) {
        // Whole micrometres across the int32 range, written as millimetres with three decimals,
        // the values names are made from.
        const double snapped = static_cast<double>(micrometres(random)) / 1000.0;
        // A fraction below one in size, scaled by 2^-30 to 2^40, so that very small and very large
        // magnitudes are covered.
        const double scaled = std::ldexp(any(random) / 5e9, exponent(random));
        // An odd count of 2^-7 is an odd number of 7812.5 millionths, so it lies exactly halfway
        // between two millionths; dividing and multiplying by 15625 may move it by a rounding
        // step, which gives ties and their neighbours.
        const double tie = std::ldexp(static_cast<double>(micrometres(random) | 1), -7) / 15625.0 * 15625.0;
        // nextafter toward zero gives the double one step inside a whole-micrometre value; ASSERT
        // stops at the first mismatch out of the million.
        for (double v : {snapped, any(random), scaled, tie, std::nextafter(snapped, 0.0)})
            ASSERT_EQ(Fast(v), Reference(v)) << v;
    }
}

// A name is recognised as the one of a position in whole micrometres exactly
// when it is what PointName writes for it, and written as PointName writes it.
TEST(PointName, IsPointNameAtKnowsTheNameOfEveryMicrometrePosition)
{
    // Lays the name's UTF-16 code units out as raw bytes, two per character in host order, the
    // form IsPointNameAt reads.
    auto utf16 = [](const QString& name) {
        return QByteArray(reinterpret_cast<const char*>(name.utf16()), name.size() * 2);
    };
    std::mt19937 random(7);
    std::uniform_int_distribution<int32_t> any(INT32_MIN, INT32_MAX);
    std::uniform_int_distribution<int32_t> near(-3000, 3000);
    // Zero, the thousand boundaries where the integer part changes, and both int32 ends, then wide
    // random values alternating with values within 3 mm of zero.
    std::vector<int32_t> values = {0, 1, -1, 999, -999, 1000, -1000, 1001, -1001, INT32_MAX, INT32_MIN};
    for (int i = 0; i < 20000; ++i)
        values.push_back(i % 2 == 0 ? any(random) : near(random));
    // Consecutive values form the pairs, so most values serve once as x and once as y.
    for (size_t i = 0; i + 1 < values.size(); ++i) {
        const int32_t x = values[i];
        const int32_t y = values[i + 1];
        const QByteArray name = utf16(nodenames::PointName(x / 1000.0, y / 1000.0));
        ASSERT_TRUE(nodenames::IsPointNameAt(name, x, y)) << x << " " << y;
        // PointNameBytes must build the very same bytes straight from the integers.
        ASSERT_EQ(nodenames::PointNameBytes(x, y).View().toByteArray(), name) << x << " " << y;
        // A position one micrometre off in x or in y must not match; at INT32_MAX and INT32_MIN
        // the step goes inward, so it cannot overflow.
        EXPECT_FALSE(nodenames::IsPointNameAt(name, x == INT32_MAX ? x - 1 : x + 1, y)) << x << " " << y;
        EXPECT_FALSE(nodenames::IsPointNameAt(name, x, y == INT32_MIN ? y + 1 : y - 1)) << x << " " << y;
    }
    // Only the exact text of the origin's name is expected to match; a minus zero, a trailing
    // space, short decimals, an empty name or a comma separator must not.
    for (const char* other : {"-0.000000;0.000000", "0.000000;0.000000 ", "0.0;0.0", "", "0.000000,0.000000"})
        EXPECT_EQ(nodenames::IsPointNameAt(utf16(QString::fromLatin1(other)), 0, 0),
                  QString::fromLatin1(other) == QStringLiteral("0.000000;0.000000"))
            << other;
    EXPECT_TRUE(nodenames::IsPointNameAt(utf16(QStringLiteral("0.000000;0.000000")), 0, 0));
    // Names that spell the right value otherwise than PointName does, or
    // hold characters beyond ASCII whose low byte is a digit.
    struct Miss {
        QString name;
        int32_t x, y;
    };
    // A single NUL character, used below both as a trailing character and in place of the
    // semicolon.
    const QString nul(QChar(0));
    // Each name spells or nearly spells the given position, but not as PointName writes it;
    // INT32_MIN's name needs a minus sign, and the low byte of U+0131, 0x31, is the ASCII digit 1.
    for (const Miss& m : {Miss{QStringLiteral("01.000000;0.000000"), 1000, 0},
                          Miss{QStringLiteral("+1.000000;0.000000"), 1000, 0},
                          Miss{QStringLiteral("1.000000;-0.000000"), 1000, 0},
                          Miss{QStringLiteral("1.00000;0.000000"), 1000, 0},
                          Miss{QStringLiteral("1.0000000;0.000000"), 1000, 0},
                          Miss{QStringLiteral("1.000001;0.000000"), 1000, 0},
                          Miss{QStringLiteral(".000000;0.000000"), 0, 0},
                          Miss{QStringLiteral("2147483.648000;0.000000"), INT32_MIN, 0},
                          Miss{QStringLiteral("12147483.647000;0.000000"), INT32_MAX, 0},
                          Miss{QStringLiteral("1.000000;0.000000") + nul, 1000, 0},
                          Miss{QStringLiteral("1.000000") + nul + QStringLiteral("0.000000"), 1000, 0},
                          Miss{QString(QChar(0x0131)) + QStringLiteral(".000000;0.000000"), 1000, 0}})
        EXPECT_FALSE(nodenames::IsPointNameAt(utf16(m.name), m.x, m.y)) << m.name.toStdString();
    // A name of an odd number of bytes is no text at all.
    EXPECT_FALSE(nodenames::IsPointNameAt(utf16(QStringLiteral("1.000000;0.000000")).chopped(1), 1000, 0));
}
