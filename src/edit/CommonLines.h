#pragma once
// Common-line cleaning (CommonLines.cpp, LayoutCleaning.cpp). None of them
// opens or closes an undo step: what they change is recorded into the
// transaction passed in, which the caller commits.
#include "section/ElementIterator.h"

class CElement;
class CInstance;
class CLine;
class Section;
class UndoTransaction;

namespace edit {

// Block cleaning: deletes every arc of radius below 0.001, then unites
// overlapping collinear lines and overlapping arcs of one circle with the
// same attributes, until no such pair is left.
void DoClearCommonElements(Section& section, UndoTransaction& tx);
// Two arcs of one circle whose sweeps overlap or touch, or two lines that
// share a stretch of positive length (ends within 0.001 squared of the
// other's line), of equal type and attributes.
bool AreCommonElements(Section& section, CElement* a, CElement* b);
// Replaces two common elements by one covering both (a's attributes);
// the end iterator, nothing changed, when the elements are no lines or
// arcs of this section or the united element cannot be made.
ElementIterator UniteCommonElements(Section& section, CElement* a, CElement* b, UndoTransaction& tx);
// The same two for the elements in two slots.
bool AreCommonSlots(Section& section, int a, int b);
ElementIterator UniteCommonSlots(Section& section, int a, int b, UndoTransaction& tx);
// Unites two lines of equal attributes that run along each other (ends
// within 0.01 squared); false, nothing changed, when they do not or the
// united line cannot be made.
bool unite_common_lines(Section& section, CLine* a, CLine* b, UndoTransaction& tx);
// Layout cleaning: a line of one instance that runs over a line of
// another (or an arc over an arc of one circle, for a stretch) is taken out
// of the repeated design and drawn as fixed elements, one per instance,
// until no such pair is left.
void clean_instances(Section& section, UndoTransaction& tx);
// One such step for two lines (or two arcs) of this section placed by the
// two instances; false, nothing changed, when they are no such pair or a
// placed element cannot be made.
bool clean_elements(Section& section, CInstance* first, CInstance* second, ElementIterator a, ElementIterator b,
                    UndoTransaction& tx);

} // namespace edit
