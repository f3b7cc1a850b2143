// The arc, ellipse, dimension and relative line dialogs offscreen: their
// edits, flags and OK are wired to the logic, and OK adds the element.
#include "dlg/construct/ConstructDialogs.h"
#include "dlg/construct/RelativeLineDlg.h"

#include "dlg/common/NumberFields.h"
#include "document/MorvekDoc.h"
#include "element/Arc.h"
#include "element/Ellipse.h"
#include "element/Line.h"
#include "element/Measure.h"
#include "platform/Prompt.h"
#include "section/Section.h"

#include "common/TempDir.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Typed over what the edit shows, as a user selects and types.
void Type(QLineEdit* edit, const QString& text)
{
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

class ConstructDialogsTest : public testing::Test {
protected:
    template <class T> int Count()
    {
        int n = 0;
        for (CElement* e : *doc_.GetDrawing().GetCurrentSection())
            n += dynamic_cast<T*>(e) != nullptr;
        return n;
    }
    test::ScopedTestEnvironment env_;
    platform::ScriptedPrompt prompt_;
    platform::ScopedOverride<platform::Prompt*> installed_ = platform::installPrompt(prompt_);
    CMorvekDoc doc_;
};

TEST_F(ConstructDialogsTest, ArcDialogEnablesOkByTheTypedInputsAndAddsTheArc)
{
    dlg::ArcInputs inputs;
    dlg::CArcDlg dialog(inputs, doc_);
    using F = dlg::CArcDlg;
    EXPECT_FALSE(dialog.OkButton()->isEnabled());
    Type(dialog.Edit(F::StartX), QStringLiteral("-10"));
    EXPECT_FALSE(dialog.OkButton()->isEnabled()) << "start x alone";
    EXPECT_TRUE(inputs.Has(dlg::ArcInputs::Start));
    Type(dialog.Edit(F::ThroughY), QStringLiteral("10"));
    Type(dialog.Edit(F::EndX), QStringLiteral("20"));
    EXPECT_TRUE(dialog.OkButton()->isEnabled());
    EXPECT_FALSE(inputs.Has(dlg::ArcInputs::Centre)) << "the shown values set no flag";
    // A pick button ends the dialog with its code and keeps what was typed.
    dialog.PickButton(F::kPickCentre)->click();
    EXPECT_EQ(dialog.result(), F::kPickCentre);
    EXPECT_EQ(inputs.sx, -10.0);

    dlg::CArcDlg again(inputs, doc_);
    EXPECT_EQ(again.Edit(F::StartX)->text(), QStringLiteral("-10"));
    EXPECT_TRUE(again.OkButton()->isEnabled()) << "the flags are kept";
    again.OkButton()->click();
    EXPECT_EQ(again.result(), QDialog::Accepted);
    EXPECT_EQ(Count<CArc>(), 1);
    EXPECT_NEAR(inputs.cx, 5.0, 1e-9) << "the centre found is kept";
    EXPECT_NEAR(inputs.cy, -5.0, 1e-9);
}

// A point picked anywhere (F2, a free point) has more digits than its
// narrow field holds: each field shows the value from its start, as typed
// and shown values are written, not the digits at its end. OK builds the
// arc on the picked centre as exactly as the field gives it.
TEST_F(ConstructDialogsTest, PickedFreePointsShowFromTheStartOfTheirFields)
{
    const double px = 123.0304054123, py = -4567.890123456;
    const auto shownFromStart = [](QDialog& dialog, const std::vector<std::pair<QLineEdit*, double>>& fields) {
        dialog.show();
        for (const auto& [edit, picked] : fields) {
            double read = 0.0;
            EXPECT_TRUE(dlg::ReadNumber(edit, read)) << edit->text().toStdString();
            EXPECT_NEAR(read, picked, 1e-8) << "the field holds the picked value";
            EXPECT_EQ(edit->cursorPosition(), 0) << edit->text().toStdString();
        }
    };
    {
        using F = dlg::CArcDlg;
        dlg::ArcInputs inputs;
        inputs.cx = px;
        inputs.cy = py;
        inputs.Give(dlg::ArcInputs::Centre); // as the driver stores a pick
        F dialog(inputs, doc_);
        SCOPED_TRACE("arc");
        shownFromStart(dialog, {{dialog.Edit(F::CentreX), px}, {dialog.Edit(F::CentreY), py}});
        Type(dialog.Edit(F::RadiusEdit), QStringLiteral("10"));
        Type(dialog.Edit(F::StartAngleEdit), QStringLiteral("0"));
        Type(dialog.Edit(F::EndAngleEdit), QStringLiteral("90"));
        dialog.OkButton()->click();
        ASSERT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(Count<CArc>(), 1);
        EXPECT_NEAR(inputs.cx, px, 1e-8) << "the centre the arc was built on";
        EXPECT_NEAR(inputs.cy, py, 1e-8);
    }
    {
        using F = dlg::CAddEllipseDlg;
        dlg::EllipseState state;
        state.StartCommand();
        state.Open();
        state.values.cx = px;
        state.values.cy = py;
        F dialog(state, doc_);
        SCOPED_TRACE("ellipse");
        shownFromStart(dialog, {{dialog.Edit(F::CentreX), px}, {dialog.Edit(F::CentreY), py}});
    }
    {
        dlg::DimensionState state;
        state.StartCommand(dlg::kDimAngle);
        state.Open();
        state.centre.x = px;
        state.posX = py;
        dlg::CAddMeasureDlg dialog(state, doc_);
        SCOPED_TRACE("dimension");
        shownFromStart(dialog, {{dialog.CentreX(), px}, {dialog.PositionX(), py}});
    }
}

TEST_F(ConstructDialogsTest, ArcDialogStaysOpenWithItsValuesAfterAMessage)
{
    dlg::ArcInputs inputs;
    dlg::CArcDlg dialog(inputs, doc_);
    using F = dlg::CArcDlg;
    Type(dialog.Edit(F::EndX), QStringLiteral("10"));
    Type(dialog.Edit(F::StartX), QStringLiteral("0"));
    Type(dialog.Edit(F::RadiusEdit), QStringLiteral("4")); // cannot span the chord of 10
    dialog.OkButton()->click();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(prompt_.texts().size(), 1);
    EXPECT_EQ(Count<CArc>(), 0);
    EXPECT_EQ(dialog.Edit(F::RadiusEdit)->text(), QStringLiteral("4"));
    EXPECT_EQ(doc_.GetDrawing().Undo().GetUndoCount(), 0);
}

TEST_F(ConstructDialogsTest, EllipseDialogRefusesASemiAxisOfZeroAndNormalisesTheRotation)
{
    dlg::EllipseState state;
    state.StartCommand();
    dlg::CAddEllipseDlg dialog(state, doc_);
    using F = dlg::CAddEllipseDlg;
    Type(dialog.Edit(F::First), QStringLiteral("20"));
    EXPECT_FALSE(dialog.OkButton()->isEnabled());
    QTest::keyClick(dialog.Edit(F::First), Qt::Key_Return);
    EXPECT_EQ(Count<CEllipse>(), 0) << "Enter does nothing";
    Type(dialog.Edit(F::Second), QStringLiteral("10"));
    EXPECT_TRUE(dialog.OkButton()->isEnabled());
    Type(dialog.Edit(F::Rotation), QStringLiteral("725"));
    dialog.OkButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Count<CEllipse>(), 1);
    EXPECT_EQ(state.values.rotation, 5.0);

    dlg::CAddEllipseDlg next(state, doc_);
    EXPECT_EQ(next.Edit(F::First)->text(), QStringLiteral("0")) << "a fresh start after OK";
    EXPECT_FALSE(next.OkButton()->isEnabled());
}

