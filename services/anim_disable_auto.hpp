// A one-shot effect that switches itself off when its animation is over: at each activation it
// takes a random size between two scales (and, optionally, a random sprite) and deactivates its
// object once the named clip has played, so that a pool can hand it out again.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "runtime/anim/animator.hpp"
#include "runtime/core/component.hpp"
#include "runtime/math/vec.hpp"
#include "runtime/reflect/component_class.hpp"
#include "runtime/render/sprite.hpp"
#include "runtime/render/sprite_renderer.hpp"

class AnimDisableAuto : public rt::Component {
public:
    // None: the object's own animator, fetched at activation.
    rt::Ref<rt::Animator> anim;
    std::string clipName = "clipTrigger";
    rt::Vec2 minScale{0.5f, 0.5f};
    rt::Vec2 maxScale{1, 1};
    std::vector<std::shared_ptr<rt::Sprite>> RandomSprite;
    rt::Ref<rt::SpriteRenderer> SpriteRandom;
    // The local scale at creation; its depth is kept by every random size.
    rt::Vec3 oriSize{1, 1, 1};

    void awake() override;
    void onEnable() override;
    // Deactivates the object (scheduled by name when the clip is over).
    void Disable();

    static void describe(rt::ComponentClass<AnimDisableAuto>& c) {
        c.field("anim", &AnimDisableAuto::anim)
            .field("clipName", &AnimDisableAuto::clipName)
            .field("minScale", &AnimDisableAuto::minScale)
            .field("maxScale", &AnimDisableAuto::maxScale)
            .field("RandomSprite", &AnimDisableAuto::RandomSprite)
            .field("SpriteRandom", &AnimDisableAuto::SpriteRandom)
            .field("oriSize", &AnimDisableAuto::oriSize);
        c.op("Disable", &AnimDisableAuto::Disable);
    }
};
