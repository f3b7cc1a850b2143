/*
 * Holds the hot-key dialog's state. A tree row maps to a binding slot by matching its value name
 * against KeyBindingName. A slot's binding is read from its "Keyboard" record, falling back to the
 * factory binding when no readable record exists. Select loads the controls, Binding turns them
 * back into a record, and TakenBy compares that record with every other command's effective
 * binding. Set, Release and Delete write records at once and mark the options as needing a reload.
 */
#include "forms/options/KeySettings.h"

#include "options/Options.h"
#include "platform/Registry.h"

#include <array>

namespace dlg {
namespace {

const QString kKeyboard = QStringLiteral("Keyboard");

// The order is the combo's order. Entry 0, "None", has code 0, which TakenBy treats as no key.
constexpr std::array<KeyListEntry, 60> kKeys = {{
    {u"None", 0},    {u"F1", 112},    {u"F2", 113},    {u"F3", 114},    {u"F4", 115},    {u"F5", 116},
    {u"F6", 117},    {u"F7", 118},    {u"F8", 119},    {u"F9", 120},    {u"F10", 121},   {u"F11", 122},
    {u"F12", 123},   {u"ESC", 27},    {u"HOME", 36},   {u"END", 35},    {u"Ins", 45},    {u"Del", 46},
    {u"Enter", 13},  {u"Tab", 9},     {u"Space", 32},  {u"Num 0", 96},  {u"Num 1", 97},  {u"Num 2", 98},
    {u"Num 3", 99},  {u"Num 4", 100}, {u"Num 5", 101}, {u"Num 6", 102}, {u"Num 7", 103}, {u"Num 8", 104},
    {u"Num 9", 105}, {u"Left", 37},   {u"Right", 39},  {u"Up", 38},     {u"Down", 40},   {u"A", 65},
    {u"B", 66},      {u"C", 67},      {u"D", 68},      {u"E", 69},      {u"F", 70},      {u"G", 71},
    {u"H", 72},      {u"I", 73},      {u"J", 74},      {u"K", 75},      {u"L", 76},      {u"M", 77},
    {u"N", 78},      {u"O", 79},      {u"P", 80},      {u"Q", 81},      {u"R", 82},      {u"S", 83},
    {u"T", 84},      {u"U", 85},      {u"V", 86},      {u"W", 87},      {u"X", 88},      {u"Y", 89},
}};

} // namespace

std::span<const KeyListEntry> KeyList()
{
    return kKeys;
}

int KeyListIndex(int virtualKey)
{
    // This is a linear search, first match wins; a code absent from the list gives -1.
    for (std::size_t i = 0; i < kKeys.size(); ++i)
        if (kKeys[i].virtualKey == virtualKey)
            return static_cast<int>(i);
    return -1;
}

KeySettings::KeySettings(const COptions& options) : options_(options)
{
    FillHotKeyCommands(commands_);
}

int KeySettings::SlotOf(int row) const
{
    // Level-0 rows are groups and have no slot.
    if (row < 0 || row >= kHotKeyCommandCount || commands_[std::size_t(row)].level == 0)
        return -1;
    const QString& name = commands_[std::size_t(row)].valueName;
    // A command whose name matches no slot is treated like a group.
    for (int slot = 0; slot < KeyBindingSlotCount; ++slot)
        if (KeyBindingName(slot) == name)
            return slot;
    return -1;
}

void KeySettings::Select(int row)
{
    if (row < 0 || row >= kHotKeyCommandCount)
        return;
    selected_ = row;
    const int slot = SlotOf(row);
    // For a group the controls keep their previous state.
    if (slot < 0)
        return; // a group: only the description changes
    KeyBinding binding;
    QByteArray bytes;
    // factory_ starts false and becomes true only when no readable record exists and the options
    // hold a factory binding.
    factory_ = false;
    // A missing record and bytes that fail FromBytes both fall back to the factory binding.
    if (!(platform::Registry::getBinary(kKeyboard, KeyBindingName(slot), bytes) && binding.FromBytes(bytes))) {
        factory_ = options_.IsFactoryKeyBinding(slot);
        binding = factory_ ? options_.GetKeyBinding(slot) : KeyBinding{};
    }
    ctrl = binding.ctrl != 0;
    shift = binding.shift != 0;
    alt = binding.alt != 0;
    // An unknown code leaves keyIndex unchanged; the modifiers are still updated.
    if (const int index = KeyListIndex(binding.virtualKey); index >= 0)
        keyIndex = index;
}

KeyBinding KeySettings::Stored(int slot) const
{
    KeyBinding binding;
    QByteArray bytes;
    // This uses the same fallback as Select but leaves the controls and factory_ alone.
    if (platform::Registry::getBinary(kKeyboard, KeyBindingName(slot), bytes) && binding.FromBytes(bytes))
        return binding;
    return options_.IsFactoryKeyBinding(slot) ? options_.GetKeyBinding(slot) : KeyBinding{};
}

int KeySettings::TakenBy() const
{
    const int own = SlotOf(selected_);
    const KeyBinding wanted = Binding();
    // A group selection or the "None" key can never conflict.
    if (own < 0 || wanted.virtualKey == 0)
        return -1;
    for (int row = 0; row < kHotKeyCommandCount; ++row) {
        const int slot = SlotOf(row);
        if (slot < 0 || slot == own)
            continue;
        // Effective bindings are compared, so a command bound only by the factory still counts as
        // taking the key.
        if (SameKey(Stored(slot), wanted))
            return row;
    }
    return -1;
}

int KeySettings::DescriptionId() const
{
    // Before any selection, selected_ is -1 and the description id is 0.
    return selected_ < 0 ? 0 : commands_[std::size_t(selected_)].descriptionId;
}

bool KeySettings::CanEdit() const
{
    return SlotOf(selected_) >= 0;
}

KeyBinding KeySettings::Binding() const
{
    KeyBinding binding;
    binding.ctrl = ctrl ? 1 : 0;
    binding.shift = shift ? 1 : 0;
    binding.alt = alt ? 1 : 0;
    // An out-of-range keyIndex leaves virtualKey at its default.
    if (keyIndex >= 0 && keyIndex < static_cast<int>(kKeys.size()))
        binding.virtualKey = kKeys[std::size_t(keyIndex)].virtualKey;
    return binding;
}

bool KeySettings::Write(int slot, const KeyBinding& binding)
{
    if (slot < 0)
        return false;
    // A failed write leaves written_ unchanged.
    if (!platform::Registry::writeBinary(kKeyboard, KeyBindingName(slot), binding.ToBytes()))
        return false;
    written_ = true;
    return true;
}

bool KeySettings::Set()
{
    if (!Write(SlotOf(selected_), Binding()))
        return false;
    factory_ = false;
    return true;
}

bool KeySettings::Release(int row)
{
    // Release touches only another row's record; the controls and factory_ stay as they are.
    return Write(SlotOf(row), KeyBinding{});
}

bool KeySettings::Delete()
{
    if (!Write(SlotOf(selected_), KeyBinding{}))
        return false;
    factory_ = false;
    // The controls go back to "None" with no modifiers, matching the record just written.
    ctrl = alt = shift = false;
    keyIndex = 0;
    return true;
}

} // namespace dlg
