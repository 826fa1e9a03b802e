// Shakes an object in place: each frame its position jitters inside a ball around where the
// shake began and its rotation wobbles, the jitter dying out by a fixed amount per frame. A
// looping shake starts again each time it dies out (a shocked enemy shakes for as long as the
// shock lasts).
#pragma once
#include <memory>

#include "runtime/audio/audio_clip.hpp"
#include "runtime/core/component.hpp"
#include "runtime/math/quat.hpp"
#include "runtime/math/vec.hpp"
#include "runtime/reflect/component_class.hpp"

class ShakingHelper : public rt::Component {
public:
    bool playOnStart = false;
    std::shared_ptr<rt::AudioClip> sound;
    bool Shaking = false;
    // Intensity lost per frame.
    float shakeDecay = 0.02f;
    // Starting radius of the position jitter.
    float shakeIntensity = 0.2f;
    // Rotation jitter factor.
    float wide = 0.2f;
    float ShakeDecay = 0, ShakeIntensity = 0;
    rt::Vec3 OriginalPos;
    rt::Quat OriginalRot = rt::Quat::identity();
    rt::Ref<rt::GameObject> Target;
    bool isLoop = false;

    void DoShake(bool loop);
    void StopShake();

    void start() override;
    void update() override;
    void onDisable() override;

    static void describe(rt::ComponentClass<ShakingHelper>& c) {
        c.field("playOnStart", &ShakingHelper::playOnStart)
            .field("sound", &ShakingHelper::sound)
            .field("Shaking", &ShakingHelper::Shaking)
            .field("shakeDecay", &ShakingHelper::shakeDecay)
            .field("shakeIntensity", &ShakingHelper::shakeIntensity)
            .field("wide", &ShakingHelper::wide)
            .field("ShakeDecay", &ShakingHelper::ShakeDecay)
            .field("ShakeIntensity", &ShakingHelper::ShakeIntensity)
            .field("OriginalPos", &ShakingHelper::OriginalPos)
            .field("OriginalRot", &ShakingHelper::OriginalRot)
            .field("Target", &ShakingHelper::Target)
            .field("isLoop", &ShakingHelper::isLoop);
        c.op("DoShake", &ShakingHelper::DoShake);
        c.op("StopShake", &ShakingHelper::StopShake);
    }
};
