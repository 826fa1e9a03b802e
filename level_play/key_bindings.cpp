#include "level_play/key_bindings.hpp"

#include "level_play/default_value_keyboard.hpp"

namespace {

// The game defaults object (DefaultValue) is not part of the game yet. When it is, this is
// the one place to read its Instance's keys; everything else asks here.
std::optional<KeyBindings> gameDefaultsBindings() { return std::nullopt; }

}  // namespace

bool gameDefaultsPresent() { return gameDefaultsBindings().has_value(); }

std::optional<KeyBindings> currentKeyBindings() {
    if (auto fromDefaults = gameDefaultsBindings()) return fromDefaults;
    if (const DefaultValueKeyboard* k = DefaultValueKeyboard::Instance.get()) {
        return KeyBindings{k->keyMoveLeft, k->keyMoveRight, k->keyMoveDown,
                           k->keyJump,     k->keyNormalBullet, k->keyPause};
    }
    return std::nullopt;
}
