/*
 * Runs a floor switch: StandOnEvent starts a routine that sets state, messages the target object
 * and, for a player, waits for the release. update follows state on its own, sliding the target by
 * movePercent, so a change halfway reverses the slide from where it is.
 */
#include "level_objects/pressure_switch_event.hpp"

#include "contracts/player_character.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/core/log.hpp"
#include "runtime/core/transform.hpp"
#include "runtime/math/mathf.hpp"
#include "runtime/time/time.hpp"
#include "services/sound_manager.hpp"

void PressureSwitchEvent::start() {
    if (!anim) anim = gameObject().getComponent<rt::Animator>();
    if (!target) {
        if (moveTarget)
            log().warning("PressureSwitchEvent on '" + gameObject().path() +
                          "': field 'target' is empty; nothing is slid (field 'moveTarget')");
        return;
    }
    const rt::Vec3 start = target->transform().position();
    // Both ends are offsets from where the target was placed, which itself need not be either end.
    targetA = start + rt::Vec3{localActive.x, localActive.y, 0};
    targetD = start + rt::Vec3{localDisactive.x, localDisactive.y, 0};
    target->transform().setPosition(targetD);
}

void PressureSwitchEvent::update() {
    if (!moveTarget || !target) return;
    const float before = movePercent;
    // The speeds are shares of the way per second: with the defaults 1 and 3, the pressed position
    // is reached in one second and the way back takes a third of one.
    movePercent += (state ? moveSpeedA : -moveSpeedD) * time().deltaTime();
    movePercent = rt::clamp01(movePercent);
    // A door at rest is not written again.
    if (movePercent != before) target->transform().setPosition(rt::Vec3::lerp(targetD, targetA, movePercent));
}

void PressureSwitchEvent::StandOnEvent(rt::GameObject* instigator) {
    // A switch already pressed ignores further calls, so its press messages are not repeated.
    if (state) return;
    presser_ = instigator ? instigator->getComponent<PlayerCharacter>() : nullptr;
    const bool isPlayer = presser_ != nullptr;
    startRoutine(StandOnCo(isPlayer), "StandOnCo");
}

void PressureSwitchEvent::send(const std::string& message) {
    if (targetObject) targetObject->sendMessage(message);
    else log().warning("NEED SET TARGET TO THIS: " + gameObject().name());
}

rt::Routine PressureSwitchEvent::StandOnCo(bool isPlayer) {
    state = true;
    if (anim) anim->setBool("state", true);
    send(eventOnMessage);
    SoundManager::PlaySfx(soundOn);
    // state stays true here, so the switch takes no further press.
    if (!isPlayer) co_return;

    // Released by leaving the ground, wherever the player stands meanwhile.
    while (presser_ && presser_->isGrounded()) co_await rt::nextFrame();
    // Also reached when presser_ no longer refers to a player.
    state = false;
    if (anim) anim->setBool("state", false);
    send(eventOffMessage);
    SoundManager::PlaySfx(soundOff);
}

RT_REGISTER_COMPONENT(PressureSwitchEvent);
