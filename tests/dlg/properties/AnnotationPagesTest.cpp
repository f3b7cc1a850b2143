// The Cuir, Bobst assembly, Dimension and Text pages offscreen in the real
// sheet (their controls wired to the values), OK without a change through
// the driver, and the new text of Construct > Basic > Text with its pick.
#include "dlg/properties/AnnotationPages.h"
#include "dlg/properties/NewTextDriver.h"
#include "dlg/properties/PropertiesDriver.h"
#include "dlg/properties/PropertySheet.h"

#include "document/MorvekDoc.h"
#include "element/BobstAsm.h"
#include "element/Line.h"
#include "element/Measure.h"
#include "element/NodeTable.h"
#include "element/Text.h"
#include "options/LanguageTable.h"
#include "platform/Prompt.h"
#include "section/Section.h"
#include "section/UndoManager.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace dlg;

class AnnotationPagesTest : public testing::Test {
protected:
    int Run(CElement* element, std::function<void(PropertySheet&)> act)
    {
        PropertySheetRun run{values_};
        run.doc = &doc_;
        run.element = element;
        run.row = FindPropertyPages(element->GetTypeId());
        values_.common.Fill(*element);
        run.row->fill(values_, *element);
        run.elementPage = run.row->elementPage;
        run.detailPage = true;
        QTimer::singleShot(0, [act] {
            auto* sheet = qobject_cast<PropertySheet*>(QApplication::activeModalWidget());
            ASSERT_NE(sheet, nullptr);
            act(*sheet);
            if (sheet->isVisible())
                sheet->reject();
        });
        return PropertySheet::Run(run, nullptr);
    }
    static void Type(QLineEdit* edit, const QString& text)
    {
        edit->setText(text);
        emit edit->textEdited(text);
    }
    // The i-th line edit of the page in layout order.
    static QLineEdit* Edit(PropertySheet& s, int i) { return s.Detail()->findChildren<QLineEdit*>().at(i); }
    Section& S() { return *doc_.GetDrawing().GetCurrentSection(); }

    CMorvekDoc doc_;
    PropertyValues values_;
};

TEST_F(AnnotationPagesTest, CuirPageOffersItsOwnRadius)
{
    CElement* cuir = *S().AddCuirAt(10, 10, 25.0, 0.0, 10.0, true);
    const int result = Run(cuir, [](PropertySheet& s) {
        auto* radius = s.Detail()->findChild<QComboBox*>("radius");
        ASSERT_EQ(radius->count(), 4);
        EXPECT_EQ(radius->currentText(), "25.00");
        Type(Edit(s, 3), "-90"); // centre x, y, wing, angle
        s.accept();
    });
    EXPECT_EQ(result, propend::kOk);
    EXPECT_EQ(values_.cuir.radius, 25.0);
    EXPECT_DOUBLE_EQ(values_.cuir.Radians(), 3.0 * 3.141592653589793 / 2.0);
}

// A wing length below 0 drew the wings back into the cuir's circle, rules
// cut inside its hole: OK refuses it and the sheet stays; 0 is taken.
TEST_F(AnnotationPagesTest, CuirWingsBelowZeroAreRefused)
{
    platform::ScriptedPrompt prompt{platform::PromptResult::Ok};
    auto guard = platform::installPrompt(prompt);
    CElement* cuir = *S().AddCuirAt(10, 10, 21.0, 0.0, 10.0, true);
    const int result = Run(cuir, [](PropertySheet& s) {
        QLineEdit* wing = Edit(s, 2); // centre x, y, wing, angle
        ASSERT_EQ(wing->text(), "10.000");
        Type(wing, "-5");
        s.accept();
        EXPECT_TRUE(s.isVisible());
        Type(wing, "0");
        s.accept();
    });
    EXPECT_EQ(result, propend::kOk);
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_TRUE(prompt.texts().front().startsWith(QStringLiteral("The wing length is below 0")));
    EXPECT_EQ(values_.cuir.wing.Value(), 0.0);
}

