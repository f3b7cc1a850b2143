#include "exchange/export/ContourChainer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <deque>
#include <limits>
#include <random>

namespace {

using Export::ContourChainer;
using Export::ExportBlock;
using Export::ExportPrimitive;

ExportPrimitive Line(double x1, double y1, double x2, double y2, int lineType = 1)
{
    ExportPrimitive p;
    p.kind = ExportPrimitive::Line;
    p.line_type = static_cast<std::int16_t>(lineType);
    p.B = {x1, y1};
    p.C = {x2, y2};
    return p;
}

// A text primitive whose string the block keeps.
ExportPrimitive Text(ExportBlock& block, double x, double y, const QString& text)
{
    ExportPrimitive p;
    p.kind = ExportPrimitive::Text;
    p.line_type = 1;
    p.A = {x, y};
    p.B = {1.0, 0.0};
    p.C = {2.0, 3.0};
    p.text = block.KeepText(text);
    return p;
}

// The four sides of a w × h rectangle at (x, y), each drawn one way or the
// other at random, of the line type sideType() gives it.
template <class SideType>
void AddRectangle(std::vector<ExportPrimitive>& lines, double x, double y, double w, double h, std::mt19937& random,
                  SideType sideType)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const die::coord c[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    for (int i = 0; i < 4; ++i) {
        const die::coord& a = c[i];
        const die::coord& b = c[(i + 1) % 4];
        const bool forward = unit(random) < 0.5;
        const int type = sideType();
        lines.push_back(forward ? Line(a.x, a.y, b.x, b.y, type) : Line(b.x, b.y, a.x, a.y, type));
    }
}

// The walk as written out: each primitive's start and end.
std::vector<std::pair<die::coord, die::coord>> Walked(const ExportBlock& block)
{
    std::vector<std::pair<die::coord, die::coord>> walked;
    for (const ExportPrimitive& p : block.primitives)
        walked.emplace_back(p.Start(), p.End());
    return walked;
}

using Walk = std::vector<std::pair<die::coord, die::coord>>;

TEST(ContourChainer, RectangleInAnyOrderIsOneLoopFromTheCornerNearestTheOrigin)
{
    // The same rectangle (corners (1,1), (5,1), (5,4), (1,4)) drawn in
    // different orders and directions.
    const struct {
        const char* name;
        std::vector<ExportPrimitive> lines;
        Walk expected;
    } cases[] = {
        {"in order",
         {Line(1, 1, 5, 1), Line(5, 1, 5, 4), Line(5, 4, 1, 4), Line(1, 4, 1, 1)},
         {{{1, 1}, {5, 1}}, {{5, 1}, {5, 4}}, {{5, 4}, {1, 4}}, {{1, 4}, {1, 1}}}},
        {"mixed directions",
         {Line(5, 4, 5, 1), Line(1, 4, 5, 4), Line(1, 1, 5, 1), Line(1, 1, 1, 4)},
         // One closed chain built from (1,4): it starts where it was begun.
         {{{1, 4}, {5, 4}}, {{5, 4}, {5, 1}}, {{5, 1}, {1, 1}}, {{1, 1}, {1, 4}}}},
        {"scattered",
         {Line(5, 1, 5, 4), Line(1, 4, 1, 1), Line(5, 4, 1, 4), Line(5, 1, 1, 1)},
         // Two chains that meet only when merged; the last line is turned.
         {{{1, 1}, {5, 1}}, {{5, 1}, {5, 4}}, {{5, 4}, {1, 4}}, {{1, 4}, {1, 1}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExportBlock block;
        block.primitives = c.lines;
        ContourChainer::Run(block, 1, {});
        EXPECT_EQ(Walked(block), c.expected);
        ExportBlock drawn;
        drawn.primitives = c.lines;
        EXPECT_EQ(ContourChainer::Chains(drawn, false).size(), 1u);
    }
}

TEST(ContourChainer, SeparateLinesFollowTheNearestNeighbourAndTurnWhenTheirEndIsNearer)
{
    ExportBlock block;
    block.primitives = {Line(10, 10, 20, 10), Line(3, 0, 8, 0), Line(30, 10, 22, 10)};
    ContourChainer::Run(block, 1, {});
    const Walk expected = {{{3, 0}, {8, 0}}, {{10, 10}, {20, 10}}, {{22, 10}, {30, 10}}};
    EXPECT_EQ(Walked(block), expected);
    EXPECT_EQ(block.primitives[2].reverse, 1); // drawn from (30,10) to (22,10)
    EXPECT_EQ(block.primitives[0].reverse, 0);
}

TEST(ContourChainer, EqualDistancesGoToTheLowerChainAndThenToItsStart)
{
    // Worked out by hand: ends at the same distance from where the walk
    // stands, in the same and in different parts of the drawing.
    const struct {
        const char* name;
        std::vector<ExportPrimitive> lines;
        Walk expected;
    } cases[] = {
        // From the origin the end of line 0 and the starts of lines 1 and 2
        // lie 5 away: line 0 first, turned; then (9,0) is nearer (3,4)
        // (52) than (-4,-3) (178), and (3,9) nearer (-4,-3) (193) than (-9,-3) (288).
        {"lower chain",
         {Line(9, 0, 5, 0), Line(3, 4, 3, 9), Line(-4, -3, -9, -3)},
         {{{5, 0}, {9, 0}}, {{3, 4}, {3, 9}}, {{-4, -3}, {-9, -3}}}},
        // Both ends of line 0 lie 5 from the origin, as does the start of
        // line 1: line 0 from its start.
        {"start before end",
         {Line(-5, 0, 0, -5), Line(4, 3, 8, 3)},
         {{{-5, 0}, {0, -5}}, {{4, 3}, {8, 3}}}},
    };
    for (const auto& c : cases) {
        ExportBlock block;
        block.primitives = c.lines;
        ContourChainer::Run(block, 1, {});
        EXPECT_EQ(Walked(block), c.expected) << c.name;
    }
}

TEST(ContourChainer, TextsStayAloneAndUnturned)
{
    ExportBlock block;
    // The text's far end (1 + 2·2, 0) is nearer than any line start but a text
    // competes with its start only; the line through the text's start is not joined.
    block.primitives = {Line(1, 0, 1, 9), Text(block, 1, 0, QStringLiteral("ab")), Line(5, 0, 6, 0)};
    const auto chains = ContourChainer::Chains(block, false);
    ASSERT_EQ(chains.size(), 3u);
    for (const auto& chain : chains)
        EXPECT_EQ(chain.Size(), 1u);
    ContourChainer::Run(block, 1, {});
    // (1,0) for both the first line and the text: the line's chain comes
    // first in the list; from (1,9) the text start (1,0) and line (5,0).
    EXPECT_EQ(block.primitives[0].kind, ExportPrimitive::Line);
    EXPECT_EQ(block.primitives[1].kind, ExportPrimitive::Text);
    EXPECT_EQ(block.primitives[1].reverse, 0);
    EXPECT_EQ(block.TextOf(block.primitives[1]), QStringLiteral("ab")); // its string moved with it
}

TEST(ContourChainer, ByLineTypePutsTheOrderTableFirst)
{
    ExportBlock block;
    block.primitives = {Line(0, 0, 1, 0, 1), Line(1, 0, 2, 0, 2), Line(2, 0, 3, 0, 3), Line(5, 5, 6, 5, 2),
                        Line(1, 0, 1, 1, 1)};
    ContourChainer::Run(block, 2, {{3, 0}, {1, 1}});
    std::vector<int> types;
    for (const auto& p : block.primitives)
        types.push_back(p.line_type);
    EXPECT_EQ(types, (std::vector<int>{3, 1, 1, 2, 2}));
    // Line types do not join with optimize 2, they do with 1.
    ExportBlock mixed;
    mixed.primitives = {Line(0, 0, 1, 0, 1), Line(1, 0, 2, 0, 2)};
    EXPECT_EQ(ContourChainer::Chains(mixed, true).size(), 2u);
    EXPECT_EQ(ContourChainer::Chains(mixed, false).size(), 1u);
}

TEST(ContourChainer, EndsJoinWithinOneMillionthOnly)
{
    const struct {
        double gap;
        std::size_t chains;
    } cases[] = {{0.0, 1}, {0.9e-6, 1}, {-0.9e-6, 1}, {0.00001, 2}, {-0.00001, 2}};
    // At a whole micrometre and half-way between two, across a cell border.
    for (const double meet : {1.0, 1.0005}) {
        for (const auto& c : cases) {
            ExportBlock block;
            block.primitives = {Line(0, 0, meet, meet), Line(meet + c.gap, meet + c.gap, 2, 0)};
            EXPECT_EQ(ContourChainer::Chains(block, false).size(), c.chains) << meet << " " << c.gap;
        }
    }
}

// The chaining as plainly stated: every primitive against every chain, every
// remaining chain at every step of the walk. The chainer must agree with it.
struct NaiveChain {
    int lineType = 0;
    bool text = false;
    die::coord start, end;
    std::deque<std::pair<int, int>> items;
    void Reverse()
    {
        std::reverse(items.begin(), items.end());
        for (auto& item : items)
            item.second ^= 1;
        std::swap(start, end);
    }
};

// keys, when given, receives the sort keys in block order.
std::vector<std::pair<int, int>> NaiveOrder(const ExportBlock& block, bool byType, const std::map<int, int>& order,
                                            std::vector<long long>* keys = nullptr)
{
    const auto same = Export::PointsCoincide;
    std::vector<NaiveChain> chains;
    for (std::size_t i = 0; i < block.primitives.size(); ++i) {
        const auto& p = block.primitives[i];
        if (p.kind == ExportPrimitive::Text)
            continue;
        bool taken = false;
        for (auto& c : chains) {
            if (byType && c.lineType != p.line_type)
                continue;
            const int idx = static_cast<int>(i);
            if (same(p.B, c.end)) { c.items.push_back({idx, 0}); c.end = p.C; }
            else if (same(p.B, c.start)) { c.items.push_front({idx, 1}); c.start = p.C; }
            else if (same(p.C, c.end)) { c.items.push_back({idx, 1}); c.end = p.B; }
            else if (same(p.C, c.start)) { c.items.push_front({idx, 0}); c.start = p.B; }
            else continue;
            taken = true;
            break;
        }
        if (!taken)
            chains.push_back({p.line_type, false, p.B, p.C, {{static_cast<int>(i), 0}}});
    }
    for (std::size_t r = 0; r < chains.size(); ++r) {
        for (std::size_t s = r + 1; s < chains.size();) {
            NaiveChain& R = chains[r];
            NaiveChain& S = chains[s];
            if (byType && S.lineType != R.lineType) { ++s; continue; }
            if (same(R.end, S.start)) { R.items.insert(R.items.end(), S.items.begin(), S.items.end()); R.end = S.end; }
            else if (same(R.end, S.end)) { S.Reverse(); R.items.insert(R.items.end(), S.items.begin(), S.items.end()); R.end = S.end; }
            else if (same(R.start, S.end)) { R.items.insert(R.items.begin(), S.items.begin(), S.items.end()); R.start = S.start; }
            else if (same(R.start, S.start)) { S.Reverse(); R.items.insert(R.items.begin(), S.items.begin(), S.items.end()); R.start = S.start; }
            else { ++s; continue; }
            chains.erase(chains.begin() + static_cast<long>(s));
            s = r + 1;
        }
    }
    for (std::size_t i = 0; i < block.primitives.size(); ++i) {
        const auto& p = block.primitives[i];
        if (p.kind == ExportPrimitive::Text)
            chains.push_back({p.line_type, true, p.A, p.A + p.B * (block.TextOf(p).size() * p.C.x), {{static_cast<int>(i), 0}}});
    }
    std::vector<NaiveChain> ordered;
    die::coord current(0, 0);
    int lastGroup = INT_MIN;
    while (!chains.empty()) {
        int group = INT_MAX;
        for (const auto& c : chains)
            group = std::min(group, c.lineType);
        if (byType && group != lastGroup)
            current = {0, 0};
        lastGroup = group;
        int best = -1;
        bool atEnd = false;
        double bestD = 0;
        for (std::size_t i = 0; i < chains.size(); ++i) {
            if (byType && chains[i].lineType != group)
                continue;
            const double ds = (chains[i].start - current).LengthSquared();
            if (best < 0 || ds < bestD) { best = static_cast<int>(i); atEnd = false; bestD = ds; }
            if (!chains[i].text) {
                const double de = (chains[i].end - current).LengthSquared();
                if (de < bestD) { best = static_cast<int>(i); atEnd = true; bestD = de; }
            }
        }
        NaiveChain chosen = chains[static_cast<std::size_t>(best)];
        chains.erase(chains.begin() + best);
        if (atEnd)
            chosen.Reverse();
        current = chosen.end;
        ordered.push_back(chosen);
    }
    const long long n = static_cast<long long>(block.primitives.size());
    std::vector<std::tuple<long long, int, int>> keyed;
    long long k = 0;
    for (const auto& c : ordered) {
        for (const auto& [idx, rev] : c.items) {
            long long pos = byType ? static_cast<long long>(order.size()) : 0;
            if (byType && order.count(block.primitives[static_cast<std::size_t>(idx)].line_type))
                pos = order.at(block.primitives[static_cast<std::size_t>(idx)].line_type);
            keyed.emplace_back(pos * n + k++, idx, rev);
        }
    }
    std::sort(keyed.begin(), keyed.end());
    std::vector<std::pair<int, int>> result;
    for (const auto& [key, idx, rev] : keyed) {
        result.emplace_back(idx, rev);
        if (keys)
            keys->push_back(std::min<long long>(key, INT32_MAX));
    }
    return result;
}

// The block chained with each primitive's original index carried through.
std::vector<std::pair<int, int>> ChainedOrder(const ExportBlock& block, int optimize, const std::map<int, int>& order,
                                              std::vector<long long>* keys = nullptr)
{
    ExportBlock chained = block;
    for (std::size_t i = 0; i < chained.primitives.size(); ++i)
        chained.primitives[i].bridge_count = static_cast<int>(i);
    ContourChainer::Run(chained, optimize, order);
    std::vector<std::pair<int, int>> got;
    for (const auto& p : chained.primitives) {
        got.emplace_back(p.bridge_count, p.reverse);
        if (keys)
            keys->push_back(p.sort_key);
    }
    return got;
}

TEST(ContourChainer, AgreesWithTheExhaustiveSearchOnRandomLattices)
{
    std::mt19937 random(7);
    for (int round = 0; round < 60; ++round) {
        // Ends on a coarse lattice so that many meet; some texts among them.
        const int size = round % 5 == 4 ? 300 : 2 + round % 7; // now and then sparse, for the walk
        std::uniform_int_distribution<int> coordinate(-size, size);
        std::uniform_int_distribution<int> lineType(1, 3);
        ExportBlock block;
        const int count = 5 + round * 3;
        for (int i = 0; i < count; ++i) {
            if (i % 11 == 5) {
                block.primitives.push_back(Text(block, coordinate(random), coordinate(random), QStringLiteral("x")));
                continue;
            }
            block.primitives.push_back(Line(coordinate(random), coordinate(random), coordinate(random),
                                            coordinate(random), lineType(random)));
        }
        for (const int optimize : {1, 2}) {
            const std::map<int, int> order = optimize == 2 ? std::map<int, int>{{2, 0}} : std::map<int, int>{};
            ASSERT_EQ(ChainedOrder(block, optimize, order), NaiveOrder(block, optimize == 2, order))
                << "round " << round << " optimize " << optimize;
        }
    }
}

TEST(ContourChainer, AgreesWithTheExhaustiveSearchWhereEndsMeetWithinTheTolerance)
{
    // Ends on a lattice of half the chainer's cell size (its points sit in
    // the middle of cells and on their borders), each moved by up to ±0.7e-6
    // so that some pairs meet and some just miss; now and then a gap of 1e-5
    // (a loose end) or a segment drawn twice.
    std::mt19937 random(35);
    std::uniform_real_distribution<double> jitter(-0.7e-6, 0.7e-6);
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<int> lineType(1, 2);
    for (int round = 0; round < 80; ++round) {
        std::uniform_int_distribution<int> lattice(-3, 3 + round % 4);
        const auto point = [&] {
            die::coord p(lattice(random) * 0.5e-3 + jitter(random), lattice(random) * 0.5e-3 + jitter(random));
            if (percent(random) < 8)
                p.x += 1e-5;
            return p;
        };
        ExportBlock block;
        const int count = 4 + round * 2;
        for (int i = 0; i < count; ++i) {
            if (i > 0 && percent(random) < 10) {
                block.primitives.push_back(block.primitives[static_cast<std::size_t>(i - 1)]);
                continue;
            }
            if (percent(random) < 4) {
                const die::coord at = point();
                block.primitives.push_back(Text(block, at.x, at.y, QStringLiteral("t")));
                continue;
            }
            const die::coord from = point();
            const die::coord to = point();
            block.primitives.push_back(Line(from.x, from.y, to.x, to.y, lineType(random)));
        }
        for (const int optimize : {1, 2}) {
            const std::map<int, int> order = optimize == 2 ? std::map<int, int>{{2, 0}} : std::map<int, int>{};
            ASSERT_EQ(ChainedOrder(block, optimize, order), NaiveOrder(block, optimize == 2, order))
                << "round " << round << " optimize " << optimize;
        }
    }
}

TEST(ContourChainer, AgreesWithTheExhaustiveSearchOnLargeBlocks)
{
    // Blocks of some thousand lines, so that the walk's search runs through a
    // deep tree of many emptied parts: small rectangles scattered over a
    // sheet as in a die; ends all on one vertical line (many equal
    // coordinates and many ends at one point); far apart clumps, and clumps
    // so far apart that the drawing's extent is no finite number.
    std::mt19937 random(2026);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uniform_int_distribution<int> small(-40, 40);
    std::uniform_int_distribution<int> lineType(1, 2);
    const auto rectangles = [&] {
        std::vector<ExportPrimitive> lines;
        for (int r = 0; r < 400; ++r) {
            const double x = std::floor(unit(random) * 2000.0) / 10.0;
            const double y = std::floor(unit(random) * 1400.0) / 10.0;
            const double w = 0.5 + std::floor(unit(random) * 20.0) / 10.0;
            const double h = 0.5 + std::floor(unit(random) * 20.0) / 10.0;
            AddRectangle(lines, x, y, w, h, random, [&] { return lineType(random); });
        }
        std::shuffle(lines.begin(), lines.end(), random);
        return lines;
    };
    const auto oneLine = [&] {
        std::vector<ExportPrimitive> lines;
        for (int i = 0; i < 1200; ++i)
            lines.push_back(Line(0, small(random), 0, small(random), lineType(random)));
        return lines;
    };
    const auto clumps = [&](std::array<die::coord, 3> centres) {
        std::vector<ExportPrimitive> lines;
        for (int i = 0; i < 1200; ++i) {
            const die::coord& at = centres[static_cast<std::size_t>(i % 3)];
            lines.push_back(Line(at.x + small(random), at.y + small(random), at.x + small(random),
                                 at.y + small(random), lineType(random)));
        }
        return lines;
    };
    const struct {
        const char* name;
        std::vector<ExportPrimitive> lines;
    } cases[] = {{"rectangles", rectangles()}, {"one line", oneLine()}, {"clumps", clumps({{{0, 0}, {1e6, 0}, {-3, -1e6}}})},
                   {"clumps at the ends of the doubles", clumps({{{-1e308, 0}, {1e308, 0}, {0, 1e308}}})}};
    for (const auto& c : cases) {
        ExportBlock block;
        block.primitives = c.lines;
        for (const int optimize : {1, 2}) {
            const std::map<int, int> order = optimize == 2 ? std::map<int, int>{{2, 0}} : std::map<int, int>{};
            std::vector<long long> keys;
            std::vector<long long> naiveKeys;
            ASSERT_EQ(ChainedOrder(block, optimize, order, &keys), NaiveOrder(block, optimize == 2, order, &naiveKeys))
                << c.name << " optimize " << optimize;
            EXPECT_EQ(keys, naiveKeys) << c.name << " optimize " << optimize;
        }
    }
}

// A block large enough that its line types are chained side by side, of
// line types as unequal as a die's cuts and creases, with texts among them
// and an order table that puts a later line type first: the outcome of the
// exhaustive search, and the same again on a second run, and chained
// without line types as well.
TEST(ContourChainer, LineTypesChainedSideBySideAgreeWithTheExhaustiveSearch)
{
    std::mt19937 random(12);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::discrete_distribution<int> lineType({0, 8, 0, 3, 1, 1}); // 1, 3, 4 and 5
    ExportBlock block;
    for (int r = 0; r < 1500; ++r) {
        const int type = lineType(random);
        const double x = std::floor(unit(random) * 3000.0) / 10.0;
        const double y = std::floor(unit(random) * 2000.0) / 10.0;
        const double w = 0.5 + std::floor(unit(random) * 20.0) / 10.0;
        const double h = 0.5 + std::floor(unit(random) * 20.0) / 10.0;
        // Now and then a side of another line type breaks the loop.
        AddRectangle(block.primitives, x, y, w, h, random, [&] { return unit(random) < 0.1 ? lineType(random) : type; });
        if (r % 97 == 0) {
            ExportPrimitive text = Text(block, x, y, QStringLiteral("no"));
            text.line_type = static_cast<std::int16_t>(type);
            block.primitives.push_back(text);
        }
    }
    std::shuffle(block.primitives.begin(), block.primitives.end(), random);
    ASSERT_GT(block.primitives.size(), 4096u); // past the size chained on the caller alone
    const std::map<int, int> order{{4, 0}, {1, 1}};
    std::vector<long long> naiveKeys;
    const auto naive = NaiveOrder(block, true, order, &naiveKeys);
    for (int run = 0; run < 2; ++run) {
        std::vector<long long> keys;
        ASSERT_EQ(ChainedOrder(block, 2, order, &keys), naive) << run;
        EXPECT_EQ(keys, naiveKeys) << run;
    }
    // Without line types the block is one share, still read and gathered
    // in ranges side by side.
    std::vector<long long> keys;
    naiveKeys.clear();
    ASSERT_EQ(ChainedOrder(block, 1, {}, &keys), NaiveOrder(block, false, {}, &naiveKeys));
    EXPECT_EQ(keys, naiveKeys);
}

// A block large enough that it is read, chained and gathered on the worker
// threads, with ends on a lattice of half the chainer's cell size (on cell
// borders and in the middle of cells), moved by up to ±0.7e-6 so that ends
// in different cells meet; and the same with one line too far out for a
// cell.
TEST(ContourChainer, LargeBlockWithEndsMeetingAcrossCellsAgreesWithTheExhaustiveSearch)
{
    std::mt19937 random(41);
    std::uniform_real_distribution<double> jitter(-0.7e-6, 0.7e-6);
    std::uniform_int_distribution<int> lattice(-50, 50);
    std::uniform_int_distribution<int> lineType(1, 2);
    const auto point = [&] { return die::coord(lattice(random) * 0.5e-3 + jitter(random), lattice(random) * 0.5e-3 + jitter(random)); };
    ExportBlock block;
    for (int i = 0; i < 5000; ++i) {
        const die::coord from = point();
        const die::coord to = point();
        block.primitives.push_back(Line(from.x, from.y, to.x, to.y, lineType(random)));
    }
    for (const bool farOut : {false, true}) {
        if (farOut)
            block.primitives.push_back(Line(2e6, 0.0, 2e6, 1.0));
        for (const int optimize : {1, 2}) {
            const std::map<int, int> order = optimize == 2 ? std::map<int, int>{{2, 0}} : std::map<int, int>{};
            std::vector<long long> keys;
            std::vector<long long> naiveKeys;
            ASSERT_EQ(ChainedOrder(block, optimize, order, &keys), NaiveOrder(block, optimize == 2, order, &naiveKeys))
                << "far out " << farOut << " optimize " << optimize;
            EXPECT_EQ(keys, naiveKeys) << "far out " << farOut << " optimize " << optimize;
        }
    }
}

// The chainer keeps its working memory from one block to the next: a small
// block chained after a large one (chained on the caller alone, or shared
// out among the workers), with texts and ends at no finite place, comes out
// as the exhaustive search has it, and so does the large one chained again.
TEST(ContourChainer, SmallBlockAfterALargeOneAsOnItsOwn)
{
    ExportBlock small;
    small.primitives = {Line(5, 4, 5, 1), Text(small, 0, 3, QStringLiteral("ab")), Line(1, 4, 5, 4, 2),
                        Line(std::numeric_limits<double>::infinity(), 0, 1, 1), Line(1, 1, 5, 1), Line(1, 1, 1, 4)};
    for (const int largeSize : {3000, 5000}) {
        ExportBlock large;
        for (int i = 0; i < largeSize; ++i)
            large.primitives.push_back(Line(i % 50, i / 50, i % 50 + 1, i / 50 + (i % 3), 1 + i % 2));
        for (const int optimize : {1, 2}) {
            const std::map<int, int> order = optimize == 2 ? std::map<int, int>{{2, 0}} : std::map<int, int>{};
            const auto naiveLarge = NaiveOrder(large, optimize == 2, order);
            ASSERT_EQ(ChainedOrder(large, optimize, order), naiveLarge) << largeSize << " " << optimize;
            std::vector<long long> keys;
            std::vector<long long> naiveKeys;
            EXPECT_EQ(ChainedOrder(small, optimize, order, &keys), NaiveOrder(small, optimize == 2, order, &naiveKeys))
                << largeSize << " " << optimize;
            EXPECT_EQ(keys, naiveKeys) << largeSize << " " << optimize;
            EXPECT_EQ(ChainedOrder(large, optimize, order), naiveLarge) << largeSize << " " << optimize;
        }
    }
}

TEST(ContourChainer, EndsWithoutFinitePlacesComeLastInChainOrder)
{
    // Ends at no finite place count as farthest: the walk takes them after
    // every finite one, the lower chain first.
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    ExportBlock block;
    block.primitives = {Line(nan, 1, nan, 2), Line(5, 0, 6, 0), Line(inf, 0, -inf, 1), Line(1, 0, 2, 0)};
    EXPECT_EQ(ChainedOrder(block, 1, {}), (std::vector<std::pair<int, int>>{{3, 0}, {1, 0}, {0, 0}, {2, 0}}));
}

} // namespace
