// A large file read in pieces of whole lines gives what the same bytes read
// whole give: every record to the bit, the same refusal with the same
// reason, on random drawings cut into pieces of every size. Numbers read
// straight from their lines into the entities' fields give what the full
// reading of numbers gives.
#include "exchange/dxf/DxfReader.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace {

void Put(QByteArray& out, double v)
{
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

void Put(QByteArray& out, const die::coord& p)
{
    Put(out, p.x);
    Put(out, p.y);
}

void Put(QByteArray& out, const QString& s)
{
    out += s.toUtf8() + '|';
}

// Everything a block holds, byte for byte.
QByteArray Summary(const DxfBlock& b)
{
    QByteArray out;
    Put(out, b.name);
    Put(out, b.layer);
    Put(out, b.base);
    for (const auto& l : b.lines) {
        Put(out, b.LayerName(l.layer));
        Put(out, l.start);
        Put(out, l.end);
    }
    for (const auto& t : b.texts) {
        Put(out, t.text);
        Put(out, b.LayerName(t.layer));
        Put(out, t.at);
        Put(out, t.height);
        Put(out, t.angle);
        out += t.mirrored ? 'm' : '-';
    }
    for (const auto& p : b.polylines) {
        Put(out, b.LayerName(p.layer));
        out += QByteArray::number(p.flags) + ':';
        for (const auto& v : b.Vertices(p)) {
            Put(out, v.at);
            Put(out, v.bulge);
        }
    }
    for (const auto& c : b.circles) {
        Put(out, b.LayerName(c.layer));
        Put(out, c.centre);
        Put(out, c.radius);
    }
    for (const auto& a : b.arcs) {
        Put(out, b.LayerName(a.layer));
        Put(out, a.centre);
        Put(out, a.radius);
        Put(out, a.startAngle);
        Put(out, a.endAngle);
    }
    for (const auto& i : b.inserts) {
        Put(out, i.name);
        Put(out, i.at);
        Put(out, i.angle);
        for (const double v : {i.scaleX, i.scaleY, i.columnSpacing, i.rowSpacing})
            Put(out, v);
        out += QByteArray::number(i.columns) + 'x' + QByteArray::number(i.rows) + ':';
    }
    for (const auto& e : b.ellipses) {
        Put(out, b.LayerName(e.layer));
        for (const double v : {e.centre.x, e.centre.y, e.major.x, e.major.y, e.ratio, e.startParameter, e.endParameter})
            Put(out, v);
        out += e.flipped ? 'f' : '-';
    }
    for (const auto& sp : b.splines) {
        Put(out, b.LayerName(sp.layer));
        out += QByteArray::number(sp.flags) + ',' + QByteArray::number(sp.degree) + ':';
        for (const double k : sp.knots)
            Put(out, k);
        for (const auto& c : sp.controls)
            Put(out, c);
        for (const double w : sp.weights)
            Put(out, w);
        for (const auto& f : sp.fits)
            Put(out, f);
    }
    for (const auto& p : b.points) {
        Put(out, b.LayerName(p.layer));
        Put(out, p.at);
    }
    return out;
}

QByteArray Summary(const DxfReader& r, bool ok)
{
    QByteArray out = ok ? "read|" : "refused|";
    Put(out, r.Error());
    Put(out, r.SkippedReport());
    out += QByteArray::number(r.Units()) + (r.IsBinary() ? "b|" : "|");
    out += Summary(r.ModelSpace());
    for (const DxfBlock& b : r.Blocks())
        out += Summary(b);
    return out;
}

// A random drawing: model space and blocks with the kept kinds and a
// skipped one, numbers written every way, now and then a layer name that is
// not ASCII, a value that is no number, and when damaged a blank line or a
// cut. With spaced, every number written plain has a blank after it (which
// only the full reading of numbers takes); the random numbers drawn are the
// same.
QByteArray RandomDrawing(std::mt19937& random, bool spaced = false, bool damaged = true)
{
    const QByteArray blank = spaced ? " " : "";
    const char* const endings[] = {"\r\n", "\n", "\r"};
    const char* const ending = endings[random() % 3];
    QByteArray out;
    auto pair = [&](const char* code, const QByteArray& value) { out += QByteArray(code) + ending + value + ending; };
    auto number = [&]() -> QByteArray {
        const int v = static_cast<int>(random() % 2000001) - 1000000;
        QByteArray n = QByteArray::number(v / 1000) + '.' + QByteArray::number(std::abs(v % 1000));
        switch (random() % 12) {
        case 0: return " " + n + blank;
        case 1: return n + "  ";
        case 2: return n + "e1";
        case 3: return random() % 8 == 0 ? "x" + n : n + blank;
        case 4: return "1.5E+2";
        case 5: return random() % 4 == 0 ? "-2000000000.25" + blank : n + blank; // beyond the limit
        default: return n + blank;
        }
    };
    auto layer = [&]() -> QByteArray {
        const char* const layers[] = {"0", "INK", "CUT", "4", "Maß"};
        return layers[random() % (random() % 10 == 0 ? 5 : 4)];
    };
    auto entities = [&](int count) {
        for (int e = 0; e < count; ++e) {
            switch (random() % 10) {
            case 0:
                pair("  0", "LINE");
                pair("  8", layer());
                for (const char* c : {" 10", " 20", " 11", " 21"})
                    pair(c, number());
                break;
            case 1:
                pair("  0", random() % 2 ? "ARC" : "CIRCLE");
                pair("  8", layer());
                for (const char* c : {" 10", " 20", " 40", " 50", " 51"})
                    pair(c, number());
                break;
            case 2:
                pair("  0", "LWPOLYLINE");
                pair("  8", layer());
                pair(" 70", "1");
                for (int v = 0; v < 5; ++v) {
                    pair(" 10", number());
                    pair(" 20", number());
                    pair(" 42", "0.414213562" + blank);
                }
                break;
            case 3:
                pair("  0", "POLYLINE");
                pair("  8", layer());
                pair(" 66", "1");
                for (int v = 0; v < 3; ++v) {
                    pair("  0", "VERTEX");
                    pair(" 10", number());
                    pair(" 20", number());
                }
                pair("  0", "SEQEND");
                break;
            case 4:
                pair("  0", "TEXT");
                pair("  8", layer());
                pair(" 10", number());
                pair(" 20", number());
                pair(" 40", "2.5" + blank);
                pair("  1", random() % 4 == 0 ? "Größe" : "Size 5");
                break;
            case 5:
                pair("  0", "INSERT");
                pair("  2", "B1");
                for (const char* c : {" 10", " 20", " 41", " 42", " 50", " 44", " 45"})
                    pair(c, number());
                pair(" 70", "2");
                pair(" 71", "3");
                break;
            case 6:
                pair("  0", "ELLIPSE");
                pair("  8", layer());
                for (const char* c : {" 10", " 20", " 11", " 21", " 40", " 41", " 42"})
                    pair(c, number());
                break;
            case 7:
                pair("  0", "SPLINE");
                pair("  8", layer());
                pair(" 70", "8");
                pair(" 71", "2");
                for (int k = 0; k < 6; ++k)
                    pair(" 40", QByteArray::number(k / 2) + ".0" + blank);
                for (int c = 0; c < 3; ++c) {
                    for (const char* code : {" 10", " 20", " 41", " 11", " 21"})
                        pair(code, number());
                }
                break;
            case 8:
                pair("  0", "MTEXT");
                pair("  8", layer());
                for (const char* c : {" 10", " 20", " 40", " 50", " 11", " 21"})
                    pair(c, number());
                pair(" 71", "5");
                pair("  1", "\\PSize");
                break;
            default:
                pair("  0", "HATCH");
                pair(" 10", "not a number here");
                break;
            }
        }
    };
    pair("  0", "SECTION");
    pair("  2", "HEADER");
    pair("  9", "$INSUNITS");
    pair(" 70", random() % 2 ? "1" : "4");
    pair("  0", "ENDSEC");
    pair("  0", "SECTION");
    pair("  2", "ENTITIES");
    entities(static_cast<int>(random() % 40));
    pair("  0", "ENDSEC");
    pair("  0", "SECTION");
    pair("  2", "BLOCKS");
    for (int b = 0; b < 2; ++b) {
        pair("  0", "BLOCK");
        pair("  2", "B" + QByteArray::number(b));
        entities(static_cast<int>(random() % 20));
        pair("  0", "ENDBLK");
    }
    pair("  0", "ENDSEC");
    pair("  0", "EOF");
    switch (damaged ? random() % 8 : 7) {
    case 0: out += ending; out += "  "; out += ending; break;                 // blank lines at the end
    case 1: out.insert(static_cast<qsizetype>(random() % out.size()), ending); break; // a line out of step
    case 2: out.truncate(static_cast<qsizetype>(random() % out.size())); break; // cut short
    case 3: out.prepend("\xEF\xBB\xBF"); break;                                // a UTF-8 mark
    default: break;
    }
    return out;
}

} // namespace

