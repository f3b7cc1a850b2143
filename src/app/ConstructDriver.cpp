/*
 * Runs each construction dialog as a cycle of show, pick and show again. RunCommand resets the
 * chosen dialog's state and shows it. The matching On...End method then maps the dialog's ending
 * code to a pick from the drawing. The pick's first callback writes the result into the kept
 * state, and its second callback reopens the same dialog. arc_, ellipse_ and dimension_ live in
 * the driver, so values entered before a pick are still there when the dialog reopens. An ending
 * code that names no pick button falls to a switch's default and ends the command.
 */
#include "app/ConstructDriver.h"

#include "command/CInputRequest.h"
#include "command/RequestSetup.h"
#include "command/ViewInput.h"
#include "dlg/construct/ConstructDialogs.h"
#include "shell/CommandId.h"

namespace app {

using shell::CommandId;

namespace {

// A pick snaps to nodes, takes the point keys and snaps to elements; the
// dimension's nodes snap to nodes only.
constexpr int kSnapPoint = requestsetup::kPointSnap;
// Dimension nodes snap to nodes only, so each pick carries the node index and companion that
// StoreNode keeps.
constexpr int kSnapNodeOnly = SnapNode;

// Copies a picked node into one of the dimension's node slots. typed is set to false, so the slot
// records a pick rather than typed coordinates.
void StoreNode(dlg::DimensionNodePick& pick, const InputStep& step)
{
    pick.node = step.nodeIndex;
    pick.companion = step.nodeCompanion;
    pick.x = step.x;
    pick.y = step.y;
    pick.typed = false;
}

} // namespace

bool ConstructDriver::RunCommand(int commandId)
{
    switch (commandId) {
    // Arc starts each command from default-constructed inputs, while Ellipse and the dimensions
    // reset through StartCommand. Both return here because they show their own dialog.
    case shell::ToInt(CommandId::Arc):
        arc_ = {};
        ShowArc();
        return true;
    case shell::ToInt(CommandId::Ellipse):
        ellipse_.StartCommand();
        ShowEllipse();
        return true;
    // The three dimension commands differ only in the kind passed to StartCommand, and they share
    // the ShowDimension call after the switch.
    case shell::ToInt(CommandId::DimensionLinear): dimension_.StartCommand(dlg::kDimAligned); break;
    case shell::ToInt(CommandId::DimensionAngular): dimension_.StartCommand(dlg::kDimAngle); break;
    case shell::ToInt(CommandId::DimensionRadius): dimension_.StartCommand(dlg::kDimRadius); break;
    default: return false;
    }
    ShowDimension();
    return true;
}

void ConstructDriver::ShowArc()
{
    // Without a document nothing is shown and no pick starts, so the command simply ends.
    if (CMorvekDoc* doc = input_.GetDocument()) {
        ui_.Repaint();
        // The loop has no while: when OnArcEnd starts a pick, the pick's callback calls ShowArc
        // again later. This call therefore returns before the point is taken.
        OnArcEnd(ui_.ShowArcDialog(arc_, *doc));
        ui_.Repaint();
    }
}

void ConstructDriver::ShowEllipse()
{
    if (CMorvekDoc* doc = input_.GetDocument()) {
        OnEllipseEnd(ui_.ShowEllipseDialog(ellipse_, *doc));
        ui_.Repaint();
    }
}

void ConstructDriver::ShowDimension()
{
    if (CMorvekDoc* doc = input_.GetDocument()) {
        OnDimensionEnd(ui_.ShowDimensionDialog(dimension_, *doc));
        ui_.Repaint();
    }
}

void ConstructDriver::OnArcEnd(int code)
{
    using In = dlg::ArcInputs;
    // Builds a pick callback from member pointers. For kPickStart, a pick at (10, 4) sets arc_.sx
    // = 10 and arc_.sy = 4, then calls arc_.Give(In::Start).
    const auto store = [this](double In::*x, double In::*y, In::Input input) {
        return [this, x, y, input](const InputStep& step) {
            arc_.*x = step.x;
            arc_.*y = step.y;
            arc_.Give(input);
        };
    };
    switch (code) {
    case dlg::CArcDlg::kPickStart: PickPoint(kSnapPoint, store(&In::sx, &In::sy, In::Start), &ConstructDriver::ShowArc); break;
    case dlg::CArcDlg::kPickEnd: PickPoint(kSnapPoint, store(&In::ex, &In::ey, In::End), &ConstructDriver::ShowArc); break;
    case dlg::CArcDlg::kPickCentre:
        PickPoint(kSnapPoint, store(&In::cx, &In::cy, In::Centre), &ConstructDriver::ShowArc);
        break;
    case dlg::CArcDlg::kPickThrough:
        PickPoint(kSnapPoint, store(&In::tx, &In::ty, In::Through), &ConstructDriver::ShowArc);
        break;
    default: break;
    }
}

void ConstructDriver::OnEllipseEnd(int code)
{
    // v refers into ellipse_, a member of the driver. The lambdas capture it by reference, so they
    // stay valid only as long as the driver does.
    dlg::EllipseValues& v = ellipse_.values;
    switch (code) {
    case dlg::CAddEllipseDlg::kPickAxis:
        PickPoint(
            kSnapPoint,
            [this, &v](const InputStep& step) {
                v.axisX = step.x;
                v.axisY = step.y;
                // Axis and side picks also set pickMode, but a centre pick leaves pickMode as it
                // was.
                ellipse_.pickMode = dlg::EllipseState::PickAxis;
            },
            &ConstructDriver::ShowEllipse);
        break;
    case dlg::CAddEllipseDlg::kPickSide:
        PickPoint(
            kSnapPoint,
            [this, &v](const InputStep& step) {
                v.sideX = step.x;
                v.sideY = step.y;
                ellipse_.pickMode = dlg::EllipseState::PickSide;
            },
            &ConstructDriver::ShowEllipse);
        break;
    case dlg::CAddEllipseDlg::kPickCentre:
        PickPoint(
            kSnapPoint,
            [&v](const InputStep& step) {
                v.cx = step.x;
                v.cy = step.y;
            },
            &ConstructDriver::ShowEllipse);
        break;
    default: break;
    }
}

void ConstructDriver::OnDimensionEnd(int code)
{
    // d refers to the member dimension_, so the pick callbacks below write into the state that
    // ShowDimension shows next.
    dlg::DimensionState& d = dimension_;
    switch (code) {
    case dlg::CAddMeasureDlg::kPickFirst:
        PickPoint(kSnapNodeOnly, [&d](const InputStep& step) { StoreNode(d.first, step); }, &ConstructDriver::ShowDimension);
        break;
    case dlg::CAddMeasureDlg::kPickSecond:
        PickPoint(kSnapNodeOnly, [&d](const InputStep& step) { StoreNode(d.second, step); }, &ConstructDriver::ShowDimension);
        break;
    case dlg::CAddMeasureDlg::kPickCentre:
        PickPoint(kSnapNodeOnly, [&d](const InputStep& step) { StoreNode(d.centre, step); }, &ConstructDriver::ShowDimension);
        break;
    // The dimension's position is a free point, so it snaps like the other construction picks, not
    // to nodes only.
    case dlg::CAddMeasureDlg::kPickPosition:
        PickPoint(
            kSnapPoint,
            [&d](const InputStep& step) {
                d.posX = step.x;
                d.posY = step.y;
            },
            &ConstructDriver::ShowDimension);
        break;
    // The circle is an element pick, not a point pick, so it goes through PickCircle instead of
    // PickPoint.
    case dlg::CAddMeasureDlg::kPickCircle: PickCircle(); break;
    default: break;
    }
}

void ConstructDriver::PickPoint(int snapFlags, std::function<void(const InputStep&)> store,
                                void (ConstructDriver::*reopen)())
{
    // With no request, nothing is picked and the dialog is not reopened, so the command ends here.
    CInputRequest* request = input_.Request();
    if (!request)
        return;
    // The first callback stores step 0 and returns 1. The second calls reopen on this driver
    // through the member-function pointer, which shows the same dialog again.
    request->Start(input_, requestsetup::SilentPick(InputPoint, snapFlags),
                   std::make_unique<CallbackCommand>(
                       [store](CInputRequest& r) {
                           store(r.Step(0));
                           return 1;
                       },
                       [this, reopen](CInputRequest&) {
                           (this->*reopen)();
                           return 1;
                       }));
}

void ConstructDriver::PickCircle()
{
    CInputRequest* request = input_.Request();
    if (!request)
        return;
    RequestDescription d = requestsetup::SilentPick(InputElement, 0);
    // Restricts the single element step to the circle element type, so no other element can be
    // picked.
    d.steps[0].SetAllowedTypes({dlg::kCircleElementType});
    request->Start(input_, d,
                   std::make_unique<CallbackCommand>(
                       [this](CInputRequest& r) {
                           const InputStep& picked = r.Step(0);
                           // The callback returns TakeCircle's result to the request as 1 or 0.
                           // The companion index of the pick goes along with the element.
                           return dimension_.TakeCircle(picked.element, picked.nodeCompanion) ? 1 : 0;
                       },
                       [this](CInputRequest&) {
                           ShowDimension();
                           return 1;
                       }));
}

} // namespace app
