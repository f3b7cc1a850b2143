// Every drawing file kept as a test fixture, once saved, and a drawing whose
// rules carry none, one, a few and the most bridges, save back to the bytes
// they were read from: how the elements hold their bridges is no business
// of the file.
#include "document/MorvekDoc.h"

#include "element/Bridge.h"
#include "element/Element.h"
#include "element/NodePoint.h"
#include "element/NodeTable.h"
#include "exchange/native/NativeDrawing.h"
#include "section/Section.h"

#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// A drawing of a few layers of random lines and arcs, sharing nodes where
// their ends meet, with bridges by hand, by count and by rule, and a copy
// of a layer placed twice more.
void FillRandom(CMorvekDoc& doc, unsigned seed)
{
    std::mt19937 random(seed);
    auto number = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    auto grid = [&] { return pick(20) * 5.0; };
    for (int layer = 0; layer < 3; ++layer) {
        Section* s = layer == 0 ? doc.GetDrawing().GetSection(0) : doc.GetDrawing().AppendSection(QStringLiteral("L%1").arg(layer));
        ASSERT_NE(s, nullptr);
        if (layer == 2) {
            s->NewInstance(150.0, 0.0, 0.0);
            s->NewInstance(0.0, 120.0, 90.0);
        }
        for (int i = 0; i < 60; ++i) {
            const double x = grid(), y = grid();
            CElement* e = pick(3) == 0 ? s->AddArc3(x, y, x + grid() + 1.0, y, x, y + 7.5, true, 1 + pick(4)).Get()
                                       : s->AddLine3(x, y, grid(), grid(), true, 1 + pick(4)).Get();
            if (e == nullptr)
                continue; // a line of no length
            switch (pick(3)) {
            case 0: {
                std::vector<Bridge> bridges;
                for (int b = pick(5); b > 0; --b)
                    bridges.push_back(Bridge{0, number(0.0, 40.0), number(0.5, 3.0)});
                e->SetBridgeMode(BridgeMode::ByHand);
                e->SetBridges(bridges);
                break;
            }
            case 1: e->SetAutoBridges(pick(4), number(0.5, 2.0)); break;
            default: e->SetBridgeMode(BridgeMode::ByRule); break;
            }
            e->SetPtg(number(1.0, 4.0));
        }
    }
}

// Builds a quarter of the random drawing's nodes on an earlier node, each
// offset from it. With `idleLoop`, two nodes no element uses are built on
// each other; with `loops`, a few of the drawing's nodes are built on a
// later one too, so their references may close a loop.
void ReferRandomNodes(CMorvekDoc& doc, unsigned seed, bool idleLoop, bool loops)
{
    std::mt19937 random(seed * 7919u);
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    NodeTable& nodes = doc.GetDrawing().Nodes();
    std::vector<CNodePoint*> used;
    for (int i = 0; i < nodes.GetCount(); ++i)
        if (CNodePoint* n = nodes.GetNode(i); n && n->IsInUse())
            used.push_back(n);
    for (size_t i = 1; i < used.size(); ++i) {
        const int roll = pick(8);
        if (roll < 2 || (loops && roll == 2 && i + 1 < used.size())) {
            const size_t base = roll < 2 ? static_cast<size_t>(pick(static_cast<int>(i)))
                                         : i + 1 + static_cast<size_t>(pick(static_cast<int>(used.size() - i - 1)));
            used[i]->MakeOffset(used[base], QStringLiteral("%1").arg(pick(7) - 3), QStringLiteral("2.5"));
        }
    }
    if (idleLoop) {
        CNodePoint* a = nodes.GetNode(nodes.AddPoint(500.0, 0.0, false));
        CNodePoint* b = nodes.GetNode(nodes.AddPoint(600.0, 0.0, false));
        CNodePoint* c = nodes.GetNode(nodes.AddPoint(700.0, 0.0, false));
        ASSERT_TRUE(a && b && c);
        c->MakeOffset(b, QStringLiteral("1"), QStringLiteral("0")); // met first in slot order, on the loop's way
        a->MakeOffset(b, QStringLiteral("1"), QStringLiteral("0"));
        b->MakeOffset(a, QStringLiteral("0"), QStringLiteral("1"));
    }
}

// Every node in use worked out in slot order, as an open's check for loops
// does; the slot the first loop met names, or -1.
int LoopNodeInSlotOrder(CMorvekDoc& doc)
{
    NodeTable& nodes = doc.GetDrawing().Nodes();
    for (int i = 0; i < nodes.GetCount(); ++i)
        if (CNodePoint* n = nodes.GetNode(i); n && n->IsInUse())
            (void)n->GetX();
    return nodes.ReferenceLoopNode();
}

