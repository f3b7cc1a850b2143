// Opening another program's file through the document, as File > Open and
// File > Import do: the file read from disk, the reader chosen by the name.
#include "document/MorvekDoc.h"

#include "common/LanguageTestSupport.h"
#include "common/TempDir.h"
#include "exchange/GeneralLoader.h"
#include "element/Arc.h"
#include "element/ElementTypes.h"
#include "element/Line.h"
#include "element/Text.h"
#include "exchange/FormatTable.h"
#include "exchange/hpgl/HpglLoader.h"
#include "options/LanguageTable.h"
#include "options/Options.h"
#include "platform/Prompt.h"
#include "section/Section.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

QByteArray Fixture(const QString& name)
{
    QFile file(QStringLiteral(MORVEK_TEST_DATA_DIR "/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::vector<CElement*> Elements(const Section& section)
{
    std::vector<CElement*> out;
    for (auto it = section.begin(); it.NotEqual(section.end()); it.Next())
        out.push_back(it.Get());
    return out;
}

// A file's name and bytes.
struct NamedFile {
    const char* name;
    QByteArray bytes;
};

class DocumentImport : public ::testing::Test {
protected:
    // Opens a copy of the bytes under that name.
    bool Open(const QString& name, const QByteArray& bytes)
    {
        return doc_->OnOpenDocument(env_.dir().write(name, bytes));
    }
    die::coord Point(int node) const { return doc_->GetDrawing().GetCurrentSection()->Point(node); }
    // The texts of the file opened anew under that name, in slot order.
    std::vector<const CText*> OpenTexts(const char* name, const QByteArray& bytes)
    {
        doc_ = std::make_unique<CMorvekDoc>();
        std::vector<const CText*> texts;
        EXPECT_TRUE(Open(QString::fromLatin1(name), bytes));
        for (CElement* e : Elements(*doc_->GetDrawing().GetCurrentSection()))
            if (auto* t = dynamic_cast<const CText*>(e))
                texts.push_back(t);
        return texts;
    }
    // A text standing upright on its base line from base to end, that high,
    // mirrored or not.
    void ExpectStand(const CText& text, int mirrored, const die::coord& base, const die::coord& end, double height)
    {
        EXPECT_EQ(text.IsMirrored(), mirrored);
        const die::coord b = Point(text.GetBaseNode());
        const die::coord e = Point(text.GetEndNode());
        const die::coord up = Point(text.GetHeightNode());
        EXPECT_NEAR(b.x, base.x, 1e-3);
        EXPECT_NEAR(b.y, base.y, 1e-3);
        EXPECT_NEAR(e.x, end.x, 1e-3);
        EXPECT_NEAR(e.y, end.y, 1e-3);
        EXPECT_NEAR(up.x, base.x, 1e-3) << "upright over its base";
        EXPECT_NEAR(up.y, base.y + height, 1e-3);
    }

    test::ScopedTestEnvironment env_;
    COptions options_;
    platform::ScopedOverride<COptions*> optionsGuard_ = COptions::Install(options_);
    platform::ScriptedPrompt prompt_;
    platform::ScopedOverride<platform::Prompt*> promptGuard_ = platform::installPrompt(prompt_);
    std::unique_ptr<CMorvekDoc> doc_ = std::make_unique<CMorvekDoc>(); // made with the options installed
};

TEST_F(DocumentImport, ACf2FileBecomesTheElementsOfALayerNamedAfterIt)
{
    ASSERT_TRUE(Open(QStringLiteral("placed_box.cf2"), Fixture(QStringLiteral("cf2/placed_box.cf2"))));
    EXPECT_FALSE(doc_->IsLoadRefused());
    ASSERT_EQ(doc_->GetDrawing().GetSectionCount(), 1);
    EXPECT_EQ(doc_->GetDrawing().GetCurrentSection()->getName(), QStringLiteral("placed_box"));
    const std::vector<CElement*> elements = Elements(*doc_->GetDrawing().GetCurrentSection());
    ASSERT_EQ(elements.size(), 6u);
    int lines = 0, arcs = 0, texts = 0;
    for (CElement* e : elements) {
        if (auto* line = dynamic_cast<CLine*>(e)) {
            ++lines;
            EXPECT_EQ(line->GetLineType(), 1);
            EXPECT_EQ(line->GetPtg(), 2.0);
            EXPECT_EQ(line->GetAutoCount(), 2);
            EXPECT_EQ(line->GetAutoWidth(), 3.0);
        } else if (auto* arc = dynamic_cast<CArc*>(e)) {
            ++arcs;
            EXPECT_EQ(arc->GetLineType(), 3);
            EXPECT_EQ(arc->GetPtg(), 2.5);
        } else if (auto* text = dynamic_cast<CText*>(e)) {
            ++texts;
            EXPECT_EQ(text->GetLineType(), 5);
            EXPECT_EQ(text->GetText(), QStringLiteral("Box 12"));
        }
    }
    EXPECT_EQ(lines, 2);
    EXPECT_EQ(arcs, 2);
    EXPECT_EQ(texts, 2);
    // The arc of the turned copy: counter-clockwise in the file from
    // (100, 50) to (50, 0), so clockwise from (50, 0) to (100, 50).
    const auto* arc = dynamic_cast<CArc*>(elements[3]);
    ASSERT_NE(arc, nullptr);
    EXPECT_NEAR(Point(arc->GetStartNode()).x, 50.0, 1e-3);
    EXPECT_NEAR(Point(arc->GetEndNode()).y, 50.0, 1e-3);
    EXPECT_NEAR(Point(arc->GetCenterNode()).x, 100.0, 1e-3);
}

// Saving or autosaving never writes a drawing over the file it came from:
// the document has no path until Save As gives it one. So for every name a
// plot file goes by.
TEST_F(DocumentImport, AnImportedFileIsNeverOverwritten)
{
    const QByteArray plot = "PD;PA40,0;\n";
    for (const char* suffix : {"plt", "hpgl", "hpg", "hp"}) {
        SCOPED_TRACE(suffix);
        doc_ = std::make_unique<CMorvekDoc>();
        const QString name = QStringLiteral("plot.") + QLatin1String(suffix);
        ASSERT_TRUE(Open(name, plot));
        EXPECT_TRUE(doc_->GetPathName().isEmpty());
        EXPECT_EQ(doc_->GetTitle(), name);
        doc_->SetModifiedFlag();
        doc_->AutoSave();
        prompt_.push(platform::PromptResult::Ok); // "use Save As"
        EXPECT_FALSE(doc_->Save());
        EXPECT_EQ(env_.dir().read(name), plot);
        EXPECT_FALSE(QFile::exists(env_.dir().file(QStringLiteral("plot_tmp.") + QLatin1String(suffix)))); // no copy
        EXPECT_TRUE(doc_->SaveAs(env_.dir().file(QStringLiteral("plot.n"))));
        EXPECT_EQ(doc_->GetTitle(), QStringLiteral("plot.n"));
        EXPECT_EQ(env_.dir().read(name), plot);
    }
    EXPECT_EQ(prompt_.unexpected(), 0);
}

TEST_F(DocumentImport, APlotFileDrawsLinesAtFortyUnitsAMillimetre)
{
    options_.SetLineType(7);
    ASSERT_TRUE(Open(QStringLiteral("square.plt"),
                     Fixture(QStringLiteral("hpgl/square.plt")) + "SP;PU;SP4;PA0,0;SP0;PD;PA40,0;\n"));
    EXPECT_EQ(doc_->GetDrawing().GetCurrentSection()->getName(), QStringLiteral("square"));
    const std::vector<CElement*> elements = Elements(*doc_->GetDrawing().GetCurrentSection());
    ASSERT_EQ(elements.size(), 4u);
    const struct {
        double x1, y1, x2, y2;
        int lineType;
    } expected[] = {{0, 0, 100, 0, 1}, {100, 0, 100, 100, 1}, {100, 100, 1.025, -1.025, 2}, {0, 0, 1, 0, 0}};
    for (size_t i = 0; i < elements.size(); ++i) {
        SCOPED_TRACE(i);
        const auto* line = dynamic_cast<CLine*>(elements[i]);
        ASSERT_NE(line, nullptr);
        EXPECT_NEAR(Point(line->GetStartNode()).x, expected[i].x1, 1e-3);
        EXPECT_NEAR(Point(line->GetStartNode()).y, expected[i].y1, 1e-3);
        EXPECT_NEAR(Point(line->GetEndNode()).x, expected[i].x2, 1e-3);
        EXPECT_NEAR(Point(line->GetEndNode()).y, expected[i].y2, 1e-3);
        EXPECT_EQ(line->GetLineType(), expected[i].lineType);
    }
    // The pens chose the lines' types only: the current line type stays.
    EXPECT_EQ(options_.GetLineType(), 7);
}

TEST_F(DocumentImport, LinesBeforeAnyPenTakeTheCurrentLineType)
{
    options_.SetLineType(7);
    ASSERT_TRUE(Open(QStringLiteral("plot.PLT"), "PD;PA40,0;\n"));
    const std::vector<CElement*> elements = Elements(*doc_->GetDrawing().GetCurrentSection());
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_EQ(elements[0]->GetLineType(), 7);
}

// Arcs, circles and labels become arc and text elements; commands the
// reader skips are told once, after the figures.
TEST_F(DocumentImport, APlotFileBringsArcsLabelsAndOneReportOfWhatWasSkipped)
{
    prompt_.push(platform::PromptResult::Ok);
    ASSERT_TRUE(Open(QStringLiteral("plot.plt"), "IN;SP1;PA4000,0;PD;AA0,0,90;PU;PA0,0;CI2000;RO90;RO;BZ1,1,2,2,3,3;"
                                                  "SP2;PA400,400;SI0.2,0.3;LBHELLO\x03"));
    int arcs = 0;
    for (CElement* e : Elements(*doc_->GetDrawing().GetCurrentSection())) {
        if (auto* arc = dynamic_cast<CArc*>(e)) {
            ++arcs;
            EXPECT_EQ(arc->GetLineType(), 1);
        } else if (auto* text = dynamic_cast<CText*>(e)) {
            EXPECT_EQ(text->GetText(), QStringLiteral("HELLO"));
            EXPECT_EQ(text->GetLineType(), 2);
        } else {
            ADD_FAILURE() << "an element of another kind";
        }
    }
    EXPECT_EQ(arcs, 2);
    EXPECT_EQ(prompt_.texts(), QStringList{Translate(hpgl::kTextSkipped)}); // no language: its id
}

TEST_F(DocumentImport, APlotOfEncodedPolylinesIsRefusedWithItsReason)
{
    prompt_.push(platform::PromptResult::Ok);
    EXPECT_FALSE(Open(QStringLiteral("encoded.plt"), "IN;SP1;PE<=?;"));
    ASSERT_EQ(prompt_.texts().size(), 1);
    EXPECT_TRUE(prompt_.texts()[0].contains(QStringLiteral("encoded polylines"))) << prompt_.texts()[0].toStdString();
    EXPECT_TRUE(doc_->IsLoadRefused());
}

// A plot file that stops in the middle of a move's coordinates opens with
// what it draws, and the user is told that it may be cut short.
TEST_F(DocumentImport, APlotFileCutInAMoveIsOpenedAndTold)
{
    prompt_.push(platform::PromptResult::Ok);
    ASSERT_TRUE(Open(QStringLiteral("cut.plt"), "IN;SP1;PA0,0;PD4000,0,4000,4000,0,40"));
    EXPECT_EQ(Elements(*doc_->GetDrawing().GetCurrentSection()).size(), 3u);
    ASSERT_EQ(prompt_.texts().size(), 1);
    EXPECT_TRUE(prompt_.texts()[0].contains(QStringLiteral("cut short"))) << prompt_.texts()[0].toStdString();
}

// A file the reader refuses is not opened as an empty drawing: the user is
// told why and the document is left as after any failed load.
TEST_F(DocumentImport, ADamagedCf2FileIsNotOpened)
{
    prompt_.push(platform::PromptResult::Ok);
    EXPECT_FALSE(Open(QStringLiteral("cut.cf2"), "L,2,1,0,0,0,5,0,0,0\nT,2,1,0,0,0,0,5,4"));
    ASSERT_EQ(prompt_.texts().size(), 1);
    EXPECT_TRUE(prompt_.texts()[0].contains(QStringLiteral("line 2: a text record without its text")))
        << prompt_.texts()[0].toStdString();
    EXPECT_TRUE(doc_->IsLoadRefused());
    ASSERT_EQ(doc_->GetDrawing().GetSectionCount(), 1);
    EXPECT_EQ(doc_->GetDrawing().GetSection(0)->getName(), Translate(Drawing::kTextEmptySection));
    EXPECT_TRUE(Elements(*doc_->GetDrawing().GetSection(0)).empty());
}

// A whole CF2 file whose main block places a sub-block it does not hold
// opens with the rest and says which copies are missing.
TEST_F(DocumentImport, ACf2SubBlockPlacedButNotHeldIsTold)
{
    const QString note =
        QStringLiteral("sub-block \"LID\" is placed 2 times, but the file does not hold it: those copies are left out");
    prompt_.push(platform::PromptResult::Ok);
    ASSERT_TRUE(Open(QStringLiteral("lid.cf2"), "$BOF\nV2\nMAIN,m\nC,BOX,0,0,0,1,1\nC,LID,0,50,0,1,1\n"
                                                "C,LID,0,90,0,1,1\nEND\nSUB,BOX\nL,2,1,0,0,0,5,0,0,0\nEND\n$EOF\n"));
    EXPECT_EQ(Elements(*doc_->GetDrawing().GetCurrentSection()).size(), 1u);
    EXPECT_EQ(doc_->ImportNotes(), QStringList{note});
    EXPECT_EQ(prompt_.texts(), QStringList{note});
}

} // namespace

namespace {

TEST_F(DocumentImport, ADd3FileBecomesTheElementsOfALayerNamedAfterIt)
{
    ASSERT_TRUE(Open(QStringLiteral("nested.DD3"), Fixture(QStringLiteral("dd3/nested.dd3"))));
    EXPECT_EQ(doc_->GetDrawing().GetCurrentSection()->getName(), QStringLiteral("nested"));
    const std::vector<CElement*> elements = Elements(*doc_->GetDrawing().GetCurrentSection());
    ASSERT_EQ(elements.size(), 8u);
    EXPECT_EQ(elements[0]->GetTypeId(), ElementTypeId::Line);
    EXPECT_EQ(elements[0]->GetAutoCount(), 2);
    EXPECT_EQ(elements[3]->GetLineType(), 4);
    // The file gives its texts no line type: they take the one texts drawn
    // by hand take, and so are shown.
    ASSERT_EQ(elements[4]->GetTypeId(), ElementTypeId::Text);
    ASSERT_GT(options_.GetTextLineType(), 0);
    EXPECT_EQ(elements[4]->GetLineType(), options_.GetTextLineType());
}

} // namespace

namespace {

const QByteArray kOldLayout = "D]41111]box.n]\r\nU]M]\r\nS]1]]b]2]1]0]0]0]0]\r\nI]1]]]]1]1]\r\n"
                              "L]1]0]0]40]0]8]2.5]3]4]\r\n*]\r\n";

} // namespace

// Bridges as the file gives them: a CF2 count of 0 gives none (by count),
// a count above 0 that many, DDES3 BRIDGE records bridges by hand where
// they stand; no imported rule takes bridges by rule.
TEST_F(DocumentImport, ImportedRulesTakeTheBridgesTheFileGives)
{
    ASSERT_TRUE(Open(QStringLiteral("count.cf2"), "$BOF\nV2\nORDER\nMAIN,count\nUM\nSCALE,1,1\n"
                                                  "L,2,1,0,0,0,50,0,0,0\nL,2,1,0,0,10,50,10,2,3\nEND\n$EOF\n"));
    std::vector<CElement*> elements = Elements(*doc_->GetDrawing().GetCurrentSection());
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_EQ(elements[0]->GetBridgeMode(), BridgeMode::ByCount);
    EXPECT_EQ(elements[0]->GetAutoCount(), 0);
    EXPECT_EQ(elements[0]->GetBridges().Count(), 0);
    EXPECT_EQ(elements[1]->GetBridgeMode(), BridgeMode::ByCount);
    EXPECT_EQ(elements[1]->GetAutoCount(), 2);

    doc_ = std::make_unique<CMorvekDoc>();
    QString error;
    ASSERT_TRUE(doc_->LoadFile(QStringLiteral("hand.dd3"), "DDES3.0\nM\nSIZE 0 0 500 500\nDESIGN main 1 2 box\nLINE l1 0 0 150 0 1 0 P2 -1\n"
                                                 "BRIDGE L 3 40\nBRIDGE L 3 110\nEND\n", &error))
        << error.toStdString();
    elements = Elements(*doc_->GetDrawing().GetCurrentSection());
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_EQ(elements[0]->GetBridgeMode(), BridgeMode::ByHand);
    const BridgeList& bridges = elements[0]->GetBridges();
    ASSERT_EQ(bridges.Count(), 2);
    EXPECT_DOUBLE_EQ(bridges[0].position, 40.0);
    EXPECT_DOUBLE_EQ(bridges[1].position, 110.0);
    EXPECT_DOUBLE_EQ(bridges[0].width, 3.0);
}

// A file that makes no figure is not opened as an empty drawing; values no
// drawing can hold are left out, line types out of range clamped, and both
// told once after the open.
TEST_F(DocumentImport, FilesWithoutFiguresAreRefusedAndAbsurdValuesCounted)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* note;
    };
    const Case refused[] = {
        {"huge.cf2", "$BOF\nV2\nORDER\nMAIN,huge\nUM\nL,2,1,0,0,0,1e999,0,0,0\nEND\n$EOF\n",
         "1 figures with values out of range were left out"},
        {"empty.dd3", "DDES3.0\nM\nSIZE 0 0 500 500\nDESIGN main 1 2 box\nLINE l\nEND\n",
         "1 LINE with too few values skipped\nthe file ends after block \"main\" without EOF: it may be cut short"},
        {"empty.plt", "IN;SP1;PU;", nullptr},
    };
    test::ScopedLanguage language(env_, "[2351]\nENG=no figures found in %s\n"
                                        "[2357]\nENG=%d figures with values out of range were left out\n"
                                        "[2358]\nENG=%d line types out of range were clamped\n");
    for (const Case& c : refused) {
        doc_ = std::make_unique<CMorvekDoc>();
        QString error;
        EXPECT_FALSE(doc_->LoadFile(QString::fromLatin1(c.name), c.bytes, &error)) << c.name;
        QString expected = QStringLiteral("no figures found in %1").arg(QLatin1String(c.name));
        if (c.note)
            expected += QLatin1Char('\n') + QLatin1String(c.note);
        EXPECT_EQ(error, expected) << c.name;
        EXPECT_TRUE(doc_->IsLoadRefused()) << c.name;
    }

    doc_ = std::make_unique<CMorvekDoc>();
    QString error;
    ASSERT_TRUE(doc_->LoadFile(QStringLiteral("pen.cf2"),
                               "$BOF\nV2\nORDER\nMAIN,pen\nUM\nL,2,2147483647,0,0,0,50,0,0,0\n"
                               "L,2,1,0,nan,0,1e308,0,0,0\nEND\n$EOF\n",
                               &error))
        << error.toStdString();
    const std::vector<CElement*> elements = Elements(*doc_->GetDrawing().GetCurrentSection());
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_EQ(elements[0]->GetLineType(), general_loader::kHighestLineType);
    EXPECT_EQ(doc_->ImportNotes(), QStringList({QStringLiteral("1 figures with values out of range were left out"),
                                                QStringLiteral("1 line types out of range were clamped")}));
    EXPECT_EQ(prompt_.texts(), QStringList({doc_->ImportNotes().join(QLatin1Char('\n'))}));
}

