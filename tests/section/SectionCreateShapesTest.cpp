// Ellipses, splines, texts and dimensions made from coordinates, and copies
// of them.
#include "section/SectionFixture.h"

#include "element/Ellipse.h"
#include "element/Measure.h"
#include "element/Spline.h"
#include "element/Text.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <optional>

namespace {

using SectionShapes = sectiontest::Drawing;

// Converts degrees to radians for std::cos and std::sin; 30 * kDegree is pi / 6, so a 30° turn
// gives cos 0.866 and sin 0.5.
constexpr double kDegree = std::numbers::pi / 180.0;

// Nodes hold whole micrometres.
void ExpectNear(const die::coord& a, const die::coord& b)
{
    // The 1e-3 tolerance lets a value computed in full precision match a node that was rounded
    // when stored.
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
}

// The element items of the open step (its new nodes are recorded too).
std::size_t ElementItems(const CUndoManager& undo)
{
    // With no open step there is nothing to count, so the helper reads 0 instead of dereferencing
    // null.
    const UndoStep* step = undo.GetOpenStep();
    if (step == nullptr)
        return 0;
    // Only Element items are counted: a creation that adds or merges nodes still reads 1, and a
    // refused one 0, however many node items the step holds.
    return static_cast<std::size_t>(std::count_if(step->items.begin(), step->items.end(),
                                                  [](const UndoItem& i) { return i.kind == UndoItem::Element; }));
}

// Every creation refuses what makes no element, and adds one element with one
// undo item otherwise.
TEST_F(SectionShapes, CreationsAddOneRecordedElementOrNothing)
{
    // A default font is enough here; the text cases differ only in whether the string is empty.
    const platform::LogFont font{};
    // 1e12 is a centre no node can hold, so the "ellipse far" case must be refused.
    const double huge = 1e12;
    const struct {
        const char* name;
        std::function<ElementIterator(Section&)> make;
        // The element type the creation must report, or empty when it must return section.end().
        std::optional<ElementTypeId> type; // empty: refused
    } cases[] = {
        {"ellipse", [](Section& s) { return s.AddEllipse3(0, 0, 20, 10, 30, true, 1); }, ElementTypeId::Ellipse},
        {"ellipse r1 0", [](Section& s) { return s.AddEllipse3(0, 0, 0, 10, 30, true, 1); }, {}},
        {"ellipse r2 0", [](Section& s) { return s.AddEllipse3(0, 0, 20, 0, 30, true, 1); }, {}},
        {"ellipse far", [&](Section& s) { return s.AddEllipse3(huge, 0, 20, 10, 0, true, 1); }, {}},
        {"ellipse axis on centre", [](Section& s) { return s.AddEllipse3(0, 0, 0.001, 10, 0, true, 1); }, {}},
        {"spline", [](Section& s) { return s.AddSpline1(0, 0, 10, 5, 20, 0, true, 1); }, ElementTypeId::Spline},
        {"spline equal", [](Section& s) { return s.AddSpline1(0, 0, 10, 5, 0, 0, true, 1); }, {}},
        {"spline merged", [](Section& s) { return s.AddSpline1(0, 0, 0.002, 0, 20, 0, true, 1); }, {}},
        {"text", [&](Section& s) { return s.AddText2(0, 0, 5, 0, 3, QStringLiteral("AB"), font, 0, 1401, 1); },
         ElementTypeId::Text},
        {"text empty", [&](Section& s) { return s.AddText2(0, 0, 5, 0, 3, QString(), font, 0, 1401, 1); }, {}},
        {"measure", [](Section& s) { return s.AddMeasureXY(1201, 5, 5, 0, 0, 10, 0, 0, 0, true); },
         ElementTypeId::Measure},
        {"measure equal", [](Section& s) { return s.AddMeasureXY(1201, 5, 5, 1, 1, 1, 1, 0, 0, true); }, {}},
        {"measure merged", [](Section& s) { return s.AddMeasureXY(1201, 5, 5, 1, 1, 1.001, 1, 0, 0, true); }, {}},
        {"measure one node", [](Section& s) { return s.AddMeasurePt1(1201, 0, 1, 1, -1, {0, 0, 0}, 15, 12); }, {}},
        {"measure two instances",
         [](Section& s) { return s.AddMeasurePt1(1201, 0, 1, 1, -1, {0, 1, 0}, 15, 12); }, ElementTypeId::Measure},
    };
    (void)nodes.AddPoint(1, 1, false);
    (void)nodes.AddPoint(2, 2, false);
    // Each case runs in its own undo step, and the slot count is compared, so a refused creation
    // is shown to leave neither an undo item nor a taken slot.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int slotsBefore = section.GetSlotsInUse();
        // Opened before and closed after the call, so ElementItems sees only the items of this one
        // creation.
        undo.Open(1, &section);
        const ElementIterator it = c.make(section);
        const std::size_t items = ElementItems(undo);
        undo.Close();
        // A made element is exactly one whose iterator differs from end(); refused ones return
        // end().
        EXPECT_EQ(it.NotEqual(section.end()), c.type.has_value());
        if (!c.type) {
            EXPECT_EQ(items, 0u);
            EXPECT_EQ(section.GetSlotsInUse(), slotsBefore);
            continue;
        }
        ASSERT_NE(it.Get(), nullptr);
        EXPECT_EQ(it.Get()->GetTypeId(), c.type);
        EXPECT_EQ(items, 1u);
        // Texts and dimensions are annotations: only they leave the ByRule bridge mode.
        const bool annotation = c.type == ElementTypeId::Text || c.type == ElementTypeId::Measure;
        EXPECT_EQ(it.Get()->GetBridgeMode() == BridgeMode::ByRule, !annotation);
        // A dimension takes Section::kMeasureLineType whatever is passed; the other shapes keep
        // the line type 1 given to them.
        EXPECT_EQ(it.Get()->GetLineType(), c.type == ElementTypeId::Measure ? Section::kMeasureLineType : 1);
        EXPECT_EQ(it.Get()->GetSection(), &section);
    }
}

