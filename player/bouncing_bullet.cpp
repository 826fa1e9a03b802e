/*
 * Flies a pooled dart: Init arms it with a direction, an owner and the full bounce speed, and
 * lateUpdate then moves it through its controller once a frame. The contacts of that move decide
 * the rest: a damageable target ends the flight first, then a floor spends bounce speed, then a
 * wall reverses the direction. Until AllowHitOwner runs, the owner is spared both by the overlap
 * test and by the bounces.
 */
#include "player/bouncing_bullet.hpp"

#include "contracts/damage_rules.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/physics/box_collider.hpp"
#include "runtime/physics/physics.hpp"
#include "services/spawn_system_helper.hpp"

namespace {
// The target box is a little smaller than the dart, so that a graze does not count.
constexpr float kTargetBoxShare = 0.9f;
}  // namespace

void BouncingBullet::awake() {
    if (!controller) controller = gameObject().getComponent<Controller2D>();
}

void BouncingBullet::start() {
    if (!controller) controller = gameObject().getComponent<Controller2D>();
    if (!controller)
        log().error("BouncingBullet on '" + gameObject().path() + "': the object has no Controller2D; the dart cannot fly");
}

void BouncingBullet::Init(rt::Vec2 dir, rt::GameObject* _owner) {
    velocity = rt::Vec3{};
    allowHitOwner = false;
    bouncingForce = bounceForce;
    _direction = dir;
    owner = _owner;
    // A call still waiting from an earlier Init would end the new owner's protection too soon.
    cancelInvoke("AllowHitOwner");
    invoke("AllowHitOwner", kOwnerSafeTime);
}

// A pooled dart taken over again starts with no call left from its last flight.
void BouncingBullet::onDisable() { cancelInvoke(); }

bool BouncingBullet::isOwner(const rt::GameObject* object) const {
    // With no owner set the answer is false, so nobody is spared.
    if (!object || !owner) return false;
    return object == owner.get() || object->transform().isChildOf(owner->transform());
}

bool BouncingBullet::lastBlockIsOwner() const {
    return !allowHitOwner && isOwner(controller->collisions.ClosestHit.gameObject());
}

void BouncingBullet::bounceEffect() {
    if (!bouncingFX) return;
    SpawnSystemHelper::GetNextObject(bouncingFX.get(), true, controller->collisions.ClosestHit.point);
}

bool BouncingBullet::checkTarget() {
    auto* physics = engine().system<rt::Physics>();
    auto* box = gameObject().getComponent<rt::BoxCollider>();
    if (!physics || !box || damageLayer == 0) return false;
    const rt::Bounds b = box->bounds();
    const rt::Vec2 centre{b.center.x, b.center.y};
    // Extents are half sizes: a box 1 wide has 0.5, and 0.5 * 2 * 0.9 tests a width of 0.9.
    const rt::Vec2 size{b.extents.x * 2 * kTargetBoxShare, b.extents.y * 2 * kTargetBoxShare};
    // Only the first overlap counts; the dart's own colliders are not targets.
    rt::Collider* first = nullptr;
    for (rt::Collider* c : physics->overlapBoxAll(centre, size, 0, damageLayer)) {
        if (&c->gameObject() == &gameObject() || c->gameObject().transform().isChildOf(transform())) continue;
        first = c;
        break;
    }
    if (!first) return false;
    // Later overlaps are not tried, so a spared owner or an undamageable object at the head of the
    // list means no hit this frame.
    if (!allowHitOwner && isOwner(&first->gameObject())) return false;
    ICanTakeDamage* target = damage::findDamageable(first->gameObject());
    if (!target) return false;
    const rt::Vec2 p = controller->collisions.ClosestHit.point;
    target->TakeDamage(1, rt::Vec2{}, &gameObject(), rt::Vec3{p.x, p.y, 0});
    gameObject().setActive(false);
    if (destroyFX) {
        const rt::Vec3 at = transform().position();
        SpawnSystemHelper::GetNextObject(destroyFX.get(), true, rt::Vec2{at.x, at.y});
    }
    return true;
}

void BouncingBullet::lateUpdate() {
    if (!controller) return;
    const float dt = time().deltaTime();
    velocity.x = _direction.x * moveSpeed;
    velocity.y -= gravity * dt;
    controller->Move(velocity * dt, false);
    if (controller->collisions.above) velocity.y = 0;

    // Tested before the bounces: a dart that hits its target while touching a floor is gone
    // without a bounce or its effect.
    if (checkTarget()) return;

    if (controller->collisions.below) {
        if (lastBlockIsOwner()) return;
        // At the defaults 5 becomes 4.5 at the first contact and 0 at the tenth, where the dart is
        // switched off instead of bouncing.
        bouncingForce -= reduceForcePerImpact;
        if (bouncingForce <= 0) {
            gameObject().setActive(false);
            return;
        }
        velocity.y = bouncingForce;
        bounceEffect();
    }
    if (controller->collisions.left || controller->collisions.right) {
        if (lastBlockIsOwner()) return;
        _direction.x = -_direction.x;
        bounceEffect();
    }
}

RT_REGISTER_COMPONENT(BouncingBullet);