// An arc too small for the nodes to hold is left out, as a line that short
// is: its ends one node after less than half a turn (made, it would be a
// whole circle) or its radius within the merge tolerance. An arc whose ends
// meet after almost a whole turn is made a whole circle.
TEST_F(DocumentImport, ArcsTooSmallForTheNodesAreLeftOut)
{
    ASSERT_TRUE(Open(QStringLiteral("arcs.cf2"),
                     "$BOF\nV2\nORDER\nMAIN,arcs\nUM\n"
                     "A,2,1,0,100,0,99.99999999,0.00174533,0,0,1,0,0\n" // 0.001 degrees on r 100
                     "A,2,1,0,100,0.00087,100,0,0,0,1,0,0\n"            // from 0.0005 degrees round to 360
                     "A,2,1,0,20.002,0,20,0.002,20,0,1,0,0\n"           // radius 2 micrometres
                     "L,2,1,0,0,-50,50,-50,0,0\nEND\n$EOF\n"));
    const std::vector<CElement*> elements = Elements(*doc_->GetDrawing().GetCurrentSection());
    ASSERT_EQ(elements.size(), 2u);
    ASSERT_EQ(elements[0]->GetTypeId(), ElementTypeId::Arc);
    const auto* circle = static_cast<const CArc*>(elements[0]);
    EXPECT_EQ(circle->GetStartNode(), circle->GetEndNode());
    EXPECT_NEAR(circle->GetRadius(), 100.0, 1e-3);
    EXPECT_EQ(elements[1]->GetTypeId(), ElementTypeId::Line);
}

