/*
 * Moves a bullet one step per frame in one of three ways (homing on a target, searching for one,
 * or flying straight), then runs the base contact sweep last, because that casts the segment just
 * flown. Running out of time, hitting something and being shot down all lead to DestroyProjectile,
 * which only deactivates the object. onEnable therefore has to reset isDestroy, isDetect and the
 * life counter before the object flies again.
 */
#include "enemies/simple_projectile.hpp"

#include <cmath>

#include "camera/camera_play.hpp"
#include "enemies/grenade.hpp"
#include "contracts/player_character.hpp"
#include "runtime/assets/assets.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/physics/physics.hpp"
#include "services/sound_manager.hpp"
#include "services/spawn_system_helper.hpp"

void SimpleProjectile::onEnable() {
    Projectile::onEnable();
    isDestroy = false;
    isDetect = false;
    timeLiveCounter = timeToLive;
}

void SimpleProjectile::update() {
    const float dt = time().deltaTime();
    timeLiveCounter -= dt;
    if (timeLiveCounter <= 0) {
        DestroyProjectile();
        return;
    }
    rt::Transform& t = transform();
    if (isDetect) {
        if (target) {
            const rt::Vec3 from = t.position();
            const rt::Vec3 aim = target->transform().position();
            const rt::Vec2 to{aim.x - from.x, aim.y - from.y};
            const float distance = to.length();
            const float step = Speed * dt;
            // A target within one step is landed on exactly, which prevents overshoot and a
            // division by zero. With Speed 10 and a frame of 0.02 s the step is 0.2, so a target
            // 0.5 away is approached by 0.2 / 0.5, or 40% of the gap.
            const rt::Vec2 moved = distance <= step ? rt::Vec2{aim.x, aim.y} : rt::Vec2{from.x, from.y} + to * (step / distance);
            t.setPosition({moved.x, moved.y, from.z});
            t.setEulerAngles({0, 0, std::atan2(to.y, to.x) * 180.0f / 3.14159265f});
            const rt::Vec2 left{aim.x - moved.x, aim.y - moved.y};
            if (left.length() < kForgetDistance) target = nullptr;
        } else {
            // The locked target is gone: the bullet ends with it.
            if (DestroyEffect) engine().instantiate(*DestroyEffect, t.position());
            gameObject().setActive(false);
            t.setPosition(t.position() + t.right() * (Speed * dt));
        }
    } else if (isUseRadar) {
        // A target found here is chased from the next frame on; this frame still flies along
        // Direction.
        radarSearch();
        const rt::Vec2 v = (Direction + rt::Vec2{InitialVelocity.x, 0}) * (Speed * dt);
        t.setPosition(t.position() + rt::Vec3{v.x, v.y, 0});
    } else {
        t.setPosition(t.position() + t.right() * (Speed * dt));
    }
    Projectile::update();
}

void SimpleProjectile::radarSearch() {
    auto* physics = engine().system<rt::Physics>();
    if (!physics || LayerCollision == 0) return;
    // The centre lies one radius ahead: with radius 3 and Direction (1, 0) the circle covers 0 to
    // 6 units in front. A cast distance of 0 makes it an overlap test, and the first acceptable
    // hit is taken without comparing distances.
    const rt::Vec2 centre = position2D() + Direction * radarRadius;
    const int platform = engine().assets().settings().layer("Platform").value_or(-1);
    for (const rt::RaycastHit& hit : physics->circleCastAll(centre, radarRadius, Direction, 0, LayerCollision)) {
        rt::GameObject* obj = hit.gameObject();
        if (!obj || obj == &gameObject()) continue;
        if (obj->layer() == platform) continue;
        if (auto* other = obj->getComponent<SimpleProjectile>(); other && other->Owner() == Owner()) continue;
        isDetect = true;
        target = obj;
        return;
    }
}

void SimpleProjectile::DestroyProjectile() {
    if (isDestroy) return;
    // Set before the blast, because an explosion can reach this bullet through TakeDamage and
    // would otherwise end it again.
    isDestroy = true;
    const rt::Vec3 at = transform().position();
    if (DestroyEffect) SpawnSystemHelper::GetNextObject(DestroyEffect.get(), true, rt::Vec2{at.x, at.y});
    if (isPower && newBulletEffect) {
        if (rt::GameObject* blast = engine().instantiate(*newBulletEffect, at))
            if (auto* grenade = blast->getComponent<Grenade>()) grenade->DoExplosion();
    }
    gameObject().setActive(false);
}

void SimpleProjectile::OnCollideTakeDamage(const rt::RaycastHit& hit, ICanTakeDamage& victim) {
    // One sweep can report several hits; once the first has ended the bullet, later ones must not
    // be damaged.
    if (isDestroy) return;
    victim.TakeDamage(Damage, rt::Vec2{}, Owner(), rt::Vec3{hit.point.x, hit.point.y, 0});
    const PlayerCharacter* player = PlayerCharacter::current();
    if (player && Owner() == &player->gameObject()) CameraPlay::EarthQuakeShake(0.1f, 60, 1.5f);
    SoundManager::PlaySfx(soundHitEnemy, soundHitEnemyVolume);
    DestroyProjectile();
}

void SimpleProjectile::OnCollideOther(const rt::RaycastHit& /*hit*/) {
    SoundManager::PlaySfx(soundHitNothing, soundHitNothingVolume);
    DestroyProjectile();
}

void SimpleProjectile::TakeDamage(int, rt::Vec2, rt::GameObject*, rt::Vec3) {
    SoundManager::PlaySfx(soundHitNothing, soundHitNothingVolume);
    DestroyProjectile();
}

RT_REGISTER_COMPONENT(SimpleProjectile);
