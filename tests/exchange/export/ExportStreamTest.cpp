#include "exchange/export/ExportStream.h"

#include "platform/CFormat.h"
#include "platform/TextFile.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

using Export::ExportStream;

// The bytes the writers gave before they streamed: printf text, each "\n"
// as CR LF, one byte of Windows-1252 a character.
QByteArray Expected(const QString& text)
{
    QString lines = text;
    lines.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return platform::encodeWindows1252(lines);
}

// "%.<decimals>f" of the value as the writers printed it before.
QByteArray Printed(double value, int decimals)
{
    return Expected(platform::cformat(QStringLiteral("%.%1f").arg(decimals).toLatin1().constData(), value));
}

TEST(ExportStream, NumbersAsPrintfWritesThem)
{
    const double numbers[] = {0.0, -0.0, 1.0, -1e-9, 0.0000005, 0.0000015, 123.4567894, -98765.4321, 1e20, 1e300,
                              -std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min(),
                              std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    for (const double v : numbers) {
        ExportStream out;
        out.Fixed(v).Put(' ').Fixed(v, 5).Put(' ').Fixed(v, 0);
        EXPECT_EQ(out.Bytes(), Expected(platform::cformat("%f %.5f %.0f", v, v, v))) << v;
    }
    // Halves, exact and nearly, and places of every size at every precision.
    const struct {
        double value;
        int decimals;
    } halves[] = {{0.5, 0}, {1.5, 0}, {2.5, 0}, {-2.5, 0}, {0.125, 2}, {0.375, 2}, {1.0000005, 6}, {2.0000005, 6},
                  {123.4565, 3}, {-0.0000005, 6}, {8589.9345675, 6}, {1e9 + 0.5, 0}};
    for (const auto& h : halves) {
        ExportStream out;
        out.Fixed(h.value, h.decimals);
        EXPECT_EQ(out.Bytes(), Printed(h.value, h.decimals)) << h.value << " " << h.decimals;
    }
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> exponent(-12.0, 12.0);
    std::uniform_int_distribution<int> decimals(0, 12);
    for (int i = 0; i < 20000; ++i) {
        const double v = std::pow(10.0, exponent(random)) * (i % 2 ? -1.0 : 1.0);
        const int d = i % 3 == 0 ? 6 : decimals(random);
        ExportStream out;
        out.Fixed(v, d);
        ASSERT_EQ(out.Bytes(), Printed(v, d)) << v << " " << d;
    }
    const long long integers[] = {0, -1, 7, 2147483647, -2147483648LL, std::numeric_limits<long long>::max(),
                                  std::numeric_limits<long long>::min()};
    for (const long long v : integers) {
        ExportStream out;
        out.Int(v);
        EXPECT_EQ(out.Bytes(), Expected(platform::cformat("%d", v))) << v;
    }
}

// Whole numbers at each change in their count of digits, as integers and as
// the whole part of a place, also where rounding carries into a new digit.
TEST(ExportStream, NumbersAtEveryDigitCount)
{
    long long power = 1;
    for (int digits = 0; digits <= 12; ++digits, power *= 10) {
        for (const long long whole : {power - 1, power, power + 1, -(power - 1), -power}) {
            ExportStream out;
            out.Int(whole);
            EXPECT_EQ(out.Bytes(), Expected(platform::cformat("%d", whole))) << whole;
            const double sign = whole < 0 ? -1.0 : 1.0;
            for (const double place : {static_cast<double>(whole), whole + sign * 0.25, whole - sign * 0.0000004,
                                       whole + sign * 0.9999996, whole + sign * 0.49}) {
                for (int decimals = 0; decimals <= 9; ++decimals) {
                    ExportStream fixed;
                    fixed.Fixed(place, decimals);
                    EXPECT_EQ(fixed.Bytes(), Printed(place, decimals)) << place << " " << decimals;
                }
            }
        }
    }
}

TEST(ExportStream, FieldsTextAndLineEnds)
{
    ExportStream out;
    out.Fields(',', "L", 1.5f, std::int16_t{2}, 0, QStringLiteral("T\u00e4\n\u20ac\u4e00")).Put("]\n");
    EXPECT_EQ(out.Bytes(), QByteArray("L,1.500000,2,0,T\xe4\r\n\x80?]\r\n"));

    // Numbers and words alone are written in one piece: the same bytes.
    ExportStream numbers;
    numbers.Fields(',', "P", -0.0, -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(),
                   std::int64_t{-12}, 1e300, "e\nf");
    EXPECT_EQ(numbers.Bytes(), "P,-0.000000,-inf,nan,-12," + Printed(1e300, 6) + ",e\r\nf");
}

// A line of numbers repeats values written shortly before (a rule's start
// is the last one's end): a value met again, or one whose kept neighbour
// shares its place in the memory of recent values, is written as printf
// writes it; zero and minus zero stay apart.
TEST(ExportStream, FieldsOfValuesMetAgainAsPrintfWritesThem)
{
    ExportStream signs;
    signs.Fields(',', 0.0, -0.0, 0.0, -0.0, 1e-7, -1e-7, 1e-7);
    EXPECT_EQ(signs.Bytes(), "0.000000,-0.000000,0.000000,-0.000000,0.000000,-0.000000,0.000000");

    // A pool of places (long ones among them) drawn many times, in lines of
    // four, against the same fields printed one by one.
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> place(-2000.0, 2000.0);
    std::vector<double> pool{0.0, -0.0, 1e20, -1e19, 123456789012.5, 0.0000005, 2.5, 2.0000005};
    while (pool.size() < 300)
        pool.push_back(place(random));
    std::uniform_int_distribution<std::size_t> pick(0, pool.size() - 1);
    ExportStream out;
    QString printed;
    for (int line = 0; line < 5000; ++line) {
        const double a = pool[pick(random)], b = pool[pick(random)], c = pool[pick(random)], d = pool[pick(random)];
        out.Fields(',', "L", a, b, 7, c, d).Put('\n');
        printed += platform::cformat("L,%f,%f,7,%f,%f\n", a, b, c, d);
    }
    EXPECT_EQ(out.Bytes(), Expected(printed));
}

// An output many times the buffer's size reaches the device whole and in
// order, as it does in memory, the disk asked to write it back every few
// megabytes on the way.
TEST(ExportStream, LargeOutputToADevice)
{
    QString reference;
    ExportStream kept;
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("big.cf2")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ExportStream streamed(file);
    for (int i = 0; i < 150000; ++i) {
        const double x = i * 0.37 - 1000.0;
        reference += platform::cformat("L,%f,%d,0,%f\n", x, i, -x);
        kept.Fields(',', "L", x, i, 0, -x).Put('\n');
        streamed.Fields(',', "L", x, i, 0, -x).Put('\n');
    }
    ASSERT_TRUE(streamed.Finish());
    file.close();
    const QByteArray expected = Expected(reference);
    ASSERT_GT(expected.size(), 5'000'000);
    EXPECT_EQ(kept.Bytes(), expected);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), expected);
}