// The format is chosen by content before the name: a plot file named
// ".hp" reads as HP-GL, a ".plt" file in the older text layout as that.
TEST_F(DocumentImport, TheFormatTableChoosesByContentThenByName)
{
    ASSERT_TRUE(Open(QStringLiteral("plot.hp"), "IN;SP1;PD;PA40,0;\n"));
    ASSERT_EQ(Elements(*doc_->GetDrawing().GetCurrentSection()).size(), 1u);

    doc_ = std::make_unique<CMorvekDoc>();
    ASSERT_TRUE(Open(QStringLiteral("old.plt"), kOldLayout));
    ASSERT_EQ(Elements(*doc_->GetDrawing().GetCurrentSection()).size(), 1u);
    EXPECT_EQ(Elements(*doc_->GetDrawing().GetCurrentSection())[0]->GetLineType(), 8);

    struct Case {
        const char* name;
        const char* head;
        exchange::FormatId id;
    };
    const Case cases[] = {
        {"a.dxf", "garbage", exchange::FormatId::Dxf},
        {"a.txt", "  0\r\nSECTION\r\n", exchange::FormatId::Dxf},
        {"a.dat", "AutoCAD Binary DXF\r\n\x1a", exchange::FormatId::Dxf},
        {"a.n", "$BOF\nV2\n", exchange::FormatId::Cf2},
        {"a.x", "DDES3.0\nM\n", exchange::FormatId::Dd3},
        {"a.HPGL", "anything", exchange::FormatId::Hpgl},
        {"a.prn", "\x1b%-12345X@PJL\n", exchange::FormatId::Hpgl},
        {"a.n", "hello", exchange::FormatId::OldText},
    };
    for (const Case& c : cases)
        EXPECT_EQ(exchange::FormatOf(QString::fromLatin1(c.name), QByteArrayView(c.head)).id, c.id) << c.name;
}

