#pragma once
// Drawing: what a die drawing is, without its file or window. It owns the
// sections (the layers, room for kMaxSections) and which one is current, the
// node table they share with the origin node at (0, 0), the variables and
// the undo manager, and runs the passes over the whole drawing (bridges,
// elements, display lists, extents). The document (CMorvekDoc) owns one and
// reads and writes it.
#include "element/NodeTable.h"
#include "formula/FormulaTable.h"
#include "section/UndoManager.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class COptions;
class Section;
struct SectionBorders;

class Drawing {
public:
    static constexpr int kMaxSections = 102;
    static constexpr int kFileVersion = 15;
    // Language texts: a new layer's name, the origin node's name, the first
    // layer's name after a failed load.
    static constexpr int kTextNewSection = 249;
    static constexpr int kTextOriginNode = 389;
    static constexpr int kTextEmptySection = 390;

    // One empty section (text 249), the default variables and the origin node.
    Drawing();
    ~Drawing();
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;

    // --- sections ------------------------------------------------------------
    int GetSectionCount() const { return static_cast<int>(sections_.size()); }
    Section* GetSection(int n) const;
    // Every section in order.
    const std::vector<std::unique_ptr<Section>>& Sections() const { return sections_; }
    Section* GetCurrentSection() const { return current_; }
    // No range check: the caller passes a valid index.
    void SetCurrentSection(int n);
    // Makes the section current: one of this drawing's, or null while the
    // sections are being read.
    void SetCurrent(Section* section) { current_ = section; }
    // The index of the current section, −1 when it is not in the array.
    int GetCurrentSectionIndex() const;
    // A new empty section after the last one; null, adding nothing, when the
    // drawing already holds kMaxSections. A section made while a drawing is
    // read may keep the node positions worked out so far.
    [[nodiscard]] Section* AppendSection(const QString& name, bool keepNodePositions = false);
    // A new empty section at position index (−1: after the last); the
    // current section stays. Returns the position; −1, nothing added, when
    // the drawing holds kMaxSections or the index lies outside 0 … count.
    [[nodiscard]] int InsertSection(const QString& name, int index);
    // Destroys section n and closes the gap; the current section is left for
    // the caller to choose (it is cleared when it was this one).
    void DeleteSection(int n);
    // Destroys every section; none is current.
    void ClearSections();
    // Where the sections read whether a new element is left out of the step
    // and repeat (the document's edit mode); the sections there are and
    // those made later.
    void SetAvoidLayoutSource(const bool* avoidLayout);

    // --- nodes, variables, undo ----------------------------------------------
    NodeTable& Nodes() { return nodes_; }
    FormulaTable& Variables() { return variables_; }
    CUndoManager& Undo() { return *undo_; }
    int GetOriginNode() const { return originNode_; }
    // Adds the origin node again when the node table has none in use at the
    // origin index (a drawing read without it).
    void EnsureOriginNode();
    int GetFileVersion() const { return fileVersion_; }
    void SetFileVersion(int version) { fileVersion_ = version; }
    // Back to a new drawing after a load failed: no undo steps, one empty
    // section (text 390), the default variables, only the origin node and
    // the current file version.
    void Reset();

    // --- the drawing as a whole ----------------------------------------------
    // The union of the borders of the visible sections; all 0 when none is
    // visible or they hold no element.
    void GetExtents(double& left, double& top, double& right, double& bottom, bool allInstances,
                    bool boardMargins) const;
    // The union GetExtents makes of the visible sections' borders, each
    // as Section::GetBorders gives them (in section order); a section without
    // an element adds nothing.
    static void UniteBorders(std::span<const SectionBorders> visible, double& left, double& top, double& right,
                             double& bottom);
    void ValidateAllElements();
    void RefreshAllBridges();
    // Edit > Undo and Edit > Redo: the top step applied, then every element
    // validated and its bridges refreshed as ValidateAllElements and
    // RefreshAllBridges one after the other leave them, in the undo
    // manager's pass over the elements (ElementSweep).
    void UndoStep();
    void RedoStep();
    void UpdateAllElements();
    void RebuildAllDisplayLists();
    // The line types were edited (their kind, pattern values or sub-types):
    // every element's figures are made again with them at the next paint,
    // print or export, which otherwise keep the patterns they were made with.
    void LineTypesChanged();
    // The script lines of the current section's selected elements, in
    // element-table order (the clipboard copy); empty without a selection.
    QString GetSelectionAsText() const;
    void SetDisplayMode(int mode);
    int GetDisplayMode() const { return displayMode_; }
    // RebuildAllDisplayLists and SetDisplayMode(mode) in one walk over the
    // elements (an export's display pass); in mode 0 only what a reader of
    // that mode takes (CElement::UpdateForPlainRead: a line or an arc is
    // read from its nodes, and its list is not made for it). The walk is
    // left out when it would change nothing: it was made in this mode
    // before, or the rebuild and the change to this mode were made one
    // after the other, and since then no figure changed (nothing marked an
    // element for a new display list, made or removed one, or gave a list
    // another mode: the display stamp stands) and no node changed.
    void BringDisplayListsUpTo(int mode);

private:
    void CreateFirstSection(int nameText);
    void AddOriginNode();
    // The display stamp, or 0 while changes on this thread are held back or
    // left uncounted.
    static std::uint64_t CountedStamp();
    // Whether neither the figures nor the nodes changed since the stamp and
    // node generation were taken (a stamp of 0: not known).
    bool Unmoved(std::uint64_t stamp, std::uint64_t nodes) const;
    // Every list rebuilt and in the mode as of now.
    void RememberPass(int mode);
    // UndoStep and RedoStep: the manager's Undo or Redo with the sweep.
    void ApplyStep(void (CUndoManager::*apply)(ElementSweep*));

    int originNode_ = -1;
    int fileVersion_ = kFileVersion;
    int displayMode_ = 0;
    // The display stamp and node generation after the last display pass and
    // its mode (BringDisplayListsUpTo), and after the last rebuild of every
    // list (RebuildAllDisplayLists or a pass in a mode other than 0); a
    // stamp of 0 for none.
    std::uint64_t passStamp_ = 0;
    std::uint64_t passNodes_ = 0;
    int passMode_ = 0;
    std::uint64_t rebuiltStamp_ = 0;
    std::uint64_t rebuiltNodes_ = 0;
    const bool* avoidLayout_ = nullptr;
    NodeTable nodes_;
    FormulaTable variables_;
    std::unique_ptr<CUndoManager> undo_;
    COptions* options_;
    std::vector<std::unique_ptr<Section>> sections_;
    Section* current_ = nullptr;
};
