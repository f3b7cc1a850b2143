#include "command/ViewInput.h"

#include "command/CInputRequest.h"
#include "command/InteractiveCommand.h"
#include "command/RequestSetup.h"
#include "command/ViewDragActions.h"
#include "display/DrawContext.h"
#include "document/MorvekDoc.h"
#include "element/Element.h"
#include "element/ElementTypes.h"
#include "element/NodePoint.h"
#include "options/KeyBinding.h"
#include "options/KeyName.h"
#include "options/LanguageTable.h"
#include "options/Options.h"
#include "platform/BinaryStream.h"
#include "platform/CFormat.h"
#include "platform/Device.h"
#include "platform/Prompt.h"
#include "section/Section.h"
#include "section/UndoManager.h"
#include "section/UndoTransaction.h"
#include "shell/CommandId.h"
#include "view/ViewCore.h"

using shell::CommandId;

namespace {

// Texts of the context menu.
constexpr int kTextSelectItem = 261;
constexpr int kTextUnselectItem = 262;
constexpr int kTextModifyBridges = 263;
constexpr int kTextProperties = 264;
constexpr int kTextNodeProperties = 265;
constexpr int kTextExitFunction = 266;
// The undo step of a turn of the wheel over an element ("Change properties").
constexpr int kTextWheelUndoTitle = 408;
// The key-message flag bit that says Alt is held.
constexpr unsigned kAltFlag = 1u << 13;
// The snap kind of the tangent key.
constexpr int kSnapTangent = 7;

unsigned KeyFlags(InputModifiers mods)
{
    return mods.alt ? kAltFlag : 0u;
}

constexpr int kExitKeyAction = 3; // COptions::MatchPointKey's answer for the exit key

// The popup's element classes: arcs, lines and ellipses; Bobst assemblies;
// texts. 0 for any other type.
int PropertyClass(ElementTypeId type)
{
    switch (type) {
    case ElementTypeId::Arc:
    case ElementTypeId::Line:
    case ElementTypeId::Ellipse: return 1;
    case ElementTypeId::BobstAsm: return 2;
    case ElementTypeId::Text: return 3;
    default: return 0;
    }
}

// The class a selected element takes for the popup's Properties: a spline,
// whose only page is the Element page, goes with the arcs, lines and
// ellipses, whose common values that page edits.
int SelectionClass(ElementTypeId type)
{
    return type == ElementTypeId::Spline ? 1 : PropertyClass(type);
}

// The parts placed by one click and changed with the wheel (holders, hole
// patterns, separating rules, stripper boards) have no properties to show.
bool HasProperties(ElementTypeId type)
{
    switch (type) {
    case ElementTypeId::Holder:
    case ElementTypeId::Bobst:
    case ElementTypeId::Martin:
    case ElementTypeId::SeparationRule:
    case ElementTypeId::BobstSP:
    case ElementTypeId::StripperWood: return false;
    default: return true;
    }
}

// The element's record as a drawing file holds it.
QByteArray RecordOf(const CElement& element)
{
    platform::BinaryWriter out;
    element.Save(out);
    return out.take();
}

} // namespace

ViewInput::ViewInput(ViewCore& core, CommandUi& ui, const COptions* options)
    : core_(core), ui_(ui), options_(options)
{
}

CMorvekDoc* ViewInput::GetDocument() const
{
    return core_.GetDocument();
}

CInputRequest* ViewInput::Request() const
{
    CMorvekDoc* doc = GetDocument();
    return doc ? &CInputRequest::Of(*doc) : nullptr;
}

QString ViewInput::FreePointHint() const
{
    if (!options_)
        return QString();
    const QString key = KeyBindingText(options_->GetKeyBinding(DEF_FREEPOINT));
    return key.isEmpty() ? QString() : QLatin1Char(' ') + Translate(kTextFreePointHint).arg(key);
}

void ViewInput::SayNoLastPoint() const
{
    // The key would count from the command's last point: before the first
    // one there is none, and the key is not to seem dead.
    const QString key = options_ ? KeyBindingText(options_->GetKeyBinding(DEF_INDIRECT)) : QString();
    platform::warn(QStringLiteral("No point of this command has been given yet, so there is no last point to count "
                                  "from.\nGive the first point, or type it from the node or the place under the "
                                  "pointer with %1.")
                       .arg(key.isEmpty() ? QStringLiteral("the indirect point key") : key));
}

