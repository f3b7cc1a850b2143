#pragma once
// The one figure of a line or an arc read from its current nodes, as its
// RebuildContour hands it to its display list (the figure of
// CElement::GetSingleFigure, whatever the list holds now).
#include "element/Element.h"

// The figure of a line or an arc whose nodes are there, and true; false for
// every other element and for a dialog's preview copy. While the element is not display dirty its list's one
// figure is this one, so that a reader of plain lines and arcs (an export
// after its display pass) can take them without walking the list.
bool GetPlainFigure(const CElement& element, SingleFigure& figure);
