/*
 * Sends every question from model code to the prompt installed last, or else to a built-in one
 * that prints the question to standard error and gives the answer that risks nothing.
 * ScriptedPrompt records each question and answers from a queue in order. installPrompt swaps the
 * current prompt for the life of its guard.
 */
#include "platform/Prompt.h"

#include <cstdio>

namespace platform {
namespace {

class DefaultPrompt : public Prompt {
public:
    PromptResult ask(const QString& text, const QString& caption, PromptButtons buttons, PromptIcon) override
    {
        // With a caption the line reads "caption: text", so a caption "Save" and text "Overwrite?"
        // prints "Save: Overwrite?".
        const QByteArray line = (caption.isEmpty() ? text : caption + QLatin1String(": ") + text).toLocal8Bit();
        std::fprintf(stderr, "%s\n", line.constData());
        return safeAnswer(buttons);
    }
};

DefaultPrompt g_default;
// Null while nothing is installed; prompt() then falls back to g_default.
constinit Current<Prompt*> g_current{nullptr};

} // namespace

PromptResult safeAnswer(PromptButtons buttons)
{
    switch (buttons) {
    case PromptButtons::Ok: return PromptResult::Ok;
    case PromptButtons::YesNo: return PromptResult::No;
    case PromptButtons::AbortRetryIgnore: return PromptResult::Abort;
    case PromptButtons::OkCancel:
    case PromptButtons::YesNoCancel:
    case PromptButtons::RetryCancel: return PromptResult::Cancel;
    }
    // Reached only for a value outside the named buttons.
    return PromptResult::Cancel;
}

Prompt& prompt()
{
    Prompt* current = g_current.Get();
    return current ? *current : g_default;
}

PromptResult ask(const QString& text, const QString& caption, PromptButtons buttons, PromptIcon icon)
{
    return prompt().ask(text, caption, buttons, icon);
}

void warn(const QString& text)
{
    (void)prompt().ask(text, QString(), PromptButtons::Ok, PromptIcon::Warning);
}

PromptResult ScriptedPrompt::ask(const QString& text, const QString& caption, PromptButtons buttons, PromptIcon)
{
    texts_.append(text);
    captions_.append(caption);
    if (answers_.empty()) {
        ++unexpected_;
        // Questions and captions are recorded before this check, so texts() also lists unexpected
        // questions.
        return safeAnswer(buttons);
    }
    const PromptResult answer = answers_.front();
    answers_.pop_front();
    return answer;
}

ScopedOverride<Prompt*> installPrompt(Prompt& p)
{
    return g_current.Override(&p);
}

} // namespace platform