void ViewInput::SetClientSize(int width, int height)
{
    clientWidth_ = width;
    clientHeight_ = height;
}

void ViewInput::UpdateCursor(platform::DevicePoint pixel)
{
    core_.TrackCursor(pixel);
}

void ViewInput::ShowPosition()
{
    CMorvekDoc* doc = GetDocument();
    if (!doc)
        return;
    const CursorInfo& c = doc->Cursor();
    const QByteArray format = Translate(kTextPosition).toUtf8();
    ui_.SetPositionText(platform::cformat(format.constData(), c.modelX, c.modelY, core_.GetZoom()));
}

bool ViewInput::OnMouseMove(platform::DevicePoint pixel, InputModifiers)
{
    CInputRequest* request = Request();
    if (!request)
        return false;
    UpdateCursor(pixel);
    InputStep* step = request->IsRunning() ? request->Current() : nullptr;
    if (step && step->Accepts(InputDrag)) {
        const CursorInfo& c = GetDocument()->Cursor();
        step->x = c.modelX;
        step->y = c.modelY;
        request->CallMove();
    }
    ShowPosition();
    return true;
}

void ViewInput::StartDrag(int code, int button, int title, std::unique_ptr<InteractiveCommand> command)
{
    const CursorInfo& c = GetDocument()->Cursor();
    RequestDescription d = requestsetup::Describe(code, title, -1);
    d.Add(requestsetup::DragStep(-1, button, c.modelX, c.modelY));
    Request()->Start(*this, d, std::move(command));
}

bool ViewInput::OnLButtonDown(platform::DevicePoint pixel, InputModifiers mods)
{
    CInputRequest* request = Request();
    if (!request)
        return false;
    UpdateCursor(pixel);
    if (request->IsRunning()) {
        AcceptClick();
        UpdateCursor(pixel); // a finished command may have replaced what was hovered
        return true;
    }
    CMorvekDoc& doc = *GetDocument();
    Section* section = doc.GetDrawing().GetCurrentSection();
    if (!mods.shift && section)
        section->Deselect();
    const CursorInfo& c = doc.Cursor();
    if (mods.ctrl || panKeyHeld_) {
        auto pan = std::make_unique<dragactions::PanCommand>();
        pan->origin = core_.GetOrigin();
        StartDrag(kCodePan, 1, -1, std::move(pan));
    } else if (c.node != -1) {
        // A node shown in a replica, or nodes hidden: nothing at all.
        if (c.nodeInstance != 0 || !core_.ShowsNodes())
            return false;
        CNodePoint* node = c.nodePoint;
        if (!node || node->IsRotated() || node->GetKind() != NodeKind::Absolute || c.node == doc.GetDrawing().GetOriginNode())
            return true;
        StartDrag(kCodeNodeDrag, 1, kTextNodeDrag, std::make_unique<dragactions::NodeDragCommand>(c.node));
    } else {
        StartDrag(kCodeBoxSelect, 1, -1, std::make_unique<dragactions::BoxSelectCommand>());
    }
    return true;
}

