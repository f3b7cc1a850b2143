// Outline by Click on the carton die of box_die.n stepped and repeated with
// its copies touching (three by three), so that neighbouring cartons share their border
// rules and every rule of the layer is connected to every other: at points
// all over the middle carton, between the cartons and outside them, the
// contour picked is the one the whole layer's graph gives, segment for
// segment, or none when that gives none; with placements too.
#include "document/MorvekDoc.h"
#include "edit/Outline.h"
#include "edit/PickAsWhole.h"
#include "element/Element.h"
#include "geometry/Instance.h"
#include "section/Section.h"

#include <QFile>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

TEST(OutlineClickTouching, TheContourIsTheOneOfTheWholeGraph)
{
    QFile f(QStringLiteral(MORVEK_TEST_DATA_DIR "/box_die.n"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    CMorvekDoc doc;
    QString error;
    ASSERT_TRUE(doc.LoadFile(QStringLiteral("box_die.n"), f.readAll(), &error)) << error.toStdString();
    Section& layer = *doc.GetDrawing().GetSection(0);
    layer.ClearInstances();
    layer.NewInstance(0.0, 0.0, 0.0);
    die::coord low;
    die::coord high;
    layer.GetBoundingBox(low, high, false, false);
    const die::coord size = high - low;
    // Three by three copies, each at the carton's own size from the next.
    std::vector<const CElement*> carton;
    for (const CElement* e : layer)
        carton.push_back(e);
    for (int k = 1; k < 9; ++k) {
        CInstance placement;
        placement.dx = (k % 3) * size.x;
        placement.dy = (k / 3) * size.y;
        for (const CElement* e : carton)
            (void)layer.AddDuplicatedAbout(*e, placement, {0.0, 0.0}, true);
    }
    SectionOutline source(layer);
    // A lattice over the middle carton and a band around it, and points
    // outside the die.
    std::vector<die::coord> points;
    for (int i = -1; i <= 11; i += 2)
        for (int j = -1; j <= 11; j += 2)
            points.push_back({low.x + size.x * (1.0 + (i + 0.37) / 10.0), low.y + size.y * (1.0 + (j + 0.61) / 10.0)});
    points.push_back({low.x - 50.0, low.y + size.y * 1.5});
    points.push_back({low.x + size.x * 1.5, low.y - 50.0});
    points.push_back({low.x + size.x * 1.5, low.y + size.y * 3.0 + 50.0});
    for (const die::coord& p : points) {
        edittest::ExpectPickAsWhole(source, p);
        if (::testing::Test::HasFailure())
            return;
    }
    // With placements every point's window is fed in passes over the layer:
    // a few of them.
    for (std::size_t k = 0; k < points.size(); k += 9)
        edittest::ExpectPickAsWhole(source, points[k], true);
}

} // namespace
