#pragma once
// Layer operations: duplicating a layer with its step and repeat, and
// copying elements from one layer into another placement by placement
// (Section::AddDuplicatedAbout makes each copy, with nodes of its own where
// the placement puts its points).
#include <QString>

class Drawing;
class Section;
class UndoTransaction;

// The name of a duplicated layer (with the section count) and the undo
// title of Copy to Layer.
inline constexpr int kTextCopySectionName = 391;
inline constexpr int kTextCopyToLayer = 394;

// A name for a layer about to be added: the text (a format taking one
// number, as text 391) with the section count, or with the next number up
// that no layer of the drawing bears already, so that a layer added after
// one was deleted does not take the name of one still there.
[[nodiscard]] QString UnusedSectionName(const Drawing& drawing, int text);
// Appends a copy of section n (named by UnusedSectionName with text 391):
// its elements once where they are (not-instanced ones too) and its further
// placements, and makes it current. Null, nothing added, for no such
// section or when the drawing holds Drawing::kMaxSections.
[[nodiscard]] Section* DuplicateSection(Drawing& drawing, int n);
// Copies src's elements into dst once per placement of src from
// firstInstance on (a section without placements stands once where it is);
// an element not instanced only for placement 0. Each copy lands where that
// placement shows the element (turned about the placement's own centre).
// Only the elements there at the start are copied (dst may be src). Opens
// no undo step.
void CopySectionElements(Section* dst, const Section* src, int firstInstance);
// Moves into dst, as they are, src's elements that no copy is made of (the
// die board and the hole patterns, Section::IsNeverCopied), so that a layer
// merged into dst and then deleted does not lose them; a die board stays
// in src when dst has one already. Opens no undo step.
void MoveNeverCopiedElements(Section& dst, Section& src);
// Copies from's selected elements into to, once per placement (an element
// not instanced once), in tx (the caller's step is titled
// kTextCopyToLayer); the copies are selected when selectCopies is set.
void CopySelectionToLayer(Section* from, Section* to, bool selectCopies, UndoTransaction& tx);
