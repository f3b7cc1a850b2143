/*
 * Makes named buttons and line edits, and widens an edit to a text's pixel width plus the style's
 * frame and margins.
 */
#include "dlg/common/NamedWidgets.h"

#include <algorithm>

#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>

namespace dlg {

QPushButton* NamedButton(QWidget* parent, const QString& text, const char* name)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    // Without autoDefault a focused button does not take Return, which stays with the dialog's
    // default button.
    button->setAutoDefault(false);
    return button;
}

QLineEdit* NamedEdit(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

void WidenToText(QLineEdit* edit)
{
    WidenToText(edit, edit->text());
}

void WidenForNumber(QLineEdit* edit)
{
    WidenToText(edit, QStringLiteral("-1234.567"));
}

void WidenToText(QLineEdit* edit, const QString& text)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    const QRect inner = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    // Everything the style puts around the contents rectangle, measured from the edit's current
    // width.
    const int chrome = edit->width() - inner.width();
    const QMargins margins = edit->textMargins();
    constexpr int kTextMargin = 2; // the edit's own space each side of its text
    const int need = edit->fontMetrics().horizontalAdvance(text) + 2 * kTextMargin + margins.left() +
                     margins.right() + chrome;
    // Only ever raises the minimum width, never lowers one set before.
    edit->setMinimumWidth(std::max(edit->minimumWidth(), need));
}

} // namespace dlg
