#include "section/UndoManager.h"

#include "element/Element.h"
#include "element/NodePoint.h"
#include "element/NodeTable.h"
#include "formula/FormulaTable.h"
#include "platform/LargePages.h"
#include "section/Section.h"
#include "support/Log.h"

#include <algorithm>
#include <functional>
#include <iterator>

CUndoManager::CUndoManager(NodeTable* nodes, FormulaTable* variables) : nodes_(nodes), variables_(variables)
{
    Log::TheLog().Write("CUndoManager::CUndoManager(CSection ...)", Log::Undo);
    if (nodes_)
        nodes_->SetUndoManager(this);
}

CUndoManager::~CUndoManager()
{
    for (Section* section : sections_)
        section->undo_ = nullptr;
    if (nodes_ && nodes_->GetUndoManager() == this)
        nodes_->SetUndoManager(nullptr);
}

// --- steps ---------------------------------------------------------------------

void CUndoManager::Open(int title, Section* section)
{
    Log::TheLog().Trace(Log::Undo);
    Close();
    if (undo_.size() >= static_cast<std::size_t>(MaxSteps)) {
        stashedOldest_ = std::move(undo_.front());
        undo_.pop_front();
    }
    stashedRedo_ = std::move(redo_);
    redo_.clear();
    ++openSerial_;
    undo_.push_back(UndoStep{title, section, {}, nodes_ ? nodes_->GetCount() : -1, {}, {}, {}, openSerial_});
    open_ = true;
    lastTitle_ = title;
    lastSection_ = section;
}

void CUndoManager::Close()
{
    Log::TheLog().Trace(Log::Undo);
    if (open_ && !undo_.back().items.empty()) {
        // A die board frames the layout as the step leaves it: parts added,
        // removed or moved beside it widen or narrow it.
        for (Section* section : sections_)
            section->MarkDieBoardsDirty();
    }
    if (open_ && undo_.back().items.empty()) {
        Recycle(std::move(undo_.back()));
        undo_.pop_back();
        // A step that changed nothing takes no room and discards nothing:
        // what could be redone before it still can, and the oldest step it
        // pushed out of a full stack comes back.
        redo_ = std::move(stashedRedo_);
        stashedRedo_.clear();
        if (stashedOldest_) {
            undo_.push_front(std::move(*stashedOldest_));
            stashedOldest_.reset();
        }
    }
    open_ = false;
    DropStash();
}

const UndoStep* CUndoManager::UndoWouldApply() const
{
    if (!open_ || !undo_.back().items.empty())
        return NextUndo();
    if (undo_.size() >= 2)
        return &undo_[undo_.size() - 2];
    return stashedOldest_ ? &*stashedOldest_ : nullptr;
}

const UndoStep* CUndoManager::RedoWouldApply() const
{
    if (!open_ || !undo_.back().items.empty())
        return NextRedo();
    return stashedRedo_.empty() ? nullptr : &stashedRedo_.back();
}

bool CUndoManager::Commit()
{
    const bool changed = open_ && !undo_.back().items.empty();
    Close();
    if (changed && commitListener_)
        commitListener_();
    return changed;
}

void CUndoManager::RollBack()
{
    Log::TheLog().Trace(Log::Undo);
    if (!open_)
        return;
    open_ = false;
    UndoStep step = std::move(undo_.back());
    undo_.pop_back();
    // The inverse holds the objects the step had put in: they go with it.
    if (!step.items.empty())
        Execute(step);
    Recycle(std::move(step)); // the inverse is not kept: the step never happened
    redo_ = std::move(stashedRedo_);
    stashedRedo_.clear();
    if (stashedOldest_) {
        undo_.push_front(std::move(*stashedOldest_));
        stashedOldest_.reset();
    }
}

void CUndoManager::DropStash()
{
    for (UndoStep& step : stashedRedo_)
        Recycle(std::move(step));
    stashedRedo_.clear();
    if (stashedOldest_)
        Recycle(std::move(*stashedOldest_));
    stashedOldest_.reset();
}

