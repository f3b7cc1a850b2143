// Whether two elements have a common point, and the crossing list of an
// element.
#include "SectionFixture.h"

#include <cmath>
#include <functional>
#include <random>

namespace {

// Adds two Slot helpers that turn an iterator or an element pointer into the slot index that
// AreElementsCrossing and CrossingReach take.
class Crossing : public sectiontest::Drawing {
protected:
    int Slot(const ElementIterator& it) const { return it.GetIndex(); }
    int Slot(const CElement* e) const { return section.GetIdx(e); }
};

TEST_F(Crossing, PairsOfEveryKindMeetOrMiss)
{
    // Each case builds its two elements from scratch on the section it is given, so the table can
    // hold any class of element.
    struct Case {
        const char* name;
        std::function<int(Section&)> first;
        std::function<int(Section&)> second;
        bool crossing;
    };
    // Each factory returns a builder that adds its element and yields its slot; a refused element
    // would fail the ASSERT_GE below.
    const auto line = [](double x1, double y1, double x2, double y2) {
        return [=](Section& s) { return s.AddLine3(x1, y1, x2, y2, true, 1).GetIndex(); };
    };
    // Arcs about the origin, radius 10, clockwise from the first point.
    const auto arc = [](double sx, double sy, double ex, double ey) {
        return [=](Section& s) { return s.AddArc3(0, 0, sx, sy, ex, ey, true, 1).GetIndex(); };
    };
    // The same ellipse shape each time, moved only by its centre.
    const auto ellipse = [](double cx, double cy) {
        return [=](Section& s) { return s.AddEllipse3(cx, cy, 10, 5, 0, true, 1).GetIndex(); };
    };
    // A line through the text's base point is expected not to cross it.
    const auto text = [](Section& s) { return s.AddText2(0, 0, 5, 0, 3, QStringLiteral("AB"), {}, 0, 1401, 1).GetIndex(); };
    // In "ellipse and arc" the arc's start equals its end, so it is a whole circle of radius 10
    // about the origin, and the ellipse centred at (8, 0) must meet it.
    const Case cases[] = {
        {"lines crossing", line(-5, 0, 5, 0), line(0, -5, 0, 5), true},
        {"lines apart", line(-5, 0, 5, 0), line(10, -5, 10, 5), false},
        {"parallel lines", line(0, 0, 10, 0), line(0, 1, 10, 1), false},
        {"lines touching at an end", line(0, 0, 10, 0), line(10, 0, 10, 10), true},
        {"arc and line through its sweep", arc(0, 10, 10, 0), line(0, 0, 20, 20), true},
        {"arc and line past its sweep", arc(0, 10, 10, 0), line(0, 0, -20, -20), false},
        {"line and arc", line(0, 0, 20, 20), arc(0, 10, 10, 0), true},
        {"arcs crossing", arc(0, 10, 10, 0), [](Section& s) { return s.AddArc3(10, 10, 10, 0, 0, 10, true, 1).GetIndex(); }, true},
        {"ellipse and line", ellipse(0, 0), line(-20, 0, 20, 0), true},
        {"line and ellipse missing", line(-20, 20, 20, 20), ellipse(0, 0), false},
        {"ellipse and arc", ellipse(8, 0), arc(0, 10, 0, 10), true},
        {"ellipses", ellipse(0, 0), ellipse(5, 0), true},
        {"line and text", line(-5, 0, 5, 0), text, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty section, so only its own pair is there.
        for (CElement* e : Elements())
            section.DeleteElement(e);
        const int a = c.first(section);
        const int b = c.second(section);
        ASSERT_GE(a, 0);
        ASSERT_GE(b, 0);
        EXPECT_EQ(section.AreElementsCrossing(a, b), c.crossing);
    }
}

// Two elements that cross have crossing reaches that meet, so a search
// through the reaches finds every crossing: on random lines (upright ones
// among them) and arcs near each other, far from the origin, and on a line
// that meets a long one just past its end, within the on-line tolerance.
TEST_F(Crossing, ElementsThatCrossHaveReachesThatMeet)
{
    // Two reaches meet when their ranges overlap on both axes, ends included, and neither is
    // empty; a reach whose minX is NaN counts as meeting everything.
    const auto meet = [](const BoundingBox& a, const BoundingBox& b) {
        if (std::isnan(a.minX) || std::isnan(b.minX))
            return true;
        return !a.IsEmpty() && !b.IsEmpty() && a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY
               && b.minY <= a.maxY;
    };
    // The upright line stands 0.004 past the long line's end, yet counts as crossing within the
    // on-line tolerance, so both reaches must stretch far enough to meet.
    const int longLine = Slot(Line(0, 0, 1000, 0));
    const int beside = Slot(Line(1000.004, -5, 1000.004, 5));
    ASSERT_TRUE(section.AreElementsCrossing(longLine, beside));
    EXPECT_TRUE(meet(section.CrossingReach(longLine), section.CrossingReach(beside)));

    std::mt19937 engine(31);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int crossings = 0;
    for (int round = 0; round < 3000; ++round) {
        for (CElement* e : Elements())
            section.DeleteElement(e);
        // Each round's pair lies within a 60 by 60 square whose corner is up to 2000 from the
        // origin on each axis.
        const die::coord o{(unit(engine) - 0.5) * 4000, (unit(engine) - 0.5) * 4000};
        int made[2] = {-1, -1};
        for (int& slot : made) {
            // Creation is retried until it succeeds, for example when both points of a line fall
            // together and the line is refused.
            while (slot < 0) {
                const die::coord a{o.x + 60 * unit(engine), o.y + 60 * unit(engine)};
                die::coord b{o.x + 60 * unit(engine), o.y + 60 * unit(engine)};
                // About three times in ten the second point is put straight above or below the
                // first, so upright lines are tested.
                if (unit(engine) < 0.3)
                    b.x = a.x;
                if (unit(engine) < 0.5) {
                    slot = section.AddLine3(a.x, a.y, b.x, b.y, false, 1).GetIndex();
                } else {
                    // The arc is centred on a, with radius 1 to 41, starts at (a.x + r, a.y) and
                    // ends up to 6.3 radians round, just over a full turn.
                    const double r = 1 + 40 * unit(engine);
                    const double turn = 6.3 * unit(engine);
                    slot = section.AddArc3(a.x, a.y, a.x + r, a.y, a.x + r * std::cos(turn), a.y + r * std::sin(turn),
                                           false, 1)
                               .GetIndex();
                }
            }
        }
        if (!section.AreElementsCrossing(made[0], made[1]))
            continue;
        ++crossings;
        EXPECT_TRUE(meet(section.CrossingReach(made[0]), section.CrossingReach(made[1]))) << "round " << round;
    }
    // Requiring over 500 crossing pairs in 3000 rounds keeps the check from passing with nothing
    // tested.
    EXPECT_GT(crossings, 500);
}

TEST_F(Crossing, AnElementDoesNotCrossItselfOrAnEmptySlot)
{
    CLine* a = Line(0, 0, 10, 0);
    EXPECT_FALSE(section.AreElementsCrossing(Slot(a), Slot(a)));
    // Only one element exists, so slot 7 is empty.
    EXPECT_FALSE(section.AreElementsCrossing(Slot(a), 7));
}

TEST_F(Crossing, TheCrossingListHoldsEveryCrossingAndTheOwnEnds)
{
    CLine* e = Line(0, 0, 10, 0);
    CLine* b = Line(3, -5, 3, 5);
    CLine* c = Line(7, -5, 7, 5);
    Line(0, 5, 10, 5); // parallel: no crossing
    // GetCrossNodes fills the element's crossing list; the expected list holds the crossings in
    // the order the lines were added, then the element's own ends with itself as the other
    // element.
    section.GetCrossNodes(e);
    std::vector<std::tuple<double, double, const CElement*>> list;
    for (const CrossPoint& p : e->GetCrossPoints())
        list.emplace_back(std::round(p.x * 1000) / 1000, std::round(p.y * 1000) / 1000, p.other);
    EXPECT_EQ(list, (std::vector<std::tuple<double, double, const CElement*>>{
                        {3, 0, b}, {7, 0, c}, {0, 0, e}, {10, 0, e}}));
}

// A circle's crossings with the lines drawn up to it lie where the lines
// end, whichever way each line runs, also when the end, kept to the
// micrometre, stops a hair short of the circle (9.949874 is kept as 9.950).
TEST_F(Crossing, ACircleCrossesTheLinesThatEndOnIt)
{
    // Start and end are the same point, which makes a whole circle of radius 10.
    const int circle = section.AddArc3(0, 0, 0, 10, 0, 10, true, 1).GetIndex();
    // (x, 1) lies on that circle, since 99 + 1 = 100.
    const double x = std::sqrt(99.0);
    struct Case {
        const char* name;
        die::coord from, to, crossing;
    };
    const Case cases[] = {
        {"line ending on the circle", {20, 0}, {10, 0}, {10, 0}},
        {"line starting on the circle", {0, -10}, {0, -20}, {0, -10}},
        {"line ending a hair short", {-20, 1}, {-x, 1}, {-x, 1}},
        {"line starting a hair short", {-x, -1}, {-20, -1}, {-x, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ElementIterator line = section.AddLine3(c.from.x, c.from.y, c.to.x, c.to.y, true, 1);
        section.GetCrossNodes(section.GetElement(circle));
        // The crossing found nearest the expected point must belong to this case's line.
        const CrossPoint p = section.GetElement(circle)->FindNthNearestCrossPoint(c.crossing.x, c.crossing.y, -1, 1);
        EXPECT_EQ(p.other, section.GetElement(line.GetIndex()));
        EXPECT_NEAR(p.x, c.crossing.x, 1e-4);
        EXPECT_NEAR(p.y, c.crossing.y, 1e-4);
        // The line is deleted so that the next case meets only its own line.
        section.DeleteElement(section.GetElement(line.GetIndex()));
    }
}

} // namespace
