#pragma once
// The model side of the modify commands: the transformations one run
// applies to the current section's selection, checked as a whole and then
// applied in one undo step (rotate, scale, mirror, move), detached or
// connected, on copies when asked.
#include <QString>

class CElement;
class CMorvekDoc;
class Section;

namespace modifyapply {

// Language texts: the undo title and the question about rotated nodes.
constexpr int kTextUndoTitle = 405;
constexpr int kTextConvertRotated = 167;

struct ModifyPlan {
    bool rotate = false;
    double cx = 0.0, cy = 0.0, angle = 0.0;
    bool scale = false;
    double sx = 0.0, sy = 0.0, fx = 1.0, fy = 1.0;
    bool mirror = false;
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
    bool move = false;
    double dx = 0.0, dy = 0.0;

    // Every transformation of the plan takes its values, so that a run
    // applies all of them or changes nothing: empty when they do, else the
    // words that tell the user which value is refused and why.
    QString Refusal() const;
};

// Applies the plan to the current section's selection in one undo step
// (text 405): nodes with rotation formulas are first made plain after
// text 167 is answered Yes; with copy an unselected copy of each selected
// element stays in place, and the selected hole patterns, of which no copy
// is made, stay in place unselected; detached when the document's
// move-elements flag or copy is set. False, nothing changed and no undo
// step, for a refused plan, a copy of hole patterns alone or a copy the
// plan would leave on the original (the user is told why), No to the question, or no current section.
bool Apply(CMorvekDoc& doc, const ModifyPlan& plan, bool copy);

// Whether a run over the section's selection takes the whole design its
// layout repeats: every repeated element selected, and there is one. Asked
// before the run.
bool TakesWholeDesign(Section& section);

// The copies of a section's layout after the plan ran (nothing without
// copies). After a run over the whole design (wholeDesign, as asked before
// the run) each copy becomes the copy as it stood, sent where the plan sends
// the design's points (exact but where a scale differs across and up and a
// copy is turned by other than a half turn: that copy keeps its turn and its
// middle goes where the plan sends it), and the design a layout cleaning
// kept goes along; after a run over part of the design the copies turn
// about the middle of the design as it now stands, staying beside it.
// Apply calls it; undo is the caller's.
void SettleCopies(Section& section, const ModifyPlan& plan, bool wholeDesign);

// The current section's selected elements (the die board not counted); 0
// without a section.
int SelectedCount(const CMorvekDoc& doc);
void Select(CElement& element);
// Clears the current section's selection.
void Deselect(CMorvekDoc& doc);

} // namespace modifyapply
