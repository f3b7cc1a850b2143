#include "document/MorvekDoc.h"

#include "edit/IdleNodes.h"
#include "element/Arc.h"
#include "element/Ellipse.h"
#include "element/Line.h"
#include "element/Measure.h"
#include "element/Spline.h"
#include "element/Text.h"
#include "element/NodePoint.h"
#include "element/NodeTable.h"
#include "exchange/native/NativeFixture.h"
#include "formula/FormulaTable.h"
#include "exchange/native/NativeLoader.h"
#include "options/LanguageTable.h"
#include "platform/Prompt.h"
#include "section/Section.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Two sections with lines, arcs and instances over a parametric node, one
// extra variable, and holes in the node table left by a deleted line.
void BuildDrawing(CMorvekDoc& doc)
{
    ASSERT_TRUE(doc.GetDrawing().Variables().AddVariable(QStringLiteral("Flap"), QStringLiteral("A/2+3"), QStringLiteral("flap"),
                                            3, true));
    Section* first = doc.GetDrawing().GetSection(0);
    (void)first->AddLine3(0, 0, 100, 0, true, 1);
    auto gone = first->AddLine3(200, 200, 300, 300, true, 1);
    (void)first->AddArc3(50, 0, 100, 0, 0, 0, true, 1);
    first->DeleteElement(gone.Get());
    first->NewInstance(120.0, 0.0, 0.0);
    first->NewInstance(0.0, 80.0, 180.0);
    Section* second = doc.GetDrawing().AppendSection(QStringLiteral("Zweite Lage"));
    ASSERT_NE(second, nullptr);
    const int base = doc.GetDrawing().Nodes().AddPoint(10, 10, false);
    CNodePoint offset(&doc.GetDrawing().Variables(), &doc.GetDrawing().Nodes());
    offset.MakeOffset(doc.GetDrawing().Nodes().GetNode(base), QStringLiteral("Flap"), QStringLiteral("0"));
    (void)doc.GetDrawing().Nodes().AddNode(offset, false);
    (void)second->AddLine3(10, 10, 10, 50, true, 1);
    (void)second->AddArc3(0, 0, 30, 0, 0, 30, true, 1);
    second->SetLocked(true);
    second->GetRows().count = 4;
    second->GetRows().rotateAlternate = true;
    second->GetColumns().gap1 = 12.5;
    doc.GetDrawing().SetCurrentSection(1);
    // Instances turn about the middle of their section, as after reading.
    (void)first->SetCenterOfInstances();
    (void)second->SetCenterOfInstances();
}

TEST(DocumentFile, DrawingRoundTripsByteForByte)
{
    CMorvekDoc doc;
    BuildDrawing(doc);
    const QByteArray written = doc.WriteFile();

    CMorvekDoc read;
    QString error;
    ASSERT_TRUE(read.LoadFile(QStringLiteral("box.n"), written, &error)) << error.toStdString();
    const QByteArray again = read.WriteFile();
    EXPECT_EQ(again.size(), written.size());
    EXPECT_TRUE(again == written) << "first difference at "
                                  << std::mismatch(again.begin(), again.end(), written.begin(), written.end()).first
            - again.begin();

    ASSERT_EQ(read.GetDrawing().GetSectionCount(), 2);
    EXPECT_EQ(read.GetDrawing().GetCurrentSectionIndex(), 1);
    EXPECT_EQ(read.GetDrawing().GetSection(1)->getName(), QStringLiteral("Zweite Lage"));
    EXPECT_TRUE(read.GetDrawing().GetSection(1)->IsLocked());
    EXPECT_EQ(read.GetDrawing().GetSection(1)->GetRows().count, 4);
    EXPECT_EQ(read.GetDrawing().GetSection(1)->GetColumns().gap1, 12.5);
    ASSERT_EQ(read.GetDrawing().GetSection(0)->GetInstanceCount(), 3);
    EXPECT_EQ(read.GetDrawing().GetSection(0)->GetInstance(2).angle, 180.0);
    EXPECT_EQ(read.GetDrawing().GetSection(0)->GetInstance(2).dy, 80.0);
    EXPECT_EQ(read.GetDrawing().Nodes().GetCount(), doc.GetDrawing().Nodes().GetCount());
    // The deleted line's nodes are idle: the file leaves their slots empty.
    const std::vector<int> idle = FindIdleNodes(doc.GetDrawing());
    EXPECT_FALSE(idle.empty());
    for (int i = 0; i < doc.GetDrawing().Nodes().GetCount(); ++i) {
        const bool kept = doc.GetDrawing().Nodes().GetNode(i) != nullptr && !std::ranges::binary_search(idle, i);
        EXPECT_EQ(read.GetDrawing().Nodes().GetNode(i) != nullptr, kept) << i;
    }
    EXPECT_EQ(read.GetDrawing().Variables().GetFormula(read.GetDrawing().Variables().GetCount() - 1), QStringLiteral("A/2+3"));
    int elements = 0;
    for (auto it = read.GetDrawing().GetSection(0)->begin(); it.NotEqual(read.GetDrawing().GetSection(0)->end()); it.Next())
        ++elements;
    EXPECT_EQ(elements, 2); // the deleted line's slot is not kept
}

