/*
 * Tests the text element, a string laid on three nodes: the base and end nodes give the baseline,
 * and the height node gives the text height. It covers the display-list figure, the stroke-font
 * preview and the system-font drawing recorded on a RecordingDevice, node validation, selection
 * and extents, and the saved record: round trips, older layouts, damaged bytes and a face name
 * with no end. MakeText and Record build a text and its record, whose first int32 is the element
 * type number; the loading tests read that number off before calling Load.
 */
#include "ElementFixture.h"

#include "display/DisplayList.h"
#include "display/DrawContext.h"
#include "display/StrokeFont.h"
#include "element/Text.h"
#include "platform/BinaryStream.h"
#include "platform/RecordingDevice.h"

#include <QByteArray>

namespace {

class Text : public elementtest::Elements {
protected:
    // "ABCD" on the baseline (0, 0)-(40, 0), height node at (0, h).
    std::unique_ptr<CText> MakeText(const QString& s = QStringLiteral("ABCD"), double h = 5)
    {
        auto text = std::make_unique<CText>(&nodes, nullptr, 0);
        // SetNodes takes the height, base and end nodes in that order; with a 40 long baseline
        // each of the four characters gets 10.
        text->SetNodes(Node(0, h), Node(0, 0), Node(40, 0));
        text->SetText(s);
        return text;
    }

    QByteArray Record(const CText& text)
    {
        platform::BinaryWriter out;
        // Save writes the type number first, then the body that Load reads.
        text.Save(out);
        return out.data();
    }
};

TEST_F(Text, DisplayListHoldsOneStrokeFontFigureMirroredFromTheEnd)
{
    const struct {
        int mirrored;
        die::coord origin;
        double advance;
    } cases[] = {{0, {0, 0}, 10}, {1, {40, 0}, -10}};
    for (const auto& c : cases) {
        auto text = MakeText();
        text->SetMirrored(c.mirrored);
        text->RebuildContour();
        const auto& figures = text->GetDisplayList().Figures();
        ASSERT_EQ(figures.size(), 1u) << c.mirrored;
        const DisplayFigure& f = figures.front();
        EXPECT_EQ(f.kind, FigureKind::Text);
        EXPECT_EQ(f.text, QStringLiteral("ABCD"));
        EXPECT_EQ(f.points[0], c.origin) << c.mirrored;
        // points[1] is the baseline's unit direction, and points[2] holds the advance and the
        // height.
        EXPECT_EQ(f.points[1], (die::coord{1, 0}));
        EXPECT_EQ(f.points[2], (die::coord{c.advance, 5})) << c.mirrored;
    }
}

TEST_F(Text, EmptyOrFlatTextsMakeNoFigure)
{
    // An empty string and a zero height each leave the display list empty.
    for (const auto& [s, h] : {std::pair{QString(), 5.0}, std::pair{QStringLiteral("AB"), 0.0}}) {
        auto text = MakeText(s, h);
        text->RebuildContour();
        EXPECT_TRUE(text->GetDisplayList().IsEmpty()) << s.toStdString() << h;
    }
}

TEST_F(Text, PreviewDrawsEachGlyphInItsCell)
{
    // A mirrored text is drawn as its display list draws it: from the end
    // node backwards, each glyph turned over in its cell.
    for (const int mirrored : {0, 1}) {
        auto text = MakeText(QStringLiteral("ABCD"), 6);
        text->SetMirrored(mirrored);
        platform::RecordingDevice device;
        DrawContext dc(&device, CInstance(true), false, false, {0, 0});
        dc.scale = 6; // 10 mm cells are 60 device units wide
        text->Draw(dc);
        const std::vector<platform::RecordedLine> lines = device.lines();
        std::size_t at = 0;
        for (int i = 0; i < 4; ++i) {
            const StrokeFont::Glyph* glyph = StrokeFont::GlyphAt(StrokeFont::IndexOf(QChar(u'A' + i)));
            // The baseline is 40 × 6 = 240 units, and a glyph stays within 40 units of its cell's
            // start; mirrored glyph i is drawn back from 240 - 60 i and so lies between 200 - 60 i
            // and 240 - 60 i.
            const int left = mirrored ? 200 - 60 * i : 60 * i;
            // Each glyph draws glyph->last + 1 lines in order; at walks all the recorded lines,
            // and the check after the loop shows that no extra line was drawn.
            for (int j = 0; j <= glyph->last; ++j, ++at) {
                ASSERT_LT(at, lines.size()) << mirrored;
                for (const platform::DevicePoint& p : {lines[at].from, lines[at].to}) {
                    // Device units are truncated: a mirrored cell may lose one.
                    EXPECT_GE(p.x, left - mirrored) << "glyph " << i << " mirrored " << mirrored;
                    EXPECT_LE(p.x, left + 40) << "glyph " << i << " mirrored " << mirrored;
                    EXPECT_GE(p.y, 0);
                    // A height of 6 at scale 6 gives 36 units, the top bound for y.
                    EXPECT_LE(p.y, 36);
                }
            }
        }
        EXPECT_EQ(at, lines.size());
        ASSERT_FALSE(lines.empty());
        const int aLeft = mirrored ? 240 : 0; // the A's left stroke
        // The A's first stroke runs from y 0 to 30; mirrored, it lands at 240, the end of the
        // baseline.
        EXPECT_EQ(lines[0].from, (platform::DevicePoint{aLeft, 0})) << mirrored;
        EXPECT_EQ(lines[0].to, (platform::DevicePoint{aLeft, 30})) << mirrored;
    }
}

TEST_F(Text, SystemFontIsWrittenAtTheBaseNodeAndTheDeviceRestored)
{
    auto text = MakeText();
    platform::LogFont font;
    font.height = -20;
    font.setFace(QStringLiteral("Arial"));
    text->SetFont(font);
    text->SetFontKind(TextFontKind::SystemFont);
    text->SetColour(platform::rgb(1, 2, 3));
    platform::RecordingDevice device;
    // Kept alive for the whole test, so the override stays in force while drawing.
    auto mirror = DrawContext::OverrideMirrorFlags(DrawContext::MirrorY);
    // The base node (0, 0) lands on the context's origin (100, 200), where the text call is
    // expected.
    DrawContext dc(&device, CInstance(true), false, false, {100, 200});
    dc.scale = 2;
    // Font and colour are read before drawing, so the checks at the end show that Draw put both
    // back.
    const platform::LogFont before = device.font();
    const platform::ColorRef colourBefore = device.textColor();
    text->Draw(dc);
    const auto calls = device.callsOf(platform::RecordedCall::Kind::Text);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].points[0], (platform::DevicePoint{100, 200}));
    EXPECT_EQ(calls[0].text, QStringLiteral("ABCD"));
    EXPECT_EQ(calls[0].font, font);
    EXPECT_EQ(calls[0].textColour, platform::rgb(1, 2, 3));
    EXPECT_EQ(calls[0].textAlign, platform::TextAlign::Baseline);
    EXPECT_EQ(device.font(), before);
    EXPECT_EQ(device.textColor(), colourBefore);
}

