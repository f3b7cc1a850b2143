// The coordinate dialog's edits follow its rules: typing runs them, the
// field left last stays fixed, the base point stays, Enter closes it with
// the typed point.
#include "dlg/construct/CoordinateDialog.h"

#include "options/LanguageTable.h"
#include "platform/CFormat.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using F = dlg::CoordinateFields;

TEST(CoordinateDialog, TypedOffsetsUpdateThePolarFormAndEnterTakesThePoint)
{
    dlg::CCoordinate dialog;
    dialog.SetTexts(QStringLiteral("100.0000"), QStringLiteral("50.0000"), QStringLiteral("0.0000"),
                    QStringLiteral("0.0000"));
    EXPECT_EQ(dialog.Edit(F::BaseX)->text(), QStringLiteral("100.0000"));
    auto* form = dialog.findChild<QFormLayout*>();
    ASSERT_NE(form, nullptr);
    auto* label = qobject_cast<QLabel*>(form->labelForField(dialog.Edit(F::Distance)));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), Translate(dlg::CCoordinate::kTextDistance));

    dialog.show();
    QLineEdit* dy = dialog.Edit(F::DeltaY);
    dy->selectAll();
    QTest::keyClicks(dy, QStringLiteral("4"));
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(dy, &out);
    QLineEdit* dx = dialog.Edit(F::DeltaX);
    dx->selectAll();
    QTest::keyClicks(dx, QStringLiteral("3"));
    EXPECT_EQ(dx->text(), QStringLiteral("3")) << "the field being typed in is left alone";
    EXPECT_EQ(dy->text(), QStringLiteral("4"));
    EXPECT_EQ(dialog.Edit(F::Distance)->text(), QStringLiteral("5.0000"));
    // X and Y are the base point the offset starts from: typing the offset
    // leaves them as the caller gave them.
    EXPECT_EQ(dialog.Edit(F::BaseX)->text(), QStringLiteral("100.0000"));
    EXPECT_EQ(dialog.Edit(F::BaseY)->text(), QStringLiteral("50.0000"));

    QTest::keyClick(dx, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(dialog.Fields().Result().x, 103.0);
    EXPECT_DOUBLE_EQ(dialog.Fields().Result().y, 54.0);
}

// The dialog opens in X with the base point offered: what is typed at once
// replaces it, as in the one-value dialog. It was added after the offered
// text, so X typed as 50 read 206.860050 and the point lay 157 mm away.
TEST(CoordinateDialog, TypingAtOnceReplacesTheOfferedX)
{
    dlg::CCoordinate dialog;
    dialog.SetTexts(QStringLiteral("206.8600"), QStringLiteral("127.0624"), QStringLiteral("0.0000"),
                    QStringLiteral("0.0000"));
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QWidget* focused = dialog.focusWidget();
    ASSERT_EQ(focused, dialog.Edit(F::BaseX));
    QTest::keyClicks(focused, QStringLiteral("50"));
    EXPECT_EQ(dialog.Edit(F::BaseX)->text(), QStringLiteral("50"));
    QTest::keyClick(focused, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(dialog.Fields().Result().x, 50.0);
    EXPECT_DOUBLE_EQ(dialog.Fields().Result().y, 127.0624);
}

// The point is taken as the fields read: a decimal comma, which would end
// the number (12,5 shown, 12 taken), is not typed into them.
TEST(CoordinateDialog, WhatAFieldShowsIsWhatThePointTakes)
{
    dlg::CCoordinate dialog;
    dialog.SetTexts(QStringLiteral("100.0000"), QStringLiteral("50.0000"), QStringLiteral("0.0000"),
                    QStringLiteral("0.0000"));
    dialog.show();
    QLineEdit* dx = dialog.Edit(F::DeltaX);
    dx->selectAll();
    QTest::keyClicks(dx, QStringLiteral("12,5"));
    const QString shown = dx->text();
    EXPECT_EQ(platform::leadingNumberLength(shown), shown.size()) << shown.toStdString();
    EXPECT_DOUBLE_EQ(dialog.Fields().Result().x, 100.0 + platform::wtof(shown));
    dx->selectAll();
    QTest::keyClicks(dx, QStringLiteral("12.5"));
    EXPECT_DOUBLE_EQ(dialog.Fields().Result().x, 112.5);
}

} // namespace