TEST(DocumentFile, ATurnedCopyReadsBackWhereItWasWhenTheDesignGrewAfterTheLayout)
{
    // A 100 x 60 box, a copy turned head to tail beside it, and then a flap
    // line drawn above the box: the middle of the design, about which a load
    // turns the copy, has moved since the layout was made.
    CMorvekDoc doc;
    Section* s = doc.GetDrawing().GetSection(0);
    const double box[][4] = {{0, 0, 100, 0}, {100, 0, 100, 60}, {100, 60, 0, 60}, {0, 60, 0, 0}};
    for (const auto& l : box)
        ASSERT_FALSE(s->AddLine3(l[0], l[1], l[2], l[3], true, 1).AtEnd());
    s->NewInstance(100.0, 0.0, 180.0);
    (void)s->SetCenterOfInstances();
    ASSERT_FALSE(s->AddLine3(0, 60, 0, 75, true, 1).AtEnd());
    const die::coord corner{100, 0};
    const die::coord shown = s->GetInstance(1).Transform(corner);

    CMorvekDoc read;
    QString error;
    ASSERT_TRUE(read.LoadFile(QStringLiteral("flap.n"), doc.WriteFile(), &error)) << error.toStdString();
    ASSERT_EQ(read.GetDrawing().GetSection(0)->GetInstanceCount(), 2);
    const die::coord readBack = read.GetDrawing().GetSection(0)->GetInstance(1).Transform(corner);
    EXPECT_NEAR(readBack.x, shown.x, 1e-9);
    EXPECT_NEAR(readBack.y, shown.y, 1e-9);
    // The drawing itself keeps its instance as it was.
    EXPECT_EQ(s->GetInstance(1).dx, 100.0);
    EXPECT_EQ(s->GetInstance(1).dy, 0.0);
}

// A load that takes the file's bytes gives back the memory of those it has
// read as it goes, and builds what a load that keeps them builds: a drawing
// of many megabytes whose first layers' variables and parametric node and
// whose last layer come before and after the bytes given back saves to the
// same bytes, and so does a load of bytes shared with another holder, which
// it leaves whole.
TEST(DocumentFile, ALoadThatSpendsItsBytesBuildsWhatOneThatKeepsThemBuilds)
{
    CMorvekDoc source;
    BuildDrawing(source);
    Section* many = source.GetDrawing().AppendSection(QStringLiteral("Many"));
    ASSERT_NE(many, nullptr);
    for (int i = 0; i < 150000; ++i)
        (void)many->AddLine3((i % 300) * 2.0, (i / 300) * 3.0, (i % 300) * 2.0 + 2.0, (i / 300) * 3.0, true, 1 + i % 3);
    Section* last = source.GetDrawing().AppendSection(QStringLiteral("Last"));
    ASSERT_NE(last, nullptr);
    (void)last->AddArc3(5, 5, 5, 10, 10, 5, true, 2);
    const QByteArray file = source.WriteDrawing();
    ASSERT_GT(file.size(), 12 << 20);

    QString error;
    CMorvekDoc kept;
    ASSERT_TRUE(kept.LoadFile(QStringLiteral("many.n"), file, &error)) << error.toStdString();
    const QByteArray expected = kept.WriteDrawing();
    CMorvekDoc spent;
    QByteArray own(file.constData(), file.size());
    ASSERT_TRUE(spent.LoadFileTaking(QStringLiteral("many.n"), std::move(own), &error)) << error.toStdString();
    EXPECT_TRUE(spent.WriteDrawing() == expected);
    CMorvekDoc shared;
    QByteArray alsoHeld = file;
    ASSERT_TRUE(shared.LoadFileTaking(QStringLiteral("many.n"), QByteArray(alsoHeld), &error)) << error.toStdString();
    EXPECT_TRUE(shared.WriteDrawing() == expected);
    EXPECT_TRUE(alsoHeld == file);
}

