// The element properties driver headless, against a drawing and a scripted
// sheet: OK without changes leaves every element (and the saved file) as it
// was, edits land in one undo step, picks reopen the sheet with the point,
// conversions, refusals, and several elements at once.
#include "dlg/properties/PropertiesDriver.h"

#include "forms/properties/WorkingCopy.h"
#include "document/MorvekDoc.h"
#include "element/Arc.h"
#include "element/BobstAsm.h"
#include "element/ElementTypes.h"
#include "element/Ellipse.h"
#include "element/Line.h"
#include "element/NodePoint.h"
#include "element/Text.h"
#include "platform/DrawingObjects.h"
#include "platform/Prompt.h"
#include "section/Section.h"
#include "section/UndoManager.h"

#include <QFile>

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <numbers>

namespace {

using namespace dlg;

// A sheet answered by a function; the picks and die-board runs it saw.
class ScriptedHost : public PropertiesHost {
public:
    // The default answer closes every sheet with OK; tests that need another outcome replace it
    // before the edit.
    std::function<int(PropertySheetRun&)> answer = [](PropertySheetRun&) { return propend::kOk; };
    // Counts calls to RunSheet, so a test can tell whether the driver opened a sheet at all.
    int sheets = 0;
    // Holds the codes handed to ArmPick in the order they came, so a test can compare the whole
    // sequence.
    std::vector<int> picks;
    int dieBoards = 0;
    int repaints = 0;
    // Holds detailActive from the most recent sheet, so it can be checked after the driver has
    // returned.
    bool lastDetailActive = false;

    // The count and the detailActive copy are taken before the scripted answer runs, so both are
    // recorded even when the answer edits the run's values.
    int RunSheet(PropertySheetRun& run) override
    {
        ++sheets;
        lastDetailActive = run.detailActive;
        return answer(run);
    }
    void ArmPick(int code) override { picks.push_back(code); }
    void EditDieBoard() override { ++dieBoards; }
    void Repaint() override { ++repaints; }
};

// Drives a PropertiesDriver against one document and the scripted host; each test builds its own
// drawing in the current section.
class PropertiesDriverTest : public testing::Test {
protected:
    Section& S() { return *doc_.GetDrawing().GetCurrentSection(); }
    // Turns the iterator an Add call returns into the element, or null when the section returned
    // end() and no element was added.
    CElement* Add(ElementIterator it) { return it == S().end() ? nullptr : *it; }
    // Clears the undo history and the modified flag, so later checks see only the undo steps and
    // modification the driver causes.
    void Settle()
    {
        doc_.GetDrawing().Undo().Reset();
        doc_.SetModifiedFlag(false);
    }
    // Installs the answer, then starts a fresh edit of e with code 0; the nonzero codes are pick
    // codes that re-enter an edit already under way.
    void Edit(CElement* e, std::function<int(PropertySheetRun&)> answer)
    {
        host_.answer = std::move(answer);
        doc_.SetEditElement(e);
        driver_.EditProperties(0);
    }
    // Reads the coordinate of a node index in the current section.
    die::coord P(int node) { return S().Point(node); }
    int Count(ElementTypeId type)
    {
        int n = 0;
        // The comparison adds 1 for each matching element and 0 otherwise.
        for (CElement* e : S())
            n += e->GetTypeId() == type;
        return n;
    }

