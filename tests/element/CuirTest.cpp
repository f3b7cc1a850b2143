/*
 * Tests the cuir symbol, a circle about one node with two straight wings on the line through it at
 * its angle, through its outline figures, its drawing on a recording device, its fitted preview,
 * wheel input, script text and transforms. Each case builds a new cuir with Make, so no state
 * carries from one case to the next. Cases that check the display flag call RebuildContour first,
 * so the dirty flag they read comes from the wheel call alone.
 */
#include "SymbolFixture.h"

#include "display/DrawContext.h"
#include "element/Cuir.h"
#include "element/NodePoint.h"

#include <cmath>

namespace {

using elementtest::Figure;
using elementtest::Line;
using platform::DevicePoint;

// The fixture supplies the node table, Node, At and ExpectFigures that the tests below use.
class Cuir : public elementtest::Symbols {
protected:
    // Sets the node first, then radius, angle and wing length, giving a cuir with every value the
    // tests vary.
    std::unique_ptr<CCuir> Make(double x, double y, double r, double a, double w)
    {
        auto c = std::make_unique<CCuir>(&nodes, nullptr, 0);
        c->SetNode(Node(x, y));
        c->SetRadius(r);
        c->SetAngle(a);
        c->SetWingLength(w);
        return c;
    }

    // The distance of two angles around the circle.
    static double Apart(double a, double b)
    {
        // fmod of the absolute difference, then the shorter way round: for 0.1 and 2π - 0.1 the
        // difference is 2π - 0.2, and the minimum gives 0.2, so angles that differ by whole turns
        // compare equal.
        const double d = std::fmod(std::fabs(a - b), Geom::kTwoPi);
        return std::min(d, Geom::kTwoPi - d);
    }
};

TEST_F(Cuir, CircleAndWings)
{
    const struct {
        die::coord at;
        double angle;
        std::vector<Figure> figures;
    } cases[] = {
        {{0, 0}, 0.0,
         {Figure{FigureKind::Arc, {{0, 0}, {21, 0}, {21, 0}}}, Line({21, 0}, {31, 0}), Line({-31, 0}, {-21, 0})}},
        {{5, 5}, Geom::kHalfPi,
         {Figure{FigureKind::Arc, {{5, 5}, {26, 5}, {26, 5}}}, Line({5, 26}, {5, 36}), Line({5, -26}, {5, -16})}},
    };
    for (const auto& c : cases) {
        // The circle's arc starts and ends at the angle-0 point whatever the angle. The wings run
        // outward from the circle: at (5, 5) turned by π/2 they go from (5, 26) to (5, 36), and
        // from (5, -16) down to (5, -26).
        auto cuir = Make(c.at.x, c.at.y, 21, c.angle, 10);
        ExpectFigures(*cuir, c.figures);
        // The circumference plus both wings: 2 · (21π + 10), about 151.9.
        EXPECT_NEAR(cuir->GetFullLength(), 2 * (21 * Geom::kPi + 10), 1e-9);
        // The extents are the centre's.
        EXPECT_EQ(cuir->GetMinX(0, true), c.at.x);
        EXPECT_EQ(cuir->GetMaxY(0, true), c.at.y);
    }
}

TEST_F(Cuir, PreviewDrawingOnTheDevice)
{
    auto cuir = Make(0, 0, 21, 0, 10);
    platform::RecordingDevice dc;
    DrawContext context(&dc, CInstance(true), false, false, {0, 0});
    cuir->Draw(context);
    const std::vector<platform::RecordedLine> lines = dc.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].from, (DevicePoint{31, 0}));
    EXPECT_EQ(lines[0].to, (DevicePoint{21, 0}));
    EXPECT_EQ(lines[1].from, (DevicePoint{-31, 0}));
    EXPECT_EQ(lines[1].to, (DevicePoint{-21, 0}));
    // The wing lines are drawn with the white pen.
    EXPECT_EQ(lines[0].pen, platform::Pen::white());
    const auto arcs = dc.callsOf(platform::RecordedCall::Kind::Arc);
    ASSERT_EQ(arcs.size(), 1u);
    // The circle's box corners, then start and end at the same point, so the device is handed the
    // whole circle.
    EXPECT_EQ(arcs[0].points, (std::vector<DevicePoint>{{-21, 21}, {21, -21}, {21, 0}, {21, 0}}));
}

