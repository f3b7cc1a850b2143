// Split into equal parts and partial delete.
#include "section/SectionFixture.h"

#include "element/Ellipse.h"
#include "element/Spline.h"
#include "edit/OwnStep.h"
#include "edit/Split.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

namespace {

using Split = sectiontest::Drawing;
using PartDelete = sectiontest::Drawing;

// Sweep angles in the cases below are in radians, so a quarter turn is kPi / 2.
constexpr double kPi = std::numbers::pi;

// Nodes hold whole micrometres (cut off towards zero).
void ExpectAt(const die::coord& a, const die::coord& b)
{
    // A tolerance of 1.5e-3 mm covers the up to one micrometre lost when a node cuts its
    // coordinate off, plus floating-point error.
    EXPECT_NEAR(a.x, b.x, 1.5e-3);
    EXPECT_NEAR(a.y, b.y, 1.5e-3);
}

TEST_F(Split, ALineBecomesPartsOfEqualLengthOnSharedNodes)
{
    // Splitting this 9 long line into 3 should give ends at 0, 3, 6 and 9.
    CLine* line = Line(0, 0, 9, 0);
    line->SetLineType(5);
    line->SetPtg(3.0);
    line->SetAutoBridges(2, 0.5);
    const int end = line->GetEndNode();
    // InOwnStep runs SplitElement with its title for the undo step, so the whole split must come
    // back with a single Undo below.
    edittest::InOwnStep(edit::kTextSplit, edit::SplitElement, section, line, 3);
    const std::vector<CElement*> parts = Elements();
    ASSERT_EQ(parts.size(), 3u);
    // -1 means no part has been seen yet, so the first part's start is not compared with a
    // previous end.
    int previousEnd = -1;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        auto* part = dynamic_cast<CLine*>(parts[i]);
        ASSERT_NE(part, nullptr);
        ExpectAt(At(part->GetStartNode()), {3.0 * static_cast<double>(i), 0});
        ExpectAt(At(part->GetEndNode()), {3.0 * static_cast<double>(i + 1), 0});
        if (previousEnd >= 0) {
            // Consecutive parts must reuse the same node index, not just sit on equal coordinates,
            // so the contour stays connected.
            EXPECT_EQ(part->GetStartNode(), previousEnd);
        }
        previousEnd = part->GetEndNode();
        // The line's rule and its bridges by count, ceil(2 / 3) per part.
        EXPECT_EQ(part->GetLineType(), 5);
        EXPECT_EQ(part->GetPtg(), 3.0);
        EXPECT_EQ(part->GetBridgeMode(), BridgeMode::ByCount);
        EXPECT_EQ(part->GetAutoCount(), 1);
        EXPECT_EQ(part->GetAutoWidth(), 0.5);
    }
    // The last part ends on the original line's end node rather than on a new node at the same
    // place.
    EXPECT_EQ(previousEnd, end);
    ASSERT_NE(undo.NextUndo(), nullptr);
    EXPECT_EQ(undo.NextUndo()->title, 383);
    // Undo must remove every part and put back the very same line object, not a copy.
    undo.Undo();
    ASSERT_EQ(Elements().size(), 1u);
    EXPECT_EQ(section.GetElement(0), line);
}

// Each bridge of the element as {position, width}, within 1e-3 mm.
void ExpectBridges(CElement& element, const std::vector<std::pair<double, double>>& expected, const char* what)
{
    // The contour is rebuilt before the bridges are read. ASSERT_EQ returns only from this helper,
    // so after a count mismatch the indexing loop is skipped but the caller carries on.
    element.RebuildContour();
    ASSERT_EQ(element.GetBridges().Count(), static_cast<int>(expected.size())) << what;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(element.GetBridges()[static_cast<int>(i)].position, expected[i].first, 1e-3) << what << i;
        EXPECT_NEAR(element.GetBridges()[static_cast<int>(i)].width, expected[i].second, 1e-3) << what << i;
    }
}

// The two pieces now in the layer carry those bridges; they go again for
// the next case.
void ExpectTwoPieces(Section& section, const std::vector<CElement*>& pieces,
                     const std::vector<std::pair<double, double>>& first,
                     const std::vector<std::pair<double, double>>& second, const char* what)
{
    ASSERT_EQ(pieces.size(), 2u) << what;
    ExpectBridges(*pieces[0], first, what);
    ExpectBridges(*pieces[1], second, what);
    // Deleting both pieces leaves the section empty, so the next case's Elements() holds only its
    // own pieces.
    for (CElement* piece : pieces)
        section.DeleteElement(piece);
}

