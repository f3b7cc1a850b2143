// Layer operations: inserting a layer, duplicating one with its step and
// repeat, and copying elements into another layer placement by placement.
#include "edit/LayerOperations.h"

#include "drawing/Drawing.h"

#include "element/BobstAsm.h"
#include "element/Cuir.h"
#include "element/Holder.h"
#include "element/Line.h"
#include "element/Measure.h"
#include "element/NodePoint.h"
#include "options/LanguageTable.h"
#include "platform/CFormat.h"
#include "section/Section.h"
#include "section/UndoTransaction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

class LayerOperations : public ::testing::Test {
protected:
    void SetUp() override
    {
        source = drawing.GetSection(0);
        source->setName(QStringLiteral("source"));
        target = drawing.AppendSection(QStringLiteral("target"));
        ASSERT_NE(target, nullptr);
    }

    static std::vector<CElement*> ElementsOf(const Section& s)
    {
        std::vector<CElement*> list;
        for (CElement* e : s)
            list.push_back(e);
        return list;
    }
    die::coord At(int node) { return die::coord{drawing.Nodes().GetNode(node)->GetX(), drawing.Nodes().GetNode(node)->GetY()}; }
    die::coord StartOf(const CElement* e) { return At(dynamic_cast<const CLine*>(e)->GetStartNode()); }
    QStringList Names() const
    {
        QStringList names;
        for (int i = 0; i < drawing.GetSectionCount(); ++i)
            names << drawing.GetSection(i)->getName();
        return names;
    }

    // Copy to Layer in a step of its own, as the dialog runs it.
    void CopyToLayer(Section* from, Section* to, bool selectCopies)
    {
        UndoTransaction tx(drawing.Undo(), kTextCopyToLayer, to);
        CopySelectionToLayer(from, to, selectCopies, tx);
        tx.commit();
    }

    Drawing drawing;
    Section* source = nullptr;
    Section* target = nullptr;
};

TEST_F(LayerOperations, DuplicateCopiesTheElementsOnceWithTheSamePlacements)
{
    (void)source->AddLine3(10, 0, 30, 0, true, 1);
    (void)source->AddLine3(30, 0, 30, 20, true, 1);
    source->GetElement(1)->SetNotInstanced(1);
    (void)source->AddWood(50, 80, 50, 13, 0);
    source->NewInstance(100, 0, 0);
    source->NewInstance(0, 100, 90);
    source->NewInstance(100, 100, 180);
    (void)source->SetCenterOfInstances();

    Section* copy = DuplicateSection(drawing, 0);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(drawing.GetCurrentSection(), copy);
    EXPECT_EQ(drawing.GetSection(2), copy);
    EXPECT_EQ(copy->getName(), platform::cformat(Translate(kTextCopySectionName).toUtf8().constData(), 2));
    const std::vector<CElement*> copied = ElementsOf(*copy);
    ASSERT_EQ(copied.size(), 2U) << "the die board stays behind";
    EXPECT_EQ(StartOf(copied[0]), die::coord(10, 0));
    EXPECT_EQ(StartOf(copied[1]), die::coord(30, 0));
    EXPECT_TRUE(copied[1]->GetNotInstanced());
    ASSERT_EQ(copy->GetInstanceCount(), 4);
    for (int i = 0; i < 4; ++i) {
        const CInstance& want = source->GetInstance(i);
        const CInstance& got = copy->GetInstance(i);
        EXPECT_EQ(got.dx, want.dx);
        EXPECT_EQ(got.dy, want.dy);
        EXPECT_EQ(got.angle, want.angle);
        EXPECT_EQ(got.centreX, want.centreX) << "turned placements turn about the same point";
        EXPECT_EQ(got.centreY, want.centreY);
    }

    EXPECT_EQ(DuplicateSection(drawing, 7), nullptr);
    while (drawing.GetSectionCount() < Drawing::kMaxSections)
        ASSERT_NE(drawing.AppendSection(QStringLiteral("filler")), nullptr);
    EXPECT_EQ(DuplicateSection(drawing, 0), nullptr);
    EXPECT_EQ(drawing.GetCurrentSection(), copy);
}

