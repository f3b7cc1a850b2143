// The properties sheet offscreen: its pages are wired to the values (the
// Line page's fields, spins and refusal, the Arc page's conversion, the
// Element page's bridges and its several-elements and text modes).
#include "dlg/properties/PropertySheet.h"

#include "dlg/properties/ElementPage.h"
#include "dlg/properties/GeometryPages.h"
#include "dlg/properties/PropertiesDriver.h"
#include "document/MorvekDoc.h"
#include "element/BobstAsm.h"
#include "element/ElementTypes.h"
#include "element/Line.h"
#include "options/LanguageTable.h"
#include "platform/Prompt.h"
#include "section/Section.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace dlg;

class PropertySheetTest : public testing::Test {
protected:
    // Runs the sheet for the element (null: several elements, Element page
    // alone); act works on it while it is shown.
    int Run(CElement* element, std::function<void(PropertySheet&)> act)
    {
        PropertySheetRun run{values_};
        run.doc = &doc_;
        run.element = element;
        if (element) {
            run.row = FindPropertyPages(element->GetTypeId());
            values_.common.Fill(*element);
            run.row->fill(values_, *element);
            run.detailPage = true;
        }
        run.elementPage = true;
        return Show(run, std::move(act));
    }
    // Several elements of a group with a page of their own (Bobst, texts).
    int RunGroup(ElementTypeId typeId, const std::vector<CElement*>& elements, std::function<void(PropertySheet&)> act)
    {
        PropertySheetRun run{values_};
        run.doc = &doc_;
        run.row = FindPropertyPages(typeId);
        run.row->fillSeveral(values_, elements);
        run.elementPage = run.row->elementPage;
        run.detailPage = true;
        return Show(run, std::move(act));
    }
    int Show(PropertySheetRun& run, std::function<void(PropertySheet&)> act)
    {
        QTimer::singleShot(0, [act] {
            auto* sheet = qobject_cast<PropertySheet*>(QApplication::activeModalWidget());
            ASSERT_NE(sheet, nullptr);
            act(*sheet);
            if (sheet->isVisible())
                sheet->reject();
        });
        return PropertySheet::Run(run, nullptr);
    }
    Section& S() { return *doc_.GetDrawing().GetCurrentSection(); }

    CMorvekDoc doc_;
    PropertyValues values_;
};

TEST_F(PropertySheetTest, LinePageShowsEditsAndSpinsItsValues)
{
    CElement* line = *S().AddLine3(0, 0, 100, 0, true, 1);
    const int result = Run(line, [](PropertySheet& sheet) {
        auto* page = dynamic_cast<GeometryPage*>(sheet.Detail());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(sheet.Tabs()->count(), 2);
        EXPECT_EQ(page->PointEdit(1, 0)->text(), QStringLiteral("100"));
        EXPECT_EQ(page->ShownEdit(0)->text(), QStringLiteral("100.000"));
        page->SpinButton(0, true)->click();
        EXPECT_EQ(page->ExtensionEdit(0)->text(), QStringLiteral("5"));
        EXPECT_EQ(page->ShownEdit(0)->text(), QStringLiteral("105.000"));
        page->PointEdit(1, 0)->setText(QStringLiteral("150"));
        sheet.accept();
    });
    EXPECT_EQ(result, propend::kOk);
    EXPECT_EQ(values_.line.end.x, 150.0);
    EXPECT_EQ(values_.line.atStart.value, 5.0);
}

TEST_F(PropertySheetTest, EqualLineEndsKeepTheSheetOpen)
{
    CElement* line = *S().AddLine3(0, 0, 100, 0, true, 1);
    platform::ScriptedPrompt prompt{platform::PromptResult::Ok};
    auto guard = platform::installPrompt(prompt);
    const int result = Run(line, [](PropertySheet& sheet) {
        auto* page = dynamic_cast<GeometryPage*>(sheet.Detail());
        page->PointEdit(1, 0)->setText(QStringLiteral("0"));
        sheet.accept();
        EXPECT_TRUE(sheet.isVisible());
    });
    EXPECT_EQ(result, propend::kCancel);
    EXPECT_EQ(prompt.texts().size(), 1);
}

