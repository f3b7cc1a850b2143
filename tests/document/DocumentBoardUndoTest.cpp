#include "document/MorvekDoc.h"

#include "display/DisplayList.h"
#include "edit/SelectionTransforms.h"
#include "element/Wood.h"
#include "section/Section.h"

#include <QFile>

#include <gtest/gtest.h>

#include <vector>

namespace {

// A box die from another program with a die board carrying equalizing rules
// on every side, a cuir, a dimension and texts, saved and opened again as a
// user would find it.
QByteArray BoardDrawing()
{
    QFile f(QStringLiteral(MORVEK_TEST_DATA_DIR "/box_die.n"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    CMorvekDoc doc;
    QString error;
    if (!doc.LoadFile(QStringLiteral("box_die.n"), f.readAll(), &error))
        return {};
    Section* s = doc.GetDrawing().GetSection(0);
    auto* board = dynamic_cast<CWood*>(s->AddWood(40, 60, 40, 20, 8).Get());
    if (!board)
        return {};
    for (WoodSideRecord& side : board->Values().sides) {
        side.on = true;
        side.centred = true;
        side.step = 60.0;
        side.offset = 10.0;
    }
    (void)s->AddCuirAt(20, 20, 3.5, 0.5, 7.25, false);
    (void)s->AddMeasureXY(1201, 50, -30, 0, 0, 100, 0, 0, 0, false);
    const platform::LogFont font;
    (void)s->AddText2(10, -40, 5, 0, 4, QStringLiteral("Klappe"), font, 0, 0, 1);
    (void)s->AddText2(10, -50, 5, 90, 4, QStringLiteral("Boden"), font, 0, 0, 1);
    return doc.WriteFile();
}

// The points of the board's outline as a view would draw it now.
std::vector<die::coord> BoardOutline(CMorvekDoc& doc)
{
    std::vector<die::coord> points;
    for (CElement* e : *doc.GetDrawing().GetSection(0)) {
        if (!e->IsDieBoard())
            continue;
        e->RebuildContour();
        for (const DisplayFigure& f : e->GetDisplayList().Figures())
            points.insert(points.end(), f.points.begin(), f.points.end());
    }
    return points;
}

TEST(DocumentBoardUndo, UndoOfAnEditGivesBackTheDrawingAndItsBoard)
{
    const QByteArray source = BoardDrawing();
    ASSERT_FALSE(source.isEmpty());
    CMorvekDoc doc;
    QString error;
    ASSERT_TRUE(doc.LoadFile(QStringLiteral("board.n"), source, &error)) << error.toStdString();
    const QByteArray before = doc.WriteFile();
    const std::vector<die::coord> outline = BoardOutline(doc);
    ASSERT_FALSE(outline.empty());

    // The layout moves; the board is brought up to date after the edit as
    // the program does, and follows it.
    Section& layer = *doc.GetDrawing().GetSection(0);
    layer.SelectAllInRect(-1000, -1000, 1000, 1000, 1);
    UndoTransaction tx(doc.GetDrawing().Undo(), kTextTransformSelection, &layer);
    layer.PrepareSelElements();
    ASSERT_TRUE(MoveSelectionDetached(doc.GetDrawing(), 15, 5, tx));
    layer.AddSelElementsToUndo(false);
    tx.commit();
    doc.GetDrawing().UpdateAllElements();
    ASSERT_NE(BoardOutline(doc), outline);

    doc.GetDrawing().Undo().Undo();
    EXPECT_EQ(BoardOutline(doc), outline);
    EXPECT_TRUE(doc.WriteFile() == before) << "the saved drawing differs";
}

} // namespace
