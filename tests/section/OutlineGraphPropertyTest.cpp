// The outline builder's graph and contour steps look segments up in grids;
// on small random figures they must give exactly what comparing every pair
// gives. The plain steps below are that comparison, step by step as the
// builder was first written, and serve as the reference.
#include "element/OutlineBuilder.h"
#include "element/OutlineCrossingCuts.h"
#include "geometry/GeomBasics.h"
#include "geometry/GeomConstants.h"
#include "geometry/GeomLinesCircles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

namespace {

using Segment = OutlineBuilder::Segment;

constexpr double kOnSegment = 0.01;
constexpr double kSplitMargin = 0.02;
constexpr double kSameEnd = 0.003;

bool Crossing(const Segment& a, const Segment& b, die::coord& p)
{
    // Rules lying over each other in part: where an end of b lies inside a.
    if (Geom::SolveLineLine(a.from.x, a.from.y, a.to.x, a.to.y, b.from.x, b.from.y, b.to.x, b.to.y, p.x, p.y) == 0)
        return outlinecuts::CutTable::Overlapping({a.from, a.to, 0}, {b.from, b.to, 0}, p);
    return Geom::IsPointBetween(p.x, p.y, a.from.x, a.from.y, a.to.x, a.to.y, kOnSegment)
           && Geom::IsPointBetween(p.x, p.y, b.from.x, b.from.y, b.to.x, b.to.y, kOnSegment);
}

void PlainSplit(OutlineBuilder& b)
{
    for (int s = 0; s < b.Count(); ++s)
        b.GetSegment(s).splitVisited = false;
    for (int j = 0; j < b.Count();) {
        Segment& s = b.GetSegment(j);
        if (s.splitVisited || s.excluded) {
            ++j;
            continue;
        }
        s.splitVisited = true;
        bool split = false;
        for (int k = 0; k < b.Count() && !split; ++k) {
            const Segment& other = b.GetSegment(k);
            die::coord p;
            if (k == j || other.excluded || !Crossing(b.GetSegment(j), other, p))
                continue;
            if (die::distance(p, b.GetSegment(j).from) < kSplitMargin
                || die::distance(p, b.GetSegment(j).to) < kSplitMargin)
                continue;
            b.SplitSegment(j, p);
            split = true;
        }
        if (!split)
            ++j;
    }
}

void PlainDuplicates(OutlineBuilder& b)
{
    const auto same = [](const die::coord& x, const die::coord& y) { return die::distance(x, y) <= kSameEnd; };
    for (int i = 0; i < b.Count();) {
        const Segment& a = b.GetSegment(i);
        bool doubled = false;
        for (int j = i + 1; j < b.Count() && !doubled; ++j) {
            const Segment& c = b.GetSegment(j);
            doubled = (same(a.from, c.from) && same(a.to, c.to)) || (same(a.from, c.to) && same(a.to, c.from));
        }
        if (doubled)
            b.RemoveSegment(i);
        else
            ++i;
    }
}

int EndAt(const OutlineBuilder& b, int s, const die::coord& p)
{
    const Segment& seg = b.GetSegment(s);
    const double ds = die::distance(seg.from, p);
    const double de = die::distance(seg.to, p);
    if (std::min(ds, de) > b.EndTolerance())
        return -1;
    return ds < de ? 0 : 1;
}

void PlainLinks(OutlineBuilder& b)
{
    for (int j = 0; j < b.Count(); ++j) {
        Segment& s = b.GetSegment(j);
        s.startNeighbours.clear();
        s.endNeighbours.clear();
        for (int k = 0; k < b.Count(); ++k) {
            if (k == j)
                continue;
            if (EndAt(b, k, s.from) >= 0)
                s.startNeighbours.push_back(k);
            if (EndAt(b, k, s.to) >= 0)
                s.endNeighbours.push_back(k);
        }
    }
    for (int j = 0; j < b.Count(); ++j) {
        Segment& s = b.GetSegment(j);
        for (;;) {
            const auto both = std::find_if(s.startNeighbours.begin(), s.startNeighbours.end(), [&](int k) {
                return std::find(s.endNeighbours.begin(), s.endNeighbours.end(), k) != s.endNeighbours.end();
            });
            if (both == s.startNeighbours.end())
                break;
            const int k = *both;
            const Segment& other = b.GetSegment(k);
            const double toStart = std::min(die::distance(other.from, s.from), die::distance(other.to, s.from));
            const double toEnd = std::min(die::distance(other.from, s.to), die::distance(other.to, s.to));
            if (toStart > toEnd)
                EraseLink(s.startNeighbours, k);
            else
                EraseLink(s.endNeighbours, k);
        }
    }
}

void PlainPrune(OutlineBuilder& b)
{
    for (;;) {
        int found = -1;
        for (int s = 0; s < b.Count() && found < 0; ++s) {
            const Segment& seg = b.GetSegment(s);
            if (!seg.excluded && (seg.startNeighbours.empty() || seg.endNeighbours.empty()))
                found = s;
        }
        if (found < 0)
            return;
        b.RemoveSegmentAndLinks(found, false);
    }
}

// The contour walks as first written: both walks always, every turn told
// by the directions of the neighbours, a segment met twice excluded and
// the walk started again.
double Leaving(const die::coord& from, const die::coord& to)
{
    return Geom::VectorAngle(to.y - from.y, to.x - from.x);
}

const die::coord& EndPoint(const Segment& s, int end)
{
    return end == 0 ? s.from : s.to;
}

bool PlainNext(const OutlineBuilder& b, int s, int end, int mode, int& next, int& nextEnd)
{
    const Segment& seg = b.GetSegment(s);
    const die::coord& p = EndPoint(seg, end);
    const double back = Leaving(p, EndPoint(seg, 1 - end));
    // Each neighbour's turn from the way back, left or right as the mode
    // says; the first of the smallest wins.
    struct Way {
        double turn;
        int segment;
        int end;
    };
    std::vector<Way> ways;
    for (int k : end == 0 ? seg.startNeighbours : seg.endNeighbours) {
        const int at = EndAt(b, k, p);
        if (b.GetSegment(k).excluded || at < 0)
            continue;
        const double h = Leaving(EndPoint(b.GetSegment(k), at), EndPoint(b.GetSegment(k), 1 - at));
        const double left = h < back ? back - h : back + Geom::kTwoPi - h;
        const double turn = mode == 1 ? Geom::kTwoPi - left : left;
        if (turn < std::numeric_limits<double>::infinity()) // not a number takes no part
            ways.push_back({turn, k, 1 - at});
    }
    const auto sharpest = std::min_element(ways.begin(), ways.end(),
                                           [](const Way& x, const Way& y) { return x.turn < y.turn; });
    if (sharpest == ways.end())
        return false;
    next = sharpest->segment;
    nextEnd = sharpest->end;
    return true;
}

using Walk = std::vector<PairListTable::Pair>;

bool PlainWalk(OutlineBuilder& b, int start, int end, int mode, Walk& walk)
{
    for (;;) {
        walk.assign(1, {start, end == 0 ? 1 : 0});
        std::vector<char> visited(static_cast<std::size_t>(b.Count()), 0);
        visited[static_cast<std::size_t>(start)] = 1;
        int s = start;
        int e = end;
        bool restart = false;
        while (!restart) {
            int next = -1;
            int nextEnd = 0;
            if (!PlainNext(b, s, e, mode, next, nextEnd))
                return false;
            if (next == start)
                return true;
            if (visited[static_cast<std::size_t>(next)]) {
                b.GetSegment(next).excluded = true;
                restart = true;
                continue;
            }
            visited[static_cast<std::size_t>(next)] = 1;
            walk.emplace_back(next, nextEnd == 0 ? 1 : 0);
            s = next;
            e = nextEnd;
        }
    }
}

double PlainArea(const OutlineBuilder& b, const Walk& walk)
{
    double sum = 0.0;
    for (const auto& [index, reversed] : walk) {
        const Segment& s = b.GetSegment(index);
        const die::coord& a = reversed ? s.to : s.from;
        const die::coord& c = reversed ? s.from : s.to;
        sum += (a.y + c.y) * (c.x - a.x);
    }
    return std::abs(sum) / 2.0;
}

bool PlainFindContour(OutlineBuilder& b)
{
    int owner = -1;
    int ownerEnd = 0;
    for (int s = 0; s < b.Count(); ++s) {
        const Segment& seg = b.GetSegment(s);
        for (int e = 0; e < 2 && !seg.excluded; ++e) {
            if (owner < 0 || EndPoint(seg, e).x > EndPoint(b.GetSegment(owner), ownerEnd).x) {
                owner = s;
                ownerEnd = e;
            }
        }
    }
    if (owner < 0)
        return false;
    const Segment& o = b.GetSegment(owner);
    const die::coord p = EndPoint(o, ownerEnd);
    int start = owner;
    int end = ownerEnd;
    double best = Leaving(p, EndPoint(o, 1 - ownerEnd));
    for (int k : ownerEnd == 0 ? o.startNeighbours : o.endNeighbours) {
        const int at = EndAt(b, k, p);
        if (b.GetSegment(k).excluded || at < 0)
            continue;
        const double h = Leaving(EndPoint(b.GetSegment(k), at), EndPoint(b.GetSegment(k), 1 - at));
        if (h < best) {
            best = h;
            start = k;
            end = at;
        }
    }
    Walk first;
    Walk second;
    const bool closed1 = PlainWalk(b, start, end, 1, first);
    const bool closed2 = PlainWalk(b, start, end, 2, second);
    int kind = 0;
    if (closed1 && closed2)
        kind = PlainArea(b, first) < PlainArea(b, second) ? 2 : 1;
    else if (closed1 || closed2)
        kind = closed1 ? 1 : 2;
    else
        return false;
    PairListTable& contours = b.Contours();
    const int row = contours.AddRow();
    for (const auto& [index, reversed] : kind == 1 ? first : second)
        contours.AddPair(row, index, reversed);
    contours.Row(row).value = kind;
    return true;
}

void PlainApply(OutlineBuilder& b)
{
    PairListTable& contours = b.Contours();
    for (int s = 0; s < b.Count(); ++s) {
        const int position = contours.IndexOfFirst(0, s);
        Segment& seg = b.GetSegment(s);
        seg.contourPosition = position;
        seg.directionFlag = position >= 0 && contours.HasPairWithOne(0, s);
    }
    for (int s = b.Count() - 1; s >= 0; --s) {
        if (b.GetSegment(s).contourPosition < 0)
            b.RemoveSegmentAndLinks(s, false);
    }
    contours.Clear();
    for (int s = 0; s < b.Count(); ++s) {
        Segment& seg = b.GetSegment(s);
        if (seg.directionFlag) {
            std::swap(seg.from, seg.to);
            std::swap(seg.startNeighbours, seg.endNeighbours);
        }
    }
    for (int l = 0; l < b.Count(); ++l) {
        int lowest = l;
        for (int s = l + 1; s < b.Count(); ++s) {
            if (b.GetSegment(s).contourPosition < b.GetSegment(lowest).contourPosition)
                lowest = s;
        }
        b.SwapSegments(l, lowest);
    }
}

void ExpectSame(const OutlineBuilder& fast, const OutlineBuilder& plain, int figure)
{
    ASSERT_EQ(fast.Count(), plain.Count()) << "figure " << figure;
    for (int s = 0; s < fast.Count(); ++s) {
        const Segment& a = fast.GetSegment(s);
        const Segment& b = plain.GetSegment(s);
        EXPECT_EQ(a.from, b.from) << "figure " << figure << " segment " << s;
        EXPECT_EQ(a.to, b.to) << "figure " << figure << " segment " << s;
        EXPECT_EQ(a.startNeighbours, b.startNeighbours) << "figure " << figure << " segment " << s;
        EXPECT_EQ(a.endNeighbours, b.endNeighbours) << "figure " << figure << " segment " << s;
        EXPECT_EQ(a.excluded, b.excluded) << "figure " << figure << " segment " << s;
        EXPECT_EQ(a.directionFlag, b.directionFlag) << "figure " << figure << " segment " << s;
        EXPECT_EQ(a.contourPosition, b.contourPosition) << "figure " << figure << " segment " << s;
        EXPECT_EQ(a.sourceSlot, b.sourceSlot) << "figure " << figure << " segment " << s;
    }
}

// Segments between a few points of a coarse grid, some ends moved by less
// than the end tolerance and some by more, so that the figures cross, touch,
// double and leave gaps, with crossings near ends and dangling pieces; and
// sometimes one very long segment that the grid keeps apart.
OutlineBuilder RandomFigure(std::mt19937& engine)
{
    std::uniform_int_distribution<int> count(3, 24);
    std::uniform_int_distribution<int> grid(0, 6);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<die::coord> points;
    for (int p = 0; p < 7; ++p)
        points.push_back({grid(engine) * 5.0, grid(engine) * 5.0});
    std::uniform_int_distribution<std::size_t> pick(0, points.size() - 1);
    const auto jitter = [&](die::coord c) {
        const double u = unit(engine);
        if (u < 0.15)
            return c + die::coord{0.004 * (unit(engine) - 0.5), 0.004 * (unit(engine) - 0.5)};
        if (u < 0.2)
            return c + die::coord{0.03 * unit(engine), 0.0};
        return c;
    };
    OutlineBuilder b;
    const int n = count(engine);
    for (int s = 0; s < n; ++s) {
        const die::coord from = jitter(points[pick(engine)]);
        const die::coord to = jitter(points[pick(engine)]);
        if (die::distance(from, to) < 0.5)
            continue;
        const int index = b.AddSegment(from.x, from.y, to.x, to.y, nullptr, 0, false, nullptr);
        b.GetSegment(index).sourceSlot = s;
    }
    // Now and then a rule far longer than the others runs across the figure
    // and crosses many of them.
    if (unit(engine) < 0.2) {
        const double y = grid(engine) * 5.0 + 2.5;
        const int index = b.AddSegment(-3000.0, y, 3000.0, y + unit(engine), nullptr, 0, false, nullptr);
        b.GetSegment(index).sourceSlot = n;
    }
    return b;
}

// Appends a segment whose source slot is the next number.
void AddNumbered(OutlineBuilder& b, int& slot, const die::coord& from, const die::coord& to)
{
    const int index = b.AddSegment(from.x, from.y, to.x, to.y, nullptr, 0, false, nullptr);
    b.GetSegment(index).sourceSlot = slot++;
}

// A lattice of long rules, upright and level, some slanted a little, far
// from the origin or not, with short segments between them: each rule is
// cut at many crossings, one after another, and the pieces of a rule look
// for their next crossing among what the whole looked at before.
OutlineBuilder RandomLattice(std::mt19937& engine)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    OutlineBuilder b;
    int slot = 0;
    const auto add = [&](die::coord from, die::coord to) { AddNumbered(b, slot, from, to); };
    const die::coord origin = unit(engine) < 0.5 ? die::coord{} : die::coord{9000.0 * unit(engine), -7000.0 * unit(engine)};
    const int columns = 3 + static_cast<int>(engine() % 8);
    const int rows = 3 + static_cast<int>(engine() % 8);
    const double pitch = 20.0 + 30.0 * unit(engine);
    const auto lean = [&]() { return unit(engine) < 0.3 ? 2.0 * (unit(engine) - 0.5) : 0.0; };
    for (int c = 0; c < columns; ++c)
        add(origin + die::coord{c * pitch, -5.0}, origin + die::coord{c * pitch + lean(), rows * pitch + 5.0});
    for (int r = 0; r < rows; ++r)
        add(origin + die::coord{-5.0, r * pitch}, origin + die::coord{columns * pitch + 5.0, r * pitch + lean()});
    for (int k = 0; k < 6; ++k) {
        const die::coord at = origin + die::coord{columns * pitch * unit(engine), rows * pitch * unit(engine)};
        add(at, at + die::coord{pitch * unit(engine), pitch * (unit(engine) - 0.5)});
    }
    return b;
}

