/*
 * Standing on the plank runs Work, which locks it through isWorking and starts the Falling
 * routine. That routine releases the body and, for AfterTime, schedules RespawnPos, which puts the
 * plank back and unlocks it.
 */
#include "level_objects/bridge.hpp"

#include "runtime/core/game_object.hpp"
#include "runtime/core/log.hpp"
#include "runtime/core/transform.hpp"
#include "services/sound_manager.hpp"

void Bridge::start() {
    oriPos = transform().position();
    anim_ = gameObject().getComponent<rt::Animator>();
    body_ = gameObject().getComponent<rt::Body>();
    box_ = gameObject().getComponent<rt::BoxCollider>();
    if (!body_)
        log().warning("Bridge on '" + gameObject().path() + "': no Body; the plank cannot fall, it only lets go");
}

void Bridge::StandOnEvent(rt::GameObject*) { Work(); }

void Bridge::Work() {
    if (isWorking) return;
    isWorking = true;
    SoundManager::PlaySfx(soundBridge);
    if (anim_) anim_->setTrigger("Shake");
    startRoutine(Falling(delayFalling), "Falling");
}

rt::Routine Bridge::Falling(float time) {
    co_await rt::waitSeconds(time);
    if (body_) body_->setKinematic(false);
    if (box_) box_->setEnabled(false);
    // With the default delays the plank is back 1.5 seconds after contact: 0.5 shaking, 1 falling.
    // Otherwise isWorking stays set until RespawnPos is called.
    if (respawnType == RespawnType::AfterTime) invoke("RespawnPos", delayRespawn);
}

void Bridge::RespawnPos() {
    transform().setPosition(oriPos);
    transform().setRotation(rt::Quat::identity());
    if (box_) box_->setEnabled(true);
    if (body_) {
        body_->setKinematic(true);
        // Drops the speed gained in the fall, so the next one starts from rest.
        body_->velocity = {};
        body_->angularVelocity = 0;
    }
    isWorking = false;
}

RT_REGISTER_COMPONENT(Bridge);