TEST(FixtureRoundTrip, EveryDrawingFixtureOnceSavedSavesToTheBytesItWasReadFrom)
{
    int files = 0;
    QDirIterator it(QStringLiteral(MORVEK_TEST_DATA_DIR), {QStringLiteral("*.n")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        SCOPED_TRACE(path.toStdString());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        CMorvekDoc doc;
        QString error;
        if (!doc.LoadFile(path, bytes, &error))
            continue; // a fixture of a damaged drawing; its refusal is tested where it is used
        ++files;
        // A save (with its cleanup), read and saved again, is the same.
        const QByteArray saved = doc.WriteFile();
        CMorvekDoc again;
        ASSERT_TRUE(again.LoadFile(path, saved, &error)) << error.toStdString();
        EXPECT_TRUE(again.WriteFile() == saved);
    }
    EXPECT_GT(files, 0);
}

TEST(FixtureRoundTrip, BridgesByHandOfEveryCountSaveAsRead)
{
    CMorvekDoc doc;
    Section* s = doc.GetDrawing().GetSection(0);
    for (const int count : {0, 1, 4, 5, BridgeList::MaxCount}) {
        auto line = s->AddLine3(0, count * 10.0, 1000, count * 10.0, true, 1);
        ASSERT_NE(line.Get(), nullptr);
        std::vector<Bridge> bridges;
        for (int i = 0; i < count; ++i)
            bridges.push_back(Bridge{i == 0 ? 555 : 0, 2.0 + i * 9.5, 1.5 + i * 0.01});
        line.Get()->SetBridgeMode(BridgeMode::ByHand);
        line.Get()->SetBridges(bridges);
        ASSERT_EQ(line.Get()->GetBridges().Count(), count);
    }
    const QByteArray written = doc.WriteFile();
    CMorvekDoc read;
    QString error;
    ASSERT_TRUE(read.LoadFile(QStringLiteral("bridges.n"), written, &error)) << error.toStdString();
    std::vector<int> counts;
    Section* r = read.GetDrawing().GetSection(0);
    for (auto e = r->begin(); e.NotEqual(r->end()); e.Next())
        counts.push_back(e.Get()->GetBridges().Count());
    EXPECT_EQ(counts, (std::vector<int>{0, 1, 4, 5, BridgeList::MaxCount}));
    EXPECT_TRUE(read.WriteFile() == written);
}

TEST(FixtureRoundTrip, RandomDrawingsOnceSavedSaveAsReadWhetherOrNotTheirFiguresWereBuilt)
{
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        CMorvekDoc doc;
        FillRandom(doc, seed);
        // Once saved and read (the bridges by rule laid out at the open).
        const QByteArray first = doc.WriteFile();
        CMorvekDoc once;
        QString error;
        ASSERT_TRUE(once.LoadFile(QStringLiteral("random.n"), first, &error)) << error.toStdString();
        const QByteArray written = once.WriteFile();
        CMorvekDoc read;
        ASSERT_TRUE(read.LoadFile(QStringLiteral("random.n"), written, &error)) << error.toStdString();
        EXPECT_TRUE(read.WriteFile() == written);
        // Building every element's figures changes nothing of the file.
        read.GetDrawing().RebuildAllDisplayLists();
        EXPECT_TRUE(read.WriteFile() == written);
    }
}

// An open keeps the node positions its elements were built on rather than
// working them out again once no node met a loop of references on the way
// (one that did works every position out again, as it always has): the
// positions, the loop the open's check names and the saved bytes are those
// of a drawing whose positions are cleared after the open and whose
// elements are built again on them.
TEST(FixtureRoundTrip, AnOpenKeepsItsNodePositionsAsAClearedCacheGivesThem)
{
    int met = 0;
    int idle = 0;
    int clean = 0;
    for (unsigned seed = 1; seed <= 18; ++seed) {
        SCOPED_TRACE(seed);
        CMorvekDoc made;
        FillRandom(made, seed);
        ReferRandomNodes(made, seed, seed % 3 != 0, seed % 3 == 2);
        const QByteArray bytes = made.WriteDrawing();
        CMorvekDoc kept;
        CMorvekDoc plain;
        QString error;
        ASSERT_TRUE(kept.LoadFile(QStringLiteral("kept.n"), bytes, &error)) << error.toStdString();
        ASSERT_TRUE(plain.LoadFile(QStringLiteral("plain.n"), bytes, &error)) << error.toStdString();
        if (kept.GetDrawing().Nodes().ReferenceLoopNode() >= 0) {
            ++met;
            continue;
        }
        (void)plain.GetDrawing().Nodes().SetCacheValid(false);
        const int loop = LoopNodeInSlotOrder(plain);
        EXPECT_EQ(LoopNodeInSlotOrder(kept), loop);
        ++(loop >= 0 ? idle : clean);
        ASSERT_EQ(kept.GetDrawing().Nodes().GetCount(), plain.GetDrawing().Nodes().GetCount());
        for (int i = 0; i < plain.GetDrawing().Nodes().GetCount(); ++i) {
            CNodePoint* a = kept.GetDrawing().Nodes().GetNode(i);
            CNodePoint* b = plain.GetDrawing().Nodes().GetNode(i);
            ASSERT_EQ(a == nullptr, b == nullptr);
            if (a && a->IsInUse()) {
                EXPECT_EQ(a->GetX(), b->GetX()) << i;
                EXPECT_EQ(a->GetY(), b->GetY()) << i;
            }
        }
        plain.GetDrawing().UpdateAllElements();
        plain.GetDrawing().RefreshAllBridges();
        EXPECT_TRUE(kept.WriteFile() == plain.WriteFile());
    }
    EXPECT_GT(met, 0);
    EXPECT_GT(idle, 0);
    EXPECT_GT(clean, 0);
}

