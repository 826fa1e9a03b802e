// A target that starts or stops one moving platform each time it is hit: the platform is
// then under its control alone (its own start no longer releases it).
#pragma once
#include <memory>

#include "contracts/ican_take_damage.hpp"
#include "level_objects/platform_controller_new.hpp"
#include "runtime/anim/animator.hpp"
#include "runtime/audio/audio_clip.hpp"
#include "runtime/core/component.hpp"
#include "runtime/core/handle.hpp"
#include "runtime/reflect/component_class.hpp"

class PlatformControllerSwitcher : public rt::Component, public ICanTakeDamage {
public:
    std::shared_ptr<rt::AudioClip> sound;
    rt::Ref<PlatformControllerNEW> targetControl;
    bool isStop = true;
    // Boolean "open": the platform runs.
    rt::Ref<rt::Animator> anim;

    void awake() override;
    void TakeDamage(int damage, rt::Vec2 force, rt::GameObject* instigator, rt::Vec3 hitPoint) override;
    // For scripts and level events: the same as any hit.
    void Toggle();

    static void describe(rt::ComponentClass<PlatformControllerSwitcher>& c) {
        c.field("sound", &PlatformControllerSwitcher::sound)
            .field("targetControl", &PlatformControllerSwitcher::targetControl)
            .field("isStop", &PlatformControllerSwitcher::isStop)
            .field("anim", &PlatformControllerSwitcher::anim);
        c.op("Toggle", &PlatformControllerSwitcher::Toggle);
    }
};
