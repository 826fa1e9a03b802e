// A stone thrown by the first boss: with isUseRadar it homes on the player (without turning)
// until it passes within 0.1 of it, then flies on along its direction; without it, it flies
// straight from the start. A hit destroys it with an effect and a sound.
#pragma once
#include <memory>

#include "contracts/ican_take_damage.hpp"
#include "runtime/audio/audio_clip.hpp"
#include "runtime/core/component.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/math/vec.hpp"
#include "runtime/reflect/component_class.hpp"

class PlayerCharacter;

class ChasingStone : public rt::Component, public ICanTakeDamage {
public:
    // Homing ends this near the player.
    static constexpr float kReachedPlayer = 0.1f;
    static constexpr float kDestroyVolume = 0.7f;

    rt::Ref<PlayerCharacter> player;
    float speedMin = 2, speedMax = 3;
    float speed = 0;
    rt::Vec2 direction;
    rt::Ref<rt::GameObject> ExplosionFx;
    std::shared_ptr<rt::AudioClip> destroySound;
    bool isUseRadar = false;
    bool isChasingPlayer = true;

    void Init(float YOffset, float XOffset, bool _isUseRadar);
    void TakeDamage(int damage, rt::Vec2 force, rt::GameObject* instigator, rt::Vec3 hitPoint) override;
    void start() override;
    void update() override;

    // A hit from a script or a button: no instigator.
    void hitByName(int damage) { TakeDamage(damage, {}, nullptr, {}); }

    static void describe(rt::ComponentClass<ChasingStone>& c);
};
