#include "level_play/default_value_keyboard.hpp"

#include "level_play/default_value.hpp"
#include "runtime/core/engine.hpp"

rt::Ref<DefaultValueKeyboard> DefaultValueKeyboard::Instance;

void DefaultValueKeyboard::awake() {
    // The game defaults object carries the same bindings; two sources would only disagree.
    if (DefaultValue::Instance) {
        engine().destroy(&gameObject());
        return;
    }
    Instance = this;
}

void DefaultValueKeyboard::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

RT_REGISTER_COMPONENT(DefaultValueKeyboard);