TEST_F(PropertySheetTest, PickAndConversionButtonsEndTheSheetWithTheirCode)
{
    CElement* arc = *S().AddArc3(0, 0, 0, 10, 10, 0, true, 1);
    EXPECT_EQ(Run(arc, [](PropertySheet& s) { static_cast<GeometryPage*>(s.Detail())->PickButton(2)->click(); }),
              propend::kPickArcCentre);
    EXPECT_EQ(Run(arc, [](PropertySheet& s) { s.Detail()->findChild<QPushButton*>("ArcToEllipse")->click(); }),
              propend::kArcToEllipse);
}

TEST_F(PropertySheetTest, ElementPageAddsCustomBridgesAndHonoursItsModes)
{
    CElement* line = *S().AddLine3(0, 0, 100, 0, true, 1);
    (void)Run(line, [](PropertySheet& sheet) {
        ElementPage* page = sheet.Element();
        page->Custom()->click();
        EXPECT_TRUE(page->AddButton()->isEnabled());
        page->AddButton()->click();
        page->AddButton()->click();
        EXPECT_EQ(page->Bridges()->count(), 2);
        page->Bridges()->setCurrentRow(1);
        EXPECT_EQ(page->Distance()->text(), QStringLiteral("21.002"));
        page->Ptg()->setText(QStringLiteral("-5"));
        emit page->Ptg()->editingFinished();
        EXPECT_EQ(page->Ptg()->text(), QStringLiteral("0"));
        sheet.accept();
    });
    EXPECT_EQ(values_.common.bridgeMode, 0);
    EXPECT_EQ(values_.common.bridges.size(), 2u);

    // Several elements with one pointage: the box stays ticked.
    CElement* other = *S().AddLine3(0, 50, 100, 50, true, 1);
    line->SetPtg(23.8);
    other->SetPtg(23.8);
    values_.common.FillSeveral({line, other});
    (void)Run(nullptr, [](PropertySheet& sheet) {
        ElementPage* page = sheet.Element();
        EXPECT_TRUE(page->PtgBox()->isChecked());
        EXPECT_FALSE(page->PtgBox()->isEnabled());
        EXPECT_TRUE(page->AvoidInstances()->isTristate());
        EXPECT_FALSE(page->Custom()->isEnabled());
    });

    // A text's Element page: no bridge control.
    values_.common.Fill(*line);
    values_.common.textMode = true;
    PropertySheetRun run{values_};
    run.elementPage = true;
    run.element = line;
    QTimer::singleShot(0, [] {
        auto* sheet = qobject_cast<PropertySheet*>(QApplication::activeModalWidget());
        ElementPage* page = sheet->Element();
        for (QWidget* w : std::initializer_list<QWidget*>{page->Automatic(), page->Custom(), page->RuleTable(),
                                                           page->Count(), page->Length(), page->AddButton()})
            EXPECT_FALSE(w->isEnabled());
        EXPECT_TRUE(page->LineType()->isEnabled());
        sheet->reject();
    });
    (void)PropertySheet::Run(run, nullptr);
}