void CUndoManager::Recycle(UndoStep&& step)
{
    step.items.clear(); // what the items own goes here
    if (step.items.capacity() > spare_.capacity())
        spare_ = std::move(step.items);
    for (ShapeBatch& batch : step.shapes) {
        batch.taken.clear();
        batch.shapes.clear();
        batch.caches.clear();
        if (batch.shapes.capacity() > spareShapes_.shapes.capacity()) {
            spareShapes_.taken = std::move(batch.taken);
            spareShapes_.shapes = std::move(batch.shapes);
            spareShapes_.caches = std::move(batch.caches);
        }
    }
    step.shapes.clear();
    for (NodeRun& run : step.nodeRuns) {
        run.nodes.clear();
        if (run.nodes.capacity() > spareRun_.capacity())
            spareRun_ = std::move(run.nodes);
    }
    step.nodeRuns.clear();
    step.layouts.clear();
}

void CUndoManager::SetOpenNodeSlots(int count)
{
    if (open_)
        undo_.back().nodeSlots = count;
}

void CUndoManager::ReOpen()
{
    Open(lastTitle_, lastSection_);
}

// --- recording -----------------------------------------------------------------

void CUndoManager::Add(UndoItem item)
{
    if (open_)
        undo_.back().items.push_back(std::move(item));
    // Otherwise the item goes here with what it owns: the change stays
    // without undo.
}

void CUndoManager::ReserveItems(std::size_t more)
{
    if (!open_)
        return;
    // At least doubled, as a growing vector would: steps that reserve again
    // and again still grow in few moves.
    std::vector<UndoItem>& items = undo_.back().items;
    const std::size_t needed = items.size() + more;
    if (needed <= items.capacity())
        return;
    if (spare_.capacity() >= needed) {
        // The room of a dropped step, its memory already in use: the items
        // so far move over and their old room goes.
        spare_.clear();
        std::move(items.begin(), items.end(), std::back_inserter(spare_));
        items.swap(spare_);
        spare_ = std::vector<UndoItem>();
        return;
    }
    items.reserve(std::max(needed, 2 * items.capacity()));
}

// The node and element items are made in the step's list, not moved there;
// without an open step the old object goes here.
void CUndoManager::AddNodeItem(std::unique_ptr<CNodePoint> old, CNodePoint* now, int index, Operation op)
{
    if (open_)
        undo_.back().items.emplace_back(std::move(old), now, index, op);
}

void CUndoManager::AddAddedRun(int first, int count)
{
    if (!open_ || count <= 0)
        return;
    UndoStep& step = undo_.back();
    UndoItem item;
    item.kind = UndoItem::Nodes;
    item.operation = UndoItem::Added;
    item.index = static_cast<int>(step.nodeRuns.size());
    NodeRun& run = step.nodeRuns.emplace_back();
    run.first = first;
    run.count = count; // the slots were empty: no nodes kept
    step.items.push_back(std::move(item));
}

void CUndoManager::AddElementItem(std::unique_ptr<CElement> old, CElement* now, int index, Operation op,
                                  Section* section)
{
    if (open_)
        undo_.back().items.emplace_back(std::move(old), now, index, op, section);
}

void CUndoManager::AddVariableItem(std::unique_ptr<VarBackup> old, std::unique_ptr<VarBackup> now, Operation op)
{
    Add(UndoItem::ForVariable(std::move(old), std::move(now), op));
}

namespace {

// Appends what a section had to the step's list of its kind, with the
// item that stands for it (index: its number in that list).
template <class Kept> void AddKept(UndoStep& step, std::vector<Kept>& list, Kept kept, int kind)
{
    UndoItem item;
    item.kind = kind;
    item.operation = UndoItem::Replaced;
    item.index = static_cast<int>(list.size());
    item.section = kept.section;
    list.push_back(std::move(kept));
    step.items.push_back(std::move(item));
}

} // namespace

void CUndoManager::AddShapes(ShapeBatch batch)
{
    if (!open_ || batch.taken.empty())
        return;
    UndoStep& step = undo_.back();
    AddKept(step, step.shapes, std::move(batch), UndoItem::Shapes);
}

void CUndoManager::AddLayout(SectionLayout before)
{
    if (!open_ || !before.section)
        return;
    UndoStep& step = undo_.back();
    AddKept(step, step.layouts, std::move(before), UndoItem::Layout);
}

void CUndoManager::ReserveShapes(ShapeBatch& batch, std::size_t count)
{
    batch.taken.clear();
    batch.shapes.clear();
    batch.caches.clear();
    const auto fits = [count](const ShapeBatch& b) {
        return count <= b.shapes.capacity() && count <= b.taken.capacity() && count <= b.caches.capacity();
    };
    if (fits(batch))
        return;
    if (fits(spareShapes_)) {
        // Memory already in use: no fresh pages for a large edit.
        batch.taken = std::move(spareShapes_.taken);
        batch.shapes = std::move(spareShapes_.shapes);
        batch.caches = std::move(spareShapes_.caches);
        spareShapes_ = ShapeBatch();
        return;
    }
    // Mapped as they are filled: the count is a bound (of the arcs' caches
    // too, of which only the pages written take memory).
    platform::reserveInLargePages(batch.taken, count, 0);
    platform::reserveInLargePages(batch.shapes, count, 0);
    platform::reserveInLargePages(batch.caches, count, 0);
}

