// The magnet pickup: taken by the player, it switches the player's magnet on for a while.
#pragma once
#include <memory>

#include "runtime/audio/audio_clip.hpp"
#include "runtime/core/component.hpp"
#include "runtime/reflect/component_class.hpp"

class MagnetItem : public rt::Component {
public:
    float timeUse = 10;
    rt::Ref<rt::GameObject> Effect;
    std::shared_ptr<rt::AudioClip> sound;
    float soundVolume = 0.5f;

    void onTriggerEnter(rt::Collider& other) override;

    static void describe(rt::ComponentClass<MagnetItem>& c) {
        c.field("timeUse", &MagnetItem::timeUse)
            .field("Effect", &MagnetItem::Effect)
            .field("sound", &MagnetItem::sound)
            .field("soundVolume", &MagnetItem::soundVolume);
    }
};
