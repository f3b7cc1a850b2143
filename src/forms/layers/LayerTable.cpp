/*
 * Applies the layers dialog's actions straight to the drawing, looking up each row as a Section by
 * its index. Changes go through MarkChanged. Structural changes from New, Delete, Merge and
 * Duplicate go through MarkStructureChanged, which also resets the undo history. Multi-row actions
 * first turn the row list into sorted, deduplicated Section pointers with SectionsOf, and find
 * each layer's current index with IndexOf just before acting on it. The file-local Tell, Confirm
 * and Formatted wrap the platform prompts and the language table.
 */
#include "forms/layers/LayerTable.h"

#include "document/MorvekDoc.h"
#include "edit/LayerOperations.h"
#include "options/LanguageTable.h"
#include "platform/CFormat.h"
#include "platform/Prompt.h"
#include "section/Section.h"

#include <algorithm>

namespace dlg {

namespace {

void Tell(int text)
{
    platform::warn(Translate(text));
}

bool Confirm(const QString& text)
{
    return platform::ask(text, QString(), platform::PromptButtons::OkCancel, platform::PromptIcon::Question) ==
           platform::PromptResult::Ok;
}

QString Formatted(int text, const QString& name)
{
    // The translated text serves as the printf-style format, with the layer name as its argument.
    return platform::cformat(Translate(text).toUtf8().constData(), name);
}

} // namespace

int LayerTable::RowCount() const
{
    return doc_.GetDrawing().GetSectionCount();
}

LayerTable::Row LayerTable::RowAt(int row) const
{
    return RowOf(doc_, row, kTextShown, kTextHidden, kTextActive, kTextLockedCell);
}

LayerTable::Row LayerTable::RowOf(const CMorvekDoc& doc, int row, int shown, int hidden, int current, int locked)
{
    const Section* section = doc.GetDrawing().GetSection(row);
    if (!section)
        return {};
    Row r;
    r.name = section->GetFullName();
    r.visible = Translate(section->IsVisible() ? shown : hidden);
    if (section == doc.GetDrawing().GetCurrentSection())
        r.active = Translate(current);
    if (section->IsLocked())
        r.locked = Translate(locked);
    return r;
}

bool LayerTable::Click(int row, int column)
{
    Section* section = doc_.GetDrawing().GetSection(row);
    if (!section)
        return false;
    const bool current = section == doc_.GetDrawing().GetCurrentSection();
    switch (column) {
    case kColumnVisible:
        // Only hiding the current layer is refused; showing it again, if it is hidden, is allowed.
        if (section->IsVisible() && current) {
            Tell(kTextCannotHideCurrent); // the layer being drawn on stays visible
            return false;
        }
        section->SetVisible(!section->IsVisible());
        break;
    case kColumnActive:
        // Clicking the active cell of the layer that is already current changes nothing and marks
        // nothing.
        if (current)
            return false;
        doc_.GetDrawing().SetCurrentSection(row);
        // A layer made current is also made visible, matching the refusal to hide the current
        // layer.
        section->SetVisible(true);
        break;
    case kColumnLocked: section->SetLocked(!section->IsLocked()); break;
    default: return false;
    }
    MarkChanged();
    return true;
}

bool LayerTable::Rename(int row, const QString& name)
{
    Section* section = doc_.GetDrawing().GetSection(row);
    // An unchanged name returns false without marking the drawing.
    if (!section || section->getName() == name)
        return false;
    section->setName(name);
    MarkChanged();
    return true;
}

bool LayerTable::CanAdd() const
{
    return doc_.GetDrawing().GetSectionCount() < Drawing::kMaxSections;
}

bool LayerTable::New()
{
    if (!CanAdd())
        return false;
    const int index = doc_.GetDrawing().InsertSection(UnusedSectionName(doc_.GetDrawing(), kTextNewLayerName), -1);
    // A negative index means InsertSection added no layer, so nothing becomes current and nothing
    // is marked.
    if (index < 0)
        return false;
    doc_.GetDrawing().SetCurrentSection(index);
    MarkStructureChanged();
    return true;
}

int LayerTable::Delete(const std::vector<int>& rows)
{
    // An empty selection, or one whose rows name no layer, gives one message and asks no question.
    if (SectionsOf(rows).empty()) {
        Tell(kTextDeleteNothing);
        return 0;
    }
    int deleted = 0;
    for (Section* section : SectionsOf(rows)) {
        // The current layer is checked at each step: it is skipped with a message while the other
        // layers are still offered.
        if (section == doc_.GetDrawing().GetCurrentSection()) {
            Tell(kTextCannotDeleteCurrent);
            continue;
        }
        if (!Confirm(Formatted(kTextAskDelete, section->GetFullName())))
            continue;
        // The index is looked up again here because each earlier deletion shifts the rows below
        // it. Cancel skips only this layer.
        doc_.GetDrawing().DeleteSection(IndexOf(section));
        ++deleted;
        MarkStructureChanged();
    }
    return deleted;
}

bool LayerTable::Merge(const std::vector<int>& rows)
{
    const std::vector<Section*> sources = SectionsOf(rows);
    if (sources.empty()) {
        Tell(kTextMergeNothing);
        return false;
    }
    // The merged layer is added before any source goes, so the layer limit must leave room for one
    // more.
    if (!CanAdd() || !Confirm(Translate(kTextAskMerge)))
        return false;
    Section* merged = doc_.GetDrawing().AppendSection(UnusedSectionName(doc_.GetDrawing(), kTextMergedLayerName));
    if (!merged)
        return false;
    // The new layer becomes current before the sources are deleted, so the current layer is never
    // one of those deleted.
    doc_.GetDrawing().SetCurrentSection(IndexOf(merged));
    // Each source's elements are copied into the merged layer and MoveNeverCopiedElements is
    // applied to the pair, all before any source is deleted.
    for (Section* source : sources) {
        CopySectionElements(merged, source, 0);
        MoveNeverCopiedElements(*merged, *source);
    }
    // IndexOf finds each source afresh, because every deletion shifts the indices of the layers
    // after it.
    for (const Section* source : sources)
        doc_.GetDrawing().DeleteSection(IndexOf(source));
    MarkStructureChanged();
    return true;
}

bool LayerTable::Duplicate(const std::vector<int>& rows)
{
    const std::vector<Section*> chosen = SectionsOf(rows);
    // SectionsOf removes repeated rows, so the same row selected twice still counts as one layer.
    if (chosen.size() != 1) {
        Tell(kTextDuplicateOne);
        return false;
    }
    if (!CanAdd() || !Confirm(Formatted(kTextAskDuplicate, chosen.front()->GetFullName())))
        return false;
    if (!DuplicateSection(doc_.GetDrawing(), IndexOf(chosen.front())))
        return false;
    MarkStructureChanged();
    return true;
}

std::vector<Section*> LayerTable::SectionsOf(const std::vector<int>& rows) const
{
    // Sorting and removing duplicates gives the layers in row order, each once; rows with no layer
    // are dropped.
    std::vector<int> sorted = rows;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    std::vector<Section*> sections;
    for (int row : sorted) {
        if (Section* section = doc_.GetDrawing().GetSection(row))
            sections.push_back(section);
    }
    return sections;
}

int LayerTable::IndexOf(const Section* section) const
{
    for (int i = 0; i < doc_.GetDrawing().GetSectionCount(); ++i) {
        if (doc_.GetDrawing().GetSection(i) == section)
            return i;
    }
    // -1 means the section is no longer in the drawing.
    return -1;
}

void LayerTable::MarkChanged()
{
    changed_ = true;
    doc_.MarkChangedWithoutUndo();
}

void LayerTable::MarkStructureChanged()
{
    MarkChanged();
    structureChanged_ = true;
    // Steps recorded before would name layers by where they were.
    doc_.GetDrawing().Undo().Reset();
}

} // namespace dlg
