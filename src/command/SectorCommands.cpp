#include "command/SectorCommands.h"

#include "command/RequestSetup.h"
#include "command/ViewInput.h"
#include "display/DrawContext.h"
#include "element/Arc.h"
#include "element/Element.h"
#include "element/Ellipse.h"
#include "element/ElementTypes.h"
#include "options/Options.h"
#include "platform/Device.h"
#include "edit/SectionExplosion.h"
#include "edit/Split.h"
#include "section/Section.h"
#include "section/UndoManager.h"
#include "section/UndoTransaction.h"
#include "view/ViewCore.h"

#include <optional>
#include <utility>

namespace sectorcommands {

namespace {

using namespace requestsetup;
using enum ElementTypeId;

// The n-th crossing of the element nearest to (x, y) beyond the gap, its
// crossing list rebuilt first; none when it has fewer.
std::optional<die::coord> NearCrossing(Section& section, CElement& element, double x, double y, double gap, int n)
{
    section.GetCrossNodes(&element);
    const CrossPoint p = element.FindNthNearestCrossPoint(x, y, gap, n);
    if (!p.other)
        return std::nullopt;
    return die::coord{p.x, p.y};
}

// The crossings of the element next to (x, y) along it, one before and one
// after, its crossing list rebuilt first (a line's or an arc's ends count);
// of a whole circle or ellipse, round past its start, which is no end
// there. None when a side has no crossing.
std::optional<std::pair<die::coord, die::coord>> CrossingsAround(Section& section, CElement& element, double x,
                                                                 double y)
{
    section.GetCrossNodes(&element);
    const auto* arc = dynamic_cast<const CArc*>(&element);
    const auto* ellipse = dynamic_cast<const CEllipse*>(&element);
    const bool closed = (arc && arc->GetStartNode() == arc->GetEndNode()) ||
                        (ellipse && ellipse->GetStartNode() == ellipse->GetEndNode());
    const double full = element.GetFullLength();
    const double at = element.ProjectPoint(x, y, nullptr, nullptr, 0.0, full);
    const CrossPoint* before = nullptr;
    const CrossPoint* after = nullptr;
    double back = 0.0;
    double ahead = 0.0;
    for (const CrossPoint& p : element.GetCrossPoints()) {
        if (closed && p.other == &element)
            continue;
        const double d = element.ProjectPoint(p.x, p.y, nullptr, nullptr, 0.0, full);
        double toBefore = at - d; // a crossing right at the click lies before it
        double toAfter = d - at;
        if (closed) {
            toBefore = toBefore < 0.0 ? toBefore + full : toBefore;
            toAfter = toAfter <= 0.0 ? toAfter + full : toAfter;
        }
        if (toBefore >= 0.0 && (!before || toBefore < back)) {
            before = &p;
            back = toBefore;
        }
        if (toAfter > 0.0 && (!after || toAfter < ahead)) {
            after = &p;
            ahead = toAfter;
        }
    }
    if (!before || !after || before == after)
        return std::nullopt;
    return std::pair{die::coord{before->x, before->y}, die::coord{after->x, after->y}};
}

// The small diagonal cross at a model point, in the complement of the
// view's background colour.
void DrawCross(const CInputRequest& request, platform::Device& dc, const die::coord& at)
{
    const ViewInput* view = request.GetView();
    if (!view)
        return;
    const int background = view->Options() ? view->Options()->GetBackgroundColour() : 0;
    const auto colour = static_cast<platform::ColorRef>(~background & 0x00FFFFFF);
    const platform::DevicePoint p = view->Core().Transform().ToDevicePixel(at.x, at.y, DrawContext::GetMirrorFlags());
    const platform::Pen old = dc.selectPen(platform::Pen::make(platform::PenStyle::Solid, 1, colour));
    dc.moveTo(p.x - 5, p.y - 5);
    dc.lineTo(p.x + 6, p.y + 6);
    dc.moveTo(p.x - 5, p.y + 5);
    dc.lineTo(p.x + 6, p.y - 6);
    dc.selectPen(old);
}

// Whether the element left its slot (an editing operation replaces or
// removes what it changes).
int Outcome(const Section& section, int slot, const CElement* element)
{
    return slot < 0 || section.GetElement(slot) == element ? 0 : 1;
}

// Removes the stretch between the two points of the element step 0 picked
// (of a whole circle, the stretch where it was picked).
int DeletePart(CInputRequest& request, const die::coord& from, const die::coord& to, bool keepSector)
{
    Section* section = CurrentSection(request);
    CElement* element = request.Step(0).element;
    if (!section || !element)
        return 0;
    const int slot = section->GetIdx(element);
    const die::coord picked{request.Step(0).x, request.Step(0).y};
    UndoTransaction tx(section->GetUndoManager(), edit::kTextDeletePart, section);
    if (edit::DeleteElementPart(*section, element, from.x, from.y, to.x, to.y, keepSector, &picked, tx))
        tx.commit();
    return Outcome(*section, slot, element);
}

die::coord PointOf(const InputStep& step)
{
    return {step.x, step.y};
}

// Sector and Cut element: the crossing the next click of a crossing step
// would take is marked.
class SectorCommand : public InteractiveCommand {
public:
    int Finish(CInputRequest& request) override;
    int Draw(CInputRequest& request, platform::Device* dc) override;
};
class CutElementCommand : public SectorCommand {
public:
    int Finish(CInputRequest& request) override;
};
// The part between the crossings next to the click on either side; the two
// crossings of the hovered element are marked.
class QuickDeleteSectorCommand : public InteractiveCommand {
public:
    int Finish(CInputRequest& request) override;
    int Draw(CInputRequest& request, platform::Device* dc) override;
};
class DeleteElementCommand : public InteractiveCommand {
public:
    int Finish(CInputRequest& request) override;
};
// The picked die part exploded into simple elements, after the request ends.
class SplitUpCommand : public InteractiveCommand {
public:
    int AfterFinish(CInputRequest& request) override;
};

} // namespace

void StartCutElement(ViewInput& view)
{
    CInputRequest* request = view.Request();
    if (!request)
        return;
    RequestDescription d = Describe(kCodeCutElement, -1, 0);
    d.Add(ElementStep(kTextPickElement, {Line, Arc, Ellipse}));
    d.Add(CrossingStep(kTextCutPoint, 0));
    request->Start(view, d, std::make_unique<CutElementCommand>());
}

void StartSector(ViewInput& view, bool keepSector)
{
    CMorvekDoc* doc = view.GetDocument();
    if (!doc)
        return;
    doc->sectorMode = keepSector;
    RequestDescription d = Describe(kCodeSector, -1, 0);
    d.Add(ElementStep(kTextPickElement, {Line, Arc, Ellipse}));
    d.Add(CrossingStep(kTextFirstPoint, 0));
    d.Add(CrossingStep(kTextSecondPoint, 0));
    view.Request()->Start(view, d, std::make_unique<SectorCommand>());
}

void StartQuickDeleteSector(ViewInput& view)
{
    CMorvekDoc* doc = view.GetDocument();
    if (!doc)
        return;
    doc->sectorMode = false;
    RequestDescription d = Describe(kCodeSector, -1, 0);
    d.Add(ElementStep(kTextPickElement, {Line, Arc, Ellipse}));
    view.Request()->Start(view, d, std::make_unique<QuickDeleteSectorCommand>());
}

void StartDeleteElement(ViewInput& view)
{
    CMorvekDoc* doc = view.GetDocument();
    Section* section = doc ? doc->GetDrawing().GetCurrentSection() : nullptr;
    if (!section)
        return;
    if (section->GetSelectedCount() > 0) {
        UndoTransaction tx(doc->GetDrawing().Undo(), kTextDeleteElement, section);
        section->DeleteSelectedElements();
        tx.commit(); // marks the drawing modified
        return;
    }
    RequestDescription d = Describe(kCodeDeleteElement, kTextDeleteElement, 0);
    d.Add(ElementStep(kTextDeleteElement, {}));
    view.Request()->Start(view, d, std::make_unique<DeleteElementCommand>());
}

void StartSplitUp(ViewInput& view)
{
    CInputRequest* request = view.Request();
    if (!request)
        return;
    RequestDescription d = Describe(kCodeSplitUp, -1, -1);
    d.Add(ElementStep(kTextSplitUpPrompt, {Wood, Bobst, Martin, SeparationRule, BobstSP, StripperWood}));
    request->Start(view, d, std::make_unique<SplitUpCommand>());
}

int CutElementCommand::Finish(CInputRequest& request)
{
    const die::coord at = PointOf(request.Step(1));
    return DeletePart(request, at, at, false);
}

int SectorCommand::Finish(CInputRequest& request)
{
    return DeletePart(request, PointOf(request.Step(1)), PointOf(request.Step(2)), request.GetDocument()->sectorMode);
}

int QuickDeleteSectorCommand::Finish(CInputRequest& request)
{
    Section* section = CurrentSection(request);
    const InputStep& picked = request.Step(0);
    if (!section || picked.resultKind != InputElement || !picked.element)
        return 0;
    const auto around = CrossingsAround(*section, *picked.element, picked.x, picked.y);
    if (!around)
        return 0;
    return DeletePart(request, around->first, around->second, request.GetDocument()->sectorMode);
}

int DeleteElementCommand::Finish(CInputRequest& request)
{
    Section* section = CurrentSection(request);
    CElement* element = request.Step(0).element;
    if (!section || !element || section->GetIdx(element) < 0)
        return 0;
    section->DeleteElement(element);
    request.GetDocument()->Cursor().element = nullptr;
    return 1;
}

int SplitUpCommand::AfterFinish(CInputRequest& request)
{
    Section* section = CurrentSection(request);
    CElement* element = request.Step(0).element;
    if (!section || !element || section->GetIdx(element) < 0)
        return 0;
    CMorvekDoc* doc = request.GetDocument();
    UndoTransaction tx(doc->GetDrawing().Undo(), kTextSplitUpTitle, section);
    SectionExplosion target(*section);
    element->SplitUp(target); // the element is gone afterwards
    tx.commit();              // marks the drawing modified
    doc->Cursor().element = nullptr;
    return 1;
}

int SectorCommand::Draw(CInputRequest& request, platform::Device* dc)
{
    InputStep* step = request.Current();
    Section* section = CurrentSection(request);
    if (!dc || !section || !step || !step->Accepts(InputPoint) || step->snapFlags != SnapCrossing)
        return 0;
    const InputStep* linked = request.GetStep(step->linkedStep);
    if (!linked || !linked->element)
        return 0;
    // The crossing is marked on the copy of the layout the element was
    // picked on, where the click that takes it is made.
    const CursorInfo& c = request.GetDocument()->Cursor();
    const die::coord own = IntoDesign(section, linked->placement, {c.modelX, c.modelY});
    const std::optional<die::coord> at = NearCrossing(*section, *linked->element, own.x, own.y, kCrossingSnapGap, 1);
    if (!at)
        return 0;
    DrawCross(request, *dc, OntoCopy(section, linked->placement, *at));
    return 1;
}

int QuickDeleteSectorCommand::Draw(CInputRequest& request, platform::Device* dc)
{
    Section* section = CurrentSection(request);
    const CursorInfo& c = request.GetDocument()->Cursor();
    if (!dc || !section || !c.element || !request.IsTypeAllowed(0, c.element->GetTypeId()))
        return 0;
    const die::coord own = IntoDesign(section, c.elementInstance, {c.modelX, c.modelY});
    const auto around = CrossingsAround(*section, *c.element, own.x, own.y);
    if (!around)
        return 0;
    DrawCross(request, *dc, OntoCopy(section, c.elementInstance, around->first));
    DrawCross(request, *dc, OntoCopy(section, c.elementInstance, around->second));
    return 2;
}

} // namespace sectorcommands
