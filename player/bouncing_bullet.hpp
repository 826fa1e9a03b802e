// The player's dart: a small body moved by its own Controller2D. It flies sideways, falls,
// bounces on floors a little lower each time until its bounce speed is spent, turns back at
// walls and hurts the first damageable thing it overlaps. It leaves its thrower alone for its
// first 0.2 s, so that it does not hit the hand that threw it.
#pragma once
#include "movement/controller_2d.hpp"
#include "runtime/core/component.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/math/vec.hpp"
#include "runtime/physics/raycast_hit.hpp"
#include "runtime/reflect/component_class.hpp"

class BouncingBullet : public rt::Component {
public:
    // Seconds after the launch from which the dart may hit its thrower.
    static constexpr float kOwnerSafeTime = 0.2f;

    rt::Ref<Controller2D> controller;
    rt::Vec3 velocity;
    // Downward acceleration, a positive number.
    float gravity = 20;
    float moveSpeed = 5;
    // Bounce speed at launch, and the current one.
    float bounceForce = 5;
    float bouncingForce = 5;
    // Bounce speed lost at each floor contact.
    float reduceForcePerImpact = 0.5f;
    // Pooled effects at each bounce and where the dart hits a target.
    rt::Ref<rt::GameObject> bouncingFX;
    rt::Ref<rt::GameObject> destroyFX;
    // Only its x is used.
    rt::Vec2 _direction{1, 0};
    rt::LayerMask damageLayer = 0;
    bool allowHitOwner = false;
    rt::Ref<rt::GameObject> owner;

    // Prepares a pooled dart for flight.
    void Init(rt::Vec2 dir, rt::GameObject* _owner);
    void AllowHitOwner() { allowHitOwner = true; }

    void awake() override;
    void start() override;
    void onDisable() override;
    void lateUpdate() override;

    static void describe(rt::ComponentClass<BouncingBullet>& c) {
        c.field("controller", &BouncingBullet::controller)
            .field("velocity", &BouncingBullet::velocity)
            .field("gravity", &BouncingBullet::gravity)
            .field("moveSpeed", &BouncingBullet::moveSpeed)
            .field("bounceForce", &BouncingBullet::bounceForce)
            .field("bouncingForce", &BouncingBullet::bouncingForce)
            .field("reduceForcePerImpact", &BouncingBullet::reduceForcePerImpact)
            .field("bouncingFX", &BouncingBullet::bouncingFX)
            .field("destroyFX", &BouncingBullet::destroyFX)
            .field("_direction", &BouncingBullet::_direction)
            .field("damageLayer", &BouncingBullet::damageLayer)
            .field("allowHitOwner", &BouncingBullet::allowHitOwner)
            .field("owner", &BouncingBullet::owner);
        c.op("AllowHitOwner", &BouncingBullet::AllowHitOwner);
    }

private:
    // Whether a collider's object is the thrower or a part of it.
    bool isOwner(const rt::GameObject* object) const;
    bool lastBlockIsOwner() const;
    // The bounce effect where the controller last met something.
    void bounceEffect();
    // True when the dart hit something and is gone.
    bool checkTarget();
};
