// A level trigger that drops a hanging monster each time the player (tag "Player") walks in.
#pragma once
#include <memory>

#include "runtime/audio/audio_clip.hpp"
#include "runtime/core/component.hpp"
#include "runtime/physics/body.hpp"
#include "runtime/reflect/component_class.hpp"

class DetectMonsterFalling : public rt::Component {
public:
    rt::Ref<rt::Body> monsterIV;
    std::shared_ptr<rt::AudioClip> soundShowUp;

    void onTriggerEnter(rt::Collider& other) override;

    static void describe(rt::ComponentClass<DetectMonsterFalling>& c) {
        c.field("monsterIV", &DetectMonsterFalling::monsterIV).field("soundShowUp", &DetectMonsterFalling::soundShowUp);
    }
};
