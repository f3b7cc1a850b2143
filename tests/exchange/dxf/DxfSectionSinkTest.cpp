// The DXF import's bulk insertion against making each element as an
// interactive creation does: on generated drawings whose points coincide,
// nearly coincide (within and beyond the merge tolerance) and stand apart,
// with texts and ellipses among the lines and arcs, both give the same
// nodes, elements and coordinates, so the same file. Opening the file leaves
// out the closing recalculation and bridge refresh when the bulk insertion
// left the elements as those would: the elements and the file are those of
// the one-at-a-time way followed by both passes.
#include "exchange/dxf/DxfSectionSink.h"

#include "document/MorvekDoc.h"
#include "element/Arc.h"
#include "element/Element.h"
#include "element/NodePoint.h"
#include "element/NodeTable.h"
#include "element/Spline.h"
#include "exchange/dxf/DxfEntities.h"
#include "exchange/dxf/DxfImportChooser.h"
#include "exchange/dxf/DxfReader.h"
#include "section/Section.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <utility>
#include <vector>

namespace {

// A drawing of lines, arcs, circles and bulged polylines whose points lie
// on a coarse grid, moved by up to 5 µm: some merge, some do not.
QByteArray GeneratedDxf(unsigned seed, int figures, bool textsAndEllipses = true)
{
    std::mt19937 random(seed);
    auto coordinate = [&] {
        const int grid = static_cast<int>(random() % 12) * 5;
        const int jitter = static_cast<int>(random() % 11) - 5; // micrometres
        const int micrometres = grid * 1000 + jitter;
        char text[32];
        std::snprintf(text, sizeof text, "%s%d.%03d", micrometres < 0 ? "-" : "", std::abs(micrometres) / 1000,
                      std::abs(micrometres) % 1000);
        return QByteArray(text);
    };
    QByteArray out = "  0\nSECTION\n  2\nENTITIES\n";
    auto pair = [&](const char* code, const QByteArray& value) { out += QByteArray(code) + "\n" + value + "\n"; };
    for (int i = 0; i < figures; ++i) {
        switch (random() % 6) {
        case 0:
            pair("  0", "LINE");
            pair("  8", i % 3 ? "CUT" : "INK");
            for (const char* code : {" 10", " 20", " 11", " 21"})
                pair(code, coordinate());
            break;
        case 1:
        case 2:
            pair("  0", random() % 2 ? "ARC" : "CIRCLE");
            pair("  8", "CUT");
            pair(" 10", coordinate());
            pair(" 20", coordinate());
            pair(" 40", QByteArray::number(1 + random() % 9));
            pair(" 50", QByteArray::number(random() % 360));
            pair(" 51", QByteArray::number(random() % 360));
            break;
        case 4: {
            if (!textsAndEllipses) {
                pair("  0", "LINE");
                pair("  8", "INK");
                for (const char* code : {" 10", " 20", " 11", " 21"})
                    pair(code, coordinate());
                break;
            }
            // Ellipses and texts reach the sink while lines and arcs may
            // still wait: theirs are the slots after those.
            const bool text = random() % 2 != 0;
            pair("  0", text ? "TEXT" : "ELLIPSE");
            pair("  8", text ? "INK" : "CUT");
            pair(" 10", coordinate());
            pair(" 20", coordinate());
            const std::vector<std::pair<const char*, const char*>> rest =
                text ? std::vector<std::pair<const char*, const char*>>{{" 40", "2.5"}, {"  1", "A1"}}
                     : std::vector<std::pair<const char*, const char*>>{
                           {" 11", "6.0"}, {" 21", "2.0"}, {" 40", "0.5"}, {" 41", "0.0"}, {" 42", "4.0"}};
            for (const auto& [code, value] : rest)
                pair(code, value);
            break;
        }
        default:
            pair("  0", "LWPOLYLINE");
            pair("  8", "CUT");
            pair(" 70", random() % 2 ? "1" : "0");
            for (int v = 0; v < 4; ++v) {
                pair(" 10", coordinate());
                pair(" 20", coordinate());
                if (v == 1)
                    pair(" 42", "0.5");
            }
        }
    }
    out += "  0\nENDSEC\n  0\nEOF\n";
    return out;
}

void Insert(CMorvekDoc& doc, const QByteArray& dxf, bool bulk)
{
    DxfReader reader;
    EXPECT_TRUE(reader.Read(dxf)) << reader.Error().toStdString();
    DxfSectionSink sink(*doc.GetDrawing().GetCurrentSection(), reader, bulk);
    EXPECT_TRUE(reader.ImportDrawing(true, {}, false, sink)) << reader.Error().toStdString();
    sink.Flush();
}

QByteArray Imported(const QByteArray& dxf, bool bulk, int* elements, int* bridges)
{
    CMorvekDoc doc;
    Insert(doc, dxf, bulk);
    Section& section = *doc.GetDrawing().GetCurrentSection();
    *elements = 0;
    *bridges = 0;
    for (auto it = section.begin(); it.NotEqual(section.end()); it.Next()) {
        ++*elements;
        *bridges += it.Get()->GetBridges().Count();
    }
    return doc.WriteFile();
}

// Answers every open with the same choice.
class FixedChooser : public DxfImportChooser {
public:
    explicit FixedChooser(const DxfImportChoice& choice) : choice_(choice) {}
    DxfImportChoice Choose(const DxfBlock*, const std::vector<DxfBlock>&) override { return choice_; }

private:
    DxfImportChoice choice_;
};

// What the closing passes decide per element: its flags, its computed size
// and its bridges.
struct State {
    ElementTypeId type{};
    bool geometryChanged = false, bridgesStale = false, displayDirty = false;
    double length = 0.0;
    int bridges = 0;
    bool operator==(const State&) const = default;
};

std::vector<State> States(Section& section)
{
    std::vector<State> out;
    for (auto it = section.begin(); it.NotEqual(section.end()); it.Next()) {
        CElement& e = *it.Get();
        State s{e.GetTypeId(), e.IsGeometryChanged(), e.AreBridgesStale(), e.IsDisplayDirty(), 0.0,
                e.GetBridges().Count()};
        out.push_back(s);
    }
    // Asking the length recalculates an arc: the flags are taken first.
    int i = 0;
    for (auto it = section.begin(); it.NotEqual(section.end()); it.Next())
        out[i++].length = it.Get()->GetFullLength();
    return out;
}

// Every node's position as it stands (empty slots and idle nodes at the
// origin), bit for bit comparable.
std::vector<die::coord> Positions(NodeTable& nodes)
{
    std::vector<die::coord> out;
    for (int i = 0; i < nodes.GetCount(); ++i) {
        CNodePoint* n = nodes.GetNode(i);
        out.push_back(n != nullptr && n->IsInUse() ? die::coord(n->GetX(), n->GetY()) : die::coord());
    }
    return out;
}

} // namespace