// Builds the graph and finds the contour of the figure with the builder's
// steps and with the plain ones; true when there was a contour.
bool ExpectSameSteps(OutlineBuilder fast, int figure)
{
    OutlineBuilder plain = fast;
    fast.BuildGraph();
    PlainSplit(plain);
    PlainDuplicates(plain);
    PlainLinks(plain);
    PlainPrune(plain);
    ExpectSame(fast, plain, figure);
    if (::testing::Test::HasFailure())
        return false;
    const bool found = fast.FindContour(1, 2);
    EXPECT_EQ(found, PlainFindContour(plain)) << "figure " << figure;
    if (!found || ::testing::Test::HasFailure())
        return false;
    EXPECT_EQ(fast.Contours().Count(), 1) << "figure " << figure;
    EXPECT_EQ(plain.Contours().Count(), 1) << "figure " << figure;
    if (::testing::Test::HasFailure())
        return false;
    EXPECT_EQ(fast.Contours().Row(0).pairs, plain.Contours().Row(0).pairs) << "figure " << figure;
    EXPECT_EQ(fast.Contours().Row(0).value, plain.Contours().Row(0).value) << "figure " << figure;
    fast.ApplyContour();
    PlainApply(plain);
    ExpectSame(fast, plain, figure);
    return true;
}

