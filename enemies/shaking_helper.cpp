#include "enemies/shaking_helper.hpp"

#include "runtime/core/engine.hpp"
#include "runtime/math/random.hpp"
#include "services/sound_manager.hpp"

void ShakingHelper::start() {
    if (!Target) Target = &gameObject();
    if (playOnStart) DoShake(false);
}

void ShakingHelper::DoShake(bool loop) {
    if (Shaking) return;
    if (!Target) Target = &gameObject();
    isLoop = loop;
    SoundManager::PlaySfx(sound);
    OriginalPos = Target->transform().position();
    OriginalRot = Target->transform().rotation();
    ShakeDecay = shakeDecay;
    ShakeIntensity = shakeIntensity;
    Shaking = true;
}

void ShakingHelper::StopShake() {
    Shaking = false;
    isLoop = false;
}

void ShakingHelper::onDisable() { StopShake(); }

void ShakingHelper::update() {
    if (!Target) return;
    if (ShakeIntensity > 0) {
        rt::Random& r = random();
        rt::Transform& t = Target->transform();
        // Pinned around where the shake began, whatever moved it since.
        t.setPosition(OriginalPos + r.insideUnitSphere() * ShakeIntensity);
        const float w = ShakeIntensity * wide;
        rt::Quat q = OriginalRot;
        q.x += r.range(-w, w);
        q.y += r.range(-w, w);
        q.z += r.range(-w, w);
        q.w += r.range(-w, w);
        t.setRotation(q);
        ShakeIntensity -= ShakeDecay;
        if (ShakeIntensity > 0) return;
        // Run out: the body is put back as it stood, or a shocked enemy would keep a tilt that
        // also breaks its facing test, and drift by the last jitter.
        if (isLoop && Shaking) {
            ShakeIntensity = shakeIntensity;
            return;
        }
        t.setPosition(OriginalPos);
        t.setRotation(OriginalRot);
        Shaking = false;
    } else if (Shaking) {
        if (isLoop) ShakeIntensity = shakeIntensity;
        else Shaking = false;
    }
}

RT_REGISTER_COMPONENT(ShakingHelper);