TEST(ExportStream, FailedWriteIsReported)
{
    QBuffer closed; // never opened: every write fails
    ExportStream out(closed);
    out.Put("SP1;");
    EXPECT_FALSE(out.Finish());
}

} // namespace

// The places of a sheet many metres across, up to a kilometre, at and near
// the halves of a micrometre where the fast way must give way.
TEST(ExportStream, PlacesOfALargeSheetAsPrintfWritesThem)
{
    const double places[] = {8589.9345675, 8589.9345685, 18500.0000005, -14849.9999995, 99999.9999995,
                             123456.7890125, 1099511.6277755, 1099511.6277765, 1099511.627776, 1099511.6277775};
    for (const double v : places) {
        ExportStream out;
        out.Fixed(v).Put(' ').Fixed(v, 5).Put(' ').Fixed(v, 3);
        EXPECT_EQ(out.Bytes(), Expected(platform::cformat("%f %.5f %.3f", v, v, v))) << v;
    }
    // Whole micrometres and the halves between them, and places of any value.
    std::mt19937_64 random(11);
    std::uniform_int_distribution<long long> micrometres(-1200000000000LL, 1200000000000LL);
    std::uniform_real_distribution<double> anywhere(-1.2e6, 1.2e6);
    for (int i = 0; i < 30000; ++i) {
        const long long m = micrometres(random);
        const double v = i % 3 == 0 ? static_cast<double>(m) / 1e6
                                    : (i % 3 == 1 ? (static_cast<double>(m) + 0.5) / 1e6 : anywhere(random));
        ExportStream out;
        out.Fixed(v);
        ASSERT_EQ(out.Bytes(), Printed(v, 6)) << v;
    }
}
