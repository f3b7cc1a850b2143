// The polygon and rectangle dialogs' values: the rules without a window,
// then the polygon dialog's OK and the rectangle dialog's reopening.
#include "dlg/construct/ShapeDialogs.h"
#include "forms/construct/ShapeSizes.h"

#include "options/Options.h"
#include "platform/CFormat.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// ClampEdges holds a typed count to 3..50, so 2 gives 3 and 60 gives 50. InteriorAngle is given
// the typed value yet matches the clamped count: 50 edges give 180 - 360/50 = 172.8. The 1e-9
// tolerance means it returns the angle to three places, as 128.572 for 7 edges, not 128.5714.
TEST(ShapeSizesTest, EdgeCountAndInteriorAngle)
{
    const struct {
        int typed, edges;
        double angle;
    } cases[] = {{2, 3, 60.0}, {3, 3, 60.0}, {7, 7, 128.572}, {60, 50, 172.8}, {4, 4, 90.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(dlg::ClampEdges(c.typed), c.edges);
        EXPECT_NEAR(dlg::InteriorAngle(c.typed), c.angle, 1e-9);
    }
}

// PolygonSide takes the first size above zero in the order side, shorter diagonal, longer
// diagonal, so side 12 wins although both diagonals are set. A hexagon 20 across flats gives
// tan(30°)·20 ≈ 11.547, and a square 10 across corners gives sin(45°)·10 ≈ 7.071.
TEST(ShapeSizesTest, TheSideComesFromTheFirstSizeGiven)
{
    const struct {
        const char* name;
        int edges;
        double side, shorter, longer;
        std::optional<double> expected;
    } cases[] = {
        {"side given", 6, 12, 20, 30, 12.0},
        {"hexagon across flats", 6, 0, 20, 0, std::tan(M_PI / 6) * 20},
        {"square across corners", 4, 0, 0, 10, std::sin(M_PI / 4) * 10},
        {"no size", 5, 0, 0, 0, std::nullopt},
        {"negative sizes count as none", 5, -1, -2, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dlg::PolygonValues v;
        v.edges = c.edges;
        v.sideLength = c.side;
        v.shorterDiagonal = c.shorter;
        v.longerDiagonal = c.longer;
        // HasPolygonSize and PolygonSide must agree: no size means no side.
        EXPECT_EQ(dlg::HasPolygonSize(v), c.expected.has_value());
        const std::optional<double> side = dlg::PolygonSide(v);
        ASSERT_EQ(side.has_value(), c.expected.has_value());
        if (side) {
            EXPECT_NEAR(*side, *c.expected, 1e-9);
        }
    }
    // The same two cases are given by brace order and pinned to three decimals, so a change in the
    // formula shows even if the table above were changed with it.
    EXPECT_NEAR(*dlg::PolygonSide({6, 0, 20, 0, 0, false}), 11.547, 0.0005);
    EXPECT_NEAR(*dlg::PolygonSide({4, 0, 0, 10, 0, false}), 7.071, 0.0005);
}

// Built with empty last values, the dialog opens at 3 edges (angle 60.000). With only a zero side
// it disables OK, and accept() leaves it open without storing. A hexagon 20 across flats is
// accepted and stores the side worked out from that size.
TEST(ShapeSizesTest, PolygonDialogStoresOnlyWithASizeAndKeepsTheTypedSide)
{
    COptions options;
    dlg::CPolygonDlg dialog(options, {}, nullptr);
    EXPECT_EQ(dialog.Angle()->text(), QStringLiteral("60.000"));
    dialog.Edges()->setValue(7);
    EXPECT_EQ(dialog.Angle()->text(), QStringLiteral("128.572"));
    dialog.Side()->setText(QStringLiteral("0"));
    EXPECT_FALSE(dialog.OkButton()->isEnabled());
    // accept() is called directly to show the dialog refuses by itself, not only through the
    // disabled button.
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Rejected) << "stays open";
    // -1 is the value GetNamedInt gives back when the key was never written.
    EXPECT_EQ(options.GetNamedInt("polygon_edges", -1), -1) << "nothing stored";

    dialog.Edges()->setValue(6);
    dialog.ShorterDiagonal()->setText(QStringLiteral("20"));
    EXPECT_TRUE(dialog.OkButton()->isEnabled());
    dialog.Rotation()->setText(QStringLiteral("15"));
    dialog.Select()->setChecked(true);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(options.GetNamedInt("polygon_edges", -1), 6);
    EXPECT_NEAR(options.GetNamedDouble("polygon_length", -1), 11.547, 0.0005);
    EXPECT_EQ(options.GetNamedDouble("polygon_rotation", -1), 15.0);
    EXPECT_EQ(options.GetNamedInt("polygon_select", -1), 1);
    // The worked-out side 11.547 goes to the options only. The side field keeps the 0 typed.
    EXPECT_EQ(dialog.Values().sideLength, 0.0) << "the field keeps what was typed";
}

// The side, the shorter and the longer diagonal are three ways to give one
// size: the one typed is the one the polygon takes, the others go to 0. A
// hexagon typed as 40 across flats in a dialog still showing the side 100
// came out with sides of 100.
TEST(ShapeSizesTest, ThePolygonTakesTheSizeTypedLast)
{
    const struct {
        const char* name;
        int field; // 0 side, 1 shorter diagonal, 2 longer diagonal
        double side;
    } cases[] = {{"across flats", 1, std::tan(M_PI / 6) * 40}, {"across corners", 2, 20.0}, {"side", 0, 40.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        COptions options;
        dlg::PolygonValues last;
        last.edges = 6;
        last.sideLength = 100;
        last.shorterDiagonal = 30;
        // The last values fill two sizes at once (side 100, across flats 30), so the test shows
        // typing clears the ones not typed.
        dlg::CPolygonDlg dialog(options, last, nullptr);
        QLineEdit* const sizes[] = {dialog.Side(), dialog.ShorterDiagonal(), dialog.LongerDiagonal()};
        QLineEdit* typed = sizes[c.field];
        typed->selectAll();
        // The stored side follows the one typed: 40 across flats gives tan(30°)·40 ≈ 23.094, 40
        // across corners gives sin(30°)·40 = 20, and 40 as side gives 40.
        QTest::keyClicks(typed, QStringLiteral("40"));
        for (QLineEdit* other : sizes) {
            if (other != typed) {
                EXPECT_EQ(other->text(), QStringLiteral("0.000"));
            }
        }
        // OK is clicked through its button, so its enabled state is part of what is tested.
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_NEAR(options.GetNamedDouble("polygon_length", -1), c.side, 1e-9);
    }
}

// The count typed is held to 3..50 on OK, and the angle field then shows the held count's angle:
// 60 gives 50 and 172.800, 2 gives 3 and 60.000, and 12 stays 12 with 150.000.
TEST(ShapeSizesTest, AnEdgeCountTypedOutsideThreeToFiftyIsHeldToIt)
{
    const struct {
        const char* typed;
        int edges;
        const char* angle;
    } cases[] = {{"60", 50, "172.800"}, {"2", 3, "60.000"}, {"12", 12, "150.000"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        COptions options;
        dlg::PolygonValues last;
        last.edges = 7;
        dlg::CPolygonDlg dialog(options, last, nullptr);
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        // A spin box takes its typing in a child line edit, so the keys go there and not to the
        // spin box itself.
        auto* typing = dialog.Edges()->findChild<QLineEdit*>();
        ASSERT_NE(typing, nullptr);
        dialog.Edges()->setFocus();
        typing->selectAll();
        QTest::keyClicks(typing, QString::fromLatin1(c.typed));
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(options.GetNamedInt("polygon_edges", -1), c.edges);
        EXPECT_EQ(dialog.Angle()->text(), QLatin1String(c.angle));
    }
}

// A fresh COptions opens the rectangle at width 100 and radius 0. OK stores width 40, radius 5 and
// angle 30, and the next opening shows them to three places. Cancel after typing 70 leaves 40
// stored, and the untouched height stays 100.
TEST(ShapeSizesTest, RectangleDialogReopensWithTheLastOkAndCancelKeepsThem)
{
    COptions options;
    {
        // Each dialog lives in its own block and is gone before the next is built, so the second
        // reads only what the options hold.
        dlg::CRectangleDlg dialog(options);
        EXPECT_EQ(dialog.Values().width, 100.0);
        EXPECT_EQ(dialog.Values().radius, 0.0);
        dialog.Width()->setText(QStringLiteral("40"));
        dialog.Radius()->setText(QStringLiteral("5"));
        dialog.Angle()->setText(QStringLiteral("30"));
        dialog.accept();
    }
    {
        dlg::CRectangleDlg dialog(options);
        EXPECT_EQ(dialog.Width()->text(), QStringLiteral("40.000"));
        EXPECT_EQ(dialog.Radius()->text(), QStringLiteral("5.000"));
        dialog.Width()->setText(QStringLiteral("70"));
        dialog.reject();
    }
    const dlg::RectangleValues stored = dlg::LoadRectangle(options);
    EXPECT_EQ(stored.width, 40.0);
    EXPECT_EQ(stored.height, 100.0);
    EXPECT_EQ(stored.angle, 30.0);
}

// OK is enabled only when both width and height are above zero, and accept() with width 0 neither
// closes nor stores. LoadRectangle still gives the default width 100.
TEST(ShapeSizesTest, RectangleOkNeedsAWidthAndAHeightAboveZero)
{
    COptions options;
    dlg::CRectangleDlg dialog(options);
    EXPECT_TRUE(dialog.OkButton()->isEnabled());
    const struct {
        const char* width;
        const char* height;
        bool ok;
    } cases[] = {{"0", "50", false}, {"-5", "50", false}, {"40", "0", false}, {"40", "-1", false}, {"40", "50", true}};
    for (const auto& c : cases) {
        dialog.Width()->setText(QLatin1String(c.width));
        dialog.Height()->setText(QLatin1String(c.height));
        EXPECT_EQ(dialog.OkButton()->isEnabled(), c.ok) << c.width << " " << c.height;
    }
    dialog.Width()->setText(QStringLiteral("0"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Rejected) << "OK stays open";
    EXPECT_EQ(dlg::LoadRectangle(options).width, 100.0) << "nothing stored";
}

// A size is taken as its field shows it: a decimal comma, which would end
// the number there (12,5 shown, 12 taken), is not typed into the fields.
TEST(ShapeSizesTest, WhatAFieldShowsIsWhatTheShapeTakes)
{
    COptions options;
    // The polygon is built from default values, and both dialogs share one COptions but nothing
    // here is accepted.
    dlg::CPolygonDlg polygon(options, dlg::PolygonValues{});
    dlg::CRectangleDlg rectangle(options);
    const struct {
        QLineEdit* edit;
        // The value is read through a lambda, so it sees the dialog's values at the time of the
        // check, after the typing.
        std::function<double()> value;
    } fields[] = {{polygon.Side(), [&] { return polygon.Values().sideLength; }},
                  {rectangle.Width(), [&] { return rectangle.Values().width; }}};
    for (const auto& f : fields) {
        f.edit->selectAll();
        // Whatever the field does with the comma, its text must read as a number to its end, and
        // the value taken must be wtof of that text. 12.5 typed with a point is then taken
        // exactly.
        QTest::keyClicks(f.edit, QStringLiteral("12,5"));
        const QString shown = f.edit->text();
        EXPECT_EQ(platform::leadingNumberLength(shown), shown.size()) << shown.toStdString();
        EXPECT_EQ(f.value(), platform::wtof(shown));
        f.edit->selectAll();
        QTest::keyClicks(f.edit, QStringLiteral("12.5"));
        EXPECT_EQ(f.value(), 12.5);
    }
}

} // namespace
