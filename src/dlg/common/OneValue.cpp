/*
 * Checks a typed value against the number characters and routes the one-value question to an
 * installed asker or the modal dialog.
 */
#include "dlg/common/OneValue.h"

#include "dlg/common/OneParamDlg.h"
#include "platform/CFormat.h"

#include <QApplication>

namespace dlg {
namespace {

constinit platform::Current<OneValueAsker*> g_asker{nullptr};

} // namespace

qsizetype FirstRefusedCharacter(QStringView value)
{
    for (qsizetype i = 0; i < value.size(); ++i) {
        // For "1 2" the space at index 1 is returned.
        if (value[i] < QLatin1Char(',') || value[i] > QLatin1Char('9'))
            return i;
    }
    return -1;
}

bool IsValueAccepted(QStringView value)
{
    if (value.isEmpty())
        return true;
    return FirstRefusedCharacter(value) < 0 && platform::leadingNumberLength(value) == value.size();
}

std::optional<QString> AskOneValue(const OneValueRequest& request)
{
    // An installed asker replaces the dialog completely; the dialog is never built.
    if (OneValueAsker* asker = g_asker.Get())
        return asker->Ask(request);
    COneParamDlg dialog(QApplication::activeWindow());
    dialog.SetRequest(request);
    // Any close but OK, including Escape, gives nothing.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Value();
}

platform::ScopedOverride<OneValueAsker*> InstallOneValueAsker(OneValueAsker& asker)
{
    return g_asker.Override(&asker);
}

} // namespace dlg