void ViewInput::AcceptClick()
{
    CInputRequest& request = *Request();
    InputStep* step = request.Current();
    if (!step)
        return;
    CMorvekDoc& doc = *GetDocument();
    const CursorInfo& c = doc.Cursor();
    step->x = c.modelX;
    step->y = c.modelY;
    bool accepted = false;
    if (step->Accepts(InputPoint)) {
        if (step->Snaps(SnapCrossing)) {
            const InputStep* linked = request.GetStep(step->linkedStep);
            Section* section = doc.GetDrawing().GetCurrentSection();
            if (linked && linked->element && section) {
                section->GetCrossNodes(linked->element);
                const die::coord own = requestsetup::IntoDesign(section, linked->placement, {c.modelX, c.modelY});
                const CrossPoint p = linked->element->FindNthNearestCrossPoint(own.x, own.y, kCrossingSnapGap, 1);
                if (p.other) {
                    step->x = p.x;
                    step->y = p.y;
                    accepted = true;
                }
            }
        }
        if (step->Snaps(SnapElement) && c.element) {
            int last = -1;
            const bool hasLast = request.FindLastPointStep(last);
            const InputStep* from = hasLast ? request.GetStep(last) : nullptr;
            SnapRecord snap;
            if (c.element->GetSnapPoint(0, c.modelX, c.modelY, hasLast ? 2 : 1, from ? from->x : 0.0,
                                        from ? from->y : 0.0, c.elementPlacement, &snap) != 0) {
                step->snappedX = step->x = snap.x;
                step->snappedY = step->y = snap.y;
                accepted = true;
            }
        }
        if (step->Snaps(SnapNode) && c.node != -1) {
            step->nodeIndex = c.node;
            step->node = c.nodePoint;
            step->nodeCompanion = c.nodeInstance;
            step->x = c.nodeX;
            step->y = c.nodeY;
            accepted = true;
        }
        step->resultKind = InputPoint;
    }
    const int index = std::max(request.CurrentIndex(), 0);
    if (step->Accepts(InputElement) && c.element && request.IsTypeAllowed(index, c.element->GetTypeId())) {
        step->element = c.element;
        // The click on an element shown in a copy of the layout is read in
        // the design's frame, against the element's own geometry (the end
        // it lies near, the side it lies on, the crossings next to it).
        step->placement = c.elementInstance > 0 ? c.elementInstance : 0;
        if (!step->Accepts(InputPoint)) {
            const die::coord own =
                requestsetup::IntoDesign(doc.GetDrawing().GetCurrentSection(), step->placement, {c.modelX, c.modelY});
            step->x = own.x;
            step->y = own.y;
        }
        step->resultKind = InputElement;
        accepted = true;
    }
    if (step->Accepts(InputSubPart) && step->elementGiven) {
        const int bridge = step->elementGiven->FindBridgeAt(c.modelX, c.modelY);
        if (bridge >= 0) {
            step->subPart = bridge;
            step->resultKind = InputSubPart;
            request.Advance(false);
            return;
        }
    }
    if (accepted)
        request.Advance(false);
    else
        request.CallClickRefused();
}

bool ViewInput::OnLButtonUp(platform::DevicePoint pixel, InputModifiers)
{
    CInputRequest* request = Request();
    if (!request)
        return false;
    UpdateCursor(pixel);
    InputStep* step = request->IsRunning() ? request->Current() : nullptr;
    if (!step || !step->Accepts(InputDrag) || step->dragButton != 1)
        return true;
    const CursorInfo& c = GetDocument()->Cursor();
    step->x = c.modelX;
    step->y = c.modelY;
    step->resultKind = InputDrag;
    request->Advance(false);
    UpdateCursor(pixel); // a node drag replaces the elements that use the node
    return true;
}

bool ViewInput::OnRButtonDown(platform::DevicePoint pixel, InputModifiers)
{
    CInputRequest* request = Request();
    if (!request)
        return false;
    UpdateCursor(pixel);
    if (request->IsRunning())
        return true;
    StartDrag(kCodeZoomWindow, 2, -1, std::make_unique<dragactions::ZoomWindowCommand>());
    return true;
}

bool ViewInput::OnRButtonUp(platform::DevicePoint pixel, InputModifiers)
{
    CInputRequest* request = Request();
    if (!request)
        return false;
    UpdateCursor(pixel);
    InputStep* step = request->IsRunning() ? request->Current() : nullptr;
    if (step && step->Accepts(InputDrag) && step->dragButton == 1)
        return false; // no popup in the middle of a left drag
    if (!step || !step->Accepts(InputDrag) || step->dragButton != 2)
        return true;
    const CursorInfo& c = GetDocument()->Cursor();
    step->x = c.modelX;
    step->y = c.modelY;
    step->resultKind = InputDrag;
    const bool zoomed = request->Advance(false) != 0;
    UpdateCursor(pixel);
    if (zoomed)
        ShowPosition(); // the place under the pointer and the zoom are new
    return !zoomed;
}

bool ViewInput::OnMButtonDown(platform::DevicePoint pixel, InputModifiers)
{
    if (!GetDocument())
        return false;
    UpdateCursor(pixel);
    CancelCommand();
    return true;
}

void ViewInput::CancelCommand()
{
    CMorvekDoc* doc = GetDocument();
    if (!doc)
        return;
    // The object under way is rolled back; a step something else left open
    // (an element edit) is closed.
    CInputRequest::Of(*doc).Cancel();
    UndoTransaction::EndOpenStep(doc->GetDrawing().Undo());
    // Nothing waits now: neither bar keeps a prompt.
    core_.SetRubberLine(false);
    ShowWaitingPrompt();
}

void ViewInput::ShowWaitingPrompt()
{
    CInputRequest* request = Request();
    QString text;
    if (request && request->IsRunning())
        text = request->PromptText(std::max(request->CurrentIndex(), 0));
    ui_.SetStatusText(text);
    ui_.SetStateText(text);
}

