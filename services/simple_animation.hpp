// A flip-book: shows a list of sprites one after the other at a fixed rate, round and round.
// Copies start at a small random offset so that a row of them does not flicker in step.
#pragma once
#include <memory>
#include <vector>

#include "runtime/core/component.hpp"
#include "runtime/reflect/component_class.hpp"
#include "runtime/render/sprite.hpp"
#include "runtime/render/sprite_renderer.hpp"

class SimpleAnimation : public rt::Component {
public:
    // None: the object's own sprite renderer, fetched at start.
    rt::Ref<rt::SpriteRenderer> ownerSpriteRenderer;
    std::vector<std::shared_ptr<rt::Sprite>> spriters;
    // Seconds each sprite shows.
    float ratePerSprite = 0.1f;
    // The next sprite to show.
    int currentPos = 0;

    void start() override;
    // Shows the next sprite (scheduled by name).
    void Play();

    static void describe(rt::ComponentClass<SimpleAnimation>& c) {
        c.field("ownerSpriteRenderer", &SimpleAnimation::ownerSpriteRenderer)
            .field("spriters", &SimpleAnimation::spriters)
            .field("ratePerSprite", &SimpleAnimation::ratePerSprite)
            .field("currentPos", &SimpleAnimation::currentPos);
        c.op("Play", &SimpleAnimation::Play);
    }
};
