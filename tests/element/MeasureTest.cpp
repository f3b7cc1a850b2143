#include "ElementFixture.h"

#include "display/DisplayList.h"
#include "display/DrawContext.h"
#include "element/Measure.h"
#include "platform/BinaryStream.h"
#include "platform/RecordingDevice.h"

#include <QByteArray>

#include <cmath>
#include <optional>

namespace {

struct Segment {
    die::coord from;
    die::coord to;
};

class Measure : public elementtest::Elements {
protected:
    std::unique_ptr<CMeasure> Make(int kind, die::coord p1, die::coord p2, die::coord l,
                                   std::optional<die::coord> c = std::nullopt)
    {
        auto m = std::make_unique<CMeasure>(&nodes, nullptr, 0);
        m->SetKind(kind);
        m->SetNodes(Node(p1.x, p1.y), Node(p2.x, p2.y), c ? Node(c->x, c->y) : -1, Node(l.x, l.y));
        return m;
    }

    static std::vector<Segment> LinesOf(const DisplayList& list)
    {
        std::vector<Segment> lines;
        for (const DisplayFigure& f : list.Figures()) {
            if (f.kind == FigureKind::Line)
                lines.push_back({f.points[0], f.points[1]});
        }
        return lines;
    }

    static const DisplayFigure* TextOf(const DisplayList& list)
    {
        for (const DisplayFigure& f : list.Figures()) {
            if (f.kind == FigureKind::Text)
                return &f;
        }
        return nullptr;
    }

    static void ExpectNear(const die::coord& a, const die::coord& b, const char* what)
    {
        EXPECT_NEAR(a.x, b.x, 1e-9) << what;
        EXPECT_NEAR(a.y, b.y, 1e-9) << what;
    }

    QByteArray Record(const CMeasure& m)
    {
        platform::BinaryWriter out;
        m.Save(out);
        return out.data();
    }
};

const double c30 = std::cos(30 / 57.29577951308232);
const double s30 = std::sin(30 / 57.29577951308232);

TEST_F(Measure, HorizontalDimensionFigures)
{
    // Inside: the line between the extension lines, heads pointing outward;
    // outside (L beyond P2): the line out to L and a continuation beyond P1,
    // heads pointing inward.
    const struct {
        die::coord l;
        std::vector<Segment> lines;
    } cases[] = {
        {{50, 50},
         {{{0, 50}, {100, 50}},
          {{0, 50}, {10 * c30, 50 + 10 * s30}},
          {{0, 50}, {10 * c30, 50 - 10 * s30}},
          {{100, 50}, {100 - 10 * c30, 50 - 10 * s30}},
          {{100, 50}, {100 - 10 * c30, 50 + 10 * s30}},
          {{0, 10}, {0, 60}},
          {{100, 30}, {100, 60}}}},
        {{150, 50},
         {{{100, 50}, {150, 50}},
          {{0, 50}, {-25, 50}},
          {{0, 50}, {-10 * c30, 50 - 10 * s30}},
          {{0, 50}, {-10 * c30, 50 + 10 * s30}},
          {{100, 50}, {100 + 10 * c30, 50 + 10 * s30}},
          {{100, 50}, {100 + 10 * c30, 50 - 10 * s30}},
          {{0, 10}, {0, 60}},
          {{100, 30}, {100, 60}}}},
    };
    for (const auto& c : cases) {
        auto m = Make(DimensionKind::Horizontal, {0, 0}, {100, 20}, c.l);
        m->RebuildContour();
        const std::vector<Segment> lines = LinesOf(m->GetDisplayList());
        ASSERT_EQ(lines.size(), c.lines.size()) << c.l.x;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            ExpectNear(lines[i].from, c.lines[i].from, "from");
            ExpectNear(lines[i].to, c.lines[i].to, "to");
        }
        const DisplayFigure* text = TextOf(m->GetDisplayList());
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text, QStringLiteral("100.000 mm"));
        // Ten characters of 15 centred on L, 5 above the line.
        ExpectNear(text->points[0], c.l + die::coord{-75, 5}, "text origin");
        EXPECT_EQ(text->points[2], (die::coord{15, 12}));
    }
}

