// A flag that ends the level at once when the player touches it (the finish flow rather than the
// door's win window): it works once, then takes itself off.
#pragma once
#include <memory>

#include "runtime/audio/audio_clip.hpp"
#include "runtime/core/component.hpp"
#include "runtime/reflect/component_class.hpp"

class GameFinishFlag : public rt::Component {
public:
    std::shared_ptr<rt::AudioClip> sound;

    void onTriggerEnter(rt::Collider& other) override;

    static void describe(rt::ComponentClass<GameFinishFlag>& c) { c.field("sound", &GameFinishFlag::sound); }
};
