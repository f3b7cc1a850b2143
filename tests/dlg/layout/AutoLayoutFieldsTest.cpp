// The automatic layout dialog: where each field's value goes, the enabling
// by the radios, the repeat floor, the picked vector added to the row of
// its button, the names Save gives; and the dialog offscreen (repeat 0
// becomes 1, a pick button ends it with its code and the typed record,
// Save announces each layout, Optimize saves first and loads a best fit
// back as repeat counts).
#include "dlg/layout/AutoInstanceDlg.h"
#include "forms/layout/AutoLayoutFields.h"
#include "dlg/layout/CalcLayoutDlg.h"
#include "dlg/common/NumberFields.h"
#include "geometry/Instance.h"

#include "common/LanguageTestSupport.h"
#include "document/MorvekDoc.h"
#include "platform/Prompt.h"
#include "section/LayoutGrid.h"
#include "section/LayoutStore.h"
#include "section/Section.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <iterator>

namespace {

using namespace dlg;

TEST(AutoLayoutFields, EachFieldEditsItsRecordCrossMappingTheShifts)
{
    struct Case {
        AutoField field;
        bool xRecord;
        double AutoInstance::*member;
    };
    const Case cases[] = {
        {AutoField::XAngle, true, &AutoInstance::angle},
        {AutoField::XGap1, true, &AutoInstance::gap1},
        {AutoField::XGap2, true, &AutoInstance::gap2},
        {AutoField::XVerticalShift1, false, &AutoInstance::shift1},
        {AutoField::XVerticalShift2, false, &AutoInstance::shift2},
        {AutoField::YAngle, false, &AutoInstance::angle},
        {AutoField::YGap1, false, &AutoInstance::gap1},
        {AutoField::YGap2, false, &AutoInstance::gap2},
        {AutoField::YHorizontalShift1, true, &AutoInstance::shift1},
        {AutoField::YHorizontalShift2, true, &AutoInstance::shift2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.field));
        AutoLayoutParams params;
        FieldValue(params, c.field) = 7.5;
        const AutoInstance& target = c.xRecord ? params.x : params.y;
        const AutoInstance& other = c.xRecord ? params.y : params.x;
        EXPECT_EQ(target.*c.member, 7.5);
        // Nothing else changed.
        for (auto member : {&AutoInstance::angle, &AutoInstance::gap1, &AutoInstance::gap2, &AutoInstance::shift1,
                            &AutoInstance::shift2}) {
            EXPECT_EQ(other.*member, 0.0);
            if (member != c.member) {
                EXPECT_EQ(target.*member, 0.0);
            }
        }
    }
}

// IsFieldEnabled takes the field, then X's second-choice flag, then Y's. The three second-row
// fields of a group, its angle among them, are off while that group's flag is false and on once it
// is true. The other group's flag has no say.
TEST(AutoLayoutFields, TheFirstRadioDisablesTheSecondRowOfItsGroup)
{
    const AutoField secondRowX[] = {AutoField::XAngle, AutoField::XGap2, AutoField::XVerticalShift2};
    const AutoField secondRowY[] = {AutoField::YAngle, AutoField::YGap2, AutoField::YHorizontalShift2};
    for (AutoField f : secondRowX) {
        EXPECT_FALSE(IsFieldEnabled(f, false, true));
        EXPECT_TRUE(IsFieldEnabled(f, true, false));
    }
    for (AutoField f : secondRowY) {
        EXPECT_FALSE(IsFieldEnabled(f, true, false));
        EXPECT_TRUE(IsFieldEnabled(f, false, true));
    }
    // The first rows stay enabled even with both groups on their first choice.
    for (AutoField f : {AutoField::XGap1, AutoField::XVerticalShift1, AutoField::YGap1, AutoField::YHorizontalShift1})
        EXPECT_TRUE(IsFieldEnabled(f, false, false));
    // The pick buttons follow the same rule: a second-row button is off while its group's flag is
    // false, and a first-row button is on with both flags false.
    EXPECT_FALSE(IsPickEnabled(kPickXSecond, false, true));
    EXPECT_FALSE(IsPickEnabled(kPickYSecond, true, false));
    EXPECT_TRUE(IsPickEnabled(kPickXFirst, false, false));
    EXPECT_TRUE(IsPickEnabled(kPickYFirst, false, false));
}

