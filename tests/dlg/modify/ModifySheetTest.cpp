// The modify sheet's Rotate and Scale/Mirror pages through their widgets:
// what is typed stays in the pages when another control is used after it,
// and the ratio, grid and axis rules.
#include "dlg/modify/ModifySheet.h"

#include "document/MorvekDoc.h"
#include "platform/CFormat.h"
#include "section/Section.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using dlg::ModifySheet;

void Type(QLineEdit* edit, const QString& text)
{
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

class ModifySheetTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The selection's box spans (0, 0) to (100, 50).
        Section& layer = *doc_.GetDrawing().GetCurrentSection();
        for (CElement* e : {layer.AddLine3(0, 0, 100, 0, true, 1).Get(), layer.AddLine3(0, 50, 100, 50, true, 1).Get()})
            e->SetSelection(1);
    }
    CMorvekDoc doc_;
    dlg::ModifyPages pages_;
};

TEST_F(ModifySheetTest, ScaleFactorsAndStaticPointKeptThroughTheOtherControls)
{
    {
        ModifySheet sheet(pages_, doc_, ModifySheet::kScalePage, QString());
        EXPECT_TRUE(sheet.KeepRatio()->isChecked());
        EXPECT_TRUE(sheet.ScaleEdit(3)->isReadOnly());
        Type(sheet.ScaleEdit(2), QStringLiteral("2"));
        EXPECT_EQ(sheet.ScaleEdit(3)->text(), QStringLiteral("2"));
        sheet.KeepRatio()->click();
        EXPECT_FALSE(sheet.ScaleEdit(3)->isReadOnly());
        Type(sheet.ScaleEdit(3), QStringLiteral("3"));
        sheet.ScaleGrid()->button(dlg::kRightBottom)->click();
        EXPECT_EQ(sheet.ScaleEdit(0)->text(), QStringLiteral("100.000"));
        EXPECT_EQ(sheet.ScaleEdit(1)->text(), QStringLiteral("0.000"));
        EXPECT_EQ(sheet.ScaleEdit(2)->text(), QStringLiteral("2.000"));
        EXPECT_EQ(sheet.ScaleEdit(3)->text(), QStringLiteral("3.000"));
        Type(sheet.ScaleEdit(4), QStringLiteral("7"));
        EXPECT_FALSE(sheet.AxisEndButton()->isEnabled());
        sheet.AxisChoice()->button(dlg::ScalePage::kAxisTwoPoints)->click();
        EXPECT_TRUE(sheet.AxisEndButton()->isEnabled());
        EXPECT_FALSE(sheet.ScaleEdit(6)->isReadOnly());
        sheet.accept();
    }
    const dlg::ScalePage& s = pages_.scale;
    EXPECT_EQ(s.fx, 2.0);
    EXPECT_EQ(s.fy, 3.0);
    EXPECT_EQ(s.staticX, 100.0);
    EXPECT_EQ(s.staticY, 0.0);
    EXPECT_EQ(s.axisX1, 7.0);
    EXPECT_EQ(s.axisChoice, dlg::ScalePage::kAxisTwoPoints);

    // The next opening keeps the ratio again.
    ModifySheet again(pages_, doc_, ModifySheet::kScalePage, QString());
    EXPECT_TRUE(again.KeepRatio()->isChecked());
    EXPECT_EQ(again.ScaleEdit(3)->text(), QStringLiteral("2.000"));
}

// A distance, angle or factor is taken as its field shows it: a decimal
// comma, which would end the number there (12,5 shown, 12 taken), is not
// typed into the fields.
TEST_F(ModifySheetTest, WhatAFieldShowsIsWhatThePageTakes)
{
    ModifySheet sheet(pages_, doc_, ModifySheet::kMovePage, QString());
    const struct {
        QLineEdit* edit;
        const double* value;
    } fields[] = {{sheet.MoveEdit(4), &pages_.move.dx},
                  {sheet.RotateEdit(2), &pages_.rotate.angle},
                  {sheet.ScaleEdit(2), &pages_.scale.fx}};
    for (const auto& f : fields) {
        Type(f.edit, QStringLiteral("12,5"));
        const QString shown = f.edit->text();
        EXPECT_EQ(platform::leadingNumberLength(shown), shown.size()) << shown.toStdString();
        EXPECT_EQ(*f.value, platform::wtof(shown)) << shown.toStdString();
        Type(f.edit, QStringLiteral("12.5"));
        EXPECT_EQ(*f.value, 12.5);
    }
}

TEST_F(ModifySheetTest, RotateCentreTypedAfterAGridChoiceIsCustomAndKept)
{
    {
        ModifySheet sheet(pages_, doc_, ModifySheet::kRotatePage, QString());
        EXPECT_TRUE(sheet.RotateGrid()->button(dlg::kCustom)->isChecked());
        sheet.RotateGrid()->button(dlg::kCentreMiddle)->click();
        EXPECT_EQ(sheet.RotateEdit(0)->text(), QStringLiteral("50.000"));
        EXPECT_EQ(sheet.RotateEdit(1)->text(), QStringLiteral("25.000"));
        Type(sheet.RotateEdit(2), QStringLiteral("30"));
        Type(sheet.RotateEdit(1), QStringLiteral("10"));
        EXPECT_TRUE(sheet.RotateGrid()->button(dlg::kCustom)->isChecked());
        sheet.accept();
    }
    EXPECT_EQ(pages_.rotate.centreX, 50.0);
    EXPECT_EQ(pages_.rotate.centreY, 10.0);
    EXPECT_EQ(pages_.rotate.angle, 30.0);
}

} // namespace