// Ellipses, splines, texts and dimensions are read back as they were
// written.
TEST(DocumentFile, EveryElementTypeRoundTripsByteForByte)
{
    CMorvekDoc doc;
    Section* s = doc.GetDrawing().GetSection(0);
    NodeTable& n = doc.GetDrawing().Nodes();
    const int c = n.AddPoint(0, 0, true);
    const int a = n.AddPoint(20, 0, true);
    const int b = n.AddPoint(0, 10, true);
    const int p = n.AddPoint(-20, 0, true);

    auto ellipse = std::make_unique<CEllipse>(&n, nullptr, 0);
    ellipse->SetCentreNode(c);
    ellipse->SetMajorNode(a);
    ellipse->SetMinorNode(b);
    ellipse->SetStartNode(a);
    ellipse->SetEndNode(p);
    auto spline = std::make_unique<CSpline>(&n, nullptr, 0);
    for (int node : {a, b, p})
        spline->AddNode(node);
    spline->SetSamplesPerSegment(7);
    auto text = std::make_unique<CText>(&n, nullptr, 0);
    text->SetNodes(b, c, a);
    text->SetText(QStringLiteral("Klappe Ä"));
    text->SetMirrored(1);
    auto measure = std::make_unique<CMeasure>(&n, nullptr, 0);
    measure->SetKind(1204);
    measure->SetNodes(a, b, c, p);
    measure->SetInstances({1, 2, 0});
    const ElementTypeId types[] = {ElementTypeId::Ellipse, ElementTypeId::Spline, ElementTypeId::Text,
                             ElementTypeId::Measure};
    (void)s->AddBuilt(std::move(ellipse));
    (void)s->AddBuilt(std::move(spline));
    (void)s->AddBuilt(std::move(text));
    (void)s->AddBuilt(std::move(measure));
    const QByteArray written = doc.WriteFile();

    CMorvekDoc read;
    QString error;
    ASSERT_TRUE(read.LoadFile(QStringLiteral("all.n"), written, &error)) << error.toStdString();
    EXPECT_TRUE(read.WriteFile() == written);
    int i = 0;
    for (auto it = read.GetDrawing().GetSection(0)->begin(); it.NotEqual(read.GetDrawing().GetSection(0)->end()); it.Next(), ++i) {
        ASSERT_LT(i, 4);
        EXPECT_EQ(it.Get()->GetTypeId(), types[i]);
    }
    EXPECT_EQ(i, 4);
    const auto* loaded = dynamic_cast<const CSpline*>(read.GetDrawing().GetSection(0)->GetElement(1));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetSamplesPerSegment(), 7);
}

