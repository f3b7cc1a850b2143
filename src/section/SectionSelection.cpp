// Selection, deleting the selection, and the property edit of the selection
// with its undo items. The die board never becomes selected here.
#include "section/Section.h"

#include "element/Element.h"
#include "element/ElementTypes.h"
#include "section/UndoItem.h"
#include "section/UndoManager.h"
#include "support/Log.h"

#include <algorithm>

namespace {
// mm: what placing a point may add by rounding, many times over.
constexpr double kRounding = 1e-6;
} // namespace

void Section::SelectElements(int mode)
{
    Log::TheLog().Trace(Log::Section);
    if (mode < 0 || mode > 2)
        return;
    for (CElement* e : *this) {
        if (!e->IsDieBoard())
            e->SetSelection(mode);
    }
}

void Section::Deselect()
{
    Log::TheLog().Trace(Log::Section);
    for (CElement* e : *this)
        e->SetSelection(0);
}

void Section::SelectAllInRect(double x1, double y1, double x2, double y2, int mode)
{
    Log::TheLog().Trace(Log::Section);
    const double left = std::min(x1, x2);
    const double right = std::max(x1, x2);
    const double bottom = std::min(y1, y2);
    const double top = std::max(y1, y2);
    // No element can pass under an instance whose placed box of the
    // elements stays clear of the rectangle (kept a little wider than the
    // placed nodes could stray by rounding).
    BoundingBox all;
    BoundingBox instanced;
    DesignBoxes(false, all, instanced);
    BoundingBox window;
    window.Extend(left - kRounding, bottom - kRounding);
    window.Extend(right + kRounding, top + kRounding);
    ForEachInstance([&](int i) {
        BoundingBox reach = GetInstance(i).PlaceBox(i == 0 ? all : instanced);
        reach.Intersect(window);
        if (reach.IsEmpty())
            return;
        for (CElement* e : *this) {
            // An element already selected stays so: no test needed.
            if (e->IsSelected() || e->IsDieBoard() || (i > 0 && e->GetNotInstanced()))
                continue;
            if (e->IsInRect(left, bottom, right, top, mode))
                e->SetSelection(1);
        }
    });
}

namespace {
// The die board never counts as selected.
bool CountsAsSelected(const CElement& e)
{
    return e.IsSelected() && !e.IsDieBoard();
}
} // namespace

int Section::GetSelectedCount() const
{
    Log::TheLog().Trace(Log::Section);
    int count = 0;
    for (CElement* e : *this)
        count += CountsAsSelected(*e) ? 1 : 0;
    return count;
}

bool Section::AnySelected() const
{
    for (const CElement* e : *this) {
        if (CountsAsSelected(*e))
            return true;
    }
    return false;
}

void Section::DeleteSelectedElements()
{
    Log::TheLog().Trace(Log::Section);
    for (int i = 0; i < GetSlotsInUse(); ++i) {
        CElement* e = GetElement(i);
        if (e && e->IsSelected())
            DeleteElement(i);
    }
}

void Section::PrepareSelElements(SelectionEdit edit)
{
    Log::TheLog().Write("Section::PrepareSelElements()", Log::Section);
    // The copies by slot, made as long as the first copy needs (a transform
    // of lines and arcs alone makes none); the room stays from edit to edit.
    preEdit_.clear();
    preShapes_ = std::make_unique<ShapeBatch>();
    preShapes_->section = this;
    if (edit == SelectionEdit::Transform && undo_)
        undo_->ReserveShapes(*preShapes_, static_cast<std::size_t>(GetSlotsInUse()));
    std::size_t items = 1; // the shape item
    ForEachAhead([&](int i, CElement& element) {
        CElement* e = &element;
        if (!e->IsSelected())
            return;
        if (edit == SelectionEdit::Transform && e->HasShape()) {
            preShapes_->taken.push_back(i);
            preShapes_->shapes.push_back(e->KeepShape(preShapes_->caches));
            // It stays in its slot, and the transform changes it there.
            NoteElementChanged(i);
            return;
        }
        std::unique_ptr<CElement> copy = CreateElement(*e);
        if (!copy)
            return;
        if (preEdit_.empty())
            preEdit_.resize(static_cast<std::size_t>(GetSlotsInUse()));
        preEdit_[static_cast<std::size_t>(i)] = ExchangeSlot(i, std::move(copy));
        items += 1 + e->Nodes().size();
    });
    // The step of the edit will hold an item per element kept as a copy,
    // and one per node it uses when a transform gives it new nodes or moves
    // them: room for those at once. (The nodes of the lines and arcs kept
    // by shape are not counted: their new nodes go into the step in runs
    // of slots, NodeTable::AddedRun.)
    if (undo_)
        undo_->ReserveItems(items);
}

void Section::AddSelElementsToUndo(bool discard)
{
    Log::TheLog().Trace(Log::Section);
    std::unique_ptr<ShapeBatch> shapes = std::move(preShapes_);
    if (discard) {
        preEdit_.clear(); // the kept elements go here; the room stays
        return;
    }
    for (std::size_t i = 0; i < preEdit_.size(); ++i) {
        if (preEdit_[i]) {
            const int slot = static_cast<int>(i);
            Record(std::move(preEdit_[i]), GetElement(slot), slot, UndoItem::Replaced, true);
        }
    }
    preEdit_.clear();
    if (shapes && undo_)
        undo_->AddShapes(std::move(*shapes));
}