// Hand-placed bridges go to the part they lie on; one across a part's end
// stays a gap in the rule, each part keeping its share of it, so the die is
// cut as before the split (it was dropped from both parts).
TEST_F(Split, HandPlacedBridgesGoToThePartTheyLieOn)
{
    // A Bridge here is {0, position, width}, with position at the bridge's start along the
    // element.
    const struct {
        const char* what;
        double length;
        std::vector<Bridge> bridges;
        std::vector<std::pair<double, double>> first, second;
    } cases[] = {
        {"apart", 9, {{0, 1.0, 1.0}, {0, 7.0, 1.0}}, {{1.0, 1.0}}, {{2.5, 1.0}}},
        {"across", 10, {{0, 4.0, 2.0}, {0, 8.0, 1.0}}, {{4.0, 1.0}}, {{0.0, 1.0}, {3.0, 1.0}}},
    };
    // "apart": 9 split in 2 gives parts of 4.5; the bridge at 1.0 stays on the first, the one at
    // 7.0 moves to 7.0 - 4.5 = 2.5 on the second. "across": parts of 5; the bridge over 4 to 6
    // becomes 4 to 5 on the first and 0 to 1 on the second, and the one at 8.0 becomes 3.0.
    for (const auto& c : cases) {
        CLine* line = Line(0, 0, c.length, 0);
        line->SetBridgeMode(BridgeMode::ByHand);
        line->SetBridges(c.bridges);
        edittest::InOwnStep(edit::kTextSplit, edit::SplitElement, section, line, 2);
        ExpectTwoPieces(section, Elements(), c.first, c.second, c.what);
    }
}

TEST_F(Split, ArcsSplitAlongTheirOwnDirection)
{
    struct Case {
        const char* what;
        die::coord start, end;
        int n;
        double sweep; // of each part
    };
    // Each part's sweep is the arc's sweep over n: a full turn over 4 gives π/2, a quarter over 3
    // gives π/6, three quarters over 3 gives π/2.
    const Case cases[] = {
        {"full circle", {10, 0}, {10, 0}, 4, kPi / 2},
        // Clockwise from 90° to 0°.
        {"quarter", {0, 10}, {10, 0}, 3, kPi / 6},
        // Clockwise from 0° round to 90°.
        {"three quarters", {10, 0}, {0, 10}, 3, kPi / 2},
    };
    for (const Case& c : cases) {
        // The previous case's parts are removed so Elements() holds only this arc's parts.
        for (CElement* e : Elements())
            section.DeleteElement(e);
        CArc* arc = Arc(0, 0, c.start.x, c.start.y, c.end.x, c.end.y);
        ASSERT_NE(arc, nullptr) << c.what;
        edittest::InOwnStep(edit::kTextSplit, edit::SplitElement, section, arc, c.n);
        const std::vector<CElement*> parts = Elements();
        ASSERT_EQ(parts.size(), static_cast<std::size_t>(c.n)) << c.what;
        auto* first = dynamic_cast<CArc*>(parts.front());
        auto* last = dynamic_cast<CArc*>(parts.back());
        // The first part must start at the arc's start and the last end at its end, which shows
        // the parts follow the arc's own direction.
        ExpectAt(At(first->GetStartNode()), c.start);
        ExpectAt(At(last->GetEndNode()), c.end);
        for (std::size_t i = 0; i < parts.size(); ++i) {
            auto* part = dynamic_cast<CArc*>(parts[i]);
            ASSERT_NE(part, nullptr) << c.what;
            EXPECT_NEAR(part->GetSweepAngle(), c.sweep, 1e-3) << c.what << " part " << i;
            EXPECT_NEAR(part->GetRadius(), 10, 1e-3) << c.what;
            if (i > 0) {
                EXPECT_EQ(part->GetStartNode(), dynamic_cast<CArc*>(parts[i - 1])->GetEndNode()) << c.what;
            }
        }
    }
}

