// A creature that pops up and down by its animation and dies from any hit, dropping what its
// item dropper holds.
#pragma once
#include <memory>

#include "contracts/ican_take_damage.hpp"
#include "runtime/audio/audio_clip.hpp"
#include "runtime/core/component.hpp"
#include "runtime/reflect/component_class.hpp"

class MonsterUpDown : public rt::Component, public ICanTakeDamage {
public:
    rt::Ref<rt::GameObject> destroyFX;
    std::shared_ptr<rt::AudioClip> deadSound;

    void TakeDamage(int damage, rt::Vec2 force, rt::GameObject* instigator, rt::Vec3 hitPoint) override;

    static void describe(rt::ComponentClass<MonsterUpDown>& c) {
        c.field("destroyFX", &MonsterUpDown::destroyFX).field("deadSound", &MonsterUpDown::deadSound);
        c.op("TakeDamage", &MonsterUpDown::takeDamageByName);
    }

private:
    void takeDamageByName(int damage) { TakeDamage(damage, {0, 0}, &gameObject(), {0, 0, 0}); }
};