TEST(DxfSectionSink, OpeningLeavesWhatTheClosingPassesLeave)
{
    DxfImportChoice modelSpace;
    modelSpace.modelSpace = true;
    FixedChooser chooser(modelSpace);
    const auto guard = installDxfImportChooser(chooser);
    for (unsigned seed = 1; seed <= 12; ++seed) {
        for (const bool textsAndEllipses : {false, true}) {
            const QByteArray dxf = GeneratedDxf(seed, 40 + static_cast<int>(seed) * 25, textsAndEllipses);
            CMorvekDoc opened;
            QString error;
            ASSERT_TRUE(opened.LoadFile(QStringLiteral("drawing.dxf"), dxf, &error)) << error.toStdString();
            CMorvekDoc plain;
            plain.GetDrawing().GetCurrentSection()->setName(QStringLiteral("drawing"));
            Insert(plain, dxf, false);
            plain.GetDrawing().UpdateAllElements();
            plain.GetDrawing().RefreshAllBridges();
            const std::vector<State> states = States(*opened.GetDrawing().GetCurrentSection());
            EXPECT_GT(states.size(), 40U) << seed;
            EXPECT_TRUE(states == States(*plain.GetDrawing().GetCurrentSection())) << "seed " << seed;
            EXPECT_EQ(opened.WriteFile(), plain.WriteFile()) << "seed " << seed;
            // The positions the open kept are those worked out afresh.
            const std::vector<die::coord> kept = Positions(opened.GetDrawing().Nodes());
            (void)opened.GetDrawing().Nodes().SetCacheValid(false);
            EXPECT_TRUE(kept == Positions(opened.GetDrawing().Nodes())) << "seed " << seed;
        }
    }
}

