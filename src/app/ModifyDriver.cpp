#include "app/ModifyDriver.h"

#include "command/CInputRequest.h"
#include "command/ModifyApply.h"
#include "command/RequestSetup.h"
#include "command/RotateByMouse.h"
#include "command/ViewInput.h"
#include "document/MorvekDoc.h"
#include "options/LanguageTable.h"
#include "shell/CommandId.h"
#include "support/Log.h"
#include "view/ViewCore.h"

namespace app {

using shell::CommandId;

namespace {

using modifyapply::ModifyPlan;

ModifyPlan PlanOf(const dlg::ModifyPages& pages, CMorvekDoc& doc, int kind, bool direct,
                  const ModifyPoint& quickStart, const ModifyPoint& quickEnd)
{
    ModifyPlan plan;
    const auto runs = [&](int k) { return !direct || kind == k; };
    if (runs(ModifyDriver::kKindRotate)) {
        plan.rotate = true;
        if (direct) {
            plan.cx = quickStart.x;
            plan.cy = quickStart.y;
            plan.angle = doc.Remembered().quickRotateAngle;
        } else {
            plan.cx = pages.rotate.centreX;
            plan.cy = pages.rotate.centreY;
            plan.angle = pages.rotate.angle;
        }
    }
    const dlg::ScalePage& s = pages.scale;
    if (runs(ModifyDriver::kKindScale) && s.scaleOn) {
        plan.scale = true;
        plan.sx = s.staticX;
        plan.sy = s.staticY;
        plan.fx = s.fx;
        plan.fy = s.fy;
    }
    if (runs(ModifyDriver::kKindMirror) && s.flipOn) {
        plan.mirror = true;
        s.Axis(plan.x1, plan.y1, plan.x2, plan.y2);
    }
    if (runs(ModifyDriver::kKindMove)) {
        plan.move = true;
        plan.dx = direct ? quickEnd.x - quickStart.x : pages.move.dx;
        plan.dy = direct ? quickEnd.y - quickStart.y : pages.move.dy;
    }
    return plan;
}

// Quick Rotate keeps the angle as soon as it is typed, as the other
// commands keep their typed values: ended before an element was clicked,
// the next start offers it.
class QuickRotateCommand : public CallbackCommand {
public:
    using CallbackCommand::CallbackCommand;
    void ValueTyped(CInputRequest& request) override
    {
        request.GetDocument()->Remembered().quickRotateAngle = request.Step(0).value;
    }
};

} // namespace

bool ModifyDriver::RunCommand(int commandId)
{
    int kind = 0;
    switch (commandId) {
    case shell::ToInt(CommandId::Move): kind = kKindMove; break;
    case shell::ToInt(CommandId::Copy): kind = kKindMove; break;
    case shell::ToInt(CommandId::Rotate): kind = kKindRotate; break;
    case shell::ToInt(CommandId::Mirror): kind = kKindMirror; break;
    case shell::ToInt(CommandId::Scale): kind = kKindScale; break;
    default: return false;
    }
    pages_.move.ClearPicks();
    copy = commandId == shell::ToInt(CommandId::Copy);
    DoModifyDlg(kind, true, nullptr, false);
    sheet_.Repaint();
    return true;
}

bool ModifyDriver::StartQuick(int commandId)
{
    CInputRequest* request = input_.Request();
    if (!request)
        return false;
    using namespace requestsetup;
    RequestDescription d;
    switch (commandId) {
    case shell::ToInt(CommandId::QuickMove):
        d = Describe(kCodeQuickMove, -1, 2);
        d.Add(PointStep(kTextQuickMoveStart));
        d.Add(PointStep(kTextQuickMoveEnd));
        break;
    case shell::ToInt(CommandId::QuickCopy):
        d = Describe(kCodeQuickCopy, -1, 2);
        d.Add(PointStep(kTextQuickCopyStart));
        d.Add(PointStep(kTextQuickCopyEnd));
        break;
    case shell::ToInt(CommandId::QuickRotate): {
        CMorvekDoc* doc = input_.GetDocument();
        d = Describe(kCodeQuickRotate, -1, 2);
        d.Add(ValueStep(kTextQuickRotateAngle, kTextAngleLabel, doc ? doc->Remembered().quickRotateAngle : 90.0));
        d.Add(PointStep(kTextQuickRotateCentre));
        break;
    }
    default: return false;
    }
    d.Add(ElementStep(kTextPickElement, {}));
    const bool rotate = commandId == shell::ToInt(CommandId::QuickRotate);
    const bool copies = commandId == shell::ToInt(CommandId::QuickCopy);
    const CallbackCommand::Callback after = [this, rotate, copies](CInputRequest& r) {
        CMorvekDoc* doc = r.GetDocument();
        CElement* picked = r.Step(2).element;
        if (!doc || !picked)
            return 0;
        // A clicked element is selected only for its own run: the next
        // click transforms the element it picks, not this one again.
        const bool clickedOnly = modifyapply::SelectedCount(*doc) == 0;
        // An element clicked on a copy of the layout is changed in the
        // design: the points given there are taken into the design's frame,
        // so that it turns about the point that stands for the centre given
        // and moves the way the copy was shown to move.
        const Section* section = doc->GetDrawing().GetCurrentSection();
        const int placement = clickedOnly ? r.Step(2).placement : 0;
        const auto point = [&](const InputStep& step) {
            const die::coord p = requestsetup::IntoDesign(section, placement, {step.x, step.y});
            return ModifyPoint{p.x, p.y};
        };
        if (rotate) {
            quickStart = point(r.Step(1));
        } else {
            quickStart = point(r.Step(0));
            quickEnd = point(r.Step(1));
        }
        copy = copies;
        DoModifyDlg(rotate ? kKindRotate : kKindMove, false, picked, true);
        if (clickedOnly)
            modifyapply::Deselect(*doc);
        return 1;
    };
    if (rotate)
        request->Start(input_, d, std::make_unique<QuickRotateCommand>(nullptr, after));
    else
        request->Start(input_, d, std::make_unique<CallbackCommand>(nullptr, after));
    return true;
}

void ModifyDriver::DoModifyDlg(int kind, bool reset, CElement* element, bool direct)
{
    CMorvekDoc* doc = input_.GetDocument();
    if (!doc || !doc->GetDrawing().GetCurrentSection())
        return;
    if ((direct || reset) && modifyapply::SelectedCount(*doc) > 0)
        element = nullptr;
    if (!direct && !element) {
        sheetOpen_ = true;
        sheet_.Repaint();
        dlg::ScalePage& scale = pages_.scale;
        switch (kind) {
        case kKindMove:
            if (reset) {
                pages_.rotate.Reset();
                scale.Reset(dlg::ScalePage::kAll);
            }
            break;
        case kKindRotate:
            if (reset) {
                pages_.move.Reset();
                scale.Reset(dlg::ScalePage::kAll);
            }
            break;
        case kKindScale:
            if (reset) {
                pages_.rotate.Reset();
                pages_.move.Reset();
                scale.Reset(dlg::ScalePage::kFlipHalf);
            }
            // Back from a pick the sheet is as it was left: a ticked Mirror
            // stays ticked beside the scale.
            scale.SetMode(!reset && scale.flipOn ? dlg::ScalePage::kModeBoth : dlg::ScalePage::kModeScale);
            break;
        case kKindMirror:
            if (reset) {
                pages_.rotate.Reset();
                pages_.move.Reset();
                scale.Reset(dlg::ScalePage::kScaleHalf);
            }
            scale.SetMode(!reset && scale.scaleOn ? dlg::ScalePage::kModeBoth : dlg::ScalePage::kModeFlip);
            break;
        default:
            break;
        }
        const int result =
            sheet_.ShowModifySheet(pages_, kind, Translate(copy ? kTextCaptionCopy : kTextCaptionModify));
        if (result == kEndRotateInteractive) {
            sheetOpen_ = false;
            kind_ = kind;
            RotateByMouse();
            return;
        }
        if (result == kSheetCancel) {
            sheetOpen_ = false;
            return;
        }
        if (result != kSheetOk) {
            kind_ = kind;
            ArmPointPick(result);
            return;
        }
    }
    kind_ = kind;
    if (element) {
        modifyapply::Select(*element);
        if (!direct) // a grid point chosen with nothing selected is the picked element's
            pages_.ChooseGridPointsAgain(doc->GetDrawing().GetCurrentSection());
    } else {
        sheetOpen_ = false;
        if (modifyapply::SelectedCount(*doc) == 0) {
            ArmElementPick([this, direct](CElement& picked) { DoModifyDlg(kind_, false, &picked, direct); });
            return;
        }
    }
    (void)Apply(kind, direct); // a refusal has been told and changed nothing
    sheet_.Repaint();
}

bool ModifyDriver::Apply(int kind, bool direct)
{
    CMorvekDoc& doc = *input_.GetDocument();
    Log::TheLog().Write("domodifydlg::debug.0", Log::Section);
    const bool applied = modifyapply::Apply(doc, PlanOf(pages_, doc, kind, direct, quickStart, quickEnd), copy);
    Log::TheLog().Write("domodifydlg::debug.1", Log::Section);
    return applied;
}

void ModifyDriver::ArmPointPick(int endCode)
{
    CInputRequest* request = input_.Request();
    if (!request)
        return;
    // The point goes into its page when one is picked; the sheet comes back
    // after the pick, also after Esc (then as it was left).
    const CallbackCommand::Callback finish = [this, endCode](CInputRequest& r) {
        const InputStep& step = r.Step(0);
        switch (endCode) {
        case kEndMoveStart: pages_.move.PickStart(step.x, step.y); break;
        case kEndMoveEnd: pages_.move.PickEnd(step.x, step.y); break;
        case kEndRotateCentre: pages_.rotate.PickCentre(step.x, step.y); break;
        case kEndScaleCentre: pages_.scale.PickStatic(step.x, step.y); break;
        case kEndFlipAxis: pages_.scale.PickAxisPoint(step.x, step.y); break;
        case kEndFlipAxisEnd: pages_.scale.PickAxisEnd(step.x, step.y); break;
        default: return 0;
        }
        return 1;
    };
    const CallbackCommand::Callback after = [this, endCode](CInputRequest&) {
        int kind = kKindMove;
        switch (endCode) {
        case kEndMoveStart:
        case kEndMoveEnd: break;
        case kEndRotateCentre: kind = kKindRotate; break;
        case kEndScaleCentre: kind = kKindScale; break;
        case kEndFlipAxis:
        case kEndFlipAxisEnd: kind = kKindMirror; break;
        default: return 0;
        }
        pages_.scale.BackFromPick();
        DoModifyDlg(kind, false, nullptr, false);
        return 1;
    };
    request->Start(input_, requestsetup::SilentPick(InputPoint), std::make_unique<CallbackCommand>(finish, after));
}

void ModifyDriver::RotateByMouse()
{
    CMorvekDoc* doc = input_.GetDocument();
    if (!doc)
        return;
    // The sheet's button put the drawing into the rotation's modify state;
    // the rotation takes over as a command of the engine, which shows its
    // prompt and ends it however it ends.
    doc->EndModifyState();
    const bool copies = copy;
    if (modifyapply::SelectedCount(*doc) > 0) {
        rotatebymouse::Start(input_, {pages_.rotate.centreX, pages_.rotate.centreY}, copies, false);
    } else {
        // Nothing to turn yet: the element picked is, from the press that
        // picked it on.
        ArmElementPick([this, doc, copies](CElement& picked) {
            modifyapply::Select(picked);
            pages_.ChooseGridPointsAgain(doc->GetDrawing().GetCurrentSection());
            rotatebymouse::Start(input_, {pages_.rotate.centreX, pages_.rotate.centreY}, copies, true);
        });
    }
    sheet_.Repaint();
}

void ModifyDriver::ArmElementPick(std::function<void(CElement&)> picked)
{
    CInputRequest* request = input_.Request();
    if (!request)
        return;
    RequestDescription d;
    d.commandCode = kCodeElementPick;
    InputStep& step = d.Add();
    step.prompt = kTextPickElement;
    step.accepted = InputElement;
    step.allowedTypeCount = -1;
    // The pick's request has ended (its prompt gone) before what follows
    // runs, which may start a request of its own.
    const auto finish = [](CInputRequest& r) { return r.Step(0).element ? 1 : 0; };
    const auto after = [picked = std::move(picked)](CInputRequest& r) {
        if (CElement* element = r.Step(0).element)
            picked(*element);
        return 0;
    };
    request->Start(input_, d, std::make_unique<CallbackCommand>(finish, after));
    sheet_.Repaint();
}

} // namespace app
