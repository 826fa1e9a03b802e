/*
 * The spawner times its shots by the game clock and hands each new copy its goal and speed through
 * Initalize. The shot then steps toward the goal's current position every frame, and both arrival
 * and a permitted hit finish through end().
 */
#include "enemies/pathed_projectile.hpp"

#include "contracts/level_controller.hpp"
#include "runtime/core/engine.hpp"
#include "services/sound_manager.hpp"

namespace {
// Squared to spare a root: a shot within 0.1 units of the goal has arrived.
constexpr float kArrivedSquared = 0.01f;
}  // namespace

void PathedProjectile::Initalize(rt::GameObject* destination, float speed) {
    _destination = destination;
    _speed = speed;
}

void PathedProjectile::update() {
    if (!_destination) return;
    const rt::Vec3 at = transform().position();
    const rt::Vec3 to = _destination->transform().position();
    const rt::Vec3 d = to - at;
    const float distance = d.length();
    const float step = _speed * time().deltaTime();
    // A step that would reach or pass the goal lands exactly on it: with 0.3 left and a step of
    // 0.5 the shot snaps there, while with 2 left it covers a quarter of the way.
    transform().setPosition(distance <= step ? to : at + d * (step / distance));
    const rt::Vec3 left = to - transform().position();
    if (left.x * left.x + left.y * left.y + left.z * left.z <= kArrivedSquared) end();
}

void PathedProjectile::end() {
    if (DestroyEffect) engine().instantiate(*DestroyEffect, transform().position());
    engine().destroy(&gameObject());
}

void PathedProjectile::TakeDamage(int, rt::Vec2, rt::GameObject*, rt::Vec3) {
    if (!canBeKill) return;
    end();
    SoundManager::PlaySfx(soundDestroy, soundDestroyVolume);
}

// Counting from the start makes the first shot wait a full fireRate.
void PathedProjectileSpawner::start() { nextFireRate = static_cast<float>(time().time()); }

void PathedProjectileSpawner::update() {
    const LevelController* level = LevelController::current();
    // Leaving early does not move nextFireRate, so a shot that came due meanwhile is fired on the
    // first update back in play.
    if (!level || level->State != LevelController::GameState::Playing) return;
    const float now = static_cast<float>(time().time());
    if (now < nextFireRate + fireRate) return;
    nextFireRate = now;
    if (!Projectile) return;
    const rt::Vec3 at = transform().position();
    if (rt::GameObject* shot = engine().instantiate(*Projectile, at, rt::Quat{}))
        if (auto* p = shot->getComponent<PathedProjectile>()) p->Initalize(Destination.get(), speed);
    if (SpawnEffect) engine().instantiate(*SpawnEffect, at);
    SoundManager::PlaySfx(spawnSound, spawnSoundVolume);
}

RT_REGISTER_COMPONENT(PathedProjectile);
RT_REGISTER_COMPONENT(PathedProjectileSpawner);
