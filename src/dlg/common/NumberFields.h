#pragma once
// Number edit fields of the editing dialogs: numbers shown and read with a
// point as the decimal sign whatever the user's locale, so that what a
// dialog shows reads back the same.
#include <QString>

#include <limits>
#include <vector>

class QLineEdit;

namespace dlg {

// An edit that accepts only a number text (int or double), without group
// separators: a 1.000 or 1,000 typed would read as 1 where the text's
// leading number is taken.
void MakeIntField(QLineEdit* edit, int bottom = std::numeric_limits<int>::min(),
                  int top = std::numeric_limits<int>::max());
void MakeDoubleField(QLineEdit* edit);
// Up to 12 significant digits, no trailing zeros.
QString NumberText(double value);
// False when the text is not a whole number text.
[[nodiscard]] bool ReadNumber(const QString& text, double& value);
[[nodiscard]] bool ReadNumber(const QLineEdit* edit, double& value);
[[nodiscard]] bool ReadNumber(const QLineEdit* edit, int& value);
// The edit's number; 0 for a text that is no number.
double NumberOrZero(const QLineEdit* edit);
// The first edit that holds no number, or null.
QLineEdit* FirstWithoutNumber(const std::vector<QLineEdit*>& edits);
// True when every edit holds a number; otherwise the first that does not is
// focused and "Please enter a number." (text 344) is shown.
[[nodiscard]] bool NumbersOrSay(const std::vector<QLineEdit*>& edits);

} // namespace dlg