TEST(DxfPieces, ReadInPiecesAsReadWhole)
{
    std::mt19937 random(2026);
    int pieced = 0;
    for (int round = 0; round < 400; ++round) {
        const QByteArray bytes = RandomDrawing(random);
        DxfReader whole;
        const bool wholeOk = whole.Read(QByteArrayView(bytes));
        QBuffer device;
        device.setData(bytes);
        ASSERT_TRUE(device.open(QIODevice::ReadOnly));
        const qsizetype piece = 1 + static_cast<qsizetype>(random() % 300);
        DxfReader inPieces;
        const bool piecesOk = inPieces.Read(device, piece);
        pieced += bytes.size() > 2 * piece;
        EXPECT_EQ(Summary(inPieces, piecesOk), Summary(whole, wholeOk)) << "round " << round << ", pieces of " << piece;
    }
    EXPECT_GT(pieced, 300); // most rounds took the pieces
}

// The numbers of random drawings read straight from their lines into the
// entities' fields, and the same numbers each with a blank after it, which
// only the full reading takes: every record to the bit, the same refusals.
TEST(DxfPieces, FieldsReadStraightAsReadInFull)
{
    std::mt19937 random(77);
    for (int round = 0; round < 300; ++round) {
        std::mt19937 same = random;
        const QByteArray plain = RandomDrawing(random, false, false);
        const QByteArray spaced = RandomDrawing(same, true, false);
        ASSERT_NE(plain, spaced);
        DxfReader straight, full;
        const bool straightOk = straight.Read(QByteArrayView(plain));
        const bool fullOk = full.Read(QByteArrayView(spaced));
        EXPECT_EQ(Summary(straight, straightOk), Summary(full, fullOk)) << "round " << round;
    }
}