TEST_F(Split, ASplineBecomesPartsAndUndoBringsItBackUnchanged)
{
    auto* spline = dynamic_cast<CSpline*>(section.AddSpline1(0, 0, 10, 0.5, 20, 0, true, 1).Get());
    ASSERT_NE(spline, nullptr);
    // The node list is kept to check that undo restores it exactly.
    const std::vector<int> nodesBefore = spline->GetNodes();
    edittest::InOwnStep(edit::kTextSplit, edit::SplitElement, section, spline, 2);
    const std::vector<CElement*> parts = Elements();
    ASSERT_EQ(parts.size(), 2u);
    auto* a = dynamic_cast<CSpline*>(parts[0]);
    auto* b = dynamic_cast<CSpline*>(parts[1]);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Each part spans at least two intervals; they share the middle node.
    EXPECT_GE(a->GetNodeCount(), 3);
    EXPECT_GE(b->GetNodeCount(), 3);
    EXPECT_EQ(a->GetNodes().front(), nodesBefore.front());
    EXPECT_EQ(b->GetNodes().back(), nodesBefore.back());
    EXPECT_EQ(a->GetNodes().back(), b->GetNodes().front());
    // The middle falls onto the spline's own middle node (the curve is
    // nearly straight), which each part holds once.
    for (CSpline* part : {a, b})
        EXPECT_EQ(std::adjacent_find(part->GetNodes().begin(), part->GetNodes().end()), part->GetNodes().end());
    // Undo must bring back the same spline object with its original node list.
    undo.Undo();
    ASSERT_EQ(Elements().size(), 1u);
    EXPECT_EQ(section.GetElement(0), spline);
    EXPECT_EQ(spline->GetNodes(), nodesBefore);
}

TEST_F(Split, ASplinesPartsEndAtEqualLengthsAlongTheCurveAsItWas)
{
    auto* spline = dynamic_cast<CSpline*>(section.AddSplineThrough({{0, 0}, {6, -4}, {16, 8}}, true, 1).Get());
    ASSERT_NE(spline, nullptr);
    constexpr int kParts = 6;
    // The points at each sixth of the length along the sampled curve.
    const std::vector<die::coord> samples = spline->GetSamples();
    // step is one sixth of the spline's length, measured on the curve before the split.
    const double step = spline->GetFullLength() / kParts;
    std::vector<die::coord> wanted;
    double walked = 0.0;
    // This walks the sampled polyline, summing chord lengths until the five inner split points are
    // found; the spline's own end needs no search.
    for (std::size_t i = 0; i + 1 < samples.size() && wanted.size() < kParts - 1; ++i) {
        const double chord = die::distance(samples[i], samples[i + 1]);
        // A while rather than an if, since one long chord can hold more than one split point.
        while (wanted.size() < kParts - 1 && walked + chord >= step * static_cast<double>(wanted.size() + 1)) {
            // t is the fraction of this chord still needed to reach the target length; e.g. walked
            // 2, chord 4, target 3 gives t = 0.25.
            const double t = (step * static_cast<double>(wanted.size() + 1) - walked) / chord;
            wanted.push_back(samples[i] + (samples[i + 1] - samples[i]) * t);
        }
        walked += chord;
    }
    // Fewer than five points would mean the sampled length fell short of the reported full length.
    ASSERT_EQ(wanted.size(), std::size_t{kParts - 1});
    edittest::InOwnStep(edit::kTextSplit, edit::SplitElement, section, spline, kParts);
    const std::vector<CElement*> parts = Elements();
    ASSERT_EQ(parts.size(), std::size_t{kParts});
    // The last part is skipped: its end is the spline's end, for which no point was computed.
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        auto* part = dynamic_cast<CSpline*>(parts[i]);
        ASSERT_NE(part, nullptr);
        ExpectAt(At(part->GetNodes().back()), wanted[i]);
    }
}

