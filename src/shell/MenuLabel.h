#pragma once
// Menu labels shown elsewhere: a status text, a tooltip, a tree entry or a
// window title shows the label as the menu draws it, without the marks of
// its access keys.
#include <QString>

namespace shell {

// The label without its mnemonic marks: each '&' that marks the next
// character goes, a doubled "&&" stands for one '&' ("Save && E&xit" gives
// "Save & Exit"), and a lone '&' at the end goes.
QString WithoutMnemonics(const QString& label);

} // namespace shell
