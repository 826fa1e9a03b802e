#include "enemies/enemy_jumping.hpp"

#include "movement/controller_2d.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/physics/box_collider.hpp"
#include "runtime/math/random.hpp"
#include "services/sound_manager.hpp"

void EnemyJumping::start() {
    Enemy::start();
    direction = moveRightFirst ? rt::Vec2{1, 0} : rt::Vec2{-1, 0};
    startRoutine(JumpCo(), "JumpCo");
}

void EnemyJumping::lateUpdate() {
    if (!controller) return;
    const float dt = time().deltaTime();
    velocity.y -= gravity * dt;
    controller->Move(velocity * dt, false);
    const auto& c = controller->collisions;
    if (c.above || c.below) velocity = {0, 0, velocity.z};
    AnimSetBool("isGrounded", c.below);
}

rt::Routine EnemyJumping::JumpCo() {
    for (;;) {
        AnimSetTrigger("jump");
        // The hop itself is launched by the clip's event.
        while (controller && controller->collisions.below) co_await rt::nextFrame();
        while (controller && !controller->collisions.below) co_await rt::nextFrame();
        co_await rt::waitSeconds(random().range(waitMin, waitMax));
    }
}

void EnemyJumping::AnimJump() {
    if (isDead) return;
    if (controller && (controller->collisions.left || controller->collisions.right)) direction = -direction;
    velocity = {jumpForce.x * direction.x, jumpForce.y, 0};
    SoundManager::PlaySfx(jumpSound);
}

void EnemyJumping::Die() {
    if (isDead) return;
    Enemy::Die();
    stopAllRoutines();
    // The body stays where it fell, but only as a body: with its colliders off the contact
    // damager on it can neither hurt nor bounce the player, and it lies in its death pose.
    rt::BoxCollider::disableAll(gameObject());
    AnimSetTrigger("die");
}

void EnemyJumping::TakeDamage(float damage, rt::Vec2 force, rt::GameObject* instigator, rt::Vec2 hitPosition,
                              BulletFeature bulletType) {
    if (!enabled()) setEnabled(true);
    if (!controller) controller = gameObject().getComponent<Controller2D>();
    Enemy::TakeDamage(damage, force, instigator, hitPosition, bulletType);
}

RT_REGISTER_COMPONENT(EnemyJumping);
