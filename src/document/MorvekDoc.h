#pragma once
// CMorvekDoc: one die drawing's document without any window. It owns the
// Drawing (the sections, nodes, variables and undo manager), the values
// commands remember per drawing, the saved automatic layouts and the cursor
// record the view fills. Files are read and written through it (DocumentFile.cpp)
// and its life cycle of open, save, close and autosave
// (DocumentLifecycle.cpp) asks its questions through platform::prompt().
#include "document/CursorInfo.h"
#include "drawing/Drawing.h"
#include "element/NodeTable.h"
#include "section/LayoutStore.h"
#include "section/UndoManager.h"
#include "section/UndoTransaction.h"
#include "formula/FormulaTable.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <memory>
#include <vector>

class CElement;
class CInstance;
class CNodePoint;
class COptions;
class Section;
struct SpecStandardComponent;

// The undo step of a line of the relative-line dialog and where the pen was
// before and after it.
struct PenStep {
    int serial = 0; // the step's UndoStep::serial
    double fromX = 0.0;
    double fromY = 0.0;
    double toX = 0.0;
    double toY = 0.0;
};

// The last values typed for construction commands; they live as long as the
// document and are not written to the file.
struct CommandMemory {
    double penX = 0.0; // start of the next line of the relative-line dialog
    double penY = 0.0;
    // The steps of the latest relative lines: undoing one takes the pen back
    // to where the line started, redoing it to the line's end.
    std::vector<PenStep> penSteps;
    // A relative line from (fromX, fromY) to the pen, committed as the step.
    void NotePenStep(int serial, double fromX, double fromY);
    // The step is about to be undone (or redone): the pen goes with it when
    // it drew a relative line.
    void PenFollows(int serial, bool undone);
    double parallelX = 100.0;
    double parallelY = 100.0;
    double parallel = 100.0;
    double circleRadius = 100.0;
    double filletRadius = 0.0;
    double chamfer[5] = {0.0, 0.0, 0.0, 0.0, 0.0};
    double bisectorLength = 100.0;
    double length = 0.0;
    double quickRotateAngle = 90.0;
    double cuirRadius = 21.0; // the first value of the cuir radius series
    int splitParts = 2;
    QString quickText;
};

using CursorRecord = CursorInfo;

// Something a higher layer keeps per document (the command engine keeps its
// input request here); the document owns it without knowing what it is.
class DocumentSlot {
public:
    virtual ~DocumentSlot() = default;
};

class CMorvekDoc {
public:
    // The modify state of the rotate dialog's pick mode.
    static constexpr int kModifyRotatePick = 211;

    CMorvekDoc();
    ~CMorvekDoc();
    CMorvekDoc(const CMorvekDoc&) = delete;
    CMorvekDoc& operator=(const CMorvekDoc&) = delete;

    // The drawing this document reads, writes and edits.
    Drawing& GetDrawing() { return drawing_; }
    const Drawing& GetDrawing() const { return drawing_; }

    // --- edit modes ----------------------------------------------------------
    bool BeginModifyState(int state, bool closeOther);
    // Closes the open undo step; the state becomes 0.
    void EndModifyState();
    int GetModifyState() const { return modifyState_; }

    CursorRecord& Cursor() { return cursor_; }
    void ResetCursor();
    CommandMemory& Remembered() { return remembered_; }
    // The element the properties edit (the context menu's Properties and
    // Measure > Element set it); null when none is set or the element has
    // left the current section since (deleted, replaced by an edit, undone).
    void SetEditElement(CElement* element) { editElement_ = element; }
    CElement* GetEditElement() const;
    // The saved automatic layouts and their sheets, and the running number
    // in the names of saved layouts (the automatic-layout dialog raises it).
    LayoutStore* GetLayoutStore() { return &layouts_; }
    int* GetLayoutCounter() { return &layoutCounter_; }
    // The command engine's slot (see DocumentSlot); empty until it is used.
    std::unique_ptr<DocumentSlot>& CommandSlot() { return commandSlot_; }

    // --- flags of the document -----------------------------------------------
    // The drawing is marked modified in two ways: a committed
    // UndoTransaction whose step changed it (through the undo manager's
    // commit listener), and MarkChangedWithoutUndo for the few changes made
    // without an undo step (the layers dialog, File > Merge). SetModifiedFlag
    // is for the file's life cycle (cleared after a save, set again by a
    // failed one).
    bool IsModified() const { return modified_; }
    void MarkChangedWithoutUndo() { NoteChange(); }
    // Told after each of those two (not after SetModifiedFlag): the window
    // follows the drawing's changes with the states of its commands (Undo).
    void SetChangeListener(std::function<void()> listener) { changeListener_ = std::move(listener); }
    void SetModifiedFlag(bool modified = true) { modified_ = modified; }
    bool IsLoadRefused() const { return loadRefused_; }
    bool IsAutosaved() const { return autosaved_; }
    bool IsAutosaving() const { return autosaving_; }
    bool IsLoadedFromExtendedStandard() const { return loadedFromStandard_; }
    void ClearLoadedFromExtendedStandard() { loadedFromStandard_ = false; }
    bool moveDetached = true;
    bool sectorMode = false;
    bool avoidLayout = false;
    // 1 while an interactive command runs (its undo step is open).
    int commandActive = 0;

