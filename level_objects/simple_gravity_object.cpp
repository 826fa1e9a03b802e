/*
 * Each frame has two halves that share velocity: update bends it towards speed and adds gravity,
 * then lateUpdate moves the object through the controller and reads back the contacts. Those
 * contacts stop the fall, press what lies below and turn speed round at walls, and the next update
 * takes its grounded state from them.
 */
#include "level_objects/simple_gravity_object.hpp"

#include "level_objects/istand_on_event.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/core/log.hpp"
#include "runtime/core/transform.hpp"
#include "runtime/math/mathf.hpp"
#include "runtime/physics/collider.hpp"
#include "runtime/time/time.hpp"
#include "services/sound_manager.hpp"

namespace {
// Smoothing times of the horizontal speed: quicker on the ground than in the air.
constexpr float kSmoothingGrounded = 0.1f;
constexpr float kSmoothingAirborne = 0.2f;
}  // namespace

void SimpleGravityObject::start() {
    if (!controller) controller = gameObject().getComponent<Controller2D>();
    if (!controller)
        log().error("SimpleGravityObject on '" + gameObject().path() + "': no Controller2D (field 'controller'); " +
                    "the crate does not move");
}

void SimpleGravityObject::update() {
    const bool grounded = controller && controller->collisions.below;
    velocity.x = rt::smoothDamp(velocity.x, speed, velocityXSmoothing, grounded ? kSmoothingGrounded : kSmoothingAirborne,
                                time().deltaTime());
    velocity.y -= gravity * time().deltaTime();
}

void SimpleGravityObject::lateUpdate() {
    if (!controller) return;
    controller->Move(velocity * time().deltaTime(), false);
    const Controller2D::CollisionInfo& col = controller->collisions;
    // Without this reset gravity would keep adding up while the object rests, and it would leave a
    // ledge already falling fast.
    if (col.above || col.below) velocity.y = 0;
    if (col.below) CheckBelow();
    // The sign of speed counts as well, so a wall touched on the trailing side does not turn it
    // round.
    if ((speed < 0 && col.left) || (speed > 0 && col.right)) Flip();
}

void SimpleGravityObject::CheckBelow() {
    if (!controller) return;
    if (rt::Collider* hit = controller->collisions.ClosestHit.collider.get()) StandOn(hit->gameObject(), &gameObject());
}

void SimpleGravityObject::TakeDamage(int, rt::Vec2, rt::GameObject* instigator, rt::Vec3) {
    if (!canBeHit) return;
    const float dir = instigator && instigator->transform().position().x > transform().position().x ? -1.0f : 1.0f;
    AddForce(forceBeHit * dir);
    SoundManager::PlaySfx(soundHit);
}

RT_REGISTER_COMPONENT(SimpleGravityObject);