// What was typed on the Element page is in the Line page's preview as soon
// as that page is shown: ptg, bridge count and length, and the rule table.
TEST_F(PropertySheetTest, LinePreviewShowsTheElementPageAsLeft)
{
    CElement* line = *S().AddLine3(0, 0, 100, 0, true, 1);
    line->SetAutoBridges(2, 3.0);
    line->SetBridgeMode(BridgeMode::ByCount);
    (void)Run(line, [](PropertySheet& sheet) {
        ElementPage* page = sheet.Element();
        ASSERT_EQ(sheet.Tabs()->currentWidget(), page);
        page->Ptg()->setText(QStringLiteral("23.8"));
        page->Count()->setText(QStringLiteral("4"));
        page->Length()->setText(QStringLiteral("5"));
        sheet.Tabs()->setCurrentWidget(sheet.Detail());
        const CElement* preview = static_cast<GeometryPage*>(sheet.Detail())->PreviewElement();
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(preview->GetPtg(), 23.8);
        EXPECT_EQ(preview->GetAutoCount(), 4);
        EXPECT_EQ(preview->GetAutoWidth(), 5.0);

        sheet.Tabs()->setCurrentWidget(page);
        page->RuleTable()->click();
        sheet.Tabs()->setCurrentWidget(sheet.Detail());
        EXPECT_EQ(preview->GetBridgeMode(), BridgeMode::ByRule);
    });
}

// Several assemblies preview what OK makes of the first selected one: its
// own shape until Change shape is ticked, then the kind chosen; OK gives
// every one that kind.
TEST_F(PropertySheetTest, SeveralBobstAssembliesPreviewTheShapeChosen)
{
    BobstAsmParams params;
    params.SetDefaults();
    std::vector<CElement*> assemblies{*S().AddBobstAt(0, 0, params, true), *S().AddBobstAt(100, 0, params, true)};
    for (CElement* e : assemblies)
        e->SetSelection(1);
    (void)RunGroup(ElementTypeId::BobstAsm, assemblies, [&](PropertySheet& sheet) {
        PropertyPage* page = sheet.Detail();
        ASSERT_NE(page, nullptr);
        const auto outer = [page] {
            const auto* preview = dynamic_cast<const CBobstAsm*>(page->PreviewElement());
            return preview ? preview->GetParams().outerRadius : -1.0;
        };
        EXPECT_EQ(outer(), 12.0) << "the preview shows the assembly as it is";
        page->findChild<QCheckBox*>(QStringLiteral("changeShape"))->click();
        EXPECT_EQ(outer(), 19.0) << "the page starts from Type 1";
        const QList<QRadioButton*> radios = page->findChildren<QRadioButton*>();
        ASSERT_EQ(radios.size(), 3);
        radios[1]->click(); // type 2
        EXPECT_EQ(outer(), 12.0);
        // Made custom they are custom, as one assembly made custom is, not
        // of the type clicked before: each one's page would show that type
        // with its own sizes greyed out.
        radios[2]->click();
        const auto* preview = dynamic_cast<const CBobstAsm*>(page->PreviewElement());
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(preview->GetParams().kind, kBobstCustom);
    });
    EXPECT_EQ(values_.bobst.ForMember(params).kind, kBobstCustom) << "what OK gives each assembly";
}

// Several assemblies take only shape and rotation: the centre row stays
// disabled whatever is ticked; one assembly's centre can be edited.
TEST_F(PropertySheetTest, SeveralBobstAssembliesKeepTheCentreRowDisabled)
{
    BobstAsmParams params;
    params.SetPreset1();
    CElement* first = *S().AddBobstAt(0, 0, params, true);
    CElement* second = *S().AddBobstAt(100, 0, params, true);
    const QString centre = QString::number(propend::kPickBobstCentre);
    const auto centreRow = [&](PropertyPage* page) {
        std::vector<QWidget*> row;
        for (const QString& name : {QStringLiteral("pick%1x"), QStringLiteral("pick%1y"), QStringLiteral("pick%1")})
            row.push_back(page->findChild<QWidget*>(name.arg(centre)));
        for (QLabel* label : page->findChildren<QLabel*>())
            if (label->text() == Translate(857))
                row.push_back(label);
        return row;
    };
    (void)RunGroup(ElementTypeId::BobstAsm, {first, second}, [&](PropertySheet& sheet) {
        PropertyPage* page = sheet.Detail();
        ASSERT_NE(page, nullptr);
        const std::vector<QWidget*> row = centreRow(page);
        ASSERT_EQ(row.size(), 4u);
        auto* rotation = page->findChild<QLineEdit*>(QStringLiteral("rotation"));
        for (const char* box : {"changeShape", "changeRotation", ""}) {
            SCOPED_TRACE(box);
            if (*box)
                page->findChild<QCheckBox*>(QString::fromLatin1(box))->click();
            for (QWidget* w : row)
                EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        }
        EXPECT_TRUE(rotation->isEnabled());
    });
    (void)Run(first, [&](PropertySheet& sheet) {
        for (QWidget* w : centreRow(sheet.Detail()))
            EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    });
}