TEST_F(Cuir, FittedPreviewNeedsItsPreviewNode)
{
    auto cuir = Make(0, 0, 21, 0, 9);
    platform::RecordingDevice dc;
    DrawContext context(&dc, CInstance(true), false, false, {0, 0});
    // With no preview node the fitted drawing gives scale 0 and draws nothing.
    EXPECT_EQ(cuir->DrawFitted(context, {0, 0, 120, 100}), 0.0);
    EXPECT_TRUE(dc.calls().empty());

    CNodePoint preview;
    ASSERT_TRUE(preview.SetPlain(10, 0, false));
    cuir->SetPreviewNode(&preview);
    // 90 % of the 100 high rectangle over the symbol's 60 mm.
    EXPECT_DOUBLE_EQ(cuir->DrawFitted(context, {0, 0, 120, 100}), 1.5);
    // The rectangle's centre is (60, 50). The preview node at x 10, times the scale of 1.5, is 15
    // across, so the origin is 60 - 15 = 45, and 50 for y.
    EXPECT_EQ(context.origin, (DevicePoint{45, 50}));
    EXPECT_EQ(dc.lines().size(), 2u);
}

TEST_F(Cuir, CtrlWheelTurnsByThirtyDegrees)
{
    const struct {
        double from;
        int delta;
        double to;
    } cases[] = {
        {0, 120, Geom::kPi / 6},
        {0, -120, 11 * Geom::kPi / 6},
        {0, 360, Geom::kHalfPi},
        {0, 100, 0},                      // less than a notch
        {0, 0x10078, Geom::kPi / 6},      // only the low word counts
        // Far off: the notch is lost in the magnitude, but it ends in range.
        {-1e300, 120, std::fmod(-1e300, Geom::kTwoPi) + Geom::kTwoPi},
    };
    // Each 120 of delta is one 30° notch: 360 gives 90°, -120 wraps to 330°, and 100 is no whole
    // notch.
    for (const auto& c : cases) {
        auto cuir = Make(0, 0, 21, c.from, 10);
        cuir->RebuildContour();
        EXPECT_EQ(cuir->OnCtrlWheel(c.delta, 0, 0), 0.0);
        EXPECT_LT(Apart(cuir->GetAngle(), c.to), 1e-9) << c.from << ' ' << c.delta;
        EXPECT_GE(cuir->GetAngle(), 0.0);
        EXPECT_LT(cuir->GetAngle(), Geom::kTwoPi);
        EXPECT_TRUE(cuir->IsDisplayDirty());
    }
    // Twelve notches of 30° make a full turn, so the angle comes back to 0.
    auto cuir = Make(0, 0, 21, 0, 10);
    for (int i = 0; i < 12; ++i)
        (void)cuir->OnCtrlWheel(120, 0, 0);
    EXPECT_LT(Apart(cuir->GetAngle(), 0.0), 1e-9);
}

TEST_F(Cuir, ShiftWheelStepsTheRadius)
{
    const struct {
        double from;
        int delta;
        double to;
    } cases[] = {{21, 120, 30}, {30, 120, 40}, {40, 120, 40}, {40, -120, 30}, {21, -120, 21}, {25, 120, 25}};
    // The radius steps between 21, 30 and 40 and stays put at either end. A radius off those
    // steps, such as 25, is left as it is.
    for (const auto& c : cases) {
        auto cuir = Make(0, 0, c.from, 0, 10);
        cuir->RebuildContour();
        EXPECT_EQ(cuir->OnShiftWheel(c.delta, 0, 0), c.to);
        EXPECT_EQ(cuir->GetRadius(), c.to) << c.from << ' ' << c.delta;
        EXPECT_TRUE(cuir->IsDisplayDirty());
    }
}

