// Opens and closes something on a timer (a gate, a trap door) by flipping a bool of its
// animator, with a sound for each way when the player is near enough to hear it.
#pragma once
#include <memory>
#include <string>

#include "runtime/anim/animator.hpp"
#include "runtime/audio/audio_clip.hpp"
#include "runtime/core/component.hpp"
#include "runtime/reflect/component_class.hpp"

class AutoSetBoolAnim : public rt::Component {
public:
    // None: the object's own animator, fetched at start.
    rt::Ref<rt::Animator> anim;
    std::string boolName = "open";
    bool stateOnStart = true;
    float delayOnStart = 1;
    // Seconds between flips.
    float rate = 2;
    std::shared_ptr<rt::AudioClip> soundOpen;
    std::shared_ptr<rt::AudioClip> soundClose;
    // The sounds play only when the player is closer than this (world units).
    float playSoundPlayerInRange = 10;

    void start() override;
    // The state last written.
    bool state() const { return state_; }

    static void describe(rt::ComponentClass<AutoSetBoolAnim>& c) {
        c.field("anim", &AutoSetBoolAnim::anim)
            .field("boolName", &AutoSetBoolAnim::boolName)
            .field("stateOnStart", &AutoSetBoolAnim::stateOnStart)
            .field("delayOnStart", &AutoSetBoolAnim::delayOnStart)
            .field("rate", &AutoSetBoolAnim::rate)
            .field("soundOpen", &AutoSetBoolAnim::soundOpen)
            .field("soundClose", &AutoSetBoolAnim::soundClose)
            .field("playSoundPlayerInRange", &AutoSetBoolAnim::playSoundPlayerInRange);
    }

private:
    rt::Routine flip();
    void write();

    bool state_ = true;
    bool warnedNoAnimator_ = false;
};
