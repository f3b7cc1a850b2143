/*
 * Every measure command follows the same path: a Start function builds a request description of
 * point or element steps and starts it on the view's request with a command object, and after each
 * finish the command calls a report function. The report reads the steps' results, formats a
 * language text with the numbers, and writes it to the status and state text; distance and radius
 * also draw the measure line. Points pass through nodes first, so every measurement uses the
 * whole-micrometre values the drawing's nodes would hold. The layout pick hands its difference to
 * a callback before it reports, and the element measure then opens the picked element's
 * properties.
 */
#include "command/MeasureCommands.h"

#include "command/CInputRequest.h"
#include "command/RequestSetup.h"
#include "command/ViewInput.h"
#include "document/MorvekDoc.h"
#include "element/Arc.h"
#include "element/ElementTypes.h"
#include "element/Micrometres.h"
#include "element/NodePoint.h"
#include "geometry/GeomConstants.h"
#include "options/LanguageTable.h"
#include "platform/CFormat.h"
#include "section/Section.h"
#include "view/ViewCore.h"

#include <utility>

namespace measurecommands {

namespace {

// A node standing on a picked point, as the drawing's nodes hold points.
CNodePoint NodeAt(double x, double y)
{
    // Both coordinates go through SaturatedMicrometres, so the node holds the picked point the way
    // drawing nodes store it, not the raw double.
    CNodePoint node;
    node.SetXUm(nodeunits::SaturatedMicrometres(x));
    node.SetYUm(nodeunits::SaturatedMicrometres(y));
    return node;
}

QString Formatted(int text, std::initializer_list<platform::FormatArg> values)
{
    // The translated text is the format, and the values fill it in the order given, so each caller
    // must pass its numbers in the order the text names them.
    return platform::cformatList(Translate(text).toUtf8().constData(), values);
}

void Report(CInputRequest* request, const QString& text)
{
    // Without a view the report is dropped and nothing is shown.
    ViewInput* view = request->GetView();
    if (!view)
        return;
    // The same text goes to both the status pane and the state bar.
    view->Ui().SetStatusText(text);
    view->Ui().SetStateText(text);
}

// The measure line between two model points, in whole micrometres.
void ShowMeasureLine(CInputRequest* request, double x1, double y1, double x2, double y2)
{
    if (ViewInput* view = request->GetView())
        view->Core().SetRubberLine(true, nodeunits::SaturatedMicrometres(x1), nodeunits::SaturatedMicrometres(y1),
                                   nodeunits::SaturatedMicrometres(x2), nodeunits::SaturatedMicrometres(y2));
}

// A measurement: its report after each finish.
class MeasureCommand : public InteractiveCommand {
public:
    // A refusal of -1 means a refused click shows nothing; only Radius passes a text,
    // kTextNotAnArc.
    explicit MeasureCommand(int (*report)(CInputRequest*), int refusal = -1) : report_(report), refusal_(refusal) {}
    // The report's result is returned as given: 0 when its steps are missing, 1 when something was
    // reported.
    int AfterFinish(CInputRequest& request) override { return report_(&request); }
    // A click beside what the command measures says what is to be clicked.
    void ClickRefused(CInputRequest& request) override
    {
        if (refusal_ != -1)
            Report(&request, Translate(refusal_));
    }

private:
    int (*report_)(CInputRequest*);
    int refusal_;
};

// The automatic layout's pick: the difference handed over, then reported.
class LayoutDistancePick : public InteractiveCommand {
public:
    explicit LayoutDistancePick(std::function<void(double dx, double dy)> handOver) : handOver_(std::move(handOver))
    {
    }
    int AfterFinish(CInputRequest& request) override
    {
        const InputStep* first = request.GetStep(0);
        const InputStep* second = request.GetStep(1);
        // Esc before both points were given: the dialog comes back with
        // nothing added.
        const bool given = second && second->resultKind != InputNone;
        if (first && second && handOver_) {
            // While the layout dialog is open again nothing in the view
            // waits for a point.
            Report(&request, QString());
            // With points (10, 5) then (13, 9) the hand-over gets (3, 4); second minus first, as
            // in MeasureDistance.
            handOver_(given ? second->x - first->x : 0.0, given ? second->y - first->y : 0.0);
        }
        // A hand-over that started another command on this request leaves
        // the status and the measure line to it.
        if (request.Command() != this || !given)
            return 0;
        return OnMeasureDistanceAfter(&request);
    }

private:
    std::function<void(double dx, double dy)> handOver_;
};

// A request without a title: no undo step, the document never modified.
RequestDescription Describe(int code, int restart)
{
    RequestDescription d;
    d.commandCode = code;
    d.restartStep = restart;
    return d;
}

using requestsetup::PointStep;

void StartTwoPoints(ViewInput& view, std::unique_ptr<InteractiveCommand> command, bool backToDialog = false)
{
    CInputRequest* request = view.Request();
    if (!request)
        return;
    RequestDescription d = Describe(kCodeDistance, 0);
    d.backToDialog = backToDialog;
    // Each result stays shown while the next pair of points is given.
    d.keepResult = true;
    // Distance and the layout pick share these two point steps and the distance command code; only
    // the command object and backToDialog differ.
    d.Add(PointStep(kTextDistanceFirst));
    d.Add(PointStep(kTextDistanceSecond));
    request->Start(view, d, std::move(command));
}

void StartOneElement(ViewInput& view, int code, int prompt, int (*report)(CInputRequest*),
                     std::optional<ElementTypeId> type, int refusal = -1)
{
    CInputRequest* request = view.Request();
    if (!request)
        return;
    RequestDescription d = Describe(code, -1);
    InputStep& step = d.Add();
    step.prompt = prompt;
    step.accepted = InputElement;
    // With no type, as for the element measure, any element is accepted.
    if (type)
        step.SetAllowedTypes({*type});
    request->Start(view, d, std::make_unique<MeasureCommand>(report, refusal));
}

} // namespace

Distance MeasureDistance(double x1, double y1, double x2, double y2)
{
    CNodePoint a = NodeAt(x1, y1);
    CNodePoint b = NodeAt(x2, y2);
    // The deltas are taken from b towards a's difference as DeltaX(a), giving second minus first
    // to match the header's Distance.
    return {a.DistanceTo(b), b.DeltaX(a), b.DeltaY(a)};
}

std::optional<double> MeasureAngle(double x0, double y0, double x1, double y1, double x2, double y2)
{
    CNodePoint at = NodeAt(x0, y0);
    CNodePoint first = NodeAt(x1, y1);
    CNodePoint second = NodeAt(x2, y2);
    // A direction towards the point itself does not exist.
    const auto same = [&at](CNodePoint& p) {
        return p.GetStoredXUm() == at.GetStoredXUm() && p.GetStoredYUm() == at.GetStoredYUm();
    };
    // Points are compared on their stored micrometres, so two picks that round to the same
    // micrometre count as the same point and give no angle.
    if (same(first) || same(second))
        return std::nullopt;
    // AngleBetween's radians become degrees here: π/2 gives 90.
    return at.AngleBetween(second, first, true) * 180.0 / Geom::kPi;
}

QString DistanceText(const Distance& d)
{
    return Formatted(kTextDistance, {d.length, d.dx, d.dy});
}

QString AngleText(std::optional<double> degrees)
{
    // No angle gives the plain kTextNoAngle text, with no numbers formatted in.
    return degrees ? Formatted(kTextAngle, {*degrees}) : Translate(kTextNoAngle);
}

QString RadiusText(double radius)
{
    return Formatted(kTextRadius, {radius});
}

void StartDistance(ViewInput& view)
{
    StartTwoPoints(view, std::make_unique<MeasureCommand>(OnMeasureDistanceAfter));
}

void StartLayoutDistancePick(ViewInput& view, std::function<void(double dx, double dy)> handOver)
{
    StartTwoPoints(view, std::make_unique<LayoutDistancePick>(std::move(handOver)), true);
}

void StartAngle(ViewInput& view)
{
    CInputRequest* request = view.Request();
    if (!request)
        return;
    RequestDescription d = Describe(kCodeAngle, -1);
    d.Add(PointStep(kTextAngleFirst));
    d.Add(PointStep(kTextAngleSecond));
    d.Add(PointStep(kTextAngleThird));
    request->Start(view, d, std::make_unique<MeasureCommand>(OnMeasureAngleAfter));
}

void StartRadius(ViewInput& view)
{
    StartOneElement(view, kCodeRadius, kTextPickArc, OnMeasureRadiusAfter, ElementTypeId::Arc, kTextNotAnArc);
}

void StartElement(ViewInput& view)
{
    StartOneElement(view, kCodeElement, kTextPickElement, OnMeasureElementAfter, std::nullopt);
}

int OnMeasureDistanceAfter(CInputRequest* request)
{
    const InputStep* first = request->GetStep(0);
    const InputStep* second = request->GetStep(1);
    // A finish with fewer than two steps reports nothing and returns 0.
    if (!first || !second)
        return 0;
    Report(request, DistanceText(MeasureDistance(first->x, first->y, second->x, second->y)));
    // The line is drawn between the same two points that were measured.
    ShowMeasureLine(request, first->x, first->y, second->x, second->y);
    return 1;
}

int OnMeasureAngleAfter(CInputRequest* request)
{
    const InputStep* s0 = request->GetStep(0);
    const InputStep* s1 = request->GetStep(1);
    const InputStep* s2 = request->GetStep(2);
    if (!s0 || !s1 || !s2)
        return 0;
    Report(request, AngleText(MeasureAngle(s0->x, s0->y, s1->x, s1->y, s2->x, s2->y)));
    return 1;
}

int OnMeasureRadiusAfter(CInputRequest* request)
{
    const InputStep* step = request->GetStep(0);
    // Only an element result that is a CArc is measured; any other pick leaves arc null, so the
    // report returns 0.
    auto* arc = step && step->resultKind == InputElement ? dynamic_cast<CArc*>(step->element) : nullptr;
    CMorvekDoc* doc = request->GetDocument();
    Section* section = doc ? doc->GetDrawing().GetCurrentSection() : nullptr;
    if (!arc || !section)
        return 0;
    // The arc's own nodes, without a placement.
    const die::coord centre = section->Point(arc->GetCenterNode());
    const die::coord start = section->Point(arc->GetStartNode());
    Report(request, RadiusText(MeasureDistance(centre.x, centre.y, start.x, start.y).length));
    ShowMeasureLine(request, centre.x, centre.y, start.x, start.y);
    return 1;
}

int OnMeasureElementAfter(CInputRequest* request)
{
    const InputStep* step = request->GetStep(0);
    CElement* element = step && step->resultKind == InputElement ? step->element : nullptr;
    if (!element)
        return 0;
    // Type number, line type and full length are passed in the order kTextElement takes them.
    Report(request, Formatted(kTextElement, {ElementTypeNumber(element->GetTypeId()), element->GetLineType(),
                                             element->GetFullLength()}));
    // The status line stays; the picked element's properties follow.
    CMorvekDoc* doc = request->GetDocument();
    ViewInput* view = request->GetView();
    // The properties open only when both document and view exist; the status text is already set
    // either way.
    if (doc && view) {
        doc->SetEditElement(element);
        view->Ui().EditProperties();
    }
    return 1;
}

} // namespace measurecommands
