#include "movement/controller_2d.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "movement/revealable.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/log/log.hpp"
#include "runtime/core/transform.hpp"
#include "runtime/math/mathf.hpp"
#include "runtime/physics/collider.hpp"
#include "runtime/physics/physics.hpp"

namespace {

constexpr const char* kThroughTag = "Through";
constexpr const char* kHiddenBoxTag = "HiddenBox";
// Seconds during which every one-way platform lets a dropping body through.
constexpr float kFallThroughTime = 0.1f;
// A body standing still still looks this far ahead, so that a wall it rests against (inside
// the skin plus a little) keeps reporting contact.
constexpr float kStillRayLength = 0.075f;

float slopeAngleOf(const rt::RaycastHit& hit) { return rt::Vec2::angle(hit.normal, rt::Vec2::up()); }

float sinDeg(float deg) { return std::sin(deg * rt::kDeg2Rad); }
float cosDeg(float deg) { return std::cos(deg * rt::kDeg2Rad); }
float tanDeg(float deg) { return std::tan(deg * rt::kDeg2Rad); }

// A hidden box is solid once revealed. One tagged "HiddenBox" without a Block (or anything
// else that can be revealed) cannot be, so it stays hidden; the level data is told once.
bool hiddenBoxShown(rt::GameObject& box) {
    if (const IRevealable* hidden = box.getComponent<IRevealable>()) return hidden->isRevealed();
    const std::string message = "object '" + box.path() + "' is tagged \"HiddenBox\" but has no Block component";
    if (!box.engine().log().contains(message)) box.engine().log().warning(message + "; it is treated as hidden");
    return false;
}

}  // namespace

void Controller2D::CollisionInfo::Reset() {
    above = below = false;
    left = right = false;
    hitLeft = nullptr;
    hitRight = nullptr;
    climbingSlope = false;
    descendingSlope = false;
    slopeAngleOld = slopeAngle;
    slopeAngle = 0;
}

void Controller2D::start() {
    RaycastController::start();
    collisions.faceDir = 1;
}

void Controller2D::Move(rt::Vec3 velocity, bool standingOnPlatform) { Move(velocity, rt::Vec2{0, 0}, standingOnPlatform); }

void Controller2D::MoveBy(float x, float y) { Move(rt::Vec3{x, y, 0}, false); }

void Controller2D::Move(rt::Vec3 velocity, rt::Vec2 input, bool standingOnPlatform) {
    UpdateRaycastOrigins();
    // Without a box or physics (a set-up error, logged once) the body moves unhindered.
    const bool cast = canCast();
    collisions.Reset();
    collisions.velocityOld = velocity;
    playerInput = input;

    if (velocity.x != 0) collisions.faceDir = static_cast<int>(rt::sign(velocity.x));

    if (cast) {
        if (HandlePhysic || velocity.y < 0) beginMoveBatch(velocity);
        // Slopes are followed down even when the body ignores everything else (a dead enemy
        // sliding off a hill).
        if (velocity.y < 0) DescendSlope(velocity);
        if (HandlePhysic) {
            HorizontalCollisions(velocity);
            if (velocity.y != 0) VerticalCollisions(velocity);
        }
        endBatch();
    }

    // A body blocked sideways stays where it is rather than closing the gap to the wall.
    if (collisions.left || collisions.right) velocity.x = 0;

    transform().translate(velocity);

    if (standingOnPlatform) collisions.below = true;
}

void Controller2D::beginMoveBatch(rt::Vec3 velocity) {
    // The rays of one move start on the skin-shrunk box and reach out by the displacement plus
    // the skin at most; slope corrections bend the displacement but never lengthen it by more
    // than its other component. The margin only saves full queries: a ray that still leaves
    // the area gets one.
    const float reach = 2 * (std::fabs(velocity.x) + std::fabs(velocity.y)) + kStillRayLength + 2 * skinWidth;
    const rt::Vec2 lo{std::min(raycastOrigins.bottomLeft.x, raycastOrigins.topRight.x),
                      std::min(raycastOrigins.bottomLeft.y, raycastOrigins.topRight.y)};
    const rt::Vec2 hi{std::max(raycastOrigins.bottomLeft.x, raycastOrigins.topRight.x),
                      std::max(raycastOrigins.bottomLeft.y, raycastOrigins.topRight.y)};
    // The descent ray goes down without limit.
    const float bottom = velocity.y < 0 ? -rt::kUnlimited : lo.y - reach;
    rt::LayerMask mask = collisionMask;
    if (horizontalCollide && useSperateHorizontal) mask |= collisionMasHorizontal;
    beginBatch({lo.x - reach, bottom}, {hi.x + reach, hi.y + reach}, mask);
}

