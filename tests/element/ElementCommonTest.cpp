// Selection by criteria, the script text and crossings with other elements.
#include "ElementFixture.h"

#include "element/SelectCriterion.h"

namespace {

class ElementCommon : public elementtest::Elements {};

// Fills a SelectCriterion field by field; realValue defaults to 0 for the tests that compare an
// integer, such as the bridge count.
SelectCriterion Criterion(int property, int comparison, int intValue, int relation, double realValue = 0.0)
{
    SelectCriterion c;
    c.property = property;
    c.comparison = comparison;
    c.intValue = intValue;
    c.realValue = realValue;
    c.relation = relation;
    return c;
}

TEST_F(ElementCommon, SelectionByCriteria)
{
    auto two = MakeLine(0, 0, 100, 0);
    two->CountAutoBridges(2, 4, true);
    auto three = MakeLine(0, 10, 100, 10);
    three->CountAutoBridges(3, 4, true);
    auto four = MakeLine(0, 20, 100, 20);
    four->CountAutoBridges(4, 4, true);
    // Only this line gets a ptg; the table expects the other two lines to fail ptg > 2.5 with
    // whatever value they keep.
    four->SetPtg(3.0);

    using C = SelectCriterion;
    // Negating "fewer than 3 bridges": the line with 2 fails, and the lines with 3 and 4 pass.
    const C notFewerThanThree = Criterion(C::BridgeCount, C::Less, 3, C::Negated);
    // Only the four-bridge line has ptg 3.0 > 2.5. Under both OR and AND the results still equal
    // those of the bridge test alone, so a Neutral criterion never changes the outcome.
    const C neutralPtg = Criterion(C::Ptg, C::Greater, 0, C::Neutral, 2.5);
    const C anyType = Criterion(C::Type, 0, C::AnyType, C::AsIs);
    const C unknown = Criterion(1999, C::Equal, 0, C::AsIs);
    // Combined with anyType by AND, only the line with ptg 3.0 passes.
    const C ptgAbove = Criterion(C::Ptg, C::Greater, 0, C::AsIs, 2.5);
    const struct {
        std::vector<C> criteria;
        bool byAnd;
        bool want[3];
    } cases[] = {
        {{notFewerThanThree}, true, {false, true, true}},
        {{notFewerThanThree, neutralPtg}, false, {false, true, true}}, // a neutral test leaves OR alone
        {{notFewerThanThree, neutralPtg}, true, {false, true, true}},  // and AND
        {{anyType, ptgAbove}, true, {false, false, true}},
        {{unknown}, false, {false, false, false}},
    };
    for (const auto& c : cases) {
        int i = 0;
        for (CLine* line : {two.get(), three.get(), four.get()}) {
            // The last argument asks for replacement, so the selection is set to the result and a
            // false result clears it.
            line->SelectByCriteria(c.criteria.data(), static_cast<int>(c.criteria.size()), c.byAnd, true);
            // &c - cases prints the index of the failing case.
            EXPECT_EQ(line->IsSelected(), c.want[i]) << &c - cases << " line " << i;
            ++i;
        }
    }
    two->SetSelection(1);
    two->SelectByCriteria(&unknown, 1, true, false); // without replace a false result keeps the selection
    EXPECT_TRUE(two->IsSelected());
}

TEST_F(ElementCommon, ScriptTextOfALine)
{
    auto line = MakeLine(0, 0, 100, 0);
    line->SetLineType(1);
    line->SetAutoBridges(2, 4);
    // Each field is written as (class, name) = [value], with coordinates to six decimals, and the
    // command ends with a semicolon and a newline.
    EXPECT_EQ(line->GetScriptText(),
              QStringLiteral("AddLine {(Line, StartPt) = [0.000000,0.000000], (Line, EndPt) = [100.000000,0.000000], "
                             "(Element, LineType) = [1], (Element, iAutoBridges) = [1], "
                             "(Element, lBridges) = [4.000000]};\n"));
    auto arc = MakeArc(0, 0, 10, 0, 0, 10);
    EXPECT_TRUE(arc->GetScriptText().startsWith(QStringLiteral("AddArc {(Arc, StartPt) = [10.000000,0.000000], ")));
}

TEST_F(ElementCommon, TheLineComputesItsCrossingsWithAnArc)
{
    auto line = MakeLine(-20, 0, 20, 0);
    auto arc = MakeArc(0, 0, 10, 0, 10, 0); // full circle
    // The full circle of radius 10 meets the x axis at (-10, 0) and (10, 0).
    arc->IntersectWith(*line);
    ASSERT_EQ(arc->GetIntersections().size(), 2u);
    const std::vector<die::coord> fromArc = arc->GetIntersections();
    line->IntersectWith(*arc);
    // Comparing whole vectors checks that the line finds the same crossings as the arc, in the
    // same order.
    EXPECT_EQ(line->GetIntersections(), fromArc);

    auto other = MakeLine(0, -20, 0, 20);
    line->IntersectWith(*other);
    // Only the new crossing remains, so each IntersectWith replaces the crossings found before it.
    EXPECT_EQ(line->GetIntersections(), (std::vector<die::coord>{{0, 0}}));
}

TEST_F(ElementCommon, NthNearestCrossPoint)
{
    auto line = MakeLine(-20, 0, 20, 0);
    auto a = MakeLine(-5, -10, -5, 10);
    auto b = MakeLine(5, -10, 5, 10);
    auto c = MakeLine(15, -10, 15, 10);
    for (CLine* other : {a.get(), b.get(), c.get()}) {
        line->IntersectWith(*other);
        // StoreCrossPoints files the crossings of the last IntersectWith under that other element,
        // so the two calls must come in this order.
        line->StoreCrossPoints(*other);
    }
    line->IntersectWith(*b); // stored again: replaces, does not add
    line->StoreCrossPoints(*b);
    EXPECT_EQ(line->GetCrossPoints().size(), 3u);

    EXPECT_EQ(line->FindNthNearestCrossPoint(0, 0, 0, 1).other, a.get()); // a and b equally near: the first
    EXPECT_EQ(line->FindNthNearestCrossPoint(0, 0, 0, 2).other, c.get()); // the next farther
    // The crossings lie 5, 5 and 15 from (0, 0). Equal distances share one rank, so there are only
    // two ranks and a third yields no element.
    EXPECT_EQ(line->FindNthNearestCrossPoint(0, 0, 0, 3).other, nullptr);
    EXPECT_EQ(line->FindNthNearestCrossPoint(0, 0, 5, 1).other, c.get());
}

} // namespace