bool ViewInput::OnMouseWheel(int delta, InputModifiers mods)
{
    CMorvekDoc* doc = GetDocument();
    if (!doc)
        return false;
    CursorInfo& c = doc->Cursor();
    if (mods.ctrl || mods.shift) {
        CElement* element = c.element;
        if (!element)
            return true;
        // The wheel turns a copy that takes the element's slot in an undo
        // step of its own, unless a command runs: its object's step is open
        // and the turn is no part of that object.
        Section* section = doc->GetDrawing().GetCurrentSection();
        const int slot = section ? section->GetIdx(element) : -1;
        // An element an undo has just taken out of the drawing (the mouse
        // has not moved since) is left alone.
        if (slot < 0)
            return true;
        const CInputRequest* request = Request();
        std::unique_ptr<CElement> copy = request && request->IsRunning() ? nullptr : Section::CreateElement(*element);
        CElement* turned = copy ? copy.get() : element;
        const QByteArray before = RecordOf(*element);
        const BoundingBox reach = element->GetBoundingBox();
        if (mods.ctrl) {
            turned->OnCtrlWheel(delta, c.pixelX, c.pixelY);
        } else {
            const double value = turned->OnShiftWheel(delta, c.pixelX, c.pixelY);
            if (turned->GetTypeId() == ElementTypeId::Cuir)
                doc->Remembered().cuirRadius = value;
        }
        // A turn that changed the element (a cuir turned, a radius stepped, a
        // hole pattern's reach) changes the drawing: closing must ask to save
        // it. Over a line nothing changes and no step is left.
        const BoundingBox after = turned->GetBoundingBox();
        if (RecordOf(*turned) == before && after.GetMin() == reach.GetMin() && after.GetMax() == reach.GetMax())
            return true;
        if (!copy) {
            doc->MarkChangedWithoutUndo();
            return true;
        }
        UndoTransaction tx(doc->GetDrawing().Undo(), kTextWheelUndoTitle, section);
        c.element = section->ReplaceElement(slot, std::move(copy));
        (void)tx.commit(); // marks the drawing modified
        return true;
    }
    if (delta == 0)
        return false;
    const double zoom = core_.GetZoom();
    double next = zoom * kWheelFactor;
    if (delta < 0) {
        if (zoom <= kMinWheelZoom)
            return false;
        next = zoom / kWheelFactor;
    }
    // The model point under the pointer when the turns began stays there:
    // zooming out and back in finds the drawing where it was.
    const platform::DevicePoint pixel{c.pixelX, c.pixelY};
    const int mirror = DrawContext::GetMirrorFlags();
    WheelAnchor& a = wheelAnchor_;
    if (!a.valid || !(a.pixel == pixel) || a.zoom != zoom || !(a.origin == core_.GetOrigin())) {
        a.pixel = pixel;
        core_.Transform().ToModel(pixel.x, pixel.y, mirror, a.x, a.y);
    }
    core_.ZoomKeeping(next, a.x, a.y, pixel, mirror);
    a = {true, pixel, a.x, a.y, core_.GetZoom(), core_.GetOrigin()};
    ShowPosition();
    return true;
}

bool ViewInput::OnKeyDown(int virtualKey, InputModifiers mods)
{
    if (options_ && virtualKey != 0 && options_->MatchKey(virtualKey, KeyFlags(mods), mods.shift, mods.ctrl, SHOW_PAN))
        panKeyHeld_ = true;
    int mode = 0;
    const int action = PointKeyAction(virtualKey, mods, mode);
    if (action == 0)
        return false;
    if (action == kExitKeyAction) {
        // A dialog's pick ends only the pick: the dialog comes back.
        CancelCommand();
        Request()->BackToDialog();
        return true;
    }
    DefinePoint(action, mode);
    const CursorInfo& c = GetDocument()->Cursor();
    UpdateCursor({c.pixelX, c.pixelY});
    return true;
}

int ViewInput::PointKeyAction(int virtualKey, InputModifiers mods, int& mode) const
{
    CInputRequest* request = Request();
    if (!request || !options_ || !request->IsRunning())
        return 0;
    const int action = options_->MatchPointKey(virtualKey, KeyFlags(mods), mods.shift, mods.ctrl, mode);
    if (action == 0 || action == kExitKeyAction)
        return action;
    const InputStep* step = request->Current();
    return step && step->Accepts(InputPoint) && step->Snaps(SnapKeys) ? action : 0;
}