// A layer laid out by Die > Automatic Layout keeps its layout in the copy:
// the dialog opened on the copy shows 3 x 2 and rebuilds the same six
// placements, where it showed 1 x 1 and took the copies away.
TEST_F(LayerOperations, DuplicateKeepsTheAutomaticLayout)
{
    (void)source->AddLine3(0, 0, 100, 0, true, 1);
    AutoInstance rows;
    rows.count = 3;
    rows.gap1 = 5;
    AutoInstance columns;
    columns.count = 2;
    columns.gap1 = 7;
    ASSERT_TRUE(source->AddAutoInstances(rows, columns));
    Section* copy = DuplicateSection(drawing, 0);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetRows().count, 3);
    EXPECT_EQ(copy->GetRows().gap1, 5);
    EXPECT_EQ(copy->GetColumns().count, 2);
    EXPECT_EQ(copy->GetColumns().gap1, 7);
    ASSERT_TRUE(copy->AddAutoInstances(copy->GetRows(), copy->GetColumns()));
    ASSERT_EQ(copy->GetInstanceCount(), source->GetInstanceCount());
    for (int i = 0; i < source->GetInstanceCount(); ++i) {
        EXPECT_EQ(copy->GetInstance(i).dx, source->GetInstance(i).dx);
        EXPECT_EQ(copy->GetInstance(i).dy, source->GetInstance(i).dy);
    }
}

// Two selected lines of a layer with three placements give six copies; a
// selected line not instanced is copied once; the copies land where the
// view shows each placement, and one undo takes them all back.
TEST_F(LayerOperations, CopySelectionToLayerOncePerPlacementInOneUndoStep)
{
    (void)source->AddLine3(10, 0, 30, 0, true, 1);
    (void)source->AddLine3(30, 0, 30, 20, true, 1);
    (void)source->AddLine3(0, 50, 10, 50, true, 1);
    (void)source->AddLine3(50, 50, 60, 50, true, 1);
    source->GetElement(3)->SetNotInstanced(1);
    for (int slot : {0, 1, 3})
        source->GetElement(slot)->SetSelection(1);
    source->NewInstance(200, 0, 0);
    source->NewInstance(0, 200, 90);
    (void)source->SetCenterOfInstances();
    source->recreate_replicas();

    CopyToLayer(source, target, true);
    const std::vector<CElement*> copies = ElementsOf(*target);
    ASSERT_EQ(copies.size(), 7U);
    for (const CElement* e : copies)
        EXPECT_TRUE(e->IsSelected());
    // Copy i of the first line lies where placement i puts the line.
    const die::coord first(10, 0);
    for (int i = 0; i < 3; ++i) {
        const die::coord got = StartOf(copies[static_cast<std::size_t>(i == 0 ? 0 : 3 + (i - 1) * 2)]);
        const die::coord want = source->GetInstance(i).Transform(first);
        EXPECT_NEAR(got.x, want.x, 1.001e-3) << "placement " << i; // whole micrometres
        EXPECT_NEAR(got.y, want.y, 1.001e-3) << "placement " << i;
    }
    EXPECT_EQ(ElementsOf(*source).size(), 4U);

    drawing.Undo().Undo();
    EXPECT_TRUE(ElementsOf(*target).empty());

    CopyToLayer(source, target, false);
    for (const CElement* e : ElementsOf(*target))
        EXPECT_FALSE(e->IsSelected());
}

// Copying a layer's selection into the same layer copies what was selected
// at the start, once per placement, and not the selected copies.
TEST_F(LayerOperations, CopySelectionIntoItsOwnLayerCopiesEachOncePerPlacement)
{
    (void)source->AddLine3(10, 0, 30, 0, true, 1);
    source->GetElement(0)->SetSelection(1);
    source->NewInstance(200, 0, 0);
    CopyToLayer(source, source, true);
    EXPECT_EQ(ElementsOf(*source).size(), 3U);
}

TEST_F(LayerOperations, CopySectionElementsFromAPlacementOn)
{
    (void)source->AddLine3(10, 0, 30, 0, true, 1);
    (void)source->AddLine3(50, 50, 60, 50, true, 1);
    source->GetElement(1)->SetNotInstanced(1);
    source->NewInstance(200, 0, 0);
    source->NewInstance(400, 0, 0);

    CopySectionElements(target, source, 0);
    EXPECT_EQ(ElementsOf(*target).size(), 4U);
    CopySectionElements(target, source, 1);
    EXPECT_EQ(ElementsOf(*target).size(), 6U) << "no element not instanced from placement 1 on";
    EXPECT_EQ(StartOf(ElementsOf(*target)[5]), die::coord(410, 0));
}

