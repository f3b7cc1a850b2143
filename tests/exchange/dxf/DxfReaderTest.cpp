#include "exchange/dxf/DxfReader.h"

#include "geometry/GeomConstants.h"

#include "DxfRecordingSink.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <set>
#include <vector>

using dxftest::Fixture;
using dxftest::Pairs;
using dxftest::RecordingSink;

namespace {

QStringList Inserted(const char* fixture, int block = 0, die::coord offset = {}, double angle = 0.0)
{
    DxfReader reader;
    EXPECT_TRUE(reader.ReadFile(Fixture(fixture))) << reader.Error().toStdString();
    RecordingSink sink;
    if (block < static_cast<int>(reader.Blocks().size())) {
        EXPECT_TRUE(reader.InsertBlock(reader.Blocks()[static_cast<size_t>(block)], offset, angle, sink));
    }
    return sink.rows;
}

// What the model space of a file given as text makes; the test fails when
// the file is refused. The reader stays for the caller's further checks.
QStringList ModelSpaceRows(const QByteArray& file, DxfReader& reader)
{
    EXPECT_TRUE(reader.Read(file)) << reader.Error().toStdString();
    RecordingSink sink;
    EXPECT_TRUE(reader.InsertBlock(reader.ModelSpace(), {}, 0.0, sink));
    return sink.rows;
}

} // namespace

TEST(DxfReader, LinesKeepTheirLayersLineTypeAndTheBlockItsHeader)
{
    DxfReader reader;
    ASSERT_TRUE(reader.ReadFile(Fixture("lines.dxf"))) << reader.Error().toStdString();
    ASSERT_EQ(reader.Blocks().size(), 1u); // the ENTITIES section's insertion is model space's
    ASSERT_EQ(reader.ModelSpace().inserts.size(), 1u);
    const DxfBlock& b = reader.Blocks()[0];
    EXPECT_EQ(b.name, "LINES");
    EXPECT_EQ(b.layer, "0");
    EXPECT_EQ(b.ElementCount(), 2);
    RecordingSink sink;
    ASSERT_TRUE(reader.InsertBlock(b, die::coord(100, 0), 0.0, sink));
    EXPECT_EQ(sink.rows, QStringList({"L 100 0 110 0 2", "L 110 0 110 5.5 3"}));
    EXPECT_EQ(reader.LastLineType(), 3);
}

TEST(DxfReader, LineTypesByLayerName)
{
    for (const char* three : {"4", "INK", "ANNOTATION", "7"})
        EXPECT_EQ(DxfReader::LineTypeForLayer(QString::fromLatin1(three)), 3) << three;
    for (const char* two : {"0", "ink", "7 ", "CUT", ""})
        EXPECT_EQ(DxfReader::LineTypeForLayer(QString::fromLatin1(two)), 2) << two;
}

TEST(DxfReader, TextsAreTrimmedAndAnEmptyOneAddsNothing)
{
    DxfReader reader;
    ASSERT_TRUE(reader.ReadFile(Fixture("text.dxf")));
    const dxf::Text& t = reader.Blocks()[0].texts[0];
    EXPECT_TRUE(t.mirrored);
    EXPECT_EQ(Inserted("text.dxf", 0, {10, 0}), QStringList({"T 15 6 2.5 30 2 Lid 3"}));
}

// A TEXT's control codes become their characters; the diameter sign is Ø,
// which the code page of the die files written from the drawing has (a CF2
// text "Ø10" used to go out as "?10"). "%%nnn" is the character of that
// number in the Windows code page ("%%216" Ø, "%%176" °).
TEST(DxfReader, ATextsControlCodesBecomeTheirCharacters)
{
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"%%c10 %%C5 45%%d %%p0.1 %%uA%%u 5%%%", "\u00D810 \u00D85 45\u00B0 \u00B10.1 A 5%"},
        {"%%21610 45%%176 %%037A%%12", "\u00D810 45\u00B0 %A%%12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QByteArray file = Pairs({{0, "SECTION"}, {2, "ENTITIES"}, {0, "TEXT"}, {40, "10"}, {1, c.text},
                                       {0, "ENDSEC"}, {0, "EOF"}});
        DxfReader reader;
        EXPECT_EQ(ModelSpaceRows(file, reader),
                  QStringList({QStringLiteral("T 0 0 10 0 8 %1 2").arg(QString::fromUtf8(c.shown))}));
    }
}

TEST(DxfReader, PolylinesRunBackwardsCloseAndBulge)
{
    // The closed A, B, C gives B→A, C→B and A→C; the open one's bulge of 1
    // is the half circle counter-clockwise from (0, 20) to (10, 20).
    EXPECT_EQ(Inserted("polyline.dxf"), QStringList({"L 20 0 0 0 2", "L 20 10 20 0 2", "L 0 0 20 10 2",
                                                     "A 5 20 10 20 0 20 2"}));
}

TEST(DxfReader, ArcsRunCounterClockwiseAndCirclesAreWhole)
{
    // The quarter arc from (10, 0) counter-clockwise to (0, 10) is the
    // section's clockwise arc from (0, 10) to (10, 0).
    EXPECT_EQ(Inserted("arc_circle.dxf"), QStringList({"A 0 0 0 10 10 0 2", "A 50 50 55 50 55 50 3"}));
}

TEST(DxfReader, APointIsACrossOfFourMillimetres)
{
    DxfReader reader;
    ASSERT_TRUE(reader.ReadFile(Fixture("point.dxf")));
    RecordingSink sink;
    ASSERT_TRUE(reader.InsertBlock(reader.Blocks()[0], die::coord(10, 10), 0.0, sink));
    EXPECT_EQ(sink.rows, QStringList({"L 11 12 15 16 3", "L 15 12 11 16 3"}));
    EXPECT_EQ(reader.LastLineType(), DxfReader::kPointLineType);
}

TEST(DxfReader, AnInsertTurnedNinetyDegreesTurnsItsLinesCounterClockwise)
{
    const QByteArray file = Pairs({{0, "SECTION"}, {2, "BLOCKS"},
                                   {0, "BLOCK"}, {2, "TOP"}, {0, "INSERT"}, {2, "BAR"}, {10, "100"}, {20, "0"},
                                   {50, "90"}, {0, "ENDBLK"},
                                   {0, "BLOCK"}, {2, "BAR"}, {0, "LINE"}, {10, "0"}, {20, "0"}, {11, "10"},
                                   {21, "0"}, {0, "ENDBLK"}, {0, "ENDSEC"}, {0, "EOF"}});
    DxfReader reader;
    ASSERT_TRUE(reader.Read(file)) << reader.Error().toStdString();
    RecordingSink sink;
    ASSERT_TRUE(reader.InsertBlock(reader.Blocks()[0], {}, 0.0, sink));
    EXPECT_EQ(sink.rows, QStringList({"L 100 0 100 10 2"}));
}

// The count of figure ends bounds the nodes an import makes: a line's two,
// an arc's centre and ends, a polyline's vertices and a centre per bulge,
// each copy of an array insertion counted.
TEST(DxfReader, TheExpansionCountsTheFigureEndsOfEveryCopy)
{
    const QByteArray file = Pairs({{0, "SECTION"}, {2, "BLOCKS"},
                                   {0, "BLOCK"}, {2, "TOP"}, {0, "LINE"}, {11, "1"}, {0, "INSERT"}, {2, "BAR"},
                                   {70, "2"}, {71, "3"}, {0, "ENDBLK"},
                                   {0, "BLOCK"}, {2, "BAR"}, {0, "LINE"}, {11, "1"}, {0, "ARC"}, {40, "1"},
                                   {51, "90"}, {0, "LWPOLYLINE"}, {90, "3"}, {10, "0"}, {20, "0"}, {42, "0.5"},
                                   {10, "1"}, {20, "0"}, {10, "1"}, {20, "1"}, {0, "ENDBLK"}, {0, "ENDSEC"},
                                   {0, "EOF"}});
    DxfReader reader;
    ASSERT_TRUE(reader.Read(file)) << reader.Error().toStdString();
    ASSERT_TRUE(reader.CountExpansion({&reader.Blocks()[0]})) << reader.Error().toStdString();
    EXPECT_EQ(reader.CountedElements(), 1 + 6 * 4); // an insertion makes no element
    EXPECT_EQ(reader.CountedEnds(), 2 + 6 * (2 + 3 + 3 + 1));
}

