// The speed pickup: taken by the player, it makes the player run faster for a while.
#pragma once
#include <memory>

#include "runtime/audio/audio_clip.hpp"
#include "runtime/core/component.hpp"
#include "runtime/reflect/component_class.hpp"

// Holds settings only: onTriggerEnter hands them to the player and then destroys the object, so no
// timer is kept here.
class SpeedItem : public rt::Component {
public:
    float mulSpeed = 1.5f;
    float time = 10;
    // Optional; spawned with the pickup's position and rotation when it is taken.
    rt::Ref<rt::GameObject> Effect;
    std::shared_ptr<rt::AudioClip> sound;
    bool allowShadowEffect = true;
    // Applies to the pickup sound alone.
    float soundVolume = 0.5f;

    void onTriggerEnter(rt::Collider& other) override;

    static void describe(rt::ComponentClass<SpeedItem>& c) {
        c.field("mulSpeed", &SpeedItem::mulSpeed)
            .field("time", &SpeedItem::time)
            .field("Effect", &SpeedItem::Effect)
            .field("sound", &SpeedItem::sound)
            .field("allowShadowEffect", &SpeedItem::allowShadowEffect)
            .field("soundVolume", &SpeedItem::soundVolume);
    }
};
