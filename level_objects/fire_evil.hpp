// A fire creature: appears (with a sound while the level plays), drifts along world x the way
// it faces and is gone timeLive seconds later; a shot puts it back where it appeared, where it
// drops its item, and puts it out. It hurts through a contact damager on the same object.
#pragma once
#include <memory>

#include "contracts/ican_take_damage.hpp"
#include "runtime/audio/audio_clip.hpp"
#include "runtime/core/component.hpp"
#include "runtime/math/vec.hpp"
#include "runtime/reflect/component_class.hpp"

class FireEvil : public rt::Component, public ICanTakeDamage {
public:
    float speed = 5;
    float _direction = 1;
    rt::Vec3 old_position;
    std::shared_ptr<rt::AudioClip> showUpSound, deadSound;
    float timeLive = 5;

    void start() override;
    void onEnable() override;
    void update() override;
    void TakeDamage(int damage, rt::Vec2 force, rt::GameObject* instigator, rt::Vec3 hitPoint) override;

    // A hit from a script or a button: no instigator.
    void hitByName(int damage) { TakeDamage(damage, {}, nullptr, {}); }

    static void describe(rt::ComponentClass<FireEvil>& c) {
        c.field("speed", &FireEvil::speed)
            .field("_direction", &FireEvil::_direction)
            .field("old_position", &FireEvil::old_position)
            .field("showUpSound", &FireEvil::showUpSound)
            .field("deadSound", &FireEvil::deadSound)
            .field("timeLive", &FireEvil::timeLive);
        c.op("TakeDamage", &FireEvil::hitByName);
    }
};
