/*
 * Turns each hit into a flip of one platform's isStop flag, whatever the damage. awake takes over
 * the platform and gives it the switcher's own state; Toggle then keeps both flags and the
 * animator in step.
 */
#include "level_objects/platform_controller_switcher.hpp"

#include "runtime/core/game_object.hpp"
#include "runtime/core/log.hpp"
#include "services/sound_manager.hpp"

void PlatformControllerSwitcher::awake() {
    if (!anim) anim = gameObject().getComponent<rt::Animator>();
    if (!targetControl) {
        log().warning("PlatformControllerSwitcher on '" + gameObject().path() +
                      "': field 'targetControl' is empty; hits switch nothing");
        return;
    }
    // With this set, the platform's delayed Play returns early instead of clearing isStop.
    targetControl->isManualControl = true;
    targetControl->isStop = isStop;
}

void PlatformControllerSwitcher::TakeDamage(int, rt::Vec2, rt::GameObject*, rt::Vec3) { Toggle(); }

void PlatformControllerSwitcher::Toggle() {
    isStop = !isStop;
    if (targetControl) targetControl->isStop = isStop;
    if (anim) anim->setBool("open", !isStop);
    SoundManager::PlaySfx(sound);
}

RT_REGISTER_COMPONENT(PlatformControllerSwitcher);
