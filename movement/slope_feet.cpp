#include "movement/slope_feet.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/core/engine.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/math/mathf.hpp"
#include "runtime/physics/collider.hpp"
#include "runtime/physics/physics.hpp"

void SlopeFeet::awake() {
    if (!controller) controller = gameObject().getComponent<Controller2D>();
    if (!spriteRenderer) spriteRenderer = gameObject().getComponent<rt::SpriteRenderer>();
}

namespace {

float slopeAngleOf(const rt::RaycastHit& hit) { return rt::Vec2::angle(hit.normal, rt::Vec2::up()); }

// Below this a surface counts as flat (rounding in the normals of merged colliders).
constexpr float kFlatAngle = 0.5f;

}  // namespace

float SlopeFeet::measureGap() {
    Controller2D* body = controller.get();
    rt::Physics* physics = engine().system<rt::Physics>();
    if (!body || !body->boxcollider || !physics || !body->collisions.below) return 0;
    const rt::Bounds box = body->boxcollider->bounds();
    const float halfWidth = box.extents.x;
    const float skin = RaycastController::skinWidth;
    // What the body rests on: at the foot of a hill the box stands on the slope while its middle
    // is still over flat ground, at its top the other way round. Flat under both is flat ground
    // (also a box half over a ledge, whose middle may be far above the floor below).
    // While climbing the move's last blocking hit may be older than the slope, whose angle the
    // report keeps instead.
    const Controller2D::CollisionInfo& report = body->collisions;
    const float supportAngle =
        std::max(report.slopeAngle, report.ClosestHit.collider ? slopeAngleOf(report.ClosestHit) : 0.0f);
    const float reach = halfWidth * std::tan(body->maxClimbAngle * rt::kDeg2Rad) + skin;
    const rt::Vec2 origin{box.center.x, box.min().y + skin};
    physics->raycastAll(hits_, origin, rt::Vec2{0, -1}, reach, body->collisionMask);
    for (const rt::RaycastHit& hit : hits_) {
        if (!hit.collider || &hit.collider->gameObject() == &gameObject() || hit.collider->isTrigger) continue;
        // The nearest surface under the middle decides; when it is flat, the slope the body
        // rests on tells how high the box may hang.
        const float under = slopeAngleOf(hit);
        const float angle = under >= kFlatAngle ? under : supportAngle;
        if (angle < kFlatAngle || angle > body->maxClimbAngle) return 0;
        const float gap = hit.distance - skin;
        // A box resting on one corner hangs about this high (a little more while it passes a
        // change of slope); anything deeper is another surface further down, not the one the
        // body stands on.
        if (gap > 1.2f * halfWidth * std::tan(angle * rt::kDeg2Rad) + 2 * skin) return 0;
        return std::max(0.0f, gap);
    }
    return 0;
}

void SlopeFeet::lateUpdate() {
    const float gap = measureGap();
    if (gap == footGap) return;
    footGap = gap;
    if (rt::SpriteRenderer* sr = spriteRenderer.get()) sr->drawOffset = rt::Vec2{0, -gap};
}

RT_REGISTER_COMPONENT(SlopeFeet);
