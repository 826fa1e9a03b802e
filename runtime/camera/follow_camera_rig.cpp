#include "runtime/camera/follow_camera_rig.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/core/engine.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/core/transform.hpp"
#include "runtime/math/mathf.hpp"
#include "runtime/physics/polygon_collider.hpp"
#include "runtime/reflect/component_class.hpp"
#include "runtime/render/camera.hpp"

namespace rt {

namespace {

// Keeps the view centre on one axis so that [centre - half, centre + half] stays in [lo, hi];
// a level narrower than the view is centred on instead.
float confineAxis(float centre, float half, float lo, float hi) {
    if (hi - lo <= 2 * half) return (lo + hi) / 2;
    return clamp(centre, lo + half, hi - half);
}

// Where the view centre has to be for the target to sit at the edge of the dead zone, or the
// current centre while the target is inside it.
float deadZoneGoal(float current, float desired, float halfZone) {
    const float d = desired - current;
    if (std::fabs(d) <= halfZone) return current;
    return desired - sign(d) * halfZone;
}

float follow1(float current, float goal, float& velocity, float smoothTime, float dt) {
    if (smoothTime <= 0) {
        velocity = 0;
        return goal;
    }
    return smoothDamp(current, goal, velocity, smoothTime, dt);
}

}  // namespace

Camera* FollowCameraRig::targetCamera() const {
    if (Camera* c = camera.get()) return c;
    return Camera::main(engine());
}

bool FollowCameraRig::confinerBounds(Rect& out) const {
    const PolygonCollider* poly = confiner.get();
    if (!poly || poly->points.size() < 3) return false;
    const Transform& t = poly->transform();
    Vec2 mn{0, 0}, mx{0, 0};
    bool first = true;
    for (Vec2 p : poly->points) {
        const Vec2 local = poly->offset + p;
        const Vec3 w = t.transformPoint({local.x, local.y, 0});
        if (!std::isfinite(w.x) || !std::isfinite(w.y)) return false;
        if (first) {
            mn = mx = {w.x, w.y};
            first = false;
        } else {
            mn = {std::min(mn.x, w.x), std::min(mn.y, w.y)};
            mx = {std::max(mx.x, w.x), std::max(mx.y, w.y)};
        }
    }
    out = Rect::minMax(mn, mx);
    return true;
}

Vec2 FollowCameraRig::confine(Vec2 centre, Vec2 halfView) const {
    Rect box;
    if (!confinerBounds(box)) return centre;
    return {confineAxis(centre.x, halfView.x, box.x, box.xMax()),
            confineAxis(centre.y, halfView.y, box.y, box.yMax())};
}

void FollowCameraRig::warnOnce(const std::string& key, const std::string& message) {
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
    warned_.push_back(key);
    log().warning("FollowCameraRig on '" + gameObject().path() + "': " + message);
}

void FollowCameraRig::step(float dt, bool snap) {
    Camera* cam = targetCamera();
    if (!cam) {
        warnOnce("camera", "no camera to drive (field 'camera' is empty and the scene has no main camera)");
        return;
    }
    if (std::isfinite(orthographicSize) && orthographicSize > 0) {
        cam->orthographicSize = orthographicSize;
    } else {
        warnOnce("orthographicSize", "field 'orthographicSize' must be a positive number, not " +
                                         std::to_string(orthographicSize) + "; the camera keeps its size");
    }
    const PolygonCollider* poly = confiner.get();
    if (poly && poly->points.size() < 3)
        warnOnce("confiner", "field 'confiner': the outline on '" + poly->gameObject().path() +
                                 "' has fewer than 3 points; the view is not confined");

    GameObject* target = follow.get();
    if (!target) return;  // nothing to look at: the camera stays where it is

    const float size = cam->orthographicSize;
    const Vec2 halfView{size * cam->aspect(), size};
    Transform& camT = cam->transform();
    const Vec3 camPos = camT.position();
    const Vec3 targetPos = target->transform().position();
    const Vec2 desired{targetPos.x + offset.x, targetPos.y + offset.y};

    Vec2 next;
    if (snap || !snapped_) {
        // The first frame starts on the target rather than swooping in from wherever the camera
        // was placed in the scene.
        next = confine(desired, halfView);
        velocity_ = {};
        snapped_ = true;
    } else {
        const Vec2 zone{std::max(0.0f, deadZone.x), std::max(0.0f, deadZone.y)};
        // The goal is confined before smoothing: smoothing toward a point outside the level
        // would keep pushing the camera into the edge, and the clamp would push it back each
        // frame (a target standing at the edge would make the view tremble).
        const Vec2 goal = confine({deadZoneGoal(camPos.x, desired.x, zone.x), deadZoneGoal(camPos.y, desired.y, zone.y)},
                                  halfView);
        next = {follow1(camPos.x, goal.x, velocity_.x, damping.x, dt),
                follow1(camPos.y, goal.y, velocity_.y, damping.y, dt)};
        // A zoom-out or a moved outline can leave the current view outside the level: it is
        // brought back at once, not smoothed, so the outside never shows.
        const Vec2 held = confine(next, halfView);
        if (held.x != next.x) velocity_.x = 0;
        if (held.y != next.y) velocity_.y = 0;
        next = held;
    }
    camT.setPosition({next.x, next.y, camPos.z});
}

void FollowCameraRig::lateUpdate() { step(time().deltaTime(), false); }

void FollowCameraRig::snapNow() { step(0, true); }

void FollowCameraRig::describe(ComponentClass<FollowCameraRig>& c) {
    c.field("follow", &FollowCameraRig::follow)
        .field("orthographicSize", &FollowCameraRig::orthographicSize)
        .field("damping", &FollowCameraRig::damping)
        .field("offset", &FollowCameraRig::offset)
        .field("deadZone", &FollowCameraRig::deadZone)
        .field("confiner", &FollowCameraRig::confiner)
        .field("camera", &FollowCameraRig::camera);
    c.op("SnapNow", &FollowCameraRig::snapNow);
}

void registerCameraComponents() {
    static const bool done = [] {
        registerComponent<FollowCameraRig>("FollowCameraRig");
        return true;
    }();
    (void)done;
}

}  // namespace rt