TEST_F(AnnotationPagesTest, BobstRadiosSetThePresetAndTheEdits)
{
    BobstAsmParams p;
    p.SetPreset1();
    CElement* assembly = *S().AddBobstAt(0, 0, p, true);
    (void)Run(assembly, [](PropertySheet& s) {
        const auto radios = s.Detail()->findChildren<QRadioButton*>();
        EXPECT_TRUE(radios[0]->isChecked());
        EXPECT_FALSE(Edit(s, 2)->isEnabled()); // the opening angle, kind 1
        radios[1]->click();
        EXPECT_EQ(Edit(s, 3)->text(), "12.000");
        EXPECT_EQ(Edit(s, 4)->text(), "12.000");
        radios[2]->click();
        EXPECT_TRUE(Edit(s, 2)->isEnabled());
    });
    EXPECT_EQ(values_.bobst.kind, kBobstCustom);
    EXPECT_EQ(values_.bobst.record.kind, 2);
}

TEST_F(AnnotationPagesTest, DimensionKindFromTheItemDataAndTheValueFromThePoints)
{
    CElement* dimension = *S().AddMeasureXY(1203, 5, 10, 0, 0, 30, 40, 0, 0, true);
    (void)Run(dimension, [](PropertySheet& s) {
        auto* kind = s.Detail()->findChild<QComboBox*>("kind");
        auto* value = s.Detail()->findChild<QLineEdit*>("value");
        ASSERT_EQ(kind->count(), 3);
        EXPECT_EQ(kind->currentData().toInt(), 1203);
        EXPECT_EQ(value->text(), "50.000");
        kind->setCurrentIndex(0);
        emit kind->activated(0);
        EXPECT_EQ(value->text(), "30.000"); // the horizontal length at once, as the preview shows it
        Type(Edit(s, 2), "12"); // the second point's x
        EXPECT_EQ(value->text(), "12.000");
        EXPECT_FALSE(Edit(s, 4)->isEnabled()); // the centre: angles only
        s.accept();
    });
    EXPECT_EQ(values_.dimension.kind, 1201);
}

TEST_F(AnnotationPagesTest, DimensionFlagTickedBeforeAKindChangeIsKept)
{
    CElement* dimension = *S().AddMeasureXY(1203, 5, 10, 0, 0, 30, 40, 0, 0, true);
    (void)Run(dimension, [](PropertySheet& s) {
        auto* kind = s.Detail()->findChild<QComboBox*>("kind");
        auto* flag = s.Detail()->findChild<QCheckBox*>();
        ASSERT_NE(flag, nullptr);
        ASSERT_TRUE(flag->isChecked()) << "a new dimension is not repeated with a layout";
        flag->click();
        kind->setCurrentIndex(1);
        emit kind->activated(1);
        EXPECT_FALSE(flag->isChecked());
        s.accept();
    });
    EXPECT_EQ(values_.dimension.kind, 1202);
    EXPECT_EQ(values_.dimension.avoidInstances, 0);
}

// A text size of 0 would make the value vanish, and the second point typed
// onto the first measures nothing: OK refuses each, and the sheet stays.
TEST_F(AnnotationPagesTest, DimensionTextOfNoWidthAndOnePointAreRefused)
{
    platform::ScriptedPrompt prompt{platform::PromptResult::Ok, platform::PromptResult::Ok};
    auto guard = platform::installPrompt(prompt);
    CElement* dimension = *S().AddMeasureXY(1203, 5, 10, 0, 0, 30, 40, 0, 0, true);
    (void)Run(dimension, [](PropertySheet& s) {
        QLineEdit* width = Edit(s, 9); // after the four points and the value
        ASSERT_EQ(width->text(), "15");
        Type(width, "0");
        s.accept();
        EXPECT_TRUE(s.isVisible());
        Type(width, "6");
        Type(Edit(s, 2), "0"); // the second point onto the first, (0, 0)
        Type(Edit(s, 3), "0");
        s.accept();
        EXPECT_TRUE(s.isVisible());
        Type(Edit(s, 3), "40");
        s.accept();
    });
    EXPECT_EQ(prompt.texts().size(), 2);
    EXPECT_EQ(values_.dimension.charWidth, 6);
}