// File > Merge of a drawing in the older text layout: its figures go into a
// new layer named after the file, which becomes current.
TEST_F(DocumentImport, MergingAnOlderLayoutDrawingAddsALayer)
{
    ASSERT_TRUE(Open(QStringLiteral("placed_box.cf2"), Fixture(QStringLiteral("cf2/placed_box.cf2"))));
    const int before = doc_->GetDrawing().GetSectionCount();
    const QString path = env_.dir().write(QStringLiteral("old.box.n"), kOldLayout);
    EXPECT_TRUE(doc_->MergeFile(path, FormulaTable::MergeRename, QString()));
    ASSERT_EQ(doc_->GetDrawing().GetSectionCount(), before + 1);
    EXPECT_EQ(doc_->GetDrawing().GetCurrentSection()->getName(), QStringLiteral("old"));
    ASSERT_EQ(Elements(*doc_->GetDrawing().GetCurrentSection()).size(), 1u);
    EXPECT_EQ(prompt_.texts(), QStringList());
}

// A drawing in the older text layout whose only figure is a text of no
// height makes no element: the merge fails and the drawing saves as before,
// without the node the text made before it was refused.
TEST_F(DocumentImport, AFailedMergeOfAnOlderLayoutDrawingLeavesNoNodes)
{
    (void)doc_->GetDrawing().GetCurrentSection()->AddLine3(0.0, 0.0, 100.0, 50.0, false, 1);
    const QByteArray before = doc_->WriteDrawing();
    const QByteArray file = "D]41111]dot.n]\nU]M]\nS]1]]b]2]1]0]0]0]0]\nI]1]]]]1]1]\n"
                            "T]1]0]6]1]2]17]5]20]20]0]\nA]\n*]\n";
    EXPECT_FALSE(doc_->MergeFile(env_.dir().write(QStringLiteral("dot.n"), file), FormulaTable::MergeRename,
                                 QString()));
    EXPECT_EQ(doc_->GetDrawing().GetSectionCount(), 1);
    EXPECT_EQ(doc_->WriteDrawing(), before);
}

