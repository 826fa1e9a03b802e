/*
 * Supplies the key bindings when no DefaultValue is registered as it awakes; otherwise it destroys
 * its own object and leaves Instance alone.
 */
#include "game_data/default_value_keyboard.hpp"

#include "game_data/default_value.hpp"
#include "game_data/key_map.hpp"
#include "runtime/core/engine.hpp"

rt::Ref<DefaultValueKeyboard> DefaultValueKeyboard::Instance;

void DefaultValueKeyboard::awake() {
    // The game defaults object carries the same bindings; two sources would only disagree.
    if (DefaultValue::Instance) {
        engine().destroy(&gameObject());
        return;
    }
    Instance = this;
    keyBindingsChanged();
}

void DefaultValueKeyboard::onDestroy() {
    // A copy that gave way in awake was never Instance, so its removal must not clear the one in
    // use.
    if (Instance == this) Instance = nullptr;
}

bool DefaultValueKeyboard::RebindKeys(std::string field, std::string keys) { return rebindKeysByName(engine(), field, keys); }

bool DefaultValueKeyboard::ResetKeys(std::string field) { return resetKeyBindingByName(engine(), field); }

RT_REGISTER_COMPONENT(DefaultValueKeyboard);