bool ViewInput::TakesKey(int virtualKey, InputModifiers mods) const
{
    if (options_ && virtualKey != 0
        && options_->MatchKey(virtualKey, KeyFlags(mods), mods.shift, mods.ctrl, SHOW_POINT))
        return true;
    int mode = 0;
    return PointKeyAction(virtualKey, mods, mode) != 0;
}

bool ViewInput::DefinePoint(int action, int mode)
{
    CInputRequest& request = *Request();
    InputStep& step = *request.Current();
    const CursorInfo& c = GetDocument()->Cursor();
    int last = -1;
    const bool hasLast = request.FindLastPointStep(last);
    if (action == 2) {
        if (!c.element)
            return false;
        const InputStep* from = hasLast ? request.GetStep(last) : nullptr;
        SnapRecord snap;
        const int answer = c.element->GetSnapPoint(mode, c.modelX, c.modelY, hasLast ? 2 : 1, from ? from->x : 0.0,
                                                   from ? from->y : 0.0, c.elementPlacement, &snap);
        // The tangent key over an arc before a line command has a point
        // takes the arc itself: the line then touches it from the next
        // point, or runs along the common tangent when the next answer is an
        // arc too. Other commands have no use for an arc there.
        const InteractiveCommand* command = request.Command();
        const bool arcToTouch = mode == kSnapTangent && !hasLast && c.element->GetTypeId() == ElementTypeId::Arc
                                && command && command->TouchesArcs();
        if (answer == 1) {
            step.x = snap.x;
            step.y = snap.y;
            step.resultKind = InputPoint;
        } else if (answer == 7 || arcToTouch) {
            // An arc shown in a copy of the layout: its pick in the design's
            // frame, as a click on an element gives it.
            step.placement = c.elementInstance > 0 ? c.elementInstance : 0;
            const die::coord own = requestsetup::IntoDesign(GetDocument()->GetDrawing().GetCurrentSection(),
                                                            step.placement, {c.modelX, c.modelY});
            step.x = own.x;
            step.y = own.y;
            step.element = c.element;
            step.resultKind = InputElement;
        } else {
            return false;
        }
        request.Advance(false);
        return true;
    }
    if (mode == 0) {
        step.x = c.modelX;
        step.y = c.modelY;
    } else {
        double baseX = c.modelX;
        double baseY = c.modelY;
        if (mode == 2) {
            if (!hasLast) {
                SayNoLastPoint();
                return false;
            }
            baseX = request.GetStep(last)->x;
            baseY = request.GetStep(last)->y;
        } else if (c.node != -1 && c.nodePoint) {
            // The node where it is shown, in a copy of the layout too, as a
            // click on it snaps there.
            baseX = c.nodeX;
            baseY = c.nodeY;
        }
        CoordinateEntry entry{platform::cformat("%4.4f", baseX), platform::cformat("%4.4f", baseY),
                              platform::cformat("%4.4f", 0.0), platform::cformat("%4.4f", 0.0)};
        if (!ui_.AskCoordinate(entry))
            return false;
        step.x = platform::wtof(entry.baseX) + platform::wtof(entry.dX);
        step.y = platform::wtof(entry.baseY) + platform::wtof(entry.dY);
    }
    step.resultKind = InputPoint;
    request.Advance(false);
    return true;
}

bool ViewInput::OnKeyUp(int virtualKey, InputModifiers mods)
{
    // The Pan key let go, with or without the modifiers it was pressed with.
    if (options_ && virtualKey == options_->GetKeyBinding(SHOW_PAN).virtualKey)
        panKeyHeld_ = false;
    if (!options_ || !options_->MatchKey(virtualKey, KeyFlags(mods), mods.shift, mods.ctrl, SHOW_POINT))
        return false;
    core_.OnViewNodes();
    return true;
}

void ViewInput::DrawOverlay(platform::Device& overlay)
{
    CInputRequest* request = Request();
    if (!request || !request->IsRunning())
        return;
    const CursorInfo& c = GetDocument()->Cursor();
    const InputStep* step = request->Current();
    if (step && step->Accepts(InputPoint) && step->Snaps(SnapElement) && c.element) {
        int last = -1;
        const bool hasLast = request->FindLastPointStep(last);
        const InputStep* from = hasLast ? request->GetStep(last) : nullptr;
        SnapRecord snap;
        if (c.element->GetSnapPoint(0, c.modelX, c.modelY, hasLast ? 2 : 1, from ? from->x : 0.0,
                                    from ? from->y : 0.0, c.elementPlacement, &snap) != 0) {
            if (from)
                core_.Painter().DrawMeasureLine({from->x, from->y}, {snap.x, snap.y});
            if (c.node == -1)
                core_.Painter().DrawMovingNodeMarker({snap.x, snap.y});
        }
    }
    overlay.selectPen(platform::Pen::null());
    request->CallDraw(&overlay);
}