// A semi-axis a pick filled follows its point and the centre while it
// shows what the pick gave: the first axis point picked before the centre,
// the centre picked after it, the point picked again, each measures it
// afresh; a value typed over stays. Each pick ends the dialog, the point is
// taken as the driver takes it, and the dialog shows again.
TEST_F(ConstructDialogsTest, EllipseDialogMeasuresAPickedSemiAxisAfreshAtEachPick)
{
    using F = dlg::CAddEllipseDlg;
    dlg::EllipseState state;
    state.StartCommand();
    dlg::EllipseValues& v = state.values;
    const auto pick = [&](int code, double x, double y) {
        {
            F dialog(state, doc_);
            dialog.PickButton(code)->click();
        }
        if (code == F::kPickCentre) {
            v.cx = x;
            v.cy = y;
        } else {
            v.sideX = x;
            v.sideY = y;
            state.pickMode = dlg::EllipseState::PickSide;
        }
    };
    const auto shownFirst = [&] {
        F dialog(state, doc_);
        return dialog.Edit(F::First)->text().toDouble();
    };
    pick(F::kPickSide, 4, 5);
    EXPECT_NEAR(shownFirst(), 6.403, 1e-3) << "measured from the centre (0, 0)";
    pick(F::kPickCentre, 1, 1);
    EXPECT_DOUBLE_EQ(shownFirst(), 5.0);
    pick(F::kPickSide, 1, 11);
    EXPECT_DOUBLE_EQ(shownFirst(), 10.0);
    {
        F dialog(state, doc_);
        Type(dialog.Edit(F::First), QStringLiteral("7"));
        dialog.PickButton(F::kPickCentre)->click();
    }
    v.cx = 0;
    EXPECT_DOUBLE_EQ(shownFirst(), 7.0) << "a typed value is not overwritten";
}

