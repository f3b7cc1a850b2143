#pragma once
// Elements on a node table of their own: lines, arcs, ellipses and splines
// made from points.
#include "element/Arc.h"
#include "element/Ellipse.h"
#include "element/Line.h"
#include "element/NodeTable.h"
#include "element/OutlineBuilder.h"
#include "element/Spline.h"
#include "geometry/GeomConstants.h"
#include "platform/RecordingDevice.h"

#include <cmath>

#include <gtest/gtest.h>

#include <memory>

namespace elementtest {

class Elements : public ::testing::Test {
protected:
    int Node(double x, double y)
    {
        const int i = nodes.AddPoint(x, y, true);
        EXPECT_GE(i, 0);
        return i;
    }

    std::unique_ptr<CLine> MakeLine(double x1, double y1, double x2, double y2)
    {
        auto line = std::make_unique<CLine>(&nodes, nullptr, 0);
        line->SetNode(0, Node(x1, y1));
        line->SetNode(1, Node(x2, y2));
        return line;
    }

    // An arc about (cx, cy) from the start to the end; a full circle when they
    // are the same point.
    std::unique_ptr<CArc> MakeArc(double cx, double cy, double sx, double sy, double ex, double ey)
    {
        auto arc = std::make_unique<CArc>(&nodes, nullptr, 0);
        arc->SetNode(2, Node(cx, cy));
        const int start = Node(sx, sy);
        arc->SetNode(0, start);
        arc->SetNode(1, sx == ex && sy == ey ? start : Node(ex, ey));
        arc->Recalculate();
        return arc;
    }

    // An ellipse about (cx, cy) with the semi-axis a along phi degrees and b
    // across it, from the polar angle startDeg clockwise to endDeg (the whole
    // ellipse when they are equal), start and end on the curve.
    std::unique_ptr<CEllipse> MakeEllipse(double cx, double cy, double a, double b, double phiDeg, double startDeg,
                                          double endDeg)
    {
        auto e = std::make_unique<CEllipse>(&nodes, nullptr, 0);
        const double phi = Geom::DegToRad(phiDeg);
        const die::coord c{cx, cy};
        e->SetCentreNode(Node(cx, cy));
        e->SetMajorNode(Node(cx + a * std::cos(phi), cy + a * std::sin(phi)));
        e->SetMinorNode(Node(cx - b * std::sin(phi), cy + b * std::cos(phi)));
        const auto onCurve = [&](double deg) {
            double x = 0;
            double y = 0;
            EXPECT_TRUE(CEllipse::PointAtPolarAngle(phi, a, b, c, Geom::DegToRad(deg), x, y));
            return Node(x, y);
        };
        const int start = onCurve(startDeg);
        e->SetStartNode(start);
        e->SetEndNode(startDeg == endDeg ? start : onCurve(endDeg));
        e->Recalculate();
        return e;
    }

    std::unique_ptr<CSpline> MakeSpline(const std::vector<die::coord>& points)
    {
        auto s = std::make_unique<CSpline>(&nodes, nullptr, 0);
        for (const die::coord& p : points)
            s->AddNode(Node(p.x, p.y));
        return s;
    }

    die::coord At(int node) { return {nodes.GetNode(node)->GetX(), nodes.GetNode(node)->GetY()}; }

    NodeTable nodes;
};

// Bridge positions and widths as pairs, for comparing with a table.
inline std::vector<std::pair<double, double>> BridgesOf(const CElement& e)
{
    std::vector<std::pair<double, double>> list;
    for (const Bridge& b : e.GetBridges())
        list.emplace_back(b.position, b.width);
    return list;
}


// A copy of the layout turned half round and moved 100 along x turns the
// element's quarter with it, as its lines are, and not only moves it: the
// element (selected) gives that copy's outline 4 chords from `from` to `to`
// (16 chords a turn), every one in the lower left quarter about (100, 0).
inline void ExpectHalfTurnedCopyInLowerLeftQuarter(CElement& element, const die::coord& from, const die::coord& to,
                                                   double tolerance)
{
    element.SetSelection(1);
    CInstance turned;
    turned.angle = 180;
    turned.dx = 100;
    OutlineBuilder builder;
    element.AddToOutline(&builder, 0, 16, -1, &turned);
    ASSERT_EQ(builder.Segments().size(), 4u);
    EXPECT_NEAR(builder.Segments().front().from.x, from.x, tolerance);
    EXPECT_NEAR(builder.Segments().front().from.y, from.y, tolerance);
    EXPECT_NEAR(builder.Segments().back().to.x, to.x, tolerance);
    EXPECT_NEAR(builder.Segments().back().to.y, to.y, tolerance);
    for (const auto& segment : builder.Segments()) {
        EXPECT_LE(segment.from.x, 100 + 1e-9);
        EXPECT_LE(segment.from.y, 0 + 1e-9);
    }
}

// The model directions (degrees, [0, 360)) an arc recorded on a preview
// device covers, drawn as the Qt device draws it: counter-clockwise on the
// screen from its start to its end, the same ray twice the whole circle.
// With the application's mirrored Y axis (y up on the screen) the screen's
// directions are the model's.
struct DrawnArc {
    double start = 0.0;
    double sweep = 0.0;
    double Middle() const { return std::fmod(start + sweep / 2.0, 360.0); }
};

inline DrawnArc DrawnArcOf(const platform::RecordedCall& arc)
{
    const double cx = (arc.points[0].x + arc.points[1].x) / 2.0;
    const double cy = (arc.points[0].y + arc.points[1].y) / 2.0;
    const auto direction = [&](const platform::DevicePoint& p) {
        const double a = std::atan2(cy - p.y, p.x - cx) * 180.0 / Geom::kPi;
        return a < 0.0 ? a + 360.0 : a;
    };
    const double from = direction(arc.points[2]);
    double sweep = std::fmod(direction(arc.points[3]) - from + 720.0, 360.0);
    if (arc.points[2] == arc.points[3])
        sweep = 360.0;
    return {from, sweep};
}

} // namespace elementtest