// A figure of the older text layout at a coordinate no drawing can hold is
// left out and counted, on an open as after the other importers, and on a
// merge, which tells it once the layer is added.
TEST_F(DocumentImport, AnOlderLayoutFigureOutOfRangeIsLeftOutAndTold)
{
    test::ScopedLanguage language(env_, test::EnglishTexts());
    const QByteArray file = "D]41111]far.n]\nU]M]\nS]1]]b]2]1]0]0]0]0]\nI]1]]]]1]1]\n"
                            "L]1]0]0]40]0]2]2]0]0]\n"
                            "L]2]1e308]0]1e308]5]2]2]0]0]\n"
                            "L]3]0]10]40]10]2]2]0]0]\n*]\n";
    const QString note = QStringLiteral("1 figures with values out of range were left out");
    prompt_.push(platform::PromptResult::Ok);
    ASSERT_TRUE(Open(QStringLiteral("far.n"), file));
    EXPECT_EQ(Elements(*doc_->GetDrawing().GetCurrentSection()).size(), 2u);
    EXPECT_EQ(doc_->ImportNotes(), QStringList{note});
    EXPECT_EQ(prompt_.texts(), QStringList{note});

    prompt_.push(platform::PromptResult::Ok);
    EXPECT_TRUE(doc_->MergeFile(env_.dir().write(QStringLiteral("again.n"), file), FormulaTable::MergeRename,
                                QString()));
    EXPECT_EQ(doc_->GetDrawing().GetSectionCount(), 2);
    EXPECT_EQ(Elements(*doc_->GetDrawing().GetCurrentSection()).size(), 2u);
    EXPECT_EQ(prompt_.texts(), QStringList({note, note}));
}