TEST_F(Split, WhatCannotBeSplitStaysWithoutAStep)
{
    CElement* ellipse = section.AddEllipse3(0, 0, 10, 5, 0, true, 1).Get();
    CLine* line = Line(20, 0, 30, 0);
    CLine* tiny = Line(40, 0, 40.02, 0);
    // Reset clears the undo entries left by adding the three elements, so the final count shows
    // only what the split calls recorded.
    undo.Reset();
    edittest::InOwnStep(edit::kTextSplit, edit::SplitElement, section, ellipse, 3);
    // Part counts of zero or below are refused as well as the ellipse.
    edittest::InOwnStep(edit::kTextSplit, edit::SplitElement, section, line, 0);
    edittest::InOwnStep(edit::kTextSplit, edit::SplitElement, section, line, -2);
    // Parts of 0.002 mm would fall onto shared nodes and be lost.
    edittest::InOwnStep(edit::kTextSplit, edit::SplitElement, section, tiny, 10);
    // A null element must be refused as well.
    edittest::InOwnStep(edit::kTextSplit, edit::SplitElement, section, nullptr, 2);
    EXPECT_EQ(section.GetElement(0), ellipse);
    EXPECT_EQ(section.GetElement(1), line);
    EXPECT_EQ(section.GetElement(2), tiny);
    EXPECT_EQ(Elements().size(), 3u);
    // None of the refused calls may leave an undo step, even an empty one.
    EXPECT_EQ(undo.GetUndoCount(), 0);
}

// --- partial delete -----------------------------------------------------------------

struct Piece {
    // A piece is described only by the coordinates of its two end nodes.
    die::coord start, end;
};

// The lines, arcs or ellipses of the section as their ends, in slot order.
std::vector<Piece> Pieces(const std::vector<CElement*>& elements, const std::function<die::coord(int)>& at)
{
    // Elements of other kinds, such as splines, are skipped, so the result can be shorter than the
    // element list.
    std::vector<Piece> pieces;
    for (CElement* e : elements) {
        if (auto* l = dynamic_cast<CLine*>(e))
            pieces.push_back({at(l->GetStartNode()), at(l->GetEndNode())});
        else if (auto* a = dynamic_cast<CArc*>(e))
            pieces.push_back({at(a->GetStartNode()), at(a->GetEndNode())});
        else if (auto* el = dynamic_cast<CEllipse*>(e))
            pieces.push_back({at(el->GetStartNode()), at(el->GetEndNode())});
    }
    return pieces;
}

