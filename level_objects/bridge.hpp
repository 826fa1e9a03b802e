// A bridge plank: stood on, it shakes for `delayFalling` seconds, then drops under gravity with
// its collider off. With AfterTime it is back in place `delayRespawn` seconds after it began to
// fall; with PlayerDead it stays down until the level restores it.
#pragma once
#include <cstdint>
#include <memory>

#include "level_objects/istand_on_event.hpp"
#include "runtime/anim/animator.hpp"
#include "runtime/audio/audio_clip.hpp"
#include "runtime/core/component.hpp"
#include "runtime/core/routine.hpp"
#include "runtime/math/vec.hpp"
#include "runtime/physics/body.hpp"
#include "runtime/physics/box_collider.hpp"
#include "runtime/reflect/component_class.hpp"

class Bridge : public rt::Component, public IStandOnEvent {
public:
    enum class RespawnType : std::int32_t { PlayerDead = 0, AfterTime = 1 };

    RespawnType respawnType = RespawnType::PlayerDead;
    float delayRespawn = 1;
    float delayFalling = 0.5f;
    std::shared_ptr<rt::AudioClip> soundBridge;
    bool isWorking = false;
    rt::Vec3 oriPos;

    void start() override;
    void StandOnEvent(rt::GameObject* instigator) override;
    void Work();
    void RespawnPos();

    static void describe(rt::ComponentClass<Bridge>& c) {
        c.field("respawnType", &Bridge::respawnType)
            .field("delayRespawn", &Bridge::delayRespawn)
            .field("delayFalling", &Bridge::delayFalling)
            .field("soundBridge", &Bridge::soundBridge)
            .field("isWorking", &Bridge::isWorking)
            .field("oriPos", &Bridge::oriPos);
        c.op("Work", &Bridge::Work).op("RespawnPos", &Bridge::RespawnPos);
    }

private:
    rt::Ref<rt::Animator> anim_;
    rt::Ref<rt::Body> body_;
    rt::Ref<rt::BoxCollider> box_;
    rt::Routine Falling(float time);
};

RT_ENUM_NAMES(Bridge::RespawnType, "PlayerDead", "AfterTime");
