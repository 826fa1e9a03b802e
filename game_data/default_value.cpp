#include "game_data/default_value.hpp"

#include "game_data/global_value.hpp"
#include "game_data/key_map.hpp"
#include "runtime/core/engine.hpp"

rt::Ref<DefaultValue> DefaultValue::Instance;

void DefaultValue::awake() {
    if (Instance && Instance != this) {
        // Menus and levels each carry a copy so that any of them can be started on its own;
        // the one of the first scene already holds the run's defaults.
        engine().destroy(&gameObject());
        return;
    }
    Instance = this;
    keyBindingsChanged();
}

void DefaultValue::start() {
    if (Instance != this) return;
    GlobalValue::normalBulletLimited = normalBulletLimited;
    engine().keepAcrossScenes(&gameObject());
}

void DefaultValue::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

bool DefaultValue::RebindKeys(std::string field, std::string keys) { return rebindKeysByName(engine(), field, keys); }

bool DefaultValue::ResetKeys(std::string field) { return resetKeyBindingByName(engine(), field); }

RT_REGISTER_COMPONENT(DefaultValue);
