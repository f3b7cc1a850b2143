#include "document/MorvekDoc.h"

#include "element/Wood.h"
#include "section/Section.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

CWood* BoardOf(CMorvekDoc& doc)
{
    for (CElement* e : *doc.GetDrawing().GetSection(0)) {
        if (auto* board = dynamic_cast<CWood*>(e))
            return board;
    }
    return nullptr;
}

// A line from (0, 0) to (200, 100) in the first layer, with a board round it.
CWood* AddBoardedLine(CMorvekDoc& doc)
{
    Section* section = doc.GetDrawing().GetSection(0);
    (void)section->AddLine3(0, 0, 200, 100, true, 1);
    return dynamic_cast<CWood*>(section->AddWood(40, 60, 40, 20, 8).Get());
}

TEST(DocumentWood, BoardKeepsItsRecordsOverSaveAndLoad)
{
    CMorvekDoc doc;
    CWood* board = AddBoardedLine(doc);
    ASSERT_NE(board, nullptr);
    board->Values().text = QStringLiteral("Auftrag 17");
    (void)board->AddRecord({2, 3, 4.5, 6.5});
    const std::vector<WoodRecord> records = board->GetRecords();
    ASSERT_EQ(records.size(), 11u);

    QByteArray bytes = doc.WriteFile();
    for (int round = 0; round < 3; ++round) {
        CMorvekDoc read;
        QString error;
        ASSERT_TRUE(read.LoadFile(QStringLiteral("board.n"), bytes, &error)) << error.toStdString();
        CWood* loaded = BoardOf(read);
        ASSERT_NE(loaded, nullptr) << round;
        // The section that read it knows where its board lies.
        const Section& layer = *read.GetDrawing().GetSection(0);
        EXPECT_EQ(layer.FirstDieBoardSlot(), layer.GetIdx(loaded)) << round;
        EXPECT_EQ(loaded->GetRecords(), records) << round;
        EXPECT_EQ(loaded->Values(), board->Values()) << round;
        // The loaded board frames its section's layout.
        EXPECT_EQ(loaded->GetElementsBorders(), (WoodBox{0, 100, 200, 0})) << round;
        bytes = read.WriteFile();
    }
}

// A layer holds one die board: a file whose layer holds two (as a merge of
// two boarded layers once saved) reads back with one, the later, as adding
// a board to a layer replaces the one it has.
TEST(DocumentWood, TwoBoardsOfALayerReadBackAsOne)
{
    CMorvekDoc doc;
    CWood* board = AddBoardedLine(doc);
    ASSERT_NE(board, nullptr);
    auto second = std::make_unique<CWood>(*board);
    second->Values().leftMargin = 10.0;
    (void)doc.GetDrawing().GetSection(0)->AddBuilt(std::move(second));

    CMorvekDoc read;
    QString error;
    ASSERT_TRUE(read.LoadFile(QStringLiteral("boards.n"), doc.WriteFile(), &error)) << error.toStdString();
    std::vector<const CWood*> boards;
    for (CElement* e : *read.GetDrawing().GetSection(0))
        if (auto* w = dynamic_cast<const CWood*>(e))
            boards.push_back(w);
    ASSERT_EQ(boards.size(), 1u);
    EXPECT_EQ(boards.front()->Values().leftMargin, 10.0);
    const Section& layer = *read.GetDrawing().GetSection(0);
    EXPECT_EQ(layer.FirstDieBoardSlot(), layer.GetIdx(boards.front()));
}

} // namespace