// A ring round the origin in random order of its corners' turns, so that
// most ends meet one other end and the walks meet no fork; now and then a
// side runs twice, a side is left out or a stray segment crosses the ring.
OutlineBuilder RandomRing(std::mt19937& engine)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const int n = 3 + static_cast<int>(engine() % 30);
    std::vector<die::coord> corners;
    for (int i = 0; i < n; ++i) {
        const double a = 2.0 * Geom::kPi * (i + 0.8 * unit(engine)) / n;
        const double r = 10.0 + 30.0 * unit(engine);
        corners.push_back({r * std::cos(a), r * std::sin(a)});
    }
    OutlineBuilder b;
    const bool reversed = unit(engine) < 0.5;
    for (int i = 0; i < n; ++i) {
        const double u = unit(engine);
        if (u < 0.03)
            continue;
        die::coord from = corners[static_cast<std::size_t>(i)];
        die::coord to = corners[static_cast<std::size_t>((i + 1) % n)];
        if (reversed != (u < 0.3))
            std::swap(from, to);
        int index = b.AddSegment(from.x, from.y, to.x, to.y, nullptr, 0, false, nullptr);
        b.GetSegment(index).sourceSlot = i;
        if (u > 0.97) {
            index = b.AddSegment(to.x, to.y, from.x, from.y, nullptr, 0, false, nullptr);
            b.GetSegment(index).sourceSlot = n + i;
        }
    }
    if (unit(engine) < 0.2) {
        const int index = b.AddSegment(-50.0 * unit(engine), -50.0, 50.0 * unit(engine), 50.0, nullptr, 0, false, nullptr);
        b.GetSegment(index).sourceSlot = 2 * n;
    }
    return b;
}