TEST_F(Measure, AlignedDimensionRunsParallelThroughL)
{
    auto m = Make(DimensionKind::Aligned, {0, 0}, {30, 40}, {-40, 30} /* 50 to the left */);
    m->RebuildContour();
    const std::vector<Segment> lines = LinesOf(m->GetDisplayList());
    ASSERT_EQ(lines.size(), 7u);
    ExpectNear(lines[0].from, {-40, 30}, "line start");
    ExpectNear(lines[0].to, {-10, 70}, "line end");
    ExpectNear(lines[5].from, {-8, 6}, "extension at P1");
    ExpectNear(lines[5].to, {-48, 36}, "extension at P1");
    const DisplayFigure* text = TextOf(m->GetDisplayList());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, QStringLiteral(" 50.000 mm"));
    ExpectNear(text->points[1], {0.6, 0.8}, "reading direction");
}

TEST_F(Measure, AlignedDimensionOfOnePointHasNoFigures)
{
    auto m = std::make_unique<CMeasure>(&nodes, nullptr, 0);
    m->SetKind(DimensionKind::Aligned);
    const int p = Node(10, 10);
    m->SetNodes(p, p, -1, Node(20, 20));
    m->RebuildContour();
    EXPECT_TRUE(m->GetDisplayList().IsEmpty());
}

TEST_F(Measure, AngularDisplayListShowsTheSweepFromP2ToP1)
{
    auto m = Make(DimensionKind::Angular, {10, 0}, {0, 10}, {-12, -16}, die::coord{0, 0});
    m->RebuildContour();
    const auto& figures = m->GetDisplayList().Figures();
    ASSERT_FALSE(figures.empty());
    EXPECT_EQ(figures[0].kind, FigureKind::Arc);
    ExpectNear(figures[0].points[1], {20, 0}, "arc start");
    ExpectNear(figures[0].points[2], {0, 20}, "arc end");
    EXPECT_EQ(LinesOf(m->GetDisplayList()).size(), 4u);
    const DisplayFigure* text = TextOf(m->GetDisplayList());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, QStringLiteral("270.000 \u00B0"));
}

TEST_F(Measure, RadialDimensionFromTheCentre)
{
    auto m = Make(DimensionKind::Radial, {0, 0}, {0, 30}, {60, 0});
    m->RebuildContour();
    const std::vector<Segment> lines = LinesOf(m->GetDisplayList());
    ASSERT_EQ(lines.size(), 6u);
    ExpectNear(lines[0].to, {-25, 0}, "continuation behind the centre");
    ExpectNear(lines[1].from, {30, 0}, "line out to L");
    ExpectNear(lines[1].to, {60, 0}, "line out to L");
    EXPECT_EQ(TextOf(m->GetDisplayList())->text, QStringLiteral(" 30.000 mm"));
}

// Recorded lines that are not glyph strokes: the first ones and the last ones.
std::vector<platform::RecordedLine> Ends(const std::vector<platform::RecordedLine>& lines, std::size_t first,
                                         std::size_t last)
{
    std::vector<platform::RecordedLine> out(lines.begin(), lines.begin() + static_cast<long>(first));
    out.insert(out.end(), lines.end() - static_cast<long>(last), lines.end());
    return out;
}

TEST_F(Measure, HorizontalPreviewDrawing)
{
    using platform::DevicePoint;
    const platform::Pen white = platform::Pen::make(platform::PenStyle::Solid, 1, platform::rgb(255, 255, 255));
    const struct {
        die::coord l;
        std::size_t leading;
        std::vector<std::pair<DevicePoint, DevicePoint>> lines;
    } cases[] = {
        {{50, 50}, 1,
         {{{0, 50}, {100, 50}},
          {{0, 10}, {0, 60}},
          {{100, 30}, {100, 60}},
          {{0, 50}, {9, 52}},
          {{0, 50}, {9, 47}},
          {{100, 50}, {90, 47}},
          {{100, 50}, {90, 52}}}},
        {{150, 50}, 2,
         {{{0, 50}, {-25, 50}},
          {{100, 50}, {150, 50}},
          {{0, 10}, {0, 60}},
          {{100, 30}, {100, 60}},
          {{0, 50}, {-9, 47}},
          {{0, 50}, {-9, 52}},
          {{100, 50}, {109, 52}},
          {{100, 50}, {109, 47}}}},
    };
    for (const auto& c : cases) {
        auto m = Make(DimensionKind::Horizontal, {0, 0}, {100, 20}, c.l);
        platform::RecordingDevice device;
        DrawContext dc(&device, CInstance(true), false, false, {0, 0});
        m->Draw(dc);
        const auto lines = Ends(device.lines(), c.leading, 6);
        ASSERT_EQ(lines.size(), c.lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].from, c.lines[i].first) << c.l.x << " line " << i;
            EXPECT_EQ(lines[i].to, c.lines[i].second) << c.l.x << " line " << i;
        }
        EXPECT_EQ(lines.front().pen.colour, white.colour);
    }
}

