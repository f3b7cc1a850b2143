// The one-value dialog: which texts OK takes, and the asker the commands
// call.
#include "dlg/common/OneParamDlg.h"
#include "dlg/common/OneValue.h"

#include "platform/Prompt.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// FirstRefusedCharacter gives the index of the first character refused, or -1 if none is: "+3"
// fails at 0 on the plus sign, "4 " at 1 on the space, while comma, slash, minus, point and the
// empty text all pass.
TEST(OneValue, OkTakesNumberCharactersOnly)
{
    const struct {
        const char* value;
        qsizetype refused;
    } cases[] = {
        {"12,5", -1}, {"1/2", -1}, {"-0.25", -1}, {"", -1}, {"1e5", 1}, {"+3", 0}, {"4 ", 1}, {"abc", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dlg::FirstRefusedCharacter(QString::fromLatin1(c.value)), c.refused) << c.value;
}

// The commands read the value's leading number: a comma or a slash would
// end it early, so "12,5" would give a radius of 12 unasked. Such a value
// is refused; what the commands read whole passes.
TEST(OneValue, OkTakesOnlyWhatReadsAsOneNumber)
{
    // These checks are stricter than the character test: "1/2" and "10-2" are made of allowed
    // characters but still fail, and a lone "-" or "." fails because it holds no digit.
    const struct {
        const char* value;
        bool accepted;
    } cases[] = {
        {"12.5", true}, {"-0.25", true}, {".5", true}, {"5.", true},  {"", true},    {"12,5", false},
        {"1/2", false}, {"10-2", false}, {"1.5.3", false}, {"-", false}, {".", false}, {"1e5", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dlg::IsValueAccepted(QString::fromLatin1(c.value)), c.accepted) << c.value;
}

TEST(OneValue, TheDialogStaysOpenOnARefusedValue)
{
    platform::ScriptedPrompt prompt;
    // Kept to the end of the test so every message goes to the scripted prompt, which records its
    // text instead of showing it.
    auto installed = platform::installPrompt(prompt);
    for (const bool skip : {false, true}) {
        dlg::COneParamDlg dialog;
        dialog.SetRequest({QStringLiteral("Zoom:"), QStringLiteral("1e5"), skip});
        dialog.show();
        dialog.OkButton()->click();
        // With the third request field false, OK refuses "1e5" and the dialog stays open; with it
        // true, OK accepts "1e5" and closes.
        EXPECT_EQ(dialog.result(), skip ? QDialog::Accepted : QDialog::Rejected) << skip;
        EXPECT_EQ(dialog.isVisible(), !skip);
        dialog.Edit()->setText(QStringLiteral("12,5"));
        dialog.OkButton()->click();
        EXPECT_EQ(dialog.isVisible(), !skip) << "12,5 would be read as 12";
        dialog.Edit()->setText(QStringLiteral("12.5"));
        dialog.OkButton()->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.Value(), QStringLiteral("12.5"));
        EXPECT_EQ(dialog.Label(), QStringLiteral("Zoom:"));
    }
    // Over both passes exactly two messages are recorded, and both have the same text.
    ASSERT_EQ(prompt.texts().size(), 2);
    EXPECT_EQ(prompt.texts()[0], QStringLiteral("<344>"));
    EXPECT_EQ(prompt.texts()[1], QStringLiteral("<344>"));
}

// Stands in for the dialog: it records the label it was asked with and returns a set answer.
struct Answer : dlg::OneValueAsker {
    std::optional<QString> Ask(const dlg::OneValueRequest& request) override
    {
        asked = request.label;
        return answer;
    }
    std::optional<QString> answer;
    QString asked;
};

TEST(OneValue, CommandsAskThroughTheInstalledAsker)
{
    Answer answer;
    answer.answer = QStringLiteral("7");
    auto installed = dlg::InstallOneValueAsker(answer);
    EXPECT_EQ(dlg::AskOneValue({QStringLiteral("Radius:"), QStringLiteral("1"), false}), QStringLiteral("7"));
    EXPECT_EQ(answer.asked, QStringLiteral("Radius:"));
}

TEST(OneValue, WithoutAnAskerTheDialogAsks)
{
    // Escape (or closing the window) cancels.
    QTimer::singleShot(0, [] {
        // The zero-delay timer fires inside the modal dialog's event loop; the cast returns null
        // if no such dialog is up.
        if (auto* dialog = qobject_cast<dlg::COneParamDlg*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    EXPECT_EQ(dlg::AskOneValue({QStringLiteral("Radius:"), QStringLiteral("1"), false}), std::nullopt);
}

} // namespace
