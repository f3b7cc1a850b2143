#include "exchange/hpgl/HpglReader.h"

#include <QFile>

#include <cmath>
#include <map>
#include <numbers>

#include <gtest/gtest.h>

namespace {

struct Expected {
    double x1, y1, x2, y2;
    std::optional<int32_t> pen;
};

std::vector<hpgl::Line> Read(QByteArrayView bytes)
{
    std::vector<hpgl::Line> lines;
    QString error;
    EXPECT_TRUE(hpgl::HpglReader::Read(bytes, lines, &error)) << error.toStdString();
    return lines;
}

void ExpectLines(const std::vector<hpgl::Line>& lines, const std::vector<Expected>& expected)
{
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(lines[i].start.x, expected[i].x1);
        EXPECT_DOUBLE_EQ(lines[i].start.y, expected[i].y1);
        EXPECT_DOUBLE_EQ(lines[i].end.x, expected[i].x2);
        EXPECT_DOUBLE_EQ(lines[i].end.y, expected[i].y2);
        EXPECT_EQ(lines[i].pen, expected[i].pen);
    }
}

TEST(HpglReader, ReadsTheFixture)
{
    QFile file(QStringLiteral(MORVEK_TEST_DATA_DIR "/hpgl/square.plt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ExpectLines(Read(file.readAll()), {{0, 0, 100, 0, 1}, {100, 0, 100, 100, 1}, {100, 100, 1.025, -1.025, 2}});
}

TEST(HpglReader, CommandsUnitsAndPens)
{
    const std::optional<int32_t> none;
    const struct {
        const char* name;
        QByteArray file;
        std::vector<Expected> lines;
    } cases[] = {
        {"pen down draws each absolute move", "PU;PA0,0;PD;PA4000,0,4000,4000;PU;\n",
         {{0, 0, 100, 0, none}, {100, 0, 100, 100, none}}},
        // 40 units a millimetre, not rounded to whole millimetres.
        {"units", "PD;PA41,-41;PA-20,6;\n", {{0, 0, 1.025, -1.025, none}, {1.025, -1.025, -0.5, 0.15, none}}},
        {"pen up moves without drawing", "PA400,0;PD;PA400,400;\n", {{10, 0, 10, 10, none}}},
        {"pen selects the line type", "PD;PA40,0;SP3;PA80,0;SP;PA120,0;\n",
         {{0, 0, 1, 0, none}, {1, 0, 2, 0, 3}, {2, 0, 3, 0, 0}}},
        // Pen up and down move through the coordinates they are given.
        {"pen down moves through its own coordinates", "PD1000,1000;PA40,0;\n",
         {{0, 0, 25, 25, none}, {25, 25, 1, 0, none}}},
        // The last command counts without a line end after it.
        {"no final line end", "PD;PA40,0", {{0, 0, 1, 0, none}}},
        // A carriage return alone ends a line and takes nothing after it.
        {"carriage returns", "PD;PA40,0;\rPA80,0;\r\nPA120,0;\n",
         {{0, 0, 1, 0, none}, {1, 0, 2, 0, none}, {2, 0, 3, 0, none}}},
        {"a zero byte ends the text", QByteArray("PD;PA40,0;\n\0PA80,0;\n", 21), {{0, 0, 1, 0, none}}},
        {"unpaired last value, spaces, empty pieces", "PD;PA 40 , 0 ,,80;\n", {{0, 0, 1, 0, none}}},
        // PR moves relatively; a letter ends a command's numbers; mnemonics
        // may be lower case.
        {"relative moves, non-numbers, lower case", "IN;PR40,40;PD;PAx,40;pa80,0;\n", {{1, 1, 2, 0, none}}},
        // A label runs to its terminator, whatever it holds.
        {"label text is not read as commands", "LBPD;PA40,0;\x03PA0,0;PD;PA0,40;\n", {{0, 0, 0, 1, none}}},
        {"empty", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectLines(Read(c.file), c.lines);
    }
}

TEST(HpglReader, RefusesAFileOfTooManyLines)
{
    QByteArray file = "PD;PA";
    for (int64_t i = 0; i <= hpgl::kMaxLines; ++i)
        file += i % 2 ? "0,0," : "40,0,";
    std::vector<hpgl::Line> lines;
    QString error;
    EXPECT_FALSE(hpgl::HpglReader::Read(file, lines, &error));
    EXPECT_TRUE(error.contains(QLatin1String("more than 1000000 lines"))) << error.toStdString();
    EXPECT_TRUE(lines.empty());
}

QByteArray Fixture(const char* name)
{
    QFile file(QStringLiteral(MORVEK_TEST_DATA_DIR "/hpgl/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

hpgl::Drawing ReadDrawing(QByteArrayView bytes)
{
    hpgl::Drawing drawing;
    QString error;
    EXPECT_TRUE(hpgl::HpglReader::Read(bytes, drawing, &error)) << error.toStdString();
    return drawing;
}

double ArcLength(const hpgl::Arc& a)
{
    const double r = std::hypot(a.start.x - a.centre.x, a.start.y - a.centre.y);
    if (a.start.x == a.end.x && a.start.y == a.end.y)
        return 2.0 * std::numbers::pi * r;
    double sweep = std::atan2(a.end.y - a.centre.y, a.end.x - a.centre.x)
                   - std::atan2(a.start.y - a.centre.y, a.start.x - a.centre.x);
    if (!a.counterClockwise)
        sweep = -sweep;
    while (sweep <= 0.0)
        sweep += 2.0 * std::numbers::pi;
    return r * sweep;
}

struct PenFigures {
    double length = 0.0; // mm, lines and arcs
    int lines = 0;
    int arcs = 0;
};

std::map<int32_t, PenFigures> ByPen(const hpgl::Drawing& d)
{
    std::map<int32_t, PenFigures> out;
    for (const hpgl::Line& l : d.lines) {
        PenFigures& p = out[l.pen.value_or(-1)];
        p.length += std::hypot(l.end.x - l.start.x, l.end.y - l.start.y);
        ++p.lines;
    }
    for (const hpgl::Arc& a : d.arcs) {
        PenFigures& p = out[a.pen.value_or(-1)];
        p.length += ArcLength(a);
        ++p.arcs;
    }
    return out;
}

// The hand-made plots against the figures worked out by hand in
// tests/data/hpgl/README.md, to 1/40 mm per pen.
TEST(HpglReader, FixturesGiveTheirHandComputedLengths)
{
    const double quarter = 50.0 * std::numbers::pi; // a half circle of 50 mm, a quarter of 100 mm
    const struct {
        const char* file;
        std::map<int32_t, PenFigures> pens;
    } cases[] = {
        {"scaled.plt", {{1, {150.0, 2, 0}}, {2, {50.0 * std::sqrt(2.0), 1, 0}}, {3, {20.0, 1, 0}}, {4, {50.0, 1, 0}},
                        {5, {10.0, 1, 0}}}},
        {"relative.plt", {{1, {40.0, 4, 0}}, {2, {175.0, 2, 0}}, {3, {2.0, 2, 0}}}},
        {"arcs.plt", {{1, {quarter, 0, 1}}, {2, {2.0 * quarter, 0, 1}}, {3, {quarter, 0, 1}}, {4, {quarter, 0, 1}},
                      {5, {300.0, 4, 0}}}},
        {"pcl.plt", {{1, {100.0, 1, 0}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const hpgl::Drawing d = ReadDrawing(Fixture(c.file));
        EXPECT_TRUE(d.skipped.empty()) << hpgl::HpglReader::SkippedText(d).toStdString();
        const std::map<int32_t, PenFigures> pens = ByPen(d);
        ASSERT_EQ(pens.size(), c.pens.size());
        for (const auto& [pen, expected] : c.pens) {
            SCOPED_TRACE(pen);
            ASSERT_TRUE(pens.count(pen));
            EXPECT_NEAR(pens.at(pen).length, expected.length, 1.0 / 40.0);
            EXPECT_EQ(pens.at(pen).lines, expected.lines);
            EXPECT_EQ(pens.at(pen).arcs, expected.arcs);
        }
    }
}

TEST(HpglReader, ArcsRunTheirWayAndCirclesClose)
{
    const hpgl::Drawing d = ReadDrawing(Fixture("arcs.plt"));
    ASSERT_EQ(d.arcs.size(), 4u);
    // AA: counter-clockwise from (100, 0) to (0, 100) about the origin.
    EXPECT_TRUE(d.arcs[0].counterClockwise);
    EXPECT_NEAR(d.arcs[0].end.x, 0.0, 1e-9);
    EXPECT_NEAR(d.arcs[0].end.y, 100.0, 1e-9);
    // CI: a whole circle, start and end the same point.
    EXPECT_EQ(d.arcs[1].start.x, d.arcs[1].end.x);
    EXPECT_EQ(d.arcs[1].start.y, d.arcs[1].end.y);
    // AR with a negative sweep and AT bending right: clockwise about (50, 0).
    for (const size_t i : {2u, 3u}) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(d.arcs[i].counterClockwise);
        EXPECT_NEAR(d.arcs[i].centre.x, 50.0, 1e-9);
        EXPECT_NEAR(d.arcs[i].centre.y, 0.0, 1e-9);
        EXPECT_NEAR(d.arcs[i].end.x, 100.0, 1e-9);
    }
}

TEST(HpglReader, LabelsEndAtTheirTerminator)
{
    const hpgl::Drawing d = ReadDrawing(Fixture("label.plt"));
    ASSERT_EQ(d.labels.size(), 2u);
    EXPECT_EQ(d.labels[0].text, QStringLiteral("HELLO"));
    EXPECT_DOUBLE_EQ(d.labels[0].position.x, 10.0);
    EXPECT_DOUBLE_EQ(d.labels[0].position.y, 10.0);
    EXPECT_DOUBLE_EQ(d.labels[0].angle, 0.0);
    EXPECT_DOUBLE_EQ(d.labels[0].size.x, 3.0); // SI in centimetres: 2 mm wide, a cell of 3 mm
    EXPECT_DOUBLE_EQ(d.labels[0].size.y, 3.0);
    EXPECT_EQ(d.labels[0].pen, 1);
    // The commands after the terminator are read: one line of 10 mm.
    ASSERT_EQ(d.lines.size(), 1u);
    EXPECT_DOUBLE_EQ(d.lines[0].end.x, 10.0);
    // "DT*": the semicolon belongs to the text; DI 0,1 turns it upwards.
    EXPECT_EQ(d.labels[1].text, QStringLiteral("A;B"));
    EXPECT_DOUBLE_EQ(d.labels[1].position.x, 20.0);
    EXPECT_DOUBLE_EQ(d.labels[1].angle, std::numbers::pi / 2);
}

// A file that stops in a move's coordinates, with no ";" or line end after
// them, was likely cut short in its last number ("0,40" of "0,4000"): that
// is told, the figures read as before. One ended after its move is whole.
TEST(HpglReader, AFileEndingInsideAMoveIsTold)
{
    const struct {
        const char* file;
        bool cut;
    } cases[] = {
        {"IN;SP1;PA0,0;PD4000,0,4000,4000,0,40", true},
        {"IN;SP1;PA0,0;PD4000,0,4000,4000,0", true},
        {"IN;SP1;PA0,0;PD4000,0,4000,4000,0,4000;", false},
        {"IN;SP1;PA0,0;PD4000,0,4000,4000,0,4000\n", false},
        {"IN;SP1;PA0,0;PD4000,0;PU", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const hpgl::Drawing d = ReadDrawing(c.file);
        EXPECT_EQ(d.endsInsideCommand, c.cut);
    }
    EXPECT_EQ(ReadDrawing(cases[0].file).lines.size(), 3u);
}

// A cut in any other command's numbers (an arc, a circle, a rectangle, a
// size) is told the same way; each draws what its numbers left give.
TEST(HpglReader, AFileEndingInsideAnyCommandsNumbersIsTold)
{
    const struct {
        const char* file;
        bool cut;
        size_t arcs;
        size_t lines;
    } cases[] = {
        {"IN;SP1;PA4000,0;PD;AA0,0,9", true, 1, 0},   // "AA0,0,90": a 9 degree arc
        {"IN;SP1;PA4000,0;PD;AA0,0,90;", false, 1, 0},
        {"IN;SP1;PA0,0;PD;AR40", true, 0, 0},        // no sweep left: nothing drawn
        {"IN;SP1;PA0,0;CI4", true, 1, 0},             // "CI40": a circle of 0.1 mm
        {"IN;SP1;PA0,0;CI40\n", false, 1, 0},
        {"IN;SP1;PA0,0;AT0,40,40", true, 0, 0},       // no end point's y: nothing drawn
        {"IN;SP1;PA0,0;EA400", true, 0, 0},           // one corner number: left out
        {"IN;SP1;PA0,0;EA400,400", true, 0, 4},
        {"IN;SP1;PA0,0;PD;PA40,0;SI0.2,0.3", true, 0, 1},
        {"IN;SP1;PA0,0;PD;PA40,0;SI0.2,0.3;", false, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const hpgl::Drawing d = ReadDrawing(c.file);
        EXPECT_EQ(d.endsInsideCommand, c.cut);
        EXPECT_EQ(d.arcs.size(), c.arcs);
        EXPECT_EQ(d.lines.size(), c.lines);
    }
    // The cut sweep, by hand: 100 mm about the origin through 9 degrees.
    const hpgl::Drawing d = ReadDrawing(cases[0].file);
    ASSERT_EQ(d.arcs.size(), 1u);
    EXPECT_NEAR(d.arcs[0].end.x, 100.0 * std::cos(std::numbers::pi / 20), 1e-9);
    EXPECT_NEAR(d.arcs[0].end.y, 100.0 * std::sin(std::numbers::pi / 20), 1e-9);
    // The circle cut to "CI4": a radius of 4 units, 0.1 mm, about the pen.
    const hpgl::Drawing circle = ReadDrawing(cases[3].file);
    ASSERT_EQ(circle.arcs.size(), 1u);
    EXPECT_DOUBLE_EQ(circle.arcs[0].start.x, 0.1);
}

TEST(HpglReader, UnknownCommandsAreCountedAndEncodedPolylinesRefused)
{
    const hpgl::Drawing d = ReadDrawing("IN;RO90;BZ0,0,1,1,2,2;RO;PD;PA40,0;LT2;SP99999999999999;PA80,0;");
    EXPECT_EQ(hpgl::HpglReader::SkippedText(d), QStringLiteral("1 BZ, 2 RO")); // LT changes nothing kept
    EXPECT_EQ(d.outOfRange, 2); // the pen number clamped, then refused
    ASSERT_EQ(d.lines.size(), 2u);
    EXPECT_FALSE(d.lines[1].pen.has_value());

    hpgl::Drawing refused;
    QString error;
    EXPECT_FALSE(hpgl::HpglReader::Read("IN;SP1;PD;PA40,0;PE<=?A;", refused, &error));
    EXPECT_TRUE(error.contains(QLatin1String("encoded polylines"))) << error.toStdString();
    EXPECT_TRUE(refused.lines.empty());
}

} // namespace

// A rectangle takes exactly its opposite corner: given otherwise it is left
// out and named by its command. "DT" with mode 0 makes the terminator the
// label's last character; mode 1, or none, leaves it out.
TEST(HpglReader, MalformedRectanglesAreNamedAndPrintedTerminatorsKept)
{
    const hpgl::Drawing d =
        ReadDrawing("IN;PA400,400;RA4000;ER40,40,40;EA;RR40,40;DT*,0;LBA*DT*,1;LBB*DT#;LBC#;DT;LBD\x03;");
    EXPECT_EQ(hpgl::HpglReader::CountsText(d.malformed), QStringLiteral("1 EA, 1 ER, 1 RA"));
    EXPECT_TRUE(d.skipped.empty());
    ASSERT_EQ(d.lines.size(), 4u); // RR's square of 1 mm
    EXPECT_EQ(d.lines[0].start, die::coord(10, 10));
    EXPECT_EQ(d.lines[0].end, die::coord(11, 10));
    ASSERT_EQ(d.labels.size(), 4u);
    const QStringList texts = {d.labels[0].text, d.labels[1].text, d.labels[2].text, d.labels[3].text};
    EXPECT_EQ(texts, QStringList({"A*", "B", "C", "D"}));
}

// An arc's sweep turns in user units, as the plotter (and hp2xx) draws it:
// a scaling that reverses x turns it the other way on the plot, one that
// halves y makes arcs and circles ellipses, drawn as chords of the chord
// angle. By hand: IP 0,0,4000,4000 (P1 at 0, P2 at 100 mm) with SC
// 100,0,0,100 puts user (x, y) at (100 - x, y) mm.
TEST(HpglReader, ArcsTurnInUserUnitsUnderScaling)
{
    // x reversed: about (90, 10) mm from (80, 10) a quarter clockwise on
    // the plot, to (90, 20); the line after it starts there.
    hpgl::Drawing d = ReadDrawing("IN;IP0,0,4000,4000;SC100,0,0,100;PU20,10;PD;AA10,10,90;PR0,0,0,-4;PU;");
    ASSERT_EQ(d.arcs.size(), 1u);
    const hpgl::Arc& a = d.arcs[0];
    EXPECT_FALSE(a.counterClockwise);
    EXPECT_NEAR(a.centre.x, 90.0, 1e-9);
    EXPECT_NEAR(a.start.x, 80.0, 1e-9);
    EXPECT_NEAR(a.end.x, 90.0, 1e-9);
    EXPECT_NEAR(a.end.y, 20.0, 1e-9);
    ASSERT_EQ(d.lines.size(), 1u);
    EXPECT_NEAR(d.lines[0].start.y, 20.0, 1e-9);
    EXPECT_NEAR(d.lines[0].end.y, 16.0, 1e-9);

    // y halved (SC 0,100,0,200): a user unit is 1 mm across, 0.5 mm up.
    // AA about user (10, 0) from (20, 0) through 90 degrees ends at user
    // (10, 10), (10, 5) mm: 18 chords of 5 degrees on the ellipse of 10 by
    // 5 mm about (10, 0). CI 10 at user (20, 20), (20, 10) mm, draws that
    // ellipse whole, 72 chords from (30, 10) back to it. AT from user
    // (20, 0) through (10, 10) to (0, 0) is the upper half of the first
    // ellipse: 36 chords over (10, 5) mm.
    d = ReadDrawing("IN;IP0,0,4000,4000;SC0,100,0,200;PU20,0;PD;AA10,0,90;PU20,20;CI10;PU20,0;PD;AT10,10,0,0;");
    EXPECT_TRUE(d.arcs.empty());
    ASSERT_EQ(d.lines.size(), 18u + 72u + 36u);
    EXPECT_NEAR(d.lines[90 + 17].end.x, 10.0, 1e-9);
    EXPECT_NEAR(d.lines[90 + 17].end.y, 5.0, 1e-9);
    EXPECT_NEAR(d.lines.back().end.x, 0.0, 1e-9);
    EXPECT_NEAR(d.lines.back().end.y, 0.0, 1e-9);
    EXPECT_NEAR(d.lines[0].start.x, 20.0, 1e-9);
    EXPECT_NEAR(d.lines[17].end.x, 10.0, 1e-9);
    EXPECT_NEAR(d.lines[17].end.y, 5.0, 1e-9);
    for (size_t i = 0; i < 18; ++i) {
        const double ex = (d.lines[i].end.x - 10.0) / 10.0;
        const double ey = d.lines[i].end.y / 5.0;
        EXPECT_NEAR(ex * ex + ey * ey, 1.0, 1e-9) << i;
    }
    EXPECT_NEAR(d.lines[18].start.x, 30.0, 1e-9);
    EXPECT_NEAR(d.lines[18].start.y, 10.0, 1e-9);
    EXPECT_NEAR(d.lines[18 + 17].end.x, 20.0, 1e-9); // a quarter round: the top
    EXPECT_NEAR(d.lines[18 + 17].end.y, 15.0, 1e-9);
    EXPECT_NEAR(d.lines[89].end.x, 30.0, 1e-9);
    EXPECT_NEAR(d.lines[89].end.y, 10.0, 1e-9);
}
