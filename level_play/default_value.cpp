#include "level_play/default_value.hpp"

#include "level_play/global_value.hpp"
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
}

void DefaultValue::start() {
    if (Instance != this) return;
    GlobalValue::normalBulletLimited = normalBulletLimited;
    engine().keepAcrossScenes(&gameObject());
}

void DefaultValue::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

RT_REGISTER_COMPONENT(DefaultValue);