TEST_F(Text, ATextHasADefinedColourAndABoundedFaceName)
{
    CText text(&nodes, nullptr, 0);
    EXPECT_EQ(text.GetColour(), CText::DefaultColour);
    platform::LogFont font;
    // A face array with no terminator comes back cut to 31 characters.
    font.faceName.fill(u'x'); // no terminator
    text.SetFont(font);
    EXPECT_EQ(text.GetFont().face().size(), 31);
}

TEST_F(Text, ValidationStandsTheHeightNodeUpright)
{
    auto text = MakeText();
    // Moving the end node to (0, 40) turns the baseline straight up; the height node, 5 from the
    // base, is set on its left at (-5, 0), the unit normal (-1, 0) times the height.
    ASSERT_TRUE(nodes.GetNode(text->GetEndNode())->SetPlain(0, 40, false));
    text->ValidateNodes();
    EXPECT_NEAR(At(text->GetHeightNode()).x, -5, 1e-9);
    EXPECT_NEAR(At(text->GetHeightNode()).y, 0, 1e-9);
}

TEST_F(Text, ValidationLeavesATextOnSharedNodes)
{
    CText text(&nodes, nullptr, 0);
    const int base = Node(0, 0);
    // With base and end on one node there is no baseline direction, so the height node stays at
    // (3, 4).
    text.SetNodes(Node(3, 4), base, base);
    text.ValidateNodes();
    EXPECT_EQ(At(text.GetHeightNode()), (die::coord{3, 4}));
}

TEST_F(Text, PreviewWithoutPreviewNodesDrawsNothing)
{
    auto text = MakeText();
    // Without preview nodes, neither Draw nor RebuildContour produces anything.
    text->SetPreviewNodes(nullptr, nullptr, nullptr);
    platform::RecordingDevice device;
    DrawContext dc(&device, CInstance(true), false, false, {0, 0});
    text->Draw(dc);
    text->RebuildContour();
    EXPECT_TRUE(device.calls().empty());
    EXPECT_TRUE(text->GetDisplayList().IsEmpty());
}