// RepeatValue clamps a typed count into [1, kMaxAutoCount]. 0 and -4 become 1, 1 and 6 stay, and
// kMaxAutoCount + 1 drops back to kMaxAutoCount.
TEST(AutoLayoutFields, RepeatCountsStayWithinOneAndTheLargestCount)
{
    const std::pair<int, int> cases[] = {{0, 1}, {-4, 1}, {1, 1}, {6, 6}, {kMaxAutoCount + 1, kMaxAutoCount}};
    for (const auto& [typed, kept] : cases)
        EXPECT_EQ(RepeatValue(typed), kept) << typed;
}

// AddPickedDistance adds the picked vector to the distance and shift of the one row named by the
// code. An X row takes dx into its gap and dy into its shift. A Y row takes them the other way
// round, and kPickNone changes nothing.
TEST(AutoLayoutFields, APickedVectorGoesIntoTheRowOfItsButton)
{
    // Each case names the two fields that should grow and how much each gains.
    struct Case {
        int code;
        AutoField distance;
        double distanceAdded;
        AutoField shift;
        double shiftAdded;
    };
    // Picked (dx, dy) = (3, 7): an X row takes dx as its distance, a Y row dy.
    const Case cases[] = {
        {kPickXFirst, AutoField::XGap1, 3, AutoField::XVerticalShift1, 7},
        {kPickXSecond, AutoField::XGap2, 3, AutoField::XVerticalShift2, 7},
        {kPickYFirst, AutoField::YGap1, 7, AutoField::YHorizontalShift1, 3},
        {kPickYSecond, AutoField::YGap2, 7, AutoField::YHorizontalShift2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Every field starts at 1.0, so the expected gain shows as 1 + added and an untouched
        // field stays at 1. The loop walks AutoField as the integers 0 to kAutoFieldCount - 1.
        AutoLayoutParams params;
        for (int f = 0; f < kAutoFieldCount; ++f)
            FieldValue(params, static_cast<AutoField>(f)) = 1.0;
        // Picked vector (dx, dy) = (3, 7).
        AddPickedDistance(params, c.code, 3, 7);
        for (int f = 0; f < kAutoFieldCount; ++f) {
            const auto field = static_cast<AutoField>(f);
            // For kPickYFirst, YGap1 should read 1 + 7 = 8 and YHorizontalShift1 1 + 3 = 4, and
            // every other field 1.
            const double added = field == c.distance ? c.distanceAdded : field == c.shift ? c.shiftAdded : 0.0;
            EXPECT_EQ(FieldValue(params, field), 1.0 + added) << f;
        }
    }
    // On default params with kPickNone, both the X gap and the Y shift stay at their default 0.
    AutoLayoutParams untouched;
    AddPickedDistance(untouched, kPickNone, 3, 7);
    EXPECT_EQ(untouched.x.gap1, 0.0);
    EXPECT_EQ(untouched.y.shift1, 0.0);
}

// Turned by 180 and moved by (310, 60), the point (100, 60) comes to (210, 0) in exact arithmetic.
// The expected gap of 220, from 110 + 110, takes corner.x - 100 to be 110. The y residue must be
// dropped rather than added to the shift.
TEST(AutoLayoutFields, APickOntoATurnedCopyAddsNoRoundingNoise)
{
    // From the corner (100, 0) of the first carton to the matching corner of
    // the copy turned by 180 and placed at (310, 60): (110, 0), though the
    // turned corner carries a residue of the turn in its y.
    CInstance turned;
    turned.angle = 180.0;
    turned.dx = 310.0;
    turned.dy = 60.0;
    const die::coord corner = turned.Transform({100.0, 60.0});
    // This is a precondition: without a residue the test would not reach the rounding it guards.
    ASSERT_NE(corner.y, 0.0);
    AutoLayoutParams params;
    params.x.gap1 = 110.0;
    AddPickedDistance(params, kPickXFirst, corner.x - 100.0, corner.y - 0.0);
    EXPECT_EQ(params.x.gap1, 220.0);
    // Both checks are exact. The gap must be exactly 220, and the shift exactly 0.0, not a tiny
    // leftover.
    EXPECT_EQ(params.y.shift1, 0.0);
    // With the shift exactly 0, NumberText prints "0" and not a near-zero number.
    EXPECT_EQ(NumberText(params.y.shift1), QStringLiteral("0"));
}

// SavedLayoutName is a leading space, "Layout" and the number. ParamsOfResult copies the layout's
// rows record into params.x and its columns into params.y. It turns the fit's last indexes into
// counts: lastX 3 gives x.count 4, and lastY 2 gives y.count 3.
TEST(AutoLayoutFields, ASavedNameAndAnOptimisedResultComeBack)
{
    EXPECT_EQ(SavedLayoutName(1), QStringLiteral(" Layout1"));
    EXPECT_EQ(SavedLayoutName(12), QStringLiteral(" Layout12"));
    SavedLayout layout;
    layout.rows.gap1 = 4;
    layout.columns.shift2 = -2;
    const AutoLayoutParams params = ParamsOfResult(layout, LayoutFit{3, 2, 0.2});
    EXPECT_EQ(params.x.count, 4);
    EXPECT_EQ(params.y.count, 3);
    EXPECT_EQ(params.x.gap1, 4);
    EXPECT_EQ(params.y.shift2, -2);
}

// The dialog offscreen over a drawing of a 100 × 50 box.
class AutoInstanceDialog : public testing::Test {
protected:
    // The fixture draws one line from (0, 0) to (100, 50) for the dialog to lay out. It resets the
    // dialog to default params, where every distance is 0.
    AutoInstanceDialog()
    {
        (void)doc_.GetDrawing().GetCurrentSection()->AddLine3(0, 0, 100, 50, true, 1);
        dialog_.SetParams({});
    }
    // Open shows the dialog non-modally. The test then drives it directly, and isVisible reports
    // whether a press closed it.
    CAutoInstanceDlg* Open()
    {
        dialog_.show();
        return &dialog_;
    }

    // Members are built in the order declared: environment and English texts, then the prompt
    // override, the document and the dialog. They are destroyed in reverse, so the dialog goes
    // before the prompt is uninstalled.
    test::ScopedTestEnvironment env_;
    test::ScopedLanguage english_{env_, test::EnglishTexts()};
    platform::ScriptedPrompt prompt_;
    // While usePrompt_ lives, the dialog's messages go to prompt_, whose texts() records each one.
    platform::ScopedOverride<platform::Prompt*> usePrompt_ = platform::installPrompt(prompt_);
    CMorvekDoc doc_;
    // The second paper, 410 × 160, is the one the Optimize test picks in CalcLayout.
    std::deque<std::pair<double, double>> sizes_{{297, 210}, {410, 160}};
    // The dialog is declared after doc_ because it takes references into the document's layout
    // store, layout counter and current section.
    CAutoInstanceDlg dialog_{nullptr, *doc_.GetLayoutStore(), *doc_.GetLayoutCounter(), *doc_.GetDrawing().GetCurrentSection(),
                             PaperSizes{sizes_, {}}};
};

// Typing "0" into a cleared repeat field shows "1" at once, for X and Y alike, and GetParams reads
// the corrected count.
TEST_F(AutoInstanceDialog, ZeroInARepeatFieldBecomesOne)
{
    Open();
    for (bool x : {true, false}) {
        QLineEdit* repeat = dialog_.Repeat(x);
        repeat->clear();
        QTest::keyClicks(repeat, QStringLiteral("0"));
        EXPECT_EQ(repeat->text(), QStringLiteral("1"));
    }
    EXPECT_EQ(dialog_.GetParams().x.count, 1);
}

// Radio(true, true) selects X's second choice and enables its second gap and pick button.
// Radio(true, false) goes back to the first choice and disables the whole second row. Both first
// rows stay enabled throughout.
TEST_F(AutoInstanceDialog, TheRadiosEnableTheSecondRows)
{
    Open();
    dialog_.Radio(true, true)->click();
    EXPECT_TRUE(dialog_.Field(AutoField::XGap2)->isEnabled());
    EXPECT_TRUE(dialog_.PickButton(kPickXSecond)->isEnabled());
    dialog_.Radio(true, false)->click();
    for (AutoField f : {AutoField::XAngle, AutoField::XGap2, AutoField::XVerticalShift2})
        EXPECT_FALSE(dialog_.Field(f)->isEnabled()) << static_cast<int>(f);
    EXPECT_FALSE(dialog_.PickButton(kPickXSecond)->isEnabled());
    EXPECT_TRUE(dialog_.Field(AutoField::XGap1)->isEnabled());
    EXPECT_TRUE(dialog_.Field(AutoField::YGap1)->isEnabled());
}

// Picking Y's second choice sets y.rotateAlternate only. The typed shifts land crosswise:
// XVerticalShift1 goes into y.shift1 and YHorizontalShift2 into x.shift2. The pick button ends the
// dialog with its own code as the result, and the typed record stays readable through GetParams.
TEST_F(AutoInstanceDialog, APickButtonEndsWithItsCodeAndTheTypedRecord)
{
    Open();
    dialog_.Radio(false, true)->click();
    dialog_.Field(AutoField::XVerticalShift1)->setText(QStringLiteral("2.5"));
    dialog_.Field(AutoField::YHorizontalShift2)->setText(QStringLiteral("-4"));
    dialog_.Repeat(true)->setText(QStringLiteral("3"));
    // This pick button is enabled only because Y's second radio was clicked above.
    dialog_.PickButton(kPickYSecond)->click();
    EXPECT_EQ(dialog_.result(), kPickYSecond);
    const AutoLayoutParams params = dialog_.GetParams();
    EXPECT_EQ(params.y.shift1, 2.5);
    EXPECT_EQ(params.x.shift2, -4);
    EXPECT_EQ(params.x.count, 3);
    EXPECT_TRUE(params.y.rotateAlternate);
    EXPECT_FALSE(params.x.rotateAlternate);
}

// Three bad inputs times four presses make twelve runs. Each run must leave the dialog visible
// with result 0, add exactly one message and store no layout.
TEST_F(AutoInstanceDialog, AFieldWithoutANumberIsToldAndKeepsTheDialogOpen)
{
    // A distance cleared, a bare sign, an empty repeat count: OK, Save and a
    // pick button each say so and leave the dialog open with nothing taken.
    struct Case {
        const char* what;
        // Returns the edit for this case, so the same table serves both distance fields and the
        // repeat field.
        std::function<QLineEdit*(CAutoInstanceDlg&)> edit;
        const char* text;
    };
    const Case cases[] = {
        {"distance cleared", [](CAutoInstanceDlg& d) { return d.Field(AutoField::XGap1); }, ""},
        {"bare minus", [](CAutoInstanceDlg& d) { return d.Field(AutoField::YHorizontalShift1); }, "-"},
        {"repeat cleared", [](CAutoInstanceDlg& d) { return d.Repeat(false); }, ""},
    };
    // The four presses are OK, the button named "Save", the first X pick button and Optimize.
    const std::function<void(CAutoInstanceDlg&)> presses[] = {
        [](CAutoInstanceDlg& d) { d.OkButton()->click(); },
        [](CAutoInstanceDlg& d) { d.findChild<QPushButton*>(QStringLiteral("Save"))->click(); },
        [](CAutoInstanceDlg& d) { d.PickButton(kPickXFirst)->click(); },
        [](CAutoInstanceDlg& d) {
            // Optimize saves first: refused, no optimisation opens.
            bool opened = false;
            // The timer is queued before the click. If Optimize opened CalcLayout modally, its
            // nested event loop would run this lambda, which records the opening and rejects
            // CalcLayout so the test does not block. Otherwise processEvents runs it and it finds
            // no CalcLayout.
            QTimer::singleShot(0, [&opened] {
                if (auto* calc = qobject_cast<CalcLayout*>(QApplication::activeModalWidget())) {
                    opened = true;
                    calc->reject();
                }
            });
            d.OptimizeButton()->click();
            QApplication::processEvents();
            EXPECT_FALSE(opened);
        },
    };
    for (const Case& c : cases) {
        for (std::size_t p = 0; p < std::size(presses); ++p) {
            // Each run resets the dialog to known values and result 0, then shows it again,
            // because the previous run edited a field.
            AutoLayoutParams shown;
            shown.x.gap1 = 7;
            shown.x.shift1 = 3;
            shown.y.count = 4;
            dialog_.SetParams(shown);
            dialog_.setResult(0);
            Open();
            QLineEdit* edit = c.edit(dialog_);
            edit->setText(QString::fromLatin1(c.text));
            // The message count is taken before the press, so exactly one new message is expected.
            const qsizetype told = prompt_.texts().size();
            presses[p](dialog_);
            EXPECT_TRUE(dialog_.isVisible()) << c.what << ", press " << p;
            EXPECT_EQ(dialog_.result(), 0) << c.what << ", press " << p;
            // This is an ASSERT so that back() below reads the message this press added.
            ASSERT_EQ(prompt_.texts().size(), told + 1) << c.what << ", press " << p;
            EXPECT_EQ(prompt_.texts().back(), QStringLiteral("Please enter a number."));
            // The empty store shows that neither Save nor Optimize, which saves first, stored the
            // refused record.
            std::vector<const SavedLayout*> layouts;
            doc_.GetLayoutStore()->GetLayouts(layouts);
            EXPECT_TRUE(layouts.empty()) << c.what << ", press " << p;
        }
    }
}

// Each OnSave stores the current params under the next name from the layout counter, Layout1 then
// Layout2. Each save gets one message: the translated "layout saved as" followed by the name.
TEST_F(AutoInstanceDialog, SaveTwiceNamesAndAnnouncesEachLayout)
{
    Open();
    dialog_.OnSave();
    dialog_.OnSave();
    std::vector<const SavedLayout*> layouts;
    doc_.GetLayoutStore()->GetLayouts(layouts);
    ASSERT_EQ(layouts.size(), 2u);
    EXPECT_EQ(layouts[0]->name, QStringLiteral(" Layout1"));
    EXPECT_EQ(layouts[1]->name, QStringLiteral(" Layout2"));
    // The fixture's prompt starts empty, so these two saves are the only messages.
    ASSERT_EQ(prompt_.texts().size(), 2);
    EXPECT_EQ(prompt_.texts()[0], TranslateKey(QStringLiteral("layout saved as")) + QStringLiteral(" Layout1"));
    EXPECT_EQ(prompt_.texts()[1], TranslateKey(QStringLiteral("layout saved as")) + QStringLiteral(" Layout2"));
}

// The queued lambda runs inside CalcLayout's modal loop. It picks paper index 1, optimises, checks
// that the first row reads "12 (4 x 3)", then selects and loads it. 4 × 100 = 400 fits in 410 and
// 3 × 50 = 150 fits in 160.
TEST_F(AutoInstanceDialog, OptimizeSavesFirstAndLoadsTheBestFitAsRepeatCounts)
{
    Open();
    bool seen = false;
    QTimer::singleShot(0, [&seen] {
        auto* calc = qobject_cast<CalcLayout*>(QApplication::activeModalWidget());
        // If no CalcLayout is the active modal, seen stays false and the ASSERT below fails.
        if (!calc)
            return;
        seen = true;
        calc->Papers()->setCurrentIndex(1); // 410 x 160: 4 across, 3 down
        calc->OnOptimise();
        // There are two rows, one for each orientation of the oblong paper.
        ASSERT_EQ(calc->Results()->topLevelItemCount(), 2);
        EXPECT_EQ(calc->Results()->topLevelItem(0)->text(2), QStringLiteral("12 (4 x 3)"));
        calc->Results()->topLevelItem(0)->setSelected(true);
        calc->OnLoad();
    });
    dialog_.OnOptimize();
    ASSERT_TRUE(seen);
    std::vector<const SavedLayout*> layouts;
    doc_.GetLayoutStore()->GetLayouts(layouts);
    // The single layout and single message come from the save Optimize makes before opening
    // CalcLayout.
    ASSERT_EQ(layouts.size(), 1u) << "saved before optimising";
    EXPECT_EQ(prompt_.texts().size(), 1);
    // Loading the fit puts lastX + 1 and lastY + 1 into the repeat fields.
    EXPECT_EQ(dialog_.Repeat(true)->text(), QStringLiteral("4"));
    EXPECT_EQ(dialog_.Repeat(false)->text(), QStringLiteral("3"));
    EXPECT_EQ(dialog_.GetParams().x.count, 4);
}

} // namespace
