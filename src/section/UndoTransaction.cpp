/*
 * Ties one undo step to a transaction's lifetime. The constructor opens the step and records the
 * manager's open serial. Commit and rollback act only while IsOpen finds that serial still open,
 * so a step that another owner closed or replaced is left alone.
 */
#include "section/UndoTransaction.h"

#include "section/UndoManager.h"

#include <utility>

UndoTransaction::UndoTransaction(CUndoManager* undo, int title, Section* section) : undo_(undo)
{
    if (!undo_)
        return;
    undo_->Open(title, section);
    serial_ = undo_->GetOpenSerial();
}

void UndoTransaction::EndOpenStep(CUndoManager& undo)
{
    undo.Close();
}

UndoTransaction::~UndoTransaction()
{
    rollback();
}

UndoTransaction::UndoTransaction(UndoTransaction&& other) noexcept
    : undo_(std::exchange(other.undo_, nullptr)), serial_(std::exchange(other.serial_, 0))
{
}

UndoTransaction& UndoTransaction::operator=(UndoTransaction&& other) noexcept
{
    if (this != &other) {
        // Whatever step this transaction still holds is rolled back before it takes over the
        // other's.
        rollback();
        undo_ = std::exchange(other.undo_, nullptr);
        serial_ = std::exchange(other.serial_, 0);
    }
    return *this;
}

bool UndoTransaction::IsOpen() const
{
    return undo_ && undo_->HasOpenStep() && undo_->GetOpenSerial() == serial_;
}

bool UndoTransaction::commit()
{
    if (!IsOpen())
        return false;
    return undo_->Commit();
}

void UndoTransaction::rollback()
{
    if (IsOpen())
        undo_->RollBack();
}