// A ladder of many rungs over one x range, each running past both rails:
// so many reaches overlap in x that the crossing search's sweep gives up
// and its grid takes over from the start; now and then a rung is doubled.
OutlineBuilder RandomLadder(std::mt19937& engine)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const int rungs = 50 + static_cast<int>(engine() % 30);
    OutlineBuilder b;
    int slot = 0;
    const auto add = [&](die::coord from, die::coord to) { AddNumbered(b, slot, from, to); };
    add({0.0, -1.0}, {0.0, rungs + 1.0});
    add({20.0, rungs + 1.0}, {20.0 + 0.01 * unit(engine), -1.0});
    for (int r = 0; r < rungs; ++r) {
        const double y = r + 0.3 * unit(engine);
        const die::coord from{-1.0 - unit(engine), y};
        const die::coord to{21.0 + unit(engine), y + 0.2 * (unit(engine) - 0.5)};
        add(from, to);
        if (unit(engine) < 0.05)
            add(to, from);
    }
    return b;
}

// Long rules far from the origin (level, upright, nearly upright, askew)
// with short segments whose ends stop short of a rule, touch it or pass
// it by a few thousandths of a millimetre, at every slope down to nearly
// parallel: a crossing with a long rule is told by where the two lines
// meet, so a rule's reach beside it is far narrower than its ellipse.
OutlineBuilder RandomRuleEnds(std::mt19937& engine)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    OutlineBuilder b;
    int slot = 0;
    const auto add = [&](die::coord from, die::coord to) { AddNumbered(b, slot, from, to); };
    const die::coord origin{8000.0 * unit(engine), -6000.0 * unit(engine)};
    const double tilts[] = {0.0, 1.5e-7, 1e-6, 1e-4, 0.3};
    const double gaps[] = {0.0, 0.002, 0.0049, 0.0051, 0.01, -0.002, -0.0051, -0.01, 0.5};
    for (int rule = 0; rule < 3; ++rule) {
        const double length = 3000.0 + 15000.0 * unit(engine);
        const double tilt = tilts[engine() % 5];
        const bool upright = unit(engine) < 0.5;
        const die::coord start = origin + die::coord{30.0 * rule, 20.0 * rule};
        const die::coord along = upright ? die::coord{tilt, 1.0} : die::coord{1.0, tilt};
        const die::coord unitAlong = along * (1.0 / std::hypot(along.x, along.y));
        const die::coord across{-unitAlong.y, unitAlong.x};
        add(start, start + unitAlong * length);
        for (int k = 0; k < 12; ++k) {
            // A point of the rule, then a segment ending at a gap from it.
            const die::coord at = start + unitAlong * (length * unit(engine));
            const double gap = gaps[engine() % 9];
            const double angle = unit(engine) < 0.3 ? std::pow(10.0, -6.0 + 5.0 * unit(engine)) : Geom::kPi * unit(engine);
            const die::coord direction = unitAlong * std::cos(angle) + across * std::sin(angle);
            const die::coord end = at + across * gap;
            add(end, end + direction * (5.0 + 35.0 * unit(engine)));
        }
    }
    return b;
}

