// Outline by Click looks only at what lies around the point, also where the
// figures touch, so that every rule is connected to every other: on random
// layouts of many touching figures (each drawn whole, so that shared sides
// lie twice), crossed by slanted rules, with rules that run far off to
// close elsewhere, open chains and arcs, the contour picked at a random
// point is the one the whole layer's graph gives, segment for segment, or
// none when that gives none, bit for bit: where slanted rules are cut by
// several others, a cut point's last bit depends on the order of the cuts
// along them.
#include "edit/Outline.h"
#include "edit/PickAsWhole.h"
#include "edit/OutlineLayer.h"
#include "edit/OutlineLayouts.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

void AddLayout(Section& s, std::mt19937& engine)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const auto line = [&s](double x1, double y1, double x2, double y2) { (void)s.AddLine3(x1, y1, x2, y2, true, 1); };
    // Touching figures on a lattice of random column widths and row heights.
    const int columns = 16 + static_cast<int>(engine() % 2);
    const int rows = 16 + static_cast<int>(engine() % 2);
    const std::vector<double> xs = edittest::LatticeLines(engine, columns, 10.0, 40.0);
    const std::vector<double> ys = edittest::LatticeLines(engine, rows, 10.0, 40.0);
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) {
            const double x1 = xs[static_cast<std::size_t>(c)];
            const double x2 = xs[static_cast<std::size_t>(c) + 1];
            const double y1 = ys[static_cast<std::size_t>(r)];
            const double y2 = ys[static_cast<std::size_t>(r) + 1];
            if (unit(engine) < 0.15)
                continue; // a hole in the lattice
            line(x1, y1, x2, y1);
            line(x2, y1, x2, y2);
            line(x2, y2, x1, y2);
            line(x1, y2, x1, y1);
            const double pick = unit(engine);
            if (pick < 0.2) // a crease across
                line(x1, (y1 + y2) / 2, x2, (y1 + y2) / 2);
            else if (pick < 0.3) // an open chain inside
                line(x1 + 5.0, y1 + 5.0, (x1 + x2) / 2, (y1 + y2) / 2);
            else if (pick < 0.4) // a rounded corner inside
                (void)s.AddArc3(x2 - 8.0, y2 - 8.0, x2, y2 - 8.0, x2 - 8.0, y2, true, 1);
        }
    }
    const double width = xs.back();
    const double height = ys.back();
    // With placements: the layout where it is and a copy touching it on
    // the right.
    s.ClearInstances();
    s.NewInstance(0.0, 0.0, 0.0);
    s.NewInstance(width, 0.0, 0.0);
    // Slanted rules across several figures.
    const int slanted = static_cast<int>(engine() % 6);
    for (int k = 0; k < slanted; ++k)
        line(-10.0 + (width + 20.0) * unit(engine), -10.0, -10.0 + (width + 20.0) * unit(engine), height + 10.0);
    // A rule from inside the lattice far off, closing with a rectangle there
    // or left open.
    if (unit(engine) < 0.6) {
        const double x = width * unit(engine);
        const double y = height * unit(engine);
        line(x, y, x + 800.0, y + 500.0);
        if (unit(engine) < 0.5) {
            line(x + 800.0, y + 500.0, x + 900.0, y + 500.0);
            line(x + 900.0, y + 500.0, x + 900.0, y + 450.0);
            line(x + 900.0, y + 450.0, x + 750.0, y + 450.0);
            line(x + 750.0, y + 450.0, x, y - 10.0);
        }
    }
}

TEST(OutlineClickLocal, TheContourIsTheOneOfTheWholeGraph)
{
    std::mt19937 engine(4321);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        edittest::Layer layer;
        AddLayout(layer.section, engine);
        SectionOutline source(layer.section);
        for (int click = 0; click < 8; ++click) {
            // Mostly inside the lattice, some around it.
            const die::coord p{-20.0 + 600.0 * unit(engine), -20.0 + 600.0 * unit(engine)};
            edittest::ExpectPickAsWhole(source, p, false);
            if (click % 4 == 0)
                edittest::ExpectPickAsWhole(source, p, true);
            if (::testing::Test::HasFailure())
                return;
        }
    }
}

} // namespace
