/*
 * Starts the drawing's construction commands and does their work: each start entry point lays out
 * a short table of input steps, and StartRequest turns that table into a RequestDescription for
 * the document's CInputRequest, along with a command object that the request owns for the whole
 * run. The request fills the steps from clicks, picks and typed values, then calls the command's
 * Finish, which adds the element to the current section and returns 1 when something was added, so
 * the request commits that object's undo step, or 0, so it rolls it back. ValueTyped stores each
 * typed value in the document's remembered values, which the next start offers as the default. A
 * finish may change the description it runs under, such as the restart step or the step count,
 * before the request reads it for the next object.
 */
#include "command/ConstructCommands.h"

#include "command/CInputRequest.h"
#include "command/CommandUi.h"
#include "command/RequestSetup.h"
#include "command/ViewInput.h"
#include "element/Arc.h"
#include "element/BobstAsm.h"
#include "element/Ellipse.h"
#include "element/Line.h"
#include "element/Spline.h"
#include "element/Text.h"
#include "element/NodeTable.h"
#include "element/ElementTypes.h"
#include "options/LanguageTable.h"
#include "options/Options.h"
#include "platform/Prompt.h"
#include "edit/Constructions.h"
#include "section/Section.h"
#include "section/UndoTransaction.h"

#include <cmath>
#include <deque>
#include <numbers>
#include <vector>

#include <initializer_list>