std::unique_ptr<VarBackup> CUndoManager::CreateVarBackup(const QString& name, const QString& formula,
                                                         const QString& description, int category, bool deletable)
{
    return std::make_unique<VarBackup>(VarBackup{name, formula, description, category, deletable});
}

// --- applying ------------------------------------------------------------------

void CUndoManager::Undo(ElementSweep* sweep)
{
    Log::TheLog().Trace(Log::Undo);
    Apply(undo_, redo_, sweep);
}

void CUndoManager::Redo(ElementSweep* sweep)
{
    Log::TheLog().Trace(Log::Undo);
    Apply(redo_, undo_, sweep);
}

void CUndoManager::Apply(std::deque<UndoStep>& from, std::deque<UndoStep>& to, ElementSweep* sweep)
{
    // An open step may be the one about to be applied: it is finished first,
    // so nothing goes on recording into a step that has been applied.
    Close();
    if (from.empty()) {
        if (sweep)
            Sweep(*sweep, nullptr);
        return;
    }
    UndoStep step = std::move(from.back());
    from.pop_back();
    Execute(step, sweep);
    to.push_back(std::move(step));
}

void CUndoManager::Reset()
{
    Log::TheLog().Trace(Log::Undo);
    for (UndoStep& step : undo_)
        Recycle(std::move(step));
    for (UndoStep& step : redo_)
        Recycle(std::move(step));
    undo_.clear();
    redo_.clear();
    open_ = false;
    DropStash();
}

void CUndoManager::DropRedo()
{
    for (UndoStep& step : redo_)
        Recycle(std::move(step));
    redo_.clear();
}

void CUndoManager::Execute(UndoStep& step, ElementSweep* sweep)
{
    // Every element the step reshapes or puts back counts once for the
    // views, not a locked increment for each.
    const ElementChangeBatch batch;
    const int slotCount = nodes_ ? nodes_->GetCount() : -1;
    // A node put in place of another or a variable changed moves the
    // elements on them; the elements the step puts back or reshapes redo
    // their own figures. A node added or taken away moves none that the
    // step leaves alone: such an element uses the same slots on both sides
    // of the step, each holding a node on both, so a slot empty on one side
    // is used only by elements the step puts back or takes away. That holds
    // while no slot is filled and emptied twice over (taken away and added
    // again, which may change the node under such an element): then every
    // element re-attaches too.
    bool nodesMoved = false;
    exchangedSlots_.clear();
    ShapeBatch* waiting = sweep ? WaitingBatch(step, *sweep) : nullptr;
    for (auto item = step.items.rbegin(); item != step.items.rend(); ++item) {
        switch (item->kind) {
        case UndoItem::Node: {
            const int slot = item->index;
            if (ExecuteNode(*item))
                nodesMoved = true;
            else if (!nodesMoved)
                exchangedSlots_.emplace_back(slot, 1);
            break;
        }
        case UndoItem::Element: ExecuteElement(*item, step.section); break;
        case UndoItem::Variable:
            ExecuteVariable(*item);
            nodesMoved = true;
            break;
        case UndoItem::Shapes: {
            ShapeBatch& shapes = step.shapes[static_cast<std::size_t>(item->index)];
            if (&shapes != waiting)
                ExecuteShapes(shapes);
            break;
        }
        case UndoItem::Nodes: {
            NodeRun& run = step.nodeRuns[static_cast<std::size_t>(item->index)];
            if (ExecuteNodeRun(run))
                nodesMoved = true;
            else if (!nodesMoved)
                exchangedSlots_.emplace_back(run.first, run.count);
            item->operation = UndoItem::Inverse(item->operation);
            break;
        }
        case UndoItem::Layout:
            // Each exchange is its own inverse, as for shapes.
            ExchangeLayout(step.layouts[static_cast<std::size_t>(item->index)]);
            break;
        default: break; // texts change nothing
        }
    }
    nodesMoved = nodesMoved || AnySlotTwice(exchangedSlots_);
    // The inverse holds the items that changed something, last first.
    std::erase_if(step.items, [](const UndoItem& item) {
        return item.kind != UndoItem::Node && item.kind != UndoItem::Element && item.kind != UndoItem::Variable
               && item.kind != UndoItem::Shapes && item.kind != UndoItem::Nodes && item.kind != UndoItem::Layout;
    });
    std::reverse(step.items.begin(), step.items.end());
    if (nodes_ && step.nodeSlots >= 0)
        nodes_->RestoreCount(step.nodeSlots);
    step.nodeSlots = slotCount;
    if (nodesMoved && waiting) {
        // Every element re-attaches to its nodes: the reshaped ones with
        // the nodes of their shapes.
        ExecuteShapes(*waiting);
        waiting = nullptr;
    }
    Reattach(nodesMoved);
    if (sweep)
        Sweep(*sweep, waiting);
}

