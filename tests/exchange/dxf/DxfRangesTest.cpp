// A text whose ENTITIES section is parsed in ranges side by side reads as
// when it is parsed in one go: every record with every field, the layer
// names, the reports, the units and the first error with its line.
#include "exchange/dxf/DxfReader.h"

#include "DxfRecordingSink.h"

#include <QFile>

#include <gtest/gtest.h>

using dxftest::Fixture;
using dxftest::Num;

namespace {

QString Point(const die::coord& p)
{
    return Num(p.x) + QLatin1Char(' ') + Num(p.y);
}

// Every record of the block as a row, its layer by name.
QStringList Rows(const DxfBlock& b)
{
    // The first row holds the block's name, layer and base. The second holds its layer names
    // joined in stored order, or an empty string when there are none. A read in ranges must
    // therefore meet the names in the same order as a read in one go.
    QStringList rows{b.name + QLatin1Char('|') + b.layer + QLatin1Char('|') + Point(b.base),
                     b.layerNames.empty() ? QString() : QStringList(b.layerNames.begin(), b.layerNames.end()).join(',')};
    for (const dxf::Line& l : b.lines)
        rows << QStringLiteral("L %1 %2 %3").arg(Point(l.start), Point(l.end), b.LayerName(l.layer));
    for (const dxf::Text& t : b.texts)
        rows << QStringLiteral("T %1 %2 %3 %4 %5 %6")
                    .arg(t.text, Point(t.at), Num(t.height), Num(t.angle), b.LayerName(t.layer))
                    .arg(t.mirrored);
    for (const dxf::Polyline& p : b.polylines) {
        QString row = QStringLiteral("P %1 %2 %3").arg(b.LayerName(p.layer)).arg(p.flags).arg(p.count);
        // Vertices gives this polyline's run out of the block's shared vertex list. Listing them
        // shows a run that is cut short or shifted where a range boundary fell.
        for (const dxf::Vertex& v : b.Vertices(p))
            row += QLatin1Char(' ') + Point(v.at) + QLatin1Char('/') + Num(v.bulge);
        rows << row;
    }
    for (const dxf::Circle& c : b.circles)
        rows << QStringLiteral("C %1 %2 %3").arg(Point(c.centre), Num(c.radius), b.LayerName(c.layer));
    for (const dxf::Arc& a : b.arcs)
        rows << QStringLiteral("A %1 %2 %3 %4 %5")
                    .arg(Point(a.centre), Num(a.radius), Num(a.startAngle), Num(a.endAngle), b.LayerName(a.layer));
    // The five strings fill %1 to %5 in one call, the two counts take %6 and %7, and the spacings
    // fill %8 and %9.
    for (const dxf::Insert& i : b.inserts)
        rows << QStringLiteral("I %1 %2 %3 %4 %5 %6 %7 %8 %9")
                    .arg(i.name, Point(i.at), Num(i.scaleX), Num(i.scaleY), Num(i.angle))
                    .arg(i.columns)
                    .arg(i.rows)
                    .arg(Num(i.columnSpacing), Num(i.rowSpacing));
    for (const dxf::Point& p : b.points)
        rows << QStringLiteral("O %1 %2").arg(Point(p.at), b.LayerName(p.layer));
    for (const dxf::Ellipse& e : b.ellipses)
        rows << QStringLiteral("E %1 %2 %3 %4 %5 %6 %7")
                    .arg(Point(e.centre), Point(e.major), Num(e.ratio), Num(e.startParameter), Num(e.endParameter),
                         b.LayerName(e.layer))
                    .arg(e.flipped);
    // Only the sizes of the knot, control, weight and fit lists are compared, not their values.
    for (const dxf::Spline& s : b.splines)
        rows << QStringLiteral("S %1 %2 %3 %4 %5 %6 %7")
                    .arg(b.LayerName(s.layer))
                    .arg(s.flags)
                    .arg(s.degree)
                    .arg(s.knots.size())
                    .arg(s.controls.size())
                    .arg(s.weights.size())
                    .arg(s.fits.size());
    return rows;
}

// All a read gives, as rows.
QStringList Outcome(const QByteArray& text, qsizetype rangeBytes)
{
    DxfReader reader;
    // The range size is set before Read, since it decides how Read splits the ENTITIES section.
    reader.SetRangeBytes(rangeBytes);
    const bool read = reader.Read(text);
    // The read flag, units, first error and both reports come first, so a difference there shows
    // even when every figure agrees.
    QStringList rows{QStringLiteral("read %1 units %2").arg(read).arg(reader.Units()), reader.Error(),
                     reader.SkippedReport(), reader.TiltedReport()};
    rows << Rows(reader.ModelSpace());
    for (const DxfBlock& b : reader.Blocks())
        rows << Rows(b);
    return rows;
}

// Model space of many small entities, each kind, layer and report spread
// over the whole section, so that every range holds some.
QByteArray Entities(int copies)
{
    QByteArray out;
    for (int i = 0; i < copies; ++i) {
        const QByteArray n = QByteArray::number(i);
        // For example, i = 13 gives 91 % 5 + 1 = 2, so "L2". The i / 10 term brings new names in
        // later copies, up to L9 for 60 copies, so some names are first met in late ranges.
        const QByteArray layer = "L" + QByteArray::number((i * 7) % 5 + i / 10);
        out += "  0\r\nLINE\r\n  8\r\n" + layer + "\r\n 10\r\n" + n + "\r\n 20\r\n1.5\r\n 11\r\n-" + n + "\r\n 21\r\n2\r\n";
        out += "  0\r\nLWPOLYLINE\r\n  8\r\n" + layer + "\r\n 70\r\n1\r\n 10\r\n0\r\n 20\r\n" + n
               + "\r\n 42\r\n0.5\r\n 10\r\n3\r\n 20\r\n4\r\n";
        // A POLYLINE, its two VERTEX records and SEQEND form a sequence that a range boundary may
        // split.
        out += "  0\r\nPOLYLINE\r\n  8\r\nP\r\n  0\r\nVERTEX\r\n 10\r\n" + n + "\r\n 20\r\n0\r\n  0\r\nVERTEX\r\n 10\r\n1\r\n"
               " 20\r\n1\r\n  0\r\nSEQEND\r\n";
        // Every third copy adds an arc whose extrusion is off the z axis, which feeds the tilted
        // report.
        if (i % 3 == 0)
            out += "  0\r\nARC\r\n 10\r\n1\r\n 20\r\n2\r\n 40\r\n3\r\n 50\r\n10\r\n 51\r\n80\r\n210\r\n0.5\r\n220\r\n0\r\n"
                   "230\r\n0.8\r\n";
        if (i % 4 == 1)
            out += "  0\r\nCIRCLE\r\n  8\r\nINK\r\n 10\r\n" + n + "\r\n 20\r\n1\r\n 40\r\n2\r\n230\r\n-1\r\n";
        // The kinds HATCH0 to HATCH6, none of which is read, appear in a varying order for the
        // skipped report to count.
        if (i % 5 == 2)
            out += "  0\r\nHATCH" + QByteArray::number(i % 7) + "\r\n  8\r\nX\r\n";
        // The text's value line is "  0", which looks like a group code to a range that starts on
        // it.
        if (i % 6 == 3)
            out += "  0\r\nTEXT\r\n  8\r\nT\r\n  1\r\n  0\r\n 10\r\n1\r\n 20\r\n2\r\n 40\r\n2.5\r\n";
        // This line has only an x, of 2e12, an outlying value that every split must treat alike.
        if (i % 7 == 4)
            out += "  0\r\nLINE\r\n 10\r\n2e12\r\n";
        if (i % 8 == 5)
            out += "  0\r\nINSERT\r\n  2\r\nB\r\n 10\r\n" + n + "\r\n 41\r\n2\r\n";
    }
    return out;
}

QByteArray Section(const char* name, const QByteArray& body)
{
    return "  0\r\nSECTION\r\n  2\r\n" + QByteArray(name) + "\r\n" + body + "  0\r\nENDSEC\r\n";
}

// The units are 1 here, while another case adds a header with 6, so the units row shows which
// header's value stands.
const QByteArray kHeader = Section("HEADER", "  9\r\n$INSUNITS\r\n 70\r\n1\r\n");
const QByteArray kBlocks = Section("BLOCKS", "  0\r\nBLOCK\r\n  2\r\nB\r\n  8\r\n0\r\n 10\r\n1\r\n 20\r\n1\r\n"
                                             "  0\r\nLINE\r\n  8\r\nP\r\n 10\r\n0\r\n 20\r\n0\r\n 11\r\n5\r\n 21\r\n5\r\n"
                                             "  0\r\nENDBLK\r\n");

} // namespace

