// A simple damageable object (a crate, a barrel): loses the damage it is dealt from its health,
// shows a hurt effect while it lasts and breaks with an effect and a sound when it runs out.
#pragma once
#include <memory>

#include "contracts/ican_take_damage.hpp"
#include "runtime/audio/audio_clip.hpp"
#include "runtime/core/component.hpp"
#include "runtime/reflect/component_class.hpp"

class SmartDamageObject : public rt::Component, public ICanTakeDamage {
public:
    bool canBeHit = true;
    rt::Ref<rt::GameObject> HurtEffect;
    rt::Ref<rt::GameObject> DestroyEffect;
    float health = 50;
    float currentHealth = 0;
    std::shared_ptr<rt::AudioClip> hurtSound;
    std::shared_ptr<rt::AudioClip> deadSound;
    bool isDead = false;

    void awake() override { currentHealth = health; }
    void TakeDamage(int damage, rt::Vec2 force, rt::GameObject* instigator, rt::Vec3 hitPoint) override;

    static void describe(rt::ComponentClass<SmartDamageObject>& c) {
        c.field("canBeHit", &SmartDamageObject::canBeHit)
            .field("HurtEffect", &SmartDamageObject::HurtEffect)
            .field("DestroyEffect", &SmartDamageObject::DestroyEffect)
            .field("health", &SmartDamageObject::health)
            .field("currentHealth", &SmartDamageObject::currentHealth)
            .field("hurtSound", &SmartDamageObject::hurtSound)
            .field("deadSound", &SmartDamageObject::deadSound)
            .field("isDead", &SmartDamageObject::isDead);
        c.op("TakeDamage", &SmartDamageObject::takeDamageByName);
    }

private:
    void HitEvent();
    void Destroy();
    void takeDamageByName(int damage) { TakeDamage(damage, {0, 0}, &gameObject(), {0, 0, 0}); }
};
