/*
 * Checks that ConvertFigure turns a display figure's output nodes into export primitives.
 * Polylines become lines, wave arcs and spurs become arcs and lines, arc data pairs become
 * clockwise arcs or chords, and text becomes one text primitive or its strokes. Figure builds a
 * figure with fixed line type and ptg, and ConvertedBlock runs the conversion into an empty block
 * with the given text and arc settings. Converted keeps only that block's primitives, while the
 * text test reads the block itself because the string is held there.
 */
#include "exchange/export/FigureConversion.h"

#include "display/DisplayList.h"

#include <gtest/gtest.h>

namespace {

using Export::ExportPrimitive;

DisplayFigure Figure(int kind, int outputKind, std::vector<OutputNode> output)
{
    DisplayFigure figure;
    figure.kind = kind;
    // Line type 5 and ptg 2.5 are the values the polyline test expects to find carried onto the
    // lines it draws.
    figure.lineType = 5;
    figure.ptg = 2.5f;
    figure.outputKind = outputKind;
    figure.output = std::move(output);
    return figure;
}

Export::ExportBlock ConvertedBlock(const DisplayFigure& figure, int text = 0, int arc = 0)
{
    Export::ExportSettings settings;
    settings.text = text;
    settings.arc = arc;
    Export::ExportBlock out;
    Export::ConvertFigure(figure, settings, out);
    return out;
}

std::vector<ExportPrimitive> Converted(const DisplayFigure& figure, int text = 0, int arc = 0)
{
    return ConvertedBlock(figure, text, arc).primitives;
}

TEST(FigureConversion, PolylineDrawsAndMovesWithEachNodesLineType)
{
    // The move to (2,0) ends the first line without drawing, so the next draw starts a new line
    // there. Four nodes therefore give two lines.
    const auto out = Converted(Figure(FigureKind::Curve, OutputKind::Polyline,
                                      {{0, 0, OutputCode::Move, 5},
                                       {1, 0, OutputCode::Draw, 5},
                                       {2, 0, OutputCode::Move, 5}, // a bridge's gap
                                       {3, 0, OutputCode::DrawPen1, 7}}));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].B, die::coord(0, 0));
    EXPECT_EQ(out[0].C, die::coord(1, 0));
    // The first line takes 5 from its nodes; the second takes 7 from its DrawPen1 node, not the
    // figure's 5.
    EXPECT_EQ(out[0].line_type, 5);
    // ptg is copied from the figure to each line, not from the nodes.
    EXPECT_EQ(out[0].ptg, 2.5f);
    EXPECT_EQ(out[1].B, die::coord(2, 0));
    EXPECT_EQ(out[1].line_type, 7);
}

TEST(FigureConversion, WaveArcsAndSpurs)
{
    // From (0,0): a counter-clockwise half-wave to (2,0) about (1,0), a
    // clockwise one to (4,0) about (3,0) (its direction record below 0), then
    // a spur from (4,0) to (4,1) and a plain move.
    const auto out = Converted(Figure(FigureKind::Line, OutputKind::WaveArcs,
                                      {{0, 0, OutputCode::Move, 5},
                                       {2, 0, OutputCode::Draw, 5},
                                       {1, 0, OutputCode::Data, 0},
                                       {1, 1, OutputCode::Data, 0},
                                       {3.14, 3.14, OutputCode::Data, 0},
                                       {4, 0, OutputCode::Draw, 5},
                                       {3, 0, OutputCode::Data, 0},
                                       {1, -1, OutputCode::Data, 0},
                                       {0, 3.14, OutputCode::Data, 0},
                                       {4, 0, OutputCode::Spur, 5},
                                       {4, 1, OutputCode::Data, 0},
                                       {9, 9, OutputCode::Move, 5}}));
    // The final move to (9,9) draws nothing, so two half-waves and one spur give three primitives.
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].kind, ExportPrimitive::Arc);
    EXPECT_EQ(out[0].A, die::coord(1, 0));
    EXPECT_EQ(out[0].B, die::coord(0, 0));
    EXPECT_EQ(out[0].C, die::coord(2, 0));
    EXPECT_EQ(out[0].reverse, 0);
    EXPECT_EQ(out[1].A, die::coord(3, 0));
    EXPECT_EQ(out[1].B, die::coord(4, 0));
    // The clockwise half-wave is kept as an arc from its end (4,0) back to its start (2,0), with
    // reverse set to 1, while the counter-clockwise one runs start to end with reverse 0.
    EXPECT_EQ(out[1].C, die::coord(2, 0));
    EXPECT_EQ(out[1].reverse, 1);
    EXPECT_EQ(out[2].kind, ExportPrimitive::Line);
    EXPECT_EQ(out[2].B, die::coord(4, 0));
    EXPECT_EQ(out[2].C, die::coord(4, 1));

    // A half-wave whose data records are cut off makes nothing.
    EXPECT_TRUE(Converted(Figure(FigureKind::Line, OutputKind::WaveArcs,
                                 {{0, 0, OutputCode::Move, 5}, {2, 0, OutputCode::Draw, 5}, {1, 0, OutputCode::Data, 0}}))
                    .empty());
}

TEST(FigureConversion, ArcPiecesRunClockwiseFromEachPairsFirstPoint)
{
    const auto figure = Figure(FigureKind::Arc, OutputKind::Arc,
                               {{0, 0, OutputCode::Data, 0},
                                {10, 0, OutputCode::Data, 0},
                                {0, 10, OutputCode::Data, 0},
                                {10, 0, OutputCode::Data, 0},
                                {0, -10, OutputCode::Data, 0}}); // a piece without its end
    const auto out = Converted(figure);
    // Centre (0,0) and the pair (10,0)–(0,10) make one arc; the last point, (0,-10), has no end
    // and is dropped.
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].B, die::coord(10, 0));
    EXPECT_EQ(out[0].C, die::coord(0, 10));
    EXPECT_EQ(out[0].reverse, 1);
    // Arc setting 1 replaces the quarter arc by chords: 90° in 20 chords is 4.5° each.
    EXPECT_EQ(Converted(figure, 0, 1).size(), 20u); // radius 10: 4.5° chords
}

TEST(FigureConversion, TextKeptOrAsItsStrokes)
{
    DisplayFigure text = Figure(FigureKind::Text, OutputKind::Polyline,
                                {{0, 0, OutputCode::Move, 5}, {0, 3, OutputCode::Draw, 5}});
    text.points = {{1, 2}, {0, 1}, {2, 3}};
    text.text = QStringLiteral("Ab");
    // With text setting 0 the figure's three points become A, B and C, and its string is kept by
    // the block, read back through TextOf.
    const Export::ExportBlock kept = ConvertedBlock(text);
    auto out = kept.primitives;
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].kind, ExportPrimitive::Text);
    EXPECT_EQ(out[0].A, die::coord(1, 2));
    EXPECT_EQ(out[0].B, die::coord(0, 1));
    EXPECT_EQ(out[0].C, die::coord(2, 3));
    EXPECT_EQ(kept.TextOf(out[0]), QStringLiteral("Ab"));
    // Text setting 1 uses the figure's polyline strokes instead, here one move and one draw, so
    // one line.
    out = Converted(text, 1);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].kind, ExportPrimitive::Line);
}

} // namespace
