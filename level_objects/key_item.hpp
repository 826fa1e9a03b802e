// The level's key: taken by the player, it sets the level's key flag (which a gate consumes)
// and vanishes.
#pragma once
#include <memory>

#include "runtime/audio/audio_clip.hpp"
#include "runtime/core/component.hpp"
#include "runtime/reflect/component_class.hpp"

class KeyItem : public rt::Component {
public:
    std::shared_ptr<rt::AudioClip> sound;
    // Made (not pooled) where the key was taken.
    rt::Ref<rt::GameObject> effect;

    void onTriggerEnter(rt::Collider& other) override;

    static void describe(rt::ComponentClass<KeyItem>& c) {
        c.field("sound", &KeyItem::sound).field("effect", &KeyItem::effect);
    }
};