// Centre (5, 5), radii 20 and 10, turned 30°: the major node lies at 30° (about 22.32, 15) and the
// minor node at 120° (about 0, 13.66), square to it. Start and end on the major node make the
// ellipse whole.
TEST_F(SectionShapes, AnEllipseFromRadiiIsWholeAndTurned)
{
    auto* e = dynamic_cast<CEllipse*>(section.AddEllipse3(5, 5, 20, 10, 30, true, 1).Get());
    ASSERT_NE(e, nullptr);
    const die::coord major(5 + 20 * std::cos(30 * kDegree), 5 + 20 * std::sin(30 * kDegree));
    ExpectNear(At(e->GetMajorNode()), major);
    ExpectNear(At(e->GetMinorNode()), {5 + 10 * std::cos(120 * kDegree), 5 + 10 * std::sin(120 * kDegree)});
    EXPECT_EQ(e->GetStartNode(), e->GetMajorNode());
    EXPECT_EQ(e->GetEndNode(), e->GetMajorNode());
    ExpectNear(At(e->GetCentreNode()), {5, 5});
}

// The height node lies 4 along the up direction, the baseline angle plus 90° taken modulo 360: 0
// gives 90, 300 gives 30 and 90 gives 180.
TEST_F(SectionShapes, ATextStandsUpFromItsInsertionPoint)
{
    const struct {
        double angle;
        double upDegrees;
    } cases[] = {{0, 90}, {300, 30}, {90, 180}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        auto* t = dynamic_cast<CText*>(
            section.AddText2(100, 50, 4, c.angle, 2.5, QStringLiteral("Deckel"), {}, 1, 1401, 1).Get());
        ASSERT_NE(t, nullptr);
        ExpectNear(At(t->GetBaseNode()), {100, 50});
        ExpectNear(At(t->GetHeightNode()),
                   {100 + 4 * std::cos(c.upDegrees * kDegree), 50 + 4 * std::sin(c.upDegrees * kDegree)});
        ExpectNear(At(t->GetEndNode()),
                   {100 + 15 * std::cos(c.angle * kDegree), 50 + 15 * std::sin(c.angle * kDegree)});
        EXPECT_EQ(t->IsMirrored(), 1);
        EXPECT_EQ(t->GetText(), QStringLiteral("Deckel"));
        // Deleting each text keeps the texts of earlier angles out of the next case.
        section.DeleteElement(t);
    }
}

