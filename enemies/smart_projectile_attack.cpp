/*
 * Fires an arrow by simulating flights until one comes no nearer to the aim than the one before.
 * Shoot only settles the target and its side and starts checkTargetCo, which searches, turns the
 * barrel, fires a frame later and starts reloadingCo. Shoot clears isAvailable and the end of the
 * reload sets it again, so a second Shoot in between is refused.
 */
#include "enemies/smart_projectile_attack.hpp"

#include <algorithm>

#include "enemies/arrow_projectile.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/physics/physics.hpp"
#include "services/sound_manager.hpp"
#include "services/ulti_helper.hpp"

namespace {
constexpr float kFar = 2147483648.0f;
// Bounds on one search, so that tuning that can never come nearer (no gravity, a step of 0)
// cannot hang the frame: samples of one trial, and trials.
constexpr int kMaxSamples = 20000;
constexpr int kMaxTrials = 2000;
}  // namespace

// With FixedAngle the speed starts at 1 and grows by stepForceCheck: at a step of 0.5, if 9 passes
// nearest and 9.5 farther away, 9.5 is returned.
SmartProjectileAttack::Aim SmartProjectileAttack::search(ShootingType type, rt::Vec2 from, rt::Vec2 aim,
                                                         bool targetRight, float fixedAngle, float force,
                                                         float stepForceCheck, float stepAngleCheck, float stepCheck,
                                                         float gravityScale, World world) {
    Aim out;
    out.angle = type == ShootingType::FixedForce ? UltiHelper::Vector2ToAngle(aim - from) : fixedAngle;
    out.force = type == ShootingType::FixedForce ? force : 1;
    const float dt = world.physicsStep * stepCheck;
    const float g = world.gravityY * gravityScale;
    float bestPrevious = kFar;
    for (out.trials = 1; out.trials <= kMaxTrials; ++out.trials) {
        float closest = kFar;
        rt::Vec2 previous = from;
        const rt::Vec2 v = UltiHelper::AngleToVector2(out.angle) * out.force;
        for (int i = 0; i < kMaxSamples; ++i) {
            const float t = dt * static_cast<float>(i);
            rt::Vec2 point = from + v * t;
            point.y += 0.5f * g * t * t;
            closest = std::min(closest, (aim - point).length());
            const bool falling = point.y < previous.y;
            previous = point;
            // A rising shot can still be below the aim, so the flight ends only once it is both
            // descending and below.
            if (falling && point.y < aim.y) break;
        }
        // Equal counts as no nearer: an aim at the start point gives 0 twice and ends the search
        // in trial 2.
        if (!(closest < bestPrevious)) break;
        bestPrevious = closest;
        if (type == ShootingType::FixedForce) {
            // Both signs turn toward straight up: 20 becomes 21 for a target on the right, 160
            // becomes 159 on the left.
            out.angle += targetRight ? stepAngleCheck : -stepAngleCheck;
        } else {
            out.force += stepForceCheck;
        }
    }
    return out;
}

void SmartProjectileAttack::start() {
    if (!anim) anim = gameObject().getComponent<rt::Animator>();
}

bool SmartProjectileAttack::Shoot(rt::GameObject* targetPosition) {
    if (!isAvailable) return false;
    // The detected target's point is copied now, so its later movement does not change this shot;
    // a fixed target is read again in checkTargetCo.
    if (shootingTarget == ShootingTarget::DetectedTarget && targetPosition) {
        forceManualShoot = true;
        const rt::Vec3 p = targetPosition->transform().position();
        forceManualShootPoint = {p.x, p.y};
    } else {
        forceManualShoot = false;
    }
    float aimX = forceManualShootPoint.x;
    if (!forceManualShoot) {
        if (!fixedTarget) {
            log().warning("SmartProjectileAttack on '" + gameObject().path() + "', field 'fixedTarget': none; it does not shoot");
            return false;
        }
        aimX = fixedTarget->transform().position().x;
    }
    isTargetRight = aimX > transform().position().x;
    startRoutine(checkTargetCo(), "CheckTarget");
    isAvailable = false;
    return true;
}

rt::Routine SmartProjectileAttack::checkTargetCo() {
    co_await rt::nextFrame();
    const rt::Vec3 f = (firePoint ? firePoint->transform() : transform()).position();
    const rt::Vec2 from{f.x, f.y};
    rt::Vec2 aim = forceManualShootPoint;
    if (!forceManualShoot && fixedTarget) {
        const rt::Vec3 t = fixedTarget->transform().position();
        aim = {t.x, t.y};
    }
    World world;
    world.physicsStep = static_cast<float>(time().step());
    if (auto* physics = engine().system<rt::Physics>()) world.gravityY = physics->gravity().y;
    const Aim chosen = search(shootingType, from, aim, isTargetRight, fixedAngle, force, stepForceCheck,
                              stepAngleCheck, stepCheck, gravityScale, world);
    // Overwriting the tuning does not affect the next search: FixedAngle starts again from 1, and
    // FixedForce gets its own value back.
    force = chosen.force;
    if (cannonBody) cannonBody->transform().setEulerAngles({0, 0, chosen.angle});
    co_await rt::nextFrame();

    if (anim) anim->setTrigger("fire");
    if (arrow) {
        if (rt::GameObject* shot = engine().instantiate(*arrow, rt::Vec3{from.x, from.y, 0})) {
            const rt::Vec2 velocity = UltiHelper::AngleToVector2(chosen.angle) * chosen.force;
            if (auto* a = shot->getComponent<ArrowProjectile>()) {
                a->Initialize(&gameObject(), velocity.normalized(), {}, false, false, -1, -1);
                // The arrow gets the gravity scale the search used, so that its flight can match
                // the simulated one.
                a->Init(velocity, gravityScale);
            }
        }
    }
    SoundManager::PlaySfx(soundShoot, soundShootVolume);
    if (startFX && headPos) engine().instantiate(*startFX, headPos->transform().position());
    // Reloading starts even when no arrow was made; otherwise isAvailable would stay false.
    startRoutine(reloadingCo(), "ReloadingCo");
}

// With a shootRate of 1, idle is triggered about 1 s after the shot and the next shot is allowed
// about 0.2 s later; a shootRate of 0 still takes about 0.3 s.
rt::Routine SmartProjectileAttack::reloadingCo() {
    isAvailable = false;
    lastShoot = static_cast<float>(time().time());
    co_await rt::waitSeconds(0.1f);
    while (time().time() < lastShoot + shootRate) co_await rt::nextFrame();
    if (anim) anim->setTrigger("idle");
    co_await rt::waitSeconds(0.2f);
    isAvailable = true;
}

RT_REGISTER_COMPONENT(SmartProjectileAttack);