TEST(DxfSectionSink, BulkInsertionMakesWhatOneAtATimeMakes)
{
    for (unsigned seed = 1; seed <= 12; ++seed) {
        const QByteArray dxf = GeneratedDxf(seed, 40 + static_cast<int>(seed) * 25);
        int bulkElements = 0, oneElements = 0, bulkBridges = 0, oneBridges = 0;
        const QByteArray bulk = Imported(dxf, true, &bulkElements, &bulkBridges);
        const QByteArray one = Imported(dxf, false, &oneElements, &oneBridges);
        EXPECT_GT(bulkElements, 40) << seed;
        EXPECT_EQ(bulkElements, oneElements) << seed;
        EXPECT_EQ(bulkBridges, 0) << seed; // the file gives none
        EXPECT_EQ(bulk, one) << "seed " << seed;
    }
}

// The figure ends the reader counts bound the nodes the import makes, so
// that the node slots it reserves from them are never outgrown.
TEST(DxfSectionSink, TheCountedEndsBoundTheNodesMade)
{
    for (unsigned seed = 1; seed <= 6; ++seed) {
        const QByteArray dxf = GeneratedDxf(seed, 60 + static_cast<int>(seed) * 20);
        CMorvekDoc doc;
        NodeTable& nodes = doc.GetDrawing().Nodes();
        auto inUse = [&] {
            qint64 n = 0;
            for (int i = 0; i < nodes.GetCount(); ++i)
                n += nodes.GetNode(i) != nullptr && nodes.GetNode(i)->IsInUse() ? 1 : 0;
            return n;
        };
        const qint64 before = inUse();
        DxfReader reader;
        ASSERT_TRUE(reader.Read(dxf)) << reader.Error().toStdString();
        DxfSectionSink sink(*doc.GetDrawing().GetCurrentSection(), reader);
        ASSERT_TRUE(reader.ImportDrawing(true, {}, false, sink)) << reader.Error().toStdString();
        sink.Flush();
        EXPECT_GT(inUse() - before, reader.CountedElements()) << seed; // ends met: some, not all
        EXPECT_LE(inUse() - before, reader.CountedEnds()) << seed;
    }
}

// Arcs too small for the nodes to hold are left out, as lines that short
// are: made, a sliver's ends would be one node and it a whole circle. A
// bulge on a polyline segment of 2 micrometres and a circle of radius 2
// micrometres go; an arc whose ends meet after almost a whole turn is made
// a whole circle. Expected figures by hand.
TEST(DxfSectionSink, ArcsTooSmallForTheNodesAreLeftOut)
{
    struct Case {
        const char* name;
        QByteArray entities;
        std::vector<ElementTypeId> made;
        bool circle = false; // the first element a whole circle
    };
    const auto arc = [](const char* start, const char* end, const char* radius = "100.0") {
        return QByteArray("  0\nARC\n  8\nCUT\n 10\n0.0\n 20\n0.0\n 40\n") + radius + "\n 50\n" + start + "\n 51\n" + end + "\n";
    };
    const std::vector<Case> cases{
        {"sliver of 0.001 degrees", arc("0.0", "0.001"), {}},
        {"almost a whole turn", arc("0.0005", "360.0"), {ElementTypeId::Arc}, true},
        {"quarter", arc("0.0", "90.0"), {ElementTypeId::Arc}},
        {"circle of radius 2 micrometres",
         "  0\nCIRCLE\n  8\nCUT\n 10\n5.0\n 20\n5.0\n 40\n0.002\n", {}},
        {"arc of radius 2 micrometres", arc("0.0", "180.0", "0.002"), {}},
        {"bulge on a segment of 2 micrometres",
         "  0\nLWPOLYLINE\n  8\nCUT\n 90\n3\n 70\n0\n 10\n50.0\n 20\n300.0\n 42\n0.0001\n"
         " 10\n50.002\n 20\n300.0\n 10\n60.0\n 20\n300.0\n",
         {ElementTypeId::Line}},
    };
    for (const Case& c : cases) {
        const QByteArray dxf = "  0\nSECTION\n  2\nENTITIES\n" + c.entities + "  0\nENDSEC\n  0\nEOF\n";
        for (const bool bulk : {false, true}) {
            CMorvekDoc doc;
            Insert(doc, dxf, bulk);
            Section& section = *doc.GetDrawing().GetCurrentSection();
            std::vector<ElementTypeId> made;
            for (auto it = section.begin(); it.NotEqual(section.end()); it.Next())
                made.push_back(it.Get()->GetTypeId());
            EXPECT_EQ(made, c.made) << c.name << (bulk ? ", bulk" : "");
            if (c.circle && !made.empty()) {
                const auto* first = static_cast<const CArc*>(section.begin().Get());
                EXPECT_EQ(first->GetStartNode(), first->GetEndNode()) << c.name;
            }
        }
    }
}

