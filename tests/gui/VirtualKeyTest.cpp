/*
 * Checks how Qt key codes become the stored virtual key codes: keys that share a code, keys with
 * no code (0), and the separate codes for number pad digits.
 */
#include "gui/VirtualKey.h"

#include <Qt>

#include <gtest/gtest.h>

TEST(VirtualKey, QtKeysBecomeTheStoredCodes)
{
    // F1 to F12 run 0x70 to 0x7B, twelve consecutive codes. Enter and Return share 13, and keys
    // with no code, such as Exclam, give 0.
    const struct {
        int qt;
        int vk;
    } cases[] = {{Qt::Key_A, 'A'},        {Qt::Key_Z, 'Z'},       {Qt::Key_0, '0'},        {Qt::Key_F1, 0x70},
                 {Qt::Key_F12, 0x7B},     {Qt::Key_Shift, 16},    {Qt::Key_Control, 17},   {Qt::Key_Alt, 18},
                 {Qt::Key_Escape, 27},    {Qt::Key_Space, 32},    {Qt::Key_Delete, 46},    {Qt::Key_Left, 37},
                 {Qt::Key_Enter, 13},     {Qt::Key_Return, 13},   {Qt::Key_Exclam, 0},     {Qt::Key_unknown, 0},
                 {Qt::Key_Tab, 9},        {Qt::Key_Backtab, 9}}; // Shift+Tab comes as Backtab
    // c.qt is streamed so that a failing row names its key.
    for (const auto& c : cases)
        EXPECT_EQ(gui::VirtualKeyOf(c.qt), c.vk) << c.qt;
}

TEST(VirtualKey, NumberPadDigitsHaveCodesOfTheirOwn)
{
    // The second argument marks a number pad key: pad digits 0 to 9 take 0x60 to 0x69, while the
    // same digit off the pad keeps its character code.
    EXPECT_EQ(gui::VirtualKeyOf(Qt::Key_0, true), 0x60);
    EXPECT_EQ(gui::VirtualKeyOf(Qt::Key_9, true), 0x69);
    EXPECT_EQ(gui::VirtualKeyOf(Qt::Key_9, false), '9');
    // Without Num Lock the pad sends cursor keys: the same codes as those.
    EXPECT_EQ(gui::VirtualKeyOf(Qt::Key_Home, true), 0x24);
}
