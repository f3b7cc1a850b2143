// The outline's rule, bytes and all, on figures whose offsets cross
// themselves: a wavy ring, a star, a comb, a self-crossing bow tie, a
// rounded plate with a notch far from the origin, and random figures of
// lines and arcs. The bytes' hashes were taken from the outline that tested
// every pair of the rule's elements for a crossing, so a faster search for
// the crossings must cut the rule at the same points, in the same order,
// into the same slots.
#include "edit/Outline.h"
#include "edit/OutlineLayer.h"
#include "edit/OwnStep.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace {

using edittest::Layer;

// A closed polygon through the corners.
void Polygon(Section& section, const std::vector<die::coord>& corners)
{
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const die::coord& a = corners[i];
        const die::coord& b = corners[(i + 1) % corners.size()];
        (void)section.AddLine3(a.x, a.y, b.x, b.y, true, 1);
    }
}

// Corners round the centre at the radius the function gives for an angle.
std::vector<die::coord> Round(int count, die::coord centre, const std::function<double(double)>& radius)
{
    std::vector<die::coord> corners;
    for (int k = 0; k < count; ++k) {
        const double a = 2 * std::numbers::pi * k / count;
        corners.push_back(centre + die::coord{std::cos(a), std::sin(a)} * radius(a));
    }
    return corners;
}

void WavyRing(Section& section)
{
    Polygon(section, Round(360, {0, 0}, [](double a) { return 100 + 6 * std::sin(15 * a); }));
}

void Star(Section& section)
{
    Polygon(section, Round(24, {10, -20}, [](double a) {
                return std::lround(a * 12 / std::numbers::pi) % 2 == 0 ? 80.0 : 30.0;
            }));
}

// Teeth 4 wide with gaps of 4 between them.
void Comb(Section& section)
{
    std::vector<die::coord> corners{{0, 0}, {84, 0}};
    for (int t = 10; t >= 0; --t) {
        const double x = 8.0 * t;
        corners.push_back({x + 4, 30});
        corners.push_back({x, 30});
        if (t > 0) {
            corners.push_back({x, 10});
            corners.push_back({x - 4, 10});
        }
    }
    Polygon(section, corners);
}

void BowTie(Section& section)
{
    Polygon(section, {{0, 0}, {100, 60}, {100, 0}, {0, 60}});
}

// A plate with rounded corners and a half-round notch in its top, its
// sides long and upright, far from the origin.
void NotchedPlate(Section& section)
{
    const double x0 = 1500, y0 = 1200, w = 120, h = 300, r = 10, notch = 9;
    const auto line = [&](double ax, double ay, double bx, double by) {
        (void)section.AddLine3(x0 + ax, y0 + ay, x0 + bx, y0 + by, true, 1);
    };
    // Arcs run clockwise from their start.
    const auto arc = [&](double cx, double cy, double sx, double sy, double ex, double ey) {
        (void)section.AddArc3(x0 + cx, y0 + cy, x0 + sx, y0 + sy, x0 + ex, y0 + ey, true, 1);
    };
    line(r, 0, w - r, 0);
    arc(w - r, r, w, r, w - r, 0);
    line(w, r, w, h - r);
    arc(w - r, h - r, w - r, h, w, h - r);
    line(w - r, h, w / 2 + notch, h);
    arc(w / 2, h, w / 2 - notch, h, w / 2 + notch, h);
    line(w / 2 - notch, h, r, h);
    arc(r, h - r, 0, h - r, r, h);
    line(0, h - r, 0, r);
    arc(r, r, r, 0, 0, r);
}

struct Case {
    const char* name;
    void (*figure)(Section&);
    double distance;
    double fillet;
    std::uint64_t hash;
};

std::uint64_t Hash(const QByteArray& bytes)
{
    std::uint64_t h = 14695981039346656037ULL;
    for (const char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ULL;
    }
    return h;
}

class OutlineExactRule : public ::testing::TestWithParam<Case> {};