// Typed into the automatic bridge count or length, then the other field is
// entered: a negative value reads 0 (it could not be read back from a
// drawing), the "differs" -1 of several elements stays and leaves each
// element's own value.
TEST_F(PropertySheetTest, NegativeBridgeCountOrLengthBecomesZeroOnLeavingTheField)
{
    CElement* line = *S().AddLine3(0, 0, 100, 0, true, 1);
    CElement* other = *S().AddLine3(0, 50, 100, 50, true, 1);
    line->SetAutoBridges(3, 2.0);
    other->SetAutoBridges(5, 4.0);
    struct Case {
        bool length;
        bool several;
        const char* typed;
        const char* shown;
        double stored;
    };
    const Case cases[] = {
        {false, false, "-3", "0", 0},
        {false, false, "-1", "0", 0},
        {false, false, "4", "4", 4},
        {false, true, "-5", "0", 0},
        {false, true, "-1", "-1", -1},
        {true, false, "-1", "0", 0},
        {true, false, "2.5", "2.5", 2.5},
        {true, true, "-0.5", "0", 0},
        {true, true, "-1", "-1", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.length ? " length" : " count") + (c.several ? " several" : " one"));
        if (c.several)
            values_.common.FillSeveral({line, other});
        QString shown;
        (void)Run(c.several ? nullptr : line, [&](PropertySheet& sheet) {
            ElementPage* page = sheet.Element();
            sheet.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
            QLineEdit* field = c.length ? page->Length() : page->Count();
            field->setFocus();
            field->selectAll();
            QTest::keyClicks(field, QString::fromLatin1(c.typed));
            (c.length ? page->Count() : page->Length())->setFocus();
            shown = field->text();
            sheet.accept();
        });
        EXPECT_EQ(shown, QString::fromLatin1(c.shown));
        EXPECT_EQ(c.length ? values_.common.bridgeLength : values_.common.autoCount, c.stored);
    }
    // The several elements' "differs" keeps each one's count and length.
    ASSERT_EQ(values_.common.autoCount, ElementValues::kDiffers);
    values_.common.ruleState = 0;
    values_.common.ApplySeveral(*line);
    values_.common.ApplySeveral(*other);
    EXPECT_EQ(line->GetAutoCount(), 3);
    EXPECT_EQ(other->GetAutoCount(), 5);
    EXPECT_EQ(line->GetAutoWidth(), 2.0);
    EXPECT_EQ(other->GetAutoWidth(), 4.0);
}

