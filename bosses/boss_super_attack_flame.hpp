// The flame pillar of the first boss's super attack: made under the player, it shows its
// warning, ignites after `timeOn` seconds, burns for `timeOff` seconds, and hurts the player at
// most once.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/audio/audio_clip.hpp"
#include "runtime/core/component.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/physics/raycast_hit.hpp"
#include "runtime/reflect/component_class.hpp"

namespace rt {
class BoxCollider;
class ParticleSystem;
}  // namespace rt

enum class EffectType : std::int32_t { Effect1 = 0, Effect2 = 1, Effect3 = 2 };
RT_ENUM_NAMES(EffectType, "Effect1", "Effect2", "Effect3");

class Boss_SuperAttackFlame : public rt::Component {
public:
    rt::LayerMask layerGround = 0;
    float timeOn = 1;
    float timeOff = 1.5f;
    int damage = 20;
    rt::Ref<rt::ParticleSystem> beginParticSys;
    EffectType effectChoose = EffectType::Effect1;
    std::vector<rt::Ref<rt::ParticleSystem>> FX1, FX2, FX3;
    std::vector<rt::Ref<rt::ParticleSystem>> ParticlsSys;
    bool hitPlayer = false;
    rt::Ref<rt::BoxCollider> box2D;
    std::shared_ptr<rt::AudioClip> sound;

    void TurnOn();
    void TurnOff();

    void start() override;
    void onTriggerEnter(rt::Collider& other) override;

    static void describe(rt::ComponentClass<Boss_SuperAttackFlame>& c) {
        c.field("layerGround", &Boss_SuperAttackFlame::layerGround)
            .field("timeOn", &Boss_SuperAttackFlame::timeOn)
            .field("timeOff", &Boss_SuperAttackFlame::timeOff)
            .field("damage", &Boss_SuperAttackFlame::damage)
            .field("beginParticSys", &Boss_SuperAttackFlame::beginParticSys)
            .field("effectChoose", &Boss_SuperAttackFlame::effectChoose)
            .field("FX1", &Boss_SuperAttackFlame::FX1)
            .field("FX2", &Boss_SuperAttackFlame::FX2)
            .field("FX3", &Boss_SuperAttackFlame::FX3)
            .field("ParticlsSys", &Boss_SuperAttackFlame::ParticlsSys)
            .field("hitPlayer", &Boss_SuperAttackFlame::hitPlayer)
            .field("box2D", &Boss_SuperAttackFlame::box2D)
            .field("sound", &Boss_SuperAttackFlame::sound);
        c.op("TurnOn", &Boss_SuperAttackFlame::TurnOn).op("TurnOff", &Boss_SuperAttackFlame::TurnOff);
    }
};