// A layer read without placements stands once where it is: its elements are
// copied once, not lost.
TEST_F(LayerOperations, LayerWithoutPlacementsIsCopiedOnce)
{
    (void)source->AddLine3(10, 0, 30, 0, true, 1);
    source->GetElement(0)->SetSelection(1);
    source->ClearInstances();
    CopySectionElements(target, source, 0);
    EXPECT_EQ(ElementsOf(*target).size(), 1U);
    CopyToLayer(source, target, false);
    EXPECT_EQ(ElementsOf(*target).size(), 2U);
    EXPECT_EQ(StartOf(ElementsOf(*target)[1]), die::coord(10, 0));
}

// Flattening a layout whose copies are turned: the symbols and dimensions
// turn with their copy as the rules do. A cuir's wings and a Bobst hole's
// lobes turn by the placement's angle; a holder and a horizontal or
// vertical dimension swap orientation on a quarter turn and keep it on a
// half turn.
TEST_F(LayerOperations, FlattenedTurnedCopiesTurnSymbolsAndDimensions)
{
    constexpr double kPi = std::numbers::pi;
    BobstAsmParams hole;
    hole.SetPreset1();
    hole.rotation = 0.5;
    const std::vector<ElementIterator> made{
        source->AddCuirAt(70, 10, 30, 0.3, 10, true),
        source->AddBobstAt(80, 80, hole, true),
        source->AddHolder(90, 10, false, 90, 20, true),
        source->AddMeasureXY(DimensionKind::Horizontal, 15, 70, 10, 60, 40, 60, -1, -1, true),
        source->AddMeasureXY(DimensionKind::Vertical, 0, 35, 10, 20, 10, 50, -1, -1, true),
    };
    for (const ElementIterator& it : made) {
        ASSERT_TRUE(it.NotEqual(source->end()));
        it.Get()->SetNotInstanced(0); // copied under every placement
    }
    struct Case {
        double degrees;
        double turn;  // radians added to a direction
        bool swapped; // a holder or a dimension changes orientation
    };
    const std::vector<Case> cases{{90, kPi / 2, true}, {180, kPi, false}, {270, 3 * kPi / 2, true}};
    for (const Case& c : cases)
        source->NewInstance(300, 0, c.degrees);
    (void)source->SetCenterOfInstances();

    CopySectionElements(target, source, 1);
    const std::vector<CElement*> copies = ElementsOf(*target);
    ASSERT_EQ(copies.size(), made.size() * cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.degrees);
        const std::size_t first = i * made.size();
        const auto* cuir = dynamic_cast<const CCuir*>(copies[first]);
        const auto* bobst = dynamic_cast<const CBobstAsm*>(copies[first + 1]);
        const auto* holder = dynamic_cast<const CHolder*>(copies[first + 2]);
        const auto* across = dynamic_cast<const CMeasure*>(copies[first + 3]);
        const auto* upright = dynamic_cast<const CMeasure*>(copies[first + 4]);
        ASSERT_TRUE(cuir && bobst && holder && across && upright);
        EXPECT_NEAR(cuir->GetAngle(), 0.3 + c.turn, 1e-9);
        EXPECT_NEAR(bobst->GetParams().rotation, 0.5 + c.turn, 1e-9);
        EXPECT_EQ(holder->IsVertical(), c.swapped);
        EXPECT_EQ(across->GetKind(), c.swapped ? DimensionKind::Vertical : DimensionKind::Horizontal);
        EXPECT_EQ(upright->GetKind(), c.swapped ? DimensionKind::Horizontal : DimensionKind::Vertical);
        // The measured points of the horizontal one now lie one above the
        // other on a quarter turn, 30 apart.
        const die::coord p1 = At(across->GetP1());
        const die::coord p2 = At(across->GetP2());
        EXPECT_NEAR(std::fabs(c.swapped ? p2.y - p1.y : p2.x - p1.x), 30, 2e-3);
    }
}

} // namespace