    // --- the drawing file (DocumentFile.cpp) --------------------------------
    // The whole ".n" file of the drawing, as File > Save, Save As, Save Copy
    // As and the autosave write it: without the null-length lines and the
    // nodes nothing uses, which Edit > Delete Idle Nodes would remove, and
    // without the dimensions that measure one point, which the reader drops,
    // and the nodes only they use. The drawing keeps them, and its undo and
    // redo steps stay as they are.
    // Throws std::bad_alloc when the file does not fit in the memory left;
    // the drawing is then as it was.
    QByteArray WriteFile();
    // The file of everything the drawing holds, those elements and nodes too:
    // the drawing itself in bytes, to tell whether an undo gave it back
    // (throws std::bad_alloc as WriteFile does).
    QByteArray WriteDrawing();
    // Reads a file's bytes into this document, which is new; the format
    // table (exchange/FormatTable.h) says which format the file is, by its
    // content and its name, and that format's loader reads it. On failure
    // the document is reset (one empty section, default variables, the
    // origin node), the load-refused flag is set and *error says why.
    // Another program's file that yields no figure is refused ("no figures
    // found in <file>"), unless the user cancelled a DXF import's questions.
    // What an import left out or changed is told once at its end
    // (ImportNotes). Every load ends with the bridges and elements brought
    // up to date.
    [[nodiscard]] bool LoadFile(const QString& fileName, QByteArrayView bytes, QString* error);
    // LoadFile of bytes the load takes and spends: where no one else holds
    // them, the memory of those it has read is given back as it goes
    // (exchange::LoadJob::bytesRead), so that a large drawing's open does
    // not hold its whole file beside its whole drawing.
    [[nodiscard]] bool LoadFileTaking(const QString& fileName, QByteArray&& bytes, QString* error);
    // What the last load's import left out or changed, one line each; empty
    // when nothing.
    const QStringList& ImportNotes() const { return importNotes_; }
    // File > Merge of a drawing in the older text layout: a new section
    // named after the file's title up to its first ".", made current, takes
    // the file's figures. Tells why and changes nothing when the file cannot
    // be read or yields no figure.
    bool LoadFileByName(const QString& path);
    // File > Merge (DocumentMerge.cpp): adds a drawing file's variables,
    // nodes and sections to this document. The sections are named after
    // the prefix (the file's name up to its first dot when empty) and "_";
    // the last one becomes current. mergeMode as FormulaTable::Import has
    // it; MergeNothing (7604) asks text 406 whether variables of the same
    // name are replaced (yes) or the incoming ones renamed (no). A file that
    // cannot be read or is no drawing, would take the document beyond
    // kMaxSections, or holds a record that cannot be read, is told and
    // changes nothing (variables, nodes and layers stay as they were). Opens no undo step; the
    // caller brings bridges and elements up to date.
    [[nodiscard]] bool MergeFile(const QString& path, int mergeMode, QString prefix);
    // MergeFile with the file's nodes placed relative to a secondary origin:
    // the place's x, y and rotation formulas (its variable pairs are not
    // used). Null places the nodes where the file has them.
    [[nodiscard]] bool MergeFileAt(const QString& path, int mergeMode, QString prefix, const SpecStandardComponent* place);
    // The next reading of a drawing file into this document places its
    // nodes relative to the place's x, y and rotation formulas; null ends
    // that (a standard loaded at a secondary origin).
    void SetReadingPlace(const SpecStandardComponent* place);
    // An inserted standard's main dimensions: the variables A, B, H and
    // MatThick take the numbers as "%f" formulas (no description), and
    // every value is evaluated again. The changes go into the open undo
    // step, when there is one.
    void SetStandardDimensions(double a, double b, double h, double matThick);
    // Gives a document built from an extended standard the path
    // "<standard without extension>_std<n>.n", n the caller's counter raised
    // by one, so that a save never writes over the standard; its autosave
    // copy takes that name too. Marks it modified.
    void RenameLoadedStandard(int& counter);
    // Language texts of File > Merge: the file cannot be read, or is no
    // drawing.
    static constexpr int kTextCannotOpen = 386;
    static constexpr int kTextNotADrawing = 392;

