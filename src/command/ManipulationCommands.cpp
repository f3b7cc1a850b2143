#include "command/ManipulationCommands.h"

#include "command/RequestSetup.h"
#include "command/ViewInput.h"
#include "document/MorvekDoc.h"
#include "edit/Chamfer.h"
#include "edit/ChamferLines.h"
#include "element/Element.h"
#include "element/ElementTypes.h"
#include "edit/Extend.h"
#include "edit/Fillets.h"
#include "edit/Split.h"
#include "platform/Prompt.h"
#include "section/Section.h"
#include "section/UndoManager.h"
#include "section/UndoTransaction.h"

#include <climits>
#include <cmath>

namespace manipcommands {

namespace {

using namespace requestsetup;
using enum ElementTypeId;

// Whether an operation changed the element it was given: an editing
// operation never changes an element in place, it replaces or removes it.
bool Replaced(const Section& section, int slot, const CElement* element)
{
    return slot >= 0 && section.GetElement(slot) != element;
}

// The finish's outcome; the editing operations commit their own steps,
// which mark the drawing modified.
int Outcome(bool changed)
{
    return changed ? 1 : 0;
}

// One class per command; each finish returns 1 when the drawing changed.
// Remembers the radius; a fillet of the two picked lines or arc and line.
class FilletCommand : public InteractiveCommand {
public:
    int Finish(CInputRequest& request) override;
    void ValueTyped(CInputRequest& request) override;
};
// The chamfer of the two picked lines with the document's chamfer values.
class ChamferCommand : public InteractiveCommand {
public:
    int Finish(CInputRequest& request) override;
};
// Remembers the length; the picked element grows by it at the end nearer
// to the pick, in an undo step of its own.
class LengthCommand : public InteractiveCommand {
public:
    int Finish(CInputRequest& request) override;
    void ValueTyped(CInputRequest& request) override;
};
// Both elements trimmed or extended to the intersection the picks choose.
class IntersectionCommand : public InteractiveCommand {
public:
    int Finish(CInputRequest& request) override;
};
// The picked line's end moved onto the boundary; the boundary stays picked.
class ExtendCommand : public InteractiveCommand {
public:
    int Finish(CInputRequest& request) override;
};
// The count becomes the typed value truncated; the element split into it.
class SplitCommand : public InteractiveCommand {
public:
    int Finish(CInputRequest& request) override;
    void ValueTyped(CInputRequest& request) override;
};

// A request of two element steps on the current section.
void StartTwoElements(ViewInput& view, int code, std::unique_ptr<InteractiveCommand> command, int restart,
                      int firstPrompt, int secondPrompt, std::initializer_list<ElementTypeId> firstTypes,
                      std::initializer_list<ElementTypeId> secondTypes)
{
    CInputRequest* request = view.Request();
    if (!request)
        return;
    RequestDescription d = Describe(code, -1, restart);
    d.Add(ElementStep(firstPrompt, firstTypes));
    d.Add(ElementStep(secondPrompt, secondTypes));
    request->Start(view, d, std::move(command));
}

// A typed value, then an element to apply it to.
void StartValueAndElement(ViewInput& view, int code, std::unique_ptr<InteractiveCommand> command,
                          InputStep value, InputStep element)
{
    CInputRequest* request = view.Request();
    if (!request)
        return;
    RequestDescription d = Describe(code, -1, 1);
    d.Add(value);
    d.Add(element);
    request->Start(view, d, std::move(command));
}

// The count a typed split value asks for: truncated, held to the int range.
int SplitCount(double value)
{
    if (std::isnan(value))
        return 0;
    return static_cast<int>(std::trunc(std::clamp(value, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX))));
}

// Why the picked pair got no fillet, said as a warning: a refused fillet
// changes nothing, which looked like a click that was missed.
void SayNoFillet(const CElement* first, const CElement* second, double radius)
{
    QString text;
    if (!(radius > 0.0))
        text = QStringLiteral("No fillet was made: the radius is %1 mm.\nType a radius greater than 0.")
                   .arg(QString::number(radius, 'f', 3));
    else if (first == second)
        text = QStringLiteral("No fillet was made: the same element was picked twice.\nPick two different elements.");
    else
        text = QStringLiteral("No fillet of radius %1 mm fits between the two elements where they were picked.\n"
                              "Pick them next to the corner to be rounded, or type another radius.")
                   .arg(QString::number(radius, 'f', 3));
    platform::warn(text);
}

// Why the picked element kept its length, said as a warning.
void SayNoLength(CElement& element, double length)
{
    const double full = element.GetFullLength();
    const QString text =
        length < 0.0 && -length >= full
            ? QStringLiteral("The length was not changed: the element is %1 mm long, and taking %2 mm off "
                             "would leave nothing of it.")
                  .arg(QString::number(full, 'f', 3), QString::number(-length, 'f', 3))
            : QStringLiteral("The length was not changed: the element cannot take %1 mm there.")
                  .arg(QString::number(length, 'f', 3));
    platform::warn(text);
}

} // namespace

