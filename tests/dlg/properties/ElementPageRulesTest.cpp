// The rules of the cuir, Bobst assembly, dimension and text property pages
// on a drawing: what they show, what the preview takes, and what OK changes
// (nothing when nothing was changed; one undo step restores the rest).
#include "forms/properties/BobstAsmFields.h"
#include "forms/properties/CuirFields.h"
#include "dlg/properties/DimensionPageFields.h"
#include "dlg/properties/TextFields.h"

#include "common/LanguageTestSupport.h"
#include "document/MorvekDoc.h"
#include "element/BobstAsm.h"
#include "element/Cuir.h"
#include "element/Measure.h"
#include "element/NodePoint.h"
#include "element/NodeTable.h"
#include "element/Text.h"
#include "geometry/GeomConstants.h"
#include "section/Section.h"
#include "section/UndoTransaction.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace dlg;

// A fresh document per test, with language entry 2550 set to "needs characters" so that Validate's
// messages can be compared as text. Members are built in declaration order, so env exists before
// language takes it.
class PageRulesTest : public testing::Test {
protected:
    Section& S() { return *doc.GetDrawing().GetCurrentSection(); }
    // Turns the iterator an Add call returns into the element's slot index. A failed add, seen as
    // end(), is reported but the test goes on.
    int Slot(ElementIterator it)
    {
        EXPECT_NE(it, S().end());
        return S().GetIdx(*it);
    }
    // Reads a node's position after Apply may have moved it. The cache flag is cleared first, as
    // the other tests do before reading moved nodes.
    die::coord At(int node)
    {
        doc.GetDrawing().Nodes().SetCacheValid(false);
        CNodePoint* n = doc.GetDrawing().Nodes().GetNode(node);
        return {n->GetX(), n->GetY()};
    }
    // Two texts, "ab" (height 10) and "xyz" (height 5, upright, mirrored),
    // in slots a and b, and the page's fields over both.
    TextFields TwoTexts(int& a, int& b)
    {
        const platform::LogFont font{};
        a = Slot(S().AddText2(0, 0, 10, 0, 8, "ab", font, 0, 1401, 1));
        b = Slot(S().AddText2(0, 50, 5, 90, 4, "xyz", font, 1, 1401, 1));
        std::vector<const CText*> texts{static_cast<CText*>(S().GetElement(a)), static_cast<CText*>(S().GetElement(b))};
        // The two texts differ in the mirror argument (0 and 1), which the test with several texts
        // expects to show as kMirrorDiffers.
        return TextFields::ForSeveral(texts, doc.GetDrawing().Nodes());
    }

    test::ScopedTestEnvironment env;
    test::ScopedLanguage language{env, "[2550]\nENG=needs characters\n"};
    CMorvekDoc doc;
};

// The series is 21, 30 and 40. A radius in it is chosen at its own index, and one outside it is
// inserted in order and chosen: 12.5 becomes index 0 and 55 index 3. A radius of 0 adds nothing
// and selects index 0.
TEST_F(PageRulesTest, CuirRadiusOutsideTheSeriesIsItsOwnEntryAndKept)
{
    struct Case {
        double radius;
        std::vector<QString> texts;
        int chosen;
    };
    const Case cases[] = {
        {30.0, {"21.00", "30.00", "40.00"}, 1},
        {25.0, {"21.00", "25.00", "30.00", "40.00"}, 1},
        {12.5, {"12.50", "21.00", "30.00", "40.00"}, 0},
        {55.0, {"21.00", "30.00", "40.00", "55.00"}, 3},
        {0.0, {"21.00", "30.00", "40.00"}, 0},
    };
    for (const Case& c : cases) {
        const CuirRadiusChoice choice = CuirRadiusEntries(c.radius);
        std::vector<QString> texts;
        for (const auto& e : choice.entries)
            texts.push_back(e.text);
        EXPECT_EQ(texts, c.texts) << c.radius;
        EXPECT_EQ(choice.chosen, c.chosen) << c.radius;
    }

    const int slot = Slot(S().AddCuirAt(5, 5, 25.0, 0.0, 10.0, true));
    CuirFields f = CuirFields::From(*static_cast<CCuir*>(S().GetElement(slot)), doc.GetDrawing().Nodes());
    // For 25.0, entries[1] is the cuir's own inserted entry, so the radius comes back unchanged
    // while the wing goes from 10 to 12.
    f.radius = CuirRadiusEntries(f.radius).entries[1].radius;
    f.wing.SetText("12");
    // Apply runs inside an open transaction on the drawing's undo. This test never commits it.
    UndoTransaction tx(doc.GetDrawing().Undo(), 408, &S());
    ASSERT_TRUE(f.Apply(S(), slot));
    const auto* now = static_cast<CCuir*>(S().GetElement(slot));
    EXPECT_EQ(now->GetRadius(), 25.0);
    EXPECT_EQ(now->GetWingLength(), 12.0);
}