TEST_F(Text, NodesAndRectangles)
{
    auto text = MakeText();
    // The second argument of UsesNode changes the answer for the base node under selection 1;
    // under selection 0 the end node counts with true.
    text->SetSelection(1);
    EXPECT_FALSE(text->UsesNode(text->GetBaseNode(), true));
    EXPECT_TRUE(text->UsesNode(text->GetBaseNode(), false));
    text->SetSelection(0);
    EXPECT_TRUE(text->UsesNode(text->GetEndNode(), true));
    // Extents (0, 0)-(40, 5).
    EXPECT_TRUE(text->IsInRect(-1, -1, 41, 6, 2));
    // Mode 3 accepts (10, 1)-(20, 2) inside the box but not (40, 1)-(50, 2), which meets it only
    // at x 40; mode 4 refuses the very rectangle mode 2 accepts.
    EXPECT_TRUE(text->IsInRect(39, -1, 50, 1, 1));
    EXPECT_TRUE(text->IsInRect(10, 1, 20, 2, 3));
    EXPECT_FALSE(text->IsInRect(40, 1, 50, 2, 3)); // touches the right edge only
    EXPECT_FALSE(text->IsInRect(-1, -1, 41, 6, 4));
}

// A turned text's box reaches its corner above the end, which no node marks:
// "ABCD" 40 long and 5 high at 30 degrees has that corner at (32.141, 24.330),
// at 150 degrees at (-37.141, 15.670).
TEST_F(Text, ExtentsOfATurnedTextTakeTheCornerAboveItsEnd)
{
    const struct {
        // The height node is 5 × (-sin a, cos a) and the end is 40 × (cos a, sin a): at 30 degrees
        // (-2.5, 4.330) and (34.641, 20), so the corner, end plus height node, sets maxY; at 150
        // degrees that corner sets minX.
        die::coord height, end;
        double minX, maxX, minY, maxY;
    } cases[] = {
        {{-2.5, 4.330127}, {34.641016, 20}, -2.5, 34.641016, 0, 24.330127},
        {{-2.5, -4.330127}, {-34.641016, 20}, -37.141016, 0, -4.330127, 20},
    };
    for (const auto& c : cases) {
        auto text = std::make_unique<CText>(&nodes, nullptr, 0);
        text->SetNodes(Node(c.height.x, c.height.y), Node(0, 0), Node(c.end.x, c.end.y));
        text->SetText(QStringLiteral("ABCD"));
        EXPECT_NEAR(text->GetMinX(0, true), c.minX, 1e-3) << c.end.x;
        EXPECT_NEAR(text->GetMaxX(0, true), c.maxX, 1e-3) << c.end.x;
        EXPECT_NEAR(text->GetMinY(0, true), c.minY, 1e-3) << c.end.x;
        EXPECT_NEAR(text->GetMaxY(0, true), c.maxY, 1e-3) << c.end.x;
    }
}

TEST_F(Text, ScriptTextIsTheCommonElementLine)
{
    auto text = MakeText();
    EXPECT_TRUE(text->GetScriptText().startsWith(QStringLiteral("Element {"))) << text->GetScriptText().toStdString();
}

TEST_F(Text, RecordRoundTripsByteForByte)
{
    // Non-ASCII text, the mirrored flag, a system font with weight, italic and face, and a line
    // type, so every part of the record carries chosen values.
    auto text = MakeText(QStringLiteral("Wörter ° 12"));
    text->SetMirrored(1);
    text->SetFontKind(TextFontKind::SystemFont);
    platform::LogFont font;
    font.height = -13;
    font.weight = 700;
    font.italic = 1;
    font.setFace(QStringLiteral("Courier New"));
    text->SetFont(font);
    text->SetLineType(7);
    const QByteArray saved = Record(*text);
    platform::BinaryReader in(saved);
    ASSERT_EQ(in.readInt32(), ElementTypeNumber(ElementTypeId::Text));
    CText back(&nodes, nullptr, 0);
    ASSERT_TRUE(back.Load(in, 15, 0));
    EXPECT_TRUE(in.atEnd());
    // Saving the loaded text again gives the same bytes.
    EXPECT_EQ(Record(back), saved);
    EXPECT_EQ(back.GetText(), QStringLiteral("Wörter ° 12"));
    EXPECT_EQ(back.IsMirrored(), 1);
    EXPECT_EQ(back.GetFont(), font);
}

