// The options' hot-key bindings of the point-definition commands.
#include "options/Options.h"

#include "platform/Registry.h"

namespace {

// The point-definition keys in the order they are tested: a later match
// overrides an earlier one.
struct PointKey {
    int slot;
    // The point-definition mode written to the caller's mode output when the slot's key matches,
    // and the value (1 or 2) MatchPointKey then returns.
    int mode;
    int result;
};
// Every entry is tested, so if DEF_FREEPOINT and DEF_TANGENT shared a key, mode would end as 7 and
// the result as 2.
constexpr PointKey kPointKeys[] = {
    {DEF_FREEPOINT, 0, 1}, {DEF_INDIRECT, 1, 1}, {DEF_INDLAST, 2, 1}, {DEF_MID, 2, 2},     {DEF_ENDPOINT, 3, 2},
    {DEF_HORPROJ, 6, 2},   {DEF_VERTPROJ, 5, 2}, {DEF_PERPEND, 4, 2}, {DEF_TANGENT, 7, 2},
};
// Returned when DEF_EXITFUNC matches; it is tested after all point keys, so it overrides them.
constexpr int kExitResult = 3;
constexpr unsigned kAltFlag = 1u << 13; // the key message's context code

} // namespace

void COptions::LoadKeyboard()
{
    // Which slots hold a user value of the right size, needed below to drop factory bindings on
    // keys the user took.
    std::array<bool, KeyBindingSlotCount> fromUser{};
    for (int slot = 0; slot < KeyBindingSlotCount; ++slot) {
        const auto i = std::size_t(slot);
        QByteArray bytes;
        fromUser[i] = platform::Registry::getBinary(QStringLiteral("Keyboard"), KeyBindingName(slot), bytes)
                      && keyBindings_[i].FromBytes(bytes);
        if (!fromUser[i] && factoryKeyLayer_)
            keyBindings_[i] = FactoryKeyBinding(slot);
        // Set only when the user has no value and the factory layer is on; before
        // UseFactoryKeyBindings every flag stays false.
        factoryKeyBinding_[i] = !fromUser[i] && factoryKeyLayer_;
    }
    // A key the user gave to one slot no longer serves the factory's.
    for (std::size_t i = 0; i < keyBindings_.size(); ++i) {
        // An empty factory binding (virtual key 0) cannot collide with a user key.
        if (!factoryKeyBinding_[i] || keyBindings_[i].virtualKey == 0)
            continue;
        for (std::size_t u = 0; u < keyBindings_.size(); ++u) {
            // A factory slot never has fromUser set, so it is never compared with itself.
            if (fromUser[u] && SameKey(keyBindings_[u], keyBindings_[i])) {
                keyBindings_[i] = KeyBinding{};
                factoryKeyBinding_[i] = false;
                break;
            }
        }
    }
}

void COptions::UseFactoryKeyBindings()
{
    factoryKeyLayer_ = true;
    LoadKeyboard();
}

bool COptions::IsFactoryKeyBinding(int slot) const
{
    return slot >= 0 && slot < KeyBindingSlotCount && factoryKeyBinding_[std::size_t(slot)];
}

const KeyBinding& COptions::GetKeyBinding(int slot) const
{
    // Out-of-range slots get this empty binding, a reference that stays valid.
    static const KeyBinding none;
    return slot >= 0 && slot < KeyBindingSlotCount ? keyBindings_[std::size_t(slot)] : none;
}

bool COptions::MatchKey(int virtualKey, unsigned keyFlags, int shift, int ctrl, int slot) const
{
    if (slot < 0 || slot >= KeyBindingSlotCount)
        return false;
    const KeyBinding& b = keyBindings_[std::size_t(slot)];
    // For keyFlags 0x2000 alt is 1; for 0 it is 0.
    const int alt = (keyFlags & kAltFlag) ? 1 : 0;
    return b.virtualKey == virtualKey && b.ctrl == ctrl && b.shift == shift && b.alt == alt;
}

int COptions::MatchPointKey(int virtualKey, unsigned keyFlags, int shift, int ctrl, int& mode) const
{
    int result = 0;
    for (const PointKey& key : kPointKeys) {
        if (MatchKey(virtualKey, keyFlags, shift, ctrl, key.slot)) {
            mode = key.mode;
            result = key.result;
        }
    }
    // The caller's mode keeps whatever the last point match set, or its old value.
    if (MatchKey(virtualKey, keyFlags, shift, ctrl, DEF_EXITFUNC))
        result = kExitResult;
    return result;
}
