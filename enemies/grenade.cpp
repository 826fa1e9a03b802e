/*
 * Turns a collision near ground into a timed blast. The collision handler starts one fuse
 * coroutine, which ends in DoExplosion; Init and outside callers can also reach the blast
 * directly, with no ground contact. isBlowingUp keeps a second fuse from starting, and exploded_
 * keeps the blast from repeating.
 */
#include "enemies/grenade.hpp"

#include "contracts/damage_rules.hpp"
#include "contracts/level_controller.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/math/mathf.hpp"
#include "runtime/physics/collider.hpp"
#include "runtime/physics/physics.hpp"
#include "services/sound_manager.hpp"
#include "services/spawn_system_helper.hpp"

namespace {
// Without a current level the mask is 0, and onCollisionEnter then lights no fuse.
rt::LayerMask groundLayer() {
    const LevelController* level = LevelController::current();
    return level ? level->groundLayer : 0;
}
}  // namespace

void Grenade::awake() {
    if (!rig) rig = gameObject().getComponent<rt::Body>();
}

void Grenade::start() {
    if (!anim) anim = gameObject().getComponent<rt::Animator>();
}

void Grenade::Init(float _delayBlowOnGrounded, int _damage, float _radius, bool blowImmediately) {
    delayBlowOnGrounded = _delayBlowOnGrounded;
    makeDamage = _damage;
    radius = _radius;
    // The values must be stored first, because the blast reads makeDamage and radius within this
    // call.
    if (blowImmediately) DoExplosion();
}

void Grenade::onCollisionEnter(const rt::Collision& /*collision*/) {
    if (isBlowingUp || exploded_) return;
    auto* physics = engine().system<rt::Physics>();
    const rt::LayerMask ground = groundLayer();
    if (!physics || ground == 0) return;
    const rt::Vec3 p = transform().position();
    // What was hit is not looked at: touching a wall or a character also lights the fuse if ground
    // lies within reach of the grenade's position.
    if (!physics->overlapCircle({p.x, p.y}, kGroundReach, ground)) return;
    isBlowingUp = true;
    startRoutine(fuseCo(), "fuseCo");
}

rt::Routine Grenade::fuseCo() {
    float counter = 0;
    // A delay of 0 or less skips the loop and explodes without waiting a frame.
    while (counter < delayBlowOnGrounded) {
        const float dt = time().deltaTime();
        // The fuse burns faster as it runs out: the animation speeds up toward three times.
        if (anim) anim->speed = rt::lerp(anim->speed, 3, 2 * dt);
        counter += dt;
        co_await rt::nextFrame();
    }
    DoExplosion();
}

void Grenade::DoExplosion() {
    // A blast goes off once, however many callers ask in the same frame.
    if (exploded_) return;
    // Set before any damage is dealt, so a victim whose reaction calls DoExplosion on this grenade
    // again gets an immediate return.
    exploded_ = true;
    auto* physics = engine().system<rt::Physics>();
    const rt::Vec3 p = transform().position();
    if (physics) {
        // Each collider found is one hit: a target with two colliders in reach is hit twice.
        for (rt::Collider* c : physics->overlapCircleAll({p.x, p.y}, radius, collisionLayer)) {
            if (&c->gameObject() == &gameObject()) continue;
            if (ICanTakeDamage* target = damage::findDamageable(c->gameObject()))
                target->TakeDamage(makeDamage, rt::Vec2{}, &gameObject(), rt::Vec3{});
        }
        for (const rt::Ref<rt::GameObject>& fx : DestroyFX) {
            if (!fx) continue;
            // When the ray meets no ground, the effect appears at the blast itself.
            const auto hit = physics->raycast({p.x, p.y}, {0, -1}, kEffectGroundSearch, groundLayer());
            SpawnSystemHelper::GetNextObject(fx.get(), true, hit ? hit->point : rt::Vec2{p.x, p.y});
        }
    }
    SoundManager::PlaySfx(soundDestroy);
    engine().destroy(&gameObject());
}

RT_REGISTER_COMPONENT(Grenade);