// The centre of an angle typed onto its first point leaves that leg
// without a direction, and the angle would not be shown: OK refuses it, the
// sheet stays, and a centre apart from both points is taken.
TEST_F(AnnotationPagesTest, DimensionAngleAboutOneOfItsPointsIsRefused)
{
    platform::ScriptedPrompt prompt{platform::PromptResult::Ok};
    auto guard = platform::installPrompt(prompt);
    const int c = doc_.GetDrawing().Nodes().AddPoint(0, 0, true);
    const int p1 = doc_.GetDrawing().Nodes().AddPoint(50, 0, true);
    const int p2 = doc_.GetDrawing().Nodes().AddPoint(0, 50, true);
    const int l = doc_.GetDrawing().Nodes().AddPoint(30, 30, true);
    CElement* angle = *S().AddMeasurePt1(1204, l, p1, p2, c, {0, 0, 0}, 15, 12);
    (void)Run(angle, [](PropertySheet& s) {
        QLineEdit* centreX = Edit(s, 4); // after the first and second point
        QLineEdit* centreY = Edit(s, 5);
        ASSERT_TRUE(centreX->isEnabled());
        Type(centreX, "50");
        s.accept();
        EXPECT_TRUE(s.isVisible());
        Type(centreY, "-10");
        s.accept();
    });
    EXPECT_EQ(prompt.texts(), QStringList{CMeasure::CentreOnPointRefusal()});
    EXPECT_EQ(values_.dimension.centre.y.Value(), -10.0);
}

class ScriptedHost : public PropertiesHost {
public:
    std::vector<int> answers;
    std::vector<int> armed;
    int runs = 0;
    int RunSheet(PropertySheetRun&) override { return answers.at(static_cast<size_t>(runs++)); }
    void ArmPick(int code) override { armed.push_back(code); }
    void EditDieBoard() override {}
};

TEST_F(AnnotationPagesTest, OkWithoutChangeOpensNoStep)
{
    BobstAsmParams p;
    p.SetDefaults();
    const platform::LogFont font{};
    CElement* elements[] = {*S().AddCuirAt(10.0004, 10, 25.0, 0.3, 10.0, true), *S().AddBobstAt(50, 0, p, true),
                            *S().AddMeasureXY(1204, 5, 10, 10, 0, 0, 10, 0, 0, true),
                            *S().AddText2(0, 30, 10, 33, 8, "abc", font, 0, 1401, 1)};
    ScriptedHost host;
    host.answers.assign(4, propend::kOk);
    PropertiesDriver driver(doc_, nullptr, host);
    for (CElement* e : elements) {
        doc_.SetEditElement(e);
        driver.EditProperties(0);
    }
    EXPECT_EQ(host.runs, 4);
    EXPECT_EQ(doc_.GetDrawing().Undo().GetUndoCount(), 0);
}

// Split takes what the page shows: a cuir turned to 90 degrees on its page
// and split came apart with its wings lying as before the turn, though the
// preview showed them upright. A field that OK would refuse keeps the sheet
// open for Split as well.
TEST_F(AnnotationPagesTest, SplitTakesTheValuesThePageShows)
{
    CElement* cuir = *S().AddCuirAt(0, 0, 21.0, 0.0, 10.0, true);
    struct TurningHost : ScriptedHost {
        int RunSheet(PropertySheetRun& run) override
        {
            run.values.cuir.angle.SetText(QStringLiteral("90"));
            return propend::kSplitUp;
        }
    } host;
    PropertiesDriver driver(doc_, nullptr, host);
    doc_.SetEditElement(cuir);
    driver.EditProperties(0);
    int wings = 0;
    for (CElement* e : S()) {
        if (auto* line = dynamic_cast<CLine*>(e)) {
            ++wings;
            EXPECT_NEAR(S().Point(line->GetStartNode()).x, 0.0, 1e-3);
            EXPECT_NEAR(S().Point(line->GetEndNode()).x, 0.0, 1e-3);
            EXPECT_NEAR(std::abs(S().Point(line->GetStartNode()).y - S().Point(line->GetEndNode()).y), 10.0, 1e-3);
        }
    }
    EXPECT_EQ(wings, 2);
    EXPECT_EQ(doc_.GetDrawing().Undo().GetUndoCount(), 1) << "turn and split are one step";

    platform::ScriptedPrompt prompt{platform::PromptResult::Ok};
    auto guard = platform::installPrompt(prompt);
    CElement* other = *S().AddCuirAt(100, 0, 21.0, 0.0, 10.0, true);
    const int result = Run(other, [](PropertySheet& s) {
        Type(Edit(s, 0), QString()); // the centre's x left empty
        const auto buttons = s.Detail()->findChildren<QPushButton*>();
        const auto split = std::find_if(buttons.begin(), buttons.end(),
                                        [](QPushButton* b) { return b->text() == Translate(kTextSplit); });
        ASSERT_NE(split, buttons.end());
        (*split)->click();
        EXPECT_TRUE(s.isVisible());
    });
    EXPECT_EQ(result, propend::kCancel);
    EXPECT_EQ(prompt.texts().size(), 1);
}