void StartFillet(ViewInput& view)
{
    CMorvekDoc* doc = view.GetDocument();
    CInputRequest* request = view.Request();
    if (!doc || !request)
        return;
    RequestDescription d = Describe(kCodeFillet, -1, 1);
    d.Add(ValueStep(kTextFilletFirst, kTextRadius, doc->Remembered().filletRadius));
    d.Add(ElementStep(kTextFilletFirst, {Line, Arc}));
    d.Add(ElementStep(kTextFilletSecond, {Line, Arc}));
    request->Start(view, d, std::make_unique<FilletCommand>());
}

void StartChamfer(ViewInput& view, const ChamferAsk& ask)
{
    CMorvekDoc* doc = view.GetDocument();
    if (!doc || !ask || !ask(doc->Remembered().chamfer))
        return;
    StartTwoElements(view, kCodeChamfer, std::make_unique<ChamferCommand>(), 0, kTextChamferFirst,
                     kTextChamferSecond, {Line}, {Line});
}

void StartLength(ViewInput& view)
{
    CMorvekDoc* doc = view.GetDocument();
    if (!doc)
        return;
    StartValueAndElement(view, kCodeLength, std::make_unique<LengthCommand>(),
                         ValueStep(kTextLengthPrompt, kTextLengthLabel, doc->Remembered().length),
                         ElementStep(kTextLengthPrompt, {Line, Ellipse, Arc}));
}

void StartIntersection(ViewInput& view)
{
    StartTwoElements(view, kCodeIntersection, std::make_unique<IntersectionCommand>(), 0, kTextIntersectionFirst,
                     kTextIntersectionSecond, {Line, Arc, Ellipse}, {Line, Arc, Ellipse});
}

void StartExtend(ViewInput& view)
{
    StartTwoElements(view, kCodeExtend, std::make_unique<ExtendCommand>(), 1, kTextExtendBoundary, kTextExtendLine,
                     {Line, Ellipse, Arc}, {Line});
}

void StartSplit(ViewInput& view)
{
    CMorvekDoc* doc = view.GetDocument();
    if (!doc)
        return;
    StartValueAndElement(view, kCodeSplit, std::make_unique<SplitCommand>(),
                         ValueStep(kTextSplitPrompt, kTextSplitLabel, doc->Remembered().splitParts),
                         ElementStep(kTextSplitPrompt, {Line, Ellipse, Arc, Spline}));
}

void FilletCommand::ValueTyped(CInputRequest& request)
{
    request.GetDocument()->Remembered().filletRadius = request.Step(0).value;
}

int FilletCommand::Finish(CInputRequest& request)
{
    Section* section = CurrentSection(request);
    const InputStep& value = request.Step(0);
    const InputStep& first = request.Step(1);
    const InputStep& second = request.Step(2);
    if (!section || !first.element || !second.element || !PickedOnOneCopy(first, second))
        return 0;
    UndoTransaction tx(section->GetUndoManager(), edit::FilletTitle(*section, first.element, second.element), section);
    const bool done = edit::DoFillet(*section, first.element, second.element, first.x, first.y, second.x, second.y,
                                     value.value, false, tx);
    if (done)
        tx.commit();
    else
        SayNoFillet(first.element, second.element, value.value);
    // A radius no fillet can have is asked again at once.
    request.Description().restartStep = value.value > 0.0 ? 1 : 0;
    return Outcome(done);
}

int ChamferCommand::Finish(CInputRequest& request)
{
    Section* section = CurrentSection(request);
    const InputStep& first = request.Step(0);
    const InputStep& second = request.Step(1);
    if (!section || !first.element || !second.element || !PickedOnOneCopy(first, second))
        return 0;
    const int slot = section->GetIdx(first.element);
    CMorvekDoc& doc = *request.GetDocument();
    UndoTransaction tx(doc.GetDrawing().Undo(), edit::kTextChamfer, section);
    if (ChamferLines(doc.GetDrawing(), first.element, second.element, first.x, first.y, second.x, second.y,
                     doc.Remembered().chamfer, tx))
        tx.commit();
    return Outcome(Replaced(*section, slot, first.element));
}

