#include "document/MorvekDoc.h"

#include "display/DisplayList.h"
#include "element/BobstAsm.h"
#include "element/BobstHoles.h"
#include "element/Martin.h"
#include "element/Wood.h"
#include "platform/BinaryStream.h"
#include "section/Section.h"

#include <gtest/gtest.h>

namespace {

// The machine symbols of a drawing: saved, read and saved again to the same
// bytes, each of its own class with its values.
TEST(DocumentHoles, HolesRoundTripByteForByte)
{
    CMorvekDoc doc;
    Section* s = doc.GetDrawing().GetSection(0);
    BobstAsmParams p;
    p.SetPreset1();
    p.rotation = 2.5;
    (void)s->AddMartinHole(100, 0, 3, 4, true);
    (void)s->AddBobstHole(200, 0, 2, 4, true);
    (void)s->AddBobstSPHole(300, 0, 2, 4, true);
    (void)s->AddBobstAt(400, 0, p, true);
    const QByteArray written = doc.WriteFile();

    CMorvekDoc read;
    QString error;
    ASSERT_TRUE(read.LoadFile(QStringLiteral("holes.n"), written, &error)) << error.toStdString();
    EXPECT_TRUE(read.WriteFile() == written);
    const Section* back = read.GetDrawing().GetSection(0);
    const auto* martin = dynamic_cast<const CMartin*>(back->GetElement(0));
    ASSERT_NE(martin, nullptr);
    EXPECT_EQ(martin->GetHorizontalCount(), 3);
    EXPECT_EQ(martin->GetVerticalCount(), 4);
    EXPECT_EQ(read.GetDrawing().Nodes().GetNode(martin->GetNode())->GetX(), 100);
    // The Bobst patterns store no counts: read back they reach as placed.
    const auto* spo = dynamic_cast<const CBobst*>(back->GetElement(1));
    ASSERT_NE(spo, nullptr);
    EXPECT_EQ(spo->GetHorizontalCount(), 2);
    EXPECT_EQ(spo->GetVerticalCount(), 4);
    ASSERT_NE(dynamic_cast<const CBobstSP*>(back->GetElement(2)), nullptr);
    const auto* hole = dynamic_cast<const CBobstAsm*>(back->GetElement(3));
    ASSERT_NE(hole, nullptr);
    EXPECT_EQ(hole->GetParams(), p);
}

// A die board framing a layout and an EasySet pattern placed on it (the
// board grown to the pattern's reach) has the same size when the drawing is
// opened again.
TEST(DocumentHoles, BoardAroundAnEasySetPatternKeepsItsSizeReadBack)
{
    const auto boardBox = [](CMorvekDoc& doc) {
        Section* section = doc.GetDrawing().GetSection(0);
        for (CElement* element : *section)
            if (element->GetTypeId() == ElementTypeId::Wood) {
                element->RebuildContour();
                return element->GetDisplayList().GetBoundingBox();
            }
        return BoundingBox{};
    };
    for (const ElementTypeId pattern : {ElementTypeId::BobstSP, ElementTypeId::Bobst}) {
        CMorvekDoc doc;
        Section* s = doc.GetDrawing().GetSection(0);
        (void)s->AddLine3(0, 0, 200, 0, true, 1);
        (void)s->AddLine3(200, 0, 200, 100, true, 1);
        if (pattern == ElementTypeId::Bobst)
            (void)s->AddBobstHole(100, 50, 2, 4, true); // as EasySet SPO places it
        else
            (void)s->AddBobstSPHole(100, 50, 2, 4, true); // as EasySet SP places it
        (void)s->AddWood(50, 80, 50, 13, 0);
        const BoundingBox placed = boardBox(doc);
        ASSERT_EQ(placed.maxY, 330.0); // 50 + 200 + 80: the board reaches past the pattern

        CMorvekDoc read;
        QString error;
        ASSERT_TRUE(read.LoadFile(QStringLiteral("board.n"), doc.WriteFile(), &error)) << error.toStdString();
        const BoundingBox back = boardBox(read);
        EXPECT_EQ(back.minX, placed.minX) << ElementTypeNumber(pattern);
        EXPECT_EQ(back.maxX, placed.maxX);
        EXPECT_EQ(back.minY, placed.minY);
        EXPECT_EQ(back.maxY, placed.maxY);
    }
}

// A Martin record whose count is out of range fails the load with its reason.
TEST(DocumentHoles, MartinCountOutOfRangeFailsTheLoad)
{
    CMorvekDoc doc;
    (void)doc.GetDrawing().GetSection(0)->AddMartinHole(100, 0, 3, 4, true);
    QByteArray file = doc.WriteFile();
    platform::BinaryWriter counts;
    counts.writeDouble(3.0);
    counts.writeDouble(4.0);
    const QByteArray stored = counts.take();
    const qsizetype at = file.indexOf(stored);
    ASSERT_GT(at, 0);
    platform::BinaryWriter huge;
    huge.writeDouble(3.0);
    huge.writeDouble(1e9);
    file.replace(at, stored.size(), huge.take());
    CMorvekDoc read;
    QString error;
    EXPECT_FALSE(read.LoadFile(QStringLiteral("holes.n"), file, &error));
    EXPECT_TRUE(error.contains(QLatin1String("Martin hole count"))) << error.toStdString();
}

} // namespace
