// A loose crate: falls under its own gravity through its collision controller, keeps rolling at
// `speed` (turning at walls), is knocked away by hits, and presses what it rests on (springs,
// switches, crumbling platforms) as the player does.
#pragma once
#include <memory>

#include "contracts/ican_take_damage.hpp"
#include "movement/controller_2d.hpp"
#include "runtime/audio/audio_clip.hpp"
#include "runtime/core/component.hpp"
#include "runtime/core/handle.hpp"
#include "runtime/math/vec.hpp"
#include "runtime/reflect/component_class.hpp"

class SimpleGravityObject : public rt::Component, public ICanTakeDamage {
public:
    std::shared_ptr<rt::AudioClip> soundHit;
    // The horizontal speed it settles at; its sign is the direction.
    float speed = 0;
    float gravity = 35;
    rt::Vec3 velocity;
    float velocityXSmoothing = 0;
    rt::Ref<Controller2D> controller;
    bool canBeHit = true;
    rt::Vec2 forceBeHit{2, 0};

    void start() override;
    void update() override;
    void lateUpdate() override;

    void CheckBelow();
    void Flip() { speed = -speed; }
    void AddForce(rt::Vec2 force) { velocity = {force.x, force.y, 0}; }
    void TakeDamage(int damage, rt::Vec2 force, rt::GameObject* instigator, rt::Vec3 hitPoint) override;

    static void describe(rt::ComponentClass<SimpleGravityObject>& c) {
        c.field("soundHit", &SimpleGravityObject::soundHit)
            .field("speed", &SimpleGravityObject::speed)
            .field("gravity", &SimpleGravityObject::gravity)
            .field("velocity", &SimpleGravityObject::velocity)
            .field("velocityXSmoothing", &SimpleGravityObject::velocityXSmoothing)
            .field("controller", &SimpleGravityObject::controller)
            .field("canBeHit", &SimpleGravityObject::canBeHit)
            .field("forceBeHit", &SimpleGravityObject::forceBeHit);
        c.op("CheckBelow", &SimpleGravityObject::CheckBelow).op("Flip", &SimpleGravityObject::Flip);
    }
};
