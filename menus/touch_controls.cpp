#include "menus/touch_controls.hpp"

#include "runtime/core/game_object.hpp"
#include "runtime/input/input.hpp"
#include "runtime/storage/store.hpp"

void TouchControls::awake() {
    if (!group) {
        group = gameObject().getComponent<rt::CanvasGroup>();
        if (!group) group = gameObject().addComponent<rt::CanvasGroup>();
    }
}

void TouchControls::start() {
    // The setting and the option are read once: the settings window changes the setting
    // through SetAlwaysShown.
    if (engine().store().getInt(kStoreKey, 0) == 1) alwaysShown = true;
    if (const auto* request = engine().system<TouchControlsRequest>(); request && request->alwaysShown) alwaysShown = true;
    apply(alwaysShown);
}

void TouchControls::update() {
    // A touch shows them for the rest of the run; a key or pad press by a touch player hides
    // them again, as that player now plays another way.
    const rt::InputDevice last = engine().input().lastDevice();
    if (last == rt::InputDevice::Touch) touchSeen_ = true;
    else if (last == rt::InputDevice::Keyboard || last == rt::InputDevice::Pad) touchSeen_ = false;
    const bool want = alwaysShown || touchSeen_;
    if (want != shown) apply(want);
}

void TouchControls::SetAlwaysShown(bool always) {
    alwaysShown = always;
    if (always) engine().store().setInt(kStoreKey, 1);
    else engine().store().deleteKey(kStoreKey);
    apply(alwaysShown || touchSeen_);
}

void TouchControls::apply(bool show) {
    shown = show;
    if (rt::CanvasGroup* g = group.get()) {
        g->alpha = show ? 1.0f : 0.0f;
        g->interactable = show;
        g->blocksRaycasts = show;
    }
}

RT_REGISTER_COMPONENT(TouchControls);
