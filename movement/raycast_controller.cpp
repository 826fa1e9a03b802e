#include "movement/raycast_controller.hpp"

#include <climits>
#include <string>

#include "runtime/core/engine.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/log/log.hpp"
#include "runtime/math/mathf.hpp"
#include "runtime/math/rect.hpp"
#include "runtime/physics/physics.hpp"

namespace {

// The collider's world box with the skin taken off every side (centre kept).
rt::Bounds shrunkBounds(const rt::BoxCollider& box) {
    rt::Bounds b = box.bounds();
    b.expand(RaycastController::skinWidth * -2);
    return b;
}

}  // namespace

void RaycastController::awake() {
    if (!boxcollider) boxcollider = gameObject().getComponent<rt::BoxCollider>();
}

void RaycastController::start() {
    // Objects built in code may get their collider after this component woke up.
    if (!boxcollider) boxcollider = gameObject().getComponent<rt::BoxCollider>();
    CalculateRaySpacing();
}

void RaycastController::UpdateRaycastOrigins() {
    if (!boxcollider) {
        reportMissing("no BoxCollider (field 'boxcollider')");
        return;
    }
    rt::Bounds b = shrunkBounds(*boxcollider);
    rt::Vec3 lo = b.min(), hi = b.max();
    raycastOrigins.bottomLeft = {lo.x, lo.y};
    raycastOrigins.bottomRight = {hi.x, lo.y};
    raycastOrigins.topLeft = {lo.x, hi.y};
    raycastOrigins.topRight = {hi.x, hi.y};
}

void RaycastController::CalculateRaySpacing() {
    // Two rays at least: one at each edge, so that the spacing below never divides by zero.
    horizontalRayCount = rt::clamp(horizontalRayCount, 2, INT_MAX);
    verticalRayCount = rt::clamp(verticalRayCount, 2, INT_MAX);
    if (!boxcollider) {
        reportMissing("no BoxCollider (field 'boxcollider')");
        return;
    }
    rt::Vec3 size = shrunkBounds(*boxcollider).size();
    horizontalRaySpacing = size.y / static_cast<float>(horizontalRayCount - 1);
    verticalRaySpacing = size.x / static_cast<float>(verticalRayCount - 1);
}

bool RaycastController::canCast() {
    if (!physics_) physics_ = engine().system<rt::Physics>();
    if (!physics_) return reportMissing("the physics system is not installed");
    if (!boxcollider) return reportMissing("no BoxCollider (field 'boxcollider')");
    return true;
}

bool RaycastController::reportMissing(const char* what) {
    // Once per body: the owner calls Move every frame and the log would fill with the same line.
    if (!missingReported_) {
        missingReported_ = true;
        log().error(typeName() + " on '" + gameObject().path() + "': " + what +
                    "; the body moves without collisions");
    }
    return false;
}

const std::vector<rt::RaycastHit>& RaycastController::castAll(rt::Vec2 origin, rt::Vec2 direction, float distance,
                                                              rt::LayerMask mask) {
    if (!physics_) hits_.clear();
    else if (batched_) physics_->raycastAmong(candidates_, hits_, origin, direction, distance, mask);
    else physics_->raycastAll(hits_, origin, direction, distance, mask);
    return hits_;
}

void RaycastController::beginBatch(rt::Vec2 lower, rt::Vec2 upper, rt::LayerMask mask) {
    batched_ = physics_ != nullptr;
    // A body moves a little each frame: what was gathered around it serves for several moves.
    constexpr float kCandidateMargin = 1.0f;
    if (batched_) physics_->keepCandidates(lower, upper, mask, kCandidateMargin, candidates_);
}

bool RaycastController::ignored(const rt::RaycastHit& hit) const {
    return hit.collider == nullptr || &hit.collider->gameObject() == &gameObject();
}

RT_REGISTER_COMPONENT(RaycastController);
