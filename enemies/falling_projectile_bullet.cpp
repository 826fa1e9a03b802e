/*
 * Lays out a row of bullets, holds them still for a delay, then releases them downwards together.
 * The spawner creates the row in start and later calls Action on each bullet, passing the speed
 * and itself as Owner. Until that call allowMoving is false, and a bullet neither moves, hits nor
 * bursts. Afterwards it flies until a collider on targetLayer or damage taken bursts it.
 */
#include "enemies/falling_projectile_bullet.hpp"

#include <cmath>

#include "contracts/damage_rules.hpp"
#include "contracts/player_character.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/physics/collider.hpp"
#include "services/sound_manager.hpp"

// Count, spacing and delay are read once in start, so call this before it; speed is read only at
// the release.
void FallingProjectileBullet::Init(int _numberBulet, float _delay, float _speed, float _space) {
    numberBullet = _numberBulet;
    delay = _delay;
    speed = _speed;
    space = _space;
}

void FallingProjectileBullet::start() {
    rt::Transform& t = transform();
    // Centres the row on the spawner: 3 bullets with a space of 2 shift it back by 2, so an
    // unrotated row stands at -2, 0 and 2.
    const float shift = 0.5f * space * static_cast<float>(numberBullet - 1);
    if (numberBullet > 1) t.setPosition(t.position() - t.right() * shift);
    bullets.clear();
    if (bullet) {
        for (int i = 0; i < numberBullet; ++i) {
            const rt::Vec3 at = t.position() + rt::Vec3{space * static_cast<float>(i), 0, 0};
            bullets.push_back(engine().instantiate(*bullet, at, rt::Quat{}));
        }
    }
    invoke("Action", delay);
}

void FallingProjectileBullet::Action() {
    for (const rt::Ref<rt::GameObject>& b : bullets) {
        if (!b) continue;
        if (auto* fb = b->getComponent<FallingProjectileBulletBullet>()) fb->Action({0, -1}, speed, &gameObject());
    }
}

// Clears the flag, so a release that came before this would be undone.
void FallingProjectileBulletBullet::start() { allowMoving = false; }

void FallingProjectileBulletBullet::Action(rt::Vec2 _direction, float _speed, rt::GameObject* owner) {
    direction = _direction;
    speed = _speed;
    Owner = owner;
    allowMoving = true;
    // update moves along the right axis and never reads direction, so this turn is what steers the
    // bullet: {0, -1} gives -90 degrees, straight down.
    transform().setEulerAngles({0, 0, std::atan2(_direction.y, _direction.x) * 180.0f / 3.14159265f});
}

void FallingProjectileBulletBullet::update() {
    if (!allowMoving) return;
    transform().setPosition(transform().position() + transform().right() * (speed * time().deltaTime()));
}

void FallingProjectileBulletBullet::onTriggerEnter(rt::Collider& other) {
    if (!allowMoving) return;
    rt::GameObject& obj = other.gameObject();
    if (!damage::layerInMask(obj.layer(), targetLayer)) return;
    if (Owner) {
        // Bullets of the same spawner pass through each other instead of bursting.
        if (auto* mate = obj.getComponent<FallingProjectileBulletBullet>(); mate && mate->Owner.get() == Owner.get()) return;
    }
    SoundManager::PlaySfx(soundExplosion);
    if (ICanTakeDamage* target = damage::findDamageable(obj)) {
        // The current player is passed as the instigator, not Owner; it is null when there is
        // none.
        PlayerCharacter* levelPlayer = PlayerCharacter::current();
        rt::GameObject* player = levelPlayer ? &levelPlayer->gameObject() : nullptr;
        target->TakeDamage(damageToGive, rt::Vec2{}, player, rt::Vec3{});
    }
    burst();
}

void FallingProjectileBulletBullet::TakeDamage(int, rt::Vec2, rt::GameObject*, rt::Vec3) {
    if (allowMoving) burst();
}

void FallingProjectileBulletBullet::burst() {
    if (ExplosionFX) engine().instantiate(*ExplosionFX, transform().position());
    engine().destroy(&gameObject());
    // Both callers test this flag, so another contact or hit arriving before the object is gone
    // can't set off a second explosion.
    allowMoving = false;
}

RT_REGISTER_COMPONENT(FallingProjectileBullet);
RT_REGISTER_COMPONENT(FallingProjectileBulletBullet);
