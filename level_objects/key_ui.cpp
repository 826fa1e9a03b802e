/*
 * Translates key events into animator parameters; on enable, "got" is copied from the level's
 * flag, so a badge shown late starts in the right state.
 */
#include "level_objects/key_ui.hpp"

#include "contracts/level_controller.hpp"

rt::Ref<KeyUI> KeyUI::Instance;

void KeyUI::awake() {
    Instance = this;
    if (!anim) anim = gameObject().getComponent<rt::Animator>();
}

void KeyUI::onEnable() {
    const LevelController* level = LevelController::current();
    if (anim && level) anim->setBool("got", level->isHasKey());
}

void KeyUI::Get() {
    if (anim) anim->setBool("get", true);
}

void KeyUI::Used() {
    if (!anim) return;
    anim->setTrigger("use");
    // Both flags drop, whether the key arrived through Get or was already held on enable.
    anim->setBool("get", false);
    anim->setBool("got", false);
}

void KeyUI::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

RT_REGISTER_COMPONENT(KeyUI);