// On the application's mirrored Y axis: with L inside the sweep from P1 to
// P2 the arc covers that sweep (through L); with L outside it, the arc runs
// on 25 mm (β = 25 / 20 rad) beyond each end, away from the sweep.
TEST_F(Measure, AngularPreviewDrawsTheSweepFromP1ToP2)
{
    const double beta = 25.0 / 20.0 * 180.0 / Geom::kPi;
    const struct {
        die::coord l;
        std::vector<std::pair<double, double>> arcs; // middle, sweep
    } cases[] = {
        {{12, 16}, {{45, 90}}},
        {{-12, -16}, {{90 + beta / 2, beta}, {360 - beta / 2, beta}}},
    };
    const auto mirror = DrawContext::OverrideMirrorFlags(DrawContext::MirrorY);
    for (const auto& c : cases) {
        auto m = Make(DimensionKind::Angular, {10, 0}, {0, 10}, c.l, die::coord{0, 0});
        platform::RecordingDevice device;
        DrawContext dc(&device, CInstance(true), false, false, {100, 100});
        dc.scale = 4;
        m->Draw(dc);
        const auto arcs = device.callsOf(platform::RecordedCall::Kind::Arc);
        ASSERT_EQ(arcs.size(), c.arcs.size()) << c.l.x;
        for (std::size_t i = 0; i < arcs.size(); ++i) {
            const elementtest::DrawnArc drawn = elementtest::DrawnArcOf(arcs[i]);
            EXPECT_NEAR(drawn.sweep, c.arcs[i].second, 1.0) << c.l.x << " arc " << i;
            EXPECT_NEAR(std::remainder(drawn.Middle() - c.arcs[i].first, 360.0), 0.0, 1.0) << c.l.x << " arc " << i;
        }
    }
}

TEST_F(Measure, FittedPreviewKeepsTheValueTextInTheFrame)
{
    // Dimensions whose text reaches far beyond their nodes: a short vertical
    // one (its text, "10.000", 90 mm long, crosses the 10 mm of the nodes),
    // a horizontal one with its line on the measured points, and a slanted
    // one whose arrowheads and extension lines reach beyond the box of its
    // nodes and its turned text.
    const struct {
        int kind;
        die::coord p1, p2, l;
        int charWidth, charHeight;
    } cases[] = {
        {DimensionKind::Vertical, {0, 0}, {0, 10}, {0, 5}, 15, 12},
        {DimensionKind::Horizontal, {0, 0}, {20, 0}, {10, 0}, 15, 12},
        {DimensionKind::Aligned, {0, 0}, {40, 30}, {20, 15}, 5, 10},
    };
    // The Y axis points up, as in the program.
    const auto mirror = DrawContext::OverrideMirrorFlags(DrawContext::MirrorY);
    for (const auto& c : cases) {
        auto m = Make(c.kind, c.p1, c.p2, c.l);
        m->CharWidthRef() = c.charWidth;
        m->CharHeightRef() = c.charHeight;
        platform::RecordingDevice device;
        DrawContext dc(&device, CInstance(true), false, false, {0, 0});
        (void)m->DrawFitted(dc, {0, 0, 200, 100});
        ASSERT_FALSE(device.lines().empty());
        for (const auto& line : device.lines()) {
            for (const platform::DevicePoint& p : {line.from, line.to}) {
                EXPECT_TRUE(p.x >= 0 && p.x <= 200 && p.y >= 0 && p.y <= 100)
                    << "kind " << c.kind << " to (" << c.p2.x << ", " << c.p2.y << "): (" << p.x << ", " << p.y
                    << ") outside the 200 x 100 frame";
            }
        }
    }
}

