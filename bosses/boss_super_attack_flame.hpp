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
#include "services/effect_type.hpp"

namespace rt {
class BoxCollider;
class ParticleSystem;
}  // namespace rt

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

    static void describe(rt::ComponentClass<Boss_SuperAttackFlame>& c);
};