void Controller2D::HorizontalCollisions(rt::Vec3& velocity) {
    if (!horizontalCollide) return;
    // Rays go the way the body faces, so a body at rest against a wall keeps touching it.
    const float directionX = static_cast<float>(collisions.faceDir);
    float rayLength = std::fabs(velocity.x) < skinWidth ? kStillRayLength : std::fabs(velocity.x) + skinWidth;
    const rt::LayerMask mask = useSperateHorizontal ? collisionMasHorizontal : collisionMask;

    for (int i = 0; i < horizontalRayCount; ++i) {
        rt::Vec2 origin = directionX == -1 ? raycastOrigins.bottomLeft : raycastOrigins.bottomRight;
        origin.y += horizontalRaySpacing * static_cast<float>(i);
        for (const rt::RaycastHit& hit : castAll(origin, rt::Vec2{directionX, 0}, rayLength, mask)) {
            if (ignored(hit)) continue;
            // Already inside it: a collider the body overlaps must not pin it in place.
            if (hit.distance == 0) continue;
            rt::GameObject& obj = *hit.gameObject();
            if (obj.compareTag(kThroughTag)) continue;
            if (obj.compareTag(kHiddenBoxTag) && !hiddenBoxShown(obj)) continue;

            const float slopeAngle = slopeAngleOf(hit);
            if (i == 0 && slopeAngle <= maxClimbAngle) {
                if (collisions.descendingSlope) {
                    // Going from a descent straight into a climb (a V): climb from the full
                    // displacement, not the one already bent down the other slope.
                    collisions.descendingSlope = false;
                    velocity = collisions.velocityOld;
                }
                float distanceToSlopeStart = 0;
                if (slopeAngle != collisions.slopeAngleOld) {
                    // A new slope ahead: walk flat to its foot, climb only what is left.
                    distanceToSlopeStart = hit.distance - skinWidth;
                    velocity.x -= distanceToSlopeStart * directionX;
                }
                ClimbSlope(velocity, slopeAngle);
                velocity.x += distanceToSlopeStart * directionX;
            }

            if (!collisions.climbingSlope || slopeAngle > maxClimbAngle) {
                velocity.x = (hit.distance - skinWidth) * directionX;
                // The rays still to come only need to find something nearer.
                rayLength = hit.distance;
                if (collisions.climbingSlope) {
                    // Stopped by a wall partway up a slope: rise only as far as the shortened run.
                    velocity.y = tanDeg(collisions.slopeAngle) * std::fabs(velocity.x);
                }
                collisions.left = directionX == -1;
                collisions.right = directionX == 1;
                collisions.hitLeft = directionX == -1 ? &obj : nullptr;
                collisions.hitRight = directionX == 1 ? &obj : nullptr;
                collisions.ClosestHit = hit;
            }
        }
    }
}

void Controller2D::ClimbSlope(rt::Vec3& velocity, float slopeAngle) {
    const float moveDistance = std::fabs(velocity.x);
    const float climbVelocityY = sinDeg(slopeAngle) * moveDistance;
    // A body already rising faster (a jump off the slope) keeps its jump.
    if (velocity.y <= climbVelocityY) {
        velocity.y = climbVelocityY;
        velocity.x = cosDeg(slopeAngle) * moveDistance * rt::sign(velocity.x);
        collisions.below = true;
        collisions.climbingSlope = true;
        collisions.slopeAngle = slopeAngle;
    }
}

