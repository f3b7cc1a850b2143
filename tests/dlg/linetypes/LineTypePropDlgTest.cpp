// The line type properties dialog driven through its widgets offscreen: what
// the user types before changing the pen keeps its value up to OK.
#include "dlg/linetypes/LineTypePropDlg.h"

#include "platform/Prompt.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

using dlg::CLineTypePropDlg;

void Type(QWidget* field, const QString& text)
{
    field->setFocus();
    if (auto* edit = qobject_cast<QLineEdit*>(field))
        edit->selectAll();
    else if (auto* spin = qobject_cast<QSpinBox*>(field))
        spin->selectAll();
    QTest::keyClicks(field, text);
}

void Choose(QComboBox* box, int data)
{
    const int at = box->findData(data);
    ASSERT_GE(at, 0);
    box->setCurrentIndex(at);
}

TEST(LineTypePropDlg, TypedValuesSurviveAChangeOfWidthOrStyle)
{
    platform::ScriptedPrompt prompt;
    auto usePrompt = platform::installPrompt(prompt);
    const std::map<int, QString> subtypes{{0, QStringLiteral("Cut")}, {1, QStringLiteral("Crease")},
                                          {2, QStringLiteral("Perforation")}};
    // Width then style, and style then width, after the typing.
    for (const bool widthFirst : {true, false}) {
        Linetype record;
        record.kind = LinetypeKind::Standard;
        int id = -1;
        CLineTypePropDlg dialog(nullptr, subtypes, platform::rgb(0, 0, 0));
        dialog.SetLineType(&record, std::set<int>{0, 1, 2, 5}, &id);
        dialog.show();
        ASSERT_EQ(dialog.NameField()->text(), QStringLiteral("Linetype 3"));

        Choose(dialog.KindBox(), LinetypeKind::Mixed);
        Type(dialog.IdField(), QStringLiteral("7"));
        Type(dialog.NameField(), QStringLiteral("Groove"));
        Type(dialog.DataField(0), QStringLiteral("4.5"));
        Type(dialog.DataField(1), QStringLiteral("2"));
        Choose(dialog.SubtypeBox(0), 2);
        Choose(dialog.SubtypeBox(1), 1);
        if (widthFirst) {
            Type(dialog.WidthField(), QStringLiteral("3"));
            Choose(dialog.StyleBox(), LinetypeStyle::Dash); // back to width 1
        } else {
            Choose(dialog.StyleBox(), LinetypeStyle::Dot);
            Type(dialog.WidthField(), QStringLiteral("3")); // solid again
        }
        EXPECT_EQ(dialog.NameField()->text(), QStringLiteral("Groove"));

        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        ASSERT_EQ(dialog.result(), QDialog::Accepted) << widthFirst;
        EXPECT_EQ(id, 7);
        EXPECT_EQ(record.name, QStringLiteral("Groove"));
        EXPECT_EQ(record.kind, LinetypeKind::Mixed);
        EXPECT_EQ(record.data1, 4.5);
        EXPECT_EQ(record.data2, 2.0);
        EXPECT_EQ(record.subtype1, 2);
        EXPECT_EQ(record.subtype2, 1);
        EXPECT_EQ(record.width, widthFirst ? 1 : 3);
        EXPECT_EQ(record.style, widthFirst ? LinetypeStyle::Dash : LinetypeStyle::Solid);
    }
    EXPECT_TRUE(prompt.texts().isEmpty());
}

// The dialog opened on one record with the prompt scripted.
class LineTypePropDlgRun : public testing::Test {
protected:
    // id: -1 for a new line type.
    std::unique_ptr<CLineTypePropDlg> Open(Linetype& record, std::optional<std::set<int>> taken, int& id)
    {
        auto dialog = std::make_unique<CLineTypePropDlg>(nullptr, subtypes, platform::rgb(0, 0, 0));
        dialog->SetLineType(&record, std::move(taken), &id);
        dialog->show();
        return dialog;
    }
    static bool ClickOk(CLineTypePropDlg& dialog)
    {
        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        return dialog.result() == QDialog::Accepted;
    }