TEST_F(Measure, NothingIsDrawnWithoutDeviceOrPreviewNodes)
{
    auto m = Make(DimensionKind::Horizontal, {0, 0}, {100, 20}, {50, 50});
    DrawContext none(nullptr, CInstance(true), false, false, {0, 0});
    m->Draw(none);
    m->SetPreviewNodes(nullptr, nullptr, nullptr, nullptr);
    platform::RecordingDevice device;
    DrawContext dc(&device, CInstance(true), false, false, {0, 0});
    m->Draw(dc);
    EXPECT_TRUE(device.calls().empty());
    m->RebuildContour();
    EXPECT_TRUE(m->GetDisplayList().IsEmpty());
}

// The extents take the nodes, the dimension line, an angle's arc and the
// value's text: ten characters of 15 x 12 centred on L, 5 above the line.
TEST_F(Measure, ExtentsCoverTheDimensionLineTheArcAndTheText)
{
    auto h = Make(DimensionKind::Horizontal, {0, 0}, {100, 20}, {150, 50});
    EXPECT_EQ(h->GetMinX(0, true), -25); // the line's continuation beyond P1, L lying beyond P2
    EXPECT_EQ(h->GetMaxX(0, true), 225); // "100.000 mm" from 75 to 225
    EXPECT_EQ(h->GetMaxY(0, true), 67);  // 55 to 67
    EXPECT_EQ(h->GetMinY(0, true), 0);
    // A short dimension: its text reaches far beyond both extension lines.
    auto s = Make(DimensionKind::Horizontal, {0, 0}, {10, 0}, {5, 20});
    EXPECT_EQ(s->GetMinX(0, true), -70); // " 10.000 mm" (%7.3f mm): 150 wide about x 5
    EXPECT_EQ(s->GetMaxX(0, true), 80);
    EXPECT_EQ(s->GetMaxY(0, true), 37);
    // The sweep from the P1 direction counter-clockwise to the P2 direction
    // passes the bottom of its circle, not the top; "180.000 °" stands
    // between y -15 and -3, 135 wide about x 0.
    auto a = Make(DimensionKind::Angular, {-10, 0}, {10, 0}, {0, -20}, die::coord{0, 0});
    EXPECT_NEAR(a->GetMinY(0, true), -20, 1e-9);
    EXPECT_NEAR(a->GetMaxX(0, true), 67.5, 1e-9);
    EXPECT_NEAR(a->GetMinX(0, true), -67.5, 1e-9);
    EXPECT_NEAR(a->GetMaxY(0, true), 0, 1e-9);
}

// The extents reach what the drawing shows beyond the dimension line and the
// text: the extension lines pass the line by 10, and an angle's arc drawn
// round the other side of its centre reaches that side of its circle.
TEST_F(Measure, ExtentsCoverTheExtensionLinesAndTheDrawnArc)
{
    // A vertical dimension of (0, 0)-(0, 30) with its line at x -40: the
    // extension lines run on to x -50; its text stands right of the line.
    auto v = Make(DimensionKind::Vertical, {0, 0}, {0, 30}, {-40, 15});
    EXPECT_NEAR(v->GetMinX(0, true), -50, 1e-9);
    // P1 on the x axis, P2 on the y axis, L at 225 degrees 20 from the
    // centre: the arc runs from 90 round through 180 and 270 degrees. Its
    // text, 1 a character, stays within -14.2.
    auto a = Make(DimensionKind::Angular, {10, 0}, {0, 10}, {-14.142136, -14.142136}, die::coord{0, 0});
    a->CharWidthRef() = 1;
    a->CharHeightRef() = 1;
    EXPECT_NEAR(a->GetMinX(0, true), -20, 1e-3);
    EXPECT_NEAR(a->GetMinY(0, true), -20, 1e-3);
}