bool CUndoManager::ExecuteNode(UndoItem& item)
{
    Q_ASSERT(nodes_);
    if (!nodes_) {
        item = {};
        return false;
    }
    // The slot gets the old side back (nothing for an added node); what sat
    // there becomes the old side of the inverse.
    CNodePoint* put = item.oldNode.get();
    item.oldNode = nodes_->ExchangeSlot(item.index, std::move(item.oldNode));
    item.newNode = put;
    item.operation = UndoItem::Inverse(item.operation);
    return put != nullptr && item.oldNode != nullptr;
}

void CUndoManager::ExecuteElement(UndoItem& item, Section* stepSection)
{
    Section* target = item.section ? item.section : stepSection;
    Q_ASSERT(target);
    if (!target) {
        item = {};
        return;
    }
    CElement* put = item.oldElement.get();
    if (put)
        put->ReattachNodes(); // its figures may be of nodes since changed
    item.oldElement = target->ExchangeSlot(item.index, std::move(item.oldElement));
    item.newElement = put;
    item.operation = UndoItem::Inverse(item.operation);
}

void CUndoManager::ExecuteShapes(ShapeBatch& batch)
{
    // Each exchange is its own inverse: the batch then holds the shapes
    // the step took away.
    Q_ASSERT(batch.section);
    if (!batch.section)
        return;
    CElement::Shape* shape = batch.shapes.data();
    batch.section->ForEachListedAhead(batch.taken, [&](int slot, CElement* element) {
        Q_ASSERT(element && element->HasShape());
        if (element && element->HasShape()) {
            element->ExchangeShape(*shape, batch.caches);
            batch.section->NoteElementChanged(slot);
        }
        ++shape;
    });
}

ShapeBatch* CUndoManager::WaitingBatch(UndoStep& step, const ElementSweep& sweep)
{
    if (step.shapes.size() != 1)
        return nullptr;
    ShapeBatch& batch = step.shapes.front();
    const std::span<Section* const> order = sweep.Order();
    if (!batch.section || std::find(order.begin(), order.end(), batch.section) == order.end())
        return nullptr;
    if (std::adjacent_find(batch.taken.begin(), batch.taken.end(), std::greater_equal<>()) != batch.taken.end())
        return nullptr;
    const bool slotPutBack = std::any_of(step.items.begin(), step.items.end(), [&](const UndoItem& item) {
        return item.kind == UndoItem::Element && (item.section ? item.section : step.section) == batch.section
               && std::binary_search(batch.taken.begin(), batch.taken.end(), item.index);
    });
    return slotPutBack ? nullptr : &batch;
}

void CUndoManager::Sweep(ElementSweep& sweep, ShapeBatch* waiting)
{
    sweep.Begin();
    for (Section* section : sweep.Order()) {
        if (!waiting || section != waiting->section) {
            section->ForEachAhead([&](CElement& element) { sweep.Visit(element); });
            continue;
        }
        // The batch's slots ascend, as the table's do: one walk over both.
        // A listed slot that holds no element (or beyond the table) keeps
        // its shape, as ExecuteShapes leaves it.
        std::size_t next = 0;
        const std::size_t listed = waiting->taken.size();
        section->ForEachAhead([&](int slot, CElement& element) {
            while (next < listed && waiting->taken[next] < slot)
                ++next;
            if (next < listed && waiting->taken[next] == slot) {
                Q_ASSERT(element.HasShape());
                if (element.HasShape()) {
                    element.ExchangeShape(waiting->shapes[next], waiting->caches);
                    section->NoteElementChanged(slot);
                }
                ++next;
            }
            sweep.Visit(element);
        });
    }
}

