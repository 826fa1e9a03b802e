/*
 * Init hands the launch velocity and gravity scale to the Body; update then ages the arrow, turns
 * it along its velocity and runs the base update. Either collision handler ends the flight through
 * DestroyProjectile, whose stuck_ flag stops update and further hits while its routine halts the
 * body, waits if asked and produces the ending. The object is switched off rather than destroyed,
 * and onEnable resets the flight state for another use.
 */
#include "enemies/arrow_projectile.hpp"

#include <climits>
#include <cmath>

#include "enemies/grenade.hpp"
#include "runtime/core/engine.hpp"
#include "services/sound_manager.hpp"
#include "services/spawn_system_helper.hpp"

void ArrowProjectile::onEnable() {
    Projectile::onEnable();
    stuck_ = false;
    flown_ = 0;
    if (!rig) rig = gameObject().getComponent<rt::Body>();
    // destroyCo leaves the body kinematic, which would keep a reused arrow from flying under
    // gravity.
    if (rig) rig->setKinematic(false);
}

void ArrowProjectile::Init(rt::Vec2 velocityForce, float gravityScale) {
    if (!rig) rig = gameObject().getComponent<rt::Body>();
    if (!rig) {
        log().error("ArrowProjectile on '" + gameObject().path() + "': the object has no Body; the arrow cannot fly");
        return;
    }
    rig->gravityScale = gravityScale;
    rig->velocity = velocityForce;
}

void ArrowProjectile::update() {
    // Stopped in something: it no longer sweeps a path (it would keep meeting what holds it).
    if (stuck_) return;
    flown_ += time().deltaTime();
    // An arrow that times out skips destroyCo, so neither the effect nor the explosion appears.
    if (flown_ >= timeToLive) {
        gameObject().setActive(false);
        return;
    }
    // An arrow points along its flight: nose up on the way up, down on the way down.
    if (rig && rig->velocity.length() > 1e-3f)
        transform().setEulerAngles({0, 0, std::atan2(rig->velocity.y, rig->velocity.x) * 180.0f / 3.14159265f});
    Projectile::update();
}

void ArrowProjectile::OnCollideTakeDamage(const rt::RaycastHit& hit, ICanTakeDamage& victim) {
    if (stuck_) return;
    victim.TakeDamage(INT_MAX, rt::Vec2{}, Owner(), rt::Vec3{hit.point.x, hit.point.y, 0});
    SoundManager::PlaySfx(soundHitEnemy, soundHitEnemyVolume);
    DestroyProjectile(0);
}

void ArrowProjectile::OnCollideOther(const rt::RaycastHit& hit) {
    if (stuck_) return;
    SoundManager::PlaySfx(soundHitNothing, soundHitNothingVolume);
    // The arrow stops at the point it met, not a frame's flight inside.
    transform().setPosition({hit.point.x, hit.point.y, transform().position().z});
    DestroyProjectile(3);
    if (parentToHitObject && hit.gameObject()) transform().setParent(&hit.gameObject()->transform(), true);
}

rt::RoutineHandle ArrowProjectile::DestroyProjectile(float delay) {
    // Set here rather than inside the routine, so the arrow counts as stopped as soon as this call
    // is made.
    stuck_ = true;
    return startRoutine(destroyCo(delay), "DestroyProjectile");
}

rt::Routine ArrowProjectile::destroyCo(float delay) {
    if (rig) {
        rig->velocity = rt::Vec2{};
        rig->setKinematic(true);
    }
    // The delay of 3 from OnCollideOther keeps the arrow stuck for 3 seconds; destroyWhenContact,
    // or the 0 of a damaging hit, goes straight to the ending.
    if (!destroyWhenContact && delay > 0) co_await rt::waitSeconds(delay);
    const rt::Vec3 at = transform().position();
    if (DestroyEffect) SpawnSystemHelper::GetNextObject(DestroyEffect.get(), true, rt::Vec2{at.x, at.y});
    if (_grenade) {
        if (rt::GameObject* blast = engine().instantiate(*_grenade, at))
            if (auto* g = blast->getComponent<Grenade>()) g->Init(0, explosionDamage, explosionRadius, true);
    }
    gameObject().setActive(false);
}

RT_REGISTER_COMPONENT(ArrowProjectile);