// Properties of a text, "..." beside the position, a point picked, OK: the
// text stands at the picked point, upright and of its size, whether or not
// the height was typed before the pick.
TEST_F(AnnotationPagesTest, TextMovesWholeToThePositionPickedFromItsPage)
{
    const platform::LogFont font{};
    for (const QString& height : {QString(), QStringLiteral("15")}) {
        SCOPED_TRACE(height.toStdString());
        CElement* text = *S().AddText2(0, 30, 10, 0, 8, "abc", font, 0, 1401, 1);
        const int slot = S().GetIdx(text);
        ScriptedHost host;
        host.answers = {propend::kPickTextBase, propend::kOk};
        PropertiesDriver driver(doc_, nullptr, host);
        doc_.SetEditElement(text);
        driver.EditProperties(0);
        if (!height.isEmpty())
            driver.Values().text.height.SetText(height);
        driver.EditProperties(propend::kPickTextBase, 100, 50, -1, 0);
        ASSERT_EQ(host.runs, 2);
        auto* moved = dynamic_cast<CText*>(S().GetElement(slot));
        ASSERT_NE(moved, nullptr);
        NodeTable& nodes = doc_.GetDrawing().Nodes();
        nodes.SetCacheValid(false);
        const double h = height.isEmpty() ? 10.0 : 15.0;
        CNodePoint* base = nodes.GetNode(moved->GetBaseNode());
        CNodePoint* up = nodes.GetNode(moved->GetHeightNode());
        CNodePoint* end = nodes.GetNode(moved->GetEndNode());
        EXPECT_NEAR(base->GetX(), 100.0, 1e-9);
        EXPECT_NEAR(base->GetY(), 50.0, 1e-9);
        EXPECT_NEAR(up->GetX(), 100.0, 1e-9);
        EXPECT_NEAR(up->GetY(), 50.0 + h, 1e-9);
        EXPECT_NEAR(end->GetX(), 124.0, 1e-9);
        EXPECT_NEAR(end->GetY(), 50.0, 1e-9);
    }
}

TEST_F(AnnotationPagesTest, NewTextComesBackFromItsPickAndIsAddedInOneStep)
{
    ScriptedHost host;
    host.answers = {propend::kPickTextBase, propend::kOk};
    NewTextDriver newText(doc_, nullptr, host);
    EXPECT_FALSE(newText.Run(0));
    EXPECT_EQ(host.armed, std::vector<int>{propend::kPickTextBase});
    newText.Values().text.text = "Lid";
    EXPECT_TRUE(newText.Run(propend::kPickTextBase, PickedPoint{7, 8, -1, 0}));
    ASSERT_EQ(doc_.GetDrawing().Undo().GetUndoCount(), 1);
    EXPECT_EQ(doc_.GetDrawing().Undo().NextUndo()->title, NewTextDriver::kTextUndoTitle);
    EXPECT_TRUE(doc_.IsModified());
    auto* text = dynamic_cast<CText*>(S().GetElement(S().GetSlotsInUse() - 1));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetText(), "Lid");
    doc_.GetDrawing().Nodes().SetCacheValid(false);
    EXPECT_EQ(doc_.GetDrawing().Nodes().GetNode(text->GetBaseNode())->GetX(), 7.0);
}

TEST_F(AnnotationPagesTest, NewTextPageRunsAloneAndPreviewsOutsideTheDrawing)
{
    platform::ScriptedPrompt prompt{platform::PromptResult::Ok};
    auto guard = platform::installPrompt(prompt);
    ScriptedHost unused;
    NewTextDriver newText(doc_, nullptr, unused);
    newText.Values().text = TextFields::ForNewText();
    PropertySheetRun run{newText.Values()};
    run.doc = &doc_;
    run.row = FindPropertyPages(ElementTypeId::Text);
    run.detailPage = true;
    QTimer::singleShot(0, [this] {
        auto* s = qobject_cast<PropertySheet*>(QApplication::activeModalWidget());
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->Element(), nullptr);
        EXPECT_NE(s->Detail()->PreviewElement(), nullptr);
        EXPECT_EQ(doc_.GetDrawing().GetCurrentSection()->GetSlotsInUse(), 0) << "the preview's text is not the drawing's";
        s->accept(); // no characters: refused, the sheet stays
        EXPECT_TRUE(s->isVisible());
        s->findChild<QLineEdit*>("text")->setText("A");
        s->accept();
    });
    EXPECT_EQ(PropertySheet::Run(run, nullptr), propend::kOk);
}

} // namespace