// An open lays out every element's bridges once, most as the elements are
// built and the rest after: each element is left as one whole pass after
// the open leaves it (its bridges laid out, its geometry not marked
// changed), and, where the open met no loop of references, its bridges are
// those its display list lays out again on nodes worked out anew. A fifth
// of the random rules are not instanced, and some drawings build nodes on
// later ones, so that their opens meet a loop.
TEST(FixtureRoundTrip, AnOpenLaysOutEveryElementsBridgesOnce)
{
    int met = 0;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        CMorvekDoc made;
        FillRandom(made, seed);
        int count = 0;
        for (const auto& s : made.GetDrawing().Sections()) {
            for (CElement* e : *s) {
                if (++count % 5 == 0)
                    e->SetNotInstanced(1);
            }
        }
        ReferRandomNodes(made, seed, seed % 3 != 0, seed % 3 == 2);
        const QByteArray bytes = made.WriteDrawing();
        CMorvekDoc opened;
        QString error;
        ASSERT_TRUE(opened.LoadFile(QStringLiteral("opened.n"), bytes, &error)) << error.toStdString();
        for (const auto& s : opened.GetDrawing().Sections()) {
            for (CElement* e : *s) {
                EXPECT_FALSE(e->AreBridgesStale());
                EXPECT_FALSE(e->IsGeometryChanged());
            }
        }
        if (opened.GetDrawing().Nodes().ReferenceLoopNode() >= 0) {
            ++met; // the nodes on the loop may be worked out elsewhere anew
            continue;
        }
        CMorvekDoc again;
        ASSERT_TRUE(again.LoadFile(QStringLiteral("again.n"), bytes, &error)) << error.toStdString();
        (void)again.GetDrawing().Nodes().SetCacheValid(false);
        for (const auto& s : again.GetDrawing().Sections()) {
            for (CElement* e : *s)
                e->SetGeometryDirty();
        }
        again.GetDrawing().RebuildAllDisplayLists();
        EXPECT_TRUE(opened.WriteDrawing() == again.WriteDrawing());
    }
    EXPECT_GT(met, 0);
}

// The centre an open of a drawing file gives every instance, from the
// borders gathered as the elements were built, is the one the section's
// borders give afterwards.
TEST(FixtureRoundTrip, AnOpenCentresEveryInstanceOnItsSectionsBorders)
{
    std::vector<std::pair<QString, QByteArray>> files;
    QDirIterator it(QStringLiteral(MORVEK_TEST_DATA_DIR), {QStringLiteral("*.n")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        if (native::ReadTag(bytes) == native::kDrawingTag) // not the older text layout
            files.emplace_back(file.fileName(), bytes);
    }
    for (unsigned seed = 1; seed <= 6; ++seed) {
        CMorvekDoc doc;
        FillRandom(doc, seed);
        files.emplace_back(QStringLiteral("random %1").arg(seed), doc.WriteFile());
    }
    int opened = 0;
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name.toStdString());
        CMorvekDoc doc;
        QString error;
        if (!doc.LoadFile(QStringLiteral("centres.n"), bytes, &error))
            continue; // a damaged fixture
        ++opened;
        for (int n = 0; n < doc.GetDrawing().GetSectionCount(); ++n) {
            Section& s = *doc.GetDrawing().GetSection(n);
            std::vector<std::pair<double, double>> centres;
            for (int i = 0; i < s.GetInstanceCount(); ++i)
                centres.emplace_back(s.GetInstance(i).centreX, s.GetInstance(i).centreY);
            (void)s.SetCenterOfInstances();
            for (int i = 0; i < s.GetInstanceCount(); ++i) {
                EXPECT_EQ(s.GetInstance(i).centreX, centres[static_cast<size_t>(i)].first) << opened << " " << n;
                EXPECT_EQ(s.GetInstance(i).centreY, centres[static_cast<size_t>(i)].second) << opened << " " << n;
            }
        }
    }
    EXPECT_GT(opened, 6);
}

} // namespace