namespace constructcommands {

namespace {

// Every point step of these tables snaps to nodes, to the point keys and to elements.
constexpr int kPointSnap = SnapNode | SnapKeys | SnapElement;

using requestsetup::CurrentSection;

// The elements of the section: the polygon and the rectangle report no
// iterator, so their finish compares the counts.
int ElementCount(const Section& section)
{
    int count = 0;
    for (CElement* element : section) {
        (void)element; // only counted
        ++count;
    }
    return count;
}

// Turns the iterator an add call returns into a finish result: 0 when it is at its end, 1
// otherwise. A failed add therefore rolls back the object's undo step.
int Added(const ElementIterator& added)
{
    return added.AtEnd() ? 0 : 1;
}

// One kind of step as a command's table gives it.
struct Step {
    // The input kind the step accepts, such as InputPoint, InputValue or InputElement.
    int accepted;
    int prompt;
    // The element types a pick may take; an empty list leaves the step's allowed types as
    // InputStep sets them.
    std::initializer_list<ElementTypeId> types = {};
    // The value the one-value dialog shows first, taken by the starts from the document's
    // remembered values.
    double defaultValue = 0.0;
    // Label text of the value dialog; −1 for steps that ask no value.
    int valuePrompt = -1;
};

// Starts the command with the steps the table gives.
void StartRequest(ViewInput& view, int code, std::unique_ptr<InteractiveCommand> command, int title, int restart,
                  std::initializer_list<Step> steps)
{
    // A view without a request starts nothing.
    CInputRequest* request = view.Request();
    if (!request)
        return;
    RequestDescription d;
    d.commandCode = code;
    d.title = title;
    d.restartStep = restart;
    // Rows are appended in table order, so a row's index is the step index the finishes read; the
    // tables here have at most three rows, well under kMaxSteps.
    for (const Step& s : steps) {
        InputStep& step = d.Add();
        step.accepted = s.accepted;
        step.prompt = s.prompt;
        // Only a step that accepts exactly InputPoint gets the point snaps; value and element
        // steps keep the default flags.
        if (s.accepted == InputPoint)
            step.snapFlags = kPointSnap;
        if (s.types.size() != 0)
            step.SetAllowedTypes(s.types);
        step.defaultValue = s.defaultValue;
        step.valuePrompt = s.valuePrompt;
    }
    // Start copies the description whole, so the local d may go out of scope afterwards.
    request->Start(view, d, std::move(command));
}

// One class per command; each finish returns non-zero when an object was
// added.
class CircleCommand : public InteractiveCommand {
public:
    int Finish(CInputRequest& request) override;
    void ValueTyped(CInputRequest& request) override;
};
class AngleBisectorCommand : public InteractiveCommand {
public:
    int Finish(CInputRequest& request) override;
    void ValueTyped(CInputRequest& request) override;
};
class PolygonCommand : public InteractiveCommand {
public:
    int Finish(CInputRequest& request) override;
};
class RectangleCommand : public InteractiveCommand {
public:
    int Finish(CInputRequest& request) override;
};
class HolderCommand : public InteractiveCommand {
public:
    int Finish(CInputRequest& request) override;
};
class CuirCommand : public InteractiveCommand {
public:
    int Finish(CInputRequest& request) override;
};
class StorageSpacerCommand : public InteractiveCommand {
public:
    int Finish(CInputRequest& request) override;
};
class QuickTextCommand : public InteractiveCommand {
public:
    int Finish(CInputRequest& request) override;
};
// The first three points make the spline; every further point continues
// it (the request then has one step).
class SplineCommand : public InteractiveCommand {
public:
    int Finish(CInputRequest& request) override;

private:
    // False until the first three points have made the spline; from then on every finish continues
    // spline_. This state lasts as long as the request keeps this command object.
    bool started_ = false;
    ElementIterator spline_;
};
class ParallelCommand : public InteractiveCommand {
public:
    explicit ParallelCommand(ParallelKind kind) : kind_(kind) {}
    int Finish(CInputRequest& request) override;
    void ValueTyped(CInputRequest& request) override;

private:
    ParallelKind kind_;
};

void StartCentrePoint(ViewInput& view, int code, std::unique_ptr<InteractiveCommand> command, int title)
{
    // Restart step 0 with one step: each click places another object, until the command is
    // cancelled.
    StartRequest(view, code, std::move(command), title, 0, {{InputPoint, kTextCentre}});
}

// The parallel of an arc: both ends moved radially by the offset, about the
// same centre; a full circle keeps one node for both ends.
int ParallelArc(Section& section, CArc& arc, double d)
{
    const die::coord c = section.Point(arc.GetCenterNode());
    const die::coord s = section.Point(arc.GetStartNode());
    const die::coord e = section.Point(arc.GetEndNode());
    // Both end angles are measured from the centre. For example, with centre (0,0), start (10,0)
    // and d = 2, a = 0 and the new start is (12,0).
    const double a = std::atan2(s.y - c.y, s.x - c.x);
    const double b = std::atan2(e.y - c.y, e.x - c.x);
    const die::coord ns{s.x + d * std::cos(a), s.y + d * std::sin(a)};
    const die::coord ne{e.x + d * std::cos(b), e.y + d * std::sin(b)};
    // A full circle's start and end are one node, so both moved ends coincide; closer than 0.003
    // they are treated as one point and the copy is full.
    const bool full = std::hypot(ns.x - ne.x, ns.y - ne.y) < 0.003;
    return Added(section.AddArc3(c.x, c.y, ns.x, ns.y, ne.x, ne.y, full, section.CurrentArcLineType()));
}

int ParallelLine(Section& section, CLine& line, double d)
{
    const die::coord s = section.Point(line.GetStartNode());
    const die::coord e = section.Point(line.GetEndNode());
    // The offset runs along the direction plus 90°, so a positive d moves the copy to the left,
    // seen from start to end. For example, with s (0,0), e (10,0) and d = 2, the copy runs from
    // (0,2) to (10,2).
    const double normal = std::atan2(e.y - s.y, e.x - s.x) + std::numbers::pi / 2.0;
    const double dx = d * std::cos(normal);
    const double dy = d * std::sin(normal);
    return Added(section.AddLine3(s.x + dx, s.y + dy, e.x + dx, e.y + dy, false, section.CurrentLineType()));
}

// The parallel of an ellipse: both radii grown by the offset about the same
// centre and axis; a part of an ellipse keeps the directions of its ends.
int ParallelEllipse(Section& section, CEllipse& ellipse, double d)
{
    double phi = 0.0;
    double r1 = 0.0;
    double r2 = 0.0;
    die::coord c;
    if (!ellipse.GetGeometry(phi, r1, r2, c))
        return 0;
    const double a = r1 + d;
    const double b = r2 + d;
    // An offset that takes a radius to 0 or below makes nothing; for example, r1 = 5 with d = −5
    // gives a = 0.
    if (a <= 0.0 || b <= 0.0)
        return 0;
    const int lineType = section.CurrentLineType();
    // Start and end on one node means a whole ellipse; AddEllipse3 takes the axis angle in
    // degrees, so phi is converted from radians.
    if (ellipse.GetStartNode() == ellipse.GetEndNode())
        return Added(section.AddEllipse3(c.x, c.y, a, b, phi * 180.0 / std::numbers::pi, false, lineType));
    // The ends keep their directions from the centre but lie on the copy.
    const auto onCopy = [&](const die::coord& p) {
        die::coord q = p;
        (void)CEllipse::PointAtPolarAngle(phi, a, b, c, std::atan2(p.y - c.y, p.x - c.x), q.x, q.y); // a, b > 0
        return q;
    };
    const die::coord s = onCopy(section.Point(ellipse.GetStartNode()));
    const die::coord e = onCopy(section.Point(ellipse.GetEndNode()));
    // The ends of the two half-axes of the copy, the first at angle phi and the second 90° from
    // it. For example, with phi = 0, m = (c.x + a, c.y) and n = (c.x, c.y + b).
    const double mx = c.x + a * std::cos(phi);
    const double my = c.y + a * std::sin(phi);
    const double nx = c.x - b * std::sin(phi);
    const double ny = c.y + b * std::cos(phi);
    return Added(section.AddEllipse4(c.x, c.y, s.x, s.y, e.x, e.y, mx, my, nx, ny, false, lineType));
}

// The parallel of a spline: every node moved along the curve's normal.
int ParallelSpline(Section& section, CSpline& spline, double d)
{
    const std::vector<int>& nodes = spline.GetNodes();
    const std::vector<die::coord>& tangents = spline.GetTangents();
    NodeTable* table = section.GetNodeTable();
    // Each node needs its own tangent; a missing node table or unequal counts give no parallel.
    if (!table || tangents.size() != nodes.size())
        return 0;
    std::deque<int> moved;
    for (std::size_t k = 0; k < nodes.size(); ++k) {
        const die::coord p = section.Point(nodes[k]);
        // The normal is the tangent turned 90° to the left, (−ty, tx), scaled to length d. For
        // example, tangent (1,0) with d = 2 moves the node by (0, 2).
        const double length = std::hypot(tangents[k].x, tangents[k].y);
        // A zero-length tangent has no direction, so the whole parallel is refused.
        if (length <= 0.0)
            return 0;
        const int node =
            table->AddPoint(p.x - d * tangents[k].y / length, p.y + d * tangents[k].x / length, true);
        if (node < 0)
            return 0;
        moved.push_back(node);
    }
    return Added(section.AddSpline2(moved, section.CurrentLineType()));
}

} // namespace

void StartCircle(ViewInput& view)
{
    CMorvekDoc* doc = view.GetDocument();
    if (!doc)
        return;
    const double radius = doc->Remembered().circleRadius;
    // Step 0 asks the radius at once, with the remembered radius as its default. Restart step 1
    // keeps that radius, so each further click places another circle of the same size.
    StartRequest(view, kCodeCircle, std::make_unique<CircleCommand>(), kTextCircleTitle, 1,
                 {{InputValue, kTextCircle, {}, radius, kTextRadius}, {InputPoint, kTextCircle}});
}

void StartSpline(ViewInput& view)
{
    // The three point steps are needed only for the first spline; its finish then cuts the request
    // to one step.
    StartRequest(view, kCodeSpline, std::make_unique<SplineCommand>(), kTextSplineTitle, 0,
                 {{InputPoint, kTextFirstPoint}, {InputPoint, kTextNextPoint}, {InputPoint, kTextNextPoint}});
}

void StartParallel(ViewInput& view, ParallelKind kind)
{
    CMorvekDoc* doc = view.GetDocument();
    if (!doc)
        return;
    const CommandMemory& memory = doc->Remembered();
    // The prompt and the remembered distance follow the kind. Only ParallelAlong lets the pick
    // take arcs, ellipses and splines; the other kinds take lines only.
    const int prompt = kind == ParallelX ? kTextParallelX : kind == ParallelY ? kTextParallelY : kTextParallel;
    const double distance = kind == ParallelX ? memory.parallelX : kind == ParallelY ? memory.parallelY : memory.parallel;
    const std::initializer_list<ElementTypeId> lineOnly = {ElementTypeId::Line};
    const std::initializer_list<ElementTypeId> curves = {ElementTypeId::Line, ElementTypeId::Arc,
                                                         ElementTypeId::Ellipse, ElementTypeId::Spline};
    StartRequest(view, kCodeParallel, std::make_unique<ParallelCommand>(kind), kTextParallelTitle, 1,
                 {{InputValue, prompt, {}, distance, kTextDistance},
                  {InputElement, prompt, kind == ParallelAlong ? curves : lineOnly}});
}

void StartAngleBisector(ViewInput& view)
{
    CMorvekDoc* doc = view.GetDocument();
    if (!doc)
        return;
    const double length = doc->Remembered().bisectorLength;
    // Restart step 1 keeps the typed length and asks for two more lines for each further bisector.
    StartRequest(view, kCodeAngleBisector, std::make_unique<AngleBisectorCommand>(), kTextBisectorTitle, 1,
                 {{InputValue, kTextBisectorFirst, {}, length, kTextLength},
                  {InputElement, kTextBisectorFirst, {ElementTypeId::Line}},
                  {InputElement, kTextBisectorSecond, {ElementTypeId::Line}}});
}

void StartPolygon(ViewInput& view)
{
    StartCentrePoint(view, kCodeShape, std::make_unique<PolygonCommand>(), kTextShapeTitle);
}

void StartRectangle(ViewInput& view)
{
    StartCentrePoint(view, kCodeShape, std::make_unique<RectangleCommand>(), kTextShapeTitle);
}

void StartHolders(ViewInput& view)
{
    StartCentrePoint(view, kCodeHolder, std::make_unique<HolderCommand>(), kTextSymbolTitle);
}

void StartCuir(ViewInput& view)
{
    StartCentrePoint(view, kCodeCuir, std::make_unique<CuirCommand>(), kTextSymbolTitle);
}

void StartStorageSpacer(ViewInput& view)
{
    StartCentrePoint(view, kCodeStorageSpacer, std::make_unique<StorageSpacerCommand>(), kTextSpacerTitle);
}

void StartQuickText(ViewInput& view)
{
    CMorvekDoc* doc = view.GetDocument();
    // Nothing starts while the document's modify state is non-zero. The text is asked once, before
    // any request starts.
    if (!doc || doc->GetModifyState() != 0)
        return;
    QString text;
    if (!view.Ui().AskValue(Translate(kTextQuickTextLabel), text, false))
        return;
    if (text.isEmpty()) {
        // A text of no characters cannot be placed: each click would add
        // nothing, without a word.
        platform::warn(Translate(kTextQuickTextEmpty));
        return;
    }
    // Stored before the request starts, because QuickTextCommand::Finish reads the text from here
    // on every click.
    doc->Remembered().quickText = text;
    StartRequest(view, kCodeQuickText, std::make_unique<QuickTextCommand>(), kTextQuickTextTitle, 0,
                 {{InputPoint, kTextQuickTextPoint}});
}

// The values typed are kept as soon as they are typed, for the next start.
void CircleCommand::ValueTyped(CInputRequest& request)
{
    // Step 0 is the value step in the circle's table; the next StartCircle reads this value back
    // as the default.
    request.GetDocument()->Remembered().circleRadius = request.Step(0).value;
}

void ParallelCommand::ValueTyped(CInputRequest& request)
{
    CommandMemory& memory = request.GetDocument()->Remembered();
    (kind_ == ParallelX ? memory.parallelX : kind_ == ParallelY ? memory.parallelY : memory.parallel) =
        request.Step(0).value;
}

void AngleBisectorCommand::ValueTyped(CInputRequest& request)
{
    request.GetDocument()->Remembered().bisectorLength = request.Step(0).value;
}

int CircleCommand::Finish(CInputRequest& request)
{
    Section* section = CurrentSection(request);
    const InputStep* value = request.GetStep(0);
    const InputStep* centre = request.GetStep(1);
    if (!section || !value || !centre)
        return 0;
    const double r = value->value;
    // A radius of 0 gives no circle: the arc would have one node for all
    // three points. Said, and the radius asked again.
    request.Description().restartStep = r > 0.0 ? 1 : 0;
    if (!(r > 0.0)) {
        platform::warn(QStringLiteral("No circle was made: the radius is %1 mm.\nType a radius greater than 0.")
                           .arg(QString::number(r, 'f', 3)));
        return 0;
    }
    // Start and end are both the point straight above the centre; for example, centre (10,10) with
    // r = 5 gives (10,15), with the full flag set.
    const double sx = centre->x;
    const double sy = centre->y + r;
    return Added(section->AddArc3(centre->x, centre->y, sx, sy, sx, sy, true, section->CurrentArcLineType()));
}

int SplineCommand::Finish(CInputRequest& request)
{
    Section* section = CurrentSection(request);
    if (!section)
        return 0;
    // Once the spline exists every further point continues it.
    if (started_) {
        // After the first finish the request has a single step, so step 0 holds the newest point.
        const InputStep& point = request.Step(0);
        return section->ContinueSpline(point.x, point.y, spline_, section->CurrentLineType()) ? 1 : 0;
    }
    const InputStep& p0 = request.Step(0);
    const InputStep& p1 = request.Step(1);
    const InputStep& p2 = request.Step(2);
    const ElementIterator added =
        section->AddSpline1(p0.x, p0.y, p1.x, p1.y, p2.x, p2.y, true, section->CurrentLineType());
    if (added.AtEnd())
        return 0;
    spline_ = added;
    started_ = true;
    // One step and restart 0 make every later click finish at once and continue spline_; the
    // step's prompt becomes the next-point text.
    RequestDescription& d = request.Description();
    d.stepCount = 1;
    d.restartStep = 0;
    request.Step(0).prompt = kTextNextPoint;
    return 1;
}

int ParallelCommand::Finish(CInputRequest& request)
{
    Section* section = CurrentSection(request);
    const InputStep* value = request.GetStep(0);
    const InputStep* picked = request.GetStep(1);
    if (!section || !value || !picked || !picked->element)
        return 0;
    CElement* element = picked->element;
    const double distance = value->value;
    // A distance of 0 would lay a second rule right on the picked one, out
    // of sight, to be cut twice: said, and the distance asked again.
    request.Description().restartStep = distance != 0.0 ? 1 : 0;
    if (distance == 0.0) {
        platform::warn(QStringLiteral("No parallel was made: at a distance of 0 mm it would lie right on the "
                                      "picked element.\nType a distance greater than 0."));
        return 0;
    }
    const int kind = kind_;
    if (kind == ParallelX || kind == ParallelY) {
        auto* line = dynamic_cast<CLine*>(element);
        if (!line)
            return 0;
        // The offset actually used is what GetParDist returns for the pick point and the typed
        // distance, with the last argument chosen by the kind.
        const double d = edit::GetParDist(*section, element, picked->x, picked->y, distance, kind == ParallelX ? 2 : 3);
        const die::coord s = section->Point(line->GetStartNode());
        const die::coord e = section->Point(line->GetEndNode());
        // The X kind shifts the copy only horizontally and the Y kind only vertically, so the line
        // keeps its length and direction.
        const double dx = kind == ParallelX ? d : 0.0;
        const double dy = kind == ParallelY ? d : 0.0;
        return Added(section->AddLine3(s.x + dx, s.y + dy, e.x + dx, e.y + dy, true, section->CurrentLineType()));
    }
    const double d = edit::GetParDist(*section, element, picked->x, picked->y, distance, 1);
    // The element type picks the construction; a type none of them takes is refused with a
    // message.
    if (auto* arc = dynamic_cast<CArc*>(element))
        return ParallelArc(*section, *arc, d);
    if (auto* line = dynamic_cast<CLine*>(element))
        return ParallelLine(*section, *line, d);
    if (auto* ellipse = dynamic_cast<CEllipse*>(element))
        return ParallelEllipse(*section, *ellipse, d);
    if (auto* spline = dynamic_cast<CSpline*>(element))
        return ParallelSpline(*section, *spline, d);
    platform::warn(Translate(kTextParallelRefused)); // Ok only
    return 0;
}

int AngleBisectorCommand::Finish(CInputRequest& request)
{
    Section* section = CurrentSection(request);
    const InputStep* value = request.GetStep(0);
    const InputStep* first = request.GetStep(1);
    const InputStep* second = request.GetStep(2);
    // If a step is missing or both picks fail PickedOnOneCopy, the finish returns 0 without a
    // message.
    if (!section || !value || !first || !second || !requestsetup::PickedOnOneCopy(*first, *second))
        return 0;
    // A length of 0 draws nothing: said, and the length asked again.
    request.Description().restartStep = value->value > 0.0 ? 1 : 0;
    // AddAngleBisector reports nothing, so success is read from a grown element count.
    const int before = ElementCount(*section);
    edit::AddAngleBisector(*section, first->element, second->element, first->x, first->y, second->x, second->y,
                           value->value, *request.Transaction());
    if (ElementCount(*section) > before)
        return 1;
    // Nothing drawn is said, not left to look like a missed click.
    const QString text =
        !(value->value > 0.0)
            ? QStringLiteral("No bisector was made: the length is %1 mm.\nType a length greater than 0.")
                  .arg(QString::number(value->value, 'f', 3))
        : first->element == second->element
            ? QStringLiteral("No bisector was made: the same line was picked twice.\nPick two different lines.")
            : QStringLiteral("No bisector was made: the two lines are parallel, so they make no angle to halve.");
    platform::warn(text);
    return 0;
}

int PolygonCommand::Finish(CInputRequest& request)
{
    Section* section = CurrentSection(request);
    const InputStep* centre = request.GetStep(0);
    // The shape's sizes come from the view's options, so a request without a view adds nothing.
    const COptions* options = request.GetView() ? request.GetView()->Options() : nullptr;
    if (!section || !centre || !options)
        return 0;
    const int before = ElementCount(*section);
    // Option names with their defaults: 3 edges, length 10, rotation 0, and no selection.
    edit::AddPolygon(*section, centre->x, centre->y, options->GetNamedInt("polygon_edges", 3),
                     options->GetNamedDouble("polygon_length", 10.0), options->GetNamedDouble("polygon_rotation", 0.0),
                     options->GetNamedInt("polygon_select", 0) != 0, *request.Transaction());
    return ElementCount(*section) > before ? 1 : 0;
}

int RectangleCommand::Finish(CInputRequest& request)
{
    Section* section = CurrentSection(request);
    const InputStep* centre = request.GetStep(0);
    const COptions* options = request.GetView() ? request.GetView()->Options() : nullptr;
    if (!section || !centre || !options)
        return 0;
    const double width = options->GetNamedDouble("rectangle_width", 100.0);
    const double height = options->GetNamedDouble("rectangle_height", 100.0);
    const double angle = options->GetNamedDouble("rectangle_angle", 0.0);
    // A rectangle that cannot be made leaves the command's step open.
    if (!edit::RectangleFits(width, height, angle))
        return 0;
    const int before = ElementCount(*section);
    // The rectangle gets its own undo step under edit::kTextRectangle and is committed only when
    // AddRectByCenter succeeds; the result still comes from the element count.
    UndoTransaction tx(section->GetUndoManager(), edit::kTextRectangle, section);
    if (edit::AddRectByCenter(*section, {centre->x, centre->y}, width, height,
                              options->GetNamedDouble("rectangle_radius", 0.0), angle, tx))
        tx.commit();
    return ElementCount(*section) > before ? 1 : 0;
}

int HolderCommand::Finish(CInputRequest& request)
{
    Section* section = CurrentSection(request);
    const InputStep* point = request.GetStep(0);
    if (!section || !point)
        return 0;
    // The holder is placed with fixed values; nothing is asked of the user.
    return Added(section->AddHolder(point->x, point->y, false, 100.0, 25.0, true));
}

int CuirCommand::Finish(CInputRequest& request)
{
    Section* section = CurrentSection(request);
    const InputStep* point = request.GetStep(0);
    if (!section || !point)
        return 0;
    // The radius comes from the document's remembered values; this command never asks for it.
    const double radius = request.GetDocument()->Remembered().cuirRadius;
    return Added(section->AddCuirAt(point->x, point->y, radius, 0.0, 10.0, true));
}

int StorageSpacerCommand::Finish(CInputRequest& request)
{
    Section* section = CurrentSection(request);
    const InputStep* point = request.GetStep(0);
    if (!section || !point)
        return 0;
    BobstAsmParams params;
    // Fixed parameters, passed through Validate before the element is added.
    params.kind = 2;
    params.openingAngle = 0.0;
    params.innerRadius = 12.0;
    params.outerRadius = 12.0;
    params.rotation = 0.0;
    params.Validate();
    return Added(section->AddBobstAt(point->x, point->y, params, true));
}

int QuickTextCommand::Finish(CInputRequest& request)
{
    Section* section = CurrentSection(request);
    const InputStep* point = request.GetStep(0);
    if (!section || !point)
        return 0;
    const QString& text = request.GetDocument()->Remembered().quickText;
    // Each click places the remembered text with a default LogFont and the stroke font, in the
    // current line type.
    return Added(section->AddText2(point->x, point->y, 8.0, 0.0, 10.0, text, platform::LogFont{}, 0, TextFontKind::StrokeFont,
                                   section->CurrentLineType()));
}

} // namespace constructcommands
