#include "command/LineCommands.h"

#include "command/CInputRequest.h"
#include "command/RequestSetup.h"
#include "command/ViewInput.h"
#include "element/Arc.h"
#include "geometry/Coord.h"
#include "section/Section.h"

#include <cmath>
#include <optional>

namespace linecommands {

namespace {

// CElement::GetSnapPoint's kind for the touching point of a tangent from a
// reference point; mode 2 hands it the reference.
constexpr int kTangentSnap = 7;
constexpr int kWithReference = 2;

struct Segment {
    die::coord from;
    die::coord to;
};

// The arc a step received, or null for a point or another element.
CArc* ArcOf(const InputStep& step)
{
    return step.resultKind == InputElement ? dynamic_cast<CArc*>(step.element) : nullptr;
}

// The touching point of a tangent from `from` to the arc's circle: of the
// two, the one nearer to the point where the arc was picked.
std::optional<die::coord> TouchingPoint(CArc& arc, const InputStep& picked, const die::coord& from)
{
    SnapRecord touch;
    if (arc.GetSnapPoint(kTangentSnap, picked.x, picked.y, kWithReference, from.x, from.y, nullptr, &touch) != 1)
        return std::nullopt;
    return die::coord{touch.x, touch.y};
}

// The line the two steps ask for; none when a tangent does not exist or a
// step's element is not an arc. An arc taken on a copy of the layout is
// touched where the copy shows it (its pick is in the design's frame).
std::optional<Segment> LineOf(const Section* section, const InputStep& first, const InputStep& second)
{
    const bool firstIsElement = first.resultKind == InputElement;
    const bool secondIsElement = second.resultKind == InputElement;
    const die::coord a{first.x, first.y};
    const die::coord b{second.x, second.y};
    if (!firstIsElement && !secondIsElement)
        return Segment{a, b};
    CArc* firstArc = ArcOf(first);
    CArc* secondArc = ArcOf(second);
    if (firstIsElement && secondIsElement) {
        double out[4] = {};
        // Two arcs on different copies have no common tangent in one frame.
        if (!firstArc || !secondArc || first.placement != second.placement ||
            secondArc->FindCommonTangent(*firstArc, a.x, a.y, b.x, b.y, out) != 1)
            return std::nullopt;
        const int placement = first.placement;
        return Segment{requestsetup::OntoCopy(section, placement, {out[0], out[1]}),
                       requestsetup::OntoCopy(section, placement, {out[2], out[3]})};
    }
    // One arc: the line runs from the other step's point to where it
    // touches the arc.
    CArc* arc = firstIsElement ? firstArc : secondArc;
    const InputStep& picked = firstIsElement ? first : second;
    const die::coord from = firstIsElement ? b : a;
    if (!arc)
        return std::nullopt;
    const std::optional<die::coord> touch =
        TouchingPoint(*arc, picked, requestsetup::IntoDesign(section, picked.placement, from));
    if (!touch)
        return std::nullopt;
    return Segment{from, requestsetup::OntoCopy(section, picked.placement, *touch)};
}

// The line the two steps ask for added to the current section; none when
// nothing was added.
std::optional<Segment> AddLine(CInputRequest& request)
{
    CMorvekDoc* doc = request.GetDocument();
    Section* section = doc ? doc->GetDrawing().GetCurrentSection() : nullptr;
    const InputStep* first = request.GetStep(0);
    const InputStep* second = request.GetStep(1);
    if (!section || !first || !second)
        return std::nullopt;
    const std::optional<Segment> line = LineOf(section, *first, *second);
    if (!line)
        return std::nullopt;
    const ElementIterator added =
        section->AddLine3(line->from.x, line->from.y, line->to.x, line->to.y, true, section->CurrentLineType());
    if (added.AtEnd())
        return std::nullopt;
    return line;
}

// Where the line leaves off for the next one: the second step's point, or,
// where the second step received an arc, the end of the line that touches
// that arc.
die::coord EndOf(const Section* section, const Segment& line, const InputStep& second)
{
    CArc* arc = ArcOf(second);
    if (!arc)
        return {second.x, second.y};
    CArc::Circle circle;
    if (!arc->GetCircle(circle))
        return line.to;
    const die::coord centre = requestsetup::OntoCopy(section, second.placement, circle.centre);
    const auto off = [&circle, &centre](const die::coord& p) {
        return std::abs(die::distance(p, centre) - circle.radius);
    };
    return off(line.from) < off(line.to) ? line.from : line.to;
}

// Both line commands: the line of the two steps, one undo step each.
class LineCommand : public InteractiveCommand {
public:
    explicit LineCommand(bool continuous) : continuous_(continuous) {}
    bool TouchesArcs() const override { return true; }
    int Finish(CInputRequest& request) override
    {
        const std::optional<Segment> line = AddLine(request);
        if (!line)
            return 0;
        // The next line starts where this one ended: a line that touched
        // an arc goes on from the touching point, not from the arc again.
        if (continuous_) {
            const die::coord end = EndOf(requestsetup::CurrentSection(request), *line, request.Step(1));
            InputStep& next = request.Step(0);
            next = request.Step(1);
            if (next.resultKind == InputElement) {
                next.resultKind = InputPoint;
                next.element = nullptr;
                next.nodeIndex = -1;
                next.node = nullptr;
                next.x = end.x;
                next.y = end.y;
            }
        }
        return 1;
    }

private:
    bool continuous_;
};

void StartTwoPointRequest(ViewInput& view, int code, bool continuous, int restart)
{
    CInputRequest* request = view.Request();
    if (!request)
        return;
    RequestDescription d = requestsetup::Describe(code, kTextTitle, restart);
    d.Add(requestsetup::PointStep(kTextFirstPoint));
    d.Add(requestsetup::PointStep(kTextNextPoint));
    request->Start(view, d, std::make_unique<LineCommand>(continuous));
}

} // namespace

void StartLine(ViewInput& view)
{
    StartTwoPointRequest(view, kCodeLine, false, 0);
}

void StartLineContinuous(ViewInput& view)
{
    StartTwoPointRequest(view, kCodeLineContinuous, true, 1);
}

int AddLineOfSteps(CInputRequest& request)
{
    return AddLine(request) ? 1 : 0;
}

} // namespace linecommands