    // --- open, save, close, autosave (DocumentLifecycle.cpp) -----------------
    // A document opened from another program's file (CF2, DDES3, HP-GL) has
    // no path, so that no save ever writes a drawing over that file, and no
    // autosave copy; its title is the file's name.
    const QString& GetPathName() const { return pathName_; }
    // The file's name; without a path, the title given (the imported file's
    // name, or the window's "Untitled3"), else "Untitled".
    QString GetTitle() const;
    // The title while the document has no path.
    void SetUntitledTitle(const QString& title) { untitledTitle_ = title; }
    // The other program's file the drawing was read from; empty for any
    // other drawing.
    const QString& GetImportedFrom() const { return importedFrom_; }
    const QString& GetTempFileName() const { return tempFileName_; }
    // Derives the autosave copy's name ("<name>_tmp<ext>" beside the file)
    // and deletes the previous copy; false for an empty path.
    bool SetTempFileName(const QString& path);
    // Offers the autosave copy when there is one, then reads the file. False
    // when it cannot be read (the user is told why). A ".dxf" file is
    // imported into a drawing without a name and without an autosave copy.
    [[nodiscard]] bool OnOpenDocument(const QString& path);
    // Writes the drawing to the path (".n" added when it has no extension);
    // an ".nst" path is refused. False when nothing was written (the user
    // told why, a file too large for the memory among the reasons); the old
    // file and the drawing then stay as they were.
    [[nodiscard]] bool OnSaveDocument(const QString& path);
    // File > Save (to the document's path) and File > Save As: the document
    // takes the path written to. False when nothing was written.
    [[nodiscard]] bool Save() { return DoSave(pathName_, true); }
    [[nodiscard]] bool SaveAs(const QString& path) { return DoSave(path, true); }
    // File > Save Copy As: writes the drawing to the path (".n" added when it
    // has none; an ".nst" path refused) and nothing else changes: the
    // document keeps its path, its modified flag and its autosave copy.
    [[nodiscard]] bool SaveCopyAs(const QString& path);
    // Deletes the autosave copy; after an autosave first asks whether to
    // save (Yes/No/Cancel). False when the document stays open: Cancel, or
    // the save failed; the copy is kept then.
    [[nodiscard]] bool OnCloseDocument();
    // Writes the autosave copy, the bytes a save writes. The drawing stays as
    // it is: its path, its modified flag, its nodes and its undo steps.
    // Nothing for an untitled drawing or an extended-standard path.
    void AutoSave();

    // Language texts of the life cycle: the recovery question, the question
    // on closing after an autosave, the refusal to save an extended standard.
    static constexpr int kTextRecoverAutosave = 791;
    static constexpr int kTextSaveAfterAutosave = 790;
    static constexpr int kTextNoExtendedStandard = 809;
    // A file larger than this is not a drawing; it is refused unread.
    static constexpr qint64 kMaxFileBytes = qint64(1) << 30;

private:
    // The whole file (platform::readWholeFile): refused unread when it is
    // no regular file or larger than kMaxFileBytes.
    [[nodiscard]] static bool ReadWhole(const QString& path, QByteArray& bytes, QString& error);
    // Marks the drawing modified and tells the change listener.
    void NoteChange()
    {
        modified_ = true;
        if (changeListener_)
            changeListener_();
    }
    void ResetAfterFailedLoad();
    // LoadFile, told as the bytes before an offset are read for good where
    // bytesRead is set.
    [[nodiscard]] bool LoadBytes(const QString& fileName, QByteArrayView bytes, QString* error,
                                 std::function<void(qsizetype)> bytesRead);
    // What an opened drawing's reference loops are, in words, for the one
    // message after opening: the first variable of a loop of variables and
    // the first node of a loop of nodes; empty without loops.
    QString ReferenceLoopText();
    // MergeFile, with the component of an extended standard being built
    // (null for a plain merge).
    [[nodiscard]] bool MergeDrawing(const QString& path, int mergeMode, QString prefix,
                                    const SpecStandardComponent* component);
    // The framework's save: writes the file and clears the modified flag;
    // with replace the document takes the path.
    [[nodiscard]] bool DoSave(const QString& path, bool replace);
    // Writes the bytes `file` makes through a temporary file; false, the
    // user told and the old file unchanged, when they cannot be made (the
    // memory ran out) or written.
    [[nodiscard]] static bool WriteTo(const QString& path, const std::function<QByteArray()>& file);

    CommandMemory remembered_;
    CElement* editElement_ = nullptr;
    LayoutStore layouts_;
    int layoutCounter_ = 1;
    int modifyState_ = 0;
    bool loadRefused_ = false;
    QStringList importNotes_;
    bool imported_ = false; // the last load read another program's file
    QString untitledTitle_;  // the title while there is no path (SetUntitledTitle)
    bool loadedFromStandard_ = false;
    bool autosaving_ = false;
    bool autosaved_ = false;
    bool modified_ = false;
    std::function<void()> changeListener_;
    QString pathName_;
    QString importedFrom_;
    QString tempFileName_;
    COptions* options_;
    // After the change listener, which its undo manager's commit listener
    // calls, and before the command slot, whose command goes first.
    Drawing drawing_;
    CursorRecord cursor_;
    std::unique_ptr<DocumentSlot> commandSlot_;
};