TEST_F(PageRulesTest, CuirAngleAndCentreTexts)
{
    const int slot = Slot(S().AddCuirAt(5, 5, 21.0, 0.3, 10.0, true));
    auto* cuir = static_cast<CCuir*>(S().GetElement(slot));
    CuirFields f = CuirFields::From(*cuir, doc.GetDrawing().Nodes());
    // 0.3 rad is 17.18873 degrees, shown to three places.
    EXPECT_EQ(f.angle.Text(), "17.189"); // 17.18873... rounded up
    // Unchanged: nothing to apply, the exact values stay.
    EXPECT_FALSE(f.Apply(S(), slot));

    f.angle.SetText("-90");
    f.centreX.SetText("abc");
    // -90 degrees is -π/2, and Radians gives 3π/2 for it, the same direction within [0, 2π).
    EXPECT_DOUBLE_EQ(f.Radians(), 3.0 * Geom::kPi / 2.0);
    f.ApplyTo(*cuir);
    EXPECT_DOUBLE_EQ(cuir->GetAngle(), 3.0 * Geom::kPi / 2.0);
    // The centre x of "abc" does not parse and comes out as 0.0, while the untouched centre y
    // keeps 5.
    const std::vector<double> g = f.Geometry();
    EXPECT_EQ(g[0], 0.0);
    EXPECT_EQ(g[1], 5.0);
    EXPECT_DOUBLE_EQ(g[3], 3.0 * Geom::kPi / 2.0);
}

TEST_F(PageRulesTest, BobstRadiosAnglesAndRadii)
{
    BobstAsmParams start;
    start.SetDefaults();
    const int slot = Slot(S().AddBobstAt(0, 0, start, true));
    BobstAsmFields one = BobstAsmFields::ForOne(*static_cast<CBobstAsm*>(S().GetElement(slot)), doc.GetDrawing().Nodes());
    // The default assembly reads as kind 2, and its shape edits stay disabled until the custom
    // kind is chosen.
    EXPECT_EQ(one.kind, 2);
    EXPECT_FALSE(one.ShapeEditsEnabled());
    one.ChooseKind(kBobstCustom);
    EXPECT_TRUE(one.ShapeEditsEnabled());

    struct Case {
        const char* angle;
        const char* inner;
        const char* outer;
        double degrees, r1, r2;
    };
    // Each case shows a limit of UpdateRecord. An opening angle of 200 drops to 180 and -10 rises
    // to 0, and an outer radius of 10 below an inner of 15 is raised to 15.
    const Case cases[] = {
        {"200", "12", "19", 180.0, 12.0, 19.0},
        {"45", "15", "10", 45.0, 15.0, 15.0},
        {"-10", "12", "19", 0.0, 12.0, 19.0},
    };
    for (const Case& c : cases) {
        one.angle.SetText(c.angle);
        one.inner.SetText(c.inner);
        one.outer.SetText(c.outer);
        one.UpdateRecord();
        EXPECT_NEAR(Geom::RadToDeg(one.record.openingAngle), c.degrees, 1e-9) << c.angle;
        EXPECT_EQ(one.record.innerRadius, c.r1);
        EXPECT_EQ(one.record.outerRadius, c.r2);
        const std::vector<double> g = one.Geometry(); // what one assembly is stored with
        EXPECT_EQ(g[2], 3.0);
        EXPECT_EQ(g[3], one.record.openingAngle) << c.angle;
        EXPECT_EQ(g[5], one.record.outerRadius);
    }
    // The record keeps the type 2 the radio left: the kind several take.
    EXPECT_EQ(one.record.kind, 2);

    UndoTransaction tx(doc.GetDrawing().Undo(), 408, &S());
    // The stored assembly takes the last case's values (angle 0, outer 19) and reports kind 3,
    // while the record still holds 2.
    ASSERT_TRUE(one.Apply(S(), slot));
    const BobstAsmParams stored = static_cast<CBobstAsm*>(S().GetElement(slot))->GetParams();
    EXPECT_EQ(stored.kind, 3);
    EXPECT_EQ(stored.openingAngle, 0.0);
    EXPECT_EQ(stored.outerRadius, 19.0);
}

