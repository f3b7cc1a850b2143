#pragma once
// The word of a list dialog's row button (Modify, Delete) pressed with no
// row selected: the list frames its first row as if chosen, but none is, and
// the button is not to seem dead.
namespace dlg {

inline constexpr int kTextNothingSelected = 201;

// Shows text 201 ("Nothing is selected: select an item first.") with OK.
void TellNothingSelected();

} // namespace dlg