// A long rule, level, upright or slanted, near the origin or far from it,
// crossed by some forty short segments in random order at a dozen places
// along it: several through one point, and others a hair's breadth to a
// few hundredths of a millimetre beside it (about the split margin and the
// on-segment tolerance), at all angles; and a few long rules across it.
// The rule is cut at crossings that fall at equal or nearly equal places
// along it, in the order of the segments' numbers and not of the places.
OutlineBuilder RandomCrowdedRule(std::mt19937& engine)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const die::coord origin = unit(engine) < 0.5 ? die::coord{} : die::coord{8000.0 * unit(engine), -6000.0 * unit(engine)};
    const double tilts[] = {0.0, 1e-7, 1e-4, 0.3, 1e4};
    const die::coord direction{1.0, tilts[engine() % 5]};
    const die::coord along = direction * (1.0 / std::hypot(direction.x, direction.y));
    const die::coord across{-along.y, along.x};
    const double length = 500.0 + 2500.0 * unit(engine);
    std::vector<std::pair<die::coord, die::coord>> segments;
    segments.emplace_back(origin, origin + along * length);
    const double besides[] = {0.0, 0.0, 0.0, 1e-9, 1e-6, 0.005, 0.0099, 0.0101, 0.019, 0.021, 0.03};
    for (int place = 0; place < 12; ++place) {
        const die::coord at = origin + along * (length * (0.05 + 0.9 * unit(engine)));
        const int crossers = 1 + static_cast<int>(engine() % 5);
        for (int k = 0; k < crossers; ++k) {
            const double angle = unit(engine) < 0.3 ? Geom::kPi / 2 : Geom::kPi * (0.05 + 0.9 * unit(engine));
            const die::coord way = along * std::cos(angle) + across * std::sin(angle);
            const die::coord through = at + along * besides[engine() % 11];
            const double half = 5.0 + 20.0 * unit(engine);
            segments.emplace_back(through - way * half, through + way * (half * unit(engine) + 1.0));
        }
    }
    for (int k = 0; k < 3; ++k) {
        const die::coord at = origin + along * (length * unit(engine));
        const double angle = Geom::kPi * (0.2 + 0.6 * unit(engine));
        const die::coord way = along * std::cos(angle) + across * std::sin(angle);
        segments.emplace_back(at - way * 300.0, at + way * 300.0);
    }
    std::shuffle(segments.begin(), segments.end(), engine);
    OutlineBuilder b;
    int slot = 0;
    for (const auto& [from, to] : segments)
        AddNumbered(b, slot, from, to);
    return b;
}