TEST(BobstSeveralTest, ChangesOnlyWhatIsTicked)
{
    BobstAsmParams p;
    p.SetDefaults();
    // A rotation of 1.0 rad lets the test see that an unticked rotation field leaves it alone.
    p.rotation = 1.0;
    // With several assemblies, nothing is ticked at first. Every group is disabled, and ForMember
    // returns the member's params unchanged.
    BobstAsmFields f = BobstAsmFields::ForSeveral();
    EXPECT_EQ(f.record.kind, 1);
    EXPECT_FALSE(f.RadiosEnabled());
    EXPECT_FALSE(f.RotationEnabled());
    EXPECT_FALSE(f.CentreEnabled());
    EXPECT_FALSE(f.ChangesGroup());
    EXPECT_EQ(f.ForMember(p), p);

    f.changeShape = true;
    EXPECT_TRUE(f.RadiosEnabled());
    // The kind goes through type 2 before custom, and the shape edits are checked as enabled only
    // after custom is chosen.
    f.ChooseKind(kBobstType2);
    f.ChooseKind(kBobstCustom);
    EXPECT_TRUE(f.ShapeEditsEnabled());
    f.outer.SetText("20");
    f.rotation.SetText("90"); // box not ticked: not applied
    const BobstAsmParams now = f.ForMember(p);
    EXPECT_EQ(now.kind, kBobstCustom);
    EXPECT_EQ(now.outerRadius, 20.0);
    EXPECT_EQ(now.rotation, 1.0);
    f.changeRotation = true;
    // Once the box is ticked, the rotation text "90" already typed is taken, as π/2.
    EXPECT_DOUBLE_EQ(f.ForMember(p).rotation, Geom::kPi / 2.0);
}

