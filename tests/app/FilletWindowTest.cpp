// A fillet through the real window: Manipulation > Fillet, the radius typed
// in the value dialog, two clicks on the lines of a corner; Undo takes the
// fillet back as one step.
#include "app/DefaultMenu.h"
#include "app/DocumentView.h"
#include "app/MainWindow.h"
#include "app/WindowFixture.h"
#include "command/ManipulationCommands.h"

#include "display/DrawContext.h"
#include "dlg/common/OneValue.h"
#include "document/MorvekDoc.h"
#include "element/ElementTypes.h"
#include "element/Line.h"
#include "section/Section.h"
#include "shell/CommandCatalogue.h"
#include "shell/CommandId.h"
#include "shell/ToolbarButtons.h"

#include "common/DisplayTestSupport.h"
#include "common/TempDir.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using shell::CommandId;
using shell::ToInt;

// Returns the stored radius text for every one-value request and ignores the request itself, so
// the Fillet command gets its radius without a dialog appearing.
struct TypedRadius : dlg::OneValueAsker {
    QString radius;
    std::optional<QString> Ask(const dlg::OneValueRequest&) override { return radius; }
};

class FilletWindow : public apptest::WindowFixture {
protected:
    void Click(const die::coord& p)
    {
        // The move comes before the click, so the view has the cursor over the same pixel that is
        // then clicked.
        QTest::mouseMove(view_, PixelOf(p.x, p.y));
        QTest::mouseClick(view_, Qt::LeftButton, Qt::NoModifier, PixelOf(p.x, p.y));
    }
};

TEST_F(FilletWindow, TwoClicksRoundACornerAndUndoTakesItBack)
{
    // A corner at the origin whose legs reach a quarter of the view.
    const double zoom = view_->View().GetZoom();
    // The integer width is divided by 4 before the zoom: a view 802 pixels wide at zoom 2 gives
    // 200 / 2 = 100 drawing units.
    const double a = view_->width() / 4 / zoom;
    const double b = view_->height() / 4 / zoom;
    Section& section = *Doc().GetDrawing().GetCurrentSection();
    section.AddLine3(0, 0, a, 0, true, 1);
    section.AddLine3(0, 0, 0, b, true, 1);
    // A quarter of the shorter leg keeps the arc within both lines: a = 100 and b = 75 give r =
    // 18.75.
    const double r = std::min(a, b) / 4;

    TypedRadius typed;
    typed.radius = QString::number(r, 'f', 4);
    auto asker = dlg::InstallOneValueAsker(typed);
    Choose(ToInt(CommandId::Fillet));
    EXPECT_EQ(Doc().commandActive, 1);
    // Each click lands halfway along one leg, well away from the shared corner.
    Click({a / 2, 0});
    Click({0, b / 2});

    int arcs = 0;
    double shortest = 1e9;
    for (CElement* e : section) {
        if (e->GetTypeId() == ElementTypeId::Arc)
            ++arcs;
        if (auto* line = dynamic_cast<CLine*>(e)) {
            const die::coord s = section.Point(line->GetStartNode());
            const die::coord t = section.Point(line->GetEndNode());
            // At a right-angle corner each tangent point lies r from the corner, since r /
            // tan(45°) = r. The nearest line end to the origin therefore measures the trim.
            shortest = std::min({shortest, std::hypot(s.x, s.y), std::hypot(t.x, t.y)});
        }
    }
    EXPECT_EQ(arcs, 1);
    EXPECT_NEAR(shortest, r, 0.001) << "both lines now start where the arc touches them";
    EXPECT_NEAR(Doc().Remembered().filletRadius, r, 0.0001);
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_EQ(Doc().commandActive, 1) << "the next two lines are asked with the same radius";

    Choose(370);
    EXPECT_EQ(Doc().commandActive, 0);
    int count = 0;
    for (CElement* e : section) {
        // Every element must be a plain line again and there must be exactly two, so neither the
        // arc nor a trimmed copy remains.
        EXPECT_EQ(e->GetTypeId(), ElementTypeId::Line);
        ++count;
    }
    EXPECT_EQ(count, 2);
}

} // namespace
