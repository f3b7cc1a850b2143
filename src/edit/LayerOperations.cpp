// Layer operations: inserting a layer, duplicating one with its step and
// repeat, and copying elements from one layer into another placement by
// placement (Section::AddDuplicatedAbout makes each copy, with nodes of its
// own where the placement puts its points).
#include "edit/LayerOperations.h"

#include "drawing/Drawing.h"

#include "element/Element.h"
#include "options/LanguageTable.h"
#include "platform/CFormat.h"
#include "section/Section.h"

#include <algorithm>

namespace {

// The elements of the section now, selected ones only when asked: copies
// made into the same section are never copied again.
std::vector<const CElement*> ElementsOf(const Section& section, bool selectedOnly)
{
    std::vector<const CElement*> list;
    for (const CElement* e : section) {
        if (!selectedOnly || e->IsSelected())
            list.push_back(e);
    }
    return list;
}

// Copies the elements into dst under each placement from the first on; an
// element not instanced only under placement 0. Each copy turns about its
// placement's own centre, where the view shows that placement.
template <class Made>
void CopyPlaced(Section& dst, const std::vector<const CElement*>& elements, const std::vector<CInstance>& placements,
                int first, Made made)
{
    for (int i = std::max(first, 0); i < static_cast<int>(placements.size()); ++i) {
        const CInstance& p = placements[static_cast<std::size_t>(i)];
        for (const CElement* e : elements) {
            if (i != 0 && e->GetNotInstanced())
                continue;
            const ElementIterator copy = dst.AddDuplicatedAbout(*e, p, {p.centreX, p.centreY}, true);
            if (copy.NotEqual(dst.end()))
                made(*copy.Get());
        }
    }
}

} // namespace

QString UnusedSectionName(const Drawing& drawing, int text)
{
    const QByteArray format = Translate(text).toUtf8();
    const auto taken = [&drawing](const QString& name) {
        const auto& sections = drawing.Sections();
        return std::any_of(sections.begin(), sections.end(), [&name](const auto& s) { return s->getName() == name; });
    };
    const int count = drawing.GetSectionCount();
    const QString first = platform::cformat(format.constData(), count);
    // At most count names are taken; a text without a number gives one name.
    for (int n = count; n <= 2 * count; ++n) {
        QString name = platform::cformat(format.constData(), n);
        if (!taken(name))
            return name;
    }
    return first;
}

Section* DuplicateSection(Drawing& drawing, int n)
{
    const Section* source = drawing.GetSection(n);
    if (source == nullptr)
        return nullptr;
    Section* copy = drawing.AppendSection(UnusedSectionName(drawing, kTextCopySectionName));
    if (copy == nullptr)
        return nullptr;
    drawing.SetCurrent(copy);
    CopyPlaced(*copy, ElementsOf(*source, false), {CInstance(true)}, 0, [](CElement&) {});
    // It repeats like the source: the same placements, centres included.
    copy->ClearInstances();
    for (int i = 0; i < source->GetInstanceCount(); ++i) {
        const CInstance& placement = source->GetInstance(i);
        copy->NewInstance(placement.dx, placement.dy, placement.angle);
        copy->GetInstance(i) = placement;
    }
    copy->recreate_replicas();
    // The automatic layout's records too, which Die > Automatic Layout
    // opens with and lays the copies out again from.
    copy->GetRows() = source->GetRows();
    copy->GetColumns() = source->GetColumns();
    copy->CleanedDesign() = source->CleanedDesign();
    return copy;
}

void CopySectionElements(Section* dst, const Section* src, int firstInstance)
{
    if (dst == nullptr || src == nullptr)
        return;
    CopyPlaced(*dst, ElementsOf(*src, false), src->GetPlacements(), firstInstance, [](CElement&) {});
}

void MoveNeverCopiedElements(Section& dst, Section& src)
{
    for (int slot = 0; slot < src.GetSlotsInUse(); ++slot) {
        const CElement* e = src.GetElement(slot);
        if (e == nullptr || !Section::IsNeverCopied(*e))
            continue;
        // A layer has one die board: the one dst holds already stays.
        if (e->GetTypeId() == ElementTypeId::Wood && dst.FirstDieBoardSlot() >= 0)
            continue;
        (void)dst.AddBuilt(src.ExchangeSlot(slot, nullptr));
    }
}

void CopySelectionToLayer(Section* from, Section* to, bool selectCopies, UndoTransaction&)
{
    if (from == nullptr || to == nullptr)
        return;
    CopyPlaced(*to, ElementsOf(*from, true), from->GetPlacements(), 0,
               [selectCopies](CElement& copy) { copy.SetSelection(selectCopies ? 1 : 0); });
}
