// The die-board dialog's rules: the opening of a layer without a board, the
// size and the distances computed from each other, the radius clamp, the
// turn of the distances with the centre line, the lock, the number format,
// the symmetric side rows and what OK writes into the board.
#include "forms/layout/DieBoardForm.h"

#include <gtest/gtest.h>

namespace {

using dlg::DieBoardForm;

// Shorthands for the side indices, used to index distances in the order left, right, top, bottom.
constexpr int L = WoodValues::SideLeft;
constexpr int R = WoodValues::SideRight;
constexpr int T = WoodValues::SideTop;
constexpr int B = WoodValues::SideBottom;

// A form opened on a layer of the given size without a board.
DieBoardForm Opened(double clientWidth, double clientHeight, const dlg::DieBoardMemory& memory = {})
{
    DieBoardForm form;
    // A null board with empty values takes the no-board path, which uses the defaults and the
    // remembered memory.
    form.Open(memory, nullptr, WoodValues{}, clientWidth, clientHeight);
    return form;
}

// The board is the layer size plus the distances: 50 + 200 + 50 = 300 wide and 80 + 100 + 13 = 193
// high.
TEST(DieBoardForm, ALayerWithoutABoardOpensWithTheDefaults)
{
    const DieBoardForm f = Opened(200, 100);
    EXPECT_EQ(f.distances, (std::array<double, 4>{50, 50, 80, 13}));
    EXPECT_EQ(f.width, 300.0);
    EXPECT_EQ(f.height, 193.0);
    EXPECT_EQ(f.centreLine, CentreLineEdge::Bottom);
    EXPECT_TRUE(f.knivesOn);
    EXPECT_EQ(f.knives, (std::array<double, 5>{20, 20, 20, 20, 20}));
    for (const WoodSideRecord& side : f.sides)
        EXPECT_EQ(side, (WoodSideRecord{false, false, 50.0, 100.0, 10.0, 0}));
    EXPECT_EQ(f.text, (dlg::BoardText{QString(), {}, 8, 18.0, 10.0}));
    EXPECT_FALSE(f.fillet);
    EXPECT_FALSE(f.lock);
    EXPECT_FALSE(f.symmetric);
}

// With a board given, its own fields replace the defaults: leftMargin goes to distances[L], and a
// non-zero fillet checks the box and becomes the radius.
TEST(DieBoardForm, ABoardOpensWithItsOwnValues)
{
    WoodValues board;
    board.leftMargin = 11;
    board.fillet = 7;
    board.knifeSpacing = 33;
    board.sides[R] = {true, true, 1, 2, 3, 1};
    board.symmetric = true;
    board.text = QStringLiteral("4711");
    board.textHeight = 12;
    DieBoardForm f;
    f.Open({}, &board, board, 200, 100);
    EXPECT_EQ(f.distances[L], 11.0);
    EXPECT_TRUE(f.fillet);
    EXPECT_EQ(f.radius, 7.0);
    EXPECT_EQ(f.knives[3], 33.0);
    EXPECT_EQ(f.sides[R], board.sides[R]);
    EXPECT_TRUE(f.symmetric);
    EXPECT_EQ(f.text.text, QStringLiteral("4711"));
    EXPECT_EQ(f.text.height, 12);
}

// The memory carries the fillet, radius, row values, text and centring boxes. It does not carry a
// row's check mark (on comes back false) or the distances, which return to the default 50.
TEST(DieBoardForm, WithoutABoardTheLastValuesComeBackButNotTheCheckMarks)
{
    DieBoardForm first = Opened(200, 100);
    first.SetFillet(true);
    first.radius = 12;
    first.CheckRow(0, true);
    first.StoreRow(0, QStringLiteral("5"), QStringLiteral("60"), QStringLiteral("7"), 1, true);
    first.text.text = QStringLiteral("A");
    first.centreHorizontally = true;
    first.distances[L] = 99; // a distance comes from the new board, not from here

    const DieBoardForm next = Opened(200, 100, first.Memory());
    EXPECT_TRUE(next.fillet);
    EXPECT_EQ(next.radius, 12.0);
    EXPECT_EQ(next.sides[0], (WoodSideRecord{false, true, 5, 60, 7, 1}));
    EXPECT_EQ(next.text.text, QStringLiteral("A"));
    EXPECT_TRUE(next.centreHorizontally);
    EXPECT_EQ(next.distances[L], 50.0);
}

// Centred, each side gets half of what is left: (300 - 200) / 2 = 50 and (200 - 100) / 2 = 50. Not
// centred, left 30 and bottom 13 stay: right is 300 - 200 - 30 = 70 and top is 200 - 100 - 13 =
// 87. A negative size counts as 0, giving right -230 and top -113, and 0 is stored as the width.
TEST(DieBoardForm, TheSizeGivesTheDistances)
{
    struct Case {
        const char* what;
        bool centred;
        double width, height;
        std::array<double, 4> distances; // left, right, top, bottom
    };
    const Case cases[] = {
        {"centred: half the rest each side", true, 300, 200, {50, 50, 50, 50}},
        {"not centred: left and bottom stay", false, 300, 200, {30, 70, 87, 13}},
        {"a negative size is 0", false, -10, -10, {30, -230, -113, 13}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DieBoardForm f = Opened(200, 100);
        f.EditDistance(L, 30);
        f.centreHorizontally = f.centreVertically = c.centred;
        f.EditSize(c.width, c.height);
        EXPECT_EQ(f.distances, c.distances);
        EXPECT_EQ(f.width, std::max(c.width, 0.0));
    }
}

// Editing a distance clears only its own axis's centre box and recomputes the size. Right 20 gives
// 50 + 200 + 20 = 270, and top 7 gives 7 + 100 + 13 = 120.
TEST(DieBoardForm, AnEditedDistanceClearsItsCentreBoxAndGivesTheSize)
{
    DieBoardForm f = Opened(200, 100);
    f.centreHorizontally = f.centreVertically = true;
    f.EditDistance(R, 20);
    EXPECT_FALSE(f.centreHorizontally);
    EXPECT_TRUE(f.centreVertically);
    EXPECT_EQ(f.width, 270.0);
    f.EditDistance(T, 7);
    EXPECT_FALSE(f.centreVertically);
    EXPECT_EQ(f.height, 120.0);
}

// On a 100 by 80 board, a typed 60 is cut to 40, -5 rises to 0, and 25 is kept.
TEST(DieBoardForm, TheRadiusIsHeldOnTheBoard)
{
    struct Case {
        double typed;
        double kept;
    };
    for (const Case& c : {Case{60, 40}, Case{-5, 0}, Case{25, 25}}) {
        SCOPED_TRACE(c.typed);
        DieBoardForm f = Opened(0, 0);
        f.EditSize(100, 80);
        f.fillet = true;
        f.radius = c.typed;
        f.ClampRadius(true);
        EXPECT_EQ(f.radius, c.kept);
    }
    // Not being typed, the radius goes back to the one remembered.
    DieBoardForm f = Opened(0, 0);
    f.EditSize(100, 80);
    f.radius = 30;
    f.RememberRadius();
    f.radius = 5;
    // With false, the value typed meanwhile (5) is dropped for the remembered 30.
    f.ClampRadius(false);
    EXPECT_EQ(f.radius, 30.0);
}

// Left to Top is a quarter turn: the new left is the old bottom, right the old top, top the old
// left, and bottom the old right. The width is then 40 + 200 + 20 = 260. Four quarter turns give
// back the original distances.
TEST(DieBoardForm, TheDistancesTurnWithTheCentreLine)
{
    DieBoardForm f = Opened(200, 100);
    f.distances = {10, 30, 20, 40}; // left, right, top, bottom
    f.centreLine = CentreLineEdge::Left;
    f.TurnCentreLine(CentreLineEdge::Top);
    EXPECT_EQ(f.distances, (std::array<double, 4>{40, 20, 10, 30}));
    EXPECT_EQ(f.width, 260.0);
    // Round the board back to the left: as they were.
    f.TurnCentreLine(CentreLineEdge::Right);
    f.TurnCentreLine(CentreLineEdge::Bottom);
    f.TurnCentreLine(CentreLineEdge::Left);
    EXPECT_EQ(f.distances, (std::array<double, 4>{10, 30, 20, 40}));
    // No radio checked: no position, the distances stay.
    f.TurnCentreLine(0);
    EXPECT_EQ(f.centreLine, 0);
    EXPECT_EQ(f.distances, (std::array<double, 4>{10, 30, 20, 40}));
}

// Locked, the captured box's spans replace the layer size: 300 + 50 + 50 = 400 wide and 150 + 80 +
// 13 = 243 high. Unlocking returns to the layer's 200, for 300. The size fields are disabled only
// while locked.
TEST(DieBoardForm, LockedTheSizeComesFromTheCapturedBorders)
{
    DieBoardForm f = Opened(200, 100);
    f.SetLock(true, WoodBox{0, 150, 300, 0});
    EXPECT_EQ(f.width, 400.0);
    EXPECT_EQ(f.height, 243.0);
    EXPECT_FALSE(f.SizeFieldsEnabled());
    f.SetLock(false, WoodBox{0, 150, 300, 0});
    EXPECT_EQ(f.width, 300.0);
    EXPECT_TRUE(f.SizeFieldsEnabled());
}

// Trimmed rounds to four decimals and drops trailing zeros and the point, so -0.00001 shows as "0"
// with no sign. Loose reads a leading number and gives 0 when there is none.
TEST(DieBoardForm, NumbersShowAtMostFourDecimals)
{
    const std::pair<double, const char*> cases[] = {
        {12.5, "12.5"}, {12.0, "12"}, {100.0, "100"}, {0.123456, "0.1235"}, {-0.00001, "0"}, {-7.25, "-7.25"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(DieBoardForm::Trimmed(value), QString::fromLatin1(text)) << value;
    EXPECT_EQ(DieBoardForm::Loose(QStringLiteral("abc")), 0.0);
    EXPECT_EQ(DieBoardForm::Loose(QStringLiteral("12.5mm")), 12.5);
}

// Rows 0 and 1, and rows 2 and 3, are partners while symmetric is on. Turning it on copies row 0's
// mark to row 1, and checking or storing one row also writes its partner.
TEST(DieBoardForm, SymmetricPairsShareTheirMarksAndValues)
{
    DieBoardForm f = Opened(200, 100);
    f.CheckRow(0, true);
    EXPECT_FALSE(f.sides[1].on);
    f.SetSymmetric(true);
    EXPECT_TRUE(f.sides[1].on) << "row 0 on turns its partner on";
    EXPECT_FALSE(f.sides[2].on);
    EXPECT_FALSE(f.sides[3].on);
    f.CheckRow(3, true);
    EXPECT_TRUE(f.sides[2].on);
    f.StoreRow(2, QStringLiteral("x"), QStringLiteral("75"), QStringLiteral("4"), 1, true);
    EXPECT_EQ(f.sides[3], (WoodSideRecord{true, true, 0.0, 75.0, 4.0, 1})) << "unreadable reads 0";
    EXPECT_EQ(f.ShownRow(2), f.sides[3]);
}

// WriteInto copies every form field into the board. An unchecked fillet writes 0 instead of the
// radius, and the lock becomes absolute, with the captured borders as absoluteBox.
TEST(DieBoardForm, OkWritesTheBoard)
{
    DieBoardForm f = Opened(200, 100);
    f.distances = {1, 2, 3, 4};
    f.radius = 15;
    f.fillet = false;
    f.centreLine = CentreLineEdge::Top;
    f.knives = {1, 2, 3, 4, 5};
    f.knivesOn = false;
    f.lock = true;
    f.lockedBorders = {0, 10, 20, 0};
    f.sides[1] = {true, false, 9, 8, 7, 1};
    f.text = {QStringLiteral("T"), {true}, 9, 8.5, 7.5};
    WoodValues v;
    f.WriteInto(v);
    EXPECT_EQ(v.fillet, 0.0) << "the fillet box cleared writes radius 0";
    EXPECT_EQ((std::array<double, 4>{v.leftMargin, v.rightMargin, v.topMargin, v.bottomMargin}), f.distances);
    EXPECT_EQ(v.centreLineEdge, CentreLineEdge::Top);
    EXPECT_EQ((std::array<double, 5>{v.knifeStartOverhang, v.knifeEndOverhang, v.knifeOffset, v.knifeSpacing,
                                     v.knifeEndClearance}),
              f.knives);
    EXPECT_FALSE(v.knives);
    EXPECT_TRUE(v.absolute);
    EXPECT_EQ(v.absoluteBox, f.lockedBorders);
    EXPECT_EQ(v.sides, f.sides);
    EXPECT_EQ(v.text, QStringLiteral("T"));
    EXPECT_TRUE(v.textPositions[0]);
    EXPECT_EQ(v.textHeight, 9);
    EXPECT_EQ(v.textBand, 8.5);
    EXPECT_EQ(v.textOffset, 7.5);
    f.fillet = true;
    f.WriteInto(v);
    EXPECT_EQ(v.fillet, 15.0);
}

} // namespace