// Memory that runs out before the import counted anything: the refusal
// gives the file's size, which is known, rather than "about 0 elements".
TEST_F(DocumentImport, MemoryRunningOutBeforeACountTellsTheFilesSize)
{
    QString error;
    {
        const auto scarce = Section::SimulateMemoryForElements(0);
        EXPECT_FALSE(doc_->LoadFile(QStringLiteral("plot.plt"), "IN;PD;PA40,0;", &error));
    }
    EXPECT_EQ(error, QStringLiteral("the drawing is too large to open: its file of 13 bytes does not fit in memory"));
    EXPECT_TRUE(doc_->IsLoadRefused());
}

// A plot's rectangle given with the wrong number of parameters is named in
// the note after the open.
TEST_F(DocumentImport, AMalformedRectangleIsNamedInTheNote)
{
    test::ScopedLanguage language(env_, test::EnglishTexts());
    prompt_.push(platform::PromptResult::Ok);
    ASSERT_TRUE(Open(QStringLiteral("box.plt"), "IN;PD;PA40,0;RA4000;"));
    EXPECT_EQ(doc_->ImportNotes(),
              QStringList{QStringLiteral("Commands with the wrong number of parameters were left out: 1 RA")});
}

// A mirrored text as the exports write it: its characters run backwards from
// the end of its base line, a negative advance in CF2 and the older layout,
// a negative character width in a plot. It opens again as the mirrored text
// it was, on the same base line; it came back reading forwards from the end
// of its base line (CF2), or upside down (plot, older layout).
TEST_F(DocumentImport, AMirroredTextOpensMirroredWhereItStood)
{
    const NamedFile files[] = {
        {"mirrored.cf2", "$BOF\nV2\nORDER\nEND\nAUX\nEND\nMAIN,m\nUM\nSCALE,1,1\nC,m,0,0,0,1,1\nEND\nSUB,m\n"
                         "T,2.000000,5,0,66.000000,100.000000,0.000000,10.000000,-8.000000\nLID 3-B\nEND\n$EOF\n"},
        {"mirrored.plt", "SP5;PU;PA2640,4000;SI-0.53333,1.00000;DI1.00000,0.00000;LBLID 3-B\x03PU;\n"},
        {"mirrored.n", "D]41111]m]\nU]M]\nS]1]]m]2]1]0]0]0]0]\nI]1]]]]1]1]\n"
                       "T]1]10.000000]-8.000000]1]2.000000]17]5]66.000000]100.000000]0.000000]\nLID 3-B]\n*]\n*]\n"},
    };
    for (const NamedFile& file : files) {
        SCOPED_TRACE(file.name);
        const std::vector<const CText*> texts = OpenTexts(file.name, file.bytes);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0]->GetText(), QStringLiteral("LID 3-B"));
        ExpectStand(*texts[0], 1, {10, 100}, {66, 100}, 10);
    }
}