// A dimension from a node to itself under one instance number is read over
// and dropped; under two instance numbers it is kept.
TEST(DocumentFile, DimensionsThatMeasureNothingAreDropped)
{
    CMorvekDoc doc;
    Section* s = doc.GetDrawing().GetSection(0);
    const int a = doc.GetDrawing().Nodes().AddPoint(0, 0, true);
    const int l = doc.GetDrawing().Nodes().AddPoint(5, 5, true);
    for (const std::array<int, 3>& instances : {std::array<int, 3>{0, 0, 0}, std::array<int, 3>{0, 1, 0}}) {
        auto measure = std::make_unique<CMeasure>(&doc.GetDrawing().Nodes(), nullptr, 0);
        measure->SetKind(1201);
        measure->SetNodes(a, a, -1, l);
        measure->SetInstances(instances);
        (void)s->AddBuilt(std::move(measure));
    }
    CMorvekDoc read;
    QString error;
    ASSERT_TRUE(read.LoadFile(QStringLiteral("m.n"), doc.WriteFile(), &error)) << error.toStdString();
    std::vector<std::array<int, 3>> kept;
    for (auto it = read.GetDrawing().GetSection(0)->begin(); it.NotEqual(read.GetDrawing().GetSection(0)->end()); it.Next())
        kept.push_back(dynamic_cast<const CMeasure&>(*it.Get()).GetInstances());
    EXPECT_EQ(kept, (std::vector<std::array<int, 3>>{{0, 1, 0}}));
}

// A save writes the drawing without its idle nodes and null-length lines,
// and leaves them in the drawing, whose undo steps may still name them: it
// records no step of its own.
TEST(DocumentFile, SavingLeavesIdleNodesAndNullLengthLinesOutOfTheFileOnly)
{
    CMorvekDoc doc;
    const int idle = doc.GetDrawing().Nodes().AddPoint(77, 77, false);
    Section* s = doc.GetDrawing().GetSection(0);
    auto kept = s->AddLine3(0, 0, 5, 0, true, 1);
    auto* line = static_cast<CLine*>(kept.Get());
    const int end = line->GetEndNode();
    // A second line made null: both ends on one position.
    auto nullLine = s->AddLine3(1, 1, 2, 2, true, 1);
    auto* shrunk = static_cast<CLine*>(nullLine.Get());
    const int shrunkEnd = shrunk->GetEndNode();
    shrunk->SetNode(1, shrunk->GetStartNode());
    const QByteArray written = doc.WriteFile();
    const auto lines = [](const Section& section) {
        int count = 0;
        for (auto it = section.begin(); it.NotEqual(section.end()); it.Next())
            ++count;
        return count;
    };
    EXPECT_NE(doc.GetDrawing().Nodes().GetNode(idle), nullptr);
    EXPECT_NE(doc.GetDrawing().Nodes().GetNode(shrunkEnd), nullptr);
    EXPECT_EQ(lines(*s), 2);
    EXPECT_EQ(doc.GetDrawing().Undo().GetUndoCount(), 0);

    CMorvekDoc read;
    QString error;
    ASSERT_TRUE(read.LoadFile(QStringLiteral("clean.n"), written, &error)) << error.toStdString();
    const NodeTable& nodes = read.GetDrawing().Nodes();
    EXPECT_EQ(nodes.GetCount(), doc.GetDrawing().Nodes().GetCount());
    EXPECT_EQ(nodes.GetNode(idle), nullptr);
    EXPECT_EQ(nodes.GetNode(shrunkEnd), nullptr);
    EXPECT_EQ(nodes.GetNode(shrunk->GetStartNode()), nullptr);
    EXPECT_NE(nodes.GetNode(end), nullptr);
    EXPECT_EQ(lines(*read.GetDrawing().GetSection(0)), 1);
}

// A line that only the variables' present values make null-length (its end
// placed by a formula on its start) is saved: other values give it its
// length back, so the reopened drawing must still have it.
TEST(DocumentFile, ALineNullOnlyForTheVariablesValuesIsSaved)
{
    CMorvekDoc doc;
    ASSERT_TRUE(doc.GetDrawing().Variables().AddVariable(QStringLiteral("Flap"), QStringLiteral("0"), {}, 1000, true));
    Section* s = doc.GetDrawing().GetSection(0);
    auto* line = static_cast<CLine*>(s->AddLine3(0, 0, 5, 0, true, 1).Get());
    NodeTable& nodes = doc.GetDrawing().Nodes();
    nodes.GetNode(line->GetEndNode())
        ->MakeOffset(nodes.GetNode(line->GetStartNode()), QStringLiteral("Flap"), QStringLiteral("0"));
    nodes.SetCacheValid(false);
    ASSERT_TRUE(s->IsNullLengthLine(*line));
    const QByteArray written = doc.WriteFile();

    CMorvekDoc read;
    QString error;
    ASSERT_TRUE(read.LoadFile(QStringLiteral("flap.n"), written, &error)) << error.toStdString();
    ASSERT_TRUE(read.GetDrawing().Variables().SetFormula(QStringLiteral("Flap"), QStringLiteral("30"), {}));
    read.GetDrawing().Nodes().SetCacheValid(false);
    const Section& back = *read.GetDrawing().GetSection(0);
    auto it = back.begin();
    ASSERT_TRUE(it.NotEqual(back.end()));
    const auto* kept = dynamic_cast<const CLine*>(it.Get());
    ASSERT_NE(kept, nullptr);
    EXPECT_DOUBLE_EQ(read.GetDrawing().Nodes().GetNode(kept->GetEndNode())->GetX(), 30.0);
}