bool CUndoManager::ExecuteNodeRun(NodeRun& run)
{
    Q_ASSERT(nodes_);
    if (!nodes_)
        return false;
    // As for a node item, over the whole run in one pass: what the slots
    // held becomes what the inverse puts back.
    const auto count = static_cast<std::size_t>(run.count);
    if (run.nodes.empty()) {
        if (spareRun_.capacity() >= count) // memory already in use
            std::swap(run.nodes, spareRun_);
        run.nodes.resize(count);
    }
    const NodeTable::RunExchange exchange = nodes_->ExchangeRun(run.first, {run.nodes.data(), count});
    if (!exchange.taken) { // the run added them again: their room waits for the next undo
        run.nodes.clear();
        if (run.nodes.capacity() > spareRun_.capacity())
            std::swap(run.nodes, spareRun_);
    }
    return exchange.replaced;
}

bool CUndoManager::AnySlotTwice(std::vector<std::pair<int, int>>& runs)
{
    std::sort(runs.begin(), runs.end());
    for (std::size_t i = 1; i < runs.size(); ++i) {
        if (runs[i].first < runs[i - 1].first + runs[i - 1].second)
            return true;
    }
    return false;
}

void CUndoManager::ExecuteVariable(UndoItem& item)
{
    if (variables_) {
        // A failure leaves the table as it is; the step is applied all the
        // same, as the variable's state is what the backups say.
        switch (item.operation) {
        case UndoItem::Removed:
            if (item.oldVariable) {
                const VarBackup& v = *item.oldVariable;
                (void)variables_->AddVariable(v.name, v.formula, v.description, v.category, v.deletable,
                                              FormulaTable::NameOrigin::Stored);
            }
            break;
        case UndoItem::Added:
            if (item.newVariable)
                (void)variables_->DeleteVariable(item.newVariable->name, true);
            break;
        case UndoItem::Replaced:
            if (item.oldVariable && item.newVariable && item.oldVariable->name != item.newVariable->name) {
                RenameVariable(item.newVariable->name, item.oldVariable->name);
            } else if (item.oldVariable) {
                const VarBackup& v = *item.oldVariable;
                (void)variables_->SetFormula(v.name, v.formula, v.description);
            }
            break;
        }
    }
    std::swap(item.oldVariable, item.newVariable);
    item.operation = UndoItem::Inverse(item.operation);
}

void CUndoManager::RenameVariable(const QString& from, const QString& to)
{
    // A renamed variable goes back under its name, and so do the node and
    // variable formulas that the rename changed.
    if (!variables_->RenameVariable(variables_->FindIndex(from), to, FormulaTable::NameOrigin::Stored))
        return;
    if (nodes_ && nodes_->GetEvaluator() == variables_)
        nodes_->RenameVariable(from, to);
}

void CUndoManager::Reattach(bool nodesMoved)
{
    for (Section* section : sections_) {
        if (nodesMoved)
            section->ForEachAhead([](CElement& element) { element.ReattachNodes(); });
        // A die board frames the layout the step gave back, not the one its
        // outline was last built around.
        section->MarkDieBoardsDirty();
    }
}

// --- sections --------------------------------------------------------------------

void CUndoManager::RegisterSection(Section* section)
{
    sections_.push_back(section);
}

void CUndoManager::UnregisterSection(Section* section)
{
    sections_.erase(std::remove(sections_.begin(), sections_.end(), section), sections_.end());
    if (open_ && undo_.back().RefersTo(section))
        open_ = false;
    // A rollback after this puts back nothing that could touch the section.
    DropStash();
    DropStepsOf(undo_, section);
    DropStepsOf(redo_, section);
    if (lastSection_ == section)
        lastSection_ = nullptr;
    for (UndoStep& step : undo_) {
        if (step.section == section)
            step.section = nullptr;
    }
    for (UndoStep& step : redo_) {
        if (step.section == section)
            step.section = nullptr;
    }
}

void CUndoManager::DropStepsOf(std::deque<UndoStep>& stack, const Section* section)
{
    // The top of a stack is applied first: a step can only be applied after
    // every step above it, so the steps below the last one that refers to
    // the section cannot be applied either.
    for (std::size_t i = stack.size(); i-- > 0;) {
        if (stack[i].RefersTo(section)) {
            stack.erase(stack.begin(), stack.begin() + static_cast<std::ptrdiff_t>(i + 1));
            return;
        }
    }
}