TEST(DxfReader, NestedInsertsComposeBasePointScaleAndRotation)
{
    // ARM (base (5, 0)) goes in at (100, 0) scaled 2 and turned 90°; its TIP
    // goes in at the ARM's far end turned 90° again. Every entity, the arc
    // too, follows the whole chain of placements.
    EXPECT_EQ(Inserted("nested.dxf"), QStringList({"L 100 0 100 20 2", "L 100 20 98 20 2",
                                                   "A 100 20 100 18 98 20 2"}));
}

TEST(DxfReader, ATurnedTopLevelInsertionTurnsArcsTextsAndPolylinesToo)
{
    // Angle −90° (radians) at the top turns the block a quarter
    // counter-clockwise: every kind of entity alike.
    EXPECT_EQ(Inserted("arc_circle.dxf", 0, {}, -1.5707963267948966),
              QStringList({"A 0 0 -10 0 0 10 2", "A -50 50 -50 55 -50 55 3"}));
    EXPECT_EQ(Inserted("text.dxf", 0, {}, -1.5707963267948966), QStringList({"T -6 5 2.5 120 2 Lid 3"}));
}

TEST(DxfReader, AMirroringScaleReversesArcs)
{
    const QByteArray file = Pairs({{0, "SECTION"}, {2, "BLOCKS"},
                                   {0, "BLOCK"}, {2, "TOP"}, {0, "INSERT"}, {2, "Q"}, {41, "-1"}, {0, "ENDBLK"},
                                   {0, "BLOCK"}, {2, "Q"}, {0, "ARC"}, {40, "10"}, {50, "0"}, {51, "90"},
                                   {0, "ENDBLK"}, {0, "ENDSEC"}});
    DxfReader reader;
    ASSERT_TRUE(reader.Read(file)) << reader.Error().toStdString();
    RecordingSink sink;
    ASSERT_TRUE(reader.InsertBlock(reader.Blocks()[0], {}, 0.0, sink));
    // Mirrored about the y axis the quarter runs clockwise from (−10, 0) to (0, 10).
    EXPECT_EQ(sink.rows, QStringList({"A 0 0 -10 0 0 10 2"}));
}

// A block's texts under unequal scales stretch as the file's drawing shows
// them: along the baseline by that direction's scale, across it by the
// other. Figures from ezdxf's own transform of the insertion: "AB" (height
// 5, along x) in a block scaled 2 by 1 is 5 high with 8 mm a character
// (0.8 of the height, twice as wide), "CD" (turned 90°) 10 high with 4 mm;
// scaled 3 by 1.5 and turned 30° they are 7.5 high at 12 mm and 15 high at
// 6 mm, turned 30° and 120°.
TEST(DxfReader, UnequalScalesStretchABlocksTextsAlongAndAcross)
{
    const QByteArray file = Pairs({{0, "SECTION"}, {2, "BLOCKS"},
                                   {0, "BLOCK"}, {2, "TOP"},
                                   {0, "INSERT"}, {2, "T"}, {10, "100"}, {41, "2"},
                                   {0, "INSERT"}, {2, "T"}, {10, "200"}, {41, "3"}, {42, "1.5"}, {50, "30"},
                                   {0, "ENDBLK"},
                                   {0, "BLOCK"}, {2, "T"},
                                   {0, "TEXT"}, {1, "AB"}, {40, "5"}, {0, "TEXT"}, {1, "CD"}, {40, "5"}, {50, "90"},
                                   {0, "ENDBLK"}, {0, "ENDSEC"}});
    DxfReader reader;
    ASSERT_TRUE(reader.Read(file)) << reader.Error().toStdString();
    RecordingSink sink;
    ASSERT_TRUE(reader.InsertBlock(reader.Blocks()[0], {}, 0.0, sink));
    EXPECT_EQ(sink.rows, QStringList({"T 100 0 5 0 8 AB 2", "T 100 0 10 90 4 CD 2", "T 200 0 7.5 30 12 AB 2",
                                      "T 200 0 15 120 6 CD 2"}));
}

TEST(DxfReader, BlocksOfOneNameAreAllInsertedAndAMissingOneAddsNothing)
{
    const QByteArray file = Pairs({{0, "SECTION"}, {2, "BLOCKS"},
                                   {0, "BLOCK"}, {2, "TOP"}, {0, "INSERT"}, {2, "TWIN"}, {0, "INSERT"},
                                   {2, "NONE"}, {0, "ENDBLK"},
                                   {0, "BLOCK"}, {2, "TWIN"}, {0, "POINT"}, {0, "ENDBLK"},
                                   {0, "BLOCK"}, {2, "TWIN"}, {0, "LINE"}, {11, "1"}, {0, "ENDBLK"}, {0, "ENDSEC"}});
    DxfReader reader;
    ASSERT_TRUE(reader.Read(file)) << reader.Error().toStdString();
    RecordingSink sink;
    ASSERT_TRUE(reader.InsertBlock(reader.Blocks()[0], {}, 0.0, sink));
    EXPECT_EQ(sink.rows, QStringList({"L -2 -2 2 2 3", "L 2 -2 -2 2 3", "L 0 0 1 0 2"}));
    // The missing one is told: the drawing misses what it placed.
    EXPECT_EQ(reader.SkippedReport(), QStringLiteral("1 INSERT (no block \"NONE\") skipped"));
}

