// A row of bullets laid side by side, centred on where the row is made: they hang still for
// `delay` seconds, then all fall straight down together and burst at the first thing on their
// target layers (members of one row pass through each other).
#pragma once
#include <memory>
#include <vector>

#include "contracts/ican_take_damage.hpp"
#include "runtime/audio/audio_clip.hpp"
#include "runtime/core/component.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/physics/raycast_hit.hpp"
#include "runtime/reflect/component_class.hpp"

class FallingProjectileBulletBullet : public rt::Component, public ICanTakeDamage {
public:
    rt::LayerMask targetLayer = 0;
    float speed = 1;
    rt::Ref<rt::GameObject> ExplosionFX;
    std::shared_ptr<rt::AudioClip> soundExplosion;
    int damageToGive = 100;
    rt::Vec2 direction;
    rt::Ref<rt::GameObject> Owner;
    bool allowMoving = false;

    void Action(rt::Vec2 _direction, float _speed, rt::GameObject* owner);
    // Shot down while falling.
    void TakeDamage(int damage, rt::Vec2 force, rt::GameObject* instigator, rt::Vec3 hitPoint) override;

    void start() override;
    void update() override;
    void onTriggerEnter(rt::Collider& other) override;

    static void describe(rt::ComponentClass<FallingProjectileBulletBullet>& c) {
        c.field("targetLayer", &FallingProjectileBulletBullet::targetLayer)
            .field("speed", &FallingProjectileBulletBullet::speed)
            .field("ExplosionFX", &FallingProjectileBulletBullet::ExplosionFX)
            .field("soundExplosion", &FallingProjectileBulletBullet::soundExplosion)
            .field("damageToGive", &FallingProjectileBulletBullet::damageToGive)
            .field("direction", &FallingProjectileBulletBullet::direction)
            .field("Owner", &FallingProjectileBulletBullet::Owner)
            .field("allowMoving", &FallingProjectileBulletBullet::allowMoving);
    }

private:
    void burst();
};

class FallingProjectileBullet : public rt::Component {
public:
    // Template with a FallingProjectileBulletBullet.
    rt::Ref<rt::GameObject> bullet;
    float speed = 10;
    float delay = 1;
    float space = 1.5f;
    int numberBullet = 4;
    std::vector<rt::Ref<rt::GameObject>> bullets;

    // Must come before the row's start step (right after the copy is made).
    void Init(int _numberBulet, float _delay, float _speed, float _space);
    void Action();

    void start() override;

    static void describe(rt::ComponentClass<FallingProjectileBullet>& c) {
        c.field("bullet", &FallingProjectileBullet::bullet)
            .field("speed", &FallingProjectileBullet::speed)
            .field("delay", &FallingProjectileBullet::delay)
            .field("space", &FallingProjectileBullet::space)
            .field("numberBullet", &FallingProjectileBullet::numberBullet)
            .field("bullets", &FallingProjectileBullet::bullets);
        c.op("Action", &FallingProjectileBullet::Action).op("Init", &FallingProjectileBullet::Init);
    }
};