// A large spline given by its control points keeps to the file's curve: its
// points lie close enough together that the element's curve between them
// stays on the NURBS. With eight points a knot span, 44 mm apart on this
// one, it ran a millimetre off between them. The points on the curve are
// ezdxf's, at parameters halfway between two of those eight.
TEST(DxfSectionSink, ALargeSplineKeepsToItsCurve)
{
    QByteArray dxf = "  0\nSECTION\n  2\nENTITIES\n  0\nSPLINE\n 70\n8\n 71\n3\n";
    for (const char* knot : {"0", "0", "0", "0", "1", "2", "2", "2", "2"})
        dxf += QByteArray(" 40\n") + knot + "\n";
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {100, 300}, {400, 300}, {500, 0}, {700, 100}})
        dxf += " 10\n" + QByteArray::number(x) + "\n 20\n" + QByteArray::number(y) + "\n";
    dxf += "  0\nENDSEC\n  0\nEOF\n";
    CMorvekDoc doc;
    Insert(doc, dxf, true);
    Section& section = *doc.GetDrawing().GetCurrentSection();
    ASSERT_NE(section.begin().Get(), nullptr);
    const auto* spline = dynamic_cast<const CSpline*>(section.begin().Get());
    ASSERT_NE(spline, nullptr);
    const std::vector<die::coord>& samples = spline->GetSamples();
    const die::coord onCurve[] = {{105.3466796875, 200.225830078125}, {244.6533203125, 266.473388671875},
                                  {368.212890625, 210.137939453125}, {469.287109375, 110.711669921875},
                                  {550.341796875, 69.573974609375}};
    for (const die::coord& p : onCurve) {
        double nearest = 1e9;
        for (size_t i = 1; i < samples.size(); ++i) {
            const die::coord chord = samples[i] - samples[i - 1];
            const double t = std::clamp(die::dot(p - samples[i - 1], chord) / chord.LengthSquared(), 0.0, 1.0);
            nearest = std::min(nearest, die::distance(p, samples[i - 1] + chord * t));
        }
        EXPECT_LT(nearest, 0.02) << p.x << " " << p.y;
    }
}

// A spline of a great many long spans, as a damaged or hostile file may
// hold, keeps its points in proportion to its spans: the denser spacing
// stops at a fixed number of points, and the spans after it take the
// fewest.
TEST(DxfSectionSink, AVeryLongSplineKeepsItsPointsInProportion)
{
    dxf::Spline spline;
    spline.degree = 1;
    constexpr int kControls = 20'000;
    for (int i = 0; i < kControls; ++i)
        spline.controls.push_back({1000.0 * i, (i % 2) * 1000.0}); // every span far longer than 128 points' spacing
    for (int k = 0; k <= kControls + 1; ++k)
        spline.knots.push_back(std::clamp(k - 1, 0, kControls - 1));
    ASSERT_TRUE(dxf::IsUsable(spline));
    const std::vector<die::coord> points = dxf::SplinePoints(spline);
    EXPECT_LE(points.size(), dxf::kMostSplinePoints + std::size_t{dxf::kSamplesPerSpan} * kControls + 1);
    EXPECT_GE(points.size(), std::size_t{dxf::kSamplesPerSpan} * (kControls - 1));
    EXPECT_EQ(points.front(), spline.controls.front());
    EXPECT_EQ(points.back(), spline.controls.back());
}
