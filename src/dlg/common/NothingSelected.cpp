/*
 * Shows the nothing-selected message in an information box with only OK, ignoring the answer.
 */
#include "dlg/common/NothingSelected.h"

#include "options/LanguageTable.h"
#include "platform/Prompt.h"

namespace dlg {

void TellNothingSelected()
{
    (void)platform::ask(Translate(kTextNothingSelected), QString(), platform::PromptButtons::Ok,
                        platform::PromptIcon::Information);
}

} // namespace dlg
