#include "services/auto_set_bool_anim.hpp"

#include "contracts/player_character.hpp"
#include "runtime/core/engine.hpp"
#include "services/sound_manager.hpp"

RT_REGISTER_COMPONENT(AutoSetBoolAnim);

void AutoSetBoolAnim::start() {
    if (!anim) anim = gameObject().getComponent<rt::Animator>();
    // From the first activation only: the routine ends with a deactivation and is not begun again.
    startRoutine(flip(), "flip");
}

void AutoSetBoolAnim::write() {
    if (rt::Animator* a = anim.get()) {
        a->setBool(boolName, state_);
    } else if (!warnedNoAnimator_) {
        warnedNoAnimator_ = true;
        log().warning("AutoSetBoolAnim on '" + gameObject().path() + "': no animator to set '" + boolName +
                      "' on; the timer runs without showing anything");
    }
}

rt::Routine AutoSetBoolAnim::flip() {
    state_ = stateOnStart;
    write();
    co_await rt::waitSeconds(delayOnStart);
    for (;;) {
        co_await rt::waitSeconds(rate);
        state_ = !state_;
        write();
        PlayerCharacter* p = PlayerCharacter::current();
        if (!p) continue;
        const rt::Vec3 a = p->transform().position(), b = transform().position();
        // Distance in the plane of play: the depth only orders the drawing.
        if (rt::Vec2::distance({a.x, a.y}, {b.x, b.y}) < playSoundPlayerInRange)
            SoundManager::PlaySfx(state_ ? soundOpen : soundClose);
    }
}