TEST_F(Cuir, ScriptLineNamesTheCuirAndItsValues)
{
    auto cuir = Make(5, 7, 30, 0, 12);
    cuir->SetLineType(126);
    const QString line = cuir->GetScriptText();
    EXPECT_TRUE(line.startsWith(QStringLiteral("AddCuir {"))) << line.toStdString();
    EXPECT_TRUE(line.endsWith(QStringLiteral("};\n")));
    const auto& p = cuir->GetParameters();
    // Only the first four of the six parameters have their text checked.
    ASSERT_EQ(p.size(), 6u);
    EXPECT_EQ(p[0].ToText(), QStringLiteral("(Cuir, CenterPt) = [5.000000,7.000000]"));
    EXPECT_EQ(p[1].ToText(), QStringLiteral("(Cuir, Radius) = [30.000000]"));
    EXPECT_EQ(p[2].ToText(), QStringLiteral("(Cuir, WingLength) = [12.000000]"));
    EXPECT_EQ(p[3].ToText(), QStringLiteral("(Element, LineType) = [126]"));
}

TEST_F(Cuir, TurnsAndMirrorsTakeTheWingsAlong)
{
    const struct {
        bool mirror;
        double a;
        double b; // rotate: degrees about (cx, cy); mirror: the line's second point is (a, b)
        die::coord at;
        double angle;
    } cases[] = {
        {false, 90, 0, {10, 10}, Geom::kPi / 6 + Geom::kHalfPi},      // about its own centre
        {false, 180, 0, {10, 10}, Geom::kPi / 6 + Geom::kPi},
        {true, 10, 20, {10, 10}, Geom::kPi - Geom::kPi / 6},            // the vertical through it
        {true, 20, 10, {10, 10}, 2 * Geom::kPi - Geom::kPi / 6},      // the horizontal through it
    };
    // A mirror turns the angle a into π - a across the vertical and 2π - a across the horizontal.
    // A rotation adds its degrees. The centre stays at (10, 10) in every case here.
    for (const auto& c : cases) {
        auto cuir = Make(10, 10, 21, Geom::kPi / 6, 10);
        cuir->SetSelection(1);
        NodeRemap remap;
        if (c.mirror)
            cuir->Mirror(remap, 10, 10, c.a, c.b);
        else
            cuir->Rotate(remap, 10, 10, c.a);
        EXPECT_NEAR(At(cuir->GetNode()).x, c.at.x, 1e-3);
        EXPECT_NEAR(At(cuir->GetNode()).y, c.at.y, 1e-3);
        EXPECT_LT(Apart(cuir->GetAngle(), c.angle), 1e-9) << c.mirror << ' ' << c.a;
    }
    // Without a radius the wings still turn with it.
    auto point = Make(10, 10, 0, 0, 10);
    point->SetSelection(1);
    NodeRemap turn;
    point->Rotate(turn, 0, 0, 90);
    EXPECT_LT(Apart(point->GetAngle(), Geom::kHalfPi), 1e-9);
    // Scaling moves it with the design, its size kept; an unselected cuir
    // does not turn.
    auto cuir = Make(10, 10, 21, 0, 10);
    // Not selected, the cuir keeps its angle under the rotation.
    NodeRemap remap;
    cuir->Rotate(remap, 0, 0, 90);
    EXPECT_EQ(cuir->GetAngle(), 0.0);
    cuir->SetSelection(1);
    // The node doubles to (20, 20) while the radius stays 21.
    cuir->Scale(remap, 0, 0, 2, 2);
    EXPECT_EQ(At(cuir->GetNode()), (die::coord{20, 20}));
    EXPECT_EQ(cuir->GetRadius(), 21);
    cuir->Rotate(remap, 0, 0, 90);
    EXPECT_NEAR(At(cuir->GetNode()).x, -20, 1e-3);
    EXPECT_NEAR(At(cuir->GetNode()).y, 20, 1e-3);
}

} // namespace
