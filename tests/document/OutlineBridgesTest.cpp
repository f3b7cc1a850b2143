// An outline refreshes the bridges of the elements it makes and trims and
// leaves every other element as it was: the carton die's rules keep their
// bridges, and the drawing saves as the outline has always made it.
#include "document/MorvekDoc.h"
#include "edit/Outline.h"
#include "section/Section.h"
#include "section/UndoItem.h"
#include "section/UndoManager.h"
#include "section/UndoTransaction.h"

#include <QCryptographicHash>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

struct Case {
    const char* name;
    bool click;
    double distance;
    bool resolveCrossings;
    double filletRadius;
    // The first 16 hex digits of the SHA-1 of the drawing saved after the
    // outline, as a refresh of every element's bridges after each trimmed
    // corner left it.
    const char* saved;
};

std::unique_ptr<CMorvekDoc> BoxDie()
{
    QFile f(QStringLiteral(MORVEK_TEST_DATA_DIR "/box_die.n"));
    if (!f.open(QIODevice::ReadOnly))
        return nullptr;
    auto doc = std::make_unique<CMorvekDoc>();
    QString error;
    if (!doc->LoadFile(QStringLiteral("box_die.n"), f.readAll(), &error))
        return nullptr;
    return doc;
}

// Every element's display list made as a view draws it: an element whose
// shape changed, or that a refresh marked changed, lays its bridges out anew.
void Draw(Section& layer)
{
    for (CElement* e : layer)
        e->UpdateDisplayList(0);
}

std::string Digest(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex().left(16).toStdString();
}

class OutlineBridges : public testing::TestWithParam<Case> {};

TEST_P(OutlineBridges, TheDieSavesAsTheWholeRefreshLeftIt)
{
    const Case& c = GetParam();
    std::unique_ptr<CMorvekDoc> doc = BoxDie();
    ASSERT_TRUE(doc);
    Section& layer = *doc->GetDrawing().GetSection(0);
    int bridged = 0;
    for (const CElement* e : layer)
        bridged += e->GetBridges().Count() > 0;
    ASSERT_GT(bridged, 0);
    layer.SelectElements(1);
    Draw(layer);
    CUndoManager& undo = doc->GetDrawing().Undo();
    const int steps = undo.GetUndoCount();
    double made = -1.0;
    {
        UndoTransaction step(undo, edit::kTextOutline, &layer);
        die::coord low;
        die::coord high;
        layer.GetBoundingBox(low, high, false, false);
        const die::coord inside = (low + high) * 0.5;
        made = c.click ? edit::DoOutlineByPoint(layer, c.distance, -1, 2, c.filletRadius, c.resolveCrossings, true,
                                                false, inside.x, inside.y, step)
                       : edit::DoOutline(layer, c.distance, -1, 2, c.filletRadius, c.resolveCrossings, true, false,
                                         OutlineClipWindow{}, step);
        step.commit();
    }
    ASSERT_EQ(made, 0.0);
    ASSERT_EQ(undo.GetUndoCount(), steps + 1);
    ASSERT_NE(undo.NextUndo(), nullptr);
    EXPECT_EQ(undo.NextUndo()->title, edit::kTextOutline);
    Draw(layer);
    const QByteArray after = doc->WriteFile();
    EXPECT_EQ(Digest(after), c.saved);
    // No element is left with bridges a refresh of the whole drawing would lay out anew.
    doc->GetDrawing().RefreshAllBridges();
    Draw(layer);
    EXPECT_EQ(doc->WriteFile(), after);
}

INSTANTIATE_TEST_SUITE_P(Actions, OutlineBridges,
                         testing::Values(Case{"ClickInside", true, 5.0, false, 0.0, "bb662442770b4c58"},
                                         Case{"ClickOutsideRounded", true, -5.0, true, 2.0, "2d6c2d59c503e067"},
                                         Case{"Edge", false, 5.0, true, 0.0, "c00e993c1907b801"},
                                         Case{"EdgeOtherSide", false, -5.0, false, 0.0, "8776dfe6d9addcc7"},
                                         Case{"EdgeRounded", false, 5.0, true, 2.0, "d1c6789c5de1abba"},
                                         Case{"EdgeOtherSideRounded", false, -5.0, true, 3.0, "448055834cdd6766"}),
                         [](const testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

} // namespace
