// The edge dialog's rules: first use, the side radio's sign, the fillet
// radius, the restricted mode of Outline by Click; and one offscreen run of
// the dialog to show its controls are wired to them.
#include "dlg/construct/EdgeChoices.h"
#include "dlg/construct/EdgeDlg.h"

#include "linetype/LinetypeTable.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// kCurrent is the line type passed as current to every Open and Ask; its value only has to differ
// from the 1, 2 and 7 used below, so each check can tell the current type from a chosen one.
constexpr int kCurrent = 3;

// The braces fill OutlineSettings in the order its members are declared: distance, line type
// filter, rule line type, radius, then the crossings and placements flags.
OutlineSettings Expected(double distance, int filter, int rule, double radius, bool crossings, bool placements)
{
    return {distance, filter, rule, radius, crossings, placements};
}

// A fresh EdgeChoices opens on distance 10 on the positive side, with the current type as both
// source and outline type. Accept of those untouched fields gives radius 0, because the fillet box
// starts off.
TEST(EdgeChoices, FirstUseShowsTheDefaultsForTheCurrentLineType)
{
    dlg::EdgeChoices choices;
    // The second argument is false for the ordinary Edge opening and true for the restricted
    // Outline by Click opening tested further down.
    const dlg::EdgeFields f = choices.Open(kCurrent, false);
    EXPECT_EQ(f.distance, QStringLiteral("10"));
    EXPECT_FALSE(f.negativeSide);
    EXPECT_FALSE(f.allLineTypes);
    EXPECT_EQ(f.sourceLineType, kCurrent);
    EXPECT_EQ(f.outlineLineType, kCurrent);
    EXPECT_TRUE(f.resolveCrossings);
    EXPECT_FALSE(f.everyPlacement);
    EXPECT_FALSE(f.fillet);
    EXPECT_FALSE(f.radiusEnabled);
    EXPECT_TRUE(f.sourceComboEnabled);
    EXPECT_EQ(choices.Accept(f), Expected(10, kCurrent, kCurrent, 0, true, false));
}

