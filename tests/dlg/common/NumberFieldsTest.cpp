// The number fields of the dialogs: what typing leaves in them and what they
// read back.
#include "dlg/common/NumberFields.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A comma typed for the decimal sign (the keypad's decimal key on many
// keyboards) becomes a point: it used to be dropped, so "250,5" read 2505.
TEST(NumberFields, ACommaTypedIsTheDecimalPoint)
{
    const struct {
        const char* typed;
        const char* shown;
        double read;
    } cases[] = {{"250,5", "250.5", 250.5}, {"0,25", "0.25", 0.25}, {"-3,75", "-3.75", -3.75}, {"12.5", "12.5", 12.5}};
    for (const auto& c : cases) {
        QLineEdit edit;
        dlg::MakeDoubleField(&edit);
        QTest::keyClicks(&edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(edit.text(), QString::fromLatin1(c.shown)) << c.typed;
        double value = 0.0;
        ASSERT_TRUE(dlg::ReadNumber(&edit, value)) << c.typed;
        EXPECT_EQ(value, c.read) << c.typed;
    }
}

// Set by a program rather than typed, a text with a comma is no number: it is
// neither taken as a thousands sign nor as the decimal sign.
TEST(NumberFields, ATextWithACommaReadsAsNoNumber)
{
    for (const char* text : {"1,000", "75,5"}) {
        double value = 7.0;
        EXPECT_FALSE(dlg::ReadNumber(QString::fromLatin1(text), value)) << text;
        EXPECT_EQ(value, 7.0);
    }
}

} // namespace