    CMorvekDoc doc_;
    ScriptedHost host_;
    // Declared after doc_ and host_, so it is built after both of the objects it is handed.
    PropertiesDriver driver_{doc_, nullptr, host_};
};

// Shown values are rounded toward plus infinity to the thousandth: 12.0004 shows 12.001 and
// -1.0004 shows -1.0. A value already on the grid stays put, 12.0 included. The last case checks
// that the floating-point sum 0.001 + 21.0 + 0.001 shows 21.002 and not 21.003.
TEST(PropertyRules, ValuesAreShownRoundedUpToTheNextThousandth)
{
    const struct {
        double v, shown;
    } cases[] = {{12.0000001, 12.001}, {12.0004, 12.001}, {12.0, 12.0}, {15.70796, 15.708}, {-1.0004, -1.0}, {0.001 + 21.0 + 0.001, 21.002}};
    for (auto c : cases)
        EXPECT_DOUBLE_EQ(RoundUpThousandth(c.v), c.shown) << c.v;
    // A PagePoint shows the rounded value, but until Set changes it, Applied gives back the
    // element's exact coordinate.
    PagePoint p;
    p.Fill({12.0000001, 3.0});
    EXPECT_EQ(p.x, 12.001);
    EXPECT_FALSE(p.Changed());
    EXPECT_EQ(p.Applied().x, 12.0000001) << "an untouched coordinate keeps the element's";
    p.Set(12.5, 3.0);
    EXPECT_TRUE(p.Changed());
    EXPECT_EQ(p.Applied().x, 12.5);
}

// Each click moves the value by 5 and the result is clamped to ±1000: 995 + 5 gives 1000, 1000
// stays 1000, and -998 - 5 gives -1000 through the clamp rather than -1003.
TEST(PropertyRules, ExtensionSpinsMoveByFiveWithinTheLimit)
{
    const struct {
        double from;
        int clicks;
        double to;
    } cases[] = {{995, 1, 1000}, {1000, 1, 1000}, {0, -1, -5}, {-5, 1, 0}, {-998, -1, -1000}};
    for (auto c : cases) {
        Extension e{c.from};
        e.Spin(c.clicks);
        EXPECT_EQ(e.value, c.to) << c.from << " " << c.clicks;
    }
}

// A line from (0,0) to (0,10) has an angle of 90; a zero-length line has length 0 and angle 0.
TEST(PropertyRules, LineAndArcDerivedValues)
{
    LinePageValues line;
    line.start.Set(0, 0);
    line.end.Set(0, 10);
    EXPECT_EQ(line.AngleDegrees(), 90.0);
    line.end.Set(0, 0);
    EXPECT_EQ(line.Length(), 0.0);
    EXPECT_EQ(line.AngleDegrees(), 0.0);

    // Every case has radius 10 about (0,0). Going from (0,10) to (10,0) is a quarter, 15.708; the
    // reverse is three quarters, 47.124. Equal ends give the full circle, 62.832. An extension of
    // 5 adds 5 to a partial arc (20.708) but leaves the full circle unchanged.
    const struct {
        die::coord s, e;
        double ext;
        double length;
    } arcs[] = {{{0, 10}, {10, 0}, 0, 15.708},
                {{10, 0}, {0, 10}, 0, 47.124},
                {{0, 10}, {0, 10}, 0, 62.832},
                {{0, 10}, {0, 10}, 5, 62.832},
                {{0, 10}, {10, 0}, 5, 20.708}};
    for (auto c : arcs) {
        ArcPageValues a;
        a.start.Set(c.s.x, c.s.y);
        a.end.Set(c.e.x, c.e.y);
        a.centre.Set(0, 0);
        a.atStart.value = c.ext;
        // The radius is derived from the centre and the start, so UpdateRadius must run before
        // Length is read.
        a.UpdateRadius();
        EXPECT_EQ(a.radius, 10.0);
        EXPECT_DOUBLE_EQ(a.Length(), c.length) << c.s.x << "," << c.s.y << " ext " << c.ext;
    }

    // The minor point lies radius2 from the centre at the ellipse angle plus 90: 350 + 90 = 440,
    // which is 80 degrees.
    EllipsePageValues e;
    e.centre.Set(0, 0);
    e.angle = 350;
    e.radius2 = 5;
    const die::coord n = e.MinorPoint();
    EXPECT_NEAR(std::hypot(n.x, n.y), 5.0, 1e-9);
    EXPECT_NEAR(std::atan2(n.y, n.x) * 180 / std::numbers::pi, 80.0, 1e-9);
}

// The first bridge sits at 0.001 with width 21. Each further bridge starts at the previous
// position plus its width plus 0.001, so the second is at 21.002. Adding stops at
// BridgeList::MaxCount entries.
TEST(ElementPageRules, CustomBridgesAddUpToAHundredAndDeleteClearsTheCurrentEntry)
{
    ElementValues v;
    ASSERT_TRUE(v.AddBridge());
    EXPECT_EQ(v.bridges[0].position, 0.001);
    EXPECT_EQ(v.bridges[0].width, 21.0);
    ASSERT_TRUE(v.AddBridge());
    EXPECT_DOUBLE_EQ(v.bridges[1].position, 0.001 + 21.0 + 0.001);
    EXPECT_EQ(v.bridges[1].width, 21.0);
    while (static_cast<int>(v.bridges.size()) < BridgeList::MaxCount)
        ASSERT_TRUE(v.AddBridge());
    EXPECT_FALSE(v.AddBridge()) << "the 101st is not added";
    EXPECT_EQ(static_cast<int>(v.bridges.size()), BridgeList::MaxCount);

    double d = 0, w = 0;
    // Selecting entry 5 makes it current, so StoreCurrent would write into it.
    v.Select(5, d, w);
    // Copied before the delete, because the later entries shift down by one and the former entry 6
    // becomes entry 5.
    const Bridge sixth = v.bridges[6];
    v.DeleteBridge(5);
    v.StoreCurrent(1.0, 2.0); // leaving a field after the delete
    EXPECT_EQ(v.bridges[5].position, sixth.position) << "no other bridge is written";
    EXPECT_EQ(v.bridges[5].width, sixth.width);
    // After the delete no entry is current, so the StoreCurrent call changed nothing.
    EXPECT_EQ(v.current, -1);
}

// The coordinates and the ptg lie off the thousandth grid, so an OK that wrote back the rounded
// shown values would alter the saved bytes.
TEST_F(PropertiesDriverTest, OkWithoutChangesLeavesEveryElementAsItWas)
{
    (void)Add(S().AddLine3(0.0000001, 12.0004, 100.3333333, 7.77777, true, 1));
    (void)Add(S().AddArc3(50.0004, 50, 60.0001, 50.0003, 50.0004, 60.12345, true, 2));
    (void)Add(S().AddEllipse4(200, 200, 230, 200, 200, 215, 230, 200, 200, 215, true, 1));
    (void)Add(S().AddSpline1(0, 100, 33.3333, 120.1111, 66.6666, 100, true, 1));
    for (CElement* e : S())
        e->SetPtg(23.8000000001);
    Settle();
    // The serialized drawing is compared byte for byte before and after the edits.
    const QByteArray before = doc_.WriteDrawing();
    for (CElement* e : S())
        Edit(e, [](PropertySheetRun&) { return propend::kOk; });
    EXPECT_EQ(host_.sheets, 4);
    EXPECT_EQ(doc_.WriteDrawing(), before);
    EXPECT_FALSE((doc_.GetDrawing().Undo().GetUndoCount() > 0)) << "an unchanged OK opens no step";
    EXPECT_FALSE(doc_.IsModified());
}

// Each fixture drawing is loaded and every element is edited with the host's default OK answer;
// the file written afterwards must match the one written before.
TEST_F(PropertiesDriverTest, RoundTripOverTheDrawingFixturesIsByteForByte)
{
    for (const char* name : {"box_die.n", "export/small.n", "view/rectangle.n"}) {
        QFile f(QStringLiteral(MORVEK_TEST_DATA_DIR "/") + QString::fromLatin1(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name;
        CMorvekDoc doc;
        QString error;
        ASSERT_TRUE(doc.LoadFile(QString::fromLatin1(name), f.readAll(), &error)) << error.toStdString();
        const QByteArray before = doc.WriteDrawing();
        ScriptedHost host;
        PropertiesDriver driver(doc, nullptr, host);
        // The pointers are gathered first, so the edit loop walks a fixed list rather than the
        // section that the edits work on.
        std::vector<CElement*> elements;
        for (CElement* e : *doc.GetDrawing().GetCurrentSection())
            elements.push_back(e);
        for (CElement* e : elements) {
            doc.SetEditElement(e);
            driver.EditProperties(0);
        }
        EXPECT_EQ(doc.WriteDrawing(), before) << name;
    }
}

// Moving the end from 100 to 150 must land in the element, mark the document modified, repaint
// once, and be taken back by a single Undo.
TEST_F(PropertiesDriverTest, ChangedLineEndIsAppliedInOneUndoStep)
{
    auto* line = static_cast<CLine*>(Add(S().AddLine3(0, 0, 100, 0, true, 1)));
    Settle();
    Edit(line, [](PropertySheetRun& run) {
        run.values.line.end.Set(150, 0);
        return propend::kOk;
    });
    // The element is read again from slot 0 rather than through the pointer held before the edit.
    auto* now = static_cast<CLine*>(S().GetElement(0));
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(P(now->GetEndNode()).x, 150.0);
    EXPECT_TRUE(doc_.IsModified());
    EXPECT_EQ(host_.repaints, 1);
    doc_.GetDrawing().Undo().Undo();
    auto* back = static_cast<CLine*>(S().GetElement(0));
    EXPECT_EQ(P(back->GetEndNode()).x, 100.0);
}

// Validate is called while the sheet is still open; ends that coincide give a nonempty message.
// The sheet then cancels, so nothing is applied.
TEST_F(PropertiesDriverTest, EqualLineEndsAreRefusedBeforeTheSheetCloses)
{
    CElement* line = Add(S().AddLine3(0, 0, 100, 0, true, 1));
    Settle();
    QString message;
    Edit(line, [&](PropertySheetRun& run) {
        run.values.line.end.Set(0, 0);
        message = run.Validate();
        return propend::kCancel;
    });
    EXPECT_FALSE(message.isEmpty());
    EXPECT_FALSE((doc_.GetDrawing().Undo().GetUndoCount() > 0)) << "Cancel opens no step";
}

// An arc whose centre is put onto its start point has no radius left, and
// one whose end point is put onto its centre no direction to end in: OK took
// either, and the arc shrank into a point (or lost its whole length) that
// vanished from the drawing without a word. The sheet now refuses both, as it
// refuses equal line ends; a point that merges with the other (within a
// node's reach) is the same.
TEST_F(PropertiesDriverTest, AnArcCentreOnItsStartOrEndOnItsCentreIsRefused)
{
    // Centre (0, 0), start (0, 20), end (-20, 0).
    CElement* arc = Add(S().AddArc3(0, 0, 0, 20, -20, 0, true, 1));
    // A member pointer picks which point of the arc a case moves. A point within 0.002 of the
    // other (centre at (0.002,20), end at (0.002,-0.001)) is refused just like an exact hit. The
    // centre at (1,20) and the end at (0,-20) are accepted.
    Settle();
    const struct {
        PagePoint ArcPageValues::*point;
        double x, y;
        bool refused;
    } cases[] = {{&ArcPageValues::centre, 0, 20, true},     {&ArcPageValues::centre, 0.002, 20, true},
                 {&ArcPageValues::centre, 1, 20, false},    {&ArcPageValues::end, 0, 0, true},
                 {&ArcPageValues::end, 0.002, -0.001, true}, {&ArcPageValues::end, 0, -20, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        QString message;
        Edit(arc, [&](PropertySheetRun& run) {
            (run.values.arc.*c.point).Set(c.x, c.y);
            message = run.Validate();
            return propend::kCancel;
        });
        EXPECT_EQ(!message.isEmpty(), c.refused);
    }
}

// The start moved to (0,5) leaves the line about 11.2 long, so an extension of -30 cannot be
// applied. One prompt reports this, yet the moved start is still applied and an undo step is
// opened. The guard keeps the scripted prompt installed for the whole test.
TEST_F(PropertiesDriverTest, RefusedExtensionIsToldAndTheEditStays)
{
    CElement* line = Add(S().AddLine3(0, 0, 10, 0, true, 1));
    Settle();
    platform::ScriptedPrompt prompt{platform::PromptResult::Ok};
    auto guard = platform::installPrompt(prompt);
    Edit(line, [](PropertySheetRun& run) {
        run.values.line.start.Set(0, 5);
        run.values.line.atStart.value = -30; // would turn the line round
        return propend::kOk;
    });
    ASSERT_EQ(prompt.texts().size(), 1);
    auto* now = static_cast<CLine*>(S().GetElement(0));
    EXPECT_EQ(P(now->GetStartNode()).y, 5.0) << "the edit stays";
    EXPECT_TRUE((doc_.GetDrawing().Undo().GetUndoCount() > 0));
}

// A sheet that ends with a pick code does not apply anything; the driver arms that pick and waits
// to be called again with the picked point.
TEST_F(PropertiesDriverTest, PicksReopenTheSheetWithThePoint)
{
    CElement* arc = Add(S().AddArc3(0, 0, 0, 10, 10, 0, true, 1));
    Settle();
    Edit(arc, [](PropertySheetRun&) { return propend::kPickArcStart; });
    ASSERT_EQ(host_.picks, std::vector<int>{propend::kPickArcStart});

    std::vector<double> radii;
    host_.answer = [&](PropertySheetRun& run) {
        radii.push_back(run.values.arc.radius);
        return propend::kCancel;
    };
    // The arc has its centre at (0,0) with start (0,10) and end (10,0). Picking start (0,20) gives
    // radius 20, picking end (30,0) leaves it at 20, and picking centre (0,5) measures from the
    // start picked earlier, (0,20), giving 15.
    driver_.EditProperties(propend::kPickArcStart, 0, 20, -1, 0); // radius from the page's centre
    EXPECT_TRUE(host_.lastDetailActive);
    driver_.EditProperties(propend::kPickArcEnd, 30, 0, -1, 0);   // the radius stays
    driver_.EditProperties(propend::kPickArcCentre, 0, 5, -1, 0); // from the start picked before
    EXPECT_EQ(radii, (std::vector<double>{20.0, 20.0, 15.0}));
    EXPECT_EQ(driver_.Values().arc.end.x, 30.0);

    // An unknown code (415) and a code that belongs to the Line page both return without opening a
    // sheet.
    const int sheets = host_.sheets;
    driver_.EditProperties(415, 1, 1, -1, 0);
    driver_.EditProperties(propend::kPickLineStart, 1, 1, -1, 0); // another page's code
    EXPECT_EQ(host_.sheets, sheets);
}

// The centre picked with the "..." button of the cuir and Bobst assembly
// pages goes where it was picked on OK: the page showed it, but the
// element stayed where it was.
TEST_F(PropertiesDriverTest, PickedCentreOfCuirAndBobstAssemblyIsApplied)
{
    // For a cuir and for a Bobst assembly, the centre picked as (40,-20) must be written to node 0
    // on OK, and one Undo must restore the old position.
    BobstAsmParams params;
    params.SetPreset1();
    const struct {
        const char* name;
        CElement* element;
        int code;
    } cases[] = {
        {"cuir", Add(S().AddCuirAt(10, 10, 21.0, 0.0, 10.0, true)), propend::kPickCuirCentre},
        {"Bobst assembly", Add(S().AddBobstAt(10, 50, params, true)), propend::kPickBobstCentre},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.element, nullptr);
        // The slot is kept so the element can be read again after the edit and after the Undo.
        const int slot = S().GetIdx(c.element);
        const die::coord before = P(c.element->GetNode(0));
        Settle();
        // Cleared so each case checks only its own pick.
        host_.picks.clear();
        Edit(c.element, [&](PropertySheetRun&) { return c.code; });
        ASSERT_EQ(host_.picks, std::vector<int>{c.code});
        host_.answer = [](PropertySheetRun&) { return propend::kOk; };
        driver_.EditProperties(c.code, 40, -20, -1, 0);
        EXPECT_EQ(P(S().GetElement(slot)->GetNode(0)).x, 40.0);
        EXPECT_EQ(P(S().GetElement(slot)->GetNode(0)).y, -20.0);
        doc_.GetDrawing().Undo().Undo();
        EXPECT_EQ(P(S().GetElement(slot)->GetNode(0)).y, before.y);
    }
}

// A die board goes to EditDieBoard instead of a sheet, and a holder gets neither one.
TEST_F(PropertiesDriverTest, DieBoardRunsItsDialogAndHoldersShowNothing)
{
    CElement* board = Add(S().AddWood(0, 100, 200, 0, 0));
    CElement* holder = Add(S().AddHolder(10, 10, false, 50, 10, true));
    ASSERT_NE(board, nullptr);
    ASSERT_NE(holder, nullptr);
    Edit(board, [](PropertySheetRun&) { return propend::kOk; });
    Edit(holder, [](PropertySheetRun&) { return propend::kOk; });
    EXPECT_EQ(host_.dieBoards, 1);
    EXPECT_EQ(host_.sheets, 0);
}

// The quarter arc of radius 10 from (0,10) to (10,0) becomes an open ellipse with the same ends.
// Its length is 5π ≈ 15.708, and line type 7 and ptg 23.8 carry over; one Undo brings the arc
// back.
TEST_F(PropertiesDriverTest, ArcToEllipseKeepsTheSpan)
{
    CElement* arc = Add(S().AddArc3(0, 0, 0, 10, 10, 0, true, 7));
    arc->SetPtg(23.8);
    Settle();
    Edit(arc, [](PropertySheetRun&) { return propend::kArcToEllipse; });
    ASSERT_EQ(Count(ElementTypeId::Arc), 0);
    ASSERT_EQ(Count(ElementTypeId::Ellipse), 1);
    CEllipse* ellipse = nullptr;
    // The loop keeps the cast of the last element, and the section holds just the one element at
    // this point.
    for (CElement* e : S())
        ellipse = dynamic_cast<CEllipse*>(e);
    ASSERT_NE(ellipse, nullptr);
    EXPECT_NE(ellipse->GetStartNode(), ellipse->GetEndNode()) << "not a closed ellipse";
    EXPECT_NEAR(P(ellipse->GetStartNode()).y, 10.0, 1e-9);
    EXPECT_NEAR(P(ellipse->GetEndNode()).x, 10.0, 1e-9);
    EXPECT_NEAR(ellipse->GetFullLength(), 10 * std::numbers::pi / 2, 1e-3);
    EXPECT_EQ(ellipse->GetLineType(), 7);
    EXPECT_EQ(ellipse->GetPtg(), 23.8);
    doc_.GetDrawing().Undo().Undo();
    EXPECT_EQ(Count(ElementTypeId::Arc), 1);
    EXPECT_EQ(Count(ElementTypeId::Ellipse), 0);
}

// Asking for 0 arcs changes nothing and opens no undo step; asking for 4 replaces the ellipse with
// four arcs.
TEST_F(PropertiesDriverTest, EllipseToArcsMakesTheChosenNumberAndNoneForZero)
{
    CElement* ellipse = Add(S().AddEllipse3(0, 0, 30, 15, 0, true, 1));
    Settle();
    Edit(ellipse, [](PropertySheetRun& run) {
        run.values.ellipse.arcs = 0;
        return propend::kEllipseToArcs;
    });
    EXPECT_EQ(Count(ElementTypeId::Ellipse), 1);
    EXPECT_FALSE((doc_.GetDrawing().Undo().GetUndoCount() > 0));
    Edit(ellipse, [](PropertySheetRun& run) {
        run.values.ellipse.arcs = 4;
        return propend::kEllipseToArcs;
    });
    EXPECT_EQ(Count(ElementTypeId::Ellipse), 0);
    EXPECT_EQ(Count(ElementTypeId::Arc), 4);
}

// EllipseLength reads the working copy, so typed values count as soon as PlaceEllipse and Update
// have run. The whole ellipse matches the stored circumference, and an extension of 5 adds 5.
TEST_F(PropertiesDriverTest, EllipseLengthFollowsTheTypedRadius)
{
    CElement* ellipse = Add(S().AddEllipse3(0, 0, 30, 15, 0, true, 1));
    EllipsePageValues v;
    v.Fill(*static_cast<CEllipse*>(ellipse));
    // The values are placed on a copy and the copy is updated before its length is read; the
    // stored ellipse is never touched.
    WorkingCopy copy(*ellipse);
    PlaceEllipse(copy, v);
    copy.Update(nullptr, 0, 0);
    const double whole = EllipseLength(copy, v);
    EXPECT_NEAR(whole, ellipse->GetFullLength(), 0.002) << "a whole ellipse shows its circumference";
    v.atStart.value = 5;
    EXPECT_NEAR(EllipseLength(copy, v), whole + 5, 0.002);
    v.atStart.value = 0;
    v.radius1 = 40;
    PlaceEllipse(copy, v);
    copy.Update(nullptr, 0, 0);
    // Ramanujan's circumference of the typed 40 × 15 ellipse, not the stored 30 × 15.
    const double a = 40, b = 15;
    const double typed = std::numbers::pi * (3 * (a + b) - std::sqrt((3 * a + b) * (a + 3 * b)));
    EXPECT_NEAR(EllipseLength(copy, v), typed, 0.05) << "the working copy, not the stored ellipse";
}

// The centre moves to (10,0) and the major node follows it, keeping the first radius of 30, so it
// lands at x 40. The minor node takes the typed 20. Start and end are both set to (40,0), which
// keeps the ellipse whole.
TEST_F(PropertiesDriverTest, EllipseShapeAndCentreAreApplied)
{
    CElement* ellipse = Add(S().AddEllipse3(0, 0, 30, 15, 0, true, 1));
    Settle();
    Edit(ellipse, [](PropertySheetRun& run) {
        run.values.ellipse.radius2 = 20;
        run.values.ellipse.centre.Set(10, 0);
        run.values.ellipse.start.Set(40, 0);
        run.values.ellipse.end.Set(40, 0);
        return propend::kOk;
    });
    auto* now = static_cast<CEllipse*>(S().GetElement(0));
    const die::coord c = P(now->GetCentreNode());
    EXPECT_EQ(c.x, 10.0);
    EXPECT_NEAR(P(now->GetMajorNode()).x, 40.0, 1e-9) << "the first radius keeps its length about the new centre";
    EXPECT_NEAR(P(now->GetMinorNode()).y, 20.0, 1e-9);
    EXPECT_EQ(now->GetStartNode(), now->GetEndNode()) << "still whole";
    doc_.GetDrawing().Undo().Undo();
    EXPECT_EQ(P(static_cast<CEllipse*>(S().GetElement(0))->GetCentreNode()).x, 0.0);
}

// The ptg values differ (23.8, 23.8, 22), so the sheet shows kDiffers, and the differing bridge
// modes show kDiffersFlag. Only the ptg and line type typed are applied to every selected element,
// the Martin hole included. Each element keeps its own bridge mode, and one Undo restores
// everything.
TEST_F(PropertiesDriverTest, SeveralElementsGetTheCommonValuesInOneStep)
{
    CElement* line = Add(S().AddLine3(0, 0, 100, 0, true, 1));
    CElement* spline = Add(S().AddSpline1(0, 50, 50, 70, 100, 50, true, 1));
    CElement* arc = Add(S().AddArc3(0, 0, 0, 10, 10, 0, true, 1));
    CElement* martin = Add(S().AddMartinHole(300, 300, 1, 1, true));
    ASSERT_NE(martin, nullptr);
    line->SetPtg(23.8);
    spline->SetPtg(23.8);
    arc->SetPtg(22);
    line->SetBridgeMode(BridgeMode::ByCount);
    spline->SetBridgeMode(BridgeMode::ByRule);
    arc->SetBridgeMode(BridgeMode::ByRule);
    for (CElement* e : S())
        e->SetSelection(1);
    Settle();
    // With no edit element set, the driver works on the selected elements instead.
    doc_.SetEditElement(nullptr);
    host_.answer = [](PropertySheetRun& run) {
        EXPECT_TRUE(run.elementPage);
        EXPECT_EQ(run.values.common.ptg, ElementValues::kDiffers);
        EXPECT_EQ(run.values.common.ruleState, ElementValues::kDiffersFlag);
        run.values.common.ptg = 23.8;
        run.values.common.lineType = 5;
        return propend::kOk;
    };
    driver_.EditProperties(0);
    ASSERT_EQ(host_.sheets, 1);
    std::vector<int> modes;
    for (int slot : {0, 1, 2}) {
        EXPECT_EQ(S().GetElement(slot)->GetPtg(), 23.8) << slot;
        EXPECT_EQ(S().GetElement(slot)->GetLineType(), 5) << slot;
        modes.push_back(S().GetElement(slot)->GetBridgeMode());
    }
    EXPECT_EQ(modes, (std::vector<int>{BridgeMode::ByCount, BridgeMode::ByRule, BridgeMode::ByRule}));
    EXPECT_EQ(S().GetElement(3)->GetLineType(), 5) << "a Martin hole of the selection too";
    EXPECT_TRUE(doc_.IsModified());
    EXPECT_EQ(host_.repaints, 1);
    doc_.GetDrawing().Undo().Undo();
    for (int slot : {0, 1, 2, 3})
        EXPECT_EQ(S().GetElement(slot)->GetLineType(), slot == 3 ? martin->GetLineType() : 1) << slot;
    EXPECT_EQ(S().GetElement(2)->GetPtg(), 22.0);
}

// The text group and the Bobst group: every element of the group takes the
// ticked values, and one Undo gives back the drawing exactly as it was.
TEST_F(PropertiesDriverTest, GroupEditsOfTextsAndBobstAssembliesUndoInOneStep)
{
    // add builds the group, edit changes the ticked values inside the sheet, and changed checks
    // each element after OK.
    struct Case {
        const char* name;
        std::function<void(Section&)> add;
        std::function<void(PropertyValues&)> edit;
        std::function<bool(CElement&, Section&)> changed;
    };
    BobstAsmParams params;
    params.SetPreset1();
    const std::vector<Case> cases{
        {"texts",
         [](Section& s) {
             (void)s.AddText2(0, 0, 10, 0, 8, QStringLiteral("abc"), platform::LogFont{}, 0, 1401, 1);
             (void)s.AddText2(50, 50, 5, 0, 4, QStringLiteral("xy"), platform::LogFont{}, 0, 1401, 1);
         },
         [](PropertyValues& v) {
             EXPECT_TRUE(v.text.several);
             v.text.applyAngle = true;
             v.text.angle.SetText(QStringLiteral("90"));
         },
         [](CElement& e, Section& s) {
             const CText& t = static_cast<CText&>(e);
             const die::coord base = s.Point(t.GetBaseNode());
             const die::coord up = s.Point(t.GetHeightNode());
             // The base and height nodes share the same y to within 1e-6, which the check takes as
             // the 90-degree turn.
             return std::abs(up.y - base.y) < 1e-6; // turned by 90°: the height points along −x
         }},
        {"Bobst assemblies",
         [params](Section& s) {
             (void)s.AddBobstAt(0, 0, params, false);
             (void)s.AddBobstAt(100, 0, params, false);
         },
         [](PropertyValues& v) {
             EXPECT_TRUE(v.bobst.several);
             v.bobst.changeRotation = true;
             v.bobst.rotation.SetText(QStringLiteral("90"));
         },
         [](CElement& e, Section&) {
             // The 90 typed as text is stored as π/2.
             return std::abs(static_cast<CBobstAsm&>(e).GetParams().rotation - std::numbers::pi / 2) < 1e-9;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh document for each case, so the bytes saved before the edit hold only that case's
        // group.
        CMorvekDoc doc;
        ScriptedHost host;
        PropertiesDriver driver(doc, nullptr, host);
        Section& s = *doc.GetDrawing().GetCurrentSection();
        c.add(s);
        for (CElement* e : s)
            e->SetSelection(1);
        // Equivalent to Settle, applied to this local document.
        doc.GetDrawing().Undo().Reset();
        doc.SetModifiedFlag(false);
        const QByteArray before = doc.WriteDrawing();
        host.answer = [&](PropertySheetRun& run) {
            c.edit(run.values);
            return propend::kOk;
        };
        doc.SetEditElement(nullptr);
        driver.EditProperties(0);
        ASSERT_EQ(host.sheets, 1);
        for (CElement* e : s)
            EXPECT_TRUE(c.changed(*e, s));
        EXPECT_TRUE(doc.IsModified());
        EXPECT_EQ(host.repaints, 1);
        doc.GetDrawing().Undo().Undo();
        EXPECT_EQ(doc.WriteDrawing(), before) << "one Undo restores every element of the group";
    }
}

// A selection that mixes a line and a text gets no sheet at all.
TEST_F(PropertiesDriverTest, MixedGroupsShowNothing)
{
    (void)Add(S().AddLine3(0, 0, 100, 0, true, 1));
    (void)Add(S().AddText2(0, 0, 10, 0, 8, QStringLiteral("abc"), platform::LogFont{}, 0, 1401, 1));
    for (CElement* e : S())
        e->SetSelection(1);
    doc_.SetEditElement(nullptr);
    driver_.EditProperties(0);
    EXPECT_EQ(host_.sheets, 0);
}

} // namespace
