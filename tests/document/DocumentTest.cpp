#include "document/MorvekDoc.h"

#include "element/Line.h"
#include "element/NodePoint.h"
#include "options/LanguageTable.h"
#include "section/Section.h"

#include <gtest/gtest.h>

namespace {

TEST(Document, NewDocumentRemembersTheDefaultsAndIsNotModified)
{
    CMorvekDoc doc;
    EXPECT_EQ(doc.Remembered().cuirRadius, 21.0);
    EXPECT_EQ(doc.Remembered().quickRotateAngle, 90.0);
    EXPECT_EQ(doc.Remembered().splitParts, 2);
    EXPECT_TRUE(doc.moveDetached);
    EXPECT_FALSE(doc.IsModified());
}

TEST(Document, ModifyStateClosesTheOpenStepOnlyForAnotherCode)
{
    CMorvekDoc doc;
    doc.GetDrawing().Undo().Open(1);
    EXPECT_TRUE(doc.BeginModifyState(CMorvekDoc::kModifyRotatePick, true));
    EXPECT_FALSE(doc.GetDrawing().Undo().HasOpenStep()) << "state 0 ends before 211 begins";
    doc.GetDrawing().Undo().Open(2);
    EXPECT_TRUE(doc.BeginModifyState(CMorvekDoc::kModifyRotatePick, true));
    EXPECT_TRUE(doc.GetDrawing().Undo().HasOpenStep());
    EXPECT_TRUE(doc.BeginModifyState(5, true));
    EXPECT_FALSE(doc.GetDrawing().Undo().HasOpenStep());
    EXPECT_EQ(doc.GetModifyState(), 5);
    doc.EndModifyState();
    EXPECT_EQ(doc.GetModifyState(), 0);
}

TEST(Document, ResetCursorKeepsThePositions)
{
    CMorvekDoc doc;
    doc.Cursor().node = 4;
    doc.Cursor().elementInstance = 2;
    doc.Cursor().modelX = 7.5;
    doc.ResetCursor();
    EXPECT_EQ(doc.Cursor().node, -1);
    EXPECT_EQ(doc.Cursor().elementInstance, -1);
    EXPECT_EQ(doc.Cursor().modelX, 7.5);
}

// The clipboard copy: the script line of each selected element of the
// current section, nothing of the others.
} // namespace