// However long a text the program made (typed, pasted, imported), its
// drawing opens again.
TEST_F(Text, ALongTextIsReadBack)
{
    // 20000 characters at 2 bytes each in the record, as "ABCD" takes 8, make a 40000 byte text
    // field.
    const QString long_(20000, u'x');
    auto text = MakeText(long_);
    const QByteArray saved = Record(*text);
    platform::BinaryReader in(saved);
    ASSERT_EQ(in.readInt32(), ElementTypeNumber(ElementTypeId::Text));
    CText back(&nodes, nullptr, 0);
    ASSERT_TRUE(back.Load(in, 15, 0)) << in.error().toStdString();
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(back.GetText(), long_);
}

TEST_F(Text, OlderRecordsHaveNoMirroredField)
{
    auto text = MakeText();
    text->SetMirrored(1);
    QByteArray saved = Record(*text).mid(4);
    // height, base, end, text (4 + 8 bytes), font kind, then the mirrored field.
    const qsizetype mirroredAt = 12 + 4 + 8 + 4;
    saved.remove(mirroredAt, 4);
    // Versions 4 and 10 both read the record without that field and leave the text not mirrored.
    for (int version : {4, 10}) {
        platform::BinaryReader in(saved);
        CText back(&nodes, nullptr, 0);
        ASSERT_TRUE(back.Load(in, version, 0)) << version;
        EXPECT_TRUE(in.atEnd()) << version;
        EXPECT_EQ(back.IsMirrored(), 0);
        EXPECT_EQ(back.GetText(), QStringLiteral("ABCD"));
    }
}

TEST_F(Text, DamagedRecordsFailCleanly)
{
    auto text = MakeText();
    const QByteArray whole = Record(*text).mid(4);
    // Each proper prefix fails, and the base node stays -1, as on a fresh text.
    for (qsizetype n = 0; n < whole.size(); ++n) {
        platform::BinaryReader in(QByteArrayView(whole).first(n));
        CText back(&nodes, nullptr, 0);
        EXPECT_FALSE(back.Load(in, 15, 0)) << "cut at " << n;
        EXPECT_EQ(back.GetBaseNode(), -1);
    }
    // A text on a missing node.
    CText back(&nodes, nullptr, 0);
    QByteArray missing = whole;
    // The node index is replaced by one the fixture does not hold.
    missing.replace(0, 4, QByteArray("\x70\x00\x00\x00", 4));
    platform::BinaryReader onMissing(missing);
    EXPECT_FALSE(back.Load(onMissing, 15, 0));
}

TEST_F(Text, AStoredFaceNameWithoutEndIsCut)
{
    auto text = MakeText();
    QByteArray saved = Record(*text).mid(4);
    // The face begins 28 bytes after the mirrored field's 4, at byte 60; the loop writes 'x' into
    // the first byte of each of its 32 two-byte units.
    const qsizetype faceAt = 12 + 4 + 8 + 4 + 4 + 28;
    for (int i = 0; i < 32; ++i)
        saved[faceAt + 2 * i] = 'x';
    platform::BinaryReader in(saved);
    CText back(&nodes, nullptr, 0);
    ASSERT_TRUE(back.Load(in, 15, 0));
    EXPECT_EQ(back.GetFont().face(), QString(31, u'x'));
}

TEST_F(Text, OldLayoutLineMakesTheTextOnItsNodes)
{
    CText text(&nodes, nullptr, 0);
    // fields: 0-1 unused, 2 height, 3 width, 4-6 unused, 7 line type, 8-9 base, 10 angle, then the text
    const QString longWord(600, u'w');
    // Field 3 gives 3 per character and the angle is 90, so the end lies 3 × 600 = 1800 straight
    // above the base (10, 20); a height of 4 puts the height node 4 to the left, at (6, 20). The
    // field after the long word is not read.
    text.SetFromText(QStringLiteral("T]0]4]3]0]0]0]5]10]20]90]first]") + longWord + QStringLiteral("]ignored"));
    EXPECT_EQ(text.GetText(), longWord);
    EXPECT_EQ(At(text.GetBaseNode()), (die::coord{10, 20}));
    EXPECT_NEAR(At(text.GetEndNode()).x, 10, 1e-3);
    EXPECT_NEAR(At(text.GetEndNode()).y, 20 + 3 * 600, 1e-3);
    EXPECT_NEAR(At(text.GetHeightNode()).x, 6, 1e-3);
    EXPECT_NEAR(At(text.GetHeightNode()).y, 20, 1e-3);
    // The line type comes from field 7; the old line also leaves Ptg at 1 and the bridge mode at
    // ByHand.
    EXPECT_EQ(text.GetLineType(), 5);
    EXPECT_EQ(text.GetPtg(), 1.0);
    EXPECT_EQ(text.GetBridgeMode(), BridgeMode::ByHand);
}

} // namespace
