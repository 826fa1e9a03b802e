/*
 * Asks the two singletons in order of precedence and returns the first one's keys by value, so the
 * caller's bindings neither follow later edits nor dangle when the object is destroyed.
 */
#include "game_data/key_bindings.hpp"

#include "game_data/default_value.hpp"
#include "game_data/default_value_keyboard.hpp"

namespace {

std::optional<KeyBindings> gameDefaultsBindings() {
    const DefaultValue* d = DefaultValue::Instance.get();
    if (!d) return std::nullopt;
    return static_cast<const KeyBindings&>(*d);
}

}  // namespace

std::optional<KeyBindings> currentKeyBindings() {
    if (auto fromDefaults = gameDefaultsBindings()) return fromDefaults;
    if (const DefaultValueKeyboard* k = DefaultValueKeyboard::Instance.get()) {
        return static_cast<const KeyBindings&>(*k);
    }
    return std::nullopt;
}
