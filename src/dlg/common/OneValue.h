#pragma once
// Asking the user for one value: a label, a preset text and, unless it is
// switched off, the check that the text is made of number characters only.
// The command engine asks its typed values through AskOneValue, as do the
// commands that want one number or one text; the program shows the
// one-value dialog (COneParamDlg), tests install an asker of their own.
#include "platform/ScopedOverride.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace dlg {

// The message when the value holds a character no number has.
inline constexpr int kTextNotANumber = 344;

struct OneValueRequest {
    QString label;
    QString value;
    // Any text is taken (a text, not a number, is asked for).
    bool skipValidation = false;
};

// The characters a value may hold: every one lies between ',' and '9' in
// code (',' '-' '.' '/' and the digits). The index of the first character
// outside, or -1 when all pass.
qsizetype FirstRefusedCharacter(QStringView value);
// The dialog's check: an empty value, or one number of those characters
// that the callers' conversion reads whole. "12,5" or "1/2" would be read
// as 12 and 1 without a word, so they are refused like any other text
// that is no number.
bool IsValueAccepted(QStringView value);

class OneValueAsker {
public:
    virtual ~OneValueAsker() = default;
    // The text the user confirmed; nothing when the dialog was cancelled.
    virtual std::optional<QString> Ask(const OneValueRequest& request) = 0;
};

// Asks through the installed asker, else through the modal one-value
// dialog over the active window.
std::optional<QString> AskOneValue(const OneValueRequest& request);
// Installs an asker until the guard goes.
platform::ScopedOverride<OneValueAsker*> InstallOneValueAsker(OneValueAsker& asker);

} // namespace dlg
