// A piece of debris thrown out of a broken box: flung and spun at random, solid after a moment,
// then faded out and removed.
#pragma once
#include "runtime/core/component.hpp"
#include "runtime/math/color.hpp"
#include "runtime/math/vec.hpp"
#include "runtime/physics/body.hpp"
#include "runtime/physics/collider.hpp"
#include "runtime/reflect/component_class.hpp"
#include "runtime/render/sprite_renderer.hpp"

class BlockDestroyEffect : public rt::Component {
public:
    // Ranges of the launch velocity and of the spin.
    rt::Vec2 forceMin;
    rt::Vec2 forceMax;
    float torqueMin = 100;
    float torqueMax = 1000;
    float timeToLive = 2;
    rt::Ref<rt::Body> rig;
    rt::Ref<rt::Collider> col;
    rt::Ref<rt::SpriteRenderer> rend;
    rt::Color color = rt::Color::white();
    float alpha = 1;
    // Seconds before the piece collides.
    float delayToCollision = 0.1f;

    void start() override;
    void update() override;

    static void describe(rt::ComponentClass<BlockDestroyEffect>& c) {
        c.field("forceMin", &BlockDestroyEffect::forceMin)
            .field("forceMax", &BlockDestroyEffect::forceMax)
            .field("torqueMin", &BlockDestroyEffect::torqueMin)
            .field("torqueMax", &BlockDestroyEffect::torqueMax)
            .field("timeToLive", &BlockDestroyEffect::timeToLive)
            .field("rig", &BlockDestroyEffect::rig)
            .field("col", &BlockDestroyEffect::col)
            .field("rend", &BlockDestroyEffect::rend)
            .field("color", &BlockDestroyEffect::color)
            .field("alpha", &BlockDestroyEffect::alpha)
            .field("delayToCollision", &BlockDestroyEffect::delayToCollision);
    }
};
