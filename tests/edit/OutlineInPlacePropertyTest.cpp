// An outline trims the corners of the elements it made in its own undo step
// in place (InterSectSlots with madeInStep) instead of through copies. On
// random pairs of lines and arcs made in one open step, the intersection in
// place must leave the drawing's bytes as the one through copies does, and
// so must undoing and redoing the step; and on random figures an outline's
// one step must take the drawing back to its bytes, and redo give the
// outline's bytes again.
#include "element/Arc.h"
#include "element/Line.h"
#include "section/Section.h"
#include "edit/Outline.h"
#include "section/UndoManager.h"
#include "section/UndoTransaction.h"
#include "edit/Extend.h"
#include "edit/OutlineLayer.h"
#include "edit/OwnStep.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

constexpr double kPi = 3.14159265358979323846;

using edittest::Layer;

// A line or an arc of random size about the origin; its slot.
int RandomElement(Section& section, std::mt19937& engine)
{
    std::uniform_real_distribution<double> at(-40.0, 40.0);
    std::uniform_real_distribution<double> radius(3.0, 40.0);
    std::uniform_real_distribution<double> angle(0.0, 2.0 * kPi);
    for (;;) {
        ElementIterator made = section.end();
        if (engine() % 3 == 0) {
            const double cx = at(engine);
            const double cy = at(engine);
            const double r = radius(engine);
            const double a = angle(engine);
            const double b = angle(engine);
            made = section.AddArc3(cx, cy, cx + r * std::cos(a), cy + r * std::sin(a), cx + r * std::cos(b),
                                   cy + r * std::sin(b), engine() % 2 == 0, 1);
        } else {
            made = section.AddLine3(at(engine), at(engine), at(engine), at(engine), engine() % 2 == 0, 1);
        }
        if (!made.AtEnd())
            return made.GetIndex();
    }
}

TEST(OutlineInPlaceProperty, AnIntersectionInPlaceLeavesTheBytesOfOneThroughCopies)
{
    std::mt19937 engine(4711);
    std::uniform_real_distribution<double> pick(-45.0, 45.0);
    int intersected = 0;
    for (int round = 0; round < 300; ++round) {
        Layer copies;
        Layer inPlace;
        const unsigned seed = engine();
        std::vector<int> madeSlots[2];
        double picks[4] = {pick(engine), pick(engine), pick(engine), pick(engine)};
        bool made[2] = {};
        die::coord points[2];
        QByteArray before[2];
        Layer* layers[2] = {&copies, &inPlace};
        for (int l = 0; l < 2; ++l) {
            Layer& layer = *layers[l];
            std::mt19937 same(seed);
            (void)RandomElement(layer.section, same); // from an earlier step
            before[l] = layer.Bytes();
            UndoTransaction tx(layer.undo, 1, &layer.section);
            madeSlots[l] = {RandomElement(layer.section, same), RandomElement(layer.section, same)};
            made[l] = edit::InterSectSlots(layer.section, madeSlots[l][0], madeSlots[l][1], picks[0], picks[1],
                                           picks[2], picks[3], &points[l].x, &points[l].y, tx, l == 1);
            tx.commit();
        }
        ASSERT_EQ(made[0], made[1]) << "round " << round;
        intersected += made[0];
        if (made[0]) {
            EXPECT_EQ(points[0], points[1]) << "round " << round;
        }
        const QByteArray after = copies.Bytes();
        EXPECT_EQ(inPlace.Bytes(), after) << "round " << round;
        for (Layer* layer : layers)
            layer->undo.Undo();
        EXPECT_EQ(copies.Bytes(), before[0]) << "round " << round;
        EXPECT_EQ(inPlace.Bytes(), before[1]) << "round " << round;
        for (Layer* layer : layers)
            layer->undo.Redo();
        EXPECT_EQ(copies.Bytes(), after) << "round " << round;
        EXPECT_EQ(inPlace.Bytes(), after) << "round " << round;
        if (::testing::Test::HasFailure())
            return;
    }
    EXPECT_GT(intersected, 100);
}

TEST(OutlineInPlaceProperty, UndoingAnOutlineGivesBackTheBytesAndRedoGivesTheOutlines)
{
    std::mt19937 engine(99);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int figure = 0; figure < 60; ++figure) {
        Layer layer;
        // A star-shaped figure round the origin, counter-clockwise; now and
        // then a side is a shallow arc.
        const int n = 3 + static_cast<int>(engine() % 40);
        std::vector<die::coord> corners;
        for (int i = 0; i < n; ++i) {
            const double a = 2.0 * kPi * (i + 0.8 * unit(engine)) / n;
            const double r = 20.0 + 40.0 * unit(engine);
            corners.push_back({r * std::cos(a), r * std::sin(a)});
        }
        for (int i = 0; i < n; ++i) {
            const die::coord& a = corners[static_cast<std::size_t>(i)];
            const die::coord& b = corners[static_cast<std::size_t>((i + 1) % n)];
            if (unit(engine) < 0.2) {
                // The centre far to the right of a to b: the clockwise arc is short.
                const die::coord along = b - a;
                const die::coord centre = (a + b) * 0.5 + die::coord{along.y, -along.x} * 3.0;
                (void)layer.section.AddArc3(centre.x, centre.y, a.x, a.y, b.x, b.y, true, 1);
            } else {
                (void)layer.section.AddLine3(a.x, a.y, b.x, b.y, true, 1);
            }
        }
        layer.section.SelectElements(1);
        const QByteArray before = layer.Bytes();
        const double distance = (unit(engine) < 0.5 ? -1.0 : 1.0) * (0.5 + 6.0 * unit(engine));
        const double fillet = unit(engine) < 0.3 ? 0.5 * unit(engine) : 0.0;
        const bool resolve = unit(engine) < 0.5;
        const double result = edittest::InOwnStep(edit::kTextOutline, edit::DoOutline, layer.section, distance, -1, 2,
                                                  fillet, resolve, true, false, OutlineClipWindow{});
        const QByteArray after = layer.Bytes();
        if (result != 0.0)
            continue;
        layer.undo.Undo();
        EXPECT_EQ(layer.Bytes(), before) << "figure " << figure;
        layer.undo.Redo();
        EXPECT_EQ(layer.Bytes(), after) << "figure " << figure;
        if (::testing::Test::HasFailure())
            return;
    }
}

} // namespace