// The contours found among that many figures of the maker, each checked.
int ContoursOfSameSteps(OutlineBuilder (*make)(std::mt19937&), unsigned seed, int figures)
{
    std::mt19937 engine(seed);
    int contours = 0;
    for (int figure = 0; figure < figures && !::testing::Test::HasFailure(); ++figure)
        contours += ExpectSameSteps(make(engine), figure);
    return contours;
}

TEST(OutlineGraphProperty, GridStepsGiveTheGraphAndContourOfComparingAllPairs)
{
    // The figures are varied enough that many have a contour.
    EXPECT_GT(ContoursOfSameSteps(RandomFigure, 2024, 400), 50);
}

TEST(OutlineGraphProperty, LaddersTheSweepGivesUpOnGiveTheGraphOfComparingAllPairs)
{
    EXPECT_GT(ContoursOfSameSteps(RandomLadder, 5, 10), 5);
}

TEST(OutlineGraphProperty, SegmentsEndingAtLongRulesGiveTheGraphOfComparingAllPairs)
{
    ContoursOfSameSteps(RandomRuleEnds, 77, 300);
}

TEST(OutlineGraphProperty, LatticesOfLongRulesGiveTheGraphOfComparingAllPairs)
{
    ContoursOfSameSteps(RandomLattice, 11, 60);
}