void Controller2D::DescendSlope(rt::Vec3& velocity) {
    const float directionX = rt::sign(velocity.x);
    // The trailing corner: the one still over the slope while the front one is already above
    // lower ground.
    const rt::Vec2 origin = directionX == -1 ? raycastOrigins.bottomRight : raycastOrigins.bottomLeft;
    for (const rt::RaycastHit& hit : castAll(origin, rt::Vec2::down(), rt::kUnlimited, collisionMask)) {
        if (ignored(hit)) continue;
        const float slopeAngle = slopeAngleOf(hit);
        if (slopeAngle == 0 || slopeAngle > maxDescendAngle) continue;
        // Only a slope that falls away in the direction of travel, and only when the body is
        // close enough to it to be carried down rather than falling onto it.
        if (rt::sign(hit.normal.x) != directionX) continue;
        if (hit.distance - skinWidth > tanDeg(slopeAngle) * std::fabs(velocity.x)) continue;

        const float moveDistance = std::fabs(velocity.x);
        velocity.x = cosDeg(slopeAngle) * moveDistance * rt::sign(velocity.x);
        velocity.y -= sinDeg(slopeAngle) * moveDistance;
        collisions.slopeAngle = slopeAngle;
        collisions.descendingSlope = true;
        collisions.below = true;
    }
}

void Controller2D::VerticalCollisions(rt::Vec3& velocity) {
    const float directionY = rt::sign(velocity.y);
    float rayLength = std::fabs(velocity.y) + skinWidth;

    for (int i = 0; i < verticalRayCount; ++i) {
        rt::Vec2 origin = directionY == -1 ? raycastOrigins.bottomLeft : raycastOrigins.topLeft;
        // Cast from where the sideways pass has already put the body.
        origin.x += verticalRaySpacing * static_cast<float>(i) + velocity.x;
        for (const rt::RaycastHit& hit : castAll(origin, rt::Vec2{0, directionY}, rayLength, collisionMask)) {
            if (ignored(hit)) continue;
            rt::GameObject& obj = *hit.gameObject();
            if (obj.compareTag(kThroughTag)) {
                // One-way platform: jumped through from below, and never blocks a body that
                // already overlaps it or is dropping through.
                if (directionY == 1) continue;
                if (hit.distance == 0) continue;
                if (collisions.fallingThroughPlatform) continue;
                if (playerInput.y == -1) {
                    collisions.fallingThroughPlatform = true;
                    invoke("ResetFallingThroughPlatform", kFallThroughTime);
                    continue;
                }
            } else if (obj.compareTag(kHiddenBoxTag)) {
                // Not stood on until revealed, but it stops a body jumping into it.
                if (directionY == -1 && !hiddenBoxShown(obj)) continue;
            }

            velocity.y = (hit.distance - skinWidth) * directionY;
            rayLength = hit.distance;
            if (collisions.climbingSlope) {
                // Hit a ceiling while climbing: keep to the slope with the shortened rise.
                velocity.x = velocity.y / tanDeg(collisions.slopeAngle) * rt::sign(velocity.x);
            }
            collisions.below = directionY == -1;
            collisions.above = directionY == 1;
            collisions.ClosestHit = hit;
            collisions.hitBelowObj = nullptr;
            collisions.hitAboveObj = nullptr;
            if (directionY == -1) collisions.hitBelowObj = &obj;
            else collisions.hitAboveObj = &obj;
        }
    }

    if (collisions.climbingSlope) {
        // The slope may change within this step: stop at the foot of the next one, whose angle
        // the next move will climb by.
        const float directionX = rt::sign(velocity.x);
        const float aheadLength = std::fabs(velocity.x) + skinWidth;
        rt::Vec2 origin = directionX == -1 ? raycastOrigins.bottomLeft : raycastOrigins.bottomRight;
        origin.y += velocity.y;
        for (const rt::RaycastHit& hit : castAll(origin, rt::Vec2{directionX, 0}, aheadLength, collisionMask)) {
            if (ignored(hit)) continue;
            const float slopeAngle = slopeAngleOf(hit);
            if (slopeAngle != collisions.slopeAngle) {
                velocity.x = (hit.distance - skinWidth) * directionX;
                collisions.slopeAngle = slopeAngle;
            }
        }
    }
}

bool Controller2D::isGrounedAhead(bool isFacingRight) {
    if (!canCast()) return false;
    const rt::Vec2 origin = isFacingRight ? raycastOrigins.bottomRight : raycastOrigins.bottomLeft;
    for (const rt::RaycastHit& hit : castAll(origin, rt::Vec2::down(), checkGroundAheadLength, collisionMask))
        if (!ignored(hit)) return true;
    return false;
}

void Controller2D::ResetFallingThroughPlatform() { collisions.fallingThroughPlatform = false; }

RT_REGISTER_COMPONENT(Controller2D);