// DeleteElementPart removes the stretch between p1 and p2; with keepSector set, that stretch is
// made again as an element of its own, added after the remaining pieces.
TEST_F(PartDelete, TheStretchBetweenTwoPointsGoes)
{
    struct Case {
        const char* what;
        std::function<CElement*(Section&)> make;
        die::coord p1, p2;
        bool keepSector;
        std::vector<Piece> pieces; // in the order they are made
        // A point on the part of a closed circle or ellipse that is to go; null is passed when
        // absent.
        std::optional<die::coord> picked = std::nullopt;
        // Pieces from index kept on are the remade sector; only they take the current line type.
        std::size_t kept = 2; // the pieces that keep the element's line type
    };
    auto line = [](Section& s) { return s.AddLine3(0, 0, 10, 0, true, 1).Get(); };
    // Clockwise from (10, 0) through (0, −10) to (−10, 0).
    auto lowerHalf = [](Section& s) { return s.AddArc3(0, 0, 10, 0, -10, 0, true, 1).Get(); };
    // r45 is about 7.071, so (-r45, -r45) lies on the radius 10 circle, halfway between (0, -10)
    // and (-10, 0).
    const double r45 = 10 * std::cos(kPi / 4);
    // The lower half of the ellipse with semi-axes 10 and 5.
    auto ellipse = [](Section& s) { return s.AddEllipse4(0, 0, 10, 0, -10, 0, 10, 0, 0, 5, true, 1).Get(); };
    auto circle = [](Section& s) { return s.AddArc3(0, 0, 0, 10, 0, 10, true, 1).Get(); };
    auto wholeEllipse = [](Section& s) { return s.AddEllipse3(0, 0, 10, 5, 0, true, 1).Get(); };
    // "sector" deletes 3 to 7 of a 0 to 10 line, leaving 0 to 3 and 7 to 10; equal points instead
    // cut the line in two, and a cut at its start leaves it whole. The order of p1 and p2 does not
    // change the arc result.
    const Case cases[] = {
        {"sector", line, {7, 0}, {3, 0}, false, {{{0, 0}, {3, 0}}, {{7, 0}, {10, 0}}}},
        {"sector line type", line, {7, 0}, {3, 0}, true, {{{0, 0}, {3, 0}}, {{7, 0}, {10, 0}}, {{3, 0}, {7, 0}}}},
        {"cut", line, {4, 0}, {4, 0}, false, {{{0, 0}, {4, 0}}, {{4, 0}, {10, 0}}}},
        {"cut at the start", line, {0, 0}, {0, 0}, false, {{{0, 0}, {10, 0}}}},
        {"arc", lowerHalf, {-r45, -r45}, {0, -10}, false, {{{10, 0}, {0, -10}}, {{-r45, -r45}, {-10, 0}}}},
        {"arc, points in order", lowerHalf, {0, -10}, {-r45, -r45}, false,
         {{{10, 0}, {0, -10}}, {{-r45, -r45}, {-10, 0}}}},
        {"elliptical arc", ellipse, {-6, -4}, {0, -5}, false, {{{10, 0}, {0, -5}}, {{-6, -4}, {-10, 0}}}},
        // A whole circle (clockwise from (0, 10)) or ellipse (from (10, 0)):
        // the stretch where it was picked goes, over its start or not.
        {"whole circle picked at the top", circle, {-10, 0}, {10, 0}, false, {{{10, 0}, {-10, 0}}}, {{1, 9.9}}},
        {"whole circle picked at the bottom", circle, {-10, 0}, {10, 0}, false,
         {{{0, 10}, {10, 0}}, {{-10, 0}, {0, 10}}}, {{1, -9.9}}},
        {"sector line type of a whole circle picked at the top", circle, {-10, 0}, {10, 0}, true,
         {{{10, 0}, {-10, 0}}, {{-10, 0}, {10, 0}}}, {{1, 9.9}}, 1},
        {"whole circle, a quarter up to its start picked", circle, {-10, 0}, {0, 10}, false,
         {{{0, 10}, {-10, 0}}}, {{-7, 7.2}}},
        {"whole circle, the rest from its start picked", circle, {-10, 0}, {0, 10}, false,
         {{{-10, 0}, {0, 10}}}, {{1, -9.9}}},
        {"whole ellipse picked on the right", wholeEllipse, {0, 5}, {0, -5}, false, {{{0, -5}, {0, 5}}}, {{9.9, 0.5}}},
        {"whole ellipse picked on the left", wholeEllipse, {0, 5}, {0, -5}, false,
         {{{10, 0}, {0, -5}}, {{0, 5}, {10, 0}}}, {{-9.9, 0.5}}},
    };
    for (const Case& c : cases) {
        for (CElement* e : Elements())
            section.DeleteElement(e);
        // The previous case's pieces were deleted just above, so each case starts from one fresh
        // element.
        CElement* element = c.make(section);
        ASSERT_NE(element, nullptr) << c.what;
        // Line type 5 differs from the current one, 1, so kept pieces and the remade sector can be
        // told apart.
        element->SetLineType(5);
        edittest::InOwnStep(edit::kTextDeletePart, edit::DeleteElementPart, section, element, c.p1.x, c.p1.y, c.p2.x,
                            c.p2.y, c.keepSector, c.picked ? &*c.picked : nullptr);
        // The lambda turns node indices into coordinates through the fixture's At.
        const std::vector<Piece> pieces = Pieces(Elements(), [this](int n) { return At(n); });
        ASSERT_EQ(pieces.size(), c.pieces.size()) << c.what;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            SCOPED_TRACE(c.what);
            ExpectAt(pieces[i].start, c.pieces[i].start);
            ExpectAt(pieces[i].end, c.pieces[i].end);
            // The pieces before and after keep the line type; the sector
            // made again takes the current one.
            EXPECT_EQ(Elements()[i]->GetLineType(), i < c.kept || !c.keepSector ? 5 : 1);
        }
        EXPECT_EQ(undo.NextUndo()->title, 384) << c.what;
        // One Undo must bring back the single original element, the same object.
        undo.Undo();
        EXPECT_EQ(Elements().size(), 1u) << c.what;
        EXPECT_EQ(Elements().front(), element) << c.what;
    }
}

