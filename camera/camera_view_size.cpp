#include "camera/camera_view_size.hpp"

#include "runtime/core/engine.hpp"
#include "runtime/render/camera.hpp"

namespace {

bool drives(const rt::FollowCameraRig& rig, const rt::Camera& camera) {
    return rig.isActiveAndEnabled() && rig.targetCamera() == &camera;
}

}  // namespace

rt::FollowCameraRig* CameraViewSize::rig(rt::Camera& camera) {
    if (rt::FollowCameraRig* r = rig_.get(); r && drives(*r, camera)) return r;
    rig_ = nullptr;
    rt::Engine& engine = camera.engine();
    const std::int64_t frame = engine.time().frameCount();
    if (searchedFrame_ == frame) return nullptr;
    searchedFrame_ = frame;
    // The rig usually sits on the camera's own object; any other one that drives it counts too.
    if (auto* own = camera.gameObject().getComponent<rt::FollowCameraRig>(); own && drives(*own, camera)) {
        rig_ = own;
        return own;
    }
    for (rt::FollowCameraRig* r : engine.findObjectsOfType<rt::FollowCameraRig>())
        if (drives(*r, camera)) {
            rig_ = r;
            return r;
        }
    return nullptr;
}

float CameraViewSize::get(rt::Camera& camera) {
    if (rt::FollowCameraRig* r = rig(camera)) return r->orthographicSize;
    return camera.orthographicSize;
}

void CameraViewSize::set(rt::Camera& camera, float size) {
    if (rt::FollowCameraRig* r = rig(camera)) {
        r->orthographicSize = size;
        // The rig writes it into the camera in its own late step, which may already have run this
        // frame; writing both keeps the camera and the rig in step within the frame.
        camera.orthographicSize = size;
        return;
    }
    camera.orthographicSize = size;
}