TEST_F(ConstructDialogsTest, DimensionDialogShowsTheKindsControlsAndTakesTheKindFromTheItem)
{
    dlg::DimensionState state;
    state.StartCommand(dlg::kDimRadius);
    dlg::CAddMeasureDlg dialog(state, doc_);
    using F = dlg::CAddMeasureDlg;
    EXPECT_EQ(dialog.Kind()->currentData().toInt(), dlg::kDimRadius);
    EXPECT_TRUE(dialog.PickButton(F::kPickCircle)->isEnabled());
    EXPECT_TRUE(dialog.PickButton(F::kPickPosition)->isEnabled());
    EXPECT_FALSE(dialog.PickButton(F::kPickFirst)->isEnabled());
    EXPECT_FALSE(dialog.PickButton(F::kPickCentre)->isEnabled());
    EXPECT_TRUE(dialog.FirstX()->isHidden());
    EXPECT_FALSE(dialog.OkButton()->isEnabled());

    dialog.Kind()->setCurrentIndex(dialog.Kind()->findData(dlg::kDimAngle));
    EXPECT_FALSE(dialog.CentreX()->isHidden());
    EXPECT_TRUE(dialog.PickButton(F::kPickCentre)->isEnabled());
    state.first.node = 1;
    state.second.node = 2;
    // Two items reading alike still pick their own kinds.
    dialog.Kind()->setItemText(dialog.Kind()->findData(dlg::kDimAligned), dialog.Kind()->itemText(0));
    dialog.Kind()->setCurrentIndex(dialog.Kind()->findData(dlg::kDimAligned));
    EXPECT_EQ(state.kind, dlg::kDimAligned);
    EXPECT_TRUE(dialog.CentreX()->isHidden());
    EXPECT_TRUE(dialog.OkButton()->isEnabled()) << "the nodes are kept";
    dialog.PickButton(F::kPickPosition)->click();
    EXPECT_EQ(dialog.result(), F::kPickPosition);
}