TEST_F(PageRulesTest, DimensionValueKindsAndPicks)
{
    // For kind 1204, the legs at 350 and 10 degrees about the origin measure 20 degrees, across 0
    // rather than 340.
    EXPECT_DOUBLE_EQ(DimensionPageValue(1204, {std::cos(Geom::DegToRad(350.0)), std::sin(Geom::DegToRad(350.0))},
                                        {std::cos(Geom::DegToRad(10.0)), std::sin(Geom::DegToRad(10.0))}, {0, 0}),
                     20.0);
    // For kind 1201 the x span counts, so 10.0004 comes out as 10.001. Kind 1202 takes the y span
    // of 7.
    EXPECT_DOUBLE_EQ(DimensionPageValue(1201, {0, 0}, {10.0004, 7}, {}), 10.001);
    EXPECT_DOUBLE_EQ(DimensionPageValue(1202, {0, 0}, {10.0004, 7}, {}), 7.0);
    EXPECT_EQ(DimensionKindItems(1205).size(), 1u);
    EXPECT_EQ(DimensionKindItems(1204).front().text, 193);
    EXPECT_EQ(DimensionKindItems(1202).size(), 3u);

    // (0,0) to (30,40) gives a value of 50 for kind 1203. The centre edits are off because this is
    // no angle.
    const int slot = Slot(S().AddMeasureXY(1203, 5, 10, 0, 0, 30, 40, 0, 0, true));
    DimensionPageFields f = DimensionPageFields::From(*static_cast<CMeasure*>(S().GetElement(slot)), doc.GetDrawing().Nodes());
    EXPECT_EQ(f.value, "50.000");
    EXPECT_FALSE(f.CentreEnabled());
    EXPECT_FALSE(f.Apply(S(), slot)); // unchanged
    // Setting the kind directly leaves the value text alone. Only PointsEdited works it out again.
    f.kind = 1201;
    EXPECT_EQ(f.value, "50.000"); // worked out again by PointsEdited
    f.second.x.SetText("12");
    f.PointsEdited();
    EXPECT_EQ(f.value, "12.000");

    UndoTransaction tx(doc.GetDrawing().Undo(), 408, &S());
    ASSERT_TRUE(f.Apply(S(), slot));
    auto* now = static_cast<CMeasure*>(S().GetElement(slot));
    EXPECT_EQ(now->GetKind(), 1201);
    // Only the edited x of the second point moves, so P2 goes from (30,40) to (12,40).
    EXPECT_EQ(At(now->GetP2()).x, 12.0);
    EXPECT_EQ(At(now->GetP2()).y, 40.0);
}

TEST_F(PageRulesTest, TextNodesFromTheValues)
{
    // The height node lies 10 above the base, and the end lies 3 characters × 8 = 24 along the
    // baseline.
    TextNodePositions p = TextNodesFor({0, 0}, 10, 8, 0.0, 3);
    EXPECT_NEAR(p.height.x, 0.0, 1e-12);
    EXPECT_NEAR(p.height.y, 10.0, 1e-12);
    EXPECT_NEAR(p.end.x, 24.0, 1e-12);
    EXPECT_NEAR(p.end.y, 0.0, 1e-12);
    // At 300 degrees, the height direction is a quarter turn on, 390 degrees, seen by atan2 as 30.
    p = TextNodesFor({0, 0}, 10, 8, Geom::DegToRad(300.0), 3);
    EXPECT_NEAR(std::atan2(p.height.y, p.height.x), Geom::DegToRad(30.0), 1e-12);
    // With 0 characters, the end falls on the base whatever the angle.
    p = TextNodesFor({4, 5}, 10, 8, 0.7, 0);
    EXPECT_EQ(p.end.x, 4.0);
    EXPECT_EQ(p.end.y, 5.0);
}

TEST_F(PageRulesTest, TextEditAndNewText)
{
    TextFields fresh = TextFields::ForNewText();
    // A new text with no characters is refused with language entry 2550.
    EXPECT_EQ(fresh.Validate(), "needs characters");
    fresh.text = "abc";
    fresh.x.SetText("3");
    EXPECT_TRUE(fresh.Validate().isEmpty());
    {
        UndoTransaction tx(doc.GetDrawing().Undo(), 174, &S());
        ASSERT_TRUE(fresh.AddNew(S(), 1));
        tx.commit();
    }
    const int slot = S().GetSlotsInUse() - 1;
    auto* text = dynamic_cast<CText*>(S().GetElement(slot));
    ASSERT_NE(text, nullptr);
    // The end lands at 27: base x 3 plus 3 characters of width 8.
    EXPECT_EQ(At(text->GetEndNode()).x, 27.0);
    EXPECT_EQ(At(text->GetHeightNode()).y, 10.0);

    TextFields f = TextFields::ForText(*text, doc.GetDrawing().Nodes());
    EXPECT_EQ(f.width.Text(), "8.000");
    // An unchanged page applies nothing.
    EXPECT_FALSE(f.Apply(S(), slot, nullptr));
    f.text = "abcd";
    UndoTransaction tx(doc.GetDrawing().Undo(), 408, &S());
    ASSERT_TRUE(f.Apply(S(), slot, nullptr));
    text = static_cast<CText*>(S().GetElement(slot));
    EXPECT_EQ(text->GetText(), "abcd");
    // Four characters move the end to 3 + 4 × 8 = 35.
    EXPECT_EQ(At(text->GetEndNode()).x, 35.0);
}

