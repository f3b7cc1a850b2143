/*
 * Carries out the element properties command. EditProperties picks either one element's sheet
 * (EditOne) or the selection's (EditSeveral). A pick result closes the sheet into host_.ArmPick
 * and comes back through EditProperties or BackFromPick. Act turns the other end codes into Apply,
 * the two conversions or SplitUp. Each committed change runs in an UndoTransaction on the current
 * section, invalidates the node cache and repaints through Done; values_ lives on between runs, so
 * what was typed survives a pick.
 */
#include "dlg/properties/PropertiesDriver.h"

#include "document/MorvekDoc.h"
#include "element/Arc.h"
#include "element/ElementTypes.h"
#include "element/Ellipse.h"
#include "element/NodeTable.h"
#include "options/LanguageTable.h"
#include "platform/Prompt.h"
#include "section/Section.h"
#include "edit/SectionExplosion.h"
#include "section/UndoTransaction.h"

#include <cmath>

namespace dlg {

namespace {

// The kind bits of the several-elements walk; a spline, edited on the
// Element page alone, goes with the arcs, lines and ellipses.
constexpr int kBitCurves = 1;
constexpr int kBitBobst = 2;
constexpr int kBitText = 4;

// An unlisted type gives 0, so it adds nothing to the mask. Example: a line and an arc give 1|1 =
// 1 (curves), while a line and a text give 1|4 = 5, which EditSeveral's switch drops.
int KindBit(ElementTypeId type)
{
    switch (type) {
    case ElementTypeId::Arc:
    case ElementTypeId::Line:
    case ElementTypeId::Ellipse:
    case ElementTypeId::Spline: return kBitCurves;
    case ElementTypeId::BobstAsm: return kBitBobst;
    case ElementTypeId::Text: return kBitText;
    default: return 0;
    }
}

// The pages' values applied to the element of the target's slot.
ApplyOutcome ApplyRow(const PropertyPageRow& row, PropertyValues& values, PropertyApply& target)
{
    // A row without its own apply hook writes only the Element page's common values.
    return row.apply ? row.apply(values, target) : ApplyCommonOnly(values, target);
}

} // namespace

QString PropertySheetRun::Validate() const
{
    // Only a shown detail page with a validate hook checks anything; with a null row (the
    // several-elements common group) OK is always accepted.
    if (row && detailPage && row->validate)
        return row->validate(values);
    return {};
}

void PropertiesDriver::EditProperties(int code, double x, double y, int node, int extra)
{
    // Only 0 and pick codes pass: kOk, a conversion code or 415 (which IsPick excludes) return
    // here.
    if (code != 0 && !propend::IsPick(code))
        return;
    CElement* element = doc_.GetEditElement();
    if (!element) {
        // The new-text hook sees a pick first; with code 0, or when the hook declines, the
        // selection walk runs instead.
        if (code != 0 && onPickWithoutElement && onPickWithoutElement(code, PickedPoint{x, y, node, extra}))
            return;
        // Several elements: a pick made from their pages starts the walk
        // again; the point is not used.
        EditSeveral();
        return;
    }
    // A die board has no pages here; the host's die-board dialog takes over.
    if (element->GetTypeId() == ElementTypeId::Wood) {
        host_.EditDieBoard();
        return;
    }
    const PropertyPageRow* row = FindPropertyPages(element->GetTypeId());
    if (!row)
        return;
    // Code 0 refills values_ from the element, dropping anything kept from an earlier run; a pick
    // keeps those values and only adds the point.
    if (code == 0) {
        values_.common.Fill(*element);
        values_.common.textMode = row->textMode;
        if (row->fill)
            row->fill(values_, *element);
        EditOne(*element, *row, false);
        return;
    }
    // A row without storePick, or one that rejects the code, leaves the sheet closed.
    if (!row->storePick || !row->storePick(values_, code, PickedPoint{x, y, node, extra}))
        return;
    EditOne(*element, *row, true);
}

void PropertiesDriver::BackFromPick()
{
    CElement* element = doc_.GetEditElement();
    const PropertyPageRow* row = element ? FindPropertyPages(element->GetTypeId()) : nullptr;
    if (!row) {
        EditSeveral(); // as a pick from the several elements' pages does
        return;
    }
    EditOne(*element, *row, true);
}

void PropertiesDriver::EditOne(CElement& element, const PropertyPageRow& row, bool afterPick)
{
    PropertySheetRun run{values_};
    run.row = &row;
    run.elementPage = row.elementPage;
    run.detailPage = row.makePage != nullptr;
    // After a pick the detail tab is put in front, so the user is back on the page that started
    // the pick.
    run.detailActive = afterPick && run.detailPage;
    run.afterPick = afterPick;
    run.doc = &doc_;
    run.options = options_;
    run.element = &element;
    const int result = host_.RunSheet(run);
    // The sheet stays closed; the armed pick's after-finish comes back through EditProperties with
    // the point, and values_ still holds what was typed.
    if (propend::IsPick(result)) {
        host_.ArmPick(result);
        return;
    }
    Act(result, element, row);
}

void PropertiesDriver::Act(int result, CElement& element, const PropertyPageRow& row)
{
    switch (result) {
    case propend::kOk: Apply(element, row); break;
    case propend::kArcToEllipse: ArcToEllipse(element); break;
    case propend::kEllipseToArcs: EllipseToArcs(element); break;
    case propend::kSplitUp: SplitUp(element, row); break;
    default: break; // Cancel: nothing changes, no undo step
    }
}

void PropertiesDriver::Apply(CElement& element, const PropertyPageRow& row)
{
    Section* section = doc_.GetDrawing().GetCurrentSection();
    // The element must still sit in the current section; with no section or no slot, nothing is
    // applied and no undo step starts.
    const int slot = section ? section->GetIdx(&element) : -1;
    if (slot < 0)
        return;
    UndoTransaction tx(doc_.GetDrawing().Undo(), kTextUndoTitle, section);
    PropertyApply target{doc_, *section, slot, element};
    const ApplyOutcome outcome = ApplyRow(row, values_, target);
    // An unchanged or failed apply is rolled back, so OK without edits leaves no undo item and no
    // repaint.
    if (outcome != ApplyOutcome::Changed) {
        tx.rollback();
        return;
    }
    doc_.GetDrawing().Nodes().SetCacheValid(false);
    tx.commit(); // marks the drawing modified
    // The refusal message comes after the commit, so the rest of the change stays applied.
    if (target.extensionRefused)
        (void)platform::ask(Translate(kTextExtensionRefused), Translate(kTextCaption), platform::PromptButtons::Ok,
                            platform::PromptIcon::Error);
    Done();
}

void PropertiesDriver::ArcToEllipse(CElement& element)
{
    auto* arc = dynamic_cast<CArc*>(&element);
    Section* section = doc_.GetDrawing().GetCurrentSection();
    if (!arc || !section || section->GetIdx(arc) < 0)
        return;
    doc_.GetDrawing().Nodes().SetCacheValid(false);
    UndoTransaction tx(doc_.GetDrawing().Undo(), kTextUndoTitle, section);
    const die::coord c = section->Point(arc->GetCenterNode());
    const die::coord s = section->Point(arc->GetStartNode());
    const die::coord e = section->Point(arc->GetEndNode());
    // The radius is the centre-to-start distance. Example: centre (0,0) and start (3,4) give r = 5
    // and axis points (5,0) and (0,5).
    const double r = std::hypot(s.x - c.x, s.y - c.y);
    // The span stays: the ellipse runs from the arc's start to its end, both
    // semi-axes the arc's radius.
    const ElementIterator made =
        section->AddEllipse4(c.x, c.y, s.x, s.y, e.x, e.y, c.x + r, c.y, c.x, c.y + r, true, arc->GetLineType());
    if (made == section->end())
        return; // rolled back
    CElement* ellipse = *made;
    // The ellipse takes the arc's main values before the arc is deleted; bridges and geometry are
    // recomputed only after the node cache is reset.
    ellipse->AssignMainValues(*arc);
    section->DeleteElement(arc);
    doc_.GetDrawing().Nodes().SetCacheValid(false);
    ellipse->RefreshBridges();
    ellipse->Recalculate();
    tx.commit();
    Done();
}

void PropertiesDriver::EllipseToArcs(CElement& element)
{
    auto* ellipse = dynamic_cast<CEllipse*>(&element);
    Section* section = doc_.GetDrawing().GetCurrentSection();
    // The piece count comes from the Ellipse page's values; below 1 the method returns before any
    // undo step starts.
    const int n = values_.ellipse.arcs;
    if (!ellipse || !section || section->GetIdx(ellipse) < 0 || n < 1)
        return;
    doc_.GetDrawing().Nodes().SetCacheValid(false);
    UndoTransaction tx(doc_.GetDrawing().Undo(), kTextUndoTitle, section);
    // Pieces are numbered 1 to n; each arc made takes the ellipse's main values and gets its
    // bridges by rule.
    for (int i = 1; i <= n; ++i) {
        double cx = 0, cy = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        if (!ellipse->GetApproxArc(n, i, cx, cy, x1, y1, x2, y2))
            continue;
        const ElementIterator made = section->AddArc3(cx, cy, x1, y1, x2, y2, true, ellipse->GetLineType());
        if (made == section->end())
            continue;
        CElement* arc = *made;
        arc->AssignMainValues(*ellipse);
        arc->SetBridgeMode(BridgeMode::ByRule);
        arc->RefreshBridges();
    }
    section->DeleteElement(ellipse);
    doc_.GetDrawing().Nodes().SetCacheValid(false);
    tx.commit();
    Done();
}

void PropertiesDriver::SplitUp(CElement& element, const PropertyPageRow& row)
{
    Section* section = doc_.GetDrawing().GetCurrentSection();
    const int slot = section ? section->GetIdx(&element) : -1;
    if (slot < 0)
        return;
    // Splitting gets its own undo title, unlike the other changes.
    UndoTransaction tx(doc_.GetDrawing().Undo(), kTextSplitUpTitle, section);
    // What the pages show is split up: a cuir turned or a line type chosen
    // before Split, as the preview shows it, not the element as it was.
    PropertyApply values{doc_, *section, slot, element};
    (void)ApplyRow(row, values_, values);
    doc_.GetDrawing().Nodes().SetCacheValid(false);
    // The slot is read again after applying, and the split works on whatever element it now holds.
    CElement* shown = section->GetElement(slot);
    if (!shown)
        return; // rolled back
    SectionExplosion target(*section);
    shown->SplitUp(target); // the element is gone afterwards
    tx.commit();
    // The cursor's element is cleared because the split element no longer exists.
    doc_.Cursor().element = nullptr;
    Done();
}

void PropertiesDriver::EditSeveral()
{
    Section* section = doc_.GetDrawing().GetCurrentSection();
    if (!section)
        return;
    std::vector<int> listedSlots;
    std::vector<CElement*> listed;
    // Bits of all selected elements are ORed: three texts give 4 (text), a text and a Bobst
    // assembly give 6 and stop at default.
    int bits = 0;
    for (int i = 0; i < section->GetSlotsInUse(); ++i) {
        CElement* e = section->GetElement(i);
        if (!e || !e->IsSelected())
            continue;
        listedSlots.push_back(i);
        listed.push_back(e);
        bits |= KindBit(e->GetTypeId());
    }
    const PropertyPageRow* groupRow = nullptr;
    PropertySheetRun run{values_};
    run.doc = &doc_;
    run.options = options_;
    switch (bits) {
    case kBitCurves:
        values_.common.FillSeveral(listed);
        run.elementPage = true;
        break;
    case kBitBobst:
    case kBitText: {
        // Texts and Bobst assemblies use their type's row, which needs both a fillSeveral and an
        // applySeveral hook.
        groupRow = FindPropertyPages(bits == kBitText ? ElementTypeId::Text : ElementTypeId::BobstAsm);
        if (!groupRow || !groupRow->fillSeveral || !groupRow->applySeveral)
            return; // the group's page is not there
        // Selected elements whose type gives bit 0 can still be listed, so only the row's type
        // goes to fillSeveral.
        std::vector<CElement*> ofType;
        for (CElement* e : listed)
            if (e->GetTypeId() == groupRow->typeId)
                ofType.push_back(e);
        // Only texts also fill the common Element values.
        if (bits == kBitText)
            values_.common.FillTexts(listed);
        groupRow->fillSeveral(values_, ofType);
        run.row = groupRow;
        run.elementPage = groupRow->elementPage;
        run.detailPage = groupRow->makePage != nullptr;
        break;
    }
    default: return; // nothing selected, or groups mixed
    }
    const int result = host_.RunSheet(run);
    if (propend::IsPick(result)) {
        host_.ArmPick(result);
        return;
    }
    if (result != propend::kOk)
        return;
    // One undo transaction covers every listed slot.
    UndoTransaction tx(doc_.GetDrawing().Undo(), kTextUndoTitle, section);
    for (int slot : listedSlots) {
        CElement* e = section->GetElement(slot);
        if (!e)
            continue;
        // Each element is edited on a copy, which replaces it only when the common values differ
        // or the group hook reports a change.
        std::unique_ptr<CElement> copy = Section::CreateElement(*e);
        if (!copy)
            continue; // changed only with an undo item, so not at all
        bool changed = false;
        if (run.elementPage) {
            values_.common.ApplySeveral(*copy);
            changed = !ElementValues::Same(*e, *copy);
        }
        if (groupRow && e->GetTypeId() == groupRow->typeId)
            changed = groupRow->applySeveral(values_, *copy) || changed;
        if (changed)
            section->ReplaceElement(slot, std::move(copy));
    }
    doc_.GetDrawing().Nodes().SetCacheValid(false);
    tx.commit(); // marks the drawing modified when anything changed
    Done();
}

// Every completed change ends here with the host's repaint.
void PropertiesDriver::Done()
{
    host_.Repaint();
}

} // namespace dlg
