#include "command/RotateByMouse.h"

#include "command/CInputRequest.h"
#include "command/ModifyApply.h"
#include "command/RequestSetup.h"
#include "command/ViewInput.h"
#include "geometry/Angle.h"
#include "geometry/GeomBasics.h"
#include "geometry/GeomConstants.h"
#include "geometry/PlacementList.h"
#include "view/ViewCore.h"

#include <utility>

namespace rotatebymouse {

int RotateByMouseCommand::Move(CInputRequest& request)
{
    const InputStep* step = request.GetStep(0);
    if (!step)
        return 0;
    const die::coord to = die::coord{step->x, step->y} - centre_;
    // On the centre the pointer gives no direction: the turn stays.
    if (to.x == 0.0 && to.y == 0.0)
        return 0;
    const double direction = Geom::VectorAngle(to.y, to.x);
    if (!from_)
        from_ = direction;
    degrees_ = Angle::NormalizeDegrees(Geom::RadToDeg(direction - *from_));
    return 1;
}

int RotateByMouseCommand::Draw(CInputRequest& request, platform::Device*)
{
    ViewInput* view = request.GetView();
    const InputStep* step = request.GetStep(0);
    if (!view || !step || !from_)
        return 0;
    ViewPainter& painter = view->Core().Painter();
    painter.DrawSelectionPlaced(TurnAbout(centre_, Geom::DegToRad(degrees_)));
    painter.DrawMeasureLine(centre_, {step->x, step->y});
    return 1;
}

int RotateByMouseCommand::Finish(CInputRequest& request)
{
    CMorvekDoc* doc = request.GetDocument();
    (void)Move(request); // the release's own point
    // The release of the starting press: the rotation goes on at its step.
    const bool started = std::exchange(pressed_, false);
    request.Description().restartStep = started ? 0 : -1;
    if (started || !doc || degrees_ == 0.0)
        return 0;
    modifyapply::ModifyPlan plan;
    plan.rotate = true;
    plan.cx = centre_.x;
    plan.cy = centre_.y;
    plan.angle = degrees_;
    return modifyapply::Apply(*doc, plan, copy_) ? 1 : 0;
}

void Start(ViewInput& view, const die::coord& centre, bool copy, bool pressed)
{
    CInputRequest* request = view.Request();
    CMorvekDoc* doc = view.GetDocument();
    if (!request || !doc)
        return;
    // The pointer moves the step's point with no button held; the left
    // button's release is the click that ends the rotation.
    RequestDescription d = requestsetup::Describe(kCodeRotateByMouse, -1, -1);
    d.Add(requestsetup::DragStep(kTextPrompt, 1, doc->Cursor().modelX, doc->Cursor().modelY));
    request->Start(view, d, std::make_unique<RotateByMouseCommand>(centre, copy, pressed));
}

} // namespace rotatebymouse