// Record lists of more than a megabyte, whose pages are mapped on another
// thread while they fill, and the same file cut inside its last entity,
// whose lists go back right after they were taken: read in pieces as read
// whole, each line where the file put it.
TEST(DxfPieces, LargeListsReadInPiecesAsWhole)
{
    constexpr int kLines = 40'000; // 1.6 MB of line records
    QByteArray bytes = "0\nSECTION\n2\nENTITIES\n";
    for (int i = 0; i < kLines; ++i) {
        const QByteArray x = QByteArray::number(i) + ".5";
        bytes += "0\nLINE\n8\nCUT\n10\n" + x + "\n20\n1\n11\n" + x + "\n21\n2\n";
    }
    const QByteArray cut = bytes.left(bytes.size() - 3);
    bytes += "0\nENDSEC\n0\nEOF\n";
    const QByteArray* const files[] = {&bytes, &cut};
    for (const QByteArray* file : files) {
        DxfReader whole;
        const bool wholeOk = whole.Read(QByteArrayView(*file));
        QBuffer device;
        device.setData(*file);
        ASSERT_TRUE(device.open(QIODevice::ReadOnly));
        DxfReader inPieces;
        const bool piecesOk = inPieces.Read(device, 1 << 16);
        EXPECT_EQ(Summary(inPieces, piecesOk), Summary(whole, wholeOk));
        EXPECT_EQ(wholeOk, file == &bytes);
        if (wholeOk) {
            ASSERT_EQ(whole.ModelSpace().lines.size(), static_cast<size_t>(kLines));
            const dxf::Line& last = whole.ModelSpace().lines.back();
            EXPECT_EQ(last.start, die::coord(kLines - 0.5, 1.0));
            EXPECT_EQ(last.end, die::coord(kLines - 0.5, 2.0));
        }
    }
}