TEST_F(PageRulesTest, SeveralTextsChangeOnlyTheTickedValues)
{
    int a = -1;
    int b = -1;
    TextFields f = TwoTexts(a, b);
    // The mirror flags differ (0 and 1), and text and position stay disabled with several texts.
    EXPECT_EQ(f.mirrored, TextFields::kMirrorDiffers);
    EXPECT_FALSE(f.TextAndPositionEnabled());
    EXPECT_FALSE(f.HeightEnabled());
    f.applyHeight = true;
    EXPECT_TRUE(f.HeightEnabled());
    EXPECT_FALSE(f.WidthEnabled());
    f.height.SetText("20");
    f.width.SetText("99"); // not ticked: not applied

    for (int slot : {a, b})
        EXPECT_TRUE(f.ApplyToMember(*static_cast<CText*>(S().GetElement(slot))));
    auto* ta = static_cast<CText*>(S().GetElement(a));
    auto* tb = static_cast<CText*>(S().GetElement(b));
    // Text a: its height node rises to 20 above the base at (0,0), and its end stays at 2 × 8 = 16
    // because the width of 99 was not ticked.
    EXPECT_NEAR(At(ta->GetHeightNode()).y, 20.0, 1e-9);
    EXPECT_EQ(At(ta->GetEndNode()).x, 16.0);
    // Text b stands at 90 degrees, so its height node lies 20 along -x, and its end lies 3 × 4 =
    // 12 above the base y of 50.
    EXPECT_NEAR(At(tb->GetHeightNode()).x, -20.0, 1e-9);
    EXPECT_NEAR(At(tb->GetEndNode()).y, 62.0, 1e-9);
    EXPECT_EQ(ta->IsMirrored(), 0);
    EXPECT_EQ(tb->IsMirrored(), 1);
    // Applying again to a text that already has the values reports no change.
    EXPECT_FALSE(f.ApplyToMember(*ta)); // already so
}

// A height ticked for several texts is refused at 0 as for one text: OK
// would flatten every chosen text to nothing on the drawing. A character
// width of 0, for one text or ticked for several, is refused as well: it
// puts a text's end on its base, and a new text was not made at all.
TEST_F(PageRulesTest, AHeightOrWidthOfZeroIsRefused)
{
    int a = -1;
    int b = -1;
    TextFields f = TwoTexts(a, b);
    f.height.SetText("0");
    f.width.SetText("0");
    // Unticked fields are not checked, even at 0.
    EXPECT_TRUE(f.Validate().isEmpty()) << "neither is ticked";
    f.applyHeight = true;
    // A ticked height of 0 is refused with the same entry 2550 message as a text without
    // characters.
    EXPECT_EQ(f.Validate(), "needs characters");
    f.height.SetText("2.5");
    EXPECT_TRUE(f.Validate().isEmpty());
    f.applyWidth = true;
    EXPECT_TRUE(f.Validate().contains(QStringLiteral("width"))) << f.Validate().toStdString();
    f.width.SetText("1.5");
    EXPECT_TRUE(f.Validate().isEmpty());

    TextFields fresh = TextFields::ForNewText();
    fresh.text = "abc";
    fresh.width.SetText("0");
    // A new text refuses a width of 0 and also a negative width of -8.
    EXPECT_TRUE(fresh.Validate().contains(QStringLiteral("width"))) << fresh.Validate().toStdString();
    fresh.width.SetText("-8");
    EXPECT_TRUE(fresh.Validate().contains(QStringLiteral("width"))) << fresh.Validate().toStdString();
}

} // namespace