// A CF2 sub-block (or a block of the older layout) placed mirrored, with an
// x scale of -1, mirrors its texts as it mirrors its rules: mirror-written
// along the mirrored base line, as the file places them. They came in turned
// upside down, hanging below the rule they stood on. The block's plain
// placement keeps its text as it is.
TEST_F(DocumentImport, ATextOfABlockPlacedMirroredOpensMirroredInItsPlace)
{
    const NamedFile files[] = {
        {"panels.cf2", "$BOF\nV2\nORDER\nEND\nAUX\nEND\nMAIN,panels\nUM\nSCALE,1,1\nC,P,0,0,0,1,1\n"
                       "C,P,140,0,0,-1,1\nEND\nSUB,P\nL,2,1,0,0,0,60,0,0,0\nT,2,5,0,5,5,0,6,4.8\nLEFT 1\nEND\n$EOF\n"},
        {"panels.n", "D]41111]panels.n]\nU]M]\nS]1]]P]2]1]0]0]0]0]\nI]1]]]]1]1]\nI]2]140]0]0]-1]1]\n"
                     "L]1]0]0]60]0]1]2]0]0]\nT]2]6]4.8]1]2]17]5]5]5]0]\nLEFT 1]\n*]\n*]\n"},
    };
    struct Expected {
        int mirrored;
        die::coord base, end;
    };
    // Six characters of 4.8 mm: 28.8 mm from the base to the end.
    const Expected expected[] = {{0, {5, 5}, {33.8, 5}}, {1, {106.2, 5}, {135, 5}}};
    for (const NamedFile& file : files) {
        SCOPED_TRACE(file.name);
        const std::vector<const CText*> texts = OpenTexts(file.name, file.bytes);
        ASSERT_EQ(texts.size(), 2u);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            SCOPED_TRACE(i);
            ExpectStand(*texts[i], expected[i].mirrored, expected[i].base, expected[i].end, 6);
        }
    }
}
