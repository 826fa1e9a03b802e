#include "level_objects/flame_fire.hpp"

#include "contracts/player_character.hpp"
#include "runtime/time/time.hpp"
#include "runtime/physics/collider.hpp"

void FlameFire::start() {
    if (!anim) anim = gameObject().getComponent<rt::Animator>();
    startRoutine(TimerCo(), "TimerCo");
    started_ = true;
}

void FlameFire::onEnable() {
    // A deactivation ended the last timer with the object's routines; the first one starts
    // with the flame.
    if (!started_) return;
    stopRoutine("TimerCo");
    startRoutine(TimerCo(), "TimerCo");
}

rt::Routine FlameFire::TimerCo() {
    // A jet every fireRate seconds of game time, for as long as the flame is active.
    for (;;) {
        co_await rt::waitSeconds(fireRate);
        Fire();
    }
}

void FlameFire::Fire() {
    if (anim) anim->setTrigger("fire");
    isFiring = true;
}

void FlameFire::onTriggerStay(rt::Collider& other) {
    if (!isFiring) return;
    PlayerCharacter* player = other.gameObject().getComponent<PlayerCharacter>();
    if (!player) return;
    player->TakeDamage(damageToPlayer, kBurnPush, &gameObject(), rt::Vec3{});
    isFiring = false;
}

RT_REGISTER_COMPONENT(FlameFire);