std::vector<ContextMenuItem> ViewInput::ContextMenuItems()
{
    std::vector<ContextMenuItem> items;
    CMorvekDoc* doc = GetDocument();
    if (!doc)
        return items;
    if (doc->GetModifyState() != 0) {
        items.push_back({CommandId::PopupExitFunction, Translate(kTextExitFunction)});
        return items;
    }
    const CursorInfo& c = doc->Cursor();
    Section* section = doc->GetDrawing().GetCurrentSection();
    popupElement = c.element;
    std::vector<CElement*> selected;
    if (section)
        for (CElement* e : *section)
            if (e->IsSelected())
                selected.push_back(e);
    if (!popupElement && selected.size() == 1)
        popupElement = selected.front();
    bool entry = false;
    if (popupElement) {
        const ElementTypeId type = popupElement->GetTypeId();
        if (type != ElementTypeId::Wood)
            items.push_back(popupElement->IsSelected()
                                ? ContextMenuItem{CommandId::PopupUnselectItem, Translate(kTextUnselectItem)}
                                : ContextMenuItem{CommandId::PopupSelectItem, Translate(kTextSelectItem)});
        if (PropertyClass(type) == 1)
            items.push_back({CommandId::PopupModifyBridges, Translate(kTextModifyBridges)});
        if (HasProperties(type))
            items.push_back({CommandId::PopupProperties, Translate(kTextProperties)});
        items.push_back({CommandId::PopupSelectSymmetrical, QStringLiteral("Select symmetrical")});
        entry = true;
    } else if (!selected.empty()) {
        const int first = SelectionClass(selected.front()->GetTypeId());
        bool oneClass = first != 0;
        for (CElement* e : selected)
            oneClass = oneClass && SelectionClass(e->GetTypeId()) == first;
        if (oneClass) {
            items.push_back({CommandId::PopupProperties, Translate(kTextProperties)});
            entry = true;
        }
        items.push_back({CommandId::PopupChangeBridgeLength, QStringLiteral("Change Bridge Length")});
    }
    popupNode = c.node;
    if (c.node != -1) {
        items.push_back({CommandId::PopupNodeProperties, Translate(kTextNodeProperties)});
        entry = true;
    }
    if (!entry)
        items.clear();
    return items;
}

int ViewInput::OnContextMenu(platform::DevicePoint screen)
{
    popupActive = false;
    const std::vector<ContextMenuItem> items = ContextMenuItems();
    if (items.empty())
        return 0;
    popupActive = true;
    const int command = ui_.ShowContextMenu(items, screen);
    if (command == 0 || OnPopupCommand(command))
        return 0;
    return command;
}

bool ViewInput::OnPopupCommand(int command)
{
    CMorvekDoc* doc = GetDocument();
    if (!doc)
        return false;
    switch (command) {
    case shell::ToInt(CommandId::PopupSelectItem):
    case shell::ToInt(CommandId::PopupUnselectItem):
        if (popupElement)
            popupElement->SetSelection(2);
        popupElement = nullptr;
        popupActive = false;
        return true;
    case shell::ToInt(CommandId::PopupExitFunction):
        doc->EndModifyState();
        core_.SetRubberLine(false);
        ShowWaitingPrompt();
        popupActive = false;
        return true;
    case shell::ToInt(CommandId::PopupSelectSymmetrical): {
        Section* section = doc->GetDrawing().GetCurrentSection();
        if (!popupElement || !section)
            return true;
        const double length = popupElement->GetFullLength();
        const int lineType = popupElement->GetLineType();
        for (CElement* e : *section) {
            if (e->GetLineType() != lineType)
                continue;
            const double l = e->GetFullLength();
            if (l > 0.98 * length && l < 1.02 * length)
                e->SetSelection(1);
        }
        // The clicked element is one of its likes also when it has no
        // length to compare (a text, a dimension).
        if (!popupElement->IsDieBoard())
            popupElement->SetSelection(1);
        return true;
    }
    default: return false;
    }
}