TEST(DxfRanges, EveryTextReadsInRangesAsInOneGo)
{
    const QByteArray entities = Entities(60);
    QByteArray damaged = entities;
    // The read fails here, so the first error and its line number must come out the same from
    // every range size.
    damaged.insert(damaged.size() * 2 / 3, " 10\r\nabc\r\n"); // a pair after the last of an entity
    QByteArray misaligned = entities;
    // A text's value "0" before a keyword where a group code belongs: a
    // range may start at the value, and the reading stops at the keyword.
    misaligned.insert(misaligned.indexOf("  0\r\nLINE", misaligned.size() / 2), "  0\r\nTEXT\r\n  1\r\n  0\r\nLINE\r\n");
    QByteArray blankCode = entities;
    // An empty line stands where a group code belongs, with ARC as its value, before a LINE in the
    // second half.
    blankCode.insert(blankCode.indexOf("  0\r\nLINE", blankCode.size() / 2), "\r\nARC\r\n");
    struct Case {
        const char* what;
        QByteArray text;
    };
    const Case cases[] = {
        {"blocks, then entities", kHeader + kBlocks + Section("ENTITIES", entities) + "  0\r\nEOF\r\n\r\n \r\n"},
        {"entities, then blocks and a header",
         Section("ENTITIES", entities) + kBlocks + kHeader + Section("OBJECTS", "  0\r\nLINE\r\n") + "  0\r\nEOF\r\n"},
        {"two entities sections", Section("ENTITIES", entities) + Section("ENTITIES", entities.left(2000))},
        {"a header and blocks between entities sections",
         Section("ENTITIES", entities) + Section("HEADER", "  9\r\n$INSUNITS\r\n 70\r\n6\r\n") + kBlocks
             + Section("ENTITIES", entities) + kHeader},
        {"a number that is none", kBlocks + Section("ENTITIES", damaged)},
        {"a keyword for a group code", Section("ENTITIES", misaligned)},
        {"a blank group code", Section("ENTITIES", blankCode)},
        {"ends inside its entities", Section("ENTITIES", entities).chopped(15)},
        {"ends after a group code", kBlocks + Section("ENTITIES", entities).chopped(13)},
        {"no entities section", kHeader + kBlocks},
    };
    for (const Case& c : cases) {
        // The reference read uses the default range size.
        const QStringList whole = Outcome(c.text, DxfReader::kRangeBytes);
        // 64 bytes is about one record, so boundaries fall inside records and inside POLYLINE
        // runs; 700 and 5000 give fewer, longer ranges.
        for (const qsizetype rangeBytes : {64, 700, 5000})
            EXPECT_EQ(Outcome(c.text, rangeBytes), whole) << c.what << " in ranges of " << rangeBytes;
    }
}

TEST(DxfRanges, TheFixturesReadInRangesAsInOneGo)
{
    for (const char* name : {"arc_circle.dxf", "ellipse_spline.dxf", "entities_only.dxf", "inch.dxf", "lines.dxf",
                             "model_space.dxf", "nested.dxf", "only_skipped.dxf", "point.dxf", "polyline.dxf",
                             "r12.dxf", "text.dxf"}) {
        QFile file(Fixture(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        const QByteArray text = file.readAll();
        // Ranges of 16 bytes put a boundary inside almost every pair of every fixture.
        EXPECT_EQ(Outcome(text, 16), Outcome(text, DxfReader::kRangeBytes)) << name;
    }
}