TEST(DxfReader, SkippedEntitiesLeaveTheOthersAloneAndAreCounted)
{
    // The lightweight polyline is read now; the solid and the hatch are
    // skipped, counted by kind.
    const QByteArray file = Pairs({{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {2, "B"},
                                   {0, "LINE"}, {10, "1"}, {11, "2"},
                                   {0, "LWPOLYLINE"}, {8, "X"}, {10, "50"}, {20, "50"}, {11, "60"},
                                   {0, "SOLID"}, {10, "70"}, {0, "HATCH"}, {2, "OTHER"}, {0, "HATCH"},
                                   {0, "ENDBLK"}, {0, "ENDSEC"}});
    DxfReader reader;
    ASSERT_TRUE(reader.Read(file)) << reader.Error().toStdString();
    ASSERT_EQ(reader.Blocks().size(), 1u);
    const DxfBlock& b = reader.Blocks()[0];
    EXPECT_EQ(b.name, "B");
    ASSERT_EQ(b.lines.size(), 1u);
    EXPECT_EQ(b.lines[0].start, die::coord(1, 0));
    EXPECT_EQ(b.lines[0].end, die::coord(2, 0));
    ASSERT_EQ(b.polylines.size(), 1u);
    EXPECT_EQ(b.LayerName(b.polylines[0].layer), "X");
    ASSERT_EQ(b.Vertices(b.polylines[0]).size(), 1u);
    EXPECT_EQ(b.Vertices(b.polylines[0])[0].at, die::coord(50, 50));
    EXPECT_EQ(b.ElementCount(), 2);
    EXPECT_EQ(reader.SkippedReport(), "1 SOLID, 2 HATCH skipped");
}

// The drawing's entities that the file puts on a paper layout (code 67 = 1:
// a title block, its frame) are no part of the die: they are left out and
// told; a block's entities are drawn wherever the block is inserted.
TEST(DxfReader, TheDrawingsPaperSpaceEntitiesAreLeftOutAndTold)
{
    const QByteArray file = Pairs({{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {2, "B"}, {0, "LINE"}, {67, "1"},
                                   {10, "0"}, {20, "0"}, {11, "5"}, {21, "0"}, {0, "ENDBLK"}, {0, "ENDSEC"},
                                   {0, "SECTION"}, {2, "ENTITIES"},
                                   {0, "LINE"}, {8, "CUT"}, {10, "0"}, {20, "0"}, {11, "10"}, {21, "0"},
                                   {0, "LINE"}, {67, "1"}, {8, "FRAME"}, {10, "0"}, {20, "0"}, {11, "420"}, {21, "0"},
                                   {0, "TEXT"}, {8, "FRAME"}, {67, "1"}, {10, "5"}, {20, "5"}, {40, "3"}, {1, "TITLE"},
                                   {0, "LWPOLYLINE"}, {67, "1"}, {90, "2"}, {10, "0"}, {20, "0"}, {10, "1"}, {20, "1"},
                                   {0, "LINE"}, {67, "0"}, {8, "CUT"}, {10, "0"}, {20, "5"}, {11, "10"}, {21, "5"},
                                   {0, "ENDSEC"}});
    DxfReader reader;
    ASSERT_TRUE(reader.Read(file)) << reader.Error().toStdString();
    const DxfBlock& m = reader.ModelSpace();
    ASSERT_EQ(m.lines.size(), 2u);
    EXPECT_EQ(m.lines[0].end, die::coord(10, 0));
    EXPECT_EQ(m.lines[1].end, die::coord(10, 5));
    EXPECT_TRUE(m.texts.empty());
    EXPECT_TRUE(m.polylines.empty());
    EXPECT_TRUE(m.vertices.empty());
    ASSERT_EQ(reader.Blocks().size(), 1u);
    EXPECT_EQ(reader.Blocks()[0].lines.size(), 1u);
    EXPECT_EQ(reader.SkippedReport(), "3 in paper space skipped");
}

TEST(DxfReader, AnEntitiesOnlyFileIsModelSpace)
{
    DxfReader reader;
    ASSERT_TRUE(reader.ReadFile(Fixture("entities_only.dxf")));
    EXPECT_TRUE(reader.Blocks().empty());
    ASSERT_EQ(reader.ModelSpace().lines.size(), 1u);
    EXPECT_EQ(reader.ModelSpace().lines[0].end, die::coord(10, 10));
    EXPECT_TRUE(reader.HasFigures());
}

TEST(DxfReader, KeywordsCountOnlyAsTheValueOfGroupCodeZero)
{
    // A header value "ENDSEC" or "SECTION" and a block named "ENDBLK" are
    // values, not keywords.
    const QByteArray file = Pairs({{0, "SECTION"}, {2, "HEADER"}, {1, "ENDSEC"}, {1, "SECTION"}, {2, "BLOCKS"},
                                   {0, "BLOCK"}, {0, "ENDSEC"}, {0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {2, "ENDBLK"},
                                   {0, "LINE"}, {1, "ENDBLK"}, {11, "5"}, {0, "ENDBLK"}, {0, "ENDSEC"}});
    DxfReader reader;
    ASSERT_TRUE(reader.Read(file)) << reader.Error().toStdString();
    ASSERT_EQ(reader.Blocks().size(), 1u);
    EXPECT_EQ(reader.Blocks()[0].name, "ENDBLK");
    EXPECT_EQ(reader.Blocks()[0].lines.size(), 1u);
}

TEST(DxfReader, ABlockLeftOpenEndsWithItsSection)
{
    // Without its ENDBLK the block does not take the ENTITIES section's lines.
    const QByteArray file = Pairs({{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {2, "B"}, {0, "LINE"}, {11, "1"},
                                   {0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"}, {0, "LINE"}, {11, "9"},
                                   {0, "ENDSEC"}, {0, "EOF"}});
    DxfReader reader;
    ASSERT_TRUE(reader.Read(file)) << reader.Error().toStdString();
    ASSERT_EQ(reader.Blocks().size(), 1u);
    EXPECT_EQ(reader.Blocks()[0].lines.size(), 1u);
}

TEST(DxfReader, AVertexOutsideAPolylineAndASequenceEndBelongToNothing)
{
    // A VERTEX with no polyline open is skipped; a SEQEND's own layer does not
    // become its polyline's.
    const QByteArray file = Pairs({{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {2, "B"}, {0, "VERTEX"}, {10, "1"},
                                   {0, "POLYLINE"}, {8, "7"}, {0, "VERTEX"}, {10, "2"}, {0, "SEQEND"}, {8, "CUT"},
                                   {70, "1"}, {0, "VERTEX"}, {10, "3"}, {0, "ENDBLK"}, {0, "ENDSEC"}});
    DxfReader reader;
    ASSERT_TRUE(reader.Read(file)) << reader.Error().toStdString();
    ASSERT_EQ(reader.Blocks()[0].polylines.size(), 1u);
    const DxfBlock& b = reader.Blocks()[0];
    const dxf::Polyline& p = b.polylines[0];
    EXPECT_EQ(b.LayerName(p.layer), "7");
    EXPECT_FALSE(p.IsClosed());
    ASSERT_EQ(b.Vertices(p).size(), 1u);
    EXPECT_EQ(b.Vertices(p)[0].at, die::coord(2, 0));
}

TEST(DxfReader, ATwoVertexClosedPolylineDrawsItsLineOnce)
{
    const QByteArray file = Pairs({{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {2, "B"}, {0, "POLYLINE"},
                                   {70, "1"}, {0, "VERTEX"}, {0, "VERTEX"}, {10, "5"}, {0, "SEQEND"},
                                   {0, "ENDBLK"}, {0, "ENDSEC"}});
    DxfReader reader;
    ASSERT_TRUE(reader.Read(file)) << reader.Error().toStdString();
    RecordingSink sink;
    ASSERT_TRUE(reader.InsertBlock(reader.Blocks()[0], {}, 0.0, sink));
    EXPECT_EQ(sink.rows, QStringList({"L 5 0 0 0 2"}));
}

// A closed polyline without vertices, counted and inserted: nothing.
TEST(DxfReader, AClosedPolylineWithoutVerticesMakesNothing)
{
    const QByteArray file = Pairs({{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {2, "B"}, {0, "POLYLINE"},
                                   {70, "1"}, {0, "SEQEND"}, {0, "ENDBLK"}, {0, "ENDSEC"}});
    DxfReader reader;
    ASSERT_TRUE(reader.Read(file)) << reader.Error().toStdString();
    RecordingSink sink;
    reader.SetPageSize(100.0, 100.0);
    ASSERT_TRUE(reader.ImportBlocks({0}, false, sink)) << reader.Error().toStdString();
    EXPECT_EQ(reader.CountedElements(), 0);
    EXPECT_TRUE(sink.rows.isEmpty());
}

TEST(DxfReader, DamagedFilesAreRefusedWithTheLine)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        const char* error;
    };
    const QByteArray blockStart = "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nB\n";
    const Case cases[] = {
        {"a group code that is no integer", "0\nSECTION\nX1\nBLOCKS\n", "line 3: a group code was expected"},
        {"a code without its value", "0\nSECTION\n2\n", "line 3: the file ends after a group code"},
        {"truncated inside a block", blockStart + "0\nLINE\n10\n1.5\n", "the file ends inside its BLOCKS section"},
        {"truncated between blocks", "0\nSECTION\n2\nBLOCKS\n", "the file ends inside its BLOCKS section"},
        {"a coordinate that is no number", blockStart + "0\nLINE\n10\nabc\n", "line 12: a number was expected"},
        {"a number with trailing text", blockStart + "0\nCIRCLE\n40\n5mm\n", "line 12: a number was expected"},
        {"flags out of range", blockStart + "0\nPOLYLINE\n70\n1e20\n", "line 12: the number"},
        // Cut before the drawing: not a file without figures.
        {"truncated in the header", "0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n4\n",
         "the file ends inside its HEADER section, before its drawing"},
        {"truncated in the tables", "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n",
         "the file ends inside its TABLES section, before its drawing"},
    };
    for (const Case& c : cases) {
        DxfReader reader;
        EXPECT_FALSE(reader.Read(c.bytes)) << c.what;
        EXPECT_TRUE(reader.Error().startsWith(QLatin1String(c.error))) << c.what << ": " << reader.Error().toStdString();
        EXPECT_TRUE(reader.Blocks().empty()) << c.what;
    }
    // Cut in a section after the drawing, the drawing is whole.
    DxfReader reader;
    EXPECT_TRUE(reader.Read("0\nSECTION\n2\nENTITIES\n0\nLINE\n11\n1\n0\nENDSEC\n0\nSECTION\n2\nOBJECTS\n0\nDICT"));
    EXPECT_EQ(reader.ModelSpace().lines.size(), 1u);
}

TEST(DxfReader, BlankCodeLinesAndTrailingBlankLinesAreTolerated)
{
    DxfReader reader;
    EXPECT_TRUE(reader.Read("  0\r\nSECTION\r\n  2\r\nBLOCKS\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n\r\n  \r\n"))
        << reader.Error().toStdString();
    EXPECT_FALSE(reader.ReadFile(Fixture("no_such_file.dxf")));
    EXPECT_TRUE(reader.Error().contains(QLatin1String("no_such_file.dxf")));
}

TEST(DxfReader, ABlockThatInsertsItselfStops)
{
    // A inserts B, B inserts A: the loop is refused, not expanded.
    const QByteArray file = Pairs({{0, "SECTION"}, {2, "BLOCKS"},
                                   {0, "BLOCK"}, {2, "A"}, {0, "LINE"}, {11, "1"}, {0, "INSERT"}, {2, "B"},
                                   {0, "ENDBLK"}, {0, "BLOCK"}, {2, "B"}, {0, "INSERT"}, {2, "A"}, {0, "ENDBLK"},
                                   {0, "ENDSEC"}});
    DxfReader reader;
    ASSERT_TRUE(reader.Read(file)) << reader.Error().toStdString();
    RecordingSink sink;
    EXPECT_FALSE(reader.InsertBlock(reader.Blocks()[1], {}, 0.0, sink));
    EXPECT_EQ(reader.Error(), "block \"B\" inserts itself");
    EXPECT_EQ(sink.rows.size(), 1);
}

TEST(DxfReader, DeepAndWideExpansionIsBounded)
{
    // 40 levels, each inserting the next: refused at the nesting limit.
    QByteArray deep = "0\nSECTION\n2\nBLOCKS\n";
    for (int i = 0; i < 40; ++i)
        deep += "0\nBLOCK\n2\nL" + QByteArray::number(i) + "\n0\nINSERT\n2\nL" + QByteArray::number(i + 1)
                + "\n0\nENDBLK\n";
    deep += "0\nENDSEC\n";
    // 25 levels each inserting the next ten times: 10^25 insertions.
    QByteArray wide = "0\nSECTION\n2\nBLOCKS\n";
    for (int i = 0; i < 25; ++i) {
        wide += "0\nBLOCK\n2\nW" + QByteArray::number(i) + "\n";
        for (int k = 0; k < 10; ++k)
            wide += "0\nINSERT\n2\nW" + QByteArray::number(i + 1) + "\n";
        wide += "0\nENDBLK\n";
    }
    wide += "0\nBLOCK\n2\nW25\n0\nLINE\n11\n1\n0\nENDBLK\n0\nENDSEC\n";
    struct Case {
        const QByteArray& bytes;
        const char* error;
    };
    for (const Case& c : {Case{deep, "blocks nest deeper than 32 levels"},
                          Case{wide, "the blocks are inserted more than 5000000 times"}}) {
        DxfReader reader;
        ASSERT_TRUE(reader.Read(c.bytes)) << reader.Error().toStdString();
        dxftest::CountingSink sink;
        EXPECT_FALSE(reader.InsertBlock(reader.Blocks()[0], {}, 0.0, sink));
        EXPECT_EQ(reader.Error(), c.error);
    }
}

// The import counts what all the chosen blocks make, over every nesting
// level, before it makes anything: ten blocks each inserting the next ten
// times, and three blocks each under the limit whose sum is over it, are
// refused with the number and add nothing. Under the limit the count is
// what the sink receives.
TEST(DxfReader, AnImportOverTheLimitIsRefusedBeforeAnythingIsMade)
{
    // Ten levels of ten insertions each down to one figure.
    auto tenLevels = [](const QByteArray& figure) {
        QByteArray out = "0\nSECTION\n2\nBLOCKS\n";
        for (int i = 0; i < 10; ++i) {
            out += "0\nBLOCK\n2\nB" + QByteArray::number(i) + "\n";
            if (i == 9)
                out += figure;
            else
                for (int k = 0; k < 10; ++k)
                    out += "0\nINSERT\n2\nB" + QByteArray::number(i + 1) + "\n";
            out += "0\nENDBLK\n";
        }
        return out + "0\nENDSEC\n";
    };
    const QByteArray nested = tenLevels("0\nLINE\n11\n1\n");
    const QByteArray ellipses = tenLevels("0\nELLIPSE\n11\n3\n40\n0.5\n42\n6.283185307179586\n");
    // One insertion of an array of 5,000 × 1,001 copies of a line.
    const QByteArray array = "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nA\n0\nINSERT\n2\nL\n70\n5000\n71\n1001\n0\nENDBLK\n"
                             "0\nBLOCK\n2\nL\n0\nLINE\n11\n1\n0\nENDBLK\n0\nENDSEC\n";
    const QByteArray splines = tenLevels("0\nSPLINE\n11\n0\n21\n0\n11\n1\n21\n1\n11\n2\n21\n0\n");
    // C0..C5 each insert B3 (1,000,000 lines through 1,111,110 insertions)
    // once more.
    QByteArray six = nested.chopped(9); // without "0\nENDSEC\n"
    for (int i = 0; i < 6; ++i)
        six += "0\nBLOCK\n2\nC" + QByteArray::number(i) + "\n0\nINSERT\n2\nB3\n0\nENDBLK\n";
    six += "0\nENDSEC\n";
    const QByteArray empty = tenLevels(""); // insertions down to nothing
    const struct {
        const char* what;
        const QByteArray& bytes;
        std::set<int> chosen;
        const char* error; // null: imported
        qint64 made;
    } cases[] = {
        {"ten nested, all chosen", nested, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
         "the chosen blocks would make 1111111111 elements, more than the 5000000 a drawing may take", 0},
        {"ellipses ten levels down", ellipses, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
         "the chosen blocks would make 1111111111 elements, more than the 5000000 a drawing may take", 0},
        {"splines ten levels down", splines, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
         "the chosen blocks would make 1111111111 elements, more than the 5000000 a drawing may take", 0},
        {"an array insertion", array, {0},
         "the chosen blocks would make 5005000 elements, more than the 5000000 a drawing may take", 0},
        {"six under the limit each", six, {10, 11, 12, 13, 14, 15},
         "the chosen blocks would make 6000000 elements, more than the 5000000 a drawing may take", 0},
        {"two of them", six, {10, 11}, nullptr, 2 * 1000000},
        {"insertions of empty blocks", empty, {0},
         "the chosen blocks would be inserted 1111111110 times, more than the 5000000 an import may take", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DxfReader reader;
        ASSERT_TRUE(reader.Read(c.bytes)) << reader.Error().toStdString();
        reader.SetPageSize(1000.0, 1000.0);
        dxftest::CountingSink sink;
        EXPECT_EQ(reader.ImportBlocks(c.chosen, false, sink), c.error == nullptr);
        EXPECT_EQ(reader.Error(), c.error ? QString::fromLatin1(c.error) : QString());
        EXPECT_EQ(sink.count, c.made);
    }
}

TEST(DxfReader, APolylineOverTheVertexLimitIsRefused)
{
    QByteArray file = "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n0\nPOLYLINE\n";
    for (int i = 0; i <= DxfReader::kMaxPolylineVertices; ++i)
        file += "0\nVERTEX\n";
    DxfReader reader;
    EXPECT_FALSE(reader.Read(file));
    EXPECT_TRUE(reader.Error().endsWith(QStringLiteral("a polyline has more than 1000000 vertices")))
        << reader.Error().toStdString();
}

TEST(DxfReader, UnequalScalesMakeCirclesAndArcsElliptic)
{
    // Scaled 2 across and 1 up, the circle of radius 5 becomes the whole
    // ellipse with semi-axes 10 and 5, the quarter arc a quarter of one.
    const QByteArray file = Pairs({{0, "SECTION"}, {2, "BLOCKS"},
                                   {0, "BLOCK"}, {2, "TOP"}, {0, "INSERT"}, {2, "O"}, {41, "2"}, {0, "ENDBLK"},
                                   {0, "BLOCK"}, {2, "O"}, {0, "CIRCLE"}, {40, "5"}, {0, "ARC"}, {40, "5"},
                                   {50, "0"}, {51, "90"}, {0, "ENDBLK"}, {0, "ENDSEC"}});
    DxfReader reader;
    ASSERT_TRUE(reader.Read(file)) << reader.Error().toStdString();
    RecordingSink sink;
    ASSERT_TRUE(reader.InsertBlock(reader.Blocks()[0], {}, 0.0, sink));
    EXPECT_EQ(sink.rows, QStringList({"E 0 0 10 0 0 5 0 5 10 0 2", "E 0 0 10 0 0 5 10 0 10 0 2"}));
}

TEST(DxfReader, ModelSpaceMeshesAreSkippedAndSplineFramesLeftOut)
{
    // A polyface mesh (flag 64) is a 3D entity; a spline-fit polyline's frame
    // vertices (flag 16) are no points of its curve; a mirrored arc (the
    // extrusion points down) runs clockwise about the mirrored centre.
    const QByteArray file = Pairs({{0, "SECTION"}, {2, "ENTITIES"},
                                   {0, "POLYLINE"}, {70, "64"}, {0, "VERTEX"}, {10, "1"}, {0, "VERTEX"}, {10, "2"},
                                   {0, "SEQEND"},
                                   {0, "POLYLINE"}, {70, "4"}, {0, "VERTEX"}, {10, "9"}, {70, "16"},
                                   {0, "VERTEX"}, {10, "1"}, {70, "8"}, {0, "VERTEX"}, {10, "3"}, {70, "8"},
                                   {0, "SEQEND"},
                                   {0, "ARC"}, {10, "60"}, {40, "10"}, {50, "0"}, {51, "90"}, {230, "-1"},
                                   {0, "ENDSEC"}, {0, "EOF"}});
    DxfReader reader;
    ASSERT_TRUE(reader.Read(file)) << reader.Error().toStdString();
    const DxfBlock& m = reader.ModelSpace();
    ASSERT_EQ(m.polylines.size(), 1u);
    ASSERT_EQ(m.Vertices(m.polylines[0]).size(), 2u);
    EXPECT_EQ(m.Vertices(m.polylines[0])[0].at, die::coord(1, 0));
    EXPECT_EQ(reader.SkippedReport(), "1 POLYLINE (mesh) skipped");
    RecordingSink sink;
    ASSERT_TRUE(reader.ImportDrawing(true, {}, false, sink));
    // From (−70, 0) clockwise to (−60, 10): the section's arc from there.
    EXPECT_EQ(sink.rows, QStringList({"L 3 0 1 0 2", "A -60 0 -70 0 -60 10 2"}));
}

// An MTEXT stands at its attachment point: a centred or right-aligned one
// starts half or all of its width (0.8 of its height a character) before
// it, along its direction.
TEST(DxfReader, AnMTextIsAlignedOnItsAttachmentPoint)
{
    const struct {
        const char* attachment;
        const char* angle;
        const char* row;
    } cases[] = {
        {"1", "0", "T 100 40 10 0 8 AB 2"},
        {"5", "0", "T 92 45 10 0 8 AB 2"},
        {"3", "0", "T 84 40 10 0 8 AB 2"},
        {"9", "90", "T 100 34 10 90 8 AB 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attachment);
        const QByteArray file = Pairs({{0, "SECTION"}, {2, "ENTITIES"}, {0, "MTEXT"}, {10, "100"}, {20, "50"},
                                       {40, "10"}, {50, c.angle}, {71, c.attachment}, {1, "AB"}, {0, "ENDSEC"},
                                       {0, "EOF"}});
        DxfReader reader;
        ASSERT_TRUE(reader.Read(file)) << reader.Error().toStdString();
        RecordingSink sink;
        ASSERT_TRUE(reader.InsertBlock(reader.ModelSpace(), {}, 0.0, sink));
        EXPECT_EQ(sink.rows, QStringList({QString::fromLatin1(c.row)}));
    }
}

// An MTEXT of several paragraphs ("\\P") gives a text per line, 5/3 of the
// height apart, the paragraph as a whole on its attachment point; an empty
// line keeps its place.
TEST(DxfReader, AnMTextOfSeveralLinesGivesATextPerLine)
{
    const struct {
        const char* attachment;
        QStringList rows;
    } cases[] = {
        {"1", {"T 100 40 10 0 8 AB 2", "T 100 23.333333 10 0 8 C 2", "T 100 -10 10 0 8 DEF 2"}},
        {"5", {"T 92 70 10 0 8 AB 2", "T 96 53.333333 10 0 8 C 2", "T 88 20 10 0 8 DEF 2"}},
        {"9", {"T 84 100 10 0 8 AB 2", "T 92 83.333333 10 0 8 C 2", "T 76 50 10 0 8 DEF 2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attachment);
        const QByteArray file = Pairs({{0, "SECTION"}, {2, "ENTITIES"}, {0, "MTEXT"}, {10, "100"}, {20, "50"},
                                       {40, "10"}, {71, c.attachment}, {1, "AB\\PC\\P\\PDEF"}, {0, "ENDSEC"},
                                       {0, "EOF"}});
        DxfReader reader;
        EXPECT_EQ(ModelSpaceRows(file, reader), c.rows);
    }
}

// An MTEXT whose box has a width (41) wraps each paragraph at its blanks
// into lines no wider than that (0.8 of the height a character), as the
// file's drawing shows it; a word wider than the box stands alone.
TEST(DxfReader, AnMTextWrapsAtTheWidthOfItsBox)
{
    const struct {
        const char* width;
        QStringList rows;
    } cases[] = {
        // 50 wide: six characters of 8 a line.
        {"50",
         {"T 100 40 10 0 8 AB CD 2", "T 100 23.333333 10 0 8 EFGHIJK 2", "T 100 6.666667 10 0 8 L 2",
          "T 100 -10 10 0 8 MN 2"}},
        {"200", {"T 100 40 10 0 8 AB CD EFGHIJK L 2", "T 100 23.333333 10 0 8 MN 2"}},
        {"0", {"T 100 40 10 0 8 AB CD EFGHIJK L 2", "T 100 23.333333 10 0 8 MN 2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        const QByteArray file = Pairs({{0, "SECTION"}, {2, "ENTITIES"}, {0, "MTEXT"}, {10, "100"}, {20, "50"},
                                       {40, "10"}, {41, c.width}, {71, "1"}, {1, "AB CD EFGHIJK L\\PMN"},
                                       {0, "ENDSEC"}, {0, "EOF"}});
        DxfReader reader;
        EXPECT_EQ(ModelSpaceRows(file, reader), c.rows);
    }
}

// A TEXT justified other than left on its base line (72, 73) stands at its
// alignment point (11, 21), whatever its first point says; left on its base
// line it starts at its first point, aligned or fitted it runs from its first
// point to its second. Its width factor (41) narrows or widens its
// characters.
TEST(DxfReader, AJustifiedTextStandsAtItsAlignmentPoint)
{
    const struct {
        const char* horizontal;
        const char* vertical;
        const char* angle;
        const char* row;
        const char* widthFactor = "1";
    } cases[] = {
        {"0", "0", "0", "T 5 6 10 0 8 AB 2"},
        {"1", "0", "0", "T 92 50 10 0 8 AB 2"},
        {"2", "3", "0", "T 84 40 10 0 8 AB 2"},
        {"4", "0", "0", "T 92 45 10 0 8 AB 2"},
        {"1", "2", "90", "T 105 42 10 90 8 AB 2"},
        {"0", "0", "0", "T 5 6 10 0 4 AB 2", "0.5"},
        {"1", "0", "0", "T 96 50 10 0 4 AB 2", "0.5"},
        {"0", "0", "0", "T 5 6 10 0 8 AB 2", "0"},
        // Aligned and fitted from (5, 6) to (100, 50): 104.694795 long, at
        // 24.851586 degrees; aligned keeps its width factor, fitted its height.
        {"3", "0", "0", "T 5 6 130.868493 24.851586 52.347397 AB 2", "0.5"},
        {"5", "0", "0", "T 5 6 10 24.851586 52.347397 AB 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.horizontal) + "/" + c.vertical);
        const QByteArray file = Pairs({{0, "SECTION"}, {2, "ENTITIES"}, {0, "TEXT"}, {10, "5"}, {20, "6"}, {40, "10"},
                                       {1, "AB"}, {50, c.angle}, {41, c.widthFactor}, {72, c.horizontal},
                                       {11, "100"}, {21, "50"}, {73, c.vertical}, {0, "ENDSEC"}, {0, "EOF"}});
        DxfReader reader;
        EXPECT_EQ(ModelSpaceRows(file, reader), QStringList({QString::fromLatin1(c.row)}));
    }
}

// A spline given by its fit points alone runs through them; a closed one
// (70 bit 1) back to the first as well, so that its contour has no gap.
TEST(DxfReader, AClosedSplineOfFitPointsEndsWhereItBegan)
{
    for (const char* flags : {"8", "9"}) {
        SCOPED_TRACE(flags);
        const QByteArray file = Pairs({{0, "SECTION"}, {2, "ENTITIES"}, {0, "SPLINE"}, {70, flags}, {71, "3"},
                                       {11, "50"}, {21, "0"}, {11, "60"}, {21, "10"}, {11, "50"}, {21, "20"},
                                       {11, "40"}, {21, "10"}, {0, "ENDSEC"}, {0, "EOF"}});
        QStringList rows = {"L 50 0 60 10 2", "L 60 10 50 20 2", "L 50 20 40 10 2"};
        if (QByteArray(flags) == "9")
            rows << "L 40 10 50 0 2";
        DxfReader reader; // a spline as the chords between its points
        EXPECT_EQ(ModelSpaceRows(file, reader), rows);
    }
}

// An insertion's attributes show their values where the file puts them, as
// texts do (justified by 72 and 74; 73 is a field length); a hidden one
// (70 bit 1) shows nothing.
TEST(DxfReader, AnInsertionsAttributesAreItsTexts)
{
    const QByteArray file = Pairs({{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {2, "B"}, {0, "LINE"}, {10, "0"},
                                   {20, "0"}, {11, "50"}, {21, "0"}, {0, "ATTDEF"}, {1, ""}, {2, "NO"}, {0, "ENDBLK"},
                                   {0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"},
                                   {0, "INSERT"}, {66, "1"}, {2, "B"}, {10, "100"}, {20, "100"},
                                   {0, "ATTRIB"}, {10, "105"}, {20, "105"}, {40, "4"}, {1, "A-123"}, {2, "NO"},
                                   {70, "0"}, {73, "5"},
                                   {0, "ATTRIB"}, {10, "0"}, {20, "0"}, {40, "10"}, {1, "AB"}, {2, "MID"}, {70, "0"},
                                   {72, "1"}, {11, "100"}, {21, "50"}, {74, "2"},
                                   {0, "ATTRIB"}, {10, "105"}, {20, "115"}, {40, "4"}, {1, "secret"}, {2, "HID"},
                                   {70, "1"},
                                   {0, "SEQEND"}, {0, "ENDSEC"}, {0, "EOF"}});
    DxfReader reader;
    EXPECT_EQ(ModelSpaceRows(file, reader),
              QStringList({"T 105 105 4 0 3.2 A-123 2", "T 92 45 10 0 8 AB 2", "L 100 100 150 100 2"}));
    EXPECT_EQ(reader.SkippedReport(), QStringLiteral("1 ATTDEF skipped"));
}

// A block's records on layer 0 (or on none) take the layer of the insertion
// that places them, through insertions on layer 0 too; records on a layer
// of their own keep it. INK gives line type 3, any other layer 2.
TEST(DxfReader, ABlocksLayerZeroRecordsTakeTheInsertionsLayer)
{
    const QByteArray file = Pairs({{0, "SECTION"}, {2, "BLOCKS"},
                                   {0, "BLOCK"}, {2, "B"}, {0, "LINE"}, {8, "0"}, {11, "1"}, {0, "LINE"}, {8, "CUT"},
                                   {11, "2"}, {0, "LINE"}, {11, "3"}, {0, "ENDBLK"},
                                   {0, "BLOCK"}, {2, "C"}, {0, "INSERT"}, {8, "0"}, {2, "B"}, {0, "ENDBLK"},
                                   {0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"},
                                   {0, "INSERT"}, {8, "INK"}, {2, "B"}, {20, "10"},
                                   {0, "INSERT"}, {8, "0"}, {2, "B"}, {20, "20"},
                                   {0, "INSERT"}, {8, "INK"}, {2, "C"}, {20, "30"},
                                   {0, "LINE"}, {8, "0"}, {11, "4"}, {0, "ENDSEC"}, {0, "EOF"}});
    DxfReader reader;
    EXPECT_EQ(ModelSpaceRows(file, reader),
              QStringList({"L 0 0 4 0 2", "L 0 10 1 10 3", "L 0 10 2 10 2", "L 0 10 3 10 3", "L 0 20 1 20 2",
                           "L 0 20 2 20 2", "L 0 20 3 20 2", "L 0 30 1 30 3", "L 0 30 2 30 2", "L 0 30 3 30 3"}));
}

// A layer table: HID turned off (a negative colour), FRZ frozen (70 bit 1),
// OK shown.
namespace {
QByteArray HiddenLayersTable()
{
    return Pairs({{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"}, {70, "3"},
                  {0, "LAYER"}, {2, "HID"}, {70, "0"}, {62, "-7"},
                  {0, "LAYER"}, {2, "FRZ"}, {70, "1"}, {62, "7"},
                  {0, "LAYER"}, {2, "OK"}, {70, "0"}, {62, "7"},
                  {0, "ENDTAB"}, {0, "ENDSEC"}});
}
} // namespace

// Entities on a layer turned off (negative colour) or frozen (70 bit 1) are
// not in the file's drawing: left out and told, names compared without
// regard to case. A block's entities on layer 0 show as their insertion does;
// the first layer of model space (HID) is not taken for the first of the
// block before it (0, shown).
TEST(DxfReader, EntitiesOnLayersTurnedOffOrFrozenAreLeftOutAndTold)
{
    const QByteArray file = Pairs({{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {2, "B"},
                                   {0, "LINE"}, {8, "0"}, {11, "1"}, {0, "LINE"}, {8, "HID"}, {11, "2"}, {0, "ENDBLK"},
                                   {0, "BLOCK"}, {2, "C"}, {0, "LINE"}, {8, "0"}, {11, "7"}, {0, "ENDBLK"},
                                   {0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"},
                                   {0, "LINE"}, {8, "HID"}, {11, "3"}, {0, "LINE"}, {8, "HID"}, {11, "8"},
                                   {0, "LINE"}, {8, "frz"}, {11, "4"},
                                   {0, "LINE"}, {8, "OK"}, {11, "5"}, {0, "LINE"}, {8, "0"}, {11, "6"},
                                   {0, "INSERT"}, {8, "OK"}, {2, "B"}, {20, "10"},
                                   {0, "INSERT"}, {8, "FRZ"}, {2, "B"}, {20, "20"},
                                   {0, "ENDSEC"}, {0, "EOF"}});
    DxfReader reader;
    EXPECT_EQ(ModelSpaceRows(HiddenLayersTable() + file, reader),
              QStringList({"L 0 0 5 0 2", "L 0 0 6 0 2", "L 0 10 1 10 2"}));
    EXPECT_EQ(reader.SkippedReport(), QStringLiteral("5 on layers turned off or frozen skipped"));
}

// An insertion on a layer turned off hides only what takes that layer, its
// block's entities on layer 0 (those of a block it inserts on layer 0 too):
// the block's entities on layers of their own still show, as the file's
// drawing (and ezdxf's) shows them. One on a frozen layer hides it all.
TEST(DxfReader, AnInsertionOnALayerTurnedOffHidesOnlyItsLayerZeroEntities)
{
    const QByteArray file = Pairs({{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {2, "B"},
                                   {0, "LINE"}, {8, "0"}, {11, "1"}, {0, "LINE"}, {8, "OK"}, {11, "2"}, {0, "ENDBLK"},
                                   {0, "BLOCK"}, {2, "OUTER"}, {0, "INSERT"}, {8, "0"}, {2, "B"},
                                   {0, "INSERT"}, {8, "OK"}, {2, "B"}, {20, "5"}, {0, "ENDBLK"},
                                   {0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"},
                                   {0, "INSERT"}, {8, "hid"}, {2, "B"}, {20, "10"},
                                   {0, "INSERT"}, {8, "FRZ"}, {2, "B"}, {20, "20"},
                                   {0, "INSERT"}, {8, "HID"}, {2, "OUTER"}, {20, "30"},
                                   {0, "ENDSEC"}, {0, "EOF"}});
    DxfReader reader;
    EXPECT_EQ(ModelSpaceRows(HiddenLayersTable() + file, reader),
              QStringList({"L 0 10 2 10 2", "L 0 30 2 30 2", "L 0 35 1 35 2", "L 0 35 2 35 2"}));
    EXPECT_EQ(reader.SkippedReport(), QStringLiteral("3 on layers turned off or frozen skipped"));
}

// Whatever lies in a plane that leans (its extrusion off the z axis) is drawn
// flat and told, by kind: polylines, texts and insertions as arcs and
// circles are; a 3D polyline's points and a line's are the drawing's own,
// and one mirrored (0, 0, -1) lies flat.
TEST(DxfReader, EveryKindInALeaningPlaneIsTold)
{
    const QByteArray file = Pairs({{0, "SECTION"}, {2, "ENTITIES"},
                                   {0, "LWPOLYLINE"}, {10, "0"}, {20, "0"}, {10, "10"}, {20, "0"},
                                   {210, "0"}, {220, "1"}, {230, "0"},
                                   {0, "LWPOLYLINE"}, {10, "0"}, {20, "5"}, {10, "10"}, {20, "5"}, {230, "-1"},
                                   {0, "POLYLINE"}, {70, "0"}, {210, "1"}, {230, "0"},
                                   {0, "VERTEX"}, {10, "0"}, {0, "VERTEX"}, {10, "5"}, {0, "SEQEND"},
                                   {0, "POLYLINE"}, {70, "8"}, {210, "1"}, {230, "0"},
                                   {0, "VERTEX"}, {10, "0"}, {0, "VERTEX"}, {10, "5"}, {0, "SEQEND"},
                                   {0, "TEXT"}, {1, "A"}, {40, "2"}, {210, "0.6"}, {230, "0.8"},
                                   {0, "INSERT"}, {2, "B"}, {220, "1"}, {230, "0"},
                                   {0, "LINE"}, {11, "1"}, {210, "1"}, {230, "0"},
                                   {0, "ENDSEC"}, {0, "EOF"}});
    DxfReader reader;
    ASSERT_TRUE(reader.Read(file)) << reader.Error().toStdString();
    EXPECT_EQ(reader.TiltedReport(), QStringLiteral("1 LWPOLYLINE, 1 POLYLINE, 1 TEXT, 1 INSERT"));
}

// An entity marked invisible (60 = 1), as a dynamic block marks what its
// other visibility states draw, is not in the file's drawing either: left
// out and told, in a block as in model space, a whole insertion with it;
// 60 = 0 is shown.
TEST(DxfReader, EntitiesMarkedInvisibleAreLeftOutAndTold)
{
    const QByteArray file = Pairs({{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {2, "B"},
                                   {0, "LINE"}, {8, "0"}, {60, "1"}, {11, "1"}, {0, "LINE"}, {8, "0"}, {11, "2"},
                                   {0, "ARC"}, {60, "1"}, {40, "5"}, {51, "90"}, {0, "ENDBLK"}, {0, "ENDSEC"},
                                   {0, "SECTION"}, {2, "ENTITIES"},
                                   {0, "LINE"}, {60, "0"}, {11, "3"}, {0, "LINE"}, {60, "1"}, {11, "4"},
                                   {0, "INSERT"}, {2, "B"}, {20, "10"},
                                   {0, "INSERT"}, {60, "1"}, {2, "B"}, {20, "20"},
                                   {0, "ENDSEC"}, {0, "EOF"}});
    DxfReader reader;
    EXPECT_EQ(ModelSpaceRows(file, reader), QStringList({"L 0 0 3 0 2", "L 0 10 2 10 2"}));
    EXPECT_EQ(reader.SkippedReport(), QStringLiteral("4 invisible skipped"));
}

TEST(DxfReader, EveryNumberGoesToTheFieldOfItsCode)
{
    // Each number a kind keeps given a value of its own; an MTEXT's
    // direction (3, 4) turns it by atan2(4, 3), its attachment 7 keeps it
    // where it is.
    const QByteArray file = Pairs({{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {2, "B"}, {10, "1"}, {20, "2"},
                                   {0, "ENDBLK"}, {0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"},
                                   {0, "LINE"}, {10, "3"}, {20, "4"}, {11, "5"}, {21, "6"},
                                   {0, "TEXT"}, {10, "7"}, {20, "8"}, {40, "9"}, {50, "10"},
                                   {0, "MTEXT"}, {10, "11"}, {20, "12"}, {40, "13"}, {11, "3"}, {21, "4"}, {71, "7"},
                                   {0, "LWPOLYLINE"}, {10, "14"}, {20, "15"}, {42, "0.25"}, {10, "16"}, {20, "17"},
                                   {0, "POLYLINE"}, {0, "VERTEX"}, {10, "18"}, {20, "19"}, {42, "0.5"}, {0, "SEQEND"},
                                   {0, "CIRCLE"}, {10, "20"}, {20, "21"}, {40, "22"},
                                   {0, "ARC"}, {10, "23"}, {20, "24"}, {40, "25"}, {50, "26"}, {51, "27"},
                                   {0, "ELLIPSE"}, {10, "28"}, {20, "29"}, {11, "30"}, {21, "31"}, {40, "0.75"},
                                   {41, "0.125"}, {42, "2.5"},
                                   {0, "SPLINE"}, {71, "1"}, {40, "0"}, {40, "0"}, {40, "1"}, {40, "1"},
                                   {10, "32"}, {20, "33"}, {41, "0.375"}, {10, "34"}, {20, "35"}, {41, "0.625"},
                                   {11, "36"}, {21, "37"},
                                   {0, "INSERT"}, {2, "B"}, {10, "38"}, {20, "39"}, {41, "40"}, {42, "41"}, {50, "42"},
                                   {44, "43"}, {45, "44"},
                                   {0, "POINT"}, {10, "45"}, {20, "46"},
                                   {0, "ENDSEC"}, {0, "EOF"}});
    DxfReader reader;
    ASSERT_TRUE(reader.Read(file)) << reader.Error().toStdString();
    ASSERT_EQ(reader.Blocks().size(), 1u);
    EXPECT_EQ(reader.Blocks()[0].base, die::coord(1, 2));
    const DxfBlock& m = reader.ModelSpace();
    ASSERT_EQ(m.lines.size(), 1u);
    EXPECT_EQ(m.lines[0].start, die::coord(3, 4));
    EXPECT_EQ(m.lines[0].end, die::coord(5, 6));
    ASSERT_EQ(m.texts.size(), 2u);
    EXPECT_EQ(m.texts[0].at, die::coord(7, 8));
    EXPECT_EQ(m.texts[0].height, 9.0);
    EXPECT_EQ(m.texts[0].angle, 10.0);
    EXPECT_EQ(m.texts[1].at, die::coord(11, 12));
    EXPECT_EQ(m.texts[1].height, 13.0);
    EXPECT_DOUBLE_EQ(m.texts[1].angle, 53.13010235415598);
    ASSERT_EQ(m.polylines.size(), 2u);
    const std::span<const dxf::Vertex> first = m.Vertices(m.polylines[0]), second = m.Vertices(m.polylines[1]);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].at, die::coord(14, 15));
    EXPECT_EQ(first[0].bulge, 0.25);
    EXPECT_EQ(first[1].at, die::coord(16, 17));
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].at, die::coord(18, 19));
    EXPECT_EQ(second[0].bulge, 0.5);
    ASSERT_EQ(m.circles.size(), 1u);
    EXPECT_EQ(m.circles[0].centre, die::coord(20, 21));
    EXPECT_EQ(m.circles[0].radius, 22.0);
    ASSERT_EQ(m.arcs.size(), 1u);
    EXPECT_EQ(m.arcs[0].centre, die::coord(23, 24));
    EXPECT_EQ(m.arcs[0].radius, 25.0);
    EXPECT_EQ(m.arcs[0].startAngle, 26.0);
    EXPECT_EQ(m.arcs[0].endAngle, 27.0);
    ASSERT_EQ(m.ellipses.size(), 1u);
    EXPECT_EQ(m.ellipses[0].centre, die::coord(28, 29));
    EXPECT_EQ(m.ellipses[0].major, die::coord(30, 31));
    EXPECT_EQ(m.ellipses[0].ratio, 0.75);
    EXPECT_EQ(m.ellipses[0].startParameter, 0.125);
    EXPECT_EQ(m.ellipses[0].endParameter, 2.5);
    ASSERT_EQ(m.splines.size(), 1u);
    EXPECT_EQ(m.splines[0].controls, std::vector<die::coord>({{32, 33}, {34, 35}}));
    EXPECT_EQ(m.splines[0].weights, std::vector<double>({0.375, 0.625}));
    EXPECT_EQ(m.splines[0].fits, std::vector<die::coord>({{36, 37}}));
    ASSERT_EQ(m.inserts.size(), 1u);
    EXPECT_EQ(m.inserts[0].at, die::coord(38, 39));
    EXPECT_EQ(m.inserts[0].scaleX, 40.0);
    EXPECT_EQ(m.inserts[0].scaleY, 41.0);
    EXPECT_EQ(m.inserts[0].angle, 42.0);
    EXPECT_EQ(m.inserts[0].columnSpacing, 43.0);
    EXPECT_EQ(m.inserts[0].rowSpacing, 44.0);
    ASSERT_EQ(m.points.size(), 1u);
    EXPECT_EQ(m.points[0].at, die::coord(45, 46));
}

TEST(DxfReader, EachRecordKeepsItsLayerNameAndEachBlockItsNamesOnce)
{
    // More names than the reader keeps decoded, met again in a block and in
    // a second ENTITIES section; a record without a layer has an empty one.
    QByteArray file = "0\nSECTION\n2\nENTITIES\n";
    QStringList given;
    auto line = [&](const QByteArray& layer) {
        file += "0\nLINE\n";
        if (!layer.isNull())
            file += "8\n" + layer + "\n";
        given << QString::fromLatin1(layer);
    };
    for (int i = 0; i < 70; ++i)
        line("L" + QByteArray::number(i));
    line("L3");
    line(QByteArray());
    line("L69");
    file += "0\nENDSEC\n0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nB\n8\nL7\n0\nCIRCLE\n8\nL69\n0\nPOINT\n8\nL0\n"
            "0\nTEXT\n8\nL69\n0\nENDBLK\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
    line("L5");
    line("NEW");
    file += "0\nENDSEC\n0\nEOF\n";
    DxfReader reader;
    ASSERT_TRUE(reader.Read(file)) << reader.Error().toStdString();
    const DxfBlock& m = reader.ModelSpace();
    ASSERT_EQ(m.lines.size(), static_cast<size_t>(given.size()));
    for (size_t i = 0; i < m.lines.size(); ++i)
        EXPECT_EQ(m.LayerName(m.lines[i].layer), given[static_cast<qsizetype>(i)]) << i;
    EXPECT_EQ(m.lines[71].layer, 0u);
    EXPECT_EQ(m.layerNames.size(), 71u);
    EXPECT_EQ(std::set<QString>(m.layerNames.begin(), m.layerNames.end()).size(), 71u);
    ASSERT_EQ(reader.Blocks().size(), 1u);
    const DxfBlock& b = reader.Blocks()[0];
    EXPECT_EQ(b.layer, "L7");
    EXPECT_EQ(b.layerNames, std::vector<QString>({"L69", "L0"}));
    ASSERT_EQ(b.circles.size(), 1u);
    ASSERT_EQ(b.points.size(), 1u);
    ASSERT_EQ(b.texts.size(), 1u);
    EXPECT_EQ(b.LayerName(b.circles[0].layer), "L69");
    EXPECT_EQ(b.LayerName(b.points[0].layer), "L0");
    EXPECT_EQ(b.LayerName(b.texts[0].layer), "L69");
}

TEST(DxfReader, EachPolylineKeepsItsOwnRunOfVertices)
{
    // A polyline dropped for a value out of range and a frame vertex leave
    // no vertex behind; a mirrored one mirrors only its own.
    const QByteArray file = Pairs({{0, "SECTION"}, {2, "ENTITIES"},
                                   {0, "LWPOLYLINE"}, {10, "1"}, {20, "0"}, {10, "2"}, {20, "0"},
                                   {0, "LWPOLYLINE"}, {10, "7"}, {20, "5e10"}, {10, "8"},
                                   {0, "LWPOLYLINE"}, {10, "3"}, {20, "1"}, {42, "0.5"}, {230, "-1"},
                                   {0, "POLYLINE"}, {0, "VERTEX"}, {10, "4"}, {0, "VERTEX"}, {10, "9"}, {70, "16"},
                                   {0, "VERTEX"}, {10, "5"}, {0, "SEQEND"},
                                   {0, "POLYLINE"}, {70, "64"}, {0, "VERTEX"}, {10, "6"}, {0, "SEQEND"},
                                   {0, "ENDSEC"}, {0, "EOF"}});
    DxfReader reader;
    ASSERT_TRUE(reader.Read(file)) << reader.Error().toStdString();
    const DxfBlock& m = reader.ModelSpace();
    ASSERT_EQ(m.polylines.size(), 3u);
    EXPECT_EQ(m.vertices.size(), 5u);
    const auto at = [&](size_t polyline) {
        std::vector<die::coord> points;
        for (const dxf::Vertex& v : m.Vertices(m.polylines[polyline]))
            points.push_back(v.at);
        return points;
    };
    EXPECT_EQ(at(0), std::vector<die::coord>({{1, 0}, {2, 0}}));
    EXPECT_EQ(at(1), std::vector<die::coord>({{-3, 1}}));
    EXPECT_EQ(m.Vertices(m.polylines[1])[0].bulge, -0.5);
    EXPECT_EQ(at(2), std::vector<die::coord>({{4, 0}, {5, 0}}));
    EXPECT_EQ(reader.OutOfRange(), 1);
}

// An arc's ends are its centre plus the radius times the cosine and sine of
// its angles, bit for bit, however often an angle comes again and in
// whatever order.
TEST(DxfReader, ArcEndsAreExactForAnglesThatComeAgain)
{
    struct ExactSink : dxftest::CountingSink {
        void AddArc(const die::coord& c, const die::coord& s, const die::coord& e, int) override
        {
            arcs.push_back({c, s, e});
        }
        std::vector<std::array<die::coord, 3>> arcs;
    };
    const std::vector<const char*> angles = {"30", "300", "0", "-0", "30", "90", "300", "-0", "0", "1e6",
                                             "-450.25", "30", "180", "270", "359.999", "30"};
    QByteArray file = Pairs({{0, "SECTION"}, {2, "ENTITIES"}});
    std::vector<std::pair<double, double>> expectedAngles;
    for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
        file += Pairs({{0, "ARC"}, {10, "1.5"}, {20, "-2.25"}, {40, i % 2 ? "7.125" : "0.3"}, {50, angles[i]},
                       {51, angles[i + 1]}});
        expectedAngles.emplace_back(QByteArray(angles[i]).toDouble(), QByteArray(angles[i + 1]).toDouble());
    }
    file += Pairs({{0, "ENDSEC"}, {0, "EOF"}});
    DxfReader reader;
    ASSERT_TRUE(reader.Read(file)) << reader.Error().toStdString();
    ExactSink sink;
    ASSERT_TRUE(reader.InsertBlock(reader.ModelSpace(), {}, 0.0, sink));
    ASSERT_EQ(sink.arcs.size(), expectedAngles.size());
    auto bits = [](const die::coord& p) {
        return std::make_pair(std::bit_cast<uint64_t>(p.x), std::bit_cast<uint64_t>(p.y));
    };
    for (std::size_t i = 0; i < expectedAngles.size(); ++i) {
        const double radius = i % 2 ? 7.125 : 0.3;
        auto on = [&](double degrees) {
            const double r = degrees * Geom::kPi / 180.0;
            return die::coord(1.5 + radius * std::cos(r), -2.25 + radius * std::sin(r));
        };
        // Counter-clockwise from start to end is the sink's clockwise arc from end to start.
        EXPECT_EQ(bits(sink.arcs[i][1]), bits(on(expectedAngles[i].second))) << i;
        EXPECT_EQ(bits(sink.arcs[i][2]), bits(on(expectedAngles[i].first))) << i;
    }
}

// The element budget counts the elements an import makes, not the
// insertions that place them: a block of three lines inserted three times
// makes nine, within a budget of ten; with the block itself chosen too,
// twelve pass it.
TEST(DxfReader, TheElementBudgetCountsWhatIsMade)
{
    const QByteArray file = Pairs({{0, "SECTION"}, {2, "BLOCKS"},
                                   {0, "BLOCK"}, {2, "L"}, {0, "LINE"}, {11, "1"}, {0, "LINE"}, {21, "1"},
                                   {0, "LINE"}, {11, "1"}, {21, "1"}, {0, "ENDBLK"},
                                   {0, "BLOCK"}, {2, "T"}, {0, "INSERT"}, {2, "L"}, {0, "INSERT"}, {2, "L"},
                                   {10, "5"}, {0, "INSERT"}, {2, "L"}, {10, "10"}, {0, "ENDBLK"},
                                   {0, "ENDSEC"}, {0, "EOF"}});
    const struct {
        std::set<int> chosen;
        const char* error; // null: imported
        qint64 made;
    } cases[] = {
        {{1}, nullptr, 9},
        {{0, 1}, "the chosen blocks would make 12 elements, more than the 10 a drawing may take", 0},
    };
    for (const auto& c : cases) {
        DxfReader reader;
        ASSERT_TRUE(reader.Read(file)) << reader.Error().toStdString();
        reader.SetElementBudget(10);
        reader.SetPageSize(1000.0, 1000.0);
        dxftest::CountingSink sink;
        EXPECT_EQ(reader.ImportBlocks(c.chosen, false, sink), c.error == nullptr) << c.made;
        EXPECT_EQ(reader.Error(), c.error ? QString::fromLatin1(c.error) : QString());
        EXPECT_EQ(sink.count, c.made);
    }
}