TEST_F(Measure, RecordRoundTripsByteForByte)
{
    auto m = Make(DimensionKind::Angular, {10, 0}, {0, 10}, {5, 5}, die::coord{0, 0});
    m->SetInstances({1, 2, 3});
    m->CharWidthRef() = 7;
    m->CharHeightRef() = 9;
    m->SetLineType(16);
    const QByteArray saved = Record(*m);
    platform::BinaryReader in(saved);
    ASSERT_EQ(in.readInt32(), ElementTypeNumber(ElementTypeId::Measure));
    CMeasure back(&nodes, nullptr, 0);
    ASSERT_TRUE(back.Load(in, 15, 0));
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(Record(back), saved);
    EXPECT_EQ(back.GetCentre(), m->GetCentre());
}

TEST_F(Measure, OlderRecordsReadTheDefaults)
{
    auto m = Make(DimensionKind::Horizontal, {0, 0}, {100, 20}, {50, 50});
    m->SetInstances({1, 2, 3});
    m->CharWidthRef() = 7;
    const QByteArray whole = Record(*m).mid(4);
    const QByteArray head = whole.left(20);
    const QByteArray instances = whole.mid(20, 12);
    const QByteArray base = whole.mid(40);
    const struct {
        int version;
        QByteArray record;
        std::array<int, 3> instances;
        int width;
    } cases[] = {
        {7, head + instances + base, {1, 2, 3}, 15},
        {4, head + instances + base, {1, 2, 3}, 15},
        {3, head + base.left(base.size() - 4), {0, 0, 0}, 15},
        {8, whole, {1, 2, 3}, 7},
    };
    for (const auto& c : cases) {
        platform::BinaryReader in(c.record);
        CMeasure back(&nodes, nullptr, 0);
        ASSERT_TRUE(back.Load(in, c.version, 0)) << c.version;
        EXPECT_TRUE(in.atEnd()) << c.version;
        EXPECT_EQ(back.GetInstances(), c.instances) << c.version;
        EXPECT_EQ(back.CharWidthRef(), c.width) << c.version;
        EXPECT_EQ(back.CharHeightRef(), 12) << c.version;
        EXPECT_EQ(back.GetCentre(), -1);
    }
}

TEST_F(Measure, DamagedRecordsFailCleanly)
{
    auto m = Make(DimensionKind::Horizontal, {0, 0}, {100, 20}, {50, 50});
    const QByteArray whole = Record(*m).mid(4);
    for (qsizetype n = 0; n < whole.size(); ++n) {
        platform::BinaryReader in(QByteArrayView(whole).first(n));
        CMeasure back(&nodes, nullptr, 0);
        EXPECT_FALSE(back.Load(in, 15, 0)) << "cut at " << n;
        EXPECT_EQ(back.GetP1(), -1);
    }
    for (qsizetype field : {4, 12, 16}) { // P1, C, L on a missing node
        QByteArray broken = whole;
        broken.replace(field, 4, QByteArray("\x70\x00\x00\x00", 4));
        platform::BinaryReader in(broken);
        CMeasure back(&nodes, nullptr, 0);
        EXPECT_FALSE(back.Load(in, 15, 0)) << field;
    }
}

TEST_F(Measure, SelectedDimensionsMoveAllTheirNodes)
{
    auto m = Make(DimensionKind::Angular, {10, 0}, {0, 10}, {5, 5}, die::coord{1, 1});
    NodeRemap remap;
    m->Move(remap, 1, 1);
    EXPECT_EQ(At(m->GetP1()), (die::coord{10, 0})); // not selected
    m->SetSelection(1);
    m->Move(remap, 1, 1);
    EXPECT_EQ(At(m->GetP1()), (die::coord{11, 1}));
    EXPECT_EQ(At(m->GetCentre()), (die::coord{2, 2}));
    EXPECT_EQ(At(m->GetLinePoint()), (die::coord{6, 6}));
    EXPECT_FALSE(m->UsesNode(m->GetP1(), true));
    EXPECT_TRUE(m->UsesNode(m->GetCentre(), false));
    EXPECT_FALSE(m->UsesNode(-1, false));
}

} // namespace