TEST_P(OutlineExactRule, CrossingsAreCutAsEveryPairTestedCutsThem)
{
    const Case& c = GetParam();
    Layer layer;
    c.figure(layer.section);
    layer.section.SelectElements(1);
    const double result = edittest::InOwnStep(edit::kTextOutline, edit::DoOutline, layer.section, c.distance, -1, 2,
                                              c.fillet, true, true, false, OutlineClipWindow{});
    EXPECT_EQ(result, 0.0);
    EXPECT_EQ(Hash(layer.Bytes()), c.hash) << std::hex << Hash(layer.Bytes());
}

// Random star-shaped figures round the origin, half their sides arcs
// bulging one way or the other, outlined at distances up to their size:
// one hash of every figure's bytes after its outline.
TEST(OutlineExactRuleRandom, CrossingsOfArcsAndLinesAreCutAsEveryPairTestedCutsThem)
{
    std::mt19937 engine(2024);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uint64_t all = 0;
    for (int figure = 0; figure < 80; ++figure) {
        Layer layer;
        const int n = 5 + static_cast<int>(engine() % 30);
        std::vector<die::coord> corners;
        for (int i = 0; i < n; ++i) {
            const double a = 2.0 * std::numbers::pi * (i + 0.8 * unit(engine)) / n;
            const double r = 15.0 + 70.0 * unit(engine);
            corners.push_back(die::coord{r * std::cos(a), r * std::sin(a)});
        }
        for (int i = 0; i < n; ++i) {
            const die::coord& a = corners[static_cast<std::size_t>(i)];
            const die::coord& b = corners[static_cast<std::size_t>((i + 1) % n)];
            if (unit(engine) < 0.5) {
                // The centre to the right of a to b (the clockwise arc is
                // the short one) or, for a deep arc, to the left.
                const die::coord along = b - a;
                const double side = unit(engine) < 0.6 ? 0.3 + unit(engine) : -0.3;
                const die::coord centre = (a + b) * 0.5 + die::coord{along.y, -along.x} * side;
                (void)layer.section.AddArc3(centre.x, centre.y, a.x, a.y, b.x, b.y, true, 1);
            } else {
                (void)layer.section.AddLine3(a.x, a.y, b.x, b.y, true, 1);
            }
        }
        layer.section.SelectElements(1);
        const double distance = (unit(engine) < 0.5 ? -1.0 : 1.0) * (1.0 + 20.0 * unit(engine));
        (void)edittest::InOwnStep(edit::kTextOutline, edit::DoOutline, layer.section, distance, -1, 2, 0.0, true,
                                  true, false, OutlineClipWindow{});
        all = all * 31 + Hash(layer.Bytes());
    }
    // Two of the figures have an arc within half a degree of a half circle
    // (180.41 and 180.23 degrees), whose rule lay on the wrong side of it;
    // in many, arcs moved inwards by more than their radius shrink to their
    // centre instead of tying loops. Sides whose ends come to one x in
    // the node table meet an arc at that x. An arc a hair longer than whole
    // chord steps gives no last chord of a micrometre: two figures keep
    // their rules and leave one idle node a few micrometres elsewhere.
    EXPECT_EQ(all, 0xcd6ed9c40bd3dd4aULL) << std::hex << all;
}

INSTANTIATE_TEST_SUITE_P(Figures, OutlineExactRule,
                         ::testing::Values(Case{"WavyRingInside", WavyRing, 8, 0, 0x57bc51e6f3cca25bULL},
                                           Case{"WavyRingOutside", WavyRing, -8, 0, 0x1e0baacb587f929bULL},
                                           Case{"StarOutsideRounded", Star, -6, 1.5, 0xb2ef8a54b7be085ULL},
                                           Case{"CombInside", Comb, 3, 0, 0x90c534fb18f0fa72ULL},
                                           Case{"BowTieOutside", BowTie, -8, 0, 0x1f56ba1998070ebeULL},
                                           // Its corners (radius 10) shrink to sharp ones.
                                           Case{"NotchedPlateInside", NotchedPlate, 12, 0, 0x62c4f6371f8907b2ULL},
                                           Case{"NotchedPlateOutsideRounded", NotchedPlate, -7, 2,
                                                0xf73badfffce5de7aULL}),
                         [](const ::testing::TestParamInfo<Case>& figure) { return std::string(figure.param.name); });

} // namespace
