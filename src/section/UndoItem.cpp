/*
 * Builds node, element and variable undo items and gives the operation that reverses each one.
 * Node and element items come from constructors, so the manager can emplace them straight into a
 * step's list, while a variable item is filled in field by field. UndoStep::RefersTo tells whether
 * applying a step would reach into a given section's table.
 */
#include "section/UndoItem.h"

#include "element/Element.h"
#include "element/NodePoint.h"

UndoItem::UndoItem() = default;
UndoItem::UndoItem(UndoItem&&) noexcept = default;
UndoItem& UndoItem::operator=(UndoItem&&) noexcept = default;
UndoItem::~UndoItem() = default;

UndoItem::UndoItem(std::unique_ptr<CNodePoint> old, CNodePoint* now, int slot, Operation op)
    : kind(Node), operation(op), index(slot), oldNode(std::move(old)), newNode(now)
{
}

UndoItem::UndoItem(std::unique_ptr<CElement> old, CElement* now, int slot, Operation op, Section* inSection)
    : kind(Element), operation(op), index(slot), section(inSection), oldElement(std::move(old)), newElement(now)
{
}

UndoItem UndoItem::ForNode(std::unique_ptr<CNodePoint> old, CNodePoint* now, int index, Operation operation)
{
    return UndoItem(std::move(old), now, index, operation);
}

UndoItem UndoItem::ForElement(std::unique_ptr<CElement> old, CElement* now, int index, Operation operation,
                              Section* section)
{
    return UndoItem(std::move(old), now, index, operation, section);
}

// The index stays -1 and the section stays null, because a variable item belongs to no slot or
// section.
UndoItem UndoItem::ForVariable(std::unique_ptr<VarBackup> old, std::unique_ptr<VarBackup> now, Operation operation)
{
    UndoItem item;
    item.kind = Variable;
    item.operation = operation;
    item.oldVariable = std::move(old);
    item.newVariable = std::move(now);
    return item;
}

UndoItem::Operation UndoItem::Inverse(Operation operation)
{
    switch (operation) {
    case Removed: return Added;
    case Added: return Removed;
    default: return operation;
    }
}

bool UndoStep::RefersTo(const Section* s) const
{
    for (const UndoItem& item : items) {
        const bool ofASection =
            item.kind == UndoItem::Element || item.kind == UndoItem::Shapes || item.kind == UndoItem::Layout;
        // An item with no section of its own falls back to the step's section. Node, node run and
        // variable items never count, so a step made only of node edits refers to no section.
        if (ofASection && (item.section ? item.section : section) == s)
            return true;
    }
    return false;
}