// Both dimensions get the same points, but only type 1204 keeps (3, 3) as a centre node; 1201
// reports -1 for it.
TEST_F(SectionShapes, OnlyTheAngleDimensionTakesAThirdNode)
{
    auto* plain = dynamic_cast<CMeasure*>(section.AddMeasureXY(1201, 5, 5, 0, 0, 10, 0, 3, 3, true).Get());
    auto* angle = dynamic_cast<CMeasure*>(section.AddMeasureXY(1204, 5, 5, 0, 0, 10, 0, 3, 3, true).Get());
    ASSERT_TRUE(plain && angle);
    EXPECT_EQ(plain->GetCentre(), -1);
    ExpectNear(At(angle->GetCentre()), {3, 3});
    // Both dimensions start at (0, 0), so their first points are one shared node.
    EXPECT_EQ(angle->GetP1(), plain->GetP1()); // merged
    ExpectNear(At(angle->GetLinePoint()), {5, 5});
}

// Continuing swaps in a new spline object in the iterator's slot with one more node. A point
// within 0.002 of the last node merges and is refused. The step holds a single element item, so
// one Undo restores the old three-node object.
TEST_F(SectionShapes, ContinuingASplineReplacesItInItsSlot)
{
    const ElementIterator it = section.AddSpline1(0, 0, 10, 5, 20, 0, true, 1);
    ASSERT_TRUE(it.NotEqual(section.end()));
    CElement* before = it.Get();
    undo.Open(1, &section);
    EXPECT_TRUE(section.ContinueSpline(30, 5, it, 7));
    EXPECT_FALSE(section.ContinueSpline(30.002, 5, it, 7)); // merges into the last node
    ASSERT_EQ(ElementItems(undo), 1u);
    undo.Close();
    auto* now = dynamic_cast<CSpline*>(it.Get());
    ASSERT_NE(now, nullptr);
    EXPECT_NE(now, before);
    EXPECT_EQ(now->GetNodeCount(), 4);
    EXPECT_EQ(now->GetLineType(), 7);
    ExpectNear(At(now->GetNodes().back()), {30, 5});
    undo.Undo();
    EXPECT_EQ(it.Get(), before);
    EXPECT_EQ(dynamic_cast<CSpline*>(before)->GetNodeCount(), 3);

    // A line is not a spline, so continuing it is refused.
    CLine* line = Line(0, 20, 10, 20);
    EXPECT_FALSE(section.ContinueSpline(40, 0, ElementIterator(&section, section.GetIdx(line)), 1));
}

// CopyElement returns a slot of zero or more holding a separate object of the same type.
TEST_F(SectionShapes, EveryShapeCopiesIntoASection)
{
    const ElementIterator made[] = {
        section.AddEllipse3(0, 0, 20, 10, 0, true, 1),
        section.AddSpline1(0, 0, 10, 5, 20, 0, true, 1),
        section.AddText2(0, 0, 5, 0, 3, QStringLiteral("AB"), {}, 0, 1401, 1),
        section.AddMeasureXY(1201, 5, 5, 0, 0, 10, 0, 0, 0, true),
    };
    for (const ElementIterator& it : made) {
        ASSERT_TRUE(it.NotEqual(section.end()));
        const int slot = section.CopyElement(*it.Get());
        ASSERT_GE(slot, 0) << ElementTypeNumber(it.Get()->GetTypeId());
        EXPECT_NE(section.GetElement(slot), it.Get());
        EXPECT_EQ(section.GetElement(slot)->GetTypeId(), it.Get()->GetTypeId());
    }
}

} // namespace