// Each case starts from a new EdgeChoices, edits the opened fields and checks what Accept returns.
// It then checks what the next Open shows, so one table covers both the result and what is kept
// for the next time.
TEST(EdgeChoices, OkAndTheNextOpening)
{
    struct Case {
        const char* what;
        void (*edit)(dlg::EdgeFields&);
        OutlineSettings result;
        void (*reopened)(const dlg::EdgeFields&);
    };
    const Case cases[] = {
        {"the negative side gives minus the distance and reopens on it",
         [](dlg::EdgeFields& f) {
             // The side radio gives the sign and the field gives the size: 5 typed on the negative
             // side gives -5.
             f.negativeSide = true;
             f.distance = QStringLiteral("5");
         },
         Expected(-5, kCurrent, kCurrent, 0, true, false),
         [](const dlg::EdgeFields& f) {
             EXPECT_TRUE(f.negativeSide);
             EXPECT_EQ(f.distance, QStringLiteral("5"));
         }},
        {"a negative radius with the box on gives 0",
         [](dlg::EdgeFields& f) {
             // A radius below zero is taken as no fillet: the result's radius is 0 and the box
             // reopens cleared.
             f.fillet = true;
             f.radius = QStringLiteral("-2");
         },
         Expected(10, kCurrent, kCurrent, 0, true, false),
         [](const dlg::EdgeFields& f) { EXPECT_FALSE(f.fillet); }},
        {"a radius with the box off gives 0",
         [](dlg::EdgeFields& f) { f.radius = QStringLiteral("7"); },
         Expected(10, kCurrent, kCurrent, 0, true, false), [](const dlg::EdgeFields&) {}},
        {"a radius, all line types, another rule type and both options",
         [](dlg::EdgeFields& f) {
             // With all line types on, the result's filter is -1 whatever the source combo holds,
             // while the outline type 7 passes through. The reopened dialog disables the source
             // combo.
             f.fillet = true;
             f.radius = QStringLiteral("2.5");
             f.allLineTypes = true;
             f.outlineLineType = 7;
             f.resolveCrossings = false;
             f.everyPlacement = true;
         },
         Expected(10, -1, 7, 2.5, false, true),
         [](const dlg::EdgeFields& f) {
             EXPECT_TRUE(f.fillet);
             EXPECT_TRUE(f.radiusEnabled);
             EXPECT_EQ(f.radius, QStringLiteral("2.5"));
             EXPECT_TRUE(f.allLineTypes);
             EXPECT_FALSE(f.sourceComboEnabled);
             EXPECT_EQ(f.outlineLineType, 7);
             EXPECT_FALSE(f.resolveCrossings);
             EXPECT_TRUE(f.everyPlacement);
         }},
        {"a typed negative distance with the positive side stays as typed",
         [](dlg::EdgeFields& f) { f.distance = QStringLiteral("-4"); }, Expected(-4, kCurrent, kCurrent, 0, true, false),
         [](const dlg::EdgeFields& f) {
             // A minus typed by hand is kept in the result (-4) but split on reopening: the
             // negative side is set and the field shows 4.
             EXPECT_TRUE(f.negativeSide);
             EXPECT_EQ(f.distance, QStringLiteral("4"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dlg::EdgeChoices choices;
        dlg::EdgeFields f = choices.Open(kCurrent, false);
        c.edit(f);
        // Accept returns an optional, so this equality holds only when a value was given and it
        // equals the expected settings.
        EXPECT_EQ(choices.Accept(f), c.result);
        c.reopened(choices.Open(kCurrent, false));
    }
}

// The first Accept stores source type 2 and placements off. The restricted opening still shows all
// line types and every placement, and disables the three controls that could change them, so
// Accept gives filter -1 with placements on.
TEST(EdgeChoices, RestrictedModeTakesAllLineTypesAndEveryPlacement)
{
    dlg::EdgeChoices choices;
    dlg::EdgeFields f = choices.Open(kCurrent, false);
    f.everyPlacement = false;
    f.sourceLineType = 2;
    ASSERT_TRUE(choices.Accept(f));

    f = choices.Open(kCurrent, true);
    EXPECT_TRUE(f.allLineTypes);
    EXPECT_TRUE(f.everyPlacement);
    EXPECT_FALSE(f.sourceChoiceEnabled);
    EXPECT_FALSE(f.sourceComboEnabled);
    EXPECT_FALSE(f.everyPlacementEnabled);
    const std::optional<OutlineSettings> r = choices.Accept(f);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->lineTypeFilter, -1);
    EXPECT_TRUE(r->usePlacements);
}

// Outline by Click takes every line type and every placement whatever the
// boxes say; the next Edge shows the contours and placements as the user
// last chose them there, and the distance typed for the click.
TEST(EdgeChoices, EdgeKeepsItsOwnChoicesAfterAnOutlineByClick)
{
    dlg::EdgeChoices choices;
    dlg::EdgeFields f = choices.Open(kCurrent, false);
    f.sourceLineType = 2;
    f.everyPlacement = false;
    ASSERT_TRUE(choices.Accept(f));

    // Only the distance is edited in the restricted opening. The next normal opening shows whether
    // it is shared.
    f = choices.Open(kCurrent, true);
    f.distance = QStringLiteral("4");
    ASSERT_TRUE(choices.Accept(f));

    // Edge's own source type 2 and placements off come back, so the forced values of the
    // restricted opening were not stored over them, while its distance 4 was.
    f = choices.Open(kCurrent, false);
    EXPECT_FALSE(f.allLineTypes);
    EXPECT_EQ(f.sourceLineType, 2);
    EXPECT_FALSE(f.everyPlacement);
    EXPECT_TRUE(f.everyPlacementEnabled);
    EXPECT_EQ(f.distance, QStringLiteral("4"));
    const std::optional<OutlineSettings> r = choices.Accept(f);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->lineTypeFilter, 2);
    EXPECT_FALSE(r->usePlacements);
}

// A distance that is no number, and an empty radius with the fillet box on, each make Accept
// return nothing. Results still equals what the last good Accept stored.
TEST(EdgeChoices, TextThatIsNoNumberIsRefusedAndChangesNothing)
{
    dlg::EdgeChoices choices;
    dlg::EdgeFields f = choices.Open(kCurrent, false);
    ASSERT_TRUE(choices.Accept(f));
    const OutlineSettings before = choices.Results();
    f.distance = QStringLiteral("abc");
    EXPECT_FALSE(choices.Accept(f));
    f.distance = QStringLiteral("4");
    f.fillet = true;
    // An empty radius is refused, unlike a negative one, which becomes 0.
    f.radius = QString();
    EXPECT_FALSE(choices.Accept(f));
    EXPECT_EQ(choices.Results(), before);
}

TEST(EdgeDialog, TheSideRadioAndOkGiveTheResult)
{
    // Both line types the dialog may need are put in the table, so its combo has entries for 1 and
    // kCurrent.
    LinetypeTable linetypes;
    linetypes.AddLinetype(1, LinetypeStyle::Solid, 1, 0);
    linetypes.AddLinetype(kCurrent, LinetypeStyle::Solid, 1, 0);
    dlg::EdgeChoices choices;
    // Ask runs the dialog modally, so the test acts from a zero timer that fires inside the modal
    // loop. An ASSERT in the lambda returns only from the lambda, so a missing dialog fails the
    // test without stopping the loop.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<dlg::CEdgeDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* combo = dialog->findChild<QComboBox*>(QStringLiteral("Combo1348"));
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->currentData().toInt(), kCurrent);
        // The edit named Edit1395 starts disabled and is enabled by ticking Check1396, as the
        // check after the tick shows.
        EXPECT_FALSE(dialog->findChild<QLineEdit*>(QStringLiteral("Edit1395"))->isEnabled());
        dialog->findChild<QRadioButton*>(QStringLiteral("Radio1350"))->setChecked(true);
        dialog->findChild<QLineEdit*>(QStringLiteral("Edit1353"))->setText(QStringLiteral("5"));
        dialog->findChild<QCheckBox*>(QStringLiteral("Check1396"))->setChecked(true);
        EXPECT_TRUE(dialog->findChild<QLineEdit*>(QStringLiteral("Edit1395"))->isEnabled());
        dialog->accept();
    });
    // Ask returns only after the lambda's accept() ends the modal loop. The result reflects the
    // radio and the 5 typed: -5.
    const std::optional<OutlineSettings> r = dlg::CEdgeDlg::Ask(nullptr, choices, linetypes, kCurrent, false);
    ASSERT_TRUE(r);
    EXPECT_EQ(*r, Expected(-5, kCurrent, kCurrent, 0, true, false));
}

// Outline by Click follows every line type under every placement even when
// Edge keeps a line type of its own: what the dialog gives is what OK took.
TEST(EdgeDialog, OutlineByClickTakesEveryLineTypeWhateverEdgeKeeps)
{
    // Edge is first given source type 1 with placements off, so the restricted Ask can be seen
    // overriding both: filter -1 and placements on, with the dialog accepted unchanged.
    LinetypeTable linetypes;
    linetypes.AddLinetype(1, LinetypeStyle::Solid, 1, 0);
    linetypes.AddLinetype(kCurrent, LinetypeStyle::Solid, 1, 0);
    dlg::EdgeChoices choices;
    dlg::EdgeFields f = choices.Open(kCurrent, false);
    f.sourceLineType = 1;
    f.everyPlacement = false;
    ASSERT_TRUE(choices.Accept(f));
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<dlg::CEdgeDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->accept();
    });
    const std::optional<OutlineSettings> r = dlg::CEdgeDlg::Ask(nullptr, choices, linetypes, kCurrent, true);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->lineTypeFilter, -1);
    EXPECT_TRUE(r->usePlacements);
}

} // namespace