// A node of a kind this program does not know stands at the origin; the
// open says so once.
TEST(DocumentFile, NodesOfUnknownKindAreToldOnce)
{
    QByteArray bytes = nativetest::OldFile({15});
    // The last node's references (-1, -1) and its kind 600.
    const QByteArray absolute("\xff\xff\xff\xff\xff\xff\xff\xff\x58\x02\x00\x00", 12);
    const qsizetype at = bytes.lastIndexOf(absolute);
    ASSERT_GT(at, 0);
    bytes.replace(at + 8, 4, QByteArray("\x09\x03\x00\x00", 4)); // kind 777
    platform::ScriptedPrompt prompt{platform::PromptResult::Ok};
    const auto usePrompt = platform::installPrompt(prompt);
    CMorvekDoc doc;
    QString error;
    ASSERT_TRUE(doc.LoadFile(QStringLiteral("odd.n"), bytes, &error)) << error.toStdString();
    EXPECT_EQ(prompt.texts(), QStringList{Translate(native::kTextUnknownNodeKinds)}); // no language: its id
    EXPECT_EQ(doc.GetDrawing().Nodes().GetNode(2)->GetKind(), 777);
}

// Older files load with the defaults of the fields they lack.
TEST(DocumentFile, OlderVersionsLoadWithTheirGates)
{
    for (int v : {1, 3, 4, 7, 14}) {
        SCOPED_TRACE(v);
        CMorvekDoc doc;
        QString error;
        ASSERT_TRUE(doc.LoadFile(QStringLiteral("old.n"), nativetest::OldFile({v}), &error)) << error.toStdString();
        EXPECT_EQ(doc.GetDrawing().GetFileVersion(), v);
        Section* s = doc.GetDrawing().GetSection(0);
        EXPECT_EQ(s->IsLocked(), v >= 3);
        EXPECT_EQ(s->GetRows().count, v >= 7 ? 3 : 1);
        EXPECT_EQ(s->GetRows().angle, v >= 7 ? 90.0 : 180.0);
        auto it = s->begin();
        ASSERT_NE(it.Get(), nullptr);
        EXPECT_EQ(it.Get()->GetTypeId(), ElementTypeId::Line);
        EXPECT_EQ(it.Get()->GetNotInstanced(), v >= 4 ? 1 : 0);
        EXPECT_EQ(it.Get()->GetLineType(), 3);
        it.Next();
        ASSERT_NE(it.Get(), nullptr);
        EXPECT_EQ(it.Get()->GetTypeId(), ElementTypeId::Arc);
    }
}

void ExpectFailedLoadState(CMorvekDoc& doc)
{
    EXPECT_TRUE(doc.IsLoadRefused());
    ASSERT_EQ(doc.GetDrawing().GetSectionCount(), 1);
    EXPECT_EQ(doc.GetDrawing().GetCurrentSection(), doc.GetDrawing().GetSection(0));
    EXPECT_EQ(doc.GetDrawing().GetSection(0)->getName(), Translate(Drawing::kTextEmptySection));
    EXPECT_EQ(doc.GetDrawing().GetSection(0)->begin().Get(), nullptr);
    EXPECT_EQ(doc.GetDrawing().Variables().GetCount(), 6);
    EXPECT_EQ(doc.GetDrawing().Nodes().GetCount(), 30);
    EXPECT_NE(doc.GetDrawing().Nodes().GetNode(doc.GetDrawing().GetOriginNode()), nullptr);
    EXPECT_EQ(doc.GetDrawing().GetFileVersion(), 15);
}

