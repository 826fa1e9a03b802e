// A spring: whoever the level's player is, standing on it sends it up at `pushUp` with its air
// jumps restored. No guard: a player resting on it is pushed every frame until it leaves.
#pragma once
#include <memory>

#include "level_objects/istand_on_event.hpp"
#include "runtime/anim/animator.hpp"
#include "runtime/audio/audio_clip.hpp"
#include "runtime/core/component.hpp"
#include "runtime/reflect/component_class.hpp"

class Spring : public rt::Component, public IStandOnEvent {
public:
    float pushUp = 0;
    std::shared_ptr<rt::AudioClip> soundEffect;
    // Where the editor marks the spring's top; not used in play.
    float centerOffset = 0.2f;
    float soundEffectVolume = 0.5f;
    rt::Ref<rt::Animator> anim;
    // Pushes given, for scripts and tests.
    int pushCount = 0;

    void start() override;
    void StandOnEvent(rt::GameObject* instigator) override;
    void Push();

    static void describe(rt::ComponentClass<Spring>& c) {
        c.field("pushUp", &Spring::pushUp)
            .field("soundEffect", &Spring::soundEffect)
            .field("centerOffset", &Spring::centerOffset)
            .field("soundEffectVolume", &Spring::soundEffectVolume)
            .field("anim", &Spring::anim)
            .field("pushCount", &Spring::pushCount);
        c.op("Push", &Spring::Push);
    }
};
