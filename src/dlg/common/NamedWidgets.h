#pragma once
// Small makers for dialog controls that tests find by object name.
#include <QString>

class QLineEdit;
class QPushButton;
class QWidget;

namespace dlg {

// A push button that is never the dialog's default (Return stays with OK).
QPushButton* NamedButton(QWidget* parent, const QString& text, const char* name);
QLineEdit* NamedEdit(QWidget* parent, const char* name);
// Makes a field at least wide enough to show the text (by default the text
// it holds now).
void WidenToText(QLineEdit* edit, const QString& text);
void WidenToText(QLineEdit* edit);
// A number field: wide enough for a number such as "-1234.567".
void WidenForNumber(QLineEdit* edit);

} // namespace dlg