    platform::ScriptedPrompt prompt;
    platform::ScopedOverride<platform::Prompt*> installed = platform::installPrompt(prompt);
    const std::map<int, QString> subtypes{{1, QStringLiteral("Cut")}};
};

// A new line type is numbered from 1: rules of line type 0 go to the plotter
// with pen 0, which draws nothing. Typing 0 is refused as a taken id is.
TEST_F(LineTypePropDlgRun, NewLineTypeIsNotNumberedZero)
{
    Linetype record;
    record.kind = LinetypeKind::Standard;
    int id = -1;
    const auto dialog = Open(record, std::set<int>{1, 2, 3, 1000}, id);
    EXPECT_EQ(dialog->IdField()->text(), QStringLiteral("4"));
    EXPECT_EQ(dialog->NameField()->text(), QStringLiteral("Linetype 4"));

    Type(dialog->IdField(), QStringLiteral("0"));
    EXPECT_FALSE(ClickOk(*dialog));
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("Change linetype ID.")});

    Type(dialog->IdField(), QStringLiteral("5"));
    ASSERT_TRUE(ClickOk(*dialog));
    EXPECT_EQ(id, 5);
}

// The proposed name kept the proposed number when the ID was changed: line
// type 12 was named "Linetype 11". The proposed name now follows the ID; a
// name the user typed, or one the line type had, stays.
TEST_F(LineTypePropDlgRun, ProposedNameFollowsTheIdTyped)
{
    const struct {
        const char* had;   // the record's name
        const char* typed; // typed into the name field before the ID; null: none
        const char* named; // on OK
    } cases[] = {
        {"", nullptr, "Linetype 12"},
        {"", "Groove", "Groove"},
        {"Crease", nullptr, "Crease"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        Linetype record;
        record.kind = LinetypeKind::Standard;
        record.name = QLatin1String(c.had);
        int id = -1;
        const auto dialog = Open(record, std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, id);
        ASSERT_EQ(dialog->IdField()->text(), QStringLiteral("11"));
        if (c.typed)
            Type(dialog->NameField(), QLatin1String(c.typed));
        Type(dialog->IdField(), QStringLiteral("12"));
        EXPECT_EQ(dialog->NameField()->text(), QString::fromLatin1(c.named));
        ASSERT_TRUE(ClickOk(*dialog));
        EXPECT_EQ(id, 12);
        EXPECT_EQ(record.name, QString::fromLatin1(c.named));
    }
    EXPECT_TRUE(prompt.texts().isEmpty());
}

// A tear's tick may lean either way: an angle below zero is kept as typed,
// while a length below zero still becomes 0.
TEST_F(LineTypePropDlgRun, TearKeepsATickAngleBelowZero)
{
    Linetype record;
    record.kind = LinetypeKind::Tear;
    record.subtype1 = 1;
    record.data1 = 6.0;
    record.data2 = 1.5;
    record.data3 = -45.0; // as the line-type file holds it
    int id = 7;
    const auto dialog = Open(record, std::nullopt, id);
    Type(dialog->DataField(0), QStringLiteral("-6"));
    ASSERT_TRUE(ClickOk(*dialog));
    EXPECT_EQ(record.data3, -45.0);
    EXPECT_EQ(record.data1, 0.0);
    EXPECT_EQ(record.data2, 1.5);

    // A tick angle typed below zero.
    const auto again = Open(record, std::nullopt, id);
    Type(again->DataField(2), QStringLiteral("-30"));
    ASSERT_TRUE(ClickOk(*again));
    EXPECT_EQ(record.data3, -30.0);
    EXPECT_TRUE(prompt.texts().isEmpty());
}

} // namespace