// A point's coordinates typed into the dialog are its point: typed alone
// they give OK, and typed over a picked node they replace it. The rule
// (0, 0)-(100, 0) gives the picked nodes.
TEST_F(ConstructDialogsTest, DimensionDialogTakesTypedPoints)
{
    Section& section = *doc_.GetDrawing().GetCurrentSection();
    const auto* rule = dynamic_cast<CLine*>(*section.AddLine3(0, 0, 100, 0, true, 1));
    ASSERT_NE(rule, nullptr);
    NodeTable& nodes = doc_.GetDrawing().Nodes();
    const auto pointOf = [&nodes](int node) { return std::pair{nodes.GetNode(node)->GetX(), nodes.GetNode(node)->GetY()}; };
    const auto lastDimension = [&section]() -> CMeasure* {
        CMeasure* found = nullptr;
        for (CElement* e : section)
            found = dynamic_cast<CMeasure*>(e) ? dynamic_cast<CMeasure*>(e) : found;
        return found;
    };

    dlg::DimensionState state;
    state.StartCommand(dlg::kDimAligned);
    {
        dlg::CAddMeasureDlg dialog(state, doc_);
        EXPECT_FALSE(dialog.OkButton()->isEnabled());
        Type(dialog.FirstX(), QStringLiteral("10"));
        EXPECT_FALSE(dialog.OkButton()->isEnabled()) << "the first point alone";
        Type(dialog.SecondX(), QStringLiteral("90"));
        Type(dialog.SecondY(), QStringLiteral("5"));
        ASSERT_TRUE(dialog.OkButton()->isEnabled());
        dialog.OkButton()->click();
    }
    const CMeasure* typed = lastDimension();
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(pointOf(typed->GetP1()), std::pair(10.0, 0.0));
    EXPECT_EQ(pointOf(typed->GetP2()), std::pair(90.0, 5.0));

    state.StartCommand(dlg::kDimAligned);
    { dlg::CAddMeasureDlg opened(state, doc_); } // the fresh start; the picks follow
    state.first = {rule->GetStartNode(), 0, 0.0, 0.0};
    state.second = {rule->GetEndNode(), 0, 100.0, 0.0};
    dlg::CAddMeasureDlg dialog(state, doc_);
    Type(dialog.SecondX(), QStringLiteral("80"));
    dialog.OkButton()->click();
    const CMeasure* corrected = lastDimension();
    ASSERT_NE(corrected, typed);
    EXPECT_EQ(corrected->GetP1(), rule->GetStartNode()) << "the picked node stays";
    EXPECT_EQ(pointOf(corrected->GetP2()), std::pair(80.0, 0.0)) << "not the picked end at 100";
    EXPECT_EQ(pointOf(rule->GetEndNode()), std::pair(100.0, 0.0)) << "the rule keeps its end";
}

// OK on one node picked as both points adds nothing, as a dimension of one
// point measures nothing, and says so instead of seeming to do nothing.
TEST_F(ConstructDialogsTest, DimensionDialogSaysWhyItAddsNothingForOnePoint)
{
    Section& section = *doc_.GetDrawing().GetCurrentSection();
    const auto* rule = dynamic_cast<CLine*>(*section.AddLine3(0, 0, 100, 0, true, 1));
    ASSERT_NE(rule, nullptr);
    dlg::DimensionState state;
    state.StartCommand(dlg::kDimAligned);
    { dlg::CAddMeasureDlg opened(state, doc_); }
    state.first = {rule->GetEndNode(), 0, 100.0, 0.0};
    state.second = state.first;
    dlg::CAddMeasureDlg dialog(state, doc_);
    dialog.show();
    dialog.OkButton()->click();
    EXPECT_EQ(Count<CMeasure>(), 0);
    ASSERT_EQ(prompt_.texts().size(), 1);
    EXPECT_TRUE(prompt_.texts().front().contains(QStringLiteral("same point"))) << prompt_.texts().front().toStdString();
    EXPECT_TRUE(dialog.isVisible()) << "the dialog stays for other points";
}

