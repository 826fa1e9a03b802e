/*
 * Subtracts hits from currentHealth and breaks the object once it reaches zero, so a hit of 50 on
 * 50 health already breaks it.
 */
#include "enemies/smart_damage_object.hpp"

#include "runtime/core/engine.hpp"
#include "services/sound_manager.hpp"

void SmartDamageObject::TakeDamage(int damage, rt::Vec2, rt::GameObject*, rt::Vec3) {
    if (!enabled() || isDead || !canBeHit) return;
    currentHealth -= static_cast<float>(damage);
    if (currentHealth > 0) {
        HitEvent();
    } else {
        // Set before Destroy, so that a further hit on the same object is turned away at the top
        // of TakeDamage.
        isDead = true;
        Destroy();
    }
}

void SmartDamageObject::HitEvent() {
    SoundManager::PlaySfx(hurtSound);
    if (HurtEffect) engine().instantiate(*HurtEffect, transform().position(), transform().rotation());
}

void SmartDamageObject::Destroy() {
    SoundManager::PlaySfx(deadSound);
    if (DestroyEffect) engine().instantiate(*DestroyEffect, transform().position(), transform().rotation());
    engine().destroy(&gameObject());
}

RT_REGISTER_COMPONENT(SmartDamageObject);
