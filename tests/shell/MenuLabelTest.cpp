/*
 * Checks that WithoutMnemonics drops each single ampersand that marks an access key, turns a
 * doubled one into one, and drops a trailing lone ampersand.
 */
#include "shell/MenuLabel.h"

#include <gtest/gtest.h>

namespace {

TEST(MenuLabel, MnemonicMarksGoAndADoubledAmpersandStaysAsOne)
{
    const struct {
        const char* label;
        const char* shown;
    } cases[] = {
        {"&About MorvekXP...", "About MorvekXP..."},
        {"Split &up", "Split up"},
        {"&Import...", "Import..."},
        {"Save && E&xit", "Save & Exit"},
        {"&&&File", "&File"},
        {"A&&&&B", "A&&B"},
        {"Open&", "Open"},
        {"Plain", "Plain"},
        {"", ""},
    };
    // For "&&&File" the doubled pair stays as one ampersand and the mark before F goes, giving
    // "&File".
    for (const auto& c : cases)
        EXPECT_EQ(shell::WithoutMnemonics(QString::fromLatin1(c.label)), QString::fromLatin1(c.shown)) << c.label;
}

} // namespace
