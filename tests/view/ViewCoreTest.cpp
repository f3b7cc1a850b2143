#include "view/ViewCore.h"

#include "display/DrawContext.h"
#include "element/Element.h"
#include "options/Options.h"
#include "section/Section.h"
#include "view/EditCommands.h"
#include "view/SectionFigures.h"

#include "common/TempDir.h"
#include "view/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

namespace {

using platform::DevicePoint;
using platform::RecordedCall;
using namespace viewtest;

// The lines drawn on the device with the pen of that colour, in order.
std::vector<platform::RecordedLine> LinesIn(const platform::RecordingDevice& device, platform::ColorRef colour)
{
    std::vector<platform::RecordedLine> lines;
    for (const platform::RecordedLine& l : device.lines())
        if (l.pen.colour == colour)
            lines.push_back(l);
    return lines;
}

class ViewCoreTest : public testing::Test {
protected:
    test::ScopedTestEnvironment env_;
    platform::ScopedOverride<int> mirror_ = DrawContext::OverrideMirrorFlags(DrawContext::MirrorY);
    ViewLinetypes linetypes_;
    COptions options_;
    CMorvekDoc doc_;
    ViewCore view_{&options_};
    platform::RecordingDevice drawing_{1000, 800};
    platform::RecordingDevice overlay_{1000, 800};
};

TEST_F(ViewCoreTest, NewDocumentShowsTheOriginInTheLowerLeftCorner)
{
    view_.OnInitialUpdate(&doc_, 825, 425);
    EXPECT_EQ(view_.GetOrigin(), (DevicePoint{0, 0}));
    view_.Paint(drawing_, overlay_, 825, 425);
    EXPECT_EQ(view_.GetZoom(), 1.0);
    EXPECT_EQ(view_.GetOrigin(), (DevicePoint{0, 425}));
    // The background fills the whole buffer, the overlay gets a copy of it.
    ASSERT_FALSE(drawing_.calls().empty());
    EXPECT_EQ(drawing_.calls()[0].kind, RecordedCall::Kind::Rectangle);
    const auto blits = overlay_.callsOf(RecordedCall::Kind::Blit);
    ASSERT_EQ(blits.size(), 1u);
    EXPECT_EQ(blits[0].source, &drawing_);
}

TEST_F(ViewCoreTest, PaintFitsADrawingAndDrawsItsLines)
{
    (void)doc_.GetDrawing().GetSection(0)->AddLine3(0, 0, 200, 100, true, 1);
    view_.OnInitialUpdate(&doc_, 825, 425);
    view_.Paint(drawing_, overlay_, 825, 425);
    EXPECT_GT(view_.GetZoom(), 1.0);
    bool drawn = false;
    for (const auto& line : drawing_.lines())
        drawn = drawn || (line.pen.colour == kLineColour);
    EXPECT_TRUE(drawn);
}

// A drawing that is one rule straight across, far from the origin: View >
// Center shows it across the window, not at 1 pixel per mm from the corner.
TEST_F(ViewCoreTest, CenterShowsARuleStraightAcrossInTheWindow)
{
    (void)doc_.GetDrawing().GetSection(0)->AddLine3(1000, 2000, 1400, 2000, true, 1);
    view_.OnInitialUpdate(&doc_, 825, 425);
    view_.OnViewCenter(825, 425);
    EXPECT_DOUBLE_EQ(view_.GetZoom(), 2.0); // 800 pixels over 400 mm
    const int flags = DrawContext::GetMirrorFlags();
    double px = 0, py = 0;
    view_.Transform().ToPixel(1000, 2000, flags, px, py);
    EXPECT_NEAR(px, 12, 1.0);
    EXPECT_NEAR(py, 212, 1.0);
    view_.Transform().ToPixel(1400, 2000, flags, px, py);
    EXPECT_NEAR(px, 812, 1.0);
}

TEST_F(ViewCoreTest, BridgesAndSpecialLineTypesExcludeEachOther)
{
    EXPECT_EQ(view_.DisplayMode(), 2);
    view_.OnViewBridges();
    EXPECT_EQ(view_.DisplayMode(), 1);
    EXPECT_FALSE(view_.ShowsSpecialLineTypes());
    view_.OnViewBridges();
    EXPECT_EQ(view_.DisplayMode(), 0);
    view_.OnViewSpecialLineTypes();
    EXPECT_EQ(view_.DisplayMode(), 2);
}

TEST_F(ViewCoreTest, SavedZoomLoadsBackAndNothingSavedChangesNothing)
{
    view_.OnInitialUpdate(&doc_, 825, 425);
    view_.SetZoom(3.0, 800, 400);
    const DevicePoint origin = view_.GetOrigin();
    EXPECT_FALSE(view_.OnViewLoadZoom()); // nothing saved yet
    EXPECT_EQ(view_.GetZoom(), 3.0);
    view_.OnViewSaveZoom(options_);
    view_.OnViewOriginalZoom();
    EXPECT_EQ(view_.GetZoom(), 1.0);
    EXPECT_EQ(view_.GetOrigin(), origin);
    view_.OnViewCenter(825, 425);
    EXPECT_TRUE(view_.OnViewLoadZoom());
    EXPECT_EQ(view_.GetZoom(), 3.0);
    EXPECT_EQ(view_.GetOrigin(), origin);
}

// A damaged profile: a stored zoom that is no scale at all leaves the view as
// it is (a NaN emptied the view and showed "X nan Y nan"); one beyond the
// range a typed zoom has is brought into it.
TEST_F(ViewCoreTest, LoadZoomTakesNoStoredZoomThatIsNoScale)
{
    view_.OnInitialUpdate(&doc_, 825, 425);
    const struct {
        double stored;
        double shown; // 0: the view's own zoom stays
    } cases[] = {
        {std::nan(""), 0.0}, {0.0, 0.0}, {-2.0, 0.0}, {HUGE_VAL, 0.0}, {1e9, 10000.0}, {1e-9, 0.0001}, {4.0, 4.0},
    };
    for (const auto& c : cases) {
        view_.SetZoomAndOrigin(3.0, {10, 20});
        options_.SaveView(-5, 7, c.stored);
        EXPECT_EQ(view_.OnViewLoadZoom(), c.shown != 0.0) << c.stored;
        if (c.shown == 0.0) {
            EXPECT_EQ(view_.GetZoom(), 3.0) << c.stored;
            EXPECT_EQ(view_.GetOrigin(), (DevicePoint{10, 20})) << c.stored;
        } else {
            EXPECT_EQ(view_.GetZoom(), c.shown) << c.stored;
            EXPECT_EQ(view_.GetOrigin(), (DevicePoint{-5, 7})) << c.stored;
        }
    }
}

TEST_F(ViewCoreTest, CursorTrackingFillsTheDocumentsCursorRecord)
{
    CElement* line = doc_.GetDrawing().GetSection(0)->AddLine3(0, 0, 100, 0, true, 1).Get();
    view_.OnInitialUpdate(&doc_, 825, 425);
    view_.Paint(drawing_, overlay_, 825, 425);
    double px = 0, py = 0;
    view_.Transform().ToPixel(50, 0, DrawContext::MirrorY, px, py);
    view_.TrackCursor({int(px), int(py) - 3});
    EXPECT_EQ(doc_.Cursor().element, line);
    EXPECT_EQ(doc_.Cursor().elementInstance, 0);
    EXPECT_EQ(doc_.Cursor().node, -1);
    view_.Transform().ToPixel(100, 0, DrawContext::MirrorY, px, py);
    view_.TrackCursor({int(px) + 2, int(py)});
    EXPECT_GE(doc_.Cursor().node, 0);
}

// Under every axis mirror the view picks an element where it drew it: the
// pixel in the middle of the drawn line gives that line.
TEST_F(ViewCoreTest, DrawnLinesArePickedWhereTheyShowUnderEveryMirror)
{
    using DC = DrawContext;
    CElement* line = doc_.GetDrawing().GetSection(0)->AddLine3(0, 0, 200, 100, true, 1).Get();
    (void)doc_.GetDrawing().GetSection(0)->AddLine3(0, 100, 200, 100, true, 1);
    for (const int flags : {0, int(DC::MirrorX), int(DC::MirrorY), DC::MirrorX | DC::MirrorY}) {
        const auto mirror = DC::OverrideMirrorFlags(flags);
        view_.OnInitialUpdate(&doc_, 825, 425);
        drawing_.clear();
        view_.Paint(drawing_, overlay_, 825, 425);
        const std::vector<platform::RecordedLine> drawn = LinesIn(drawing_, kLineColour);
        ASSERT_EQ(drawn.size(), 2u) << flags;
        const DevicePoint middle{(drawn[0].from.x + drawn[0].to.x) / 2, (drawn[0].from.y + drawn[0].to.y) / 2};
        view_.TrackCursor(middle);
        EXPECT_EQ(doc_.Cursor().element, line) << flags;
        // The cursor's model point is the transform's.
        EXPECT_NEAR(doc_.Cursor().modelX, 100.0, 1.0) << flags;
        EXPECT_NEAR(doc_.Cursor().modelY, 50.0, 1.0) << flags;
    }
}

// The first paint fits the drawing as it is by then: a change between
// taking the document and painting it (in another client size) fits as a
// view that took the document after the change.
TEST_F(ViewCoreTest, TheFirstPaintFitsTheDrawingAsItIsWhenItPaints)
{
    Drawing& drawing = doc_.GetDrawing();
    Section& section = *drawing.GetSection(0);
    const CElement* line = section.AddLine3(0, 0, 200, 100, true, 1).Get();
    Section& far = *drawing.GetSection(drawing.InsertSection(QStringLiteral("far"), -1));
    (void)far.AddLine3(0, 0, 900, 100, true, 1);
    const struct {
        const char* change;
        std::function<void()> apply;
    } cases[] = {
        {"nothing", [] {}},
        {"a new line", [&] { (void)section.AddLine3(-300, 0, 0, 400, true, 1); }},
        {"a node moved in place",
         [&] {
             NodeRemap remap(static_cast<std::size_t>(drawing.Nodes().GetCount()), NodeTable::kMoveInPlace);
             (void)drawing.Nodes().MoveNode(line->GetNode(1), remap, 0, 700, false);
             (void)drawing.Nodes().SetCacheValid(false); // positions computed afresh, as after every move
         }},
        {"a placement", [&] { section.NewInstance(0.0, -500.0, 0.0); }},
        {"a layer hidden", [&] { far.SetVisible(false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        view_.OnInitialUpdate(&doc_, 825, 425);
        ViewCore before(&options_);
        before.OnInitialUpdate(&doc_, 1000, 800);
        c.apply();
        view_.Paint(drawing_, overlay_, 1000, 800);
        ViewCore after(&options_);
        after.OnInitialUpdate(&doc_, 1000, 800);
        EXPECT_EQ(view_.GetZoom(), after.GetZoom());
        EXPECT_EQ(view_.GetOrigin(), after.GetOrigin());
        // Each change moves the fit, so that a view fitting to the extents
        // taken before it would show.
        if (c.change != std::string("nothing")) {
            EXPECT_NE(before.GetOrigin(), after.GetOrigin());
        }
    }
}

// The view takes the drawing's extents along the build of its figures; the
// fit must be the one View > Center makes of the extents asked whole.
TEST_F(ViewCoreTest, TheViewFitsTheDrawingAsCenterDoesWhateverItHolds)
{
    Drawing& drawing = doc_.GetDrawing();
    Section& section = *drawing.GetSection(0);
    (void)section.AddLine3(0, 0, 200, 100, true, 1);
    const struct {
        const char* added;
        std::function<void()> apply;
    } steps[] = {
        {"lines", [] {}},
        {"an arc reaching past its ends", [&] { (void)section.AddArc3(100, 100, 160, 100, 40, 100, true, 1); }},
        {"a hole in the table",
         [&] {
             const int slot = section.GetIdx(section.AddLine3(-500, -500, -400, -400, true, 1).Get());
             (void)section.AddLine3(10, 10, 20, 30, true, 1);
             section.DeleteElement(slot);
         }},
        {"a placement shifted", [&] { section.NewInstance(0.0, -500.0, 0.0); }},
        {"an element not instanced", [&] { section.AddLine3(-700, 0, -650, 30, true, 1).Get()->SetNotInstanced(1); }},
        {"a placement turned", [&] { section.NewInstance(300.0, 40.0, 30.0); }},
        {"a die board", [&] { (void)section.AddWood(50, 80, 50, 13, 0); }},
        {"a layer further out",
         [&] {
             Section& far = *drawing.GetSection(drawing.InsertSection(QStringLiteral("far"), -1));
             (void)far.AddLine3(0, 0, 2900, 700, true, 1);
         }},
        {"a layer hidden", [&] {
             Section& hidden = *drawing.GetSection(drawing.InsertSection(QStringLiteral("hidden"), -1));
             (void)hidden.AddLine3(-9000, 0, 0, 9000, true, 1);
             hidden.SetVisible(false);
         }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.added);
        step.apply();
        view_.OnInitialUpdate(&doc_, 1000, 800);
        ViewCore centred(&options_);
        centred.OnInitialUpdate(&doc_, 1000, 800);
        centred.OnViewCenter(1000, 800);
        EXPECT_EQ(view_.GetZoom(), centred.GetZoom());
        EXPECT_EQ(view_.GetOrigin(), centred.GetOrigin());
    }
}

TEST_F(ViewCoreTest, MirrorTurnsTheXAxisOfEveryViewAndTwiceRestoresIt)
{
    (void)doc_.GetDrawing().GetSection(0)->AddLine3(0, 0, 200, 100, true, 1);
    view_.OnInitialUpdate(&doc_, 825, 425);
    ViewCore other{&options_};
    EXPECT_FALSE(ViewCore::IsMirrored());
    view_.OnViewMirror(825, 425);
    EXPECT_TRUE(ViewCore::IsMirrored());
    EXPECT_EQ(DrawContext::GetMirrorFlags(), DrawContext::MirrorX | DrawContext::MirrorY);
    // Fitted again: the drawing's centre stays at the client centre.
    double px = 0, py = 0;
    view_.Transform().ToPixel(100, 50, DrawContext::GetMirrorFlags(), px, py);
    EXPECT_NEAR(px, 412, 1.0);
    EXPECT_NEAR(py, 212, 1.0);
    view_.Transform().ToPixel(0, 50, DrawContext::GetMirrorFlags(), px, py);
    EXPECT_GT(px, 412); // the left end now lies right
    view_.OnViewMirror(825, 425);
    EXPECT_FALSE(ViewCore::IsMirrored());
    EXPECT_EQ(DrawContext::GetMirrorFlags(), DrawContext::MirrorY);
}

// A picture of 40 by 20 pixels at zoom 2.5: 100 by 50 device units whose
// lower-left corner sits on the origin, under everything else.
struct TestPicture : platform::Picture {
    int width() const override { return 40; }
    int height() const override { return 20; }
};

TEST_F(ViewCoreTest, PaintOrderFromBackgroundToTheCursorMarks)
{
    (void)doc_.GetDrawing().GetSection(0)->AddLine3(0, 0, 200, 100, true, 1);
    view_.OnInitialUpdate(&doc_, 825, 425);
    view_.Paint(drawing_, overlay_, 825, 425); // the first paint fits
    view_.SetZoom(2.5, 825, 425);
    auto picture = std::make_unique<TestPicture>();
    const platform::Picture* shown = picture.get();
    view_.SetBackgroundPicture(std::move(picture));
    view_.OnViewNodes();
    view_.SetRubberLine(true, 0, 0, 50000, 0);
    double px = 0, py = 0;
    view_.Transform().ToPixel(200, 100, DrawContext::MirrorY, px, py);
    view_.TrackCursor({int(px), int(py) + 1}); // on the line's end node
    ASSERT_NE(doc_.Cursor().element, nullptr);
    ASSERT_GE(doc_.Cursor().node, 0);
    drawing_.clear();
    overlay_.clear();
    view_.Paint(drawing_, overlay_, 825, 425);

    // The drawing: background, picture, origin cross, the line, node markers.
    const auto& calls = drawing_.calls();
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls[0].kind, RecordedCall::Kind::Rectangle);
    EXPECT_EQ(calls[1].kind, RecordedCall::Kind::Picture);
    EXPECT_EQ(calls[1].picture, shown);
    const DevicePoint origin = view_.GetOrigin();
    EXPECT_EQ(calls[1].points[0], (DevicePoint{origin.x, origin.y - 50}));
    EXPECT_EQ(calls[1].width, 100);
    EXPECT_EQ(calls[1].height, 50);
    std::vector<platform::ColorRef> pens;
    for (std::size_t i = 2; i < calls.size(); ++i)
        if (pens.empty() || pens.back() != calls[i].pen.colour)
            pens.push_back(calls[i].pen.colour);
    EXPECT_EQ(pens, (std::vector<platform::ColorRef>{kCrosshair, kLineColour, kContrast}));

    // The overlay: the copy, the measure line, the highlighted line, the node
    // under the cursor.
    const auto& marks = overlay_.calls();
    ASSERT_FALSE(marks.empty());
    EXPECT_EQ(marks[0].kind, RecordedCall::Kind::Blit);
    pens.clear();
    for (std::size_t i = 1; i < marks.size(); ++i)
        if (pens.empty() || pens.back() != marks[i].pen.colour)
            pens.push_back(marks[i].pen.colour);
    EXPECT_EQ(pens, (std::vector<platform::ColorRef>{kMeasure, kHighlight, kContrast}));

    // View > Unload: no picture from the next paint on.
    view_.OnViewUnload();
    drawing_.clear();
    view_.Paint(drawing_, overlay_, 825, 425);
    EXPECT_TRUE(drawing_.callsOf(RecordedCall::Kind::Picture).empty());
}

// The copy under the cursor is the one that lights: over a placement's
// copy of a rule, turned and moved, the highlight lies on that copy and
// the rule's own figure stays as it was drawn, and the other way round.
TEST_F(ViewCoreTest, TheHighlightLiesOnTheCopyUnderTheCursor)
{
    Section& section = *doc_.GetDrawing().GetSection(0);
    (void)section.AddLine3(0, 0, 100, 0, true, 1);
    section.NewInstance(300.0, 0.0, 90.0); // the copy runs up from (300, 0)
    section.NewInstance(0.0, 200.0, 0.0);  // and one 200 mm up
    view_.OnInitialUpdate(&doc_, 1000, 800);
    view_.Paint(drawing_, overlay_, 1000, 800);
    const auto pixel = [&](double x, double y) {
        return view_.Transform().ToDevicePixel(x, y, DrawContext::GetMirrorFlags());
    };
    const struct {
        const char* copy;
        die::coord middle; // the middle of the copy under the cursor
        die::coord from;   // the ends its highlight must have
        die::coord to;
    } cases[] = {
        {"the turned copy", {300, 50}, {300, 0}, {300, 100}},
        {"the copy above", {50, 200}, {0, 200}, {100, 200}},
        {"the rule itself", {50, 0}, {0, 0}, {100, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.copy);
        const DevicePoint at = pixel(c.middle.x, c.middle.y);
        view_.TrackCursor({at.x + 3, at.y});
        ASSERT_NE(doc_.Cursor().element, nullptr);
        overlay_.clear();
        view_.PaintOverlay(drawing_, overlay_, 1000, 800);
        const std::vector<platform::RecordedLine> lit = LinesIn(overlay_, kHighlight);
        ASSERT_EQ(lit.size(), 1u);
        const DevicePoint from = pixel(c.from.x, c.from.y);
        const DevicePoint to = pixel(c.to.x, c.to.y);
        // Either way round, within a pixel of the turned copy's rounding.
        const bool forwards = std::abs(lit[0].from.x - from.x) <= 1 && std::abs(lit[0].from.y - from.y) <= 1
            && std::abs(lit[0].to.x - to.x) <= 1 && std::abs(lit[0].to.y - to.y) <= 1;
        const bool backwards = std::abs(lit[0].from.x - to.x) <= 1 && std::abs(lit[0].from.y - to.y) <= 1
            && std::abs(lit[0].to.x - from.x) <= 1 && std::abs(lit[0].to.y - from.y) <= 1;
        EXPECT_TRUE(forwards || backwards) << lit[0].from.x << "," << lit[0].from.y << " - " << lit[0].to.x << ","
                                           << lit[0].to.y;
    }
}

// After a mouse move the drawn die is kept while nothing it shows changed:
// the drawing device gets no call, the overlay a copy and its marks. Every
// change of the die or of how it is shown paints it again.
TEST_F(ViewCoreTest, AMoveKeepsTheDrawingUntilWhatItShowsChanges)
{
    Section& section = *doc_.GetDrawing().GetSection(0);
    CElement* line = section.AddLine3(0, 0, 200, 100, true, 1).Get();
    (void)section.AddLine3(0, 100, 200, 0, true, 1);
    view_.OnInitialUpdate(&doc_, 1000, 800);
    view_.PaintOverlay(drawing_, overlay_, 1000, 800); // the first paint draws
    EXPECT_FALSE(view_.KeptDrawing());

    const struct {
        const char* change;
        std::function<void()> apply;
    } cases[] = {
        {"nothing", [] {}},
        {"a rubber line", [&] { view_.SetRubberLine(true, 0, 0, 50000, 50000); }},
        {"a selection", [&] { line->SetSelection(1); }},
        {"a new line", [&] { (void)section.AddLine3(10, 10, 20, 90, true, 1); }},
        {"a removed line", [&] { section.DeleteElement(line); }},
        {"a pan", [&] { view_.SetOrigin({view_.GetOrigin().x + 5, view_.GetOrigin().y}); }},
        {"a zoom", [&] { view_.SetZoom(view_.GetZoom() * 2, 1000, 800); }},
        {"the bridges switch", [&] { view_.OnViewBridges(); }},
        {"a placement", [&] { section.NewInstance(300.0, 0.0, 0.0); }},
        {"the layer hidden", [&] { section.SetVisible(false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        c.apply();
        drawing_.clear();
        overlay_.clear();
        view_.PaintOverlay(drawing_, overlay_, 1000, 800);
        const bool kept = std::string(c.change) == "nothing" || std::string(c.change) == "a rubber line";
        EXPECT_EQ(view_.KeptDrawing(), kept);
        EXPECT_EQ(drawing_.calls().empty(), kept);
        ASSERT_EQ(overlay_.callsOf(RecordedCall::Kind::Blit).size(), 1u);
        if (c.change == std::string("a rubber line")) {
            EXPECT_FALSE(overlay_.lines().empty());
        }
        // Unchanged since: the next move keeps it.
        drawing_.clear();
        view_.PaintOverlay(drawing_, overlay_, 1000, 800);
        EXPECT_TRUE(view_.KeptDrawing());
        EXPECT_TRUE(drawing_.calls().empty());
    }
}

// A change of the selection alone leaves the figures as they are: the
// repaint takes the elements' selection again without copying a figure, and
// must draw what a view painting the die for the first time draws.
TEST_F(ViewCoreTest, ARepaintAfterASelectionDrawsWhatAFreshViewDraws)
{
    Section& section = *doc_.GetDrawing().GetSection(0);
    CElement* first = section.AddLine3(0, 0, 200, 100, true, 1).Get();
    CElement* holder = section.AddHolder(100, 50, false, 40, 10, true).Get();
    (void)section.AddArc3(100, 50, 130, 50, 130, 50, true, 1);
    CElement* last = section.AddLine3(0, 100, 200, 0, true, 1).Get();
    view_.OnInitialUpdate(&doc_, 1000, 800);
    view_.Paint(drawing_, overlay_, 1000, 800);
    std::unique_ptr<DisplayList> holderFigures;
    holder->DrawFiguresInto(holderFigures);
    ASSERT_GT(holderFigures->Figures().size(), 1u); // an element of several figures among one-figure ones

    const struct {
        const char* change;
        std::function<void()> apply;
        bool all;
    } cases[] = {
        {"the last element", [&] { last->SetSelection(1); }, false},
        {"Select All", [&] { SelectAllElements(doc_); }, true},
        {"the first line taken out", [&] { first->SetSelection(0); }, false},
        {"Invert Selection", [&] { InvertElementSelection(doc_); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        c.apply();
        drawing_.clear();
        view_.Paint(drawing_, overlay_, 1000, 800);
        ViewCore fresh(&options_);
        platform::RecordingDevice drawing(1000, 800);
        platform::RecordingDevice overlay(1000, 800);
        fresh.OnInitialUpdate(&doc_, 1000, 800);
        fresh.Paint(drawing, overlay, 1000, 800);
        EXPECT_EQ(drawing_.lines(), drawing.lines());
        EXPECT_EQ(drawing_.callsOf(RecordedCall::Kind::Arc).size(), drawing.callsOf(RecordedCall::Kind::Arc).size());
        int selected = 0, plain = 0;
        for (const RecordedCall& call : drawing_.calls())
            if (call.kind == RecordedCall::Kind::Line || call.kind == RecordedCall::Kind::Arc) {
                selected += call.pen.colour == kSelected;
                plain += call.pen.colour == kLineColour;
            }
        EXPECT_GT(selected, 0);
        EXPECT_EQ(plain == 0, c.all);
    }
}

// The copied figures find their element by its slot: with a hole left in
// the table by a deleted element, a pick and a change of the selection
// must still reach the element each figure was drawn for.
TEST_F(ViewCoreTest, FiguresAfterAHoleInTheTableKeepTheirElements)
{
    Section& section = *doc_.GetDrawing().GetSection(0);
    const CElement* gone = section.AddLine3(0, 0, 200, 0, false, 1).Get();
    (void)section.AddLine3(0, 50, 200, 50, false, 1);
    CElement* last = section.AddLine3(0, 100, 200, 100, false, 1).Get();
    section.DeleteElement(gone);
    ASSERT_EQ(section.GetElement(0), nullptr);
    view_.OnInitialUpdate(&doc_, 1000, 800);
    // The rules drawn, in the order drawn (the origin marker left out).
    const auto rules = [&] {
        std::vector<platform::RecordedLine> lines;
        for (const platform::RecordedLine& line : drawing_.lines())
            if (line.pen.colour == kLineColour || line.pen.colour == kSelected)
                lines.push_back(line);
        return lines;
    };
    view_.Paint(drawing_, overlay_, 1000, 800);
    const std::vector<platform::RecordedLine> lines = rules();
    ASSERT_EQ(lines.size(), 2u);

    // The line at y = 100 is the one drawn last.
    const platform::RecordedLine& shown = lines.back();
    view_.TrackCursor({(shown.from.x + shown.to.x) / 2, (shown.from.y + shown.to.y) / 2});
    EXPECT_EQ(doc_.Cursor().element, last);

    last->SetSelection(1);
    drawing_.clear();
    view_.Paint(drawing_, overlay_, 1000, 800);
    const std::vector<platform::RecordedLine> selected = rules();
    ASSERT_EQ(selected.size(), 2u);
    EXPECT_EQ(selected.front().pen.colour, kLineColour);
    EXPECT_EQ(selected.back().pen.colour, kSelected);
}

// Two devices' calls drawing the same.
bool SameCall(const RecordedCall& a, const RecordedCall& b)
{
    return a.kind == b.kind && a.points == b.points && a.radius == b.radius && a.startDegrees == b.startDegrees
        && a.sweepDegrees == b.sweepDegrees && a.text == b.text && a.pen == b.pen;
}

// A document, its view and the devices it paints.
struct Shown {
    CMorvekDoc doc;
    ViewCore view{nullptr};
    platform::RecordingDevice drawing{1000, 800};
    platform::RecordingDevice overlay{1000, 800};
};

// The first view makes the figures of elements without a display list of
// their own in a list it reuses, and keeps none for them: it must draw what
// it draws from every element's own list, in each display mode, with
// bridges and a replica, and a pick and its highlight must find and draw
// the same from the lists they make on demand.
TEST_F(ViewCoreTest, TheFirstViewDrawsFromItsOwnListsWhatItDrawsFromTheElements)
{
    QFile file(QStringLiteral(MORVEK_SOURCE_DIR "/tests/data/native-saved/every_type.saved"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    for (const int bridgeToggles : {0, 1, 2}) {
        SCOPED_TRACE(bridgeToggles);
        Shown fresh, built;
        for (Shown* s : {&fresh, &built}) {
            ASSERT_TRUE(s->doc.LoadFile(QStringLiteral("every_type.n"), bytes, nullptr));
            Section& section = *s->doc.GetDrawing().GetSection(0);
            for (CElement* element : section)
                element->SetAutoBridges(2, 1.5);
            section.NewInstance(0.0, 150.0, 0.0);
            for (int i = 0; i < bridgeToggles; ++i)
                s->view.OnViewBridges();
        }
        ASSERT_GT(fresh.doc.GetDrawing().GetSection(0)->GetSlotsInUse(), 10);
        built.doc.GetDrawing().RebuildAllDisplayLists();
        built.doc.GetDrawing().SetDisplayMode(built.view.DisplayMode());
        for (Shown* s : {&fresh, &built}) {
            s->view.OnInitialUpdate(&s->doc, 1000, 800);
            s->view.Paint(s->drawing, s->overlay, 1000, 800);
        }
        ASSERT_GT(fresh.drawing.lines().size(), 20u);
        EXPECT_TRUE(std::ranges::equal(fresh.drawing.calls(), built.drawing.calls(), SameCall));
        // The spline keeps its sampled curve in a list of its own.
        for (const CElement* element : *fresh.doc.GetDrawing().GetSection(0))
            EXPECT_TRUE(!element->HasDisplayList() || element->GetTypeId() == ElementTypeId::Spline);

        const DevicePoint on = fresh.drawing.lines()[fresh.drawing.lines().size() / 2].from;
        for (Shown* s : {&fresh, &built}) {
            s->view.TrackCursor(on);
            s->overlay.clear();
            s->view.PaintOverlay(s->drawing, s->overlay, 1000, 800);
        }
        ASSERT_NE(fresh.doc.Cursor().element, nullptr);
        const auto indexOf = [](Shown& s) {
            int i = 0;
            for (const CElement* element : *s.doc.GetDrawing().GetSection(0)) {
                if (element == s.doc.Cursor().element)
                    return i;
                ++i;
            }
            return -1;
        };
        EXPECT_EQ(indexOf(fresh), indexOf(built));
        EXPECT_EQ(fresh.doc.Cursor().elementInstance, built.doc.Cursor().elementInstance);
        EXPECT_TRUE(std::ranges::equal(fresh.overlay.calls(), built.overlay.calls(), SameCall));
    }
}

// The first build takes the section's borders along, each line's and arc's
// extremes from the points read for its figure: they must be those the
// section gives when asked, to the bit, whichever way the figures are made,
// for lines of every direction, a point-like line, a wave line, arcs whose
// sweep reaches or misses their circle's extreme on a side that makes the
// borders, a full circle, a line and an arc not instanced, a shifted and a
// turned placement and a die board.
TEST_F(ViewCoreTest, TheFirstBuildTakesTheBordersTheSectionGives)
{
    constexpr int kWave = 8;
    linetypes_.Add(kWave, LinetypeKind::Wave, 1, -1, 4.0, 1.0);
    Section& section = *doc_.GetDrawing().GetSection(0);
    (void)section.AddLine3(10, -20, -30.25, 40.5, false, 1);
    (void)section.AddLine3(-30.25, 40.5, 10, -20, false, 1);
    (void)section.AddLine3(5, 5, 5, 5.0000001, false, 1);
    (void)section.AddLine3(0, 60, 80, 60, false, kWave);
    (*section.AddLine3(-40, 0, 90, -15, false, 1))->SetAutoBridges(2, 3.0);
    (void)section.AddArc3(100, 100, 160, 100, 40, 100, false, 1);
    section.AddLine3(-700, 0, -650, 30, false, 1).Get()->SetNotInstanced(1);
    // The right half of its circle: the left end of the borders lies at its
    // ends, not at its circle's left point.
    section.AddArc3(-800, 0, -800, 50, -800, -50, false, 1).Get()->SetNotInstanced(1);
    (void)section.AddArc3(0, -300, 20, -300, 20, -300, false, 1);
    const auto sameBorders = [](const SectionBorders& a, const SectionBorders& b) {
        const double av[] = {a.left, a.top, a.right, a.bottom};
        const double bv[] = {b.left, b.top, b.right, b.bottom};
        return std::memcmp(av, bv, sizeof av) == 0 && a.noElement == b.noElement;
    };
    const struct {
        const char* added;
        std::function<void()> apply;
    } steps[] = {
        {"elements", [] {}},
        {"a placement shifted", [&] { section.NewInstance(0.0, -500.0, 0.0); }},
        {"a placement turned", [&] { section.NewInstance(300.0, 40.0, 30.0); }},
        {"a die board", [&] { (void)section.AddWood(50, 80, 50, 13, 0); }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.added);
        step.apply();
        for (const int mode : {DisplayMode::Normal, DisplayMode::WithBridges, DisplayMode::SpecialLineTypes}) {
            for (const bool skipNotInstanced : {false, true}) {
                SCOPED_TRACE(mode * 2 + skipNotInstanced);
                SectionFigures figures;
                Section::BordersFold fold(section, skipNotInstanced);
                figures.Build(section, mode, &fold);
                for (const bool allInstances : {false, true})
                    for (const bool margins : {false, true})
                        EXPECT_TRUE(sameBorders(fold.Borders(allInstances, margins),
                                                section.GetBorders(allInstances, margins, skipNotInstanced)));
            }
        }
    }
}

// Lines drawn plain are written without a list at all: they must come out
// as their lists put them out, and a rule cut by bridges and a line of a
// wave line type as well, in each display mode.
TEST_F(ViewCoreTest, TheFirstViewDrawsLinesAsTheirListsDo)
{
    constexpr int kWave = 8;
    linetypes_.Add(kWave, LinetypeKind::Wave, 1, -1, 4.0, 1.0);
    for (const int bridgeToggles : {0, 1, 2}) {
        SCOPED_TRACE(bridgeToggles);
        Shown fresh, built;
        for (Shown* s : {&fresh, &built}) {
            Section& section = *s->doc.GetDrawing().GetSection(0);
            (void)section.AddLine3(0, 0, 200, 0, false, 1);
            (*section.AddLine3(0, 50, 200, 80, false, 1))->SetAutoBridges(2, 3.0);
            (void)section.AddLine3(0, 100, 200, 130, false, kWave);
            for (int i = 0; i < bridgeToggles; ++i)
                s->view.OnViewBridges();
        }
        built.doc.GetDrawing().RebuildAllDisplayLists();
        built.doc.GetDrawing().SetDisplayMode(built.view.DisplayMode());
        for (Shown* s : {&fresh, &built}) {
            s->view.OnInitialUpdate(&s->doc, 1000, 800);
            s->view.Paint(s->drawing, s->overlay, 1000, 800);
        }
        ASSERT_GT(fresh.drawing.lines().size(), 2u);
        EXPECT_TRUE(std::ranges::equal(fresh.drawing.calls(), built.drawing.calls(), SameCall));
    }
}


// A wave's drawn box holds the circle of every half-wave: a rule of 20 mm
// along x with half-waves 4 mm long and 1 mm high has five, on circles of
// radius (4²/4 + 1²) / 2 = 2.5 whose centres lie 1.5 mm off the rule, at
// x = 2, 6, …, 18, on either side in turn.
TEST_F(ViewCoreTest, AWavesDrawnBoxHoldsTheCirclesOfItsHalfWaves)
{
    constexpr int kWave = 8;
    linetypes_.Add(kWave, LinetypeKind::Wave, 1, -1, 4.0, 1.0);
    Section& section = *doc_.GetDrawing().GetSection(0);
    (void)section.AddLine3(0, 0, 20, 0, false, kWave);
    SectionFigures figures;
    figures.Build(section, DisplayMode::SpecialLineTypes);
    ASSERT_EQ(figures.Figures().size(), 1u);
    const SectionFigure& wave = figures.Figures()[0];
    EXPECT_EQ(wave.outputKind, OutputKind::WaveArcs);
    const BoundingBox box = wave.DrawnBox();
    EXPECT_EQ(box.minX, -0.5);
    EXPECT_EQ(box.minY, -4.0);
    EXPECT_EQ(box.maxX, 20.5);
    EXPECT_EQ(box.maxY, 4.0);
}

// Arcs drawn plain, and lines drawn as their line type's pattern, are
// written without a list as well: each figure's box, kind and records must
// be those the element's own list gives, to the bit, in each display mode,
// for full circles, arcs over and at a half turn, tiny arcs, bridged arcs
// and an arc of a wave line type, lines of a wave, a tear and a mixed line
// type and one whose wave is too fine to draw, beside elements whose lists
// an export made before in its own mode.
TEST_F(ViewCoreTest, TheFirstViewWritesArcsAndPatternsAsTheirListsDo)
{
    constexpr int kWave = 8;
    constexpr int kTear = 9;
    constexpr int kMixed = 10;
    constexpr int kFineWave = 11;
    linetypes_.Add(kWave, LinetypeKind::Wave, 1, -1, 4.0, 1.0);
    linetypes_.Add(kTear, LinetypeKind::Tear, 1, -1, 5.0, 2.0, 60.0);
    linetypes_.Add(kMixed, LinetypeKind::Mixed, 1, 1, 3.0, 1.5);
    linetypes_.Add(kFineWave, LinetypeKind::Wave, 1, -1, 1e-9, 1e-9);
    struct Arc {
        double cx, cy, sx, sy, ex, ey;
        int lineType = 1;
        int bridges = 0;
    };
    const Arc arcs[] = {
        {0, 0, 50, 0, 50, 0},                   // full circle
        {0, 0, 30, 0, 30, 0, 1, 3},             // full circle, bridged
        {200, 0, 250, 0, 200, 50},              // three quarters (clockwise from 0° to 90°)
        {200, 0, 200, 50, 250, 0, 1, 2},        // a quarter, bridged
        {400, 0, 450, 0, 350, 0},               // a half turn
        {400, 100, 350, 100, 450, 99.99},       // just over a half turn
        {600, 0, 600.01, 0, 600, 0.01},         // tiny three quarters
        {600, 50, 600.5, 50, 600.5, 50.001},    // tiny sweep: ends a micrometre apart
        {800, 0, 870, -10, 810, 70},            // over three axes
        {800, 200, 850, 200, 800, 250, kWave},  // a wave
    };
    const auto build = [&](CMorvekDoc& doc) -> Section& {
        Section& section = *doc.GetDrawing().GetSection(0);
        for (const Arc& a : arcs) {
            const auto added = section.AddArc3(a.cx, a.cy, a.sx, a.sy, a.ex, a.ey, false, a.lineType);
            EXPECT_TRUE(added.NotEqual(section.end()));
            if (a.bridges > 0)
                (*added)->SetAutoBridges(a.bridges, 2.0);
        }
        (void)section.AddLine3(0, 300, 900, 300, false, 1);
        (*section.AddLine3(0, 400, 130.7, 470.3, false, kWave))->SetAutoBridges(2, 3.0);
        for (const int lineType : {kWave, kTear, kMixed, kFineWave})
            (void)section.AddLine3(lineType, 500, 300.5, 500 - lineType, false, lineType);
        return section;
    };
    const auto same = [](const SectionFigures& a, const SectionFigures& b) {
        if (a.Figures().size() != b.Figures().size())
            return false;
        for (std::size_t i = 0; i < a.Figures().size(); ++i) {
            const SectionFigure& f = a.Figures()[i];
            const SectionFigure& g = b.Figures()[i];
            const auto fo = a.Output(f);
            const auto go = b.Output(g);
            if (f.minX != g.minX || f.minY != g.minY || f.maxX != g.maxX || f.maxY != g.maxY || f.boxEmpty != g.boxEmpty
                || f.kind != g.kind || f.outputKind != g.outputKind || f.lineType != g.lineType
                || !std::ranges::equal(fo, go, [](const KeptOutputNode& p, const KeptOutputNode& q) {
                       return p.x == q.x && p.y == q.y && p.code == q.code;
                   }))
                return false;
        }
        return true;
    };
    for (const int mode : {DisplayMode::Normal, DisplayMode::WithBridges, DisplayMode::SpecialLineTypes}) {
        SCOPED_TRACE(mode);
        CMorvekDoc freshDoc, builtDoc;
        Section& fresh = build(freshDoc);
        Section& built = build(builtDoc);
        // An export read the first few in its bridged mode.
        int listed = 0;
        for (CElement* element : fresh)
            if (listed++ < 3)
                element->UpdateDisplayList(DisplayMode::WithBridges);
        builtDoc.GetDrawing().RebuildAllDisplayLists();
        SectionFigures fromPoints, fromLists;
        fromPoints.Build(fresh, mode);
        fromLists.Build(built, mode);
        ASSERT_GE(fromLists.Figures().size(), std::size(arcs) + 1);
        EXPECT_TRUE(same(fromPoints, fromLists));
        // No list was made for it, and in mode 2 the waves are drawn as waves.
        int withLists = 0;
        for (const CElement* element : fresh)
            withLists += element->HasDisplayList();
        EXPECT_EQ(withLists, 3);
        if (mode == DisplayMode::SpecialLineTypes) {
            EXPECT_EQ(std::ranges::count_if(fromPoints.Figures(),
                                            [](const SectionFigure& f) { return f.outputKind == OutputKind::WaveArcs; }),
                      3);
        }
        // The long arcs are marked.
        int longArcs = 0;
        for (const SectionFigure& f : fromLists.Figures())
            for (const KeptOutputNode& node : fromLists.Output(f))
                longArcs += node.code == OutputCode::LongArc;
        EXPECT_GE(longArcs, 4);
    }
}

} // namespace
