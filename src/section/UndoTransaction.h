#pragma once
// One undo step as a scope: opened with its title (and the section it
// edits), kept by commit(), rolled back when it goes out of scope
// uncommitted: its changes are undone, the step dropped and the stacks left
// as they were before it opened (the redo stack too), so an edit that gives
// up half-way leaves nothing behind.
//
// The editing operations of a section (src/edit/) take a required
// `UndoTransaction& tx` and record into the step open there; they never
// open, commit or roll back a step themselves. The caller that starts the
// user's action opens the transaction with the action's title and decides:
// it commits when the operation reports a change and otherwise lets it
// roll back, which also takes back what an operation that gave up half-way
// made. A commit of a step that changed the drawing tells the undo
// manager's commit listener, through which the document marks itself
// modified.
//
//     UndoTransaction tx(doc.GetDrawing().Undo(), kTextTitle, section);
//     if (!edit::DoFillet(*section, a, b, x1, y1, x2, y2, r, false, tx))
//         return false;          // rolled back here
//     (void)edit::DoInterSection(*section, c, d, ..., tx);
//     tx.commit();               // one step for both
class CUndoManager;
class Section;

class UndoTransaction {
public:
    // Holds nothing: commit and rollback do nothing.
    UndoTransaction() = default;
    // Opens a step on the manager (closing one left open). A null manager
    // holds nothing: the changes stay without undo.
    UndoTransaction(CUndoManager* undo, int title, Section* section = nullptr);
    UndoTransaction(CUndoManager& undo, int title, Section* section = nullptr) : UndoTransaction(&undo, title, section)
    {
    }
    // Ends whatever step is open on the manager, keeping what it recorded,
    // for the places that finish what another owner left open (a command
    // waiting after a value dialog's Cancel, an element edit): the owner's
    // transaction is closed with it. Unlike commit() it does not tell the
    // commit listener. Nothing without an open step.
    static void EndOpenStep(CUndoManager& undo);

    ~UndoTransaction();
    UndoTransaction(UndoTransaction&& other) noexcept;
    UndoTransaction& operator=(UndoTransaction&& other) noexcept;
    UndoTransaction(const UndoTransaction&) = delete;
    UndoTransaction& operator=(const UndoTransaction&) = delete;

    // Closes the step, keeping what it recorded; true when the step changed
    // the drawing (the commit listener has run).
    bool commit();
    // Undoes what the step recorded and drops it.
    void rollback();

    // Whether this transaction's own step is still the manager's open step.
    bool IsOpen() const;
    CUndoManager* Manager() const { return undo_; }

private:
    CUndoManager* undo_ = nullptr;
    int serial_ = 0;
};