// An angle about one of its own points has a leg of no direction: the
// dimension showed no angle, a stray piece of arc at most. OK adds nothing
// and says so, and the dialog stays for another point.
TEST_F(ConstructDialogsTest, DimensionDialogSaysWhyItAddsNoAngleAboutOneOfItsPoints)
{
    dlg::DimensionState state;
    state.StartCommand(dlg::kDimAngle);
    dlg::CAddMeasureDlg dialog(state, doc_);
    dialog.show();
    Type(dialog.FirstX(), QStringLiteral("0"));
    Type(dialog.SecondX(), QStringLiteral("120"));
    Type(dialog.CentreX(), QStringLiteral("0")); // the centre on the first point, (0, 0)
    ASSERT_TRUE(dialog.OkButton()->isEnabled());
    dialog.OkButton()->click();
    EXPECT_EQ(Count<CMeasure>(), 0);
    EXPECT_EQ(prompt_.texts(), QStringList{CMeasure::CentreOnPointRefusal()});
    EXPECT_TRUE(dialog.isVisible()) << "the dialog stays for another point";
    Type(dialog.FirstX(), QStringLiteral("-50"));
    dialog.OkButton()->click();
    EXPECT_EQ(Count<CMeasure>(), 1);
}

TEST_F(ConstructDialogsTest, RelativeLineDialogClampsTypesDialsAndDrawsFromThePen)
{
    dlg::CLineCreateDlg dialog(doc_);
    Type(dialog.Angle(), QStringLiteral("270"));
    emit dialog.Angle()->editingFinished();
    EXPECT_EQ(dialog.Angle()->text(), QStringLiteral("-90.000")) << "straight down still";
    // The spin's up arrow turns the direction up by a degree, its down arrow
    // down; spinning up at 180 turns on.
    dialog.Angle()->setText(QStringLiteral("10"));
    dialog.Spin()->stepUp();
    EXPECT_EQ(dialog.Angle()->text(), QStringLiteral("11.000"));
    dialog.Spin()->stepDown();
    dialog.Spin()->stepDown();
    EXPECT_EQ(dialog.Angle()->text(), QStringLiteral(" 9.000")); // "%6.3f"
    dialog.Angle()->setText(QStringLiteral("180"));
    dialog.Spin()->stepUp();
    EXPECT_EQ(dialog.Angle()->text(), QStringLiteral("-179.000")) << "spinning up at 180 turns on";
    dialog.Spin()->stepDown();
    EXPECT_EQ(dialog.Angle()->text(), QStringLiteral("-180.000"));
    const QPoint c = dialog.Dial()->Centre();
    QTest::mouseClick(dialog.Dial(), Qt::LeftButton, {}, c + QPoint(0, 30));
    EXPECT_EQ(dialog.Angle()->text(), QStringLiteral("270.000"));

    dialog.Angle()->setText(QStringLiteral("30"));
    Type(dialog.Length(), QStringLiteral("10"));
    dialog.CreateByDirectionButton()->click();
    EXPECT_EQ(dialog.PenX()->text(), QStringLiteral("   8.660"));
    EXPECT_EQ(dialog.PenY()->text(), QStringLiteral("   5.000"));
    Type(dialog.DX(), QStringLiteral("4"));
    EXPECT_TRUE(dialog.Length()->text().isEmpty()) << "dX clears the length";
    dialog.OffsetX()->setText(QStringLiteral("0"));
    dialog.OffsetY()->setText(QStringLiteral("0"));
    dialog.CreateByOffsetButton()->click();
    EXPECT_EQ(Count<CLine>(), 1);
    EXPECT_EQ(doc_.GetDrawing().Undo().GetUndoCount(), 1);
}

TEST_F(ConstructDialogsTest, RelativeLineDialSetsADirectionThatLeavingTheAngleEditDoesNotClamp)
{
    dlg::CLineCreateDlg dialog(doc_);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.Angle()->setFocus();
    Type(dialog.Angle(), QStringLiteral("100"));
    QTest::mouseClick(dialog.Dial(), Qt::LeftButton, {}, dialog.Dial()->Centre() + QPoint(0, 30));
    EXPECT_EQ(dialog.Angle()->text(), QStringLiteral("270.000"));
    dialog.Length()->setText(QStringLiteral("10"));
    QTest::mouseClick(dialog.CreateByDirectionButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.Angle()->text(), QStringLiteral("270.000")) << "the dial's direction is not clamped";
    EXPECT_NEAR(doc_.Remembered().penX, 0.0, 1e-9);
    EXPECT_NEAR(doc_.Remembered().penY, -10.0, 1e-9) << "the line runs straight down";
}

} // namespace