void LengthCommand::ValueTyped(CInputRequest& request)
{
    request.GetDocument()->Remembered().length = request.Step(0).value;
}

int LengthCommand::Finish(CInputRequest& request)
{
    Section* section = CurrentSection(request);
    const double length = request.Step(0).value;
    InputStep& picked = request.Step(1);
    CMorvekDoc* doc = request.GetDocument();
    const int slot = section && picked.element ? section->GetIdx(picked.element) : -1;
    if (slot < 0)
        return 0;
    // The copy is lengthened inside the step, since the nodes it takes are
    // made as it grows: an undo takes them away with it, and a length the
    // element cannot take leaves the drawing and the undo list as they were.
    UndoTransaction tx(doc->GetDrawing().Undo(), kTextLengthTitle, section);
    std::unique_ptr<CElement> copy = Section::CreateElement(*picked.element);
    if (!copy)
        return 0;
    if (!copy->ExtendTowards(picked.x, picked.y, length)) {
        SayNoLength(*picked.element, length);
        return 0;
    }
    picked.element = section->ReplaceElement(slot, std::move(copy));
    tx.commit();
    return Outcome(true);
}

int IntersectionCommand::Finish(CInputRequest& request)
{
    Section* section = CurrentSection(request);
    const InputStep& first = request.Step(0);
    const InputStep& second = request.Step(1);
    if (!section || !first.element || !second.element || !PickedOnOneCopy(first, second))
        return 0;
    double x = 0.0;
    double y = 0.0;
    UndoTransaction tx(section->GetUndoManager(), edit::kTextIntersection, section);
    const bool done = edit::DoInterSection(*section, first.element, second.element, first.x, first.y, second.x,
                                           second.y, &x, &y, tx);
    if (done)
        tx.commit();
    return Outcome(done);
}

int ExtendCommand::Finish(CInputRequest& request)
{
    Section* section = CurrentSection(request);
    InputStep& boundary = request.Step(0);
    const InputStep& line = request.Step(1);
    if (!section || !boundary.element || !line.element)
        return 0;
    const int boundarySlot = section->GetIdx(boundary.element);
    const int lineSlot = section->GetIdx(line.element);
    // A boundary deleted while the command waited is no longer there to
    // extend to: the boundary is asked again.
    request.Description().restartStep = boundarySlot >= 0 ? 1 : 0;
    if (boundarySlot < 0 || !PickedOnOneCopy(boundary, line))
        return 0;
    UndoTransaction tx(section->GetUndoManager(), edit::kTextExtend, section);
    if (edit::DoExtend(*section, boundary.element, line.element, line.x, line.y, tx))
        tx.commit();
    // The boundary stays picked for the next line; where it was the line
    // just extended, the picked element is now its edited copy.
    if (boundarySlot >= 0)
        boundary.element = section->GetElement(boundarySlot);
    return Outcome(Replaced(*section, lineSlot, line.element));
}

void SplitCommand::ValueTyped(CInputRequest& request)
{
    request.GetDocument()->Remembered().splitParts = SplitCount(request.Step(0).value);
}

int SplitCommand::Finish(CInputRequest& request)
{
    Section* section = CurrentSection(request);
    const InputStep& picked = request.Step(1);
    const int count = SplitCount(request.Step(0).value);
    if (!section || !picked.element)
        return 0;
    // Fewer than two parts split nothing: said, and the count asked again.
    request.Description().restartStep = count >= 2 ? 1 : 0;
    if (count < 2) {
        platform::warn(QStringLiteral("No split was made: the number of parts is %1.\n"
                                      "Type a number of parts of 2 or more.")
                           .arg(count));
        return 0;
    }
    const int slot = section->GetIdx(picked.element);
    UndoTransaction tx(section->GetUndoManager(), edit::kTextSplit, section);
    if (edit::SplitElement(*section, picked.element, count, tx)) {
        tx.commit();
    } else {
        // Offered with the rules, an ellipse stays whole: said, not a click
        // that seems to be missed.
        const QString text = picked.element->GetTypeId() == Ellipse
                                 ? QStringLiteral("No split was made: an ellipse is not split into parts.")
                                 : QStringLiteral("No split was made: the element cannot be split into %1 parts.")
                                       .arg(count);
        platform::warn(text);
    }
    return Outcome(Replaced(*section, slot, picked.element));
}

} // namespace manipcommands