TEST(OutlineGraphProperty, RulesCrossedAtEqualOrNearlyEqualPlacesGiveTheGraphOfComparingAllPairs)
{
    ContoursOfSameSteps(RandomCrowdedRule, 13, 60);
}

TEST(OutlineGraphProperty, RingsWithoutForksGiveTheContourOfBothWalks)
{
    EXPECT_GT(ContoursOfSameSteps(RandomRing, 31, 300), 150);
}

// Removing many segments at once keeps the links as removing them one at a
// time does, upwards or downwards, with excluded segments among them (their
// lists keep entries of removed segments, renumbered).
TEST(OutlineGraphProperty, RemovingManyAtOnceIsRemovingOneAfterAnother)
{
    std::mt19937 engine(77);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int figure = 0; figure < 200; ++figure) {
        OutlineBuilder base = RandomFigure(engine);
        PlainSplit(base);
        PlainLinks(base);
        std::vector<char> gone(static_cast<std::size_t>(base.Count()), 0);
        for (int s = 0; s < base.Count(); ++s) {
            base.GetSegment(s).excluded = unit(engine) < 0.2;
            gone[static_cast<std::size_t>(s)] = unit(engine) < 0.4 ? 1 : 0;
        }
        for (const bool upwards : {true, false}) {
            OutlineBuilder bulk = base;
            OutlineBuilder single = base;
            bulk.RemoveSegmentsAndLinks(gone);
            int removed = 0;
            for (int k = 0; k < base.Count(); ++k) {
                const int s = upwards ? k : base.Count() - 1 - k;
                if (!gone[static_cast<std::size_t>(s)])
                    continue;
                single.RemoveSegmentAndLinks(upwards ? s - removed : s, false);
                ++removed;
            }
            ExpectSame(bulk, single, figure);
            if (::testing::Test::HasFailure())
                return;
        }
    }
}

} // namespace
