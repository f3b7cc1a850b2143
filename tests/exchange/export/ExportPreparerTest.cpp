#include "ExportDrawing.h"

#include "common/TempDir.h"
#include "display/DisplayList.h"
#include "display/GlyphPathTable.h"
#include "exchange/export/BlockTransforms.h"
#include "exchange/export/FigureConversion.h"
#include "exchange/export/LineTypeMap.h"
#include "geometry/GeomConstants.h"

#include <QFile>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <tuple>
#include <utility>

namespace {

using Export::ExportBlock;
using Export::ExportPrimitive;
using exporttest::ExportDrawing;
using exporttest::Plain;

std::vector<QString> Names(const std::vector<ExportBlock>& blocks)
{
    std::vector<QString> names;
    for (const auto& b : blocks)
        names.push_back(b.name);
    return names;
}

TEST(ExportPreparer, LayerChoice)
{
    ExportDrawing drawing;
    Section& shown = drawing.AddSection(QStringLiteral("Shown"));
    Section& hidden = drawing.AddSection(QStringLiteral("Hidden"));
    hidden.SetVisible(false);
    ExportDrawing::Line(shown, 0, 0, 10, 0, 1);
    ExportDrawing::Line(hidden, 0, 5, 10, 5, 1);
    const struct {
        int layer;
        std::vector<QString> blocks;
    } cases[] = {
        {0, {QStringLiteral("Shown"), QStringLiteral("Hidden")}},
        {1, {QStringLiteral("Shown")}},
        {2, {QStringLiteral("Hidden")}},
        {7, {}},
    };
    for (const auto& c : cases) {
        auto settings = Plain();
        settings.layer = c.layer;
        EXPECT_EQ(Names(drawing.Prepare(settings, 0, &hidden)), c.blocks) << c.layer;
    }
    shown.SetVisible(false);
    auto settings = Plain();
    settings.layer = 1;
    EXPECT_TRUE(drawing.Prepare(settings).empty());
}

TEST(ExportPreparer, InstancesAsPlacementsExpandedOrOriginalOnly)
{
    ExportDrawing drawing;
    Section& box = drawing.AddSection(QStringLiteral("Box"));
    ExportDrawing::Line(box, 0, 0, 10, 0, 1)->SetNotInstanced(0);
    ExportDrawing::Line(box, 0, 20, 10, 20, 1)->SetNotInstanced(1); // a dimension, say
    box.NewInstance(100, 0, 90);

    auto settings = Plain();
    settings.instance = 0;
    auto blocks = drawing.Prepare(settings);
    ASSERT_EQ(Names(blocks), (std::vector<QString>{QStringLiteral("Box"), QStringLiteral("Box_noInst")}));
    EXPECT_EQ(blocks[0].primitives.size(), 1u);
    ASSERT_EQ(blocks[0].placements.size(), 1u);
    EXPECT_DOUBLE_EQ(blocks[0].placements[0].angle, Geom::kPi / 2);
    EXPECT_DOUBLE_EQ(blocks[0].placements[0].x, 100.0);
    EXPECT_EQ(blocks[1].primitives.size(), 1u);
    EXPECT_TRUE(blocks[1].placements.empty());

    settings.instance = 1;
    blocks = drawing.Prepare(settings);
    ASSERT_EQ(Names(blocks), std::vector<QString>{QStringLiteral("Box")});
    ASSERT_EQ(blocks[0].primitives.size(), 3u); // the line, its replica, the dimension
    EXPECT_NEAR(blocks[0].primitives[1].B.x, 100.0, 1e-9);
    EXPECT_NEAR(blocks[0].primitives[1].C.y, 10.0, 1e-9);
    EXPECT_EQ(blocks[0].primitives[2].B.y, 20.0);

    settings.instance = 2;
    blocks = drawing.Prepare(settings);
    ASSERT_EQ(Names(blocks), std::vector<QString>{QStringLiteral("Box")});
    EXPECT_EQ(blocks[0].primitives.size(), 1u);

    box.ClearInstances();
    settings.instance = 0;
    blocks = drawing.Prepare(settings);
    ASSERT_EQ(Names(blocks), std::vector<QString>{QStringLiteral("Box")});
    EXPECT_EQ(blocks[0].primitives.size(), 2u);
}

TEST(ExportPreparer, ArcsAsChordsByRadius)
{
    const struct {
        double radius;
        double sweepDegrees;
        std::size_t chords;
    } cases[] = {
        {20, 90, 45},  // 2 degrees
        {0.5, 90, 2},  // 45 degrees
        {10, 90, 20},  // 4.5 degrees, 80 a turn
        {10, 100, 23}, // 22 whole steps and a shorter last one
        {20, 360, 180},
    };
    for (const auto& c : cases) {
        ExportPrimitive arc;
        arc.kind = ExportPrimitive::Arc;
        arc.line_type = 4;
        arc.B = {c.radius, 0.0};
        const double end = Geom::DegToRad(c.sweepDegrees);
        arc.C = {c.radius * std::cos(end), c.radius * std::sin(end)};
        if (c.sweepDegrees == 360)
            arc.C = arc.B;
        std::vector<ExportPrimitive> chords;
        Export::AppendChords(arc, chords);
        ASSERT_EQ(chords.size(), c.chords) << c.radius << " " << c.sweepDegrees;
        EXPECT_NEAR(chords.back().C.x, arc.C.x, 1e-9);
        EXPECT_NEAR(chords.back().C.y, arc.C.y, 1e-9);
        EXPECT_EQ(chords.front().line_type, 4);
        for (std::size_t i = 1; i < chords.size(); ++i)
            EXPECT_LT((chords[i].B - chords[i - 1].C).Length(), 1e-9);
    }
}

TEST(ExportPreparer, DrawnArcsComeOutCounterClockwiseOrAsChords)
{
    ExportDrawing drawing;
    Section& s = drawing.AddSection(QStringLiteral("S"));
    ExportDrawing::Arc(s, 0, 0, 0, 10, 10, 0, 2); // clockwise from (0,10) to (10,0)
    auto settings = Plain();
    auto blocks = drawing.Prepare(settings);
    ASSERT_EQ(blocks.size(), 1u);
    ASSERT_EQ(blocks[0].primitives.size(), 1u);
    const ExportPrimitive& arc = blocks[0].primitives[0];
    EXPECT_EQ(arc.kind, ExportPrimitive::Arc);
    EXPECT_EQ(arc.B, die::coord(10, 0));
    EXPECT_EQ(arc.C, die::coord(0, 10));
    EXPECT_EQ(arc.reverse, 1);
    settings.arc = 1;
    blocks = drawing.Prepare(settings);
    EXPECT_EQ(blocks[0].primitives.size(), 20u);
}

// After the export's display pass a plain export reads lines and arcs from
// their nodes: every primitive is the one their display lists give, to the
// bit; in the bridged mode the lists are read as before.
TEST(ExportPreparer, RulesReadFromTheirNodesAsFromTheirLists)
{
    ExportDrawing drawing;
    Section& s = drawing.AddSection(QStringLiteral("S"));
    ExportDrawing::Line(s, 0.1, 0.2, 10.3, 0.7, 1, 2.3);
    ExportDrawing::Line(s, 10.3, 0.7, -4.25, 1e-7, 2)->CountAutoBridges(2, 3.0, true);
    ExportDrawing::Arc(s, 1.5, -2.25, 1.5, 7.75, 11.5, -2.25, 2);                  // a quarter, clockwise
    ExportDrawing::Arc(s, 100.0 / 3, 7.1, 100.0 / 3 + 2.5, 7.1, 100.0 / 3 + 2.5, 7.1, 1); // a full circle
    ExportDrawing::Arc(s, 0, 0, -7.07, 7.07, 7.07, 7.07, 4)->SetPtg(0.7);            // over the bottom
    s.AddEllipse3(3, 4, 2.5, 1.5, 30, true, 1); // read from its list
    const auto prepare = [&](int mode, bool broughtUp) {
        drawing.Show(mode);
        Export::ExportPreparer preparer(drawing.Source());
        auto settings = Plain();
        settings.mode = mode == 0 ? 0 : 2; // display mode 1 without the compatible records
        preparer.SetSettings(settings);
        if (broughtUp)
            preparer.SetListsBroughtUpTo(mode);
        preparer.Run();
        return preparer.Blocks().at(0).primitives;
    };
    const auto bits = [](const die::coord& p) {
        return std::pair(std::bit_cast<std::uint64_t>(p.x), std::bit_cast<std::uint64_t>(p.y));
    };
    std::size_t counts[2] = {};
    for (const int mode : {0, 1}) {
        const auto lists = prepare(mode, false);
        const auto nodes = prepare(mode, true);
        ASSERT_EQ(nodes.size(), lists.size()) << mode;
        for (std::size_t i = 0; i < lists.size(); ++i) {
            const ExportPrimitive& a = lists[i];
            const ExportPrimitive& b = nodes[i];
            EXPECT_EQ(std::tuple(b.kind, b.line_type, std::bit_cast<std::uint32_t>(b.ptg), b.reverse, b.bridge_count, b.text),
                      std::tuple(a.kind, a.line_type, std::bit_cast<std::uint32_t>(a.ptg), a.reverse, a.bridge_count, a.text))
                << mode << " " << i;
            EXPECT_EQ(std::tuple(bits(b.A), bits(b.B), bits(b.C)), std::tuple(bits(a.A), bits(a.B), bits(a.C)))
                << mode << " " << i;
        }
        counts[mode] = lists.size();
    }
    EXPECT_EQ(counts[1], counts[0] + 2); // the bridged line cut in three
}

// A plain export reads a large section by ranges of its elements side by
// side and joins what they gave: the blocks are those of reading the elements
// one after another (here through their lists), the texts numbered in the
// elements' order, placed and expanded copies where they were.
TEST(ExportPreparer, ElementsReadByRangesAsOneAfterAnother)
{
    ExportDrawing drawing;
    Section& s = drawing.AddSection(QStringLiteral("S"));
    for (int i = 0; i < 13000; ++i) {
        const double x = (i % 100) * 3.0;
        const double y = (i / 100) * 3.0;
        if (i % 997 == 5)
            (void)s.AddText2(x, y, 2, 0, 1, QString::number(i), {}, 0, 1401, 1);
        else if (i % 3 == 0)
            ExportDrawing::Arc(s, x, y, x + 1, y, x, y + 1, 2);
        else
            ExportDrawing::Line(s, x, y, x + 2, y + 1, 1 + i % 2)->SetNotInstanced(i % 7 == 0 ? 1 : 0);
    }
    s.NewInstance(1000, 0, 90);
    drawing.Show(0);
    const auto prepare = [&](int instance, bool broughtUp) {
        Export::ExportPreparer preparer(drawing.Source());
        auto settings = Plain();
        settings.instance = instance;
        preparer.SetSettings(settings);
        if (broughtUp)
            preparer.SetListsBroughtUpTo(0);
        preparer.Run();
        return preparer.Blocks();
    };
    const auto fields = [](const ExportPrimitive& p) {
        const auto bits = [](const die::coord& c) {
            return std::pair(std::bit_cast<std::uint64_t>(c.x), std::bit_cast<std::uint64_t>(c.y));
        };
        return std::tuple(p.kind, p.line_type, std::bit_cast<std::uint32_t>(p.ptg), p.reverse, p.bridge_count, p.text,
                          bits(p.A), bits(p.B), bits(p.C));
    };
    for (const int instance : {0, 1}) {
        const auto one = prepare(instance, false);
        const auto ranges = prepare(instance, true);
        ASSERT_EQ(Names(ranges), Names(one)) << instance;
        for (std::size_t b = 0; b < one.size(); ++b) {
            EXPECT_EQ(ranges[b].texts, one[b].texts) << instance;
            EXPECT_EQ(ranges[b].placements.size(), one[b].placements.size()) << instance;
            ASSERT_EQ(ranges[b].primitives.size(), one[b].primitives.size()) << instance;
            for (std::size_t i = 0; i < one[b].primitives.size(); ++i)
                ASSERT_EQ(fields(ranges[b].primitives[i]), fields(one[b].primitives[i])) << instance << " " << b << " " << i;
        }
        std::size_t texts = 0;
        for (const ExportBlock& block : one)
            texts += block.texts.size();
        EXPECT_EQ(texts, 14u) << instance; // the texts came out, each once
    }
}

// The ranges of a plain export read only the positions the nodes keep, so
// that nothing is written from two threads: where the nodes keep none (their
// caches dropped after the lists were made, or not kept at all) the ranges are
// read again on the calling thread, and the blocks are those read with the
// positions kept.
TEST(ExportPreparer, RangesWhoseNodesKeepNoPositionAreReadOnTheCallingThread)
{
    ExportDrawing drawing;
    Section& s = drawing.AddSection(QStringLiteral("S"));
    for (int i = 0; i < 12000; ++i) {
        const double x = (i % 100) * 3.0;
        const double y = (i / 100) * 3.0;
        if (i % 5 == 0)
            ExportDrawing::Arc(s, x, y, x + 1, y, x, y + 1, 2);
        else
            ExportDrawing::Line(s, x, y, x + 3, y, 1); // each line's end is the next one's start
    }
    const auto prepare = [&] {
        Export::ExportPreparer preparer(drawing.Source());
        preparer.SetSettings(Plain());
        preparer.SetListsBroughtUpTo(0);
        preparer.Run();
        return preparer.Blocks().at(0).primitives;
    };
    const auto fields = [](const ExportPrimitive& p) {
        const auto bits = [](const die::coord& c) {
            return std::pair(std::bit_cast<std::uint64_t>(c.x), std::bit_cast<std::uint64_t>(c.y));
        };
        return std::tuple(p.kind, p.line_type, bits(p.A), bits(p.B), bits(p.C));
    };
    drawing.Show(0);
    const auto kept = prepare();
    ASSERT_EQ(kept.size(), 12000u);
    const struct {
        const char* name;
        void (*drop)(NodeTable&);
    } cases[] = {
        {"caches dropped", [](NodeTable& nodes) { (void)nodes.SetCacheValid(false); }},
        {"nothing kept", [](NodeTable& nodes) { nodes.SetCaching(false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.drop(drawing.Nodes());
        const auto read = prepare();
        ASSERT_EQ(read.size(), kept.size());
        for (std::size_t i = 0; i < kept.size(); ++i)
            ASSERT_EQ(fields(read[i]), fields(kept[i])) << i;
    }
}

TEST(ExportPreparer, MirrorThenShiftToTheOffset)
{
    ExportDrawing drawing;
    Section& s = drawing.AddSection(QStringLiteral("S"));
    ExportDrawing::Line(s, 10, 5, 20, 5, 1);
    auto settings = Plain();
    settings.mirror = 1;
    auto blocks = drawing.Prepare(settings);
    EXPECT_EQ(blocks[0].primitives[0].B, die::coord(-10, 5));
    EXPECT_EQ(blocks[0].primitives[0].C, die::coord(-20, 5));

    settings.use_offset = true;
    settings.offset_x = 1;
    settings.offset_y = 2;
    blocks = drawing.Prepare(settings);
    EXPECT_EQ(blocks[0].primitives[0].B, die::coord(11, 2));
    EXPECT_EQ(blocks[0].primitives[0].C, die::coord(1, 2));
}

// "Mirror all but text" with "Text to lines" split: the strokes of a label
// are drawn readable where the mirrored label stands, as a kept text is;
// they came out mirrored, the label read backwards on the plot. Mirroring
// all still mirrors them.
TEST(ExportPreparer, MirrorAllButTextKeepsTheStrokesOfASplitTextReadable)
{
    GlyphPathTable glyphs;
    BuildGlyphPaths(glyphs);
    const auto linked = DisplayList::InstallGlyphPathTable(glyphs);
    ExportDrawing drawing;
    Section& s = drawing.AddSection(QStringLiteral("S"));
    // "Fb" from (10, 5), 4 high, each character 3 wide: its box runs from
    // x 10 to 16, mirrored from -16 to -10, so the readable strokes lie 26
    // to the left of the drawn ones.
    ASSERT_NE(s.AddText2(10, 5, 4, 0, 3, QStringLiteral("Fb"), {}, 0, 1401, 1), s.end());
    auto settings = Plain();
    settings.text = 1;
    const auto strokes = [&](int mirror) {
        settings.mirror = mirror;
        const auto blocks = drawing.Prepare(settings);
        std::vector<std::pair<die::coord, die::coord>> ends;
        for (const ExportPrimitive& p : blocks.at(0).primitives) {
            EXPECT_EQ(p.kind, ExportPrimitive::Line);
            ends.emplace_back(p.B, p.C);
        }
        return ends;
    };
    const auto drawn = strokes(0);
    ASSERT_FALSE(drawn.empty());
    const auto readable = strokes(2);
    const auto all = strokes(1);
    ASSERT_EQ(readable.size(), drawn.size());
    ASSERT_EQ(all.size(), drawn.size());
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_NEAR(readable[i].first.x, drawn[i].first.x - 26, 1e-9) << i;
        EXPECT_NEAR(readable[i].first.y, drawn[i].first.y, 1e-9) << i;
        EXPECT_NEAR(readable[i].second.x, drawn[i].second.x - 26, 1e-9) << i;
        EXPECT_NEAR(readable[i].second.y, drawn[i].second.y, 1e-9) << i;
        EXPECT_EQ(all[i].first, die::coord(-drawn[i].first.x, drawn[i].first.y)) << i;
    }
}

TEST(BlockTransforms, MirrorKeepsArcsCounterClockwiseAndTextsReadable)
{
    ExportBlock block;
    ExportPrimitive arc;
    arc.kind = ExportPrimitive::Arc;
    arc.B = {10, 0};
    arc.C = {0, 10};
    ExportPrimitive text;
    text.kind = ExportPrimitive::Text;
    text.A = {10, 1};
    text.B = {0.6, 0.8};
    text.C = {2, 3};
    text.text = block.KeepText(QStringLiteral("ab"));
    block.primitives = {arc, text};
    block.placements = {{Geom::kPi / 2, 5, 6}, {0.0, 7, 8}};

    ExportBlock all = block;
    Export::MirrorBlock(all, 1);
    EXPECT_EQ(all.primitives[0].B, die::coord(0, 10));
    EXPECT_EQ(all.primitives[0].C, die::coord(-10, 0));
    EXPECT_EQ(all.primitives[1].A, die::coord(-10, 1));
    EXPECT_EQ(all.primitives[1].B, die::coord(0.6, -0.8));
    EXPECT_DOUBLE_EQ(all.placements[0].angle, 1.5 * Geom::kPi);
    EXPECT_EQ(all.placements[0].x, -5);
    EXPECT_EQ(all.placements[1].angle, 0.0);

    ExportBlock readable = block;
    Export::MirrorBlock(readable, 2);
    // The text's far end (10 + 4·0.6, 1 + 4·0.8) mirrored becomes its start.
    EXPECT_NEAR(readable.primitives[1].A.x, -12.4, 1e-12);
    EXPECT_NEAR(readable.primitives[1].A.y, 4.2, 1e-12);
    EXPECT_EQ(readable.primitives[1].B, die::coord(0.6, -0.8));
}

TEST(BlockTransforms, MinimumCornerOfArcsAndTheShiftOfPlacedCopies)
{
    const auto arcCorner = [](die::coord centre, die::coord b, die::coord c) {
        ExportBlock block;
        ExportPrimitive arc;
        arc.kind = ExportPrimitive::Arc;
        arc.A = centre;
        arc.B = b;
        arc.C = c;
        block.primitives = {arc};
        std::optional<die::coord> corner;
        Export::ExtendMinimumCorner(block, corner);
        return *corner;
    };
    EXPECT_EQ(arcCorner({0, 0}, {10, 0}, {0, 10}), die::coord(0, 0));      // first quadrant
    EXPECT_EQ(arcCorner({0, 0}, {0, 10}, {0, -10}), die::coord(-10, -10)); // left half
    EXPECT_EQ(arcCorner({0, 0}, {0, -10}, {0, 10}), die::coord(0, -10));   // right half
    EXPECT_EQ(arcCorner({5, 5}, {7, 5}, {7, 5}), die::coord(3, 3));        // full circle

    ExportBlock block;
    block.placements = {{0.7, 30, -4}};
    const die::coord p(3, 9);
    const auto placed = [](const Export::ExportPlacement& pl, die::coord q) {
        return die::coord(std::cos(pl.angle) * q.x - std::sin(pl.angle) * q.y + pl.x,
                          std::sin(pl.angle) * q.x + std::cos(pl.angle) * q.y + pl.y);
    };
    const die::coord before = placed(block.placements[0], p);
    const die::coord m(4, -2);
    Export::ShiftBlock(block, m);
    const die::coord after = placed(block.placements[0], p - m);
    EXPECT_NEAR(after.x, before.x - m.x, 1e-12);
    EXPECT_NEAR(after.y, before.y - m.y, 1e-12);
}

// A label lying left of or below the rules is plotted from the offset too,
// not at negative plotter coordinates: the corner takes in a text's box
// (its characters' advance along its direction, its height across), as it
// takes in the strokes when texts are split into lines.
TEST(BlockTransforms, MinimumCornerTakesInTheBoxOfATextBesideTheRules)
{
    const struct {
        const char* name;
        die::coord start;
        die::coord direction;
        die::coord expected;
    } cases[] = {
        {"below left, along x", {2, 4}, {1, 0}, {2, 4}},
        {"turned upright, its height reaching left", {20, 0}, {0, 1}, {15, 0}},
        {"turned over, its run reaching left and down", {22, 12}, {-1, 0}, {16, 7}},
    };
    for (const auto& c : cases) {
        ExportBlock block;
        ExportPrimitive line;
        line.B = {20, 10};
        line.C = {50, 10};
        ExportPrimitive text;
        text.kind = ExportPrimitive::Text;
        text.A = c.start;
        text.B = c.direction;
        text.C = {3, 5}; // advance per character, height
        text.text = block.KeepText(QStringLiteral("ab"));
        block.primitives = {line, text};
        std::optional<die::coord> corner;
        Export::ExtendMinimumCorner(block, corner);
        ASSERT_TRUE(corner) << c.name;
        EXPECT_NEAR(corner->x, c.expected.x, 1e-12) << c.name;
        EXPECT_NEAR(corner->y, c.expected.y, 1e-12) << c.name;
    }
}

// A block large enough to be read in ranges side by side: the corner is the
// one a reading from the start gives. A coordinate that is not a number, at
// the start of a range too, lowers nothing, and the rest of its range still
// counts.
TEST(BlockTransforms, MinimumCornerOfALargeBlockReadInRanges)
{
    constexpr std::size_t kCount = 40000;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    ExportBlock block;
    block.primitives.resize(kCount);
    for (std::size_t i = 0; i < kCount; ++i) {
        block.primitives[i].B = die::coord(static_cast<double>(i), 100.0 + static_cast<double>(i));
        block.primitives[i].C = die::coord(static_cast<double>(i) + 0.5, 100.0);
    }
    // Every place a range may begin, for two to eight ranges.
    for (std::size_t ranges = 2; ranges <= 8; ++ranges) {
        for (std::size_t k = 1; k < ranges; ++k)
            block.primitives[kCount * k / ranges].B = die::coord(nan, nan);
    }
    block.primitives[39990].B = die::coord(-7.0, 50.0);
    block.primitives[25001].C = die::coord(1.0, -3.0);
    std::optional<die::coord> corner;
    Export::ExtendMinimumCorner(block, corner);
    EXPECT_EQ(corner, die::coord(-7.0, -3.0));

    ExportBlock moved;
    moved.primitives.resize(kCount);
    for (std::size_t i = 0; i < kCount; ++i)
        moved.primitives[i].B = moved.primitives[i].C = die::coord(static_cast<double>(i), 1.0);
    Export::ShiftBlock(moved, die::coord(2.0, 3.0));
    for (const std::size_t i : {std::size_t{0}, kCount / 2, kCount - 1})
        EXPECT_EQ(moved.primitives[i].C, die::coord(static_cast<double>(i) - 2.0, -2.0)) << i;
}

class LineTypeRemap : public ::testing::Test {
protected:
    QString WriteFile(const char* text)
    {
        const QString path = dir.path() + QStringLiteral("/remap.ini");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }
    test::TempDir dir;
};

TEST_F(LineTypeRemap, TheMostSpecificRuleWins)
{
    Export::LineTypeMap map;
    map.Load(WriteFile("[r1]\nsource_ltype=3\ntarget_ptg=2\n"
                       "[r2]\nsource_ltype=3\nsource_ptg=7\ntarget_ltype=9\n"
                       "[r3]\nsource_ptg=4.5\ntarget_ltype=5\n"
                       "[r4]\nsource_ltype=3\ntarget_ptg=8\n" // same key as r1: the first counts
                       "[r5]\nsource_ptg=2.8\ntarget_ltype=6\n"));
    const struct {
        int lineType;
        float ptg;
        int expectedType;
        float expectedPtg;
    } cases[] = {
        {3, 5.0f, 3, 2.0f}, // (line type) only: the ptg set, the line type kept
        {3, 7.0f, 9, 7.0f}, // (line type, ptg) before (line type)
        {1, 4.5f, 5, 4.5f}, // (ptg) alone
        {2, 2.8f, 6, 2.8f}, // a ptg the rules carry only as near as their single precision holds it
        {1, 1.0f, 1, 1.0f}, // no rule
    };
    for (const auto& c : cases) {
        ExportPrimitive p;
        p.line_type = static_cast<std::int16_t>(c.lineType);
        p.ptg = c.ptg;
        map.Apply(p);
        EXPECT_EQ(p.line_type, c.expectedType) << c.lineType << " " << c.ptg;
        EXPECT_EQ(p.ptg, c.expectedPtg) << c.lineType << " " << c.ptg;
    }

    map.Load(dir.path() + QStringLiteral("/missing.ini"));
    EXPECT_TRUE(map.IsEmpty());
}

TEST_F(LineTypeRemap, RunsBeforeTheChainingByLineType)
{
    ExportDrawing drawing;
    Section& s = drawing.AddSection(QStringLiteral("S"));
    ExportDrawing::Line(s, 0, 0, 10, 0, 1);
    ExportDrawing::Line(s, 50, 50, 60, 50, 2);
    auto settings = Plain();
    settings.optimize = 2;
    settings.order = {{7, 0}};
    settings.remap_linetypes = 1;
    settings.remap_filename = WriteFile("[any]\nsource_ltype=2\ntarget_ltype=7\n");
    const auto blocks = drawing.Prepare(settings);
    ASSERT_EQ(blocks[0].primitives.size(), 2u);
    EXPECT_EQ(blocks[0].primitives[0].line_type, 7);
    EXPECT_EQ(blocks[0].primitives[1].line_type, 1);
}

} // namespace