// The real sheet behind the properties driver: an extension typed on the
// Line page is still there when the sheet comes back after a point was
// picked, and OK extends the line by it. It came back as 0, so OK moved the
// picked end and dropped the extension without a word.
TEST_F(PropertySheetTest, AnExtensionIsKeptThroughAPointPick)
{
    struct SheetHost : PropertiesHost {
        std::function<int(PropertySheetRun&, std::function<void(PropertySheet&)>)> show;
        std::vector<std::function<void(PropertySheet&)>> acts;
        int RunSheet(PropertySheetRun& run) override
        {
            std::function<void(PropertySheet&)> act = acts.front();
            acts.erase(acts.begin());
            return show(run, std::move(act));
        }
        void ArmPick(int) override {}
        void EditDieBoard() override {}
    } host;
    host.show = [this](PropertySheetRun& run, std::function<void(PropertySheet&)> act) {
        return Show(run, std::move(act));
    };
    CElement* line = *S().AddLine3(0, 0, 100, 0, true, 1);
    PropertiesDriver driver(doc_, nullptr, host);
    host.acts.push_back([](PropertySheet& sheet) {
        auto* page = static_cast<GeometryPage*>(sheet.Detail());
        sheet.Tabs()->setCurrentWidget(page);
        page->SpinButton(0, true)->click();
        page->PickButton(1)->click();
    });
    QString shown;
    host.acts.push_back([&](PropertySheet& sheet) {
        shown = static_cast<GeometryPage*>(sheet.Detail())->ExtensionEdit(0)->text();
        sheet.accept();
    });
    doc_.SetEditElement(line);
    driver.EditProperties(0);
    driver.EditProperties(propend::kPickLineEnd, 150, 0, -1, 0);
    EXPECT_EQ(shown, QStringLiteral("5"));
    auto* now = static_cast<CLine*>(S().GetElement(0));
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(S().Point(now->GetStartNode()).x, -5.0);
    EXPECT_EQ(S().Point(now->GetEndNode()).x, 150.0);
}

} // namespace

namespace {

// A number field left empty or unfinished on any page: OK says "Please
// enter a number.", shows that page with the field focused and stays open;
// it used to take the field as 0, so an arc's centre Y cleared to type a new
// one moved the centre to 0 without a word. The custom bridges' distance and
// length stand empty while no bridge is chosen and do not stop OK.
TEST_F(PropertySheetTest, OkRefusesANumberFieldLeftEmpty)
{
    CElement* arc = *S().AddArc3(150, 25, 130, 25, 170, 25, true, 1);
    arc->SetBridgeMode(BridgeMode::ByCount); // the count and length fields open
    struct Case {
        const char* name;
        std::function<QLineEdit*(PropertySheet&)> field; // null: custom bridges, none chosen
        const char* typed;
    };
    const auto geometry = [](int point, int axis) {
        return [point, axis](PropertySheet& s) {
            return static_cast<GeometryPage*>(s.Detail())->PointEdit(point, axis);
        };
    };
    const Case cases[] = {
        {"centre y cleared", geometry(2, 1), ""},
        {"start x unfinished", geometry(0, 0), "-"},
        {"extension cleared", [](PropertySheet& s) { return static_cast<GeometryPage*>(s.Detail())->ExtensionEdit(1); },
         ""},
        {"ptg cleared", [](PropertySheet& s) { return s.Element()->Ptg(); }, "."},
        {"bridge count cleared", [](PropertySheet& s) { return s.Element()->Count(); }, ""},
        {"custom bridges, none chosen", nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::ScriptedPrompt prompt{platform::PromptResult::Ok};
        auto guard = platform::installPrompt(prompt);
        QWidget* shownPage = nullptr;
        bool open = false;
        const int result = Run(arc, [&](PropertySheet& sheet) {
            if (c.field) {
                // Typed on the other tab than the field's.
                QLineEdit* field = c.field(sheet);
                sheet.Tabs()->setCurrentIndex(sheet.Element()->isAncestorOf(field) ? 1 : 0);
                field->setText(QString::fromLatin1(c.typed));
            } else {
                sheet.Element()->Custom()->click();
            }
            sheet.accept();
            open = sheet.isVisible();
            shownPage = sheet.Tabs()->currentWidget();
            if (c.field) {
                EXPECT_TRUE(shownPage->isAncestorOf(c.field(sheet)));
            }
        });
        if (!c.field) {
            EXPECT_EQ(result, propend::kOk);
            EXPECT_TRUE(prompt.texts().empty());
            continue;
        }
        EXPECT_TRUE(open);
        EXPECT_EQ(result, propend::kCancel);
        ASSERT_EQ(prompt.texts().size(), 1);
        EXPECT_EQ(prompt.texts().front(), Translate(344));
    }
}

} // namespace