TEST(DocumentFile, EveryTruncatedFileFailsIntoAnEmptyDrawing)
{
    CMorvekDoc source;
    (void)source.GetDrawing().GetSection(0)->AddLine3(0, 0, 10, 0, true, 1);
    (void)source.GetDrawing().GetSection(0)->AddArc3(0, 0, 10, 0, 0, 10, true, 1);
    const QByteArray whole = source.WriteFile();
    for (qsizetype n = 0; n < whole.size(); ++n) {
        SCOPED_TRACE(n);
        CMorvekDoc doc;
        doc.Remembered().penX = 4.0;
        QString error;
        EXPECT_FALSE(doc.LoadFile(QStringLiteral("cut.n"), whole.left(n), &error));
        EXPECT_FALSE(error.isEmpty());
        ExpectFailedLoadState(doc);
        EXPECT_EQ(doc.Remembered().penX, 0.0);
    }
}

// A damaged rule, read straight into its element as the open reaches it,
// is named as the reader names a damaged record, and a rule refused after
// it was read is named by its section.
TEST(DocumentFile, DamagedAndRefusedRulesAreNamedByTheirRecord)
{
    CMorvekDoc source;
    Section* section = source.GetDrawing().GetSection(0);
    section->setName(QStringLiteral("cut"));
    (void)section->AddLine3(0, 0, 10, 0, true, 1);
    (void)section->AddArc3(0, 0, 10, 0, 0, 10, true, 1);
    const QByteArray whole = source.WriteFile();
    // The two records end the file, the arc last.
    std::vector<qsizetype> sizes;
    for (CElement* e : *section) {
        platform::BinaryWriter w;
        e->Save(w);
        sizes.push_back(w.data().size());
    }
    ASSERT_EQ(sizes.size(), 2u);
    const qsizetype arcAt = whole.size() - sizes[1];
    const qsizetype lineAt = arcAt - sizes[0];
    ASSERT_EQ(whole.mid(arcAt, 4), QByteArray("\x01\0\0\0", 4));
    ASSERT_EQ(whole.mid(lineAt, 4), QByteArray("\x02\0\0\0", 4));
    QByteArray missing = whole;
    missing[arcAt + 6] = 0x10; // the arc's start on slot 0x100000, which holds no node
    const struct {
        const char* name;
        QByteArray bytes;
        const char* reason;
    } cases[] = {
        {"cut in the arc", whole.left(whole.size() - 6), "damaged section 1 \"cut\", arc record (element 2)"},
        {"cut in the line", whole.left(arcAt - 6), "damaged section 1 \"cut\", line record (element 1)"},
        {"arc on no node", missing, "section \"cut\": damaged arc record: arc on a missing node"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CMorvekDoc doc;
        QString error;
        EXPECT_FALSE(doc.LoadFile(QStringLiteral("x.n"), c.bytes, &error));
        EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << error.toStdString();
        ExpectFailedLoadState(doc);
    }
}

// Files this version cannot build yet are refused by name, never opened as
// an empty drawing.
TEST(DocumentFile, FilesNotReadableYetAreRefusedWithTheirReason)
{
    const struct {
        const char* name;
        QByteArray bytes;
        const char* reason;
    } cases[] = {
        {"layout.dxf", nativetest::OldFile({15}), "a group code was expected"}, // no DXF text
        {"die.Dd3", QByteArray(), "defines no block"},
        {"cut.cf2", QByteArray("T,2,1,0,0,0,0,5,4"), "text record without its text"},
        {"standard.nst", QByteArray("\xFF\x0F\x00\x00", 4), "extended standard"},
        {"old.n", QByteArray("D]1]2]\nL]1]0]0]1]1]1]0]500]"), "line 2: a bridge count"},
        {"empty.n", QByteArray(), "older text layout"},
        {"new.n", nativetest::OldFile({16}), "newer"},
        {"many.n", nativetest::OldFile({15, 103}), "at most 102"},
        {"odd.n", nativetest::OldFile({15, 1, 10}), "unknown element type 10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CMorvekDoc doc;
        QString error;
        EXPECT_FALSE(doc.LoadFile(QString::fromLatin1(c.name), c.bytes, &error));
        EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << error.toStdString();
        ExpectFailedLoadState(doc);
    }
}

// A drawing in the older text layout: every placed figure an element of
// the current section, which takes the file's title.
TEST(DocumentFile, OlderTextLayoutOpensAsElements)
{
    CMorvekDoc doc;
    QString error;
    ASSERT_TRUE(doc.LoadFile(QStringLiteral("/dies/Box 12.n"),
                             QByteArray("D]41111]Box 12.n]\r\nU]M]\r\nS]1]]b]2]1]0]0]0]0]\r\nI]1]]]]1]1]\r\n"
                                        "I]2]100]0]90]1]1]\r\nL]1]0]0]40]0]8]2.5]3]4]\r\nL]2]5]5]5]5]1]0]0]0]\r\n"
                                        "A]3]10]0]0]10]2]0]0]0]]]0]0]10]\r\n*]\r\nT]4]2]3]1]0]17]7]1]2]30]\r\nAb]\r\n*]\r\n"),
                             &error))
        << error.toStdString();
    EXPECT_FALSE(doc.IsLoadRefused());
    ASSERT_EQ(doc.GetDrawing().GetSectionCount(), 1);
    Section* s = doc.GetDrawing().GetCurrentSection();
    EXPECT_EQ(s->getName(), QStringLiteral("Box 12"));
    std::vector<CElement*> elements;
    for (CElement* e : *s)
        elements.push_back(e);
    // Two lines and two arcs (the line of no length makes nothing), a text.
    ASSERT_EQ(elements.size(), 5u);
    for (int i : {0, 1}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(elements[static_cast<size_t>(i)]->GetTypeId(), ElementTypeId::Line);
        EXPECT_EQ(elements[static_cast<size_t>(i)]->GetLineType(), 8);
        EXPECT_DOUBLE_EQ(elements[static_cast<size_t>(i)]->GetPtg(), 2.5);
        EXPECT_EQ(elements[static_cast<size_t>(i)]->GetBridgeMode(), BridgeMode::ByCount);
        EXPECT_EQ(elements[static_cast<size_t>(i)]->GetAutoCount(), 3);
        EXPECT_DOUBLE_EQ(elements[static_cast<size_t>(i)]->GetAutoWidth(), 4.0);
    }
    // An arc without bridges keeps none: bridges by count, none counted.
    EXPECT_EQ(elements[2]->GetTypeId(), ElementTypeId::Arc);
    EXPECT_EQ(elements[2]->GetBridgeMode(), BridgeMode::ByCount);
    EXPECT_EQ(elements[2]->GetAutoCount(), 0);
    EXPECT_EQ(elements[4]->GetTypeId(), ElementTypeId::Text);
    EXPECT_EQ(elements[4]->GetLineType(), 7);
    EXPECT_EQ(static_cast<CText*>(elements[4])->GetText(), QStringLiteral("Ab"));
}

// A line on a node the file does not hold fails the load instead of
// pointing into nothing.
TEST(DocumentFile, ElementsOnMissingNodesFailTheLoad)
{
    QByteArray file = nativetest::OldFile({15});
    nativetest::FixtureOptions o;
    // The line's start node is the first int32 after its type id; the line
    // record starts after the section header and the two instances.
    const QByteArray line = [] {
        platform::BinaryWriter w;
        w.writeInt32(ElementTypeNumber(ElementTypeId::Line));
        w.writeInt32(1);
        w.writeInt32(2);
        return w.take();
    }();
    const qsizetype at = file.indexOf(line);
    ASSERT_GT(at, 0);
    file[at + 4] = 29; // slot 29: beyond the three slots of the file
    CMorvekDoc doc;
    QString error;
    EXPECT_FALSE(doc.LoadFile(QStringLiteral("x.n"), file, &error));
    EXPECT_TRUE(error.contains(QLatin1String("missing node"))) << error.toStdString();
    ExpectFailedLoadState(doc);
}

} // namespace
