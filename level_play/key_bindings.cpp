/*
 * Builds a fresh KeyBindings at each call by copying six keys from one bindings object. Nothing is
 * cached, so a key changed there shows at the next call, and a set never mixes keys of both
 * objects.
 */
#include "level_play/key_bindings.hpp"

#include "level_play/default_value.hpp"
#include "level_play/default_value_keyboard.hpp"

namespace {

std::optional<KeyBindings> gameDefaultsBindings() {
    const DefaultValue* d = DefaultValue::Instance.get();
    if (!d) return std::nullopt;
    // The values fill KeyBindings by position, so they must follow its field order; swapped keys
    // would still compile.
    return KeyBindings{d->keyMoveLeft, d->keyMoveRight, d->keyMoveDown,
                       d->keyJump,     d->keyNormalBullet, d->keyPause};
}

}  // namespace

std::optional<KeyBindings> currentKeyBindings() {
    if (auto fromDefaults = gameDefaultsBindings()) return fromDefaults;
    if (const DefaultValueKeyboard* k = DefaultValueKeyboard::Instance.get()) {
        return KeyBindings{k->keyMoveLeft, k->keyMoveRight, k->keyMoveDown,
                           k->keyJump,     k->keyNormalBullet, k->keyPause};
    }
    return std::nullopt;
}