// A piece whose ends fall onto one node would be a whole circle or ellipse.
TEST_F(PartDelete, APieceTooShortForTwoNodesIsNotMade)
{
    CArc* arc = Arc(0, 0, 10, 0, -10, 0);
    // -0.0002 rad on a radius of 10 is 0.002 mm along the arc.
    const double a = -0.0002; // 0.002 mm round from the start
    // Both points are equal, so this is a cut 0.002 mm from the start; the short piece is not made
    // and one arc of nearly π remains.
    edittest::InOwnStep(edit::kTextDeletePart, edit::DeleteElementPart, section, arc, 10 * std::cos(a),
                        10 * std::sin(a), 10 * std::cos(a), 10 * std::sin(a), false, nullptr);
    const std::vector<CElement*> left = Elements();
    ASSERT_EQ(left.size(), 1u);
    auto* piece = dynamic_cast<CArc*>(left.front());
    ASSERT_NE(piece, nullptr);
    EXPECT_NEAR(piece->GetSweepAngle(), kPi, 1e-3);

    // A sector 0.002 mm long made again on its own line type.
    section.DeleteElement(piece);
    arc = Arc(0, 0, 10, 0, -10, 0);
    // b is one radian below the start; the stretch runs from b to b + a, which is 0.002 mm long.
    const double b = -1.0;
    edittest::InOwnStep(edit::kTextDeletePart, edit::DeleteElementPart, section, arc, 10 * std::cos(b),
                        10 * std::sin(b), 10 * std::cos(b + a), 10 * std::sin(b + a), true, nullptr);
    double sweep = 0;
    for (CElement* e : Elements()) {
        auto* part = dynamic_cast<CArc*>(e);
        ASSERT_NE(part, nullptr);
        // Each remaining arc is shorter than the original half turn, but together they still make
        // about π.
        EXPECT_LT(part->GetSweepAngle(), kPi);
        sweep += part->GetSweepAngle();
    }
    // Only two arcs are left, even though keepSector is set for this stretch.
    EXPECT_EQ(Elements().size(), 2u);
    EXPECT_NEAR(sweep, kPi, 1e-3);
}

// Hand-placed bridges stay where they were on the piece after the stretch;
// a rule cut at its bridge stays open there, each piece keeping its share.
TEST_F(PartDelete, HandPlacedBridgesStayWhereTheyWereOnThePieceAfterTheStretch)
{
    const struct {
        const char* what;
        std::vector<Bridge> bridges;
        double from, to;
        std::vector<std::pair<double, double>> first, second;
    } cases[] = {
        {"cut apart", {{0, 1.0, 1.0}, {0, 8.0, 1.0}}, 4, 4, {{1.0, 1.0}}, {{4.0, 1.0}}},
        {"across the cut", {{0, 4.0, 2.0}}, 5, 5, {{4.0, 1.0}}, {{0.0, 1.0}}},
    };
    for (const auto& c : cases) {
        CLine* line = Line(0, 0, 10, 0);
        line->SetBridgeMode(BridgeMode::ByHand);
        line->SetBridges(c.bridges);
        edittest::InOwnStep(edit::kTextDeletePart, edit::DeleteElementPart, section, line, c.from, 0, c.to, 0, false,
                            nullptr);
        ExpectTwoPieces(section, Elements(), c.first, c.second, c.what);
    }
}

TEST_F(PartDelete, ElementsOfOtherKindsAndPointsNoNodeCanHoldAreLeftAlone)
{
    CElement* spline = section.AddSpline1(0, 0, 10, 5, 20, 0, true, 1).Get();
    CLine* line = Line(0, 10, 10, 10);
    // Reset drops the undo entries from adding the elements, so only the delete calls are counted.
    undo.Reset();
    // A spline is not a kind DeleteElementPart handles.
    edittest::InOwnStep(edit::kTextDeletePart, edit::DeleteElementPart, section, spline, 5, 3, 15, 3, false, nullptr);
    // A NaN coordinate cannot be held by a node, so nothing is cut.
    edittest::InOwnStep(edit::kTextDeletePart, edit::DeleteElementPart, section, line, 3, 10, NAN, 10, false, nullptr);
    edittest::InOwnStep(edit::kTextDeletePart, edit::DeleteElementPart, section, nullptr, 3, 10, 4, 10, false, nullptr);
    EXPECT_EQ(section.GetElement(0), spline);
    EXPECT_EQ(section.GetElement(1), line);
    // All three calls leave the elements in their slots and record no undo step.
    EXPECT_EQ(undo.GetUndoCount(), 0);
}

} // namespace
